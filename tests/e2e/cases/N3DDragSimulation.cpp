// A control point of a patterned piece dragged on the image and the
// simulation run again: the display and the piece's rendering are exactly a
// rendering of the whole piece made afresh from the document, for points
// dragged near the corner, at the edge and inside, and for a height raised.
#include "N3DCase.h"

#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "mapping3d/n3d/core/3CP.h"
#include "mapping3d/n3d/core/N3DImages.h"

#include <QImage>

namespace {

class N3DDragSimulation : public N3DCase {
protected:
    static std::vector<std::uint32_t> DragPixels(TUnionBitmap& bitmap) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < bitmap.Height; ++y)
            for (int x = 0; x < bitmap.Width; ++x) pixels.push_back(bitmap.GetPixel(x, y));
        return pixels;
    }
    static std::vector<std::uint32_t> DragPixels(const TSelvanBitmap& bitmap) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < bitmap.Height; ++y)
            for (int x = 0; x < bitmap.Width; ++x) pixels.push_back(bitmap.GetPixel(x, y));
        return pixels;
    }
    // The piece rendered whole into fresh images, and the picture with that
    // rendering merged over it: what the display shows after a simulation.
    struct TFreshRendering {
        std::vector<std::uint32_t> piece, display;
    };
    static TFreshRendering RenderAfresh(TN3D& doc, T3CP& set) {
        TFreshRendering fresh;
        T3CPScratch plain;
        EXPECT_TRUE(set.ReadForRendering(plain, false));
        EXPECT_TRUE(set.RenderGrids(plain, nullptr));
        fresh.piece = DragPixels(plain.work);
        TSelvanBitmap shown;
        EXPECT_TRUE(shown.Create(doc.Width, doc.Height, 24, nullptr));
        EXPECT_TRUE(n3dimages::Copy(shown, *doc.Layers().GetLayerBitmap(0)));
        T3CP::MergePlain(shown, plain.work, plain.mask, set.Density);
        fresh.display = DragPixels(shown);
        return fresh;
    }
    void SimulateAfterDrag() {
        Click(Find(N3DMappingForm, "sbSimulation"));
        ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->N3D->GetSelected() == 1; }, "the simulation shown"));
    }
};

TEST_F(N3DDragSimulation, TheSimulationAfterADragIsTheWholePieceRenderedAfresh) {
    Start();
    const QString fabric = Scratch("fabric.png");
    QImage weave(9, 7, QImage::Format_RGB32);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) weave.setPixel(x, y, qRgb(25 * x, 200 - 25 * y, (x * y * 13) % 256));
    ASSERT_TRUE(weave.save(fabric));
    T3CP& set = GarmentWithGrid(QSize(400, 300), QRect(20, 20, 360, 260));
    TN3D& doc = *ActiveDesign()->N3D;
    ReadPattern(fabric);
    DropPatternOnGrid(0, 0);
    ASSERT_EQ(set.Grids.front()->PatternIndex, 0);

    // Control lines through five points of the diagonal (Alt-clicks of the point pen).
    SelectSet(0);
    Click(Find(N3DMappingForm, "rgGrid3"));
    for (const QPoint at : {QPoint(80, 65), QPoint(140, 110), QPoint(200, 150), QPoint(260, 195), QPoint(320, 240)})
        ClickAt(at.x(), at.y(), Qt::LeftButton, Qt::AltModifier);
    const TData3D2& grid = *set.Grids.front();
    int controls = 0;
    for (std::int32_t i = 0; i < grid.XUnitCount; ++i) controls += grid.GetPoint(i, 0)->IsControl;
    ASSERT_EQ(controls, 7) << "two edges and five lines";
    SimulateAfterDrag();

    struct TDragCase {
        const char* what;
        QPoint from, to;
        bool height;
    };
    const TDragCase drags[] = {
        {"an inner point", QPoint(200, 150), QPoint(214, 139), false},
        {"a point of the top edge", QPoint(140, 20), QPoint(146, 34), false},
        {"a point near the corner", QPoint(80, 65), QPoint(70, 58), false},
        {"the bottom-right corner", QPoint(379, 279), QPoint(360, 266), false},
        {"an inner point's height", QPoint(260, 195), QPoint(260, 180), true},
    };
    for (const TDragCase& d : drags) {
        SCOPED_TRACE(d.what);
        SelectSet(0);
        Click(Find(N3DMappingForm, "rgGrid3"));
        const std::vector<TSurfacePoint> before = grid.Points;
        if (d.height)
            RaisePoint(d.from.x(), d.from.y(), d.from.y() - d.to.y());
        else
            Drag(d.from, d.to);
        ASSERT_FALSE(std::equal(before.begin(), before.end(), grid.Points.begin(),
                                [](const TSurfacePoint& a, const TSurfacePoint& b) {
                                    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
                                }))
            << "the point moved";
        SimulateAfterDrag();
        const TFreshRendering fresh = RenderAfresh(doc, set);
        EXPECT_TRUE(DragPixels(set.WorkImage) == fresh.piece) << "the piece's rendering";
        EXPECT_TRUE(DragPixels(*doc.Layers().GetLayerBitmap(TN3D::kDisplayLayer)) == fresh.display) << "the display";
    }
}

} // namespace
