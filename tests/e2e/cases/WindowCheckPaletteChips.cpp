// The palette window on a laptop's screen shows every entry of a 256-colour
// design at once: each entry from 2 to 251 has a chip in view, unscrolled,
// painted in the entry's colour, and the window lies whole on the screen.
#include "WindowCheck.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "support/PaletteChips.h"

#include <QColor>
#include <QImage>

namespace windowcheck {
namespace {

class WindowCheckPaletteChips : public WindowCheck {};

TEST_F(WindowCheckPaletteChips, EveryEntryOfTheDesignShowsAChipAtOnce) {
    StartWith(e2edesign::TFixture::Squares, QStringLiteral("design.tex"));
    Menu({"View", "VPaletteItem"});
    TPaletteForm* window = PaletteForm();
    ASSERT_NE(window, nullptr);
    TDIB256Palette* grid = window->DIB256Palette;
    ASSERT_TRUE(WaitUntil([&] { return window->isVisible() && grid->GetPalette(); }, "the palette window showing the design"));
    std::vector<TFault> faults;
    CheckScreen(window, faults);
    EXPECT_TRUE(faults.empty()) << qPrintable(faults.front().detail);

    const QImage shown = grid->grab().toImage();
    int hidden = 0, wrong = 0;
    for (int entry = 2; entry <= 251; ++entry) {
        const std::optional<QPoint> chip = testsupport::ChipCentre(*grid, entry);
        if (!chip) {
            ++hidden;
            continue;
        }
        // COLORREF: red in the low byte.
        const std::uint32_t ref = grid->GetPalette()->GetColor(entry);
        const QColor want(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
        const QColor got = shown.pixelColor(*chip);
        if (got != want && ++wrong <= 3)
            ADD_FAILURE() << "entry " << entry << " shows " << qPrintable(got.name()) << ", is " << qPrintable(want.name());
    }
    EXPECT_EQ(hidden, 0) << hidden << " of the 250 entries have no chip in view";
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace windowcheck
