// The texts of other programs' documents: a text element's characters in
// runs, each run a plain text object (kind 4) at its place. A run starts
// where a character is placed by an x, y, dx or dy (lines written as
// positioned tspans, characters placed one by one) and where the paint or
// font changes (a coloured or bold word); a run that follows on starts
// where the one before it ends. A character placed by an x where the run
// before it reaches anyway (a converter's text, every character placed)
// follows on in its run. Each chunk (its runs from one character placed by
// an x or y to the next) stands at its x by its anchor: starting there,
// centred on it or ending there. Hidden runs take their room unseen; runs
// not displayed, titles and descriptions take none. Characters are code
// points: a character beyond the 16-bit range is one character of its text.
// A plain text of our own export is read back as it was written.
#include "vector/core/svg/SvgWalker.h"

#include "vector/core/geometry/TextLayout.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/svg/SvgColour.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgTextBaseline.h"
#include "vector/core/svg/SvgTextCut.h"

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

bool IsWhiteSpace(char32_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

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

void AppendCodePoint(QString& s, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        s += QChar(QChar::highSurrogate(c));
        s += QChar(QChar::lowSurrogate(c));
    } else {
        s += QChar(char16_t(c));
    }
}

// A character as drawn: its code point, the element it stands in, whether
// that keeps its spaces, and the place an element gives it.
struct TTextChar {
    char32_t c = 0;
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
                AddAll(c->text, element, kept);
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
    // Characters beyond the limit of one text were left out.
    bool cut = false;

private:
    // A surrogate pair is one character; a lone half stands as it is (no
    // writer keeps it).
    void AddAll(const QString& text, std::size_t element, bool kept) {
        for (qsizetype k = 0; k < text.size(); ++k) {
            char32_t c = text[k].unicode();
            if (text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[k], text[k + 1]);
                ++k;
            }
            Add(c, element, kept);
        }
    }
    void Add(char32_t ch, std::size_t element, bool kept) {
        if (std::int64_t(chars.size()) >= svglimits::kMaxTextChars) {
            cut = true;
            return;
        }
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

// The font a run of this paint is drawn in under the text's transform `t`.
TLogFontW RunFont(const TSvgPaint& p, const QTransform& t) {
    const double scale = std::sqrt(std::fabs(t.determinant()));
    TLogFontW font{};
    font.lfHeight = std::int32_t(std::lround(p.fontSize * scale));
    font.lfWeight = p.bold ? 700 : 400;
    font.lfItalic = p.italic;
    font.lfUnderline = p.underline;
    font.lfStrikeOut = p.strikeOut;
    // The text's turn in tenths of a degree, counterclockwise on the screen.
    font.lfEscapement = std::int32_t(std::lround(-std::atan2(t.m12(), t.m11()) * 1800 / std::numbers::pi));
    const QString face = p.fontFamily.left(31);
    for (qsizetype i = 0; i < face.size(); ++i) font.lfFaceName[i] = face[i].unicode();
    return font;
}

// Whether a run of this size can be drawn: its size within the coordinate
// and font limits, checked before it becomes an int.
bool RunFontWithinLimits(const TSvgPaint& p, const QTransform& t) {
    const double height = p.fontSize * std::sqrt(std::fabs(t.determinant()));
    return WithinCoordinateLimit(height) && FontHeightWithinLimit(std::int32_t(std::lround(height)));
}

// A character placed by an x where the run before it reaches by the
// advances of its characters, within this share of the font's size,
// follows on in the run.
constexpr double kAgreeingAdvance = 0.05;

// A run of characters drawn as one text, at its place in the text's user space.
struct TTextRun {
    QString text;
    std::size_t element = 0;  // the element of its first character, whose paint it takes
    bool kept = false;        // whether its last character keeps its spaces
    QPointF at;
    double advance = 0;       // how far it advances, in user units
};

// The runs of a text's characters and where each stands, its chunk anchored.
class TTextLayout {
public:
    TTextLayout(const std::vector<TTextChar>& chars, const std::vector<TSvgPaint>& paints, const QTransform& t)
        : paints_(paints), t_(t), scale_(std::sqrt(std::fabs(t.determinant()))) {
        for (const TTextChar& c : chars) Take(c);
        EndChunk();
    }
    std::vector<TTextRun> runs;

private:
    void Take(const TTextChar& c) {
        const TSvgPaint& paint = paints_[c.element];
        if (!runs.empty() && FollowsOn(c, paint)) {
            AppendCodePoint(runs.back().text, c.c);
            runs.back().kept = c.kept;
            return;
        }
        if (!runs.empty()) pen_.rx() += EndRun();
        // The text's first character starts a chunk, placed or not.
        if (c.x || c.y || runs.empty()) {
            EndChunk();
            anchor_ = paint.anchor;
        }
        pen_ = QPointF(c.x.value_or(pen_.x()) + c.dx.value_or(0), c.y.value_or(pen_.y()) + c.dy.value_or(0));
        runs.push_back({QString(), c.element, c.kept, pen_, 0.0});
        AppendCodePoint(runs.back().text, c.c);
        measured_ = 0;
        reach_ = pen_.x();
    }
    // The character continues the run: it is placed by nothing but, at
    // most, an x and a y where the run reaches anyway, in the run's look,
    // in a chunk that starts where it is placed.
    bool FollowsOn(const TTextChar& c, const TSvgPaint& paint) {
        const TTextRun& run = runs.back();
        if (c.dx || c.dy || !SameLook(paints_[run.element], paint)) return false;
        if (!c.x && !c.y) return true;
        if (!c.x || anchor_ != TSvgPaint::TAnchor::Start || paint.anchor != TSvgPaint::TAnchor::Start) return false;
        if (c.y && std::fabs(*c.y - run.at.y()) > 1e-9 * std::max(1.0, std::fabs(*c.y))) return false;
        reach_ += Advance(run.element, QStringView(run.text).mid(measured_).toString());
        measured_ = run.text.size();
        return std::fabs(*c.x - reach_) <= kAgreeingAdvance * paint.fontSize;
    }
    // How far a text of the element's paint advances in user units; a run
    // too large to draw takes no room.
    double Advance(std::size_t element, const QString& text) {
        const TSvgPaint& p = paints_[element];
        if (!(scale_ > 0) || !RunFontWithinLimits(p, t_)) return 0.0;
        return advances_.Of(RunFont(p, t_), text) / scale_;
    }
    double EndRun() {
        TTextRun& run = runs.back();
        run.advance = Advance(run.element, run.text);
        return run.advance;
    }
    // The runs since the chunk began stand by its anchor.
    void EndChunk() {
        if (runs.empty() || chunkStart_ >= runs.size()) return;
        if (runs.back().advance == 0) EndRun();
        double width = 0;
        for (std::size_t i = chunkStart_; i < runs.size(); ++i) width += runs[i].advance;
        const double shift = anchor_ == TSvgPaint::TAnchor::Middle ? -width / 2
                             : anchor_ == TSvgPaint::TAnchor::End  ? -width
                                                                   : 0.0;
        for (std::size_t i = chunkStart_; i < runs.size(); ++i) runs[i].at.rx() += shift;
        chunkStart_ = runs.size();
    }

    const std::vector<TSvgPaint>& paints_;
    const QTransform& t_;
    const double scale_;
    TPlainTextAdvances advances_;
    QPointF pen_{0, 0};
    TSvgPaint::TAnchor anchor_ = TSvgPaint::TAnchor::Start;
    std::size_t chunkStart_ = 0;
    // The x the current run reaches with its first `measured_` characters.
    double reach_ = 0;
    qsizetype measured_ = 0;
};

// Whether a run shows: in paint that covers some of the paper, not hidden,
// not blank (spaces that are not kept show nothing).
// Whether the characters show: spaces alone show nothing, unless kept.
bool CharactersShow(const QString& text, bool kept) { return !(kept ? text : text.trimmed()).isEmpty(); }

bool RunShows(const TSvgPaint& p, const TTextRun& run) {
    return !p.hidden && p.FillCover() > 0 && CharactersShow(run.text, run.kept);
}

} // namespace

