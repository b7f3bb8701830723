/*
 * Checks the word list, which holds lines of characters but is addressed by one position running
 * through all of them. Text builds lists whose letters reveal their position, so a wrong lookup
 * shows as a wrong letter. The remaining tests cover indexes past the end, editing, the path
 * pointer and copying.
 */
#include "vector/core/objects/VecData.h"
#include "vector/core/objects/WordList.h"

#include <gtest/gtest.h>

namespace {

// Lines of the given lengths; character i of the whole text is 'a' + i.
std::unique_ptr<TWordList> Text(std::initializer_list<int> lengths) {
    auto words = std::make_unique<TWordList>();
    char16_t next = u'a';
    for (const int length : lengths) {
        auto line = std::make_unique<TLineTextBox>();
        for (int i = 0; i < length; ++i) {
            auto word = std::make_unique<TWordData>();
            word->Char[0] = next++;
            line->Items.push_back(std::move(word));
        }
        words->AddLine(std::move(line));
    }
    return words;
}

} // namespace

TEST(WordList, PositionsCountOverAllLines) {
    const auto words = Text({3, 2});
    EXPECT_EQ(words->GetCharCount(), 5);
    ASSERT_TRUE(words->GetWordAt(3));
    EXPECT_EQ(words->GetWordAt(3), words->GetLine(1)->Items[0].get());
    EXPECT_EQ(words->GetWordAt(4)->Char[0], u'e');
    EXPECT_FALSE(words->GetWordAt(5));
    EXPECT_FALSE(words->GetWordAt(-1));
    EXPECT_EQ(words->GetColumnOf(2), 2);
    EXPECT_EQ(words->GetColumnOf(4), 1);
    // The second line starts at position 3, so 7 gives 7 - 3 = 4 although that line has just two
    // characters.
    EXPECT_EQ(words->GetColumnOf(7), 4) << "past the end: counted from the last line's first position";
}

TEST(WordList, LineIndexPastTheEndNamesTheLastLine) {
    auto words = Text({3, 2});
    TLineTextBox* second = words->GetLine(1);
    EXPECT_EQ(words->GetLine(9), second);
    // Index 5 is taken as the last line, so the two-character line goes and three characters
    // remain.
    words->DeleteLine(5);
    EXPECT_EQ(words->GetLineCount(), 1);
    EXPECT_EQ(words->GetCharCount(), 3);
    TWordList empty;
    EXPECT_FALSE(empty.GetLine(0));
    EXPECT_EQ(empty.GetColumnOf(3), 0);
    EXPECT_FALSE(empty.GetWordAt(0));
}

TEST(WordList, InsertAndDeleteKeepTheLines) {
    auto words = Text({1, 2});
    words->InsertLine(0, std::make_unique<TLineTextBox>());
    EXPECT_EQ(words->GetLineCount(), 3);
    // The empty line in front takes up no position, so 'a' is still at 0, though its line now has
    // index 1.
    EXPECT_EQ(words->GetWordAt(0)->Char[0], u'a');
    words->DeleteWordAt(0);
    EXPECT_EQ(words->GetLineCount(), 3) << "a line left empty stays";
    EXPECT_TRUE(words->GetLine(1)->Items.empty());
    EXPECT_EQ(words->GetWordAt(0)->Char[0], u'b');
}

TEST(WordList, DestroyingTheListLeavesItsPath) {
    TVecData path(0);
    path.Kind = 1;
    {
        auto words = Text({1});
        // Path is a plain pointer to an object that outlives the list; the list must not delete
        // it.
        words->Path = &path;
    }
    path.PenWidth = 1.0;  // still alive (the sanitizer build sees a use after free)
    EXPECT_EQ(path.PenWidth, 1.0);
}

TEST(WordList, CopiedLinesAreUnselectedAndIndependent) {
    auto words = Text({2, 1});
    words->GetLine(0)->Height = 14;
    words->GetWordAt(1)->Selected = true;
    words->GetWordAt(1)->CharGap = 0.25f;
    auto copy = words->CopyLines();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetCharCount(), 3);
    EXPECT_EQ(copy->GetLine(0)->Height, 14);
    EXPECT_FALSE(copy->GetWordAt(1)->Selected);
    EXPECT_EQ(copy->GetWordAt(1)->CharGap, 0.25f);
    EXPECT_NE(copy->GetWordAt(1), words->GetWordAt(1));
    EXPECT_FALSE(copy->Path);
}
