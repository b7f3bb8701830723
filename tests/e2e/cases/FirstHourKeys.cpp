// Honest keys: Ctrl+O opens a design. It shows the file manager, never "not
// available"; the design double-clicked there opens in a window of its own
// with its pixels, and File > File Manager shows the key.
#include "Harness.h"

#include "app/MainForm.h"
#include "files/FileManagerForm.h"
#include "image/window/MainImageForm.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QStandardItemModel>

namespace {

using e2edesign::TFixture;

class FirstHourKeys : public e2e::TProgramTest {};

TEST_F(FirstHourKeys, CtrlOOpensADesign) {
    Start();
    const QString path = Design(TFixture::Pattern, "pattern.tfc");
    // One window here is the baseline: the count of 2 awaited after the dialog then means the
    // design got a window of its own instead of replacing this canvas.
    ASSERT_TRUE(WaitUntil([&] { return Form().MdiArea()->subWindowList().size() == 1; }, "the start-up canvas"));
    WithModal([this] { Key(Qt::Key_O, Qt::ControlModifier); },
              [&](QWidget* dialog) {
                  auto* files = qobject_cast<TFileManagerForm*>(dialog);
                  // A failed ASSERT in this lambda leaves only the lambda; the checks after
                  // WithModal still run.
                  ASSERT_NE(files, nullptr) << qPrintable(dialog->windowTitle());
                  ASSERT_TRUE(WaitUntil([&] { return !files->CurrentDir.isEmpty(); }, "the start folder listed"));
                  auto* filter = files->findChild<QComboBox*>("FilterComboBox");
                  const int entry = filter->findData("*.tfc");
                  filter->setCurrentIndex(entry);
                  // setCurrentIndex does not emit activated, which Qt keeps for a user's choice,
                  // so the signal is sent by hand.
                  emit filter->activated(entry);
                  auto* where = files->findChild<QLineEdit*>("rzShellCombo");
                  where->setText(QFileInfo(path).absolutePath());
                  // setText alone does not count as entering the folder; Return does, as for a
                  // typed path.
                  KeyTo(where, Qt::Key_Return);
                  ASSERT_TRUE(WaitUntil([&] { return files->Items->findItems("pattern.tfc").size() == 1; },
                                        "the design listed"));
                  auto* list = files->findChild<QListView*>("ListView");
                  const QModelIndex row = files->Items->findItems("pattern.tfc").first()->index();
                  // The round trip from row to rectangle and back to row holds only once the view
                  // has laid the row out, so a click at that centre hits it.
                  ASSERT_TRUE(WaitUntil([&] { return list->indexAt(list->visualRect(row).center()) == row; },
                                        "the row laid out"));
                  const QPoint at = list->visualRect(row).center();
                  // The position is in viewport coordinates, so the events go to the viewport and
                  // not to the list. A full click comes first, as in a real double-click.
                  MouseOn(list->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
                  MouseOn(list->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
                  DoubleClick(list->viewport(), at);
              });
    for (const platform::TMessageRequest& request : Messages().requests)
        EXPECT_FALSE(request.text.contains("not available")) << qPrintable(request.text);
    ASSERT_TRUE(WaitUntil([&] { return Form().MdiArea()->subWindowList().size() == 2; }, "the design opened"));
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign()->FileName == "pattern.tfc"; }, "the opened design in front"));
    // 0, 0 and 319, 239 are opposite corners of the 320 x 240 pattern, so a shifted or cropped
    // picture shows up too.
    for (auto [x, y] : {std::pair{0, 0}, {10, 10}, {160, 120}, {319, 239}})
        EXPECT_EQ(DesignColour(x, y), e2edesign::PatternColour(x, y)) << x << ", " << y;
    QAction* open = MenuAction({"File", "FManagerItem"});
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->text().contains("Ctrl+O")) << qPrintable(open->text());
}

} // namespace

namespace {

// View > Library opens the library window on a fresh installation, with no
// message (its folder is made in the data folder; LibraryFolder.cpp).
TEST_F(FirstHourKeys, TheLibraryOpensOnAFreshInstallation) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    // Messages from the start-up are dropped, so the last check counts only those that came after
    // it.
    Messages().requests.clear();
    Menu({"View", "VLibraryItem"});
    EXPECT_NE(WaitForWindow("Library"), nullptr) << "View > Library opened no window";
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(Messages().requests.empty()) << qPrintable(Messages().requests.front().text);
}

} // namespace
