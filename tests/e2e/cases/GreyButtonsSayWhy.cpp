// A palette button or pop-up entry that is off says why as the pointer
// reaches it, in its hint and in the status bar: on a new full-colour design
// nothing is selected and the 256-colour tools have nothing to work on. Once
// the reason is gone (the whole design chosen) the button is on with its own hint.
#include "Harness.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "foundation/StatusProgress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>

namespace {

class GreyButtonsSayWhy : public e2e::TProgramTest {
public:
    // What the status bar says as the pointer enters `button`.
    QString StatusOver(QWidget* button) {
        const QPoint inside = button->rect().center();
        QEnterEvent enter(inside, button->mapTo(button->window(), inside), button->mapToGlobal(inside));
        QApplication::sendEvent(button, &enter);
        QLabel* panel = StatusPanel(Form().statusBar(), 4);
        return panel ? panel->text() : QString();
    }
};

struct TWhy {
    const char* button;
    const char* says;
};

TEST_F(GreyButtonsSayWhy, OnANewFullColourDesign) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign() != nullptr; }, "the page opened at start"));
    // The tools that move or repeat a part wait for a selection; the ones of
    // the palette's indices wait for a 256-colour design.
    const TWhy table[] = {
        {"sbMoveCopy", "needs a selection"},      {"sbManualRepeat", "needs a selection"},
        {"sbAutoRepeat", "needs a selection"},    {"sbRepro", "needs a selection"},
        {"sbPatternRepeat", "needs a selection"}, {"sbShadow", "needs a selection"},
        {"sbSmooth", "256-colour designs only"},  {"sbStipple", "256-colour designs only"},
        {"sbSeparate", "256-colour designs only"}, {"sbJacquard", "256-colour designs only"},
    };
    for (const TWhy& row : table) {
        SCOPED_TRACE(row.button);
        QToolButton* button = Palette().Button(row.button);
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->isEnabled());
        EXPECT_TRUE(button->toolTip().contains(QLatin1String(row.says))) << "its hint: " << qPrintable(button->toolTip());
        const QString status = StatusOver(button);
        EXPECT_TRUE(status.contains(QLatin1String(row.says))) << "the status bar: " << qPrintable(status);
    }
    // No button of the palette is off without a word.
    for (QToolButton* button : Palette().findChildren<QToolButton*>()) {
        if (button->isHidden() || button->isEnabled()) continue;
        EXPECT_TRUE(button->toolTip().contains(QLatin1String(": ")))
            << qPrintable(button->objectName()) << " is off and its hint says only \"" << qPrintable(button->toolTip()) << "\"";
    }

    // The pop-up's entries: off ones say why, in their hint and, under the pointer, in the status bar.
    QMenu* popup = OpenPalettePopup();
    ASSERT_NE(popup, nullptr);
    int offEntries = 0;
    for (QAction* entry : popup->actions()) {
        if (entry->isSeparator() || !entry->isVisible() || entry->isEnabled()) continue;
        ++offEntries;
        EXPECT_TRUE(entry->toolTip().contains(QLatin1String(": ")))
            << qPrintable(entry->objectName()) << " is off and says only \"" << qPrintable(entry->toolTip()) << "\"";
    }
    EXPECT_GT(offEntries, 0);
    QAction* moveCopy = FindAction(popup, {"MoveCopy1"});
    ASSERT_NE(moveCopy, nullptr);
    ASSERT_FALSE(moveCopy->isEnabled());
    const QPoint onEntry = popup->actionGeometry(moveCopy).center();
    QMouseEvent move(QEvent::MouseMove, onEntry, popup->mapToGlobal(onEntry), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(popup, &move);
    QLabel* panel = StatusPanel(Form().statusBar(), 4);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->text().contains(QLatin1String("needs a selection"))) << "the status bar: " << qPrintable(panel->text());
    CloseMenus();

    // The whole design chosen: Move/Copy is on, with its own hint again.
    QToolButton* button = Palette().Button("sbMoveCopy");
    const QString own = button->toolTip().section(QStringLiteral(": "), 0, 0);
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([button] { return button->isEnabled(); }, "Move/Copy on with a selection"));
    EXPECT_EQ(button->toolTip().toStdString(), own.toStdString());
}

} // namespace
