// No lost work on saving.
//  A selection on the untitled start-up canvas, Ctrl+S: the question Save As
//  asks ("Only the selected area will be saved") comes first; Cancel writes
//  nothing, OK writes the selected part and the design still counts as
//  changed. The selection released, Ctrl+S writes the whole design under the
//  name chosen before and the design counts as saved.
//  Export with a selection asks the same question before its file dialog,
//  and leaves the design's changed state as it was.
//  Auto-save: two changed designs, the auto-save timer ticks: both are backed
//  up, not only the one in front; saving one removes its backup, closing the
//  other (its changes discarded) removes the other. A 3D design (a grid laid
//  by the 3D tool, then a pen stroke) behind a new design is backed up as
//  .t3d with its grid, not as a plain full-colour design.
#include "Harness.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "image/FileKind.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/core/Data3D.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

namespace {

using e2edesign::TFixture;

class FirstHourSaves : public e2e::TProgramTest {
protected:
    // A rectangle with the work-area tool: its button, a press at each corner, its button again.
    void SelectRectangle(int x0, int y0, int x1, int y1) {
        ClickPalette("sbWindow");
        ClickAt(x0, y0);
        Move((x0 + x1) / 2, (y0 + y1) / 2);
        Move(x1, y1);
        ClickAt(x1, y1);
        ClickPalette("sbWindow");
        ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "the selection"));
    }
    // How often the program asked whether the selected part alone may be written.
    int PartQuestions() {
        int asked = 0;
        for (const platform::TMessageRequest& request : Messages().requests)
            asked += request.text.contains("selected area");
        return asked;
    }
    QStringList Backups() const {
        return QDir(BackupFolder()).entryList({"*.autosave.*"}, QDir::Files);
    }
};

TEST_F(FirstHourSaves, CtrlSOnAnUntitledDesignWithASelectionAsksAndKeepsTheDesignUnsaved) {
    Start();
    TMainImageForm* design = ActiveDesign();
    ASSERT_NE(design, nullptr);
    const int width = design->Bitmap()->Width, height = design->Bitmap()->Height;
    QDir().mkpath(Scratch("work"));
    SelectRectangle(20, 10, 59, 29);

    // OK: the part is written, the design is not saved whole.
    Messages().answers = {platform::mrOk};
    const QString path = Scratch("work/part.tfc");
    WithModal([this] { Key(Qt::Key_S, Qt::ControlModifier); },
              [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    ASSERT_TRUE(WaitForFile(path));
    EXPECT_EQ(PartQuestions(), 1) << "Ctrl+S with a selection wrote without the question Save As asks";
    e2edesign::TDesignPixels part = ReadDesign(path);
    EXPECT_EQ(part.width, 40);
    EXPECT_EQ(part.height, 20);
    EXPECT_TRUE(design->IsModified()) << "a design saved only in part counts as saved";

    // Cancel: nothing written.
    QFile::remove(path);
    Messages().requests.clear();
    Messages().answers = {platform::mrCancel};
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(PartQuestions(), 1);
    EXPECT_FALSE(QFileInfo::exists(path)) << "Cancel wrote the part";

    // The selection released: Ctrl+S writes the whole design, under the name chosen.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return !design->HasSelection(); }, "the selection released"));
    Messages().requests.clear();
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return ReadDesign(path).width == width; }, "the whole design in its file"));
    EXPECT_EQ(ReadDesign(path).height, height);
    EXPECT_EQ(PartQuestions(), 0);
    EXPECT_FALSE(design->IsModified());
}

