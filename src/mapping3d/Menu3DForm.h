#pragma once
// The 3D grid-mapping tool (tool 26): grids laid over the garment picture of
// the active design, made from dragged boxes or base lines and edited point
// by point, copies of the garment laid out on a sheet, the fabric dialog that
// maps the fabrics through the grids, its own one-level grid undo, and the
// .t3d file's mask and mapping data.
//
// The window: the main items Grid, Copy, Fabric and File on top; below them
// the Grid item's step panels (define, base, modify, function) with the new
// grid's settings and the current grid's, or the Copy item's panel.
// Menu3DForm.cpp: life cycle and main items; Menu3DLayout.cpp: the controls;
// Menu3DSteps.cpp: the step buttons and panel states; Menu3DInput.cpp: the
// image's mouse and keys; Menu3DGrids.cpp: grid creation and editing;
// Menu3DPaint.cpp: the overlay; Menu3DBase.cpp, Menu3DCopy.cpp,
// Menu3DColors.cpp, Menu3DSimulation.cpp: base lines, copies, colours, mapping.
#include "mapping3d/core/GridBase.h"
#include "mapping3d/core/GridGeometry.h"
#include "mapping3d/core/GridUndo.h"
#include "mapping3d/core/Menu3DTool.h"
#include "shell/core/ToolProtocol.h"

#include "controls/core/ViewEvents.h"
#include "foundation/core/StringTable.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TFabric3DForm;
class TMainImageForm;
class TNumEdit;
struct TToolDescriptor;

class TMenu3DForm : public QWidget, public ITool, public IMenu3DFiles {
    Q_OBJECT
public:
    explicit TMenu3DForm(QWidget* owner = nullptr);
    ~TMenu3DForm() override;

    // --- the tool protocol (Menu3DForm.cpp, Menu3DInput.cpp) ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers modifiers) override;
    bool ViewChange() override;
    void ExecuteHotKey(const QString& command) override;
    // A palette colour chosen while the fabric dialog's One Colour is down becomes a fabric.
    void ChoiceColor(int index, std::uint32_t colour) override;
    void UnitChange() override { Show_FabricSize(); }

