#include "controls/SvLayerImage.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

std::array<RGBQUAD, 256> Ramp()
{
    std::array<RGBQUAD, 256> t{};
    for (int i = 0; i < 256; ++i) t[std::size_t(i)] = RGBQUAD{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0};
    return t;
}

QRgb Screen8(const std::array<RGBQUAD, 256>& t, int index)
{
    const RGBQUAD& q = t[std::size_t(index)];
    return qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// A two-layer 8-bit design of 40 x 30 in a 60 x 50 control, events logged.
struct TPaintFixture {
    std::array<RGBQUAD, 256> table = Ramp();
    std::unique_ptr<TSvLayerImage> image = std::make_unique<TSvLayerImage>();
    std::vector<std::string> log;
    TPaintFixture()
    {
        image->resize(60, 50);
        image->Create(40, 30, 8, platform::PALETTEINDEX(0), table.data());
        image->CurrentBitmap->FillRect(platform::PALETTEINDEX(10), 0, 0, 40, 30);
        image->AddLayer("top", 40, 30, 8, platform::PALETTEINDEX(0), table.data());
        image->CurrentBitmap->FillRect(platform::PALETTEINDEX(20), 0, 0, 10, 10);
        image->CurrentMask->FillRect(platform::PALETTEINDEX(0), 0, 0, 10, 10);
        image->OnPaint = [this](QObject*) { log.push_back("Paint"); };
        image->OnPaintDirectly = [this](HDC, int, int, int, int) { log.push_back("Directly"); };
        image->OnPaintVector = [this](HDC, int, int, int, int) { log.push_back("Vector"); };
        image->OnPaintVectorModify = [this](HDC, int, int, int, int) { log.push_back("Modify"); };
        image->OnPaintLowerVector = [this](HDC, int, int, int, int) { log.push_back("Lower"); };
        image->OnPaintUpperVector = [this](HDC, int, int, int, int) { log.push_back("Upper"); };
    }
    QRgb At(int x, int y) const { return image->Picture().pixel(x, y); }
};

} // namespace

TEST(LayerImagePaint, FullPaintShowsTheComposedLayersAndTheAreaOutside)
{
    TPaintFixture f;
    f.image->Paint();
    EXPECT_EQ(f.At(5, 5), Screen8(f.table, 20));
    EXPECT_EQ(f.At(20, 20), Screen8(f.table, 10));
    EXPECT_EQ(f.At(45, 5), qRgb(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(f.At(5, 40), qRgb(0xF0, 0xF0, 0xF0));
    const QPoint corner(0, 0);
    f.image->SetZoom(2, 1, &corner);
    f.image->Paint();
    EXPECT_EQ(f.image->PositionX, 0);
    EXPECT_EQ(f.At(19, 19), Screen8(f.table, 20));
    EXPECT_EQ(f.At(21, 21), Screen8(f.table, 10));
}

TEST(LayerImagePaint, EventsOfEachPaintPath)
{
    TPaintFixture f;
    f.image->Paint();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Lower", "Vector", "Upper", "Modify", "Directly", "Paint"}));
    f.log.clear();
    f.image->KeepScreen = true;
    f.image->Paint();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Lower", "Upper", "Modify", "Directly", "Paint"}));
    f.image->KeepScreen = false;
    f.log.clear();
    f.image->SetVectorModify(true);
    f.image->Paint();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Modify", "Directly", "Paint"}));
    f.image->SetVectorModify(false);
    f.log.clear();
    f.image->DirectPaint = true;
    f.image->Paint();
    EXPECT_EQ(f.log, (std::vector<std::string>{"Directly", "Paint"}));
}

TEST(LayerImagePaint, RectPaintOutsideTheViewChangesNothing)
{
    TPaintFixture f;
    f.image->Paint();
    f.image->SetPosition(0, 0);
    f.image->Layers[0]->Image->FillRect(platform::PALETTEINDEX(30), 0, 20, 10, 30);
    const QImage before = f.image->Picture().copy();
    f.log.clear();
    EXPECT_TRUE(f.image->RectPaint(TRect{50, 0, 60, 10}, false));  // right of the canvas
    EXPECT_TRUE(f.image->RectPaint(TRect{0, 40, 10, 45}, false));
    EXPECT_EQ(f.image->Picture(), before);
    EXPECT_TRUE(f.log.empty());
    // Inside: only the rectangle is renewed.
    EXPECT_TRUE(f.image->RectPaint(TRect{0, 20, 5, 30}, false));
    EXPECT_EQ(f.At(2, 25), Screen8(f.table, 30));
    EXPECT_EQ(f.At(7, 25), Screen8(f.table, 10));
}

TEST(LayerImagePaint, RectPaintNearTheRightEdgeRunsAFullPaintFirst)
{
    TPaintFixture f;
    f.image->Paint();
    f.log.clear();
    EXPECT_TRUE(f.image->RectPaint(TRect{37, 0, 38, 1}, false));
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "Paint"), 1);
}

