// Picture files as the design window opens them: bitmaps tile by tile, the
// others through the imaging library. First byte: the extension (formats
// without a signature are known by it).
#include "FuzzSupport.h"

#include "image/PictureLoader.h"
#include "image/UnionBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    static const char* const names[] = {"input.png", "input.tga", "input.pct", "input.bmp"};
    fuzzsupport::TInput in(data, size);
    const char* name = names[in.Byte() % 4];
    TUnionBitmap image;
    LoadPictureFile(image, fuzzsupport::InputFile(in.Data(), in.Size(), QString::fromLatin1(name)));
    return 0;
}
