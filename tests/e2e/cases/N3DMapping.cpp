// N3D mapping as a designer does it: a garment picture opened from the N3D
// manager becomes an N3D document; a piece is added, its grid set with four
// clicks, its region filled through the colour-mask layer, a fabric loaded
// into a pattern group and mapped; the document saved as .n3d and reopened
// renders the same pixels.
#include "N3DCase.h"

#include "foundation/core/ToolNumbers.h"

#include "app/Shell.h"
#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/N3DMappingForm.h"
#include "mapping3d/n3d/core/N3D.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/core/SvLayer.h"
#include "mapping3d/n3d/core/3CP.h"
#include "mapping3d/n3d/core/PatternGroup.h"
#include "image/SelvanBitmap.h"

#include <QCheckBox>
#include <QPushButton>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTreeWidget>

namespace {

class N3DMapping : public N3DCase {
protected:
    // The display layer of the active design, row after row as 0xRRGGBB.
    std::vector<std::uint32_t> Display() const {
        TUnionBitmap* display = ActiveDesign()->iMainImage->GetLayerBitmap(TN3D::kDisplayLayer);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < display->Height; ++y)
            for (int x = 0; x < display->Width; ++x) pixels.push_back(display->GetPixel(x, y));
        return pixels;
    }
};

TEST_F(N3DMapping, AFabricMappedOntoAPictureSavesAndReopensToTheSamePixels) {
    Start();
    const QString garment = Scratch("garment.png");
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(qRgb(90, 120, 150));
    ASSERT_TRUE(picture.save(garment));
    const QString fabric = Scratch("fabric.png");
    QImage stripes(6, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) stripes.setPixel(x, y, x < 3 ? qRgb(200, 30, 30) : qRgb(30, 200, 30));
    ASSERT_TRUE(stripes.save(fabric));

    Menu({"View", "N3D Mapping"});
    ASSERT_TRUE(WaitUntil([] { return N3DMappingForm && N3DMappingForm->isVisible(); }, "the N3D manager"));
    OpenFromManager(garment);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign() && ActiveDesign()->N3D; }, "an N3D document"));
    TN3D& doc = *ActiveDesign()->N3D;
    EXPECT_EQ(doc.Width, 80);
    EXPECT_EQ(ActiveDesign()->iMainImage->GetLayerBitmap(0)->GetPixel(10, 10), qRgb(150, 120, 90) & 0xFFFFFF);

    // A second piece from the pop-up of the pieces' root, then selected.
    ContextClick(Tree()->viewport(), RowCentre(Tree()->topLevelItem(2)));
    ChooseFromPopup({"Add"});
    ASSERT_TRUE(WaitUntil([&] { return doc.Sets.size() == 2; }, "a second piece"));
    QTreeWidgetItem* piece = Tree()->topLevelItem(2)->child(1);
    ASSERT_NE(piece, nullptr);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(piece));
    ASSERT_EQ(doc.GetSelected(), 4);
    T3CP& set = *doc.Sets[1];

    // Grid set: the four corners clicked on the picture.
    Click(Find(N3DMappingForm, "rgGrid2"));
    for (QPoint corner : {QPoint(10, 10), QPoint(10, 50), QPoint(70, 50), QPoint(70, 10)}) ClickAt(corner.x(), corner.y());
    ASSERT_TRUE(set.Grids.front()->HasPoints());
    EXPECT_EQ(set.Grids.front()->XUnitCount, 20);
    // The grid is drawn over the image: its last column in the grid colour,
    // its first row, which has the focus, in the focus colour.
    EXPECT_TRUE(WaitUntil([this] { return ShownColour(70, 30) == 0xFFFF00; }, "the grid's last column drawn"))
        << std::hex << ShownColour(70, 30);
    EXPECT_EQ(ShownColour(40, 10), 0x00FFFFu);

    // A copy of the grid, taken back with Undo and given again with Redo, then undone.
    ChoosePage(N3DMappingForm->TabSheetGrid);
    Click(Find(N3DMappingForm, "sbGridCopy"));
    ASSERT_EQ(set.Grids.size(), 2u);
    EXPECT_EQ(set.Grids[1]->XUnitCount, 20);
    Click(Find(N3DMappingForm, "sbIUndo"));
    EXPECT_EQ(set.Grids.size(), 1u);
    Click(Find(N3DMappingForm, "sbRedo"));
    EXPECT_EQ(set.Grids.size(), 2u);
    Click(Find(N3DMappingForm, "sbIUndo"));
    ASSERT_EQ(set.Grids.size(), 1u);
    EXPECT_EQ(set.CurrentGrid, 0);

    // Colour fill: the grid takes the foreground colour and the fill tool
    // paints the piece's region into the colour-mask layer.
    // The fill pen starts the fill tool itself.
    ChoosePage(N3DMappingForm->TabSheetMain);
    Click(Find(N3DMappingForm, "rgGrid1"));
    const std::uint32_t region = set.Grids.front()->MappingColor;
    ASSERT_TRUE(WaitForTool(toolFill));
    ClickAt(40, 30);

    // A pattern group holding the fabric, used by the grid: the pattern page shows its manager.
    ChoosePage(N3DMappingForm->TabSheetPattern);
    ASSERT_TRUE(WaitUntil([] { return N3DPatternForm && N3DPatternForm->isVisible(); }, "the pattern manager"));
    ReadPattern(fabric);
    ASSERT_EQ(set.Groups.size(), 1u);
    ASSERT_TRUE(set.Groups[0]->Pattern);
    DropPatternOnGrid(0, 0);
    EXPECT_EQ(set.Grids.front()->PatternIndex, 0);

    Click(Find(N3DMappingForm, "sbSimulation"));
    EXPECT_EQ(doc.GetSelected(), 1);
    const std::vector<std::uint32_t> mapped = Display();
    // Inside the grid the fabric's two colours, outside it the picture.
    TUnionBitmap* display = ActiveDesign()->iMainImage->GetLayerBitmap(TN3D::kDisplayLayer);
    // The fill made the whole colour-mask layer the piece: beyond the grid it
    // shows the region's colour.
    EXPECT_EQ(display->GetPixel(2, 2), region);
    bool red = false, green = false;
    for (int x = 12; x < 68; ++x) {
        const std::uint32_t c = display->GetPixel(x, 30);
        red = red || c == 0x001E1EC8;
        green = green || c == 0x001EC81E;
    }
    EXPECT_TRUE(red && green) << "region colour " << std::hex << region;

    const QString saved = Scratch("mapped.n3d");
    SaveAs(saved);
    ASSERT_TRUE(WaitForFile(saved));
    // Ctrl+S writes it again under its own name, asking nothing.
    Messages().requests.clear();
    Messages().answers = {platform::mrNo};
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Messages().requests.empty()) << qPrintable(Messages().requests.front().text);
    EXPECT_EQ(ActiveDesign()->FileName, QStringLiteral("mapped.n3d"));
    // A copy of the saved file read back (the saved file itself is open, and
    // opening it again only brings its window forward).
    const QString copy = Scratch("mapped-copy.n3d");
    ASSERT_TRUE(QFile::copy(saved, copy));
    OpenFromManager(copy);
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign()->N3D && &doc != ActiveDesign()->N3D.get(); },
                          "the reopened document"));
    TN3D& reopened = *ActiveDesign()->N3D;
    ASSERT_EQ(reopened.Sets.size(), 2u);
    EXPECT_EQ(Display(), mapped);
    Click(Find(N3DMappingForm, "sbSimulation"));
    EXPECT_EQ(Display(), mapped);
}

