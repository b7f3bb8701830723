/*
 * Exercises a tiled image from loading and export through painting, printing and small tags to
 * rearranging its palette by use. Most tests draw a pattern or flat rectangles, run one operation
 * and read back single pixels on either side of an expected edge. The expected tile counts and
 * edges rest on tiles of 480 x 480 pixels. Where rows are written directly, BeginScanLine comes
 * first, then GetScanLine and SetScanLine for each row, then EndScanLine. The rearrange tests add
 * two small documents that count calls, which shows whether an undo step was kept or taken back.
 */
#include "ContainerFixtures.h"
#include "UnionBitmapSeam.h"

#include "colour/core/Palette.h"
#include "image/PaletteRearrange.h"
#include "image/PictureLoader.h"
#include "image/ThumbnailTag.h"
#include "platform/DeviceContext.h"
#include "platform/MessagePresenter.h"

#include <QPoint>
#include <gtest/gtest.h>

using namespace fixtures;
using testsupport::TBytes;
using testsupport::TScratchDir;

namespace {

// A bottom-up 24-bit Windows bitmap of the test pattern, written by hand.
QByteArray Bmp24(int w, int h, std::int32_t pixelsPerMetre)
{
    // A bitmap file pads each row to a multiple of four bytes, so the sizes below come from the
    // stride and not from w * 3. A 20 x 10 picture has rows of 60 bytes and makes a file of 54 +
    // 600 = 654 bytes.
    const int stride = Stride(w * 3);
    TBytes b;
    b.u8('B').u8('M').u32(std::uint32_t(54 + stride * h)).u32(0).u32(54);
    // The positive height declares the rows bottom-up, so the rows appended below have to run in
    // that order.
    b.u32(40).i32(w).i32(h).u16(1).u16(24).u32(0).u32(std::uint32_t(stride * h)).i32(pixelsPerMetre)
        .i32(pixelsPerMetre).u32(0).u32(0);
    const QByteArray rows = Rows(w, h, 24, true, true);
    b.raw(rows);
    return b.data;
}

TEST(PictureLoader, LargeBitmapsLoadTileByTile)
{
    TScratchDir dir;
    const QString path = dir.file("big.bmp");
    // 11811 pixels per metre times 0.0254 is 299.9994 per inch, so the 300 expected below needs
    // rounding; cutting off would give 299.
    testsupport::WriteAll(path, Bmp24(1500, 1000, 11811));  // 300 dpi
    TUnionBitmap image;
    // Through the bitmap's own load slot, as the design window calls it.
    WarpinBitmap& asBitmap = image;
    ASSERT_TRUE(asBitmap.LoadFromFile(path));
    EXPECT_EQ(image.Resolution, 300);
    // 1500 / 480 is 3.125 and 1000 / 480 is about 2.08, so the partly filled last tiles make it 4
    // across and 3 down.
    EXPECT_EQ(image.TilesAcross(), 4);
    EXPECT_EQ(image.TilesDown(), 3);
    for (int k = 0; k < image.Layout().Count(); ++k) EXPECT_EQ(image.State(k).Blank, 0);
    // Never more than a row of tiles and one more was held while loading.
    EXPECT_LE(int(TUnionBitmapSeam::ResidentCount(image, 0)), 5);
    EXPECT_TRUE(MatchesPattern(image, 1500, 1000, 24));

    // A density of zero in the header says nothing about the resolution, and the image then gets
    // 150, not the 300 of the load before.
    testsupport::WriteAll(path, Bmp24(20, 10, 0));
    ASSERT_TRUE(LoadPictureFile(image, path));
    EXPECT_EQ(image.Resolution, 150);

    // A header wider than any design is refused before an image is made for it.
    testsupport::WriteAll(path, Bmp24(200000, 1, 0));
    EXPECT_FALSE(LoadPictureFile(image, path));
    EXPECT_EQ(image.Width, 20);
}

TEST(PictureLoader, OtherFormatsThroughTheLibraryAndExportRoundTrip)
{
    TScratchDir dir;
    RGBQUAD palette[256];
    // The first and third bytes change with each i, so all 256 colours differ and a pixel with a
    // wrong index shows up as a wrong colour.
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(i / 2), std::uint8_t(255 - i), 0};
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(30, 20, 8, palette));
    FillPattern(image);
    const QString png = dir.file("p.png");
    ASSERT_TRUE(image.SaveToImageFile(png, FILE_PNG, 200));
    TUnionBitmap back;
    ASSERT_TRUE(LoadPictureFile(back, png));
    ASSERT_EQ(back.Width, 30);
    // Every pixel keeps its colour, whatever indices the file chose.
    RGBQUAD backPalette[256];
    back.GetColors(0, 256, backPalette);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const RGBQUAD want = palette[Pix8(x, y)];
            // The picture may come back with a palette or in full colour. GetPixel gives an index
            // in the first case, which has to go through backPalette, and a colour value in the
            // second.
            if (back.BitsPerPixel == 8) {
                const RGBQUAD got = backPalette[back.GetPixel(x, y)];
                ASSERT_TRUE(got.rgbRed == want.rgbRed && got.rgbGreen == want.rgbGreen && got.rgbBlue == want.rgbBlue);
            } else {
                ASSERT_EQ(back.GetPixel(x, y), platform::ToColorRef(want));
            }
        }
    EXPECT_FALSE(LoadPictureFile(back, dir.file("missing.png")));
}