// A plain text of our own export: its characters as they stand, in the
// order written, every tab and line break (in runs of their own, or, as
// older exports wrote them, ending the tspan of each line) included, one
// text at the text's place.
void TWalk::OwnPlainText(const TSvgNode& e, const TState& s) {
    QString text;
    for (const auto& c : e.children) {
        if (c->type != TSvgNode::Type::Element) text += c->text;
        else if (c->IsElement("tspan"))
            for (const auto& t : c->children)
                if (t->type != TSvgNode::Type::Element) text += t->text;
    }
    if (const qsizetype kept = SvgTextKeptUnits(text); kept < text.size()) {
        readOtherwise_.Add(TSvgReadOtherwise::TextsCut);
        text.truncate(kept);
    }
    const TTextRun run{text, 0, true, QPointF(SvgLengthOr(e, "x", 0, s.viewport.width),
                                              SvgLengthOr(e, "y", 0, s.viewport.height)), 0.0};
    if (!RunShows(s.paint, run) || !RoomFor(1, text.size())) return;
    AddTextRun(e, s, s.paint, text, true, run.at);
}

void TWalk::Text(const TSvgNode& e, const TState& s) {
    if (ourExport_ && e.Attribute(kSvgBaselineMark)) return OwnPlainText(e, s);
    TTextCharacters characters(sheet_, s.viewport);
    characters.Gather(e, s.paint);
    characters.TrimEnd();
    if (characters.cut) readOtherwise_.Add(TSvgReadOtherwise::TextsCut);
    const TTextLayout layout(characters.chars, characters.paints, s.t);
    // Counted before any of its objects is made.
    std::int64_t shown = 0, shownCharacters = 0;
    for (const TTextRun& run : layout.runs)
        if (RunShows(characters.paints[run.element], run)) ++shown, shownCharacters += run.text.size();
    if (!RoomFor(shown, shownCharacters)) return;
    for (const TTextRun& run : layout.runs) {
        if (Failed()) return;
        const TSvgPaint& paint = characters.paints[run.element];
        if (RunShows(paint, run)) AddTextRun(e, s, paint, run.text, run.kept, run.at);
    }
}

