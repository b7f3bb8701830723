// The pixels of both mappings on grids whose cells are skewed, folded and
// of every slant, as a designer makes them by dragging points: the 3D tool's
// fabric through a box grid with moved nodes, and the N3D manager's pattern
// through a grid set with four clicks at uneven corners and moved points.
// Each result is held to its digest: the two mappings share their cell
// routine, and a change to it shows here as changed pixels.
#include "Grid3DCase.h"
#include "N3DCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/UnionBitmap.h"
#include "mapping3d/n3d/core/3CP.h"

#include <QImage>

namespace {

// FNV-1a over the pixels, row after row.
std::uint64_t Digest(TUnionBitmap& bitmap) {
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < bitmap.Height; ++y)
        for (int x = 0; x < bitmap.Width; ++x) {
            const std::uint32_t c = bitmap.GetPixel(x, y);
            for (int k = 0; k < 3; ++k) h = (h ^ ((c >> (8 * k)) & 0xFF)) * 1099511628211ull;
        }
    return h;
}

// Stripes two colours wide across, shaded down: every fabric column and row tells.
QString Fabric(const QString& path, int width, int height) {
    QImage fabric(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) fabric.setPixelColor(x, y, QColor::fromHsl((x * 37) % 360, 180, 60 + (y * 5) % 120));
    EXPECT_TRUE(fabric.save(path));
    return path;
}

class MappedPixels3D : public e2e::TGrid3DCase {};

TEST_F(MappedPixels3D, AFabricThroughSkewedCellsKeepsItsPixels) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    BoxGrid(tool, {20, 20}, {300, 220});
    ClickChild(tool, "sbGMMove");
    // Nodes dragged across their neighbours' lines: slanted, folded and hollow cells.
    TData3D& data = *ActiveDesign()->Data3D;
    const TGridData& grid = data.Grids[0];
    for (const QPoint node : {QPoint(3, 2), QPoint(5, 5), QPoint(8, 3), QPoint(10, 8)}) {
        const TCoordi* p = grid.At(node.x(), node.y());
        const QPoint at(p->X, p->Y);
        ClickAt(at.x(), at.y());
        Move(at.x() + 9, at.y() + 4);
        ClickAt(at.x() + 17, at.y() + 11);
        ASSERT_EQ(QPoint(p->X, p->Y), at + QPoint(17, 11));
    }
    TFabric3DForm* dialog = AddFabric(tool, Fabric(Scratch("fabric.png"), 53, 41));
    ASSERT_NE(dialog, nullptr);
    Click(dialog->sbSimulation);
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign()->IsModified(); }, "the mapped fabric"));
    const std::uint64_t digest = Digest(*ActiveDesign()->Bitmap());
    EXPECT_EQ(digest, 0x201f1dd7b02d312dull) << std::hex << digest;
}

class MappedPixelsN3D : public N3DCase {};

TEST_F(MappedPixelsN3D, APatternThroughSkewedCellsKeepsItsPixels) {
    Start();
    TN3D& doc = OpenGarment(240, 180);
    SelectSet(0);
    T3CP& set = *doc.Sets[0];
    Click(Find(N3DMappingForm, "rgGrid2"));
    for (const QPoint corner : {QPoint(14, 9), QPoint(6, 166), QPoint(231, 171), QPoint(219, 17)})
        ClickAt(corner.x(), corner.y());
    ASSERT_TRUE(set.Grids.front()->HasPoints());
    // Points moved off their rows and columns.
    Click(Find(N3DMappingForm, "rgGrid3"));
    for (const QPoint from : {QPoint(14, 9), QPoint(231, 171)}) Drag(from, from + QPoint(13, -5));
    EXPECT_EQ(int(set.Grids.front()->GetPoint(0, 0)->X), 27);
    Click(Find(N3DMappingForm, "rgGrid1"));
    ASSERT_TRUE(WaitForTool(toolFill));
    ClickAt(120, 90);
    ChoosePage(N3DMappingForm->TabSheetPattern);
    ASSERT_TRUE(WaitUntil([] { return N3DPatternForm && N3DPatternForm->isVisible(); }, "the pattern manager"));
    ReadPattern(Fabric(Scratch("pattern.png"), 29, 23));
    DropPatternOnGrid(0, 0);
    Click(Find(N3DMappingForm, "sbSimulation"));
    const std::uint64_t digest = Digest(*ActiveDesign()->iMainImage->GetLayerBitmap(TN3D::kDisplayLayer));
    EXPECT_EQ(digest, 0x5765a669277f7f0bull) << std::hex << digest;
}

} // namespace