TEST(PictureLoader, PiecesCoverOddSizesToTheLastPixel)
{
    TScratchDir dir;
    struct TCase {
        int w, h, pieces;
    };
    // 1001 wide in two pieces: 500 and 501 columns; four pieces of 61 x 30 split both ways.
    for (const TCase c : {TCase{1001, 20, 2}, TCase{61, 30, 4}, TCase{7, 5, 1}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " in " << c.pieces);
        TUnionBitmap picture;
        ASSERT_TRUE(picture.Create(c.w, c.h, 24, nullptr));
        FillPattern(picture);
        const QString png = dir.file("p.png");
        ASSERT_TRUE(picture.SaveToImageFile(png, FILE_PNG, 300));
        TUnionBitmap image;
        ASSERT_TRUE(image.Create(c.w, c.h, 24, nullptr));
        // Zero means success here and a negative number failure, so the result must not be tested
        // like the bool of LoadPictureFile.
        EXPECT_EQ(image.LoadFromFilePieces(png, c.pieces), 0);
        EXPECT_EQ(image.Resolution, 300);
        EXPECT_TRUE(MatchesPattern(image, c.w, c.h, 24));
    }
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(5, 5, 24, nullptr));
    EXPECT_LT(image.LoadFromFilePieces(dir.file("missing.png"), 1), 0);
}

