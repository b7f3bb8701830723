// A canvas costs memory and disk only for the tiles drawn on: New of
// 100,000 x 100,000 dots agreed past the free memory is made at once with no
// tile made or written, a stroke makes the tiles it crosses, and a save
// (whose 256-colour canvas is of an entry a reader does not give blank tiles)
// leaves the others blank. When a tile cannot be had (its memory, or room on
// the temporary folder's disk for what the memory cannot hold), the stroke
// that needed it is taken back whole and told in words, and the other design
// keeps its change and saves.
#include "CanvasCase.h"
#include "OwnProcess.h"

#include "foundation/core/ErrorLog.h"
#include "image/TileBuffers.h"
#include "image/TileCache.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/FreeMemory.h"
#include "platform/FreeSpace.h"
#include "platform/MessagePresenter.h"
#include "support/AllocationCap.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <csignal>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace {

// What a canvas holds of its tiles at level 0, and the bytes its swap file
// takes on the disk (a file of full length whose untouched slots hold no block).
struct TTileCount {
    int drawn = 0, resident = 0;
    std::int64_t swapOnDisk = 0;
};

TTileCount CountTiles(TUnionBitmap& b) {
    TTileCount count;
    for (int i = 0; i < b.Layout().Count(); ++i) {
        count.drawn += b.State(i).Blank ? 0 : 1;
        for (int level = 0; level < b.GetLevelCount(); ++level) count.resident += b.IsTileResident(i, level) ? 1 : 0;
    }
    struct stat st {};
    if (::stat(QFile::encodeName(b.SwapFile().Name()).constData(), &st) == 0)
        count.swapOnDisk = std::int64_t(st.st_blocks) * 512;
    return count;
}

class TTilesCase : public e2e::TCanvasCase {
protected:
    void TearDown() override {
        platform::SetFreeMemoryFigure(-1);
        platform::SetFreeDiskProbe({});
        tilecache::SetBudget(0);
        e2e::TCanvasCase::TearDown();
    }
    QStringList Told() {
        QStringList texts;
        for (const platform::TMessageRequest& r : Messages().requests) texts << r.text;
        return texts;
    }
};

struct TBigCanvas {
    const char* what;
    const char* item;
};
void PrintTo(const TBigCanvas& c, std::ostream* os) { *os << c.what; }

class BlankCanvas : public TTilesCase, public ::testing::WithParamInterface<TBigCanvas> {};

TEST_P(BlankCanvas, CostsNoTileUntilDrawnOnNorAfterASave) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    // Far past the free memory, on a disk the case says has room.
    platform::SetFreeMemoryFigure(100000);
    platform::SetFreeDiskProbe([](const QString&) { return std::int64_t(1) << 46; });
    TMainImageForm* big = NewCanvas(GetParam().item, 100000, 100000);
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(big->Bitmap()->Width, 100000);
    TUnionBitmap& b = *big->Bitmap();
    TTileCount made = CountTiles(b);
    EXPECT_EQ(made.drawn, 0);
    EXPECT_EQ(made.resident, 0) << "the new canvas holds tiles nobody drew on";
    EXPECT_LE(made.swapOnDisk, 8192) << "the swap file took disk for untouched tiles";

    // A stroke inside the first tile makes that tile alone.
    const std::uint32_t paper = DesignColour(160, 100);
    Drag(QPoint(40, 100), QPoint(280, 100), 8);
    ASSERT_NE(DesignColour(160, 100), paper) << "the stroke drew nothing";
    EXPECT_EQ(CountTiles(b).drawn, 1);

    const QString path = Scratch("work/big.tfc");
    SaveAs(path);
    ASSERT_TRUE(QFileInfo::exists(path));
    const TTileCount saved = CountTiles(b);
    EXPECT_EQ(saved.drawn, 1) << "the save drew blank tiles";
    EXPECT_LE(saved.resident, b.GetLevelCount()) << "the save made blank tiles";
    EXPECT_LE(saved.swapOnDisk, std::int64_t(b.State(0).Size) * b.GetLevelCount() + 8192)
        << "the save wrote blank tiles to the swap file";
    // Far away the canvas still reads as its paper.
    EXPECT_EQ(DesignColour(99999, 99999), paper);
    EXPECT_EQ(DesignColour(50000, 70000), paper);

    // Enlarged (Yes to the canvas question and to clearing the history), the
    // canvas carries its blank tiles over without making them.
    Messages().requests.clear();
    Messages().answers = {platform::mrYes, platform::mrOk};
    WithModal([this] { Menu({"Edit", "Enlarge Canvas"}); },
              [this](QWidget* dialog) { TypeSize(dialog, "edNSWidth", "1600"); });
    ASSERT_GT(b.Width, 100000) << "the canvas was not enlarged: " << qPrintable(Told().join(" | "));
    const TTileCount grown = CountTiles(b);
    EXPECT_EQ(grown.drawn, 1) << "the enlarged canvas drew blank tiles";
    EXPECT_LE(grown.resident, 2 * b.GetLevelCount()) << "the enlarged canvas made blank tiles";
    EXPECT_EQ(DesignColour(b.Width - 1, 50000), paper);
    EXPECT_NE(DesignColour(160, 100), paper) << "the stroke did not come through the enlargement";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlankCanvas,
                         ::testing::Values(TBigCanvas{"FullColours", "FNewCanvasFullItem"},
                                           TBigCanvas{"Colours256", "FNewCanvas256Item"}),
                         [](const auto& info) { return std::string(info.param.what); });

