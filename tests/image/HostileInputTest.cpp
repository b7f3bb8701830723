// Hostile files: sizes the header claims but the file cannot hold are refused
// before anything is allocated for them. An allocation cap stands in for the
// memory: a reader that asks for what the file only claims is caught by the
// request, and nothing large is ever taken.
#include "ContainerFixtures.h"
#include "UndoManagerSeam.h"
#include "UnionBitmapSeam.h"

#include "foundation/core/ErrorLog.h"
#include "image/PictureLoader.h"
#include "image/PsdFormat.h"
#include "image/SelvanBitmapInternal.h"
#include "image/SelvanFile.h"
#include "support/AllocationCap.h"
#include "support/BoundedRun.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <unistd.h>

#include <ctime>
#include <cstring>
#include <functional>

using namespace fixtures;
using platform::TFile;
using platform::TFileMode;
using testsupport::TAllocationCap;
using testsupport::TBytes;
using testsupport::TScratchDir;

namespace {

constexpr std::size_t kCap = 64u << 20;

QByteArray OldRecords() { return QByteArray(225 * 8, '\0'); }

// A short LZW stream: one clear code, a few literals, the end code.
QByteArray ShortLzw() { return Lzw(QByteArray(50, '\x05')); }

QByteArray ContainerStart(std::uint16_t version, std::int32_t w, std::int32_t h, std::uint16_t bpp, std::uint8_t mode)
{
    TBytes b;
    b.raw(Header(version, w, h, bpp, mode)).u16(10).raw(PaletteBytes(TestPalette(), version >= 302 ? 2 : 1));
    b.u16(8).raw(TagBytes(8));
    return b.data;
}

struct THostileFile {
    const char* what;
    QByteArray bytes;
    bool singleBitmap;  // read through the single-bitmap overload
};

std::vector<THostileFile> HostileContainers()
{
    std::vector<THostileFile> files;
    {  // letter C: LZW to the end code, 27,000 x 27,000 claimed in a few kilobytes
        TBytes b;
        b.bytes({'X', 'C', 0, 0}).raw(TagBytes(8)).u16(10).raw(OldRecords()).u16(27000).u16(27000).raw(ShortLzw());
        files.push_back({"legacy C, LZW to the end code", b.data, false});
    }
    {  // V 150: a length word over a short stream
        TBytes b;
        b.bytes({'S', 'V', 150, 0}).raw(TagBytes(8)).u16(10).raw(OldRecords()).u32(0x11).u16(200);
        b.u16(27000).u16(27000).u32(std::uint32_t(ShortLzw().size())).raw(ShortLzw());
        files.push_back({"legacy V 150, LZW with a length word", b.data, false});
    }
    {  // V 150: 17,218 x 16,925 claimed over a stream long enough for the
       // ratio bound that yields only a fraction of it
        const QByteArray coded = Lzw(NoiseBytes(100000));
        TBytes b;
        b.bytes({'S', 'V', 150, 0}).raw(TagBytes(8)).u16(10).raw(OldRecords()).u32(0x11).u16(200);
        b.u16(17218).u16(16925).u32(std::uint32_t(coded.size())).raw(coded);
        files.push_back({"legacy V 150, a long LZW stream that yields too little", b.data, false});
        TBytes c;
        c.bytes({'X', 'C', 0, 0}).raw(TagBytes(8)).u16(10).raw(OldRecords()).u16(17218).u16(16925).raw(coded);
        files.push_back({"legacy C, a long LZW stream that yields too little", c.data, false});
    }
    {  // V 209: raw rows that are not in the file
        TBytes b;
        b.bytes({'S', 'V', 209, 0}).raw(TagBytes(8)).u16(10).raw(QByteArray(256 * 8, '\0')).u32(0);
        b.u8(5).u8(0).u16(200).i32(27000).i32(27000).raw(QByteArray(2000, '\x01'));
        files.push_back({"legacy V 209, raw rows", b.data, true});
    }
    {  // 221 mode 2: a block length word far too small for the image
        TBytes b;
        b.raw(ContainerStart(221, 30000, 30000, 8, 2)).u32(100).raw(QByteArray(100, '\x78'));
        files.push_back({"221, mode 2", b.data, false});
    }
    {  // 250 mode 2, single-bitmap form
        TBytes b;
        b.raw(ContainerStart(250, 30000, 30000, 8, 2)).u32(100).raw(QByteArray(100, '\x78'));
        files.push_back({"250, mode 2, into a single bitmap", b.data, true});
        files.push_back({"250, mode 2, into a tiled image", b.data, false});
    }
    {  // 250 mode 0: raw rows claimed
        TBytes b;
        b.raw(ContainerStart(250, 30000, 30000, 8, 0)).raw(QByteArray(1000, '\x01'));
        files.push_back({"250, mode 0", b.data, true});
    }
    {  // 303: 100,000 x 100,000 with the tile grid header but no blank flags
        TBytes b;
        b.raw(ContainerStart(303, 100000, 100000, 8, 2)).u32(480).u32(4).raw(QByteArray(1000, '\0'));
        files.push_back({"303, blank flags missing", b.data, false});
    }
    {  // 303: every tile drawn, no room for them
        TBytes b;
        b.raw(ContainerStart(303, 48000, 48000, 24, 2)).u32(480).u32(4).raw(QByteArray(100 * 100, '\0'));
        b.raw(QByteArray(500, '\0'));
        files.push_back({"303, drawn tiles missing", b.data, false});
    }
    return files;
}

class HostileInputTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes, const QString& name = "f.tex")
    {
        const QString path = dir.file(name);
        testsupport::WriteAll(path, bytes);
        return path;
    }
    TScratchDir dir;
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped{&presenter};
};


