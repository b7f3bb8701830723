// Closing the main window with a design open ends the event loop as main()
// runs it; the design windows the close left for deletion are gone when the
// loop returns, so main() destroys a main window that has none left. File >
// Exit ends the program whatever other windows are shown; SIGTERM backs up
// the changed designs and ends it without asking.
#include "Harness.h"
#include "ProgramEndRun.h"

#include "app/MainForm.h"
#include "foundation/core/ToolNumbers.h"
#include "foundation/StatusProgress.h"
#include "controls/FullViewForm.h"
#include "mapping3d/N3DMappingForm.h"
#include "image/FileKind.h"
#include "image/window/MainImageForm.h"
#include "image/UndoHistory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <csignal>
#include <functional>
#include <QPointer>
#include <QTimer>

namespace {

class ProgramExit : public e2e::TProgramTest {};

TEST_F(ProgramExit, TheDesignWindowsAreGoneWhenTheEventLoopReturns) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const QPointer<TMainImageForm> design(ActiveDesign());
    ASSERT_FALSE(design.isNull());
    QTimer::singleShot(0, &Form(), [this] { Form().close(); });
    // A loop that does not end on the close ends at the deadline and fails the case.
    bool timedOut = false;
    QTimer::singleShot(e2e::Deadline(), qApp, [&timedOut] { timedOut = true; QCoreApplication::quit(); });
    QApplication::exec();
    EXPECT_FALSE(timedOut) << "closing the main window did not end the event loop";
    EXPECT_TRUE(design.isNull()) << "a design window outlived the event loop";
}

} // namespace

namespace {

using e2e::EventLoopEnds;

class ProgramEnds : public e2e::TProgramTest {
protected:
    // A design window, the full view and the N3D manager, windows of their own, shown.
    void StartWithWindows() {
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        if (!(FullViewForm && FullViewForm->isVisible())) Menu({"View", "Full View"});
        ASSERT_TRUE(WaitUntil([] { return FullViewForm && FullViewForm->isVisible() && FullViewForm->isWindow(); },
                              "the full view shown"));
        Menu({"View", "N3D Mapping"});
        ASSERT_TRUE(WaitUntil([] { return N3DMappingForm && N3DMappingForm->isVisible(); }, "the N3D manager"));
    }
};

TEST_F(ProgramEnds, FileExitEndsTheProgramWithOtherWindowsShown) {
    StartWithWindows();
    EXPECT_TRUE(EventLoopEnds([this] { Menu({"File", "FExitItem"}); })) << "File > Exit left the program running";
}

TEST_F(ProgramEnds, TerminateSignalBacksUpTheChangedDesignAndEndsWithoutAsking) {
    StartWithWindows();
    ActiveDesign()->SetModified(true);
    Messages().requests.clear();
    EXPECT_TRUE(EventLoopEnds([] { std::raise(SIGTERM); })) << "SIGTERM left the program running";
    EXPECT_TRUE(Messages().requests.empty()) << "asked: " << qPrintable(Messages().requests.front().text);
    EXPECT_EQ(QDir(BackupFolder()).entryList({"*.autosave.*"}, QDir::Files).size(), 1);
}

// SIGTERM when the backup cannot be written (its folder is a file): nobody
// is asked to answer the failure, and the program ends all the same.
TEST_F(ProgramEnds, TerminateSignalEndsWithoutAskingWhenABackupFails) {
    StartWithWindows();
    ActiveDesign()->SetModified(true);
    const QString folder = BackupFolder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Messages().requests.clear();
    EXPECT_TRUE(EventLoopEnds([] { std::raise(SIGTERM); })) << "SIGTERM left the program running";
    EXPECT_TRUE(Messages().requests.empty()) << "asked: " << qPrintable(Messages().requests.front().text);
    QFile::remove(folder);
}

// SIGTERM while an effect runs over the design: the effect stops as on
// Cancel and puts back what it wrote, then the program backs up the changed
// design, as it was before the effect, and ends.
TEST_F(ProgramEnds, TerminateSignalStopsARunningEffectAndBacksUpTheDesignAsItWas) {
    StartWith(e2edesign::TFixture::Large, "large.tfc");
    Drag(QPoint(40, 100), QPoint(280, 100), 8);
    const std::uint32_t drawn = DesignColour(160, 100), plain = DesignColour(256, 700);
    ASSERT_NE(StatusProgress, nullptr);
    bool raised = false;
    const QMetaObject::Connection once = e2e::TerminateAtFirstProgress(raised);
    EXPECT_TRUE(EventLoopEnds([this] { Menu({"Image", "ImageEffectsItem", "IEEdgeEnhanceItem"}); }))
        << "SIGTERM during the effect left the program running";
    QObject::disconnect(once);
    ASSERT_TRUE(raised) << "the effect reported no progress";
    const QStringList backups = QDir(BackupFolder()).entryList({"*.autosave.*"}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    const e2edesign::TDesignPixels kept = ReadDesign(QDir(BackupFolder()).filePath(backups.front()));
    ASSERT_EQ(kept.width, 1400);
    EXPECT_EQ(kept.Colour(160, 100), drawn) << "the stroke before the effect was not kept";
    EXPECT_EQ(kept.Colour(256, 700), plain) << "the stopped effect was kept";
}

// The backups SIGTERM wrote are told at the next start, by name and folder,
// once; a backup already there before the end (the timer's) is not named.
TEST_F(ProgramEnds, TheNextStartNamesTheBackupsATerminateSignalWrote) {
    StartWithWindows();
    ActiveDesign()->SetModified(true);
    QDir().mkpath(BackupFolder());
    const QString earlier = QDir(BackupFolder()).filePath("earlier.autosave.tfc.bak");
    ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Pattern, earlier));
    ASSERT_TRUE(EventLoopEnds([] { std::raise(SIGTERM); })) << "SIGTERM left the program running";
    const QStringList backups = QDir(BackupFolder()).entryList({"pattern.autosave.*"}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);

