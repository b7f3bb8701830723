// Path geometry of the vector engine beside Qt's path booleans on the same
// shapes flattened: merging and intersecting two closed paths of 2,000
// cubic segments each (the combine command, undo included), and cutting
// 1,000 paths at the tiles of a 10 x 10 repeat. "area_off_pct" is how far the
// result's area lies from the peer's, in percent.
#include "OffscreenMain.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecLayerHost.h"
#include "vector/core/edit/VecListEdit.h"
#include "vector/core/edit/VectorUndo.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainterPath>
#include <cmath>
#include <random>

namespace {

// Stands in for the layer's owner: the notifications do nothing and the undo store is the one
// thing kept. The layer gets that store by reference, so the host must outlive it; Combine
// declares the host first for this reason.
class TBenchHost : public TVecLayerHost {
public:
    std::int32_t VecWindowNumber() const override { return 0; }
    TSvVectorUndo& VecUndoStore() override { return undo; }
    void VecLayerModified() override {}
    void VecUndoApplied() override {}
    void VecStepRecorded() override {}
    TVecViewMapping VecView() const override { return {}; }
    TSvVectorUndo undo;
};

// A wavy closed ring of `arcs` cubic arcs about (cx, cy).
std::unique_ptr<TVecData> Ring(double cx, double cy, double r, int arcs) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    // Count holds segments, not points: 2,000 arcs make 1 + 3 * 2,000 = 6,001 points, since
    // neighbouring arcs share their end point.
    o->Count = arcs;
    const double step = 2 * M_PI / arcs;
    const auto at = [&](double a) {
        // 40 waves of height 6 around the ring, so with 2,000 arcs a wave spans 50 of them.
        const double rr = r + 6 * std::sin(a * 40);
        return tagDPOINT{cx + rr * std::cos(a), cy + rr * std::sin(a)};
    };
    for (int i = 0; i < arcs; ++i) {
        const double a = i * step;
        const tagDPOINT s = at(a), e = at(a + step), m1 = at(a + step / 3), m2 = at(a + 2 * step / 3);
        if (i == 0) o->Points.push_back(s);
        // Handles through the thirds keep the arc on the ring.
        o->Points.push_back({(-5 * s.x + 18 * m1.x - 9 * m2.x + 2 * e.x) / 6, (-5 * s.y + 18 * m1.y - 9 * m2.y + 2 * e.y) / 6});
        // Both handles solve for the cubic that passes m1 at t = 1/3 and m2 at t = 2/3. On a
        // straight run 0, 3, 6, 9 they come out as (54 - 54 + 18) / 6 = 3 and (-27 + 108 - 45) / 6
        // = 6.
        o->Points.push_back({(2 * s.x - 9 * m1.x + 18 * m2.x - 5 * e.x) / 6, (2 * s.y - 9 * m1.y + 18 * m2.y - 5 * e.y) / 6});
        o->Points.push_back(e);
    }
    // The sine and cosine of the full turn round differently from those of 0, so the start is
    // copied over the end to close the ring exactly.
    o->Points.back() = o->Points.front();
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->Closed = true;
    o->Selected = true;
    o->CalcBoundRect();
    return o;
}

// Reads the points as one start followed by triples of two handles and an end, so there must be at
// least one point; an incomplete last triple is skipped.
QPainterPath Flattened(const TVecData& o) {
    QPainterPath curve(o.Points[0].ToPointF());
    for (std::size_t i = 1; i + 2 < o.Points.size(); i += 3)
        curve.cubicTo(o.Points[i].ToPointF(), o.Points[i + 1].ToPointF(), o.Points[i + 2].ToPointF());
    curve.closeSubpath();
    QPainterPath flat;
    flat.addPolygon(curve.toFillPolygon());
    flat.closeSubpath();
    return flat;
}

