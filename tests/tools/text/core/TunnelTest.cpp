// Tunnel guides (the opposite line, even handles, the handle under the
// pointer, the B-spline's points) and the warp: the text frame's mapping
// back to the image, the guides' points at a text-frame x, and letters
// filling the band between straight guides.
#include "TextCanvasStub.h"

#include "tools/text/core/TunnelWarp.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(TunnelGuides, OppositeLineLiesOnTheSideOfTheLettersTops) {
    struct TCase {
        const char* name;
        QPoint start, end;
        double angle;
        QPoint moved;
    } cases[] = {{"left to right", {0, 100}, {60, 100}, 0, {0, -20}},
                 {"right to left", {60, 100}, {0, 100}, 0, {0, 20}},
                 {"downward", {50, 0}, {50, 60}, M_PI / 2, {20, 0}},
                 {"upward", {50, 60}, {50, 0}, M_PI / 2, {-20, 0}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTunnel t;
        EXPECT_DOUBLE_EQ(OppositeLine(t, c.start, c.end, 20), c.angle);
        EXPECT_EQ(t.OppStart, c.start + c.moved);
        EXPECT_EQ(t.OppEnd, c.end + c.moved);
    }
    // Oblique, up and to the right: the opposite line lies above and to the left.
    TTunnel t;
    const double a = OppositeLine(t, {0, 100}, {100, 0}, 20);
    EXPECT_NEAR(a, M_PI / 4, 1e-12);
    EXPECT_EQ(t.OppStart, QPoint(-14, 85));
}

TEST(TunnelGuides, HandlesAreLaidOutEvenlyAndFoundUnderThePointer) {
    TTunnel t;
    t.Count = 7;
    EvenHandles(t, {0, 100}, {60, 100}, OppositeLine(t, {0, 100}, {60, 100}, 30));
    for (int j = 0; j < 7; ++j) {
        EXPECT_EQ(t.Guides[0][std::size_t(j)], QPoint(10 * j, 100));
        EXPECT_EQ(t.Guides[1][std::size_t(j)], QPoint(10 * j, 70));
    }
    // A line narrower than the handle count: the inner handles go vertically towards the end.
    TTunnel steep;
    steep.Count = 7;
    EvenHandles(steep, {10, 0}, {13, 60}, OppositeLine(steep, {10, 0}, {13, 60}, 5));
    EXPECT_EQ(steep.Guides[0][1], QPoint(10, 10));
    EXPECT_EQ(steep.Guides[0][5], QPoint(10, 50));
    // The pointer within 5 pixels: the lower index first, guide 0 before guide 1.
    TTunnel close;
    close.Count = 5;
    close.Guides[0] = {QPoint(0, 0), QPoint(100, 100), QPoint(200, 0), QPoint(300, 0), QPoint(400, 0)};
    close.Guides[1] = {QPoint(103, 103), QPoint(98, 98), QPoint(200, 30), QPoint(300, 30), QPoint(400, 30)};
    ASSERT_TRUE(HitHandle(close, 101, 101));
    EXPECT_EQ(close.DragGuide, 1);
    EXPECT_EQ(close.DragIndex, 0);
    close.Guides[1][0] = QPoint(500, 500);
    ASSERT_TRUE(HitHandle(close, 101, 101));
    EXPECT_EQ(close.DragGuide, 0);
    EXPECT_EQ(close.DragIndex, 1);
    EXPECT_FALSE(HitHandle(close, 150, 50));
    EXPECT_EQ(close.DragIndex, 1);
    // A segment runs from one handle midpoint to the next.
    const TGuideRow row{QPoint(0, 0), QPoint(10, 20), QPoint(30, 20)};
    EXPECT_EQ(GuidePoint(row, 0, 0), QPoint(5, 10));
    EXPECT_EQ(GuidePoint(row, 0, 1), QPoint(20, 20));
    EXPECT_EQ(FixedTunnelEnd({10, 10}, {100, 10}, 50), QPoint(60, 10));
    EXPECT_EQ(FixedTunnelEnd({10, 10}, {10, 0}, 50), QPoint(10, -40));
}

