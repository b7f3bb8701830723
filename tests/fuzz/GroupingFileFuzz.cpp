// Grouping files (.ngf) of the workshop from outside: a file that is refused
// must leave the contents it was read into as they were; one that is read
// holds three images of one size.
#include "FuzzSupport.h"

#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "tools/grouping/core/GroupingFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (4u << 20)) return 0;
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.ngf"));
    platform::TFile file(path, platform::TFileMode::Read);
    TGroupingFileContents contents;
    contents.GroupingColours = {0x123456};
    if (!ReadGroupingFile(file, contents)) {
        if (contents.Original || contents.GroupingColours.size() != 1) __builtin_trap();
        return 0;
    }
    if (!contents.Original || !contents.Work || !contents.Source) __builtin_trap();
    if (contents.Work->Width != contents.Original->Width || contents.Source->Height != contents.Original->Height)
        __builtin_trap();
    for (TListColour c : contents.ColoursInImage)
        if (c > 0xFFFFFF) __builtin_trap();
    return 0;
}
