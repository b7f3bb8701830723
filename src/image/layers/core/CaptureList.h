#pragma once
// The captured selections of the run (the fill tool's patterns): each record
// keeps the captured rectangle of the design, a copy of its pixels there and
// the selection's mask over it; and what the capture viewer shows of one.
#include "image/layers/core/ClearEngine.h"

#include <QImage>
#include <QRect>
#include <memory>
#include <vector>

class TUnionBitmap;

struct TCaptureData {
    QRect Rect;
    int BitsPerPixel = 0;
    std::vector<std::uint8_t> Pixels;   // rows of Rect, design depth
    std::vector<std::uint8_t> Mask;     // a byte per pixel of Rect, 1 inside the selection
    std::array<platform::RGBQUAD, 256> Colors{};
};

std::vector<std::unique_ptr<TCaptureData>>& CaptureList();
// A record of the selection's rectangle of `layer`; null when the rows cannot be read.
std::unique_ptr<TCaptureData> MakeCapture(TUnionBitmap& layer, const TSelectionMask& selection,
                                          const platform::RGBQUAD* colours);
// The record's pixels inside the selection, black outside it.
QImage CapturePicture(const TCaptureData& record);
// Zoom of the viewer's track bar position (-4..4): in and out factors.
void CaptureZoom(int position, int& zoomIn, int& zoomOut);
