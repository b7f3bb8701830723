#include "vector/core/svg/SvgWalk.h"

#include "image/SelvanBitmap.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/geometry/FigureClip.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/svg/SvgColour.h"
#include "vector/core/svg/SvgGradient.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgPathData.h"
#include "vector/core/svg/SvgShapes.h"
#include "vector/core/svg/SvgStroke.h"
#include "vector/core/svg/SvgText.h"
#include "vector/core/svg/SvgWalker.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace svgwalk {

namespace {

// Forwards outlines through the element's transform.
class TTransformSink : public TPathSink {
public:
    TTransformSink(TPathSink& to, const QTransform& t) : to_(to), t_(t) {}
    void MoveTo(tagDPOINT p) override { to_.MoveTo(Map(p)); }
    void LineTo(tagDPOINT p) override { to_.LineTo(Map(p)); }
    void CurveTo(tagDPOINT a, tagDPOINT b, tagDPOINT c) override { to_.CurveTo(Map(a), Map(b), Map(c)); }
    void ClosePath() override { to_.ClosePath(); }

private:
    tagDPOINT Map(tagDPOINT p) const { return tagDPOINT(t_.map(p.ToPointF())); }
    TPathSink& to_;
    const QTransform& t_;
};

// The dash lengths as a dash style in multiples of the pen width.
void SetDashes(TVecData& o, const std::vector<double>& d) {
    if (d.empty() || o.PenWidth <= 0 || d.size() > 6) return;
    const double w = o.PenWidth;
    const auto is = [&](std::initializer_list<double> m) {
        if (m.size() != d.size()) return false;
        std::size_t i = 0;
        for (double f : m)
            if (std::fabs(d[i++] - f * w) > 1e-9 * std::max(1.0, w)) return false;
        return true;
    };
    if (is({3, 1})) o.DashStyle = 1;
    else if (is({1, 1})) o.DashStyle = 2;
    else if (is({3, 1, 1, 1})) o.DashStyle = 3;
    else if (is({3, 1, 1, 1, 1, 1})) o.DashStyle = 4;
    else {
        o.DashStyle = 5;
        o.UserDash[0] = double(d.size());
        for (std::size_t i = 0; i < d.size(); ++i) o.UserDash[i + 1] = d[i] / w;
    }
}

std::unique_ptr<TVecData> PathObject(std::int32_t window, TSinkSubpath&& figure, const TSvgPaint& p) {
    auto o = std::make_unique<TVecData>(window);
    o->FillColor = SvgColourOverPaper(p.fillColour, p.FillCover());
    o->Winding = p.nonZero;
    o->Kind = 1;
    o->Count = figure.SegmentCount();
    o->Points = std::move(figure.Points);
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->Closed = figure.Closed;
    return o;
}

std::vector<TSinkSubpath> Mapped(std::vector<TSinkSubpath> figures, const QTransform& t) {
    for (TSinkSubpath& f : figures)
        for (tagDPOINT& p : f.Points) p = tagDPOINT(t.map(p.ToPointF()));
    return figures;
}

bool Inside(const std::vector<TSinkSubpath>& figures, const QRectF& r) {
    for (const TSinkSubpath& f : figures)
        for (const tagDPOINT& p : f.Points)
            if (!(p.x >= r.left() && p.x <= r.right() && p.y >= r.top() && p.y <= r.bottom())) return false;
    return true;
}

// The figures as the clips around them leave them; `cut` when any was cut.
std::vector<TSinkSubpath> Clipped(std::vector<TSinkSubpath> figures, const TClip* clip, bool filled, bool& cut) {
    for (; clip && !figures.empty(); clip = clip->outer) {
        bool invertible = false;
        const QTransform fromPage = clip->toPage.inverted(&invertible);
        if (!invertible) return {};
        std::vector<TSinkSubpath> local = Mapped(std::move(figures), fromPage);
        if (Inside(local, clip->rect)) {
            figures = Mapped(std::move(local), clip->toPage);
            continue;
        }
        cut = true;
        figures = Mapped(filled ? ClipFilledFigures(local, clip->rect) : ClipOutlineFigures(local, clip->rect),
                         clip->toPage);
    }
    return figures;
}

bool InDefinitions(const TSvgNode& e) {
    for (const TSvgNode* n = e.parent; n; n = n->parent)
        for (const char* d : {"defs", "pattern", "symbol", "clipPath", "mask", "marker"})
            if (n->IsElement(d)) return true;
    return false;
}

// Definitions that draw only through a reference, and texts that are not drawing.
bool NeverDrawn(const TSvgNode& e) {
    for (const char* d : {"style", "title", "desc", "metadata", "clipPath", "mask", "marker", "linearGradient",
                          "radialGradient", "script", "foreignObject"})
        if (e.IsElement(d)) return true;
    return false;
}

bool OverflowVisible(const TSvgNode& e) {
    TSvgDeclarations declarations;
    if (const QString* a = e.Attribute("overflow")) declarations.emplace_back(QStringLiteral("overflow"), *a);
    if (const QString* style = e.Attribute("style")) ReadSvgDeclarations(*style, declarations, nullptr);
    bool visible = false;
    for (const auto& [name, value] : declarations)
        if (name == QLatin1String("overflow"))
            visible = value == QLatin1String("visible") || value == QLatin1String("auto");
    return visible;
}

bool IsPhysicalLength(const QString* v) {
    if (!v) return false;
    const QStringView s = QStringView(*v).trimmed();
    for (const char* unit : {"mm", "cm", "in", "pt", "pc"})
        if (s.endsWith(QLatin1String(unit))) return ReadSvgLength(s).has_value();
    return false;
}

// A side of the root: a physical length at the design's resolution, px or a
// plain number as dots, a percentage of the viewBox; `scale` is what a user
// unit (a CSS pixel) comes to in dots when the viewBox does not say.
double RootSide(const QString* v, double boxSide, double dpi, double& scale) {
    scale = 1;
    if (!v) return boxSide;
    const QStringView s = QStringView(*v).trimmed();
    if (s.endsWith(u'%')) return ReadSvgLength(s, boxSide).value_or(0.0);
    const std::optional<double> px = ReadSvgLength(s);
    if (!px) return 0;
    if (IsPhysicalLength(v)) {
        scale = dpi / 96.0;
        return *px * scale;
    }
    return *px;
}

// The conditions of a switch's child: no extension is supported, the
// program's language is English, and every feature counts as supported.
bool ConditionsHold(const TSvgNode& e) {
    if (e.Attribute("requiredExtensions")) return false;
    const QString* languages = e.Attribute("systemLanguage");
    if (!languages) return true;
    for (const QString& tag : languages->split(u',', Qt::SkipEmptyParts)) {
        const QString t = tag.trimmed().toLower();
        if (t == QLatin1String("en") || t.startsWith(QLatin1String("en-"))) return true;
    }
    return false;
}

// A switch draws the first of its child elements whose conditions hold.
const TSvgNode* FirstThatApplies(const TSvgNode& sw) {
    for (const auto& c : sw.children)
        if (c->type == TSvgNode::Type::Element && ConditionsHold(*c)) return c.get();
    return nullptr;
}

// Dashes of no length under butt caps draw nothing at all.
bool DashesDrawNothing(const TSvgPaint& p) {
    if (p.dashes.empty() || p.cap != TSvgPaint::TCap::Butt) return false;
    for (std::size_t i = 0; i < p.dashes.size(); i += 2)
        if (p.dashes[i] > 0) return false;
    return true;
}

// Round caps draw a dot of a figure of no length, which the pen draws only
// from a line of some length: one a sixty-fourth of the pen wide.
void GiveDotsLength(std::vector<TSinkSubpath>& figures, const TSvgPaint& p, double penWidth) {
    if (p.cap != TSvgPaint::TCap::Round || !(penWidth > 0)) return;
    for (TSinkSubpath& f : figures) {
        if (f.Points.size() < 4 ||
            !std::all_of(f.Points.begin(), f.Points.end(), [&](const tagDPOINT& q) { return q == f.Points.front(); }))
            continue;
        for (std::size_t i = f.Points.size() - 2; i < f.Points.size(); ++i) f.Points[i].x += penWidth / 64;
        f.Closed = false;
    }
}

// Whether the transform keeps shapes (turns, moves, scales alike both ways,
// mirrors): a line's width is then one width all round.
bool KeepsShape(const QTransform& t) {
    const double a = std::hypot(t.m11(), t.m12()), b = std::hypot(t.m21(), t.m22());
    const double across = t.m11() * t.m21() + t.m12() * t.m22();
    const double tolerance = 1e-9 * std::max({a * a, b * b, 1e-300});
    return std::fabs(a * a - b * b) <= tolerance && std::fabs(across) <= tolerance;
}

// A number in em or ex, alone or in a list. Most values hold neither unit,
// a path's data among them, which is not split up for nothing.
bool HoldsFontLength(QStringView value) {
    if (!value.contains(u"em") && !value.contains(u"ex")) return false;
    for (QStringView item : value.split(u' ', Qt::SkipEmptyParts))
        for (QStringView part : item.split(u',', Qt::SkipEmptyParts)) {
            part = part.trimmed();
            if ((part.endsWith(QLatin1String("em")) || part.endsWith(QLatin1String("ex"))) && SvgNumber(part.chopped(2)))
                return true;
        }
    return false;
}

const TSvgNode* FindSvg(const TSvgNode& n) {
    if (n.IsElement("svg")) return &n;
    for (const auto& c : n.children)
        if (const TSvgNode* found = FindSvg(*c)) return found;
    return nullptr;
}

} // namespace

