// The image's mouse and keys while the 3D tool is current: each press and
// move reaches the operation of the current item and step; a moved grid is
// committed, a box becomes the copy area, two presses measure the model's
// length, and the rubber box follows the mouse.
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/Fabric3DForm.h"

#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/core/CopyLayout.h"
#include "mapping3d/core/FabricMapping.h"
#include "mapping3d/core/GridEdit.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

bool TMenu3DForm::MouseDown(const TToolMouse& mouse) {
    TData3D* data = Data();
    if (!data || !window_) return true;
    // A right press opens the design's menu, except where the Fabric item reads it.
    if (mouse.button == mbRightButton && MainItem != miFabric) return true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    MousePoint = QPoint(mouse.x, mouse.y);
    if (MainItem == miGrid) {
        if (GridStep == gsDefine && DefineStep == 0)
            create_3d_grid();
        else if (GridStep == gsBase)
            t_3d_base_choice(0);
        else if (GridStep == gsModify && RotateArmed) {
            MoveArmed = true;
            RotateArmed = false;
        } else if (GridStep == gsModify && MoveArmed)
            CommitMovedGrid();
        else if (GridStep == gsModify)
            t_3d_modify_choice(0);
        else if (GridStep == gsFunction)
            t_3d_function_choice();
    } else if (MainItem == miCopy) {
        if (data->CopyCount > 0 && CopyStep == 3)
            t3ds_select_copy();
        else if (data->CopyCount > 0 && CopyStep == 5)
            t3ds_select_remove();
        else if (data->CopyCount == 0 && CopyStep == 6)
            CopyAreaBox();
    } else if (MainItem == miFabric) {
        FabricPress(mouse);
    }
    // Every press in the tool marks the design modified.
    window_->SetModified(true);
    QGuiApplication::restoreOverrideCursor();
    return false;
}

void TMenu3DForm::FabricPress(const TToolMouse& mouse) {
    const TData3D& data = *Data();
    if (FabricForm && FabricForm->IsPatternFormVisible()) {
        Set_s_point_LP(mouse.x, mouse.y);
        InvalidateView();
        RepaintView();
    } else if (data.SizeMode > 0 && FabricForm && FabricForm->sbStandard->isChecked()) {
        if (FabricForm->isVisible()) ModelLength();
    } else if (FabricForm && FabricForm->sbSelect->isChecked()) {
        // The middle button, or Shift with the left one, picks the copy the next run maps.
        if (mouse.button == mbMiddleButton || (mouse.button == mbLeftButton && (mouse.shift & Qt::ShiftModifier)))
            ChosenCopy = t3dcpy_choice_number();
        else if (mouse.button == mbLeftButton)
            ModelLength();
    } else {
        ChosenCopy = t3dcpy_choice_number();
    }
}

void TMenu3DForm::ModelLength() {
    if (MeasureState == 0) {
        MeasureStart = MousePoint;
        MeasureState = 1;
        return;
    }
    Data()->ModelLength = ModelLengthBetween(MeasureStart, MousePoint);
    MeasureState = 0;
    window_->ClearFeedback(true);
}

void TMenu3DForm::CommitMovedGrid() {
    MoveArmed = false;
    MoveTarget = MousePoint;
    Set_Moved_Grid();
    if (rbMove->isChecked()) {
        // Moved rather than copied: the source grid goes and the moved one is current.
        DefineStep = 1;
        clear_block();
        RemoveCurrentGrid();
        TData3D& data = *Data();
        CurrentGrid = data.GridCount > 0 ? data.GridCount - 1 : 0;
        InvalidateView();
    }
    ptAngle->hide();
    sbRotate->setChecked(false);
    FitHeight();
    view_grid_data();
    RefreshFabricForm();
}

void TMenu3DForm::CopyAreaBox() {
    TData3D& data = *Data();
    // Only the second click of a box dragged from its top-left corner sets the area.
    if (define_3d_box() != 0) return;
    int left = BoxOrigin.x(), top = BoxOrigin.y();
    int right = BoxOrigin.x() + BoxSize.x() - 1, bottom = BoxOrigin.y() + BoxSize.y() - 1;
    // The area grows to cover every present grid point.
    for (int i = 0; i < data.GridCount; ++i) {
        const TGridData& grid = data.Grids[std::size_t(i)];
        if (!grid.Points || !grid.Points->Data) continue;
        for (int r = 0; r < grid.Rows; ++r)
            for (int c = 0; c < grid.Columns; ++c)
                if (const TCoordi* n = grid.At(c, r); n->State != csAbsent) {
                    left = std::min(left, n->X);
                    top = std::min(top, n->Y);
                    right = std::max(right, n->X);
                    bottom = std::max(bottom, n->Y);
                }
    }
    data.CopyOrigin = QPoint(left, top);
    data.CopyAreaSize = QPoint(right - left + 1, bottom - top + 1);
    data.CopyAreaSet = true;
    RepaintView();
    ExitCopyItem();
    sbNormal->setEnabled(true);
}

void TMenu3DForm::RubberBox() {
    RubberRect.setBottomRight(MousePoint);
    window_->SetFeedbackRect(RubberRect.left(), RubberRect.top(), MousePoint.x(), MousePoint.y(), 1);
    RubberShown = true;
}

bool TMenu3DForm::MouseMove(const TToolMouse& mouse) {
    TData3D* data = Data();
    if (!data || !window_) return true;
    MousePoint = QPoint(mouse.x, mouse.y);
    if (data->SizeMode > 0 && MeasureState > 0) {
        // The length being measured follows the mouse, in every item.
        window_->SetFeedbackLines(MeasureStart, MousePoint, 1);
        return false;
    }
    if (RotateArmed) {
        Find_Center();
        Find_Angle(MousePoint.x(), MousePoint.y());
        ShowAngle();
        RotateArmed = true;
        MoveArmed = false;
        RepaintView();
        Rotate_Grid();
    }
    if (MoveArmed) {
        RepaintView();
        Move_Grid(MousePoint.x(), MousePoint.y());
    }
    if (MainItem == miGrid) {
        if (GridStep == gsDefine && DefineStep == 0 && DragState == 1)
            RubberBox();
        else if (GridStep == gsDefine && DefineStep == 0 && !DefineCorners.empty())
            window_->SetFeedbackLines(DefineCorners.back(), MousePoint, 1);
        else if (GridStep == gsBase)
            t_3d_base_choice(1);
        else if (GridStep == gsModify)
            t_3d_modify_choice(1);
        else if (GridStep == gsFunction && DragState == 1)
            RubberBox();
    } else if (MainItem == miCopy && CopyStep == 6 && DragState == 1) {
        RubberBox();
    }
    return false;
}

bool TMenu3DForm::ViewChange() {
    // The box is drawn afresh by the next move.
    RubberShown = false;
    if (window_) window_->ClearFeedback(false);
    return false;
}

void TMenu3DForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    // X on the image opens the next base line while that button can.
    if (key == 'X' && sbGBNextLine->isEnabled() && MainItem == miGrid) {
        BaseClick(sbGBNextLine);
        key = 0;
    }
}
