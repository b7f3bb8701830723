// Every picture of a style part frames what the part draws: a path whose
// handles are pulled far past its curve shows as the same outline laid in
// straight steps does, in the style data editor's views, the thumbnails of
// the browser and the combination windows, their pictures and prints, the
// garment detail library's pictures, the combination cells and the result
// canvas.
#include "style/core/CombiDrawing.h"
#include "style/core/CombinationCells.h"
#include "style/core/CombinationPrint.h"
#include "style/core/GarmentDetailPicture.h"
#include "style/core/StyleViews.h"
#include "vector/core/objects/VecObjects.h"
#include "vector/core/render/VecStyleCanvas.h"

#include <QPainter>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A part whose top is an S from (100, 100) to (200, 100), its handles
// `reach` up and down, closed by straight sides 80 down; or the same
// outline with the S laid in straight steps, every handle on its anchor.
TVecDataList Part(double reach, bool stepped) {
    const tagDPOINT a{100, 100}, h1{130, 100 - reach}, h2{170, 100 + reach}, b{200, 100};
    std::vector<tagDPOINT> anchors;
    if (stepped)
        for (int k = 0; k <= 64; ++k) anchors.push_back(vectest::BezierAt(a, h1, h2, b, k / 64.0));
    else
        anchors = {a, b};
    for (const tagDPOINT& p : {tagDPOINT{200, 180}, tagDPOINT{100, 180}, a}) anchors.push_back(p);
    auto o = vectest::StraightPath(0, anchors);
    o->Closed = true;
    o->PenWidth = 2;
    if (!stepped) {
        o->Points[1] = h1;
        o->Points[2] = h2;
        o->CalcBoundRect();
    }
    TVecDataList part;
    part.push_back(std::move(o));
    return part;
}

QRect InkBox(const QImage& picture) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 200) box |= QRect(x, y, 1, 1);
    return box;
}

QImage White(int w, int h) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

std::string Edges(QRect r) {
    return "(" + std::to_string(r.left()) + ", " + std::to_string(r.top()) + ") to (" + std::to_string(r.right()) +
           ", " + std::to_string(r.bottom()) + ")";
}

std::function<QImage(TVecDataList&)> ResultCanvas(int width, int height, double scale) {
    return [=](TVecDataList& part) {
        QImage picture = White(width, height);
        QPainter painter(&picture);
        DrawResultCanvas(painter, part, width, height, -1, scale);
        return picture;
    };
}

struct TFraming {
    const char* name;
    std::function<QImage(TVecDataList&)> draw;
    bool startHeadOnly = false;  // draws an arrow head at a line's start only
};

const TFraming kFramings[] = {
    {"the style data editor's view",
     [](TVecDataList& part) {
         QImage picture = White(300, 300);
         const styleviews::TViewMapping m = styleviews::BringInMapping(part, picture.size());
         QPainter painter(&picture);
         DrawStyleDataCanvas(painter, part, m.ViewOffsetX(), m.ViewOffsetY(), m.scale, kStyleMarkColour);
         return picture;
     }},
    {"a thumbnail", [](TVecDataList& part) { return combi::StyleThumbnail(part); }},
    {"a preview in a box (browser, result grid, check sheet and result prints)",
     [](TVecDataList& part) {
         QImage picture = White(240, 200);
         QPainter painter(&picture);
         combi::DrawStyle(painter, part, -1, QRect(4, 4, 232, 192));
         return picture;
     }},
    {"a garment detail's picture in the library",
     [](TVecDataList& part) { return garmentdetail::DetailPicture(part, QSize(80, 100)); }},
    {"a combination cell",
     [](TVecDataList& part) { return combi::RenderCell(part, combi::FitCell(part, 300, 200, 0)); }},
    {"the result canvas, fitted", ResultCanvas(300, 300, 0), true},
    {"the result canvas at a given scale", ResultCanvas(300, 400, 0.5), true},
};