// A full-colour fabric takes the grid's heights as light: a corner raised
// 10 brightens the fabric around it, flat cells show its own colour.
TEST_F(N3DMapping, ARaisedCornerBrightensAFullColourFabric) {
    Start();
    TN3D& doc = OpenGarment(80, 60);
    SelectSet(0);
    T3CP& set = *doc.Sets[0];
    PlaceGrid(QRect(10, 10, 60, 40));
    // Heights: the bottom-left point (10, 49) dragged up 10 pixels.
    RaisePoint(10, 49, 10);
    const TData3D2& grid = *set.Grids.front();
    ASSERT_NEAR(grid.GetPoint(0, grid.YUnitCount - 1)->Z, 10, 1);

    ChoosePage(N3DMappingForm->TabSheetMain);
    Click(Find(N3DMappingForm, "rgGrid1"));
    ASSERT_TRUE(WaitForTool(toolFill));
    ClickAt(40, 30);
    const QString fabric = Scratch("grey.png");
    QImage grey(6, 6, QImage::Format_RGB32);
    grey.fill(qRgb(100, 100, 100));
    ASSERT_TRUE(grey.save(fabric));
    ChoosePage(N3DMappingForm->TabSheetPattern);
    ASSERT_TRUE(WaitUntil([] { return N3DPatternForm && N3DPatternForm->isVisible(); }, "the pattern manager"));
    ReadPattern(fabric);
    ASSERT_EQ(set.Groups.size(), 1u);
    ASSERT_TRUE(set.Groups[0]->Pattern);
    ASSERT_EQ(set.Groups[0]->Pattern->BitsPerPixel, 24) << "the fabric is not full colour";
    DropPatternOnGrid(0, 0);
    Click(Find(N3DMappingForm, "sbSimulation"));

    TUnionBitmap* display = ActiveDesign()->iMainImage->GetLayerBitmap(TN3D::kDisplayLayer);
    const auto red = [&](int x, int y) { return int(display->GetPixel(x, y) & 0xFF); };
    EXPECT_EQ(red(60, 15), 100) << "a flat cell";
    // Brightness (10 + 32) * 8 = 336 of 255 at the corner: 131 there.
    EXPECT_GE(red(11, 48), 120) << "the raised corner is not brighter";
}

