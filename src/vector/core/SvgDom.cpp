/*
 * Parses SVG bytes into a tree of TSvgNode, with a choice of Qt's stream reader or TinyXML. Both
 * ways apply the size, depth and node limits of svglimits, and return either the tree or the
 * reason for refusing it. The root is a nameless container whose children are the document's
 * top-level nodes. Each parent owns its children, while the parent pointer is only a way back up.
 */
#include "vector/core/SvgDom.h"

#include "vector/core/SvgLimits.h"

#include <QXmlStreamReader>
#include <tinyxml.h>

// The first match wins, compared with its prefix and case as written. The pointer leads into this
// node's own list, so it is good only while that list is unchanged.
const QString* TSvgNode::Attribute(const char* n) const {
    for (const auto& [key, value] : attributes)
        if (key == QLatin1String(n)) return &value;
    return nullptr;
}

// Takes ownership. The returned pointer stays valid when more children are added, because the list
// holds pointers and not the nodes themselves.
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

TSvgParse Refused(const QString& why) { return TSvgParse{nullptr, why}; }

} // namespace

TSvgParse ParseSvgXmlStream(const QByteArray& bytes) {
    if (bytes.size() > svglimits::kMaxDocumentBytes) return Refused(QStringLiteral("document too large"));
    QXmlStreamReader xml(bytes);
    // Without namespace processing a prefix stays part of the name, as in xlink:href, and an
    // undeclared prefix is no error.
    xml.setNamespaceProcessing(false);
    xml.setEntityExpansionLimit(int(svglimits::kMaxEntityExpansion));
    auto document = std::make_unique<TSvgNode>();
    TSvgNode* current = document.get();
    int depth = 0;
    std::int64_t nodes = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The reader also reports an end for a self-closing element, so depth and current
            // always come back to the parent.
            if (++depth > svglimits::kMaxDepth) return Refused(QStringLiteral("nested too deeply"));
            if (++nodes > svglimits::kMaxNodes) return Refused(QStringLiteral("too many elements"));
            auto node = MakeNode(TSvgNode::Type::Element, xml.qualifiedName().toString());
            for (const QXmlStreamAttribute& a : xml.attributes())
                node->attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            current = current->AddChild(std::move(node));
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            // The reader stops with an error on an unmatched end tag, so this never climbs above
            // the root.
            current = current->parent;
            break;
        case QXmlStreamReader::Characters:
            // Blank text between tags is dropped before it counts as a node; a blank CDATA section
            // is kept.
            if (xml.isWhitespace() && !xml.isCDATA()) break;
            if (++nodes > svglimits::kMaxNodes) return Refused(QStringLiteral("too many nodes"));
            current->AddChild(MakeNode(xml.isCDATA() ? TSvgNode::Type::CData : TSvgNode::Type::Text,
                                       xml.text().toString()));
            break;
        case QXmlStreamReader::EntityReference:
            // An entity the reader could not expand (declared outside the document).
            return Refused(QStringLiteral("unresolved entity ") + xml.name().toString());
        default: break;
        }
    }
    // A syntax error also ends the loop, so it is checked here; the partial tree is freed on
    // return.
    if (xml.hasError()) return Refused(xml.errorString());
    return TSvgParse{std::move(document), {}};
}

namespace {

// One instance serves a whole copy, so the node count runs across all levels of the recursion.
struct TTinyBuild {
    std::int64_t nodes = 0;
    QString error;

    // Copies the children of `from` under `to`, where `depth` is the level of `to`: 0 for the
    // document, 1 for the root element. Comments and declarations count towards the node limit
    // though they are not copied.
    bool Copy(const TiXmlNode& from, TSvgNode& to, int depth) {
        for (const TiXmlNode* c = from.FirstChild(); c; c = c->NextSibling()) {
            if (++nodes > svglimits::kMaxNodes) return Fail("too many nodes");
            if (const TiXmlElement* e = c->ToElement()) {
                if (depth + 1 > svglimits::kMaxDepth) return Fail("nested too deeply");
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
    bool Fail(const char* why) {
        error = QString::fromLatin1(why);
        return false;
    }
};

// TinyXML recurses once per nesting level while it parses: a document
// nested past the limit is refused before it reaches the parser.
bool NestingWithin(const QByteArray& bytes, int limit) {
    // Only tags are counted: in <a><b/></a> the depth goes to 1, stays there for <b/>, and returns
    // to 0.
    int depth = 0;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    for (; p < end; ++p) {
        if (*p != '<' || p + 1 >= end) continue;
        const char next = p[1];
        if (next == '/') --depth;
        else if (next != '!' && next != '?') {
            const char* close = static_cast<const char*>(memchr(p, '>', std::size_t(end - p)));
            // An unfinished tag ends the scan without a refusal, and the parser gets to judge it.
            if (!close) break;
            if (close[-1] != '/' && ++depth > limit) return false;
            p = close;
        }
    }
    return true;
}

} // namespace

TSvgParse ParseSvgTinyXml(const QByteArray& bytes) {
    if (bytes.size() > svglimits::kMaxDocumentBytes) return Refused(QStringLiteral("document too large"));
    if (!NestingWithin(bytes, svglimits::kMaxDepth)) return Refused(QStringLiteral("nested too deeply"));
    TiXmlDocument xml;
    // TinyXML reads up to a zero byte, so the text gets its own, even where `bytes` wraps a raw
    // buffer without one.
    const QByteArray terminated = bytes + '\0';
    xml.Parse(terminated.constData(), nullptr, TIXML_ENCODING_UTF8);
    if (xml.Error()) return Refused(QString::fromUtf8(xml.ErrorDesc()));
    auto document = std::make_unique<TSvgNode>();
    TTinyBuild build;
    if (!build.Copy(xml, *document, 0)) return Refused(build.error);
    return TSvgParse{std::move(document), {}};
}
