// A vector clipboard block from another program or a damaged clipboard:
// refused whole or read into objects that hold together, which our writer
// then writes again.
#include "FuzzSupport.h"
#include "vector/core/files/VecClipBlock.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QByteArray block(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const bool mirror : {false, true}) {
        TVecDataList read;
        const vecclip::TReadResult result = vecclip::Read(block, 3, mirror, read);
        if (result != vecclip::TReadResult::Ok && !read.empty()) __builtin_trap();
        for (const auto& o : read) {
            if (!o || o->WindowNumber != 3 || !o->Selected) __builtin_trap();
            if ((o->Kind == 0 || o->Kind == 1) && std::int64_t(o->Points.size()) != TVecData::PathPointCount(o->Count))
                __builtin_trap();
        }
        if (result == vecclip::TReadResult::Ok) (void)vecclip::Write(read, false);
    }
    return 0;
}
