// Life cycle, swap file and residency of the tiled image.
#include "UnionTestSupport.h"
#include "UnionBitmapSeam.h"

#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmapCommit.h"
#include "platform/MessagePresenter.h"
#include "platform/UserFolders.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace uniontest;

namespace {

// The file holds its header alone until a tile goes out to it, and then
// reaches as far as that tile's region: 1000 x 700 dots are 3 x 2 tiles of
// 480 dots (rows of 1440 and 120 bytes, each 4-byte padded).
TEST(UnionBitmap, SwapFileHeaderByteByByteAndItGrowsAsTilesGoOut) {
    // Nothing has been swapped out when the header is first compared, so the file must equal these
    // 18 bytes exactly, with no padding behind them.
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 700, 24, nullptr));
    const QString name = image.SwapFile().Name();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/TU[0-9A-F]{5}\\.tub$")).match(name).hasMatch()) << name.toStdString();
    EXPECT_TRUE(name.startsWith(platform::ProcessTempDir()));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
    // Read and write for the owner and nothing for others; the mask drops the file type bits that
    // st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    testsupport::TBytes expected;
    expected.ascii("TUH").u8(0).u32(100).i32(1000).i32(700).u16(24);
    EXPECT_EQ(testsupport::ReadAll(name), expected.data);
    // Column 500 lies past the tile edge at 480, so this is tile 1, whose region starts behind
    // that of tile 0.
    const int second = image.TileIndexOf(500, 10);
    image.SetPixel(500, 10, platform::RGB(1, 2, 3));
    ASSERT_TRUE(image.SwapOutTile(second, 0));
    // Tile data starts at byte 100. Tile 0 has its 1440 * 480 bytes reserved although it was never
    // written out, so the file ends at 100 + 1,382,400 = 1,382,500 bytes.
    EXPECT_EQ(QFileInfo(name).size(), 100 + 2 * 1440 * 480);
    // The 18 header bytes are followed by 82 zero bytes up to the first tile's region at 100.
    EXPECT_EQ(testsupport::ReadAll(name).left(100), expected.fill(0, 82).data);
}

TEST(UnionBitmap, CreatingAnOpenSwapFileAgainOnlyRewritesItsHeader) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(10, 10, 8, nullptr));
    // The length is taken before the second Create, which must neither cut nor extend the file.
    const qint64 length = QFileInfo(image.SwapFile().Name()).size();
    ASSERT_TRUE(image.SwapFile().Create(77, 66, 24));
    EXPECT_EQ(QFileInfo(image.SwapFile().Name()).size(), length);
    testsupport::TBytes expected;
    expected.ascii("TUH").u8(0).u32(100).i32(77).i32(66).u16(24);
    EXPECT_EQ(testsupport::ReadAll(image.SwapFile().Name()).left(18), expected.data);
}

TEST(UnionBitmap, ClearDeletesTheSwapFileAndCreateRemakesItUnderTheSameName) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(10, 10, 8, nullptr));
    const QString name = image.SwapFile().Name();
    // Create makes the undo file along with the swap file, and Clear has to delete both.
    const QString undoName = image.UndoManager()->UndoFileName(0, 0);
    EXPECT_TRUE(QFileInfo::exists(undoName));
    image.Clear();
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_FALSE(QFileInfo::exists(undoName));
    EXPECT_EQ(image.GetHandle(), nullptr);
    ASSERT_TRUE(image.Create(20, 10, 8, nullptr));
    // The name belongs to the object and outlives Clear, so a second Create uses the same path
    // again.
    EXPECT_EQ(image.SwapFile().Name(), name);
    EXPECT_TRUE(QFileInfo::exists(name));
}

TEST(UnionBitmap, TwoImagesNeverShareASwapFile) {
    // Neither image has been created yet; the names are already distinct at this point.
    TUnionBitmap a, b;
    EXPECT_NE(a.SwapFile().Name(), b.SwapFile().Name());
}

