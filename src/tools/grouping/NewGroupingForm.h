#pragma once
// The colour grouping workshop (tool 6, full-colour designs): a room of its
// own over a copy of the design, with its own view and zoom, selection,
// undo history, colour lists, grouping, halftone and filters, that finishes
// into a new 256-colour or full-colour document. The state lives in
// TGroupingWorkshop (core/GroupingWorkshop.h); this window shows it and
// turns the gestures into its commands.
//
// Files:
//   NewGroupingForm.cpp        window, layout, start and end, keys, finishing
//   NewGroupingView.cpp        images, zoom, scrolling, status bar, mouse, overlays
//   NewGroupingMenus.cpp       entering and leaving functions, panels, swatch grids
//   NewGroupingColourPages.cpp the colour change pages' layouts
//   NewGroupingAreas.cpp       the work-area function: area items, shapes, outlines
//   NewGroupingUndoForm.cpp    undo and redo
//   NewGroupingBlur.cpp        blur and outline
//   NewGroupingRuns.cpp        grouping and halftone, previews
//   NewGroupingFilters.cpp     the filter panel and filters
//   NewGroupingColourLists.cpp colour lists, colours in the image, backup lists
//   NewGroupingColourChange.cpp colour change by pen and region
//   NewGroupingFile.cpp        the grouping file
#include "controls/ControlEvents.h"
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"
#include "tools/grouping/core/GroupingWorkshop.h"
#include "tools/grouping/core/WorkshopZoom.h"

#include "tools/grouping/core/PenSegment.h"
#include "tools/grouping/SwatchGrid.h"

#include <QFrame>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QHBoxLayout;
class QVBoxLayout;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QSlider;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class TStatusProgress;
class TSvLayerImage;
class TblurControlForm;
struct TGroupingFileContents;
class TMainImageForm;
class TProgressSink;

// A colour swatch of the workshop's lists: a framed square in its brush
// colour; a click on it removes it from its list.
class TSwatch : public QFrame {
    Q_OBJECT
public:
    explicit TSwatch(QWidget* parent, std::uint32_t brush = 0xFFFFFF);
    // Colours red low, as the lists hold them.
    void SetBrush(std::uint32_t colour);
    void SetPen(std::uint32_t colour);
    std::uint32_t Brush() const { return brush_; }
    std::uint32_t Pen() const { return pen_; }

signals:
    void MouseUp(TSwatch* swatch, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::uint32_t brush_;
    std::uint32_t pen_ = 0;
};

class TNewGroupingForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TNewGroupingForm(QWidget* owner = nullptr);
    ~TNewGroupingForm() override;

    // --- tool protocol (the palette routes keys, the wheel and hot keys here) ---
    void InitForm() override;
    bool ExitForm() override { return ExitForm(true); }
    bool ExitForm(bool ask);
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void MouseWheel(Qt::KeyboardModifiers shift, int delta) override { NewGroupingFormMouseWheel(shift, delta); }
    void ExecuteHotKey(const QString& command) override;

    // --- window (NewGroupingForm.cpp) ---
    void iMainImageKeyDown(int key, Qt::KeyboardModifiers shift);
    void ResetInitForm();
    void FormResize();
    bool FormCloseQuery();
    void BtnFinish256Click();
    void BtnFinishClick();
    void BtnCancelClick();
    QString T(int index, const char* fallback) const;
    TProgressSink* ProgressSink() const { return progressSink_.get(); }

