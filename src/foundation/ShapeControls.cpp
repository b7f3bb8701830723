/*
 * Paints two small widgets with a pen and a brush: a framed box that carries up to two texts and
 * reports clicks, and a figure chosen by kind, from rectangle to a toothed scissors line. Both
 * turn their current size and pen width into a frame through ShapeFrame at each paint, so a resize
 * needs no stored geometry. Setters check a value against the widget as it stands, drop an unfit
 * one without a word and otherwise ask for a repaint. A box should therefore have its size and
 * font before its texts and their places.
 */
#include "foundation/ShapeControls.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <tuple>
#include <algorithm>
#include <cstdlib>

// Insets the frame by half the pen so that a thick border stays inside the widget: width 50 with
// pen 3 gives X 1 and W 48. Pen 0 still draws one pixel wide, so its extra pixel is taken off
// again and it gets the same frame as pen 1.
TShapeFrame ShapeFrame(int width, int height, int penWidth) {
    TShapeFrame f;
    f.X = f.Y = penWidth / 2;
    f.W = width - penWidth + 1;
    f.H = height - penWidth + 1;
    if (penWidth == 0) {
        --f.W;
        --f.H;
    }
    return f;
}

// Black on light colours, white on dark ones, by the plain sum of the three channels against 3 *
// 128: yellow (510) takes black, pure red (255) white. Red sits in the lowest byte, though the
// order does not affect the sum.
unsigned ShapeContrastColor(unsigned colorRef) {
    const unsigned sum = (colorRef & 0xFF) + ((colorRef >> 8) & 0xFF) + ((colorRef >> 16) & 0xFF);
    return sum >= 384 ? 0u : 0xFFFFFFu;
}

namespace {

unsigned ColorRefOf(const QColor& c) { return unsigned(c.red()) | unsigned(c.green()) << 8 | unsigned(c.blue()) << 16; }
QColor ColorOfRef(unsigned ref) { return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF)); }

// The outline and fill the platform's Rectangle (x1, y1, x2, y2) draws.
QRect OutlineRect(int x, int y, int w, int h) { return QRect(x, y, std::max(w - 1, 0), std::max(h - 1, 0)); }

} // namespace

// ---------------------------------------------------------------- TKShape

TKShape::TKShape(QWidget* parent) : QWidget(parent), FPen(Qt::black, 1) {
    resize(50, 20);
}

void TKShape::SetPen(const QPen& pen) { FPen = pen; RepaintRequest(); }
void TKShape::SetBrush(const QBrush& brush) { FBrush = brush; RepaintRequest(); }
void TKShape::SetFont(const QFont& font) { FFont = font; RepaintRequest(); }

// Measures the text against the whole widget, not from the place it is drawn at; TextDrawX makes
// up for that across the width.
bool TKShape::TextFits(const QString& s) const {
    const QFontMetrics fm(FFont);
    return fm.horizontalAdvance(s) < width() && fm.height() < height();
}

void TKShape::SetText(const QString& s) {
    if (!TextFits(s))
        return;
    FText = s;
    // The size hints are worked out from the texts, so a layout has to ask for them again.
    updateGeometry();
    RepaintRequest();
}

void TKShape::SetText1(const QString& s) {
    if (!TextFits(s))
        return;
    FText1 = s;
    updateGeometry();
    RepaintRequest();
}

void TKShape::SetTextX(int x) {
    // At width 50 the places 1 to 48 are taken; any other leaves the old one standing.
    if (x > 0 && x < width() - 1) { FTextX = x; RepaintRequest(); }
}
void TKShape::SetTextY(int y) {
    if (y > 0 && y < height() - 1) { FTextY = y; RepaintRequest(); }
}
void TKShape::SetTextX1(int x) {
    if (x > 0 && x < width() - 1) { FTextX1 = x; RepaintRequest(); }
}
void TKShape::SetTextY1(int y) {
    if (y > 0 && y < height() - 1) { FTextY1 = y; RepaintRequest(); }
}

// Pulls a text that would run over the right border back to the left, leaving the last column
// free: at width 50, a text 30 wide set at 25 is drawn at 19.
int TKShape::TextDrawX(int x, int textWidth) const { return std::min(x, width() - 1 - textWidth); }

QSize TKShape::minimumSizeHint() const {
    if (FText.isEmpty() && FText1.isEmpty())
        return QWidget::minimumSizeHint();
    const QFontMetrics fm(FFont);
    // The two texts may overlap, so the larger need on each axis counts, not the sum. A text 30
    // wide at x 5 needs 36, just the width at which TextDrawX leaves it at 5.
    QSize need(0, 0);
    // Each text at its place, clear of the frame's last row and column.
    for (const auto& [text, x, y] : {std::tuple(FText, FTextX, FTextY), std::tuple(FText1, FTextX1, FTextY1)})
        if (!text.isEmpty())
            need = need.expandedTo(QSize(x + fm.horizontalAdvance(text) + 1, y + fm.height() + 1));
    return need;
}

QSize TKShape::sizeHint() const {
    return FText.isEmpty() && FText1.isEmpty() ? QWidget::sizeHint() : minimumSizeHint();
}

void TKShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(FPen);
    p.setBrush(FBrush);
    const TShapeFrame f = ShapeFrame(width(), height(), FPen.width());
    p.drawRect(OutlineRect(f.X, f.Y, f.W, f.H));
    p.setFont(FFont);
    p.setPen(ColorOfRef(ShapeContrastColor(ColorRefOf(FBrush.color()))));
    const QFontMetrics fm(FFont);
    // drawText takes the baseline, while the stored y is the top of the text, hence the ascent.
    if (!FText.isEmpty())
        p.drawText(TextDrawX(FTextX, fm.horizontalAdvance(FText)), FTextY + fm.ascent(), FText);
    if (!FText1.isEmpty())
        p.drawText(TextDrawX(FTextX1, fm.horizontalAdvance(FText1)), FTextY1 + fm.ascent(), FText1);
}

