/*
 * Checks the searches over colour libraries and the maker that turns a tab-separated text into a
 * book. List searches run on colours built in memory, while book searches run on files made from
 * BookLine texts by MakeColorBook, so those tests depend on the maker as well. TOpenBook opens
 * such a file and reads its head, which the book searches need before they can go through the
 * records. Results are record indexes counted from 0, with -1 for nothing found.
 */
#include "colour/core/ColorBookMaker.h"
#include "colour/core/ColorLibrarySearch.h"
#include "foundation/core/ErrorLog.h"
#include "platform/File.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using testsupport::ReadAll;
using testsupport::TScratchDir;
using testsupport::WriteAll;

namespace {

// Kind, page and number stay 0 and no file name is set, since the list searches look at the name
// or the colour alone.
TColorData SearchColour(const char* name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    TColorData c;
    c.SetUserColor(0, 0, 0, r, g, b, std::nullopt, QString::fromUtf8(name));
    return c;
}

// Red is the high byte here and blue the low one, the reverse of what TColorData::GetColor
// returns.
std::uint32_t Quad(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return b | (g << 8) | (r << 16); }

// A book of lines "page, number, -, order, code, name, ..., r, g, b".
QByteArray BookLine(int order, const char* code, const char* name, const char* r, const char* g, const char* b) {
    // Fields that are not set stay empty but keep their tabs, so the colour lands in fields 18 to
    // 20. Seven colours make a page: order 9 gives page 1, number 2.
    QList<QByteArray> f(21);
    f[0] = QByteArray::number(order / 7);
    f[1] = QByteArray::number(order % 7);
    f[3] = QByteArray::number(order);
    f[4] = code;
    f[5] = name;
    f[18] = r;
    f[19] = g;
    f[20] = b;
    return f.join('\t');
}

struct TOpenBook {
    // Reading the head leaves the file at the first record. ok must be tested before head is used.
    explicit TOpenBook(const QString& path) : file(path, platform::TFileMode::Read) { ok = ReadBookHead(file, head); }
    platform::TFile file;
    TBookHead head;
    bool ok = false;
};

} // namespace

TEST(ColorLibrarySearch, NameIgnoresCaseOnly) {
    const TColorList list{SearchColour("Sky Blue", 0, 0, 0), SearchColour("sky blue", 1, 1, 1), SearchColour("Red", 2, 2, 2)};
    // Two entries match apart from case; the first one wins.
    EXPECT_EQ(FindNameInList(list, QStringLiteral("SKY BLUE")), 0);
    EXPECT_EQ(FindNameInList(list, QStringLiteral("red")), 2);
    // Spaces are part of the name, so leaving one out is no match.
    EXPECT_EQ(FindNameInList(list, QStringLiteral("skyblue")), -1);
    EXPECT_EQ(FindNameInList({}, QStringLiteral("red")), -1);
}

TEST(ColorLibrarySearch, NearestIsTheMeanDifferenceAndTheEarliestOfEquals) {
    const TColorList first{SearchColour("a", 100, 100, 100), SearchColour("b", 10, 20, 30)};
    const TColorList second{SearchColour("c", 13, 20, 30), SearchColour("d", 10, 20, 30)};
    TNearestSearch search;
    // The distance is the mean of the three differences: a gives (90 + 80 + 67) / 3 = 79 and b
    // gives (0 + 0 + 3) / 3 = 1.
    CompareNearestInList(first, Quad(10, 20, 33), QStringLiteral("one"), search);
    // The same search object goes through both lists and carries the best so far. Only a strictly
    // smaller distance replaces it, so d, also at 1, does not.
    CompareNearestInList(second, Quad(10, 20, 33), QStringLiteral("two"), search);
    // b (distance 1) in the first library beats c (2) and its equal d in the second.
    EXPECT_EQ(search.BestIndex, 1);
    EXPECT_EQ(search.BestFile, QStringLiteral("one"));
    EXPECT_DOUBLE_EQ(search.BestDistance, 1.0);
    TNearestSearch none;
    CompareNearestInList({}, 0, QStringLiteral("x"), none);
    // An empty list leaves the search in its starting state, which callers can tell by the -1.
    EXPECT_EQ(none.BestIndex, -1);
}

TEST(ColorLibrarySearch, FolderWalkTakesExactExtensionAndSubFoldersWhereTheyStand) {
    TScratchDir dir;
    // The folders have to exist before the files are written into them.
    QDir(dir.path()).mkpath(QStringLiteral("b/inner"));
    for (const char* name : {"a.ucl", "b/inner/x.ucl", "c.ucl", "d.UCL", "e.pcl"})
        WriteAll(dir.file(QString::fromUtf8(name)), QByteArray(4, '\0'));
    // The folder b comes between a.ucl and c.ucl by name, and its files stand at that place, not
    // after those of the outer folder. d.UCL is left out because the extension must match in case.
    EXPECT_EQ(UserLibrariesInFolder(dir.path(), true),
              QStringList({dir.file("a.ucl"), dir.file("b/inner/x.ucl"), dir.file("c.ucl")}));
    EXPECT_EQ(UserLibrariesInFolder(dir.path(), false), QStringList({dir.file("a.ucl"), dir.file("c.ucl")}));
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(UserLibrariesInFolder(dir.file("missing"), true).isEmpty());
}

