/*
 * Reads CSS text into rules and collects the declarations that apply to an element. Add strips
 * comments and splits the sheet into rules, and AddRule parses the selectors and files each under
 * its id, first class, element name or the catch-all list. Matching looks up only the lists an
 * element can hit, tests the candidates in full and appends their declarations from weakest to
 * strongest. Selectors are numbered in the order they are added, across sheets too, and that
 * number settles ties of specificity.
 */
#include "vector/core/svg/SvgStyleSheet.h"

#include <algorithm>

namespace {

QString WithoutComments(QStringView css) {
    QString out;
    out.reserve(css.size());
    for (qsizetype i = 0; i < css.size(); ++i) {
        if (css[i] == u'/' && i + 1 < css.size() && css[i + 1] == u'*') {
            const qsizetype end = css.indexOf(QLatin1String("*/"), i + 2);
            // A comment that is never closed swallows the rest of the text.
            if (end < 0) break;
            i = end + 1;
            // The space keeps the words on either side of a comment from running together.
            out += u' ';
            continue;
        }
        out += css[i];
    }
    return out;
}

// The index after the block that opens at `open` ('{'), nested blocks included.
qsizetype AfterBlock(QStringView css, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < css.size(); ++i) {
        if (css[i] == u'{') ++depth;
        else if (css[i] == u'}' && --depth == 0) return i + 1;
    }
    return css.size();
}

bool NameCharacter(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c.unicode() >= 0x80; }

} // namespace

void ReadSvgDeclarations(QStringView block, TSvgDeclarations& normal, TSvgDeclarations* important) {
    const QString text = block.contains(QLatin1String("/*")) ? WithoutComments(block) : block.toString();
    qsizetype start = 0;
    int parens = 0;
    QChar quote;
    // Runs one step past the end, where a semicolon is supplied, so that a last declaration
    // without one is still taken.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text[i] : QChar(u';');
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            // Inside quotes nothing separates, and the closing quote must not reach the test
            // below, which would open a new string. Only the supplied semicolon passes, ending a
            // string left open.
            if (i < text.size()) continue;
        }
        if (c == u'"' || c == u'\'') quote = c;
        else if (c == u'(') ++parens;
        else if (c == u')') parens = std::max(0, parens - 1);
        // A semicolon within parentheses belongs to the value, as in "url(data:a;b)"; at the end
        // of the text open parentheses no longer matter.
        if (c != u';' || (parens > 0 && i < text.size())) continue;
        const QStringView item = QStringView(text).mid(start, i - start);
        start = i + 1;
        // The first colon divides name from value, so a value may hold more of them. An item
        // without a colon or with nothing before it is skipped.
        const qsizetype colon = item.indexOf(u':');
        if (colon <= 0) continue;
        const QString name = item.left(colon).trimmed().toString();
        QStringView value = item.mid(colon + 1).trimmed();
        bool marked = false;
        // Blanks around the mark and its letter case do not matter: "red ! IMPORTANT" gives "red",
        // marked. Without an important list the mark is still removed and the declaration joins
        // the normal ones.
        if (const qsizetype bang = value.lastIndexOf(u'!'); bang >= 0 &&
            value.mid(bang + 1).trimmed().compare(QLatin1String("important"), Qt::CaseInsensitive) == 0) {
            value = value.left(bang).trimmed();
            marked = true;
        }
        if (name.isEmpty()) continue;
        (marked && important ? *important : normal).emplace_back(name, value.toString());
    }
}

void TSvgStyleSheet::Add(QStringView sheet) {
    const QString css = WithoutComments(sheet);
    const QStringView all(css);
    qsizetype i = 0;
    while (i < all.size()) {
        while (i < all.size() && (all[i].isSpace() || all[i] == u'}' || all[i] == u';')) ++i;
        if (i >= all.size()) break;
        const qsizetype open = all.indexOf(u'{', i);
        if (all[i] == u'@') {
            // An at-rule ends at its semicolon or after its block, whichever comes first.
            const qsizetype semi = all.indexOf(u';', i);
            // An at-rule is skipped whole, with any rules nested in its block. With neither a
            // block nor a semicolon it takes the rest of the sheet.
            i = open >= 0 && (semi < 0 || open < semi) ? AfterBlock(all, open) : semi < 0 ? all.size() : semi + 1;
            continue;
        }
        if (open < 0) break;
        const qsizetype after = AfterBlock(all, open);
        // The length leaves out both braces: in "g{x}" open is 1 and after is 4, which gives the
        // one character between them.
        AddRule(all.mid(i, open - i), all.mid(open + 1, std::max<qsizetype>(0, after - open - 2)));
        i = after;
    }
}

