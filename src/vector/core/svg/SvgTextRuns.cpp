// The texts of other programs' documents: a text element's characters in
// runs, each run a plain text object (kind 4) at its place. A run starts
// where a character is placed by an x, y, dx or dy (lines written as
// positioned tspans, characters placed one by one) and where the paint or
// font changes (a coloured or bold word); a run that follows on starts
// where the one before it ends. Hidden runs take their room unseen; runs
// not displayed, titles and descriptions take none.
#include "vector/core/svg/SvgWalker.h"

#include "vector/core/geometry/TextLayout.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/svg/SvgColour.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgTextBaseline.h"

#include <cmath>
#include <numbers>

namespace svgwalk {

namespace {

// Whether the element itself says that its text keeps its spaces: the CSS
// white-space property (its style, else its attribute) before xml:space, as
// SVG 2 has it; nothing when it says neither.
std::optional<bool> OwnSpacing(const TSvgNode& n) {
    TSvgDeclarations declarations;
    if (const QString* a = n.Attribute("white-space")) declarations.emplace_back(QStringLiteral("white-space"), *a);
    if (const QString* style = n.Attribute("style")) ReadSvgDeclarations(*style, declarations, nullptr);
    std::optional<bool> keeps;
    for (const auto& [name, value] : declarations) {
        if (name != QLatin1String("white-space")) continue;
        const QString v = value.trimmed().toLower();
        if (v == QLatin1String("pre") || v == QLatin1String("pre-wrap") || v == QLatin1String("break-spaces"))
            keeps = true;
        else if (v == QLatin1String("normal") || v == QLatin1String("nowrap") || v == QLatin1String("pre-line"))
            keeps = false;
    }
    if (keeps) return keeps;
    if (const QString* v = n.Attribute("xml:space")) return *v == QLatin1String("preserve");
    return std::nullopt;
}

// As the nearest element that says so: kept, every space stays, tabs and line
// ends becoming spaces; else runs of white space are one space and the ends
// of the whole text are trimmed.
bool KeepsSpaces(const TSvgNode& e) {
    for (const TSvgNode* n = &e; n; n = n->parent)
        if (const std::optional<bool> keeps = OwnSpacing(*n)) return *keeps;
    return false;
}

bool IsWhiteSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The elements inside a text that carry characters to draw.
bool CarriesCharacters(const TSvgNode& e) {
    for (const char* name : {"tspan", "a", "textPath", "altGlyph"})
        if (e.IsElement(name)) return true;
    return false;
}

// Runs of one paint and font draw as one text.
bool SameLook(const TSvgPaint& a, const TSvgPaint& b) {
    return a.fillColour == b.fillColour && a.FillCover() == b.FillCover() && a.fontSize == b.fontSize &&
           a.fontFamily == b.fontFamily && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.strikeOut == b.strikeOut && a.hidden == b.hidden;
}

// A character as drawn: the element it stands in, whether that keeps its
// spaces, and the place an element gives it.
struct TTextChar {
    QChar c;
    std::size_t element = 0;
    bool kept = false;
    std::optional<double> x, y, dx, dy;
};

// The characters of a text element and the paint of each element they stand in.
class TTextCharacters {
public:
    TTextCharacters(const TSvgStyleSheet& sheet, const TSvgViewport& viewport) : sheet_(sheet), viewport_(viewport) {}

    void Gather(const TSvgNode& e, const TSvgPaint& paint) {
        const std::size_t element = paints.size(), begin = chars.size();
        paints.push_back(paint);
        const bool kept = KeepsSpaces(e);
        for (const auto& c : e.children) {
            if (c->type != TSvgNode::Type::Element) {
                for (QChar ch : c->text) Add(ch, element, kept);
                continue;
            }
            if (!CarriesCharacters(*c)) continue;
            const TSvgPaint inner = SvgPaintOf(*c, paint, &sheet_, viewport_);
            if (!inner.notDrawn) Gather(*c, inner);
        }
        Place(e, begin);
    }
    // The trailing spaces of the whole text go, unless kept.
    void TrimEnd() {
        while (!chars.empty() && chars.back().c == u' ' && !chars.back().kept) chars.pop_back();
    }

    std::vector<TTextChar> chars;
    std::vector<TSvgPaint> paints;

private:
    void Add(QChar ch, std::size_t element, bool kept) {
        if (std::int64_t(chars.size()) >= svglimits::kMaxTextChars) return;
        if (IsWhiteSpace(ch)) {
            // A space after a space, or at the start, is one too many.
            if (!kept && (chars.empty() || chars.back().c == u' ')) return;
            ch = u' ';
        }
        chars.push_back({ch, element, kept, {}, {}, {}, {}});
    }
    // The element's lists of x, y, dx and dy place its characters from
    // `begin` on, one value each; an element inside that places a character
    // itself comes first.
    void Place(const TSvgNode& e, std::size_t begin) {
        const auto list = [&](const char* name, double percentOf) {
            const QString* v = e.Attribute(name);
            return v ? ReadSvgLengthList(*v, percentOf).value_or(std::vector<double>{}) : std::vector<double>{};
        };
        const struct {
            std::vector<double> values;
            std::optional<double> TTextChar::*field;
        } lists[] = {{list("x", viewport_.width), &TTextChar::x},
                     {list("y", viewport_.height), &TTextChar::y},
                     {list("dx", viewport_.width), &TTextChar::dx},
                     {list("dy", viewport_.height), &TTextChar::dy}};
        for (const auto& [values, field] : lists)
            for (std::size_t k = 0; k < values.size() && begin + k < chars.size(); ++k)
                if (!(chars[begin + k].*field)) chars[begin + k].*field = values[k];
    }

