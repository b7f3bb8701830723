// The style windows' canvases: the marks of the selected objects in the
// style data editor's views, and where the combination result canvas puts
// a result and at which scale.
#include "vector/core/render/VecEditMarks.h"
#include "vector/core/render/VecStyleCanvas.h"

#include "image/SelvanBitmap.h"
#include "vector/core/geometry/TextFixtures.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr platform::COLORREF kMark = 0xFFFF00;  // cyan

std::unique_ptr<TVecData> Path(std::vector<tagDPOINT> points, bool closed) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    o->Count = std::int32_t((points.size() - 1) / 3);
    o->Points = std::move(points);
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->Closed = closed;
    o->Selected = true;
    o->CalcBoundRect();
    return o;
}

void Choose(TVecData& o, std::size_t point) { o.PointFlags[point / 8] |= std::uint8_t(1u << (point % 8)); }

QImage Marks(TVecDataList& objects) {
    QImage picture(240, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PaintStyleDataMarks(painter, objects, TVecView{}, kMark);
    return picture;
}

bool Marked(const QImage& picture, int x, int y) { return picture.pixelColor(x, y) == QColor(0, 255, 255); }
// The leftmost pixel of the 7-pixel round mark about (x, y), and its rightmost.
bool RoundMark(const QImage& picture, int x, int y) { return Marked(picture, x - 3, y) && Marked(picture, x + 3, y); }

int MarkedCount(const QImage& picture) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) n += Marked(picture, x, y);
    return n;
}

// Two segments whose handles stand off the line of the nodes:
// nodes (20, 100), (80, 100), (140, 100); handles above and below.
std::vector<tagDPOINT> TwoSegments() {
    return {{20, 100}, {40, 60}, {60, 140}, {80, 100}, {100, 60}, {120, 140}, {140, 100}};
}

} // namespace

TEST(StyleDataMarks, ANodeChosenOnAPathShowsItsHandles) {
    TVecDataList objects;
    objects.push_back(Path(TwoSegments(), false));
    Choose(*objects[0], 3);
    const QImage picture = Marks(objects);
    for (const int x : {20, 80, 140}) EXPECT_TRUE(RoundMark(picture, x, 100)) << "node at " << x;
    // The square's right side, inside the round mark.
    EXPECT_TRUE(Marked(picture, 82, 101)) << "the chosen node's square";
    EXPECT_FALSE(Marked(picture, 22, 101)) << "an unchosen node has none";
    EXPECT_FALSE(Marked(picture, 142, 101)) << "an unchosen node has none";
    EXPECT_TRUE(RoundMark(picture, 60, 140)) << "the handle before";
    EXPECT_TRUE(RoundMark(picture, 100, 60)) << "the handle after";
    EXPECT_TRUE(Marked(picture, 70, 120)) << "the line from the node to its handle";
    EXPECT_FALSE(RoundMark(picture, 40, 60)) << "the first node is not chosen";
    EXPECT_FALSE(RoundMark(picture, 120, 140)) << "nor the last";
    EXPECT_TRUE(RoundMark(picture, 80, 100)) << "the centre of the bounds";

    objects[0]->Selected = false;
    EXPECT_EQ(MarkedCount(Marks(objects)), 0) << "a deselected path shows no mark";
}

// The first and the last node of a closed path are one node: choosing it
// shows the handle before the end and the handle after the start.
TEST(StyleDataMarks, TheFirstNodeOfAClosedPathShowsBothItsHandles) {
    std::vector<tagDPOINT> ring = TwoSegments();
    ring.back() = ring.front();
    ring[4] = {100, 160};
    ring[5] = {40, 160};
    TVecDataList objects;
    objects.push_back(Path(ring, true));
    Choose(*objects[0], 0);
    const QImage picture = Marks(objects);
    EXPECT_TRUE(RoundMark(picture, 40, 60)) << "the handle after the start";
    EXPECT_TRUE(RoundMark(picture, 40, 160)) << "the handle before the end";
    EXPECT_FALSE(RoundMark(picture, 100, 160)) << "a handle of another node";
}

