// What memory a DXF drawing may ask for: its objects and the characters of
// its texts are counted against their limits before they are made, and a
// reading that runs out of memory all the same refuses the drawing, the
// list as it was and the program going on.
#include "support/AllocationCap.h"
#include "support/BoundedRun.h"
#include "vector/core/dxf/DxfLimits.h"
#include "vector/core/dxf/DxfReader.h"

#include <gtest/gtest.h>

namespace {

QByteArray EntitiesOnly(const QByteArray& entities) {
    return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

// An MTEXT of `paragraphs` lines "ab".
QByteArray ManyParagraphs(std::int64_t paragraphs) {
    return EntitiesOnly("0\nMTEXT\n10\n0\n20\n0\n40\n1\n1\n" + QByteArray("ab\\P").repeated(qsizetype(paragraphs)) +
                        "\n");
}

// A drawing of more lines or more characters than the reader takes is
// refused before its objects are made, in a bounded memory, the list as it
// was; the message names the file.
TEST(DxfMemory, ObjectsAndCharactersAreCountedBeforeTheyAreMade) {
    const struct {
        const char* name;
        QByteArray bytes;
        TDxfRefusal why;
    } cases[] = {
        {"one paragraph too many", ManyParagraphs(dxf::kMaxObjects + 1), TDxfRefusal::TooManyObjects},
        {"one character too many",
         EntitiesOnly("0\nMTEXT\n10\n0\n20\n0\n40\n1\n1\n" + QByteArray(dxf::kMaxTextCharacters + 1, 'w') + "\n"),
         TDxfRefusal::TooManyCharacters},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = [&] {
            TVecDataList objects;
            objects.push_back(std::make_unique<TVecData>(0));
            TDxfReading how;
            how.canvasWidth = 100;
            TDxfRefusal why = TDxfRefusal::None;
            return !ReadDxf(c.bytes, how, objects, &why) && why == c.why && objects.size() == 1 ? 0 : 1;
        };
        EXPECT_EQ(read(), 0);
        if (testsupport::AddressCapAvailable()) {
            const testsupport::TBoundedResult run =
                testsupport::RunBounded(read, testsupport::kHostileInputBytes, 10 * testsupport::kHostileInputSeconds);
            EXPECT_TRUE(run.exited) << "signal " << run.signal;
            EXPECT_EQ(run.exitCode, 0);
        }
        const QString told = DxfRefusalText(c.why, QStringLiteral("/tmp/many.dxf"));
        EXPECT_TRUE(told.startsWith(QStringLiteral("The drawing /tmp/many.dxf cannot be opened: it"))) << told.toStdString();
    }
    // Within the limits the drawing reads, a line an object.
    TVecDataList objects;
    TDxfReading how;
    how.canvasWidth = 100;
    EXPECT_TRUE(ReadDxf(ManyParagraphs(1000), how, objects));
    EXPECT_EQ(objects.size(), 1000u);
}

// A reading that asks for more memory than it gets (each allocation here
// larger than a megabyte fails) refuses the drawing, naming it; the
// objects already there stay, and the program goes on.
TEST(DxfMemory, AReadingThatRunsOutOfMemoryRefusesTheDrawing) {
    QByteArray vertices;
    for (int i = 0; i < 100000; ++i) vertices += "10\n" + QByteArray::number(i % 100) + "\n20\n" + QByteArray::number(i % 50) + "\n";
    const QByteArray dxf = EntitiesOnly("0\nLWPOLYLINE\n90\n100000\n" + vertices);
    TVecDataList objects;
    objects.push_back(std::make_unique<TVecData>(0));
    TDxfReading how;
    how.canvasWidth = 100;
    TDxfRefusal why = TDxfRefusal::None;
    bool read = true;
    {
        testsupport::TAllocationCap cap(1 << 20);
        read = ReadDxf(dxf, how, objects, &why);
        EXPECT_GT(cap.Refused(), 0);
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(why, TDxfRefusal::OutOfMemory);
    EXPECT_EQ(objects.size(), 1u);
    EXPECT_EQ(DxfRefusalText(why, QStringLiteral("/tmp/large.dxf")),
              QStringLiteral("The drawing /tmp/large.dxf cannot be opened: reading it needs more memory than there is."));
    // With the memory it needs, the same drawing reads.
    EXPECT_TRUE(ReadDxf(dxf, how, objects, &why));
}

} // namespace
