/*
 * Holds one colour as whole hue, lightness and saturation next to its COLORREF and RGBQUAD forms,
 * and draws and edits it with the mouse. Setters and mouse handlers write the channels, then
 * ChangeColor derives both colour forms; SetColor works the other way and keeps the exact colour
 * it was given. CalculatePosition runs before each paint and hit test, so both use the same radii
 * and rectangles for the current size. The pictures are rebuilt on each paint, markers last.
 */
#include "colour/HlsPicker.h"

#include "colour/core/ColorConvert.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kRadToDeg = 180.0 / M_PI;
constexpr double kDegToRad = M_PI / 180.0;

// Points outside the picture are dropped, which the drawing loops rely on: a Union picture of 196
// pixels has radius 98, so the ring's rightmost point falls on column 196, one past the end.
void PutPixel(QImage& image, int x, int y, double hue, double lightness, double saturation) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    std::uint8_t r, g, b;
    HLSToRGB(r, g, b, hue, lightness, saturation);
    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = qRgb(r, g, b);
}

// XOR with white inverts the pixels beneath, so a marker has to be drawn after the colours it lies
// on.
QPainter& XorPen(QPainter& painter) {
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    return painter;
}
} // namespace

TSvHLS::TSvHLS(QWidget* parent) : QWidget(parent) {
    // With this attribute Qt does not clear the background, so paintEvent fills the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(300, 200);
}

TSvHLS::~TSvHLS() = default;

// Whole degrees counter-clockwise from the right, with dy growing downwards: (0, -5) gives 90,
// (-5, 0) gives 180, (0, 5) gives 270. The row dy = 0 takes the second formula, so a point
// straight to the right gives 360, not 0.
int TSvHLS::AngleHue(int dx, int dy) {
    if (dy < 0)
        return int(std::atan2(double(-dy), double(dx)) * kRadToDeg);
    return int(std::atan2(double(dy), double(-dx)) * kRadToDeg + 180.0);
}

void TSvHLS::SetColor(std::uint32_t color) {
    if (color == Color)
        return;
    Color = color;
    ColorQuad = SwapRedBlue(color);
    double h, l, s;
    RGBQuadToHLS(ColorQuad, h, l, s);
    // A grey or black defines no hue, so the last Hue stays for the next edit. The channels are
    // cut to whole numbers, while Color keeps the exact value.
    if (l != 0.0 && s != 0.0) {
        Hue = int(h);
        Lig = int(l * 100);
        Sat = int(s * 100);
    } else if (s == 0.0) {
        Sat = 0;
        Lig = int(l * 100);
    }
    if (l == 0.0)
        Lig = 0;
    Fire(OnColorChange);
    Fire(OnHueChange);
    Fire(OnLigChange);
    Fire(OnSatChange);
    update();
}

// Stores one channel's new value, then tells about it and about the colour.
void TSvHLS::StoreChannel(int& channel, int value, const TNotifyEvent& event) {
    channel = value;
    update();
    // Color still holds the old value while these handlers run; ChangeColor renews it afterwards.
    Fire(event);
    ChangeColor();
}

void TSvHLS::SetHue(int value) {
    if (value != Hue)
        StoreChannel(Hue, value < 0 ? 0 : (value > 360 ? 359 : value), OnHueChange);
}

void TSvHLS::SetLig(int value) {
    if (value != Lig)
        StoreChannel(Lig, std::clamp(value, 0, 100), OnLigChange);
}

void TSvHLS::SetSat(int value) {
    if (value != Sat)
        StoreChannel(Sat, std::clamp(value, 0, 100), OnSatChange);
}

void TSvHLS::CRunHLS() { ColorQuad = HLSToRGBQuad(Hue, Lig * 0.01, Sat * 0.01); }

void TSvHLS::ChangeColor() {
    CRunHLS();
    Color = HLSToColorRef(Hue, Lig * 0.01, Sat * 0.01);
    Fire(OnColorChange);
}

void TSvHLS::SetHLSKind(TKindHLS kind) {
    if (kind == Kind)
        return;
    Kind = kind;
    update();
}