void TSvgStyleSheet::AddRule(QStringView selectors, QStringView block) {
    TRule rule;
    ReadSvgDeclarations(block, rule.normal, &rule.important);
    // The index the rule will have once it is stored. It is stored below only if some selector was
    // kept, so each stored selector refers to a rule that exists.
    const std::size_t index = rules_.size();
    bool any = false;
    for (QStringView text : selectors.split(u',')) {
        text = text.trimmed();
        TSelector s;
        bool simple = !text.isEmpty();
        qsizetype k = 0;
        // The element's name or "*", then classes and an id in any order.
        if (k < text.size() && text[k] == u'*') ++k;
        else
            while (k < text.size() && NameCharacter(text[k])) s.element += text[k++];
        while (simple && k < text.size()) {
            const QChar mark = text[k++];
            QString name;
            while (k < text.size() && NameCharacter(text[k])) name += text[k++];
            // Combinators, attribute tests, pseudo-classes and a second id are not handled. Such a
            // selector is dropped alone; the others in its comma list still count.
            if (name.isEmpty() || (mark != u'.' && mark != u'#') || (mark == u'#' && !s.id.isEmpty())) simple = false;
            else if (mark == u'.') s.classes.push_back(name);
            else s.id = name;
        }
        if (!simple) continue;
        // An id counts 100, each class 10 and an element name 1, so "rect.a.b" weighs 21.
        s.specificity =
            (s.id.isEmpty() ? 0 : 100) + 10 * std::int32_t(s.classes.size()) + (s.element.isEmpty() ? 0 : 1);
        s.order = selectors_.size();
        s.rule = index;
        const std::size_t at = selectors_.size();
        // Each selector goes into exactly one list, by its most selective part. The list proves
        // only that part, which is why Matches tests the whole selector.
        if (!s.id.isEmpty()) byId_[s.id].push_back(at);
        else if (!s.classes.empty()) byClass_[s.classes.front()].push_back(at);
        else if (!s.element.isEmpty()) byElement_[s.element].push_back(at);
        else any_.push_back(at);
        selectors_.push_back(std::move(s));
        any = true;
    }
    if (any) rules_.push_back(std::move(rule));
}

bool TSvgStyleSheet::Matches(const TSelector& s, const TSvgNode& e, const QStringList& classes) const {
    if (!s.element.isEmpty() && s.element != e.name) return false;
    if (!s.id.isEmpty()) {
        const QString* id = e.Attribute("id");
        if (!id || *id != s.id) return false;
    }
    for (const QString& c : s.classes)
        if (!classes.contains(c)) return false;
    return true;
}

void TSvgStyleSheet::Matching(const TSvgNode& e, TSvgDeclarations& normal, TSvgDeclarations& important) const {
    if (selectors_.empty() || e.type != TSvgNode::Type::Element) return;
    const QString* attribute = e.Attribute("class");
    // Tabs and line breaks in the attribute become single blanks first, so splitting at the blank
    // is enough.
    const QStringList classes = attribute ? attribute->simplified().split(u' ', Qt::SkipEmptyParts) : QStringList();
    std::vector<std::size_t> found;
    const auto consider = [&](const std::vector<std::size_t>& candidates) {
        for (std::size_t i : candidates)
            if (Matches(selectors_[i], e, classes)) found.push_back(i);
    };
    if (const QString* id = e.Attribute("id"))
        if (const auto it = byId_.find(*id); it != byId_.end()) consider(it->second);
    for (const QString& c : classes)
        if (const auto it = byClass_.find(c); it != byClass_.end()) consider(it->second);
    if (const auto it = byElement_.find(e.name); it != byElement_.end()) consider(it->second);
    consider(any_);
    if (found.empty()) return;
    // A class named twice in the attribute brings up the same selectors twice; sorting by index
    // removes the repeats and restores the order of the sheets.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // Must be stable, so that equal weights keep that order. For rect, .a, rect with weights 1,
    // 10, 1 the result is first, third, second: the class comes last.
    std::stable_sort(found.begin(), found.end(), [&](std::size_t a, std::size_t b) {
        return selectors_[a].specificity < selectors_[b].specificity;
    });
    for (std::size_t i : found) {
        // A rule matched by two of its selectors is appended for each, so its declarations also
        // stand at the place of the stronger one.
        const TRule& r = rules_[selectors_[i].rule];
        normal.insert(normal.end(), r.normal.begin(), r.normal.end());
        important.insert(important.end(), r.important.begin(), r.important.end());
    }
}
