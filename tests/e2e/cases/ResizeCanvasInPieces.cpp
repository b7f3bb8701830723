// Edit > Resize Canvas stretches the design a tile at a time: the status bar
// shows how far it is and offers Cancel; Cancel, the main window's close box
// and SIGTERM stop it with the design, its history and its mark as they were
// (SIGTERM then backs up the changed designs and ends the program); a resize
// whose tiles cannot be had is refused in words, the design as it was. A tile
// stretched only from blank tiles stays blank: resizing a design that is
// mostly paper writes the swap and undo files of the temporary folder only
// for the tiles drawn on.
#include "CanvasCase.h"
#include "OwnProcess.h"
#include "ProgramEndRun.h"

#include "foundation/StatusProgress.h"
#include "foundation/core/ErrorLog.h"
#include "image/TileCache.h"
#include "image/FileKind.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QToolButton>
#include <csignal>
#include <sys/stat.h>

namespace {

class ResizeCanvasInPieces : public e2e::TCanvasCase {
protected:
    // Edit > Resize Canvas to `width` x `height` dots at the design's own resolution.
    void ResizeTo(int width, int height) { ResizeCanvasTo(ActiveDesign()->CanvasInfor.DPI, QSize(width, height)); }
    // The disk the files of the program's temporary folder take (holes not counted).
    static std::int64_t TemporaryDiskBytes() {
        std::int64_t bytes = 0;
        QDirIterator files(platform::ProcessTempDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            struct stat info {};
            if (::stat(QFile::encodeName(files.next()).constData(), &info) == 0) bytes += std::int64_t(info.st_blocks) * 512;
        }
        return bytes;
    }
    static int DrawnTiles(TUnionBitmap& image) {
        int drawn = 0;
        for (int t = 0; t < image.Layout().Count(); ++t) drawn += !image.State(t).Blank;
        return drawn;
    }
};

// A new 1,000 x 800 canvas with one short stroke near its corner, stretched
// four times (63 tiles): the tiles the stroke reaches are drawn, the rest stay
// blank, and the temporary folder takes a few tiles' worth, not the canvas's
// 38 MB (the resize's undo step holds the drawn tiles only).
TEST_F(ResizeCanvasInPieces, TilesFromBlankTilesStayBlankAndCostNoDisk) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* first = ActiveDesign();
    WithModal([this] { Menu({"File", "FNewCanvasFullItem"}); },
              [this](QWidget* dialog) {
                  Click(Find(dialog, "Dot"));
                  TypeOwnCanvasSize(dialog, QStringLiteral("1000"), QStringLiteral("800"));
                  ClickChild(dialog, QStringLiteral("BtnOK"));
              });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() != first; }, "the new design"));
    Drag(QPoint(40, 60), QPoint(120, 60), 8);
    const std::uint32_t stroke = DesignColour(80, 60), paper = DesignColour(600, 500);
    ASSERT_NE(stroke, paper) << "the stroke was not drawn";
    const std::int64_t before = TemporaryDiskBytes();
    Messages().answers = {platform::mrOk};  // the history the resize clears
    ResizeTo(4000, 3200);
    TUnionBitmap& image = *ActiveDesign()->Bitmap();
    ASSERT_EQ(image.Width, 4000);
    ASSERT_EQ(image.Height, 3200);
    EXPECT_EQ(DesignColour(320, 240), stroke) << "the stroke was not stretched";
    EXPECT_EQ(DesignColour(3000, 2500), paper);
    EXPECT_LE(DrawnTiles(image), 4) << "of " << image.Layout().Count() << " tiles, tiles of paper were drawn";
    const std::int64_t tile = 480 * 480 * 3;
    EXPECT_LT(TemporaryDiskBytes() - before, 8 * tile) << "the resize wrote the paper to the temporary folder";
}

// Cancel (the status bar's button, Esc) or the main window's close box as
// soon as the resize reports progress: the design keeps its size, pixels,
// history and mark, and the window stays.
enum class TStop { CancelButton, EscKey, CloseBox };
const char* NameOf(TStop stop) {
    return stop == TStop::CancelButton ? "CancelButton" : stop == TStop::EscKey ? "EscKey" : "CloseBox";
}
void PrintTo(TStop stop, std::ostream* os) { *os << NameOf(stop); }

class ResizeCanvasStopped : public ResizeCanvasInPieces, public ::testing::WithParamInterface<TStop> {};

