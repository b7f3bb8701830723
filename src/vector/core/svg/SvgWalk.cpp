#include "vector/core/svg/SvgWalk.h"

#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "vector/core/geometry/PathSink.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgPaint.h"
#include "vector/core/svg/SvgPathData.h"
#include "vector/core/svg/SvgText.h"
#include "vector/core/svg/SvgTextPayload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QBuffer>
#include <QTransform>
#include <cmath>
#include <numbers>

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

// A closed ellipse of four quarter arcs.
void EmitEllipse(TPathSink& sink, double cx, double cy, double rx, double ry) {
    const double k = 0.5522847498307936;
    sink.MoveTo({cx + rx, cy});
    sink.CurveTo({cx + rx, cy + k * ry}, {cx + k * rx, cy + ry}, {cx, cy + ry});
    sink.CurveTo({cx - k * rx, cy + ry}, {cx - rx, cy + k * ry}, {cx - rx, cy});
    sink.CurveTo({cx - rx, cy - k * ry}, {cx - k * rx, cy - ry}, {cx, cy - ry});
    sink.CurveTo({cx + k * rx, cy - ry}, {cx + rx, cy - k * ry}, {cx + rx, cy});
    sink.ClosePath();
}

// The dash lengths as a dash style in multiples of the pen width.
void SetDashes(TVecData& o, const std::vector<double>& d) {
    if (d.empty() || o.PenWidth <= 0) return;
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

// A kind-0 or kind-1 object from one subpath with the element's paint.
std::unique_ptr<TVecData> MakePathObject(std::int32_t window, TSinkSubpath&& sub, const TSvgPaint& p, double scale) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = sub.SegmentCount();
    o->Points = std::move(sub.Points);
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->Closed = sub.Closed;
    o->Fill = p.fill && p.patternId.isEmpty();
    o->FillColor = p.fillColour;
    o->Winding = p.nonZero;
    o->PenWidth = p.stroke ? p.strokeWidth * scale : 0.0;
    o->PenColor = p.strokeColour;
    o->Round = p.round;
    SetDashes(*o, p.dashes);
    o->CalcBoundRect();
    return o;
}

struct TPatternDef {
    QString id;
    QImage picture;
    std::int32_t values[5] = {0, 0, 0, 100, 100};  // angle, x, y, scale x, scale y
};

class TWalk {
public:
    TWalk(const QString& folder, std::int32_t window, TVecDataList& out) : folder_(folder), window_(window), out_(out) {}

    bool Root(const TSvgNode& svg, double& width, double& height);
    QString error;

private:
    void Children(const TSvgNode& e, const QTransform& t, const TSvgPaint& p);
    void Element(const TSvgNode& e, const QTransform& t, const TSvgPaint& p);
    void Shape(const TSvgNode& e, const QTransform& t, const TSvgPaint& p);
    void Text(const TSvgNode& e, const QTransform& t, const TSvgPaint& p);
    void Pattern(const TSvgNode& e);
    void TextGroup(const TSvgNode& g, const QTransform& t, const TSvgPaint& p);
    void MotifGroup(const TSvgNode& g, const QTransform& t, const TSvgPaint& p);
    void ApplyRuns(const TSvgNode& text, TVecData& box, bool characters) const;
    void AddOutlines(TSubpathCollector& c, const QTransform& t, const TSvgPaint& p);
    QImage PictureOf(const TSvgNode& image) const;
    bool Fail(const QString& why) {
        if (error.isEmpty()) error = why;
        return false;
    }

    QString folder_;
    std::int32_t window_;
    TVecDataList& out_;
    std::vector<TPatternDef> patterns_;
    // Path ids and the object each last made, for texts along a path.
    std::vector<std::pair<QString, TVecData*>> pathIds_;
    std::int64_t points_ = 0;
};