// Any object but a path, polygon or text box: its frame and round marks on
// the four corners and the centre; a single-line text's frame is widened
// sideways by its turn.
TEST(StyleDataMarks, OtherObjectsShowAFrameWithFiveRoundMarks) {
    struct TCase {
        std::int8_t kind;
        std::int32_t escapement;  // tenths of a degree
        int left, right;          // the frame drawn
    };
    for (const TCase& c : {TCase{2, 0, 40, 120}, TCase{3, 0, 40, 120}, TCase{4, 450, 25, 134}}) {
        SCOPED_TRACE(int(c.kind));
        TVecDataList objects;
        auto o = std::make_unique<TVecData>(0);
        o->Kind = c.kind;
        o->Bounds = {40, 40, 120, 100};
        o->Font.lfEscapement = c.escapement;
        o->Font.lfHeight = 20;  // sin 45 degrees x 20 = 14.1
        o->Selected = true;
        objects.push_back(std::move(o));
        const QImage picture = Marks(objects);
        for (const QPoint corner : {QPoint(c.left, 40), QPoint(c.right, 40), QPoint(c.left, 100), QPoint(c.right, 100)})
            EXPECT_TRUE(RoundMark(picture, corner.x(), corner.y())) << corner.x() << ", " << corner.y();
        EXPECT_TRUE(RoundMark(picture, (c.left + c.right) / 2, 70)) << "the centre";
        EXPECT_TRUE(Marked(picture, (c.left + c.right) / 2, 40)) << "the frame's top";
        EXPECT_TRUE(Marked(picture, c.right - 1, 70)) << "the frame's right side, inside the right bound";
    }
}

// The scale a result is drawn at: the given one as it is, or fitted at
// 95 % of the narrower side and kept between 0.5 and 1.0.
TEST(ResultCanvas, TheScaleFitsTheResultOrIsTheGivenOne) {
    struct TCase {
        double width, height;  // of the objects
        double canvas, given, scale;
    };
    for (const TCase& c : {TCase{400, 200, 200, 0.0, 0.5},      // 0.475 raised
                           TCase{400, 200, 1000, 0.0, 1.0},     // 2.375 lowered
                           TCase{400, 200, 300, 0.0, 300.0 / 400 * 0.95},
                           TCase{200, 800, 700, 0.0, 700.0 / 800 * 0.95},
                           TCase{400, 200, 200, 3.0, 3.0}}) {
        TVecDataList objects;
        objects.push_back(Path({{100, 50}, {100, 50}, {100 + c.width, 50 + c.height}, {100 + c.width, 50 + c.height}},
                               false));
        EXPECT_DOUBLE_EQ(FitResultCanvas(objects, c.canvas, c.canvas, -1, c.given).scale, c.scale)
            << c.width << " x " << c.height << " on " << c.canvas << ", given " << c.given;
    }
}

// The objects' joint bounds, recomputed from their points, are centred on
// the canvas (whole pixels rounded); only the chosen window's objects count.
TEST(ResultCanvas, TheJointBoundsAreCentredOnTheCanvas) {
    TVecDataList objects;
    objects.push_back(Path({{100, 40}, {100, 40}, {301, 141}, {301, 141}}, false));
    objects.push_back(Path({{-500, -500}, {-500, -500}, {-400, -400}, {-400, -400}}, false));
    objects[0]->Bounds = {0, 0, 1, 1};  // stale: recomputed first
    objects[1]->SetWindowNumber(7);
    const TResultCanvasFit fit = FitResultCanvas(objects, 300, 200, 0, 1.0);
    EXPECT_EQ(objects[0]->Bounds.right, 301);
    EXPECT_EQ(fit.centreX, 200);  // (100 + 301) / 2, truncated
    EXPECT_EQ(fit.centreY, 90);
    const QTransform map = fit.View(300, 200).ImageToDevice();
    EXPECT_EQ(map.map(QPointF(200, 90)), QPointF(150.5, 100.5));
    EXPECT_EQ(map.map(QPointF(100, 40)), QPointF(50.5, 50.5));
}

