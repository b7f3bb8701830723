// The part of a .t3d file after its picture, as the 3D tool reads it: the
// mask flag and mask, then the 3D data block, for a 16 x 12 picture. First
// byte: the container version (an index into the layouts the reader knows);
// second: the block mode. A mask read has the picture's size; a sheet of
// copies read is rebuilt with the mask as the tool rebuilds it.
#include "FuzzSupport.h"

#include "image/SelvanFileHeader.h"
#include "image/UnionBitmap.h"
#include "mapping3d/core/Data3D.h"
#include "platform/File.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    static const std::uint16_t versions[] = {220, 231, 300, 302, 303, 304};
    fuzzsupport::TInput in(data, size);
    SelvanFileHeader header;
    header.Number = versions[in.Byte() % std::size(versions)];
    header.Mode = in.Byte() % 3;
    platform::TFile file(fuzzsupport::InputFile(in.Data(), in.Size(), QStringLiteral("input.t3d")),
                         platform::TFileMode::Read);
    std::unique_ptr<TUnionBitmap> mask;
    if (Read3DDesignMask(file, header, 16, 12, mask) != 0) {
        if (mask) __builtin_trap();
        return 0;
    }
    if (mask && (mask->Width != 16 || mask->Height != 12 || mask->BitsPerPixel != 1)) __builtin_trap();
    TData3D mapping;
    if (mapping.LoadFromFile(file, header, 16, 12) != 0 || mapping.CopyCount <= 0 || !mapping.BaseImage) return 0;
    if (!mapping.CopyAreaSet) {
        mapping.CopyOrigin = QPoint(0, 0);
        mapping.CopyAreaSize = QPoint(mapping.BaseImage->Width, mapping.BaseImage->Height);
    }
    mapping.MakeCopyGrid();
    mapping.MakeCopyBitmap();
    mapping.MakeCopyMask(mask.get());
    return 0;
}
