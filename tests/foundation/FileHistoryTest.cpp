/*
 * Checks the list of recent files: newest entry first, shown as numbered menu actions, stored in
 * an ini file, and reporting a pick through a callback. Every list that Make builds uses the same
 * ini file and the same menu_, so a test ends one list before it builds the next, which then finds
 * the stored entries. Picks land in picked_, and a missing file shows up as a request recorded by
 * the presenter.
 */
#include "foundation/FileHistory.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Records one callback. The fields stand in the order of the callback's arguments, on which the
// braced push_back in Make relies.
struct TPicked {
    QString dir, file;
    int index = 0, bits = 0;
};

class FileHistoryTest : public ::testing::Test {
protected:
    QString Ini() const { return scratch_.file("Main.ini"); }
    // The callback holds this fixture and the list holds menu_, so a list must not outlive the
    // test. The tests keep it in a local variable.
    std::unique_ptr<TFileHistory> Make() {
        return std::make_unique<TFileHistory>(Ini(), 8, &menu_, [this](const QString& d, const QString& f, int i, int b) {
            picked_.push_back({d, f, i, b});
        });
    }
    QStringList Captions() const {
        QStringList list;
        for (QAction* a : menu_.actions())
            list << a->text();
        return list;
    }
    testsupport::TScratchDir scratch_;
    QMenu menu_;
    std::vector<TPicked> picked_;
};

TEST_F(FileHistoryTest, KeepsTheNewestEightNumbered) {
    {
        auto history = Make();
        // Ten files go into eight places: d0 and d1 fall out, d9 becomes entry 1 and d2 entry 8.
        for (int i = 0; i < 10; ++i)
            history->AddFile("/designs", QStringLiteral("d%1.tex").arg(i), i, 8);
        ASSERT_EQ(history->Items().size(), 8u);
        const QStringList captions = Captions();
        ASSERT_EQ(captions.size(), 8);
        EXPECT_EQ(captions[0], "&1 /designs/d9.tex");
        EXPECT_EQ(captions[7], "&8 /designs/d2.tex");
    }
    EXPECT_TRUE(menu_.actions().isEmpty());  // the list takes its entries away when it goes
    // Opened after the block has ended the list, so it sees the final stored state. The sections
    // follow the list order, with the newest file in History0.
    const platform::TIniFile ini(Ini());
    EXPECT_EQ(ini.ReadInteger("History", "Count", 0), 8);
    EXPECT_EQ(ini.ReadString("History0", "FileName", ""), "d9.tex");
    EXPECT_EQ(ini.ReadString("History0", "DirectoryName", ""), "/designs");
    EXPECT_EQ(ini.ReadInteger("History0", "Index", -1), 9);
    EXPECT_EQ(ini.ReadInteger("History0", "BytesPerPixel", -1), 8);

    auto reread = Make();
    ASSERT_EQ(reread->Items().size(), 8u);
    // The oldest entry is last again, so the order survives storing and reading.
    EXPECT_EQ(reread->Items()[7].FileName, "d2.tex");
}

TEST_F(FileHistoryTest, SameNameInAnotherFolderIsAnotherEntry) {
    auto history = Make();
    history->AddFile("/a", "x.tex", 1, 8);
    history->AddFile("/b", "x.tex", 2, 24);
    ASSERT_EQ(history->Items().size(), 2u);
    // The trailing separator does not make a new folder. The entry moves to the front with its
    // index changed from 1 to 3, and "/b" drops to second place.
    history->AddFile("/a/", "x.tex", 3, 8);  // the same file as the first
    ASSERT_EQ(history->Items().size(), 2u);
    EXPECT_EQ(history->Items()[0].Index, 3);
    EXPECT_EQ(history->Items()[1].DirectoryName, "/b");
}

TEST_F(FileHistoryTest, CountBoundsReadingAndLongPathsStayWhole) {
    platform::TIniFile ini(Ini());
    // 301 characters, to show that a long folder name is not cut when it is read.
    const QString longDir = "/" + QString(300, u'd');
    ini.WriteInteger("History", "Count", 3);
    // Six sections are stored under a count of 3, so the last three must be ignored at first.
    for (int i = 0; i < 6; ++i) {
        ini.WriteString(QStringLiteral("History%1").arg(i), "DirectoryName", longDir);
        ini.WriteString(QStringLiteral("History%1").arg(i), "FileName", QStringLiteral("f%1.tex").arg(i));
    }
    auto history = Make();
    ASSERT_EQ(history->Items().size(), 3u);
    EXPECT_EQ(history->Items()[0].DirectoryName, longDir);
    // Without this reset, the assignment below would build the second list while the first still
    // had its entries in the menu.
    history.reset();
    // A damaged count reads no more than the kept maximum.
    ini.WriteInteger("History", "Count", 2000000000);
    history = Make();
    // Eight entries, although only six sections were written: the count is cut to the maximum of
    // 8, and sections 6 and 7 still give entries.
    ASSERT_EQ(history->Items().size(), 8u);
    EXPECT_EQ(history->Items()[5].FileName, "f5.tex");
}

TEST_F(FileHistoryTest, FolderWithTrailingSeparatorJoinsOnce) {
    EXPECT_EQ(TFileHistory::FullPath("/a/", "x.tex"), "/a/x.tex");
    EXPECT_EQ(TFileHistory::FullPath("/a", "x.tex"), "/a/x.tex");
    auto history = Make();
    history->AddFile("/a/", "x.tex", 0, 8);
    // The same joining rule reaches the menu: "/a/" shows one separator, not two.
    EXPECT_EQ(Captions().value(0), "&1 /a/x.tex");
}

TEST_F(FileHistoryTest, PickingOpensExistingAndDropsMissing) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scope(&presenter);
    ASSERT_TRUE(testsupport::WriteAll(scratch_.file("here.tex"), "x"));
    auto history = Make();
    // This file is never created on disk. It is added first, so here.tex takes the top place in
    // the menu.
    history->AddFile(scratch_.path(), "gone.tex", 4, 24);
    history->AddFile(scratch_.path(), "here.tex", 5, 8);

    menu_.actions()[0]->trigger();  // here.tex
    ASSERT_EQ(picked_.size(), 1u);
    EXPECT_EQ(picked_[0].file, "here.tex");
    EXPECT_EQ(picked_[0].index, 5);
    EXPECT_EQ(picked_[0].bits, 8);
    EXPECT_TRUE(presenter.requests.empty());
    ASSERT_EQ(history->Items().size(), 1u);  // removed even though it opened
    EXPECT_EQ(Captions(), QStringList{"&1 " + scratch_.path() + "/gone.tex"});

    // The action is fetched anew, because after the first pick gone.tex has moved up to place 1.
    menu_.actions()[0]->trigger();  // gone.tex
    // Still one pick: the callback is not called for a missing file, and the error below takes its
    // place.
    EXPECT_EQ(picked_.size(), 1u);
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].text, "This File has been deleted by user");
    EXPECT_EQ(presenter.requests[0].type, platform::mtError);
    EXPECT_TRUE(history->Items().empty());
}

} // namespace