// A canvas of blank tiles over several tiles, saved with a stroke on it, reads
// back from its file as the window showed it: paper where nothing was drawn.
TEST_P(BlankCanvas, ASavedCanvasReadsBackAsItWasShown) {
    Start();
    ASSERT_NE(NewCanvas(GetParam().item, 1500, 1100), nullptr);
    Drag(QPoint(40, 100), QPoint(700, 600), 8);
    const QString path = Scratch("work/saved.tfc");
    SaveAs(path);
    const e2edesign::TDesignPixels file = ReadDesign(path);
    ASSERT_EQ(file.width, 1500);
    for (const QPoint p : {QPoint(5, 5), QPoint(1499, 1099), QPoint(1000, 200), QPoint(200, 1000), QPoint(370, 350)})
        EXPECT_EQ(file.Colour(p.x(), p.y()), DesignColour(p.x(), p.y())) << "at " << p.x() << "," << p.y();
}

using e2e::TShort;
// The gesture that needs the tiles: a free-pen stroke across three of them,
// or the fill tool's click with the airbrush, which sprays the whole blank
// canvas.
enum class TGesture { Stroke, Fill };
void PrintTo(TGesture g, std::ostream* os) { *os << (g == TGesture::Stroke ? "Stroke" : "Fill"); }

class ShortOfTiles : public TTilesCase, public ::testing::WithParamInterface<std::tuple<TShort, TGesture>> {};

TEST_P(ShortOfTiles, TheGestureIsTakenBackWholeAndToldAndTheOtherDesignStays) {
    const auto [shortOf, gesture] = GetParam();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* other = ActiveDesign();
    ASSERT_NE(other, nullptr);
    // The other design changed first.
    const std::uint32_t before = DesignColour(160, 60);
    Drag(QPoint(40, 60), QPoint(280, 60), 8);
    const std::uint32_t changed = DesignColour(160, 60);
    ASSERT_NE(changed, before);

    TMainImageForm* big = NewCanvas("FNewCanvasFullItem", 3000, 2000);
    ASSERT_NE(big, nullptr);
    const std::uint32_t paper = DesignColour(700, 300);
    if (gesture == TGesture::Fill) {
        ClickPalette("sbFill");
        ASSERT_TRUE(WaitForTool(toolFill));
        // Sprayed, as a fill in one colour over blank tiles leaves them
        // blank and needs no tile.
        QWidget* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && Find(top, "rzcbAir")) window = top;
        ASSERT_NE(window, nullptr) << "no fill window with its Airbrush box";
        ClickChild(window, "rzcbAir");
    }
    const bool couldUndo = big->Undo && big->Undo->CanUndo();
    Messages().requests.clear();
    std::int64_t residentBefore = 0;
    {
        std::unique_ptr<testsupport::TAllocationCap> cap;
        if (shortOf == TShort::Memory) {
            cap = std::make_unique<testsupport::TAllocationCap>(600 * 1024);
        } else {
            tilecache::SetBudget(1);
            platform::SetFreeDiskProbe([](const QString&) { return std::int64_t(0); });
        }
        // Across three tiles, none made yet, or the whole canvas.
        residentBefore = tilecache::ResidentBytes();
        if (gesture == TGesture::Stroke)
            Drag(QPoint(300, 300), QPoint(1200, 300), 12);
        else
            ClickAt(700, 300);
    }
    ASSERT_TRUE(WaitUntil([&] { return !Messages().requests.empty(); }, "the gesture refused in words"));
    const std::uint32_t code = shortOf == TShort::Memory ? ERR_MEMORY : ERR_DISK_FULL;
    EXPECT_EQ(Told(), QStringList{GetErrorMessage(code)});
    EXPECT_EQ(ActiveDesign(), big);
    for (const QPoint p : {QPoint(310, 300), QPoint(700, 300), QPoint(1190, 300), QPoint(2990, 1990)})
        EXPECT_EQ(DesignColour(p.x(), p.y()), paper) << "at " << p.x() << "," << p.y();
    EXPECT_EQ(big->Undo && big->Undo->CanUndo(), couldUndo) << "the refused stroke left a step";
    EXPECT_LE(tilecache::ResidentBytes(), residentBefore) << "tiles were kept past what could be had";

    // The other design is as it was left, and saves while the disk stays full.
    BringToFront(other);
    EXPECT_EQ(DesignColour(160, 60), changed);
    const QString path = Scratch("work/other.tfc");
    SaveAs(path);
    ASSERT_TRUE(QFileInfo::exists(path)) << "not saved: " << qPrintable(Told().join(" | "));
    // Read back by the case with room again: its reader shares the program's tiles.
    platform::SetFreeDiskProbe({});
    tilecache::SetBudget(0);
    EXPECT_EQ(ReadDesign(path).Colour(160, 60), changed);
    EXPECT_EQ(Told().size(), 1) << qPrintable(Told().join(" | "));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShortOfTiles,
                         ::testing::Combine(::testing::Values(TShort::Memory, TShort::Disk),
                                            ::testing::Values(TGesture::Stroke, TGesture::Fill)),
                         e2e::PairCaseName<ShortOfTiles::ParamType>);

