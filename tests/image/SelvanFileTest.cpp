/*
 * Builds container files field by field, writes them to a scratch directory and checks what the
 * loaders, the tag readers and SaveToSelvanFile make of them. Container puts header, palette, tag
 * and pixels in the order they are read and picks the pixel form from the version, which lets
 * tables of cases walk through the format. A good read returns 0 and leaves the file position just
 * behind the last part it needed. A failed read must leave the caller's objects untouched, which
 * TCallerState checks with values set beforehand.
 */
#include "ContainerFixtures.h"

#include "foundation/core/ErrorLog.h"
#include "image/SelvanFile.h"
#include "image/FileInfor.h"
#include "image/ThumbnailTag.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace fixtures;
using platform::TFile;
using platform::TFileMode;
using testsupport::TBytes;
using testsupport::TScratchDir;

namespace {

// Builds a compressed block as a 32-bit length followed by the zlib stream. compressBound sizes
// the buffer for the worst case, compress then sets length to what it really used, and the buffer
// is cut to that before the length word is written.
QByteArray Zlib(const QByteArray& payload)
{
    uLongf length = compressBound(uLong(payload.size()));
    QByteArray out(int(length), '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(payload.constData()),
             uLong(payload.size()));
    out.resize(int(length));
    // A stream that saves nothing is dropped for the raw form, and an equal length counts as no
    // saving. Very small payloads therefore come out raw even when compression was asked for.
    if (out.size() >= payload.size()) return RawMode2(payload);  // as the writer stores it
    TBytes b;
    b.u32(std::uint32_t(out.size())).raw(out);
    return b.data;
}

// Any mode but 2 stores the payload bare, whatever compressed says.
QByteArray Block(const QByteArray& payload, std::uint8_t mode, bool compressed)
{
    if (mode != 2) return payload;
    return compressed ? Zlib(payload) : RawMode2(payload);
}

// Payload sizes of the reduced levels of a 5 x 3 image (one tile).
QByteArray TiledBlock(int w, int h, int bpp, std::uint8_t mode)
{
    TBytes b;
    // The block opens with the tile size 480 and then a 4, which matches the full image plus the
    // three reduced levels written below.
    b.u32(480).u32(4).u8(0);
    b.raw(Block(Rows(w, h, bpp, true), mode, true));
    for (int level = 1; level < 4; ++level) {
        // Each level halves the size by shifting, but never goes below one pixel: 5 x 3 becomes 2
        // x 1, then 1 x 1, then 1 x 1 again. Without the lower bound the later levels would be
        // empty.
        const int lw = std::max(1, w >> level), lh = std::max(1, h >> level);
        // Each level is filled with one byte of its own, 0x51 to 0x53, so a test can tell which
        // level it has been given.
        b.raw(Block(QByteArray(Stride(lw * bpp / 8) * lh, char(0x50 + level)), mode, false));
    }
    return b.data;
}

// One form of the container. The kind is not written to the file; it selects the version limits
// and must be passed to the loader as well. The compressed flag matters just for versions 220 to
// 299 in mode 2.
struct TCase {
    std::uint16_t version;
    std::int8_t kind;
    int bpp;
    std::uint8_t mode;
    bool compressed;
};

QByteArray Container(const TCase& c, int w, int h, const TPalette& palette)
{
    TBytes b;
    b.raw(Header(c.version, w, h, std::uint16_t(c.bpp), c.mode));
    b.u16(palette.GetUseColor());
    // The palette layout hangs on version and kind together: version 269 of kind 4 still gets
    // layout 1, while version 280 of kind 5 already gets layout 2, although both are below the 302
    // of other kinds.
    b.raw(PaletteBytes(palette, c.version >= GetPaletteLayoutVersion(c.kind) ? 2 : 1));
    b.u16(8).raw(TagBytes(8));
    // The version picks the pixel form. Below 220 the padded rows stand bare and the mode has no
    // effect; 220 and 221 store packed rows and 222 to 299 padded ones, both in the form the mode
    // asks for; from 300 on the tiled block is used. At 5 pixels of 8 bits a packed row is 5 bytes
    // and a padded one 8.
    if (c.version < 220) b.raw(Rows(w, h, c.bpp, true));
    else if (c.version < 222) b.raw(Block(Rows(w, h, c.bpp, false), c.mode, c.compressed));
    else if (c.version < 300) b.raw(Block(Rows(w, h, c.bpp, true), c.mode, c.compressed));
    else b.raw(TiledBlock(w, h, c.bpp, c.mode));
    return b.data;
}

class SelvanFileTest : public ::testing::Test {
protected:
    // Returns the path so that a TFile can be opened on it directly. The default name is the same
    // for each call, so a later write replaces the earlier file.
    QString Write(const QByteArray& bytes, const QString& name = "f.tex")
    {
        const QString path = dir.file(name);
        testsupport::WriteAll(path, bytes);
        return path;
    }
    TScratchDir dir;
    platform::TRecordingPresenter presenter;
    // Declared after presenter because members are destroyed in reverse order: the scope ends
    // before the presenter it points to goes away.
    platform::TScopedPresenter scoped{&presenter};
};

TEST_F(SelvanFileTest, EveryVersionFormReadsIntoBothOverloads)
{
    // The versions lie on both sides of the limits 220, 222 and 300, where Container changes form;
    // kinds 3 to 5 are tried around their own, lower limits.
    const TCase cases[] = {
        {210, 1, 8, 0, false},  {215, 2, 24, 2, false}, {220, 1, 8, 0, false},  {221, 2, 24, 2, true},
        {221, 1, 8, 2, false},  {222, 1, 8, 2, true},   {250, 2, 24, 0, false}, {299, 1, 8, 2, false},
        {300, 1, 8, 0, false},  {301, 2, 24, 2, false}, {302, 1, 8, 2, false},  {303, 2, 24, 0, false},
        {270, 3, 8, 2, true},   {269, 4, 8, 0, false},  {280, 5, 24, 2, true},
    };
    const TPalette palette = TestPalette();
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " kind " << int(c.kind) << " bpp " << c.bpp);
        const QByteArray bytes = Container(c, 40, 30, palette);
        const QString path = Write(bytes);

