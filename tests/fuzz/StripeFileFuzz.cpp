// A stripe file (.stp) from outside, read into an 8-bit design (its colours
// merged into the design's palette) and into a full-colour one. A refused
// file leaves the lists and the palette as they were; what is read saves and
// reads back to the same stripes, and its pattern is made as the designer
// makes it for a design of 2,000 x 2,000 pixels.
#include "FuzzSupport.h"
#include "colour/core/Palette.h"
#include "textile/core/StripeFile.h"
#include "textile/core/StripePattern.h"

#include <cstddef>
#include <cstdint>

namespace {

bool SameStripes(const TStripeLists& a, const TStripeLists& b) {
    for (int d = 0; d < 2; ++d) {
        if (a.List[std::size_t(d)].size() != b.List[std::size_t(d)].size()) return false;
        for (std::size_t i = 0; i < a.List[std::size_t(d)].size(); ++i) {
            const TStripeItem& x = a.List[std::size_t(d)][i];
            const TStripeItem& y = b.List[std::size_t(d)][i];
            if (x.Length != y.Length || x.Repetition != y.Repetition || x.Method != y.Method || x.Red != y.Red ||
                x.Green != y.Green || x.Blue != y.Blue)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("stripes.stp"));
    for (int bits : {8, 24}) {
        TPalette palette;
        palette.SetUseColor(200);
        TStripeLists lists;
        lists.List[1].push_back(TStripeItem{});
        TStripeFileReading how;
        how.BitsPerPixel = bits;
        how.Palette = &palette;
        const std::uint32_t code = ReadStripeFile(path, lists, how);
        if (code != 0) {
            if (lists.List[1].size() != 1 || !lists.List[0].empty() || palette.GetUseColor() != 200) __builtin_trap();
            continue;
        }
        if (bits == 8 && palette.GetUseColor() > 251) __builtin_trap();
        if (lists.List[0].size() > std::size_t(kStripeGridRows) || lists.List[1].size() > std::size_t(kStripeGridRows)) __builtin_trap();
        TStripeMaking making;
        making.BitsPerPixel = bits;
        making.Palette = &palette;
        making.Mix = mixMixture;
        making.MaxPixels = std::int64_t(2000) * 2000;
        const TStripeMade made = MakeStripePattern(lists, making);
        if (std::int64_t(made.Pattern.Width) * made.Pattern.Height > making.MaxPixels) __builtin_trap();
        if (bits != 24) continue;
        const QString again = fuzzsupport::ScratchDir() + QStringLiteral("/again.stp");
        TStripeFileSaving save;
        save.Palette = &palette;
        save.BitsPerPixel = 24;
        if (WriteStripeFile(again, lists, save) != 0) __builtin_trap();
        TStripeLists reread;
        TStripeFileReading back;
        back.BitsPerPixel = 24;
        if (ReadStripeFile(again, reread, back) != 0 || !SameStripes(lists, reread)) __builtin_trap();
    }
    return 0;
}
