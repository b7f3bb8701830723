// Text typed first and written along a drawn path: a free line, an arc,
// the band between the tunnel guides or a curve; the arc's and the curve's
// rubber bands and the tunnel guides over the design.
#include "tools/text/TextForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/ContextPainter.h"
#include "tools/text/core/GlyphList.h"
#include "tools/text/core/TextPaths.h"
#include "tools/text/core/TunnelWarp.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace {
// Writes typed text along a path set by the clicks in StartPoint, EndPoint, Tunnel or
// CurvePointList. Each writer hands WritePathText a callback that lays the glyphs, while
// WritePathText supplies the list, the renderer and the layer canvas and keeps the result only on
// success. In Free the height is fitted before writing: by the line and arc writers themselves,
// for the tunnel already when its guides are laid out. The drawing methods show bands and guides
// over the design and leave the layer alone.
double Distance(QPoint a, QPoint b) { return std::hypot(double(a.x() - b.x()), double(a.y() - b.y())); }
} // namespace

// The cast drops fractions, so a spacing of 2.9 dots counts as 2.
int TTextForm::IntervalDots() { return int(UnitToDots(seInterval->value())); }

// In Free the text's height is fitted so that the text and its gaps fill
// the length, and the size box shows it.
void TTextForm::FitToLength(int length) {
    if (SizeType != stFree)
        return;
    // A text of n characters has n - 1 gaps: 5 characters over 500 dots with a spacing of 10 leave
    // 500 - 40 = 460 dots for the glyphs.
    FontHeight(length - int(Edit->text().size() - 1) * IntervalDots());
    SetHeightFromDots(FontPixels);
}

// A fresh glyph list of `text` written by `write` into the current layer and
// kept, or the failure shown.
void TTextForm::WritePathText(const QString& text, const TPathWriter& write) {
    // A path text written before another step came after it stays as written.
    if (TextStepOvertaken() && WrittenBefore > 0)
        return LeaveWrittenText();
    // The glyphs go into a local list, so a failure leaves GlyphList as it was.
    TGlyphList list = FreshGlyphList(text);
    std::unique_ptr<TLayerTextCanvas> canvas = LayerCanvas(false);
    if (!canvas)
        return ShowError(ERR_MEMORY);
    const std::uint32_t code = write(list, Renderer(), *canvas);
    // The canvas is let go on success and failure alike, before a message or a repaint.
    canvas.reset();
    if (code)
        return ShowError(code);
    GlyphList = std::move(list);
    if (TMainImageForm* w = Window())
        w->ClearFeedback(false);
    RepaintDesign();
}

void TTextForm::FontHeight(int width) {
    LOG_SCOPE("");
    const QString text = Edit->text();
    // Each height tried needs its own renderer, as the shared one holds a single font. The result
    // lands in FontPixels, so fitting has to come before WritePathText fetches the renderer.
    FontPixels = FitTextHeight(width, [&](int h) { return TGlyphRenderer(TextToolFont(FontFamily, h, FontStyle)).TextWidth(text); });
}

void TTextForm::FreeLine_TextOut() {
    LOG_SCOPE("");
    // For the straight shape PathClick has already snapped EndPoint to the start's row or column,
    // so this length runs purely across or down.
    FitToLength(int(Distance(EndPoint, StartPoint)));
    WritePathText(Edit->text(), [this](TGlyphList& list, const TGlyphRenderer& renderer, ITextCanvas& canvas) {
        return WriteFreeLine(list, StartPoint, EndPoint, Shape == tsStraight, IntervalDots(), ForegroundColour(),
                             renderer, canvas);
    });
}

// EndPoint is the circle's centre and StartPoint lies on it. The point x, y serves only to fit the
// height in Free; the writer is not given it, so with Fix Size it does not bound the text.
void TTextForm::FreeArc_TextOut(int x, int y) {
    LOG_SCOPE("");
    const double r = Distance(EndPoint, StartPoint);
    if (r <= 0)
        return;
    // Arc length is radius times sweep in radians: 200 dots over a quarter turn give 314. Without
    // a sweep the length is 0.
    FitToLength(int(r * ClockwiseSweep(StartPoint, EndPoint, QPoint(x, y)).value_or(0)));
    WritePathText(Edit->text(), [this](TGlyphList& list, const TGlyphRenderer& renderer, ITextCanvas& canvas) {
        return WriteFreeArc(list, StartPoint, EndPoint, IntervalDots(), ForegroundColour(), renderer, canvas);
    });
}