TEST(TunnelWarp, TextFrameMapsBackToTheImage) {
    // Both ways truncate: a pixel comes back within 2 of itself, exactly
    // when the base line runs along an axis.
    for (double angle : {0.3, M_PI / 2, 2.0, M_PI, 4.0, 3 * M_PI / 2, 2 * M_PI}) {
        SCOPED_TRACE(angle);
        const TTextFrame frame{{50, 70}, angle};
        EXPECT_EQ(frame.ToText(50, 70), QPoint(0, 0));
        const bool axis = std::fabs(std::remainder(angle, M_PI / 2)) < 1e-12;
        for (int y = 0; y < 140; y += 13)
            for (int x = 0; x < 140; x += 11) {
                const QPoint t = frame.ToText(x, y);
                const QPoint back = frame.ToImage(t.x(), t.y());
                EXPECT_LE(std::abs(back.x() - x), axis ? 0 : 2) << x << "," << y;
                EXPECT_LE(std::abs(back.y() - y), axis ? 0 : 2) << x << "," << y;
            }
    }
    EXPECT_NEAR(TunnelBaseAngle({0, 0}, {10, 0}), 2 * M_PI, 1e-12);
    EXPECT_NEAR(TunnelBaseAngle({10, 0}, {0, 0}), M_PI, 1e-12);
    EXPECT_NEAR(TunnelBaseAngle({0, 0}, {0, 10}), M_PI / 2, 1e-12);
    EXPECT_NEAR(TunnelBaseAngle({0, 10}, {0, 0}), 3 * M_PI / 2, 1e-12);
}

TEST(TunnelWarp, GuidePointsAtAnXOnCurvesAndTheirExtensions) {
    TTunnel t;
    t.Count = 5;
    t.Guides[0] = {QPoint(0, 0), QPoint(40, 0), QPoint(80, 40), QPoint(120, 0), QPoint(160, 0)};
    t.Guides[1] = {QPoint(0, -50), QPoint(40, -50), QPoint(80, -50), QPoint(120, -50), QPoint(160, -50)};
    const TLocalTunnel local = LocalTunnel(t, TTextFrame{{0, 0}, 2 * M_PI});
    EXPECT_EQ(local.Starts[0], QPoint(20, 0));
    EXPECT_EQ(local.Ends[0], QPoint(140, 0));
    // On the curve: the bump's top under the middle handle.
    EXPECT_EQ(LocalGuideAt(local, 0, 80).value(), QPoint(80, 30));
    EXPECT_EQ(LocalGuideAt(local, 1, 77).value().y(), -50);
    // Beyond the ends: the straight line through the end handle.
    EXPECT_EQ(LocalGuideAt(local, 0, 5).value(), QPoint(5, 0));
    EXPECT_EQ(LocalGuideAt(local, 0, 150).value(), QPoint(150, 0));
    // A guide doubled back in x still gives a point.
    TTunnel back = t;
    back.Guides[0][2] = QPoint(30, 40);
    const TLocalTunnel doubled = LocalTunnel(back, TTextFrame{{0, 0}, 2 * M_PI});
    EXPECT_TRUE(LocalGuideAt(doubled, 0, 60));
    // An end handle straight above the end: the extension stays level.
    TTunnel upright = t;
    upright.Guides[0][0] = QPoint(20, -30);
    upright.Guides[0][1] = QPoint(20, 30);
    const TLocalTunnel level = LocalTunnel(upright, TTextFrame{{0, 0}, 2 * M_PI});
    EXPECT_EQ(LocalGuideAt(level, 0, 0).value().y(), level.Starts[0].y());
}

TEST(TunnelWarp, LettersFillTheBandBetweenStraightGuides) {
    const TGlyphRenderer renderer(TestFont(60));
    TTunnel t;
    t.Count = 7;
    const QPoint start(20, 150), end(280, 150);
    const int h = 60;
    EvenHandles(t, start, end, OppositeLine(t, start, end, h));
    TMemoryTextCanvas canvas(300, 200);
    TGlyphList list = FreshGlyphListOf("HI");
    ASSERT_EQ(WriteTunnelText(list, t, start, end, 4, h, 8, renderer, canvas), 0u);
    const QRect box = canvas.Box(8);
    ASSERT_FALSE(box.isEmpty());
    // Everything between the guides; the letters' height scaled by 1/1.2.
    EXPECT_GE(box.top(), 150 - h);
    EXPECT_LE(box.bottom(), 150);
    TTextGlyph upright;
    upright.Code = 'H';
    ASSERT_TRUE(renderer.Render(upright, 0));
    EXPECT_NEAR(box.height(), upright.Metrics.BlackBoxY / 1.2, 2.0);
    EXPECT_NEAR(box.bottom(), 150 - h * 0.2 / 1.2, 2.0);  // the baseline a sixth of the band up
    // Each column of the H keeps its text-frame width: no holes in its stems.
    int holes = 0;
    for (int y = box.top() + 2; y < box.bottom() - 2; ++y)
        holes += canvas.At(box.left() + 1, y) != 8;
    EXPECT_EQ(holes, 0);
    // Where the guides meet nothing is written.
    TTunnel flat = t;
    flat.Guides[1] = flat.Guides[0];
    TMemoryTextCanvas none(300, 200);
    TGlyphList again = FreshGlyphListOf("HI");
    ASSERT_EQ(WriteTunnelText(again, flat, start, end, 4, h, 8, renderer, none), 0u);
    EXPECT_EQ(none.Count(8), 0);
}
