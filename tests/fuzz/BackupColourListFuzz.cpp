// The workshop's backup colour lists (.tmp text files) from outside: every
// colour read is a colour value, and the list never holds more colours than
// the text has lines of three numbers.
#include "FuzzSupport.h"

#include "tools/grouping/core/BackupColourList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20)) return 0;
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("backup.tmp"));
    std::vector<TListColour> colours;
    loadBackupColorList(colours, path);
    if (colours.size() > size / 6 + 1) __builtin_trap();
    for (TListColour c : colours)
        if (c > 0xFFFFFF) __builtin_trap();
    return 0;
}
