// A right click on the tool palette opens its menu: on one of its buttons
// or on the palette between them, the palette's own menu opens there, and
// choosing Fill > Single to Single from it starts the fill tool with its
// window shown.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"

#include <QApplication>
#include <QMenu>
#include <QToolButton>

namespace {

using e2edesign::TFixture;

class FirstHourPalette : public e2e::TCanvasCase, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstHourPalette, RightClickOpensThePalettesMenu) {
    const bool onButton = GetParam();
    StartWith(TFixture::Squares, "squares.tex");
    QWidget* target = onButton ? static_cast<QWidget*>(Palette().Button("sbWindow")) : &Palette();
    ASSERT_NE(target, nullptr);
    const QPoint at = onButton ? target->rect().center() : QPoint(Palette().width() / 2, Palette().height() - 2);
    ContextClick(target, at);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr) << (onButton ? "on a button" : "on the palette") << ": no menu opened";
    EXPECT_EQ(popup, Palette().PopupMenu());
    ChooseFromPopup({"Fill1", "Single to Single"});
    EXPECT_TRUE(WaitForTool(toolFill));
    EXPECT_NE(WaitForShown("FillForm"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Where, FirstHourPalette, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "OnAButton" : "BetweenButtons"); });

} // namespace