        TFile file(path, TFileMode::Read);
        TPalette read;
        SelvanFileHeader header;
        TSelvanBitmap tag;
        TUnionBitmap image;
        ASSERT_EQ(LoadFromSelvanFile(file, read, header, &tag, true, c.kind, &image), 0u);
        // Ending exactly at the file size shows that the whole pixel block was consumed, in
        // whichever form it was stored.
        EXPECT_EQ(file.Position(), bytes.size());
        EXPECT_EQ(header.Number, c.version);
        EXPECT_EQ(header.Resolution, 300);
        EXPECT_TRUE(MatchesPattern(image, 40, 30, c.bpp));
        EXPECT_EQ(read.GetUseColor(), 40);
        for (int i : {0, 2, 77, 255}) EXPECT_EQ(read.GetColor(i), palette.GetColor(i));
        ASSERT_EQ(tag.Width, 80);
        // Versions before 222 store the tag bottom row first.
        const QByteArray stored = TagBytes(8);
        for (int y = 0; y < 100; y += 33) {
            // For a bottom-first tag, row 0 comes from stored row 99, row 33 from 66, and so on.
            const int fileRow = c.version < 222 ? 99 - y : y;
            EXPECT_EQ(std::memcmp(tag.PixelRow(y), stored.constData() + fileRow * 80, 80), 0) << y;
        }
        if (c.version >= 300) {
            // Reduced levels come from the file as stored, not derived again.
            image.EnsureTile(0, 1);
            // 0x51 is the byte TiledBlock put into level 1.
            EXPECT_EQ(image.Tile(0, 1)->PixelRow(0)[0], 0x51);
        }

        // The overload without a tag still has to step over it to reach the pixels, and must end
        // at the same position.
        TFile again(path, TFileMode::Read);
        TSelvanBitmap single;
        ASSERT_EQ(LoadFromSelvanFile(again, read, header, true, c.kind, &single), 0u);
        EXPECT_TRUE(MatchesPattern(single, 40, 30, c.bpp));
        EXPECT_EQ(again.Position(), bytes.size());
    }
}