bool TWalk::Root(const TSvgNode& svg, double& width, double& height) {
    const QString* w = svg.Attribute("width");
    const QString* h = svg.Attribute("height");
    const std::optional<double> ww = w ? ReadSvgLength(*w) : std::nullopt, hh = h ? ReadSvgLength(*h) : std::nullopt;
    const std::vector<double> box = svg.Attribute("viewBox") ? ReadSvgNumberList(*svg.Attribute("viewBox"))
                                                             : std::vector<double>{};
    const bool hasBox = box.size() == 4 && box[2] > 0 && box[3] > 0;
    width = ww.value_or(hasBox && !w ? box[2] : 0.0);
    height = hh.value_or(hasBox && !h ? box[3] : 0.0);
    if (!(width > 0 && height > 0 && width <= svglimits::kMaxCanvasSide && height <= svglimits::kMaxCanvasSide))
        width = height = 0.0;
    // The viewBox maps onto the document's size, centred and uniformly scaled.
    QTransform t;
    if (hasBox && width > 0) {
        const double s = std::min(width / box[2], height / box[3]);
        t.translate((width - s * box[2]) / 2, (height - s * box[3]) / 2);
        t.scale(s, s);
        t.translate(-box[0], -box[1]);
    }
    Children(svg, ReadSvgTransform(svg.Attribute("transform") ? *svg.Attribute("transform") : QString()) * t,
             SvgPaintOf(svg, TSvgPaint{}));
    return error.isEmpty();
}

void TWalk::Children(const TSvgNode& e, const QTransform& t, const TSvgPaint& p) {
    for (const auto& c : e.children) {
        if (!error.isEmpty()) return;
        if (c->type == TSvgNode::Type::Element) Element(*c, t, p);
    }
}

QString PayloadOf(const TSvgNode& group) {
    QString payload;
    for (const auto& c : group.children)
        if (c->type != TSvgNode::Type::Element) payload = c->text;
    return payload;
}

const TSvgNode* FindElement(const TSvgNode& n, const char* name) {
    for (const auto& c : n.children) {
        if (c->IsElement(name)) return c.get();
        if (const TSvgNode* found = FindElement(*c, name)) return found;
    }
    return nullptr;
}

bool InDefinitions(const TSvgNode& e) {
    for (const TSvgNode* n = e.parent; n; n = n->parent)
        for (const char* d : {"defs", "pattern", "symbol", "clipPath", "mask", "marker"})
            if (n->IsElement(d)) return true;
    return false;
}

void TWalk::Element(const TSvgNode& e, const QTransform& parent, const TSvgPaint& inherited) {
    const QString* tf = e.Attribute("transform");
    const QTransform t = tf ? ReadSvgTransform(*tf) * parent : parent;
    if (e.IsElement("pattern")) return Pattern(e);
    const TSvgPaint p = SvgPaintOf(e, inherited);
    if (e.IsElement("g") && e.Attribute("kind") && *e.Attribute("kind") == QLatin1String("text"))
        return TextGroup(e, t, p);
    if (e.IsElement("g") && !e.attributes.empty() && e.attributes[0].first == QLatin1String("kind") &&
        e.attributes[0].second == QLatin1String("motive"))
        return MotifGroup(e, t, p);
    if (e.IsElement("g") || e.IsElement("svg") || e.IsElement("a") || e.IsElement("switch") || e.IsElement("defs"))
        return Children(e, t, p);
    if (InDefinitions(e)) return;
    if (e.IsElement("text")) return Text(e, t, p);
    Shape(e, t, p);
}

void TWalk::AddOutlines(TSubpathCollector& c, const QTransform& t, const TSvgPaint& p) {
    const double scale = std::sqrt(std::fabs(t.determinant()));
    const TPatternDef* pattern = nullptr;
    for (const TPatternDef& d : patterns_)
        if (!p.patternId.isEmpty() && d.id == p.patternId) pattern = &d;
    std::vector<TSinkSubpath> subs = c.Take();
    for (TSinkSubpath& s : subs) {
        points_ += std::int64_t(s.Points.size());
        if (points_ > svglimits::kMaxPoints) {
            Fail(QStringLiteral("too many points"));
            return;
        }
        std::unique_ptr<TVecData> o = MakePathObject(window_, std::move(s), p, scale);
        if (pattern && subs.size() == 1) {
            auto picture = std::make_unique<TSelvanBitmap>();
            const QImage rgb = pattern->picture.convertToFormat(QImage::Format_RGB888);
            if (picture->Create(rgb.width(), rgb.height(), 24, nullptr)) {
                for (int y = 0; y < rgb.height(); ++y) {
                    const std::uint8_t* src = rgb.constScanLine(y);
                    std::uint8_t* dst = picture->Handle.Row(picture->Handle.ViewPerspective == 0 ? y : rgb.height() - 1 - y);
                    for (int x = 0; x < rgb.width(); ++x)
                        dst[3 * x] = src[3 * x + 2], dst[3 * x + 1] = src[3 * x + 1], dst[3 * x + 2] = src[3 * x];
                }
                o->PatternFill = true;
                o->PatternImage = std::move(picture);
                o->PatternAngle = pattern->values[0];
                o->PatternX = pattern->values[1];
                o->PatternY = pattern->values[2];
                o->PatternScaleX = pattern->values[3];
                o->PatternScaleY = pattern->values[4];
            }
        }
        out_.push_back(std::move(o));
    }
}

