// The private clipboard block as another program may have left it: parsed,
// then read into floating images for indexed and full-colour designs.
#include "FuzzSupport.h"

#include "colour/core/Palette.h"
#include "image/layers/core/ClipboardReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TClipboardBlock block;
    if (ParseClipboardBlock(bytes, block) != 0) return 0;
    TFloatingImage image;
    for (int mode = 0; mode < 4; ++mode) {
        TPalette palette;
        palette.SetUseColor(20);
        TPasteMemory memory;
        if (block.BitsPerPixel == 8) {
            ReadSelvanFormat8To8(block, mode, palette, memory, image);
            ReadSelvanFormat8To8(block, mode, palette, memory, image);
            ReadSelvanFormat8To24(block, mode, palette, image);
        } else {
            ReadSelvanFormat24To24(block, mode, image);
        }
    }
    return 0;
}