// A paint whose tiles find no memory (every allocation the size of a tile
// refused while the view is drawn) leaves them out of the picture and is told
// once, in the out-of-memory words, after the paint: the program stays, the
// design keeps its pixels, and with the memory back the view shows them.
class APaintShortOfMemory : public TTilesCase {};

TEST_F(APaintShortOfMemory, IsToldOnceAndTheViewShowsTheDesignWithTheMemoryBack) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* big = NewCanvas("FNewCanvasFullItem", 3000, 2000);
    ASSERT_NE(big, nullptr);
    const std::uint32_t paper = DesignColour(200, 300);
    Drag(QPoint(40, 100), QPoint(400, 100), 8);
    const std::uint32_t drawn = DesignColour(200, 100);
    ASSERT_NE(drawn, paper) << "the stroke drew nothing";
    ASSERT_EQ(ShownAt(CanvasPicture(), 200, 100), drawn);
    // The drawn tile and its reduced copies out in the swap file.
    TUnionBitmap& b = *big->Bitmap();
    for (int level = 0; level < b.GetLevelCount(); ++level) b.SwapOutLevel(level);
    ASSERT_EQ(CountTiles(b).resident, 0);

    // Zoomed in (Ctrl and the wheel) and drawn twice without the memory.
    Messages().requests.clear();
    {
        testsupport::TAllocationCap cap(600 * 1024);
        // The buffers the program keeps for its next tiles taken as well.
        std::vector<std::unique_ptr<std::uint8_t[]>> taken;
        while (std::unique_ptr<std::uint8_t[]> buffer = tilebuffers::Take(b.State(0).Size))
            taken.push_back(std::move(buffer));
        Wheel(200, 100, 1, Qt::ControlModifier);
        CanvasPicture();
        CanvasPicture();
    }
    ASSERT_TRUE(WaitUntil([&] { return !Messages().requests.empty(); }, "the paint's shortfall told"));
    EXPECT_EQ(Told(), QStringList{GetErrorMessage(ERR_MEMORY)});
    EXPECT_EQ(ActiveDesign(), big);
    Wheel(200, 100, -1, Qt::ControlModifier);
    const QImage shown = CanvasPicture();
    EXPECT_EQ(ShownAt(shown, 200, 100), drawn) << "the view did not come back with the memory";
    EXPECT_EQ(ShownAt(shown, 200, 300), paper);
    EXPECT_EQ(DesignColour(200, 100), drawn);
    EXPECT_EQ(Told().size(), 1) << qPrintable(Told().join(" | "));
}