void TKShape::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the widget before its release is no click. Qt also sends a release after
    // a double click, so a left double click emits OnClick twice, with OnDblClick between.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT OnClick();
    QWidget::mouseReleaseEvent(event);
}

void TKShape::mouseDoubleClickEvent(QMouseEvent* event) {
    Q_EMIT OnDblClick();
    QWidget::mouseDoubleClickEvent(event);
}

// ---------------------------------------------------------------- scissors

QPolygon ScissorsOutline(int x1, int y1, int x2, int y2, int size) {
    // Also keeps the divisions below from dividing by zero.
    const int s = std::max(size, 3);
    // x2 and y2 lie one past the box, as the caller passes x + width; R and B are the last pixels
    // in it.
    int L = x1, R = x2 - 1, T = y1, B = y2 - 1;
    if (L > R) std::swap(L, R);
    if (T > B) std::swap(T, B);
    // Whole steps that fit before the far corner's own step: from 0 to 64 with size 8 gives 56 / 8
    // = 7 points, the last at 56.
    const int nH = std::abs(R - L - s) / s;
    const int nV = std::abs(B - T - s) / s;
    QPolygon poly;
    poly.reserve(2 * nV + 2 * nH);
    // Runs on through all four sides: odd points lie on the edge, even ones a step inside, so the
    // zigzag keeps alternating round the corners.
    int j = 0;

    int prev = T; // left edge, downwards
    for (int k = 1; k <= nV; ++k, ++j) {
        int x = (j & 1) ? L : L + s;
        int y = T + k * s;
        if (y > B - s) {
            y = B - s;
            if (y - prev < 4) x = L + s;
        }
        poly << QPoint(x, y);
        prev = y;
    }
    prev = L; // bottom edge, rightwards
    for (int k = 1; k <= nH; ++k, ++j) {
        int y = (j & 1) ? B : B - s;
        int x = L + k * s;
        if (x > R - s) {
            x = R - s;
            if (x - prev < 4) y = B - s;
        }
        poly << QPoint(x, y);
        prev = x;
    }
    prev = B; // right edge, upwards
    for (int k = 1; k <= nV; ++k, ++j) {
        int x = (j & 1) ? R : R - s;
        int y = B - k * s;
        if (y < T + s) {
            y = T + s;
            if (prev - y < 4) x = R - s;
        }
        poly << QPoint(x, y);
        prev = y;
    }
    prev = R; // top edge, leftwards
    for (int k = 1; k <= nH; ++k, ++j) {
        int y = (j & 1) ? T : T + s;
        int x = R - k * s;
        if (x < L + s) {
            x = L + s;
            if (prev - x < 3) y = T + s;
        }
        poly << QPoint(x, y);
        prev = x;
    }
    return poly;
}

// ---------------------------------------------------------------- TSvShape

TSvShape::TSvShape(QWidget* parent) : QWidget(parent), FPen(Qt::black, 1) {
    resize(65, 65);
}

void TSvShape::SetPen(const QPen& pen) { FPen = pen; StyleChanged(); }
void TSvShape::SetBrush(const QBrush& brush) { FBrush = brush; StyleChanged(); }

void TSvShape::SetShape(TSvShapeType kind) {
    if (kind == FShape)
        return;
    FShape = kind;
    update();
}

void TSvShape::SetSciSize(int n) {
    // Takes 4 to 14 only.
    if (n > 3 && n < 15) {
        FSciSize = n;
        update();
    }
}

QRect TSvShape::ShapeBox() const {
    TShapeFrame f = ShapeFrame(width(), height(), FPen.width());
    // The equal-sided kinds take the shorter side and are centred: 100 by 60 with pen 1 gives a
    // box of 60 at x 20, y 0.
    if (FShape == tsvstSquare || FShape == tsvstRoundSquare || FShape == tsvstCircle) {
        const int S = std::min(f.W, f.H);
        f.X += (f.W - S) / 2;
        f.Y += (f.H - S) / 2;
        f.W = f.H = S;
    }
    return QRect(f.X, f.Y, f.W, f.H);
}

void TSvShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(FPen);
    p.setBrush(FBrush);
    const TShapeFrame f = ShapeFrame(width(), height(), FPen.width());
    const int S = std::min(f.W, f.H);
    const QRect box = ShapeBox();
    const QRect outline = OutlineRect(box.x(), box.y(), box.width(), box.height());
    switch (FShape) {
    case tsvstRectangle:
    case tsvstSquare:
        p.drawRect(outline);
        break;
    case tsvstRoundRect:
    case tsvstRoundSquare:
        p.drawRoundedRect(outline, S / 8.0, S / 8.0);
        break;
    case tsvstEllipse:
    case tsvstCircle:
        p.drawEllipse(outline);
        break;
    case tsvstScissors:
        // Gets the full box, not the outline, since ScissorsOutline takes off the last row and
        // column itself.
        p.drawPolygon(ScissorsOutline(box.x(), box.y(), box.x() + box.width(), box.y() + box.height(), FSciSize));
        break;
    }
}

void TSvShape::mouseDoubleClickEvent(QMouseEvent* event) {
    Q_EMIT OnDblClick();
    QWidget::mouseDoubleClickEvent(event);
}
