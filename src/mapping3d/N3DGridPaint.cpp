/*
 * Paints the edited grid of the selected set over the image and adds the feedback of the current
 * edit mode. PaintN3DGrid is the way in: it selects the grid colour, then by EditMode draws the
 * corners of a new grid, the height profiles or nothing, and otherwise passes the grid to
 * PaintData3D2Grid and lays the marks on top. Points are held in image pixels and turned into
 * canvas positions just before drawing. Pen, brush and raster operation are put back after use,
 * since the calls nest and the outer pen must still hold when an inner one ends.
 */
#include "mapping3d/N3DGridPaint.h"

#include "controls/SvLayerImage.h"
#include "mapping3d/n3d/core/N3D.h"
#include "platform/DeviceContext.h"

#include <QPolygon>
#include <cmath>

namespace {

QPoint Shown(const TSvLayerImage& image, const TSurfacePoint& p) {
    return {image.BitmapToCanvasX(PixelOf(p.X)), image.BitmapToCanvasY(PixelOf(p.Y))};
}

// Draws with `pen` selected, putting the previous pen back.
template <typename Draw>
void WithPen(platform::TDeviceContext& dc, COLORREF color, const Draw& draw) {
    platform::TPen pen;
    pen.color = color;
    const platform::TPen previous = dc.SelectPen(pen);
    draw();
    dc.SelectPen(previous);
}

// A 10 x 10 circle about a device point, each pixel inverted (the raster
// operation put back afterwards).
void Circle(platform::TDeviceContext& dc, QPoint c) {
    // Under R2_NOT the pen colour does not matter, and a second circle at the same place undoes
    // the first. The null brush keeps the inside from being painted too.
    const int previous = dc.SetROP2(platform::R2_NOT);
    platform::TBrush hollow;
    hollow.style = platform::BS_NULL;
    const platform::TBrush brush = dc.SelectBrush(hollow);
    dc.Ellipse(c.x() - 5, c.y() - 5, c.x() + 5, c.y() + 5);
    dc.SelectBrush(brush);
    dc.SetROP2(previous);
}

bool Marked(const TData3D2& grid, int i, int j) {
    // Marks is stored row by row: with XUnitCount 4, i = 1 and j = 2 give index 9. Points beyond
    // the end of a shorter Marks count as unmarked.
    const std::size_t at = std::size_t(j) * std::size_t(grid.XUnitCount) + std::size_t(i);
    return at < grid.Marks.size() && grid.Marks[at] != 0 && grid.GetPoint(i, j)->IsControl;
}

// Circles on the marked control points, each first moved by `place` (image pixels).
template <typename Place>
void MarkedCircles(const TSvLayerImage& image, platform::TDeviceContext& dc, const TData3D2& grid, const Place& place) {
    for (int j = 0; j < grid.YUnitCount; ++j)
        for (int i = 0; i < grid.XUnitCount; ++i)
            if (Marked(grid, i, j)) {
                const QPointF at = place(*grid.GetPoint(i, j));
                Circle(dc, {image.BitmapToCanvasX(int(at.x())), image.BitmapToCanvasY(int(at.y()))});
            }
}

QPointF AsIs(const TSurfacePoint& p) { return {std::trunc(p.X), std::trunc(p.Y)}; }

// Mode 4: each row with a control point first drawn as its chord, the height
// profile over it and a needle per control point; the focused row in the focus colour.
void PaintHeights(const TSvLayerImage& image, platform::TDeviceContext& dc, const TData3D2& grid, COLORREF gridColor,
                  COLORREF focusColor) {
    auto device = [&](QPointF p) { return QPoint(image.BitmapToCanvasX(int(p.x())), image.BitmapToCanvasY(int(p.y()))); };
    for (int j = 0; j < grid.YUnitCount; ++j) {
        const TSurfacePoint& left = *grid.GetPoint(0, j);
        if (!left.IsControl) continue;
        const TSurfacePoint& right = *grid.GetPoint(grid.XUnitCount - 1, j);
        const QPointF l(left.X, left.Y), d(right.X - left.X, right.Y - left.Y);
        const double length = std::hypot(d.x(), d.y());
        // A chord of length 0 gets a zero unit vector instead of a division by zero. The normal of
        // a chord running along +x is (0, -1), so a positive Z is drawn towards smaller y.
        const QPointF unit = length > 0 ? d / length : QPointF(0, 0), normal(unit.y(), -unit.x());
        const bool focused = j == grid.Focus.y();
        WithPen(dc, focused ? focusColor : gridColor, [&] {
            dc.MoveTo(device(l).x(), device(l).y());
            dc.LineTo(device(l + d).x(), device(l + d).y());
            QPolygon profile;
            for (int i = 0; i < grid.XUnitCount; ++i) {
                const TSurfacePoint& p = *grid.GetPoint(i, j);
                // The point is projected onto the chord and raised by Z. With a chord from (0, 0)
                // to (100, 0), a point at (30, 4) and Z 12 give the foot (30, 0) and the top (30,
                // -12).
                const QPointF foot = l + unit * QPointF::dotProduct(QPointF(p.X, p.Y) - l, unit);
                const QPointF top = foot + normal * p.Z;
                profile << device(top);
                if (p.IsControl) {
                    dc.MoveTo(device(foot).x(), device(foot).y());
                    dc.LineTo(device(top).x(), device(top).y());
                }
                if (focused && i == grid.Focus.x()) Circle(dc, device(top));
            }
            dc.Polyline(profile);
        });
    }
}

} // namespace

