// The stripe window's rulers on a laptop's screen: every label a ruler
// writes in view shows whole, measured in the ruler's own font against its
// strip (the labels are painted, so the window check's caption rules do not
// see them).
#include "WindowCheck.h"

#include "app/MainMenuForm.h"
#include "foundation/Ruler.h"
#include "foundation/core/ToolNumbers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

namespace windowcheck {
namespace {

class WindowCheckStripeRuler : public WindowCheck {};

TEST_F(WindowCheckStripeRuler, EveryLabelOfTheStripeRulersShowsWhole) {
    StartWith(e2edesign::TFixture::Pattern, QStringLiteral("design.tfc"));
    ClickPalette(QStringLiteral("sbStripe"));
    ASSERT_TRUE(WaitForTool(toolStripe));
    const auto rulerOf = [](const char* name) -> TRuler* {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* ruler = top->findChild<TRuler*>(QLatin1String(name)); ruler && ruler->isVisible()) return ruler;
        return nullptr;
    };
    ASSERT_TRUE(WaitUntil([&] { return rulerOf("rulerWarp") != nullptr; }, "the stripe window's rulers"));
    for (const char* name : {"rulerWarp", "rulerWeft"}) {
        TRuler* ruler = rulerOf(name);
        ASSERT_NE(ruler, nullptr) << name;
        const bool vertical = ruler->Orientations() != soRHori;
        const QFontMetrics fm(ruler->font());
        const int length = vertical ? ruler->height() : ruler->width();
        int labels = 0;
        for (const TRulerTick& tick : RulerTicks(ruler->AUnit(), ruler->DPI(), ruler->Zoom(), ruler->Start(), length)) {
            if (!tick.labelled) continue;
            ++labels;
            // Written from x = 1 across a vertical strip (its right edge lines kept clear), one row high along a horizontal one.
            if (vertical)
                EXPECT_LE(1 + fm.horizontalAdvance(tick.label), ruler->width() - 2)
                    << name << ": \"" << qPrintable(tick.label) << "\" in a strip of " << ruler->width() << " px";
            else
                EXPECT_LE(1 + fm.height(), ruler->height()) << name << ": \"" << qPrintable(tick.label) << "\"";
        }
        EXPECT_GT(labels, 1) << name << " writes no labels: the case shows nothing";
    }
}

} // namespace
} // namespace windowcheck
