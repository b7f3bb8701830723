// The palette's pop-up menu on a laptop's screen (1366 x 768): opened on a
// design holding a selection, where it carries the most entries (the
// selection's two commands, and on a full-colour design the capture's), it
// stands whole on the screen in one column: every entry lies under the one
// before it, none beside it.
#include "Harness.h"

#include "image/window/MainImageForm.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include <ostream>

namespace windowcheck {
namespace {

struct TPopupCase {
    const char* name;
    e2edesign::TFixture design;
    const char* file;
};
void PrintTo(const TPopupCase& c, std::ostream* os) { *os << c.name; }

class WindowCheckPopupMenu : public e2e::TProgramTest, public ::testing::WithParamInterface<TPopupCase> {};

TEST_P(WindowCheckPopupMenu, WithASelectionItStandsWholeInOneColumn) {
    const TPopupCase& c = GetParam();
    StartWith(c.design, QLatin1String(c.file));
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "the whole design selected"));
    QMenu* menu = OpenPalettePopup(QPoint(150, 100));
    ASSERT_NE(menu, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(screen.height(), 768);
    Shot(menu, QStringLiteral("popup-%1").arg(QLatin1String(c.name)));
    int rows = 0, lastBottom = -1;
    for (QAction* action : menu->actions()) {
        if (!action->isVisible()) continue;
        const QRect at = menu->actionGeometry(action);
        ++rows;
        EXPECT_GE(at.top(), lastBottom) << qPrintable(action->text()) << " stands beside the entry before it";
        lastBottom = at.bottom();
    }
    EXPECT_GE(rows, 30) << "the menu lost its entries";
    EXPECT_LE(menu->sizeHint().height(), screen.height()) << "the menu is taller than the screen";
    EXPECT_TRUE(screen.contains(menu->geometry())) << "the menu lies off the screen";
    CloseMenus();
}

INSTANTIATE_TEST_SUITE_P(Designs, WindowCheckPopupMenu,
                         ::testing::Values(TPopupCase{"TwoHundredFiftySix", e2edesign::TFixture::Squares, "design.tex"},
                                           TPopupCase{"FullColour", e2edesign::TFixture::Pattern, "design.tfc"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace windowcheck