TEST_F(SelvanFileTest, VersionRulesByKind)
{
    const TPalette palette = TestPalette();
    struct TRule {
        std::uint16_t version;
        std::int8_t kind;
        std::uint32_t status;
    };
    // Most rules are one version above the newest for their kind: 304 against 303, 271 against 270
    // and 281 against 280. Kind 6 answers the same condition with a status of its own.
    const TRule rules[] = {{304, 1, ERR_NEWER_VERSION}, {304, 2, ERR_NEWER_VERSION}, {304, 6, 0xC0000017},
                           {271, 3, ERR_NEWER_VERSION}, {271, 4, ERR_NEWER_VERSION}, {281, 5, ERR_NEWER_VERSION}};
    for (const TRule& r : rules) {
        // Only the header exists: a reader that went on would fail the read instead.
        TFile file(Write(Header(r.version, 5, 3, 8, 0)), TFileMode::Read);
        TPalette read;
        SelvanFileHeader header;
        TUnionBitmap image;
        EXPECT_EQ(LoadFromSelvanFile(file, read, header, nullptr, true, r.kind, &image), r.status);
        // The refusal comes straight after the 32-byte header, before any palette byte is asked
        // for.
        EXPECT_EQ(file.Position(), 32);
    }
    EXPECT_EQ(GetCurrentFileVersion(0), 303);
    EXPECT_EQ(GetCurrentFileVersion(3), 270);
    EXPECT_EQ(GetCurrentFileVersion(5), 280);
    EXPECT_EQ(GetPaletteLayoutVersion(7), 302);
    EXPECT_EQ(GetPaletteLayoutVersion(4), 270);
    EXPECT_EQ(GetPaletteLayoutVersion(5), 280);

    // Without an image the palette is read and the position is behind the tag.
    const TCase c{303, 1, 8, 0, false};
    const QByteArray bytes = Container(c, 5, 3, palette);
    TFile file(Write(bytes), TFileMode::Read);
    TPalette read;
    SelvanFileHeader header;
    ASSERT_EQ(LoadFromSelvanFile(file, read, header, nullptr, true, 1, nullptr), 0u);
    EXPECT_EQ(read.GetColor(9), palette.GetColor(9));
    // The tiled block is the last part of the file, so the size less that block is the position
    // just behind the tag.
    EXPECT_EQ(file.Position(), bytes.size() - TiledBlock(5, 3, 8, 0).size());
}

TEST_F(SelvanFileTest, DesignRoundTripsPixelForPixel)
{
    const TPalette palette = TestPalette();
    for (int bpp : {8, 24}) {
        SCOPED_TRACE(bpp);
        TUnionBitmap image;
        platform::RGBQUAD quads[256];
        for (int i = 0; i < 256; ++i) quads[i] = platform::ToRgbQuad(palette.GetColor(i));
        // Just the 8-bit image takes a palette; the 24-bit one is created without.
        ASSERT_TRUE(image.Create(1000, 1000, bpp, bpp == 8 ? quads : nullptr));
        // Only the top rows are written: the lower tiles stay blank.
        image.BeginScanLine();
        // With tiles of 480 pixels, 1000 pixels need three tiles each way. Rows 0 to 499 reach
        // into the first two tile rows, and the third, from row 960 on, is never touched.
        for (int y = 0; y < 500; ++y) {
            std::uint8_t* row = image.GetScanLine(y);
            for (int x = 0; x < 1000; ++x) {
                if (bpp == 8) row[x] = Pix8(x, y);
                else Pix24(x, y, row + 3 * x);
            }
            image.SetScanLine(y);
        }
        image.EndScanLine();

        TSelvanBitmap tag;
        // SaveToSelvanFile takes the tag ready made, so it is built from the image before saving.
        MakeSelvanTag(image, tag, TSelvanRect{0, 0, 1000, 1000});
        SelvanFileHeader header = SelvanFileHeader::FromBytes(
            reinterpret_cast<const std::uint8_t*>(Header(303, 1000, 1000, std::uint16_t(bpp), 2).constData()));
        header.Reserved[3] = 0x77;  // never written
        const QString path = dir.file("round.tex");
        {
            TFile out(path, TFileMode::CreateAlways);
            ASSERT_TRUE(SaveToSelvanFile(out, palette, header, tag, &image));
        }
        const QByteArray written = testsupport::ReadAll(path);
        // Bytes 19 to 31, the end of the 32-byte header, must be zero on disk although the header
        // in memory holds 0x77 in Reserved.
        for (int i = 19; i < 32; ++i) EXPECT_EQ(written[i], 0);

        TFile in(path, TFileMode::Read);
        TPalette read;
        SelvanFileHeader readHeader;
        TSelvanBitmap readTag;
        TUnionBitmap back;
        ASSERT_EQ(LoadFromSelvanFile(in, read, readHeader, &readTag, true, 1, &back), 0u);
        EXPECT_EQ(in.Position(), written.size());
        // The header read back has zeros here, so the local one is cleared before the two are
        // compared as a whole.
        header.Reserved.fill(0);
        EXPECT_EQ(readHeader, header);
        for (int i = 0; i < 256; ++i) ASSERT_EQ(read.GetColor(i), palette.GetColor(i));
        EXPECT_EQ(read.GetUseColor(), palette.GetUseColor());
        ASSERT_EQ(readTag.BitsPerPixel, tag.BitsPerPixel);
        for (int y = 0; y < 100; ++y)
            ASSERT_EQ(std::memcmp(readTag.PixelRow(y), tag.PixelRow(y), std::size_t(tag.GetBytesPerLine())), 0);
        // Blank tiles must come back marked blank rather than as stored tiles full of background,
        // so the flag is compared for every tile of the layout.
        for (int k = 0; k < image.Layout().Count(); ++k) EXPECT_EQ(back.State(k).Blank, image.State(k).Blank);
        image.BeginScanLine();
        back.BeginScanLine();
        for (int y = 0; y < 1000; ++y)
            ASSERT_EQ(std::memcmp(image.GetScanLine(y), back.GetScanLine(y), std::size_t(image.GetBytesPerLine())), 0)
                << "row " << y;
        back.EndScanLine();
        image.EndScanLine();
    }
}

