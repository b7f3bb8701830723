#pragma once
// TVectorForm: the floating tool window of vector drawing (tool 31). It holds
// the current vector tool and the attributes of new objects, shows the
// panel of the tool, and turns the design window's mouse, keys and wheel
// into calls of the one vector engine on the active design's vector layer.
//
// Files: VectorForm.cpp (window, start and end of vector mode, the tool
// protocol), VectorToolBar.cpp (the tool buttons and choosing a tool),
// VectorPanels.cpp (which panel shows, the control state), one file per
// panel (VectorDrawPanel.cpp, VectorEditPanel.cpp, VectorUndoPanel.cpp...),
// VectorMouse.cpp (mouse down, move and up, dispatched by tool group),
// VectorMouseDraw.cpp (the drawing tools' presses and feedback),
// VectorTool.cpp (descriptor). A new tool adds its button in
// VectorToolBar.cpp, its panel in a file of its own and its presses in a
// VectorMouse*.cpp of its own, called from the dispatch in VectorMouse.cpp.
#include "foundation/core/StringTable.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/vector/core/VectorNumericEntry.h"
#include "tools/vector/core/VectorPatternSteps.h"
#include "tools/vector/core/VectorToolCodes.h"
#include "vector/core/objects/ArrowCap.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/edit/VecSprayHost.h"
#include "vector/core/edit/VecMotivePlacing.h"

#include <QPoint>
#include <QRect>
#include <QFrame>
#include <QWidget>
#include <array>
#include <map>
#include <optional>
#include <vector>
#include <memory>
#include <utility>

class QAbstractSpinBox;
class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSlider;
class QSpinBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class TSelvanBitmap;
class QToolButton;
class TMainImageForm;
class TNVector;
class TSvVectorUndo;
class TVecDraw;

class TVectorForm : public QFrame, public ITool, public TVecEditHost, public TVecSprayHost {
    Q_OBJECT
public:
    explicit TVectorForm(QWidget* owner = nullptr);
    ~TVectorForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    void KeepUnconfirmed() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    bool MouseUp(const TToolMouse& mouse) override;
    void MouseLeave() override;
    void MouseEnter() override;
    void MouseWheel(Qt::KeyboardModifiers shift, int delta) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    // The design's measuring unit changed: the unit captions, the spray's
    // spacing and the motif gap follow it (VectorSprayPanel.cpp).
    void UnitChange() override;
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void ExecuteHotKey(const QString& command) override;
    void MakeMenuHintByShortcut() override;

    // --- what the engine's editing commands reach (VectorEditHost.cpp) ---
    void VecRepaint(const TVecRect& rect) override;
    QSize VecImageSize() const override;
    void VecSetCursor(std::int32_t dragMode) override;
    std::int32_t VecToolCode() const override { return ToolCode; }
    void VecObjectPicked(const TVecData& object) override;
    std::int32_t& VecGroupCounter() override;
    platform::COLORREF VecPenColor() const override;
    bool VecBackgroundChosen() const override;
    double VecAngleEntry() const override;
    std::int32_t VecUnit() const override;
    double VecResolution() const override;

    // --- window (VectorForm.cpp) ---
    void FormCreate();
    void InitToolTags();
    void InitVectorMode(bool selectObjectEdit);
    // The active design's vector layer and the engine; null when there is none.
    TNVector* NVector() const;
    TVecDraw* Engine() const;
    TMainImageForm* Window() const;

    // --- tool bar (VectorToolBar.cpp) ---
    void DrawClick(QToolButton* sender);
    void PointMenuClick(QToolButton* sender);
    void sbUndoRedoClick();
    void sbObjectEditClick();
    void ObjectToolClick(QToolButton* sender);
    // Presses the button of `code` (a drop-down entry for square and circle) as the user does.
    void ChooseTool(int code);

    // --- panels (VectorPanels.cpp) ---
    void ShowToolPanel();
    // The panel shown under the tool bar (null: none).
    void PlacePanel(QWidget* panel);
    void UpdateControls();
    // The selection summary the control state follows.
    TVectorSelection Selection() const;

