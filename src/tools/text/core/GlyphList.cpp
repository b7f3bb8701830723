#include "tools/text/core/GlyphList.h"

#include <algorithm>

TGlyphList FreshGlyphList(const QString& text) {
    TGlyphList list(std::size_t(text.size()));
    for (qsizetype p = 0; p < text.size(); ++p) {
        list[std::size_t(p)].Code = text.at(p).unicode();
        list[std::size_t(p)].Position = int(p) + 1;
    }
    return list;
}

namespace {
void TakeBitmap(TTextGlyph& to, TTextGlyph& from) {
    to.Metrics = from.Metrics;
    to.Bits = std::move(from.Bits);
    to.Rendered = from.Rendered;
    from.Bits.clear();
    from.Rendered = false;
}
} // namespace

TGlyphList ReuseGlyphList(const QString& text, TGlyphList& old, int oldCaret, int caret) {
    TGlyphList list = FreshGlyphList(text);
    const int m = std::min(oldCaret, caret);
    // Front: the same characters in front of the change keep their bitmaps.
    std::size_t f = 0;
    for (; f < old.size() && f < list.size(); ++f) {
        TTextGlyph& was = old[f];
        if (was.Position > m || was.Code != list[f].Code)
            break;
        TakeBitmap(list[f], was);
        list[f].Color = was.Color;
    }
    if (list.empty() || old.empty() || list.size() - 1 <= f)
        return list;
    // Back: paired from the end; colours survive every matching pair, bitmaps
    // only in the unchanged tail.
    const int lastOld = old.back().Position, lastNew = list.back().Position;
    const int tailFrom = lastOld - (lastNew - caret);
    for (std::ptrdiff_t j = std::ptrdiff_t(list.size()) - 1, k = std::ptrdiff_t(old.size()) - 1;
         k >= std::ptrdiff_t(f) && j >= 0; --j, --k) {
        TTextGlyph& was = old[std::size_t(k)];
        TTextGlyph& now = list[std::size_t(j)];
        if (was.Code != now.Code)
            continue;
        now.Color = was.Color;
        // A record that already has a bitmap (from the front) keeps it.
        if (was.Position > tailFrom && was.Rendered && !now.Rendered)
            TakeBitmap(now, was);
    }
    return list;
}
