// The N3D simulation runs off the interface thread: the status bar shows it
// advancing to its total and offers Cancel; a run cancelled (the button or
// Esc) leaves the display layer, the pieces' last renderings and the
// selection as they were, and the grid's undo takes back the edit made
// before it exactly, after which a run gives the first result again.
#include "N3DCase.h"

#include "StatusRun.h"

#include "foundation/core/ToolNumbers.h"
#include "image/UnionBitmap.h"
#include "mapping3d/n3d/core/3CP.h"

#include <QImage>
#include <functional>

namespace {

class N3DSimulationRun : public N3DCase {
protected:
    static std::vector<std::uint32_t> Pixels(TUnionBitmap& bitmap) {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < bitmap.Height; ++y)
            for (int x = 0; x < bitmap.Width; ++x) pixels.push_back(bitmap.GetPixel(x, y));
        return pixels;
    }
    std::vector<std::uint32_t> Display() const {
        return Pixels(*ActiveDesign()->iMainImage->GetLayerBitmap(TN3D::kDisplayLayer));
    }
    // The grid's points as x, y, height after one another.
    static std::vector<double> Points(const TData3D2& grid) {
        std::vector<double> values;
        for (const TSurfacePoint& p : grid.Points) values.insert(values.end(), {p.X, p.Y, p.Z});
        return values;
    }
    // The simulation clicked with `onStep(position, total)` at every step of the status bar.
    static void Simulate(const std::function<void(double, double)>& onStep) {
        e2e::WatchingStatus([] { Click(Find(N3DMappingForm, "sbSimulation")); }, onStep);
    }
};

TEST_F(N3DSimulationRun, ProgressShowsAndCancelLeavesTheDocumentAndTheGridUndoExact) {
    Start();
    ASSERT_NE(StatusProgress, nullptr);
    const QString fabric = Scratch("fabric.png");
    QImage checks(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) checks.setPixel(x, y, (x / 4 + y / 4) % 2 ? qRgb(200, 30, 30) : qRgb(30, 30, 200));
    ASSERT_TRUE(checks.save(fabric));
    T3CP& set = GarmentWithGrid(QSize(400, 300), QRect(20, 20, 360, 260));
    TN3D& doc = *ActiveDesign()->N3D;
    ReadPattern(fabric);
    DropPatternOnGrid(0, 0);
    ASSERT_EQ(set.Grids.front()->PatternIndex, 0);
    const std::vector<std::uint32_t> picture = Display();

    // A whole run: the bar from its start to its total, Cancel offered, then cleared.
    std::vector<double> positions;
    double total = 0;
    bool cancelShown = false;
    Simulate([&](double position, double runTotal) {
        positions.push_back(position);
        total = runTotal;
        if (QToolButton* cancel = e2e::StatusCancelButton()) cancelShown = cancelShown || cancel->isVisible();
    });
    ASSERT_GE(positions.size(), 2u);
    EXPECT_EQ(positions.front(), 0.0);
    EXPECT_EQ(positions.back(), total);
    EXPECT_EQ(total, 200.0) << "one piece with one grid";
    EXPECT_TRUE(cancelShown);
    e2e::ExpectStatusCleared();
    EXPECT_EQ(doc.GetSelected(), 1) << "the run selects the display";
    const std::vector<std::uint32_t> mapped = Display();
    ASSERT_NE(mapped, picture) << "the fabric mapped";
    const std::vector<std::uint32_t> rendering = Pixels(set.WorkImage);

    // The piece chosen again and the grid's corner dragged in: one undo record.
    SelectSet(0);
    Click(Find(N3DMappingForm, "rgGrid3"));
    const std::vector<double> placed = Points(*set.Grids.front());
    Drag(QPoint(379, 279), QPoint(300, 220));
    ASSERT_NE(Points(*set.Grids.front()), placed) << "the corner moved";
    const std::vector<double> moved = Points(*set.Grids.front());

    for (const e2e::TCancelWay way : e2e::kCancelWays) {
        SCOPED_TRACE(way.how);
        EXPECT_TRUE(e2e::CancelAtFirstStep([] { Click(Find(N3DMappingForm, "sbSimulation")); }, way, [this] { Key(Qt::Key_Escape); }));
        e2e::ExpectStatusCleared();
        EXPECT_TRUE(Display() == mapped) << "the cancelled run changed the display";
        EXPECT_TRUE(Pixels(set.WorkImage) == rendering) << "the cancelled run changed the piece's rendering";
        EXPECT_EQ(doc.GetSelected(), TN3D::kFirstSetPosition) << "the piece stays selected";
        EXPECT_EQ(Points(*set.Grids.front()), moved);
        EXPECT_TRUE(Messages().requests.empty()) << "a cancel is no failure";
    }

    // The undo takes the drag back exactly; a run then gives the first result.
    Click(Find(N3DMappingForm, "sbIUndo"));
    EXPECT_EQ(Points(*set.Grids.front()), placed);
    Simulate([](double, double) {});
    EXPECT_TRUE(Display() == mapped) << "the grid put back maps as before";
}

} // namespace
