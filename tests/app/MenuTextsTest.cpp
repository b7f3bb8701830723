// The main window's menus read as the string tables give them: every entry a
// text of its own, none a raw table line ("157=..."), and the View menu's
// motif library entry named "Motif".
#include "ShellFixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <functional>

namespace {

class MenuTexts : public TShellFixture {};

TEST_F(MenuTexts, EveryEntryReadsAsItsTableGivesIt) {
    const QRegularExpression rawLine(QStringLiteral("^\\d+="));
    int entries = 0;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (action->isSeparator()) continue;
            ++entries;
            EXPECT_FALSE(rawLine.match(action->text()).hasMatch()) << qPrintable(action->text());
            if (action->menu()) walk(action->menu()->actions());
        }
    };
    walk(form->menuBar()->actions());
    EXPECT_GT(entries, 50);
    auto* motif = form->findChild<QMenu*>(QStringLiteral("Motive1"));
    ASSERT_NE(motif, nullptr);
    EXPECT_EQ(motif->menuAction()->text(), QStringLiteral("&Motif"));
}

} // namespace