TEST(LayerImagePaint, RectangleRegionsAlignToTheZoom)
{
    struct Case { int zin, zout, left, right, imageLeft, imageRight, dstX, viewWidth; };
    for (const Case c : {Case{1, 3, 4, 10, 3, 9, 1, 2}, Case{3, 2, 3, 5, 2, 6, 3, 6}, Case{1, 1, 4, 10, 4, 10, 4, 6}}) {
        TPaintFixture f;
        f.image->ZoomIn = c.zin;
        f.image->ZoomOut = c.zout;
        TRect r{c.left, 0, c.right, 4};
        int dstX = 0, dstY = 0;
        f.image->rectpaint_init(r, dstX, dstY);
        EXPECT_EQ(f.image->Screen.PositionX, c.imageLeft) << c.zin << "/" << c.zout;
        EXPECT_EQ(f.image->Screen.PositionX + f.image->Screen.ImageWidth, c.imageRight);
        EXPECT_EQ(dstX, c.dstX);
        EXPECT_EQ(f.image->Screen.ViewWidth, c.viewWidth);
    }
}

TEST(LayerImagePaint, RepaintsWithoutPixelsOrRegion)
{
    TSvLayerImage empty;
    EXPECT_FALSE(empty.RectPaint(TRect{0, 0, 5, 5}, false));
    TPaintFixture f;
    f.image->Paint();
    f.image->SetPositionX(0);
    // Clipped to nothing (left of the view after growing by one pixel).
    f.image->PositionX = 20;
    EXPECT_TRUE(f.image->RectPaint(TRect{0, 0, 19, 5}, false));
    EXPECT_FALSE(f.image->RectEditPaint(TRect{0, 0, 19, 5}, nullptr, nullptr));
}

TEST(LayerImagePaint, EditPaintShowsThePreviewOnlyUntilTheNextRepaint)
{
    TPaintFixture f;
    f.image->Paint();
    ASSERT_TRUE(f.image->RectEditPaint(TRect{20, 20, 24, 24},
                                       [](HDC dc, int x, int y, void*) {
                                           dc->FillRect(QRect(22 - x, 22 - y, 1, 1), platform::PALETTEINDEX(99));
                                       },
                                       nullptr));
    EXPECT_EQ(f.At(22, 22), Screen8(f.table, 99));
    f.image->RectPaint(TRect{20, 20, 24, 24}, false);
    EXPECT_EQ(f.At(22, 22), Screen8(f.table, 10));
}

TEST(LayerImagePaint, DisplayMaskInvertsWhereItIsWhite)
{
    TPaintFixture f;
    auto mask = std::make_unique<TUnionBitmap>();
    mask->SetBackColor(0);
    mask->Create(40, 30, 8, nullptr);
    mask->FillRect(platform::PALETTEINDEX(255), 20, 0, 40, 30);
    f.image->SetMask(std::move(mask));
    f.image->SetMaskEnabled(true);
    f.image->Paint();
    EXPECT_EQ(f.At(10, 20), Screen8(f.table, 10));
    EXPECT_EQ(f.At(30, 20), Screen8(f.table, 255 - 10));
}