    // --- images, view, zoom, mouse (NewGroupingView.cpp) ---
    bool initBitmaps();
    void deleteBitmaps();
    void updateImage();
    void ZoomChange(int zoomIn, int zoomOut, const QPoint* screenPoint);
    void SetZoom();
    void ShowZoomText();
    void RatioZoom(int value);
    void ZoomTrackBarChange();
    void sbHorzScroll();
    void sbVertScroll();
    void ImagePositionChange();
    void NewGroupingFormMouseWheel(Qt::KeyboardModifiers shift, int wheelDelta);
    void RadioImageClick();
    void RadioOriginalClick();
    void ImageMouseDown(int button, unsigned shift, int x, int y);
    void ImageMouseMove(unsigned shift, int x, int y);
    void ImageMouseUp(int button, unsigned shift, int x, int y);
    void ImageMouseLeave();
    void ImagePaintCursor(HDC dc, int x, int y);
    void PaintDirectly(HDC dc);
    void SpecialMouseDown(int x, int y);
    void SpecialMouseMove(unsigned shift, int x, int y);
    void GroupPaintRectangleLocate(HDC dc);
    static QRect correctRect(int x1, int y1, int x2, int y2);
    // Shows the view's picture of the shown image again.
    void RepaintImage();
    // The shown image's pixel (x, y) as a colour red low.
    std::uint32_t PixelAt(int x, int y) const;
    bool InsideImage(int x, int y) const;

    // --- function menu (NewGroupingMenus.cpp) ---
    void initFunctionMenu();
    // Makes `function` current and shows its button down.
    void SetFunction(int function);
    void ExitFunction();
    void colorChangeBtnClick();
    void initColorChangeBtn();
    void initfileteringButton();
    void initGroupingMenu();
    void initHalftoneMenu();
    void sbExitClick() { ExitFunction(); }
    void sh0_testMouseUp(TSwatch* swatch);
    void ArrangeShape(std::vector<TSwatch*>& swatches, std::vector<QLabel*>* labels);
    // A new swatch on `box` whose click removes it from its list (sh0_testMouseUp).
    TSwatch* MakeSwatch(QWidget* box, std::uint32_t colour);
    // The sixteen empty frames of the grouping box, under its swatches.
    void BuildGroupingFrames();
    // The functions' panels: all hidden but `shown` (none when null).
    void ShowOnlyPanel(QWidget* shown);

    // --- colour change pages (NewGroupingColourPages.cpp) ---
    void initColorChangePen();
    void PenFormResize();
    void initColorChangeWindow();
    void WindowFormResize();
    // The page control as high as its shown page in the page's mode.
    void FitColourChangeHeight();
    void ColorChangeControlChange();
    bool PenPageActive() const;
    // Forgets the first corner of a block half given.
    void DropPendingBlock();

    // --- areas (NewGroupingAreas.cpp) ---
    void workAreaBitBtnClick();
    void initWorkAreaMenu();
    void InitItem(int item);
    void ExitItem();
    void StatusItem();
    void sbShapeClick(bool shape);
    void sbShapeSquareClick(int kind);
    QString returnSize(int width, int height) const;
    void sbOffClick();
    void closeButtonClick();
    void cancelButtonClick();
    void RectangleMouseDown(int button, int x, int y);
    void RectangleMouseMove(int x, int y);
    void IrregularMouseDown(int button, int x, int y);
    void IrregularMouseMove(unsigned shift, int x, int y);
    void IrregularClose();
    void sbIrreDeleteClick();
    bool PushPointList(bool curve, QPoint vertex, QPoint control);
    void PopPointList();
    void ResetPointList();
    void StatusIrregular();
    void WADraw(int mode);
    void PaintZoomRectangle(HDC dc);
    void PaintZoomIrregular(HDC dc);
    void SetBitmapRegion();
    void ResetBitmapRegion();
    void sbFullBtnClick();
    void sbInvertBtnClick();
    void nooseBtnClick();
    void RgnTimer();
    // Replaces the source colour (or the region list's colours) by the target inside
    // the selection; the number of pixels changed, -1 when the image could not be had.
    std::int64_t IrregularFillColor();
    TAreaCombine Combine() const;

    // --- undo and redo (NewGroupingUndoForm.cpp) ---
    void UndoBtnClick();
    void RedoBtnClick();
    // After a change recorded on the history: Undo is offered.
    void StepRecorded(std::int32_t kind);

    // --- blur and outline (NewGroupingBlur.cpp) ---
    void blurButtonClick();
    // Runs the dialog in place of showing it modally when set (tests).
    static std::function<void(TblurControlForm&)>& BlurDialogRunner();

