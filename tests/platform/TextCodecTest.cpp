// Named code pages: whether a page holds every byte of a text, asked of one
// page again and again, as a drawing's reader asks it of each text.
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, HoldsWhatItReadsAndSaysSoForEveryTextOnItsOwn) {
    const struct {
        const char* page;
        QByteArray bytes;
        bool holds;
    } cases[] = {
        {"CP1252", QByteArray("\x81\x8D\x8F\x90\x9D\xE9", 6), true},  // every byte stands for a character
        {"windows-1253", "\xEA\xE1\xEB", true},
        {"windows-1253", "\xEA\xD2", false},                          // 0xD2 is undefined in Greek
        {"Shift_JIS", "\x82\xA0", true},
        {"Shift_JIS", "\x82\xA0\x82", false},                         // a character cut off at the end
        {"UTF-8", "Gr\xC3\xBC\xC3\x9F" "e", true},
        {"UTF-8", "Gr\xFC\xDF" "e", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const platform::TCodePage page{QString::fromLatin1(c.page)};
        ASSERT_TRUE(page.IsKnown());
        EXPECT_EQ(page.Holds(c.bytes.constData(), c.bytes.size()), c.holds);
        // Asked again after a text it does not hold, a text it holds is still held.
        const QByteArray lacking("\xFF\xFE\xFD\x82", 4);
        (void)page.Holds(lacking.constData(), lacking.size());
        (void)page.Decode(lacking.constData(), lacking.size());
        EXPECT_EQ(page.Holds(c.bytes.constData(), c.bytes.size()), c.holds);
    }
}

} // namespace
