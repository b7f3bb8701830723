// The scratch and stitch tools driven as a user drives them on the
// full-colour pattern design, each started from the palette's pop-up on the
// design; the saved designs' pixels checked for the strokes' directions and
// the stitch lines' patterns.
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"

#include <QFile>
#include <vector>

namespace {

using e2edesign::PatternColour;

class ScratchStitch : public e2ecases::TDesignCase {};

// Every changed pixel takes a colour of the pattern at most two pixels along
// the stroke's direction, and many changed.
::testing::AssertionResult Strokes(const e2edesign::TDesignPixels& saved, bool horizontal) {
    if (saved.width != 320 || saved.height != 240) return ::testing::AssertionFailure() << "the saved design is not 320 x 240";
    int changed = 0, bad = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const std::uint32_t got = saved.Colour(x, y);
            if (got == PatternColour(x, y)) continue;
            ++changed;
            bool near = false;
            for (int d : {-2, -1, 1, 2}) {
                const int along = horizontal ? x + d : y + d;
                if (along < 0 || along >= (horizontal ? 320 : 240)) continue;
                near |= got == (horizontal ? PatternColour(x + d, y) : PatternColour(x, y + d));
            }
            bad += !near;
        }
    if (bad) return ::testing::AssertionFailure() << bad << " of " << changed << " changed pixels are not strokes along the "
                                                  << (horizontal ? "rows" : "columns");
    if (changed < 320 * 240 / 20) return ::testing::AssertionFailure() << "only " << changed << " pixels changed";
    return ::testing::AssertionSuccess();
}

// Enter in the design window runs the effect with the fresh settings (angle
// 0); the angle box set to 90 and the window's button: vertical strokes.
// Ending the tool writes Scratch.ini with the angle.
TEST_F(ScratchStitch, ScratchStrokesFollowTheAngleAndTheAngleIsKept) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const auto start = [this] {
        PalettePopup({"Scratch1"}, QPoint(150, 120));
        return WaitForTool(QStringLiteral("ScratchForm"));
    };
    ASSERT_NE(start(), nullptr);
    ClickAt(150, 120);
    Key(Qt::Key_Return);
    EXPECT_TRUE(Strokes(SaveAndRead("scratched.tfc"), true));

    // The first run undone, so the second shows on the pattern alone; the
    // tool started again when the save ended it.
    Key(Qt::Key_Z, Qt::ControlModifier);
    QWidget* window = ToolShown("ScratchForm");
    if (!window) window = start();
    ASSERT_NE(window, nullptr);
    QWidget* angle = Find(window, "RxAngle");
    ASSERT_NE(angle, nullptr);
    Click(angle);
    KeyTo(angle, Qt::Key_A, Qt::ControlModifier);
    Type(angle, "90");
    KeyTo(angle, Qt::Key_Tab);
    ClickChild(window, "sbWarp");
    EXPECT_TRUE(Strokes(SaveAndRead("vertical.tfc"), false));

    // Ended by the pop-up's Scratch once more (when the save did not end it).
    if (ToolShown("ScratchForm")) PalettePopup({"Scratch1"}, QPoint(150, 120));
    const QString ini = ToolSettingsPath("Scratch.ini");
    ASSERT_TRUE(WaitForFile(ini));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\nAngle=90")) << "Scratch.ini does not hold the angle";
}

// The saved rows of a stitched copy of the pattern: the ink a row holds,
// in runs (gaps of two allowed for the pattern's black diagonal).
class Inked {
public:
    explicit Inked(const e2edesign::TDesignPixels& saved) : saved_(saved) {}
    std::vector<int> Row(int y) const {
        std::vector<int> xs;
        for (int x = 0; x < 320; ++x)
            if (saved_.Colour(x, y) != PatternColour(x, y)) xs.push_back(x);
        return xs;
    }
    std::vector<std::pair<int, int>> Runs(int y) const {
        std::vector<std::pair<int, int>> out;
        for (int x : Row(y)) {
            if (!out.empty() && x <= out.back().second + 2) out.back().second = x;
            else out.emplace_back(x, x);
        }
        return out;
    }
    bool Near(int x, int y, int d) const {
        for (int j = std::max(0, y - d); j < std::min(240, y + d + 1); ++j)
            for (int i = std::max(0, x - d); i < std::min(320, x + d + 1); ++i)
                if (saved_.Colour(i, j) != PatternColour(i, j)) return true;
        return false;
    }

private:
    const e2edesign::TDesignPixels& saved_;
};

