/*
 * Shows three bars and turns mouse drags into channel values from 0 to 255, keeping the channels,
 * their percentage texts and the packed colour in step. CalculatePosition derives the bar areas
 * from the current size; painting, presses and moves call it first, so the areas fit after a
 * resize. A press picks the bar, moves set its value, and release or leaving ends the drag.
 * Changes from code and by mouse report through the same callbacks, the packed colour's before the
 * channel's.
 */
#include "colour/CmyPicker.h"

#include "colour/ColorRefQt.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// A rectangle given by its edges (right and bottom exclusive) as a QRect of the same pixels.
QRect Box(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
} // namespace

TSvCMY::TSvCMY(QWidget* parent) : QWidget(parent) {
    resize(300, 150);
    TextCyan = TextMagenta = TextYellow = QStringLiteral("0%");
    const QFontMetrics metrics(font());
    TextPicture = QImage(std::max(1, metrics.horizontalAdvance(QStringLiteral("100 %"))), std::max(1, metrics.height()),
                         QImage::Format_RGB32);
    TextPicture.fill(Qt::white);
    // White is the colour of three channels at 0, so the packed colour and the bars agree from the
    // start.
    Color = 0xFFFFFF;
}

TSvCMY::~TSvCMY() = default;

QString TSvCMY::ValueText(int value) { return QString::number(GetPercentage(value)) + u'%'; }

// The result includes the margin of 5, so in a horizontal bar it is the x where the filled part
// ends. With BarLen 290, value 128 gives 128 * 290 / 255 + 5 = 150.
int TSvCMY::GetLength(int value) const { return BarLen > 0 ? value * BarLen / 255 + 5 : 5; }

// Rounds value * 100 / 255 to the nearest whole number in integers: 2 gives 655 / 510 = 1, while 1
// gives 455 / 510 = 0.
int TSvCMY::GetPercentage(int value) { return (value * 200 + 255) / 510; }

bool TSvCMY::PointInRect(const QRect& rect, int x, int y) {
    // Every edge of the bar counts, the right and bottom ones included.
    return x >= rect.left() && x <= rect.right() + 1 && y >= rect.top() && y <= rect.bottom() + 1;
}

void TSvCMY::SetColor(std::uint32_t color) {
    if (color == Color)
        return;
    Color = color;
    Cyan = 255 - int(color & 0xFF);
    Magenta = 255 - int((color >> 8) & 0xFF);
    Yellow = 255 - int((color >> 16) & 0xFF);
    TextCyan = ValueText(Cyan);
    TextMagenta = ValueText(Magenta);
    TextYellow = ValueText(Yellow);
    update();
    // The callbacks run after all fields are set, so they find a consistent state. All four run
    // even when only one channel differs.
    Fire(OnColorChange);
    Fire(OnCyanChange);
    Fire(OnMagentaChange);
    Fire(OnYellowChange);
}

// A value outside 0..255 is ignored, not clamped. The early return for an unchanged value also
// ends the loop when a callback sets the same value again.
#define DS_CMY_SETTER(Name, Field, Text, Event)       \
    void TSvCMY::Name(int value) {                    \
        if (value == Field || value < 0 || value > 255) \
            return;                                   \
        Field = value;                                \
        Text = ValueText(value);                      \
        ChangeColor();                                \
        update();                                     \
        Fire(Event);                                  \
    }
DS_CMY_SETTER(SetCyan, Cyan, TextCyan, OnCyanChange)
DS_CMY_SETTER(SetMagenta, Magenta, TextMagenta, OnMagentaChange)
DS_CMY_SETTER(SetYellow, Yellow, TextYellow, OnYellowChange)
#undef DS_CMY_SETTER

void TSvCMY::ChangeColor() {
    Color = std::uint32_t(255 - Cyan) + std::uint32_t(255 - Magenta) * 256 + std::uint32_t(255 - Yellow) * 65536;
    Fire(OnColorChange);
}

void TSvCMY::SetCMYKind(TKindCMY kind) {
    if (kind == Kind)
        return;
    Kind = kind;
    update();
}

void TSvCMY::CalculatePosition() {
    if (Kind == Horizontal) {
        // Bars two units thick with one-unit gaps make 2 + 1 + 2 + 1 + 2 = 8 units. At 300 by 150
        // the unit is 18 and the bars span 0..36, 54..90 and 108..144.
        Unit = height() / 8;
        AreaCyan = Box(5, 0, width() - 5, 2 * Unit);
        AreaMagenta = Box(5, 3 * Unit, width() - 5, 5 * Unit);
        AreaYellow = Box(5, 6 * Unit, width() - 5, 8 * Unit);
        BarLen = width() - 10;
    } else {
        Unit = width() / 8;
        AreaCyan = Box(0, 5, 2 * Unit, height() - 5);
        AreaMagenta = Box(3 * Unit, 5, 5 * Unit, height() - 5);
        AreaYellow = Box(6 * Unit, 5, 8 * Unit, height() - 5);
        BarLen = height() - 10;
    }
}

