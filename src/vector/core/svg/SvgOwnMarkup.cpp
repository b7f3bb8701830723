// The markup of our own SVG export that the walk reads back: text groups
// with their payload, motif groups with their children, and the pictures of
// pattern fills (embedded, or beside the document inside its folder).
#include "vector/core/svg/SvgWalker.h"

#include "foundation/core/Base64.h"
#include "foundation/core/ErrorLog.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgText.h"
#include "vector/core/svg/SvgTextPayload.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <functional>

namespace svgwalk {

namespace {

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

} // namespace

// Our own text group: the payload rebuilds the text box; the runs of the
// visible text lend each character its font size, style and colour; a
// textPath ties the box to the path of that id read before it.
void TWalk::TextGroup(const TSvgNode& g, const TState& s) {
    for (const auto& c : g.children)
        if (c->type == TSvgNode::Type::Element && !c->IsElement("text") && !c->IsElement("g")) Element(*c, s);
    const TSvgNode* text = FindElement(g, "text");
    if (!text) return;
    bool characters = true;
    std::unique_ptr<TVecData> box = ReadSvgTextPayload(PayloadOf(g), window_, characters);
    if (!box) {
        // A damaged payload: the text is left out, logged and counted among
        // the parts the user is told were left out; the rest reads on.
        WRITE_EXCEPTION_LOG(ERR_FILE_READ);
        ++beyondLimits_;
        return;
    }
    ApplyRuns(*text, *box, !characters);
    if (!ObjectWithinCoordinateLimit(*box) || !HoldObjectToValueLimits(*box)) {
        ++beyondLimits_;
        return;
    }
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
    if (!RoomFor(1, box->Count)) return;
    out_.push_back(std::move(box));
}

// Our own motif group: its first element is the motif's outline, the
// warpin_pattern element holds the children as stored, the payload the
// placement settings; the copies placed for viewers are passed over.
void TWalk::MotifGroup(const TSvgNode& g, const TState& s) {
    TVecData* motif = nullptr;
    TVecDataList children;
    bool first = true;
    for (const auto& c : g.children) {
        if (c->type != TSvgNode::Type::Element) continue;
        if (first) {
            first = false;
            const std::size_t before = out_.size();
            Element(*c, s);
            if (out_.size() == before + 1 && (out_.back()->Kind == 0 || out_.back()->Kind == 1))
                motif = out_.back().get();
        } else if (c->IsElement("warpin_pattern") && motif) {
            std::swap(out_, children);
            Children(*c, s);
            std::swap(out_, children);
        }
        if (Failed()) return;
    }
    if (!motif) return;
    // 170 | mode | gap | count | scale | width | height | centre x | centre y | children |
    const QStringList f = PayloadOf(g).split(u'|');
    if (f.size() < 10 || f[0].trimmed().toInt() != 170) return;  // a plain outline, its children dropped
    std::optional<double> v[9];
    for (int i = 0; i < 9; ++i)
        if (!(v[i] = SvgNumber(f[i + 1]))) return;
    motif->MotiveMode = int(std::clamp(*v[0], 0.0, 2.0));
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
                w.Font.lfHeight = WithinCoordinateLimit(run.fontSize) ? std::int32_t(std::max(run.fontSize, 0.0)) : 0;
                w.Font.lfWeight = run.bold ? 700 : 400;
                w.Font.lfItalic = run.italic;
                w.Color = run.fillColour;
                if (characters && k < shown.size()) w.Char[0] = shown[k].unicode();
            }
        }
    };
    visit(text);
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

QImage TWalk::PictureOf(const TSvgNode& image) const {
    // Our own export carries the pattern's source picture beside the shown one.
    for (const char* name : {"xlink:sourcehref", "xlink:href", "href"}) {
        const QString* v = image.Attribute(name);
        if (!v) continue;
        if (v->startsWith(QLatin1String("data:"))) {
            const qsizetype comma = v->indexOf(u',');
            if (comma < 0 || !v->left(comma).endsWith(QLatin1String(";base64"))) continue;
            if ((v->size() - comma) / 4 * 3 > svglimits::kMaxImageBytes) continue;
            const std::optional<QByteArray> decoded = Base64Bytes(v->mid(comma + 1).toLatin1());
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

} // namespace svgwalk
