// The text tool's live preview on a large design: 200 characters of 48-point
// text (64 pixels at the screen's 96 dpi) on a circle of radius 2,000 in a
// 10,000 x 10,000 8-bit design, inside an open undo step, as one keystroke
// previews it. At the front of the text every glyph behind the caret is
// erased at its old place, rendered again turned to its new place and
// written; at the end only the new glyph is rendered and written.
#include "OffscreenMain.h"
#include "image/UndoManager.h"
#include "image/UnionBitmap.h"
#include "tools/text/core/GlyphList.h"
#include "tools/text/core/TextCanvas.h"
#include "tools/text/core/TextPreview.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSide = 10000, kChars = 200, kPixels = 64;
const QPoint kCentre(5000, 5000), kStart(7000, 5000);

QString Text(int n) {
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(u'A' + i % 26);
    return s;
}

struct TDesign {
    TUnionBitmap layer;
    TStepReference references[2];
    bool ok = false;
    TDesign() {
        ok = layer.Create(kSide, kSide, 8, nullptr);
        if (ok)
            layer.UndoManager()->BeginStep(false);
    }
};

// A design with `written` characters of the text previewed on it: the
// renderer and the glyph list of that preview.
struct TPreviewed {
    TDesign design;
    TGlyphRenderer renderer{TextToolFont(QString(), kPixels, 0)};
    TGlyphList list;
    TCursorLine cursor;
    explicit TPreviewed(int written) {
        if (!design.ok)
            return;
        TLayerTextCanvas canvas(design.layer, nullptr, true, {}, design.references);
        PreviewCircle(Text(written), list, Input(0, written), canvas);
    }
    TTextPreviewInput Input(int oldCaret, int caret) const {
        return {kStart, kCentre, oldCaret, caret, 2, 2, renderer.Height(), renderer.Descent(), 0x01000005};
    }
    std::uint32_t PreviewCircle(const QString& text, TGlyphList& glyphs, const TTextPreviewInput& in,
                                ITextCanvas& canvas) {
        return ::PreviewCircle(text, glyphs, in, renderer, canvas, cursor);
    }
};

// A change at the front: every glyph erased, rendered and written again.
void BM_CirclePreviewWholeText(benchmark::State& state) {
    TPreviewed p(kChars);
    if (!p.design.ok) {
        state.SkipWithError("no design");
        return;
    }
    const QString text = Text(kChars);
    for (auto _ : state) {
        TLayerTextCanvas canvas(p.design.layer, nullptr, true, {}, p.design.references);
        if (p.PreviewCircle(text, p.list, p.Input(0, 0), canvas) != 0)
            state.SkipWithError("no outline");
    }
    state.counters["glyphs"] = double(p.list.size());
}

// One character typed at the end of 199, and taken away again.
void BM_CirclePreviewLastCharacter(benchmark::State& state) {
    TPreviewed p(kChars - 1);
    if (!p.design.ok) {
        state.SkipWithError("no design");
        return;
    }
    const QString text = Text(kChars);
    bool longer = true;
    for (auto _ : state) {
        TLayerTextCanvas canvas(p.design.layer, nullptr, true, {}, p.design.references);
        const int n = longer ? kChars : kChars - 1;
        p.PreviewCircle(text.left(n), p.list, p.Input(longer ? n - 1 : n + 1, n), canvas);
        longer = !longer;
    }
}

// The rendering alone: 200 glyphs, each turned to its own angle.
void BM_RenderTurnedGlyphs(benchmark::State& state) {
    const TGlyphRenderer renderer(TextToolFont(QString(), kPixels, 0));
    TGlyphList list = FreshGlyphList(Text(kChars));
    for (auto _ : state)
        for (std::size_t i = 0; i < list.size(); ++i)
            renderer.Render(list[i], double(i) * 0.03);
}

BENCHMARK(BM_RenderTurnedGlyphs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CirclePreviewWholeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CirclePreviewLastCharacter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksOffscreen<QGuiApplication>(argc, argv); }