    // --- grouping and halftone (NewGroupingRuns.cpp) ---
    void sbInitGroupingClick();
    void sbGroupingClick();
    void sbInitHalftoneClick();
    void sbHalftoneClick();
    // Suspends the functions while the source is shown, restores them after.
    void initImageChange();
    void returnPreviewBtnClick();
    void Timer1000Timer();
    void BuildGroupingPanels();
    // The prepared source of grouping and halftone: the copy of the design blurred once.
    bool PrepareSource();
    void groupingLastBtnClick();

    // --- filters (NewGroupingFilters.cpp) ---
    void fileteringButtonClick();
    void filterRunBtnClick();
    void filterBigScaleBtnClick();
    // The filter whose button is down, within the selection just closed by the lasso.
    void RunLassoFilter();
    void BuildFilterPanel();
    // The filter whose button is down on the real image, within the
    // selection; the pixels changed, -1 when no filter runs there.
    std::int64_t RunFilter();
    bool FilterColoursReady();

    // --- colour lists (NewGroupingColourLists.cpp) ---
    bool checkColorInImage();
    void wantedColorSpeedBtnClick(bool keepLists);
    void groupingAddShapeList(std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches,
                              std::vector<QLabel*>* labels, TListColour colour);
    TListColour getAverageColor(const QRect& block);
    void ColorChangeSecondBtnClick(int x, int y);
    void LoadBackupLists();
    void SaveBackupLists();
    // Frees the swatches and empties the lists (the end of the workshop).
    void ClearColourLists();
    void ReplaceColorListTOBackup(const std::vector<TListColour>& list, std::vector<TListColour>& backup);
    void BuildColorInImagePanel();
    // Only blur and grouping offered, as at the start.
    void BackToStartState();
    void ResetShape(std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches);
    void ResetGroupingColorLabel();
    void ResetColorsInImage();
    void multiAddShapeList(TListColour colour, std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches);
    void afterGroupingAddShape(TListColour colour);
    void groupingGetColor();
    void ColorInImageShapeMouseUp(TSwatch* swatch);
    void multiChangeGetColor(std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches, int x1, int y1, int x2,
                             int y2);
    void multiChangeDelColor(std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches, int x1, int y1, int x2,
                             int y2);
    // Colours of a block into a pick list, or out of it while `remove` is down.
    void PickColours(std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches, QToolButton* remove, int x1,
                     int y1, int x2, int y2);
    // The list becomes every colour of the shown image.
    void AllColoursInto(std::vector<TListColour>& colours, std::vector<TSwatch*>& swatches);
    void AllMenuLastBtnClick(const std::vector<TListColour>& backup);
    void penClearBtnClick(QToolButton* sender);
    // The All, Clear, Last (and Block) and Insert buttons of a pick list, as a row.
    QHBoxLayout* BuildPickList(QWidget* parent, const char* prefix, std::vector<TListColour>& colours,
                       std::vector<TSwatch*>& swatches, const std::vector<TListColour>& backup, QToolButton** all,
                       QToolButton** clear, QToolButton** last, QToolButton** block, QToolButton** insert);
    // The button's hint tells what a press does in its state: string `up` or `down`.
    void HintByState(QToolButton* button, int up, int down);
    // A new swatch of `colour`, the `index`th of the box's grid.
    TSwatch* NewSwatch(QWidget* box, std::size_t index, TListColour colour);
    // The box of a list's swatches, named `name`, laid out on `grid`, inside
    // a scroll box of `parent` that shows `rows` rows of it and room for its
    // scroll bar.
    static QWidget* SwatchBox(QWidget* parent, const char* name, const TChipGrid& grid, int rows, bool framed);
    // The scroll box a swatch box lies in (to place it in a layout).
    static QScrollArea* SwatchScroll(QWidget* box);
    // `panel`'s column: its `head` row over the scroll box of the swatch box `box`.
    static void HeadOverList(QWidget* panel, QLayout* head, QWidget* box);
    // The box of the current function's list (null when it has none).
    QWidget* CurrentSwatchBox() const;
    // The box grows to hold its lowest swatch and shrinks back to its scroll box's height.
    static void FitSwatchBox(QWidget* box);
    // A list past twelve swatches shows the vertical scroll bar of its box.
    static void ShowSwatchScrollBar(QWidget* box);

