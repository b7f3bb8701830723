#pragma once
// What the tool palette needs of the 3D grid-mapping tool window until it is
// built: the two file pass-throughs of a .t3d file. The tool registered for
// number 26 offers them; while none is, the palette reports the read failed.
#include <cstdint>

namespace platform {
class TFile;
}
struct SelvanFileHeader;
class TUnionBitmap;
class TSelvanBitmap;

class IMenu3DFiles {
public:
    virtual ~IMenu3DFiles() = default;
    // The rest of a .t3d file after its picture (mask flag, mask, 3D data): 0 or an error code.
    virtual std::uint32_t LoadFrom3DFile(platform::TFile& file, const SelvanFileHeader& header, TUnionBitmap& picture) = 0;
    // The 3D part of a .t3d file after its picture: 0 or an error code.
    virtual std::uint32_t SaveTo3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag,
                                       std::uint8_t mark) = 0;
};
