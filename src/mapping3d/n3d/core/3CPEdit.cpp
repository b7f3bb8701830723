// Editing the current grid of a control-point set on the image: corners of a
// new grid, moving control points, heights, the pattern's anchor, marking and
// moving or rotating the marked control points.
#include "mapping3d/n3d/core/3CP.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Edit modes and states of the handlers.
enum : std::uint8_t { emNone, emGridSet, emDragEnd, emPointMove, emHeight, emIdle5, emFixing, emMark, emMoveMarked, emRotate };
// esDragging serves two modes: in emGridSet the second corner of the new grid follows the cursor,
// in emPointMove a held control point does.
enum : std::int32_t { esIdle = 0, esDragging = 1, esCorner2 = 2, esCorner3 = 3, esHover = 4, esHeight = 5, esMarking = 6 };

// Sets the position and leaves Z and IsControl alone. Null is accepted so that a GetPoint result
// can be passed straight in.
void Place(TSurfacePoint* p, std::int32_t x, std::int32_t y) {
    if (!p) return;
    p->X = x;
    p->Y = y;
}

double Distance(QPoint a, QPoint b) { return std::hypot(double(a.x() - b.x()), double(a.y() - b.y())); }

QPoint Truncated(const TSurfacePoint& p) { return {PixelOf(p.X), PixelOf(p.Y)}; }

// The nearest control point, when the search found one.
std::optional<QPoint> NearestControl(TData3D2& grid, std::int32_t x, std::int32_t y, bool heightView) {
    const QPoint at = heightView ? grid.FindNearestPointZ(x, y, true) : grid.FindNearestPoint(x, y, true);
    const TSurfacePoint* p = grid.GetPoint(at.x(), at.y());
    // The search takes (0, 0) as its first candidate whether or not it is a control point, so the
    // flag is tested here. An empty grid gives (-1, -1), for which GetPoint returns null.
    if (!p || !p->IsControl) return std::nullopt;
    return at;
}

// Alt-click: a control point loses its column and row of control points; any
// other point gains them. Corners stay as they are.
void ToggleControlLines(TData3D2& grid, QPoint at) {
    const std::int32_t i = at.x(), j = at.y(), lastI = grid.XUnitCount - 1, lastJ = grid.YUnitCount - 1;
    if ((i == 0 || i == lastI) && (j == 0 || j == lastJ)) return;
    TSurfacePoint* p = grid.GetPoint(i, j);
    if (!p) return;
    if (p->IsControl) {
        // Border lines survive: a click at (4, 0) clears column 4 but keeps row 0, so the outline
        // keeps its control points.
        if (i != 0 && i != lastI)
            for (std::int32_t r = 0; r <= lastJ; ++r) grid.GetPoint(i, r)->IsControl = 0;
        if (j != 0 && j != lastJ)
            for (std::int32_t c = 0; c <= lastI; ++c) grid.GetPoint(c, j)->IsControl = 0;
        return;
    }
    // The rows first; the column pass then sees the new control column.
    std::vector<bool> rowHas(std::size_t(lastJ + 1)), colHas(std::size_t(lastI + 1));
    for (std::int32_t r = 0; r <= lastJ; ++r)
        for (std::int32_t c = 0; c <= lastI; ++c)
            if (grid.GetPoint(c, r)->IsControl) rowHas[std::size_t(r)] = true;
    // The clicked column gets a control point in each row that already has one. With four corner
    // controls on a 10 by 10 grid, a click at (4, 3) sets (4, 0) and (4, 9) here, then (0, 3), (4,
    // 3) and (9, 3) in the column pass.
    for (std::int32_t r = 0; r <= lastJ; ++r)
        if (rowHas[std::size_t(r)]) grid.GetPoint(i, r)->IsControl = 1;
    for (std::int32_t r = 0; r <= lastJ; ++r)
        for (std::int32_t c = 0; c <= lastI; ++c)
            if (grid.GetPoint(c, r)->IsControl) colHas[std::size_t(c)] = true;
    for (std::int32_t c = 0; c <= lastI; ++c)
        if (colHas[std::size_t(c)]) grid.GetPoint(c, j)->IsControl = 1;
}