TEST_P(ResizeCanvasStopped, TakesTheResizeBack) {
    StartWith(e2edesign::TFixture::Large, "large.tfc");
    TMainImageForm* design = ActiveDesign();
    const std::uint32_t samples[2] = {DesignColour(10, 10), DesignColour(1390, 990)};
    const bool couldUndo = design->Undo->CanUndo();
    ASSERT_NE(StatusProgress, nullptr);
    bool stopped = false;
    const QMetaObject::Connection once = QObject::connect(StatusProgress, &TStatusProgress::Advanced, [&](double) {
        if (stopped) return;
        stopped = true;
        if (GetParam() == TStop::CloseBox) {
            Form().close();
        } else if (GetParam() == TStop::EscKey) {
            KeyTo(&Form(), Qt::Key_Escape);
        } else {
            auto* cancel = Form().findChild<QToolButton*>(QStringLiteral("StatusCancel"));
            ASSERT_TRUE(cancel && cancel->isVisible()) << "no Cancel offered";
            Click(cancel);
        }
    });
    ResizeTo(4200, 3000);
    QObject::disconnect(once);
    ASSERT_TRUE(stopped) << "the resize reported no progress";
    EXPECT_TRUE(Form().isVisible());
    EXPECT_EQ(ActiveDesign(), design);
    EXPECT_EQ(design->Bitmap()->Width, 1400) << "the stopped resize was kept";
    EXPECT_EQ(design->Bitmap()->Height, 1000);
    EXPECT_EQ(DesignColour(10, 10), samples[0]);
    EXPECT_EQ(DesignColour(1390, 990), samples[1]);
    EXPECT_EQ(design->Undo->CanUndo(), couldUndo) << "the stopped resize left a step";
    EXPECT_FALSE(design->IsModified()) << "the stopped resize marked the design changed";
    EXPECT_FALSE(StatusProgress->Running()) << "the progress still runs";
}

INSTANTIATE_TEST_SUITE_P(Ways, ResizeCanvasStopped,
                         ::testing::Values(TStop::CancelButton, TStop::EscKey, TStop::CloseBox),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// SIGTERM while the resize runs: it stops as on Cancel, then the program
// backs up both changed designs (the resized one as it was) and ends.
TEST_F(ResizeCanvasInPieces, TerminateSignalStopsItAndBacksUpTheDesignsAsTheyWere) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Drag(QPoint(40, 100), QPoint(280, 100), 8);
    WithModal([this] { Menu({"File", "Open"}); },
              [this](QWidget* dialog) {
                  const QString path = Scratch("work/large.tfc");
                  ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Large, path));
                  AnswerFileDialog(dialog, path);
              });
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign() && ActiveDesign()->Bitmap()->Width == 1400; }, "the large design"));
    Drag(QPoint(40, 100), QPoint(280, 100), 8);
    const std::uint32_t drawn = DesignColour(160, 100);
    Messages().answers = {platform::mrOk};  // the history the resize clears
    bool raised = false;
    const QMetaObject::Connection once = e2e::TerminateAtFirstProgress(raised);
    const bool ended = e2e::EventLoopEnds([this] { ResizeTo(4200, 3000); });
    QObject::disconnect(once);
    EXPECT_TRUE(ended) << "SIGTERM during the resize left the program running";
    ASSERT_TRUE(raised) << "the resize reported no progress";
    const QDir backups(BackupFolder());
    const QStringList kept = e2e::AutoSaveBackups(backups.path());
    ASSERT_EQ(kept.size(), 2) << qPrintable(kept.join(", "));
    for (const QString& name : kept) {
        const e2edesign::TDesignPixels design = ReadDesign(backups.filePath(name));
        if (design.width == 320) continue;
        EXPECT_EQ(design.width, 1400) << "the stopped resize was backed up";
        EXPECT_EQ(design.height, 1000);
        EXPECT_EQ(design.Colour(160, 100), drawn) << "the stroke before the resize was not kept";
    }
}

// Under a file size limit of 16 MB, with no memory for more than one tile,
// the stretched tiles must go out to a swap file past the limit: the resize
// is refused as the limit in words, the design keeps its size and pixels,
// and the other design keeps its change. The case runs in a process of its
// own, with the system's default for the signal of such a write.
TEST_F(ResizeCanvasInPieces, ShortOfTilesIsRefusedInWordsAndTheDesignStays) {
    e2e::InOwnProcess([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        e2e::LimitFileSize(16 << 20);
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        TMainImageForm* first = ActiveDesign();
        Drag(QPoint(40, 60), QPoint(280, 60), 8);
        const std::uint32_t changed = DesignColour(160, 60);
        WithModal([this] { Menu({"File", "Open"}); },
                  [this](QWidget* dialog) {
                      const QString path = Scratch("work/large.tfc");
                      ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Large, path));
                      AnswerFileDialog(dialog, path);
                  });
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() != first; }, "the large design"));
        TMainImageForm* design = ActiveDesign();
        const std::uint32_t samples[2] = {DesignColour(10, 10), DesignColour(1390, 990)};
        Messages().requests.clear();
        tilecache::SetBudget(1);
        // Yes to the question of a canvas beyond what the program keeps in memory.
        Messages().answers = {platform::mrYes};
        ResizeTo(4200, 3000);
        tilecache::SetBudget(0);
        QStringList told;
        for (const auto& request : Messages().requests) told << request.text;
        ASSERT_EQ(told.size(), 2) << qPrintable(told.join(" | "));
        told.removeFirst();
        EXPECT_TRUE(told.front().startsWith(GetErrorMessage(ERR_SWAP_TOO_LARGE))) << qPrintable(told.front());
        EXPECT_EQ(design->Bitmap()->Width, 1400) << "the refused resize was kept";
        EXPECT_EQ(DesignColour(10, 10), samples[0]);
        EXPECT_EQ(DesignColour(1390, 990), samples[1]);
        EXPECT_FALSE(design->IsModified());
        BringToFront(first);
        EXPECT_EQ(DesignColour(160, 60), changed);
    });
}

} // namespace
