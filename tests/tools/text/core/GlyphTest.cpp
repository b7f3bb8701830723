// Glyph rendering geometry (advance, baseline, turn) and the glyph list's
// reuse of rendered bitmaps across a change of the text.
#include "TextCanvasStub.h"

#include "tools/text/core/GlyphList.h"
#include "tools/text/core/TextGlyph.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TTextGlyph Glyph(char c) {
    TTextGlyph g;
    g.Code = c;
    g.Position = 1;
    return g;
}

int SetBits(const TTextGlyph& g) {
    int n = 0;
    for (int r = 0; r < g.Metrics.BlackBoxY; ++r)
        for (int c = 0; c < g.Metrics.BlackBoxX; ++c)
            n += g.BitSet(r, c);
    return n;
}

} // namespace

TEST(TextGlyph, UprightGlyphStandsOnTheBaselineAndAdvancesByTheFontsWidth) {
    const TGlyphRenderer renderer(TestFont(40));
    ASSERT_TRUE(renderer.Scalable());
    TTextGlyph h = Glyph('H');
    ASSERT_TRUE(renderer.Render(h, 0));
    const QFontMetricsF metrics(renderer.Font());
    EXPECT_NEAR(h.Metrics.CellIncX, metrics.horizontalAdvance(QChar('H')), 1.0);
    EXPECT_EQ(h.Metrics.CellIncY, 0);
    EXPECT_EQ(GlyphAdvance(h), h.Metrics.CellIncX);
    // The H's bottom sits on the baseline: its top is the cap height above it.
    EXPECT_EQ(h.Metrics.OriginY, h.Metrics.BlackBoxY);
    EXPECT_NEAR(h.Metrics.BlackBoxY, metrics.capHeight(), 2.0);
    EXPECT_GE(h.Metrics.OriginX, 0);
    EXPECT_EQ(h.Stride() % 4, 0);
    EXPECT_EQ(h.Bits.size(), std::size_t(h.Stride() * h.Metrics.BlackBoxY));
    EXPECT_GT(SetBits(h), h.Metrics.BlackBoxY * 2);  // at least both stems
    // A 'p' hangs below the baseline.
    TTextGlyph p = Glyph('p');
    ASSERT_TRUE(renderer.Render(p, 0));
    EXPECT_LT(p.Metrics.OriginY, p.Metrics.BlackBoxY);
    // A space has a step but no pixels.
    TTextGlyph space = Glyph(' ');
    ASSERT_TRUE(renderer.Render(space, 0));
    EXPECT_GT(GlyphAdvance(space), 0);
    EXPECT_EQ(SetBits(space), 0);
}

TEST(TextGlyph, TurnedGlyphTurnsItsBoxAndItsStep) {
    const TGlyphRenderer renderer(TestFont(40));
    TTextGlyph upright = Glyph('L');
    ASSERT_TRUE(renderer.Render(upright, 0));
    struct TCase {
        double angle;
        int stepX, stepY;  // the sign of the step, y up
    } cases[] = {{M_PI / 2, 0, 1}, {M_PI, -1, 0}, {3 * M_PI / 2, 0, -1}};
    for (const TCase& c : cases) {
        TTextGlyph turned = Glyph('L');
        ASSERT_TRUE(renderer.Render(turned, c.angle));
        SCOPED_TRACE(c.angle);
        const bool quarter = c.stepX == 0;
        EXPECT_NEAR(turned.Metrics.BlackBoxX, quarter ? upright.Metrics.BlackBoxY : upright.Metrics.BlackBoxX, 1);
        EXPECT_NEAR(turned.Metrics.BlackBoxY, quarter ? upright.Metrics.BlackBoxX : upright.Metrics.BlackBoxY, 1);
        EXPECT_EQ(GlyphAdvance(turned), GlyphAdvance(upright));
        EXPECT_EQ(turned.Metrics.CellIncX, c.stepX * GlyphAdvance(upright));
        EXPECT_EQ(turned.Metrics.CellIncY, c.stepY * GlyphAdvance(upright));
        EXPECT_NEAR(SetBits(turned), SetBits(upright), SetBits(upright) / 10);
    }
    // A quarter turn counter-clockwise (text running up): the L's tops point
    // left, so it lies left of the pen, its stem's foot on the pen's column,
    // and rises from the pen.
    TTextGlyph up = Glyph('L');
    ASSERT_TRUE(renderer.Render(up, M_PI / 2));
    EXPECT_LT(up.Metrics.OriginX, -up.Metrics.BlackBoxX / 2);
    EXPECT_NEAR(up.Metrics.OriginX + up.Metrics.BlackBoxX, 0, 1);
    EXPECT_GE(up.Metrics.OriginY - up.Metrics.BlackBoxY, -1);
}

TEST(GlyphList, FreshListNumbersTheCharactersFromOne) {
    const TGlyphList list = FreshGlyphList(QStringLiteral("ab"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Code, 'a');
    EXPECT_EQ(list[1].Position, 2);
    EXPECT_EQ(list[1].Color, kNoGlyphColour);
    EXPECT_FALSE(list[0].Rendered);
    EXPECT_TRUE(FreshGlyphList(QString()).empty());
}

TEST(GlyphList, ReuseKeepsTheBitmapsOfTheUnchangedTextOnly) {
    // The old text rendered whole, each glyph coloured by its place.
    const auto rendered = [](const QString& text) {
        TGlyphList list = FreshGlyphList(text);
        for (TTextGlyph& g : list) {
            g.Bits.assign(4, std::uint8_t(g.Position));
            g.Rendered = true;
            g.Color = std::uint32_t(100 + g.Position);
        }
        return list;
    };
    struct TCase {
        const char* name;
        const char* before;
        const char* after;
        int oldCaret, caret;
        const char* bitmaps;  // per new glyph: the old position whose bitmap it took, '-' none
        const char* colours;  // per new glyph: the old position whose colour it has, '0' none
    } cases[] = {
        {"typed at the end", "abc", "abcd", 3, 4, "123-", "1230"},
        {"typed in the middle", "abcd", "abXcd", 2, 3, "12-34", "12034"},
        // The new text ends at the front pass's stop: no back pass.
        {"deleted before the last", "abcd", "abd", 3, 2, "12-", "120"},
        // Pairs from the end: the second b's colour goes to the first.
        {"one of two equal neighbours deleted", "abbcd", "abcd", 3, 2, "1245", "1345"},
        {"replaced at the front", "abc", "xbc", 0, 1, "-23", "023"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGlyphList old = rendered(QString::fromLatin1(c.before));
        const TGlyphList now = ReuseGlyphList(QString::fromLatin1(c.after), old, c.oldCaret, c.caret);
        ASSERT_EQ(now.size(), std::strlen(c.after));
        for (std::size_t i = 0; i < now.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(now[i].Position, int(i) + 1);
            EXPECT_EQ(now[i].Rendered, c.bitmaps[i] != '-');
            if (now[i].Rendered) {
                EXPECT_EQ(int(now[i].Bits[0]), c.bitmaps[i] - '0');
            }
            const int from = c.colours[i] - '0';
            EXPECT_EQ(now[i].Color, from ? std::uint32_t(100 + from) : kNoGlyphColour);
        }
    }
}