// The ids, the style sheets and the number of elements, once before the walk.
void TWalk::Survey(const TSvgNode& n, std::int64_t& elements) {
    for (const auto& c : n.children) {
        if (c->type != TSvgNode::Type::Element) continue;
        ++elements;
        if (const QString* id = c->Attribute("id"); id && !ids_.contains(*id)) ids_.insert(*id, c.get());
        if (c->IsElement("style")) {
            QString css;
            for (const auto& t : c->children)
                if (t->type != TSvgNode::Type::Element) css += t->text;
            sheet_.Add(css);
        }
        Survey(*c, elements);
    }
}

bool TWalk::Root(const TSvgNode& svg, double& width, double& height) {
    std::int64_t elements = 0;
    Survey(*svg.parent, elements);
    expansionBudget_ = std::max(svglimits::kMinUseExpansion, svglimits::kUseExpansion * elements);
    const QString* boxText = svg.Attribute("viewBox");
    const std::vector<double> box = boxText ? ReadSvgNumberList(*boxText) : std::vector<double>{};
    const bool hasBox = box.size() == 4 && box[2] > 0 && box[3] > 0;
    double sx = 1, sy = 1;
    width = RootSide(svg.Attribute("width"), hasBox ? box[2] : 0.0, dpi_, sx);
    height = RootSide(svg.Attribute("height"), hasBox ? box[3] : 0.0, dpi_, sy);
    // A side the document leaves out follows the other by the viewBox's proportions.
    const bool hasWidth = svg.Attribute("width"), hasHeight = svg.Attribute("height");
    if (hasBox && hasWidth && !hasHeight) height = width * box[3] / box[2];
    if (hasBox && hasHeight && !hasWidth) width = height * box[2] / box[3];
    // User units are of one size across: the width's unit sets it, else the height's.
    sx = sy = hasWidth ? sx : sy;
    // Our export writes the design's dots as the viewBox and its physical
    // size at the design's resolution: the canvas is the viewBox again, at
    // the resolution that size gives.
    if (ourExport_ && hasBox && IsPhysicalLength(svg.Attribute("width")) && IsPhysicalLength(svg.Attribute("height"))) {
        // The longer side gives the resolution most closely.
        const bool wide = box[2] >= box[3];
        const double inches =
            ReadSvgLength(QStringView(*svg.Attribute(wide ? "width" : "height")).trimmed()).value_or(0.0) / 96.0;
        width = box[2];
        height = box[3];
        resolution = inches > 0 ? box[wide ? 2 : 3] / inches : 0.0;
    }
    // A size past the largest canvas cannot be kept: the design keeps its
    // own canvas, and the import tells of the size it left.
    const bool sized = width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height);
    if (sized && (width > svglimits::kMaxCanvasSide || height > svglimits::kMaxCanvasSide)) {
        ownWidth = width;
        ownHeight = height;
    }
    if (!(width > 0 && height > 0 && width <= svglimits::kMaxCanvasSide && height <= svglimits::kMaxCanvasSide)) {
        // A size given that makes none: the design keeps its canvas, and says so.
        if (!sized && (hasWidth || hasHeight)) {
            // As written, up to a length a message holds.
            constexpr qsizetype kShownLength = 40;
            const auto written = [&](const char* side) {
                const QString* v = svg.Attribute(side);
                const QString t = v ? v->trimmed() : QString();
                return t.size() > kShownLength ? t.left(kShownLength) + QChar(0x2026) : t;
            };
            unreadSize.emplace(written("width"), written("height"));
        }
        width = height = 0.0;
    }
    // The viewBox maps onto the document's size; without one, user units
    // are CSS pixels, which a physical size sets at the design's resolution.
    TState s;
    s.t = QTransform::fromScale(sx, sy);
    s.viewport = {width / sx, height / sy};
    if (hasBox) {
        s.viewport = {box[2], box[3]};
        if (width > 0) s.t = ViewBoxTransform(svg, QRectF(0, 0, width, height)).value_or(QTransform());
        else s.t = QTransform::fromTranslate(-box[0], -box[1]);
    }
    if (const QString* tf = svg.Attribute("transform")) s.t = ReadSvgTransform(*tf) * s.t;
    s.paint = SvgPaintOf(svg, TSvgPaint{}, &sheet_, s.viewport);
    s.depth = 1;
    if (!s.paint.notDrawn) Children(svg, s);
    return !Failed();
}