    KeepHome();
    StopProgram();
    Start();
    ASSERT_EQ(Messages().requests.size(), 1u) << "the start said nothing of the backups";
    const QString said = Messages().requests.front().text;
    EXPECT_TRUE(said.contains(backups.front())) << qPrintable(said);
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(BackupFolder()))) << qPrintable(said);
    EXPECT_FALSE(said.contains("earlier")) << "a backup the end did not write was named: " << qPrintable(said);

    KeepHome();
    StopProgram();
    Start();
    EXPECT_TRUE(Messages().requests.empty()) << "told again: " << qPrintable(Messages().requests.front().text);
    EXPECT_TRUE(QFile::exists(QDir(BackupFolder()).filePath(backups.front()))) << "the backup went with the notice";
}

// The main window's close box while a long operation runs is answered: the
// operation stops as on Cancel, leaving the design and its history as they
// were, and the window stays for the user to close again. An effect from the
// menu, or the fill tool's click over the whole design.
enum class TLongWork { Effect, Fill };

class LongWorkClosed : public ProgramEnds, public ::testing::WithParamInterface<TLongWork> {};

TEST_P(LongWorkClosed, TheMainWindowsCloseBoxStopsIt) {
    StartWith(e2edesign::TFixture::Large, "large.tfc");
    if (GetParam() == TLongWork::Fill) {
        // A new blank canvas (Ctrl+N, the dialog's A4), filled whole.
        TMainImageForm* first = ActiveDesign();
        WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() != first; }, "the new design"));
        ClickPalette("sbFill");
        ASSERT_TRUE(WaitForTool(toolFill));
    }
    const std::uint32_t plain = DesignColour(256, 700);
    const bool couldUndo = ActiveDesign()->Undo->CanUndo();
    bool closed = false;
    const QMetaObject::Connection once = QObject::connect(StatusProgress, &TStatusProgress::Advanced, [&](double) {
        if (!closed) Form().close();
        closed = true;
    });
    if (GetParam() == TLongWork::Effect)
        Menu({"Image", "ImageEffectsItem", "IEEdgeEnhanceItem"});
    else
        ClickAt(700, 500);
    QObject::disconnect(once);
    ASSERT_TRUE(closed) << "the operation reported no progress";
    EXPECT_TRUE(Form().isVisible());
    EXPECT_EQ(DesignColour(256, 700), plain) << "the operation ran on after the close";
    EXPECT_EQ(ActiveDesign()->Undo->CanUndo(), couldUndo) << "the stopped operation left a step";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LongWorkClosed, ::testing::Values(TLongWork::Effect, TLongWork::Fill),
                         [](const auto& info) { return info.param == TLongWork::Effect ? "Effect" : "Fill"; });

} // namespace
