// Ctrl+Z and Ctrl+Y of a step over many drawn tiles show their progress in
// the status bar and offer Cancel: Cancel, Esc and the main window's close
// box stop them with the design and its history as before the key (the
// tiles already put back are put back again); SIGTERM stops them the same
// way, then the changed designs are backed up and the program ends.
#include "Harness.h"
#include "ProgramEndRun.h"
#include "UndoPaceAtOnce.h"

#include "foundation/StatusProgress.h"
#include "image/FileKind.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <vector>

namespace {

enum class TUndoStop { CancelButton, EscKey, CloseBox };
struct TUndoWay {
    TUndoStop stop;
    bool redo;
};
std::string UndoWayName(const TUndoWay& way) {
    const char* stop = way.stop == TUndoStop::CancelButton ? "CancelButton" : way.stop == TUndoStop::EscKey ? "EscKey" : "CloseBox";
    return std::string(way.redo ? "Redo" : "Undo") + stop;
}
void PrintTo(const TUndoWay& way, std::ostream* os) { *os << UndoWayName(way); }

class UndoInPieces : public e2e::TProgramTest {
    // The fixture's steps are of a few tiles: their progress shows at once.
    e2e::TUndoPaceAtOnce pace_;

protected:
    // The large design (every tile drawn) with an effect over the whole of it.
    void EffectOverDrawnDesign() {
        StartWith(e2edesign::TFixture::Large, "large.tfc");
        before_ = Pixels();
        Menu({"Image", "ImageEffectsItem", "IEEdgeEnhanceItem"});
        ASSERT_TRUE(WaitUntil([] { return !StatusProgress->Running(); }, "the effect done"));
        after_ = Pixels();
        ASSERT_NE(before_, after_) << "the effect changed nothing";
    }
    // One pixel of every 16 x 16 square, across every tile.
    std::vector<std::uint32_t> Pixels() {
        std::vector<std::uint32_t> all;
        TUnionBitmap& image = *ActiveDesign()->Bitmap();
        for (int y = 0; y < image.Height; y += 16)
            for (int x = 0; x < image.Width; x += 16) all.push_back(DesignColour(x, y));
        return all;
    }
    // Calls `stop` once, when the step is past three quarters of its progress
    // (tiles already restored); false when it reported none.
    QMetaObject::Connection StopLate(bool& stopped, std::function<void()> stop) {
        return QObject::connect(StatusProgress, &TStatusProgress::Advanced, [&stopped, stop](double position) {
            if (stopped || position < StatusProgress->Total() * 0.75) return;
            stopped = true;
            stop();
        });
    }
    void Step(bool redo) { Key(redo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier); }
    std::vector<std::uint32_t> before_, after_;
};

class UndoStopped : public UndoInPieces, public ::testing::WithParamInterface<TUndoWay> {};

TEST_P(UndoStopped, LeavesTheDesignAndHistoryAsTheyWereAndRunsWhole) {
    EffectOverDrawnDesign();
    TMainImageForm* design = ActiveDesign();
    if (GetParam().redo) {
        Step(false);
        ASSERT_EQ(Pixels(), before_) << "the undo did not put the design back";
    }
    const std::vector<std::uint32_t>& standing = GetParam().redo ? before_ : after_;
    const bool couldUndo = design->Undo->CanUndo(), couldRedo = design->Undo->CanRedo();
    const int position = design->Undo->GetPosition();
    bool stopped = false;
    const QMetaObject::Connection once = StopLate(stopped, [this] {
        if (GetParam().stop == TUndoStop::CloseBox) {
            Form().close();
        } else if (GetParam().stop == TUndoStop::EscKey) {
            KeyTo(&Form(), Qt::Key_Escape);
        } else {
            auto* cancel = Form().findChild<QToolButton*>(QStringLiteral("StatusCancel"));
            ASSERT_TRUE(cancel && cancel->isVisible()) << "no Cancel offered";
            Click(cancel);
        }
    });
    Step(GetParam().redo);
    QObject::disconnect(once);
    ASSERT_TRUE(stopped) << "the step reported no progress";
    EXPECT_TRUE(Form().isVisible());
    EXPECT_FALSE(StatusProgress->Running()) << "the progress still runs";
    EXPECT_TRUE(Pixels() == standing) << "the stopped step left the design changed";
    EXPECT_EQ(design->Undo->GetPosition(), position) << "the stopped step moved the history";
    EXPECT_EQ(design->Undo->CanUndo(), couldUndo);
    EXPECT_EQ(design->Undo->CanRedo(), couldRedo);
    // Again, left to run: the step is made whole, and back and forth again.
    Step(GetParam().redo);
    EXPECT_TRUE(Pixels() == (GetParam().redo ? after_ : before_)) << "the step after the stopped one was not whole";
    Step(!GetParam().redo);
    EXPECT_TRUE(Pixels() == standing) << "the step taken back again did not find the design";
}

INSTANTIATE_TEST_SUITE_P(Ways, UndoStopped,
                         ::testing::Values(TUndoWay{TUndoStop::CancelButton, false}, TUndoWay{TUndoStop::EscKey, false},
                                           TUndoWay{TUndoStop::CloseBox, false}, TUndoWay{TUndoStop::CancelButton, true},
                                           TUndoWay{TUndoStop::CloseBox, true}),
                         [](const auto& info) { return UndoWayName(info.param); });

// SIGTERM during a Ctrl+Z, with another design changed: the undo stops, both
// designs are backed up (the one undone as it stood before the key) and the
// program ends.
TEST_F(UndoInPieces, TerminateSignalStopsItAndBacksUpTheDesignsAsTheyWere) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Drag(QPoint(40, 100), QPoint(280, 100), 8);
    WithModal([this] { Menu({"File", "Open"}); },
              [this](QWidget* dialog) {
                  const QString path = Scratch("work/large.tfc");
                  ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Large, path));
                  AnswerFileDialog(dialog, path);
              });
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign() && ActiveDesign()->Bitmap()->Width == 1400; }, "the large design"));
    Menu({"Image", "ImageEffectsItem", "IEEdgeEnhanceItem"});
    ASSERT_TRUE(WaitUntil([] { return !StatusProgress->Running(); }, "the effect done"));
    const std::vector<std::uint32_t> changed = Pixels();
    bool raised = false;
    const QMetaObject::Connection once = StopLate(raised, [] { std::raise(SIGTERM); });
    const bool ended = e2e::EventLoopEnds([this] { Step(false); });
    QObject::disconnect(once);
    EXPECT_TRUE(ended) << "SIGTERM during the undo left the program running";
    ASSERT_TRUE(raised) << "the undo reported no progress";
    const QDir backups(BackupFolder());
    const QStringList kept = e2e::AutoSaveBackups(backups.path());
    ASSERT_EQ(kept.size(), 2) << qPrintable(kept.join(", "));
    for (const QString& name : kept) {
        const e2edesign::TDesignPixels design = ReadDesign(backups.filePath(name));
        if (design.width != 1400) continue;
        std::vector<std::uint32_t> backedUp;
        for (int y = 0; y < design.height; y += 16)
            for (int x = 0; x < design.width; x += 16) backedUp.push_back(design.Colour(x, y));
        EXPECT_TRUE(backedUp == changed) << "the stopped undo was backed up";
    }
}

} // namespace