    const TSvgStyleSheet& sheet_;
    const TSvgViewport& viewport_;
};

} // namespace

void TWalk::Text(const TSvgNode& e, const TState& s) {
    TTextCharacters characters(sheet_, s.viewport);
    characters.Gather(e, s.paint);
    characters.TrimEnd();
    const std::vector<TTextChar>& chars = characters.chars;
    QPointF pen(0, 0);
    for (std::size_t i = 0; i < chars.size() && !Failed();) {
        const TTextChar& first = chars[i];
        pen = QPointF(first.x.value_or(pen.x()) + first.dx.value_or(0), first.y.value_or(pen.y()) + first.dy.value_or(0));
        const TSvgPaint& paint = characters.paints[first.element];
        QString run(first.c);
        std::size_t next = i + 1;
        for (; next < chars.size(); ++next) {
            const TTextChar& c = chars[next];
            if (c.x || c.y || c.dx || c.dy || !SameLook(characters.paints[c.element], paint)) break;
            run += c.c;
        }
        pen.rx() += AddTextRun(e, s, paint, run, chars[next - 1].kept, pen);
        i = next;
    }
}

// One run of a text at `local` in the text's user space; how far it
// advances there. A run of spaces, one hidden or in paint that covers
// nothing of the paper, takes its room and draws nothing.
double TWalk::AddTextRun(const TSvgNode& text, const TState& s, const TSvgPaint& p, QString run, bool kept,
                         QPointF local) {
    const double scale = std::sqrt(std::fabs(s.t.determinant()));
    const double height = p.fontSize * scale;
    const bool shown = !p.hidden && p.FillCover() > 0 && !(kept ? run : run.trimmed()).isEmpty();
    // A text whose place or size lies beyond the coordinate limit (or its
    // size beyond the font limit) is left out before any of them becomes an int.
    if (!WithinCoordinateLimit(height) || !FontHeightWithinLimit(std::int32_t(std::lround(height)))) {
        if (shown) ++beyondLimits_;
        return 0;
    }
    TLogFontW font{};
    font.lfHeight = std::int32_t(std::lround(height));
    font.lfWeight = p.bold ? 700 : 400;
    font.lfItalic = p.italic;
    font.lfUnderline = p.underline;
    font.lfStrikeOut = p.strikeOut;
    // The text's turn in tenths of a degree, counterclockwise on the screen.
    font.lfEscapement = std::int32_t(std::lround(-std::atan2(s.t.m12(), s.t.m11()) * 1800 / std::numbers::pi));
    const QString face = p.fontFamily.left(31);
    for (qsizetype i = 0; i < face.size(); ++i) font.lfFaceName[i] = face[i].unicode();
    const double advance = scale > 0 ? PlainTextAdvance(font, run) / scale : 0.0;
    // The spaces that end a run before a run placed anew show nothing.
    if (!kept)
        while (run.endsWith(u' ')) run.chop(1);
    if (!shown) return advance;
    const QPointF at = s.t.map(local);
    // A run whose start a viewport cuts off is left out.
    for (const TClip* c = s.clip; c; c = c->outer) {
        bool invertible = false;
        const QPointF clipped = c->toPage.inverted(&invertible).map(at);
        if (!invertible || !c->rect.contains(clipped)) return advance;
    }
    // Counted as a figure of one segment toward the document's points.
    if ((points_ += 4) > svglimits::kMaxPoints) {
        Fail(TSvgRefusal::TooManyPoints, QStringLiteral("too many points"));
        return advance;
    }
    auto o = std::make_unique<TVecData>(window_);
    o->Kind = 4;
    o->Text = run;
    o->Count = std::int32_t(run.size());
    o->PenColor = SvgColourOverPaper(p.fillColour, p.FillCover());
    o->Font = font;
    // y is the baseline; the object's top lies the font's descent below it,
    // in the text's own frame. The older export of ours wrote the top.
    const bool topAsY = ourExport_ && !text.Attribute(kSvgBaselineMark);
    const QPointF top = topAsY || !(scale > 0) ? at : s.t.map(local + QPointF(0, SvgBaselineRise(o->Font) / scale));
    const double right = top.x() + 0.6 * height * double(run.size()), bottom = top.y() + height;
    for (double v : {top.x(), top.y(), right, bottom})
        if (!WithinCoordinateLimit(v)) return advance;
    const std::int32_t left = std::int32_t(std::lround(top.x())), upper = std::int32_t(std::lround(top.y()));
    o->Bounds = {left, upper, std::int32_t(left + 0.6 * o->Font.lfHeight * o->Count), upper + o->Font.lfHeight};
    out_.push_back(std::move(o));
    return advance;
}

} // namespace svgwalk
