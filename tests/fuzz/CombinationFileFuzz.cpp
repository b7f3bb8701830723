// A style combination file (.scf) from outside: a file that is read holds
// together and is written and read again alike; a refused one leaves the
// caller's library and set as they were.
#include "FuzzSupport.h"
#include "style/core/CombinationFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.scf"));
    TPatternLibraryModel library;
    combi::TCombinationSet set;
    if (combi::ReadCombinationFile(path, library, set) != 0) {
        if (library.Count() != 0 || !set.cells.empty() || !set.style.objects.empty()) __builtin_trap();
        return 0;
    }
    if (library.ImageCount() + library.ColorCount() > library.Count()) __builtin_trap();
    const QString again = fuzzsupport::ScratchDir() + QStringLiteral("/again.scf");
    if (combi::WriteCombinationFile(again, library, set) != 0) __builtin_trap();
    TPatternLibraryModel rereadLibrary;
    combi::TCombinationSet reread;
    if (combi::ReadCombinationFile(again, rereadLibrary, reread) != 0 || reread.cells.size() != set.cells.size() ||
        reread.style.objects.size() != set.style.objects.size())
        __builtin_trap();
    return 0;
}