void TWalk::Shape(const TSvgNode& e, const QTransform& t, const TSvgPaint& p) {
    TSubpathCollector collector;
    TTransformSink sink(collector, t);
    const auto num = [&](const char* n) { return SvgLengthOr(e, n, 0.0); };
    if (e.IsElement("path")) {
        if (const QString* d = e.Attribute("d")) ReadSvgPathData(*d, sink);
    } else if (e.IsElement("rect")) {
        const double x = num("x"), y = num("y"), w = num("width"), h = num("height");
        if (w <= 0 || h <= 0) return;
        sink.MoveTo({x, y});
        sink.LineTo({x + w, y});
        sink.LineTo({x + w, y + h});
        sink.LineTo({x, y + h});
        sink.ClosePath();
    } else if (e.IsElement("circle")) {
        const double r = num("r");
        if (r > 0) EmitEllipse(sink, num("cx"), num("cy"), r, r);
    } else if (e.IsElement("ellipse")) {
        const double rx = num("rx"), ry = num("ry");
        if (rx > 0 && ry > 0) EmitEllipse(sink, num("cx"), num("cy"), rx, ry);
    } else if (e.IsElement("line")) {
        sink.MoveTo({num("x1"), num("y1")});
        sink.LineTo({num("x2"), num("y2")});
    } else if (e.IsElement("polyline") || e.IsElement("polygon")) {
        const QString* pts = e.Attribute("points");
        const std::vector<double> v = pts ? ReadSvgNumberList(*pts) : std::vector<double>{};
        for (std::size_t i = 0; i + 1 < v.size(); i += 2)
            i == 0 ? sink.MoveTo({v[0], v[1]}) : sink.LineTo({v[i], v[i + 1]});
        if (e.IsElement("polygon") && v.size() >= 4) sink.ClosePath();
    } else
        return;
    // A line or polyline is never filled.
    TSvgPaint paint = p;
    if (e.IsElement("line") || e.IsElement("polyline")) paint.fill = false;
    AddOutlines(collector, t, paint);
    if (const QString* id = e.Attribute("id"); id && e.IsElement("path") && !out_.empty())
        pathIds_.emplace_back(*id, out_.back().get());
}

// Our own text group: the payload rebuilds the text box; the runs of the
// visible text lend each character its font size, style and colour; a
// textPath ties the box to the path of that id read before it.
void TWalk::TextGroup(const TSvgNode& g, const QTransform& t, const TSvgPaint& p) {
    for (const auto& c : g.children)
        if (c->type == TSvgNode::Type::Element && !c->IsElement("text") && !c->IsElement("g")) Element(*c, t, p);
    const TSvgNode* text = FindElement(g, "text");
    if (!text) return;
    bool characters = true;
    std::unique_ptr<TVecData> box = ReadSvgTextPayload(PayloadOf(g), window_, characters);
    if (!box) {
        // A damaged payload: the text is left out and logged, the rest of the document reads on.
        WRITE_EXCEPTION_LOG(ERR_FILE_READ);
        return;
    }
    ApplyRuns(*text, *box, !characters);
    if (const TSvgNode* onPath = FindElement(*text, "textPath")) {
        const QString* href = onPath->Attribute("xlink:href");
        if (!href) href = onPath->Attribute("href");
        if (href && href->startsWith(u'#'))
            for (const auto& [id, path] : pathIds_)
                if (id == href->mid(1)) {
                    box->Lines->Path = path;
                    path->TextLink = box.get();
                }
    }
    out_.push_back(std::move(box));
}

