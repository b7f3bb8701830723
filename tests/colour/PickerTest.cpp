#include "colour/CmyPicker.h"
#include "colour/HlsPicker.h"
#include "colour/core/ColorConvert.h"

#include <gtest/gtest.h>

namespace {

struct TEventCount {
    int hue = 0, lig = 0, sat = 0, color = 0;
    void Attach(TSvHLS& p) {
        p.OnHueChange = [this](TSvHLS*) { ++hue; };
        p.OnLigChange = [this](TSvHLS*) { ++lig; };
        p.OnSatChange = [this](TSvHLS*) { ++sat; };
        p.OnColorChange = [this](TSvHLS*) { ++color; };
    }
};

// The control as shown: its disc picture sits at (2, 2).
QImage Shown(TSvHLS& picker) { return picker.grab().toImage(); }

TEST(SvHLS, UnionGeometry) {
    TSvHLS picker;
    picker.SetHLSKind(Union);
    picker.resize(156, 155);
    // A 150-pixel picture: centre (77, 77) in the control, ring from radius 60 to 75.
    struct Case { int x; bool ring; } row[] = {{77 - 76, false}, {77 - 75, true}, {77 - 60, true}, {77 - 59, false}};
    for (const Case& c : row) {
        picker.SetHue(90);
        picker.MouseDownAt(c.x, 77);
        EXPECT_EQ(picker.GetHue(), c.ring ? 180 : 90) << c.x;
    }
    // The triangle's vertical side stands at x 45 of the picture, 51 either side of the
    // centre (a quarter of the way down it is lightness 74, not 75 as a side of 100 would
    // give); its tip reaches x 134 on the centre row, in the hue at full strength.
    picker.MouseDownAt(47, 52);
    EXPECT_EQ(picker.GetLig(), 74);
    EXPECT_EQ(picker.GetSat(), 0);
    picker.SetHue(120);
    picker.SetSat(0);
    picker.SetLig(100);
    const QImage shown = Shown(picker);
    const QRgb tip = shown.pixel(2 + 134, 2 + 75);
    EXPECT_GT(qGreen(tip), 200);
    EXPECT_LT(qRed(tip), 60);
    EXPECT_LT(qBlue(tip), 60);
}

TEST(SvHLS, SettersLimitValues) {
    TSvHLS picker;
    picker.SetHue(400);
    EXPECT_EQ(picker.GetHue(), 359);
    picker.SetHue(360);
    EXPECT_EQ(picker.GetHue(), 360);
    picker.SetHue(-5);
    EXPECT_EQ(picker.GetHue(), 0);
    picker.SetLig(150);
    EXPECT_EQ(picker.GetLig(), 100);
    picker.SetSat(-1);
    EXPECT_EQ(picker.GetSat(), 0);
}

TEST(SvHLS, ValuesConvertToTheColourAndBack) {
    TSvHLS picker;
    TEventCount events;
    events.Attach(picker);
    picker.SetColor(0x0000FF);   // red
    EXPECT_EQ(picker.GetHue(), 0);
    EXPECT_EQ(picker.GetLig(), 50);
    EXPECT_EQ(picker.GetSat(), 100);
    EXPECT_EQ(events.color, 1);
    EXPECT_EQ(events.hue, 1);

    picker.SetHue(120);
    EXPECT_EQ(picker.GetColor(), 0x00FF00u);
    EXPECT_EQ(picker.GetRGBQuad(), 0x00FF00u);
    picker.SetHue(240);
    EXPECT_EQ(picker.GetColor(), 0xFF0000u);
    EXPECT_EQ(picker.GetRGBQuad(), 0x0000FFu);
    picker.SetLig(25);
    EXPECT_EQ(picker.GetColor(), HLSToColorRef(240, 0.25, 1.0));

    picker.SetColor(0x808080);   // grey keeps the hue
    EXPECT_EQ(picker.GetHue(), 240);
    EXPECT_EQ(picker.GetSat(), 0);
    EXPECT_EQ(picker.GetLig(), 50);
    picker.SetColor(0);          // black
    EXPECT_EQ(picker.GetHue(), 240);
    EXPECT_EQ(picker.GetLig(), 0);
    EXPECT_EQ(picker.GetSat(), 0);
}

TEST(SvHLS, SeparatedPressAtDiscCentre) {
    TSvHLS picker;   // 300 x 200: u = 42, disc 126 wide, R = 62
    picker.SetSat(40);
    picker.MouseDownAt(62, 62);
    EXPECT_EQ(picker.GetHue(), 180);
    EXPECT_EQ(picker.GetSat(), 0);
    picker.MouseDownAt(62, 0);   // straight up
    EXPECT_EQ(picker.GetHue(), 90);
    EXPECT_EQ(picker.GetSat(), 100);
    picker.MouseDownAt(4 * 42 + 10, 0);   // top of the lightness area
    EXPECT_EQ(picker.GetLig(), 100);
    picker.MouseDownAt(4 * 42 + 10, 124);
    EXPECT_EQ(picker.GetLig(), 0);
}

TEST(SvHLS, UnionRingTriangleAndCorner) {
    TSvHLS picker;
    picker.SetHLSKind(Union);
    picker.resize(156, 155);
    struct Case { int x, y, hue; } ring[] = {{77, 10, 90}, {10, 77, 180}, {77 + 67, 77, 360}, {77, 77 + 67, 270}};
    for (const Case& c : ring) {
        picker.MouseDownAt(c.x, c.y);
        EXPECT_EQ(picker.GetHue(), c.hue) << c.x << "," << c.y;
    }
    // The triangle's vertical side: middle is grey 50 %, top white.
    picker.MouseDownAt(47, 77);
    EXPECT_EQ(picker.GetLig(), 50);
    EXPECT_EQ(picker.GetSat(), 0);
    picker.MouseDownAt(47, 26);
    EXPECT_EQ(picker.GetLig(), 100);

    // A drag that began in the triangle does not turn the hue on the ring.
    const int hue = picker.GetHue();
    picker.MouseMoveAt(77, 10, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(picker.GetHue(), hue);

    TEventCount events;
    events.Attach(picker);
    const int lig = picker.GetLig();
    picker.MouseDownAt(3, 3);   // a corner outside the ring
    EXPECT_EQ(picker.GetHue(), hue);
    EXPECT_EQ(picker.GetLig(), lig);
    EXPECT_EQ(events.color, 1);
    EXPECT_EQ(events.hue + events.lig + events.sat, 0);

    picker.MouseDownAt(77, 10);
    picker.MouseMoveAt(10, 77, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(picker.GetHue(), 90);
    picker.MouseMoveAt(10, 77, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(picker.GetHue(), 180);
}

TEST(SvHLS, PaintsTheRingInFullColour) {
    TSvHLS picker;
    picker.SetHLSKind(Union);
    picker.resize(156, 155);
    const QImage image = Shown(picker);
    // Left edge of the ring at the centre row: hue 180, cyan.
    EXPECT_EQ(QColor(image.pixel(2 + 75 - 67, 2 + 75)).rgb() & 0xFFFFFF, 0x00FFFFu);
}

struct TCmyEvents {
    int cyan = 0, magenta = 0, yellow = 0, color = 0;
    void Attach(TSvCMY& p) {
        p.OnCyanChange = [this](TSvCMY*) { ++cyan; };
        p.OnMagentaChange = [this](TSvCMY*) { ++magenta; };
        p.OnYellowChange = [this](TSvCMY*) { ++yellow; };
        p.OnColorChange = [this](TSvCMY*) { ++color; };
    }
};

TEST(SvCMY, ColourAndValuesAreComplements) {
    TSvCMY picker;
    picker.SetColor(0);
    EXPECT_EQ(picker.GetCyan(), 255);
    EXPECT_EQ(picker.GetMagenta(), 255);
    EXPECT_EQ(picker.GetYellow(), 255);
    EXPECT_EQ(TSvCMY::GetPercentage(picker.GetCyan()), 100);
    picker.SetColor(0xFFFFFF);
    EXPECT_EQ(picker.GetYellow(), 0);
    EXPECT_EQ(TSvCMY::GetPercentage(picker.GetYellow()), 0);
    picker.SetColor(0x204060);   // red 0x60, green 0x40, blue 0x20
    EXPECT_EQ(picker.GetCyan(), 255 - 0x60);
    EXPECT_EQ(picker.GetMagenta(), 255 - 0x40);
    EXPECT_EQ(picker.GetYellow(), 255 - 0x20);
    picker.SetCyan(0);
    EXPECT_EQ(picker.GetColor(), 0x2040FFu);
}

TEST(SvCMY, PercentageLabels) {
    const int table[][2] = {{127, 50}, {128, 50}, {2, 1}, {1, 0}, {0, 0}, {255, 100}};
    for (const auto& row : table)
        EXPECT_EQ(TSvCMY::GetPercentage(row[0]), row[1]) << row[0];
}

TEST(SvCMY, OutOfRangeSettersDoNothing) {
    TSvCMY picker;
    TCmyEvents events;
    events.Attach(picker);
    picker.SetCyan(300);
    picker.SetCyan(-1);
    EXPECT_EQ(picker.GetCyan(), 0);
    EXPECT_EQ(events.cyan + events.color, 0);
    picker.SetMagenta(128);
    EXPECT_EQ(TSvCMY::GetPercentage(picker.GetMagenta()), 50);
    EXPECT_EQ(events.magenta, 1);
    EXPECT_EQ(events.color, 1);
}

TEST(SvCMY, DraggingBars) {
    TSvCMY picker;   // 300 x 150: unit 18, bars 5..295
    TCmyEvents events;
    events.Attach(picker);
    picker.MouseDownAt(100, 10);
    EXPECT_EQ(picker.GetCyan(), 0);   // a press alone changes nothing
    picker.MouseMoveAt(400, 10);
    EXPECT_EQ(picker.GetCyan(), 255);
    picker.MouseMoveAt(-50, 10);
    EXPECT_EQ(picker.GetCyan(), 0);
    picker.MouseMoveAt(150, 10);
    EXPECT_EQ(picker.GetCyan(), 145 * 255 / 290);
    picker.MouseUp();
    picker.MouseMoveAt(250, 10);
    EXPECT_EQ(picker.GetCyan(), 145 * 255 / 290);

    const int before = events.magenta;
    picker.MouseMoveAt(100, 60);   // over magenta, not dragged
    picker.MouseMoveAt(120, 60);
    EXPECT_EQ(events.magenta, before + 2);
    EXPECT_EQ(picker.GetMagenta(), 0);

    picker.resize(8, 8);   // too small for bars: moves change nothing
    picker.MouseDownAt(5, 0);
    picker.MouseMoveAt(6, 0);
    EXPECT_EQ(picker.GetCyan(), 145 * 255 / 290);

    picker.SetCMYKind(Vertical);
    picker.resize(80, 140);   // unit 10, bars 5..135 (length 130)
    picker.MouseDownAt(5, 70);
    picker.MouseMoveAt(5, 0);
    EXPECT_EQ(picker.GetCyan(), 255);
    picker.MouseMoveAt(5, 500);
    EXPECT_EQ(picker.GetCyan(), 0);
}

} // namespace
