// A new tool needs its folder, its descriptor and one line in the app's list
// of tools (app/ToolList.cpp): the tests' own sample tool, registered as that
// line registers a tool, is started by its button, its hot key and its pop-up
// entry, gets its commands, shows its pointer and ends as every tool ends.
#include "app/sampletool/SampleTool.h"
#include "ShellFixture.h"
#include "platform/ScreenCursors.h"
#include "shell/core/ToolSwitch.h"

#include <QAction>
#include <QToolButton>

namespace {

TEST_F(TShellFixture, ANewToolPlugsInThroughItsDescriptorAlone) {
    TSampleToolForm::Calls.clear();
    form->show();
    NewDesign(8);
    // The one line of the app's list.
    palette->Tools().Register(SampleTool());

    QToolButton* button = palette->Button("sbSample");
    ASSERT_NE(button, nullptr);
    // Its enable rule: on for 256-colour designs only.
    palette->UpdateItem(24);
    EXPECT_FALSE(button->isEnabled());
    palette->UpdateItem(8);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->geometry().topLeft(), palette->Button("sbText")->geometry().topLeft() + QPoint(24, 0));
    EXPECT_TRUE(button->isCheckable());
    button->click();
    EXPECT_EQ(palette->CurrentTool(), toolColourway);
    EXPECT_TRUE(button->isChecked());
    ASSERT_EQ(TSampleToolForm::Alive, 1);
    // Shown beside the palette, as every standard start shows its window.
    const QWidget* sample = palette->parentWidget()->findChild<TSampleToolForm*>();
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->isVisible());
    EXPECT_EQ(palette->Tools().ImageCursor(), platform::crHandPoint);

    // Its own hot-key category reaches it; its button goes up when it ends.
    palette->Dispatch().ExecuteHotKey("Sample", "Twice");
    ASSERT_TRUE(palette->ExitForm(true));
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(TSampleToolForm::Alive, 0);

    // Its name in the "MainMenu" category starts it; its pop-up entry starts it and hands it the entry.
    palette->Dispatch().ExecuteHotKey("MainMenu", "Sample");
    EXPECT_EQ(palette->CurrentTool(), toolColourway);
    ASSERT_TRUE(palette->ExitForm(true));
    QAction* entry = palette->PopupItem("SampleTwice");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_EQ(palette->CurrentTool(), toolColourway);
    ASSERT_TRUE(palette->ExitForm(true));
    EXPECT_EQ(TSampleToolForm::Calls,
              (QStringList{"init", "key Twice", "exit", "init", "exit", "init", "menu SampleTwice 2", "exit"}));
}

} // namespace
