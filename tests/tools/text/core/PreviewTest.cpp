// The live previews of placed text: glyph places along a baseline in every
// direction and around a circle, the erase of changed glyphs, the cursor
// after the caret, the one-turn limit; and the layer canvas on a real tiled
// bitmap, whose erase puts back the undo step's before-image.
#include "TextCanvasStub.h"

#include "image/UndoManager.h"
#include "image/UnionBitmap.h"
#include "tools/text/core/TextPreview.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Types `text` one character at a time, each in its own colour (1, 2, ...).
template <class Preview>
TCursorLine TypeInto(Preview preview, const QString& text, TGlyphList& list, QPoint start, QPoint end, int interval,
                     const TGlyphRenderer& renderer, ITextCanvas& canvas) {
    TCursorLine cursor;
    for (int n = 1; n <= text.size(); ++n) {
        const TTextPreviewInput in{start, end, n - 1, n, interval, interval, renderer.Height(), renderer.Descent(),
                                   std::uint32_t(n)};
        EXPECT_EQ(preview(text.left(n), list, in, renderer, canvas, cursor), 0u);
    }
    return cursor;
}

// Where a glyph's pixels go when its pen point is (x, y), turned by angle.
QRect ExpectedBox(char c, double angle, double x, double y, const TGlyphRenderer& renderer, int w, int h) {
    TTextGlyph g;
    g.Code = c;
    g.Color = 7;
    EXPECT_TRUE(renderer.Render(g, angle));
    TMemoryTextCanvas canvas(w, h);
    WriteGlyph(canvas, g, TruncPixel(x) + g.Metrics.OriginX, TruncPixel(y) - g.Metrics.OriginY);
    return canvas.Box(7);
}

// The step of a glyph turned by angle (whole cell increments, so a turned
// step can differ from the upright one by a pixel).
int Advance(char c, const TGlyphRenderer& renderer, double angle = 0) {
    TTextGlyph g;
    g.Code = c;
    EXPECT_TRUE(renderer.Render(g, angle));
    return GlyphAdvance(g);
}

} // namespace

TEST(ObliquePreview, GlyphsStepAlongTheBaselineInEveryDirection) {
    const TGlyphRenderer renderer(TestFont(30));
    const QPoint start(200, 200);
    const int interval = 3;
    struct TCase {
        const char* name;
        QPoint end;
        double angle;
    } cases[] = {{"right", {380, 200}, 0}, {"up", {200, 20}, M_PI / 2}, {"left", {20, 200}, M_PI},
                 {"down", {200, 380}, 3 * M_PI / 2}, {"points equal: right", {200, 200}, 0},
                 {"oblique", {300, 100}, M_PI / 4}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(BaselineAngle(start, c.end), c.angle, 1e-12);
        TMemoryTextCanvas canvas(400, 400);
        TGlyphList list;
        const TCursorLine cursor = TypeInto(PreviewOblique, QStringLiteral("EF"), list, start, c.end, interval,
                                            renderer, canvas);
        EXPECT_EQ(canvas.Box(1), ExpectedBox('E', c.angle, start.x(), start.y(), renderer, 400, 400));
        const int step = Advance('E', renderer, c.angle) + interval;
        const double x = start.x() + std::cos(c.angle) * step, y = start.y() - std::sin(c.angle) * step;
        EXPECT_EQ(canvas.Box(2), ExpectedBox('F', c.angle, x, y, renderer, 400, 400));
        ASSERT_EQ(list.size(), 2u);
        // The cursor after the caret: from the descent below the baseline up by the line height.
        const double after = step + Advance('F', renderer, c.angle) + interval;
        const double px = start.x() + std::cos(c.angle) * after, py = start.y() - std::sin(c.angle) * after;
        const TCursorLine expected = ObliqueCursor(px, py, c.angle, renderer.Height(), renderer.Descent());
        EXPECT_EQ(cursor.From, expected.From);
        EXPECT_EQ(cursor.To, expected.To);
        EXPECT_TRUE(cursor.Visible);
        const QPoint up = cursor.To - cursor.From;
        EXPECT_NEAR(std::hypot(up.x(), up.y()), renderer.Height(), 1.5);
    }
}

