// What a style preview draws of a style's objects, fitted into its box: less
// than a design canvas (no gradients, rectangles or ellipses; a closed solid
// motif line as itself, a dashed one as its copies; a path that carries a
// text as a path).
#include "style/core/CombiDrawing.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr platform::COLORREF kRed = 0x0000FF, kGreen = 0x00FF00;

// A closed square path of straight pieces from (x0, y0) to (x1, y1).
std::unique_ptr<TVecData> Square(double x0, double y0, double x1, double y1, platform::COLORREF fill) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    o->Count = 4;
    const tagDPOINT corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    for (int i = 0; i < 4; ++i) {
        o->Points.push_back(corners[i]);
        o->Points.push_back(corners[i]);
        o->Points.push_back(corners[i + 1]);
    }
    o->Points.push_back(corners[4]);
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(13)), 0);
    o->Closed = true;
    o->Fill = true;
    o->FillColor = fill;
    o->PenWidth = 1;
    o->CalcBoundRect();
    return o;
}

// A motif along the square (10, 10)-(110, 110) whose children are small green squares.
std::unique_ptr<TVecData> Motif(std::int8_t dash, std::int32_t mode, double gap) {
    auto motif = Square(10, 10, 110, 110, kRed);
    motif->DashStyle = dash;
    motif->IsMotive = true;
    motif->Children = std::make_unique<TVecDataList>();
    motif->Children->push_back(Square(-4, -4, 4, 4, kGreen));
    motif->MotiveMode = mode;
    motif->MotiveCount = 8;
    motif->MotiveGap = gap;
    motif->MotiveProportion = 1.0;
    motif->MotiveWidth = motif->MotiveHeight = 8;
    motif->CalcBoundRect(false);
    return motif;
}

struct TSeen {
    int red = 0, green = 0, other = 0;  // pixels of the fill colours and of anything else not white
};

TSeen Preview(TVecDataList& objects) {
    QImage picture(120, 120, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        combi::DrawStyle(painter, objects, -1, picture.rect());
    }
    TSeen seen;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y) & 0xFFFFFF;
            seen.red += c == 0xFF0000;
            seen.green += c == 0x00FF00;
            seen.other += c != 0xFFFFFF && c != 0xFF0000 && c != 0x00FF00;
        }
    return seen;
}

} // namespace

TEST(StylePreview, DrawsLessThanACanvas) {
    struct TCase {
        const char* what;
        std::function<TVecDataList()> make;
        bool red, green, other;
    };
    const auto one = [](std::unique_ptr<TVecData> o) {
        TVecDataList list;
        list.push_back(std::move(o));
        return list;
    };
    TVecData text(0);
    text.Kind = 5;
    const TCase cases[] = {
        {"a filled path", [&] { return one(Square(10, 10, 110, 110, kRed)); }, true, false, true},
        {"a rectangle of the old kind",
         [&] {
             auto o = Square(10, 10, 110, 110, kRed);
             o->Kind = 2;
             return one(std::move(o));
         },
         false, false, false},
        {"a gradient shows neither its colours nor its shading",
         [&] {
             auto o = Square(10, 10, 110, 110, kRed);
             o->Fill = false;
             o->Gradient = true;
             o->GradientCount = 2;
             o->GradientColors = {kGreen, kGreen};
             return one(std::move(o));
         },
         false, false, true},
        {"a path that carries a text",
         [&] {
             auto o = Square(10, 10, 110, 110, kRed);
             o->TextLink = &text;
             return one(std::move(o));
         },
         true, false, true},
        {"a closed solid motif line: its path, no copies", [&] { return one(Motif(0, 1, 0)); }, true, false, true},
        {"a dashed motif line: its copies, no path", [&] { return one(Motif(1, 1, 0)); }, false, true, true},
        {"a dashed motif line by a gap of 0", [&] { return one(Motif(1, 2, 0)); }, false, true, true},
    };
    for (const TCase& c : cases) {
        TVecDataList objects = c.make();
        const TSeen seen = Preview(objects);
        EXPECT_EQ(seen.red > 0, c.red) << c.what;
        EXPECT_EQ(seen.green > 0, c.green) << c.what;
        EXPECT_EQ(seen.other > 0, c.other) << c.what;
    }
}