// A motif's bounds grow on every side by the half diagonal of its
// children's joint bounds: a copy may turn any way along the path.
TEST(ResultCanvas, AMotifGrowsByItsChildrensHalfDiagonal) {
    TVecDataList objects;
    objects.push_back(Path({{100, 100}, {100, 100}, {200, 100}, {200, 100}}, false));
    objects[0]->Children = std::make_unique<TVecDataList>();
    objects[0]->Children->push_back(Path({{0, 0}, {0, 0}, {60, 80}, {60, 80}}, false));
    objects[0]->MotiveWidth = objects[0]->MotiveHeight = 500;  // not what the canvas grows by
    FitResultCanvas(objects, 100, 100, -1, 0.0);
    const TVecRect b = objects[0]->Bounds;
    EXPECT_EQ(b.left, 50);
    EXPECT_EQ(b.top, 50);
    EXPECT_EQ(b.right, 250);
    EXPECT_EQ(b.bottom, 150);
}

// A result's stored ellipse and rectangle are drawn in the boxes they have
// and frame the result by them: their boxes are not worked out again from
// points they do not draw by.
TEST(ResultCanvas, AStoredEllipseOrRectangleKeepsItsBoxAndIsCentred) {
    for (const std::int8_t kind : {2, 3}) {
        TVecDataList objects;
        auto shape = std::make_unique<TVecData>(0);
        shape->Kind = kind;
        shape->Bounds = {100, 40, 300, 140};
        shape->Fill = true;
        shape->FillColor = 0x0000FF;
        objects.push_back(std::move(shape));
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        DrawResultCanvas(painter, objects, 300, 200, -1, 1.0);
        painter.end();
        EXPECT_EQ(objects[0]->Bounds, (TVecRect{100, 40, 300, 140})) << int(kind);
        const TResultCanvasFit fit = FitResultCanvas(objects, 300, 200, -1, 1.0);
        EXPECT_EQ(fit.centreX, 200) << int(kind);
        EXPECT_EQ(fit.centreY, 90) << int(kind);
        EXPECT_EQ(picture.pixelColor(150, 100), QColor(255, 0, 0)) << int(kind) << ": the shape is not drawn";
    }
}

// The style data editor's views smooth every object, whatever its own
// switch, and show a pattern-filled object as its outline alone.
TEST(StyleDataCanvas, EveryObjectIsSmoothedAndAPatternFillShowsNoFill) {
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TVecDataList objects;
    // A diagonal line that asks to be drawn unsmoothed.
    objects.push_back(Path({{10, 10}, {10, 10}, {190, 60}, {190, 60}}, false));
    objects[0]->Antialias = false;
    objects[0]->PenWidth = 1;
    objects[0]->Selected = false;
    // A closed, filled square with a pattern fill.
    objects.push_back(Path({{50, 100}, {50, 100}, {150, 100}, {150, 100}, {150, 100}, {150, 190}, {150, 190},
                            {150, 190}, {50, 190}, {50, 190}, {50, 190}, {50, 100}, {50, 100}},
                           true));
    objects[1]->Fill = objects[1]->PatternFill = true;
    objects[1]->FillColor = 0x0000FF;
    objects[1]->PenWidth = 1;
    objects[1]->Selected = false;
    {
        QPainter painter(&picture);
        DrawStyleDataCanvas(painter, objects, 0, 0, 1.0, kMark);
    }
    int partly = 0;
    for (int x = 10; x < 190; ++x)
        for (int y = 5; y < 65; ++y) {
            const int g = qGray(picture.pixel(x, y));
            partly += g > 20 && g < 235;
        }
    EXPECT_GT(partly, 100) << "the line's edge pixels are blended";
    EXPECT_EQ(picture.pixelColor(100, 150), QColor(Qt::white)) << "no fill inside the pattern-filled square";
    EXPECT_LT(qGray(picture.pixel(100, 100)), 128) << "its outline";
}