TEST(UnionBitmap, CreateFailsWithTheMemoryErrorWhenNoSwapFileCanBeMade) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    testsupport::TScratchDir scratch;
    const QString blocker = scratch.file(QStringLiteral("not-a-folder"));
    // A plain file stands where TMPDIR should name a folder, so no path below it can be created.
    ASSERT_TRUE(testsupport::WriteAll(blocker, "x"));
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(blocker));
    TUnionBitmap image;
    const bool created = image.Create(100, 100, 8, nullptr);
    // Restored before the first check, since a failed ASSERT would leave the test and later tests
    // would inherit the broken folder. A null value means the variable was not set, which differs
    // from set but empty.
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
    EXPECT_FALSE(created);
    EXPECT_FALSE(image.IsCreated());
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].text, GetErrorMessage(ERR_MEMORY));
    // With the folder back, the same object works.
    EXPECT_TRUE(image.Create(100, 100, 8, nullptr));
}

TEST(UnionBitmap, CreateFailsWhenTheUndoFileCannotBeMade) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    TUnionBitmap image;
    // A folder where the undo file would go blocks its exclusive creation.
    const QString undoPath = image.SwapFile().Name() + QStringLiteral("0_0.undo");
    // Create reaches this obstacle after its swap file, so the check below on the swap file shows
    // that a failed Create takes back what it had already made.
    ASSERT_TRUE(QDir().mkpath(undoPath));
    EXPECT_FALSE(image.Create(50, 50, 24, nullptr));
    EXPECT_FALSE(QFileInfo::exists(image.SwapFile().Name()));
    EXPECT_EQ(presenter.requests.size(), 1u);
    QDir().rmdir(undoPath);
}

TEST(UnionBitmap, NeverWrittenPixelsAreTheBackgroundWithoutLoading) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 600, 8, nullptr));
    // An 8-bit image uses the low byte of the colour, here 0xFE; the higher bytes must not disturb
    // it.
    image.SetBackColor(0x010000FE);
    EXPECT_EQ(image.GetPixel(700, 500), 0xFEu);
    EXPECT_FALSE(image.IsTileLoaded(image.TileIndexOf(700, 500), 0));
    image.BeginScanLine();
    // The last row runs across three tiles but is read as one run of 1000 bytes. The pointer is
    // used between BeginScanLine and EndScanLine.
    const std::uint8_t* row = image.GetScanLine(599);
    for (int x = 0; x < 1000; ++x)
        ASSERT_EQ(row[x], 0xFE) << x;
    image.EndScanLine();

    TUnionBitmap colour;
    ASSERT_TRUE(colour.Create(10, 10, 24, nullptr));
    colour.SetBackColor(platform::RGB(1, 2, 3));
    EXPECT_EQ(colour.GetPixel(3, 3), platform::RGB(1, 2, 3));
    // The first write turns a tile that was just background into real pixels, so its neighbour at
    // (4, 3) must come out in the background colour too.
    colour.SetPixel(3, 3, platform::RGB(9, 8, 7));
    EXPECT_EQ(colour.GetPixel(3, 3), platform::RGB(9, 8, 7));
    EXPECT_EQ(colour.GetPixel(4, 3), platform::RGB(1, 2, 3));
}