TEST(ColorBookMaker, LinesBecomeRecordsWithTheirTags) {
    TScratchDir dir;
    QByteArray text;
    for (int i = 0; i < 400; ++i)
        text += BookLine(i, "19-" + QByteArray::number(1000 + i), "Name " + QByteArray::number(i), "300.7", " 20", "-1") + "\r\n";
    WriteAll(dir.file("in.txt"), text);
    int count = 0;
    ASSERT_EQ(MakeColorBook(dir.file("in.txt"), dir.file("Cotton.pcl"), count), 0u);
    EXPECT_EQ(count, 400);
    TColorList book;
    ASSERT_EQ(ReadColorBook(dir.file("Cotton.pcl"), book), 0u);
    ASSERT_EQ(book.size(), 400u);
    const TColorData& c = book[9];
    // The user, colour name and file name bits together make 0x7000; the low digit 6 is the kind
    // of a book colour.
    EXPECT_EQ(c.GetInforWord(), 0x7006);
    EXPECT_EQ(c.GetPage(), 1);
    EXPECT_EQ(c.GetNumber(), 2);
    EXPECT_EQ(c.Red, 44);     // 300.7 cut toward zero, low byte
    EXPECT_EQ(c.Green, 20);
    EXPECT_EQ(c.Blue, 255);   // -1, low byte
    EXPECT_EQ(c.Values[3], 999.0);
    const auto& tags = c.GetAdditional();
    // Four tags in a fixed order, with neither title nor mark: record 9 is not the first colour
    // and stands outside the marked lines.
    ASSERT_EQ(tags.Count(), 4);
    EXPECT_EQ(tags.Tag(0).Id, TAG_BOOK_ORDER);
    EXPECT_EQ(tags.Tag(1).Id, TAG_BOOK_CODE);
    EXPECT_EQ(tags.Tag(2).Id, TAG_BOOK_COLOR_NAME);
    EXPECT_EQ(tags.Tag(3).Id, TAG_BOOK_VIEW_ONLY);
    EXPECT_EQ(BookColorText(c, TAG_BOOK_ORDER), QStringLiteral("9"));
    EXPECT_EQ(BookColorText(c, TAG_BOOK_CODE), QStringLiteral("19-1009"));
    EXPECT_EQ(BookColorText(c, TAG_BOOK_COLOR_NAME), QStringLiteral("Name 9"));
    // The book's title only on the first colour; the mark tag on lines 379 to 385.
    EXPECT_EQ(BookColorText(book[0], TAG_BOOK_TITLE), QStringLiteral("Cotton"));
    EXPECT_EQ(BookColorText(book[1], TAG_BOOK_TITLE), QString());
    for (int i : {377, 378, 384, 385})
        EXPECT_EQ(book[std::size_t(i)].GetAdditional().FindTag(TAG_BOOK_MARK) != nullptr, i >= 378 && i <= 384) << i;
}

// Values past the range of a double (a field of 310 digits) read as infinity,
// which has no low byte: they stand at the end of the byte's range on their
// side; the largest finite values keep their low byte.
TEST(ColorBookMaker, ColourFieldsBeyondADoubleStandAtTheEndsOfTheByte) {
    // The largest double is about 1.8e308, a number of 309 digits, so 310 nines go beyond it.
    const QByteArray huge(310, '9');
    struct TCase {
        QByteArray field;
        int byte;
    } const cases[] = {{huge, 255}, {"-" + huge, 0}, {huge + ".5", 255}, {"  +" + huge, 255},
                       {"4294967296", 0}, {"4294967553", 1}, {QByteArray(300, '0') + "7", 7}};
    // 4294967553 is 2^32 + 257 and keeps the low byte 1. The 300 zeros before the 7 show that the
    // value decides and not the number of digits.
    for (const TCase& c : cases) {
        TColorData colour;
        // Red and blue take the field under test; green stays 1 to show that its neighbours do not
        // affect it.
        MakeBookColor(BookLine(1, "c", "n", c.field.constData(), "1", c.field.constData()), 2, QString(), colour);
        EXPECT_EQ(colour.Red, c.byte) << c.field.left(12).constData();
        EXPECT_EQ(colour.Green, 1);
        EXPECT_EQ(colour.Blue, c.byte);
    }
}