    // --- fill panel (VectorFillPanel.cpp) ---
    void ChoiceColor(int index, std::uint32_t colour) override;
    void BuildGradientPanel(QWidget* fillPanel);
    void PaintGradientSwatches();
    void sbGradientFillClick();
    void GradientKindChosen(int kind);
    void GradientSwatchClick(int index);
    void sbGradientRunClick();
    std::array<platform::COLORREF, 10> GradientColors{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                                       0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    int GradientColorCount = 0, GradientColorIndex = 0, GradientAngleIndex = 0, GradientKind = 0;

    // --- pattern fill (VectorPatternPanel.cpp); the step is the layer's PatternState ---
    void BuildPatternPanel(QWidget* fillPanel);
    void sbPatternFillClick();
    // A check box, an Enter, a "last" button or a press while placing.
    void PatternStepEvent(TPatternEvent event);
    void RebuildPattern(TPatternRebuild how);
    void PatternFillFeedback(int x, int y);
    void EndPatternPlacing();
    // The design's selected area, the pattern's source; false without one.
    bool PatternArea(TVecRect& area) const;
    QWidget* pnPatternFill = nullptr;
    QLineEdit *ePatternX = nullptr, *ePatternY = nullptr, *ePatternAngle = nullptr;
    QCheckBox *cbPatternSize = nullptr, *cbPatternAngle = nullptr;
    QToolButton *sbPastSize = nullptr, *sbPastAngle = nullptr;

    // --- the zigzag entry of the edit panel's line types (VectorEditPanel.cpp) ---
    // Opens the zigzag dialog for the selected paths (ZigZagDialog.cpp).
    void RunZigZag();

    // --- arrow caps of the selection (VectorArrowEditPanel.cpp) ---
    QWidget* BuildArrowEditPanel(QWidget* editPanel);
    // Any of the six controls changed: their values go to the selection's arrows.
    void ArrowCapEdited();
    // The controls show the first selected arrowed line's caps.
    void LoadArrowEdits();
    bool ApplyCapEdits = true;
    QWidget* pnArrowEdit = nullptr;
    QCheckBox *cbArrowFillEdit = nullptr, *cbArrowBothEdit = nullptr;
    QSpinBox *rzspCapWidthScaleEdit = nullptr, *rzspCapWidthEdit = nullptr, *rzspCapHeightEdit = nullptr,
             *rzspCapLineEdit = nullptr;

    // --- motif paths (VectorMotifDrawing.cpp) ---
    // How new motif paths lay their parts (the motif panel's values).
    TMotivePlacing MotiveSettings;
    // The last object and its segments before a drawing press; while a
    // motif is chosen, a path the press made or grew becomes a motif path.
    struct TDrawnPathMark {
        const TVecData* last = nullptr;
        std::int32_t segments = 0;
    };
    TDrawnPathMark MarkDrawnPath() const;
    void MakeMotifOfDrawnPath(const TDrawnPathMark& before);

    // --- lasso (VectorLasso.cpp) ---
    void RegionSelectMouseDown(QPoint at);
    void RegionSelectMouseMove(QPoint at);
    void DrawRegionLine();
    void RegionSelectMouseUp(Qt::KeyboardModifiers shift, bool points);
    std::vector<QPoint> RegionPoints;
    bool RegionSelecting = false;
    QPoint RegionLastPoint;

    // --- reflection mirror mode (VectorMirror.cpp) ---
    // The design window's mirror buttons reach the mode through
    // ReflectionMirrorHooks while this window is open.
    void InstallReflectionMirror(bool install);
    void InitReflectionMirror();
    // False only when the user cancelled; `allWindows` (the tool ends) offers no Cancel.
    bool ExitReflectionMirror(bool allWindows);
    void KeepMirrorResult(TNVector& layer, TVecDraw& engine);
    // An axis is still being placed: the vector tools refuse the mouse.
    bool MirrorAxisPlacing();
    // J held near the axis (within 5 pixels of the pointer): presses snap onto it.
    void MirrorSnapKey(bool down);
    void SnapToMirrorAxis(QPoint& p);
    // After a segment of a new line or curve ending at `end`: a path drawn
    // from or to the axis is marked to be joined with its mirror image;
    // true when it ends there.
    bool MarkMirrorAxisEnds(QPoint end);
    // The path colour button (VectorPathColour.cpp): the edit marks' colour from the colour dialog.
    void sbPathColorClick();

    // --- pop-up menu (VectorPopupMenu.cpp) ---
    QMenu* PopupMenu() override { return VectorPopupMenu; }
    // Edit > Cut, Copy and Paste reach the vector clipboard as the pop-up's entries do.
    bool EditCommand(TEditCommand command) override;
    void VectorPopupMenuPopup();
    void UpdatePopupCaptions();
    void SubPocketClick(int part);

    // --- draw panel (VectorDrawPanel.cpp) ---
    void PenComboBoxChange();
    void PenStyleComboBoxChange();
    // The attributes of new objects handed to the engine before it draws.
    void PreparePen();

    // --- widths and dashes (VectorDashPanel.cpp) ---
    // The width's spin arrows (returned) and the dash lengths' box (pnDashDot).
    QWidget* BuildDashInputs(QWidget* drawPanel);
    void PenThickSpin(bool up);
    void ShowDrawDashValues(double width);
    // Enter in the dash box `index`: the shown lengths make the user's own dash.
    void DashEntered(int index);
    std::array<double, 6> UserDash{};
    int UserDashCount = 0;

    // --- line menus (VectorLineMenus.cpp) ---
    QToolButton* BuildLineTypeButton(QWidget* drawPanel);
    void LineTypeChosen(int mode);
    void ShowLineType();
    QToolButton* BuildPenShapeButton(QWidget* editPanel);

    // --- arrow panel (VectorArrowPanel.cpp) ---
    QWidget* BuildArrowPanel(QWidget* drawPanel);
    // Shown while an arrow style is chosen; the draw panel grows to hold it.
    void ShowArrowPanel(bool shown);
    // The arrow caps' boxes under their captions (the new lines' and the selection's).
    void LayOutArrowCaps(QWidget* panel, QCheckBox* fill, QCheckBox* both, std::array<QAbstractSpinBox*, 4> boxes);
    void LoadArrowSettings();
    void SaveArrowSettings();
    static QString ArrowSettingsPath();

    // --- numeric drawing entry (VectorNumericEntry.cpp) ---
    TNumericUnit NumericUnit() const;
    // Enter in the first or second box: the value fixes the next object when valid.
    void DataEntered(bool first);
    void DataEdited(bool first);
    void ConnectNumericEntry();
    TNumericLive Live(QPoint at) const;
    // The length and angle (or sizes) of what the pointer at `at` would make.
    void ShowLiveValues(QPoint at);
    // With a typed size the shape tools' next shape follows the pointer
    // (its box in ShapeFeedbackRect); false when no size fixes one.
    bool SizedShapeFeedback(TVecDraw& engine, QPoint at);
    // The typed size let go: its shape no longer follows the pointer.
    void DropSizedShapeFeedback();

    // --- first-point button of the draw panel (VectorFirstPoint.cpp) ---
    // The first-point and the back buttons.
    std::pair<QPushButton*, QPushButton*> AddFirstPointButtons(QWidget* drawPanel);
    void btFirstPointClick();
    // The back button (and Backspace): the last point of the path being drawn goes.
    void btDeletePointClick();

    // --- user dash edits of the edit panel (VectorUserDash.cpp) ---
    // The six lengths under their caption.
    QWidget* AddUserDashEdits(QWidget* editPanel);
    void UserDashEntered();
    std::array<QLineEdit*, 6> UserDashEdits{};

    // --- cutting panel (VectorCuttingPanel.cpp) ---
    // A combine button: its tag is the mode (0 merge, 1 cut bottom, 2 cut front, 3 intersection).
    void CuttingObjectsClick(int tag);

    // --- spray panel (VectorSprayPanel.cpp): outline copies, the image spray
    // along a drawn path, and the motif spray's place; VectorSpray.ini keeps
    // its values between runs ---
    TSprayControls SprayControls() const override;
    void SprayCurve(QPoint p, int mode) override;
    int SprayCurveCount() const override;
    void SprayShapeBand(const TSprayBand& band) override;
    void SprayRunEnabled(bool enabled) override;
    QWidget* BuildSprayPanel();
    void SprayItemClick(int tag);
    void btOutlineRunClick();
    void ShapeComboBoxChange();
    void rzcbUseCountClick();
    void CountEditChange();
    void checkboxContinueClick();
    void sbRunClick();
    // Enter in the spacing or count edit takes the spacing over.
    void SprayEditEntered();
    // The unit name and the engine's spacing in that unit shown by the length edit.
    void SprayUnitChange();
    // The unit the motif gap's box holds its value in.
    std::int32_t MotiveGapUnit = 0;
    void LoadSpraySettings();
    void SaveSpraySettings();
    static QString SpraySettingsPath();
    void SprayMouseDown(int x, int y);
    // The motif sub-panel (VectorMotivePanel.cpp) and the motif list window.
    void BuildMotivePanel(QWidget* panel);
    void sbMotiveListClick();
    void MotiveModeComboBoxCloseUp();
    void MotiveModeClick(int mode);
    void MotiveEditEntered(QDoubleSpinBox* edit);
    // The spray button and its "Motive" sub-panel are down: new paths carry the motif.
    bool MotiveSprayOn() const;
    // MotiveSettings from the motif sub-panel, before a path is drawn.
    void PrepareMotiveSpray();
    void ShowMotiveIcon(const TSelvanBitmap& icon);
    // The spray button and its "Motive" sub-panel pressed, as the user does.
    void ChooseMotiveSpray();
    std::unique_ptr<class TVecMotiveForm> VecMotiveForm;
    // The vector repeat (VectorRepeatPanel.cpp): its engine while a repeat runs.
    QWidget* BuildVectorRepeatPanel();
    void InitVectorRepeat();
    void ExitVectorRepeat();
    void rzcbobxRepeatModeChange();
    void rzcbobxGapUnitCloseUp();
    void edGapEntered(QDoubleSpinBox* edit);
    void rzchbxUseCntClick();
    void rzcbobxHDLengthCloseUp();
    void rzcbobxHDLengthEntered();
    void VectorRepeatMouseMove(int x, int y);
    void VectorRepeatMouseDown();
    std::unique_ptr<class TVectorRepeat> VectorRepeat;
    // Its raster preview on the canvas (VectorRepeatPreview.cpp).
    std::unique_ptr<class TVectorRepeatPreview> RepeatPreview;
    QWidget* rzpnlVectorRepeat = nullptr;
    QComboBox *rzcbobxRepeatMode = nullptr, *rzcbobxGapUnit = nullptr, *rzcbobxHDLength = nullptr;
    QDoubleSpinBox *edGapX = nullptr, *edGapY = nullptr;
    QCheckBox *rzchbxUseCnt = nullptr, *rzchbxCutObj = nullptr;
    QSpinBox *rzspedCntX = nullptr, *rzspedCntY = nullptr;
    QLabel* rzlblMax = nullptr;
    QToolButton* sbMotiveList = nullptr;
    QLabel* MotiveImage = nullptr;
    QComboBox* MotiveModeComboBox = nullptr;
    QRadioButton *rbMotiveMax = nullptr, *rbMotiveCount = nullptr, *rbMotiveGap = nullptr, *rbMotiveProportion = nullptr;
    QDoubleSpinBox *eMotiveCount = nullptr, *eMotiveGap = nullptr, *eMotiveProportion = nullptr;
    QLabel* lbMotiveGap = nullptr;
    QCheckBox* cbMotiveCurveConti = nullptr;
    QToolButton *sbSprayOutline = nullptr, *sbSprayImage = nullptr, *sbSprayMotive = nullptr;
    QWidget *pnOutline = nullptr, *pnSpray = nullptr, *pnMotive = nullptr, *SprayPanel = nullptr;
    QDoubleSpinBox *edCount = nullptr, *edMargin = nullptr, *CountEdit = nullptr, *CmEdit = nullptr;
    QLabel *lbMargin = nullptr, *CountLabel = nullptr, *CmLabel = nullptr, *lbSpacing = nullptr;
    QComboBox *ShapeComboBox = nullptr, *PositionComboBox = nullptr;
    QCheckBox *rzcbUseCount = nullptr, *checkboxContinue = nullptr;
    QPushButton *btOutlineRun = nullptr, *sbRun = nullptr;

    // --- mouse (VectorMouse.cpp, VectorMouseDraw.cpp) ---
    void iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y);
    void iMainImageMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void iMainImageMouseUp(int button, Qt::KeyboardModifiers shift, int x, int y);
    void DrawingMouseDown(Qt::KeyboardModifiers shift);
    void DrawingMouseMove(int x, int y, bool alt);
    // The release of a shape dragged out from its press makes the shape there.
    void ShapeMouseUp(Qt::KeyboardModifiers shift, int x, int y);
    // The free-hand tool (VectorFreeHand.cpp): the press starts a stroke, each
    // move adds to it, the release fits it into a path (Alt closes it on its start).
    void FreeHandMouseDown(int x, int y);
    void FreeHandMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void FreeHandMouseUp(Qt::KeyboardModifiers shift);
    // The point commands' hot keys (VectorPointKeys.cpp): "JoinPoint" and
    // "ArrangePointHorz", "ArrangePointVert", "ArrangePointBoth"; false for others.
    bool ExecutePointHotKey(const QString& command);
    void ObjectMouseDown(Qt::KeyboardModifiers shift, int x, int y);
    // --- floating objects and the view they cross (VectorFloatingFeedback.cpp) ---
    // The floating placement (paste, move, merge) centred on (x, y): a
    // preview follows the mouse, otherwise the objects are put down; `free`
    // lets the objects leave the image. The axis lock may change x or y.
    // Draws again only the part of the view that changed.
    void MergePosition(std::int32_t& x, std::int32_t& y, bool preview, bool free);
    // The engine's moving objects at (x, y): a click fixes their start, the
    // next puts them down; moves draw again the part of the view they crossed.
    void MovingObjectPosition(std::int32_t x, std::int32_t y, bool preview);
    // Mouse presses and moves go to the moving objects while they run; true when taken.
    bool MovingObjectsTake(bool press, int x, int y);
    // The engine's repaints inside a feedback step join the step's rectangle
    // instead of drawing the whole view.
    std::optional<TVecRect> CollectedRepaint;
    // A press the moving objects took: so is its release.
    bool PressMovedObjects = false;
    // A press that scaled or turned the selection by its frame: that is the
    // gesture's one step, so its drag moves nothing.
    bool PressTransformed = false;
    // Draws again an image rectangle of the view (right and bottom exclusive).
    void RepaintImageRect(const TVecRect& r);
    // Image pixels the view's marks and edges reach beyond an object's box.
    std::int32_t ViewMarkReach() const;
    // A drag of the object tools: the selection moves or a corner handle resizes it.
    void ObjectMouseMove(int x, int y);
    void ObjectMouseUp(Qt::KeyboardModifiers shift, int x, int y);
    // The point tools (VectorPointEdit.cpp): the lasso and the direct selection.
    void PointMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void PointMouseUp(Qt::KeyboardModifiers shift, int x, int y);
    bool PointKeyDown(int key, Qt::KeyboardModifiers shift);
    // A rubber band dragged from an empty place selects what it holds.
    void RubberBandMove(int x, int y);
    void RubberBandUp(Qt::KeyboardModifiers shift, int x, int y, bool points);
    void PointMouseDown(Qt::KeyboardModifiers shift, int x, int y);
    // Ends the object being drawn: the next press starts a new one.
    void ResetDrawing();