TEST(Painting, LevelChoiceBlankFillAndPrinting)
{
    // Level n is chosen once the scale has dropped to 1 / 2^n: 0.5 takes level 1 and 0.125 level
    // 3, while 0.51 is still too large for level 1. Level 3 is the last, so 0.01 gets it too.
    EXPECT_EQ(TUnionBitmap::ChooseLevel(0.5, 0.5), 1);
    EXPECT_EQ(TUnionBitmap::ChooseLevel(0.51, 2.0), 0);
    EXPECT_EQ(TUnionBitmap::ChooseLevel(0.125, 0.125), 3);
    EXPECT_EQ(TUnionBitmap::ChooseLevel(0.01, 0.01), 3);

    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 700, 24, nullptr));
    image.FillRect(platform::RGB(200, 10, 10), 0, 0, 480, 480);  // tile 0 red, the rest blank

    TSelvanBitmap view;
    ASSERT_TRUE(view.Create(500, 350, 24, nullptr));
    HDC dc = view.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(image.UpdateFullView(dc, 500, 350, nullptr, true), 1);  // before any PaintRect: level 0
    // Drawing 1000 x 700 into 500 x 350 is a scale of 0.5, which selects level 1.
    EXPECT_EQ(image.PaintRect(dc, 500, 350, 0, 0, 1000, 700, true, nullptr, false), 1);
    EXPECT_EQ(image.PaintLevel, 1);
    EXPECT_EQ(image.GetPixel(10, 10), platform::RGB(200, 10, 10));
    EXPECT_EQ(dc->GetPixel(10, 10), platform::RGB(200, 10, 10));
    // View point (400, 300) is image point (800, 600), which lies in a blank tile, and blank tiles
    // paint white.
    EXPECT_EQ(dc->GetPixel(400, 300), platform::RGB(255, 255, 255));
    EXPECT_TRUE(image.StretchBltToDC(dc, 0, 0, 0, 10, 0, 0, 10, 10, platform::SRCCOPY));
    view.ReleaseDC(dc);

    // Printing 1000 x 700 into 2000 x 1400 at (100, 50): tiles of 960, 960, 80.
    TSelvanBitmap page;
    ASSERT_TRUE(page.Create(2200, 1500, 24, nullptr));
    // The page starts black so that the white of blank tiles can be told from paper the print did
    // not touch.
    page.FillColor(0x000000, 0, 0, 2200, 1500);
    HDC pageDC = page.GetDC();
    ASSERT_TRUE(image.PrintToDC(pageDC, 100, 50, 2000, 1400, 0));
    EXPECT_EQ(pageDC->GetPixel(99, 50), 0u);
    EXPECT_EQ(pageDC->GetPixel(100, 50), platform::RGB(200, 10, 10));
    // At scale 2, tile 0 covers 960 pixels each way, from 100 to 1059 across and from 50 to 1009
    // down. This is its last pixel; column 1060 belongs to the next tile.
    EXPECT_EQ(pageDC->GetPixel(1059, 1009), platform::RGB(200, 10, 10));
    EXPECT_EQ(pageDC->GetPixel(1060, 50), 0xFFFFFFu);
    EXPECT_EQ(pageDC->GetPixel(2099, 1449), 0xFFFFFFu);
    EXPECT_EQ(pageDC->GetPixel(2100, 1449), 0u);
    page.ReleaseDC(pageDC);
}