// The result canvas draws a line's arrow head at its start only, even when
// the arrow is set for both ends.
TEST(ResultCanvas, AnArrowShowsAtTheStartOnly) {
    TVecDataList objects;
    objects.push_back(Path({{50, 100}, {50, 100}, {250, 100}, {250, 100}}, false));
    TVecData& line = *objects[0];
    line.Selected = false;
    line.PenWidth = 2;
    line.SetArrowType(0, 1);
    ASSERT_TRUE(line.StartCap);
    line.StartCap->Filled = true;
    line.StartCap->Both = true;
    line.StartCap->WidthScale = 1.0;
    line.StartCap->Width = line.StartCap->Height = 6.0;
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        DrawResultCanvas(painter, objects, 300, 200, -1, 1.0);
    }
    // Dark pixels beside the line (more than 2 pixels off it) near each end.
    const auto beside = [&](int x0, int x1) {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            for (int y = 80; y <= 120; ++y) n += std::abs(y - 100) > 2 && qGray(picture.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(beside(50, 65), 10) << "the head at the start";
    EXPECT_EQ(beside(236, 251), 0) << "none at the end";
}

// The style data editor's views place a text box by their scale but draw
// its words at their stored size.
TEST(StyleDataCanvas, ATextBoxKeepsItsSizeAtEveryScale) {
    const auto inked = [](double scale) {
        TVecDataList objects;
        objects.push_back(texttest::Box(u"HHHH", 40, 60));
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            DrawStyleDataCanvas(painter, objects, 0, 0, scale, kMark);
        }
        QRect r;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect plain = inked(1.0);
    ASSERT_FALSE(plain.isEmpty());
    for (const double scale : {0.5, 2.0}) {
        const QRect r = inked(scale);
        EXPECT_NEAR(r.width(), plain.width(), 1) << scale;
        EXPECT_NEAR(r.height(), plain.height(), 1) << scale;
        // The box's corner moves with the view.
        EXPECT_NEAR(r.left(), plain.left() + 40 * (scale - 1), 1) << scale;
    }
}

namespace {

// The result canvas fills a pattern-filled square with the object's own
// picture, 4 x 4 pixels red on the left and blue on the right, in tiles at
// the picture's size from the square's top left corner on the canvas.
TEST(ResultCanvas, APatternFilledObjectShowsItsOwnPictureInTiles) {
    TVecDataList objects;
    objects.push_back(Path({{40, 40}, {40, 40}, {100, 40}, {100, 40}, {100, 40}, {100, 100}, {100, 100},
                            {100, 100}, {40, 100}, {40, 100}, {40, 100}, {40, 40}, {40, 40}},
                           true));
    TVecData& square = *objects[0];
    square.Selected = false;
    square.PenWidth = 0;
    square.PatternFill = true;
    square.ObjectBitmap = std::make_unique<TSelvanBitmap>();
    ASSERT_TRUE(square.ObjectBitmap->Create(4, 4, 24, nullptr));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = square.ObjectBitmap->PixelRow(y) + 3 * x;  // blue, green, red
            p[0] = x < 2 ? 0 : 255, p[1] = 0, p[2] = x < 2 ? 255 : 0;
        }
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        DrawResultCanvas(painter, objects, 300, 200, -1, 1.0);
    }
    // At scale 1 the square's centre (70, 70) lies on the canvas's (150, 100): its corner at (120, 70).
    const int left = 120, top = 70;
    for (int dx : {1, 5, 9, 33}) EXPECT_EQ(picture.pixelColor(left + dx, top + 2), QColor(Qt::red)) << dx;
    for (int dx : {2, 7, 30}) EXPECT_EQ(picture.pixelColor(left + dx, top + 3), QColor(Qt::blue)) << dx;
    EXPECT_EQ(picture.pixelColor(left - 3, top + 2), QColor(Qt::white)) << "the picture spills out of the square";
}

} // namespace
