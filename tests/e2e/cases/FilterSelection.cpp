// An image filter on a selection: the full-colour pattern, a rectangle
// selected with the work-area tool, Image > Solarize and its dialog's OK
// (threshold 0: every channel above 0 inverted); the saved design changed
// only inside the selection. Add Noise of 60 on the whole pattern: the
// design after OK is what the dialog's After box showed, pixel for pixel.
#include "CanvasCase.h"

#include "tools/effects/FilterForm.h"

#include <QAction>
#include <QLineEdit>

namespace {

using e2edesign::PatternColour;
using e2edesign::TFixture;

class FilterSelection : public e2e::TCanvasCase {};

TEST_F(FilterSelection, SolarizeChangesOnlyTheSelection) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const int x0 = 80, y0 = 60, x1 = 240, y1 = 180;
    SelectRectangle(x0, y0, x1, y1);
    ASSERT_TRUE(WaitForSelectionOutline(x0, y0, x1));
    WithModal([this] { Menu({"Image", "Solarize"}); },
              [](QWidget* dialog) {
                  EXPECT_TRUE(dialog->windowTitle().startsWith("Solarize")) << qPrintable(dialog->windowTitle());
                  KeyTo(dialog, Qt::Key_Return);
              });
    // The selection goes, so that the whole design is saved.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("filtered.tfc"));
    const auto saved = ReadDesign(Scratch("filtered.tfc"));
    const auto solarized = [](std::uint32_t c) {
        std::uint32_t out = 0;
        for (int shift : {0, 8, 16}) {
            const std::uint32_t v = (c >> shift) & 0xFF;
            out |= (v > 0 ? 255 - v : v) << shift;
        }
        return out;
    };
    int changed = 0, outside = 0, wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool isChanged = saved.Colour(x, y) != PatternColour(x, y);
            changed += isChanged;
            outside += isChanged && !(x >= x0 - 1 && x <= x1 + 1 && y >= y0 - 1 && y <= y1 + 1);
            if (x > x0 && x < x1 && y > y0 && y < y1) wrong += saved.Colour(x, y) != solarized(PatternColour(x, y));
        }
    EXPECT_GT(changed, 0) << "nothing changed";
    EXPECT_EQ(outside, 0) << "pixels changed outside the selection";
    EXPECT_EQ(wrong, 0) << "pixels inside the selection are not solarized";
}

TEST_F(FilterSelection, OkWritesWhatTheAfterBoxShowed) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    TRgbPixels shown;
    WithModal([this] { Menu({"Image", "ImageEffectsItem", "IEAddNoiseItem"}); },
              [this, &shown](QWidget* dialog) {
                  auto* form = qobject_cast<TFilterForm*>(dialog);
                  ASSERT_NE(form, nullptr);
                  // A noise of 60 typed into the value box.
                  auto* value = Child<QLineEdit>(dialog, "rzedFirstValue");
                  ASSERT_NE(value, nullptr);
                  value->setFocus();
                  value->selectAll();
                  Type(value, "60");
                  KeyTo(value, Qt::Key_Return);
                  ASSERT_NE(form->Result(), nullptr) << "the After box holds no result";
                  shown = *form->Result();
                  ClickChild(dialog, "rzbitbtnOK");
              });
    ASSERT_EQ(shown.width, 320);
    ASSERT_EQ(shown.height, 240);
    int noisy = 0, differs = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const std::uint8_t* p = shown.Row(y) + 3 * x;
            const std::uint32_t after = std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
            noisy += after != PatternColour(x, y);
            differs += DesignColour(x, y) != after;
        }
    EXPECT_GT(noisy, 1000) << "the After box shows no noise";
    EXPECT_EQ(differs, 0) << "the design after OK is not what the After box showed";
}

} // namespace

namespace {

// Image > Effects > Oilify and Underlay have no effect behind them: with a
// design open they are shown disabled and say why, where the others work.
TEST_F(FilterSelection, EffectsWithoutAnEffectAreShownDisabledWithTheReason) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    QAction* posterize = MenuAction({"Image", "Effects", "Posterize..."});
    ASSERT_NE(posterize, nullptr);
    EXPECT_TRUE(posterize->isEnabled());
    for (const char* entry : {"Oilify", "Underlay..."}) {
        SCOPED_TRACE(entry);
        QAction* action = MenuAction({"Image", "Effects", entry});
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->isEnabled());
        EXPECT_TRUE(action->toolTip().contains("Not available")) << qPrintable(action->toolTip());
    }
}

} // namespace