TEST(StyleFraming, EveryPictureOfAPartFramesWhatItDrawsNotItsHandles) {
    for (const double reach : {400.0, 1000.0})
        for (const TFraming& f : kFramings) {
            TVecDataList curved = Part(reach, false), stepped = Part(reach, true);
            const QRect shown = InkBox(f.draw(curved)), expected = InkBox(f.draw(stepped));
            ASSERT_FALSE(expected.isEmpty()) << f.name;
            EXPECT_LE(std::abs(shown.left() - expected.left()), 1) << f.name << ", handles " << reach << " out: "
                                                                   << Edges(shown) << " against " << Edges(expected);
            EXPECT_LE(std::abs(shown.top() - expected.top()), 1) << f.name << ", " << reach;
            EXPECT_LE(std::abs(shown.right() - expected.right()), 1) << f.name << ", " << reach;
            EXPECT_LE(std::abs(shown.bottom() - expected.bottom()), 1) << f.name << ", " << reach;
        }
}

// A part of a stepped line whose ends, along its top and its bottom, carry
// arrow heads that reach above and below its curve; or the same line
// without them and, in their place, triangles drawn as paths of their own,
// filled in the line's colour. `startHeadOnly`: a head at the start alone,
// for the picture that draws no other.
TVecDataList ArrowedPart(bool headsAsPaths, bool startHeadOnly) {
    const std::vector<tagDPOINT> anchors = {{100, 100}, {170, 100}, {210, 150}, {280, 150}};
    auto line = vectest::StraightPath(0, anchors);
    line->PenWidth = 4;
    TVecDataList part;
    if (!headsAsPaths) {
        line->SetArrowType(0, 1);
        line->StartCap->Both = !startHeadOnly;
        part.push_back(std::move(line));
        return part;
    }
    TArrowCap cap;
    const auto unit = [](tagDPOINT from, tagDPOINT to) {
        const double l = std::hypot(to.x - from.x, to.y - from.y);
        return tagDPOINT{(to.x - from.x) / l, (to.y - from.y) / l};
    };
    const auto head = [&](tagDPOINT tip, tagDPOINT toward) {
        const std::array<QPointF, 3> c = ArrowHeadCorners(cap, line->PenWidth, tip, unit(tip, toward));
        auto triangle = vectest::StraightPath(0, {tagDPOINT(c[0]), tagDPOINT(c[1]), tagDPOINT(c[2]), tagDPOINT(c[0])});
        triangle->Closed = triangle->Fill = true;
        triangle->PenWidth = line->PenWidth;
        triangle->FillColor = triangle->PenColor = line->PenColor;
        return triangle;
    };
    part.push_back(head(anchors[0], anchors[1]));
    if (!startHeadOnly) part.push_back(head(anchors[3], anchors[2]));
    part.push_back(std::move(line));
    return part;
}

// Every picture of a part frames its arrow heads: the part draws as the
// same line with its heads drawn as triangles of their own does. They fell
// outside the box of what it draws, and were cut off or drawn smaller.
TEST(StyleFraming, EveryPictureOfAPartFramesItsArrowHeads) {
    for (const TFraming& f : kFramings) {
        TVecDataList arrowed = ArrowedPart(false, f.startHeadOnly), triangles = ArrowedPart(true, f.startHeadOnly);
        const QRect shown = InkBox(f.draw(arrowed)), expected = InkBox(f.draw(triangles));
        ASSERT_FALSE(expected.isEmpty()) << f.name;
        for (const auto& [got, want] : {std::pair{shown.left(), expected.left()}, {shown.top(), expected.top()},
                                       {shown.right(), expected.right()}, {shown.bottom(), expected.bottom()}})
            EXPECT_LE(std::abs(got - want), 1) << f.name << ": " << Edges(shown) << " against " << Edges(expected);
    }
}