    // --- move-copy tool (VectorMoveCopy.cpp; its panel in VectorObjectPanels.cpp) ---
    QWidget* BuildMoveCopyPanel();
    void MoveCopyClick(bool take, int mirror);
    // Alt stamps the prepared copies; false when the gesture is not theirs.
    bool StampMouseDown(Qt::KeyboardModifiers shift, int x, int y);
    bool StampMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    bool StampMouseUp(int x, int y);

    // --- keys (VectorKeys.cpp) ---
    // The digit keys 1 to 7 choose a tool of the current group.
    void DigitKey(int digit);
    // X: the line or curve being drawn ends; a started object without a
    // segment goes with its undo step.
    void EndLineOrCurve();
    // A line or curve is being drawn: the next press goes on with it.
    bool DrawingOpen() const;
    // The status bar says how to end the line or curve while one is open.
    void ShowOpenDrawingHint();
    bool OpenDrawingHintShown = false;
    // The layer's last object is a path without a segment that the latest step alone made.
    static bool LatestStepMadeEmptyPath(const TNVector& layer, const TSvVectorUndo& undo);
    void ArrowKey(int key, bool shiftHeld);
    // Delete: the selected objects go, as one undo step.
    void ObjectDelete();

    // --- text (VectorTextPanel.cpp, VectorMouseText.cpp, VectorTextInput.cpp) ---
    QWidget* BuildTextPanel();
    // The text panel's choices kept in VectorText.ini: read when the Text
    // tool is chosen, written when the window ends after a text was edited.
    void LoadTextSettings();
    void SaveTextSettings();
    static QString TextSettingsPath();
    // The curve text button of the draw panel (draws) or the edit panel (edits).
    QToolButton* AddCurveTextButton(QWidget* panel, bool edit);
    // The text panel's font, style, size and gaps as the engine's settings
    // of typed characters, with the design's pen colour.
    void SetTextFont();
    // A text box changed by the user: the setting, and the selected characters.
    // "Other" without a value and the separator stand for the first real row.
    void TextControlChanged(QComboBox* box);
    // Enter in a size or gap box: a typed number becomes its "Other" row; a
    // text that does not begin with a digit, or a size the design's files
    // do not keep, puts back the row the box had when typing into it began.
    void TextValueTyped(QComboBox* box);
    // A spin button beside the size or a gap box: its value one up (or
    // down) as the box's "Other" value, and so for the selected characters;
    // the size stops at the largest the design's files keep.
    void TextSpinClick(QComboBox* box, int step);
    // Whether `value`, entered into `box`, is one the design keeps: a size
    // above the largest text height every reader takes back is refused with
    // a word.
    bool TextValueKept(const QComboBox* box, int value);
    // Shows the attributes of the character at the caret in the text panel.
    void ShowCaretAttributes();
    void TextMouseDown(int x, int y);
    void TextMouseMove(int x, int y);
    void TextMouseUp(int x, int y);
    void sbCurveTextDrawClick();
    void sbCurveTextEditClick();
    // The text caret and composition of the active design while text is edited.
    std::unique_ptr<class TVectorTextInput> TextInput;