TEST_F(SelvanFileTest, SavingARectangleStoresOnlyThatPart)
{
    const TPalette palette = TestPalette();
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(20, 10, 24, nullptr));
    FillPattern(image);
    TSelvanBitmap tag;
    MakeSelvanTag(image, tag, TSelvanRect{0, 0, 20, 10});
    // The header is given the size of the rectangle, 5 x 3, and not that of the 20 x 10 image.
    SelvanFileHeader header = SelvanFileHeader::FromBytes(
        reinterpret_cast<const std::uint8_t*>(Header(303, 5, 3, 24, 0).constData()));
    const QString path = dir.file("rect.tfc");
    // Right and bottom are exclusive: 9 - 4 gives 5 columns and 5 - 2 gives 3 rows.
    const TSelvanRect rect{4, 2, 9, 5};
    {
        TFile out(path, TFileMode::CreateAlways);
        ASSERT_TRUE(SaveToSelvanFile(out, palette, header, tag, &image, &rect));
    }
    TFile in(path, TFileMode::Read);
    TPalette read;
    SelvanFileHeader readHeader;
    TUnionBitmap back;
    ASSERT_EQ(LoadFromSelvanFile(in, read, readHeader, nullptr, true, 2, &back), 0u);
    ASSERT_EQ(back.Width, 5);
    back.BeginScanLine();
    for (int y = 0; y < 3; ++y) {
        const std::uint8_t* row = back.GetScanLine(y);
        for (int x = 0; x < 5; ++x) {
            std::uint8_t p[3];
            // Pixel (0, 0) of the loaded image is pixel (4, 2) of the source, so the pattern is
            // worked out at the shifted place.
            Pix24(x + 4, y + 2, p);
            ASSERT_EQ(std::memcmp(row + 3 * x, p, 3), 0);
        }
    }
    back.EndScanLine();
}

// The caller's image, palette and header as they were before a failed read.
struct TCallerState {
    TUnionBitmap image;
    TPalette palette;
    SelvanFileHeader header;
    // Sets values that differ from what the test files hold, such as a 3 x 2 image and the number
    // 1234, so that even a partly applied read is noticed.
    TCallerState()
    {
        image.Create(3, 2, 8, nullptr);
        image.SetPixel(1, 1, 9);
        palette.SetNormal(5, 1, 2, 3);
        header.Number = 1234;
    }
    void ExpectUnchanged()
    {
        EXPECT_EQ(image.Width, 3);
        EXPECT_EQ(image.Height, 2);
        EXPECT_EQ(image.GetPixel(1, 1), 9u);
        EXPECT_EQ(palette.GetColor(5), platform::RGB(1, 2, 3));
        EXPECT_EQ(header.Number, 1234);
    }
};

