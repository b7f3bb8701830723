// The 3D mapping data block of .t3d files. First byte: the container version
// (an index into the layouts the reader knows); second: the block mode; the
// rest is the block, read for a 16 x 12 picture.
#include "FuzzSupport.h"

#include "image/SelvanFileHeader.h"
#include "image/UnionBitmap.h"
#include "mapping3d/core/Data3D.h"
#include "platform/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    static const std::uint16_t versions[] = {220, 221, 222, 229, 230, 231, 232, 300, 303};
    fuzzsupport::TInput in(data, size);
    SelvanFileHeader header;
    header.Number = versions[in.Byte() % std::size(versions)];
    header.Mode = in.Byte() % 3;
    platform::TFile file(fuzzsupport::InputFile(in.Data(), in.Size(), QStringLiteral("input.t3d")),
                         platform::TFileMode::Read);
    TData3D mapping;
    if (mapping.LoadFromFile(file, header, 16, 12) != 0 || mapping.CopyCount <= 0 || !mapping.BaseImage) return 0;
    // A sheet of copies read from the file is rebuilt as the tool rebuilds it:
    // the copy area (the whole picture when none is set) and the copy size come from the file.
    if (!mapping.CopyAreaSet) {
        mapping.CopyOrigin = QPoint(0, 0);
        mapping.CopyAreaSize = QPoint(mapping.BaseImage->Width, mapping.BaseImage->Height);
    }
    mapping.MakeCopyGrid();
    mapping.MakeCopyBitmap();
    return 0;
}
