// The Base step of the 3D tool: base lines drawn point by point, formed into
// a grid, and their points moved afterwards with the grid following.
#include "mapping3d/Menu3DForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/core/GridEdit.h"
#include "mapping3d/core/GridGroups.h"

#include <cstdlib>

// Resets to drawing the first direction with no grid formed, so the next forming appends a new
// grid instead of replacing the current one.
void TMenu3DForm::StartBase() {
    for (TBaseLineSet& set : BaseLines) set.Clear();
    BaseDirection = 0;
    BaseFormed = 0;
    BaseLineChanged = 0;
    BasePicked = 0;
}

// Handles the mouse in two phases. While BaseDirection is 0 or 1, action 0 adds a point to the
// current line and other actions move the rubber segment. From 2 on, action 0 picks a point or
// drops the picked one, and action 1 drags it.
void TMenu3DForm::t_3d_base_choice(int action) {
    if (BaseDirection < 2) {
        TBaseLineSet& set = BaseLines[std::size_t(BaseDirection)];
        if (set.LineCount < 1) return;
        TBaseLine& line = set.Current();
        if (action == 0) {
            // A full line ignores further points, which keeps the index inside the array.
            if (line.PointCount < kBasePointsPerLine) {
                line.Points[std::size_t(line.PointCount++)] = MousePoint;
                BaseLineChanged = 1;
            }
            t3d_base_view_menu();
        } else {
            t3d_base_line();
        }
        return;
    }
    if (action == 1) {
        if (BasePicked) t3d_base_modify();
        return;
    }
    if (BasePicked) {
        BasePicked = 0;  // the point stays where it is
        t3d_base_view_menu();
        return;
    }
    for (int d = 0; d < 2; ++d)
        for (int l = 0; l < BaseLines[std::size_t(d)].LineCount; ++l) {
            const TBaseLine& line = BaseLines[std::size_t(d)].Lines[std::size_t(l)];
            for (int k = 0; k < line.PointCount; ++k) {
                const QPoint p = line.Points[std::size_t(k)];
                // The mouse may be up to 5 off on each axis: from (100, 100) a point at (105, 95)
                // is picked, one at (106, 100) is not. Where several are in reach, the first found
                // wins, direction 0 before 1.
                if (std::abs(p.x() - MousePoint.x()) <= 5 && std::abs(p.y() - MousePoint.y()) <= 5) {
                    BasePicked = 1;
                    BasePickDir = d;
                    BasePickLine = l;
                    BasePickPoint = k;
                    t3d_base_view_menu();
                    InvalidateView();
                    return;
                }
            }
        }
}

void TMenu3DForm::t3d_base_line() {
    // The rubber segment from the current line's last point follows the mouse.
    const TBaseLineSet& set = BaseLines[std::size_t(BaseDirection)];
    if (BaseLineChanged == 1 && set.LineCount >= 1 && set.Lines[std::size_t(set.LineCount - 1)].PointCount >= 1)
        InvalidateView();
}

// Moves the picked point to the mouse. The stored pick is checked against the present counts
// first, so one that no longer fits the lines is ignored. Once a grid exists it is formed anew at
// each move, without an undo step for each.
void TMenu3DForm::t3d_base_modify() {
    if (BasePickDir < 0 || BasePickDir > 1) return;
    TBaseLineSet& set = BaseLines[std::size_t(BasePickDir)];
    if (BasePickLine >= set.LineCount) return;
    TBaseLine& line = set.Lines[std::size_t(BasePickLine)];
    if (BasePickPoint >= line.PointCount) return;
    line.Points[std::size_t(BasePickPoint)] = MousePoint;
    if (BaseFormed) t3d_base_form(false);
    InvalidateView();
}

// Forms the base lines into a grid: the first success appends it to the design, later calls
// rewrite the current grid. Lines that can't be arranged end the call before an undo step is saved
// or any grid is touched.
void TMenu3DForm::t3d_base_form(bool saveUndo) {
    LOG_SCOPE("");
    TData3D& data = *Data();
    const TUnionBitmap* image = window_->Bitmap();
    TBaseForming forming(QPoint(image->Width, image->Height));
    if (!forming.Arrange(BaseLines)) return;
    // A 51st grid is refused, as wherever grids are made.
    if (!BaseFormed && (data.GridCount >= kMaxGrids3D || data.GroupGrids[std::size_t(NewGridGroup)].Count >= kMaxGrids3D)) {
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    if (saveUndo) SaveUndo("TMenu3DForm::t3d_base_form");
    // Formed in a local grid first, so running out of memory while sizing leaves the design's
    // grids as they were.
    TGridData formed;
    if (!SizeBaseGrid(formed, forming.BaseSize(NewGridSize), NewGridSize)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    forming.Form(formed, BaseLines);
    if (!BaseFormed) {
        if (!AppendGrid(data, formed, NewGridGroup)) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            ShowErrorMessage(ERR_MEMORY);
            return;
        }
        clear_block();
        // The appended grid is the last one. Making it current and setting BaseFormed directs
        // later point moves to this grid.
        CurrentGrid = data.GridCount - 1;
        BaseFormed = 1;
        t_3d_view_menu();
        RefreshFabricForm();
    } else if (CurrentGrid < data.GridCount) {
        clear_block();
        data.Grids[std::size_t(CurrentGrid)].Copy(formed, true);
    }
    window_->SetModified(true);
    InvalidateView();
}
