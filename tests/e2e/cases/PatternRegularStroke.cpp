// REGULAR of the pattern repeat tool: a free-pen stroke paints the motif
// tiled from the motif's own corner, with the Normal pen (its rows of
// pixels) and with the Crayon (its dabs, a pixel here and there), so every pixel the stroke changed takes
// the motif's pixel at its phase (its distance from that corner, modulo the
// motif's size). The motif is a selection over four squares of the squares
// design (256 colours) or a piece of the pattern design's gradient (full
// colour): several colours, so a stroke that placed them at random, as
// Irregular does, or not at all, shows.
#include "DesignExpect.h"

#include <QMenu>
#include <functional>

namespace {

struct TRegularCase {
    const char* name;
    e2edesign::TFixture fixture;
    bool indices;                                   // the saved design read as palette indices
    bool crayon;                                    // the pen manager's Crayon, else its Normal pen
    std::function<std::uint32_t(int, int)> design;  // the fixture's pixel as read back
};

std::uint32_t SquaresIndex(int x, int y) { return std::uint32_t(2 + (x / 32 + y / 32 * 10) % 250); }

class PatternRegularStroke : public e2ecases::TDesignCase, public ::testing::WithParamInterface<TRegularCase> {};

TEST_P(PatternRegularStroke, AFreePenStrokePaintsTheMotifAtItsPhaseFromTheMotifsCorner) {
    const TRegularCase& c = GetParam();
    StartWith(c.fixture, "design.tfc");
    SelectRectangle(16, 16, 47, 47);
    LeaveCanvas();
    const QRect motif = ActiveDesign()->SelectionRegion().boundingRect();
    ASSERT_GE(motif.width(), 30);
    ASSERT_GE(motif.height(), 30);

    // The tool from its palette button, REGULAR from its own pop-up (the
    // work-area tool's pop-up stands while that tool is current).
    ClickPalette("sbPatternRepeat");
    ASSERT_NE(WaitForTool(QStringLiteral("PatternRepeatForm")), nullptr);
    QMenu* popup = OpenPalettePopup(QPoint(200, 120));
    ASSERT_NE(popup, nullptr);
    ChooseInMenu(popup, {"REGULAR"});
    if (c.crayon) ClickChild(Find(&Form(), "PenManagerForm"), "sbCrayon");
    // The free pen (12 wide) along row 150, far from the motif.
    Drag({110, 150}, {270, 150}, 32);
    // The selection dropped, so Save As writes the whole design.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    const e2edesign::TDesignPixels saved = SaveAndRead("regular.tfc", c.indices);
    ASSERT_EQ(saved.width, 320);
    ASSERT_EQ(saved.height, 240);

    const auto tiled = [&](int x, int y) {
        const int mx = ((x - motif.left()) % motif.width() + motif.width()) % motif.width();
        const int my = ((y - motif.top()) % motif.height() + motif.height()) % motif.height();
        return c.design(motif.left() + mx, motif.top() + my);
    };
    const auto pixel = [&](int x, int y) { return c.indices ? std::uint32_t(saved.Index(x, y)) : saved.Colour(x, y); };
    int changed = 0, wrong = 0;
    QString first;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            if (pixel(x, y) == c.design(x, y)) continue;
            ++changed;
            if (pixel(x, y) != tiled(x, y) && wrong++ == 0)
                first = QStringLiteral("(%1, %2) holds %3, the motif there is %4")
                            .arg(x).arg(y).arg(pixel(x, y), 0, 16).arg(tiled(x, y), 0, 16);
        }
    EXPECT_EQ(wrong, 0) << wrong << " of " << changed << " painted pixels are not the motif at their phase, first "
                        << qPrintable(first);
    // The stroke's middle, where the pen passed whole, is painted throughout
    // (by the Crayon, a pixel here and there: at least one in eight).
    int unpainted = 0;
    const int middle = 7 * 141;
    for (int y = 147; y <= 153; ++y)
        for (int x = 120; x <= 260; ++x) unpainted += pixel(x, y) != tiled(x, y);
    if (c.crayon)
        EXPECT_LE(unpainted, middle - middle / 8) << unpainted << " of the " << middle
                                                  << " pixels along the stroke's middle do not hold the motif";
    else
        EXPECT_EQ(unpainted, 0) << unpainted << " pixels along the stroke's middle (x 120..260, y 147..153) do not hold the motif";
}

INSTANTIATE_TEST_SUITE_P(
    Designs, PatternRegularStroke,
    ::testing::Values(TRegularCase{"Squares256", e2edesign::TFixture::Squares, true, false, SquaresIndex},
                      TRegularCase{"PatternFullColour", e2edesign::TFixture::Pattern, false, false, e2edesign::PatternColour},
                      TRegularCase{"Squares256Crayon", e2edesign::TFixture::Squares, true, true, SquaresIndex},
                      TRegularCase{"PatternFullColourCrayon", e2edesign::TFixture::Pattern, false, true, e2edesign::PatternColour}),
    [](const ::testing::TestParamInfo<TRegularCase>& info) { return std::string(info.param.name); });

} // namespace
