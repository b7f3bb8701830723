// A new tool needs its folder, its descriptor and one line in the app's list
// of tools (app/ToolList.inc): the tests' own sample tool has its folder
// (sampletool/, a library of its own that nothing but its line in the tests'
// list, ToolList.inc, adds to the build and links), is registered from that
// list as app/ToolList.cpp registers the program's tools, is started by its
// button, its hot key and its pop-up entry, gets its commands, shows its
// pointer and ends as every tool ends.
#include "app/sampletool/SampleTool.h"
#include "ShellFixture.h"
#include "platform/ScreenCursors.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/ToolSwitch.h"

#include <QAction>
#include <QToolButton>

#define TOOL(folder, describe) TToolDescriptor describe();
#include "ToolList.inc"
#undef TOOL

namespace {

void RegisterTestTools(TToolSwitch& tools) {
#define TOOL(folder, describe) tools.Register(describe());
#include "ToolList.inc"
#undef TOOL
}

TEST_F(TShellFixture, ANewToolPlugsInThroughItsDescriptorAlone) {
    TSampleToolForm::Calls.clear();
    form->show();
    NewDesign(8);
    RegisterTestTools(palette->Tools());

    QToolButton* button = palette->Button("sbSample");
    ASSERT_NE(button, nullptr);
    // Its enable rule: on for 256-colour designs only.
    palette->UpdateItem(24);
    EXPECT_FALSE(button->isEnabled());
    palette->UpdateItem(8);
    EXPECT_TRUE(button->isEnabled());
    // In the cell right of the text tool's button.
    const QRect text = palette->Button("sbText")->geometry();
    EXPECT_EQ(button->geometry().center().y(), text.center().y());
    EXPECT_GT(button->x(), text.right());
    EXPECT_LT(button->x(), text.right() + text.width());
    EXPECT_TRUE(button->isCheckable());
    button->click();
    EXPECT_EQ(palette->CurrentTool(), toolColourway);
    EXPECT_TRUE(button->isChecked());
    ASSERT_EQ(TSampleToolForm::Alive, 1);
    // Shown beside the palette, as every standard start shows its window.
    // (TSampleToolForm has no meta-object of its own: findChild would take any widget.)
    const QWidget* sample = nullptr;
    for (QWidget* child : palette->parentWidget()->findChildren<QWidget*>())
        if (dynamic_cast<TSampleToolForm*>(child)) sample = child;
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->isVisible());
    EXPECT_EQ(palette->Tools().ImageCursor(), platform::crHandPoint);

    // Its own hot-key category reaches it; its button goes up when it ends.
    palette->ExecuteHotKey(TTexAction{"Sample", "Twice", {}});
    ASSERT_TRUE(palette->ExitForm(true));
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(TSampleToolForm::Alive, 0);

    // Its name in the "MainMenu" category starts it; its pop-up entry starts it and hands it the entry.
    palette->ExecuteHotKey(TTexAction{"MainMenu", "Sample", {}});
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
