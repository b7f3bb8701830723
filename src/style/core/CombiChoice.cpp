#include "style/core/CombiChoice.h"

#include <algorithm>

namespace combi {

QStringList TCombiChoice::ChosenFiles() const {
    QStringList paths;
    for (const TChosenFile& f : chosen_) paths << f.path;
    return paths;
}

bool TCombiChoice::IsChosen(const QString& path) const {
    return std::any_of(chosen_.begin(), chosen_.end(), [&](const TChosenFile& f) { return f.path == path; });
}

bool TCombiChoice::UpdateFileList(bool add, const QString& path, TCombiPart part, int type) {
    const auto at = std::find_if(chosen_.begin(), chosen_.end(), [&](const TChosenFile& f) { return f.path == path; });
    if (add) {
        if (at != chosen_.end()) return false;
        chosen_.push_back({path, part, type});
        return true;
    }
    if (at == chosen_.end()) return false;
    chosen_.erase(at);
    return true;
}

void TCombiChoice::DropPart(TCombiPart part) {
    std::erase_if(chosen_, [part](const TChosenFile& f) { return f.part == part; });
}

void TCombiChoice::ClearSlot(int slot) {
    if (slot < 0 || slot >= kPartSlots) return;
    const auto s = std::size_t(slot);
    PartTypeSets[s].reset();
    CellMarks[s].fill(false);
    CellSelCounts[s].fill(0);
    for (TFileBits& bits : FileSels[s]) bits.reset();
}

void TCombiChoice::ClearWholeStyles() {
    WholeStyleSels.fill(false);
    WholeStyleShown.fill(0);
    WholeStyleCount = 0;
}

void TCombiChoice::ClearAll() {
    for (int slot = 0; slot < kPartSlots; ++slot) ClearSlot(slot);
    ClearWholeStyles();
    chosen_.clear();
    saved_.clear();
    OpenSelCount = 0;
    OpenFileSel.reset();
}

int TCombiChoice::CountWholeStyles() const {
    return int(std::count(WholeStyleSels.begin(), WholeStyleSels.end(), true));
}

int TCombiChoice::SlotTotal(int slot) const {
    if (slot < 0 || slot >= kPartSlots) return 0;
    int total = 0;
    for (int count : CellSelCounts[std::size_t(slot)]) total += count;
    return total;
}

void TCombiChoice::BeginDetail(int slot, int type) {
    OpenSlot = slot;
    OpenType = type;
    const bool row = slot >= 0 && slot < kPartSlots && HasTypeRow(type);
    OpenSelCount = row ? CellSelCounts[std::size_t(slot)][std::size_t(type)] : 0;
    OpenFileSel = row ? FileSels[std::size_t(slot)][std::size_t(type)] : TFileBits{};
    saved_ = chosen_;
}

void TCombiChoice::RestoreDetail() {
    if (OpenSlot >= 0 && OpenSlot < kPartSlots && HasTypeRow(OpenType)) {
        CellSelCounts[std::size_t(OpenSlot)][std::size_t(OpenType)] = OpenSelCount;
        FileSels[std::size_t(OpenSlot)][std::size_t(OpenType)] = OpenFileSel;
    }
    chosen_ = saved_;
}

void TCombiChoice::ForgetDetail() {
    OpenSelCount = 0;
    OpenFileSel.reset();
}

TCombiSelection TCombiChoice::Selection(int category, bool top, int kind, bool fromIllust,
                                        const TCombiFolders& folders) const {
    TCombiSelection s;
    s.category = category;
    s.top = top;
    s.kind = kind;
    s.fromIllust = fromIllust;
    s.folders = folders;
    for (const TChosenFile& f : chosen_)
        if (f.part >= cpWhole && f.part <= cpBottomBelt) s.files[std::size_t(f.part)] << f.path;
    s.partTypes = PartTypeSets;
    return s;
}

int CombinationEstimate(const TCombiChoice& choice, int activeGrid, bool top, const std::array<bool, 3>& illustParts) {
    int factors[3] = {activeGrid == 1, activeGrid == 2, activeGrid == 3};
    const int used = top ? 3 : 2;
    for (int i = 0; i < used; ++i)
        if (illustParts[std::size_t(i)]) ++factors[i];
    const int firstSlot = top ? 0 : 3;
    for (int i = 0; i < used; ++i) factors[i] += choice.SlotTotal(firstSlot + i);
    int& a = factors[0];
    int& b = factors[1];
    int& c = factors[2];
    if (top) {
        if (a <= 0 && choice.WholeStyleCount <= 0) a = 1;
        if (c <= 0) c = 1;
    } else {
        if (a <= 0) a = 1;
        c = 1;
    }
    if (b <= 0) b = 1;
    // In 64 bits: the counts of a hostile choice cannot wrap the product.
    const std::int64_t n = std::int64_t(a + choice.WholeStyleCount) * b * c + 50;
    return int(std::min<std::int64_t>(n, std::int64_t(kCombinationLimit) * 1000));
}

} // namespace combi
