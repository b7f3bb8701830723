#include "vector/core/svg/SvgNamespace.h"

#include <QStringList>

#include <vector>

namespace {

const QLatin1String kSvgNamespace("http://www.w3.org/2000/svg");

// The prefix of a qualified name ("svg" of "svg:rect"), empty without one.
QStringView PrefixOf(const QString& name) {
    const qsizetype colon = name.indexOf(u':');
    return colon > 0 ? QStringView(name).left(colon) : QStringView();
}

} // namespace

void UnprefixSvgNames(TSvgNode& document) {
    // Each element with the prefixes bound to the SVG namespace around it;
    // a stack of our own keeps deep documents off the call stack.
    // The default namespace is kept only when a document declares another
    // one than SVG's (a document that declares none is read as SVG).
    struct TPending {
        TSvgNode* node;
        QStringList bound;
        QString foreignDefault;
    };
    std::vector<TPending> pending;
    for (auto& c : document.children) pending.push_back({c.get(), {}, {}});
    while (!pending.empty()) {
        TPending p = std::move(pending.back());
        pending.pop_back();
        TSvgNode& n = *p.node;
        if (n.type != TSvgNode::Type::Element) continue;
        for (const auto& [name, value] : n.attributes) {
            if (name == QLatin1String("xmlns")) p.foreignDefault = value == kSvgNamespace ? QString() : value;
            if (!name.startsWith(QLatin1String("xmlns:"))) continue;
            const QString prefix = name.mid(6);
            p.bound.removeAll(prefix);
            if (value == kSvgNamespace) p.bound << prefix;
        }
        const QStringView prefix = PrefixOf(n.name);
        if (!prefix.isEmpty() && p.bound.contains(prefix.toString())) n.name = n.name.mid(prefix.size() + 1);
        // An element of another namespace is named with it, as no SVG element is.
        else if (prefix.isEmpty() && !p.foreignDefault.isEmpty())
            n.name = u'{' + p.foreignDefault + u'}' + n.name;
        for (auto& c : n.children) pending.push_back({c.get(), p.bound, p.foreignDefault});
    }
}
