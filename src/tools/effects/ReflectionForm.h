#pragma once
// The reflection tool (tool 35): with no reflection on the active design it
// chooses Draw Reflection or Get Image and the axis with its working side,
// and Run starts the reflection on the selection (or the whole layer); the
// reflection then stays while the user draws with other tools. Opened again,
// only Apply (write the mirror, or hand it over as a floating image) and
// Cancel (put the area back) are usable; both end the reflection.
#include "shell/core/ToolProtocol.h"
#include "foundation/core/StringTable.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TMainImageForm;
class TToolSwitch;
struct TToolDescriptor;

class TReflectionForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TReflectionForm(QWidget* owner = nullptr);
    ~TReflectionForm() override;

    // The window of a mirror on `design` while the tool is not current: made
    // at Run and whenever the tool ends with the mirror still on, in the place
    // of the tool's window, with only Apply and Cancel. It is the mirror's
    // handle: closing it ends the mirror (asking first when something was
    // drawn), and it goes with the mirror. At most one is open; null when none is.
    static TReflectionForm* MirrorWindow();
    static void ShowMirrorWindow(TMainImageForm& design, const QRect& place, QWidget* owner);

    void InitForm() override;
    bool ExitForm() override;
    // Enter presses Run, or Apply while a reflection is on.
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void ShowModeImages(bool on);
    void ShowGetImageImages(bool on);
    void ModeClick();
    void ReflectionModeClick() {}
    void rzRunClick();
    void rzApplyClick();
    void rzCancelClick();

    // The choice of the radio buttons: mode, working side and Get Image.
    struct TChoice {
        int mode = 2;
        int side = 2;
        bool getImage = false;
    };
    TChoice Choice() const;
    // The source rectangle of Run: the selection's bounds, else the whole layer;
    // a Get Image whose mirror cannot fit beside it falls back to Draw Reflection.
    static QRect SourceRect(TMainImageForm& w, TChoice& choice);

    QRadioButton* rzrbMode = nullptr;
    QRadioButton* rzrbGetImage = nullptr;
    QGroupBox* rzgbMode = nullptr;
    QGroupBox* rzgbGetImage = nullptr;
    QRadioButton* rzrbVerR = nullptr;
    QRadioButton* rzrbVerL = nullptr;
    QRadioButton* rzrbHorT = nullptr;
    QRadioButton* rzrbHorB = nullptr;
    QRadioButton* rzrbGetVR = nullptr;
    QRadioButton* rzrbGetVL = nullptr;
    QRadioButton* rzrbGetHT = nullptr;
    QRadioButton* rzrbGetHB = nullptr;
    QPushButton* rzRun = nullptr;
    QPushButton* rzCancel = nullptr;
    QPushButton* rzApply = nullptr;
    // Pictures of the four choices in both groups, bright and greyed.
    QLabel* ModeImage[4] = {};
    QLabel* ModeImageD[4] = {};
    QLabel* GetImage[4] = {};
    QLabel* GetImageD[4] = {};
    // Set when Apply handed the mirror over as a floating image: the tool's
    // end then starts placing it.
    bool FloatingResult = false;

protected:
    // Closed with its title-bar button while the mirror is on, it leaves the mirror (LeaveMirror).
    void closeEvent(QCloseEvent* event) override;
    // Esc while the mirror is on leaves it too.
    void keyPressEvent(QKeyEvent* event) override;
    // And Esc on the design while no other tool is current.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    // The design the Apply and Cancel act on: the mirror window's own, else the active one.
    TMainImageForm* Design() const;
    bool MirrorOn() const;
    // Apply and Cancel: `finish` runs on the reflection before it is taken down.
    void EndReflection(bool apply);
    // Esc and the window's close while the mirror is on: with something drawn
    // since Run, the user chooses Apply, Cancel or drawing on; with nothing,
    // it is Cancel. False when the drawing goes on.
    bool LeaveMirror();
    // The floating result of Apply goes to the floating-image tool.
    void PlaceFloatingResult();
    // The window's controls for a mirror that is on: only Apply and Cancel.
    void ShowMirrorOn();
    // Esc goes to the window while the mirror is on.
    void WatchEscape(bool on);
    TStringTable strings_;
    // Set for a mirror window: the design whose mirror it ends.
    QPointer<TMainImageForm> design_;
    bool mirrorWindow_ = false;
    // The window closes without cancelling: the mirror went on to another window.
    bool handedOver_ = false;
    bool watchingEscape_ = false;
};

extern TReflectionForm* ReflectionForm;

// The reflection tool (tool 35) as the palette starts it.
TToolDescriptor ReflectionTool();
