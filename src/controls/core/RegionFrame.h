#pragma once
// One step of a marching outline: a picture's region mapped to control
// pixels and framed one pixel wide in the frame pattern of a phase.
#include "platform/DeviceContext.h"

#include <QRegion>

// The region scaled by zoomIn : zoomOut and moved by (offsetX, offsetY).
QRegion MapRegionToControl(const QRegion& region, int zoomIn, int zoomOut, int offsetX, int offsetY);
// Frames the region's edge pixels: white where (x + y + phase) mod 8 >= 4, else black.
void FrameRegion(platform::TDeviceContext& dc, const QRegion& region, int phase);
