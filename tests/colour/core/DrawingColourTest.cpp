// The first drawing colour of a new design shows on its paper.
#include "colour/core/DrawingColour.h"
#include "colour/core/Palette.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawingColour, TheFirstEntryAfterThePaperThatDiffersFromIt) {
    struct {
        const char* what;
        int whiteUpTo;  // entries 1 .. whiteUpTo white like the paper, the rest grey
        int expected;
    } rows[] = {
        {"entry 2 differs", 1, 2},
        {"entry 2 is the paper's colour", 2, 3},
        {"entries 2 to 9 are", 9, 10},
        {"every entry is", 255, 2},
    };
    for (const auto& row : rows) {
        TPalette palette;
        for (int i = 0; i < 256; ++i) {
            const std::uint8_t v = i <= row.whiteUpTo && i >= 1 ? 255 : 128;
            palette.SetNormal(i, v, v, v);
        }
        EXPECT_EQ(FirstDrawingIndex(palette), row.expected) << row.what;
    }
}

} // namespace
