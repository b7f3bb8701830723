// The airbrush's pattern mode: on the full-colour pattern a rectangle selected
// with the work-area tool, the pen manager's airbrush button and its Pattern
// choice. The preview then shows the selected picture (the pattern's blue of
// 160 with the selection's rows' green) where the spray preview stood; a drag
// below the selection sprays drops whose colours are the selection's pixels
// laid again and again from its corner. Then Single: the spray preview is back.
#include "Harness.h"

#include <QImage>

namespace {

class AirbrushPattern : public e2e::TProgramTest {
protected:
    // Pixels of the selection's colours (blue 160, green 30 to 80) where the preview stands.
    int SelectionColoured(QWidget* pens) {
        QWidget* preview = Find(pens, "Image3");
        QWidget* panel = preview->parentWidget();
        const QImage shown = panel->grab(preview->geometry()).toImage();
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb c = shown.pixel(x, y);
                count += qBlue(c) == 160 && qGreen(c) >= 30 && qGreen(c) <= 80;
            }
        return count;
    }
};

TEST_F(AirbrushPattern, TheSelectionShownInThePreviewAndSprayedFromItsCorner) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    constexpr int x0 = 80, y0 = 30, x1 = 240, y1 = 80;
    // A rectangle with the work-area tool: its button, a press at each corner, its button again.
    ClickPalette("sbWindow");
    ClickAt(x0, y0);
    Move((x0 + x1) / 2, (y0 + y1) / 2);
    Move(x1, y1);
    ClickAt(x1, y1);
    ClickPalette("sbWindow");

    QWidget* pens = WaitForWindow("PenManagerForm");
    ASSERT_NE(pens, nullptr);
    ClickChild(pens, "sbAirBrush");
    ClickChild(pens, "sbBtnUp");
    ASSERT_TRUE(WaitUntil([&] { return Find(pens, "AirBrushPanel")->isVisible(); }, "the airbrush panel"));
    const int before = SelectionColoured(pens);
    ClickChild(pens, "rbPattern");
    Shot(pens, "airbrush_pattern-pattern");
    const int after = SelectionColoured(pens);
    EXPECT_LE(before, 50) << "the spray preview showed the selection's colours before Pattern";
    EXPECT_GE(after, 1200) << "the preview does not show the selected picture";

    Drag({60, 150}, {260, 150}, 20);
    Move(300, 230);
    // Laid again and again both ways from the corner (a floored remainder left of and above it).
    auto wrap = [](int v, int n) { return (v % n + n) % n; };
    auto laid = [&](int x, int y) {
        return e2edesign::PatternColour(x0 + wrap(x - x0, x1 + 1 - x0), y0 + wrap(y - y0, y1 + 1 - y0));
    };
    int drops = 0, wrong = 0;
    for (int y = 115; y < 186; ++y)
        for (int x = 0; x < 320; ++x) {
            const std::uint32_t c = DesignColour(x, y);
            if (c == e2edesign::PatternColour(x, y)) continue;
            ++drops;
            if (c != laid(x, y) && ++wrong == 1)
                ADD_FAILURE() << "the drop at " << x << ", " << y << " is not the selection laid from its corner";
        }
    EXPECT_GE(drops, 20) << "the airbrush left too few changed pixels";
    EXPECT_EQ(wrong, 0);

    ClickChild(pens, "rbSingle");
    EXPECT_LT(SelectionColoured(pens), 50) << "the pattern stayed in the preview after Single";
}

} // namespace