// The bound of a hostile input's run is the child's processor time: work that
// spins is stopped at it, work that only waits (as on a loaded machine) is not,
// and work that waits for ever is stopped by the wall-clock guard.
TEST(BoundedRun, TheBoundIsTheChildsProcessorTime)
{
    struct TCase {
        const char* what;
        std::function<int()> work;
        double seconds;
        bool timedOut;
    };
    const TCase cases[] = {
        {"spinning", [] { for (;;) asm volatile("" ::: "memory"); return 0; }, 0.2, true},
        {"waiting past the bound", [] { usleep(1000 * 1000); return 7; }, 0.2, false},
        {"waiting for ever", [] { for (;;) pause(); return 0; }, 0.02, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::TBoundedResult run = testsupport::RunBounded(c.work, testsupport::kHostileInputBytes, c.seconds);
        EXPECT_EQ(run.timedOut, c.timedOut);
        EXPECT_EQ(run.exited, !c.timedOut);
        if (!c.timedOut) {
            EXPECT_EQ(run.exitCode, 7);
            EXPECT_LT(run.seconds, 0.2) << "a wait counted as processor time";
        }
    }
}

// A child that stalls with its processor time standing still (forked while
// another thread held an allocator's lock) is run once more; its second run
// gives the result. The marker shows the first run from the second.
TEST(BoundedRun, AChildThatStallsIsRunOnceMore)
{
    TScratchDir dir;
    const std::string marker = dir.file("first-run").toStdString();
    const testsupport::TBoundedResult run = testsupport::RunBounded(
        [&] {
            if (access(marker.c_str(), F_OK) != 0) {
                testsupport::WriteAll(QString::fromStdString(marker), QByteArray("1"));
                for (;;) pause();
            }
            return 7;
        },
        testsupport::kHostileInputBytes, 5.0);
    EXPECT_TRUE(run.exited) << "the stalled run was not run again";
    EXPECT_EQ(run.exitCode, 7);
}

TEST_F(HostileInputTest, ContainersClaimingMoreThanTheyHoldAreRefusedBeforeAllocating)
{
    for (const THostileFile& f : HostileContainers()) {
        SCOPED_TRACE(f.what);
        TFile file(Write(f.bytes), TFileMode::Read);
        TPalette palette;
        SelvanFileHeader header;
        std::uint32_t status = 0;
        TAllocationCap cap(kCap);
        const std::clock_t start = std::clock();  // processor time: a busy machine must not fail it
        try {
            if (f.singleBitmap) {
                TSelvanBitmap image;
                status = LoadFromSelvanFile(file, palette, header, true, 1, &image);
            } else {
                TUnionBitmap image;
                status = LoadFromSelvanFile(file, palette, header, nullptr, true, 1, &image);
            }
        } catch (const std::bad_alloc&) {
            status = ERR_MEMORY;
        }
        const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
        EXPECT_EQ(status, ERR_FILE_READ) << std::hex << status;
        EXPECT_EQ(cap.Refused(), 0) << "largest request " << cap.Largest();
        EXPECT_LT(seconds, 1.0);
    }
}

TEST_F(HostileInputTest, ContainersThatHoldTheirImageStillRead)
{
    // At the edges of the checks: a raw block exactly in the file, an LZW
    // stream with its length word, a tiled block with drawn and blank tiles.
    const TPalette palette = TestPalette();
    {
        TBytes b;
        b.raw(ContainerStart(250, 5, 3, 8, 0)).raw(Rows(5, 3, 8, true));
        TFile file(Write(b.data), TFileMode::Read);
        TPalette p;
        SelvanFileHeader h;
        TUnionBitmap image;
        ASSERT_EQ(LoadFromSelvanFile(file, p, h, nullptr, true, 1, &image), 0u);
        EXPECT_TRUE(MatchesPattern(image, 5, 3, 8));
    }
    {
        TBytes b;
        QByteArray pixels = Rows(5, 3, 8, false);
        for (auto& c : pixels) c = char(std::uint8_t(c) - 1);
        const QByteArray coded = Lzw(pixels);
        b.bytes({'S', 'V', 150, 0}).raw(TagBytes(8)).u16(10).raw(OldRecords()).u32(0x01).u16(200);
        b.u16(5).u16(3).u32(std::uint32_t(coded.size())).raw(coded);
        TFile file(Write(b.data), TFileMode::Read);
        TPalette p;
        SelvanFileHeader h;
        TUnionBitmap image;
        ASSERT_EQ(LoadFromSelvanFile(file, p, h, nullptr, true, 1, &image), 0u);
        EXPECT_TRUE(MatchesPattern(image, 5, 3, 8));
    }
    {
        // Written by our own writer: a large design, mostly blank.
        TUnionBitmap design;
        ASSERT_TRUE(design.Create(2000, 1500, 8, nullptr));
        design.SetPixel(1999, 1499, 7);
        const QString path = dir.file("d.tex");
        {
            TFile out(path, TFileMode::CreateAlways);
            SelvanFileHeader h;
            h.Number = 303;
            h.Width = 2000;
            h.Height = 1500;
            h.BitsPerPixel = 8;
            h.Mode = 2;
            TSelvanBitmap tag;
            ASSERT_TRUE(tag.Create(TAG_WIDTH, TAG_HEIGHT, 8, nullptr));
            ASSERT_TRUE(SaveToSelvanFile(out, palette, h, tag, &design));
        }
        TFile file(path, TFileMode::Read);
        TPalette p;
        SelvanFileHeader h;
        TUnionBitmap image;
        ASSERT_EQ(LoadFromSelvanFile(file, p, h, nullptr, true, 1, &image), 0u);
        EXPECT_EQ(image.GetPixel(1999, 1499), 7u);
    }
}

TEST_F(HostileInputTest, ALegacyUsedColourCountIsKeptToThePalette)
{
    // 65,535 used colours, and one more for the old records' shift: the
    // count stays at the last entry and the shown count at the palette's size.
    QByteArray pixels = Rows(5, 3, 8, false);
    for (auto& c : pixels) c = char(std::uint8_t(c) - 1);
    const QByteArray coded = Lzw(pixels);
    TBytes b;
    b.bytes({'S', 'V', 150, 0}).raw(TagBytes(8)).u16(0xFFFF).raw(OldRecords()).u32(0x01).u16(200);
    b.u16(5).u16(3).u32(std::uint32_t(coded.size())).raw(coded);
    TFile file(Write(b.data), TFileMode::Read);
    TPalette palette;
    SelvanFileHeader h;
    TUnionBitmap image;
    ASSERT_EQ(LoadFromSelvanFile(file, palette, h, nullptr, true, 1, &image), 0u);
    EXPECT_EQ(palette.GetUseColor(), 255);
    EXPECT_EQ(palette.GetColorCount(), 256);

    TPalette direct;
    direct.SetUseColor(0xFFFF);
    EXPECT_EQ(direct.GetUseColor(), 255);
    EXPECT_EQ(direct.GetColorCount(), 256);
}

TEST_F(HostileInputTest, ABlankTileUnderModeOneIsBackground)
{
    // Mode 1 stores no tile; a tiled block whose only tile is blank holds
    // nothing to store and reads into both overloads.
    TBytes b;
    b.raw(ContainerStart(303, 40, 30, 8, 1)).u32(480).u32(4).u8(1);
    {
        TFile file(Write(b.data), TFileMode::Read);
        TPalette palette;
        SelvanFileHeader h;
        TUnionBitmap image;
        ASSERT_EQ(LoadFromSelvanFile(file, palette, h, nullptr, true, 1, &image), 0u);
        EXPECT_EQ(image.Width, 40);
        EXPECT_EQ(image.GetPixel(39, 29), kDefaultBackColor & 0xFF);
    }
    {
        TFile file(Write(b.data), TFileMode::Read);
        TPalette palette;
        SelvanFileHeader h;
        TSelvanBitmap image;
        ASSERT_EQ(LoadFromSelvanFile(file, palette, h, true, 1, &image), 0u);
        EXPECT_EQ(image.Width, 40);
    }
    // A drawn tile under mode 1 is still refused.
    TBytes drawn;
    drawn.raw(ContainerStart(303, 40, 30, 8, 1)).u32(480).u32(4).u8(0).raw(QByteArray(4000, '\0'));
    TFile file(Write(drawn.data), TFileMode::Read);
    TPalette palette;
    SelvanFileHeader h;
    TUnionBitmap image;
    EXPECT_EQ(LoadFromSelvanFile(file, palette, h, nullptr, true, 1, &image), ERR_FILE_READ);
}

TEST(TiledImage, TheRegionMaskIsMadeOnFirstUse)
{
    {
        // The largest image a file may hold costs no whole-image mask when made.
        TAllocationCap cap(kCap);
        TUnionBitmap image;
        ASSERT_TRUE(image.Create(100000, 100000, 8, nullptr));
        EXPECT_EQ(cap.Refused(), 0) << "largest request " << cap.Largest();
    }

    TUnionBitmap small;
    ASSERT_TRUE(small.Create(40, 30, 8, nullptr));
    ASSERT_NE(small.RegionBitmap(), nullptr);
    EXPECT_EQ(small.RegionBitmap()->Width, 40);
    EXPECT_EQ(small.RegionBitmap()->BitsPerPixel, 1);
}

TEST(TiledImage, ABlankDesignMakesTileRecordsOnlyWhereItIsTouched)
{
    // 209 x 209 tiles at four levels: a record each would be 218,405 records.
    TScratchDir dir;
    const QString path = dir.file("blank.bin");
    {
        TUnionBitmap image;
        ASSERT_TRUE(image.Create(100000, 100000, 8, nullptr));
        image.SetBackColor(9);
        EXPECT_EQ(TUnionBitmapSeam::TileRecordCount(image), 0u);
        EXPECT_EQ(TUndoManagerSeam::BeforeTileRecordCount(*image.UndoManager()), 0u);

        // A blank tile reads as the background without a record; a written one has its own.
        EXPECT_EQ(image.GetPixel(70000, 80000), 9u);
        EXPECT_EQ(TUnionBitmapSeam::TileRecordCount(image), 0u);
        image.UndoManager()->BeginStep(false);
        image.SetPixel(99999, 99999, 4);
        EXPECT_EQ(image.GetPixel(99999, 99999), 4u);
        EXPECT_EQ(image.GetPixel(99998, 99999), 9u);
        EXPECT_EQ(TUnionBitmapSeam::TileRecordCount(image), 1u);
        EXPECT_EQ(image.UndoManager()->GetChangedBounds(image.Width, image.Height).right, 100000);
        ASSERT_TRUE(image.UndoManager()->Undo());
        EXPECT_EQ(image.GetPixel(99999, 99999), 9u);

        TFile out(path, TFileMode::CreateAlways);
        ASSERT_TRUE(image.SaveToHandle(out, 2, false, nullptr));
    }
    TUnionBitmap back;
    ASSERT_TRUE(back.Create(100000, 100000, 8, nullptr));
    TFile in(path, TFileMode::Read);
    ASSERT_TRUE(back.LoadFromHandle(in, 2, nullptr));
    EXPECT_EQ(in.Position(), in.Size());
    // At most the one tile drawn (and undone), at its four levels.
    EXPECT_LE(TUnionBitmapSeam::TileRecordCount(back), 4u);
    EXPECT_EQ(back.GetPixel(5, 5), kDefaultBackColor & 0xFF);
    // The reduced levels of a blank tile stay blank and record-free too.
    bool updated = false;
    back.UpdateReducedTile(5, 3, true, updated);
    EXPECT_LE(TUnionBitmapSeam::TileRecordCount(back), 4u);
}

// ---- PSD ----

namespace {

QByteArray PsdStart(std::uint16_t channels, std::uint32_t w, std::uint32_t h, std::uint16_t mode,
                    std::uint16_t compression)
{
    QByteArray b("8BPS", 4);
    auto u16 = [&](unsigned v) { b.append(char(v >> 8)).append(char(v & 0xFF)); };
    auto u32 = [&](std::uint32_t v) { u16(v >> 16); u16(v & 0xFFFF); };
    u16(1);
    b.append(6, '\0');
    u16(channels);
    u32(h);
    u32(w);
    u16(8);
    u16(mode);
    u32(0);  // colour data
    u32(0);  // resources
    u32(0);  // layers
    u16(compression);
    return b;
}

} // namespace

TEST(PsdHostile, PlanesMustBeInTheFileBeforePixelsAreMade)
{
    struct TCase {
        const char* what;
        QByteArray bytes;
    };
    QByteArray packed = PsdStart(3, 30000, 20000, 3, 1);
    packed.append(200, '\x02');
    QByteArray manyChannels = PsdStart(65535, 30000, 20000, 3, 1);
    manyChannels.append(200, '\x02');
    const TCase cases[] = {
        {"raw RGB planes missing", PsdStart(3, 30000, 20000, 3, 0)},
        {"PackBits row lengths missing", packed},
        {"65,535 channels", manyChannels},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TAllocationCap cap(kCap);
        TBitmapHandle handle;
        bool read = true;
        try {
            read = psdformat::Read(reinterpret_cast<const std::uint8_t*>(c.bytes.constData()), std::size_t(c.bytes.size()),
                                   handle);
        } catch (const std::bad_alloc&) {
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(cap.Refused(), 0) << "largest request " << cap.Largest();
    }

    // A whole small file still reads, raw and packed.
    TBitmapHandle source;
    ASSERT_TRUE(selvanbitmap::NewPixels(source, 300, 2, 24));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 900; ++x) source.Row(y)[x] = std::uint8_t(x * 7 + y);
    const QByteArray written = psdformat::Write(source, 72);
    TBitmapHandle back;
    ASSERT_TRUE(psdformat::Read(reinterpret_cast<const std::uint8_t*>(written.constData()), std::size_t(written.size()),
                                back));
    EXPECT_EQ(std::memcmp(back.Row(1), source.Row(1), 900), 0);
}

// ---- pictures through the imaging library ----

namespace {

QByteArray PngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk;
    const std::uint32_t n = std::uint32_t(data.size());
    chunk.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    QByteArray body(type, 4);
    body.append(data);
    chunk.append(body);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
    chunk.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
    return chunk;
}

// A PNG header claiming width x height RGB with almost no pixel data.
QByteArray HostilePng(std::uint32_t w, std::uint32_t h)
{
    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    QByteArray ihdr;
    for (std::uint32_t v : {w, h})
        ihdr.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
    ihdr.append(char(8)).append(char(2)).append(3, '\0');
    png.append(PngChunk("IHDR", ihdr));
    png.append(PngChunk("IDAT", QByteArray("\x78\x9C\x63\x00\x00\x00\x01\x00\x01", 9)));
    png.append(PngChunk("IEND", QByteArray()));
    return png;
}

} // namespace

TEST(PictureLoaderHostile, HeaderSizesCostNothingBeforeThePixelsAreDecoded)
{
    TScratchDir dir;
    QByteArray psd = PsdStart(3, 30000, 20000, 3, 0);
    psd.append(13, '\0');
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"claim.png", HostilePng(30000, 20000)}, {"claim.psd", psd}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = dir.file(f.name);
        testsupport::WriteAll(path, f.bytes);
        TUnionBitmap image;
        ASSERT_TRUE(image.Create(4, 3, 24, nullptr));
        TAllocationCap cap(kCap);
        bool loaded = true;
        // Processor time, not wall time, so a busy machine does not fail the test:
        // decoding the claimed 600 million pixels would take far more than this.
        const std::clock_t start = std::clock();
        try {
            loaded = LoadPictureFile(image, path);
        } catch (const std::bad_alloc&) {
        }
        const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
        EXPECT_FALSE(loaded);
        EXPECT_EQ(cap.Refused(), 0) << "largest request " << cap.Largest();
        EXPECT_LT(seconds, 3.0);
    }
}

} // namespace