void TWalk::Children(const TSvgNode& e, const TState& s) {
    for (const auto& c : e.children) {
        if (Failed()) return;
        if (c->type == TSvgNode::Type::Element) Element(*c, s);
    }
}

void TWalk::Element(const TSvgNode& e, const TState& parent) {
    if (++walked_ > svglimits::kMaxNodes || (parent.referenced && ++expanded_ > expansionBudget_)) {
        Fail(TSvgRefusal::TooManyElements, QStringLiteral("too many elements"));
        return;
    }
    if (parent.depth + 1 > svglimits::kMaxDepth) {
        Fail(TSvgRefusal::TooDeep, QStringLiteral("nested too deeply"));
        return;
    }
    if (NeverDrawn(e)) return;
    if (e.IsElement("pattern")) return Pattern(e);
    TState s = parent;
    ++s.depth;
    s.useTarget = false;
    s.useWidth.reset();
    s.useHeight.reset();
    if (const QString* tf = e.Attribute("transform")) s.t = ReadSvgTransform(*tf) * parent.t;
    s.paint = SvgPaintOf(e, parent.paint, &sheet_, s.viewport);
    if (s.paint.notDrawn) return;
    NoteUnread(e, parent);
    if (e.IsElement("g") && e.Attribute("kind") && *e.Attribute("kind") == QLatin1String("text"))
        return TextGroup(e, s);
    if (e.IsElement("g") && !e.attributes.empty() && e.attributes[0].first == QLatin1String("kind") &&
        e.attributes[0].second == QLatin1String("motive"))
        return MotifGroup(e, s);
    if (e.IsElement("switch")) {
        if (const TSvgNode* chosen = FirstThatApplies(e)) Element(*chosen, s);
        return;
    }
    if (e.IsElement("g") || e.IsElement("a") || e.IsElement("defs")) return Children(e, s);
    if (!parent.referenced && InDefinitions(e)) return;
    if (e.IsElement("svg") || (e.IsElement("symbol") && parent.useTarget)) {
        s.useWidth = parent.useWidth;
        s.useHeight = parent.useHeight;
        return Viewport(e, s);
    }
    if (e.IsElement("symbol")) return;
    if (e.IsElement("use")) return Use(e, s);
    // A hidden text's runs may show themselves.
    if (e.IsElement("text")) {
        NoteTextUnread(e, s);
        return Text(e, s);
    }
    if (s.paint.hidden) return;
    Shape(e, s);
}

