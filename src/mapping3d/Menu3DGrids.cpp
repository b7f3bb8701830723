// Grids of the 3D tool: made from a dragged box, placed as translated,
// mirrored, turned or moved copies, taken out again, their nodes picked,
// moved, fixed, marked in blocks and deleted; the grid undo button; the
// new grid's settings and the current grid's shown in the window.
#include "mapping3d/Menu3DForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/NumEdit.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/core/GridEdit.h"
#include "mapping3d/core/GridGroups.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <cstdlib>

// Edits the design's list of 3D grids, with CurrentGrid as the index of the grid being worked on
// and DragState separating the first press of an operation from what follows. The box, the node
// drag and the block marking share DragState, so one must end before another starts. Builders fill
// a local grid, AddNewGrid appends it, and the caller then moves CurrentGrid and refreshes the
// views. Operations that keep an undo snapshot take it before they change a grid. GridBlock is
// marked in columns and rows of one grid, so it is cleared through a pointer to that grid, or null
// when CurrentGrid names none.
void TMenu3DForm::clear_block() {
    TData3D* data = Data();
    ClearBlock(data && CurrentGrid < data->GridCount ? &data->Grids[std::size_t(CurrentGrid)] : nullptr, GridBlock);
}

// CurrentGrid keeps its value unless that now lies past the end: if the removal leaves 2 grids
// while CurrentGrid is 2, it becomes 1. With an empty list it is 0, which is why other methods
// test it against GridCount before indexing. Data() must not be null here.
void TMenu3DForm::RemoveCurrentGrid() {
    TData3D& data = *Data();
    RemoveGrid(data, CurrentGrid);
    if (data.GridCount == 0)
        CurrentGrid = 0;
    else if (CurrentGrid >= data.GridCount)
        CurrentGrid = data.GridCount - 1;
}

// A failed build and a failed append end in the same memory message. On success the block is
// cleared while CurrentGrid still names the old grid, so callers may change CurrentGrid only after
// this returns.
bool TMenu3DForm::AddNewGrid(bool made, TGridData& grid) {
    if (made && AppendGrid(*Data(), grid, NewGridGroup)) {
        clear_block();
        return true;
    }
    WRITE_EXCEPTION_LOG(ERR_MEMORY);
    ShowErrorMessage(ERR_MEMORY);
    return false;
}

// Works over two calls: the first stores the raw click and returns -1, the second replaces it with
// the origin and size from BoxOfClicks and returns the direction. Callers must take -1 as "not
// finished"; CopyAreaBox accepts just direction 0.
int TMenu3DForm::define_3d_box() {
    if (DragState == 0) {
        BoxOrigin = MousePoint;
        RubberRect = QRect(MousePoint, MousePoint);
        window_->SetFeedbackRect(MousePoint.x(), MousePoint.y(), MousePoint.x(), MousePoint.y(), 1);
        RubberShown = true;
        DragState = 1;
        return -1;
    }
    const TGridBox box = BoxOfClicks(BoxOrigin, MousePoint);
    BoxOrigin = box.Origin;
    BoxSize = box.Size;
    RubberRect.setBottomRight(MousePoint);
    RubberShown = false;
    window_->ClearFeedback(false);
    DragState = 0;
    return box.Direction;
}

void TMenu3DForm::create_3d_grid() {
    LOG_SCOPE("");
    TData3D& data = *Data();
    // A 51st grid is refused.
    if (data.GridCount >= kMaxGrids3D) return;
    // Once corners are being collected, presses go to AddGridCorner and start no new box until
    // that method empties the list.
    if (!DefineCorners.empty()) {
        AddGridCorner();
        return;
    }
    // Kept before define_3d_box runs, because its second call overwrites BoxOrigin and the side
    // test needs the click itself. On a first click the value is stale, but the method returns
    // before using it.
    const QPoint first = BoxOrigin;
    const int code = define_3d_box();
    if (code < 0) return;
    // A second click along a side of the garment: the grid takes four corners.
    if (MarksASide(first, MousePoint, NewGridSize)) {
        // These two clicks count as the first two corners, so two more presses complete the grid.
        DefineCorners = {first, MousePoint};
        window_->SetFeedbackLines(first, MousePoint, 1);
        return;
    }
    const TUnionBitmap* image = window_->Bitmap();
    // An empty layout adds no grid and takes no snapshot, yet the menu and view are still
    // refreshed below.
    const auto layout = BoxGridLayout(TGridBox{BoxOrigin, BoxSize, code}, NewGridSize, QPoint(image->Width, image->Height));
    if (layout) {
        SaveUndo("TMenu3DForm::create_3d_grid");
        TGridData made;
        // The builder fills made while the arguments are evaluated. AddNewGrid takes the grid by
        // reference and so sees the result whatever the evaluation order.
        if (!AddNewGrid(MakeBoxGrid(made, TGridBox{BoxOrigin, BoxSize, code}, *layout), made)) return;
        CurrentGrid = data.GridCount - 1;
    }
    t_3d_view_menu();
    InvalidateView();
    RefreshFabricForm();
}

