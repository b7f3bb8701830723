#pragma once
// The spread fill tool (tool 12): two presses on the design fill the area
// under the first with a ramp of two to five palette colours, along the
// drag or outward from the first press, dithered between neighbouring
// colours; on full-colour designs also one colour fading in beyond a wavy
// front. The grade bar below the preview holds the ramp's marks; on
// 256-colour designs a colour panel chooses the colours to spread over.
// Presses, moves and keys on the design come from the tool palette; the
// spread itself is the engine of core/.
#include "foundation/core/RandomTable.h"
#include "foundation/core/StringTable.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/fill/core/SpreadEngine.h"
#include "tools/fill/core/SpreadGrade.h"

#include <QPoint>
#include <QWidget>

class QCheckBox;
class QLabel;
class QMenu;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TColorSelector;
class TMainImageForm;

class TSpreadFillForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TSpreadFillForm(QWidget* owner = nullptr);
    ~TSpreadFillForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void ChoiceColor(int index, std::uint32_t colour) override;

    // --- modes ---
    bool InitItem(int type);
    void ExitItem();
    void ImageViewClick();
    void rzmtbtLinearClick();
    void rzmtbtCirculateClick();
    void rzmtbtSingleLinearClick();
    void rzmtbtSingleCirculateClick();
    void rzcbSelectColorClick();
    void SpeedButtonAllClick();
    void SpeedButtonBeforeClick();
    void SpinEditClick(QSpinBox* edit);

    // --- the grade ---
    bool View();
    void FGChange(int index);
    void TrackBarChange(int position);
    void seGapChange(int value);
    void ImageGrade2MouseDown(int x);
    void miDeleteClick();
    void miDeleteAllClick();

    // --- presses on the design and the spreads ---
    void iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y);
    void iMainImageMouseMove(int x, int y);
    void GoSpreadFill();
    void GoSingleSpread();

    // State (see the fields of the tool window).
    int DrawType = 0;             // 0 linear, 1 circular, 2 single linear, 3 single circular
    int MouseState = 0;           // 0 idle, 1 start point set, 11 first corner of a colour block set
    QPoint SelectStart, SelectEnd;
    bool FeedbackShown = false;
    int GradeMark = 0;
    TSpreadGrade Grade;
    QPoint StartPoint, EndPoint;
    bool SelectColorMode = false;
    bool FullColor = false;
    bool SingleMode = false;
    int SingleKind = 0;
    std::uint32_t SeedColor = 0;
    std::uint32_t SingleColor = 0;
    bool ZKeyDown = false;

    // Controls.
    QToolButton* ImageView = nullptr;
    QToolButton* sbAutoRep = nullptr;
    QToolButton *rzmtbtLinear = nullptr, *rzmtbtCirculate = nullptr;
    QToolButton *rzmtbtSingleLinear = nullptr, *rzmtbtSingleCirculate = nullptr;
    QWidget* rzpnGrade = nullptr;
    QSlider* TrackBar = nullptr;
    QLabel* ImageGrade2 = nullptr;
    QSpinBox* seGap = nullptr;
    QStackedWidget* rzpnPanels = nullptr;  // rzpn256 and rzpnFull at one place
    QWidget *rzpn256 = nullptr, *rzpnFull = nullptr;
    QToolButton *SpeedButtonNew = nullptr, *SpeedButtonAll = nullptr, *SpeedButtonOne = nullptr;
    QToolButton *SpeedButtonDelete = nullptr, *SpeedButtonBefore = nullptr;
    TColorSelector* ColorSelector = nullptr;
    QSpinBox *spEditWlength = nullptr, *spEditWheight = nullptr;
    QCheckBox* rzcbSelectColor = nullptr;
    QMenu* PopupGrade = nullptr;
    QAction *miDelete = nullptr, *miDeleteAll = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    void BuildControls();
    TMainImageForm* Active() const;
    int UsedColours() const;
    std::uint32_t PixelAt(int x, int y) const;
    void PickColour(int x, int y);
    void PickBlock();
    void ShowTrackBar();
    void ShowSingleColour();
    void SetClientHeight(int height);
    void SingleClick(int kind);
    void DropPending();
    std::uint32_t NextSeed();
    TSpreadRequest PressRequest(bool linear);
    void MultiClick(int type);
    QString IniPath() const;

    TStringTable strings_;
    TSelvanRandom random_{360};
};

TToolDescriptor SpreadFillTool();
