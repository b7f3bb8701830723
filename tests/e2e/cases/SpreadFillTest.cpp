// The spread fill driven as a user drives it: started from the palette's
// pop-up on the design, with the settings file an earlier use left; the
// grade's colours picked from the design by middle clicks, the spread laid by
// two presses; the saved design's pixels (indices on a 256-colour design)
// checked, and the design window's picture before and after Ctrl+Z.
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"

#include <set>

namespace {

using e2edesign::PatternColour;

class SpreadFill : public e2ecases::TDesignCase {
protected:
    QWidget* ToolWindow() { return Find(&Form(), "SpreadFillForm"); }
    // The palette's pop-up on the design: Spread Fill; its window shows.
    void StartFromPopup(QPoint at) {
        PalettePopup({"SpreadFill1"}, at);
        ASSERT_TRUE(WaitForTool(toolSpreadFill));
        ASSERT_TRUE(WaitUntil([this] { return ToolWindow() && ToolWindow()->isVisible(); }, "the spread fill's window"));
    }
    // The full-colour pattern, a rectangle selected with the work-area tool,
    // the settings written, the work-area tool ended by its palette button
    // (the selection stays) and the spread fill started.
    void SpreadOnSelection(const QByteArray& settings) {
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        SelectRectangle(x0, y0, x1, y1);
        WriteToolSettings("SpreadFill.ini", settings);
        ClickPalette("sbWindow");
        StartFromPopup(QPoint(150, 120));
    }
    // The changed pixels' bounds in a saved copy of the pattern; false when nothing changed.
    static bool ChangedBounds(const e2edesign::TDesignPixels& saved, QRect& bounds) {
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (saved.Colour(x, y) != PatternColour(x, y)) bounds |= QRect(x, y, 1, 1);
        return !bounds.isNull();
    }
    // The circular spread on the 256-colour squares, its grade two middle
    // clicks: the marks take entries 5 and 8 (squares (3, 0) and (6, 0)).
    void CircularOnSquaresWithTwoMarks() {
        WriteToolSettings("SpreadFill.ini", "[DrawType]\nType=1\n");
        StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
        StartFromPopup(QPoint(150, 150));
        ClickAt(112, 16, Qt::MiddleButton);
        ClickAt(208, 16, Qt::MiddleButton);
    }
    static constexpr int x0 = 80, y0 = 60, x1 = 240, y1 = 180;
};

// A circular ramp between two colours picked from a 256-colour design, over one square, and undone.
TEST_F(SpreadFill, ACircularRampBetweenTwoPickedColoursOverOneSquare) {
    CircularOnSquaresWithTwoMarks();
    // A press in square (1, 1), a move with the rubber band, a second press.
    ClickAt(36, 48);
    Move(50, 48);
    Move(60, 48);
    ClickAt(60, 48);
    Move(200, 200);
    const QImage shown = Shown();

    const e2edesign::TDesignPixels saved = SaveAndRead("spread.tex", true);
    ASSERT_EQ(saved.bits, 8);
    ASSERT_EQ(saved.palette.size(), 256u);
    // The ramp's two new entries, after the used colours, show the marks' colours.
    EXPECT_EQ(saved.palette[21], saved.palette[5]);
    EXPECT_EQ(saved.palette[22], saved.palette[8]);
    const auto square = [](int x, int y) { return 2 + (x / 32 + y / 32 * 10) % 19; };
    int near = 0, far = 0;
    // Every row of the square: the ramp's bands are dithered at random, and
    // the counts over the whole square keep the odds of a chance failure low.
    for (int y = 32; y < 64; ++y) {
        for (int x = 32; x < 64; ++x) {
            const int index = saved.Index(x, y);
            ASSERT_TRUE(index == 21 || index == 22) << "row " << y << " of the square holds " << index;
            const double d = std::hypot(x - 36, y - 48);
            if (d < 10) near += index == 22;
            else if (d > 20) far += index == 22;
        }
        for (int x = 0; x < 320; ++x)
            if (x < 32 || x >= 64) {
                ASSERT_EQ(saved.Index(x, y), square(x, y)) << "row " << y << " column " << x;
            }
    }
    // The farthest pixel from the centre (36, 48), (63, 32), lies in the last band's far end.
    EXPECT_EQ(saved.Index(63, 32), 22);
    EXPECT_LT(near * 3, far) << "entry 22 is not rarer near the centre than far from it";
    // Circular, not linear: in the columns about the centre, the square's top
    // and bottom rows (far from it) hold entry 22 clearly more often than the
    // rows level with it; a ramp along the presses' line would not tell rows apart.
    int ends = 0, level = 0;
    for (int x = 32; x < 44; ++x) {
        for (int y = 32; y < 38; ++y) ends += saved.Index(x, y) == 22;
        for (int y = 58; y < 64; ++y) ends += saved.Index(x, y) == 22;
        for (int y = 42; y < 54; ++y) level += saved.Index(x, y) == 22;
    }
    EXPECT_GT(ends * 2, level * 3) << "the ramp is not circular: " << ends << " of entry 22 far above and below, " << level
                                   << " level with the centre";
    for (int y : {31, 64})
        for (int x = 0; x < 320; ++x) ASSERT_EQ(saved.Index(x, y), square(x, y)) << "row " << y << " beside the square";

    // The design window showed the ramp's end colour, entry 8's, at the farthest pixel.
    EXPECT_EQ(ShownAt(shown, 63, 32), 0x08F738u);
    // Ctrl+Z brings the square's own colour back.
    Key(Qt::Key_Z, Qt::ControlModifier);
    std::vector<QPoint> inside;
    for (int x = 33; x < 63; x += 3)
        for (int y = 33; y < 63; y += 3) inside.emplace_back(x, y);
    EXPECT_TRUE(ShowsAt(inside, [](int, int) { return 0x0DF25Bu; })) << "undo did not bring the square back";
}

// The colours chosen for the spread (Select Color on, a block of two
// squares marked by two middle clicks, Select Color off) make its area: the
// ramp covers every pixel joined to the press whose colour is one of them,
// both squares, and nothing else.
TEST_F(SpreadFill, TheSpreadCoversTheColoursChosenForIt) {
    CircularOnSquaresWithTwoMarks();
    ClickChild(ToolWindow(), "rzcbSelectColor");
    // The block from (33, 33) to (95, 63), its right column and bottom row
    // left out: squares (1, 1) and (2, 1), nothing of their neighbours.
    ClickAt(33, 33, Qt::MiddleButton);
    ClickAt(95, 63, Qt::MiddleButton);
    ClickChild(ToolWindow(), "rzcbSelectColor");
    ClickAt(36, 48);
    Move(50, 48);
    ClickAt(60, 48);
    Move(200, 200);

    const e2edesign::TDesignPixels saved = SaveAndRead("chosen.tex", true);
    ASSERT_EQ(saved.bits, 8);
    const auto square = [](int x, int y) { return 2 + (x / 32 + y / 32 * 10) % 19; };
    // No other square of those colours touches the two: the area is theirs.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool inArea = y >= 32 && y < 64 && x >= 32 && x < 96;
            const int index = saved.Index(x, y);
            if (inArea) {
                ASSERT_TRUE(index == 21 || index == 22) << "pixel " << x << ", " << y << " of a chosen square holds " << index;
            } else {
                ASSERT_EQ(index, square(x, y)) << "pixel " << x << ", " << y << " outside the chosen squares";
            }
        }
}

