// A style combination file (.scf) from outside: a file that is read holds
// together, is written and read again alike, and its style and cells draw
// as the combination window draws them when it opens the file (each cell
// with its own patterns and colours, fitted into a cell's picture, and its
// small images); a refused one leaves the caller's library and set as they were.
#include "FuzzSupport.h"
#include "style/core/CombinationCells.h"
#include "style/core/CombinationFile.h"

#include <cstddef>
#include <cstdint>

namespace {

void DrawAsOpened(TVecDataList& objects, const TPatternLibraryModel& library)
{
    for (const combi::TSmallImage& small : combi::PickArrangement(objects, library, {}, {}))
        (void)combi::SmallImagePicture(small);
    const combi::TCellFit fit = combi::FitCell(objects, 232, 300, 0.0);
    (void)combi::RenderCell(objects, fit);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::StartGuiApplication();  // texts are drawn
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
    DrawAsOpened(set.style.objects, library);
    for (combi::TCombinationStyle& cell : set.cells) DrawAsOpened(cell.objects, library);
    return 0;
}
