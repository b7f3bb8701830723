// The browser's listing of a folder's illustrations.
#include "StyleFixtures.h"
#include "style/core/IllustListing.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(IllustListing, SortsAllFilesAndLeavesOutTheUnreadable) {
    testsupport::TScratchDir scratch;
    ASSERT_TRUE(stylefix::WriteSti(scratch.file(QStringLiteral("b.sti")), 0x11));
    ASSERT_TRUE(stylefix::WriteSti(scratch.file(QStringLiteral("A.sti"))));
    ASSERT_TRUE(stylefix::WriteSti(scratch.file(QStringLiteral("c.STI")), 0x22));
    ASSERT_TRUE(stylefix::WriteSti(scratch.file(QStringLiteral("d.sti"))));
    ASSERT_TRUE(testsupport::WriteAll(scratch.file(QStringLiteral("e.sty")), "x"));
    // A.sti: version 0; d.sti: the header text in another case.
    QByteArray a = testsupport::ReadAll(scratch.file(QStringLiteral("A.sti")));
    a.replace(20, 4, QByteArray(4, '\0'));
    ASSERT_TRUE(testsupport::WriteAll(scratch.file(QStringLiteral("A.sti")), a));
    QByteArray d = testsupport::ReadAll(scratch.file(QStringLiteral("d.sti")));
    d[0] = 'd';
    ASSERT_TRUE(testsupport::WriteAll(scratch.file(QStringLiteral("d.sti")), d));

    const QStringList files = illustlist::ListIllustFiles(scratch.path());
    ASSERT_EQ(files, (QStringList{scratch.file("A.sti"), scratch.file("b.sti"), scratch.file("c.STI"), scratch.file("d.sti")}));
    std::vector<illustlist::TIllustEntry> entries;
    for (int i = 0; i < files.size(); ++i)
        if (auto e = illustlist::ReadIllustEntry(files[i], i)) entries.push_back(*e);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].fileName, QStringLiteral("b.sti"));
    EXPECT_EQ(entries[0].index, 1);
    EXPECT_EQ(entries[1].index, 2);
    EXPECT_EQ(entries[0].tag.size(), QSize(200, 250));
    EXPECT_EQ(entries[1].tag.pixel(199, 249), qRgb(0x22, 0x22, 0x22));
    // Read on the worker pool, the entries come back alike and in list order.
    const std::vector<illustlist::TIllustEntry> pooled = illustlist::ReadIllustEntries(files);
    ASSERT_EQ(pooled.size(), 2u);
    EXPECT_EQ(pooled[0].index, 1);
    EXPECT_EQ(pooled[1].index, 2);
    EXPECT_EQ(pooled[1].tag, entries[1].tag);
}

TEST(IllustListing, TextAfterTheTerminatingZeroIsAccepted) {
    testsupport::TScratchDir scratch;
    const QString path = scratch.file(QStringLiteral("x.sti"));
    ASSERT_TRUE(stylefix::WriteSti(path));
    QByteArray bytes = testsupport::ReadAll(path);
    ASSERT_EQ(bytes[17], '\0');
    ASSERT_TRUE(testsupport::WriteAll(path, bytes));
    EXPECT_TRUE(illustlist::ReadIllustEntry(path, 0).has_value());
    // A short file keeps its entry with a blank tag.
    ASSERT_TRUE(testsupport::WriteAll(path, bytes.left(300)));
    const auto shortFile = illustlist::ReadIllustEntry(path, 0);
    ASSERT_TRUE(shortFile.has_value());
    EXPECT_EQ(shortFile->tag.pixel(0, 0), qRgb(255, 255, 255));
}

// The listing and the illustration header share one rule: an illustration
// without parts is no more listed than one of another text.
TEST(IllustListing, AnIllustrationWithoutPartsIsLeftOut) {
    testsupport::TScratchDir scratch;
    const QString path = scratch.file(QStringLiteral("empty.sti"));
    ASSERT_TRUE(stylefix::WriteSti(path));
    ASSERT_TRUE(illustlist::ReadIllustEntry(path, 0).has_value());
    QByteArray bytes = testsupport::ReadAll(path);
    bytes.replace(24, 4, QByteArray(4, '\0'));
    ASSERT_TRUE(testsupport::WriteAll(path, bytes));
    EXPECT_FALSE(illustlist::ReadIllustEntry(path, 0).has_value());
}

} // namespace
