#include "app/MainForm.h"
#include "controls/FullViewForm.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// The navigator is made with the main window and follows its View menu item.
TEST(NavigatorWindow, FullViewItemShowsAndHidesTheNavigator) {
    testsupport::TScratchDir dir;
    const QString savedSettings = SettingsDir;
    SettingsDir = dir.path();
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scope(&presenter);
    {
        TMainForm form;
        form.FormCreate();
        ASSERT_NE(FullViewForm, nullptr);
        // The start shows the navigator and the menu follows.
        EXPECT_TRUE(FullViewForm->isVisible());
        auto* item = form.findChild<QAction*>(QStringLiteral("VFullViewItem"));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(FullViewForm->isVisible());
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        EXPECT_TRUE(FullViewForm->isVisible());
        EXPECT_TRUE(FullViewForm->windowFlags() & Qt::Tool);
        // Closing the navigator itself unchecks the item.
        FullViewForm->close();
        EXPECT_FALSE(FullViewForm->isVisible());
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        item->trigger();
        EXPECT_FALSE(FullViewForm->isVisible());
    }
    EXPECT_EQ(FullViewForm, nullptr);  // gone with the main window
    SettingsDir = savedSettings;
}

} // namespace
