// The Grid item's steps: the step buttons, the new-grid size edits, the
// group boxes and the angle edit; entering and leaving a step; the panels'
// enabled and down states; the Modify and Function steps' mouse dispatch.
#include "mapping3d/Menu3DForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/NumEdit.h"
#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/core/GridEdit.h"
#include "mapping3d/core/GridGroups.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

// The free runs while GridStep still names the step being left, so that step's base lines, or its
// block and restore list, are the ones dropped. GridStep turns to gsUndo after that, and
// t_3d_menu_setting acts on it.
void TMenu3DForm::sbGridButtonClick(QObject* sender) {
    LOG_SCOPE("");
    RotateArmed = false;
    t_3d_menu_free();
    if (sender == sbGUndo) {
        sbGUndo->setChecked(false);
        GridStep = gsUndo;
    }
    t_3d_menu_setting();
    RefreshFabricForm();
}

void TMenu3DForm::sbGDefineClick(QObject* sender) {
    LOG_SCOPE("");
    TData3D* data = Data();
    if (!data) return;
    if (GridStep != gsDefine) {
        GridStep = gsDefine;
        InitializeButton();
    }
    DefineStep = 0;
    RotateMode = false;
    t3d_define_view_menu();
    DragState = PickColumn = PickRow = 0;
    DefineCorners.clear();
    RotateArmed = MoveArmed = false;
    if (sender == sbGDCreate) {
        DefineStep = 0;
        return;
    }
    sbGDCreate->setChecked(false);
    if (sender == sbGDNext || sender == sbGDPrevious) {
        // 2 and 3 are the places of Next and Previous in the button table of t3d_define_view_menu;
        // 6, set below, lies outside that table and presses nothing.
        DefineStep = sender == sbGDNext ? 2 : 3;
        clear_block();
        if (data->GridCount > 0) {
            // The choice wraps round. With three grids, Next from 2 gives 3 and so 0, and Previous
            // from 0 gives -1 and so 2.
            CurrentGrid += sender == sbGDNext ? 1 : -1;
            if (CurrentGrid >= data->GridCount) CurrentGrid = 0;
            if (CurrentGrid < 0) CurrentGrid = data->GridCount - 1;
        }
        InvalidateView();
        DefineStep = 6;
        t3d_define_view_menu();
    } else if (sender == sbGDDelete) {
        DefineStep = 1;
        // The undo record is taken before the grid goes, or it would hold the state after the
        // removal.
        SaveUndo("TMenu3DForm::sbGDefineClick");
        clear_block();
        RemoveCurrentGrid();
        InvalidateView();
        DefineStep = 6;
        t_3d_view_menu();
        RefreshFabricForm();
    }
}

void TMenu3DForm::BaseClick(QObject* sender) {
    LOG_SCOPE("");
    if (!Data()) return;
    EnterStep(gsBase);
    BasePicked = 0;
    BaseLineChanged = 0;
    // BaseDirection 2 is the modify state and has no line set of its own, so min maps it to set 1
    // to keep the index in range. The next-line and delete branches test BaseDirection < 2 before
    // they change the set.
    TBaseLineSet& set = BaseLines[std::size_t(std::min(BaseDirection, 1))];
    if (sender == sbGBVertical) {
        StartBase();
    } else if (sender == sbGBHorizontal) {
        BaseDirection = 1;
    } else if (sender == sbGBNextLine) {
        if (BaseDirection < 2 && set.LineCount < kBaseLinesPerDirection) ++set.LineCount;
    } else if (sender == sbGBModify) {
        if (BaseFormed) t3d_base_form(true);
        BaseDirection = 2;
    } else if (sender == sbGBFinish) {
        t3d_base_form(true);
        BasePicked = 0;
        BaseDirection = 2;
    } else if (sender == sbGBDeleteP && BaseDirection < 2) {
        // Takes back one point. When the current line is already empty, the line before it becomes
        // current and gives up its last point: lines of 3 and 0 points end as one line of 2.
        if (set.Current().PointCount > 0) {
            --set.Current().PointCount;
        } else if (set.LineCount > 1) {
            --set.LineCount;
            if (set.Current().PointCount > 0) --set.Current().PointCount;
        }
        BaseLineChanged = 1;
    } else if (sender == sbGBDeleteL && BaseDirection < 2) {
        // The last line holding points goes; the one before it becomes current.
        if (set.Current().PointCount > 0) {
            // With three lines and the third empty, the count drops to 2, the second line is
            // emptied and the count drops to 1. Neither step down lowers a count of 1.
            set.Current().PointCount = 0;
        } else if (set.LineCount > 1) {
            --set.LineCount;
            set.Current().PointCount = 0;
        }
        if (set.LineCount > 1) --set.LineCount;
    }
    InvalidateView();
    t3d_base_view_menu();
}