// Shoelace sum per polygon, taken absolute so that winding direction does not matter. The last
// point is not paired with the first, so a polygon has to repeat its start: a closed 100 x 100
// square sums to 20,000 and gives 10,000.
double Area(const QPainterPath& path) {
    double total = 0;
    for (const QPolygonF& poly : path.toFillPolygons()) {
        double a = 0;
        for (int i = 0; i + 1 < poly.size(); ++i) a += poly[i].x() * poly[i + 1].y() - poly[i + 1].x() * poly[i].y();
        total += std::abs(a) / 2;
    }
    return total;
}

// Puts the objects from index `from` on into one odd-even path, so that an outline inside another
// counts as a hole when filled. Those entries must not be null.
double AreaOfObjects(const TVecDataList& list, std::size_t from) {
    QPainterPath all;
    all.setFillRule(Qt::OddEvenFill);
    for (std::size_t i = from; i < list.size(); ++i) all.addPath(Flattened(*list[i]));
    return Area(all);
}

// Mode 0 is checked against Qt's union, any other mode against its intersection. The layer is
// built anew with copies in each iteration, because the command changes the object list; a and b
// stay intact for the check at the end.
void Combine(benchmark::State& state, int mode) {
    const auto a = Ring(1000, 1000, 600, 2000), b = Ring(1400, 1100, 560, 2000);
    double area = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TBenchHost host;
        TNVector layer(host);
        TVecDraw engine;
        engine.SetNVector(&layer);
        layer.ObjectList.push_back(CopyOf(a.get(), 0));
        layer.ObjectList.push_back(CopyOf(b.get(), 0));
        layer.ObjectList[0]->Selected = layer.ObjectList[1]->Selected = true;
        state.ResumeTiming();
        engine.CuttingObjects(mode);
        state.PauseTiming();
        TVecDataList results;
        // Both inputs were marked selected before the command, so the unselected objects are taken
        // as its results. Moving them out leaves null entries in the layer's list.
        for (auto& o : layer.ObjectList)
            if (!o->Selected) results.push_back(std::move(o));
        area = AreaOfObjects(results, 0);
        state.ResumeTiming();
    }
    const QPainterPath pa = Flattened(*a), pb = Flattened(*b);
    // Uses the area of the last iteration. The sign is dropped: a result 1% too large and one 1%
    // too small both show as 1.
    state.counters["area_off_pct"] = std::abs(area / Area(mode == 0 ? pa.united(pb) : pa.intersected(pb)) - 1) * 100;
}

void Peer(benchmark::State& state, int mode) {
    const auto a = Ring(1000, 1000, 600, 2000), b = Ring(1400, 1100, 560, 2000);
    for (auto _ : state) {
        // The peer flattens as part of its work, as the engine samples.
        const QPainterPath pa = Flattened(*a), pb = Flattened(*b);
        QPainterPath r = mode == 0 ? pa.united(pb) : pa.intersected(pb);
        benchmark::DoNotOptimize(r);
    }
}

void BM_Merge(benchmark::State& state) { Combine(state, 0); }
void BM_MergePeerQtUnited(benchmark::State& state) { Peer(state, 0); }
void BM_Intersect(benchmark::State& state) { Combine(state, 3); }
void BM_IntersectPeerQtIntersected(benchmark::State& state) { Peer(state, 3); }

// 1,000 open paths of four segments over a 1,000 x 1,000 design of 100 x 100 tiles.
TVecDataList RepeatPaths() {
    // The fixed seed gives the engine and the peer the same 1,000 paths.
    TVecDataList paths;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> at(20, 980), step(-60, 60);
    for (int i = 0; i < 1000; ++i) {
        auto o = std::make_unique<TVecData>(0);
        o->Kind = 1;
        o->Count = 4;
        tagDPOINT p{at(random), at(random)};
        o->Points.push_back(p);
        for (int k = 0; k < 12; ++k) {
            // Each point is a step of up to 60 from the one before, held inside the design: 980 +
            // 50 becomes 999.
            p = {std::clamp(p.x + step(random), 1.0, 999.0), std::clamp(p.y + step(random), 1.0, 999.0)};
            o->Points.push_back(p);
        }
        // Sized by hand for the 13 points (1 + 4 * 3), where Ring asks FlagBytes; change it
        // together with the segment count.
        o->PointFlags.assign(2, 0);
        o->Selected = true;
        o->CalcBoundRect();
        paths.push_back(std::move(o));
    }
    return paths;
}