// Entered with two corners already stored. The third click makes the size 3, draws a line from
// index 1 to the mouse and waits; the fourth builds the grid.
void TMenu3DForm::AddGridCorner() {
    DefineCorners.push_back(MousePoint);
    if (DefineCorners.size() < 4) {
        window_->SetFeedbackLines(DefineCorners[DefineCorners.size() - 2], MousePoint, 1);
        return;
    }
    const QPoint clicks[4] = {DefineCorners[0], DefineCorners[1], DefineCorners[2], DefineCorners[3]};
    // Emptied before the layout is tried, so the next press starts a new box even when no grid
    // comes of these corners.
    DefineCorners.clear();
    window_->ClearFeedback(false);
    const TGridCorners corners = CornersOfClicks(clicks);
    const TUnionBitmap* image = window_->Bitmap();
    if (const auto layout = CornerGridLayout(corners, NewGridSize, QPoint(image->Width, image->Height))) {
        SaveUndo("TMenu3DForm::create_3d_grid");
        TGridData made;
        if (!AddNewGrid(MakeCornerGrid(made, corners, *layout), made)) return;
        CurrentGrid = Data()->GridCount - 1;
    }
    t_3d_view_menu();
    InvalidateView();
    RefreshFabricForm();
}

// Places a copy of the current grid by BoxOrigin and BoxSize, so the box must be finished first.
// FunctionStep is read as a flag for PlacedCopy before it is set to 6 below.
void TMenu3DForm::t3d_grid_movecopy() {
    LOG_SCOPE("");
    TData3D& data = *Data();
    if (CurrentGrid >= data.GridCount || data.GridCount >= kMaxGrids3D) return;
    const TUnionBitmap* image = window_->Bitmap();
    SaveUndo("TMenu3DForm::t3d_grid_movecopy");
    TGridData copy;
    if (!AddNewGrid(PlacedCopy(data.Grids[std::size_t(CurrentGrid)], BoxOrigin, BoxSize, FunctionStep == 2,
                               QPoint(image->Width, image->Height), copy),
                    copy))
        return;
    CurrentGrid = data.GridCount - 1;
    FunctionStep = 6;
    InvalidateView();
    t3d_function_view_menu();
    RefreshFabricForm();
}

void TMenu3DForm::Set_Moved_Grid() {
    LOG_SCOPE("");
    TData3D& data = *Data();
    if (CurrentGrid >= data.GridCount || data.GridCount >= kMaxGrids3D) return;
    SaveUndo("TMenu3DForm::Set_Moved_Grid");
    TGridData moved;
    if (!AddNewGrid(MovedGrid(data.Grids[std::size_t(CurrentGrid)], RotateAngle, MoveTarget, moved), moved)) return;
    // For a move, CurrentGrid stays on the source, because CommitMovedGrid next removes the
    // current grid and then selects the last one.
    if (rbCopy->isChecked()) CurrentGrid = data.GridCount - 1;
    InvalidateView();
    t3d_function_view_menu();
    RefreshFabricForm();
}