TEST(ObliquePreview, ChangedGlyphsAreErasedWhereTheyWereWritten) {
    const TGlyphRenderer renderer(TestFont(30));
    TMemoryTextCanvas canvas(300, 120);
    TGlyphList list;
    // Starting left of the canvas: glyphs partly outside are clipped and erased alike.
    const QPoint start(-8, 60), end(200, 60);
    TypeInto(PreviewOblique, QStringLiteral("WXYZ"), list, start, end, 2, renderer, canvas);
    TMemoryTextCanvas alone(300, 120);
    TGlyphList aloneList;
    TypeInto(PreviewOblique, QStringLiteral("WX"), aloneList, start, end, 2, renderer, alone);
    // Two backspaces leave what typing "WX" alone leaves.
    TCursorLine cursor;
    for (int n : {3, 2}) {
        const TTextPreviewInput in{start, end, n + 1, n, 2, 2, renderer.Height(), renderer.Descent(), 9};
        ASSERT_EQ(PreviewOblique(QStringLiteral("WXYZ").left(n), list, in, renderer, canvas, cursor), 0u);
    }
    EXPECT_EQ(canvas.Pixels, alone.Pixels);
    // A wider spacing moves the glyphs behind the caret: erased under the old, written under the new.
    const TTextPreviewInput wider{start, end, 1, 2, 12, 2, renderer.Height(), renderer.Descent(), 9};
    ASSERT_EQ(PreviewOblique(QStringLiteral("WX"), list, wider, renderer, canvas, cursor), 0u);
    const int w = Advance('W', renderer);
    EXPECT_EQ(canvas.Count(2), 0);
    EXPECT_EQ(canvas.Box(9), ExpectedBox('X', 0, start.x() + w + 12, start.y(), renderer, 300, 120));
    EXPECT_EQ(canvas.Box(1), alone.Box(1));
}

TEST(ObliquePreview, CursorOutsideTheCanvasIsHidden) {
    const TGlyphRenderer renderer(TestFont(30));
    TMemoryTextCanvas canvas(100, 100);
    TGlyphList list;
    const TCursorLine cursor =
        TypeInto(PreviewOblique, QStringLiteral("MMMM"), list, QPoint(10, 50), QPoint(90, 50), 0, renderer, canvas);
    EXPECT_FALSE(cursor.Visible);
    EXPECT_EQ(list.size(), 4u);
}