TEST(Tags, StretchKeepsProportionsAndInkKeepsThinLines)
{
    struct TCase {
        int w, h, dw, dh;
    };
    // The tag is 80 x 100 and the smaller of the two scales counts: 1000 x 500 shrinks by 80 /
    // 1000 to 80 x 40, 40 x 200 by 100 / 200 to 20 x 100, and 40 x 50 doubles to fill the tag.
    for (const TCase c : {TCase{1000, 500, 80, 40}, TCase{40, 200, 20, 100}, TCase{40, 50, 80, 100}}) {
        TUnionBitmap source;
        ASSERT_TRUE(source.Create(c.w, c.h, 24, nullptr));
        source.FillRect(0x000000, 0, 0, c.w, c.h);
        TSelvanBitmap tag;
        MakeSelvanTag(source, tag, TSelvanRect{0, 0, c.w, c.h});
        ASSERT_EQ(tag.Width, 80);
        EXPECT_EQ(tag.GetPixel(c.dw - 1, c.dh - 1), 0u);
        if (c.dw < 80) {
            EXPECT_EQ(tag.GetPixel(c.dw, 0), 0xFFFFFFu);
        }
        if (c.dh < 100) {
            EXPECT_EQ(tag.GetPixel(0, c.dh), 0xFFFFFFu);
        }
    }
    // A zero-sized source leaves the tag white instead of dividing by zero.
    TUnionBitmap source;
    ASSERT_TRUE(source.Create(10, 10, 24, nullptr));
    source.FillRect(0x000000, 0, 0, 10, 10);
    TSelvanBitmap tag;
    MakeSelvanTag(source, tag, TSelvanRect{3, 3, 3, 8});
    EXPECT_EQ(tag.GetPixel(0, 0), 0xFFFFFFu);
    MakeSelvanTag(source, tag, TAG_MODE_INK, TSelvanRect{0, 0, 10, 10});  // ink needs 8 bits

    RGBQUAD palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    palette[1] = RGBQUAD{255, 255, 255, 0};
    TUnionBitmap drawing;
    ASSERT_TRUE(drawing.Create(800, 1000, 8, palette));
    drawing.FillRect(platform::PALETTEINDEX(1), 0, 0, 800, 1000);
    drawing.FillRect(platform::PALETTEINDEX(7), 400, 0, 401, 1000);  // one-pixel line
    // Each tag pixel stands for 10 x 10 source pixels, so column 400 falls into tag column 40.
    // There the line is one column in ten and still wins, because the background of index 1 does
    // not count as ink.
    MakeSelvanTag(drawing, tag, TAG_MODE_INK, TSelvanRect{0, 0, 800, 1000});
    EXPECT_EQ(tag.GetPixel(40, 50), 7u);
    EXPECT_NE(tag.GetPixel(10, 50), 7u);
    // Lines of index 1 never reach the tag.
    drawing.FillRect(platform::PALETTEINDEX(1), 400, 0, 401, 1000);
    MakeSelvanTag(drawing, tag, TAG_MODE_INK, TSelvanRect{0, 0, 800, 1000});
    EXPECT_NE(tag.GetPixel(40, 50), 7u);
}

// A full-colour weave of one-pixel threads keeps its mixed colour in the tag
// (a sampled stretch shows one thread's colour in bars); an even field stays as it is.
TEST(Tags, AFullColourTagAveragesThePixelsEachTagPixelCovers)
{
    // The heights are 240, 750 and 3000, and the design fills 80 x 60 of the tag, so a tag pixel
    // covers 4, 12.5 or 50 source pixels each way. At 12.5 its edges fall inside source pixels.
    for (const int w : {320, 1000, 4000}) {
        TUnionBitmap source;
        ASSERT_TRUE(source.Create(w, w * 3 / 4, 24, nullptr));
        ASSERT_TRUE(source.BeginScanLine());
        for (int y = 0; y < source.Height; ++y) {
            std::uint8_t* row = source.GetScanLine(y);
            for (int x = 0; x < w; ++x) {
                // Red and blue alternate both across and down, so half the pixels carry 200 in a
                // channel and half 0, which averages to 100.
                const bool red = (x + y) & 1;
                row[3 * x] = red ? 0 : 200;  // blue, green, red
                row[3 * x + 1] = 0;
                row[3 * x + 2] = red ? 200 : 0;
            }
            source.SetScanLine(y);
        }
        source.EndScanLine();
        TSelvanBitmap tag;
        MakeSelvanTag(source, tag, TSelvanRect{0, 0, source.Width, source.Height});
        for (const QPoint p : {QPoint(0, 0), QPoint(37, 21), QPoint(79, 59)}) {
            const std::uint32_t c = tag.GetPixel(p.x(), p.y());
            // A colour value holds red in its lowest byte and blue in its third, the reverse of
            // the row bytes written above.
            EXPECT_NEAR(int(c & 0xFF), 100, 2) << w << " at " << p.x() << "," << p.y();
            EXPECT_NEAR(int((c >> 16) & 0xFF), 100, 2) << w;
        }
        EXPECT_EQ(tag.GetPixel(0, 60), 0xFFFFFFu) << "below the design's part the tag stays white";
    }
}