// Colours chosen in the palette window while the spread fill is open join
// its grade as picks from the design do: the ramp's entries take them.
TEST_F(SpreadFill, ColoursChosenInThePaletteJoinTheGrade) {
    WriteToolSettings("SpreadFill.ini", "[DrawType]\nType=1\n");
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    StartFromPopup(QPoint(150, 150));
    ChooseInPaletteGrid(5);
    ChooseInPaletteGrid(8);
    ClickAt(36, 48);
    Move(60, 48);
    ClickAt(60, 48);
    const e2edesign::TDesignPixels saved = SaveAndRead("spread.tex", true);
    ASSERT_EQ(saved.palette.size(), 256u);
    EXPECT_EQ(saved.palette[21], saved.palette[5]);
    EXPECT_EQ(saved.palette[22], saved.palette[8]);
    EXPECT_TRUE(saved.Index(63, 32) == 21 || saved.Index(63, 32) == 22) << "the square holds the ramp";
}

// A linear ramp across a selection of a full-colour design, from the grade's first colour to its last.
TEST_F(SpreadFill, ALinearRampAcrossASelection) {
    SpreadOnSelection("[DrawType]\nType=0\n[TrackBar]\nMax=2\n[Gap]\n0=1\n[Color]\n0=0\n1=1\n");
    // The grade bar: two runs of 70 pixels, entry 0's and entry 1's colours.
    QWidget* grade = Find(ToolWindow(), "ImageGrade2");
    ASSERT_NE(grade, nullptr);
    const QImage bar = grade->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::uint32_t first = 0, last = 0;
    bool found = false;
    for (int y = 0; y < bar.height() && !found; ++y) {
        std::vector<std::pair<int, std::uint32_t>> runs;
        for (int x = 0; x < bar.width();) {
            int end = x;
            while (end + 1 < bar.width() && bar.pixel(end + 1, y) == bar.pixel(x, y)) ++end;
            runs.emplace_back(end - x + 1, bar.pixel(x, y) & 0xFFFFFF);
            x = end + 1;
        }
        for (std::size_t i = 0; i + 1 < runs.size() && !found; ++i)
            if (runs[i].first >= 69 && runs[i].first <= 71 && runs[i + 1].first >= 69 && runs[i + 1].first <= 71 &&
                runs[i].second != runs[i + 1].second)
                first = runs[i].second, last = runs[i + 1].second, found = true;
    }
    ASSERT_TRUE(found) << "the spread fill did not open with its grade";

    ClickAt(100, 120);
    Move(160, 120);
    Move(220, 120);
    ClickAt(220, 120);
    LeaveCanvas();
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    const e2edesign::TDesignPixels saved = SaveAndRead("spread.tfc");
    QRect changed;
    ASSERT_TRUE(ChangedBounds(saved, changed)) << "nothing changed";
    // The selection's rectangle, the corners pressed included, and nothing past it.
    EXPECT_EQ(changed, QRect(QPoint(x0, y0), QPoint(x1, y1)))
        << "the ramp changed (" << changed.left() << "," << changed.top() << ")-(" << changed.right() << "," << changed.bottom() << ")";
    std::set<std::uint32_t> inside;
    for (int y = changed.top(); y <= changed.bottom(); ++y)
        for (int x = changed.left(); x <= changed.right(); ++x) inside.insert(saved.Colour(x, y));
    EXPECT_EQ(inside, (std::set<std::uint32_t>{first, last})) << "the selection holds other colours than the ramp's";
    int lefts = 0;
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        EXPECT_EQ(saved.Colour(changed.right(), y), last) << "the right column is not all the last colour, row " << y;
        lefts += saved.Colour(changed.left(), y) == first;
    }
    EXPECT_GE(lefts, changed.height() * 3 / 4) << "the left column holds the first colour in few rows";
    const int mid = (changed.left() + changed.right()) / 2;
    for (int y = changed.top(); y <= changed.bottom(); y += 10) {
        int leftHalf = 0, rightHalf = 0;
        for (int x = changed.left(); x < mid; ++x) leftHalf += saved.Colour(x, y) == last;
        for (int x = mid; x <= changed.right(); ++x) rightHalf += saved.Colour(x, y) == last;
        EXPECT_LT(leftHalf, rightHalf) << "row " << y << " does not rise toward the right";
    }
}

