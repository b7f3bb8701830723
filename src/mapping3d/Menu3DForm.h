#pragma once
// The 3D grid-mapping tool (tool 26): grids laid over the garment picture of
// the active design, made from dragged boxes and edited point by point, with
// its own one-level grid undo; and the .t3d file's mask and mapping data.
#include "mapping3d/core/GridGeometry.h"
#include "mapping3d/core/GridUndo.h"
#include "mapping3d/core/Menu3DTool.h"
#include "shell/core/ToolProtocol.h"

#include "controls/core/ViewEvents.h"

#include <QPoint>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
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

    std::uint32_t LoadFrom3DFile(platform::TFile& file, const SelvanFileHeader& header, TUnionBitmap& picture) override;
    std::uint32_t SaveTo3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag,
                               std::uint8_t mark) override;

    // The steps of the Grid item this window offers.
    enum TGridStep { gsDefine, gsModify, gsFunction };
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
    // The File item: the design with its mask and mapping data saved as .t3d
    // (kind 26, or 27 for the older container), then the window keeps that name.
    void sbFileClick();
    static QString T3DFileName(const QString& name, int kind);
    // Tests answer the file question: the path and the chosen kind.
    static std::function<QString(int& kind)>& T3DSaveChooser();
    // The grids drawn over the design (the view's paint calls it).
    void PaintGrid(HDC dc);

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
    // Takes the one-level snapshot before a change; a failure is reported and the change goes on.
    void SaveUndo();
    void UpdateButtons();
    void InvalidateView();
    TMainImageForm* window_ = nullptr;
};

// The 3D grid-mapping tool (tool 26) as the palette starts it.
TToolDescriptor Menu3DTool();
