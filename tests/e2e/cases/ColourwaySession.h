#pragma once
// The colour combination tool's runs: the tool started from the palette's
// pop-up on the 256-colour squares in entries 2 to 20, and its Multi Color Way view.
#include "Harness.h"

#include <QImage>
#include <QMenu>

namespace colourway {

inline std::uint32_t Entry(int i) { return e2edesign::SquaresColour(i); }

class TColourwayTest : public e2e::TProgramTest {
protected:
    // The last entry of the pop-up's Color Change menu starts the tool: the
    // Color Combo window (combo) and the tool window (tool).
    void StartTool(e2edesign::TFixture fixture = e2edesign::TFixture::SquaresFew) {
        StartWith(fixture, "squares.tex");
        QMenu* popup = OpenPalettePopup({150, 150});
        ASSERT_NE(popup, nullptr);
        QAction* change = FindAction(popup, {"ColorChange1"});
        ASSERT_TRUE(change && change->menu());
        QString last;
        for (QAction* a : change->menu()->actions())
            if (!a->isSeparator() && a->isVisible()) last = e2e::PlainText(a->text());
        ChooseInMenu(popup, {"ColorChange1", last});
        combo = WaitForWindow("Color Combo");
        ASSERT_NE(combo, nullptr);
        tool = WaitForWindow("ComboMenu");
        ASSERT_NE(tool, nullptr);
    }
    // "Multi Color Way" opens the view in the Color Combo window's place.
    void OpenMultiColourway() {
        ClickChild(tool, "rzbitbtnNew");
        view = WaitForWindow("Multi Color Way");
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(combo->isVisible()) << "the Color Combo window is still shown";
        image = Find(view, "SvLayerImage");
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return FindColour(image, Entry(2)).has_value(); }, "the view showing the design"));
    }
    // The view's pixel at a point of its window, as 0xRRGGBB.
    std::uint32_t ViewPixel(QPoint at) const { return view->grab().toImage().pixel(at) & 0xFFFFFF; }
    QWidget* combo = nullptr;
    QWidget* tool = nullptr;
    QWidget* view = nullptr;
    QWidget* image = nullptr;
};

} // namespace colourway