void TTextForm::DrawArc(int x, int y) {
    TMainImageForm* w = Window();
    // Points straight above or below the centre would divide by zero below, so the band shown last
    // stays.
    if (!w || x == EndPoint.x() || StartPoint.x() == EndPoint.x())
        return;
    const int r = int(Distance(EndPoint, StartPoint));
    // Rows grow downward, so the y difference is taken the other way round to get
    // counter-clockwise angles. The arctangent covers just the right half; left of the centre half
    // a turn is added. Centre (100, 100) and start (50, 50) give -45 + 180 = 135 degrees, up and
    // to the left.
    double a1 = std::atan(double(EndPoint.y() - StartPoint.y()) / double(StartPoint.x() - EndPoint.x()));
    if (StartPoint.x() < EndPoint.x())
        a1 += kPi;
    double a2 = std::atan(double(EndPoint.y() - y) / double(x - EndPoint.x()));
    if (x < EndPoint.x())
        a2 += kPi;
    // From the pointer counter-clockwise to the start: the part the text covers.
    w->SetFeedbackArc(EndPoint, r, 0, a2, a1, false, false, 1);
}

// Called while LayOutTunnel sets the guides, whose distance depends on the height. With Fix Size
// FontPixels comes back unchanged.
int TTextForm::TunnelHeight() {
    FitToLength(int(Distance(EndPoint, StartPoint)));
    return FontPixels;
}

// No fitting here: LayOutTunnel did it for the line from start to end, and dragging handles since
// then does not alter the height.
void TTextForm::Tunnel_TextOut() {
    LOG_SCOPE("");
    WritePathText(Edit->text(), [this](TGlyphList& list, const TGlyphRenderer& renderer, ITextCanvas& canvas) {
        return WriteTunnelText(list, Tunnel, StartPoint, EndPoint, IntervalDots(), FontPixels, ForegroundColour(),
                               renderer, canvas);
    });
}

void TTextForm::DrawTunnel(QObject*, HDC dc) {
    TMainImageForm* w = Window();
    // The guides show only in step 2, while their handles can be dragged.
    if (!dc || !w || Shape != tsTunnel || PlaceStep != 2)
        return;
    TSvLayerImage* image = w->iMainImage;
    // Guide points are design pixels and must be mapped to the canvas to stay on the image.
    const auto control = [image](QPoint p) { return QPointF(image->BitmapToCanvasX(p.x()), image->BitmapToCanvasY(p.y())); };
    platform::PaintOnContext(*dc, [&](QPainter& p) {
        for (int k = 0; k < 2; ++k) {
            const TGuideRow& guide = Tunnel.Guides[std::size_t(k)];
            const QColor colour = k == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255);
            p.setPen(QPen(colour, 1));
            p.setBrush(colour);
            QPolygonF line{control(guide[0])};
            // Count handles give Count - 2 curve pieces of 20 points each: 5 handles make 3
            // pieces, 60 points. The first and last handles are added separately so that the line
            // reaches both.
            for (int s = 0; s <= Tunnel.Count - 3; ++s)
                for (int i = 0; i < 20; ++i)
                    line << control(GuidePoint(guide, s, i * 0.05));
            line << control(guide[std::size_t(Tunnel.Count - 1)]);
            p.drawPolyline(line);
            for (int j = 0; j < Tunnel.Count; ++j) {
                const QPointF c = control(guide[std::size_t(j)]);
                // The squares are sized after mapping, so they stay 8 canvas pixels wide at any
                // zoom.
                p.drawRect(QRectF(c.x() - 4, c.y() - 4, 8, 8));
            }
        }
    });
}

void TTextForm::DrawCurve(QPoint start, QPoint end, QPoint bend) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w)
        return;
    // The piece still following the pointer goes into a copy; CurvePointList holds just the pieces
    // fixed by clicks.
    std::vector<QPoint> shown = CurvePointList;
    AddCurveSegment(shown, start, end, bend);
    w->ClearFeedback(false);
    if (shown.empty())
        return;
    w->SetFeedbackCurve(shown.front(), 0);
    for (std::size_t i = 1; i < shown.size(); ++i)
        w->SetFeedbackCurve(shown[i], -1);
    RepaintDesign();
}

void TTextForm::Curve_TextOut() {
    LOG_SCOPE("");
    std::vector<QPoint> points;
    // The swap empties the member at once, so the next curve starts fresh even when this one is
    // too short or fails to write.
    points.swap(CurvePointList);
    if (points.size() <= 1)
        return;
    const TWaitCursor wait;
    const int interval = IntervalDots();
    const TGlyphRenderer& renderer = Renderer();
    QString text = Edit->text();
    // Ten doublings repeat the text 1024 times, to fill a long curve; the count below then cuts
    // it.
    if (RzCheckBox2->isChecked())
        for (int i = 0; i < 10 && !text.isEmpty(); ++i)
            text += text;
    const int fit = CurveFitCount(text, interval, PolylineLength(points),
                                  [&](QChar ch) { return renderer.TextWidth(QString(ch)); });
    // The writer gets up to 41 percent more characters than the measured count, so a fit of 100
    // passes 141; a shorter text goes whole.
    WritePathText(text.left(int(fit * 1.41)),
                  [&](TGlyphList& list, const TGlyphRenderer& r, ITextCanvas& canvas) {
                      return WriteCurveText(list, points, interval, ForegroundColour(), r, canvas);
                  });
}
