// File > Rasterize Vector Objects on designs of every origin: a drawing
// opened from SVG takes its objects as pixels over its paper and one Ctrl+Z
// gives the paper and the objects back; on a 256-colour design black objects
// land on the palette's black entry, never the reserved entry 0; a rasterize
// that flattens the layers leaves the layer panel with one row.
#include "Harness.h"
#include "VectorDesign.h"

#include "image/UnionBitmap.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "vector/core/objects/NVector.h"

#include <QImage>
#include <QListWidget>

namespace {

class RasterizeAnyDesign : public e2e::TProgramTest {
protected:
    TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    // Rasterizes with the question answered `answer` and waits for the objects to go.
    void Rasterize(int answer) {
        Messages().answers = {answer};
        Menu({"File", "FRasterizeItem"});
        ASSERT_TRUE(WaitUntil([&] { return Objects().empty(); }, "the objects burnt in"));
    }
};

constexpr const char* kDrawing =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"150\" viewBox=\"0 0 200 150\">\n"
    "  <line x1=\"10\" y1=\"20\" x2=\"190\" y2=\"20\" stroke=\"#000000\" stroke-width=\"6\"/>\n"
    "  <rect x=\"40\" y=\"50\" width=\"60\" height=\"40\" fill=\"#FF0000\" stroke=\"#0000FF\" stroke-width=\"4\"/>\n"
    "  <text x=\"120\" y=\"130\" font-family=\"DejaVu Sans\" font-size=\"20\" fill=\"#008000\">Twill</text>\n"
    "</svg>\n";

TEST_F(RasterizeAnyDesign, ADrawingOpenedFromSvgTakesItsObjectsAndOneUndoGivesThemBack) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(OpenByMenu(ScratchFile("work/drawing.svg", kDrawing)), nullptr);
    ASSERT_EQ(Objects().size(), 3u);
    const std::uint32_t paper = DesignColour(5, 140);

    Rasterize(platform::mrNo);
    EXPECT_EQ(DesignColour(70, 70), 0xFF0000u) << "the rectangle's fill";
    EXPECT_EQ(DesignColour(40, 70), 0x0000FFu) << "the rectangle's side";
    EXPECT_EQ(DesignColour(100, 20), 0x000000u) << "the line";
    EXPECT_EQ(DesignColour(5, 140), paper) << "the paper around them";
    EXPECT_EQ(ShownColour(70, 70), 0xFF0000u);
    const QString burnt = Scratch("work/burnt.png");
    Messages().answers.clear();
    SaveAs(burnt);
    const QImage picture(burnt);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixel(70, 70) & 0xFFFFFFu, 0xFF0000u) << "the exported picture shows them too";

    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Objects().size() == 3u; }, "the objects back after one undo"));
    EXPECT_EQ(DesignColour(70, 70), paper) << "the pixels back as before";
    EXPECT_EQ(DesignColour(100, 20), paper);
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Objects().empty(); }, "the objects burnt in again by redo"));
    EXPECT_EQ(DesignColour(70, 70), 0xFF0000u);
}

// A black line of four pixels over 256-colour paper whose black is entry 2.
TVecDataList BlackLine(bool smoothed) {
    TVecDataList objects;
    auto line = std::make_unique<TVecData>(0);
    line->Kind = 1;
    line->Count = 1;
    line->Points = {{20, 40}, {100, 40}, {200, 40}, {300, 40}};
    line->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(line->Points.size()))), 0);
    line->PenColor = 0x000000;
    line->PenWidth = 4;
    line->Antialias = smoothed;
    line->CalcBoundRect();
    objects.push_back(std::move(line));
    return objects;
}

TEST_F(RasterizeAnyDesign, BlackObjectsLandOnTheBlackEntryOfA256ColourDesign) {
    const QString path = Scratch("work/paper.tex");
    ASSERT_TRUE(WriteDesignWithObjects(path, BlackLine(false), e2edesign::TFixture::Paper));
    Start({path});
    ASSERT_NE(ActiveDesign(), nullptr);
    Rasterize(platform::mrYes);
    const QString saved = Scratch("work/burnt.tex");
    SaveAs(saved);
    const auto pixels = ReadDesign(saved, true);
    ASSERT_EQ(pixels.bits, 8);
    int black = 0, reserved = 0;
    for (int y = 30; y < 50; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            black += pixels.Index(x, y) == 2;
            reserved += pixels.Index(x, y) == 0;
        }
    EXPECT_GT(black, 4 * 250) << "the line on the black entry";
    EXPECT_EQ(reserved, 0) << "nothing on the reserved entry 0";
    EXPECT_EQ(pixels.Index(150, 40), 2);
    EXPECT_EQ(pixels.Index(150, 100), 1) << "the paper stays";
}

TEST_F(RasterizeAnyDesign, AFlatteningRasterizeLeavesTheLayerPanelWithOneRow) {
    const QString path = Scratch("work/layered.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(path, BlackLine(true), e2edesign::TFixture::Layered));
    Start({path});
    ASSERT_EQ(ActiveDesign()->LayerCount(), 2);
    Menu({"View", "Layer"});
    ASSERT_NE(WaitForWindow("Layer"), nullptr);
    ASSERT_NE(LayerForm, nullptr);
    ASSERT_TRUE(WaitUntil([] { return LayerForm->LayerGrid->count() == 2; }, "two rows in the layer panel"));
    // Yes with anti-aliasing on a layered design flattens it first.
    Rasterize(platform::mrYes);
    EXPECT_EQ(ActiveDesign()->LayerCount(), 1);
    EXPECT_EQ(LayerForm->LayerGrid->count(), 1) << "the panel lists the one layer left";
    Shot(LayerForm, "rasterize-flattened-layers");
}

} // namespace
