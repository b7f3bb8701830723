// Honest keys: Ctrl+O opens a design. While there is no file manager it
// shows File > Open's dialog, never "not available"; the design chosen there
// opens in a window of its own with its pixels, and File > Open shows the key.
#include "Harness.h"

#include "app/MainForm.h"
#include "image/window/MainImageForm.h"

#include <QAction>
#include <QFileDialog>
#include <QMdiArea>

namespace {

using e2edesign::TFixture;

class FirstHourKeys : public e2e::TProgramTest {};

TEST_F(FirstHourKeys, CtrlOOpensADesign) {
    Start();
    const QString path = Design(TFixture::Pattern, "pattern.tfc");
    ASSERT_TRUE(WaitUntil([&] { return Form().MdiArea()->subWindowList().size() == 1; }, "the start-up canvas"));
    WithModal([this] { Key(Qt::Key_O, Qt::ControlModifier); },
              [path](QWidget* dialog) {
                  auto* files = qobject_cast<QFileDialog*>(dialog);
                  ASSERT_NE(files, nullptr) << qPrintable(dialog->windowTitle());
                  files->selectFile(path);
                  QMetaObject::invokeMethod(files, "accept");
              });
    for (const platform::TMessageRequest& request : Messages().requests)
        EXPECT_FALSE(request.text.contains("not available")) << qPrintable(request.text);
    ASSERT_TRUE(WaitUntil([&] { return Form().MdiArea()->subWindowList().size() == 2; }, "the design opened"));
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign()->FileName == "pattern.tfc"; }, "the opened design in front"));
    for (auto [x, y] : {std::pair{0, 0}, {10, 10}, {160, 120}, {319, 239}})
        EXPECT_EQ(DesignColour(x, y), e2edesign::PatternColour(x, y)) << x << ", " << y;
    QAction* open = MenuAction({"File", "FOpenItem"});
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->text().contains("Ctrl+O")) << qPrintable(open->text());
}

} // namespace

namespace {

// The palette's style buttons still waiting and View > Library: each says what it
// waits for, as the other features not built yet do, instead of nothing.
// (Style Illustration opens its browser: StyleIllustBrowser.cpp; Style Data
// opens the style data editor: StyleData.cpp.)
TEST_F(FirstHourKeys, StyleButtonsAndTheLibrarySayWhatTheyWaitFor) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    for (const char* button : {"sbCombination", "sbCombiResult"}) {
        Messages().requests.clear();
        ClickPalette(button);
        ASSERT_EQ(Messages().requests.size(), 1u) << button << " said nothing";
        const QString said = Messages().requests.front().text;
        EXPECT_TRUE(said.endsWith("not available yet")) << button << ": " << qPrintable(said);
        EXPECT_GT(said.size(), QString(": not available yet").size() + 3) << button << " does not name itself";
    }
    Messages().requests.clear();
    Menu({"View", "VLibraryItem"});
    ASSERT_EQ(Messages().requests.size(), 1u) << "View > Library said nothing";
    EXPECT_TRUE(Messages().requests.front().text.contains("Library")) << qPrintable(Messages().requests.front().text);
}

} // namespace
