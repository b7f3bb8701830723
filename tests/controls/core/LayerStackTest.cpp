/*
 * Checks how TLayerStack keeps its list of layers, the current index and CurrentBitmap in step
 * while layers are created, added, inserted, copied, exchanged, resized and deleted, and how a
 * TSvLayer handles its temporary file and preview. Most tests start from TStackFixture::Build,
 * which leaves the topmost layer current, and call SetIndex when they need another. Layers are
 * often compared by address, since an index changes its meaning when the list does.
 */
#include "LayerFixtures.h"

#include "platform/File.h"
#include "platform/UserFolders.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace layertest;

TEST(LayerStack, NewStackHasOneUnmaskedBackgroundWithoutSize)
{
    TStackFixture f;
    ASSERT_EQ(f.stack->LayerCount(), 1);
    EXPECT_EQ(f.L(0).Name, "Background");
    EXPECT_FALSE(f.L(0).HasMask);
    EXPECT_EQ(f.L(0).LayerMask, nullptr);
    EXPECT_EQ(f.stack->LayerIndex, 0);
    EXPECT_EQ(f.stack->CurrentBitmap, f.L(0).Image.get());
    // The stack was built on the fixture's view and has already pointed it at the current image.
    EXPECT_EQ(f.view.Bitmap, f.L(0).Image.get());
    EXPECT_EQ(f.L(0).Image->BitsPerPixel, 0);
}

TEST(LayerStack, CreateGivesTheCurrentMaskTheDesignDepth)
{
    for (int bits : {8, 24}) {
        TStackFixture f;
        // Two layers are needed here: the bottom layer has no mask, while the second one, current
        // after Build, has one whose depth can be checked after Create.
        f.Build(2, 20, 10, bits, bits == 8 ? platform::PALETTEINDEX(3) : 0x123456);
        ASSERT_EQ(f.stack->LayerIndex, 1);
        ASSERT_TRUE(f.stack->Create(40, 30, bits, 0xFFFFFF, f.table.data()));
        EXPECT_EQ(f.stack->CurrentBitmap->Width, 40);
        EXPECT_EQ(f.stack->CurrentMask->BitsPerPixel, bits == 8 ? 8 : 1) << bits;
    }
}

TEST(LayerStack, TemporaryNamesAreFreshAndOnlyCreatedFilesAreDeleted)
{
    const QString a = MakeLayerTempName(), b = MakeLayerTempName();
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    for (const QString& name : {a, b}) {
        // A name is "TSvL", five hexadecimal digits and ".TMP", in the temporary folder of the
        // process.
        const QFileInfo info(name);
        EXPECT_EQ(info.absolutePath(), QFileInfo(platform::ProcessTempDir()).absoluteFilePath());
        ASSERT_TRUE(info.fileName().startsWith("TSvL") && info.fileName().endsWith(".TMP")) << name.toStdString();
        bool ok = false;
        EXPECT_LE(info.fileName().mid(4, 5).toInt(&ok, 16), 0x7FFF);
        // toInt returns 0 when it cannot parse, which would pass the upper bound, so the flag has
        // to be checked as well.
        EXPECT_TRUE(ok);
    }
    { TSvLayer layer(QStringLiteral("x"), a, true); }
    EXPECT_FALSE(platform::FileExists(a));
    // A file the layer machinery did not create stays, also under a layer's name.
    const QString foreign = platform::ProcessTempDir() + "/TSvL7FFFF.TMP";
    { platform::TFile file(foreign, platform::TFileMode::CreateAlways); }
    { TSvLayer layer(QStringLiteral("y"), foreign, true); }
    // The digits 7FFFF lie above the 0x7FFF limit tested for generated names, so this name cannot
    // have come from MakeLayerTempName. The layer's destructor must leave the file alone.
    EXPECT_TRUE(platform::FileExists(foreign));
    platform::DeleteFileAt(foreign);
    { TSvLayer layer(QStringLiteral("z"), b, false); }
}

