// A copy held under the pointer shows exactly what a click there lays down:
// the move and copy tool's Copy (F1) and the clipboard's Edit > Paste, at
// 100 % and zoomed in on a scrolled view, with the rulers shown or not.
// While it is held, the view at each
// design pixel shows the colour that pixel has once the click placed it: the
// copy where it lands, under the pointer, and the design around it, with no
// blank beside or behind it (the frame round the copy and the outline of the
// selection it came from aside).
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"

#include <algorithm>

namespace {

struct THeldCopyCase {
    const char* name;
    bool paste;          // Edit > Paste, else Ctrl+M and F1
    const char* zoom;    // the palette pop-up's zoom item
    int zoomIn, zoomOut;
    bool rulers;         // the rulers shown (the design window's Ruler button), else hidden
};

class HeldCopyShowsWhereItLands : public e2ecases::TDesignCase, public ::testing::WithParamInterface<THeldCopyCase> {};

TEST_P(HeldCopyShowsWhereItLands, TheViewWhileHeldIsTheDesignOnceClicked) {
    const THeldCopyCase c = GetParam();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QWidget* ruler = Find(ActiveDesign(), "Ruler");
    ASSERT_NE(ruler, nullptr);
    if (ruler->isVisible() != c.rulers) ClickChild(ActiveDesign(), "sbRuler");
    ASSERT_TRUE(WaitUntil([&] { return ruler->isVisible() == c.rulers; }, "the rulers shown or hidden"));
    PalettePopup({"Zoom1", c.zoom}, QPoint(100, 80));
    ASSERT_TRUE(WaitUntil([&] { return Canvas()->ZoomIn == c.zoomIn && Canvas()->ZoomOut == c.zoomOut; }, "the zoom"));
    SelectRectangle(30, 30, 69, 59);
    const int px = 100, py = 80;
    if (c.paste) {
        Menu({"Edit", "Copy"});
        Move(px, py);
        Menu({"Edit", "Paste"});
    } else {
        Key(Qt::Key_M, Qt::ControlModifier);
        ASSERT_TRUE(WaitForTool(toolMoveCopy));
        Move(px, py);
        Key(Qt::Key_F1);
    }
    Move(px + 1, py);
    Move(px, py);
    // The copy shows under the pointer once the held state began (a paste's on its turn of the loop).
    ASSERT_TRUE(WaitUntil([&] { return ShownAt(Shown(), px, py) != e2edesign::PatternColour(px, py); }, "the copy held"));
    const QImage held = Shown();
    Press(px, py);
    Release(px, py);

    // Where the copy landed: the pixels the click changed.
    int left = 320, top = 240, right = -1, bottom = -1;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (DesignColour(x, y) != e2edesign::PatternColour(x, y))
                left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    ASSERT_GE(right, left) << c.name << ": the click placed nothing";
    EXPECT_LE(std::abs((left + right) / 2 - px), 1) << c.name << ": the copy is not centred on the pointer";
    EXPECT_LE(std::abs((top + bottom) / 2 - py), 1) << c.name << ": the copy is not centred on the pointer";

    // Every design pixel the view shows, away from the frame round the copy
    // and from the outline of the selection it was taken from, which stands
    // while the copy is held.
    const auto nearEdge = [](int x, int y, int l, int t, int r, int b) {
        const bool nearX = x >= l - 2 && x <= r + 2, nearY = y >= t - 2 && y <= b + 2;
        return nearX && nearY && (x <= l + 1 || x >= r - 1 || y <= t + 1 || y >= b - 1);
    };
    const auto onFrame = [&](int x, int y) {
        return nearEdge(x, y, left, top, right, bottom) || nearEdge(x, y, 30, 30, 69, 59);
    };
    int compared = 0, wrong = 0;
    QPoint first;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const std::uint32_t shown = ShownAt(held, x, y);
            if (shown == 0xFFFFFFFFu || onFrame(x, y)) continue;
            ++compared;
            if (shown != DesignColour(x, y) && wrong++ == 0) first = QPoint(x, y);
        }
    EXPECT_GT(compared, (right - left) * (bottom - top)) << c.name << ": the view shows too little of the design";
    EXPECT_EQ(wrong, 0) << c.name << ": the held copy shows otherwise than it lands, first at " << first.x() << ", "
                        << first.y() << " (" << std::hex << ShownAt(held, first.x(), first.y()) << " shown, "
                        << DesignColour(first.x(), first.y()) << " placed)";
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, HeldCopyShowsWhereItLands,
    ::testing::Values(THeldCopyCase{"CopyAtOne", false, "Zoom11", 1, 1, true}, THeldCopyCase{"CopyAtTwo", false, "Zoom121", 2, 1, true},
                      THeldCopyCase{"CopyAtFour", false, "Zoom141", 4, 1, true}, THeldCopyCase{"PasteAtOne", true, "Zoom11", 1, 1, true},
                      THeldCopyCase{"PasteAtFour", true, "Zoom141", 4, 1, true},
                      THeldCopyCase{"CopyWithoutRulersAtTwo", false, "Zoom121", 2, 1, false},
                      THeldCopyCase{"PasteWithoutRulersAtOne", true, "Zoom11", 1, 1, false}),
    [](const ::testing::TestParamInfo<THeldCopyCase>& info) { return std::string(info.param.name); });

} // namespace