TEST(ColorBookMaker, AMissingTextIsReportedAndTheOldBookStays) {
    TScratchDir dir;
    WriteAll(dir.file("old.pcl"), QByteArray("keep"));
    int count = -1;
    // The text must be opened before the book is created, or a wrong path would already have
    // emptied the old book.
    EXPECT_EQ(MakeColorBook(dir.file("none.txt"), dir.file("old.pcl"), count), ERR_FILE_OPEN);
    EXPECT_EQ(ReadAll(dir.file("old.pcl")), QByteArray("keep"));
    WriteAll(dir.file("in.txt"), BookLine(0, "1", "n", "1", "2", "3"));
    // A book that cannot be created gives the same code as a missing text.
    EXPECT_EQ(MakeColorBook(dir.file("in.txt"), dir.file("no/such/folder/x.pcl"), count), ERR_FILE_OPEN);
}

// A book whose file holds more records than its count: a backward search
// from a selection beyond the count looks at the book's own records only.
TEST(ColorLibrarySearch, BackwardBookCodeSearchStaysWithinTheBooksCount) {
    TScratchDir dir;
    QByteArray text;
    const char* codes[] = {"11-0601", "12-0601", "11-0602", "11-06", "13-0601"};
    for (int i = 0; i < 5; ++i) text += BookLine(i, codes[i], "other", "0", "0", "0") + "\n";
    WriteAll(dir.file("in.txt"), text);
    int count = 0;
    ASSERT_EQ(MakeColorBook(dir.file("in.txt"), dir.file("b.pcl"), count), 0u);
    QByteArray book = ReadAll(dir.file("b.pcl"));
    // The version takes the first four bytes and the count starts at offset 4, low byte first, so
    // changing this one byte turns 5 into 3.
    book[4] = 3;  // the count word: three colours, two more records after them
    WriteAll(dir.file("b.pcl"), book);
    TOpenBook open(dir.file("b.pcl"));
    ASSERT_TRUE(open.ok);
    ASSERT_EQ(open.head.Count, 3);
    TBookCodeQuery q{QStringLiteral("0601"), {TAG_BOOK_CODE}, true, true, 10};
    TColorData found;
    // Of records 0 to 2, the last holding "0601" is 1. Running on to the real end of the file
    // would give 4 instead.
    EXPECT_EQ(FindBookCode(open.file, open.head, q, found), 1);
}

TEST(ColorLibrarySearch, BookCodeForwardBackwardAndExact) {
    TScratchDir dir;
    QByteArray text;
    const char* codes[] = {"11-0601", "12-0601", "11-0602", "11-06", "13-0601"};
    // Blue rises by 10 with each record, which the nearest search at the end uses. Only record 2
    // has a name of its own.
    for (int i = 0; i < 5; ++i)
        text += BookLine(i, codes[i], i == 2 ? "Snow White" : "other", "0", "0", QByteArray::number(i * 10).constData()) + "\n";
    WriteAll(dir.file("in.txt"), text);
    int count = 0;
    ASSERT_EQ(MakeColorBook(dir.file("in.txt"), dir.file("b.pcl"), count), 0u);
    // Both tags are searched, so a text may be found in the code or in the colour name.
    const std::vector<std::uint16_t> ids{TAG_BOOK_CODE, TAG_BOOK_COLOR_NAME};
    struct Case {
        const char* what;
        const char* text;
        bool relative, backward;
        int selected, want;
    } cases[] = {
        {"part of a code: first holder", "0601", false, false, -1, 0},
        {"upper case finds lower-case name", "SNOW", false, false, -1, 2},
        {"page down: next after the selection", "0601", true, false, 0, 1},
        {"page up: last before the selection", "0601", true, true, 4, 1},
        {"page up stops early at an equal text", "11-06", true, true, 4, 3},
        {"page up at the first colour finds nothing", "0601", true, true, 0, -1},
        {"empty text matches nothing", "", false, false, -1, -1},
    };
    for (const Case& c : cases) {
        // A new TOpenBook for each case, so that every search starts right after the head,
        // wherever the one before stopped reading.
        TOpenBook book(dir.file("b.pcl"));
        ASSERT_TRUE(book.ok);
        TBookCodeQuery q{QString::fromUtf8(c.text), ids, c.relative, c.backward, c.selected};
        TColorData found;
        EXPECT_EQ(FindBookCode(book.file, book.head, q, found), c.want) << c.what;
        // The maker gives its colours a view-only tag; the colour handed back by the search must
        // come without it.
        if (c.want >= 0) {
            EXPECT_FALSE(found.GetAdditional().FindTag(TAG_BOOK_VIEW_ONLY)) << c.what;
        }
    }
    TOpenBook book(dir.file("b.pcl"));
    TColorData nearest;
    // Against blue 21 the records' blues 0, 10, 20, 30, 40 are off by 21, 11, 1, 9 and 19, so
    // record 2 is nearest at a mean of 1/3.
    EXPECT_EQ(FindBookNearest(book.file, book.head, Quad(0, 0, 21), &nearest), 2);
    EXPECT_EQ(nearest.Blue, 20);
}