void TSvHLS::CalculatePosition() {
    if (Kind == Union) {
        int s = width() > height() ? height() : width();
        // Taking 5 from an odd side and 4 from an even one leaves an even picture: 200 and 201
        // both give 196. RadiusOuter is then 98, RadiusInner 78, RingHalf 10 and RingMiddle 88.
        s -= (s % 2) ? 5 : 4;
        PictureWidth = PictureHeight = std::max(0, s);
        RadiusOuter = PictureWidth / 2;
        RadiusInner = int(RadiusOuter * 0.8);
        RingHalf = (RadiusOuter - RadiusInner) / 2;
        RingMiddle = RadiusInner + RingHalf;
        const int halfInner = RadiusInner / 2;
        // The triangle is inscribed in the inner circle, its tip to the right and its upright side
        // half an inner radius left of the centre. For radii 98 and 78, TriHalfSide is 67,
        // TriBaseX 59, the run to the tip 117 and TriReach 100.
        TriHalfSide = int(std::sqrt(double(RadiusInner * RadiusInner - halfInner * halfInner)) - 0.5);
        TriBaseX = (RadiusOuter - RadiusInner) + halfInner;
        const int run = RadiusOuter + RadiusInner - TriBaseX;
        TriSlope = run != 0 ? double(TriHalfSide) / run : 0.0;
        // Height at which the slanted edge, extended left, meets column 0; a row's right end is
        // therefore (TriReach - distance from the middle) / TriSlope.
        TriReach = int(TriBaseX * TriSlope + TriHalfSide);
        DiscRect = QRect(QPoint(2, 2), QPoint(PictureWidth + 2 - 1, PictureHeight + 2 - 1));
        LigRect = QRect();
        return;
    }
    // Disc, gap and triangle take three, one and three sevenths. Width 300 gives a unit of 42,
    // squares of 126 pixels and radius 62. Below seven pixels the unit is 0 and the radius -1,
    // hence the tests for a positive radius in the mouse code.
    const int u = (Kind == HSeparation ? width() : height()) / 7;
    DiscRect = QRect(0, 0, 3 * u, 3 * u);
    LigRect = Kind == HSeparation ? QRect(4 * u, 0, 3 * u, 3 * u) : QRect(0, 4 * u, 3 * u, 3 * u);
    PictureWidth = PictureHeight = 3 * u;
    RadiusOuter = (3 * u) % 2 ? (3 * u - 1) / 2 : (3 * u - 2) / 2;
}

void TSvHLS::CMoveHS(int x, int y) {
    const int dx = x - RadiusOuter;
    const int dy = y - RadiusOuter;
    Hue = (dx == 0 && dy == 0) ? 180 : AngleHue(dx, dy);
    if (RadiusOuter > 0)
        Sat = std::min(100, int(std::sqrt(double(dx * dx + dy * dy)) * 100 / RadiusOuter));
}

void TSvHLS::CMoveL(int y) {
    if (RadiusOuter <= 0)
        return;
    // The top row is 100 and row 2 * RadiusOuter is 0: with radius 62, y = 31 gives 75, the row
    // where CDrawLBar draws its line for 75.
    Lig = std::clamp(int(100 - y * 100.0 / (2 * RadiusOuter)), 0, 100);
}

void TSvHLS::Change_HS(int x, int y) { Hue = AngleHue(x - RadiusOuter, y - RadiusOuter); }

// The row gives lightness, the share of the triangle's width at that row gives saturation. With
// radius 98, the point (89, 98) lies 30 pixels into a middle row about 117 wide: Lig 50, Sat 25.
// Points beside the triangle are clamped, and a row without width gives Sat 0.
void TSvHLS::Change_LS(int x, int y) {
    const int hs = TriHalfSide;
    if (hs <= 0)
        return;
    const int xp = x - TriBaseX;
    const int yp = y - (RadiusOuter - hs);
    Lig = std::clamp((2 * hs - yp) * 100 / (2 * hs), 0, 100);
    const int d = std::abs(yp - hs);
    const int w = TriSlope != 0.0 ? int((hs - d) / TriSlope) : 0;
    Sat = w == 0 ? 0 : std::clamp(xp * 100 / w, 0, 100);
}