TEST(LayerStack, PreviewIsFiveHundredSquareWhateverTheProportions)
{
    TStackFixture f;
    // The preview halves this width and doubles this height. Preview point 100, 400 shows image
    // point 200, 200 in the white half, and 300, 400 shows 600, 200 in the red half.
    f.Build(1, 1000, 250, 24, 0xFFFFFF);
    f.stack->CurrentBitmap->FillRect(0x0000FF, 500, 0, 1000, 250);  // right half red
    f.L(0).PaintLayerStretched(nullptr, true, TRect{});
    TSelvanBitmap& p = *f.L(0).Preview;
    ASSERT_EQ(p.Width, 500);
    ASSERT_EQ(p.Height, 500);
    EXPECT_EQ(p.GetPixel(100, 400), 0xFFFFFFu);
    EXPECT_EQ(p.GetPixel(300, 400), 0x0000FFu);
    // A rectangle redraws only its part: the left quarter turned blue.
    f.stack->CurrentBitmap->FillRect(0xFF0000, 0, 0, 250, 250);
    // The 250 pixel wide rectangle covers preview columns 0 to 124, so column 10 turns blue and
    // column 200 stays white.
    f.L(0).PaintLayerStretched(nullptr, false, TRect{0, 0, 250, 250});
    EXPECT_EQ(p.GetPixel(10, 10), 0xFF0000u);
    EXPECT_EQ(p.GetPixel(200, 10), 0xFFFFFFu);
}

TEST(LayerStack, AddLayerMasksAllButTheBottomAndStopsAtTheLimit)
{
    TStackFixture f;
    f.Build(1, 8, 8, 8, platform::PALETTEINDEX(2));
    ASSERT_TRUE(f.stack->AddLayer("a", 8, 8, 8, platform::PALETTEINDEX(0), nullptr));
    EXPECT_EQ(f.L(1).Image->BitsPerPixel, 24);  // 8 bits without a table is full colour
    EXPECT_EQ(f.L(1).LayerMask->BitsPerPixel, 1);
    EXPECT_EQ(f.stack->LayerIndex, 1);
    while (f.stack->LayerCount() < kMaxLayers) ASSERT_TRUE(f.stack->AddLayer("n", 2, 2, 24, 0xFFFFFF, nullptr));
    // At kMaxLayers the call reports failure and leaves the list as it was.
    EXPECT_FALSE(f.stack->AddLayer("over", 2, 2, 24, 0xFFFFFF, nullptr));
    EXPECT_EQ(f.stack->LayerCount(), kMaxLayers);
}

TEST(LayerStack, InsertGoesUnderTheCurrentLayerButNeverUnderTheBottom)
{
    TStackFixture f;
    f.Build(3, 8, 8, 8, platform::PALETTEINDEX(2));
    // Layer 2 is current after Build. The new layer takes over its index and becomes current, and
    // the old one moves up to 3, where this pointer finds it again.
    TSvLayer* old2 = &f.L(2);
    ASSERT_TRUE(f.stack->InsertLayer("new", 8, 8, 8, platform::PALETTEINDEX(0), f.table.data()));
    EXPECT_EQ(f.stack->LayerIndex, 2);
    EXPECT_EQ(f.L(2).Name, "new");
    EXPECT_EQ(&f.L(3), old2);
    EXPECT_TRUE(f.L(2).LayerMask);

    // With the bottom layer current, the new layer goes above it instead, to index 1, so the
    // unmasked background keeps index 0.
    f.stack->SetIndex(0);
    ASSERT_TRUE(f.stack->InsertLayer("above bottom", 8, 8, 8, platform::PALETTEINDEX(0), f.table.data()));
    EXPECT_EQ(f.L(0).Name, "Background");
    EXPECT_FALSE(f.L(0).LayerMask);
    EXPECT_EQ(f.L(1).Name, "above bottom");
    EXPECT_EQ(f.stack->LayerIndex, 1);
}