TEST(UnionBitmap, TileOfAPixelIsClampedToTheGrid) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 700, 8, nullptr));
    struct Case { int x, y, tile; };
    // The grid is 3 x 2, so indexes run from 0 to 5, row by row. Columns 479 and 480 lie on either
    // side of a tile edge, and (0, 480) starts the second row at 1 * 3 + 0 = 3.
    for (const Case& c : {Case{-5, -5, 0}, Case{479, 0, 0}, Case{480, 0, 1}, Case{999, 699, 5}, Case{5000, 5000, 5},
                          Case{0, 480, 3}}) {
        EXPECT_EQ(image.TileIndexOf(c.x, c.y), c.tile) << c.x << "," << c.y;
        // The two lookups differ for points left of or above the image: TileIndexOf clamps to tile
        // 0, while TileIndexAtPoint ends at the last tile, as checked after the loop.
        if (c.x >= 0) {
            EXPECT_EQ(image.TileIndexAtPoint(c.x, c.y), c.tile) << c.x << "," << c.y;
        }
    }
    // The search falls back to the last column and row.
    EXPECT_EQ(image.TileIndexAtPoint(-5, -5), 5);
    // Tile 4 starts at (480, 480), so the rectangle is cut to 480..600 each way and comes back
    // relative to the tile as 0..120.
    EXPECT_EQ(image.ClipToTile(4, TTileRect{400, 400, 600, 600}, true), (TTileRect{0, 0, 120, 120}));
    EXPECT_EQ(image.TileWidth(), 480);
    TUnionBitmap small;
    ASSERT_TRUE(small.Create(30, 20, 8, nullptr));
    // An image smaller than 480 dots has one tile of its own size.
    EXPECT_EQ(small.TileWidth(), 30);
    EXPECT_EQ(small.TileHeight(), 20);
}

TEST(UnionBitmap, EvictionWritesTilesToTheirSlotsAndReloadsThem) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1200, 1000, 8, nullptr));  // 3 x 3 tiles
    image.SetResidentLimit(0, 2);
    WritePattern(image, 1);
    // Row access keeps up to 16 tiles open; once closed only the limit stays.
    EXPECT_LE(TUnionBitmapSeam::ResidentCount(image, 0), 9u);
    // Loading another tile trims the list back to the limit.
    image.ReleaseTileCache();
    // The release ignores the limit of 2: all nine tiles leave memory, so the read further down
    // has to fetch them from the file.
    EXPECT_EQ(TUnionBitmapSeam::ResidentCount(image, 0), 0u);
    for (int t = 0; t < 9; ++t)
        EXPECT_FALSE(image.IsTileLoaded(t, 0));
    // Each swapped tile's slot holds its rows raw.
    const QByteArray swap = testsupport::ReadAll(image.SwapFile().Name());
    const TTileState& st = image.State(4);
    const TTileRect& r = image.TileRect(4);
    // Rows in a slot are as long as this tile's own padded row, not the image's, so row y starts
    // at Offset + y * tileBpl.
    const std::int32_t tileBpl = RowBytes(r.Width(), 8);
    for (int y = 0; y < r.Height(); y += 97)
        for (int x = 0; x < r.Width(); x += 61)
            ASSERT_EQ(std::uint8_t(swap[qsizetype(st.Offset) + y * tileBpl + x]),
                      PatternByte(1, r.left + x, r.top + y));
    EXPECT_EQ(ReadAllRows(image), PatternRows(image, 1));
    image.ReleaseTileCache();
    // Nine loads against a limit of 2 push out the older tiles in turn, leaving 7 and 8.
    for (int i = 0; i < 9; ++i)
        image.EnsureTile(i, 0);
    EXPECT_EQ(TUnionBitmapSeam::ResidentCount(image, 0), 2u);
    // The lists name the two tiles loaded last by their place in the grid.
    std::vector<std::int32_t> kept;
    for (const TResidentEntry& e : image.GetTileLists()[0]) {
        EXPECT_EQ(e.index, e.row * 3 + e.column);
        kept.push_back(e.index);
    }
    // The order within the list is not part of the check, so the indexes are sorted before
    // comparing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::int32_t>{7, 8}));
    EXPECT_TRUE(image.GetTileLists()[1].empty());
}