// One run of a text at `local` in the text's user space.
void TWalk::AddTextRun(const TSvgNode& text, const TState& s, const TSvgPaint& p, QString run, bool kept,
                       QPointF local) {
    // A text whose place or size lies beyond the coordinate limit (or its
    // size beyond the font limit) is left out before any of them becomes an int.
    if (!RunFontWithinLimits(p, s.t)) {
        ++beyondLimits_;
        return;
    }
    const double scale = std::sqrt(std::fabs(s.t.determinant()));
    const TLogFontW font = RunFont(p, s.t);
    // Characters no writer can write are left out, as every reader leaves
    // them out; a run of nothing else shows nothing.
    run = XmlCharactersOnly(run);
    // The spaces that end a run before a run placed anew show nothing.
    if (!kept)
        while (run.endsWith(u' ')) run.chop(1);
    if (!CharactersShow(run, kept)) return;
    const QPointF at = s.t.map(local);
    // A run whose start a viewport cuts off is left out.
    for (const TClip* c = s.clip; c; c = c->outer) {
        bool invertible = false;
        const QPointF clipped = c->toPage.inverted(&invertible).map(at);
        if (!invertible || !c->rect.contains(clipped)) return;
    }
    // Counted as a figure of one segment toward the document's points.
    if ((points_ += 4) > svglimits::kMaxPoints) {
        Fail(TSvgRefusal::TooManyPoints, QStringLiteral("too many points"));
        return;
    }
    auto o = std::make_unique<TVecData>(window_);
    o->Kind = 4;
    o->Text = run;
    o->Count = std::int32_t(run.size());
    o->PenColor = SvgColourOverPaper(p.fillColour, p.FillCover());
    o->Font = font;
    // Held to the values every other object of the document is held to.
    if (!HoldObjectToValueLimits(*o)) {
        ++beyondLimits_;
        return;
    }
    // y is the baseline; the object's top lies the font's descent below it,
    // in the text's own frame. The older export of ours wrote the top.
    const bool topAsY = ourExport_ && !text.Attribute(kSvgBaselineMark);
    const QPointF top = topAsY || !(scale > 0) ? at : s.t.map(local + QPointF(0, SvgBaselineRise(o->Font) / scale));
    // A text that starts beyond the coordinate limit is left out; the box
    // its characters are reckoned to take is held to the limit, as every
    // reader holds a box made from measures.
    if (!WithinCoordinateLimit(top.x()) || !WithinCoordinateLimit(top.y())) {
        ++beyondLimits_;
        return;
    }
    const std::int32_t left = std::int32_t(std::lround(top.x())), upper = std::int32_t(std::lround(top.y()));
    o->Bounds = {left, upper, ClampToCoordinateLimit(left + 0.6 * o->Font.lfHeight * o->Count),
                 ClampToCoordinateLimit(double(upper) + o->Font.lfHeight)};
    out_.push_back(std::move(o));
}

// Room for more objects holding more characters of text; the document is
// refused when it asks for more than the limits.
bool TWalk::RoomFor(std::int64_t objects, std::int64_t characters) {
    if (objectsMade_ + objects > svglimits::kMaxObjects)
        return Fail(TSvgRefusal::TooManyObjects, QStringLiteral("too many objects"));
    if (charactersMade_ + characters > svglimits::kMaxTextCharacters)
        return Fail(TSvgRefusal::TooManyCharacters, QStringLiteral("too many characters"));
    objectsMade_ += objects;
    charactersMade_ += characters;
    return true;
}

} // namespace svgwalk
