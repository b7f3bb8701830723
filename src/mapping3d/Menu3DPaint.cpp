// The 3D tool's overlay over the picture: the other grids as outlines, the
// current grid's lines and 3 x 3 point markers by state, the dragged point,
// the base lines with the rubber segment, a marked block, the fitting
// points; the mouse-over mark and the rubber block drawn at once; the
// outline of a grid being turned or moved. Thin solid pens, no raster
// operations: a mark that goes is drawn over in the point's own colour.
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/Fabric3DForm.h"

#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/core/GridEdit.h"
#include "platform/DeviceContext.h"

#include <algorithm>

namespace {

// Selects a solid pen of `colour` and puts the previous one back when it goes.
class TPenScope {
public:
    TPenScope(HDC dc, std::uint32_t colour) : dc_(dc), previous_(dc->SelectPen(platform::TPen{platform::PS_SOLID, 1, COLORREF(colour)})) {}
    ~TPenScope() { dc_->SelectPen(previous_); }
    TPenScope(const TPenScope&) = delete;
    TPenScope& operator=(const TPenScope&) = delete;

private:
    HDC dc_;
    platform::TPen previous_;
};

// The base-line pens: lines and points of the vertical set, of the
// horizontal set, and of the line holding the picked point.
constexpr int kBaseLinePen[2] = {6, 9};
constexpr int kBasePointPen[2] = {8, 0};
constexpr int kPickedLinePen = 4;
constexpr int kPickedPointPen = 10;

} // namespace

void TMenu3DForm::draw_3d_point(HDC dc, const TCoordi& p) {
    const TSvLayerImage& view = *window_->iMainImage;
    const int x = view.BitmapToCanvasX(p.X), y = view.BitmapToCanvasY(p.Y);
    dc->Rectangle(x - 1, y - 1, x + 2, y + 2);
}

void TMenu3DForm::draw_3d_line(HDC dc, const TCoordi& a, const TCoordi& b) {
    const TSvLayerImage& view = *window_->iMainImage;
    dc->MoveTo(view.BitmapToCanvasX(a.X), view.BitmapToCanvasY(a.Y));
    dc->LineTo(view.BitmapToCanvasX(b.X), view.BitmapToCanvasY(b.Y));
}