void TMenu3DForm::view_grid_data() {
    TData3D* data = Data();
    eGIMWidth->SetValue(NewGridSize.x());
    eGIMHeight->SetValue(NewGridSize.y());
    if (!data) return;
    // The group is settled before it is shown, since the same number serves as the combo box's
    // index.
    NewGridGroup = NewGridGroupFor(*data, NewGridGroup);
    cbGIMGroup->setCurrentIndex(NewGridGroup);
    if (data->GridCount > 0 && CurrentGrid < data->GridCount) {
        const TGridData& grid = data->Grids[std::size_t(CurrentGrid)];
        // The index counts from 0 and the window from 1, so grid 0 is shown as "1".
        lGINumber->setText(QString::number(CurrentGrid + 1));
        lGIWidth->setText(QStringLiteral("X : %1").arg(grid.CellWidth));
        lGIHeight->setText(QStringLiteral("Y : %1").arg(grid.CellHeight));
        cbGICGroup->setCurrentIndex(GroupOfGrid(*data, CurrentGrid));
    } else {
        lGINumber->setText(QStringLiteral("0"));
        lGIWidth->setText(QStringLiteral("X : 0"));
        lGIHeight->setText(QStringLiteral("Y : 0"));
        // Index -1 leaves a QComboBox with no entry selected.
        cbGICGroup->setCurrentIndex(-1);
    }
    cbGICGroup->setEnabled(data->GridCount > 0);
    InvalidateView();
}

// Mode 0 is a press: it returns true with the node's column and row. Any other mode only moves the
// highlight and returns false even over a node, so callers that leave on false go on for presses
// alone. True also guarantees that Data() and CurrentGrid are valid.
bool TMenu3DForm::pickup_grid_point(int mode, int& column, int& row) {
    const TData3D* data = Data();
    if (!data || CurrentGrid >= data->GridCount) return false;
    const TGridData& grid = data->Grids[std::size_t(CurrentGrid)];
    const auto hit = PickGridPoint(grid, MousePoint);
    auto takeDown = [&] {
        if (Highlight.State > 0) {
            OldHighlight = Highlight;
            Highlight.State = 0;
            window_->iMainImage->PaintImageEdit([this](QObject*, HDC dc) { PaintGridPoint(dc); });
        }
    };
    if (!hit) {
        takeDown();
        return false;
    }
    column = hit->x();
    row = hit->y();
    if (mode == 0) {
        takeDown();
        return true;
    }
    const TCoordi& point = *grid.At(column, row);
    // The mouse is still on the highlighted node, so nothing is repainted. The comparison uses
    // image positions, not column and row.
    if (Highlight.State > 0 && Highlight.X == point.X && Highlight.Y == point.Y) return false;
    OldHighlight = Highlight;
    Highlight = point;
    window_->iMainImage->PaintImageEdit([this](QObject*, HDC dc) { PaintGridPoint(dc); });
    return false;
}

// The first press picks a node, moves with mode 1 drag it, and the next press with mode 0 drops
// it. During the drag the stored column and row are used, so the mouse need not stay near the
// node.
void TMenu3DForm::move_3d_point(int mode) {
    TData3D& data = *Data();
    if (CurrentGrid >= data.GridCount) return;
    TGridData& grid = data.Grids[std::size_t(CurrentGrid)];
    if (DragState == 0) {
        int c = 0, r = 0;
        if (!pickup_grid_point(mode, c, r)) return;
        DragState = 1;
        PickColumn = c;
        PickRow = r;
        // The snapshot before the drag changes anything.
        SaveUndo("TMenu3DForm::move_3d_point");
        return;
    }
    TCoordi& node = *grid.At(PickColumn, PickRow);
    node.X = MousePoint.x();
    node.Y = MousePoint.y();
    const bool inBlock = InBlockRect(GridBlock, PickColumn, PickRow);
    if (mode == 1) {
        // The rest of the block follows on every move, while the node's state changes only at the
        // drop.
        if (inBlock) MoveBlock(grid, GridBlock, PickColumn, PickRow);
        RepaintView();
        return;
    }
    DragState = 0;
    // The dropped point of a block stays where it was put.
    if (inBlock) {
        node.State = csFixed;
        MoveBlock(grid, GridBlock, PickColumn, PickRow);
    }
    PickColumn = PickRow = 0;
    InvalidateView();
}