// Our own motif group: its first element is the motif's outline, the
// warpin_pattern element holds the children as stored, the payload the
// placement settings; the copies placed for viewers are passed over.
void TWalk::MotifGroup(const TSvgNode& g, const QTransform& t, const TSvgPaint& p) {
    TVecData* motif = nullptr;
    TVecDataList children;
    bool first = true;
    for (const auto& c : g.children) {
        if (c->type != TSvgNode::Type::Element) continue;
        if (first) {
            first = false;
            const std::size_t before = out_.size();
            Element(*c, t, p);
            if (out_.size() == before + 1 && (out_.back()->Kind == 0 || out_.back()->Kind == 1)) motif = out_.back().get();
        } else if (c->IsElement("warpin_pattern") && motif) {
            std::swap(out_, children);
            Children(*c, t, p);
            std::swap(out_, children);
        }
        if (!error.isEmpty()) return;
    }
    if (!motif) return;
    // 170 | mode | gap | count | scale | width | height | centre x | centre y | children |
    const QStringList f = PayloadOf(g).split(u'|');
    if (f.size() < 10 || f[0].trimmed().toInt() != 170) return;  // a plain outline, its children dropped
    std::optional<double> v[9];
    for (int i = 0; i < 9; ++i)
        if (!(v[i] = SvgNumber(f[i + 1]))) return;
    motif->MotiveMode = std::clamp(int(*v[0]), 0, 2);
    motif->MotiveGap = *v[1];
    motif->MotiveCount = int(std::clamp(*v[2], 0.0, 1e9));
    motif->MotiveProportion = *v[3];
    motif->MotiveWidth = *v[4];
    motif->MotiveHeight = *v[5];
    motif->MotiveCentreX = *v[6];
    motif->MotiveCentreY = *v[7];
    motif->IsMotive = true;
    motif->MotiveItemCount = std::int32_t(children.size());
    motif->Children = std::make_unique<TVecDataList>(std::move(children));
    motif->CalcBoundRect();
}

void TWalk::ApplyRuns(const TSvgNode& text, TVecData& box, bool characters) const {
    std::vector<TWordData*> chars;
    for (const auto& line : box.Lines->LineList)
        for (const auto& w : line->Items) chars.push_back(w.get());
    std::size_t next = 0;
    const std::function<void(const TSvgNode&)> visit = [&](const TSvgNode& n) {
        for (const auto& c : n.children) {
            if (c->type != TSvgNode::Type::Element) continue;
            const QString* length = c->Attribute("length");
            if (!length) {
                visit(*c);
                continue;
            }
            const TSvgPaint run = SvgPaintOf(*c, TSvgPaint{});
            QString shown;
            for (const auto& t : c->children)
                if (t->type != TSvgNode::Type::Element) shown += t->text;
            const int n = std::max(0, length->toInt());
            for (int k = 0; k < n && next < chars.size(); ++k, ++next) {
                TWordData& w = *chars[next];
                w.Font.lfHeight = std::int32_t(run.fontSize);
                w.Font.lfWeight = run.bold ? 700 : 400;
                w.Font.lfItalic = run.italic;
                w.Color = run.fillColour;
                if (characters && k < shown.size()) w.Char[0] = shown[k].unicode();
            }
        }
    };
    visit(text);
}

void TWalk::Text(const TSvgNode& e, const QTransform& t, const TSvgPaint& p) {
    QString text;
    const std::function<void(const TSvgNode&)> gather = [&](const TSvgNode& n) {
        for (const auto& c : n.children)
            c->type == TSvgNode::Type::Element ? gather(*c) : void(text += c->text);
    };
    gather(e);
    text = text.simplified();
    if (text.isEmpty()) return;
    if (text.size() > svglimits::kMaxTextChars) text.truncate(svglimits::kMaxTextChars);
    const QPointF at = t.map(QPointF(SvgLengthOr(e, "x", 0.0), SvgLengthOr(e, "y", 0.0)));
    auto o = std::make_unique<TVecData>(window_);
    o->Kind = 4;
    o->Text = text;
    o->Count = std::int32_t(text.size());
    o->PenColor = p.fillColour;
    const double scale = std::sqrt(std::fabs(t.determinant()));
    o->Font.lfHeight = std::int32_t(std::lround(p.fontSize * scale));
    o->Font.lfWeight = p.bold ? 700 : 400;
    o->Font.lfItalic = p.italic;
    o->Font.lfUnderline = p.underline;
    o->Font.lfStrikeOut = p.strikeOut;
    // The text's turn in tenths of a degree, counterclockwise on the screen.
    o->Font.lfEscapement = std::int32_t(std::lround(-std::atan2(t.m12(), t.m11()) * 1800 / std::numbers::pi));
    const QString face = p.fontFamily.left(31);
    for (qsizetype i = 0; i < face.size(); ++i) o->Font.lfFaceName[i] = face[i].unicode();
    o->Bounds = {std::int32_t(at.x()), std::int32_t(at.y()), std::int32_t(at.x() + 0.6 * o->Font.lfHeight * o->Count),
                 std::int32_t(at.y() + o->Font.lfHeight)};
    out_.push_back(std::move(o));
}