void TMenu3DForm::sbGModifyClick(QObject* sender) {
    LOG_SCOPE("");
    TData3D* data = Data();
    if (!data) return;
    EnterStep(gsModify);
    TGridData* grid = CurrentGrid < data->GridCount ? &data->Grids[std::size_t(CurrentGrid)] : nullptr;
    if (sender == sbGMSet) ModifyStep = msSet;
    else if (sender == sbGMMove) ModifyStep = msMove;
    else if (sender == sbGMFix) ModifyStep = msFix;
    else if (sender == sbGMBlockFix) ModifyStep = msBlockFix;
    else if (sender == sbGMDeletePoint) ModifyStep = msDelete;
    else if (sender == sbGMDeleteBlock) {
        // delete_3d_block runs at once with its own step set. The step then goes back to msSet, so
        // the next mouse press on the image works on a block again.
        ModifyStep = msDeleteBlock;
        delete_3d_block();
        ModifyStep = msSet;
    } else if ((sender == sbGMLast || sender == sbGMAll) && grid) {
        // The nodes of the last delete, or every absent node, come back.
        ModifyStep = sender == sbGMLast ? msLast : msAll;
        SaveUndo("TMenu3DForm::sbGModifyClick");
        if (sender == sbGMLast)
            RestoreLast(*grid, GridBlock, RestoreList);
        else
            RestoreAll(*grid, GridBlock, RestoreList);
        ModifyStep = msSet;
    }
    t3d_modify_view_menu();
    DragState = PickColumn = PickRow = 0;
    InvalidateView();
}

void TMenu3DForm::sbGFunctionClick(QObject* sender) {
    LOG_SCOPE("");
    TData3D* data = Data();
    if (!data) return;
    EnterStep(gsFunction);
    if (sender == sbGFInsert) {
        // Insert acts at once: step 0 presses its button while t3d_insert_line runs, then 6 takes
        // FunctionStep out of the table, and t_3d_function_choice finds nothing to carry out on a
        // mouse press.
        FunctionStep = 0;
        t3d_function_view_menu();
        t3d_insert_line();
        FunctionStep = 6;
        t3d_function_view_menu();
        return;
    }
    FunctionStep = sender == sbGFNormal ? 1 : 2;
    t3d_function_view_menu();
    // The extent of the current grid's present nodes: where a copy's box starts and how large it is.
    const TUnionBitmap* picture = window_->Bitmap();
    FunctionOrigin = QPoint(picture->Width, picture->Height);
    QPoint largest(0, 0);
    if (CurrentGrid < data->GridCount) {
        const QRect bounds = PresentBounds(data->Grids[std::size_t(CurrentGrid)], FunctionOrigin);
        FunctionOrigin = bounds.topLeft();
        // Width and height are added because QRect::bottomRight() lies one pixel short. Bounds at
        // (10, 20) of 50 x 30 give largest (60, 50), so BoxSize comes out as (50, 30).
        largest = bounds.topLeft() + QPoint(bounds.width(), bounds.height());
    }
    BoxSize = largest - FunctionOrigin;
}

