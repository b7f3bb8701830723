#pragma once
// Grid and section lines drawn into a paint buffer of a single-picture
// control, whose top-left pixel shows image point (ox, oy).
#include "controls/core/TextileGeometry.h"
#include "platform/DeviceContext.h"

#include <cstdint>

struct TPictureGrid {
    double gapX = 1, gapY = 1;   // image pixels
    int mark = 0;                // every this many lines a section line; 0 none
    std::uint32_t color = 0, markColor = 0, borderColor = 0;  // red in the low byte
    int zoomIn = 1, zoomOut = 1;
    bool repeatEdges = false;    // lines on the picture's edges in the border colour
    bool bottomUp = false;       // rows counted upwards from the buffer's last row
};

// Draws nothing unless both screen gaps are at least 5 pixels.
void PaintPictureGrid(platform::TDeviceContext& dc, const TPictureGrid& grid, double ox, double oy, int width,
                      int height);
