#include "foundation/core/CaptionWords.h"

#include <gtest/gtest.h>

TEST(CaptionWords, JoinedWordsAreSpacedAndTheMnemonicKept) {
    const struct {
        const char* caption;
        const char* spaced;
        const char* read;
    } cases[] = {
        {"&DeleteAll", "&Delete All", "DeleteAll"},
        {"Delete&All", "Delete &All", "DeleteAll"},
        {"Save", "Save", "Save"},
        {"RGB", "RGB", "RGB"},
        {"Fish && Chips", "Fish && Chips", "Fish & Chips"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpacedCaption(QString::fromUtf8(c.caption)), QString::fromUtf8(c.spaced)) << c.caption;
        EXPECT_EQ(CaptionWithoutMnemonic(QString::fromUtf8(c.caption)), QString::fromUtf8(c.read)) << c.caption;
    }
}
