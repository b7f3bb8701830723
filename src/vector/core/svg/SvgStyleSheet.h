#pragma once
// The <style> sheets of an SVG document as the reader applies them: rules
// whose selectors name one element by its name (or *), its classes and its
// id, in any combination and in groups separated by commas. Selectors of
// other kinds (descendants, children, attributes, pseudo-classes) match
// nothing, and at-rules (@media, @font-face, @import) are passed over.
#include "vector/core/svg/SvgDom.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

using TSvgDeclarations = std::vector<std::pair<QString, QString>>;

class TSvgStyleSheet {
public:
    // Adds the rules of one sheet after those added before.
    void Add(QStringView css);
    bool IsEmpty() const { return selectors_.empty(); }
    // The declarations of the rules matching `e`, in the cascade's order:
    // the less specific first, rules of equal weight in document order.
    // Declarations marked !important go to `important`, which outranks the
    // element's own style attribute.
    void Matching(const TSvgNode& e, TSvgDeclarations& normal, TSvgDeclarations& important) const;

private:
    struct TSelector {
        QString element;               // empty: any
        std::vector<QString> classes;
        QString id;
        std::int32_t specificity = 0;  // ids, classes, element names: 100, 10, 1 each
        std::size_t order = 0;         // of its rule among all
        std::size_t rule = 0;
    };
    struct TRule {
        TSvgDeclarations normal, important;
    };
    void AddRule(QStringView selectors, QStringView block);
    bool Matches(const TSelector& s, const TSvgNode& e, const QStringList& classes) const;

    std::vector<TRule> rules_;
    std::vector<TSelector> selectors_;
    // Selectors by what any element they match must have: its id, its first
    // class, its name; the rest apply to any element.
    std::unordered_map<QString, std::vector<std::size_t>> byId_, byClass_, byElement_;
    std::vector<std::size_t> any_;
};

// The declarations of a style attribute or a rule's block ("name: value; ..."),
// comments dropped; a value ending in !important is marked so.
void ReadSvgDeclarations(QStringView block, TSvgDeclarations& normal, TSvgDeclarations* important);