void TMenu3DForm::eGIMWHChange(QObject* sender) {
    auto* edit = static_cast<TNumEdit*>(sender);
    const int v = int(std::trunc(edit->Value()));
    // Sizes on the way to the one typed are taken when they are sensible.
    if ((!eGIMWidth->isEnabled() && !eGIMHeight->isEnabled()) || v < 10 || v > 100) return;
    NewGridSize = QPoint(int(std::trunc(eGIMWidth->Value())), int(std::trunc(eGIMHeight->Value())));
    view_grid_data();
}

void TMenu3DForm::EditKeyDown(QObject* sender) {
    auto* edit = static_cast<TNumEdit*>(sender);
    if (edit->Value() < 10) edit->SetValue(10);
    if (edit->Value() > 200) edit->SetValue(200);
    NewGridSize = QPoint(int(std::trunc(eGIMWidth->Value())), int(std::trunc(eGIMHeight->Value())));
    view_grid_data();
    if (window_ && window_->iMainImage) window_->iMainImage->setFocus();
}

void TMenu3DForm::ComboBoxChange(QObject* sender) {
    TData3D* data = Data();
    auto* box = static_cast<QComboBox*>(sender);
    const int g = box->currentIndex();
    if (!data || g < 0) return;
    if (g < kFabricGroups3D) {
        if (box == cbGIMGroup) NewGridGroup = g;
        else if (CurrentGrid < data->GridCount) MoveGridToGroup(*data, CurrentGrid, g);
    }
    view_grid_data();
    RefreshFabricForm();
}

void TMenu3DForm::edAngle_Change() {
    if (!edAngle->isEnabled() || !Data() || CurrentGrid >= Data()->GridCount) return;
    RepaintView();
    // Whole degrees to radians: 90.7 is cut to 90 and gives about 1.5708. The angle is set before
    // Find_Center and Rotate_Grid, which take no arguments and work from the form's state.
    RotateAngle = int(std::trunc(edAngle->Value())) * 3.141592 / 180.0;
    Find_Center();
    Rotate_Grid();
    RotateArmed = false;
    MoveArmed = true;
}

// Does on Enter what edAngle_Change does on a change of value, without its test for an enabled
// edit, and then gives the keyboard focus to the image.
void TMenu3DForm::edAngle_KeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    if (!Data() || CurrentGrid >= Data()->GridCount) return;
    RepaintView();
    RotateAngle = int(std::trunc(edAngle->Value())) * 3.141592 / 180.0;
    Find_Center();
    Rotate_Grid();
    RotateArmed = false;
    MoveArmed = true;
    if (window_ && window_->iMainImage) window_->iMainImage->setFocus();
}

void TMenu3DForm::EnterStep(int step) {
    ResetRotate();
    // A step already entered is left as it is. BaseClick and sbGModifyClick call this for each of
    // their buttons, and a second pass through InitializeButton would clear the base lines, or the
    // marked block and the restore list, that those buttons work on.
    if (GridStep == step) return;
    GridStep = step;
    InitializeButton();
}

void TMenu3DForm::InitializeButton() {
    RotateArmed = false;
    GBasePanel->show();
    // When EnterStep calls this, GridStep already holds the new step, so the free empties what
    // that step is about to start with, and the setting then prepares it.
    t_3d_menu_free();
    t_3d_menu_setting();
}

void TMenu3DForm::ResetRotate() {
    RotateArmed = MoveArmed = RubberShown = false;
    if (window_) window_->ClearFeedback(false);
    DragState = 0;
    if (ptAngle->isVisible()) {
        ptAngle->hide();
        FitHeight();
    }
}

void TMenu3DForm::ReleaseStepButtons() {
    for (QPushButton* b : {sbGBVertical, sbGBHorizontal, sbGBNextLine, sbGBModify, sbGBFinish, sbGBDeleteP, sbGBDeleteL,
                           sbGMSet, sbGMMove, sbGMFix, sbGMBlockFix, sbGMDeletePoint, sbGMDeleteBlock, sbGFInsert,
                           sbGDCreate, sbGDDelete, sbGFNormal, sbGFMirror, sbRotate, sbGSetting})
        b->setChecked(false);
}