// What of the element the walk does not read: lengths in em or ex, the
// CSS transform property (its style, or a rule of a style sheet), and the
// clip path and the mask of an element drawn (not one of the definitions,
// which only a use draws).
void TWalk::NoteUnread(const TSvgNode& e, const TState& parent) {
    TSvgDeclarations declarations, important;
    if (const QString* style = e.Attribute("style")) ReadSvgDeclarations(*style, declarations, nullptr);
    sheet_.Matching(e, declarations, important);
    declarations.insert(declarations.end(), important.begin(), important.end());
    bool fontLengths = false, cssTransform = false, clipped = false, masked = false;
    const auto applies = [](const QString& name, const QString& value, const char* property) {
        return name == QLatin1String(property) && QStringView(value).trimmed() != QLatin1String("none");
    };
    for (const auto& [name, value] : e.attributes) {
        fontLengths = fontLengths || (name != QLatin1String("style") && HoldsFontLength(value));
        clipped = clipped || applies(name, value, "clip-path");
        masked = masked || applies(name, value, "mask");
    }
    for (const auto& [name, value] : declarations) {
        fontLengths = fontLengths || HoldsFontLength(value);
        cssTransform = cssTransform || name == QLatin1String("transform");
        clipped = clipped || applies(name, value, "clip-path");
        masked = masked || applies(name, value, "mask");
    }
    if (fontLengths) readOtherwise_.Add(TSvgReadOtherwise::FontLengths);
    if (cssTransform) readOtherwise_.Add(TSvgReadOtherwise::CssTransform);
    if (!clipped && !masked) return;
    if (!parent.referenced && (e.IsElement("defs") || e.IsElement("symbol") || InDefinitions(e))) return;
    if (clipped) readOtherwise_.Add(TSvgReadOtherwise::Clipped);
    if (masked) readOtherwise_.Add(TSvgReadOtherwise::Masked);
}

