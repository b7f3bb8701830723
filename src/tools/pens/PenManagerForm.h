#pragma once
// The pen manager: the long-lived tool window of the free pen. It holds the
// pen kinds (normal, airbrush, crayon, water, scratch, mask) with their
// widths, colours and settings, and with no tool current it paints the
// designer's strokes on the active design through its painting engine.
#include "foundation/core/StringTable.h"
#include "image/window/MainImageForm.h"
#include "tools/pens/PenManagerHost.h"
#include "shell/core/PenServices.h"
#include "tools/pens/core/PenPainter.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QFrame;
class QPainter;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QRadioButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TColorSelector;
class TPenShapePreview;
class TAirColourBar;
class TAirPreview;
class TSpreadSwatch;
class TKasuriForm;
class TNumEdit;
class TSvStretchImage;
class TSelvanBitmap;

class TPenManagerForm : public QWidget, public TPenManagerServices {
    Q_OBJECT
public:
    explicit TPenManagerForm(QWidget* owner = nullptr);
    ~TPenManagerForm() override;

    // Called when the window is closed by its frame, so the menus follow.
    std::function<void(QObject*)> OnMenuRefresh;
    // Opens a help movie file with the desktop's viewer (tests replace it).
    std::function<bool(const QString&)> OpenMovie;
    // The drawing tool's window, while it is open, follows the pen: a new pen
    // kind selects its line or curve function again, a new pen size becomes
    // its start size, and the colour spread switched on restarts its
    // continuous run from the run's first point (true: a run was there to restart).
    std::function<void()> OnPenKindChange;
    std::function<void(int)> OnPenSizeChange;
    std::function<bool()> OnSpreadStart;
    // Set by the program: the tool palette's drawing, pattern repeat and text
    // buttons go off (false) while the kasuri dialog is open and follow the
    // design again when it closes.
    std::function<void(bool)> OnToolButtonEnabled;

    // --- what the design windows call ---
    void InitPenForm(TMainImageForm* window) override;
    void SpecialMouseDown(int button, unsigned shift, int x, int y) override;
    void SpecialMouseMove(unsigned shift, int x, int y) override;
    void SpecialMouseUp(int button, unsigned shift, int x, int y) override;
    void AbandonStroke() override;
    void SelectColor(int index) override;
    void SetColorsFromPalette(const TPalette& palette) override;
    int Mode() const override { return painter_->ColorSelectMode; }
    int PenWidth() const override;
    int PenShape() const override { return painter_->PenObject.Shape; }
    int PenKind() const override { return painter_->PenKind; }
    void SetPointPressureHook(TPointPressureHook* hook) override { painter_->OnPointPressure = hook; }
    int CrayonDensity() const override { return painter_->CrayonDensity; }
    bool DeleteChecked() const override;
    bool ColorSelectOn() const override { return painter_->ColorSelectMode == 2; }
    std::uint8_t SelectorNumber(int index) const override;
    void EnableColourControls(bool enabled) override;
    void EnableWaterPen(bool enabled) override;
    void ChooseNormalPen() override;
    void SetTabletCursor(int cursor) override { TabletCursor_ = cursor; }
    int TabletCursor() const override { return TabletCursor_; }
    bool GetPenSpread(std::uint8_t& first, std::uint8_t& second) const override;
    void ImageKeyDown(int& key, unsigned shift) override;

    void SetPenColor(int index) override;
    // The size the pen-size keys change: the spray size for the airbrush, else the pen size.
    int GetPenSize() const;
    void SetPenSize(int size);

    // Pen kinds and panels.
    void PenSelectClick(QAbstractButton* sender);
    void InitType();
    void ShowPanels(bool currentlyOpen);
    // The panels' arrow clicked: they close, the kasuri pen left for the scratch pen.
    void ClosePanels();
    void SetWaterFunction(int f);
    void rzmtbColorClick();
    void rzmtbEffectClick();
    void PenShapeToggle();
    void sbNormalMouseDown(QAbstractButton* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift);
    // Colour spread and colour select.
    void rzckColorSpreadClick();
    // The colour spread as a drawn figure kept it: the switch, both ends (palette
    // indices) and the grade; the controls follow.
    void RestoreSpread(bool on, std::uint8_t first, std::uint8_t second, int grade);
    void rzckColorSelectClick();
    void ShapeMouseDown(int end);
    void sbNewClick(QAbstractButton* sender);
    void sbBeforeClick();
    void InitColorPen();
    void AddPenSpreadColorForUndo(std::uint8_t first, std::uint8_t second, int last) override;
    // Airbrush panel.
    void rbSingleClick();
    void AirBrushPreview_Driver();
    void ShowColorBar();
    void ShowSelectedBar(QPainter& painter);
    int ColorBarIndexAt(int x) const;
    void tbColorBarChange();
    void WorkAreaChange() override;
    // Mask panel.
    void rzbitbtnReverseClick();
    void rzbitbtnDelAllClick();

    // The kasuri dialog while the kasuri pen kind is chosen, else null.
    TKasuriForm* Kasuri() const { return kasuri_; }
    // The counts the kasuri dialog starts with and gives back when it goes.
    int KasuriPointCount = 4;
    int KasuriBranchCount = 1;

    int PenColorIndex() const { return penIndex_; }
    TPenPainter& Painter() { return *painter_; }
    TPenObject& PenObject() { return painter_->PenObject; }
    // The work-area tool's selection release, which the Avg water stroke calls.
    void SetSelectionRelease(std::function<void()> release) { host_.OnReleaseSelection = std::move(release); }

