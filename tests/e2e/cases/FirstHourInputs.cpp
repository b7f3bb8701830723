// Typed values beyond a spin box's range say the range: in the fill window,
// with the airbrush on, the density box (1 to 5) is clicked and typed into
// as a user does, each key at the focused control. A digit inside the range
// is taken as typed (no hot key takes the digits); one that makes a number
// beyond the range sets the box to its nearest limit and shows the range
// beside it, where the box on its own dropped the digit without a word; a
// value below the lowest, confirmed with Return, does the same.
// The click lands on the box itself, which passes the press on to the
// window: the box keeps the focus all the same.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"

#include <QApplication>
#include <QMenu>
#include <QSpinBox>
#include <QToolTip>
#include <ostream>

namespace {

using e2edesign::TFixture;

struct TTypedCase {
    const char* typed;  // digits, then Return for 'R'

    int value;       // the box's value after the keys
    bool saysRange;  // the range shown beside the box
    friend void PrintTo(const TTypedCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }
};

class FirstHourInputs : public e2e::TCanvasCase, public ::testing::WithParamInterface<TTypedCase> {};

TEST_P(FirstHourInputs, OutOfRangeDensitySaysItsRange) {
    const TTypedCase c = GetParam();
    StartWith(TFixture::Pattern, "pattern.tfc");
    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    QWidget* fill = WaitForShown("FillForm");
    ASSERT_NE(fill, nullptr);
    ClickChild(fill, "rzcbAir");
    auto* density = fill->findChild<QSpinBox*>("spDensity");
    ASSERT_NE(density, nullptr);
    ASSERT_TRUE(WaitUntil([density] { return density->isEnabled(); }, "the density box enabled by Airbrush"));
    Click(density);
    ASSERT_TRUE(WaitUntil([density] { return density->hasFocus(); }, "the density box focused by the click"));
    density->setValue(3);
    density->selectAll();
    QToolTip::hideText();
    for (const char* k = c.typed; *k; ++k)
        KeyTo(QApplication::focusWidget(), *k == 'R' ? int(Qt::Key_Return) : Qt::Key_0 + (*k - '0'));
    EXPECT_EQ(density->value(), c.value) << "typed " << c.typed;
    EXPECT_EQ(Palette().CurrentTool(), toolFill) << "a digit typed into the box changed the tool";
    const QString range = QToolTip::text();
    if (c.saysRange) {
        EXPECT_TRUE(QToolTip::isVisible() && range.contains("1") && range.contains("5"))
            << "typed " << c.typed << ": no range shown, only \"" << qPrintable(range) << "\"";
    } else {
        EXPECT_FALSE(QToolTip::isVisible()) << "typed " << c.typed << ": \"" << qPrintable(range) << "\" shown";
    }
}

INSTANTIATE_TEST_SUITE_P(Density, FirstHourInputs,
                         ::testing::Values(TTypedCase{"4", 4, false}, TTypedCase{"10", 5, true},
                                           TTypedCase{"9", 5, true}, TTypedCase{"0R", 1, true}),
                         [](const auto& info) { return std::to_string(info.index); });

} // namespace