// With a Stitch.ini of an earlier use (Line1 dashes, the centre a zigzag,
// Line3 crosses, 5 pen widths apart): a segment placed with two presses and X,
// then the draw-type combo's Curve chosen by the wheel and a curve stitched by
// its start, end and bend.
TEST_F(ScratchStitch, AStitchedSegmentAndCurveInTheirPatterns) {
    WriteToolSettings("Stitch.ini", "[Space]\nFirst=3\nSecond=3\n[Kind]\nLine1=0\nLine2=1\nLine3=3\n[Value]\n"
                                    "Dot[0]=3\nGap[0]=1\nDot[1]=8\nGap[1]=3\nDot[2]=3\nGap[2]=1\n[DrawType]\nFirst=0\nSecond=0\n");
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    PalettePopup({"Stitch1"}, QPoint(150, 120));
    QWidget* window = WaitForTool(QStringLiteral("StitchForm"));
    ASSERT_NE(window, nullptr);
    // A straight segment: the start, a move that shows the preview, the end; X ends the stroke.
    ClickAt(30, 50);
    Move(200, 50);
    Move(290, 50);
    ClickAt(290, 50);
    Key(Qt::Key_X);
    QWidget* shape = Find(window, "rzcbDrawtype2");
    ASSERT_NE(shape, nullptr);
    Wheel(shape, -1);
    // The start, the end, the bend, with a move before it that shows the curve.
    ClickAt(30, 230);
    ClickAt(290, 230);
    Move(150, 170);
    Move(160, 160);
    ClickAt(160, 160);
    Key(Qt::Key_X);

    const e2edesign::TDesignPixels saved = SaveAndRead("stitched.tfc");
    ASSERT_EQ(saved.width, 320);
    const Inked ink(saved);
    // The pen is 12 pixels wide. The segment along row 50: Line1 (dashes of 3
    // and 1 pen widths) 36 pixels above it, Line3 (crosses) 36 below, the
    // centre a zigzag whose corners lie 12 pixels to either side.
    const auto dashes = ink.Runs(14);
    EXPECT_TRUE(dashes.size() >= 4 && dashes.size() <= 7) << dashes.size() << " dashes on row 14";
    for (std::size_t i = 0; i + 1 < dashes.size(); ++i) {
        const int length = dashes[i].second - dashes[i].first + 1;
        EXPECT_TRUE(length >= 30 && length <= 42) << "a dash of " << length << " on row 14";
    }
    std::vector<std::pair<double, char>> corners;
    for (auto [a, b] : ink.Runs(39)) corners.emplace_back((a + b) / 2.0, 't');
    for (auto [a, b] : ink.Runs(61)) corners.emplace_back((a + b) / 2.0, 'b');
    std::sort(corners.begin(), corners.end());
    std::string sides;
    for (auto [at, side] : corners) sides += side;
    EXPECT_GE(ink.Runs(39).size(), 2u);
    EXPECT_GE(ink.Runs(61).size(), 2u);
    EXPECT_EQ(sides.find("tt"), std::string::npos) << "the zigzag corners do not alternate: " << sides;
    EXPECT_EQ(sides.find("bb"), std::string::npos) << "the zigzag corners do not alternate: " << sides;
    const auto crosses = ink.Runs(86), arms = ink.Runs(73);
    EXPECT_GE(crosses.size(), 4u) << "row 86 holds no crosses";
    EXPECT_GE(arms.size() + 2, 2 * crosses.size()) << "row 73 holds too few arms for the crosses";
    EXPECT_TRUE(ink.Row(26).empty()) << "row 26 between Line1 and the zigzag changed";
    // The curve from (30, 230) through the bend (160, 160) to (290, 230):
    // the centre by the bend and by the parabola, Line1 outside the bend,
    // Line3 inside it, nothing on the chord.
    struct TPlace { const char* what; int x, y, d; bool stitched; };
    for (const TPlace& p : {TPlace{"the centre line at the bend", 160, 160, 14, true},
                            TPlace{"the centre line by the curve", 95, 178, 20, true},
                            TPlace{"the centre line by the curve", 225, 178, 20, true},
                            TPlace{"Line1 outside the bend", 160, 124, 14, true},
                            TPlace{"Line3 inside the bend", 160, 196, 14, true}, TPlace{"the chord", 160, 232, 6, false}})
        EXPECT_EQ(ink.Near(p.x, p.y, p.d), p.stitched) << p.what << " at " << p.x << ", " << p.y;
}

// The continuous draw type chains its segments: each press after the first
// ends a segment and starts the next where it ended. A plain centre line
// (Line1 and Line3 none) along row 50, then down column 290: the corner's
// two legs are stitched, the diagonal from the chain's first point to its
// last is not.
TEST_F(ScratchStitch, AContinuousChainStartsEachSegmentWhereTheLastEnded) {
    WriteToolSettings("Stitch.ini", "[Kind]\nLine1=5\nLine2=4\nLine3=5\n[DrawType]\nFirst=0\nSecond=0\n");
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    PalettePopup({"Stitch1"}, QPoint(150, 120));
    ASSERT_NE(WaitForTool(QStringLiteral("StitchForm")), nullptr);
    ClickAt(30, 50);
    Move(200, 50);
    Move(290, 50);
    ClickAt(290, 50);
    Move(290, 150);
    Move(290, 200);
    ClickAt(290, 200);
    Key(Qt::Key_X);

    const e2edesign::TDesignPixels saved = SaveAndRead("chained.tfc");
    ASSERT_EQ(saved.width, 320);
    const Inked ink(saved);
    struct TPlace { const char* what; int x, y; bool stitched; };
    for (const TPlace& p : {TPlace{"the first segment along row 50", 100, 50, true}, TPlace{"the first segment along row 50", 220, 50, true},
                            TPlace{"the second segment down column 290", 290, 100, true},
                            TPlace{"the second segment down column 290", 290, 170, true},
                            TPlace{"the diagonal from the chain's first point to its last", 160, 125, false},
                            TPlace{"the diagonal from the chain's first point to its last", 95, 88, false}})
        EXPECT_EQ(ink.Near(p.x, p.y, 4), p.stitched) << p.what << " at " << p.x << ", " << p.y;
}

} // namespace