int TSvCMY::ValueFromPoint(int x, int y) const {
    // BarLen, the divisor below, is 0 or less when the control measures 10 pixels or fewer along
    // the bars.
    if (BarLen <= 0)
        return 0;
    const int along = Kind == Horizontal ? x : y;
    const int p = std::clamp(along - 5, 0, BarLen);
    // A vertical bar fills upward, so its distance counts from the bottom: with BarLen 140, y 5
    // gives 255 and y 145 gives 0.
    return Kind == Horizontal ? p * 255 / BarLen : (BarLen - p) * 255 / BarLen;
}

void TSvCMY::MouseDownAt(int x, int y) {
    CalculatePosition();
    DragCyan = DragMagenta = DragYellow = false;
    if (PointInRect(AreaCyan, x, y))
        DragCyan = true;
    else if (PointInRect(AreaMagenta, x, y))
        DragMagenta = true;
    else if (PointInRect(AreaYellow, x, y))
        DragYellow = true;
}

void TSvCMY::MouseMoveAt(int x, int y) {
    CalculatePosition();
    if (BarLen <= 0)
        return;
    // Holding the pointer within the bar's length lets a drag past either end settle on 0 or 255.
    // At width 300 the upper limit is 295, which PointInRect still accepts because it counts the
    // right edge.
    if (Kind == Horizontal)
        x = std::clamp(x, 5, BarLen + 5);
    else
        y = std::clamp(y, 5, BarLen + 5);
    auto follow = [&](bool dragged, int& field, QString& text) {
        if (!dragged)
            return;
        field = ValueFromPoint(x, y);
        text = ValueText(field);
        ChangeColor();
        update();
    };
    if (PointInRect(AreaCyan, x, y)) {
        follow(DragCyan, Cyan, TextCyan);
        Fire(OnCyanChange);
    } else if (PointInRect(AreaMagenta, x, y)) {
        follow(DragMagenta, Magenta, TextMagenta);
        Fire(OnMagentaChange);
    } else if (PointInRect(AreaYellow, x, y)) {
        follow(DragYellow, Yellow, TextYellow);
        Fire(OnYellowChange);
    }
}

void TSvCMY::MouseUp() { DragCyan = DragMagenta = DragYellow = false; }

void TSvCMY::PaintBar(QPainter& painter, const QRect& area, int value, std::uint32_t colour, int offset, const QString& text) {
    const int p = GetLength(value);
    painter.setPen(QPen(Qt::black, 1));
    if (Kind == Horizontal) {
        painter.setBrush(FromColorRef(colour));
        painter.drawRect(Box(area.left(), area.top(), p, area.bottom() + 1).adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::white);
        // The white part starts one pixel back so that both parts share a frame line: at width
        // 300, value 128 gives p = 150, and pixel column 149 belongs to both.
        const int from = p == 5 ? p : p - 1;
        painter.drawRect(Box(from, area.top(), BarLen + 5, area.bottom() + 1).adjusted(0, 0, -1, -1));
    } else {
        painter.setBrush(Qt::white);
        painter.drawRect(Box(area.left(), area.top(), area.right() + 1, height() - p).adjusted(0, 0, -1, -1));
        painter.setBrush(FromColorRef(colour));
        const int from = height() - p == 5 ? height() - p : height() - p - 1;
        painter.drawRect(Box(area.left(), from, area.right() + 1, area.bottom() + 1).adjusted(0, 0, -1, -1));
    }
    // The label is drawn on white and ANDed onto the bar, so only the dark text shows.
    TextPicture.fill(Qt::white);
    {
        QPainter textPainter(&TextPicture);
        textPainter.setFont(font());
        textPainter.setPen(Qt::black);
        textPainter.drawText(QRect(0, 0, TextPicture.width(), TextPicture.height()), Qt::AlignLeft | Qt::AlignTop, text);
    }
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text);
    const QPoint at = Kind == Horizontal ? QPoint((BarLen - textWidth) / 2, offset + (2 * Unit - 10) / 2)
                                         : QPoint(offset + (2 * Unit - textWidth) / 2, (BarLen - 10) / 2);
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(at, TextPicture);
    painter.restore();
}

void TSvCMY::paintEvent(QPaintEvent*) {
    CalculatePosition();
    QPainter painter(this);
    // These colours have red in the low byte, so 0xFFFF00 is cyan and 0x00FFFF is yellow.
    PaintBar(painter, AreaCyan, Cyan, 0xFFFF00, 0, TextCyan);
    PaintBar(painter, AreaMagenta, Magenta, 0xFF00FF, 3 * Unit, TextMagenta);
    PaintBar(painter, AreaYellow, Yellow, 0x00FFFF, 6 * Unit, TextYellow);
}

void TSvCMY::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pt = event->position().toPoint();
    MouseDownAt(pt.x(), pt.y());
}

void TSvCMY::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    MouseMoveAt(pt.x(), pt.y());
}

void TSvCMY::mouseReleaseEvent(QMouseEvent*) { MouseUp(); }

void TSvCMY::leaveEvent(QEvent*) { MouseUp(); }