// The first marked position in row order, (0, 0) when none is marked.
QPoint MarkReference(TData3D2& grid) {
    for (std::int32_t j = 0; j < grid.YUnitCount; ++j)
        for (std::int32_t i = 0; i < grid.XUnitCount; ++i)
            if (*grid.GetMark(i, j)) return {i, j};
    return {0, 0};
}

// Hands each point that is both marked and a control point to fn by reference, so fn edits the
// grid in place. The points between them do not follow until the caller runs GenerateSurface.
template <typename Fn>
void ForMarkedControls(TData3D2& grid, const Fn& fn) {
    for (std::int32_t j = 0; j < grid.YUnitCount; ++j)
        for (std::int32_t i = 0; i < grid.XUnitCount; ++i)
            if (*grid.GetMark(i, j) && grid.GetPoint(i, j)->IsControl) fn(*grid.GetPoint(i, j));
}

// MarkFrom and MarkTo also hold pixel values in the move and rotate modes, and may come from a
// larger grid. Clamping turns them back into positions that GetPoint can resolve.
QPoint ClampToGrid(const TData3D2& grid, QPoint p) {
    return {std::clamp(p.x(), 0, grid.XUnitCount - 1), std::clamp(p.y(), 0, grid.YUnitCount - 1)};
}

// The rotation centre: the middle of the first and last points.
std::optional<QPoint> RotationCentre(TData3D2& grid) {
    const TSurfacePoint* p0 = grid.GetPoint(0, 0);
    const TSurfacePoint* p1 = grid.GetPoint(grid.XUnitCount - 1, grid.YUnitCount - 1);
    if (!p0 || !p1) return std::nullopt;
    return QPoint(PixelOf(0.5 * p0->X + 0.5 * p1->X), PixelOf(0.5 * p0->Y + 0.5 * p1->Y));
}

} // namespace

// CurrentGrid is wrapped into the list, negative values too: with 3 grids, -1 gives ((-1 % 3) + 3)
// % 3 = 2. The added n is needed because % keeps the sign of its left operand. Grids keeps
// ownership of the result.
TData3D2* T3CP::EditedGrid() {
    if (Grids.empty()) return nullptr;
    const std::int32_t n = std::int32_t(Grids.size());
    return Grids[std::size_t(((CurrentGrid % n) + n) % n)].get();
}