// Under a file size limit (ulimit -f 2048) a canvas whose swap file would pass
// it, were the file sized for every tile, is made; a stroke whose tiles must
// go out past the limit is taken back and told as the limit, not as the
// memory, and the other design keeps its change and saves. The program's own
// handling of the signal for such a write is what is proved: the case runs in
// a process of its own with the system's default for it.
class UnderAFileSizeLimit : public TTilesCase {};

TEST_F(UnderAFileSizeLimit, ACanvasIsMadeAndAStrokePastItIsToldAsTheLimit) {
    const QString saved = Scratch("work/other.tfc");
    e2e::InOwnProcess([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        constexpr rlim_t kLimit = 2048 * 1024;
        e2e::LimitFileSize(kLimit);
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        TMainImageForm* first = ActiveDesign();
        ASSERT_NE(first, nullptr);
        Drag(QPoint(40, 60), QPoint(280, 60), 8);
        const std::uint32_t changed = DesignColour(160, 60);
        ASSERT_NE(changed, e2edesign::PatternColour(160, 60));

        // 3000 x 2000 dots: 7 x 5 tiles of 691,200 bytes, 24 MB of regions.
        TMainImageForm* big = NewCanvas("FNewCanvasFullItem", 3000, 2000);
        ASSERT_NE(big, nullptr) << "refused: " << qPrintable(Told().join(" | "));
        TUnionBitmap& b = *big->Bitmap();
        ASSERT_GT(b.State(b.TileIndexOf(300, 1200)).Offset, kLimit);
        const std::uint32_t paper = DesignColour(700, 1200);

        // Across three tiles of the third row, whose regions lie past the
        // limit, with no memory for a tile beyond the one drawn on.
        Messages().requests.clear();
        tilecache::SetBudget(1);
        Drag(QPoint(300, 1200), QPoint(1200, 1200), 12);
        ASSERT_TRUE(WaitUntil([&] { return !Messages().requests.empty(); }, "the stroke refused in words"));
        EXPECT_EQ(Told(), QStringList{GetErrorMessage(ERR_SWAP_TOO_LARGE)});
        for (const QPoint p : {QPoint(310, 1200), QPoint(700, 1200), QPoint(1190, 1200)})
            EXPECT_EQ(DesignColour(p.x(), p.y()), paper) << "at " << p.x() << "," << p.y();
        EXPECT_LE(QFileInfo(b.SwapFile().Name()).size(), std::int64_t(kLimit));

        BringToFront(first);
        EXPECT_EQ(DesignColour(160, 60), changed);
        SaveAs(saved);
        ASSERT_TRUE(QFileInfo::exists(saved)) << "not saved: " << qPrintable(Told().join(" | "));
        tilecache::SetBudget(0);
        EXPECT_EQ(ReadDesign(saved).Colour(160, 60), changed);
        EXPECT_EQ(Told().size(), 1) << qPrintable(Told().join(" | "));
    });
}

// The bytes a design's undo file takes on the disk (0 when it has none).
std::int64_t UndoOnDisk(TUnionBitmap& b) {
    if (!b.UndoManager()) return 0;
    struct stat st {};
    const QString name = b.UndoManager()->UndoFileName(0, b.UndoManager()->Step(0).generation);
    if (::stat(QFile::encodeName(name).constData(), &st) != 0) return 0;
    return std::int64_t(st.st_blocks) * 512;
}

// A fill over a blank canvas leaves its tiles blank, of the fill's colour:
// with the memory budget at a few tiles and a canvas of 247 tiles, neither
// the fill nor its Ctrl+Z and Ctrl+Y make a tile or write one to the swap
// or undo file beyond the two strokes drew on (with a blank tile between
// them in the same rows), and every pixel reads as the step it stands at.
class FillOverBlankTiles : public TTilesCase, public ::testing::WithParamInterface<TBigCanvas> {};