void TMenu3DForm::t_3d_menu_free() {
    if (GridStep == gsBase && !RotateMode) {
        for (TBaseLineSet& set : BaseLines) {
            for (TBaseLine& line : set.Lines) line.PointCount = 0;
            set.LineCount = 0;
        }
    } else if (GridStep == gsModify) {
        GridBlock.Active = false;
        RestoreList.Initial(0);
    }
}

void TMenu3DForm::t_3d_menu_setting() {
    DragState = PickRow = PickColumn = 0;
    TData3D* data = Data();
    if (GridStep == gsUndo) {
        // gsUndo is a passing state: GridStep is gsView by the time the panels are refreshed
        // below, so a click on Undo ends in the view step.
        GridStep = gsView;
        if (data) GridUndo.Read(*data, CurrentGrid, GridBlock);
        InvalidateView();
    } else if (GridStep == gsModify) {
        const bool grid = data && CurrentGrid < data->GridCount;
        // Room for every node of the current grid.
        RestoreList.Initial(grid ? data->Grids[std::size_t(CurrentGrid)].Columns * data->Grids[std::size_t(CurrentGrid)].Rows : 0);
        InvalidateView();
    } else if (GridStep == gsBase) {
        StartBase();
        InvalidateView();
    } else if (GridStep == gsFunction) {
        FunctionStep = 6;
    }
    t_3d_view_menu();
}

void TMenu3DForm::t_3d_view_menu() {
    TData3D* data = Data();
    const int grids = data ? data->GridCount : 0;
    // Both steps work on an existing grid, so with none left GridStep falls back to gsView before
    // the panels read it.
    if (grids == 0 && (GridStep == gsModify || GridStep == gsFunction)) GridStep = gsView;
    for (QWidget* w : std::initializer_list<QWidget*>{sbGMSet, sbGMMove, sbGMFix, sbGMBlockFix, sbGMDeletePoint, sbGFNormal,
                                                      sbGFMirror, sbRotate, ptAngle, lbAngle, edAngle, rbCopy, rbMove})
        w->setEnabled(grids > 0);
    t3d_define_view_menu();
    t3d_base_view_menu();
    t3d_modify_view_menu();
    t3d_function_view_menu();
    // Runs after the four panel refreshes, which may press the button of their current step, so a
    // step is entered with the buttons of this list up. The click handler then refreshes its own
    // panel to press the chosen one.
    ReleaseStepButtons();
}

void TMenu3DForm::t3d_define_view_menu() {
    TData3D* data = Data();
    const int grids = data ? data->GridCount : 0;
    sbGDDelete->setEnabled(grids != 0);
    sbGDNext->setEnabled(grids > 1);
    sbGDPrevious->setEnabled(grids > 1);
    if (GridStep == gsDefine) {
        // Indexed by DefineStep, so the order is fixed: 0 Create, 1 Delete, 2 Next, 3 Previous.
        QPushButton* down[] = {sbGDCreate, sbGDDelete, sbGDNext, sbGDPrevious};
        if (DefineStep >= 0 && DefineStep <= 3) SetDown(down[DefineStep]);
    }
    view_grid_data();
}