TEST_F(SelvanFileTest, TruncatedFilesFailAndLeaveTheCallerAlone)
{
    const TPalette palette = TestPalette();
    for (const TCase& c : {TCase{210, 1, 8, 0, false}, TCase{221, 1, 24, 2, true}, TCase{250, 1, 8, 2, true},
                           TCase{303, 1, 8, 2, false}}) {
        const QByteArray bytes = Container(c, 40, 30, palette);
        // The cuts hit each part in turn: 10 is inside the header, 33 halves the colour count
        // behind it, and 40 and 200 fall in the palette. 8010 bytes from the end lies in the
        // 8000-byte tag, since the pixels behind it take more than 10 bytes. The last two cuts
        // clip the end of the pixels.
        for (int cut : {10, 33, 40, 200, int(bytes.size()) - 8010, int(bytes.size()) - 3, int(bytes.size()) - 1}) {
            SCOPED_TRACE(testing::Message() << "version " << c.version << " cut at " << cut);
            TFile file(Write(bytes.left(cut)), TFileMode::Read);
            TCallerState caller;
            TSelvanBitmap tag;
            EXPECT_EQ(LoadFromSelvanFile(file, caller.palette, caller.header, &tag, true, 1, &caller.image),
                      ERR_FILE_READ);
            caller.ExpectUnchanged();
            // The tag must stay empty even when the cut lies in the pixels and the tag itself
            // could be read whole.
            EXPECT_FALSE(tag.IsAllocated());
        }
    }
    // Without an image the read ends behind the tag, which must still be whole.
    const QByteArray bytes = Container(TCase{303, 1, 8, 2, false}, 40, 30, palette);
    const int behindTag = int(bytes.size()) - int(TiledBlock(40, 30, 8, 2).size());
    for (int cut : {behindTag - 1, behindTag - 4000}) {
        SCOPED_TRACE(cut);
        const QString path = Write(bytes.left(cut));
        // Two handles on one file, because each reader moves its own position and both have to
        // start at the header.
        TFile single(path, TFileMode::Read), tiled(path, TFileMode::Read);
        TCallerState caller;
        EXPECT_EQ(LoadFromSelvanFile(single, caller.palette, caller.header, true, 1, nullptr), ERR_FILE_READ);
        EXPECT_EQ(LoadFromSelvanFile(tiled, caller.palette, caller.header, nullptr, true, 1, nullptr), ERR_FILE_READ);
        caller.ExpectUnchanged();
    }
    // A file that stops right behind the tag has no pixels at all, yet a read without an image
    // succeeds because it does not need them.
    TFile whole(Write(bytes.left(behindTag)), TFileMode::Read);
    TCallerState caller;
    EXPECT_EQ(LoadFromSelvanFile(whole, caller.palette, caller.header, true, 1, nullptr), 0u);
    EXPECT_EQ(whole.Position(), behindTag);
}

