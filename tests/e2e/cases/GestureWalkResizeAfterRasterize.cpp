// A canvas change after File > Rasterize Vector Objects: the rasterize is one
// action over both histories, its pixels' step in the raster history and the
// objects' removal in the vector history. The canvas change says the steps
// made so far can no longer be taken back, so neither history keeps one: a
// vector step left behind was tied to pixels of the old canvas, and its
// Ctrl+Z took the resize's own step back in its place.
#include "walk/WalkRunner.h"

namespace {

class GestureWalkResizeAfterRasterize : public walk::TWalker {};

struct TCanvasAfterRasterize {
    const char* tool;
    const char* lines;
};

TEST_F(GestureWalkResizeAfterRasterize, NeitherHistoryKeepsAStepOfBeforeTheCanvasChange) {
    const TCanvasAfterRasterize walks[] = {
        {"VectorDirectSelect", "tool\nrasterize ok 351775\ncanvas resize 730,606 clear\ntool\nundo\n"},
        {"VectorObjectEdit", "tool\nrasterize ok 782619\ncanvas resize 849,496 clear\ntool\nundo\n"},
        {"VectorDirectSelect", "tool\nrasterize ok 351775\ncanvas enlarge 730,606 clear\ntool\nundo\nredo\n"},
        {"VectorObjectEdit", "tool\nrasterize ok 782619\ncanvas enlarge 500,400 clear\ntool\nundo\nredo\n"},
        // Only the vector history holds a step: the question comes all the same.
        {"VectorLine",
         "tool\nclick 10,10\nclick 50,40\nclick 60,20\nkey Return\nend\ncanvas enlarge 500,400 keep\n"
         "canvas resize 640,560 clear\ntool\nundo\nredo\n"},
    };
    for (const TCanvasAfterRasterize& w : walks) {
        SCOPED_TRACE(w.tool);
        SCOPED_TRACE(w.lines);
        ExpectLawsHold(w.tool, 8, w.lines, walk::kLargeDesign);
    }
}

} // namespace
