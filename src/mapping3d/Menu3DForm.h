#pragma once
// The 3D grid-mapping tool (tool 26): grids laid over the garment picture of
// the active design, made from dragged boxes and edited point by point, with
// its own one-level grid undo; and the .t3d file's mask and mapping data.
#include "mapping3d/core/GridBase.h"
#include "mapping3d/core/GridGeometry.h"
#include "mapping3d/core/GridUndo.h"
#include "mapping3d/core/Menu3DTool.h"
#include "shell/core/ToolProtocol.h"

#include "controls/core/ViewEvents.h"

#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TFabric3DForm;
class TMainImageForm;
struct TToolDescriptor;

class TMenu3DForm : public QWidget, public ITool, public IMenu3DFiles {
    Q_OBJECT
public:
    explicit TMenu3DForm(QWidget* owner = nullptr);
    ~TMenu3DForm() override;

    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers modifiers) override;
    // A palette colour chosen while the fabric dialog's One Colour is down becomes a fabric.
    void ChoiceColor(int index, std::uint32_t colour) override;

    std::uint32_t LoadFrom3DFile(platform::TFile& file, const SelvanFileHeader& header, TUnionBitmap& picture) override;
    std::uint32_t SaveTo3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag,
                               std::uint8_t mark) override;

    // The steps of the Grid item this window offers.
    enum TGridStep { gsDefine, gsModify, gsFunction, gsBase };
    void SetGridStep(TGridStep step);
    // The Modify step's sub-steps.
    enum TModifyStep { msSet = 0, msMove = 1, msFix = 2, msBlockFix = 3, msDelete = 4 };
    void SetModifyStep(TModifyStep step);
    void t_3d_modify_choice(int mode, QPoint at);
    void block_3d_point(int mode, QPoint at);
    void fix_3d_point(QPoint at);
    bool delete_3d_point(QPoint at);
    void delete_3d_block();
    void t3d_insert_line();
    // Turning and moving the current grid: Rotate arms the angle, a press fixes
    // it, the next press places the grid (a copy, or moved with rbMove).
    void sbRotate_Click();
    void edAngle_Enter();
    void Set_Moved_Grid(QPoint target);
    // The Function step: a translated (Normal) or mirrored copy of the current
    // grid placed by a box dragged from its top-left corner.
    void t3d_grid_movecopy(QPoint at, bool mirror);
    // Appends `grid` as a new grid of the new-grid group; a 51st grid is refused.
    bool AppendGrid(TGridData& grid);
    // The Define step's two clicks: the box, then a regular grid in it.
    void create_3d_grid(QPoint at);
    // The Modify step's Move: one click picks a point, moves drag it, the next click drops it.
    void move_3d_point(int mode, QPoint at);
    void sbGridUndo_Click();
    // A picture file becomes the next fabric ("A" to "H") of the current group.
    bool AddFabric(const QString& path);
    // Maps every group's fabric onto the whole picture into the current layer
    // (one undo step), off the user-interface thread with progress and Cancel.
    void t_3d_simulation();
    // The File item: the file manager on .t3d files, reading into a new window
    // and saving the design with its mask and mapping data (kind 26, or 27 for
    // the older container).
    void sbFileClick();
    static QString T3DFileName(const QString& name, int kind);
    static std::uint32_t T3DRead(const QString& folder, const QString& name, int kind, bool native);
    static std::uint32_t T3DSave(const QString& folder, const QString& name, int kind, std::uint8_t compression);
    // The grids drawn over the design (the view's paint calls it).
    void PaintGrid(HDC dc);
    // The picture fitting point of the current grid, with the cell that holds it.
    void Set_s_point_LP(int x, int y);
    // A cross at every picture fitting point that lies in a cell.
    void Show_s_point(HDC dc);

    // The Copy item: the picture made a sheet of copies of the copy area
    // (the home area stays at the top-left), each copy mapped on its own.
    void CopyButtonClick(QObject* sender);
    void InitCopyItem(int step);
    void ExitCopyItem();
    bool t3ds_make_copy_image();
    // The copy under `at`: kHomeCopy, a copy 1 and up, or kNoCopy.
    int t3dcpy_choice_number(QPoint at) const;
    // A click in the refresh (3) or remove (5) step: 1 done, 0 no copy hit.
    int t3ds_select_copy(QPoint at);
    int t3ds_select_remove(QPoint at);
    // Maps every group onto copy `copy` (negative: ChosenCopy) of the sheet.
    void t_3d_copy_simulation(int copy);
    // The Base step: vertical and horizontal base lines drawn click by click,
    // formed into a grid; in the Modify direction a picked base point moves
    // with the mouse (a formed grid following) until the next click.
    void BaseButtonClick(QObject* sender);
    void t_3d_base_choice(int action, QPoint at);
    void t3d_base_modify(QPoint at);
    // Forms the base into the current base grid (a new one the first time);
    // nothing when the base is incomplete.
    void t3d_base_form(bool saveUndo);
    QPushButton* sbGBase = nullptr;
    QPushButton* sbGBVertical = nullptr;
    QPushButton* sbGBHorizontal = nullptr;
    QPushButton* sbGBNextLine = nullptr;
    QPushButton* sbGBModify = nullptr;
    QPushButton* sbGBFinish = nullptr;
    QPushButton* sbGBDeleteP = nullptr;
    QPushButton* sbGBDeleteL = nullptr;
    QPushButton* sbGBNextGrid = nullptr;
    TBaseLines BaseLines;
    int BaseDirection = 0;  // 0 vertical lines drawn, 1 horizontal, 2 Modify
    bool BaseFormed = false;
    bool BasePicked = false;
    int BasePickDir = 0, BasePickLine = 0, BasePickPoint = 0;
    bool BaseLineChanged = false;
    QPoint MousePoint;

    // The colours the grids are drawn in: a fixed table of fifteen, of which
    // each drawn element uses one; the Color button's dialog recolours them.
    enum TGridElement { geGridLine, geNormal, geBlock, geFixed, geNew, geSelect, geOther };
    static constexpr int kGridPenCount = 15;
    std::array<std::uint32_t, kGridPenCount> GridPens{};
    std::array<int, 7> ColorIndex{};
    std::uint32_t ElementColor(TGridElement element) const { return GridPens[std::size_t(ColorIndex[element])]; }
    void SelectColor();
    QPushButton* sbGSetting = nullptr;

    QPushButton* sbNormal = nullptr;
    QPushButton* sbAuto = nullptr;
    QPushButton* sbSelection = nullptr;
    QPushButton* sbDeleteSelection = nullptr;
    QPushButton* sbDeleteAll = nullptr;
    QPushButton* sbCopyWindow = nullptr;
    QSpinBox* seCount = nullptr;
    // 0 idle, 1 normal sheet, 2 automatic sheet, 3 refresh a copy, 5 remove a copy, 6 the copy area.
    int CopyStep = 0;
    int ChosenCopy = 0;
    // The fabric dialog: made once with the tool and shown while it runs.
    std::unique_ptr<TFabric3DForm> FabricForm;
    void ShowFabricForm();
    // The fitting-point view's current group and grid (the fabric dialog keeps them).
    int GetGroupIndex() const;
    void SetGroupIndex(int group);
    int GetGridIndex() const;
    void SetGridIndex(int grid);
    // The fitting grid made current on the picture, its numbers in the view.
    void ViewGrid();
    // The fabric dialog's size mode changed: the presses on the picture
    // measure the model's length (two presses) until a grid step is chosen;
    // a measurement begun is dropped.
    void ResetStep();
    bool MeasuringModel() const;
    bool FabricItem = false;
    int MeasureState = 0;
    QPoint MeasureStart;

    QPushButton* sbGDefine = nullptr;
    QPushButton* sbGModify = nullptr;
    QPushButton* sbGridUndo = nullptr;
    QPushButton* sbFabric = nullptr;
    QPushButton* sbSimulation = nullptr;
    QPushButton* sbFile = nullptr;
    QPushButton* sbGFunction = nullptr;
    QPushButton* sbFNormal = nullptr;
    QPushButton* sbFMirror = nullptr;
    QPushButton* sbGMSet = nullptr;
    QPushButton* sbGMMove = nullptr;
    QPushButton* sbGMFix = nullptr;
    QPushButton* sbGMBlockFix = nullptr;
    QPushButton* sbGMDeletePoint = nullptr;
    QPushButton* sbGMDeleteBlock = nullptr;
    QPushButton* sbInsert = nullptr;
    QPushButton* sbRotate = nullptr;
    QRadioButton* rbMove = nullptr;
    QRadioButton* rbCopy = nullptr;
    QLineEdit* edAngle = nullptr;
    QSpinBox* seNewX = nullptr;
    QSpinBox* seNewY = nullptr;
    QComboBox* cbGroup = nullptr;
    // Tests answer the fabric's file question.
    static std::function<QString()>& FabricChooser();

    TGridStep GridStep = gsDefine;
    int CurrentGrid = 0;
    int NewGridGroup = 0;
    QPoint NewGridSize{20, 20};
    TModifyStep ModifyStep = msMove;
    int FunctionStep = 0;  // 1 Normal, 2 Mirror
    int DragState = 0;
    QPoint BoxOrigin;
    QPoint Pick;
    QPoint BlockAnchor;
    bool RotateArmed = false;
    bool MoveArmed = false;
    double RotateAngle = 0;
    QPoint MoveTarget;
    T3Drstr RestoreList;
    T3DUndo GridUndo;
    T3DGridBlock GridBlock;

