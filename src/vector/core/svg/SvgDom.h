#pragma once
// The parsed tree the SVG element walk reads, made by either XML front end
// from a document in memory: elements with their attributes in document
// order, text and CDATA nodes. Both front ends enforce the node and depth
// limits of SvgLimits.h and never fetch anything from outside.
#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

struct TSvgNode {
    enum class Type { Element, Text, CData };
    Type type = Type::Element;
    QString name;   // elements: the qualified name as written ("xlink:href" style prefixes kept)
    QString text;   // text and CDATA nodes
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<std::unique_ptr<TSvgNode>> children;
    TSvgNode* parent = nullptr;

    bool IsElement(const char* n) const { return type == Type::Element && name == QLatin1String(n); }
    // The value of the first attribute named `n`, or null.
    const QString* Attribute(const char* n) const;
    TSvgNode* AddChild(std::unique_ptr<TSvgNode> child);
};

// The outcome of a front end: the document node (an element of no name
// holding the top-level nodes) or an error text.
struct TSvgParse {
    std::unique_ptr<TSvgNode> document;
    QString error;
};

// The first front end, on QXmlStreamReader: internal entities expanded by
// the reader within the expansion limit, a DTD's external references ignored.
TSvgParse ParseSvgXmlStream(const QByteArray& bytes);
// The second front end, on TinyXML, which knows no DTD entities at all.
TSvgParse ParseSvgTinyXml(const QByteArray& bytes);
