// The colour table browser: the palette's library panel chooses the printer
// colour guide and shows it; a double click on a guide colour puts that colour
// into the palette's chosen entry, and the palette window shows it. Closing
// the guide windows releases the palette's buttons that showed them.
#include "ColourLibraries.h"

#include <QComboBox>
#include <QImage>

namespace {

class ColourTables : public colourlib::TColourLibraryTest {};

TEST_F(ColourTables, APrinterGuideColourTakenIntoThePalette) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(OpenLibraryPanel(), nullptr);
    // The list's second item: Home, then Down.
    auto* list = palette->findChild<QComboBox*>("rzcomboboxLibrary");
    ASSERT_NE(list, nullptr);
    KeyTo(list, Qt::Key_Home);
    KeyTo(list, Qt::Key_Down);
    ClickChild(palette, "sbDisplayLibrary");
    QWidget* guide = WaitForWindow("Printer Color Guide");
    ASSERT_NE(guide, nullptr);
    Shot(guide, "colour-tables-guide");
    // The chip of the guide's third colour column, second row.
    const QPoint at(50 + 84 * 2 + 42, 22 + 40 + 10);
    const std::uint32_t colour = guide->grab().toImage().pixel(at) & 0xFFFFFF;
    ASSERT_NE(colour, 0xffffffu) << "the guide shows no chip";
    EXPECT_FALSE(FindColour(palette, colour)) << "the palette shows the guide colour before it was taken";
    DoubleClickIn(guide, at);
    // Closed as a window manager closes it.
    guide->close();
    EXPECT_TRUE(WaitUntil([&] { return FindColour(palette, colour).has_value(); }, "the palette showing the guide colour"));

    // The colour guide button (G) shows the design's colour guide; closing it
    // releases the button, so one more click shows the guide again.
    ClickChild(palette, "sbColorGuide");
    QWidget* designGuide = WaitForWindow("Color Guide");
    ASSERT_NE(designGuide, nullptr);
    designGuide->close();
    ASSERT_TRUE(WaitUntil([&] { return !designGuide->isVisible(); }, "the guide closed"));
    ClickChild(palette, "sbColorGuide");
    EXPECT_NE(WaitForWindow("Color Guide"), nullptr) << "the guide button stayed down after the guide was closed";
}

} // namespace