void TWalk::Pattern(const TSvgNode& e) {
    const QString* id = e.Attribute("id");
    if (!id || e.children.size() != 1 || e.children[0]->type != TSvgNode::Type::Element) return;
    TPatternDef def;
    def.id = *id;
    def.picture = PictureOf(*e.children[0]);
    if (def.picture.isNull()) return;
    // Our pattern group's payload: version | angle | x | y | scale x | scale y | width | height |
    if (e.parent && e.parent->IsElement("g") && e.parent->Attribute("kind") &&
        *e.parent->Attribute("kind") == QLatin1String("pattern")) {
        const QStringList fields = PayloadOf(*e.parent).split(u'|');
        for (int i = 0; i < 5 && i + 1 < fields.size(); ++i) def.values[i] = fields[i + 1].trimmed().toInt();
    }
    patterns_.push_back(std::move(def));
}

QImage DecodePicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > svglimits::kMaxImageSide || size.height() > svglimits::kMaxImageSide ||
        std::int64_t(size.width()) * size.height() > svglimits::kMaxImagePixels)
        return {};
    return reader.read();
}

QImage TWalk::PictureOf(const TSvgNode& image) const {
    // Our own export carries the pattern's source picture beside the shown one.
    for (const char* name : {"xlink:sourcehref", "xlink:href", "href"}) {
        const QString* v = image.Attribute(name);
        if (!v) continue;
        if (v->startsWith(QLatin1String("data:"))) {
            const qsizetype comma = v->indexOf(u',');
            if (comma < 0 || !v->left(comma).endsWith(QLatin1String(";base64"))) continue;
            if ((v->size() - comma) / 4 * 3 > svglimits::kMaxImageBytes) continue;
            const auto decoded = QByteArray::fromBase64Encoding(v->mid(comma + 1).toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded) continue;
            const QImage picture = DecodePicture(*decoded);
            if (!picture.isNull()) return picture;
            continue;
        }
        // A picture beside the document: a plain relative name inside its folder.
        const QString name2 = *v;
        if (folder_.isEmpty() || name2.isEmpty() || name2.contains(u':') || name2.startsWith(u'/') ||
            name2.contains(u'\\') || name2.split(u'/').contains(QStringLiteral("..")))
            continue;
        const QString root = QFileInfo(folder_).canonicalFilePath();
        const QString path = QFileInfo(QDir(folder_).filePath(name2)).canonicalFilePath();
        if (root.isEmpty() || !path.startsWith(root + u'/')) continue;
        QFile file(path);
        if (file.size() > svglimits::kMaxImageBytes || !file.open(QIODevice::ReadOnly)) continue;
        const QImage picture = DecodePicture(file.readAll());
        if (!picture.isNull()) return picture;
    }
    return {};
}

const TSvgNode* FindSvg(const TSvgNode& n) {
    if (n.IsElement("svg")) return &n;
    for (const auto& c : n.children)
        if (const TSvgNode* found = FindSvg(*c)) return found;
    return nullptr;
}

} // namespace

bool WalkSvgDocument(const TSvgNode& document, bool searchRoot, const QString& folder, std::int32_t windowNumber,
                     TVecDataList& objects, double& width, double& height, QString& error) {
    const TSvgNode* root = nullptr;
    if (searchRoot) root = FindSvg(document);
    else
        for (const auto& c : document.children)
            if (c->type == TSvgNode::Type::Element) {
                root = c->IsElement("svg") ? c.get() : nullptr;
                break;
            }
    if (!root) {
        error = QStringLiteral("no svg element");
        return false;
    }
    TWalk walk(folder, windowNumber, objects);
    const bool ok = walk.Root(*root, width, height);
    error = walk.error;
    return ok;
}