// The channels are written directly instead of through the setters, so a press that moves two of
// them still ends in a single OnColorChange with the finished colour.
void TSvHLS::MouseDownAt(int x, int y) {
    CalculatePosition();
    if (Kind != Union) {
        if (DiscRect.contains(x, y)) {
            CMoveHS(x - DiscRect.left(), y - DiscRect.top());
            Fire(OnHueChange);
            Fire(OnSatChange);
        } else if (LigRect.contains(x, y)) {
            CMoveL(y - LigRect.top());
            Fire(OnLigChange);
        }
    } else if (DiscRect.contains(x, y)) {
        // The picture starts at (2, 2), so its centre is at RadiusOuter + 2. The part hit here
        // decides what the following drag may change.
        const double d = std::hypot(double(x - RadiusOuter - 2), double(y - RadiusOuter - 2));
        if (d >= RadiusInner && d <= RadiusOuter) {
            RingDrag = true;
            TriangleDrag = false;
            Change_HS(x - 2, y - 2);
            Fire(OnHueChange);
        } else if (d < RadiusInner) {
            RingDrag = false;
            TriangleDrag = true;
            Change_LS(x - 2, y - 2);
            Fire(OnLigChange);
            Fire(OnSatChange);
        }
    }
    ChangeColor();
    update();
}

