#include "vector/core/svg/SvgDom.h"

#include "vector/core/svg/SvgLimits.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <cctype>
#include <tinyxml.h>

const QString* TSvgNode::Attribute(const char* n) const {
    for (const auto& [key, value] : attributes)
        if (key == QLatin1String(n)) return &value;
    return nullptr;
}

TSvgNode* TSvgNode::AddChild(std::unique_ptr<TSvgNode> child) {
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
}

namespace {

std::unique_ptr<TSvgNode> MakeNode(TSvgNode::Type type, QString nameOrText) {
    auto n = std::make_unique<TSvgNode>();
    n->type = type;
    (type == TSvgNode::Type::Element ? n->name : n->text) = std::move(nameOrText);
    return n;
}

TSvgParse Refused(TSvgRefusal kind, const QString& why) { return TSvgParse{nullptr, why, kind}; }
TSvgParse Refused(TSvgRefusal kind, const char* why) { return Refused(kind, QString::fromLatin1(why)); }

using R = TSvgRefusal;

// The internal entities of a document's DOCTYPE, measured before any parser
// expands them: each one's expanded length (through the entities it names),
// summed over the references of the document's body. A loop, or a sum past
// `limit`, refuses the document. Linear in the document's size.
class TEntityMeasure {
public:
    bool Within(const QByteArray& bytes, std::int64_t limit) {
        limit_ = limit;
        const qsizetype doctype = bytes.indexOf("<!DOCTYPE");
        if (doctype < 0) return true;
        const qsizetype open = bytes.indexOf('[', doctype), gt = bytes.indexOf('>', doctype);
        if (open < 0 || (gt >= 0 && gt < open)) return true;  // no internal subset
        const qsizetype close = bytes.indexOf("]>", open);
        if (close < 0) return true;  // the parser refuses it
        Declarations(QByteArrayView(bytes).sliced(open + 1, close - open - 1));
        std::int64_t total = 0;
        return Sum(QByteArrayView(bytes).sliced(close + 2), total, 0);
    }

private:
    void Declarations(QByteArrayView subset) {
        for (qsizetype at = subset.indexOf("<!ENTITY"); at >= 0; at = subset.indexOf("<!ENTITY", at + 1)) {
            qsizetype i = at + 8;
            while (i < subset.size() && std::isspace(static_cast<unsigned char>(subset[i]))) ++i;
            const qsizetype nameStart = i;
            while (i < subset.size() && !std::isspace(static_cast<unsigned char>(subset[i]))) ++i;
            const QByteArrayView name = subset.sliced(nameStart, i - nameStart);
            while (i < subset.size() && std::isspace(static_cast<unsigned char>(subset[i]))) ++i;
            if (i >= subset.size() || (subset[i] != '"' && subset[i] != '\'')) continue;  // external: never expanded
            const qsizetype end = subset.indexOf(subset[i], i + 1);
            if (end < 0) break;
            values_.emplace_back(name, subset.sliced(i + 1, end - i - 1));
        }
        lengths_.assign(values_.size(), -1);
    }
    // Adds the expanded length of the references in `text` to `total`.
    bool Sum(QByteArrayView text, std::int64_t& total, int depth) {
        if (depth > 64) return false;
        for (qsizetype amp = text.indexOf('&'); amp >= 0; amp = text.indexOf('&', amp + 1)) {
            const qsizetype semi = text.indexOf(';', amp);
            if (semi < 0) break;
            const QByteArrayView name = text.sliced(amp + 1, semi - amp - 1);
            for (std::size_t k = 0; k < values_.size(); ++k) {
                if (values_[k].first != name) continue;
                if (lengths_[k] == -2) return false;  // refers to itself
                if (lengths_[k] == -1) {
                    lengths_[k] = -2;
                    std::int64_t inner = values_[k].second.size();
                    if (!Sum(values_[k].second, inner, depth + 1)) return false;
                    lengths_[k] = inner;
                }
                if ((total += lengths_[k]) > limit_) return false;
                break;
            }
        }
        return total <= limit_;
    }

    std::vector<std::pair<QByteArrayView, QByteArrayView>> values_;
    std::vector<std::int64_t> lengths_;
    std::int64_t limit_ = 0;
};

} // namespace

