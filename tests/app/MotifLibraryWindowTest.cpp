// The motif library window in the running main window: made on first use by
// View > Motive > Load, a selection saved as a motif and read back into the
// design as a floating image, deleting with the renumbering, and the default
// library at start.
#include "ShellFixture.h"

#include "shell/core/ToolTable.h"
#include "foundation/core/CanvasInfor.h"
#include "image/window/MainImageForm.h"
#include "tools/motif/MotifFiles.h"
#include "tools/motif/MotiveLibForm.h"

#include <QDir>
#include <QListWidget>

namespace {

class TMotifLibraryWindow : public TShellFixture {
protected:
    void SetUp() override {
        // The working folder is the process's: empty it of earlier tests' motifs.
        QDir(TMotifLibrary().MotifFolder).removeRecursively();
        TShellFixture::SetUp();
    }
    QStringList Motifs() const {
        return QDir(MotiveLibForm->Library.MotifFolder).entryList({QStringLiteral("motive*")}, QDir::Files, QDir::Name);
    }
};

TEST_F(TMotifLibraryWindow, ViewMotiveLoadShowsAndHidesTheWindowMadeOnFirstUse) {
    EXPECT_EQ(MotiveLibForm, nullptr);
    QAction* load = shell->MenuItem("MotiveLoad");
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->isEnabled());                   // no design open
    ASSERT_NE(NewDesign(24), nullptr);
    EXPECT_TRUE(load->isEnabled());
    load->trigger();
    ASSERT_NE(MotiveLibForm, nullptr);
    EXPECT_TRUE(MotiveLibForm->isVisible());
    EXPECT_TRUE(load->isChecked());
    // Escape in the window hides it through the same command.
    MotiveLibForm->FormKeyDown(Qt::Key_Escape, {});
    EXPECT_FALSE(MotiveLibForm->isVisible());
    EXPECT_FALSE(load->isChecked());
    // Closed by its frame: the same.
    load->trigger();
    MotiveLibForm->close();
    EXPECT_FALSE(MotiveLibForm->isVisible());
    EXPECT_FALSE(load->isChecked());
}

TEST_F(TMotifLibraryWindow, ASelectionBecomesAMotifAndReadsBackAsAFloatingImage) {
    TMainImageForm* design = NewDesign(24);
    ASSERT_NE(design, nullptr);
    const QString name = design->FileName;
    // Without a selection nothing is saved.
    shell->MotiveSaveClick();
    ASSERT_NE(MotiveLibForm, nullptr);
    EXPECT_TRUE(Motifs().isEmpty());
    shell->SelectWhole();
    shell->MotiveSaveClick();
    EXPECT_EQ(Motifs(), QStringList({"motive0.tfc"}));
    EXPECT_EQ(design->FileName, name);                 // the design keeps its own name
    EXPECT_EQ(MotiveLibForm->Library.MotifCount, 1);
    EXPECT_TRUE(MotiveLibForm->Library.LibraryChanged);
    ASSERT_EQ(MotiveLibForm->MotiveListView->count(), 1);
    // 64 x 48 dots at 100 DPI in the design's unit, full colour.
    EXPECT_TRUE(MotiveLibForm->MotiveListView->item(0)->text().endsWith(" (F)"));
    // A second one takes the next number.
    shell->MotiveSaveClick();
    EXPECT_EQ(Motifs(), QStringList({"motive0.tfc", "motive1.tfc"}));

    // Enter without a chosen motif reads nothing; with one, the design floats it.
    MotiveLibForm->FormKeyDown(Qt::Key_Return, {});
    EXPECT_NE(palette->CurrentTool(), int(toolMerge));
    MotiveLibForm->MotiveListView->setCurrentRow(0);
    MotiveLibForm->FormKeyDown(Qt::Key_Return, {});
    EXPECT_EQ(palette->CurrentTool(), int(toolMerge));
    palette->Tools().ExitForm(true);
}

TEST_F(TMotifLibraryWindow, DeletingRenumbersAndDeleteAllAsksAfterAChange) {
    ASSERT_NE(NewDesign(8), nullptr);
    shell->MotiveLoadClick();
    ASSERT_NE(MotiveLibForm, nullptr);
    TMotifLibrary& library = MotiveLibForm->Library;
    QDir().mkpath(library.MotifFolder);
    // Numbers 0 and 2 only: the list stops at the gap.
    ASSERT_TRUE(motiftest::WriteDesignFile(library.MotifPath(0, "tex"), 6, 4, 8, 1));
    ASSERT_TRUE(motiftest::WriteDesignFile(library.MotifPath(2, "tfc"), 6, 4, 24, 0x123456));
    MotiveLibForm->InvalidateMotiveListView();
    EXPECT_EQ(MotiveLibForm->MotiveListView->count(), 1);
    ASSERT_TRUE(motiftest::WriteDesignFile(library.MotifPath(1, "tex"), 6, 4, 8, 2));
    MotiveLibForm->InvalidateMotiveListView();
    ASSERT_EQ(MotiveLibForm->MotiveListView->count(), 3);
    // Deleting motif 0 of three: 1 becomes 0 and 2 becomes 1.
    const QByteArray second = [&] {
        QFile f(library.MotifPath(1, "tex"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    MotiveLibForm->MotiveListView->setCurrentRow(0);
    MotiveLibForm->FormKeyDown(Qt::Key_Delete, {});
    EXPECT_EQ(Motifs(), QStringList({"motive0.tex", "motive1.tfc"}));
    QFile moved(library.MotifPath(0, "tex"));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), second);
    EXPECT_EQ(MotiveLibForm->MotiveListView->count(), 2);
    EXPECT_TRUE(library.LibraryChanged);

    // Changed: Delete All asks; Cancel keeps everything.
    presenter.answers = {platform::mrCancel};
    shell->DeleteAll3Click();
    EXPECT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(Motifs().size(), 2);
    presenter.requests.clear();
    presenter.answers = {platform::mrOk};
    shell->DeleteAll3Click();
    EXPECT_TRUE(Motifs().isEmpty());
    EXPECT_EQ(library.MotifCount, 0);
    EXPECT_EQ(MotiveLibForm->MotiveListView->count(), 0);
}

} // namespace