    // Controls other windows and tests reach.
    QSpinBox* rzsePenSize = nullptr;
    QSlider* tbDiameter = nullptr;
    QCheckBox* rzcbPressure = nullptr;
    QToolButton *sbNormal = nullptr, *sbAirBrush = nullptr, *sbCrayon = nullptr, *sbWater = nullptr,
                *sbScratch = nullptr, *sbMask = nullptr, *sbBtnUp = nullptr;
    QMenu* PopupPen = nullptr;
    TPenShapePreview* PenWidthPanel = nullptr;
    QStackedWidget* Panels = nullptr;
    QWidget *EtcPanel = nullptr, *WaterPanel = nullptr, *AirBrushPanel = nullptr, *MaskPanel = nullptr;
    // Colour panel.
    QCheckBox *rzckColorSelect = nullptr, *rzckColorSpread = nullptr;
    TColorSelector* Selector = nullptr;
    QToolButton *sbNew = nullptr, *sbAll = nullptr, *sbBlock = nullptr, *sbDelete = nullptr, *sbBefore = nullptr;
    TSpreadSwatch *shFirst = nullptr, *shSecond = nullptr;
    TNumEdit* numedEGrade = nullptr;
    QLabel* lGrade = nullptr;
    QWidget *DensPanel = nullptr, *ScrapePanel = nullptr;
    QSpinBox *seDensity = nullptr, *seBristles = nullptr;
    TNumEdit* numedEScale = nullptr;
    // Water panel.
    QButtonGroup* waterGroup = nullptr;
    QSlider *trbColor = nullptr, *trbEffect = nullptr;  // on the pop-up panels
    QToolButton *rzmtbColor = nullptr, *rzmtbEffect = nullptr;
    QFrame *rzpnColor = nullptr, *rzpnEffect = nullptr;
    QLabel *lbColor = nullptr, *lbEffect = nullptr, *lbDensity = nullptr;
    QSpinBox *rznumedColor = nullptr, *rznumedEffect = nullptr, *spEditDensity = nullptr;
    // Airbrush panel.
    QSpinBox *seSpraySize = nullptr, *rzspedSprayDensity = nullptr, *rzspedConcentration = nullptr,
             *rzspedIrregularity = nullptr, *rzspedDropSize = nullptr;
    QSlider *tbSprayDensity = nullptr, *tbConcentration = nullptr, *tbIrregularity = nullptr, *tbDropSize = nullptr,
            *tbColorBar = nullptr;
    QSpinBox* edPercent = nullptr;  // the percentage of the colour last clicked on the bar
    QRadioButton *rbSingle = nullptr, *rbMulti = nullptr, *rbPattern = nullptr;
    TAirColourBar* Image2 = nullptr;
    TAirPreview* Image3 = nullptr;
    TSvStretchImage* Image1 = nullptr;  // the pattern, shown where Image3 stands in pattern mode
    // Mask panel.
    QRadioButton *rzrbDraw = nullptr, *rzrbFill = nullptr;
    QCheckBox* rzckDelete = nullptr;
    QToolButton *rzbitbtnReverse = nullptr, *rzbitbtnDelAll = nullptr;

    int ColorBarLastX = 0;
    int PercentTag = 0;  // the list position of the colour edPercent shows
    int SelectedBound = 0;
    int SelectedBoundRate = 0;
    std::array<int, 19> ColorBarBounds{};

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc with the panels open closes them first (the Kasuri settings as
    // their Cancel does); with them closed it closes the window.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMainPanel();
    void BuildEtcPanel();
    void BuildWaterPanel();
    void PopUpSlider(QFrame* panel, QFrame* other, QWidget* under, bool rightAligned);
    void BuildAirBrushPanel();
    void BuildMaskPanel();
    void SetTexts();
    void SetSpecialPenGlyph(int n);
    // The kasuri pen kind's dialog made (shown over the option panels) or freed.
    void ShowKasuri();
    void FreeKasuri();
    void rzsePenSizeChange();
    void seSpraySizeChange();
    void FitHeight();
    void SetSpreadTarget(int end);
    void ShowGradeBound();
    // Enter in a typed number box: the value is taken and the focus leaves the box.
    void EditKeyDown(TNumEdit* edit, int key);
    // The airbrush pattern: the selection's bounding rectangle of the design
    // copied into Image1's bitmap; false when that bitmap could not be made.
    bool ShowPatternImage(const TTileRect& bounds);
    void ChangePenOptions();
    QString PenIniPath() const;
    const TPalette* DesignPalette() const;
    std::uint32_t ColourOf(int index) const;

    TStringTable texts_;
    TTabletPressure tablet_;
    TPenDesignHost host_;
    std::unique_ptr<TPenPainter> painter_;
    // The tablet's cursor as its last packet named it: 0 puck, 1 pen tip, 2 eraser.
    int TabletCursor_ = 1;
    QPointer<TMainImageForm> penWindow_;
    std::unique_ptr<TPalette> selectorPalette_;  // the palette the colour selector shows
    std::unique_ptr<TSelvanBitmap> pattern_;       // the bitmap Image1 shows
    int penIndex_ = 0;
    std::array<std::uint32_t, 256> colors_{};
    TKasuriForm* kasuri_ = nullptr;  // a page of Panels while it exists
    bool expanded_ = false;
    int specialItem_ = 0;  // the special pen's pop-up item last chosen: 0 scratch, 1 kasuri
    bool busy_ = false;  // a handler writing back to its own control
    int drawSpreadStarted_ = 0;
};

// The pen manager of the run (null before the main window makes it and after it is freed).
extern TPenManagerForm* PenManagerForm;