    std::uint32_t LoadFrom3DFile(platform::TFile& file, const SelvanFileHeader& header, TUnionBitmap& picture) override;
    std::uint32_t SaveTo3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag,
                               std::uint8_t mark) override;

    // --- main items ---
    enum TMainItem { miNone = -1, miGrid = 0, miCopy = 2, miFabric = 3 };
    void sbMainClick(QObject* sender);
    void InitItem(int item);
    void ExitItem();
    void RemoveData();

    // --- grid steps and their controls (Menu3DSteps.cpp) ---
    enum TGridStep { gsDefine = 0, gsBase = 1, gsModify = 2, gsFunction = 3, gsUndo = 4, gsView = 6 };
    // The Modify step's sub-steps: 5 to 7 only while their click runs.
    enum TModifyStep { msSet = 0, msMove = 1, msFix = 2, msBlockFix = 3, msDelete = 4, msDeleteBlock = 5,
                       msLast = 6, msAll = 7 };
    void sbGridButtonClick(QObject* sender);
    void sbGDefineClick(QObject* sender);
    void BaseClick(QObject* sender);
    void sbGModifyClick(QObject* sender);
    void sbGFunctionClick(QObject* sender);
    void eGIMWHChange(QObject* sender);
    void EditKeyDown(QObject* sender);
    void ComboBoxChange(QObject* sender);
    void edAngle_Change();
    void edAngle_KeyDown(int key);
    void InitializeButton();
    void ResetRotate();
    // A step button's click: the turn dropped, the step entered when it is another.
    void EnterStep(int step);
    void ReleaseStepButtons();
    // Leaving and entering a step's working state.
    void t_3d_menu_free();
    void t_3d_menu_setting();
    // The panels' enabled and down states.
    void t_3d_view_menu();
    void t3d_define_view_menu();
    void t3d_base_view_menu();
    void t3d_modify_view_menu();
    void t3d_function_view_menu();
    void t_3d_modify_choice(int mode);
    void t_3d_function_choice();

    // --- grids (Menu3DGrids.cpp) ---
    // The two-click box: -1 after the first click, the drag's direction code after the second.
    int define_3d_box();
    void create_3d_grid();
    // The next corner of a four-corner grid; the fourth makes it.
    void AddGridCorner();
    void t3d_grid_movecopy();
    void Set_Moved_Grid();
    // The new grid's settings and the current grid's number, spacing and group.
    void view_grid_data();
    bool pickup_grid_point(int mode, int& column, int& row);
    void move_3d_point(int mode);
    void fix_3d_point(int mode);
    void block_3d_point(int mode);
    bool delete_3d_point(int mode);
    void delete_3d_block();
    void t3d_insert_line();
    void clear_block();
    // A grid made (`made` false when memory ran out) joins the data in the group of
    // new grids and the old current grid's block is cleared; false, the error shown, when not.
    bool AddNewGrid(bool made, TGridData& grid);
    // The current grid taken out of the data (group lists renumbered) and the current index kept in range.
    void RemoveCurrentGrid();
    // Turning and moving: Rotate arms the angle, a press fixes it, the next press places the grid.
    void sbRotate_Click();
    QPoint Find_Center();
    void Find_Angle(int x, int y);
    void ShowAngle();
    // The undo button: one grid dropped, or the snapshot exchanged and the base lines given back.
    void sbGridUndo_Click();
    void t_3d_grid_undo1();
    void t_3d_grid_undo();

    // --- the overlay (Menu3DPaint.cpp) ---
    void PaintGrid(HDC dc);
    void PaintGridPoint(HDC dc);
    void PaintGridBlock(HDC dc);
    void draw_3d_point(HDC dc, const TCoordi& p);
    void draw_3d_line(HDC dc, const TCoordi& a, const TCoordi& b);
    // The outline of the turned grid about its centre, and moved to (x, y).
    void Rotate_Grid();
    void Move_Grid(int x, int y);
    void Show_s_point(HDC dc);

    // --- the Base step (Menu3DBase.cpp) ---
    void t_3d_base_choice(int action);
    void t3d_base_line();
    void t3d_base_modify();
    // Forms the base into the current base grid (a new one the first time);
    // nothing when the base is incomplete.
    void t3d_base_form(bool saveUndo);

    // --- colours (Menu3DColors.cpp) ---
    // The colours the grids are drawn in: a fixed table of fifteen, of which
    // each drawn element uses one; the Color button's dialog recolours them.
    enum TGridElement { geGridLine, geNormal, geBlock, geFixed, geNew, geSelect, geOther };
    static constexpr int kGridPenCount = 15;
    std::array<std::uint32_t, kGridPenCount> GridPens{};
    std::array<int, 7> ColorIndex{};
    std::uint32_t ElementColor(int element) const { return GridPens[std::size_t(ColorIndex[std::size_t(element)])]; }
    void SelectColor();

    // --- the Copy item (Menu3DCopy.cpp) ---
    void CopyButtonClick(QObject* sender);
    void InitCopyItem(int step);
    void ExitCopyItem();
    bool t3ds_make_copy_image();
    // The copy under the mouse: kHomeCopy, a copy 1 and up, or kNoCopy.
    int t3dcpy_choice_number() const;
    // A click in the refresh (3) or remove (5) step: 1 done, 0 no copy hit.
    int t3ds_select_copy();
    int t3ds_select_remove();

    // --- mapping (Menu3DSimulation.cpp) ---
    // Maps every group's fabric onto the whole picture into the current layer
    // (one undo step), in bands on the shared workers with the status bar's
    // progress and Cancel.
    void t_3d_simulation();
    // Maps every group onto copy `copy` (negative: ChosenCopy) of the sheet.
    void t_3d_copy_simulation(int copy);

    // --- the File item ---
    void sbFileClick();
    static QString T3DFileName(const QString& name, int kind);
    static std::uint32_t T3DRead(const QString& folder, const QString& name, int kind, bool native);
    static std::uint32_t T3DSave(const QString& folder, const QString& name, int kind, std::uint8_t compression);

    // --- services of the fabric dialog and its pattern view ---
    int GetGroupIndex() const;
    void SetGroupIndex(int group);
    int GetGridIndex() const;
    void SetGridIndex(int grid);
    void ViewGrid(int grid);
    void ResetStep();
    void Set_s_point_LP(int x, int y);
    void Show_FabricSize();
    // The fabric dialog follows a change of the grids or copies.
    void RefreshFabricForm();

    // --- controls ---
    QPushButton* sbMGrid = nullptr;
    QPushButton* sbMCopy = nullptr;
    QPushButton* sbMFabric = nullptr;
    QPushButton* sbMFile = nullptr;
    QPushButton* sbGUndo = nullptr;
    QStackedWidget* ItemPanels = nullptr;  // none, the Grid item's panels, the Copy item's panel
    QWidget* NoPanel = nullptr;
    QWidget* GridPanel = nullptr;
    QWidget* GBasePanel = nullptr;
    QGroupBox* gbDefine = nullptr;
    QGroupBox* gbBase = nullptr;
    QGroupBox* gbModify = nullptr;
    QGroupBox* gbFunction = nullptr;
    QPushButton* sbGDCreate = nullptr;
    QPushButton* sbGDDelete = nullptr;
    QPushButton* sbGDNext = nullptr;
    QPushButton* sbGDPrevious = nullptr;
    QLabel* lGINumber = nullptr;
    QPushButton* sbGBVertical = nullptr;
    QPushButton* sbGBHorizontal = nullptr;
    QPushButton* sbGBNextLine = nullptr;
    QPushButton* sbGBModify = nullptr;
    QPushButton* sbGBFinish = nullptr;
    QPushButton* sbGBDeleteP = nullptr;
    QPushButton* sbGBDeleteL = nullptr;
    QPushButton* sbGBNextGrid = nullptr;
    QPushButton* sbGMSet = nullptr;
    QPushButton* sbGMMove = nullptr;
    QPushButton* sbGMFix = nullptr;
    QPushButton* sbGMBlockFix = nullptr;
    QPushButton* sbGMDeletePoint = nullptr;
    QPushButton* sbGMDeleteBlock = nullptr;
    QPushButton* sbGMLast = nullptr;
    QPushButton* sbGMAll = nullptr;
    QPushButton* sbGFInsert = nullptr;
    QPushButton* sbGFNormal = nullptr;
    QPushButton* sbGFMirror = nullptr;
    QPushButton* sbRotate = nullptr;
    QPushButton* sbGSetting = nullptr;
    QPushButton* sbGridUndo = nullptr;
    QWidget* pnNewGrid = nullptr;
    QLabel* lbNewGrid = nullptr;
    QLabel* lbCurrentGrid = nullptr;
    QLabel* lGIWidth = nullptr;
    QLabel* lGIHeight = nullptr;
    TNumEdit* eGIMWidth = nullptr;
    TNumEdit* eGIMHeight = nullptr;
    QComboBox* cbGIMGroup = nullptr;
    QComboBox* cbGICGroup = nullptr;
    QWidget* ptAngle = nullptr;
    QLabel* lbAngle = nullptr;
    TNumEdit* edAngle = nullptr;
    QRadioButton* rbCopy = nullptr;
    QRadioButton* rbMove = nullptr;
    QWidget* CopyPanel = nullptr;
    QLabel* lbCount = nullptr;
    QPushButton* sbNormal = nullptr;
    QPushButton* sbAuto = nullptr;
    QPushButton* sbSelection = nullptr;
    QPushButton* sbDeleteSelection = nullptr;
    QPushButton* sbDeleteAll = nullptr;
    QPushButton* sbCopyWindow = nullptr;
    QSpinBox* seCount = nullptr;
    // The fabric dialog: made with the tool, shown by the Fabric item.
    std::unique_ptr<TFabric3DForm> FabricForm;

    // --- fields ---
    TStringTable StringTable;
    int MainItem = miNone;
    // 0 idle, 1 normal sheet, 2 automatic sheet, 3 refresh a copy, 5 remove a copy, 6 the copy area.
    int CopyStep = 0;
    T3DUndo GridUndo;
    QPoint BoxOrigin;
    QPoint BoxSize;
    QPoint RotateCenter;
    QPoint MoveTarget;
    QPoint MousePoint;
    T3Drstr RestoreList;
    T3DGridBlock GridBlock;
    int GridStep = gsDefine;
    int DefineStep = 6;
    TBaseLines BaseLines;
    TBaseLines ScreenLines;
    int BaseDirection = 0;  // 0 vertical lines drawn, 1 horizontal, 2 Modify
    int BaseFormed = 0;
    int BasePicked = 0;
    int BasePickDir = 0, BasePickLine = 0, BasePickPoint = 0;
    int BaseLineChanged = 0;
    int ModifyStep = msSet;
    int FunctionStep = 6;  // 0 Insert, 1 Normal copy, 2 Mirror copy, 6 done
    QPoint FunctionOrigin;
    QPoint NewGridSize{20, 20};
    int DragState = 0;
    // The corners clicked so far of a grid made from four (a Create whose
    // second click marked a side, not a diagonal).
    std::vector<QPoint> DefineCorners;
    int PickColumn = 0, PickRow = 0;
    int CurrentGrid = 0;
    int NewGridGroup = 0;
    bool RubberShown = false;
    bool RotateArmed = false;
    bool MoveArmed = false;
    bool RotateMode = false;
    // Marks on the screen: the old and the current mouse-over mark, the anchor of a block selection.
    TCoordi OldHighlight, Highlight, BlockAnchor;
    double RotateAngle = 0;
    int MeasureState = 0;
    QPoint MeasureStart;
    bool FabricShown = false;
    int ChosenCopy = 0;
    QRect RubberRect;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TData3D* Data() const;
    QString Text(int index, const char* fallback) const;
    // --- Menu3DLayout.cpp ---
    void BuildControls();
    QWidget* BuildMainPanel();
    QWidget* BuildGridPanel();
    QGroupBox* BuildDefineGroup();
    QGroupBox* BuildBaseGroup();
    QGroupBox* BuildModifyGroup();
    QGroupBox* BuildFunctionGroup();
    QWidget* BuildNewGridPanel();
    QWidget* BuildCopyPanel();
    QPushButton* StepButton(const char* name, int caption, const char* fallback, int hint, bool checkable);
    // The panel of the item shown; the window takes the panel's height.
    void ShowItemPanel(QWidget* panel);
    void FitHeight();
    // A step button set down, the others of its group released.
    void SetDown(QAbstractButton* button);
    std::vector<std::vector<QAbstractButton*>> downGroups_;
    // --- Menu3DInput.cpp ---
    void CommitMovedGrid();
    void CopyAreaBox();
    void ModelLength();
    void RubberBox();
    void FabricPress(const TToolMouse& mouse);
    // --- the Base step ---
    void StartBase();
    void PaintBase(HDC dc);
    // --- the Copy item ---
    void RebuildCopies();
    void CopyPanelStates();
    void ShowCanvasSizeMessage(QPoint needed);
    void RemoveAllCopies();
    // Draws `picture` (stored as the mapping's picture is) into the layer at `at`, clipped.
    bool DrawPicture(TUnionBitmap& picture, QPoint at);
    // --- mapping ---
    // The layer fits the mapping's picture (else the error is shown).
    bool MappingReady() const;
    // One mapping run of every group over `picture` through `workingGrids`;
    // errors shown, false also when cancelled. The picture's plane and mask
    // are kept for the Overlap display's blend.
    bool RunMapping(TUnionBitmap& picture, TUnionBitmap* pictureMask, std::array<TGridData, kMaxGrids3D>& workingGrids,
                    bool useFittingPoints, struct TPixelPlane3D& mapped, struct TPixelPlane3D& source,
                    struct TMaskPlane3D& mask);
    // The mapped plane into the current layer at `at` (clipped), one undo
    // step; mixed with `blendWith` (the picture) in the Overlap display.
    bool PutMapped(const struct TPixelPlane3D& mapped, QPoint at, const struct TPixelPlane3D* blendWith = nullptr,
                   const struct TMaskPlane3D* mask = nullptr);
    // Takes the one-level snapshot before a change; a failure is reported and the change goes on.
    void SaveUndo(const char* function);
    void InvalidateView();
    void RepaintView();
    TMainImageForm* window_ = nullptr;
};

// The 3D grid-mapping tool (tool 26) as the palette starts it.
TToolDescriptor Menu3DTool();
