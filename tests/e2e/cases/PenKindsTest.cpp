// The pen manager's pen kinds on the full-colour pattern design: its strip
// opens the option panels and each pen button (normal, airbrush, crayon,
// water, scratch, mask) shows its own panel; then a crayon stroke (a scatter
// of the pen colour along its row) and the scratch button's bristle brush
// (four parallel lines 18 pixels apart, 150 % of the 12-pixel pen, the
// pattern kept between them), found in the saved design.
#include "DesignExpect.h"

#include <map>

namespace {

using e2edesign::PatternColour;

class PenKinds : public e2ecases::TDesignCase {};

TEST_F(PenKinds, EachKindShowsItsPanelAndCrayonAndBristlesPaint) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QWidget* pens = Find(&Form(), "PenManagerForm");
    ASSERT_TRUE(pens && pens->isVisible()) << "the pen manager is not shown";
    ClickChild(pens, "sbBtnUp");
    QImage previous;
    for (const char* kind : {"sbNormal", "sbAirBrush", "sbCrayon", "sbWater", "sbScratch", "sbMask"}) {
        ClickChild(pens, kind);
        const QImage shown = pens->grab().toImage();
        EXPECT_TRUE(previous.isNull() || shown != previous) << "the " << kind << " button left the pen manager as it was";
        previous = shown;
    }
    ClickChild(pens, "sbBtnUp");
    ClickChild(pens, "sbCrayon");
    Drag(QPoint(60, 100), QPoint(260, 100), 20);
    ClickChild(pens, "sbScratch");
    Drag(QPoint(60, 160), QPoint(260, 160), 20);

    const e2edesign::TDesignPixels saved = SaveAndRead("kinds.tfc");
    ASSERT_EQ(saved.width, 320);
    // The crayon: a thin scatter within the pen's reach of row 100, one colour.
    std::map<std::uint32_t, int> colours;
    int crayon = 0;
    for (int y = 80; y < 121; ++y)
        for (int x = 0; x < 320; ++x)
            if (saved.Colour(x, y) != PatternColour(x, y)) {
                ++crayon, ++colours[saved.Colour(x, y)];
                EXPECT_LE(std::abs(y - 100), 6) << "a crayon pixel beyond the pen at " << x << ", " << y;
            }
    ASSERT_TRUE(crayon >= 100 && crayon <= 2000 && colours.size() == 1)
        << "the crayon changed " << crayon << " pixels in " << colours.size() << " colours";
    const std::uint32_t pen = colours.begin()->first;
    // The bristles: lines at rows 142, 160, 178 and 196, the pattern kept between them.
    for (int line : {142, 160, 178, 196}) {
        int painted = 0;
        for (int x = 90; x < 230; ++x) painted += saved.Colour(x, line) == pen;
        EXPECT_GE(painted, 120) << "the bristle line at row " << line;
    }
    for (int gap : {151, 169, 187})
        for (int x = 90; x < 230; ++x) ASSERT_EQ(saved.Colour(x, gap), PatternColour(x, gap)) << "row " << gap << " changed at " << x;
}

} // namespace