TEST_P(FillOverBlankTiles, CostsNoTileNorDiskThroughUndoAndRedo) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* big = NewCanvas(GetParam().item, 9000, 6000);
    ASSERT_NE(big, nullptr);
    TUnionBitmap& b = *big->Bitmap();
    const std::int64_t tileBytes = b.State(0).Size;
    const std::uint32_t paper = DesignColour(700, 300);
    // Strokes in the first and third tiles of the first row, the blank one between.
    Drag(QPoint(40, 100), QPoint(280, 100), 8);
    Drag(QPoint(1100, 60), QPoint(1300, 60), 8);
    const std::uint32_t stroke = DesignColour(160, 100);
    ASSERT_NE(stroke, paper) << "the stroke drew nothing";
    ASSERT_NE(DesignColour(1200, 60), paper) << "the second stroke drew nothing";
    ASSERT_EQ(CountTiles(b).drawn, 2);
    tilecache::SetBudget(4 * tileBytes);

    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    {
        // Nor any memory the size of a tile, for its search or its paint.
        testsupport::TAllocationCap cap(600 * 1024);
        ClickAt(700, 300);
    }
    EXPECT_TRUE(Told().isEmpty()) << qPrintable(Told().join(" | "));
    const std::uint32_t filled = DesignColour(700, 300);
    ASSERT_NE(filled, paper) << "the fill painted nothing";
    // Far tiles, the last column and row, and the stroke's tile beside it.
    const QPoint far[] = {QPoint(8999, 5999), QPoint(4500, 3000), QPoint(8700, 10), QPoint(10, 5800),
                          QPoint(300, 300), QPoint(160, 130)};
    auto expectEverywhere = [&](std::uint32_t colour, const char* when) {
        for (const QPoint p : far)
            EXPECT_EQ(DesignColour(p.x(), p.y()), colour) << when << " at " << p.x() << "," << p.y();
        const TTileCount count = CountTiles(b);
        EXPECT_EQ(count.drawn, 2) << when << ": blank tiles were drawn";
        EXPECT_LE(count.swapOnDisk, 4 * tileBytes * b.GetLevelCount() + 8192) << when << ": the swap file grew";
        EXPECT_LE(UndoOnDisk(b), 4 * tileBytes + 8192) << when << ": the undo file kept blank tiles";
    };
    expectEverywhere(filled, "after the fill");
    Key(Qt::Key_Z, Qt::ControlModifier);
    expectEverywhere(paper, "after Ctrl+Z");
    EXPECT_EQ(DesignColour(160, 100), stroke) << "Ctrl+Z took the stroke along";
    Key(Qt::Key_Y, Qt::ControlModifier);
    expectEverywhere(filled, "after Ctrl+Y");
    Key(Qt::Key_Z, Qt::ControlModifier);
    expectEverywhere(paper, "after the second Ctrl+Z");
    Key(Qt::Key_Y, Qt::ControlModifier);
    expectEverywhere(filled, "after the second Ctrl+Y");
    EXPECT_TRUE(Told().isEmpty()) << qPrintable(Told().join(" | "));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FillOverBlankTiles,
                         ::testing::Values(TBigCanvas{"FullColours", "FNewCanvasFullItem"},
                                           TBigCanvas{"Colours256", "FNewCanvas256Item"}),
                         [](const auto& info) { return std::string(info.param.what); });

// A Ctrl+Z whose redo record the temporary folder cannot take (its disk
// full, or the undo file at the file size limit) says so as it runs, in
// those words; the step is taken back all the same, and the Ctrl+Y after it
// tells the same reason and leaves the design as it is.
enum class TNoRoom { Disk, FileSize };
void PrintTo(TNoRoom r, std::ostream* os) { *os << (r == TNoRoom::Disk ? "Disk" : "FileSize"); }

class UndoWithoutRoom : public TTilesCase, public ::testing::WithParamInterface<TNoRoom> {};

