// A design opened from the file manager while it is already open (and
// another design is in front) brings its open window forward: no second
// window of the same file, and the one in front is it.
#include "FileManagerCase.h"

#include "files/FileManagerForm.h"
#include "image/window/MainImageForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

using FileManagerOpenTwice = e2e::TFileManagerCase;

TEST_F(FileManagerOpenTwice, TheOpenWindowComesForward) {
    Start();
    const QString folder = DesignFolder(Scratch(""));
    const auto openFromManager = [&](const QString& name) {
        InFolder(folder, "*.tfc", [&](TFileManagerForm* window) { DoubleClickRow(window, name); });
        ASSERT_TRUE(WaitUntil([&] { return MainImageForm && MainImageForm->FileName == name; },
                              "the design window of " + name + " in front"));
    };
    openFromManager("pattern.tfc");
    TMainImageForm* first = MainImageForm;
    openFromManager("Another.tfc");
    const int windows = Form().MdiArea()->subWindowList().size();
    openFromManager("pattern.tfc");
    EXPECT_EQ(Form().MdiArea()->subWindowList().size(), windows) << "a second window of the same file";
    EXPECT_EQ(MainImageForm, first) << "the window in front is not the one already open";
    QMdiSubWindow* active = Form().MdiArea()->activeSubWindow();
    EXPECT_TRUE(active && active->widget() == first) << "the open window is not the active one";
}

} // namespace
