// The effect tools driven as a user drives them, started from the palette's
// pop-up on the design or its buttons: the mirror reflection run, applied and
// undone; the shadow of a selection; the stipple's stripes; the smoothing of
// a selection. Effects are read from the saved design and the design
// window's picture.
#include "DesignExpect.h"

#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ToolNumbers.h"
#include "platform/IniFile.h"

#include <QComboBox>
#include <QDir>

#include <set>

namespace {

using e2ecases::TExpected;
using e2edesign::PatternColour;

class Effects : public e2ecases::TDesignCase {
protected:
    // The design as the window shows it, sampled away from the selection's frame and the axis.
    std::vector<QPoint> Sampled() const {
        std::vector<QPoint> points;
        for (int x = 6; x < 300; x += 7)
            for (int y = 6; y < 220; y += 9)
                if (std::abs(x - 160) > 2) points.emplace_back(x, y);
        return points;
    }
    static std::uint32_t Mirrored(int x, int y) { return PatternColour(x >= 160 ? x : 319 - x, y); }
    // A dotted outline (black and white in turn, a quarter of each at least) down column x.
    bool DottedColumn(const QImage& shown, int x) const {
        int black = 0, white = 0, all = 0;
        for (int y = 10; y < 230; ++y, ++all) {
            const std::uint32_t c = ShownAt(shown, x, y);
            black += c == 0, white += c == 0xFFFFFF;
        }
        return black >= all / 4 && white >= all / 4;
    }
    // The changed indices of a saved copy of a 256-colour fixture.
    static std::set<std::pair<int, int>> ChangedIndices(const e2edesign::TDesignPixels& saved, const TExpected& before) {
        std::set<std::pair<int, int>> changed;
        for (int y = 0; y < before.height; ++y)
            for (int x = 0; x < before.width; ++x)
                if (std::uint32_t(saved.Index(x, y)) != before.at(x, y)) changed.emplace(x, y);
        return changed;
    }
};

// Run with its default choice (vertical axis, working part on the right):
// the window shows the right half and its mirror; select all keeps to the
// working half; applied, the left half becomes the mirror; Ctrl+Z brings it back.
TEST_F(Effects, AReflectionRunAppliedAndUndone) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ReflectionToolButton("rzRun");
    ASSERT_TRUE(ShowsAt(Sampled(), Mirrored)) << "the design window does not show the reflection";

    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(ActiveDesign()->HasSelection());
    const QImage whole = Shown();
    EXPECT_TRUE(DottedColumn(whole, 159) || DottedColumn(whole, 160) || DottedColumn(whole, 161) || DottedColumn(whole, 162))
        << "no selection outline along the axis";
    EXPECT_FALSE(DottedColumn(whole, 0) || DottedColumn(whole, 1)) << "the selection reaches the mirror half";

    ReflectionToolButton("rzApply");
    EXPECT_TRUE(ShowsAt(Sampled(), Mirrored)) << "the mirror was not written into the design";
    for (int y = 6; y < 220; y += 9) ASSERT_EQ(DesignColour(40, y), PatternColour(279, y)) << "the design's left half, row " << y;
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(ShowsAt(Sampled(), PatternColour)) << "undo did not bring the left half back";
}

// The shadow of a selected rectangle, applied at the window's start (angle
// 315, distance 4: two pixels right and down): one colour in the band right
// of and below it, the pattern everywhere else.
TEST_F(Effects, TheShadowOfASelectionLiesInItsBand) {
    const int x0 = 80, y0 = 60, x1 = 240, y1 = 180;
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    SelectRectangle(x0, y0, x1, y1);
    ClickPalette("sbWindow");
    PalettePopup({"Shadow1"}, QPoint(150, 120));
    QWidget* tool = WaitForTool(QStringLiteral("ShadowForm"));
    ASSERT_NE(tool, nullptr);
    // The preview: right of the selection the shadow's one colour.
    ASSERT_TRUE(WaitUntil([&] {
        const QImage shown = Shown();
        const std::uint32_t c = ShownAt(shown, x1 + 1, (y0 + y1) / 2);
        return c == ShownAt(shown, x1 + 2, (y0 + y1) / 2 - 5) && c == ShownAt(shown, x1 + 1, (y0 + y1) / 2 + 5);
    }, "the shadow's preview right of the selection"));
    ClickChild(tool, "rzbitRun");
    LeaveCanvas();
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);

    const e2edesign::TDesignPixels saved = SaveAndRead("shadow.tfc");
    ASSERT_EQ(saved.width, 320);
    std::vector<QPoint> changed;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (saved.Colour(x, y) != PatternColour(x, y)) changed.emplace_back(x, y), colours.insert(saved.Colour(x, y));
    ASSERT_GE(changed.size(), 300u) << "no shadow";
    EXPECT_EQ(colours.size(), 1u) << "the shadow holds more than one colour";
    int right = 0, below = 0;
    for (QPoint p : changed) {
        const bool band = x0 + 2 <= p.x() && p.x() <= x1 + 3 && y0 + 2 <= p.y() && p.y() <= y1 + 3 && (p.x() >= x1 || p.y() >= y1);
        ASSERT_TRUE(band) << "a changed pixel off the shadow band at " << p.x() << ", " << p.y();
        right += p.x() >= x1 && p.y() < y1;
        below += p.y() >= y1;
    }
    EXPECT_GE(right, 2 * (y1 - y0 - 4)) << "the band right of the selection is short";
    EXPECT_GE(below, 2 * (x1 - x0 - 4)) << "the band below the selection is short";
}