TEST_P(UndoWithoutRoom, SaysAtTheCtrlZThatItsRedoCannotBeKept) {
    const TNoRoom noRoom = GetParam();
    auto body = [&] {
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        TMainImageForm* big = NewCanvas("FNewCanvasFullItem", 3000, 2000);
        ASSERT_NE(big, nullptr) << "refused: " << qPrintable(Told().join(" | "));
        TUnionBitmap& b = *big->Bitmap();
        const std::uint32_t paper = DesignColour(700, 100);
        // Across two tiles: their before-images take 1,382,400 bytes of the
        // undo file, their after-images would take as much again.
        Drag(QPoint(300, 100), QPoint(700, 100), 8);
        const std::uint32_t drawn = DesignColour(700, 100);
        ASSERT_NE(drawn, paper) << "the stroke drew nothing";
        ASSERT_TRUE(Told().isEmpty()) << qPrintable(Told().join(" | "));
        if (noRoom == TNoRoom::Disk)
            platform::SetFreeDiskProbe([](const QString&) { return std::int64_t(0); });
        else
            e2e::LimitFileSize(rlim_t(UndoOnDisk(b) + b.State(0).Size / 2));
        Messages().requests.clear();
        Key(Qt::Key_Z, Qt::ControlModifier);
        const std::uint32_t code = noRoom == TNoRoom::Disk ? ERR_DISK_FULL : ERR_SWAP_TOO_LARGE;
        EXPECT_EQ(Told(), QStringList{GetErrorMessage(code)}) << "the Ctrl+Z lost its redo without a word";
        EXPECT_EQ(DesignColour(310, 100), paper) << "the stroke was not taken back";
        EXPECT_EQ(DesignColour(690, 100), paper) << "the stroke was not taken back";
        Messages().requests.clear();
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Told(), QStringList{GetErrorMessage(code)}) << "the Ctrl+Y said another reason";
        EXPECT_EQ(DesignColour(690, 100), paper) << "a redo without its record changed the design";
    };
    if (noRoom == TNoRoom::FileSize) {
        e2e::InOwnProcess([&] {
            std::signal(SIGXFSZ, SIG_DFL);
            body();
        });
    } else {
        body();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndoWithoutRoom, ::testing::Values(TNoRoom::Disk, TNoRoom::FileSize),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

// The fill over a design four tiles wide and three high, with strokes across
// its tile columns and down its last one: the pixels it paints are the ones
// the rule gives, found here from the design saved before the fill (every
// pixel 4-connected to the pressed one through pixels of its colour), and
// no other pixel changes.
class FillAcrossTiles : public TTilesCase, public ::testing::WithParamInterface<TBigCanvas> {};

// The pixels of `design` 4-connected to `seed` through pixels of its colour.
std::vector<bool> ConnectedArea(const e2edesign::TDesignPixels& design, QPoint seed) {
    const int w = design.width, h = design.height;
    std::vector<bool> in(std::size_t(w) * std::size_t(h), false);
    const std::uint32_t colour = design.Colour(seed.x(), seed.y());
    std::vector<QPoint> open{seed};
    in[std::size_t(seed.y()) * std::size_t(w) + std::size_t(seed.x())] = true;
    while (!open.empty()) {
        const QPoint p = open.back();
        open.pop_back();
        for (const QPoint n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
            if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h) continue;
            const std::size_t at = std::size_t(n.y()) * std::size_t(w) + std::size_t(n.x());
            if (in[at] || design.Colour(n.x(), n.y()) != colour) continue;
            in[at] = true;
            open.push_back(n);
        }
    }
    return in;
}

TEST_P(FillAcrossTiles, PaintsTheConnectedAreaInEveryTileColumn) {
    Start();
    ASSERT_NE(NewCanvas(GetParam().item, 1500, 1100), nullptr);
    Drag(QPoint(1470, 40), QPoint(1470, 1060), 8);
    Drag(QPoint(100, 500), QPoint(1400, 520), 8);
    Drag(QPoint(470, 200), QPoint(980, 900), 8);
    const QString beforePath = Scratch("work/before.tfc"), afterPath = Scratch("work/after.tfc");
    SaveAs(beforePath);
    const e2edesign::TDesignPixels before = ReadDesign(beforePath);
    ASSERT_EQ(before.width, 1500);

    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    const QPoint seed(700, 300);
    ClickAt(seed.x(), seed.y());
    SaveAs(afterPath);
    const e2edesign::TDesignPixels after = ReadDesign(afterPath);
    ASSERT_EQ(after.width, 1500);
    const std::uint32_t filled = after.Colour(seed.x(), seed.y());
    ASSERT_NE(filled, before.Colour(seed.x(), seed.y())) << "the fill painted nothing";

    const std::vector<bool> area = ConnectedArea(before, seed);
    int wrong = 0, inLastColumn = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            const bool in = area[std::size_t(y) * std::size_t(before.width) + std::size_t(x)];
            inLastColumn += in && x >= 1440 ? 1 : 0;
            if (after.Colour(x, y) == (in ? filled : before.Colour(x, y))) continue;
            if (wrong++ == 0) first = QPoint(x, y);
        }
    ASSERT_GT(inLastColumn, 0) << "the case's area does not reach the last tile column";
    EXPECT_EQ(wrong, 0) << "pixels off the rule, the first at " << first.x() << "," << first.y() << " ("
                        << (area[std::size_t(first.y()) * 1500 + std::size_t(std::max(first.x(), 0))] ? "in" : "outside")
                        << " the area)";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FillAcrossTiles,
                         ::testing::Values(TBigCanvas{"FullColours", "FNewCanvasFullItem"},
                                           TBigCanvas{"Colours256", "FNewCanvas256Item"}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
