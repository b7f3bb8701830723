// The palette window after the grouping workshop, on a desktop (an X server
// with a window manager, where the workshop's window lies over the palette
// window and hides it): the palette shown, Ctrl+G on the full-colour
// pattern, "Finish (256)"; the palette window comes back showing the new
// 256-colour design's colours, on the screen as the X server holds it.
#include "Harness.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "image/window/MainImageForm.h"
#include "support/PaletteChips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {

class FirstHourPaletteAfterWorkshop : public e2e::TProgramTest {
protected:
    static QWidget* Shown(const char* name) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
        return nullptr;
    }
    // The colour the screen shows at the middle of entry i's chip, as a COLORREF (red low); ~0 without a chip.
    static std::uint32_t OnScreen(TPaletteForm& window, int i) {
        const std::optional<QPoint> chip = testsupport::ChipCentre(*window.DIB256Palette, i);
        if (!chip) return ~0u;
        const QPoint at = window.DIB256Palette->mapTo(&window, *chip);
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
        if (!screen.valid(at)) return ~0u;
        const QRgb c = screen.pixel(at);
        return std::uint32_t(qRed(c)) | std::uint32_t(qGreen(c)) << 8 | std::uint32_t(qBlue(c)) << 16;
    }
};

TEST_F(FirstHourPaletteAfterWorkshop, ThePaletteShowsTheFinishedDesignsColours) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Menu({"View", "Palette"});
    TPaletteForm* palette = PaletteForm();
    ASSERT_TRUE(palette && palette->isVisible());
    Key(Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([] { return Shown("NewGroupingForm"); }, "the grouping workshop"));
    ClickChild(Shown("NewGroupingForm"), "BtnFinish256");
    ASSERT_TRUE(WaitUntil([] { return !Shown("NewGroupingForm"); }, "the workshop ended by Finish (256)"));
    TMainImageForm* made = ActiveDesign();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->Bitmap()->BitsPerPixel, 8);
    ASSERT_TRUE(WaitUntil([palette] { return palette->isVisible(); }, "the palette window back"));
    EXPECT_EQ(palette->DIB256Palette->GetPalette(), made->Palette.get()) << "the palette grid holds no design's palette";
    for (int i : {2, 3, 40}) {
        const std::uint32_t want = made->Palette->GetColor(i) & 0xFFFFFF;
        EXPECT_TRUE(WaitUntil([&] { return OnScreen(*palette, i) == want; }, QStringLiteral("entry %1 on the screen").arg(i)))
            << "the palette window shows entry " << i << " as " << std::hex << OnScreen(*palette, i) << ", the design holds "
            << want;
    }
}

} // namespace