private:
    TData3D* Data() const;
    void MakeCopyPanel(class QVBoxLayout* layout);
    void MakeBasePanel(class QVBoxLayout* layout);
    void StartBase();
    void UpdateBasePanel();
    void PaintBase(HDC dc);
    void CopyAreaBox(QPoint at);
    // After a .t3d file is read: the copy images and grids of its sheet.
    void RebuildCopies();
    void ShowCanvasSizeMessage(QPoint needed);
    // A press while the Copy item waits for one (CopyStep 3, 5 or 6).
    void CopyPress(QPoint at);
    void RemoveAllCopies();
    // Draws `picture` (stored as the mapping's picture is) into the layer at `at`, clipped.
    bool DrawPicture(TUnionBitmap& picture, QPoint at);
    // The layer fits the mapping's picture (else the error is shown).
    bool MappingReady() const;
    // One mapping run of every group over `picture` through `workingGrids`,
    // off the user-interface thread with progress and Cancel; errors shown.
    // The picture's plane and mask are kept for the Overlap display's blend.
    bool RunMapping(TUnionBitmap& picture, TUnionBitmap* pictureMask, std::array<TGridData, kMaxGrids3D>& workingGrids,
                    struct TPixelPlane3D& mapped, struct TPixelPlane3D& source, struct TMaskPlane3D& mask);
    // The mapped plane into the current layer at `at` (clipped), one undo
    // step; mixed with `blendWith` (the picture) in the Overlap display.
    bool PutMapped(const struct TPixelPlane3D& mapped, QPoint at, const struct TPixelPlane3D* blendWith = nullptr,
                   const struct TMaskPlane3D* mask = nullptr);
    // Takes the one-level snapshot before a change; a failure is reported and the change goes on.
    void SaveUndo();
    void UpdateButtons();
    void InvalidateView();
    TMainImageForm* window_ = nullptr;
};

// The 3D grid-mapping tool (tool 26) as the palette starts it.
TToolDescriptor Menu3DTool();