TEST(LayerStack, DeleteMovesToTheLayerBelowAndKeepsTheBottom)
{
    struct Case { int current, expected; };
    for (const Case c : {Case{1, 0}, Case{3, 2}}) {
        TStackFixture f;
        f.Build(4, 8, 8, 24, 0xFFFFFF);
        f.stack->SetIndex(c.current);
        // Taken before the deletion, to prove that the layer made current is the one that lay
        // beneath and not merely one with the right index.
        TSvLayer* below = &f.L(c.expected);
        f.stack->DeleteLayer();
        EXPECT_EQ(f.stack->LayerCount(), 3);
        EXPECT_EQ(f.stack->LayerIndex, c.expected);
        EXPECT_EQ(f.stack->CurrentBitmap, below->Image.get());
        EXPECT_TRUE(f.stack->LayersChanged);
    }
    TStackFixture f;
    f.Build(2, 8, 8, 24, 0xFFFFFF);
    f.stack->SetIndex(0);
    // Deleting the bottom layer does nothing, even with another layer above it.
    f.stack->DeleteLayer();
    EXPECT_EQ(f.stack->LayerCount(), 2);
}

// A hidden background left alone would be a design no one sees and no
// layer window can show again; one hidden among others stays hidden.
TEST(LayerStack, DeleteShowsTheOnlyLayerLeft)
{
    // With 2 layers the deletion leaves only the hidden background, which is then shown. With 3 it
    // leaves layer 1 current above the background, which stays hidden.
    for (const int layers : {2, 3}) {
        TStackFixture f;
        f.Build(layers, 8, 8, 8, platform::PALETTEINDEX(1));
        f.L(0).Visible = false;
        f.stack->SetIndex(layers - 1);
        f.stack->DeleteLayer();
        EXPECT_EQ(f.L(0).Visible, layers == 2) << layers << " layers";
        // Both cases expect true: with 2 layers the current layer is the background just shown,
        // with 3 it is layer 1, which was never hidden.
        EXPECT_EQ(f.stack->CurrentVisible, f.stack->LayerIndex != 0 || layers == 2) << layers << " layers";
    }
}

TEST(LayerStack, ExchangeKeepsTheCurrentLayer)
{
    TStackFixture f;
    f.Build(4, 8, 8, 24, 0xFFFFFF);
    TSvLayer* current = &f.L(3);
    // The current layer moves from 3 to 1 and the index follows it; CurrentBitmap would otherwise
    // belong to another layer than LayerIndex.
    f.stack->ExchangeLayer(1, 3);
    EXPECT_EQ(f.stack->LayerIndex, 1);
    EXPECT_EQ(&f.L(1), current);
}

TEST(LayerStack, EveryNewLayerIncludingCopiesGetsTheNextSerial)
{
    TStackFixture f;
    f.Build(2, 8, 8, 8, platform::PALETTEINDEX(4));
    // The first number is taken as it comes and only the steps from it are checked: the second
    // layer has s0 + 1, the copy s1 + 1 and the inserted layer s1 + 2.
    const std::int32_t s0 = f.L(0).Image->GetLayerNumber(), s1 = f.L(1).Image->GetLayerNumber();
    EXPECT_EQ(s1, s0 + 1);
    f.stack->CurrentBitmap->FillRect(platform::PALETTEINDEX(9), 1, 1, 3, 3);
    ASSERT_TRUE(f.stack->CopyLayer("copy"));
    EXPECT_EQ(f.stack->LayerIndex, 2);
    EXPECT_EQ(f.L(2).Image->GetLayerNumber(), s1 + 1);
    EXPECT_EQ(f.L(2).Image->GetPixel(2, 2), 9u);
    ASSERT_TRUE(f.stack->InsertLayer("ins", 8, 8, 8, platform::PALETTEINDEX(0), f.table.data()));
    EXPECT_EQ(f.stack->CurrentLayer()->Image->GetLayerNumber(), s1 + 2);
}