void PaintData3D2Grid(TSvLayerImage& image, HDC hdc, const TData3D2& grid, COLORREF focusColor) {
    if (!grid.HasPoints() || !hdc) return;
    platform::TDeviceContext& dc = *hdc;
    // Draws one column or row as a polyline through its points, in the pen already selected unless
    // the focus is on it. One control point anywhere on the line is enough for it to show.
    auto line = [&](bool column, int index) {
        const int count = column ? grid.YUnitCount : grid.XUnitCount;
        QPolygon points;
        bool control = false;
        for (int k = 0; k < count; ++k) {
            const TSurfacePoint& p = column ? *grid.GetPoint(index, k) : *grid.GetPoint(k, index);
            control = control || p.IsControl;
            points << Shown(image, p);
        }
        // Lines without a control point are not drawn.
        if (!control) return;
        const bool focused = index == (column ? grid.Focus.x() : grid.Focus.y());
        if (focused)
            WithPen(dc, focusColor, [&] { dc.Polyline(points); });
        else
            dc.Polyline(points);
    };
    for (int i = 0; i < grid.XUnitCount; ++i) line(true, i);
    for (int j = 0; j < grid.YUnitCount; ++j) line(false, j);
    const TSurfacePoint* focus = grid.GetPoint(grid.Focus.x(), grid.Focus.y());
    if (focus && focus->IsControl) {
        const QPoint c = Shown(image, *focus);
        WithPen(dc, focusColor, [&] {
            platform::TBrush hollow;
            hollow.style = platform::BS_NULL;
            const platform::TBrush previous = dc.SelectBrush(hollow);
            dc.Ellipse(c.x() - 5, c.y() - 5, c.x() + 5, c.y() + 5);
            dc.SelectBrush(previous);
        });
    }
}

void PaintN3DGrid(TSvLayerImage& image, HDC hdc, const TN3D& doc) {
    T3CP* set = doc.SelectedSet();
    if (!set || !hdc) return;
    const TData3D2* grid = set->EditedGrid();
    if (!grid) return;
    platform::TDeviceContext& dc = *hdc;
    WithPen(dc, doc.GridColor, [&] {
        if (set->EditMode == 1 && set->EditState > 0 && grid->HasPoints()) {
            // The corners placed so far: one edge, two, then the outline.
            QPolygon corners;
            const QPoint order[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // EditState 1 joins order[0] and order[1], one edge; 2 adds a third point; 3 uses the
            // four and closes the outline. The min keeps k inside the table, whose order goes
            // round the cell instead of across it.
            for (int k = 0; k <= std::min(set->EditState, 3); ++k)
                corners << Shown(image, *grid->GetPoint(order[k].x(), order[k].y()));
            if (set->EditState == 3) corners << corners.front();
            dc.Polyline(corners);
            // Leaves the lambda, not PaintN3DGrid, so WithPen still puts the previous pen back.
            return;
        }
        switch (set->EditMode) {
        case 2:
        case 5: return;
        case 4: PaintHeights(image, dc, *grid, doc.GridColor, doc.FocusColor); return;
        default: break;
        }
        if (set->EditMode == 6) {
            // The pattern's anchor: a cross of 5 device pixels up and down, 5 image pixels left and right.
            if (const TSurfacePoint* origin = grid->GetPoint(grid->PatternOrigin.x(), grid->PatternOrigin.y()))
                WithPen(dc, doc.FocusColor, [&] {
                    const int x = PixelOf(origin->X), y = PixelOf(origin->Y);
                    const int cx = image.BitmapToCanvasX(x), cy = image.BitmapToCanvasY(y);
                    dc.MoveTo(cx, cy + 5);
                    dc.LineTo(cx, cy - 5);
                    dc.MoveTo(image.BitmapToCanvasX(x - 5), cy);
                    dc.LineTo(image.BitmapToCanvasX(x + 5), cy);
                });
        }
        PaintData3D2Grid(image, hdc, *grid, doc.FocusColor);
        if (set->EditMode == 7) {
            WithPen(dc, doc.FocusColor, [&] { MarkedCircles(image, dc, *grid, AsIs); });
            if (set->EditState == 6) {
                // The rectangle of grid positions being marked, inverted.
                const QPoint corners[] = {set->MarkFrom, {set->MarkTo.x(), set->MarkFrom.y()}, set->MarkTo,
                                          {set->MarkFrom.x(), set->MarkTo.y()}, set->MarkFrom};
                QPolygon outline;
                for (const QPoint& c : corners)
                    if (const TSurfacePoint* p = grid->GetPoint(c.x(), c.y())) outline << Shown(image, *p);
                const int previous = dc.SetROP2(platform::R2_NOT);
                // A corner without a point is left out above, so fewer than five points mean the
                // rectangle reaches off the grid, and it is not drawn.
                if (outline.size() == 5) dc.Polyline(outline);
                dc.SetROP2(previous);
            }
        } else if (set->EditMode == 8) {
            // The marked points where a press would move them.
            const QPointF offset(set->MarkTo);
            MarkedCircles(image, dc, *grid, AsIs);
            MarkedCircles(image, dc, *grid, [&](const TSurfacePoint& p) { return AsIs(p) + offset; });
        } else if (set->EditMode == 9) {
            // The marked points turned about the centre by the angle a press would turn them.
            const QPointF c(set->MarkFrom);
            // The circles turn by the difference from LastAngle: Angle 0.5 and LastAngle 0.2 give
            // 0.3 radians. MarkFrom is the centre here, in image pixels, not a grid position.
            const double r = set->Angle - set->LastAngle;
            MarkedCircles(image, dc, *grid, AsIs);
            MarkedCircles(image, dc, *grid, [&](const TSurfacePoint& p) {
                return QPointF(c.x() + (p.X - c.x()) * std::cos(r) - (p.Y - c.y()) * std::sin(r),
                               c.y() + (p.X - c.x()) * std::sin(r) + (p.Y - c.y()) * std::cos(r));
            });
        }
    });
}