void TMenu3DForm::PaintGrid(HDC dc) {
    TData3D* data = Data();
    if (!dc || !data || !window_ || !window_->iMainImage) return;
    auto usable = [](const TGridData& g) { return g.Points && g.Points->Data && g.Columns > 0 && g.Rows > 0; };
    {
        // The other grids: their outline only, through absent points' places as well.
        TPenScope pen(dc, ElementColor(geOther));
        for (int k = 0; k < data->GridCount; ++k) {
            const TGridData& g = data->Grids[std::size_t(k)];
            if (k == CurrentGrid || !usable(g)) continue;
            for (int x = 1; x < g.Columns; ++x) {
                draw_3d_line(dc, *g.At(x - 1, 0), *g.At(x, 0));
                draw_3d_line(dc, *g.At(x - 1, g.Rows - 1), *g.At(x, g.Rows - 1));
            }
            for (int y = 1; y < g.Rows; ++y) {
                draw_3d_line(dc, *g.At(0, y - 1), *g.At(0, y));
                draw_3d_line(dc, *g.At(g.Columns - 1, y - 1), *g.At(g.Columns - 1, y));
            }
        }
    }
    const TGridData* current =
        CurrentGrid < data->GridCount && usable(data->Grids[std::size_t(CurrentGrid)]) ? &data->Grids[std::size_t(CurrentGrid)] : nullptr;
    if (current) {
        const TGridData& g = *current;
        {
            TPenScope pen(dc, ElementColor(geGridLine));
            for (int r = 0; r < g.Rows; ++r)
                for (int c = 0; c < g.Columns; ++c) {
                    const TCoordi& p = *g.At(c, r);
                    if (p.State == csAbsent) continue;
                    if (c > 0 && g.At(c - 1, r)->State != csAbsent) draw_3d_line(dc, *g.At(c - 1, r), p);
                    if (r > 0 && g.At(c, r - 1)->State != csAbsent) draw_3d_line(dc, *g.At(c, r - 1), p);
                }
        }
        for (int r = 0; r < g.Rows; ++r)
            for (int c = 0; c < g.Columns; ++c) {
                const TCoordi& p = *g.At(c, r);
                if (p.State == csAbsent) continue;
                TPenScope pen(dc, ElementColor(std::clamp(p.State, 1, 3)));
                draw_3d_point(dc, p);
            }
        // The point being dragged (one in column or row 0 keeps its own colour).
        if (PickColumn != 0 && PickRow != 0 && PickColumn < g.Columns && PickRow < g.Rows) {
            TPenScope pen(dc, ElementColor(geSelect));
            draw_3d_point(dc, *g.At(PickColumn, PickRow));
        }
    }
    if (GridStep == gsBase) PaintBase(dc);
    if (GridStep == gsModify && GridBlock.Active && current) {
        // A marked block: its points in their own colours, over the dragged point's.
        const TGridData& g = *current;
        for (int r = GridBlock.Start.y(); r < GridBlock.Start.y() + GridBlock.Size.y() && r < g.Rows; ++r)
            for (int c = GridBlock.Start.x(); c < GridBlock.Start.x() + GridBlock.Size.x() && c < g.Columns; ++c) {
                const TCoordi& p = *g.At(c, r);
                if (p.State == csAbsent) continue;
                TPenScope pen(dc, ElementColor(std::clamp(p.State, 1, 3)));
                draw_3d_point(dc, p);
            }
    }
    if (FabricShown && FabricForm && FabricForm->isVisible() && data->FittingPointsOn) Show_s_point(dc);
}

void TMenu3DForm::PaintGridPoint(HDC dc) {
    if (!dc || !Data()) return;
    if (OldHighlight.State > 0) {
        TPenScope pen(dc, ElementColor(std::clamp(OldHighlight.State, 1, 3)));
        draw_3d_point(dc, OldHighlight);
    }
    if (Highlight.State > 0) {
        TPenScope pen(dc, ElementColor(geSelect));
        draw_3d_point(dc, Highlight);
    }
}

void TMenu3DForm::PaintGridBlock(HDC dc) {
    TData3D* data = Data();
    if (!dc || !data || CurrentGrid >= data->GridCount) return;
    const TGridData& g = data->Grids[std::size_t(CurrentGrid)];
    // Here the marks hold columns and rows; the old rectangle is restored first.
    auto rectangle = [&](const TCoordi& corner, bool rubber) {
        for (int r = std::min(BlockAnchor.Y, corner.Y); r <= std::max(BlockAnchor.Y, corner.Y) && r < g.Rows; ++r)
            for (int c = std::min(BlockAnchor.X, corner.X); c <= std::max(BlockAnchor.X, corner.X) && c < g.Columns; ++c) {
                const TCoordi& p = *g.At(c, r);
                if (p.State == csAbsent) continue;
                TPenScope pen(dc, ElementColor(rubber ? geNew : std::clamp(p.State, 1, 3)));
                draw_3d_point(dc, p);
            }
    };
    if (OldHighlight.State > 0) rectangle(OldHighlight, false);
    if (Highlight.State > 0) rectangle(Highlight, true);
}

void TMenu3DForm::Rotate_Grid() { Move_Grid(RotateCenter.x(), RotateCenter.y()); }

