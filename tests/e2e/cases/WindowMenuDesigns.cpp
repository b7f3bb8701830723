// The Window menu lists the open designs by their windows' titles, the
// active one checked; choosing one brings it forward.
#include "Harness.h"

#include "app/MainForm.h"
#include "image/window/MainImageForm.h"

#include <QMenu>
#include <QMenuBar>

namespace {

class WindowMenuDesigns : public e2e::TProgramTest {
protected:
    // The Window menu's design entries, as the menu shows them when opened.
    QList<QAction*> DesignEntries() {
        QMenu* window = Form().menuBar()->findChild<QMenu*>("WindowItem");
        // A missing menu gives an empty list, so the test's wait for two entries fails instead of
        // a null pointer being used.
        if (!window) return {};
        // Emitting the signal by hand runs the slots connected to it without popping the menu up,
        // so what they update is current when the actions are read.
        emit window->aboutToShow();
        QList<QAction*> entries;
        // Menu order is kept, and the test relies on it: index 0 must be first.tfc and index 1
        // second.tex.
        for (QAction* action : window->actions())
            if (action->objectName().startsWith(QLatin1String("WDesign"))) entries << action;
        return entries;
    }
};

TEST_F(WindowMenuDesigns, TheOpenDesignsAreListedAndChosenThere) {
    const QString first = Design(e2edesign::TFixture::Pattern, "first.tfc");
    const QString second = Design(e2edesign::TFixture::Squares, "second.tex");
    Start({first});
    WithModal([this] { Menu({"File", "Open"}); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, second); });
    ASSERT_TRUE(WaitUntil([this] { return DesignEntries().size() == 2; }, "two designs in the Window menu"));
    // Two entries do not tell which design is active, so that is waited for separately before the
    // check marks are read.
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign() && ActiveDesign()->windowTitle().contains("second"); },
                          "the second design active"));
    const QList<QAction*> entries = DesignEntries();
    EXPECT_TRUE(entries[0]->text().contains("first.tfc")) << qPrintable(entries[0]->text());
    EXPECT_TRUE(entries[1]->text().contains("second.tex")) << qPrintable(entries[1]->text());
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked()) << "the active design is not checked";

    // The entry names count from 1 and the list from 0: WDesign1 is expected to bring forward the
    // design at entries[0].
    Menu({"WindowItem", "WDesign1"});
    EXPECT_TRUE(WaitUntil([this] { return ActiveDesign() && ActiveDesign()->windowTitle().contains("first"); },
                          "the first design brought forward"));
    // Read again rather than reusing the earlier list, so that aboutToShow is emitted after the
    // switch.
    const QList<QAction*> after = DesignEntries();
    ASSERT_EQ(after.size(), 2);
    EXPECT_TRUE(after[0]->isChecked() && !after[1]->isChecked()) << "the check did not follow the active design";
}

} // namespace
