// Library item files (.tlf): reading a record alone and a whole item from any
// bytes ends with an entry or none, never a crash or a huge allocation.
#include "FuzzSupport.h"

#include "files/core/LibraryData.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("item.tlf"));
    if (const auto record = LibraryData::ReadItemRecord(path)) {
        if (!record->TagImage || record->TagImage->Width != LibraryData::kTagSide) std::abort();
    }
    if (const auto item = LibraryData::ReadItemFile(path)) {
        if (auto* bitmap = dynamic_cast<LibraryData::LibraryBitmapData*>(item.get()))
            if (bitmap->Image && bitmap->Image->IsCreated() && bitmap->Palette) fuzzsupport::CheckPaletteCounts(*bitmap->Palette);
    }
    return 0;
}
