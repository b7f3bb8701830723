// The style library's name rules, search and stored order.
#include "image/FileInfor.h"
#include "style/core/StyleLibrary.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace stylelibrary;

TEST(StyleLibraryNames, TypedNamesTakeTheDesignsExtension) {
    struct Case { const char* typed; int bits; const char* stored; };
    // The depth picks the extension: .tex for 8 bits, .vst for 24. It is appended, never swapped
    // in, so a typed abc.tex becomes abc.tex.tex; only .ttex, in either letter case, is kept as
    // typed.
    const Case cases[] = {
        {"abc", 8, "abc.tex"},         {"abc.tex", 8, "abc.tex.tex"}, {"abc.ttex", 8, "abc.ttex"},
        {"abc.TTEX", 24, "abc.TTEX"},  {"abc", 24, "abc.vst"},       {"a.b", 24, "a.b.vst"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewStyleName(QString::fromLatin1(c.typed), c.bits), QString::fromLatin1(c.stored)) << c.typed;
}

TEST(StyleLibraryNames, OverwritingFollowsTheDepth) {
    struct Case { const char* name; int bits; const char* target; bool changed; };
    // Unlike a newly typed name, an existing one has its extension replaced when it does not fit
    // the depth: at 24 bits even abc.ttex turns into abc.vst.
    const Case cases[] = {
        {"abc.vst", 8, "abc.tex", true},  {"abc.tex", 8, "abc.tex", false}, {"abc.tex", 24, "abc.vst", true},
        {"abc.ttex", 24, "abc.vst", true}, {"abc.vst", 24, "abc.vst", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the test fails if OverwriteName leaves
        // the flag unwritten in either outcome.
        bool changed = !c.changed;
        EXPECT_EQ(OverwriteName(QString::fromLatin1(c.name), c.bits, changed), QString::fromLatin1(c.target)) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
    }
}

TEST(StyleLibrarySearch, ExactOrAnywhereWithoutLetterCase) {
    EXPECT_EQ(SearchTarget(QStringLiteral("Shirt.TEX")), QStringLiteral("Shirt.TEX"));
    // Only an ending .tex counts as the extension; one in the middle of the name does not, so
    // another is added.
    EXPECT_EQ(SearchTarget(QStringLiteral("a.tex.b")), QStringLiteral("a.tex.b.tex"));
    EXPECT_TRUE(SearchMatches(QStringLiteral("shirt.tex"), QStringLiteral("Shirt.TEX"), false));
    // An exact search also accepts the name without its extension: abc finds ABC.tex but not
    // abcd.tex. The last argument, true, allows a match anywhere in the name.
    EXPECT_TRUE(SearchMatches(QStringLiteral("ABC.tex"), QStringLiteral("abc"), false));
    EXPECT_FALSE(SearchMatches(QStringLiteral("abcd.tex"), QStringLiteral("abc"), false));
    EXPECT_TRUE(SearchMatches(QStringLiteral("xABCd.vst"), QStringLiteral("abc"), true));
}

namespace {
// A category with the columns given, each a list of file names.
std::unique_ptr<TDirectoryInfor> Category(const std::vector<std::vector<const char*>>& columns) {
    auto category = std::make_unique<TDirectoryInfor>();
    category->Folders = std::make_unique<TDirectoryInfor::TFolderList>();
    for (const auto& names : columns) {
        auto column = std::make_unique<TDirectoryInfor>();
        // A column given no names keeps Files unset rather than holding an empty list, which is
        // the case the search has to step over without reading it.
        if (!names.empty())
            column->Files = std::make_unique<TDirectoryInfor::TFileList>();
        for (const char* name : names) {
            auto file = std::make_unique<TFileInfor>();
            file->Name = QString::fromLatin1(name);
            column->Files->push_back(std::move(file));
        }
        category->Folders->push_back(std::move(column));
    }
    return category;
}
} // namespace

TEST(StyleLibrarySearch, AColumnWithoutFilesIsPassedOver) {
    const auto category = Category({{"abc.tex", "x.tex"}, {}, {"y.tex", "ABC.TEX"}});
    // The two matches are abc.tex in column 0 and ABC.TEX in column 2, on either side of the
    // column without files.
    EXPECT_EQ(CountMatches(*category, QStringLiteral("abc"), false), 2);
    const auto first = FindFrom(*category, QStringLiteral("abc"), false, 0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->column, 0);
    // The last two arguments are the column and file to start from. From column 1, which has no
    // files, the search moves on to column 2 and passes y.tex to reach file 1.
    const auto next = FindFrom(*category, QStringLiteral("abc"), false, 1, 0);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->column, 2);
    EXPECT_EQ(next->file, 1);
    // Column 3 is one past the last, so the result is empty; the search does not wrap round to
    // column 0.
    EXPECT_FALSE(FindFrom(*category, QStringLiteral("abc"), false, 3, 0));
    // Anywhere: the search goes on within the column from the next file.
    const auto within = FindFrom(*category, QStringLiteral("t"), true, 0, 1);
    ASSERT_TRUE(within);
    // The start position is itself tested: x.tex at file 1 matches through the t of its extension.
    // To go on after a hit, a search therefore has to start one file further.
    EXPECT_EQ(within->file, 1);
}

TEST(StyleLibraryOrder, StoredOrderLandsOnACategory) {
    EXPECT_EQ(ClampOrder(5, 3), 2);
    EXPECT_EQ(ClampOrder(-4, 3), 0);
    EXPECT_EQ(ClampOrder(1, 3), 1);
    // With no categories neither result is a usable position: 5 is brought down to 0 - 1 = -1,
    // while 0 stays 0.
    EXPECT_EQ(ClampOrder(5, 0), -1);
    EXPECT_EQ(ClampOrder(0, 0), 0);
}

// A bitmap style's thumbnail is shown as a line drawing: its paper white
// (index 1 as our writer stores it, 255 as earlier tags did), every other
// index black, whatever its palette says; only native bitmap styles.
TEST(StyleLibraryThumbnails, BitmapStylesShowAsLinesOnWhitePaper) {
    const auto word = [](char s, char m, int version) {
        // The two letters take the low bytes and the version the upper 16 bits, so S, V and 302
        // give 0x012E5653. The casts to an unsigned byte keep a negative char from spreading into
        // the higher bits.
        return std::uint32_t(std::uint8_t(s)) | std::uint32_t(std::uint8_t(m)) << 8 | std::uint32_t(version) << 16;
    };
    struct Case { std::uint32_t word; const char* suffix; bool style; };
    // Letters, version and suffix must all fit. Version 210 is accepted and 209 is not; the suffix
    // is compared without letter case, and vst is refused even with a fitting tag word.
    const Case cases[] = {
        {word('S', 'V', 302), "tex", true},  {word('S', 'V', 210), "TEX", true}, {word('S', 'V', 209), "tex", false},
        {word('S', 'V', 302), "vst", false}, {word('S', 'V', 302), "VST", false}, {word('C', 'P', 302), "tex", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsBitmapStyleTag(c.word, QString::fromLatin1(c.suffix)), c.style) << c.suffix;

    QImage tag(4, 1, QImage::Format_Indexed8);
    tag.setColorTable(QList<QRgb>(256, qRgb(0, 0, 0)));  // a palette that makes every entry black
    // Holds both paper indices, 1 and 255, beside two others; 0 is among those that must turn
    // black.
    const std::uint8_t indices[4] = {1, 255, 2, 0};
    for (int x = 0; x < 4; ++x) tag.scanLine(0)[x] = indices[x];
    ShowAsLineDrawing(tag);
    // pixel() returns the alpha in the top byte, so the mask leaves just the colour to compare.
    EXPECT_EQ(tag.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(tag.pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(tag.pixel(2, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(tag.pixel(3, 0) & 0xFFFFFF, 0u);
    QImage full(2, 1, QImage::Format_RGB32);
    full.fill(Qt::red);
    ShowAsLineDrawing(full);  // a full-colour tag is shown as stored
    EXPECT_EQ(full.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
}