TEST_F(SelvanFileTest, CraftedSizesAreRefused)
{
    const TPalette palette = TestPalette();
    struct TCraft {
        const char* what;
        std::int32_t w, h;
        std::uint16_t bpp;
        std::uint16_t version;
    };
    // The huge sizes aim at the arithmetic: a width of 0x7FFFFFFF overflows 32 bits once
    // multiplied or padded, and 90000 x 90000 at 3 bytes is about 24.3 billion bytes. The last two
    // have a harmless size but a depth that is refused for the image.
    const TCraft crafts[] = {{"negative height", 5, -3, 8, 303},  {"zero width", 0, 3, 8, 303},
                             {"huge width", 0x7FFFFFFF, 3, 8, 210}, {"huge both", 90000, 90000, 24, 221},
                             {"16 bits", 5, 3, 16, 303},            {"1 bit", 5, 3, 1, 250}};
    for (const TCraft& c : crafts) {
        SCOPED_TRACE(c.what);
        TBytes b;
        // Palette and tag are well formed, so the size or depth in the header is what the read has
        // to fail on.
        b.raw(Header(c.version, c.w, c.h, c.bpp, 0)).u16(3).raw(PaletteBytes(palette, c.version >= 302 ? 2 : 1));
        b.u16(8).raw(TagBytes(8)).raw(QByteArray(64, '\x01'));
        TFile file(Write(b.data), TFileMode::Read);
        TCallerState caller;
        const std::uint32_t status =
            LoadFromSelvanFile(file, caller.palette, caller.header, nullptr, true, 1, &caller.image);
        // Either status is accepted, as the test does not fix whether a size is refused by a check
        // or by a failed allocation.
        EXPECT_TRUE(status == ERR_FILE_READ || status == ERR_MEMORY) << std::hex << status;
        caller.ExpectUnchanged();
    }

    // A tiled block cut to another tile size is a failure, not a silent success.
    TBytes b;
    b.raw(Header(303, 5, 3, 8, 0)).u16(3).raw(PaletteBytes(palette, 2)).u16(8).raw(TagBytes(8));
    QByteArray block = TiledBlock(5, 3, 8, 0);
    block[1] = char(0x03);  // 480 -> 960
    b.raw(block);
    TFile file(Write(b.data), TFileMode::Read);
    TCallerState caller;
    EXPECT_EQ(LoadFromSelvanFile(file, caller.palette, caller.header, nullptr, true, 1, &caller.image), ERR_FILE_READ);
    caller.ExpectUnchanged();
}

// ---- legacy layout ----

QByteArray OldRecords()
{
    // Builds 225 records of 8 bytes, each zero except for byte 4, which holds the record's own
    // index.
    QByteArray r(225 * 8, '\0');
    for (int i = 0; i < 225; ++i) r[i * 8 + 4] = char(i);
    return r;
}

