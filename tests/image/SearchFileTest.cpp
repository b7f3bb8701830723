/*
 * Runs the folder search over a small scratch tree and flattens its result into a map, so that a
 * missing, extra or misplaced file shows up in one comparison. The fixture builds the same tree
 * anew for both tests.
 */
#include "image/SearchFile.h"

#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <map>

using testsupport::TScratchDir;
using testsupport::WriteAll;

namespace {

// "folder|name" -> level of every file record of the tree.
void Collect(const TDirectoryInfor& d, std::map<QString, int>& out)
{
    // Files and Folders can be null: a search that keeps nothing leaves them unset.
    if (d.Files)
        for (const auto& f : *d.Files) out[f->Folder + "|" + f->Name] = f->Level;
    if (d.Folders)
        for (const auto& sub : *d.Folders) Collect(*sub, out);
}

class SearchFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir root(dir.path());
        root.mkpath("A/B");
        root.mkpath(".hidden");
        WriteAll(dir.file("top.tex"), "x");
        WriteAll(dir.file("top.vst"), "x");
        WriteAll(dir.file("CAPS.TEX"), "x");
        WriteAll(dir.file("other.bmp"), "x");
        WriteAll(dir.file(".dot.tex"), "x");
        WriteAll(dir.file("A/B/deep.tex"), "x");
        WriteAll(dir.file(".hidden/inside.tex"), "x");
    }
    TScratchDir dir;
};

TEST_F(SearchFileTest, FindsMaskAndListedExtensionsWithFoldersAndLevels)
{
    const QString before = QDir::currentPath();
    TSearchFile search;
    search.SetMask("*.tex");
    search.Extensions << ".tex" << ".vst";
    search.SetFolder(dir.path());
    search.SetFileFlag(true);
    search.SetSubFolders(true);
    search.Search();

    std::map<QString, int> found;
    Collect(search.Root, found);
    // CAPS.TEX comes in through the extension list, since the mask alone does not match capitals.
    // The level counts the folders above a file, so A/B/deep.tex has 2 while folder A itself,
    // lying in the root, has 0.
    const std::map<QString, int> expected = {
        {"|top.tex", 0}, {"|top.vst", 0}, {"|CAPS.TEX", 0}, {"A/B|deep.tex", 2}};
    EXPECT_EQ(found, expected);
    ASSERT_TRUE(search.Root.Folders);
    ASSERT_EQ(search.Root.Folders->size(), 1u);  // the dot folder is neither listed nor entered
    EXPECT_EQ(search.Root.Folders->front()->Name, "A");
    EXPECT_EQ(search.Root.Folders->front()->Level, 0);
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(SearchFileTest, FlagsLimitWhatIsKept)
{
    TSearchFile search;
    search.SetMask("*.tex");
    search.SetFolder(dir.path());
    search.SetFileFlag(true);
    search.Search();  // no sub-folders, mask only: capitals do not match
    std::map<QString, int> found;
    Collect(search.Root, found);
    EXPECT_EQ(found, (std::map<QString, int>{{"|top.tex", 0}}));
    EXPECT_FALSE(search.Root.Folders);

    search.SetFileFlag(false);
    search.SetSubFolders(true);
    // The same object searches again, so results of the first run must be dropped even though this
    // run stores nothing.
    search.Search();  // walked, nothing kept, previous result gone
    EXPECT_FALSE(search.Root.Files);
    EXPECT_FALSE(search.Root.Folders);
}

} // namespace