void TMenu3DForm::t3d_base_view_menu() {
    const TData3D* data = Data();
    const TBaseLines& l = BaseLines;
    const int d = BaseDirection;
    auto first = [&](int direction) -> const TBaseLine& { return l[std::size_t(direction)].Lines[0]; };
    sbGBModify->setEnabled(first(0).PointCount > 0 || first(1).PointCount > 0);
    sbGBNextGrid->setEnabled(BaseFormed == 1 && data && data->GridCount < kMaxGrids3D);
    // Indexed by BaseDirection: 0 vertical, 1 horizontal, 2 modify.
    QPushButton* down[] = {sbGBVertical, sbGBHorizontal, sbGBModify};
    if (d >= 0 && d <= 2) SetDown(down[d]);
    for (QPushButton* b : {sbGBNextLine, sbGBDeleteP, sbGBDeleteL, sbGBFinish}) b->setEnabled(false);
    if (d == 0 || d == 1) {
        const TBaseLineSet& set = l[std::size_t(d)];
        sbGBDeleteP->setEnabled(set.Lines[0].PointCount > 0);
        sbGBDeleteL->setEnabled(set.Lines[0].PointCount > 0);
        // LineCount >= 1 is tested before LineCount - 1 serves as an index. The current line needs
        // two points before another may start, so a LineCount of 2 asks for two points or more in
        // Lines[1].
        sbGBNextLine->setEnabled(set.LineCount >= 1 && set.LineCount < kBaseLinesPerDirection &&
                                 set.Lines[std::size_t(set.LineCount - 1)].PointCount > 1);
    }
    // Finish needs two lines in both directions, and two points or more on the second line of
    // each.
    sbGBFinish->setEnabled(l[0].LineCount >= 2 && l[1].LineCount >= 2 && l[0].Lines[1].PointCount > 1 &&
                           l[1].Lines[1].PointCount > 1);
    t3d_define_view_menu();
}

void TMenu3DForm::t3d_modify_view_menu() {
    const TData3D* data = Data();
    const TGridData* grid = data && CurrentGrid < data->GridCount ? &data->Grids[std::size_t(CurrentGrid)] : nullptr;
    sbGMDeleteBlock->setEnabled(GridBlock.Active);
    sbGMLast->setEnabled(RestoreList.Count() > 0);
    bool absent = false;
    if (grid && grid->Points && grid->Points->Data)
        for (int r = 0; r < grid->Rows && !absent; ++r)
            for (int c = 0; c < grid->Columns && !absent; ++c) absent = grid->At(c, r)->State == csAbsent;
    sbGMAll->setEnabled(absent);
    sbRotate->setChecked(false);
    // Indexed by ModifyStep, so the order must follow the ms values. The null entry is skipped by
    // the test below.
    QPushButton* down[] = {sbGMSet, sbGMMove, sbGMFix, nullptr, sbGMDeletePoint, sbGMDeleteBlock, sbGMLast, sbGMAll};
    // Block fix keeps the state its click gave it.
    if (ModifyStep >= 0 && ModifyStep <= 7 && down[ModifyStep]) SetDown(down[ModifyStep]);
}

void TMenu3DForm::t3d_function_view_menu() {
    const TData3D* data = Data();
    const int grids = data ? data->GridCount : 0;
    const TGridData* grid = data && CurrentGrid < grids ? &data->Grids[std::size_t(CurrentGrid)] : nullptr;
    for (QPushButton* b : {sbGFNormal, sbGFMirror, sbRotate}) b->setEnabled(grids < kMaxGrids3D && grids > 0);
    sbGFInsert->setEnabled(grid && grid->CellWidth >= 25 && grid->CellHeight >= 25);
    QPushButton* down[] = {sbGFInsert, sbGFNormal, sbGFMirror};
    if (FunctionStep >= 0 && FunctionStep <= 2) SetDown(down[FunctionStep]);
}

// Hands a mouse event to the handler of the current step. msDeleteBlock, msLast and msAll need no
// case: sbGModifyClick carries them out at the click and goes back to msSet.
void TMenu3DForm::t_3d_modify_choice(int mode) {
    switch (ModifyStep) {
    case msSet:
    case msBlockFix: block_3d_point(mode); break;
    case msMove: move_3d_point(mode); break;
    case msFix: fix_3d_point(mode); break;
    case msDelete:
        if (delete_3d_point(mode)) {
            InvalidateView();
            t3d_modify_view_menu();
        }
        break;
    default: break;
    }
}

void TMenu3DForm::t_3d_function_choice() {
    if (FunctionStep != 1 && FunctionStep != 2) return;
    // Only the second click of a box dragged from its top-left corner places the copy.
    if (define_3d_box() == 0) t3d_grid_movecopy();
}