// What of a text and its runs the walk does not read: vertical writing,
// and letter spacing or a pattern's paint (drawn in one colour) of the
// characters of the text or of a run.
void TWalk::NoteTextUnread(const TSvgNode& text, const TState& s) {
    bool spaced = false, pattern = false;
    const std::function<void(const TSvgNode&, const TSvgPaint&)> note = [&](const TSvgNode& e, const TSvgPaint& p) {
        const bool characters = std::any_of(e.children.begin(), e.children.end(), [](const auto& c) {
            return c->type != TSvgNode::Type::Element && !c->text.trimmed().isEmpty();
        });
        spaced = spaced || (characters && p.letterSpaced);
        pattern = pattern || (characters && p.fill && PatternNamed(p.fillServer));
        for (const auto& c : e.children)
            if (c->IsElement("tspan") || c->IsElement("textPath") || c->IsElement("a"))
                if (const TSvgPaint run = SvgPaintOf(*c, p, &sheet_, s.viewport); !run.notDrawn) note(*c, run);
    };
    note(text, s.paint);
    if (s.paint.vertical) readOtherwise_.Add(TSvgReadOtherwise::Vertical);
    if (spaced) readOtherwise_.Add(TSvgReadOtherwise::LetterSpacing);
    if (pattern) readOtherwise_.Add(TSvgReadOtherwise::PatternOneColour);
}

// The pattern element a paint server names, or null.
const TSvgNode* TWalk::PatternNamed(const QString& server) const {
    const TSvgNode* e = server.isEmpty() ? nullptr : ids_.value(server);
    return e && e->IsElement("pattern") ? e : nullptr;
}

// The picture read of the pattern a paint server names, or null: the walk
// draws only patterns of one picture, read before they are used.
const TPatternDef* TWalk::PatternPicture(const QString& server) const {
    for (const TPatternDef& d : patterns_)
        if (d.id == server) return &d;
    return nullptr;
}

// A pattern of which the walk has no picture leaves a fill empty, and a
// pen draws in one colour whatever pattern paints it.
void TWalk::NotePatterns(const TSvgPaint& p, bool filled, bool stroked, bool asOutline) {
    const auto undrawn = [&](const QString& server) { return PatternNamed(server) && !PatternPicture(server); };
    if ((filled && undrawn(p.fillServer)) || (asOutline && undrawn(p.strokeServer)))
        readOtherwise_.Add(TSvgReadOtherwise::PatternLeftEmpty);
    if (stroked && !asOutline && PatternNamed(p.strokeServer)) readOtherwise_.Add(TSvgReadOtherwise::PatternOneColour);
}

TSvgReadOtherwiseCounts TWalk::ReadOtherwise() const {
    TSvgReadOtherwiseCounts counts = readOtherwise_;
    counts.elements[std::size_t(TSvgReadOtherwise::ContextStops)] = contextStops_.size();
    return counts;
}

// A use draws the element it names as if it stood in its place, moved by x
// and y, inheriting from the use; a symbol or svg it names gets the use's
// width and height.
void TWalk::Use(const TSvgNode& e, const TState& s) {
    // SVG 2's href before the xlink:href of older documents.
    const QString* href = e.Attribute("href");
    if (!href) href = e.Attribute("xlink:href");
    if (!href || !href->startsWith(u'#')) return;
    const TSvgNode* target = ids_.value(href->mid(1));
    if (!target) return;
    TState inner = s;
    inner.referenced = true;
    inner.useTarget = true;
    inner.t = QTransform::fromTranslate(SvgLengthOr(e, "x", 0, s.viewport.width),
                                        SvgLengthOr(e, "y", 0, s.viewport.height)) *
              s.t;
    if (e.Attribute("width")) inner.useWidth = SvgLengthOr(e, "width", 0, s.viewport.width);
    if (e.Attribute("height")) inner.useHeight = SvgLengthOr(e, "height", 0, s.viewport.height);
    UseWithoutRecursion(e, *target, inner);
}

