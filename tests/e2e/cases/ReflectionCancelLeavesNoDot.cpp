// The mirror drawing given up: strokes and single clicks of the free pen
// while the reflection shows (on the working half, the mirror half and the
// axis itself, at 100 % and zoomed in, of the whole layer or of a selection
// standing), then the reflection tool's Cancel.
// The design's pixels are the pattern again, and so is every pixel the view
// shows, away from the frame of the source Cancel selects and the pen's
// cursor: no dot is left in the layer or on the screen.
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"

#include <QScrollBar>

#include <algorithm>

namespace {

struct TMirrorCancelCase {
    const char* name;
    const char* zoom;  // the palette pop-up's zoom item
    int zoomIn;
    bool selected;     // the source a selection, else the whole layer
};

// The selection a case reflects: the drawing's canvas is its size, the axis in its middle.
constexpr int kMirrorLeft = 60, kMirrorTop = 40, kMirrorRight = 259, kMirrorBottom = 199;

class ReflectionCancelLeavesNoDot : public e2ecases::TDesignCase, public ::testing::WithParamInterface<TMirrorCancelCase> {
protected:
    int PixelsOffThePattern() {
        int n = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) n += DesignColour(x, y) != e2edesign::PatternColour(x, y);
        return n;
    }
};

TEST_P(ReflectionCancelLeavesNoDot, StrokesAndDotsGoWithTheCancel) {
    const TMirrorCancelCase c = GetParam();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    PalettePopup({"Zoom1", c.zoom}, QPoint(100, 80));
    ASSERT_TRUE(WaitUntil([&] { return Canvas()->ZoomIn == c.zoomIn; }, "the zoom"));
    if (c.selected) {
        // Selected with the work-area tool, which its palette button then ends.
        SelectRectangle(kMirrorLeft, kMirrorTop, kMirrorRight, kMirrorBottom);
        ClickPalette("sbWindow");
        ASSERT_TRUE(WaitForTool(0));
    }
    ReflectionToolButton("rzRun");
    // The canvas is the working half (right) and its mirror, the axis in its
    // middle; a view narrower than it is scrolled by its bar to have the axis in its middle.
    const int width = c.selected ? kMirrorRight + 1 - kMirrorLeft : 320, axis = width / 2;
    const int seen = std::min(width, 320 / c.zoomIn), left = axis - seen / 2;
    if (seen < width) {
        ActiveDesign()->sbHorz->setValue(left);
        ASSERT_TRUE(WaitUntil([&] { return Canvas()->PositionX == left; }, "the view scrolled to the axis"));
    }
    const std::vector<QPoint> dots = {{left + seen / 4, 30}, {axis - 1, 60}, {axis, 90}, {left + 3 * seen / 4, 20}};
    for (const QPoint& p : dots) ClickAt(p.x(), p.y());
    Drag(QPoint(left + seen / 5, 100), QPoint(left + seen - 8, 110), 8);
    Drag(QPoint(axis + 1, 40), QPoint(axis + 1, 70), 4);
    const int drawn = PixelsOffThePattern();
    EXPECT_GT(drawn, 0) << c.name << ": the pen drew nothing during the reflection";

    ReflectionToolButton("rzCancel");
    EXPECT_EQ(PixelsOffThePattern(), 0) << c.name << ": the design keeps pixels drawn during the reflection";
    const QImage shown = Shown();
    int wrong = 0;
    QPoint first;
    const QPoint pointer(150, 150);  // the pop-up's press: the pen's cursor shows there
    // Cancel selects the source: its frame is left out.
    const QRect source = c.selected ? QRect(QPoint(kMirrorLeft, kMirrorTop), QPoint(kMirrorRight, kMirrorBottom)) : QRect(0, 0, 320, 240);
    const auto onFrame = [&](int x, int y) {
        return source.adjusted(-2, -2, 2, 2).contains(x, y) && !source.adjusted(2, 2, -2, -2).contains(x, y);
    };
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const std::uint32_t s = ShownAt(shown, x, y);
            if (s == 0xFFFFFFFFu || onFrame(x, y) || (std::abs(x - pointer.x()) <= 20 && std::abs(y - pointer.y()) <= 20)) continue;
            if (s != e2edesign::PatternColour(x, y) && wrong++ == 0) first = QPoint(x, y);
        }
    EXPECT_EQ(wrong, 0) << c.name << ": the view shows a pixel the Cancel took back, first at " << first.x() << ", " << first.y();
}

INSTANTIATE_TEST_SUITE_P(Zooms, ReflectionCancelLeavesNoDot,
                         ::testing::Values(TMirrorCancelCase{"AtOne", "Zoom11", 1, false}, TMirrorCancelCase{"AtTwo", "Zoom121", 2, false},
                                           TMirrorCancelCase{"AtFour", "Zoom141", 4, false},
                                           TMirrorCancelCase{"SelectionAtOne", "Zoom11", 1, true},
                                           TMirrorCancelCase{"SelectionAtTwo", "Zoom121", 2, true}),
                         [](const ::testing::TestParamInfo<TMirrorCancelCase>& info) { return std::string(info.param.name); });

} // namespace