    // --- colour change (NewGroupingColourChange.cpp) ---
    // Nonzero when a block's first corner was taken.
    int ColorChangeFirstBtnClick(int x, int y);
    // Paints the pen segment from the brush's first to its last point; the
    // image rectangle changed.
    QRect New_line_pen();
    bool AllocLineMem(int rows);
    // The region colour change: source colours become the target inside the selection.
    void RegionColourChange();
    void BuildColourChangeLists();

    // --- grouping file (NewGroupingFile.cpp) ---
    void SaveGroupingFile();
    void LoadGroupingFile();
    // Chooses the file to save (true) or load in place of the file dialogs when set (tests).
    static std::function<QString(bool save)>& GroupingFileChooser();
    static QString GroupingFileName(const QString& chosen);
    // The workshop takes over the images and lists read from a grouping file.
    void TakeGroupingFile(TGroupingFileContents& read);

    TGroupingWorkshop Workshop;

    // --- controls ---
    QWidget* pnImage = nullptr;
    TSvLayerImage* Image = nullptr;
    QScrollBar *sbVert = nullptr, *sbHorz = nullptr;
    QGroupBox* gbZoom = nullptr;
    QLineEdit* ZoomEdit = nullptr;
    QSlider* ZoomTrackBar = nullptr;
    QGroupBox* gbImageSelect = nullptr;
    QRadioButton *RadioImage = nullptr, *RadioOriginal = nullptr;
    QGroupBox* gbFunction = nullptr;
    QToolButton *blurButton = nullptr, *sbInitGrouping = nullptr, *workAreaBitBtn = nullptr, *colorChangeBtn = nullptr,
                *fileteringButton = nullptr, *sbInitHalftone = nullptr, *UndoBtn = nullptr, *RedoBtn = nullptr;
    QPushButton* sbExit = nullptr;
    QTabWidget* ColorChangeControl = nullptr;
    QWidget *PenTabSheet = nullptr, *IrregularTabSheet = nullptr;
    QWidget *filterPanel = nullptr, *WorkAreaPanel = nullptr, *pnGrouping = nullptr, *pnHalftone = nullptr,
            *pnHalftonePalette = nullptr, *ColorInImagePanel = nullptr, *finishButtonPanel = nullptr;
    QPushButton *BtnFinish256 = nullptr, *BtnFinish = nullptr;
    QStatusBar* gbStatusBar = nullptr;
    TStatusProgress* Progress = nullptr;
    QTimer *Rgn = nullptr, *Timer1000 = nullptr;

    // Work area panel.
    QToolButton *sbShape = nullptr, *sbIrregular = nullptr;
    QPushButton *sbOff = nullptr, *cancelButton = nullptr, *sbFullBtn = nullptr, *sbInvertBtn = nullptr;
    QRadioButton *rbSet = nullptr, *rbAddition = nullptr, *rbSubtraction = nullptr;
    QWidget* pnShape = nullptr;
    QLabel* lbShape = nullptr;
    QToolButton *sbShapeSquare = nullptr, *sbShapeRectangle = nullptr, *sbShapeCircle = nullptr,
                *sbShapeEllipse = nullptr;
    QWidget* pnIrregular = nullptr;
    QPushButton *sbIrreDelete = nullptr, *closeButton = nullptr;
    QCheckBox* cbIrreCurve = nullptr;

    // Colour change pages.
    QToolButton *pen_sTOsBtn = nullptr, *pen_mTOsBtn = nullptr, *irregular_sTOsBtn = nullptr,
                *irregular_mTOsBtn = nullptr;
    QRadioButton *sSourceBtn = nullptr, *sTargetBtn = nullptr, *mSourceBtn = nullptr, *mTargetBtn = nullptr;
    QRadioButton *sSIrregularRadio = nullptr, *sTIrregularRadio = nullptr, *mSIrregularRadio = nullptr,
                 *mTIrregularRadio = nullptr;
    QWidget *singleColorPanel = nullptr, *multiColorPanel = nullptr, *sSIrregularPanel = nullptr,
            *mSIrregularPanel = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* PenSize = nullptr;