// A use met again while it draws its own target refers, through that, to
// itself: there it draws nothing and is counted; what it drew before it met
// itself, and the rest of the document, are drawn as they stand.
void TWalk::UseWithoutRecursion(const TSvgNode& use, const TSvgNode& target, const TState& inner) {
    if (std::find(useChain_.begin(), useChain_.end(), &use) != useChain_.end()) {
        recursiveUses_.insert(&use);
        return;
    }
    useChain_.push_back(&use);
    Element(target, inner);
    useChain_.pop_back();
}

// A nested svg, or a symbol a use draws: its rectangle placed by x, y,
// width and height (all of the outer viewport by default), its viewBox
// mapped onto it, what it draws outside cut off unless its overflow shows.
void TWalk::Viewport(const TSvgNode& e, const TState& s) {
    const bool symbol = e.IsElement("symbol");
    const double x = symbol ? 0.0 : SvgLengthOr(e, "x", 0, s.viewport.width);
    const double y = symbol ? 0.0 : SvgLengthOr(e, "y", 0, s.viewport.height);
    const double w = s.useWidth.value_or(SvgLengthOr(e, "width", s.viewport.width, s.viewport.width));
    const double h = s.useHeight.value_or(SvgLengthOr(e, "height", s.viewport.height, s.viewport.height));
    if (!(w > 0) || !(h > 0)) return;
    const QRectF port(x, y, w, h);
    TState inner = s;
    inner.useWidth.reset();
    inner.useHeight.reset();
    if (const std::optional<QTransform> box = ViewBoxTransform(e, port)) {
        inner.t = *box * s.t;
        const std::vector<double> numbers = ReadSvgNumberList(*e.Attribute("viewBox"));
        inner.viewport = {numbers[2], numbers[3]};
    } else {
        inner.t = QTransform::fromTranslate(x, y) * s.t;
        inner.viewport = {w, h};
    }
    const TClip clip{port, s.t, s.clip};
    if (!OverflowVisible(e)) inner.clip = &clip;
    Children(e, inner);
}

void TWalk::Shape(const TSvgNode& e, const TState& s) {
    TSubpathCollector collector;
    TTransformSink sink(collector, s.t);
    if (!EmitSvgShape(e, s.viewport, sink)) return;
    if (SvgShapeHasNegativeRadius(e, s.viewport)) readOtherwise_.Add(TSvgReadOtherwise::NegativeRadius);
    // A line has no inside to fill.
    AddOutlines(collector.Take(), s, !e.IsElement("line"));
    if (const QString* id = e.Attribute("id"); id && e.IsElement("path") && !out_.empty())
        pathIds_.emplace_back(*id, out_.back().get());
}

bool TWalk::Keep(std::unique_ptr<TVecData> o) {
    if ((points_ += std::int64_t(o->Points.size())) > svglimits::kMaxPoints)
        return Fail(TSvgRefusal::TooManyPoints, QStringLiteral("too many points"));
    // A part far outside every canvas is left out before its bounds are made.
    if (!PointsWithinCoordinateLimit(o->Points) || !HoldObjectToValueLimits(*o)) {
        ++beyondLimits_;
        return true;
    }
    if (!RoomFor(1, 0)) return false;
    TakePatternColour(*o);
    o->CalcBoundRect();
    out_.push_back(std::move(o));
    return true;
}

std::optional<TSvgGradientPaint> TWalk::GradientPaint(const QString& server, const TSvgGradientFrame& frame,
                                                     const TVecData& o, double cover) const {
    if (server.isEmpty()) return std::nullopt;
    const TSvgNode* g = ids_.value(server);
    if (!g || !IsSvgGradient(*g)) return std::nullopt;
    if (SvgGradientStopsTakeContext(*g, ids_, &sheet_)) contextStops_.insert(g);
    return ReadSvgGradient(*g, ids_, &sheet_, frame, o, cover);
}

