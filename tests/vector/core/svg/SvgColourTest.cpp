// The colour values of SVG documents: every CSS form, the SVG colour names
// in any case, currentColor, and texts that are no colour.
#include "vector/core/svg/SvgColour.h"

#include <gtest/gtest.h>

TEST(SvgColour, EveryCssFormAndNameGivesItsColourAndAlpha) {
    struct TCase {
        const char* text;
        platform::COLORREF rgb;  // red in the low byte
        int alpha;
    } cases[] = {
        {"#f80", 0x0088FF, 255},           {"#F808", 0x0088FF, 0x88},          {"#ff8000", 0x0080FF, 255},
        {"#FF800080", 0x0080FF, 0x80},     {"rgb(255, 128, 0)", 0x0080FF, 255}, {"rgb(100%,50%,0%)", 0x0080FF, 255},
        {"rgb(300 -5 0.4)", 0x0000FF, 255}, {"rgba(0, 0, 255, 0.5)", 0xFF0000, 128}, {"rgb(0 0 255 / 50%)", 0xFF0000, 128},
        {"RGBA(0,0,255,0)", 0xFF0000, 0},  {"hsl(120, 100%, 25%)", 0x008000, 255}, {"hsl(0deg 100% 50%)", 0x0000FF, 255},
        {"hsla(240, 100%, 50%, 0.25)", 0xFF0000, 64}, {"CornflowerBlue", 0xED9564, 255}, {"darkslategrey", 0x4F4F2F, 255},
        {" NAVY ", 0x800000, 255},         {"transparent", 0x000000, 0},        {"currentColor", 0x563412, 255},
        {"currentcolor", 0x563412, 255},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto colour = ReadSvgColour(QString::fromLatin1(c.text), 0x563412);
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(colour->rgb, c.rgb);
        EXPECT_EQ(colour->alpha, c.alpha);
    }
    // Qt's own spellings, which CSS does not know, and broken forms.
    for (const char* text : {"", "#12", "#12345", "#ggg", "light grey", "rgb(1, 2)", "rgb(1, 2, x)", "hsl(1, 2, 3)",
                             "url(#p)", "none", "inherit", "#ff000080ff"})
        EXPECT_FALSE(ReadSvgColour(QString::fromLatin1(text), 0).has_value()) << text;
}