TEST(Tags, InkReadsOnlyTheSourceUnderARectangleReachingPastIt)
{
    RGBQUAD palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = RGBQUAD{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    palette[1] = RGBQUAD{255, 255, 255, 0};
    TSelvanBitmap small;
    ASSERT_TRUE(small.Create(40, 50, 8, palette));
    small.FillColor(platform::PALETTEINDEX(9), 0, 0, 40, 50);
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(40, 50, 8, palette));
    image.FillRect(platform::PALETTEINDEX(9), 0, 0, 40, 50);
    TSelvanBitmap fromBitmap, fromImage;
    // Scale 1: the 40 x 50 source fills the top-left corner, the rest stays white.
    MakeSelvanTag(small, fromBitmap, TAG_MODE_INK, TSelvanRect{0, 0, 80, 100});
    // Starting at -10 puts source column 0 on tag column 10, so tag columns 0 to 9 have no source
    // under them and must stay free of index 9.
    MakeSelvanTag(image, fromImage, TAG_MODE_INK, TSelvanRect{-10, 0, 70, 100});
    for (TSelvanBitmap* tag : {&fromBitmap, &fromImage}) {
        ASSERT_TRUE(tag->IsAllocated());
        const int left = tag == &fromImage ? 10 : 0;
        EXPECT_EQ(tag->GetPixel(left, 0), 9u);
        EXPECT_EQ(tag->GetPixel(left + 39, 49), 9u);
        EXPECT_NE(tag->GetPixel(left + 40, 10), 9u);
        EXPECT_NE(tag->GetPixel(left, 50), 9u);
        EXPECT_NE(tag->GetPixel(79, 99), 9u);
    }
    EXPECT_NE(fromImage.GetPixel(5, 10), 9u);
}

TEST(Rearrange, MostUsedColoursFirst)
{
    TPalette palette;
    for (int i = 0; i < 256; ++i) palette.SetNormal(i, std::uint8_t(i), 0, 0);
    palette.SetUseColor(20);
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(100, 8, 8, nullptr));
    // Index 7: 100 pixels, 3: 500, 9: 100, 0 and 1 fixed, 253 untouched.
    image.BeginScanLine();
    for (int y = 0; y < 8; ++y) {
        std::uint8_t* row = image.GetScanLine(y);
        // Indices 7 and 9 get 100 pixels each, a tie that keeps their old order: 7 goes to entry 3
        // and 9 to entry 4.
        for (int x = 0; x < 100; ++x) row[x] = y == 0 ? 7 : y < 6 ? 3 : y == 6 ? 9 : (x < 50 ? 1 : 253);
        image.SetScanLine(y);
    }
    image.EndScanLine();
    ASSERT_TRUE(RunRearrange(image, palette));
    EXPECT_EQ(image.GetPixel(0, 0), 3u);   // 7 -> 3
    EXPECT_EQ(image.GetPixel(0, 1), 2u);   // 3 -> 2
    EXPECT_EQ(image.GetPixel(0, 6), 4u);   // 9 -> 4
    EXPECT_EQ(image.GetPixel(0, 7), 1u);
    EXPECT_EQ(image.GetPixel(99, 7), 253u);
    // The use colour is the last index of the sorted range, not a number of colours: entries 2, 3
    // and 4 are filled, so it drops from 20 to 4.
    EXPECT_EQ(palette.GetUseColor(), 4);
    EXPECT_EQ(palette.GetColor(2), platform::RGB(3, 0, 0));
    EXPECT_EQ(palette.GetColor(3), platform::RGB(7, 0, 0));
    EXPECT_EQ(palette.GetColor(4), platform::RGB(9, 0, 0));
    EXPECT_EQ(palette.GetColor(5), platform::RGB(5, 0, 0));  // beyond the used ones: as before

    std::vector<TRearrangeItem> list{{3, 0, 500}, {7, 0, 100}};
    // The list runs from most to least used and a tie goes behind its equal, so 100 lands at slot
    // 2 and 101 at slot 1.
    EXPECT_EQ(FindRearrangeSlot(100, list), 2);
    EXPECT_EQ(FindRearrangeSlot(101, list), 1);
    std::vector<TRearrangeItem> grouped{{3, 2, 50}, {4, 3, 60}, {7, 0, 100}};
    // Entries 3 and 4 weigh 50 + 60 = 110 together, so 105 goes behind both, although it exceeds
    // either alone, and ahead of the 100.
    EXPECT_EQ(FindRearrangeSlot(105, grouped), 1 + 1);  // the group weighs 110
}

