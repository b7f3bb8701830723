// Photoshop files, read by our own reader.
#include "FuzzSupport.h"

#include "image/PsdFormat.h"
#include "image/SelvanBitmapInternal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    TFileInfo info;
    psdformat::ReadInfo(data, size, info);
    TBitmapHandle handle;
    psdformat::Read(data, size, handle);
    return 0;
}