TEST(LayerStack, SetIndexToTheCurrentLayerRebuildsNothing)
{
    TStackFixture f;
    f.Build(3, 8, 8, 24, 0xFFFFFF);
    f.stack->SetIndex(1);
    TUnionBitmap* before = f.stack->BeforeBitmap;
    // Cleared by hand, so that a true value afterwards can only come from the second SetIndex.
    f.stack->LayersChanged = false;
    f.stack->SetIndex(1);
    EXPECT_EQ(f.stack->BeforeBitmap, before);
    EXPECT_FALSE(f.stack->LayersChanged);
}

TEST(LayerStack, ResizeKeepsContentAndMakesNewAreaTransparentAbove)
{
    TStackFixture f;
    f.Build(2, 8, 8, 24, 0x00FF00);
    // The canvas grows from 8 x 8 to 12 x 10. Point 3, 3 lies in the old area and 10, 9 in the new
    // one, which takes the given colour on the bottom layer and is masked out on the layer above.
    f.stack->ResizeLayer(12, 10, 0x0000FF);
    EXPECT_EQ(f.L(0).Image->Width, 12);
    EXPECT_EQ(f.L(0).Image->GetPixel(3, 3), 0x00FF00u);
    EXPECT_EQ(f.L(0).Image->GetPixel(10, 9), 0x0000FFu);
    EXPECT_EQ(f.L(1).LayerMask->GetPixel(10, 9), 1u);  // mono transparent bit
    EXPECT_TRUE(f.stack->LayersChanged);
}

// The reflection's display makes the current layer's region bitmap at its
// canvas size. Whichever side of a change of layer holds such a bitmap (the
// layer left, or the layer made current taking the selection along), it ends
// at its layer's size, so a selection put on it later is not clipped.
TEST(LayerStack, ALayerChangeLeavesNoRegionBitmapOfAnotherSize)
{
    struct TRegionCase {
        int small;      // the layer given the canvas-sized region bitmap
        bool selected;  // a selection carried from layer 1 to layer 0
    };
    // The cases cover the layer left with a small bitmap, without and with a selection to carry,
    // and the layer made current with a small bitmap that must receive the selection.
    for (const TRegionCase c : {TRegionCase{1, false}, TRegionCase{1, true}, TRegionCase{0, true}}) {
        TStackFixture f;
        f.Build(2, 40, 30, 8, platform::PALETTEINDEX(3));
        ASSERT_EQ(f.stack->LayerIndex, 1);
        f.L(c.small).Image->CreateRegionBitmap(12, 7);
        // The selection spans columns 5 to 10 and rows 4 to 5, so it fits even the 12 x 7 bitmap.
        // Any loss therefore comes from the change of layer and not from setting it.
        if (c.selected) f.stack->CurrentBitmap->RegionBitmap()->SetRegion(QRegion(5, 4, 6, 2), REGION_SET);
        f.stack->SetIndex(0);
        for (int i : {0, 1}) {
            TUnionBitmap& image = *f.L(i).Image;
            TSelvanBitmap* region = image.RegionBitmap();
            ASSERT_NE(region, nullptr);
            EXPECT_EQ(QSize(region->Width, region->Height), QSize(40, 30)) << "layer " << i << " small " << c.small;
        }
        if (c.selected) {
            const std::optional<QRegion> carried = f.L(0).Image->RegionBitmap()->GetRegion(0);
            ASSERT_TRUE(carried);
            EXPECT_EQ(carried->boundingRect(), QRect(5, 4, 6, 2)) << "small " << c.small;
        }
        TSelvanBitmap* left = f.L(1).Image->RegionBitmap();
        // This region reaches to column 36 and row 27, far outside 12 x 7, so a bitmap still at
        // the small size would cut it.
        left->SetRegion(QRegion(2, 3, 35, 25), REGION_SET);
        // Without a region the fallback is an empty one, so the comparison fails cleanly instead
        // of reading an empty optional.
        EXPECT_EQ(left->GetRegion(0).value_or(QRegion()).boundingRect(), QRect(2, 3, 35, 25)) << "small " << c.small;
    }
}