// No check of the design is needed, as a true result from pickup_grid_point has already made it.
void TMenu3DForm::fix_3d_point(int mode) {
    int c = 0, r = 0;
    if (!pickup_grid_point(mode, c, r)) return;
    TGridData& grid = Data()->Grids[std::size_t(CurrentGrid)];
    FixPoint(grid, GridBlock, c, r);
    // The point shown at once in the colour of its new state.
    OldHighlight = *grid.At(c, r);
    window_->iMainImage->PaintImageEdit([this](QObject*, HDC dc) { PaintGridPoint(dc); });
    // OldHighlight was borrowed to carry the node to the paint callback; state 0 keeps it from
    // standing as a mark afterwards.
    OldHighlight.State = 0;
}

// The first press stores a node as anchor, moves mark the node under the mouse as opposite corner,
// and the second press sets or fixes the block.
void TMenu3DForm::block_3d_point(int mode) {
    TData3D& data = *Data();
    if (CurrentGrid >= data.GridCount) return;
    TGridData& grid = data.Grids[std::size_t(CurrentGrid)];
    if (DragState == 0) {
        int c = 0, r = 0;
        if (!pickup_grid_point(mode, c, r)) return;
        // State 1 marks the anchor as live; X and Y hold column and row, not image positions.
        BlockAnchor = TCoordi{1, c, r};
        DragState = 1;
        return;
    }
    // Here the marks hold columns and rows.
    const auto hit = PickGridPoint(grid, MousePoint);
    auto paintBlock = [this] { window_->iMainImage->PaintImageEdit([this](QObject*, HDC dc) { PaintGridBlock(dc); }); };
    auto takeDown = [&] {
        if (Highlight.State > 0) {
            OldHighlight = Highlight;
            Highlight.State = 0;
            paintBlock();
        }
    };
    // Off the nodes DragState stays 1, so the marking goes on and a press there does not end it.
    if (!hit) {
        takeDown();
        return;
    }
    const int c = hit->x(), r = hit->y();
    if (mode == 1) {
        if (Highlight.State > 0 && Highlight.X == c && Highlight.Y == r) return;
        OldHighlight = Highlight;
        Highlight = TCoordi{1, c, r};
        paintBlock();
        return;
    }
    takeDown();
    // Only the state is cleared; the anchor's column and row are still needed below.
    BlockAnchor.State = 0;
    SaveUndo("TMenu3DForm::block_3d_point");
    if (ModifyStep == msSet) {
        clear_block();
        SetBlock(grid, GridBlock, BlockAnchor.X, BlockAnchor.Y, c, r);
        // Set goes on in the Move sub-step.
        ModifyStep = msMove;
    } else {
        FixBlock(grid, GridBlock, QPoint(BlockAnchor.X, BlockAnchor.Y), QPoint(c, r));
    }
    DragState = 0;
    t_3d_view_menu();
    t3d_modify_view_menu();
    InvalidateView();
}

// A node is on the border when it lies on the array's edge or has an absent neighbour. In a full
// grid of 5 columns and 4 rows, (2,1) is refused, but it may go once (2,0) is absent. Each edge
// test stands before its neighbour test, so At is not called outside the grid.
bool TMenu3DForm::delete_3d_point(int mode) {
    int c = 0, r = 0;
    if (!pickup_grid_point(mode, c, r)) return false;
    TGridData& grid = Data()->Grids[std::size_t(CurrentGrid)];
    // Only a border node goes: the snapshot once that is known.
    const bool border = c == 0 || grid.At(c - 1, r)->State == csAbsent || c == grid.Columns - 1 ||
                        grid.At(c + 1, r)->State == csAbsent || r == 0 || grid.At(c, r - 1)->State == csAbsent ||
                        r == grid.Rows - 1 || grid.At(c, r + 1)->State == csAbsent;
    if (!border) return false;
    SaveUndo("TMenu3DForm::delete_3d_point");
    return DeletePoint(grid, c, r, RestoreList);
}

void TMenu3DForm::delete_3d_block() {
    TData3D* data = Data();
    if (!data || CurrentGrid >= data->GridCount) return;
    SaveUndo("TMenu3DForm::delete_3d_block");
    DeleteBlock(data->Grids[std::size_t(CurrentGrid)], GridBlock, RestoreList);
    InvalidateView();
}

