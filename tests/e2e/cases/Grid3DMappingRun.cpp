// The 3D mapping runs off the interface thread: the status bar shows it to
// its total with Cancel offered; a run cancelled (the button or Esc) leaves
// the design's pixels and its undo history as they were: undo then gives the
// picture before the first mapping and redo that mapping again.
#include "Grid3DCase.h"
#include "StatusRun.h"

#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"

#include <QImage>

namespace {

class Grid3DMappingRun : public e2e::TGrid3DCase {
protected:
    TRgbPixels Pixels() {
        TUnionBitmap& bitmap = *ActiveDesign()->Bitmap();
        return ReadAreaPixels(bitmap, QRect(0, 0, bitmap.Width, bitmap.Height), nullptr);
    }
};

TEST_F(Grid3DMappingRun, ProgressShowsAndCancelLeavesThePixelsAndTheUndoHistory) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    BoxGrid(tool, {30, 30}, {280, 200});
    QImage fabric(40, 30, QImage::Format_RGB888);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) fabric.setPixelColor(x, y, QColor::fromHsl((x * 9) % 360, 200, 100 + y));
    const QString fabricPath = Scratch("fabric.png");
    ASSERT_TRUE(fabric.save(fabricPath));
    TFabric3DForm* dialog = AddFabric(tool, fabricPath);
    ASSERT_NE(dialog, nullptr);
    const TRgbPixels picture = Pixels();

    std::vector<double> positions;
    double total = 0;
    e2e::WatchingStatus([&] { Click(dialog->sbSimulation); }, [&](double position, double runTotal) {
        positions.push_back(position);
        total = runTotal;
    });
    ASSERT_GE(positions.size(), 2u);
    EXPECT_EQ(positions.front(), 0.0);
    EXPECT_EQ(positions.back(), total);
    e2e::ExpectStatusCleared();
    const TRgbPixels mapped = Pixels();
    ASSERT_NE(mapped.bgr, picture.bgr) << "the fabric mapped";

    // A run that finished would be a second undo step.
    for (const e2e::TCancelWay way : e2e::kCancelWays) {
        SCOPED_TRACE(way.how);
        EXPECT_TRUE(e2e::CancelAtFirstStep([&] { Click(dialog->sbSimulation); }, way, [this] { Key(Qt::Key_Escape); }));
        e2e::ExpectStatusCleared();
        EXPECT_TRUE(Pixels().bgr == mapped.bgr) << "the cancelled run changed pixels";
        EXPECT_TRUE(Messages().requests.empty()) << "a cancel is no failure";
    }

    // The history holds the first mapping alone.
    Menu({"Edit", "Undo"});
    ASSERT_TRUE(WaitUntil([&] { return Pixels().bgr == picture.bgr; }, "the picture back by undo"));
    Menu({"Edit", "Redo"});
    ASSERT_TRUE(WaitUntil([&] { return Pixels().bgr == mapped.bgr; }, "the mapping back by redo"));
}

} // namespace
