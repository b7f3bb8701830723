#pragma once
// The reflection tool (tool 35): with no reflection on the active design it
// chooses Draw Reflection or Get Image and the axis with its working side,
// and Run starts the reflection on the selection (or the whole layer); the
// reflection then stays while the user draws with other tools. Opened again,
// only Apply (write the mirror, or hand it over as a floating image) and
// Cancel (put the area back) are usable; both end the reflection.
#include "shell/core/ToolProtocol.h"
#include "foundation/core/StringTable.h"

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
    void closeEvent(QCloseEvent* event) override;
    // Esc while the mirror is on is Cancel, as in every window that offers it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    // Apply and Cancel: `finish` runs on the reflection before it is taken down.
    void EndReflection(bool apply);
    TStringTable strings_;
};

extern TReflectionForm* ReflectionForm;

// The reflection tool (tool 35) as the palette starts it.
TToolDescriptor ReflectionTool();