std::unique_ptr<TVecData> Tile(int col, int row) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    o->Count = 4;
    const double l = col * 100, t = row * 100, r = l + 100, b = t + 100;
    const tagDPOINT c[5] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    o->Points.push_back(c[0]);
    // A straight side as a cubic, its handles lying on its two ends.
    for (int k = 1; k < 5; ++k) o->Points.insert(o->Points.end(), {c[k - 1], c[k], c[k]});
    o->PointFlags.assign(2, 0);
    o->Closed = o->Selected = true;
    o->CalcBoundRect();
    return o;
}

// Compares bounding boxes only, edges included: a path whose right bound is exactly 100 meets
// columns 0 and 1. A path that passes may still miss the tile itself. Engine and peer both filter
// with it, so they cut the same pairs.
bool Meets(const TVecData& o, int col, int row) {
    return o.Bounds.right >= col * 100 && o.Bounds.left <= col * 100 + 100 && o.Bounds.bottom >= row * 100 &&
           o.Bounds.top <= row * 100 + 100;
}

void BM_RepeatCut(benchmark::State& state) {
    const TVecDataList paths = RepeatPaths();
    TVecDraw engine;
    std::size_t pieces = 0;
    for (auto _ : state) {
        pieces = 0;
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col) {
                TVecDataList list;
                // The tile goes in first, ahead of the paths to be cut by it.
                list.push_back(Tile(col, row));
                for (const auto& p : paths)
                    if (Meets(*p, col, row)) list.push_back(CopyOf(p.get(), 0));
                // Works on the list handed over, hence the copies, which are part of the measured
                // time. Entries can be null afterwards and are not counted as pieces.
                engine.ManualRepeatCuttingObjects(list);
                for (const auto& o : list) pieces += o ? 1 : 0;
            }
    }
    state.counters["pieces"] = double(pieces);
}

// The curves are built once outside the timing, but flattened again for every tile they meet. Qt's
// booleans treat paths as areas, so an open path is cut as the region it encloses once closed.
void BM_RepeatCutPeerQtIntersected(benchmark::State& state) {
    const TVecDataList paths = RepeatPaths();
    std::vector<QPainterPath> curves;
    for (const auto& o : paths) {
        QPainterPath c(o->Points[0].ToPointF());
        for (std::size_t i = 1; i + 2 < o->Points.size(); i += 3)
            c.cubicTo(o->Points[i].ToPointF(), o->Points[i + 1].ToPointF(), o->Points[i + 2].ToPointF());
        curves.push_back(c);
    }
    for (auto _ : state) {
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col) {
                QPainterPath tile;
                tile.addRect(col * 100, row * 100, 100, 100);
                for (std::size_t i = 0; i < paths.size(); ++i)
                    if (Meets(*paths[i], col, row)) {
                        QPainterPath flat;
                        flat.addPolygon(curves[i].toFillPolygon());
                        QPainterPath r = flat.intersected(tile);
                        benchmark::DoNotOptimize(r);
                    }
            }
    }
}

} // namespace

BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergePeerQtUnited)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Intersect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntersectPeerQtIntersected)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatCut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatCutPeerQtIntersected)->Unit(benchmark::kMillisecond);
// Qt's path booleans measure text and need the font database: a GUI application, offscreen.
int main(int argc, char** argv) { return RunBenchmarksOffscreen<QGuiApplication>(argc, argv); }