// Whether the paint server a fill or stroke names is missing from the
// document (or is no paint server): its fallback colour paints instead.
bool TWalk::ServerMissing(const QString& server) const {
    if (server.isEmpty()) return false;
    const TSvgNode* e = ids_.value(server);
    return !e || !(IsSvgGradient(*e) || e->IsElement("pattern"));
}

// The pen colour of an object, or the gradient of its line; a missing paint
// server without a fallback colour draws no line.
void TWalk::PenPaint(TVecData& o, const TSvgPaint& p, const TSvgGradientFrame& frame) const {
    if (const auto g = GradientPaint(p.strokeServer, frame, o, p.strokeOpacity * p.opacity)) {
        // A gradient that paints nothing draws no line.
        if (!ApplySvgPenGradient(*g, o)) o.PenWidth = 0;
        return;
    }
    if (ServerMissing(p.strokeServer) && !p.strokeFallback) o.PenWidth = 0;
    o.PenColor = SvgColourOverPaper(p.strokeColour, p.StrokeCover());
}

// The fill of an object: a colour, the picture of our own pattern markup,
// or a gradient; a paint server the document lacks paints its fallback
// colour, else nothing.
void TWalk::Fill(TVecData& o, const TSvgPaint& p, const TSvgGradientFrame& frame) const {
    o.Fill = p.fill;
    o.FillColor = SvgColourOverPaper(p.fillColour, p.FillCover());
    o.Winding = p.nonZero;
    if (p.fillServer.isEmpty()) return;
    if (const auto g = GradientPaint(p.fillServer, frame, o, p.fillOpacity * p.opacity)) {
        ApplySvgFillGradient(*g, o);
        return;
    }
    const TPatternDef* pattern = PatternPicture(p.fillServer);
    o.Fill = !pattern && ServerMissing(p.fillServer) && p.fillFallback;
    if (!pattern) return;
    auto picture = std::make_unique<TSelvanBitmap>();
    const QImage rgb = pattern->picture.convertToFormat(QImage::Format_RGB888);
    if (!picture->Create(rgb.width(), rgb.height(), 24, nullptr)) return;
    for (int y = 0; y < rgb.height(); ++y) {
        const std::uint8_t* src = rgb.constScanLine(y);
        std::uint8_t* dst = picture->Handle.Row(picture->Handle.ViewPerspective == 0 ? y : rgb.height() - 1 - y);
        for (int x = 0; x < rgb.width(); ++x)
            dst[3 * x] = src[3 * x + 2], dst[3 * x + 1] = src[3 * x + 1], dst[3 * x + 2] = src[3 * x];
    }
    o.PatternFill = true;
    o.PatternImage = std::move(picture);
    o.PatternAngle = pattern->values[0];
    o.PatternX = pattern->values[1];
    o.PatternY = pattern->values[2];
    o.PatternScaleX = pattern->values[3];
    o.PatternScaleY = pattern->values[4];
}