    // --- state ---
    int ToolGroup = 1;
    int ToolCode = vtLine;
    int LineMode = 1;          // 1 continuous line, 2 separate lines, 3 continuous tangent
    int PenStyle = 0;          // dash style of new objects
    double PenWidth = 2.0;     // line width of new objects
    int StartCapType = 0, EndCapType = 0;
    bool CapLine = false;
    // The dimension line is chosen: lines stay separate.
    bool SeparateOnly = false;
    bool ObjAntialiasing = true;
    // The caps the next arrowed line takes.
    TArrowCap NewArrowCap;
    bool MouseInside = false;
    bool JustPressed = false;
    bool ButtonDown = false;
    // The last point of a drag of the selection or its points; the fixed
    // corner of the rubber band, and whether one is being dragged.
    int DragX = 0, DragY = 0;
    QPoint BandStart;
    bool Banding = false;
    // The knife is being dragged from BandStart: its line cuts at the release.
    bool KnifeDragging = false;
    // Group counter of the engine while no design window is active.
    std::int32_t SpareGroupCounter = 0;
    // The press points of the drawing tools: the first press (anchor), a
    // curve's segment end, the press as taken and the pointer.
    QPoint PressPoint, AnchorPoint, SegmentEndPoint, MousePoint;
    // Where the mouse went down, before a snap or a straight angle moved the press.
    QPoint DownPoint;
    // Clicks taken on the object being drawn (0: the next press starts one).
    int CreateStep = 0;
    // The box of the shape of a typed size shown at the pointer; null when none shows.
    QRect ShapeFeedbackRect;
    // The numeric drawing entry holds a typed size.
    bool DataFixed = false, Data1Fixed = false, Data2Fixed = false;
    double Data1Value = 0, Data2Value = 0;  // the fixed values, in dots (the line's angle in degrees)
    bool SpraySettingsChanged = false, TextSettingsChanged = false;
    // Z held: lines and curves keep to the horizontal or the vertical.
    bool ZKeyDown = false;
    bool QKeyDown = false;
    bool ShiftDown = false, AltDown = false;
    // Shift has turned the rectangle into the square or the ellipse into the circle.
    bool ShapeShiftSwitched = false;

