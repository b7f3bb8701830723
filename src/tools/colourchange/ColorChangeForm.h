#pragma once
// The colour change tool (tool 3): swaps colours or changes one or many
// colours to one inside the selection ("work area" page) or under the pen,
// picks its colours from the palette or the design, and adjusts colours by
// hue, lightness and saturation or by cyan, magenta and yellow: the palette
// entries of a 256-colour design (live, through copies of the chosen
// entries) or the pixels of a full-colour design.
//
// Files: ColorChangeForm.cpp (window, pages, keys, menus), ColorChangeRuns.cpp
// (work-area and pen changes, colour choices and picks), ColorChangeLists.cpp
// (the two colour lists), ColorChangeHls.cpp (the HLS/CMY pages).
#include "colour/core/Palette.h"
#include "foundation/core/StringTable.h"
#include "image/RunStep.h"
#include "image/layers/ToolPenStroke.h"
#include "shell/core/ToolProtocol.h"
#include "tools/colourchange/core/ColourChangeEngine.h"
#include "tools/colourchange/core/PaletteAdjust.h"

#include <QRect>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TColorSelector;
class TSvGauge;
class TSvHLS;
class TMainImageForm;

class TColorChangeForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TColorChangeForm(QWidget* owner = nullptr);
    ~TColorChangeForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    void SelectionChanging() override;
    // Edit > Cut and Copy take the layer as the design holds it: the marks
    // of a source colour go first, with their step.
    bool EditCommand(TEditCommand command) override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    bool MouseUp(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void ChoiceColor(int index, std::uint32_t colour) override { FGChange(index); }
    void CursorIndexChange(int index) override { CCChange(index); }
    void ExecuteHotKey(const QString& command) override;
    void MakeMenuHintByShortcut() override;
    void PaletteMenuCommand(const QString& entry, int tag) override;
    std::optional<int> ImageCursor() const override;

    // --- frame (ColorChangeForm.cpp) ---
    void rzrbWindowClick(QRadioButton* sender);
    void rzrbWindowChanging();
    void View();
    void rzcbobxWindowOptionChange();
    void rzcbobxPenOptionChange();
    void rbSourceClick();
    void rbMultiTargetClick();
    void miHLSClick();
    void miCMYClick();
    void SubByWindowClick(int tag);
    void SubByPenClick(int tag);
    void HLSClick();
    void CMYClick();
    bool WantsImageMouse() const;
    void ColorChangeKeyDown(int key);
    // Takes back the open preview step of the work-area page.
    void TakeBackPreview();
    void GiveUpOpenStep();

    // --- work-area and pen changes, choices and picks (ColorChangeRuns.cpp) ---
    void FGChange(int index);
    void CCChange(int index);
    void RunWindowSwap();
    void RunWindowSingle();
    void RunWindowMulti();
    void RunWindowTarget();
    void ColorChangeMouseDown(const TToolMouse& mouse);
    void ColorChangeMouseMove(const TToolMouse& mouse);
    void RoutineMouseDown(TColorSelector* selector, bool remove, int x, int y);
    void RoutineMouseMove(int x, int y);
    void SetHLineSingle(int x, int y, int length);
    void SetHLineMulti(int x, int y, int length);

    // --- colour lists (ColorChangeLists.cpp) ---
    void sbHLSNewClick();
    void sbHLSAllClick();
    void spMultiBeforeClick();
    void sbHLSNew_Click();
    void sbHLSAll_Click();
    void sbHLSBefore_Click();
    void csMulti_MouseDown(int x, int y);
    void FullColorSetToColorSelector(TColorSelector* selector);
    static QString SettingsFile();

    // --- HLS/CMY pages (ColorChangeHls.cpp) ---
    void NextClick();
    void BackClick();
    void btRunClick();
    void RunHLSCMY256();
    // The copies as the last Run left them: put back, and kept in a step of
    // their own beneath the copies shown now (false when the step failed).
    void PutBackRunColours(TMainImageForm* w);
    bool SaveLastRunStep(TMainImageForm* w);
    bool CopiesAsRun(const TMainImageForm* w) const;
    void CRun24();
    void cbOneColorClick();
    void SetHLSEdits(std::uint32_t rgb);
    void SetCMYEdits(std::uint32_t rgb);
    bool GetAvgRgb();

    // State.
    int ChangeMode = 0;        // 0 work area, 1 pen, 2 HLS/CMY
    bool IsFullColor = false;
    int HLSStep = 0;           // 256 colours: 1 choosing, 2 adjusting
    bool RunColorsPending = false;
    std::uint32_t WindowSource = 1, WindowTarget = 0, WindowMultiTarget = 0;
    std::uint32_t PenSource = 1, PenTarget = 0, PenMultiTarget = 0;
    int RectPickStep = 0;
    QRect RectPickRect;         // the two clicks' corners (left/top first click, right/bottom the latest)
    bool RectPickShown = false;
    bool HLSCMYSettled = true;
    bool WorkAreaPreview = false;
    // The step the first step of a window change (the source marked) took.
    TRunStep PreviewStep;
    // The step an HLS/CMY change not yet settled is held open in (Next's, or
    // on full-colour designs the page's or Run's).
    TRunStep HlsStep;
    std::unique_ptr<TPalette> HLSSourcePalette;
    std::unique_ptr<TPalette> RunPalette;  // the palette as the last Run of 256 colours left it
    TBaseColour Base;
    bool SpinEventsLive = false;
    int PenStage = 0;
    std::uint32_t AverageColor = 0;  // 0x00RRGGBB
    std::uint32_t OneColorRgb = 0;   // 0x00RRGGBB
    TPalette FullColorList, FullColorOrder;
    TFullColourSet FullColorSet;

    // Controls.
    QRadioButton *rzrbWindow = nullptr, *rzrbPen = nullptr, *rzrbHLSCMY = nullptr;
    QLabel *ImageWindow = nullptr, *ImagePen = nullptr, *ImageHLSCMY = nullptr;
    QWidget *RzPanelWindow = nullptr, *RzPanelPen = nullptr, *PanelSingle = nullptr, *PanelMulti = nullptr;
    QComboBox *rzcbobxWindowOption = nullptr, *rzcbobxPenOption = nullptr;
    QFrame *spSingleSource = nullptr, *spSingleTarget = nullptr, *spMultiTarget = nullptr;
    QLabel *imgSwap = nullptr, *imgToRight = nullptr;
    QRadioButton *rbSingleSource = nullptr, *rbSingleTarget = nullptr;
    QRadioButton *rbMultiSource = nullptr, *rbMultiTarget = nullptr;
    TColorSelector* csMulti = nullptr;
    QToolButton *sbMultiNew = nullptr, *sbMultiAll = nullptr, *sbMultiOne = nullptr, *sbMultiDelete = nullptr,
                *spMultiBefore = nullptr;
    // 256-colour HLS/CMY page.
    QWidget *rzpnlHLSCMY256 = nullptr, *rzpnlHLSCMY256Src = nullptr, *rzpnlHLSCMY256Trg = nullptr;
    TColorSelector* csHLS = nullptr;
    QToolButton *sbHLSNew = nullptr, *sbHLSAll = nullptr, *sbHLSOne = nullptr, *sbHLSDelete = nullptr,
                *sbHLSBefore = nullptr;
    QPushButton *sbHLSCMYNext = nullptr, *sbHLSCMYPrev = nullptr, *rzbtnRun256 = nullptr;
    QPushButton* rzmnbtnHLSCMY256 = nullptr;
    QWidget *rzpnlHLS256Edit = nullptr, *rzpnlCMY256Edit = nullptr;
    TSvHLS* HLS256 = nullptr;
    QSpinBox *rzspedHue256 = nullptr, *rzspedLig256 = nullptr, *rzspedSat256 = nullptr;
    QSpinBox *rzspedCyan256 = nullptr, *rzspedMagenta256 = nullptr, *rzspedYellow256 = nullptr;
    QWidget* rzpnlCMY256 = nullptr;
    TSvGauge *Sv256GaugeCyan = nullptr, *Sv256GaugeMagenta = nullptr, *Sv256GaugeYellow = nullptr;
    // Full-colour HLS/CMY page.
    QWidget *rzpnlHLSCMYFull = nullptr, *rzpnlHLSFullEdit = nullptr, *rzpnlCMYFullEdit = nullptr;
    QPushButton* rzmenubtnHLSCMY = nullptr;
    TSvHLS* SvHLS = nullptr;
    QSpinBox *rzspedHueFull = nullptr, *rzspedLigFull = nullptr, *rzspedSatFull = nullptr;
    QSpinBox *rzspedCyanFull = nullptr, *rzspedMagentaFull = nullptr, *rzspedYellowFull = nullptr;
    QWidget* rzpnlCMYFull = nullptr;
    TSvGauge *SvGaugeCyan = nullptr, *SvGaugeMagenta = nullptr, *SvGaugeYellow = nullptr;
    // A drag on a cyan, magenta or yellow bar (of either page) is under way.
    bool CyanDragging = false, MagentaDragging = false, YellowDragging = false;
    QCheckBox* cbOneColor = nullptr;
    QPushButton* btRun = nullptr;
    QMenu* popupmenuHLSCMY = nullptr;
    QAction *miHLS = nullptr, *miCMY = nullptr;

    // A press, move or release at height `y` of a CMY bar: the bar and its
    // spin edit take the level there (the edit's change runs the adjustment).
    void GaugeMouseDown(TSvGauge* gauge, int y);
    void GaugeMouseMove(TSvGauge* gauge, int y);
    void GaugeMouseUp(TSvGauge* gauge, int y);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The layout may grow the window after a page shows: it stays on the screen.
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    void BuildPages();
    void BuildHlsPages();
    // The design the tool works on, null without one.
    TMainImageForm* Active() const;
    TChangeTarget Target(TSelectionMask& selection) const;
    // Shows colour value c (an index or a COLORREF) in a swatch.
    void ShowSwatch(QFrame* swatch, std::uint32_t c) const;
    std::uint32_t DisplayColour(std::uint32_t c) const;
    // The palette window's foreground colour, 0x00RRGGBB.
    std::uint32_t ForegroundRgb() const;
    bool HlsCaption256() const;
    bool HlsCaptionFull() const;
    // Records the step of an area change over the selection's box (or the whole layer).
    bool AreaUndoSave(int kind);
    // The step of a change of the window page (of `kind`, or with
    // `inPreview` the marking's while it is the latest), which takes in the
    // step of a colour chosen past the used ones that started it (the source
    // or the target picked in the palette window): one step for the choice
    // and the change, holding the palette then. False when none could be opened.
    bool ChangeStep(int kind, bool inPreview = false);
    // After every change of the design: its view, then the design window's
    // one "edit done" entry, so the repeat's copies follow.
    void AfterAreaChange();
    void EditList(std::uint32_t colour, bool remove);
    // A colour chosen in the palette or picked on the design, for the source
    // or target the page and its radios ask for (not the source list).
    void ChooseColour(std::uint32_t colour);
    bool ManyToOnePage() const;
    // Changes the open pixels; on failure the step goes and the error is shown.
    bool ApplyAreaRule(const TChangeTarget& target, const TColourRule& rule, TSelectionMask* marks, const char* function);
    // The layers show the colour of entry `index` in place of entry 254 while
    // a preview marks pixels; the design's palette keeps its own entry 254.
    void ShowPreviewEntry(int index);
    // A pick on the image: the colour under (x, y), and whether the layer is empty there.
    bool PickedColour(int x, int y, std::uint32_t& colour, bool& empty) const;
    std::vector<std::uint8_t> MultiIndices() const;
    bool MultiListEmpty() const;
    void FitHeight();
    void KeepInside();
    // A picker and its three HLS edits follow each other; one adjustment runs per change.
    void BindPicker(TSvHLS* picker, QSpinBox* hue, QSpinBox* lightness, QSpinBox* saturation, bool full);
    void PickerChanged(TSvHLS* picker, QSpinBox* hue, QSpinBox* lightness, QSpinBox* saturation, bool full);
    // The three bars beside the CMY edits, in a panel of their own.
    QWidget* GaugePanel(const char* name, TSvGauge* gauges[3], QSpinBox* edits[3]);
    // The drag flag and the spin edit a bar goes with.
    bool& GaugeDragFlag(TSvGauge* gauge);
    QSpinBox* GaugeEdit(TSvGauge* gauge) const;
    void SetFromGauge(TSvGauge* gauge, int y);
    bool editsSetPicker_ = false;
    // The pixels the first step of a 256-colour preview marked with 254.
    TSelectionMask marks_;

    TStringTable strings_;
    // The design window's span routine while the pen page is shown.
    void PenSpan(int x, int y, int length);
    TToolPenStroke stroke_{[this](int x, int y, int length) { PenSpan(x, y, length); }};
    bool stroking_ = false;
};

extern TColorChangeForm* ColorChangeForm;