// The objects of a shape's figures. A filled shape is one object, its
// figures joined so that the fill rule keeps its holes; an outline only
// shape one object a figure. A stroke the pen cannot draw comes as its
// outline, and a viewport's edge that cuts the shape parts fill and stroke.
void TWalk::AddOutlines(std::vector<TSinkSubpath> figures, const TState& s, bool fillable) {
    if (figures.empty()) return;
    const TSvgPaint& p = s.paint;
    const double scale = std::sqrt(std::fabs(s.t.determinant()));
    // Paint that covers nothing of the paper draws nothing.
    const bool filled = fillable && p.fill && p.FillCover() > 0;
    const bool stroked = p.stroke && p.StrokeCover() > 0 && p.strokeWidth * scale > 0 && !DashesDrawNothing(p);
    if (!filled && !stroked) {
        // Drawn neither filled nor stroked, the shape still comes in as it is
        // (our own export writes motif outlines so).
        for (TSinkSubpath& figure : figures)
            if (!Keep(PathObject(window_, std::move(figure), p))) return;
        return;
    }
    if (stroked) GiveDotsLength(figures, p, p.strokeWidth * scale);
    if (stroked && !KeepsShape(s.t)) {
        TSvgPenApproximations oneWidth;
        oneWidth.lines[std::size_t(TSvgPenApproximation::OneWidth)] = 1;
        penApproximations_.Add(oneWidth);
    }
    const bool asOutline = stroked && SvgStrokeNeedsOutline(figures, p);
    NotePatterns(p, filled, stroked, asOutline);
    if (stroked && !asOutline) penApproximations_.Add(SvgPenApproximations(figures, p));
    const TSvgGradientFrame frame = GradientFrame(figures, s);
    bool cut = false;
    std::vector<TSinkSubpath> fill = filled ? Clipped(figures, s.clip, true, cut) : std::vector<TSinkSubpath>{};
    std::vector<TSinkSubpath> stroke = !stroked      ? std::vector<TSinkSubpath>{}
                                       : asOutline ? Clipped(SvgStrokeOutline(figures, p, p.strokeWidth * scale),
                                                             s.clip, true, cut)
                                                   : Clipped(figures, s.clip, false, cut);
    const bool together = !asOutline && !cut;
    const auto pen = [&](TVecData& o) {
        o.PenWidth = p.strokeWidth * scale;
        PenPaint(o, p, frame);
        o.Round = p.Round();
        o.MiterLimit = p.miterLimit;
        SetDashes(o, p.dashes);
    };
    if (filled && !fill.empty()) {
        TSinkSubpath joined = fill.size() == 1 ? std::move(fill.front()) : JoinFigures(fill);
        std::unique_ptr<TVecData> o = PathObject(window_, std::move(joined), p);
        Fill(*o, p, frame);
        if (together && stroked) pen(*o);
        if (!Keep(std::move(o))) return;
    }
    if (stroke.empty() || (together && filled)) return;
    if (asOutline) {
        TSinkSubpath outline = stroke.size() == 1 ? std::move(stroke.front()) : JoinFigures(stroke);
        std::unique_ptr<TVecData> o = PathObject(window_, std::move(outline), p);
        // The outline is filled as the line was painted.
        TSvgPaint asFill = p;
        asFill.fill = true, asFill.fillColour = p.strokeColour, asFill.fillServer = p.strokeServer;
        asFill.fillAlpha = p.strokeAlpha, asFill.fillOpacity = p.strokeOpacity, asFill.nonZero = true;
        asFill.fillFallback = p.strokeFallback;
        Fill(*o, asFill, frame);
        Keep(std::move(o));
        return;
    }
    for (TSinkSubpath& figure : stroke) {
        std::unique_ptr<TVecData> o = PathObject(window_, std::move(figure), p);
        pen(*o);
        if (!Keep(std::move(o))) return;
    }
}

// Where a gradient of the shape lies: the shape's box in its user space.
TSvgGradientFrame TWalk::GradientFrame(const std::vector<TSinkSubpath>& figures, const TState& s) const {
    bool invertible = false;
    const QTransform back = s.t.inverted(&invertible);
    QPainterPath user;
    for (const TSinkSubpath& f : figures) {
        if (f.Points.empty()) continue;
        user.moveTo(back.map(f.Points[0].ToPointF()));
        for (std::size_t i = 1; i + 2 < f.Points.size(); i += 3)
            user.cubicTo(back.map(f.Points[i].ToPointF()), back.map(f.Points[i + 1].ToPointF()),
                         back.map(f.Points[i + 2].ToPointF()));
    }
    return {invertible ? user.boundingRect() : QRectF(), s.t, s.viewport};
}

} // namespace svgwalk

TSvgWalkResult WalkSvgDocument(const TSvgNode& document, bool searchRoot, const QString& folder,
                               std::int32_t windowNumber, double dpi, bool ourExport, TVecDataList& objects) {
    TSvgWalkResult result;
    const TSvgNode* root = nullptr;
    if (searchRoot) root = svgwalk::FindSvg(document);
    else
        for (const auto& c : document.children)
            if (c->type == TSvgNode::Type::Element) {
                root = c->IsElement("svg") ? c.get() : nullptr;
                break;
            }
    if (!root) {
        result.refusal = TSvgRefusal::NotSvg;
        result.error = QStringLiteral("no svg element");
        return result;
    }
    svgwalk::TWalk walk(folder, windowNumber, dpi > 0 ? dpi : 96, ourExport, objects);
    walk.Root(*root, result.width, result.height);
    result.resolution = walk.resolution;
    result.ownWidth = walk.ownWidth;
    result.ownHeight = walk.ownHeight;
    result.unreadSize = walk.unreadSize;
    result.recursiveUses = walk.RecursiveUses();
    result.refusal = walk.refusal;
    result.error = walk.error;
    result.penApproximations = walk.PenApproximations();
    result.beyondLimits = walk.BeyondLimits();
    result.readOtherwise = walk.ReadOtherwise();
    return result;
}