void TMenu3DForm::Move_Grid(int x, int y) {
    TData3D* data = Data();
    if (!data || CurrentGrid >= data->GridCount || !window_ || !window_->iMainImage) return;
    const TGridData& g = data->Grids[std::size_t(CurrentGrid)];
    if (!g.Points || !g.Points->Data) return;
    // The four border lines of the turned grid, straight onto the view: the next repaint takes them away.
    window_->iMainImage->PaintImageEdit([&](QObject*, HDC dc) {
        TPenScope pen(dc, ElementColor(geGridLine));
        auto at = [&](int c, int r) { return TransRotateMove(*g.At(c, r), RotateCenter, RotateAngle, QPoint(x, y)); };
        for (int c = 1; c < g.Columns; ++c) {
            draw_3d_line(dc, at(c - 1, 0), at(c, 0));
            draw_3d_line(dc, at(c - 1, g.Rows - 1), at(c, g.Rows - 1));
        }
        for (int r = 1; r < g.Rows; ++r) {
            draw_3d_line(dc, at(0, r - 1), at(0, r));
            draw_3d_line(dc, at(g.Columns - 1, r - 1), at(g.Columns - 1, r));
        }
    });
}

void TMenu3DForm::Show_s_point(HDC dc) {
    const TData3D& data = *Data();
    const TSvLayerImage& view = *window_->iMainImage;
    const platform::TPen previous = dc->SelectPen(platform::TPen{platform::PS_SOLID, 2, COLORREF(data.FittingPointColor)});
    for (int i = 0; i < data.GridCount; ++i) {
        const QPoint cell = data.FittingCells[std::size_t(i)];
        if (cell.x() < 0 || cell.y() < 0) continue;
        const QPoint f = data.FittingPoints[std::size_t(i)];
        const int x = view.BitmapToCanvasX(f.x()), y = view.BitmapToCanvasY(f.y());
        dc->MoveTo(x, y - 5);
        dc->LineTo(x, y + 5);
        dc->MoveTo(x - 5, y);
        dc->LineTo(x + 5, y);
    }
    dc->SelectPen(previous);
}

void TMenu3DForm::PaintBase(HDC dc) {
    auto marker = [&](QPoint p) { draw_3d_point(dc, TCoordi{1, p.x(), p.y()}); };
    auto segment = [&](QPoint a, QPoint b) { draw_3d_line(dc, TCoordi{1, a.x(), a.y()}, TCoordi{1, b.x(), b.y()}); };
    for (int d = 0; d < 2; ++d) {
        const TBaseLineSet& set = BaseLines[std::size_t(d)];
        TBaseLineSet& shown = ScreenLines[std::size_t(d)];
        for (int t = 0; t < set.LineCount && t < kBaseLinesPerDirection; ++t) {
            shown.LineCount = set.LineCount;
            const TBaseLine& line = set.Lines[std::size_t(t)];
            if (line.PointCount <= 0) continue;
            const bool picked = BasePicked == 1 && BasePickDir == d && BasePickLine == t;
            TBaseLine& copy = shown.Lines[std::size_t(t)];
            copy.PointCount = line.PointCount;
            for (int j = 0; j < line.PointCount; ++j) {
                copy.Points[std::size_t(j)] = line.Points[std::size_t(j)];
                if (j + 1 < line.PointCount) {
                    TPenScope pen(dc, GridPens[std::size_t(picked ? kPickedLinePen : kBaseLinePen[d])]);
                    segment(line.Points[std::size_t(j)], line.Points[std::size_t(j + 1)]);
                }
                const int point = picked ? (j == BasePickPoint ? kPickedPointPen : kPickedLinePen) : kBasePointPen[d];
                TPenScope pen(dc, GridPens[std::size_t(point)]);
                marker(line.Points[std::size_t(j)]);
            }
        }
    }
    // The rubber segment from the current line's last point to the mouse.
    if (BaseDirection == 0 || BaseDirection == 1) {
        const TBaseLineSet& set = BaseLines[std::size_t(BaseDirection)];
        if (set.LineCount < 1) return;
        const TBaseLine& line = set.Lines[std::size_t(set.LineCount - 1)];
        if (line.PointCount < 1) return;
        {
            TPenScope pen(dc, GridPens[std::size_t(kBaseLinePen[BaseDirection])]);
            segment(line.Points[std::size_t(line.PointCount - 1)], MousePoint);
        }
        TPenScope pen(dc, GridPens[std::size_t(kBasePointPen[BaseDirection])]);
        marker(MousePoint);
    }
}
