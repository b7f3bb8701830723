// Composing the combination results of 20 silhouettes x 30 sleeves x 20
// collars (12,000 results): the first page of the result grid (the part
// files read through the style cache, the results planned and the eight
// thumbnails of the page drawn) and later pages (eight more thumbnails each,
// composed when shown). Reference: composing every result in turn, as a build
// that kept all of them would. Counters: seconds of ours (targets: first page
// at most 0.5, a later page at most 0.2), ratio of ours over the reference,
// results kept after the run (memory follows the pages shown).
//   build-bench/bench/bench_CombiResultBench
#include "style/core/CombiFixtures.h"
#include "style/core/CombiResultParts.h"
#include "style/core/CombiResultSet.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>

namespace {

constexpr int kSilhouettes = 20, kSleeves = 30, kCollars = 20, kPage = 8;

// A part with `extra` more detail lines on each side, as drawn parts carry.
combifix::TPart WithDetails(combifix::TPart part, int extra) {
    for (int i = 0; i < extra; ++i) {
        part.front.push_back(combifix::Outline(0, combifix::Line(10, 10 + i, 20, 3, 5), {}));
        part.back.push_back(combifix::Outline(1, combifix::Line(10, 10 + i, 20, 3, 5), {}));
    }
    part.header.FrontCount = part.header.BackCount = std::int32_t(part.front.size());
    return part;
}

struct TScratch {
    QTemporaryDir dir;
    combiparts::TPartQuery query;
    bool ok = true;
    TScratch() {
        const QString root = dir.path();
        for (const char* f : {"sil", "sleeve", "collar", "cache"}) QDir(root).mkpath(QString::fromLatin1(f));
        const auto write = [&](const char* folder, int i, combifix::TPart part) {
            ok = ok && combifix::WritePart(QStringLiteral("%1/%2/p%3.sty").arg(root).arg(folder).arg(i), part);
        };
        for (int i = 0; i < kSilhouettes; ++i) {
            auto s = WithDetails(combifix::Silhouette(), 6);
            s.header.Silhouette = 1;
            write("sil", i, std::move(s));
        }
        for (int i = 0; i < kSleeves; ++i) write("sleeve", i, WithDetails(combifix::Sleeve(1), 2));
        for (int i = 0; i < kCollars; ++i) write("collar", i, WithDetails(combifix::Collar(40 + i), 1));
        query.category = query.kind = 1;
        query.folders = {root + "/none", root + "/sil", root + "/sleeve", root + "/collar", QString()};
        for (const combi::TCombiPart part : {combi::cpTopSilhouette, combi::cpTopSleeve, combi::cpTopCollar})
            query.choice.PartTypeSets[std::size_t(combi::SlotOf(part))].set(1);
    }
    QString CacheRoot() const { return dir.filePath("cache"); }
};

TScratch& Scratch() {
    static TScratch scratch;
    return scratch;
}

double Seconds(const std::function<void()>& run) {
    const auto t = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The build as the window runs it, up to the first page's thumbnails.
void FirstPage(combiresult::TComposedSet& set) {
    stylecache::TFileCache cache(Scratch().CacheRoot());
    combicompose::TCombiParts parts;
    combiparts::TGatherNotes gathered;
    combiparts::GatherTopParts(cache, Scratch().query, parts, gathered, {});
    combicompose::TPlanNotes planned;
    combicompose::TCombiPlan plan = combicompose::TCombiPlan::Top(parts, {}, planned);
    set.Reset(std::move(parts), std::move(plan));
    for (int n = 1; n <= kPage; ++n) benchmark::DoNotOptimize(set.Thumbnail(n));
}

// Every result composed in turn and kept.
double EveryResult() {
    stylecache::TFileCache cache(Scratch().CacheRoot());
    combicompose::TCombiParts parts;
    combiparts::TGatherNotes gathered;
    combiparts::GatherTopParts(cache, Scratch().query, parts, gathered, {});
    combicompose::TPlanNotes planned;
    const combicompose::TCombiPlan plan = combicompose::TCombiPlan::Top(parts, {}, planned);
    return Seconds([&] {
        std::vector<combicompose::TComposedResult> all(std::size_t(plan.Count()));
        for (int n = 1; n <= plan.Count(); ++n) plan.Compose(parts, n, all[std::size_t(n - 1)]);
        benchmark::DoNotOptimize(all.data());
    });
}

void BM_CombiFirstPage(benchmark::State& state) {
    if (!Scratch().ok) {
        state.SkipWithError("the parts could not be written");
        return;
    }
    double ours = 0;
    combiresult::TComposedSet set;
    for (auto _ : state) {
        ours = Seconds([&] { FirstPage(set); });
        state.SetIterationTime(ours);
    }
    const double reference = EveryResult();
    state.counters["results"] = set.Count();
    state.counters["seconds"] = ours;
    state.counters["ratio"] = reference > 0 ? ours / reference : 0;
    state.counters["kept"] = double(set.Kept());
}

void BM_CombiLaterPage(benchmark::State& state) {
    if (!Scratch().ok) {
        state.SkipWithError("the parts could not be written");
        return;
    }
    combiresult::TComposedSet set;
    FirstPage(set);
    int page = 1;
    double ours = 0, worst = 0;
    for (auto _ : state) {
        // Pages of the grid's reach (1,000 results), each one not shown before.
        page = page % 124 + 1;
        ours = Seconds([&] {
            for (int n = page * kPage + 1; n <= page * kPage + kPage; ++n) benchmark::DoNotOptimize(set.Thumbnail(n));
        });
        worst = std::max(worst, ours);
        state.SetIterationTime(ours);
    }
    state.counters["seconds"] = ours;
    state.counters["worst"] = worst;
    state.counters["kept"] = double(set.Kept());
}

} // namespace

BENCHMARK(BM_CombiFirstPage)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CombiLaterPage)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