// Dragging a point or a height changes the grid at once, while marking, moving and rotating just
// update MarkFrom, MarkTo or Angle for MouseDown to apply. A false return leaves the grid and the
// edit state as they were.
bool T3CP::MouseMove(Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y) {
    TData3D2* grid = EditedGrid();
    if (!grid) return false;
    switch (EditMode) {
    case emGridSet:
        if (EditState == esDragging) Place(grid->GetPoint(0, 1), x, y);
        else if (EditState == esCorner2) Place(grid->GetPoint(1, 1), x, y);
        else if (EditState == esCorner3) Place(grid->GetPoint(1, 0), x, y);
        else return false;
        return true;
    case emPointMove:
        if (EditState == esIdle) {
            // With Alt held any point can take the focus, since an Alt-click also works on points
            // that are not control points.
            const QPoint at = grid->FindNearestPoint(x, y, !(shift & Qt::AltModifier));
            const TSurfacePoint* p = grid->GetPoint(at.x(), at.y());
            if (!p || (!(shift & Qt::AltModifier) && !p->IsControl) || at == grid->Focus) return false;
            grid->Focus = at;
            return true;
        }
        if (EditState == esDragging) {
            TSurfacePoint* p = grid->GetPoint(grid->Focus.x(), grid->Focus.y());
            if (!p || !p->IsControl) return false;
            Place(p, x, y);
            grid->GenerateSurface();
            return true;
        }
        return false;
    case emHeight:
        if (EditState == esIdle || EditState == esHover) {
            const auto at = NearestControl(*grid, x, y, true);
            if (!at) return false;
            grid->Focus = *at;
            EditState = esHover;
            return true;
        }
        if (EditState == esHeight) {
            TSurfacePoint* p = grid->GetPoint(grid->Focus.x(), grid->Focus.y());
            if (!p) return false;
            const TSurfacePoint& l = *grid->GetPoint(0, grid->Focus.y());
            const TSurfacePoint& r = *grid->GetPoint(grid->XUnitCount - 1, grid->Focus.y());
            // The height is the signed distance of the cursor from the line through the row's two
            // end points, along the same normal that ShownPointZ uses, so the point is shown level
            // with the cursor. For a row from (0, 0) to (100, 0) the normal is (0, -100), and a
            // cursor at y = -20 gives Z = 20.
            double nx = r.Y - l.Y, ny = -(r.X - l.X);
            const double length = std::hypot(nx, ny);
            p->Z = length == 0 ? 0 : (x - l.X) * nx / length + (y - l.Y) * ny / length;
            grid->GenerateSurface();
            return true;
        }
        return false;
    case emMark:
        if (EditState != esMarking) return false;
        if (const auto at = NearestControl(*grid, x, y, false)) MarkTo = *at;
        MarkFrom = ClampToGrid(*grid, MarkFrom);
        MarkTo = ClampToGrid(*grid, MarkTo);
        return true;
    case emMoveMarked: {
        if (!grid->HasPoints()) return false;
        // Here MarkFrom is a grid position but MarkTo is a pixel offset from that point to the
        // cursor. With the point at (120.5, 40) and the cursor at (150, 50), MarkTo becomes (29,
        // 10).
        MarkFrom = MarkReference(*grid);
        const TSurfacePoint& ref = *grid->GetPoint(MarkFrom.x(), MarkFrom.y());
        MarkTo = QPoint(PixelOf(x - ref.X), PixelOf(y - ref.Y));
        return true;
    }
    case emRotate: {
        const auto centre = RotationCentre(*grid);
        if (!centre) return false;
        // In this mode MarkFrom holds the centre in pixels, not a grid position.
        MarkFrom = *centre;
        Angle = x == centre->x() ? 0.0 : std::atan2(double(y - centre->y()), double(x - centre->x()));
        return true;
    }
    default: return false;
    }
}