// A one-layer document whose rewrite fails after the undo step was taken.
class TFailingDocument : public TRearrangeDocument {
public:
    int LayerCount() override { return 2; }
    TUnionBitmap* CurrentBitmap() override { return nullptr; }
    TUnionBitmap* LayerBitmap(int) override { return &broken; }
    void ShowLayer(int) override {}
    TPalette& Palette() override { return palette; }
    // Answering true lets the run go on past the undo step, so the later failure has a step to
    // revert.
    bool UndoSave(int kind) override { savedKind = kind; return true; }
    void RevertAndDropLastUndo() override { ++reverted; }
    void MakeBeforeBitmap() override { ++rebuilt; }
    void RearrangeColors(const platform::RGBQUAD*) override {}
    void SetChoiceIndex(int) override {}
    TUnionBitmap broken;  // never created: its rows cannot be had
    TPalette palette;
    int savedKind = 0, reverted = 0, rebuilt = 0;
};

TEST(Rearrange, FailureRevertsTheUndoStep)
{
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    TFailingDocument document;
    document.palette.SetUseColor(10);
    RunRearrange(document, true, nullptr, nullptr);
    EXPECT_EQ(document.savedKind, 15);
    EXPECT_EQ(document.reverted, 1);
    EXPECT_EQ(document.rebuilt, 0);
    EXPECT_EQ(presenter.requests.size(), 1u);
}

// A document of working layers whose steps are counted.
class TCountingDocument : public TRearrangeDocument {
public:
    explicit TCountingDocument(int layers) : layers_(std::size_t(layers)) {}
    int LayerCount() override { return int(layers_.size()); }
    TUnionBitmap* CurrentBitmap() override { return &layers_[0]; }
    TUnionBitmap* LayerBitmap(int i) override { return &layers_[std::size_t(i)]; }
    void ShowLayer(int) override {}
    TPalette& Palette() override { return palette; }
    bool UndoSave(int) override { ++saved; return true; }
    void RevertAndDropLastUndo() override { ++dropped; }
    void MakeBeforeBitmap() override {}
    void RearrangeColors(const platform::RGBQUAD*) override {}
    void SetChoiceIndex(int) override {}
    // Each layer's rows: the row's index from `rows` (one per row, 4 x 4 pixels).
    void Paint(const std::vector<std::uint8_t>& rows) {
        for (TUnionBitmap& layer : layers_) {
            ASSERT_TRUE(layer.Create(4, int(rows.size()), 8, nullptr));
            layer.BeginScanLine();
            for (int y = 0; y < int(rows.size()); ++y) {
                std::fill_n(layer.GetScanLine(y), 4, rows[std::size_t(y)]);
                layer.SetScanLine(y);
            }
            layer.EndScanLine();
        }
    }
    TPalette palette;
    int saved = 0, dropped = 0;

private:
    std::vector<TUnionBitmap> layers_;
};