// The single-colour spread: right of the press the pattern fades into one
// colour, pure at the selection's right column; left of it nothing changes.
TEST_F(SpreadFill, ASingleColourFadeAcrossASelection) {
    SpreadOnSelection("[DrawType]\nType=2\n[Single]\nSingle=1\nForeground=0\nmonoItem=0\n");
    ClickAt(120, 120);
    Move(140, 120);
    Move(120, 120);
    ClickAt(120, 120);
    LeaveCanvas();
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    const e2edesign::TDesignPixels saved = SaveAndRead("spread.tfc");
    QRect changed;
    ASSERT_TRUE(ChangedBounds(saved, changed)) << "nothing changed";
    EXPECT_GT(changed.left(), 120) << "pixels left of the press changed";
    EXPECT_EQ(changed.top(), y0);
    EXPECT_EQ(changed.right(), x1) << "the fade does not end at the selection's right column";
    EXPECT_EQ(changed.bottom(), y1);
    std::set<std::uint32_t> column;
    for (int y = changed.top(); y <= changed.bottom(); ++y) column.insert(saved.Colour(changed.right(), y));
    ASSERT_EQ(column.size(), 1u) << "the right column holds more than one colour";
    const std::uint32_t c = *column.begin();
    // Toward the right every pixel comes nearer to the colour.
    const auto dist = [&](int x, int y) {
        const std::uint32_t p = saved.Colour(x, y);
        int d = 0;
        for (int shift : {16, 8, 0}) d += std::abs(int(p >> shift & 0xFF) - int(c >> shift & 0xFF));
        return d;
    };
    for (int y = changed.top(); y <= changed.bottom(); y += 10) {
        int before = dist(121, y);
        for (int x = 129; x <= changed.right(); x += 8) {
            const int now = dist(x, y);
            EXPECT_LE(now, before + 3) << "row " << y << " does not fade toward " << std::hex << c << " at column " << std::dec << x;
            before = now;
        }
    }
}

} // namespace