void TMenu3DForm::t3d_insert_line() {
    TData3D* data = Data();
    if (!data || CurrentGrid >= data->GridCount) return;
    SaveUndo("TMenu3DForm::t3d_insert_line");
    if (!InsertLines(data->Grids[std::size_t(CurrentGrid)], GridBlock)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
    }
    // Runs after a failure too, bringing the spacing shown in line with the grid and repainting
    // the view.
    view_grid_data();
}

// Arms the turning: mouse moves now set the angle, the next press swaps RotateArmed for MoveArmed,
// and the press after that commits the grid. MouseDown tests both flags only in step gsModify,
// hence the switch of step first.
void TMenu3DForm::sbRotate_Click() {
    if (GridStep != gsModify) {
        GridStep = gsModify;
        InitializeButton();
    }
    // Released by hand, because sbRotate belongs to none of the groups SetDown works through.
    for (QPushButton* b : {sbGMSet, sbGMMove, sbGMFix, sbGMDeletePoint, sbGMDeleteBlock}) b->setChecked(false);
    ptAngle->show();
    FitHeight();
    // The button is checkable, so a second click would have let it up; this keeps it down.
    sbRotate->setChecked(true);
    RotateArmed = true;
    MoveArmed = false;
    edAngle->setEnabled(true);
}

// Without a current grid the last centre found is returned.
QPoint TMenu3DForm::Find_Center() {
    const TData3D* data = Data();
    if (data && CurrentGrid < data->GridCount) RotateCenter = FindCenter(data->Grids[std::size_t(CurrentGrid)]);
    return RotateCenter;
}

// Measured about RotateCenter, so Find_Center has to run first, as MouseMove does.
void TMenu3DForm::Find_Angle(int x, int y) { RotateAngle = FindAngle(RotateCenter, QPoint(x, y)); }

void TMenu3DForm::ShowAngle() {
    // Turns radians into whole degrees from 0 up, cutting the fraction: -1.0 gives about -57.3,
    // then 302.7, shown as "302".
    const double degrees = RotateAngle * 180.0 / 3.141592;
    const QString text = QString::number(int(std::trunc(degrees < 0 ? degrees + 360 : degrees)));
    // A changed number runs the edit's change handling.
    if (edAngle->text() != text) edAngle->setText(text);
}

void TMenu3DForm::sbGridUndo_Click() {
    LOG_SCOPE("");
    TData3D* data = Data();
    if (!data) return;
    // With at most one grid that grid is dropped; with two or more the grids stay and only the
    // base lines are brought back.
    if (data->GridCount < 2) {
        t_3d_grid_undo1();
        InvalidateView();
    } else {
        GridStep = gsUndo;
        t_3d_menu_setting();
        t_3d_grid_undo();
        RepaintView();
    }
    sbGridUndo->setEnabled(false);
    RefreshFabricForm();
}

void TMenu3DForm::t_3d_grid_undo1() {
    DefineStep = 1;
    // Has to precede the removal, while CurrentGrid still names the grid the block was marked in.
    clear_block();
    // The grid dropped leaves its group's list too.
    RemoveCurrentGrid();
    DefineStep = 6;
    BaseFormed = 0;
    t_3d_view_menu();
}

// Copies the lines of both directions back from ScreenLines and returns to the base step. Lines
// beyond the shown count keep their old points, but LineCount leaves them out.
void TMenu3DForm::t_3d_grid_undo() {
    BaseFormed = 0;
    // The base lines as they were last painted.
    for (int d = 0; d < 2; ++d) {
        const TBaseLineSet& shown = ScreenLines[std::size_t(d)];
        TBaseLineSet& base = BaseLines[std::size_t(d)];
        base.LineCount = shown.LineCount;
        for (int l = 0; l < shown.LineCount && l < kBaseLinesPerDirection; ++l) {
            base.Lines[std::size_t(l)].PointCount = shown.Lines[std::size_t(l)].PointCount;
            base.Lines[std::size_t(l)].Points = shown.Lines[std::size_t(l)].Points;
        }
    }
    GridStep = gsBase;
    t3d_base_view_menu();
}