    // Filter panel.
    QToolButton *filterBigScaleBtn = nullptr, *EraseOutLineBtn = nullptr, *EraseOrganizationBtn = nullptr,
                *UsingPenRemoveBtn = nullptr, *nooseBtn = nullptr, *nooseBtn1 = nullptr,
                *filterColorBlockBtn = nullptr;
    QSpinBox *RxSpinEdit1 = nullptr, *RxSpinEdit2 = nullptr;
    QPushButton* filterRunBtn = nullptr;
    QLabel* SizeLabel = nullptr;
    QWidget* filterColorPanel = nullptr;
    QToolButton *filterColorAllBtn = nullptr, *filterColorClearBtn = nullptr, *filterColorLastBtn = nullptr,
                *filterColorInsertBtn = nullptr;

    // Grouping, halftone and colours in the image.
    QPushButton *sbGrouping = nullptr, *sbHalftone = nullptr, *returnPreviewBtn = nullptr;
    QLabel* gbColorLabel = nullptr;
    QWidget *groupingColorBox = nullptr, *ColorInImagePalette = nullptr;
    // The swatches of the halftone list, in a scroll box filling pnHalftonePalette.
    QWidget* HalftoneSwatchBox = nullptr;
    QToolButton *gbClearlBtn = nullptr, *groupingLastBtn = nullptr;
    QSlider* tbDiffusionLoss = nullptr;
    QLabel* lbSpread = nullptr;

    // Pick lists and swatches of the colour change pages.
    QWidget *mSPenPanel = nullptr, *singleIrregularPanel = nullptr;
    QToolButton *penAllBtn = nullptr, *penClearBtn = nullptr, *penLastBtn = nullptr, *penBlockBtn = nullptr,
                *penInsertBtn = nullptr;
    QToolButton *irregularAllBtn = nullptr, *irregularClearlBtn = nullptr, *irregularLastBtn = nullptr,
                *irregularBlockBtn = nullptr, *irregularInsertBtn = nullptr;
    TSwatch *sSourceShape = nullptr, *sTargetShape = nullptr, *mTargetShape = nullptr;
    TSwatch *sSIrregularShape = nullptr, *sTIrregularShape = nullptr, *mTIrregularShape = nullptr;
    // The pen's row spans.
    TPenRows PenRows;

    // Swatches of the colour lists (same order as the workshop's colour lists).
    std::vector<TSwatch*> FilterShapeList, PenShapeList, IrregularShapeList, GroupingShapeList, HalftoneShapeList;
    std::vector<TSwatch*> ColorInImageShapeList, ColorInImageBgShapeList;
    std::vector<QLabel*> GroupingLabelList;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void BuildWindow();
    // The column of function controls beside the view, as the window lays it out.
    QVBoxLayout* BuildRightColumn();
    void BuildFunctionBox();
    void BuildWorkAreaPanel();
    void BuildColorChangePanel();
    void Finish(int bitsPerPixel);
    // The workshop shows the design in its own view: where no room beside the
    // designs is large enough, it lies over the whole work left of the tool
    // windows, hiding the designs whole rather than a part of one and its
    // title, and leaves the bars and the tool column in view.
    void PlaceOverTheWork();
    // The tool windows along the main window's right edge float above the
    // workshop: those that would cover it go while it is open and come back
    // when it ends.
    void HideCoveringWindows();
    void ShowCoveredWindows();
    void ShowFunctionHighlight();
    void ShowStatus(int panel, const QString& text);
    TMainImageForm* Active() const;

    TStringTable strings_;
    std::unique_ptr<TProgressSink> progressSink_;
    std::vector<QPointer<QWidget>> covered_;
};

extern TNewGroupingForm* NewGroupingForm;

// Shows, moves (show true) or hides the locate rectangle spanned by two image points.
void NewGroupingDrawRectangleLocate(TNewGroupingForm* form, int x1, int y1, int x2, int y2, bool show);