// The tile steps under the row transfers' names: open, switch and close a
// tile for image and for before-image rows; the grid from the size; the
// palette copy; the option byte as the row order.
TEST(UnionBitmap, TileStepsUnderTheirTransferNames) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1200, 1000, 8, nullptr));
    // A part tile counts as a whole one: 1200 / 480 is 2.5 and 1000 / 480 is just over 2, and both
    // give 3.
    const TTileCounts grid = image.ComputeTileGrid();
    EXPECT_EQ(grid.across, 3);
    EXPECT_EQ(grid.down, 3);
    ASSERT_TRUE(image.OpenTile(4));
    EXPECT_TRUE(image.ActiveList()->IsActive(4));
    ASSERT_TRUE(image.SwitchTile(5));
    EXPECT_TRUE(image.ActiveList()->IsActive(5));
    image.CloseTiles(0);
    EXPECT_EQ(image.ActiveList()->EntryCount(), 0);
    // A tile with no before-image of its own is its own before-image.
    ASSERT_TRUE(image.OpenUndoTile(1));
    ASSERT_TRUE(image.SwitchUndoTile(2));
    EXPECT_GT(image.ActiveList()->EntryCount(), 0);
    // Image tiles may be standing in for their before-images here, so both kinds are closed before
    // the list must be empty.
    image.CloseUndoTiles(0);
    image.CloseTiles(0);
    EXPECT_EQ(image.ActiveList()->EntryCount(), 0);
    RGBQUAD palette[256] = {};
    palette[5] = RGBQUAD{1, 2, 3, 0};
    image.SetPaletteCopy(palette);
    ASSERT_NE(image.PaletteCopy(), nullptr);
    EXPECT_EQ(image.PaletteCopy()[5].rgbRed, 3);
    image.SetOption(1);
    EXPECT_EQ(image.BottomUp, 1);
}

TEST(UnionBitmap, RowWalkPastTheOpenTileLimitEvictsAndReloads) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(100, 480 * 20, 8, nullptr));  // 1 x 20 tiles, 8 open at most
    image.SetResidentLimit(0, 2);
    WritePattern(image, 5);
    // Open tiles cannot be evicted, so during the walk more than the limit of 2 may stay in
    // memory, but far fewer than the 20 tiles written.
    EXPECT_LE(TUnionBitmapSeam::ResidentCount(image, 0), 9u);
    // Most tiles left memory while the pattern was being written. A tile dropped without being
    // saved would read back as background here.
    EXPECT_EQ(ReadAllRows(image), PatternRows(image, 5));
    EXPECT_LE(TUnionBitmapSeam::ResidentCount(image, 0), 9u);
    EXPECT_LE(image.ActiveList()->EntryCount(), 0);
}

TEST(UnionBitmap, EvictionSkipsBusyTilesAndFailsWhenAllAreBusy) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(960, 480, 24, nullptr));
    image.EnsureTile(0, 0);
    image.EnsureTile(1, 0);
    // Set by hand to mark the tiles as in use. With both busy, EvictTile must say false and leave
    // both in memory; once tile 0 is freed, it is the one that goes.
    image.Tile(0)->IsOpen = 1;
    image.Tile(1)->IsOpen = 1;
    EXPECT_FALSE(image.EvictTile(0));
    EXPECT_EQ(TUnionBitmapSeam::ResidentCount(image, 0), 2u);
    image.Tile(0)->IsOpen = 0;
    EXPECT_TRUE(image.EvictTile(0));
    EXPECT_FALSE(image.IsTileLoaded(0, 0));
    EXPECT_TRUE(image.IsTileLoaded(1, 0));
}

TEST(UnionBitmap, AFailedSwapReadFillsTheBackgroundAndReportsIt) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(600, 100, 8, nullptr));
    image.SetBackColor(0x2A);
    WritePattern(image, 3);
    // Both tiles now exist in the swap file alone, so loading one has to read from it.
    image.ReleaseTileCache();
    // Cut the swap file short behind the image's back.
    platform::TFile& swap = image.SwapFile().File();
    // Truncate cuts at the current position, so seeking to 100 keeps the header region and removes
    // all tile data.
    ASSERT_TRUE(swap.Seek(100));
    ASSERT_TRUE(swap.Truncate());
    // The failure is reported, yet the tile stays allocated and filled with background, so it can
    // be read without further care.
    EXPECT_FALSE(image.LoadTile(0, 0));
    const TSelvanBitmap& tile = *image.Tile(0);
    ASSERT_TRUE(tile.Handle.Allocated);
    for (int y = 0; y < tile.Height; y += 11)
        for (int x = 0; x < tile.Width; x += 13)
            ASSERT_EQ(tile.PixelRow(y)[x], 0x2A);
}