TEST_F(SelvanFileTest, LegacyLayouts)
{
    TPalette layout0Source = TestPalette();
    QByteArray layout0;
    for (int i = 0; i < 256; ++i) {
        TBytes rec;
        const COLORREF c = layout0Source.GetColor(i);
        // A layout-0 record takes 10 bytes, with the colour at offsets 6 to 8 in the order blue,
        // green, red.
        rec.u16(0).u16(0).u8(0).u8(0).u8(platform::GetBValue(c)).u8(platform::GetGValue(c)).u8(platform::GetRValue(c)).u8(0);
        layout0.append(rec.data);
    }
    const QByteArray tag = TagBytes(8);

    // One old file and what reading it must give. topDown is handed to the loader, and used is the
    // expected colour count: the files store 10, which the 225-record palettes give back as 11.
    struct TLegacy {
        const char* what;
        QByteArray bytes;
        bool topDown;
        int add;               // pixel offset of the 225-record palettes
        std::uint16_t resolution;
        std::uint8_t mode;
        std::uint16_t used;
    };
    std::vector<TLegacy> cases;
    {  // letter C: LZW until the end code, pixels and count one higher, 160 dpi
        TBytes b;
        b.bytes({'X', 'C', 0, 0}).raw(tag).u16(10).raw(OldRecords()).u16(5).u16(3);
        QByteArray pixels = Rows(5, 3, 8, false);
        // The file holds each pixel one lower than it is shown, with 0 wrapping to 255, so the
        // loader has to add one to meet the pattern.
        for (auto& p : pixels) p = char(std::uint8_t(p) - 1);
        b.raw(Lzw(pixels));
        cases.push_back({"letter C", b.data, true, 0, 160, 1, 11});
    }
    {  // V 150, flags 0x11: length word, padded rows, stored bottom row first
        TBytes b;
        b.bytes({'S', 'V', 150, 0}).raw(tag).u16(10).raw(OldRecords()).u32(0x11).u16(200).u16(5).u16(3);
        // Padding makes each 5-pixel row 8 bytes, so 24 bytes are coded here instead of 15.
        QByteArray pixels = Rows(5, 3, 8, true, true);
        for (auto& p : pixels) p = char(std::uint8_t(p) - 1);
        const QByteArray coded = Lzw(pixels);
        b.u32(std::uint32_t(coded.size())).raw(coded);
        // Reading with topDown false suits the bottom-first storage, so the image is held to the
        // same pattern as the other cases.
        cases.push_back({"V 150", b.data, false, 0, 200, 1, 11});
    }
    {  // V 100 with flags 1: LZW without a length word
        TBytes b;
        b.bytes({'S', 'V', 100, 0}).raw(tag).u16(10).raw(OldRecords()).u32(1).u16(96).u16(5).u16(3);
        QByteArray pixels = Rows(5, 3, 8, false);
        for (auto& p : pixels) p = char(std::uint8_t(p) - 1);
        // No length word precedes the stream, so the position check below also shows that the
        // decoder stopped exactly at its end.
        b.raw(Lzw(pixels));
        cases.push_back({"V 100", b.data, true, 0, 96, 1, 11});
    }
    {  // "S","V",209: a layout-0 palette, the canvas record, raw rows
        TBytes b;
        b.bytes({'S', 'V', 209, 0}).raw(tag).u16(10).raw(layout0).u32(0);
        // The canvas record holds type 2, orientation 1, the resolution and a 32-bit width and
        // height. The rows that follow are packed and, unlike the LZW cases, not shifted by one.
        b.u8(2).u8(1).u16(254).i32(5).i32(3).raw(Rows(5, 3, 8, false));
        cases.push_back({"SV 209", b.data, true, 0, 254, 0, 10});
    }
    for (const TLegacy& c : cases) {
        SCOPED_TRACE(c.what);
        TFile file(Write(c.bytes), TFileMode::Read);
        TPalette palette;
        SelvanFileHeader header;
        // Filled with 0xEE so that the zeros expected below must come from the loader.
        header.Reserved.fill(0xEE);
        TUnionBitmap image;
        ASSERT_EQ(LoadFromSelvanFile(file, palette, header, nullptr, c.topDown, 1, &image), 0u);
        EXPECT_TRUE(MatchesPattern(image, 5, 3, 8, c.add));
        EXPECT_EQ(file.Position(), c.bytes.size());
        EXPECT_EQ(header.BitsPerPixel, 8);
        EXPECT_EQ(header.Resolution, c.resolution);
        EXPECT_EQ(header.Mode, c.mode);
        EXPECT_EQ(header.Width, 5);
        EXPECT_EQ(palette.GetUseColor(), c.used);
        for (std::uint8_t r : header.Reserved) EXPECT_EQ(r, 0);

        // The palette-only read takes the same palette.
        TFile again(Write(c.bytes), TFileMode::Read);
        TPalette only;
        SelvanFileHeader h2;
        ASSERT_EQ(LoadFromSelvanFile(again, only, h2, true, 1, nullptr), 0u);
        for (int i = 0; i < 256; ++i) ASSERT_EQ(only.GetColor(i), palette.GetColor(i));
        EXPECT_EQ(only.GetUseColor(), c.used);
    }
    TPalette p;
    SelvanFileHeader h;
    // Index 3 is the "SV 209" case, the one with a canvas record; like cases[1] further down, it
    // depends on the order in which the table is filled.
    TFile file(Write(cases[3].bytes), TFileMode::Read);
    ASSERT_EQ(LoadFromSelvanFile(file, p, h, true, 1, nullptr), 0u);
    EXPECT_EQ(h.CanvasType, 2);
    EXPECT_EQ(h.Orientation, 1);
    EXPECT_EQ(p.GetColor(77), layout0Source.GetColor(77));

    // An LZW stream that yields less than the image is a read failure with the length word.
    TBytes bad;
    bad.bytes({'S', 'V', 150, 0}).raw(tag).u16(10).raw(OldRecords()).u32(0x11).u16(200).u16(5).u16(3);
    // Seven decoded bytes cannot fill the 24 that three padded rows need. The length word is
    // correct, so the short yield alone must cause the failure.
    const QByteArray coded = Lzw(QByteArray(7, '\x02'));
    bad.u32(std::uint32_t(coded.size())).raw(coded);
    TFile badFile(Write(bad.data), TFileMode::Read);
    TCallerState caller;
    EXPECT_EQ(LoadFromSelvanFile(badFile, caller.palette, caller.header, nullptr, true, 1, &caller.image),
              ERR_FILE_READ);
    caller.ExpectUnchanged();

    // A length word reaching past the end of the file, even when the pixels decode whole.
    QByteArray longer = cases[1].bytes;
    // Adds up the fields in front of the length word: marks, tag, count, records, flags,
    // resolution, width and height, which comes to 9816.
    const int lengthAt = 4 + 8000 + 2 + 225 * 8 + 4 + 2 + 2 + 2;
    platform::PutLE32(reinterpret_cast<std::uint8_t*>(longer.data()) + lengthAt,
                      platform::GetLE32(reinterpret_cast<const std::uint8_t*>(longer.constData()) + lengthAt) + 100);
    TFile longFile(Write(longer), TFileMode::Read);
    EXPECT_EQ(LoadFromSelvanFile(longFile, caller.palette, caller.header, nullptr, false, 1, &caller.image),
              ERR_FILE_READ);
    caller.ExpectUnchanged();
}