    // --- controls ---
    QWidget* VectorMenuPanel = nullptr;
    QWidget* RzSeparator = nullptr;
    class TVectorPanelStack* PanelStack = nullptr;
    std::map<TVectorPanel, QWidget*> Panels;
    std::map<int, QToolButton*> ToolButtons;   // by tool code
    QComboBox *PenComboBox = nullptr, *PenStyleComboBox = nullptr;
    QCheckBox *cbObjAntialiasing = nullptr, *cbFill = nullptr;
    QLabel *lbData1 = nullptr, *lbData2 = nullptr;
    QLineEdit *eData1 = nullptr, *eData2 = nullptr;
    QPushButton *btUndo = nullptr, *btRedo = nullptr;
    QPushButton* btTemp = nullptr;
    QMenu* VectorPopupMenu = nullptr;
    QAction *PopupGroup = nullptr, *PopupLock = nullptr;
    QMenu* PopupAttach = nullptr;
    QString GroupCaption, UngroupCaption, LockCaption, UnlockCaption;
    QToolButton *sbColorFill = nullptr, *sbPatternFill = nullptr, *sbGradientFill = nullptr;
    QWidget *pnColorFill = nullptr, *pnGradientFill = nullptr;
    QMenu* GradientMenu = nullptr;
    std::array<QToolButton*, 4> GradientKindButtons{};
    std::array<QToolButton*, 2> GradientSwatches{};
    QToolButton* sbDelete = nullptr;
    QComboBox* rgCenter = nullptr;
    QSlider* trbPart = nullptr;
    QToolButton *rzbtnLType = nullptr, *rzbtnPenShape = nullptr;
    QWidget* pnDashDot = nullptr;
    std::array<QLineEdit*, 6> DashEdits{};
    QWidget* pnArrow = nullptr;
    QCheckBox *cbArrowFill = nullptr, *cbArrowBoth = nullptr;
    QSpinBox *rzspCapWidthScale = nullptr, *rzspCapWidth = nullptr, *rzspCapHeight = nullptr;
    QDoubleSpinBox* rzspCapLine = nullptr;
    QLineEdit *eXSize = nullptr, *eYSize = nullptr, *eAngle = nullptr;
    QPushButton* sbRatio = nullptr;
    QComboBox* EditPenComboBox = nullptr;
    QCheckBox* cbObjAntialiasing2 = nullptr;
    QComboBox *FontNameBox = nullptr, *FontStyleBox = nullptr, *FontSizeComboBox = nullptr;
    QComboBox *WidthGapComboBox = nullptr, *HeightGapComboBox = nullptr;
    QCheckBox* cbTextAntialiasing = nullptr;

    TStringTable StringTable;  // section "Vector"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    void BuildToolBar();
    void BuildPopupMenu();
    // The clipboard command of the pop-up and the Edit menu on the engine.
    void RunEditCommand(TVecDraw& engine, TEditCommand command);
    QToolButton* ToolButton(const char* name, const char* icon, int code, const QString& hint, int left);
    // The panels, each built by its own file.
    QWidget* BuildDrawPanel();
    QWidget* BuildEditPanel();
    QWidget* BuildUndoRedoPanel();
    // The undo or redo button's hint: what it does, and its key.
    QString StepHint(bool undo) const;
    QWidget* BuildProportionPanel();
    QWidget* BuildRotationPanel();
    QWidget* BuildColorChangePanel();
    QWidget* BuildArrangePanel();
    QWidget* BuildFillPanel();
    QWidget* BuildCuttingPanel();
    QWidget* BuildPanel(TVectorPanel panel);
    void ApplyControlState(const TVectorControlState& state);
    void RepaintDesign();
    void LockPenManager(bool lock);
};

// The window while vector mode is on, else null.
extern TVectorForm* VectorForm;

TToolDescriptor VectorTool();
