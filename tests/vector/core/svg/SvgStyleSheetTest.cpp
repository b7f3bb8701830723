// The style sheets of SVG documents: which rules reach an element and in
// which order, what is passed over, and how declarations are read.
#include "vector/core/svg/SvgStyleSheet.h"

#include <gtest/gtest.h>

namespace {

// The caller owns the node, which is given a name and attributes but no parent or children, so a
// rule is tried against it alone.
std::unique_ptr<TSvgNode> Element(const char* name, std::vector<std::pair<QString, QString>> attributes = {}) {
    auto e = std::make_unique<TSvgNode>();
    e->name = QString::fromLatin1(name);
    e->attributes = std::move(attributes);
    return e;
}

// The fill values reaching `e`, in the order they apply; important ones after a "|".
QString Fills(const TSvgStyleSheet& sheet, const TSvgNode& e) {
    TSvgDeclarations normal, important;
    sheet.Matching(e, normal, important);
    QStringList out;
    for (const auto& [name, value] : normal)
        if (name == QLatin1String("fill")) out << value;
    // The bar appears once any important declaration matched, whatever its name; without one, the
    // string ends at the normal fills.
    if (!important.empty()) out << QStringLiteral("|");
    for (const auto& [name, value] : important)
        if (name == QLatin1String("fill")) out << value;
    return out.join(u' ');
}

} // namespace

TEST(SvgStyleSheet, RulesApplyByWeightThenInDocumentOrder) {
    TSvgStyleSheet sheet;
    // The order on the sheet differs on purpose from the order by weight: rect.b is written before
    // .b yet must apply after it, and * comes after both yet must apply first.
    sheet.Add(u"#a { fill: id } rect.b { fill: element-class }\n"
              u".b { fill: class1 } /* .b { fill: comment } */ rect { fill: element }\n"
              u"* { fill: any } .b.c { fill: two-classes } .b { fill: class2 !important }\n"
              u"@media screen { rect { fill: media } } @import url(other.css);\n"
              u"g rect, rect > path, rect:hover, [x] { fill: combinator } circle, #a.b { fill: grouped }");
    // For the rect with id a and class b, * comes first, then rect, .b, rect.b, #a and #a.b, each
    // outweighing the one before; class2 is important and so stands behind the bar. No case
    // expects comment, media or combinator.
    struct TCase {
        const char* name;
        std::vector<std::pair<QString, QString>> attributes;
        const char* fills;
    } cases[] = {
        {"rect", {}, "any element"},
        {"rect", {{"class", "b"}}, "any element class1 element-class | class2"},
        {"rect", {{"class", " c\tb "}}, "any element class1 element-class two-classes | class2"},
        {"rect", {{"id", "a"}, {"class", "b"}}, "any element class1 element-class id grouped | class2"},
        {"path", {{"class", "c"}}, "any"},
        {"circle", {{"id", "x"}}, "any grouped"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fills);
        const auto e = Element(c.name, c.attributes);
        EXPECT_EQ(Fills(sheet, *e), QString::fromLatin1(c.fills));
    }
    // Sheets added later come after those before them.
    sheet.Add(u"rect { fill: later }");
    // The new rule weighs the same as the first sheet's rect rule, so only the order of the Add
    // calls puts it last; the earlier rules still apply.
    EXPECT_EQ(Fills(sheet, *Element("rect")), QStringLiteral("any element later"));
}

TEST(SvgStyleSheet, DeclarationsKeepQuotedAndBracketedValuesWhole) {
    TSvgDeclarations normal, important;
    // Semicolons inside brackets or quotes do not end a value. The empty declaration, the one
    // without a colon and the one without a name are dropped, and the comment before 2 vanishes.
    ReadSvgDeclarations(u" fill : url(#a;b) ; font-family:'A; B', serif;;stroke:red!IMPORTANT;broken;:x;"
                        u"stroke-width:/* none */2",
                        normal, &important);
    const TSvgDeclarations wanted = {{"fill", "url(#a;b)"}, {"font-family", "'A; B', serif"}, {"stroke-width", "2"}};
    EXPECT_EQ(normal, wanted);
    // The mark is recognised in capitals, cut from the value, and keeps stroke out of the normal
    // list.
    EXPECT_EQ(important, (TSvgDeclarations{{"stroke", "red"}}));
}
