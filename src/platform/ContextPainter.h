#pragma once
// QPainter drawing onto a device context's pixels: feedback painted by code
// that speaks QPainter (dotted outlines, paths, curves) lands on the same
// buffers as the context's own primitives, inside the context's clip.
#include "platform/DeviceContext.h"

#include <functional>

class QPainter;

namespace platform {

// 24- and 32-bit targets stored top row first are drawn on directly; other
// depths through a coverage picture whose opaque pixels are set with the
// colour they were drawn in (the nearest palette entry on indexed targets).
void PaintOnContext(TDeviceContext& dc, const std::function<void(QPainter&)>& draw);

} // namespace platform
