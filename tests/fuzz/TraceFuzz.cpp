// A design layer from outside traced by the image vectorizer: the first bytes
// give the depth (8 or 24 bits), the width and height (1 to 64), the trace
// (surfaces or centre lines), the paper or background value and the smallest
// object; the rest fills the pixels row by row. The layer is copied as the
// window copies it, traced, made into path objects and drawn. Outlines keep
// to the image and every object made holds 3 n + 1 points.
#include "FuzzSupport.h"
#include "VecDrawFuzz.h"

#include "image/UnionBitmap.h"
#include "vector/core/trace/LineTrace.h"
#include "vector/core/trace/SurfaceTrace.h"
#include "vector/core/trace/TracedObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

bool MakeLayer(fuzzsupport::TInput& in, TUnionBitmap& layer) {
    const int bits = in.Byte() & 1 ? 24 : 8;
    const int width = 1 + in.Byte() % 64, height = 1 + in.Byte() % 64;
    platform::RGBQUAD quads[256] = {};
    if (!layer.Create(width, height, bits, quads)) return false;
    const std::size_t stride = std::size_t(width) * std::size_t(bits / 8);
    std::vector<std::uint8_t> row(stride);
    for (int y = 0; y < height; ++y) {
        for (std::uint8_t& b : row) b = in.Byte();
        if (!layer.WriteRowSegment(row.data(), std::int32_t(stride), TTileRect{0, y, width, y + 1})) return false;
    }
    return true;
}

// Every segment of a traced shape starts and ends on the image or its edge
// (its control points may reach beyond).
void CheckInside(const std::vector<BezierCurvePoints>& segments, const TTraceRaster& raster) {
    for (const BezierCurvePoints& s : segments)
        for (const tagDPOINT& p : {s.P0, s.P3})
            Check(std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -1 && p.y >= -1 && p.x <= raster.Width + 1 &&
                  p.y <= raster.Height + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StartGuiApplication();
    fuzzsupport::TInput in(data, size);
    const bool surfaces = in.Byte() & 1;
    const std::int32_t paper = std::int32_t(in.Bytes(3));
    const std::int32_t minSize = 1 + in.Byte() % 100;
    TUnionBitmap layer;
    if (!MakeLayer(in, layer)) return 0;
    TTraceRaster raster;
    Check(CopyTraceRaster(layer, raster));
    Check(raster.Width == layer.Width && raster.Height == layer.Height && raster.Pixels.size() ==
          raster.Stride() * std::size_t(raster.Height));
    if (raster.BitsPerPixel == 8)
        for (int i = 0; i < 256; ++i) raster.Colours[std::size_t(i)] = std::uint32_t(i * 0x010101);
    const std::int32_t background = raster.BitsPerPixel == 8 ? paper & 0xFF : paper;
    TTraceControl control;
    TVecDataList made;
    if (surfaces) {
        TSurfaceSettings settings;
        settings.MinSize = minSize;
        settings.Background = {background};
        for (const TTracedOutline& o : TraceSurfaces(raster, settings, control)) {
            CheckInside(o.Segments, raster);
            if (auto object = MakeTracedPath(o.Segments, platform::COLORREF(o.Value & 0xFFFFFF), 2, true, true))
                made.push_back(std::move(object));
        }
    } else {
        const TTraceRaster copy = raster;
        for (const TTracedLine& l : TraceLines(copy, background, control)) {
            CheckInside(l.Segments, raster);
            if (auto object = MakeTracedPath(l.Segments, platform::COLORREF(l.Value & 0xFFFFFF), 2, false, l.Closed))
                made.push_back(std::move(object));
        }
    }
    for (const auto& o : made) Check(o->Count > 0 && o->Points.size() == std::size_t(3 * std::int64_t(o->Count) + 1));
    fuzzsupport::DrawVectorObjects(made);
    return 0;
}
