// A pattern library file "PatternLibrary.cpl" from outside: whatever was
// read before damage holds together and is written and read again alike.
#include "FuzzSupport.h"
#include "platform/File.h"
#include "style/core/PatternLibrary.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("PatternLibrary.cpl"));
    TPatternLibraryModel library;
    if (!library.LoadLibraryFile(path)) return 0;
    if (library.ImageCount() + library.ColorCount() != library.Count()) __builtin_trap();
    const QString again = fuzzsupport::ScratchDir() + QStringLiteral("/again.cpl");
    if (!library.SaveLibraryFile(again)) __builtin_trap();
    TPatternLibraryModel reread;
    if (!reread.LoadLibraryFile(again) || reread.Count() != library.Count()) __builtin_trap();
    return 0;
}
