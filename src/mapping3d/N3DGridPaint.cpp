#include "mapping3d/N3DGridPaint.h"

#include "controls/SvLayerImage.h"
#include "mapping3d/n3d/core/N3D.h"
#include "platform/DeviceContext.h"

#include <QPolygon>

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

} // namespace

void PaintData3D2Grid(TSvLayerImage& image, HDC hdc, const TData3D2& grid, COLORREF focusColor) {
    if (!grid.HasPoints() || !hdc) return;
    platform::TDeviceContext& dc = *hdc;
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
            for (int k = 0; k <= std::min(set->EditState, 3); ++k)
                corners << Shown(image, *grid->GetPoint(order[k].x(), order[k].y()));
            if (set->EditState == 3) corners << corners.front();
            dc.Polyline(corners);
            return;
        }
        if (set->EditMode != 2 && set->EditMode != 5) PaintData3D2Grid(image, hdc, *grid, doc.FocusColor);
    });
}