TEST(LayerImagePaint, HiddenCurrentLayerWithNothingElseShowsWhite)
{
    TSvLayerImage image;
    image.resize(20, 20);
    image.Create(10, 10, 24, 0xFFFFFF, nullptr);
    image.CurrentBitmap->FillRect(0x0000FF, 0, 0, 10, 10);
    image.Layers[0]->Visible = false;
    image.LayerVisibleChange(0, false);
    image.Paint();
    EXPECT_EQ(image.Picture().pixel(5, 5), qRgb(255, 255, 255));
    image.InitbmFullView(1, 2, 0, nullptr);
    ASSERT_EQ(image.FullViewBitmap->Width, 5);
    image.FullViewUpdate(true);
    EXPECT_EQ(image.FullViewBitmap->GetPixel(2, 2), 0xFFFFFFu);
}

TEST(LayerImagePaint, FullColourViewsComposeThroughMaskBitsAtEveryZoom)
{
    // Layer 1 is opaque at x 3, 8..15 and 17 of each row; the bottom is green.
    TSvLayerImage image;
    image.resize(120, 40);
    image.Create(40, 10, 24, 0xFFFFFF, nullptr);
    image.CurrentBitmap->FillRect(0x00FF00, 0, 0, 40, 10);
    image.AddLayer("top", 40, 10, 24, 0xFFFFFF, nullptr);
    image.CurrentBitmap->FillRect(0x0000FF, 0, 0, 40, 10);
    for (int x : {3, 8, 9, 10, 11, 12, 13, 14, 15, 17}) image.CurrentMask->FillRect(0, x, 0, x + 1, 10);
    auto opaque = [](int x) { return x == 3 || (x >= 8 && x <= 15) || x == 17; };
    for (int zoom : {1, 2, 3}) {
        image.SetZoom(zoom, 1, nullptr);
        image.SetPosition(0, 0);
        image.Paint();
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(image.Picture().pixel(x * zoom, 1), opaque(x) ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                << "zoom " << zoom << " x " << x;
    }
}

// The navigator's picture and the layer panel's picture of the current layer
// are drawn again by a full repaint only after a change, and every change
// reaches them: pixels written below and in the current layer, reduced copies
// made by another view before the repaint, a hidden layer, another current layer.
TEST(LayerImagePaint, FullViewAndLayerPictureFollowEveryChangeAcrossRepaints)
{
    TSvLayerImage image;
    image.resize(200, 200);
    image.Create(2000, 2000, 24, 0xFFFFFF, nullptr);
    image.AddLayer("top", 2000, 2000, 24, 0xFFFFFF, nullptr);
    image.InitbmFullView(1, 8, 0xFFFFFF, nullptr);
    ASSERT_EQ(image.FullViewBitmap->Width, 250);
    image.Paint();
    // Image pixel (800, 800): (100, 100) of the full view, (200, 200) of the layer picture.
    auto shown = [&] { return image.FullViewBitmap->GetPixel(100, 100) & 0xFFFFFF; };
    auto panel = [&] { return image.Layers[std::size_t(image.LayerIndex)]->Preview->GetPixel(200, 200) & 0xFFFFFF; };
    const COLORREF green = 0x00FF00, red = 0x0000FF, blue = 0xFF0000;
    image.Layers[0]->Image->FillRect(green, 640, 640, 960, 960);
    image.Paint();
    EXPECT_EQ(shown(), green);
    image.Paint();
    EXPECT_EQ(shown(), green);
    image.CurrentBitmap->FillRect(red, 640, 640, 960, 960);
    image.CurrentMask->FillRect(0, 640, 640, 960, 960);
    image.Paint();
    EXPECT_EQ(shown(), red);
    EXPECT_EQ(panel(), red);
    image.CurrentBitmap->FillRect(blue, 640, 640, 960, 960);
    const int tile = image.CurrentBitmap->TileIndexOf(800, 800);
    bool updated = false;
    for (const int level : {2, 3}) image.CurrentBitmap->UpdateReducedTile(tile, level, true, updated);
    image.Paint();
    EXPECT_EQ(shown(), blue);
    EXPECT_EQ(panel(), blue);
    image.Layers[1]->Visible = false;
    image.LayerVisibleChange(1, false);
    image.Paint();
    EXPECT_EQ(shown(), green);
    image.SetIndex(0);
    image.Paint();
    EXPECT_EQ(panel(), green);
}

namespace {

// A three-layer 8-bit design of 1200 x 1000 (tiles of 480: three across) in a
// 300 x 200 control, current layer 1: the bottom all index 10, layer 1 index
// 20 shown at x 300 - 469, layer 2 index 30 at x 490 - 699; with the
// navigator's picture or without it (then the layers' tiles stay written since
// their reduced copies were made).
struct TKeptViewFixture {
    std::array<RGBQUAD, 256> table = Ramp();
    TSvLayerImage image;
    explicit TKeptViewFixture(bool navigator)
    {
        image.resize(300, 200);
        image.Create(1200, 1000, 8, platform::PALETTEINDEX(0), table.data());
        image.CurrentBitmap->FillRect(platform::PALETTEINDEX(10), 0, 0, 1200, 1000);
        for (const int layer : {1, 2}) {
            image.AddLayer(std::to_string(layer).c_str(), 1200, 1000, 8, platform::PALETTEINDEX(0), table.data());
            image.CurrentBitmap->FillRect(platform::PALETTEINDEX(10 * layer + 10), 0, 0, 1200, 1000);
            image.CurrentMask->FillRect(platform::PALETTEINDEX(0), layer == 1 ? 300 : 490, 0, layer == 1 ? 470 : 700,
                                        1000);
        }
        image.SetIndex(1);
        if (navigator) image.InitbmFullView(1, 8, platform::PALETTEINDEX(0), table.data());
    }
    static std::vector<std::uint8_t> Pixels(const platform::TPixelBufferView& v, int w, int h)
    {
        std::vector<std::uint8_t> out;
        for (int y = 0; y < h; ++y) out.insert(out.end(), v.Row(y), v.Row(y) + w);
        return out;
    }
    // The view bitmap's composed pixels.
    std::vector<std::uint8_t> Shown() const
    {
        return Pixels(image.RenderBitmap->View(), image.Screen.ViewWidth, image.Screen.ViewHeight);
    }
    // The view composed afresh from the layers, nothing kept.
    std::vector<std::uint8_t> Composed()
    {
        TSelvanBitmap fresh;
        EXPECT_TRUE(fresh.Create(image.RenderBitmap->Width, image.RenderBitmap->Height, 8, table.data()));
        {
            auto dc = fresh.CreateDC();
            EXPECT_TRUE(image.ComposeView(dc.get()));
        }
        return Pixels(fresh.View(), image.Screen.ViewWidth, image.Screen.ViewHeight);
    }
};

// Writes a 20 x 20 square of index `value` at (x, y) as a stroke does: span by
// span through the rows, each tile marked on its first write only.
void Stroke(TUnionBitmap& b, int x, int y, int value)
{
    b.BeginScanLine();
    for (int row = y; row < y + 20; ++row) b.FillSpan(row, x, 20, platform::PALETTEINDEX(value));
    b.EndScanLine();
}

} // namespace

// A full repaint of the view composed last keeps it for the next ones; every
// change below, in or over the current layer, and every move of the view, shows
// on the next repaint as a view composed afresh shows it.
TEST(LayerImagePaint, KeptViewFollowsEveryChangeOnTheNextRepaint)
{
    struct TChange {
        const char* name;
        std::function<void(TSvLayerImage&)> apply;
    };
    // Every place changed lies in image x 400 - 549, y 0 - 99, which every
    // view below shows, across the tile edge at x 480.
    int value = 100;
    const std::vector<TChange> changes = {
        {"pixels below", [&](TSvLayerImage& i) { i.Layers[0]->Image->FillRect(platform::PALETTEINDEX(++value), 470, 10, 490, 40); }},
        {"current pixels", [&](TSvLayerImage& i) { i.CurrentBitmap->FillRect(platform::PALETTEINDEX(++value), 410, 10, 460, 40); }},
        {"current mask", [&](TSvLayerImage& i) { i.CurrentMask->FillRect(platform::PALETTEINDEX(0), 470, 50, 490, 90); }},
        {"pixels above", [&](TSvLayerImage& i) { i.Layers[2]->Image->FillRect(platform::PALETTEINDEX(++value), 500, 10, 540, 40); }},
        {"mask above", [&](TSvLayerImage& i) { i.Layers[2]->LayerMask->FillRect(platform::PALETTEINDEX(0), 420, 50, 460, 90); }},
        {"stroke, first spans", [&](TSvLayerImage& i) { Stroke(*i.CurrentBitmap, 400, 10, ++value); }},
        {"stroke, same tile again", [&](TSvLayerImage& i) { Stroke(*i.CurrentBitmap, 405, 35, ++value); }},
        // Saving makes the reduced copies of written tiles as it goes.
        {"current pixels, then saved", [&](TSvLayerImage& i) {
             i.CurrentBitmap->FillRect(platform::PALETTEINDEX(++value), 440, 92, 460, 99);
             const testsupport::TScratchDir dir;
             platform::TFile file(dir.file("layer.bin"), platform::TFileMode::CreateAlways);
             ASSERT_TRUE(i.CurrentBitmap->SaveToHandle(file, 2, false, nullptr));
         }},
        {"layer above hidden", [](TSvLayerImage& i) {
             i.Layers[2]->Visible = false;
             i.LayerVisibleChange(2, false);
         }},
        {"current layer hidden", [](TSvLayerImage& i) { i.CurrentVisible = false; }},
        {"another current layer", [](TSvLayerImage& i) {
             i.CurrentVisible = true;
             i.SetIndex(0);
         }},
        {"scrolled", [](TSvLayerImage& i) { i.SetPosition(i.PositionX + 16, i.PositionY); }},
        {"zoomed", [](TSvLayerImage& i) { i.SetZoom(i.ZoomIn, i.ZoomOut * 2, nullptr); }},
    };
    struct TZoom {
        int zoomIn, zoomOut, x, y;
    };
    for (const bool navigator : {true, false}) {
        for (const TZoom z : {TZoom{1, 1, 230, 0}, TZoom{1, 2, 0, 0}, TZoom{2, 1, 400, 0}}) {
            TKeptViewFixture f(navigator);
            f.image.SetZoom(z.zoomIn, z.zoomOut, nullptr);
            f.image.SetPosition(z.x, z.y);
            f.image.Paint();
            for (const TChange& change : changes) {
                SCOPED_TRACE(std::string(change.name) + (navigator ? ", navigator" : "") + ", zoom " +
                             std::to_string(z.zoomIn) + "/" + std::to_string(z.zoomOut));
                // Repaints until the view is kept (the same view twice in a row).
                const std::vector<std::uint8_t> before = f.Shown();
                for (int k = 0; k < 3; ++k) {
                    f.image.Paint();
                    EXPECT_EQ(f.Shown(), before);
                }
                change.apply(f.image);
                f.image.Paint();
                const std::vector<std::uint8_t> after = f.Shown();
                EXPECT_NE(after, before);
                EXPECT_EQ(after, f.Composed());
            }
        }
    }
}

// With nothing changed the kept view is what a full repaint shows: pixels put
// into a tile behind the bitmap's back (no write noted) do not reach it, so the
// changes above were seen by the stamp, not by composing every time.
TEST(LayerImagePaint, FullRepaintWithNothingChangedShowsTheKeptView)
{
    TKeptViewFixture f(true);
    f.image.SetPosition(0, 0);
    for (int k = 0; k < 3; ++k) f.image.Paint();
    const std::vector<std::uint8_t> kept = f.Shown();
    TUnionBitmap& below = *f.image.Layers[0]->Image;
    const int tile = below.TileIndexOf(10, 10);
    below.EnsureTile(tile, 0);
    below.Tile(tile, 0)->PixelRow(10)[10] = 250;
    f.image.Paint();
    EXPECT_EQ(f.Shown(), kept);
    EXPECT_NE(f.Composed(), kept);
}

// A full repaint with nothing drawn over the view takes each band of rows to
// the picture as soon as it is composed (on the workers for a large
// full-colour view); with a vector handler hung on the view it is composed
// whole, drawn over, then converted. Both show the same picture and shown
// copy, for a view composed afresh, composed and kept, copied back, and moved,
// indexed and full colour at 1/1, 1/4 and 4/1. Three layers with masks, the
// top one partly transparent; the picture is cleared before every repaint.
TEST(LayerImagePaint, BandsTakenOnAsComposedShowWhatTheWholeViewShows)
{
    struct TZoom {
        int zoomIn, zoomOut, x, y;
    };
    for (const int bits : {8, 24}) {
        std::array<RGBQUAD, 256> table = Ramp();
        TSvLayerImage image;
        image.resize(720, 640);
        const RGBQUAD* t = bits == 8 ? table.data() : nullptr;
        const COLORREF clear = bits == 8 ? platform::PALETTEINDEX(0) : 0xFFFFFF;
        image.Create(2500, 2200, bits, clear, t);
        for (const int layer : {1, 2}) image.AddLayer(std::to_string(layer).c_str(), 2500, 2200, bits, clear, t);
        for (int i = 0; i < 3; ++i) {
            TUnionBitmap& b = *image.Layers[std::size_t(i)]->Image;
            b.FillRect(bits == 8 ? platform::PALETTEINDEX(200 + i) : COLORREF(0x402010u << i), 0, 0, 2500, 2200);
            for (int k = 0; k < 40; ++k) {
                const int x = (k * 397 + i * 131) % 2400, y = (k * 211 + i * 89) % 2100;
                b.FillRect(bits == 8 ? platform::PALETTEINDEX(10 + 7 * k + i) : COLORREF(0x10305070u * (k + 1) + i),
                           x, y, x + 90 + k, y + 70 + 2 * k);
            }
        }
        // Layer 1 shows in stripes; layer 2 only in squares, transparent elsewhere.
        for (int x = 0; x < 2500; x += 50) image.Layers[1]->LayerMask->FillRect(platform::PALETTEINDEX(0), x, 0, x + 23, 2200);
        for (int k = 0; k < 30; ++k) {
            const int x = (k * 173) % 2300, y = (k * 311) % 2000;
            image.Layers[2]->LayerMask->FillRect(platform::PALETTEINDEX(0), x, y, x + 150, y + 120);
        }
        image.SetIndex(1);
        image.InitbmFullView(1, 16, clear, t);
        for (const TZoom z : {TZoom{1, 1, 0, 0}, TZoom{1, 4, 16, 32}, TZoom{4, 1, 470, 475}}) {
            image.SetZoom(z.zoomIn, z.zoomOut, nullptr);
            image.SetPosition(z.x, z.y);
            auto paint = [&](bool underVector) {
                image.OnPaintVector = underVector ? TPaintViewEvent([](HDC, int, int, int, int) {}) : nullptr;
                image.Picture().fill(0xFF123456u);
                image.Paint();
                const int vw = image.Screen.ViewWidth, vh = image.Screen.ViewHeight;
                std::vector<std::uint8_t> shown;
                const platform::TPixelBufferView v = image.ShownBitmap->View();
                for (int y = 0; y < vh; ++y) shown.insert(shown.end(), v.Row(y), v.Row(y) + vw * bits / 8);
                return std::make_pair(image.Picture().copy(0, 0, vw, vh), shown);
            };
            SCOPED_TRACE(std::to_string(bits) + " bits, zoom " + std::to_string(z.zoomIn) + "/" +
                         std::to_string(z.zoomOut));
            // Bands: composed afresh, composed again and kept, copied back;
            // then the whole view, copied back.
            const auto fresh = paint(false), kept = paint(false), back = paint(false);
            const auto whole = paint(true);
            EXPECT_TRUE(fresh.first == whole.first && fresh.second == whole.second) << "composed afresh";
            EXPECT_TRUE(kept.first == whole.first && kept.second == whole.second) << "composed and kept";
            EXPECT_TRUE(back.first == whole.first && back.second == whole.second) << "copied back";
            // Moved: the whole view composed afresh, then bands composed again and kept, copied back.
            image.PositionX = z.x + 16;
            const auto moved = paint(true);
            EXPECT_FALSE(moved.first == whole.first);
            for (const char* name : {"moved, composed and kept", "moved, copied back"}) {
                const auto banded = paint(false);
                EXPECT_TRUE(banded.first == moved.first && banded.second == moved.second) << name;
            }
        }
    }
}