// The style data editor's view frames a thick line's edges and its arrow
// heads by the one box it takes its corner and its scale from: nothing of
// the part reaches the view's edges. The corner came from a
// box widened for the line, the scale from the bare one, and a square's
// right and bottom edges and the heads below it were cut off.
TEST(StyleFraming, TheStyleDataViewShowsAThickLineAndItsArrowHeadsWhole) {
    struct TCase {
        const char* name;
        double width;   // of the square's line
        bool arrowed;   // a line with arrow heads below the square
    };
    const TCase cases[] = {{"a square of a 40-pixel line", 40, false},
                           {"a square of a 12-pixel line", 12, false},
                           {"arrow heads below a square", 2, true},
                           {"both", 40, true}};
    for (const TCase& c : cases) {
        TVecDataList part;
        // Larger than the view, so that it is shrunk to fit.
        auto square = vectest::StraightPath(0, {{100, 100}, {600, 100}, {600, 600}, {100, 600}, {100, 100}});
        square->Closed = true;
        square->PenWidth = c.width;
        part.push_back(std::move(square));
        if (c.arrowed) {
            auto line = vectest::StraightPath(0, {{120, 660}, {580, 660}});
            line->PenWidth = 10;
            line->SetArrowType(0, 1);
            line->StartCap->Both = true;
            part.push_back(std::move(line));
        }
        const QImage picture = kFramings[0].draw(part);
        const QRect ink = InkBox(picture);
        ASSERT_FALSE(ink.isEmpty()) << c.name;
        EXPECT_LT(ink.right(), picture.width() - 1) << c.name << ": cut at the right, " << Edges(ink);
        EXPECT_LT(ink.bottom(), picture.height() - 1) << c.name << ": cut at the bottom, " << Edges(ink);
        // Its left and top edges inside too, with the room the corner gives.
        EXPECT_GT(ink.left(), 0) << c.name << ": " << Edges(ink);
        EXPECT_GT(ink.top(), 0) << c.name << ": " << Edges(ink);
    }
}

// A printed cell is the box of what it draws, and lies in its place: the
// curve's top-left where the place begins, its size the box's.
TEST(StyleFraming, APrintedCellDrawsWhatItDrawsInItsPlace) {
    for (const double reach : {0.0, 400.0, 1000.0}) {
        TVecDataList part = Part(reach, false);
        const QRectF box = combi::PrintedCellBox(part);
        // Half a pixel a unit (80 dpi), the place at (30, 20) units.
        QImage page = White(200, 420);
        {
            QPainter painter(&page);
            combi::PrintCellIn(painter, part, box, 30, 20, 80);
        }
        const QRect ink = InkBox(page);
        // The pen (2 units wide) reaches half its width past the box.
        EXPECT_NEAR(ink.left(), 30 * 0.5, 1.5) << reach << ": " << Edges(ink);
        EXPECT_NEAR(ink.top(), 20 * 0.5, 1.5) << reach;
        EXPECT_NEAR(ink.right(), (30 + box.width()) * 0.5, 1.5) << reach;
        EXPECT_NEAR(ink.bottom(), (20 + box.height()) * 0.5, 1.5) << reach;
        TVecDataList stepped = Part(reach, true);
        EXPECT_EQ(box, combi::PrintedCellBox(stepped)) << reach;
    }
}

// What a cell measures (its size, the print's cells, a cell opened as a
// design) is what the part draws, while the combination lays its copies
// out by their points as before.
TEST(StyleFraming, TheStylesExtentIsWhatItDrawsAndItsCopiesKeepTheirPoints) {
    TVecDataList curved = Part(1000, false), stepped = Part(1000, true);
    EXPECT_EQ(combi::StyleExtent(curved, false), combi::StyleExtent(stepped, false));
    EXPECT_EQ(combi::StyleExtent(curved, true), combi::StyleExtent(stepped, true));
    TVecDataList copies;
    const TVecRect laid = combi::CopyStyleObjects(combi::AllOf(curved), copies);
    EXPECT_EQ(laid.top, -1000 + 100 - 6) << "the copies' box is not their points'";
}

} // namespace
