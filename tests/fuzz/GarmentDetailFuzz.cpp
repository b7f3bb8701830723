// A garment detail file as the detail window places it: a style data detail
// read with both views, or a design detail whose layer block is read aside
// and whose vector section gives the objects. The first input byte picks the
// reader.
#include "FuzzSupport.h"

#include "style/core/GarmentDetailFiles.h"
#include "style/core/GarmentDetailPlace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput input(data, size);
    const bool style = input.Byte() & 1;
    const QString path =
        fuzzsupport::InputFile(input.Data(), input.Size(), style ? QStringLiteral("detail.sty") : QStringLiteral("detail.tfc"));
    TVecDataList objects;
    if (style) {
        stylefile::TStyleDocument detail;
        if (garmentdetail::ReadStyleDetail(path, detail) == 0) objects = std::move(detail.front);
    } else {
        garmentdetail::ReadDesignDetail(path, 1, objects);
    }
    TVecRect extent;
    if (garmentdetail::DetailExtent(objects, extent)) garmentdetail::MirrorInExtent(objects, extent);
    return 0;
}
