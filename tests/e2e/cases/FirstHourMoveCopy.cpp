// No lost work with the move and copy tool in Copy mode, on the full-colour
// pattern: a rectangle selected, Ctrl+M, F1 (Copy), the copy placed by a
// click elsewhere, with each orientation (normal and the mirrors).
//  - The source keeps every pixel from the press on; the copy stands where
//    the click put it; nothing else changes.
//  - Ctrl+Z gives back the pattern, Ctrl+Y the picture with the copy exactly.
//  - A press on the source, a drag and a release carry the copy: it is
//    placed where the button comes up, the source untouched.
//  - Leaving the tool with a floating copy not yet placed leaves the design
//    exactly as it was.
#include "Harness.h"

#include "controls/SvLayerImage.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <vector>

namespace {

using e2edesign::TFixture;

constexpr int kX0 = 30, kY0 = 30, kX1 = 109, kY1 = 89;

class FirstHourMoveCopy : public e2e::TProgramTest {
protected:
    void SelectSource() {
        ClickPalette("sbWindow");
        ClickAt(kX0, kY0);
        Move((kX0 + kX1) / 2, (kY0 + kY1) / 2);
        Move(kX1, kY1);
        ClickAt(kX1, kY1);
        ClickPalette("sbWindow");
        ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "the selection"));
    }
    void StartCopying() {
        Key(Qt::Key_M, Qt::ControlModifier);
        ASSERT_TRUE(WaitForTool(toolMoveCopy));
        Move(150, 150);
        Key(Qt::Key_F1);
    }
    // Every pixel of the window's current layer, row by row.
    std::vector<std::uint32_t> Picture() {
        std::vector<std::uint32_t> all;
        TUnionBitmap* b = ActiveDesign()->Bitmap();
        for (int y = 0; y < b->Height; ++y)
            for (int x = 0; x < b->Width; ++x) all.push_back(DesignColour(x, y));
        return all;
    }
    std::vector<std::uint32_t> PatternPicture() {
        std::vector<std::uint32_t> all;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) all.push_back(e2edesign::PatternColour(x, y));
        return all;
    }
    // The first pixel where two pictures differ, as "x, y", or empty.
    static std::string FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
        if (a.size() != b.size()) return "sizes differ";
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return std::to_string(i % 320) + ", " + std::to_string(i / 320);
        return {};
    }
};

struct TOrientation {
    const char* name;  // also the case's name
    Qt::Key key;
    bool flipX, flipY;
};

class FirstHourCopyOrientation : public FirstHourMoveCopy, public ::testing::WithParamInterface<TOrientation> {};

// The copy expected of a placement centred on (cx, cy): each of its pixels
// the source's, in the chosen orientation; every other pixel the pattern's.
std::vector<std::uint32_t> CopiedPattern(const TOrientation& o, int cx, int cy) {
    const int w = kX1 + 1 - kX0, h = kY1 + 1 - kY0;
    const int left = cx - w / 2, top = cy - h / 2;
    std::vector<std::uint32_t> want;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool inCopy = x >= left && x < left + w && y >= top && y < top + h;
            const int sx = !inCopy ? x : o.flipX ? kX1 - (x - left) : kX0 + (x - left);
            const int sy = !inCopy ? y : o.flipY ? kY1 - (y - top) : kY0 + (y - top);
            want.push_back(e2edesign::PatternColour(sx, sy));
        }
    return want;
}

TEST_P(FirstHourCopyOrientation, TheSourceStaysAndUndoRedoIsExact) {
    const TOrientation o = GetParam();
    StartWith(TFixture::Pattern, "pattern.tfc");
    SelectSource();
    StartCopying();
    Key(o.key);
    const std::vector<std::uint32_t> pattern = PatternPicture();
    // A click away from the source places the copy there.
    Move(200, 160);
    Press(200, 160);
    Release(200, 160);
    Move(250, 200);
    const std::vector<std::uint32_t> copied = Picture();
    EXPECT_EQ(FirstDifference(copied, CopiedPattern(o, 200, 160)), "")
        << o.name << ": the copy, its source or the pixels around them are wrong";

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(FirstDifference(Picture(), pattern), "") << o.name << ": Ctrl+Z did not give back the pattern";
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(FirstDifference(Picture(), copied), "") << o.name << ": Ctrl+Y did not give back the copy";
}

// A press on the source, a drag and the release elsewhere carry the copy off
// its source: it stands where the button came up, the source keeps every
// pixel from the press on, and undo and redo give back each picture exactly.
TEST_P(FirstHourCopyOrientation, ACopyDraggedOffItsSourceLeavesTheSourceAndUndoesExactly) {
    const TOrientation o = GetParam();
    StartWith(TFixture::Pattern, "pattern.tfc");
    SelectSource();
    StartCopying();
    Key(o.key);
    const std::vector<std::uint32_t> pattern = PatternPicture();
    Move(70, 60);
    Press(70, 60);
    EXPECT_EQ(FirstDifference(Picture(), pattern), "") << o.name << ": the press changed the design";
    for (int i = 1; i <= 10; ++i) Move(70 + 13 * i, 60 + 10 * i, Qt::LeftButton);
    Release(200, 160);
    Move(250, 200);
    const std::vector<std::uint32_t> copied = Picture();
    EXPECT_EQ(FirstDifference(copied, CopiedPattern(o, 200, 160)), "")
        << o.name << ": the copy does not stand where the button came up, or its source changed";
    for (int round = 0; round < 2; ++round) {
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(FirstDifference(Picture(), pattern), "") << o.name << ": Ctrl+Z did not give back the pattern";
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(FirstDifference(Picture(), copied), "") << o.name << ": Ctrl+Y did not give back the copy";
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, FirstHourCopyOrientation,
                         ::testing::Values(TOrientation{"Normal", Qt::Key_1, false, false},
                                           TOrientation{"LeftRight", Qt::Key_2, true, false},
                                           TOrientation{"TopBottom", Qt::Key_3, false, true},
                                           TOrientation{"Both", Qt::Key_4, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstHourMoveCopy, LeavingTheToolWithAFloatingCopyRestoresExactly) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    SelectSource();
    StartCopying();
    Key(Qt::Key_3);
    Move(200, 160);
    Move(210, 170);
    // The draw tool's button: the tool ends without a placement.
    ClickPalette("sbDraw");
    Move(250, 200);
    EXPECT_EQ(FirstDifference(Picture(), PatternPicture()), "") << "leaving the tool changed the design";
}

} // namespace
