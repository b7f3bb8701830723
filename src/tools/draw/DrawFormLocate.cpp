// Rubber bands: the shape being entered painted over the image view in the
// pen's width and colour, never into the design. Each new band repaints the
// union of its own area and the previous band's from the unchanged design,
// so the old band goes and the new one shows in one step.
#include "tools/draw/DrawForm.h"

#include "colour/core/Palette.h"
#include "image/window/MainImageForm.h"
#include "platform/DeviceContext.h"
#include "tools/draw/core/CurvePoints.h"
#include "tools/draw/core/DotPlacement.h"
#include "tools/effects/core/Reflection.h"

#include <QSpinBox>
#include <cmath>
#include <memory>

namespace {
// Image points to the coordinates of the device context the view hands over.
struct TBandMapping {
    TSvLayerImage* image = nullptr;
    bool enlarged = false;
    int originX = 0, originY = 0;
    double scale = 1.0;
    QPoint Map(QPoint p) const {
        if (enlarged)
            return p - QPoint(originX, originY);
        return {image->BitmapToCanvasX(p.x()) - image->BitmapToCanvasX(originX),
                image->BitmapToCanvasY(p.y()) - image->BitmapToCanvasY(originY)};
    }
    int Width(int penWidth) const { return std::max(1, int(penWidth * scale + 0.5)); }
};

TDrawPoint BandPt(QPoint p) { return {p.x(), p.y()}; }
QPoint BandQp(TDrawPoint p) { return {p.x, p.y}; }
} // namespace

void TDrawForm::ClearLocate() {
    if (bandArea_.isNull())
        return;
    const QRect area = bandArea_;
    bandArea_ = QRect();
    if (TMainImageForm* w = Window(); w && w->iMainImage)
        w->iMainImage->RectPaint(TRect{area.left() - 1, area.top() - 1, area.right() + 2, area.bottom() + 2}, false);
}


// The band of `shape` with the pen's width and the chosen colour; the view
// repaints `area` (image pixels, with the previous band's) from the design.
static void PaintShape(TDrawForm& form, const TDrawBand& shape, QRect area) {
    TMainImageForm* w = form.Window();
    if (!w || !w->iMainImage)
        return;
    const int width = form.TaperOn && form.DrawType == dtLine ? form.StartSize->value() : form.PenSize();
    // The drawing colour as the view shows it: a palette entry's colour on
    // 256-colour designs, the colour itself on full-colour ones.
    const std::uint32_t colour = form.ForegroundColour();
    const std::uint32_t rgb = (colour & 0xFF000000u) == 0x01000000u && w->Palette
                                  ? w->Palette->GetColor(int(colour & 0xFF)) & 0xFFFFFF
                                  : colour & 0xFFFFFF;
    // The view calls back with its device context; the mapping is bound there.
    TSvLayerImage* image = w->iMainImage;
    const int zin = std::max(image->GetZoomIn(), 1), zout = std::max(image->GetZoomOut(), 1);
    const bool enlarged = zin > zout;
    const double scale = enlarged ? 1.0 : double(zin) / zout;
    struct TCall {
        TDrawBand shape;
        int width;
        std::uint32_t rgb;
    };
    auto call = std::make_shared<TCall>(TCall{shape, width, rgb});
    image->RectEditPaint(
        TRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1},
        [call, image, enlarged, scale](HDC dc, int ox, int oy, void*) {
            const TBandMapping map{image, enlarged, ox, oy, scale};
            dc->SelectPen({platform::PS_SOLID, map.Width(call->width), call->rgb});
            dc->SelectBrush({platform::BS_NULL, 0});
            for (const auto& [a, b] : call->shape.lines) {
                const QPoint p = map.Map(a), q = map.Map(b);
                dc->MoveTo(p.x(), p.y());
                dc->LineTo(q.x(), q.y());
                if (p == q)
                    dc->LineTo(q.x() + 1, q.y());
            }
            for (const QRect& r : call->shape.ellipses) {
                const QPoint p = map.Map(r.topLeft()), q = map.Map(r.bottomRight() + QPoint(1, 1));
                dc->Ellipse(p.x(), p.y(), q.x(), q.y());
            }
            for (const QRect& r : call->shape.rectangles) {
                const QPoint p = map.Map(r.topLeft()), q = map.Map(r.bottomRight());
                for (auto [a, b] : {std::pair{p, QPoint(q.x(), p.y())}, {QPoint(q.x(), p.y()), q}, {q, QPoint(p.x(), q.y())},
                                    {QPoint(p.x(), q.y()), p}}) {
                    dc->MoveTo(a.x(), a.y());
                    dc->LineTo(b.x(), b.y());
                }
            }
        },
        nullptr);
}