TEST(CirclePreview, TextRunsClockwiseWithTopsOutward) {
    const TGlyphRenderer renderer(TestFont(30));
    const QPoint centre(200, 200);
    const double r = 120;
    const int step = Advance('H', renderer) + 4;
    struct TCase {
        const char* name;
        QPoint start;
        double alpha;
        QPoint secondGoes;  // the main direction of the second glyph from the first
    } cases[] = {{"start right of the centre", {320, 200}, 0, {0, 1}},
                 {"start above the centre", {200, 80}, M_PI / 2, {1, 0}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryTextCanvas canvas(400, 400);
        TGlyphList list;
        TypeInto(PreviewCircle, QStringLiteral("HH"), list, c.start, centre, 4, renderer, canvas);
        // The first glyph stands on the tangent at the start: turned a quarter turn clockwise from upright there.
        const double phi = std::fmod(c.alpha - M_PI / 2 + 2 * M_PI, 2 * M_PI);
        EXPECT_EQ(canvas.Box(1), ExpectedBox('H', phi, centre.x() + std::cos(c.alpha) * r,
                                             centre.y() - std::sin(c.alpha) * r, renderer, 400, 400));
        const double alpha2 = c.alpha - step / r;
        EXPECT_EQ(canvas.Box(2), ExpectedBox('H', alpha2 - M_PI / 2 + 2 * M_PI, centre.x() + std::cos(alpha2) * r,
                                             centre.y() - std::sin(alpha2) * r, renderer, 400, 400));
        const QPoint moved = canvas.Box(2).center() - canvas.Box(1).center();
        EXPECT_GT(moved.x() * c.secondGoes.x() + moved.y() * c.secondGoes.y(),
                  3 * std::abs(moved.x() * c.secondGoes.y() + moved.y() * c.secondGoes.x()));
    }
}

TEST(CirclePreview, OneTurnAtMostAndNoCircleWithoutRadius) {
    const TGlyphRenderer renderer(TestFont(30));
    const QPoint centre(100, 100);
    const double r = 30;
    const QString text(20, QChar('M'));
    TMemoryTextCanvas canvas(200, 200);
    TGlyphList list;
    const TTextPreviewInput in{{130, 100}, centre, 0, int(text.size()), 0, 0, renderer.Height(), renderer.Descent(), 5};
    TCursorLine cursor;
    ASSERT_EQ(PreviewCircle(text, list, in, renderer, canvas, cursor), 0u);
    ASSERT_EQ(list.size(), std::size_t(text.size()));
    const double turn = Advance('M', renderer) / r;
    const int fit = int(std::ceil(2 * M_PI / turn)) - 1;  // steps whose sum stays below a turn
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].Rendered, int(i) < fit) << i;
    // The centre on the start: nothing is written, the list stays.
    TMemoryTextCanvas empty(200, 200);
    TGlyphList none;
    const TTextPreviewInput flat{centre, centre, 0, 1, 0, 0, renderer.Height(), renderer.Descent(), 5};
    EXPECT_EQ(PreviewCircle(QStringLiteral("M"), none, flat, renderer, empty, cursor), 0u);
    EXPECT_EQ(empty.Count(5), 0);
    EXPECT_TRUE(none.empty());
}

TEST(LayerTextCanvas, WritesIntoTheLayerAndMaskAndErasesBackToTheStep) {
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        TUnionBitmap layer, mask;
        ASSERT_TRUE(layer.Create(120, 80, bits, nullptr));
        ASSERT_TRUE(mask.Create(120, 80, bits == 8 ? 8 : 1, nullptr));
        const std::uint32_t ground = bits == 8 ? 5 : 0x302010;
        const std::uint32_t ink = bits == 8 ? 0x01000009 : 0x0000FF;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                layer.SetPixel(x, y, ground);
                mask.SetPixel(x, y, bits == 8 ? 0xFF : 1);
            }
        layer.UndoManager()->BeginStep(false);
        mask.UndoManager()->BeginStep(false);
        const TGlyphRenderer renderer(TestFont(30));
        TTextGlyph g;
        g.Code = 'K';
        g.Color = ink;
        ASSERT_TRUE(renderer.Render(g, 0));
        {
            TLayerTextCanvas canvas(layer, &mask, false);
            ASSERT_TRUE(canvas.Ok());
            WriteGlyph(canvas, g, -3, 10);  // partly off the left edge
        }
        int written = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
                if (layer.GetPixel(x, y) != ground) {
                    ++written;
                    EXPECT_EQ(layer.GetPixel(x, y), ink & (bits == 8 ? 0xFF : 0xFFFFFF));
                    EXPECT_EQ(mask.GetPixel(x, y), 0u) << "the layer mask marks the written pixel painted";
                    EXPECT_TRUE(g.BitSet(y - 10, x + 3));
                }
        EXPECT_GT(written, 20);
        {
            TLayerTextCanvas canvas(layer, &mask, true);
            ASSERT_TRUE(canvas.Ok());
            EraseGlyph(canvas, g, -3, 10);
        }
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                ASSERT_EQ(layer.GetPixel(x, y), ground) << x << "," << y;
                ASSERT_EQ(mask.GetPixel(x, y), bits == 8 ? 0xFFu : 1u) << x << "," << y;
            }
    }
}
