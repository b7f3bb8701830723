/*
 * Drives a real main window through its menu actions and checks what reaches the settings, the
 * history file and the child windows. The first test points the global SettingsDir at a scratch
 * folder, seeds Main.ini there, and reads the file again once the form is destroyed. The second
 * needs no settings folder and works the calculator by its buttons.
 */
#include "app/MainForm.h"
#include "foundation/CalcForm.h"
#include "foundation/EnvironmentForm.h"
#include "foundation/FileHistory.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/SplashForm.h"
#include "foundation/core/StatusSettings.h"
#include "foundation/Tablet.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Searches all descendants by object name and gives null when none matches, so callers assert the
// result before triggering it.
QAction* FindAction(const QWidget& form, const char* name) { return form.findChild<QAction*>(QLatin1String(name)); }

// The settings dialog and the recent files open from the main window's menus.
TEST(MainFormWindows, SettingsDialogAndRecentFiles) {
    testsupport::TScratchDir dir;
    const QString savedSettings = SettingsDir;
    SettingsDir = dir.path();
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scope(&presenter);
    // The history must be in place before FormCreate, since the Reopen menu is checked straight
    // after it.
    platform::TIniFile(dir.file("Main.ini")).WriteInteger("History", "Count", 1);
    platform::TIniFile(dir.file("Main.ini")).WriteString("History0", "DirectoryName", dir.path());
    platform::TIniFile(dir.file("Main.ini")).WriteString("History0", "FileName", "a.tex");
    ASSERT_TRUE(testsupport::WriteAll(dir.file("a.tex"), "x"));
    {
        TMainForm form;
        form.FormCreate();
        EXPECT_EQ(Tablet, nullptr);  // no tablet on the test display
        ASSERT_NE(FileHistory, nullptr);
        QMenu* reopen = form.ReopenMenu();
        ASSERT_NE(reopen, nullptr);
        ASSERT_EQ(reopen->actions().size(), 1);
        EXPECT_EQ(reopen->actions()[0]->text(), "&1 " + dir.path() + "/a.tex");
        QStringList opened;
        // Captures by reference, so the list must outlive the trigger below; only the file name is
        // kept.
        form.OnOpenFile = [&](const QString&, const QString& f, int, int) { opened << f; };
        reopen->actions()[0]->trigger();
        EXPECT_EQ(opened, QStringList{"a.tex"});
        FileHistory->AddFile(dir.path(), "b.tex", 2, 24);

        // The dialog opens modally; change a value and press O.K.
        bool seen = false;
        // Queued before the trigger because a modal dialog holds up the code that opened it; the
        // timer then fires in the dialog's own event loop. With no such dialog active, seen stays
        // false and the test fails below.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TEnvironmentForm*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen = true;
            dialog->spMaxUndo->setValue(33);
            dialog->CheckBox1->setChecked(true);
            dialog->btnOK->click();
        });
        QAction* environment = FindAction(form, "FEnvironmentItem");
        ASSERT_NE(environment, nullptr);
        environment->trigger();
        EXPECT_TRUE(seen);
        // The accepted 33 must arrive in both the status store and the form's own settings.
        EXPECT_EQ(status::Read(status::UndoMaxCount), 33);
        EXPECT_EQ(form.Settings().undoMaxCount, 33);
        EXPECT_TRUE(form.Settings().autoSave);
    }
    EXPECT_EQ(FileHistory, nullptr);
    // The newest file takes the first slot: b.tex now stands in History0, where a.tex was seeded.
    EXPECT_EQ(platform::TIniFile(dir.file("Main.ini")).ReadString("History0", "FileName", ""), "b.tex");
    SettingsDir = savedSettings;
}

// Tools > Calculator opens a field with the calculator under it; "=" closes it.
TEST(MainFormWindows, CalculatorFromTheToolsMenu) {
    TMainForm form;
    QAction* calculator = FindAction(form, "miCalculator");
    ASSERT_NE(calculator, nullptr);
    calculator->trigger();
    auto* calc = form.findChild<TCalcForm*>(QStringLiteral("CalcWindow"));
    ASSERT_NE(calc, nullptr);
    // Keys 7, +, 5, = give 12.
    for (QPushButton* key : {calc->btn7, calc->btnAdd, calc->btn5, calc->btnResult})
        key->click();
    auto* field = calc->findChild<QLineEdit*>(QStringLiteral("edCalcValue"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "12");
}

} // namespace