// A new grid takes four clicks and a marked block two, with EditState carrying the progress
// between them. Point and height drags start here and end in MouseUp.
bool T3CP::MouseDown(std::uint8_t button, Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y) {
    TData3D2* grid = EditedGrid();
    if (!grid) return false;
    switch (EditMode) {
    case emGridSet:
        if (EditState == esIdle) {
            grid->SetxyUnitCount(2, 2);
            // The corners not yet chosen wait at the latest click instead of at (0, 0). The
            // following clicks go round the outline: (0, 1), (1, 1), then (1, 0).
            for (TSurfacePoint& p : grid->Points) Place(&p, x, y);
            EditState = esDragging;
        } else if (EditState == esDragging) {
            Place(grid->GetPoint(0, 1), x, y);
            Place(grid->GetPoint(1, 1), x, y);
            EditState = esCorner2;
        } else if (EditState == esCorner2) {
            Place(grid->GetPoint(1, 1), x, y);
            Place(grid->GetPoint(1, 0), x, y);
            EditState = esCorner3;
        } else {
            EditState = esIdle;
            // The corners must be read before SetxyUnitCount, which resets the points.
            const QPoint a = Truncated(*grid->GetPoint(0, 0)), b = Truncated(*grid->GetPoint(0, 1));
            const QPoint c = Truncated(*grid->GetPoint(1, 1)), m(x, y);
            // w and h each add up two opposite sides, so half of them is the mean width and
            // height. Corners 90 by 60 pixels apart give w = 180 and h = 120, and with units of 3
            // a grid of 30 by 20 points.
            const std::int32_t w = std::int32_t(Distance(a, m) + Distance(b, c));
            const std::int32_t h = std::int32_t(Distance(a, b) + Distance(m, c));
            // A count below 2 is refused, in which case the 2 by 2 grid from the first click stays
            // and InitGrid lays that out.
            grid->SetxyUnitCount((w / 2) / std::max(grid->UnitWidth, 1), (h / 2) / std::max(grid->UnitHeight, 1));
            grid->InitGrid(a, b, m, c);
            EditMode = emPointMove;
        }
        return true;
    case emPointMove:
        if (EditState != esIdle || !grid->HasPoints()) return false;
        if (shift & Qt::AltModifier) {
            ToggleControlLines(*grid, grid->FindNearestPoint(x, y, false));
            return true;
        }
        if (const auto at = NearestControl(*grid, x, y, false)) {
            grid->Focus = *at;
            EditState = esDragging;
            return true;
        }
        return false;
    case emHeight:
        if (EditState != esIdle && EditState != esHover) return false;
        if (const auto at = NearestControl(*grid, x, y, true)) {
            grid->Focus = *at;
            EditState = esHeight;
            return true;
        }
        return false;
    case emFixing:
        if (!grid->HasPoints()) return false;
        // The anchor is stored as a grid position, not in pixels, and need not be a control point.
        grid->PatternOrigin = grid->FindNearestPoint(x, y, false);
        return true;
    case emMark: {
        if (!grid->HasPoints()) return false;
        const auto at = NearestControl(*grid, x, y, false);
        if (EditState == esIdle) {
            if (!at) return false;
            MarkFrom = MarkTo = *at;
            EditState = esMarking;
            return true;
        }
        if (EditState != esMarking) return false;
        if (at) MarkTo = *at;
        MarkFrom = ClampToGrid(*grid, MarkFrom);
        MarkTo = ClampToGrid(*grid, MarkTo);
        // The block includes both clicked positions and may be drawn in either direction. Marks
        // outside it stay, so several blocks add up; a ModeOption other than 0 clears marks
        // instead.
        for (std::int32_t j = std::min(MarkFrom.y(), MarkTo.y()); j <= std::max(MarkFrom.y(), MarkTo.y()); ++j)
            for (std::int32_t i = std::min(MarkFrom.x(), MarkTo.x()); i <= std::max(MarkFrom.x(), MarkTo.x()); ++i)
                if (grid->GetPoint(i, j)->IsControl) *grid->GetMark(i, j) = ModeOption == 0 ? 1 : 0;
        EditState = esIdle;
        return true;
    }
    case emMoveMarked: {
        if (!grid->HasPoints()) return false;
        // Recomputes MarkTo for the position of this click, which need not match the last mouse
        // move.
        MouseMove(shift, x, y);
        const QPoint offset = MarkTo;
        ForMarkedControls(*grid, [offset](TSurfacePoint& p) {
            p.X += offset.x();
            p.Y += offset.y();
        });
        grid->GenerateSurface();
        MarkTo = {0, 0};
        return true;
    }
    case emRotate: {
        if (!MouseMove(shift, x, y)) return false;
        // The points already contain the earlier turns, so just the difference is applied: with
        // LastAngle 0.5 and Angle 0.8 they turn by 0.3.
        const double r = Angle - LastAngle;
        const QPoint c = MarkFrom;
        ForMarkedControls(*grid, [c, r](TSurfacePoint& p) {
            // Both differences are taken before p.X is overwritten, as the new Y depends on the
            // old X.
            const double dx = p.X - c.x(), dy = p.Y - c.y();
            p.X = c.x() + dx * std::cos(r) - dy * std::sin(r);
            p.Y = c.y() + dx * std::sin(r) + dy * std::cos(r);
        });
        grid->GenerateSurface();
        LastAngle = Angle;
        return true;
    }
    default: return false;
    }
}

// Ends a point or height drag. Corners of a new grid and marked blocks go by clicks, so a release
// there changes nothing. After a height drag the state is esHover, from which MouseDown can start
// the next one.
bool T3CP::MouseUp(std::uint8_t button, Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y) {
    TData3D2* grid = EditedGrid();
    if (!grid) return false;
    if ((EditMode == emDragEnd || EditMode == emPointMove) && EditState == esDragging) {
        grid->GenerateSurface();
        EditState = esIdle;
        return true;
    }
    if (EditMode == emHeight && EditState == esHeight) {
        EditState = esHover;
        return true;
    }
    return false;
}