void TSvHLS::MouseMoveAt(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    if (buttons != Qt::LeftButton || (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;
    if (Kind != Union) {
        MouseDownAt(x, y);
        return;
    }
    CalculatePosition();
    if (!DiscRect.contains(x, y))
        return;
    const double d = std::hypot(double(x - RadiusOuter - 2), double(y - RadiusOuter - 2));
    if (d >= RadiusInner && d <= RadiusOuter) {
        // A drag stays with the part it began in: pulled from the ring into the triangle, it
        // leaves lightness and saturation alone, though their events still fire.
        if (RingDrag)
            Change_HS(x - 2, y - 2);
        Fire(OnHueChange);
    } else if (d < RadiusInner) {
        if (TriangleDrag)
            Change_LS(x - 2, y - 2);
        Fire(OnLigChange);
        Fire(OnSatChange);
    }
    ChangeColor();
    update();
}

// Each pass fills a row above the centre and its mirror below. The angles match AngleHue but keep
// their fractions, and lightness stays at 0.5, so the disc does not follow Lig.
void TSvHLS::CDrawHS() {
    const int R = RadiusOuter;
    for (int dy = 0; dy < R; ++dy) {
        const int half = int(std::sqrt(double(R * R - dy * dy)));
        for (int dx = -half; dx <= half; ++dx) {
            const double s = std::sqrt(double(dx * dx + dy * dy)) / R;
            PutPixel(DiscPicture_, R + dx, R - dy, std::atan2(double(dy), double(dx)) * kRadToDeg, 0.5, s);
            PutPixel(DiscPicture_, R + dx, R + dy, std::atan2(double(dy), double(-dx)) * kRadToDeg + 180.0, 0.5, s);
        }
    }
}

// Works outwards from the widest row in the middle to one pixel at the top and bottom. R is at
// least 1 here, because PaintHLS returns early for an empty picture.
void TSvHLS::CDrawL() {
    const int R = RadiusOuter;
    const double hue = Hue;
    for (int dy = 0; dy <= R; ++dy) {
        const int n = 2 * (R - dy);
        for (int x = 0; x <= n; ++x) {
            const double s = n == 0 ? 0.0 : double(x) / n;
            PutPixel(LigPicture_, x, R - dy, hue, 0.5 + dy / (2.0 * R), s);
            PutPixel(LigPicture_, x, R + dy, hue, 0.5 - dy / (2.0 * R), s);
        }
    }
}

void TSvHLS::CDrawHSBar(int hue, int saturation) {
    const int R = RadiusOuter;
    const double a = hue * kDegToRad;
    QPainter painter(&DiscPicture_);
    XorPen(painter);
    painter.drawLine(R, R, R + int(R * std::cos(a)), R - int(R * std::sin(a)));
    const int px = int(R + saturation * R * std::cos(a) / 100);
    const int py = int(R - saturation * R * std::sin(a) / 100);
    painter.drawRect(QRect(QPoint(px - 2, py - 2), QPoint(px + 2, py + 2)));
}

void TSvHLS::CDrawLBar(int lightness) {
    const int R = RadiusOuter;
    const int y = 2 * R - (2 * R * lightness / 100);
    QPainter painter(&LigPicture_);
    XorPen(painter);
    painter.drawLine(0, y, 2 * R, y);
}

void TSvHLS::Draw_Circle() {
    const int R = RadiusOuter;
    for (int dy = -R; dy < R; ++dy) {
        const int half = int(std::sqrt(double(R * R - dy * dy)));
        for (int dx = -half; dx <= half; ++dx) {
            if (int(std::sqrt(double(dx * dx + dy * dy))) < RadiusInner)
                continue;
            PutPixel(DiscPicture_, R + dx, R + dy, AngleHue(dx, dy), 0.5, 1.0);
        }
    }
}

void TSvHLS::Draw_TriAngle(int hue) {
    const int R = RadiusOuter;
    const double hs = TriHalfSide;
    if (hs <= 0 || TriSlope == 0.0)
        return;
    for (double v = 0; v <= hs; v += 1.0) {
        // Length of the row v pixels from the middle: about 116 for v = 0 at radius 98, and
        // negative at v = 67, where the inner loop draws nothing.
        const double h = (TriReach - v) / TriSlope - TriBaseX;
        for (double u = 0; u <= h; u += 1.0) {
            const double s = h == 0 ? 0.0 : u / h;
            const int x = TriBaseX + int(u);
            PutPixel(DiscPicture_, x, int(R + v), hue, (hs - v) / (2 * hs), s);
            PutPixel(DiscPicture_, x, int(R - v), hue, (hs + v) / (2 * hs), s);
        }
    }
}

void TSvHLS::Draw_RingPoint(int hue) {
    const int R = RadiusOuter;
    const double a = hue * kDegToRad;
    const double q = RingHalf / 2.0;
    const double m = RingMiddle;
    QPainter painter(&DiscPicture_);
    XorPen(painter);
    painter.drawEllipse(QRect(QPoint(int(m * std::cos(a) + R - q), int(R - q - m * std::sin(a))),
                              QPoint(int(m * std::cos(a) + R + q), int(R + q - m * std::sin(a)))));
}

void TSvHLS::Draw_TPoint(int saturation, int lightness) {
    const int R = RadiusOuter;
    const int hs = TriHalfSide;
    if (TriSlope == 0.0)
        return;
    // Reverses Change_LS: at radius 98, Lig 50 and Sat 25 give y = 98, w = 115 and x = 87.
    const int y = R + hs - (2 * hs * lightness / 100);
    const int d = std::abs(y - R);
    const int w = int((TriReach - d) / TriSlope - TriBaseX);
    const int x = w * saturation / 100 + TriBaseX;
    const double q = RingHalf / 2.0;
    QPainter painter(&DiscPicture_);
    XorPen(painter);
    painter.drawEllipse(QPointF(x, y), q, q);
}

void TSvHLS::PaintHLS() {
    CalculatePosition();
    const QColor face = palette().color(QPalette::Button);
    // At least one pixel each way, so the image is valid even when the control is too small to
    // draw.
    DiscPicture_ = QImage(std::max(1, PictureWidth), std::max(1, PictureHeight), QImage::Format_RGB32);
    DiscPicture_.fill(face);
    if (PictureWidth <= 0)
        return;
    if (Kind != Union) {
        LigPicture_ = QImage(PictureWidth, PictureHeight, QImage::Format_RGB32);
        LigPicture_.fill(face);
        CDrawHS();
        CDrawHSBar(Hue, Sat);
        CDrawL();
        CDrawLBar(Lig);
    } else {
        Draw_Circle();
        Draw_TriAngle(Hue);
        Draw_RingPoint(Hue);
        Draw_TPoint(Sat, Lig);
    }
}

void TSvHLS::paintEvent(QPaintEvent*) {
    PaintHLS();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (PictureWidth <= 0)
        return;
    painter.drawImage(DiscRect.topLeft(), DiscPicture_);
    if (Kind != Union)
        painter.drawImage(LigRect.topLeft(), LigPicture_);
}

void TSvHLS::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pt = event->position().toPoint();
    MouseDownAt(pt.x(), pt.y());
}

void TSvHLS::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    MouseMoveAt(pt.x(), pt.y(), event->buttons(), event->modifiers());
}
