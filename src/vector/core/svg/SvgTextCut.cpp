/*
 * Plain texts are measured for the cut in UTF-16 units, while boxes have the lines of a copy
 * trimmed, made only once SvgCutsText finds the box over the limit.
 */
#include "vector/core/svg/SvgTextCut.h"

#include "vector/core/geometry/TextLayout.h"
#include "vector/core/svg/SvgLimits.h"

#include <algorithm>
#include <new>

qsizetype SvgTextKeptUnits(QStringView text) {
    qsizetype units = 0;
    // A lone surrogate half counts as one character, and a cut never splits a pair.
    for (std::int64_t characters = 0; units < text.size() && characters < svglimits::kMaxTextChars; ++characters)
        units += text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate() ? 2 : 1;
    return units;
}

bool SvgCutsText(const TVecData& o) {
    if (o.Kind == 4) return SvgTextKeptUnits(o.Text) < o.Text.size();
    return o.Kind == 5 && o.Lines && o.Lines->GetCharCount() > svglimits::kMaxTextChars;
}

std::unique_ptr<TVecData> SvgTextBoxCut(const TVecData& box) {
    if (box.Kind != 5 || !SvgCutsText(box)) return nullptr;
    auto cut = std::make_unique<TVecData>(box.WindowNumber);
    if (!cut->Copy(box)) throw std::bad_alloc();
    auto& lines = cut->Lines->LineList;
    std::int64_t left = svglimits::kMaxTextChars;
    std::size_t kept = 0;
    for (; kept < lines.size() && left > 0; ++kept) {
        auto& items = lines[kept]->Items;
        // With 5 left, lines of 3 and 4 items keep 3 and 2, which ends the loop.
        if (std::int64_t(items.size()) > left) items.resize(std::size_t(left));
        left -= std::int64_t(items.size());
    }
    // A line break among the last characters kept opens the line after it, as in the box.
    if (kept > 0 && kept < lines.size() && !lines[kept - 1]->Items.empty() &&
        IsLineBreak(*lines[kept - 1]->Items.back())) {
        // The line stays but empty, as the limit is already used up.
        lines[kept]->Items.clear();
        ++kept;
    }
    lines.resize(kept);
    // Set first, since the caret and selection are clamped to it.
    cut->Count = cut->Lines->GetCharCount();
    cut->CaretIndex = std::min(cut->CaretIndex, cut->Count);
    cut->TextIndex2 = std::min(cut->TextIndex2, cut->Count);
    return cut;
}
