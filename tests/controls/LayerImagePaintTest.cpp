#include "controls/SvLayerImage.h"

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
