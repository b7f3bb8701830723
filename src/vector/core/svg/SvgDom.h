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

// Why a document was not read.
enum class TSvgRefusal {
    None,
    TooLarge,         // larger than the readers take
    NotXml,           // not well-formed XML (or not UTF-8, or an entity declared elsewhere)
    TooDeep,          // elements nested deeper than the readers follow
    TooManyElements,  // more elements, uses included, than the readers take
    EntityExpansion,  // its entities expand beyond what the readers take
    NotSvg,           // no svg element where the reader looks for it
    NothingToDraw,    // an svg element, but nothing in it that draws
    TooManyPoints,    // more control points than the readers take
    TooManyObjects,   // more objects than the readers take
    TooManyCharacters,// more characters of text than the readers take
    OutOfMemory,      // reading it needs more memory than there is
};

// The outcome of a front end: the document node (an element of no name
// holding the top-level nodes), or why not and the parser's own words.
struct TSvgParse {
    std::unique_ptr<TSvgNode> document;
    QString error;
    TSvgRefusal refusal = TSvgRefusal::None;
};

// The first front end, on QXmlStreamReader: internal entities expanded by
// the reader within the expansion limit, a DTD's external references ignored.
TSvgParse ParseSvgXmlStream(const QByteArray& bytes);
// The second front end, on TinyXML, which knows no DTD entities at all.
TSvgParse ParseSvgTinyXml(const QByteArray& bytes);
