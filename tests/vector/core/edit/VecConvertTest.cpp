// The layer burnt into tiles: palette tiles get only the entries of the
// drawn colours, masks the shapes in black, and the burnt objects leave the
// layer as one undoable step.
#include "image/SelvanBitmap.h"
#include "platform/DeviceContext.h"
#include "vector/core/edit/FakeLayerHost.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Burns a vector layer into an 8-bit tile and checks the result by palette index and by what is
// left in the object list. The fixture gives each test a fresh layer with one disc of the host's
// window 7 and one of window 8, and a tile of uniform background. Drawing goes through a device
// context of the tile held in an inner block, so the context is gone before any pixel is read.
constexpr std::uint8_t kBackground = 3, kRed = 200, kBlue = 100;

// A palette of greys with one red and one blue entry.
std::vector<platform::RGBQUAD> Palette() {
    std::vector<platform::RGBQUAD> p(256);
    for (int i = 0; i < 256; ++i) p[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    // RGBQUAD runs blue, green, red, while the object colours are COLORREF with red in the low
    // byte, so 0x0000FF matches this entry.
    p[kRed] = {0, 0, 255, 0};
    p[kBlue] = {255, 0, 0, 0};
    return p;
}

std::unique_ptr<TVecData> Disc(std::int32_t window) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = 2;
    // Two cubic segments take 3 * 2 + 1 = 7 points, with anchors at 0, 3 and 6. The curve spans x
    // 40 to 120 and y 30 to 90.
    o->Points = {{40, 60}, {40, 20}, {120, 20}, {120, 60}, {120, 100}, {40, 100}, {40, 60}};
    o->PointFlags.assign(1, 0);
    o->Closed = true;
    o->Fill = true;
    o->FillColor = 0x0000FF;
    o->PenColor = 0xFF0000;
    o->PenWidth = 5;
    o->CalcBoundRect();
    return o;
}

struct TLayerFixture {
    TFakeLayerHost window{7};
    TNVector layer{window};
    TVecDraw engine;
    TSelvanBitmap tile;
    TLayerFixture() {
        layer.ObjectList.push_back(Disc(7));
        layer.ObjectList.push_back(Disc(8));  // another window's object
        layer.ObjectList.back()->Move(60, 0);
        engine.SetNVector(&layer);
        tile.Create(160, 120, 8, Palette().data());
        for (int y = 0; y < 120; ++y) std::fill_n(tile.PixelRow(y), 160, kBackground);
    }
    std::set<int> Indices() const {
        std::set<int> seen;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) seen.insert(tile.PixelRow(y)[x]);
        return seen;
    }
};

TEST(ConvertToBitmap, PaletteTilesTakeOnlyTheDrawnColoursEntries) {
    TLayerFixture f;
    {
        auto dc = f.tile.CreateDC();
        ASSERT_TRUE(dc);
        // The tile's top left is image point (10, 0).
        f.engine.ConvertLayerToBitmap(dc.get(), 10, 0, false, false);
    }
    EXPECT_EQ(f.Indices(), (std::set<int>{kBackground, kRed, kBlue}));
    // Tile x 70 is image x 80, the disc's centre. Likewise 30 is image 40, on the left outline,
    // and 135 is image 145, inside the other disc alone.
    EXPECT_EQ(f.tile.PixelRow(60)[70], kRed);
    EXPECT_EQ(f.tile.PixelRow(60)[30], kBlue);
    EXPECT_EQ(f.tile.PixelRow(60)[135], kBackground);  // window 8's disc is not drawn
    EXPECT_EQ(f.layer.ObjectList.size(), 2u);
}

TEST(ConvertToBitmap, TheMaskTakesTheShapesInBlack) {
    TLayerFixture f;
    // The gradient runs from green to white, so black at the centre cannot come from the object's
    // own colours.
    f.layer.ObjectList.front()->Fill = false;
    f.layer.ObjectList.front()->Gradient = true;
    f.layer.ObjectList.front()->GradientColors = {0x00FF00, 0xFFFFFF};
    {
        auto dc = f.tile.CreateDC();
        f.engine.ConvertLayerToBitmapMask(dc.get(), 0, 0);
    }
    EXPECT_EQ(f.Indices(), (std::set<int>{kBackground, 0}));
    EXPECT_EQ(f.tile.PixelRow(60)[80], 0);
}

TEST(ConvertToBitmap, BurntObjectsLeaveAfterTheLastTileAsOneStep) {
    TLayerFixture f;
    f.layer.ObjectList.insert(f.layer.ObjectList.begin(), Disc(7));
    // A marker that tells this disc from its twin when the order is checked after the undo.
    f.layer.ObjectList.front()->PenColor = 0x000001;
    {
        auto dc = f.tile.CreateDC();
        f.engine.ConvertLayerToBitmap(dc.get(), 0, 0, true, false);
        // The last argument was false, so the burnt objects must stay for the tiles still to come.
        EXPECT_EQ(f.layer.ObjectList.size(), 3u);
        f.engine.ConvertLayerToBitmap(dc.get(), 0, 0, true, true);
    }
    ASSERT_EQ(f.layer.ObjectList.size(), 1u);
    EXPECT_TRUE(f.layer.ObjectList[0]->BelongsTo(8));
    f.engine.UndoRead();
    ASSERT_EQ(f.layer.ObjectList.size(), 3u);
    EXPECT_EQ(f.layer.ObjectList[0]->PenColor, 0x000001u);
    EXPECT_TRUE(f.layer.ObjectList[2]->BelongsTo(8));
}

} // namespace