// While the mirror view shows, every band has its twin across the axis, as
// the shape will have once drawn.
static void AddMirrorTwins(const TReflection& mirror, TDrawBand& shape, QRect& area) {
    const auto twin = [&mirror](QPoint p) { return mirror.GetMirrorPoint(p.x(), p.y()); };
    const size_t lines = shape.lines.size(), ellipses = shape.ellipses.size(), rectangles = shape.rectangles.size();
    for (size_t i = 0; i < lines; ++i) {
        const auto [a, b] = shape.lines[i];
        shape.lines.push_back({twin(a), twin(b)});
    }
    for (size_t i = 0; i < ellipses; ++i) {
        const QRect r = shape.ellipses[i];
        shape.ellipses.push_back(QRect(twin(r.topLeft()), twin(r.bottomRight())).normalized());
    }
    for (size_t i = 0; i < rectangles; ++i) {
        const QRect r = shape.rectangles[i];
        shape.rectangles.push_back(QRect(twin(r.topLeft()), twin(r.bottomRight())).normalized());
    }
    area = area.united(QRect(twin(area.topLeft()), twin(area.bottomRight())).normalized());
}

void TDrawForm::ShowBandShape(const TDrawBand& shape, QRect area) {
    const int reach = std::max(PenSize(), TaperOn ? StartSize->value() : 1) / 2 + 2;
    TDrawBand shown = shape;
    if (TMainImageForm* w = Window(); w && w->iMainImage && w->iMainImage->Reflection && w->Reflection)
        AddMirrorTwins(*w->Reflection, shown, area);
    area = area.adjusted(-reach, -reach, reach, reach);
    PaintShape(*this, shown, bandArea_.isNull() ? area : bandArea_.united(area));
    bandArea_ = area;
}

void TDrawForm::DrawLineLocate(QPoint start, QPoint end) {
    TDrawBand s;
    s.lines.push_back({start, end});
    ShowBandShape(s, QRect(start, end).normalized());
}

void TDrawForm::DrawDotLineLocate(QPoint start, QPoint end) {
    TDrawBand s;
    for (const TDash& d : RunningDots(BandPt(start), BandPt(end), CurrentStyle().Style(), PenSize()))
        s.lines.push_back({BandQp(d.a), BandQp(d.b)});
    ShowBandShape(s, QRect(start, end).normalized());
}

void TDrawForm::DrawRectangleLocate(const QRect& r) {
    TDrawBand s;
    s.rectangles.push_back(r.normalized());
    ShowBandShape(s, r.normalized());
}

void TDrawForm::DrawDotRectangleLocate(const QRect& r) {
    TDrawBand s;
    const QRect n = r.normalized();
    for (const TDash& side : DottedRectangleSides({n.left(), n.top()}, {n.right(), n.bottom()}))
        for (const TDash& d : FitDots(side.a, side.b, CurrentStyle().Style(), PenSize()))
            s.lines.push_back({BandQp(d.a), BandQp(d.b)});
    ShowBandShape(s, n);
}

void TDrawForm::DrawEllipseLocate(const QRect& r) {
    TDrawBand s;
    s.ellipses.push_back(r);
    ShowBandShape(s, r);
}

void TDrawForm::DrawCurveLocate(QPoint start, QPoint end, QPoint vertex) {
    TDrawBand s;
    QRect area(start, start);
    const TCurveChain chain = BuildCurve(BandPt(start), BandPt(end), BandPt(vertex), PenSize(), true);
    for (const auto& arc : chain.arcs)
        for (size_t i = 1; i < arc.size(); ++i) {
            s.lines.push_back({BandQp(arc[i - 1].p), BandQp(arc[i].p)});
            area = area.united(QRect(BandQp(arc[i].p), BandQp(arc[i].p)));
        }
    ShowBandShape(s, area);
}

void TDrawForm::DrawDotCurveLocate(QPoint start, QPoint end, QPoint vertex) {
    TDrawBand s;
    bool straight = false;
    QRect area(start, end);
    auto dashes = DottedCurve(BandPt(start), BandPt(end), BandPt(vertex), CurrentStyle().Style(), PenSize(), straight);
    if (straight)
        dashes = RunningDots(BandPt(start), BandPt(end), CurrentStyle().Style(), PenSize());
    for (const TDash& d : dashes) {
        s.lines.push_back({BandQp(d.a), BandQp(d.b)});
        area = area.united(QRect(BandQp(d.a), BandQp(d.b)).normalized());
    }
    ShowBandShape(s, area.normalized());
}