// Stipple > Line from the palette's pop-up, two presses in square (1, 1)
// (angle 0): with sizes 10 and 1 and gap 20, stripes at columns 32 to 37 and
// 50 to 54 over the square's height, nothing else changed.
TEST_F(Effects, StippleLineStripesOneSquare) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    PalettePopup({"Stipple1", "subLine1"}, QPoint(150, 150));
    ASSERT_TRUE(WaitForTool(toolStipple));
    ClickAt(40, 48);
    Move(50, 48);
    Move(60, 48);
    ClickAt(60, 48);
    LeaveCanvas();
    const TExpected before = TExpected::Squares();
    const e2edesign::TDesignPixels saved = SaveAndRead("stippled.tex", true);
    ASSERT_EQ(saved.bits, 8);
    std::set<std::pair<int, int>> stripes;
    for (int y = 32; y < 64; ++y)
        for (int x : {32, 33, 34, 35, 36, 37, 50, 51, 52, 53, 54}) stripes.emplace(x, y);
    std::set<int> colours;
    for (auto [x, y] : stripes) colours.insert(saved.Index(x, y));
    ASSERT_EQ(colours.size(), 1u) << "the stripes hold more than one colour";
    // The stripes in the stipple colour, not the square's own, and nothing else changed.
    EXPECT_NE(*colours.begin(), int(before.at(40, 40))) << "the square was not striped";
    EXPECT_EQ(ChangedIndices(saved, before), stripes);
}

// Under a comma locale the stipple's angle box shows the angle of two
// presses right to left as 180,0 (the upright ones came as 90.0 beside
// it), the angle is kept in Stipple.ini as 180 when the tool ends (it was
// lost: 0), and the box shows it again when the tool comes back.
TEST_F(Effects, TheStippleAngleShownWithTheCommaIsKept) {
    const testsupport::TScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    PalettePopup({"Stipple1", "subLine1"}, QPoint(150, 150));
    QWidget* stipple = WaitForTool(QStringLiteral("StippleForm"));
    ASSERT_NE(stipple, nullptr);
    auto* angle = stipple->findChild<QComboBox*>("cbAngle");
    ASSERT_NE(angle, nullptr);
    ClickAt(60, 48);
    Move(50, 48);
    Move(40, 48);
    EXPECT_EQ(angle->currentText(), "180,0");
    ClickAt(40, 48);
    LeaveCanvas();
    ClickPalette("sbSmooth");  // another tool: the stipple ends
    ASSERT_TRUE(WaitForTool(toolSmooth));
    ClickPalette("sbSmooth");
    ASSERT_TRUE(WaitForTool(0));
    const platform::TIniFile ini(QDir(SettingsDir).filePath("Stipple.ini"));
    EXPECT_EQ(ini.ReadString("Degree", "deg", "none"), "180");
    PalettePopup({"Stipple1", "subLine1"}, QPoint(150, 150));
    stipple = WaitForTool(QStringLiteral("StippleForm"));  // a window made anew
    ASSERT_NE(stipple, nullptr);
    EXPECT_EQ(stipple->findChild<QComboBox*>("cbAngle")->currentText(), "180");
}

// The smoothing tool from its palette button, "Whole" from its pop-up on the
// design and a press inside a selection of the squares with lone specks: the
// saved design changed only inside the selection, no lone speck left there,
// the specks above it kept.
TEST_F(Effects, SmoothingASelectionChangesOnlyInsideIt) {
    const int x0 = 80, y0 = 60, x1 = 240, y1 = 180;
    StartWith(e2edesign::TFixture::SquaresSpecks, "squares.tex");
    SelectRectangle(x0, y0, x1, y1);
    ClickPalette("sbSmooth");
    ASSERT_TRUE(WaitForTool(toolSmooth));
    ClickAt(150, 120, Qt::RightButton);
    ChooseFromPopup({"Whole1"});
    ClickAt(150, 120);
    LeaveCanvas();
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    TExpected before = TExpected::Squares();
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (x % 9 == 4 && y % 7 == 3) before.at(x, y) = 200;
    const e2edesign::TDesignPixels after = SaveAndRead("smoothed.tex", true);
    ASSERT_EQ(after.bits, 8);
    const auto changed = ChangedIndices(after, before);
    ASSERT_FALSE(changed.empty()) << "nothing changed";
    for (auto [x, y] : changed)
        ASSERT_TRUE(x0 - 1 <= x && x <= x1 + 1 && y0 - 1 <= y && y <= y1 + 1) << "a pixel changed outside the selection at " << x << ", " << y;
    const auto lone = [&](int x, int y) {
        std::set<int> ring;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx || dy) ring.insert(after.Index(x + dx, y + dy));
        return ring.size() == 1 && !ring.count(after.Index(x, y));
    };
    for (int y = y0 + 3; y < y1 - 3; ++y)
        for (int x = x0 + 3; x < x1 - 3; ++x) ASSERT_FALSE(lone(x, y)) << "a lone speck left inside the selection at " << x << ", " << y;
    int kept = 0;
    for (int y = 3; y < y0 - 3; y += 7)
        for (int x = 4; x < 319; x += 9) kept += after.Index(x, y) == 200 && lone(x, y);
    EXPECT_GE(kept, 20) << "the specks above the selection were not kept";
}

} // namespace