// ---- tag readers ----

TEST_F(SelvanFileTest, TagReadersFollowTheRowOrderOfTheVersion)
{
    const TPalette palette = TestPalette();
    const QByteArray tag = TagBytes(8);
    // The two versions lie on either side of 222, where the stored row order of the tag turns
    // round.
    for (std::uint16_t version : {221, 300}) {
        const QByteArray bytes = Container(TCase{version, 1, 8, 0, false}, 5, 3, palette);
        TFileInfor info;
        TFile file(Write(bytes), TFileMode::Read);
        std::uint32_t word = 0;
        ASSERT_EQ(LoadFromSelvanTag(file, info, 1, &word), 0u);
        // The word is the first four bytes of the file read as little-endian: the two marks in the
        // low half and the version in the high half, so 300 gives 0x012C5653.
        EXPECT_EQ(word, 0x5653u | (std::uint32_t(version) << 16));
        ASSERT_TRUE(info.Picture);
        const int fileRow = version < 222 ? 99 : 0;
        EXPECT_EQ(std::memcmp(info.Picture->constScanLine(0), tag.constData() + fileRow * 80, 80), 0);
        // Entry 77 comes out as red 77, green 178 and blue 231, which would reveal swapped red and
        // blue.
        EXPECT_EQ(info.Picture->color(77), qRgb(77, 255 - 77, (77 * 3) & 0xFF));

        TFile again(Write(bytes), TFileMode::Read);
        // This reader delivers the tag in info.Bitmap instead of info.Picture, with the same row
        // on top.
        ASSERT_EQ(LoadFromSelvanStyleTag(again, info, 1), 0u);
        ASSERT_TRUE(info.Bitmap);
        EXPECT_EQ(std::memcmp(info.Bitmap->PixelRow(0), tag.constData() + fileRow * 80, 80), 0);

        // The document reader gives the same top row.
        TFile document(Write(bytes), TFileMode::Read);
        TCallerState caller;
        TSelvanBitmap docTag;
        ASSERT_EQ(LoadFromSelvanFile(document, caller.palette, caller.header, &docTag, true, 1, &caller.image), 0u);
        ASSERT_EQ(docTag.Height, 100);
        EXPECT_EQ(std::memcmp(docTag.PixelRow(0), tag.constData() + fileRow * 80, 80), 0);
        // Checking the last row as well shows that the whole tag was turned, not just its first
        // row replaced.
        EXPECT_EQ(std::memcmp(docTag.PixelRow(99), tag.constData() + (99 - fileRow) * 80, 80), 0);
    }
    TFileInfor info;
    TFile newer(Write(Header(304, 5, 3, 8, 0)), TFileMode::Read);
    EXPECT_EQ(LoadFromSelvanTag(newer, info, 1), ERR_NEWER_VERSION);
    // A version that is too new is reported through the status alone; the presenter gets no
    // request.
    EXPECT_TRUE(presenter.requests.empty());

    TFile cut(Write(Container(TCase{300, 1, 8, 0, false}, 5, 3, palette).left(500)), TFileMode::Read);
    EXPECT_EQ(LoadFromSelvanTag(cut, info, 1), ERR_FILE_READ);
    // A read failure does raise a request, and as the list was empty before, this one belongs to
    // the cut file.
    EXPECT_EQ(presenter.requests.size(), 1u);
}

} // namespace