// The manager's view settings: the layer boxes show and hide the picture and the
// display layer, the grid box takes the selected piece's grid off the image, the
// transparent box sets every pattern group's key-colour flag, and the grid colour
// takes the palette window's foreground colour.
TEST_F(N3DMapping, TheViewBoxesAndTheGridColour) {
    Start();
    const QString garment = Scratch("garment.png");
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(qRgb(90, 120, 150));
    ASSERT_TRUE(picture.save(garment));
    Menu({"View", "N3D Mapping"});
    ASSERT_TRUE(WaitUntil([] { return N3DMappingForm && N3DMappingForm->isVisible(); }, "the N3D manager"));
    OpenFromManager(garment);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign() && ActiveDesign()->N3D; }, "an N3D document"));
    TN3D& doc = *ActiveDesign()->N3D;
    TLayerStack& layers = doc.Layers();
    ClickBox(N3DMappingForm->cbViewBase);
    EXPECT_FALSE(layers.Layer(0)->Visible);
    ClickBox(N3DMappingForm->cbViewBase);
    EXPECT_TRUE(layers.Layer(0)->Visible);
    ClickBox(N3DMappingForm->cbViewDisplay);
    EXPECT_TRUE(layers.Layer(TN3D::kDisplayLayer)->Visible);

    // The first piece selected and its grid set with four clicks: drawn in the grid colour.
    QTreeWidgetItem* piece = Tree()->topLevelItem(2)->child(0);
    ASSERT_NE(piece, nullptr);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(piece));
    Click(Find(N3DMappingForm, "rgGrid2"));
    for (QPoint corner : {QPoint(10, 10), QPoint(10, 50), QPoint(70, 50), QPoint(70, 10)}) ClickAt(corner.x(), corner.y());
    ASSERT_TRUE(WaitUntil([this] { return ShownColour(70, 30) == 0xFFFF00; }, "the grid drawn"));
    // Without the grid box the image shows no grid.
    ChoosePage(N3DMappingForm->TabSheetGridSimulation);
    ClickBox(N3DMappingForm->cbViewGrid);
    EXPECT_TRUE(WaitUntil([this] { return ShownColour(70, 30) != 0xFFFF00; }, "the grid taken off"));
    ClickBox(N3DMappingForm->cbViewGrid);
    EXPECT_TRUE(WaitUntil([this] { return ShownColour(70, 30) == 0xFFFF00; }, "the grid drawn again"));

    // The grid colour from the palette window's foreground colour.
    ChooseInPaletteGrid(6);
    const std::uint32_t chosen = PaletteForm()->DIB256Palette->GetFGColor();
    ChoosePage(N3DMappingForm->TabSheetGrid);
    Click(N3DMappingForm->stGridColor);
    EXPECT_EQ(doc.GridColor, chosen);
    ChoosePage(N3DMappingForm->TabSheetPattern);
    Click(N3DMappingForm->spMappingColor);
    EXPECT_EQ(doc.Sets[0]->Grids[0]->MappingColor, chosen);

    // Transparent sets the flag of every pattern group of the piece.
    T3CP& set = *doc.Sets[0];
    set.Groups.push_back(std::make_unique<PatternGroup>());
    set.Groups.push_back(std::make_unique<PatternGroup>());
    set.Groups[1]->UseKeyColor = 1;
    ChoosePage(N3DMappingForm->TabSheetGridSimulation);
    ClickBox(N3DMappingForm->cbTransparent);
    EXPECT_EQ(set.Groups[0]->UseKeyColor, 1);
    EXPECT_EQ(set.Groups[1]->UseKeyColor, 1);
    ClickBox(N3DMappingForm->cbTransparent);
    EXPECT_EQ(set.Groups[1]->UseKeyColor, 0);
}

} // namespace

namespace {

// A layered design opened from the N3D manager: its visible layers become the
// picture, and a hidden bottom layer keeps its own pixels under them rather
// than turning to paper.
TEST_F(N3DMapping, ALayeredDesignWithAHiddenBottomLayerKeepsItsPixelsInThePicture) {
    Start();
    const QString layered = Scratch("hidden-bottom.tfc");
    ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::LayeredHiddenBackground, layered));
    Menu({"View", "N3D Mapping"});
    ASSERT_TRUE(WaitUntil([] { return N3DMappingForm && N3DMappingForm->isVisible(); }, "the N3D manager"));
    OpenFromManager(layered);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign() && ActiveDesign()->N3D; }, "an N3D document"));
    TUnionBitmap* picture = ActiveDesign()->iMainImage->GetLayerBitmap(0);
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width, 320);
    const auto rgb = [&](int x, int y) {
        const std::uint32_t c = picture->GetPixel(x, y);
        return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
    };
    EXPECT_EQ(rgb(10, 20), e2edesign::PatternColour(10, 20)) << "the hidden bottom layer's pixels are lost";
    EXPECT_EQ(rgb(240, 180), 0xFF00FFu) << "the upper layer is not in the picture";
}

} // namespace