// A run that changes nothing leaves no step; any change keeps it.
TEST(Rearrange, AStepOnlyWhenSomethingChanged)
{
    struct TCase {
        const char* what;
        int layers;
        std::vector<std::uint8_t> rows;
        int useColor;
        bool kept;
        bool duplicate = false;  // colour 4 is colour 3 again
    };
    // Each row is four pixels of one index. In {2, 3, 3} index 3 has eight pixels against four, so
    // 2 and 3 trade places. In {2, 2, 4} entry 3 is empty and 4 moves down. With {2, 2, 3} and a
    // use colour of 6 no pixel moves, but the use colour itself drops to 3, and that alone keeps
    // the step.
    const TCase cases[] = {
        {"in order of use already", 1, {2, 2, 3}, 3, false},
        {"in order, two layers", 2, {2, 2, 3}, 3, false},
        {"a less used colour first", 1, {2, 3, 3}, 3, true},
        {"a gap before a used colour", 1, {2, 2, 4}, 4, true},
        {"unused colours past the used ones", 1, {2, 2, 3}, 6, true},
        {"a duplicate colour merged", 2, {2, 2, 2, 3, 4}, 4, true, true},
    };
    for (const TCase& c : cases) {
        TCountingDocument document(c.layers);
        for (int i = 0; i < 256; ++i) document.palette.SetNormal(i, std::uint8_t(i), 0, 0);
        if (c.duplicate) document.palette.SetNormal(4, 3, 0, 0);
        document.palette.SetUseColor(std::uint16_t(c.useColor));
        document.Paint(c.rows);
        RunRearrange(document, true, nullptr, nullptr);
        // The step is saved in every case, before it is known whether anything will change, and is
        // dropped afterwards if nothing did.
        EXPECT_EQ(document.saved, 1) << c.what;
        EXPECT_EQ(document.dropped, c.kept ? 0 : 1) << c.what;
    }
}

} // namespace

namespace {

TEST(Painting, ContentThroughAStencilAndRepaintMarks)
{
    TUnionBitmap base, stencil, content;
    for (TUnionBitmap* b : {&base, &stencil, &content}) ASSERT_TRUE(b->Create(600, 100, 24, nullptr));
    base.FillRect(platform::RGB(1, 2, 3), 0, 0, 600, 100);
    content.FillRect(platform::RGB(90, 80, 70), 0, 0, 600, 100);
    stencil.FillRect(0xFFFFFF, 0, 0, 600, 100);
    // Black in the stencil lets the content through and white leaves the target alone. The base's
    // own colour shows at neither point checked: x = 100 has the content, x = 500 the view's
    // earlier fill.
    stencil.FillRect(0x000000, 0, 0, 300, 100);  // content shows on the left half

    TSelvanBitmap view;
    ASSERT_TRUE(view.Create(600, 100, 24, nullptr));
    view.FillColor(platform::RGB(5, 5, 5), 0, 0, 600, 100);
    HDC dc = view.GetDC();
    EXPECT_EQ(base.PaintRectEx(dc, 600, 100, 0, 0, 600, 100, true, nullptr, false, &stencil, &content), 1);
    EXPECT_EQ(dc->GetPixel(100, 50), platform::RGB(90, 80, 70));
    EXPECT_EQ(dc->GetPixel(500, 50), platform::RGB(5, 5, 5));

    // Row repaints draw only tiles changed since the marks were cleared.
    base.PaintTileRow(dc, 600, 100, 0, 0, 600, 100, 0, nullptr);
    base.ClearRepaintMarks(0, 0, 600, 100);
    EXPECT_EQ(base.PaintTileRow(dc, 600, 100, 0, 0, 600, 100, 0, nullptr), 0);
    // The 600 columns make two tiles, 0 to 479 and 480 to 599, so x = 550 marks only the second.
    base.SetPixel(550, 10, platform::RGB(200, 0, 0));
    // Without this second fill, the pixel checked in tile 0 would still show what the first row
    // repaint left there.
    view.FillColor(platform::RGB(5, 5, 5), 0, 0, 600, 100);
    EXPECT_EQ(base.PaintTileRow(dc, 600, 100, 0, 0, 600, 100, 0, nullptr), 1);
    EXPECT_EQ(dc->GetPixel(550, 10), platform::RGB(200, 0, 0));
    EXPECT_EQ(dc->GetPixel(10, 10), platform::RGB(5, 5, 5));  // tile 0 unchanged, not drawn
    view.ReleaseDC(dc);
}

} // namespace
