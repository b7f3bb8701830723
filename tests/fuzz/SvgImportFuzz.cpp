// An SVG document from outside as the design window imports it: both
// readers in turn, the objects appended after one already in the layer and
// drawn. A refused document leaves the list as it was; the size taken stays
// within the canvas limit.
#include "FuzzSupport.h"
#include "VecDrawFuzz.h"

#include "vector/core/svg/SvgImport.h"
#include "vector/core/svg/SvgLimits.h"

#include <cmath>
#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StartGuiApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TVecDataList objects;
    objects.push_back(std::make_unique<TVecData>(4));
    objects[0]->Kind = 1;
    const TVecData* first = objects[0].get();
    const TSvgImport read = ImportSvgDocument(bytes, fuzzsupport::ScratchDir(), 4, objects, 300);
    Check(objects[0].get() == first);
    if (read.Reader == 0) {
        Check(objects.size() == 1);
        return 0;
    }
    Check(read.Width >= 0 && read.Height >= 0 && read.Width <= svglimits::kMaxCanvasSide &&
          read.Height <= svglimits::kMaxCanvasSide);
    // A size past the largest canvas is kept apart, whole and finite, for its notice.
    if (read.OwnWidth != 0 || read.OwnHeight != 0) {
        Check(read.Width == 0 && read.Height == 0 && std::isfinite(read.OwnWidth) && std::isfinite(read.OwnHeight) &&
              read.OwnWidth > 0 && read.OwnHeight > 0 &&
              (read.OwnWidth > svglimits::kMaxCanvasSide || read.OwnHeight > svglimits::kMaxCanvasSide));
        Check(!SvgBeyondTheLargestCanvasText(QStringLiteral("a.svg"), read.OwnWidth, read.OwnHeight, 1, 1).isEmpty());
    }
    // A size given that makes none leaves the canvas as it is, and is told.
    if (read.UnreadSize) {
        Check(read.Width == 0 && read.Height == 0 && read.OwnWidth == 0 && read.OwnHeight == 0);
        Check(!SvgUnreadSizeText(QStringLiteral("a.svg"), *read.UnreadSize, 1, 1).isEmpty());
    }
    for (std::size_t i = 1; i < objects.size(); ++i) Check(objects[i] && objects[i]->WindowNumber == 4);
    fuzzsupport::DrawVectorObjects(objects);
    return 0;
}