TEST(UnionBitmap, PaletteCopyAndTiles) {
    RGBQUAD palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(255 - i), 7, 0};
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(500, 10, 8, palette));
    // Tile 1 must be in memory before SetColors runs, because the test is that new colours reach
    // tiles already loaded as well as the image's own copy.
    image.EnsureTile(1, 0);
    RGBQUAD out[256] = {};
    image.Tile(1)->GetColors(0, 256, out);
    EXPECT_EQ(out[200], palette[200]);
    RGBQUAD changed[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    image.SetColors(10, 2, changed);
    image.GetColors(0, 256, out);
    EXPECT_EQ(out[11], changed[1]);
    image.Tile(1)->GetColors(0, 256, out);
    EXPECT_EQ(out[10], changed[0]);
}

TEST(UnionBitmap, ReducedLevelsFollowLevelZero) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(480, 480, 8, nullptr));
    image.FillRect(0x11, 0, 0, 480, 480);
    // Asking for the level 1 tile makes it from level 0 at half the size, 480 to 240, and marks it
    // as current and no longer blank.
    HDC dc = image.GetLevelTileDC(0, 1);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(image.Tile(0, 1)->Width, 240);
    EXPECT_EQ(image.Tile(0, 1)->PixelRow(100)[100], 0x11);
    EXPECT_EQ(image.State(0, 1).Blank, 0);
    EXPECT_EQ(image.State(0, 1).Current, 1);
    image.ReleaseLevelTileDC(dc, 0, 1);
}

} // namespace

namespace {

TEST(UnionBitmap, TilesBeyondFourGigabytesOfSwapFileComeBack) {
    TUnionBitmap image;
    // At 3 bytes a pixel the tiles take about 4.8 billion bytes, so the last tile's offset does
    // not fit in 32 bits. Cut to 32 bits, it would point into an earlier tile's region.
    ASSERT_TRUE(image.Create(40000, 40000, 24, nullptr));
    const int last = image.TileIndexOf(39999, 39999);
    ASSERT_GT(image.State(last).Offset, 0xFFFFFFFFull);
    image.SetPixel(39999, 39999, platform::RGB(1, 2, 3));
    // 39520 / 480 gives tile row and column 82 where the last is 83, so this pixel lies in the
    // neighbouring tile and not in the one swapped out below.
    image.SetPixel(39520, 39520, platform::RGB(4, 5, 6));
    ASSERT_TRUE(image.SwapOutTile(last, 0));
    EXPECT_FALSE(image.IsTileLoaded(last, 0));
    EXPECT_EQ(image.GetPixel(39999, 39999), platform::RGB(1, 2, 3));
    EXPECT_EQ(image.GetPixel(39520, 39520), platform::RGB(4, 5, 6));
}

} // namespace

TEST(UnionBitmap, OneBitPixelsAreBitsLikeTheFills) {
    TUnionBitmap mask;
    ASSERT_TRUE(mask.Create(700, 500, 1, nullptr));
    EXPECT_EQ(mask.GetPixel(600, 5), 1u);  // default background: low byte set
    mask.SetBackColor(0);
    EXPECT_EQ(mask.GetPixel(5, 5), 0u);
    // Eight pixels share a byte at this depth, so setting one must leave its neighbour (6, 5) at
    // 0; the last lines check the same for clearing one.
    mask.SetPixel(5, 5, 1);
    EXPECT_EQ(mask.GetPixel(5, 5), 1u);
    EXPECT_EQ(mask.GetPixel(6, 5), 0u);
    mask.FillRect(0xFFFFFF, 0, 0, 700, 500);
    EXPECT_EQ(mask.GetPixel(699, 499), 1u);
    mask.SetPixel(699, 499, 0);
    EXPECT_EQ(mask.GetPixel(699, 499), 0u);
    EXPECT_EQ(mask.GetPixel(698, 499), 1u);
}

