#pragma once
// The grouping workshop's zoom ladder (seventeen steps from 1/16 to 16, one
// per position of its track bar) and the scroll ranges of its view.
#include <QString>

struct TZoomStep {
    int zoomIn;
    int zoomOut;
    const char* text;
};

constexpr int kZoomSteps = 17;
constexpr int kZoomOnePosition = 8;  // 1/1
const TZoomStep& ZoomStep(int position);  // clamped to the ladder
// The ladder position of a zoom, -1 when it is not on the ladder.
int ZoomPosition(int zoomIn, int zoomOut);
// The text the zoom edit shows: looked up by zoom-in first, so every zoom-out
// of zoom-in 4 to 16 reads as that zoom-in; a zoom the lookup lacks is "".
QString ZoomText(int zoomIn, int zoomOut);
// The zoom one step up or down the ladder as zoom-in x 100 + zoom-out, or 0
// at the end of the ladder or off it.
int ZoomNeighbour(int zoomIn, int zoomOut, bool up);

// One scroll bar: the range beyond the visible part, and its steps.
struct TWorkshopScroll {
    int max = 0;
    int smallChange = 0;
    int largeChange = 0;
};
// `imageSize` image pixels in a panel of `panelSize` control pixels.
TWorkshopScroll WorkshopScrollRange(int imageSize, int panelSize, int zoomIn, int zoomOut);
