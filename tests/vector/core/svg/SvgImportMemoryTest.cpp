// What memory an SVG import may ask for: the objects of a document and the
// characters of its texts are counted against their limits before they are
// made, and a reading that runs out of memory all the same refuses the
// document, the list as it was and the program going on.
#include "support/AllocationCap.h"
#include "vector/core/svg/SvgDocuments.h"
#include "vector/core/svg/SvgLimits.h"

#include <gtest/gtest.h>

namespace {

// Texts of more characters than a document may hold in all, and more
// objects than it may make, refuse the document, naming it.
TEST(SvgImportMemory, ObjectsAndCharactersAreCountedAgainstTheirLimits) {
    const std::int64_t texts = svglimits::kMaxTextCharacters / svglimits::kMaxTextChars + 1;
    const QByteArray longText = "<text y=\"20\">" + QByteArray(svglimits::kMaxTextChars, 'w') + "</text>";
    const struct {
        const char* name;
        QByteArray bytes;
        TSvgRefusal why;
    } cases[] = {
        {"characters", svgtest::Doc(longText.repeated(qsizetype(texts))), TSvgRefusal::TooManyCharacters},
        {"objects", svgtest::Doc(QByteArray("<path d=\"M0 0h1\"/>").repeated(qsizetype(svglimits::kMaxObjects + 1))),
         TSvgRefusal::TooManyObjects},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVecDataList objects;
        objects.push_back(std::make_unique<TVecData>(0));
        const TSvgImport r = ImportSvgDocument(c.bytes, {}, 1, objects);
        EXPECT_EQ(r.Reader, 0);
        EXPECT_EQ(r.Refusal, c.why);
        EXPECT_EQ(objects.size(), 1u);
        const QString told = SvgRefusalText(r.Refusal, QStringLiteral("/tmp/many.svg"));
        EXPECT_TRUE(told.startsWith(QStringLiteral("The drawing /tmp/many.svg cannot be opened: it"))) << told.toStdString();
    }
}

// A reading that asks for more memory than it gets (each allocation here
// larger than a megabyte fails) refuses the document, naming it; the
// objects already there stay, and the program goes on.
TEST(SvgImportMemory, AReadingThatRunsOutOfMemoryRefusesTheDocument) {
    QByteArray d = "M0 0";
    for (int i = 1; i < 100000; ++i) d += " L" + QByteArray::number(i % 300) + ' ' + QByteArray::number(i % 200);
    const QByteArray svg = svgtest::Doc("<path d=\"" + d + "\"/>");
    TVecDataList objects;
    objects.push_back(std::make_unique<TVecData>(0));
    TSvgImport r;
    {
        testsupport::TAllocationCap cap(1 << 20);
        r = ImportSvgDocument(svg, {}, 1, objects);
        EXPECT_GT(cap.Refused(), 0);
    }
    EXPECT_EQ(r.Reader, 0);
    EXPECT_EQ(r.Refusal, TSvgRefusal::OutOfMemory);
    EXPECT_EQ(objects.size(), 1u);
    const QString told = SvgRefusalText(r.Refusal, QStringLiteral("/tmp/large.svg"));
    EXPECT_EQ(told, QStringLiteral("The drawing /tmp/large.svg cannot be opened: reading it needs more memory than "
                                   "there is."));
    // With the memory it needs, the same document reads.
    EXPECT_EQ(ImportSvgDocument(svg, {}, 1, objects).Reader, 1);
}

} // namespace