TEST(UnionBitmap, ACreatedImageKeepsItsDepthUnlessConverted) {
    TUnionBitmap image;
    EXPECT_TRUE(image.SetBitsPerPixel(24));  // nothing laid out yet
    ASSERT_TRUE(image.Create(1000, 500, 8, nullptr));
    WritePattern(image, 3);
    image.ReleaseTileCache();
    // Swapped tiles are slots of 8-bit rows: the depth cannot just change.
    EXPECT_FALSE(image.SetBitsPerPixel(24));
    EXPECT_EQ(image.BitsPerPixel, 8);
    // Asking for the depth the image already has changes nothing and is accepted. The rows are
    // then read back to show that the refused change left them whole.
    EXPECT_TRUE(image.SetBitsPerPixel(8));
    EXPECT_EQ(ReadAllRows(image), PatternRows(image, 3));
}

namespace {

// While it lives, the process's private folder is out of reach: no swap or
// undo file can be made in it.
class TTempFolderGone {
public:
    TTempFolderGone() : folder_(platform::ProcessTempDir()), away_(folder_ + QStringLiteral(".away")) {
        // The plain file takes the folder's name after the rename has freed it, so nothing can be
        // created under the old path. If either step fails, Moved() tells the test.
        moved_ = QDir().rename(folder_, away_) && testsupport::WriteAll(folder_, "x");
    }
    ~TTempFolderGone() {
        QFile::remove(folder_);
        QDir().rename(away_, folder_);
    }
    bool Moved() const { return moved_; }

private:
    // Members are initialised in the order declared, and away_ is built from folder_, so folder_
    // must stay first.
    QString folder_, away_;
    bool moved_ = false;
};

} // namespace

TEST(UnionBitmap, CommittingABuiltImageNeedsNoNewFileAndNeverLosesTheDesign) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    TUnionBitmap design;
    ASSERT_TRUE(design.Create(700, 520, 24, nullptr));
    WritePattern(design, 1);
    design.SetLayerNumber(3);
    RGBQUAD palette[256] = {};
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{std::uint8_t(i), 0, std::uint8_t(255 - i), 0};
    TUnionBitmap built;
    ASSERT_TRUE(built.Create(530, 490, 8, palette));
    WritePattern(built, 2);
    // Taken before the commit, which leaves built without an image to compare with.
    const auto expected = PatternRows(built, 2);
    {
        // The folder is out of reach for this block alone; the destructor brings it back before
        // the tiles are swapped out below.
        TTempFolderGone gone;
        ASSERT_TRUE(gone.Moved());
        ASSERT_TRUE(unioncommit::CommitBuiltImage(design, built, palette));
        EXPECT_TRUE(presenter.requests.empty());
        ASSERT_EQ(design.Width, 530);
        ASSERT_EQ(design.BitsPerPixel, 8);
        EXPECT_EQ(ReadAllRows(design), expected);
        // The commit empties built, so it cannot be used as an image afterwards unless it is
        // created again.
        EXPECT_FALSE(built.IsCreated());
        // The design keeps its undo store: an edit can be undone.
        ASSERT_NE(design.UndoManager(), nullptr);
        EXPECT_TRUE(design.UndoManager()->IsValid());
    }
    EXPECT_EQ(design.GetLayerNumber(), 3);
    // Tiles still go out to the swap file and come back whole.
    for (int k = 0; k < design.Layout().Count(); ++k) design.SwapOutTile(k, 0);
    EXPECT_EQ(ReadAllRows(design), expected);
    RGBQUAD back[256] = {};
    design.GetColors(0, 256, back);
    // Entry i of the palette has blue i, so 7 shows that the design, 24-bit before, now has the
    // colours passed to the commit.
    EXPECT_EQ(back[7].rgbBlue, 7);
}