TSvgParse ParseSvgXmlStream(const QByteArray& bytes) {
    if (bytes.size() > svglimits::kMaxDocumentBytes) return Refused(R::TooLarge, "document too large");
    if (!TEntityMeasure().Within(bytes, svglimits::kMaxExpandedText))
        return Refused(R::EntityExpansion, "entities expand too far");
    // From a device the reader decodes the document as it goes, rather than
    // holding all of it decoded beside its bytes (twice their size).
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
    xml.setNamespaceProcessing(false);
    xml.setEntityExpansionLimit(int(svglimits::kMaxEntityExpansion));
    auto document = std::make_unique<TSvgNode>();
    TSvgNode* current = document.get();
    int depth = 0;
    std::int64_t nodes = 0;
    // Text and attribute values beyond the document's own size come from entities.
    std::int64_t text = 0;
    const std::int64_t textBudget = bytes.size() + svglimits::kMaxExpandedText;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++depth > svglimits::kMaxDepth) return Refused(R::TooDeep, "nested too deeply");
            if (++nodes > svglimits::kMaxNodes) return Refused(R::TooManyElements, "too many elements");
            auto node = MakeNode(TSvgNode::Type::Element, xml.qualifiedName().toString());
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                text += a.value().size();
                node->attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            }
            if (text > textBudget) return Refused(R::EntityExpansion, "entities expand too far");
            current = current->AddChild(std::move(node));
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            current = current->parent;
            break;
        case QXmlStreamReader::Characters:
            if (xml.isWhitespace() && !xml.isCDATA()) break;
            if (++nodes > svglimits::kMaxNodes) return Refused(R::TooManyElements, "too many nodes");
            if ((text += xml.text().size()) > textBudget) return Refused(R::EntityExpansion, "entities expand too far");
            current->AddChild(MakeNode(xml.isCDATA() ? TSvgNode::Type::CData : TSvgNode::Type::Text,
                                       xml.text().toString()));
            break;
        case QXmlStreamReader::EntityReference:
            // An entity the reader could not expand (declared outside the document).
            return Refused(R::NotXml, QStringLiteral("unresolved entity ") + xml.name().toString());
        default: break;
        }
    }
    if (xml.hasError())
        return Refused(R::NotXml, xml.errorString() + QStringLiteral(" (line %1)").arg(xml.lineNumber()));
    return TSvgParse{std::move(document), {}};
}

namespace {

struct TTinyBuild {
    std::int64_t nodes = 0;
    QString error;
    TSvgRefusal refusal = TSvgRefusal::None;

    bool Copy(const TiXmlNode& from, TSvgNode& to, int depth) {
        for (const TiXmlNode* c = from.FirstChild(); c; c = c->NextSibling()) {
            if (++nodes > svglimits::kMaxNodes) return Fail(R::TooManyElements, "too many nodes");
            if (const TiXmlElement* e = c->ToElement()) {
                if (depth + 1 > svglimits::kMaxDepth) return Fail(R::TooDeep, "nested too deeply");
                auto node = MakeNode(TSvgNode::Type::Element, QString::fromUtf8(e->Value()));
                for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
                    node->attributes.emplace_back(QString::fromUtf8(a->Name()), QString::fromUtf8(a->Value()));
                if (!Copy(*e, *to.AddChild(std::move(node)), depth + 1)) return false;
            } else if (const TiXmlText* t = c->ToText()) {
                to.AddChild(MakeNode(t->CDATA() ? TSvgNode::Type::CData : TSvgNode::Type::Text,
                                     QString::fromUtf8(t->Value())));
            }
        }
        return true;
    }
    bool Fail(TSvgRefusal kind, const char* why) {
        refusal = kind;
        error = QString::fromLatin1(why);
        return false;
    }
};

// TinyXML recurses once per nesting level while it parses: a document
// nested past the limit is refused before it reaches the parser.
bool NestingWithin(const QByteArray& bytes, int limit) {
    int depth = 0;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    for (; p < end; ++p) {
        if (*p != '<' || p + 1 >= end) continue;
        const char next = p[1];
        if (next == '/') --depth;
        else if (next != '!' && next != '?') {
            const char* close = static_cast<const char*>(memchr(p, '>', std::size_t(end - p)));
            if (!close) break;
            if (close[-1] != '/' && ++depth > limit) return false;
            p = close;
        }
    }
    return true;
}

} // namespace

TSvgParse ParseSvgTinyXml(const QByteArray& bytes) {
    if (bytes.size() > svglimits::kMaxDocumentBytes) return Refused(R::TooLarge, "document too large");
    if (!NestingWithin(bytes, svglimits::kMaxDepth)) return Refused(R::TooDeep, "nested too deeply");
    // TinyXML steps over a multi-byte character by its lead byte alone, so a
    // damaged sequence could carry it past the end: only valid UTF-8 is
    // handed over, with spare terminators behind it.
    if (!QByteArrayView(bytes).isValidUtf8()) return Refused(R::NotXml, "not UTF-8");
    // The text of an element as written, its spaces included (TinyXML would
    // join runs of them): xml:space decides how they are drawn.
    static const bool keepSpaces = (TiXmlBase::SetCondenseWhiteSpace(false), true);
    (void)keepSpaces;
    TiXmlDocument xml;
    const QByteArray terminated = bytes + QByteArray(8, '\0');
    xml.Parse(terminated.constData(), nullptr, TIXML_ENCODING_UTF8);
    if (xml.Error()) return Refused(R::NotXml, QString::fromUtf8(xml.ErrorDesc()));
    auto document = std::make_unique<TSvgNode>();
    TTinyBuild build;
    if (!build.Copy(xml, *document, 0)) return Refused(build.refusal, build.error);
    return TSvgParse{std::move(document), {}};
}