TEST_F(FirstHourSaves, ExportWithASelectionAsksFirst) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    SelectRectangle(100, 50, 149, 79);
    const bool modified = design->IsModified();

    Messages().answers = {platform::mrOk};
    const QString path = Scratch("work/part.bmp");
    WithModal([this] { Menu({"File", "FExportItem"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    ASSERT_TRUE(WaitForFile(path));
    EXPECT_EQ(PartQuestions(), 1) << "Export wrote the selection alone without saying so";
    const QImage part(path);
    ASSERT_EQ(part.size(), QSize(50, 30));
    EXPECT_EQ(part.pixel(0, 0) & 0xFFFFFF, e2edesign::PatternColour(100, 50));
    EXPECT_EQ(design->IsModified(), modified) << "Export changed whether the design counts as saved";

    // Cancel: no file dialog, nothing written.
    QFile::remove(path);
    Messages().requests.clear();
    Messages().answers = {platform::mrCancel};
    // (Skipped when the question was missing above: the file dialog would wait.)
    if (!HasFailure()) Menu({"File", "FExportItem"});
    EXPECT_EQ(PartQuestions(), 1);
    EXPECT_FALSE(QFileInfo::exists(path)) << "Cancel wrote the part";
}

TEST_F(FirstHourSaves, AutoSaveBacksUpEveryChangedDesignAndRemovesTheBackupAfterwards) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    TMainImageForm* first = ActiveDesign();
    Drag({20, 20}, {120, 20});
    ASSERT_TRUE(WaitUntil([&] { return first->IsModified(); }, "the first design changed by the pen"));
    WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() != first; }, "a second design"));
    TMainImageForm* second = ActiveDesign();
    Drag({20, 20}, {120, 20});
    ASSERT_TRUE(WaitUntil([&] { return second->IsModified(); }, "the second design changed by the pen"));
    ASSERT_TRUE(Backups().isEmpty()) << qPrintable(Backups().join(", "));

    auto* timer = Form().findChild<QTimer*>("AutoSaveTimer");
    ASSERT_NE(timer, nullptr);
    timer->start(100);
    EXPECT_TRUE(WaitUntil([&] { return Backups().size() == 2; }, "a backup of each changed design"));
    timer->stop();
    const QStringList both = Backups();

    // The second, in front, saved whole: its backup goes, the first's stays.
    SaveAs(Scratch("work/second.tfc"));
    EXPECT_TRUE(WaitUntil([&] { return Backups().size() == 1; }, "the saved design's backup removed"));
    EXPECT_TRUE(Backups() == QStringList{both.filter("pattern").value(0)}) << qPrintable(Backups().join(", "));

    // The first closed, its changes discarded: no backup left behind.
    for (QMdiSubWindow* sub : Form().MdiArea()->subWindowList())
        if (sub->widget() == first) Form().MdiArea()->setActiveSubWindow(sub);
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() == first; }, "the first design in front"));
    Messages().requests.clear();
    Messages().answers = {platform::mrNo};
    Menu({"File", "FCloseItem"});
    EXPECT_TRUE(WaitUntil([&] { return Form().MdiArea()->subWindowList().size() == 1; }, "the first design closed"));
    EXPECT_TRUE(WaitUntil([&] { return Backups().isEmpty(); }, "no backup after the close"));
}

TEST_F(FirstHourSaves, AutoSaveBacksUpA3DDesignBehindAnotherAsA3DFile) {
    StartWith(TFixture::Pattern, "garment.tfc");
    TMainImageForm* garment = ActiveDesign();
    ClickPalette("sb3D");
    ASSERT_TRUE(WaitForTool(26));
    // A box grid of the 3D tool's Grid item and Create step: two corners and the point between.
    QWidget* tool = WaitForWindow("Menu3DForm");
    ASSERT_NE(tool, nullptr);
    ClickChild(tool, "sbMGrid");
    ClickChild(tool, "sbGDCreate");
    ClickAt(40, 40);
    Move(150, 100);
    ClickAt(240, 140);
    ASSERT_TRUE(garment->Data3D && garment->Data3D->GridCount == 1) << "the 3D tool laid no grid";
    ClickPalette("sb3D");
    ASSERT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != 26; }, "the 3D tool ended"));
    Drag({20, 200}, {120, 200});
    ASSERT_TRUE(WaitUntil([&] { return garment->IsModified(); }, "the garment changed by the pen"));
    WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() != garment; }, "a new design in front"));

    auto* timer = Form().findChild<QTimer*>("AutoSaveTimer");
    ASSERT_NE(timer, nullptr);
    timer->start(100);
    EXPECT_TRUE(WaitUntil([&] { return !Backups().filter("garment").isEmpty(); }, "a backup of the garment"));
    timer->stop();
    const QString backup = Backups().filter("garment").value(0);
    ASSERT_TRUE(backup.contains(".t3d")) << qPrintable(backup) << ": the 3D design was backed up without its 3D data";

    // The backup taken back as a user would: copied under its own kind's name and opened.
    const QString path = Scratch("restored.t3d");
    ASSERT_TRUE(QFile::copy(QDir(BackupFolder()).filePath(backup), path));
    WithModal([this] { Menu({"File", "Open"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign()->Data3D; }, "the backup opened with its 3D data"));
    TData3D& read = *ActiveDesign()->Data3D;
    ASSERT_TRUE(read.Lock());
    EXPECT_EQ(read.GridCount, 1) << "the backup lost the grid";
}

} // namespace
