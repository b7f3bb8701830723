#include "vector/core/svg/SvgExportWeight.h"

#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgTextCut.h"
#include "vector/core/svg/SvgWriter.h"

#include <algorithm>

namespace {

using namespace svglimits;

// A path writes three points a segment; a polygon one point a vertex, which
// is read as a line, a segment of its own.
std::int64_t OutlineWeight(const TVecData& o) {
    const std::int64_t held = std::int64_t(o.PathPointsHeld());
    const std::int64_t segments = o.Kind == 0 ? std::min<std::int64_t>(held, std::int64_t(o.Count) + 1) : held / 3;
    return segments * kSegmentWeight;
}

// A plain text is one string, but for each run of its line breaks, which is
// written in a run of its own; of a long text only what the export keeps.
std::int64_t PlainTextWeight(const TVecData& o) {
    const QStringView kept = QStringView(o.Text).left(SvgTextKeptUnits(o.Text));
    const auto breaks = std::count_if(kept.begin(), kept.end(), [](QChar c) { return c == u'\r' || c == u'\n'; });
    return (kept.size() + kPlainCharactersPerWeight - 1) / kPlainCharactersPerWeight +
           std::int64_t(breaks) * kElementWeight;
}

// A text box writes a run of its own for each line and each run of one
// style (those of the characters a long text is cut after counted too).
std::int64_t TextBoxWeight(const TVecData& o) {
    if (!o.Lines) return 0;
    const std::int64_t characters = std::min<std::int64_t>(o.Lines->GetCharCount(), kMaxTextChars);
    return characters * kBoxCharacterWeight +
           (std::int64_t(o.Lines->GetLineCount()) + SvgStyleRuns(*o.Lines)) * kElementWeight;
}

// Its definitions and its element, and a stop for each colour.
std::int64_t GradientWeight(std::size_t colours) {
    return 2 * kElementWeight + std::int64_t(colours) * kColourWeight;
}

// The object's own elements, without its children.
std::int64_t OwnWeight(const TVecData& o) {
    std::int64_t w = kElementWeight;
    if (o.Kind == 0 || o.Kind == 1) w += OutlineWeight(o);
    else if (o.Kind == 4) w += PlainTextWeight(o);
    else if (o.Kind == 5) w += TextBoxWeight(o);
    if (o.Gradient) w += GradientWeight(o.GradientColors.size());
    if (o.PenGradient) w += GradientWeight(o.PenGradient->Colors.size());
    // The pattern group, its pattern and its picture, and the pictures made
    // of it as it is read.
    if (o.PatternFill) w += 5 * kElementWeight;
    return w;
}

} // namespace

std::int64_t SvgExportWeight(const TVecData& o) {
    std::int64_t w = OwnWeight(o);
    if ((o.Kind == 0 || o.Kind == 1) && o.Children)
        for (const auto& child : *o.Children)
            if (child) w += 2 * OwnWeight(*child);
    return w;
}
