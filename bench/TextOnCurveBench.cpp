// Typing one character into a text of 2,000 characters that runs along a
// curve: the engine inserts it, lays the whole text along the path again
// and the text is drawn (the repaint), against a plain reference that draws
// the same glyph drawn at the same places from one prepared outline. The
// budget is 16 ms.
#include "OffscreenMain.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecLayerHost.h"
#include "vector/core/render/VecRender.h"
#include "vector/core/edit/VectorUndo.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

class TBenchHost : public TVecLayerHost {
public:
    std::int32_t VecWindowNumber() const override { return 1; }
    TSvVectorUndo& VecUndoStore() override { return undo_; }
    void VecLayerModified() override {}
    void VecUndoApplied() override {}
    void VecStepRecorded() override {}
    TVecViewMapping VecView() const override { return {}; }

private:
    TSvVectorUndo undo_;
};

constexpr int kChars = 2000;

// A wide spiral-like curve long enough for every character.
std::unique_ptr<TVecData> LongCurve() {
    auto o = std::make_unique<TVecData>(1);
    o->Kind = 1;
    o->Count = 40;
    for (int i = 0; i <= 3 * o->Count; ++i) {
        const double t = i / 3.0;
        o->Points.push_back({100 + t * 45, 600.0 + ((i / 3) % 2 ? -1 : 1) * (i % 3 ? 300 : 0)});
    }
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->CalcBoundRect();
    return o;
}

struct TScene {
    TBenchHost host;
    TNVector layer{host};
    TVecDraw engine;
    QImage canvas{2000, 1200, QImage::Format_RGB32};
    TVecData* text = nullptr;

    TScene() {
        engine.SetNVector(&layer);
        engine.TextEditor.TextStyle.Font.lfHeight = -12;
        layer.ObjectList.push_back(LongCurve());
        engine.TextEditor.MakeCurveTextFromObject(*layer.ObjectList[0]);
        engine.TextEditor.PasteTextString(QString(kChars, QChar(u'w')));
        text = layer.ObjectList.back().get();
        engine.TextEditor.UpdateCaretScreenPos(kChars / 2);
    }
    void Repaint() {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        TVecRenderer(painter, {}, {}).Draw(*text);
    }
};

void BM_TypeIntoCurveText(benchmark::State& state) {
    TScene scene;
    for (auto _ : state) {
        scene.engine.TextEditor.TypeCharacter(u'a');
        scene.Repaint();
        state.PauseTiming();
        scene.engine.TextEditor.TypeCharacter(8);
        state.ResumeTiming();
    }
    state.counters["chars"] = scene.text->Count;
}
BENCHMARK(BM_TypeIntoCurveText)->Unit(benchmark::kMillisecond);

// The reference: the same glyph drawn at the same 2,000 places and turns,
// its outline prepared once: the drawing alone, with no layout.
void BM_ReferenceGlyphPath(benchmark::State& state) {
    TScene scene;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QPainterPath glyph;
    glyph.addText(0, 0, font, QStringLiteral("w"));
    std::vector<QTransform> places;
    for (const auto& w : scene.text->Lines->LineList[0]->Items)
        places.push_back(QTransform(w->Place[2], w->Place[3], w->Place[4], w->Place[5], w->Place[0], w->Place[1]));
    for (auto _ : state) {
        scene.canvas.fill(Qt::white);
        QPainter painter(&scene.canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (const QTransform& t : places) {
            painter.setTransform(t);
            painter.fillPath(glyph, Qt::black);
        }
    }
}
BENCHMARK(BM_ReferenceGlyphPath)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunBenchmarksOffscreen<QGuiApplication>(argc, argv); }
