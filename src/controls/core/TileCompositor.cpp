#include "controls/core/TileCompositor.h"

#include "controls/core/RowChunks.h"
#include "image/SelvanBitmap.h"
#include "image/TileReduction.h"
#include "image/UndoManager.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// Dest columns that read from one tile column.
struct TRun {
    std::int32_t column, from, to;  // dest columns [from, to)
};

// The tile of a level ready for reading; null when it cannot be had.
const TSelvanBitmap* ReadyTile(TUnionBitmap& b, int index, int level)
{
    b.EnsureTile(index, level);
    if (level >= 1) {
        bool updated = false;
        b.UpdateReducedTile(index, level, true, updated);
    }
    const TSelvanBitmap* tile = b.Tile(index, level);
    return tile && tile->IsAllocated() ? tile : nullptr;
}

// out = (out AND mask) OR (src AND NOT mask), eight bytes a step.
void ComposeBytes(std::uint8_t* out, const std::uint8_t* src, const std::uint8_t* mask, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t o, s, m;
        std::memcpy(&o, out + i, 8);
        std::memcpy(&s, src + i, 8);
        std::memcpy(&m, mask + i, 8);
        o = (o & m) | (s & ~m);
        std::memcpy(out + i, &o, 8);
    }
    for (; i < n; ++i) out[i] = std::uint8_t((out[i] & mask[i]) | (src[i] & ~mask[i]));
}

inline void Copy3(std::uint8_t* q, const std::uint8_t* p)
{
    q[0] = p[0];
    q[1] = p[1];
    q[2] = p[2];
}

// The byte blank tile `index` of `b` reads as (for 8 bits, its index).
std::uint8_t BlankByte(const TUnionBitmap& b, int index) { return std::uint8_t(b.BlankColor(index)); }

} // namespace

namespace {

// Where every target column reads: its tile column, grouped in runs, and its
// x inside the tile of the level.
// The design pixel that view pixel `d` of `count` shows of the `length`
// design pixels from `start`, read on `level`: on a view smaller than the
// level the nearest level pixel of the view pixel's own parity, as the
// levels themselves are made, so a check of single pixels (a gauze) stays a
// check at every scale; else the nearest.
std::int32_t ViewSource(std::int32_t start, std::int32_t length, std::int32_t d, std::int32_t count, int level)
{
    if (level == 0 && count >= length) return std::int32_t(start + std::int64_t(d) * length / count);
    const std::int32_t first = start >> level;
    const std::int32_t levelLength = std::max(((start + length - 1) >> level) - first + 1, 1);
    return (first + CheckKeepingSource(d, levelLength, count)) << level;
}

struct TColumnMap {
    int level = 0;
    std::vector<std::int32_t> localX;
    std::vector<TRun> runs;

    TColumnMap(const TUnionBitmap& image, std::int32_t x, std::int32_t w, std::int32_t dw, std::int32_t cols,
               int lvl)
        : level(lvl), localX(std::size_t(std::max(cols, 0)))
    {
        for (std::int32_t dx = 0; dx < cols; ++dx) {
            const std::int32_t sx = std::clamp(ViewSource(x, w, dx, dw, level), 0, image.Width - 1);
            const std::int32_t column = image.TileColumnOf(sx);
            const TTileRect& r = image.TileRect(column, 0);
            const TTileRect& lr = image.TileRect(column, level);
            localX[std::size_t(dx)] = std::min((sx - r.left) >> level, lr.Width() - 1);
            if (runs.empty() || runs.back().column != column)
                runs.push_back({column, dx, dx + 1});
            else
                runs.back().to = dx + 1;
        }
    }
};

bool Pairs(const TComposeStep& step, int bits)
{
    if (!step.image || !step.image->IsCreated() || step.image->BitsPerPixel != bits) return false;
    const TUnionBitmap* stencil = step.stencil;
    return !stencil || (stencil->IsCreated() && stencil->SameTiling(*step.image) &&
                        stencil->BitsPerPixel == (bits == 8 ? 8 : 1));
}

// Keeps the tiles of one job resident until it is done.
class TPins {
public:
    TPins() = default;
    TPins(const TPins&) = delete;
    TPins& operator=(const TPins&) = delete;
    ~TPins() { Release(); }
    void Pin(TUnionBitmap& b, int index, int level)
    {
        held_.push_back({&b, index, level, -1});
        b.PinTile(index, level, held_.back().previous);
    }
    void Release()
    {
        for (auto h = held_.rbegin(); h != held_.rend(); ++h) h->bitmap->UnpinTile(h->index, h->level, h->previous);
        held_.clear();
    }

private:
    struct THeld {
        TUnionBitmap* bitmap;
        int index, level;
        std::int8_t previous;
    };
    std::vector<THeld> held_;
};

// What one step reads for one run of a tile row.
struct TRunSource {
    const TSelvanBitmap* tile = nullptr;  // null: a blank tile (reading as `blank`)
    const TSelvanBitmap* mask = nullptr;  // null: a blank mask tile (blankMask)
    COLORREF blank = 0;
    std::uint8_t blankMask = 0;
    bool skip = false;  // nothing of the step shows in the run
};

// The sources of every run of one step for the tile row, resident and pinned
// until the row is done. False when a tile cannot be had.
bool PrepareRuns(const TComposeStep& step, const TColumnMap& map, std::int32_t tileRow, TPins& pins,
                 std::vector<TRunSource>& sources)
{
    TUnionBitmap& image = *step.image;
    TUnionBitmap* stencil = step.stencil;
    const int level = map.level, bits = image.BitsPerPixel;
    sources.assign(map.runs.size(), TRunSource{});
    for (std::size_t k = 0; k < map.runs.size(); ++k) {
        TRunSource& source = sources[k];
        const int index = tileRow * image.TilesAcross() + map.runs[k].column;
        if (image.State(index, 0).Blank) {
            source.skip = stencil != nullptr;  // a blank tile holds nothing of a layer
            source.blank = image.BlankColor(index);
            continue;
        }
        if (stencil) {
            if (stencil->State(index, 0).Blank) {
                source.blankMask = bits == 8 ? BlankByte(*stencil, index)
                                             : ((stencil->BlankColor(index) & 0xFF) ? 0xFF : 0x00);
                // A blank all-ones mask leaves the target as it is.
                if (source.blankMask == 0xFF) {
                    source.skip = true;
                    continue;
                }
            } else {
                source.mask = ReadyTile(*stencil, index, level);
                if (!source.mask) return false;
                pins.Pin(*stencil, index, level);
            }
        }
        source.tile = ReadyTile(image, index, level);
        if (!source.tile) return false;
        pins.Pin(image, index, level);
    }
    return true;
}

// One step onto run k of one target row, reading row ly of the run's level tile.
void ComposeRun(std::uint8_t* out, const TComposeStep& step, const TColumnMap& map, std::size_t k,
                const TRunSource& source, std::int32_t ly)
{
    const TUnionBitmap& image = *step.image;
    const int bits = image.BitsPerPixel, bpp = bits / 8;
    const std::int32_t* lxs = map.localX.data();
    const TRun& run = map.runs[k];
    if (source.skip) return;
    if (!source.tile) {
        if (bits == 8) {
            std::fill(out + run.from, out + run.to, std::uint8_t(source.blank));
        } else {
            const COLORREF back = source.blank;
            const std::uint8_t backBgr[3] = {platform::GetBValue(back), platform::GetGValue(back),
                                             platform::GetRValue(back)};
            for (std::int32_t dx = run.from; dx < run.to; ++dx) std::copy_n(backBgr, 3, out + 3 * dx);
        }
        return;
    }
    const std::uint8_t* src = source.tile->PixelRow(std::min(ly, source.tile->Height - 1));
    // At one image pixel a view pixel the run reads a contiguous stretch.
    const bool contiguous = lxs[run.to - 1] - lxs[run.from] == run.to - 1 - run.from;
    if (!step.stencil) {
        // Short runs (reduced views cross a tile every few pixels) are
        // copied in place rather than through a call.
        if (contiguous && run.to - run.from >= 16) {
            std::memcpy(out + std::size_t(run.from) * bpp, src + std::size_t(lxs[run.from]) * bpp,
                        std::size_t(run.to - run.from) * bpp);
        } else if (bits == 8) {
            for (std::int32_t dx = run.from; dx < run.to; ++dx) out[dx] = src[lxs[dx]];
        } else {
            for (std::int32_t dx = run.from; dx < run.to; ++dx) Copy3(out + 3 * dx, src + 3 * lxs[dx]);
        }
        return;
    }
    const std::uint8_t* mask = source.mask ? source.mask->PixelRow(std::min(ly, source.mask->Height - 1)) : nullptr;
    if (bits == 8) {
        if (contiguous && mask) {
            ComposeBytes(out + run.from, src + lxs[run.from], mask + lxs[run.from],
                         std::size_t(run.to - run.from));
        } else {
            for (std::int32_t dx = run.from; dx < run.to; ++dx) {
                const std::int32_t lx = lxs[dx];
                const std::uint8_t m = mask ? mask[lx] : source.blankMask;
                out[dx] = std::uint8_t((out[dx] & m) | (src[lx] & ~m));
            }
        }
    } else if (!mask) {
        // A blank opaque mask: the layer's pixels as they are.
        for (std::int32_t dx = run.from; dx < run.to; ++dx) Copy3(out + 3 * dx, src + 3 * lxs[dx]);
    } else {
        for (std::int32_t dx = run.from; dx < run.to; ++dx) {
            const std::int32_t lx = lxs[dx];
            // Whole mask bytes at a time where the run reads eight pixels in a row.
            if (contiguous && (lx & 7) == 0 && dx + 8 <= run.to) {
                const std::uint8_t m = mask[lx >> 3];
                if (m == 0xFF) {
                    dx += 7;
                    continue;
                }
                if (m == 0x00) {
                    std::memcpy(out + 3 * dx, src + 3 * lx, 24);
                    dx += 7;
                    continue;
                }
            }
            const bool clear = (mask[lx >> 3] >> (7 - (lx & 7))) & 1;
            if (clear) continue;
            Copy3(out + 3 * dx, src + 3 * lx);
        }
    }
}

// What one step shows over a contiguous run of a row: its pixels (null: its
// background, a blank tile) and the stencil bytes saying where they cover
// (null: every byte reads as `constantMask`; a step without stencil covers all).
struct TRunView {
    const std::uint8_t* src = nullptr;
    const std::uint8_t* mask = nullptr;
    std::uint8_t constantMask = 0;
    std::uint8_t back[3] = {0, 0, 0};  // the background: one index, or blue, green, red
    bool skip = false;
};

TRunView ViewOf(const TComposeStep& step, const TRunSource& source, std::int32_t lx, std::int32_t ly)
{
    TRunView v;
    v.skip = source.skip;
    if (v.skip) return v;
    const TUnionBitmap& image = *step.image;
    const int bpp = image.BitsPerPixel / 8;
    if (source.tile) {
        v.src = source.tile->PixelRow(std::min(ly, source.tile->Height - 1)) + std::size_t(lx) * std::size_t(bpp);
    } else if (bpp == 1) {
        v.back[0] = std::uint8_t(source.blank);
    } else {
        const COLORREF back = source.blank;
        v.back[0] = platform::GetBValue(back);
        v.back[1] = platform::GetGValue(back);
        v.back[2] = platform::GetRValue(back);
    }
    if (step.stencil && source.mask) {
        v.mask = source.mask->PixelRow(std::min(ly, source.mask->Height - 1));
        if (bpp == 1) v.mask += lx;  // 1-bit masks are indexed by the pixel's x
    } else {
        v.constantMask = step.stencil ? source.blankMask : 0x00;
    }
    return v;
}

// Whether step v covers pixel lx (a clear mask bit), 24 bits.
inline bool Covers(const TRunView& v, std::int32_t lx)
{
    if (v.skip) return false;
    if (!v.mask) return v.constantMask == 0x00;
    return !((v.mask[lx >> 3] >> (7 - (lx & 7))) & 1);
}

inline const std::uint8_t* PixelOf(const TRunView& v, std::int32_t i) { return v.src ? v.src + 3 * i : v.back; }

// The step that gives every pixel of a whole group of mask bytes: the highest
// one whose stencil is clear there, with nothing partial above it. `word`
// reads a group's mask bits of a step (all ones and all zeros are whole).
constexpr int kNoStep = -1;      // nothing covers the group: the target stays
constexpr int kMixedStep = -2;   // steps share the group: pixel by pixel
template <class Word>
int GroupGiver(std::span<const TRunView> views, Word&& word)
{
    using TWord = std::decay_t<decltype(word(views[0]))>;
    for (int s = int(views.size()) - 1; s >= 0; --s) {
        const TRunView& v = views[std::size_t(s)];
        if (v.skip) continue;
        const TWord m = word(v);
        if (m == TWord(0)) return s;
        if (m != TWord(~TWord(0))) return kMixedStep;
    }
    return kNoStep;
}

// Pixels [from, to) of a run from one step: its pixels or its background.
void CopyFromStep(std::uint8_t* out, const TRunView& v, std::int32_t from, std::int32_t to)
{
    if (to <= from) return;
    if (v.src) {
        std::memcpy(out + 3 * from, v.src + 3 * from, 3 * std::size_t(to - from));
        return;
    }
    for (std::int32_t i = from; i < to; ++i) Copy3(out + 3 * i, v.back);
}

// Every step onto a contiguous 24-bit run of n pixels whose first pixel is x0
// of its tiles, from the top step down: the highest step that covers a pixel
// gives it, so pixels a layer covers are neither read nor written for the
// layers under it. Where one step gives whole mask bytes (64 pixels a word
// where the run allows, else 8), neighbouring groups it gives are copied in
// one stretch; a run that one step gives whole is one copy.
void ComposeRunTopDown24(std::uint8_t* out, std::span<const TRunView> views, std::int32_t x0, std::int32_t n)
{
    const int count = int(views.size());
    auto one = [&](std::int32_t i) {
        for (int s = count - 1; s >= 0; --s) {
            const TRunView& v = views[std::size_t(s)];
            if (Covers(v, x0 + i)) {
                Copy3(out + 3 * i, PixelOf(v, i));
                return;
            }
        }
    };
    // The whole run from one step when no stencil above it has bits to read.
    const int whole = GroupGiver(views, [](const TRunView& v) {
        return v.mask ? std::uint8_t(0x5A) : v.constantMask;
    });
    if (whole >= 0) {
        CopyFromStep(out, views[std::size_t(whole)], 0, n);
        return;
    }
    if (whole == kNoStep) return;
    // A stretch of whole groups one step gives, copied when it ends.
    int giver = kNoStep;
    std::int32_t from = 0;
    auto give = [&](int step, std::int32_t at) {
        if (step == giver) return;
        if (giver >= 0) CopyFromStep(out, views[std::size_t(giver)], from, at);
        giver = step;
        from = at;
    };
    std::int32_t i = 0;
    for (; i < n && ((x0 + i) & 7) != 0; ++i) one(i);
    while (i + 8 <= n) {
        const std::size_t at = std::size_t(x0 + i) >> 3;
        if (i + 64 <= n) {
            const int step = GroupGiver(views, [at](const TRunView& v) {
                std::uint64_t m = 0x0101010101010101u * v.constantMask;
                if (v.mask) std::memcpy(&m, v.mask + at, 8);
                return m;
            });
            if (step != kMixedStep) {
                give(step, i);
                i += 64;
                continue;
            }
        }
        const int step = GroupGiver(views, [at](const TRunView& v) { return v.mask ? v.mask[at] : v.constantMask; });
        give(step, i);
        if (step == kMixedStep)
            for (int k = 0; k < 8; ++k) one(i + k);
        i += 8;
    }
    give(kNoStep, i);
    for (; i < n; ++i) one(i);
}

// Every step onto one target row of a full-colour view at one image pixel a
// view pixel (every run contiguous), reading row ly of the tile row's tiles.
void ComposeRowTopDown24(std::uint8_t* out, std::span<const TComposeStep> steps, const TColumnMap& map,
                         const std::vector<std::vector<TRunSource>>& sources, std::int32_t ly,
                         std::vector<TRunView>& views)
{
    views.resize(steps.size());
    for (std::size_t k = 0; k < map.runs.size(); ++k) {
        const TRun& run = map.runs[k];
        const std::int32_t lx = map.localX[std::size_t(run.from)];
        for (std::size_t i = 0; i < steps.size(); ++i) views[i] = ViewOf(steps[i], sources[i][k], lx, ly);
        ComposeRunTopDown24(out + 3 * std::size_t(run.from), views, lx, run.to - run.from);
    }
}

} // namespace

bool ComposeStepsPair(const platform::TPixelBufferView& target, std::span<const TComposeStep> steps)
{
    if (!target.IsValid() || steps.empty()) return false;
    const int bits = target.bitsPerPixel;
    if (bits != 8 && bits != 24) return false;
    for (const TComposeStep& step : steps)
        if (!Pairs(step, bits) || !step.image->SameTiling(*steps.front().image)) return false;
    return true;
}

namespace {

// One composition of a view: what every target row reads, fixed before any
// row is composed, so that bands of rows can be composed apart.
struct TViewRows {
    const platform::TPixelBufferView& target;
    std::span<const TComposeStep> steps;
    const TColumnMap& map;
    std::int32_t y, h, dh, rows;
    std::size_t rowBytes;
    bool enlarging, plainBase, topDown;

    const TUnionBitmap& First() const { return *steps.front().image; }
    std::int32_t SourceRow(std::int32_t dy) const
    {
        return std::clamp(ViewSource(y, h, dy, dh, map.level), 0, First().Height - 1);
    }
};

using TStepSources = std::vector<std::vector<TRunSource>>;  // by step, then by run

// Target rows [from, to), a band of rows of one tile row at a time, small
// enough to stay in the cache while every step composes it in turn.
// `sourcesOf(tileRow)` gives what the steps read in a tile row (null when a
// tile cannot be had); `done` (optional) is told every band once its rows are
// final. The rows of the range depend on no row outside it.
template <class SourcesOf>
bool ComposeRows(const TViewRows& v, std::int32_t from, std::int32_t to, SourcesOf&& sourcesOf,
                 const TBandsDone* done)
{
    const TUnionBitmap& first = v.First();
    // Enlarged views show each image row several times. A row that reads the
    // same image row as the one above comes out the same when the first step
    // writes every column, or when it held the same pixels before the steps:
    // it is copied instead of composed again. The first row of the range is
    // always composed.
    std::vector<std::uint8_t> lastBefore(v.enlarging && !v.plainBase ? v.rowBytes : 0);
    std::int32_t lastSy = -1;
    constexpr std::size_t kBand = 16;
    struct TBandRow {
        std::int32_t dy, ly;
    };
    std::vector<TBandRow> band;
    std::vector<std::int32_t> copies;
    std::vector<TRunView> views;
    for (std::int32_t dy = from; dy < to;) {
        const std::int32_t bandStart = dy;
        band.clear();
        copies.clear();
        std::int32_t bandRow = -1;
        for (; dy < to && band.size() < kBand; ++dy) {
            const std::int32_t sy = v.SourceRow(dy);
            const std::uint8_t* out = v.target.Row(dy);
            if (v.enlarging && sy == lastSy &&
                (v.plainBase || std::memcmp(out, lastBefore.data(), v.rowBytes) == 0)) {
                copies.push_back(dy);
                continue;
            }
            const std::int32_t row = first.TileRowOf(sy);
            if (bandRow >= 0 && row != bandRow) break;
            bandRow = row;
            if (v.enlarging) {
                if (!v.plainBase) std::memcpy(lastBefore.data(), out, v.rowBytes);
                lastSy = sy;
            }
            band.push_back({dy, (sy - first.TileRect(row * first.TilesAcross(), 0).top) >> v.map.level});
        }
        if (!band.empty()) {
            const TStepSources* sources = sourcesOf(bandRow);
            if (!sources) return false;
            if (v.topDown) {
                for (const TBandRow& r : band)
                    ComposeRowTopDown24(v.target.Row(r.dy), v.steps, v.map, *sources, r.ly, views);
            } else {
                // Run by run down the band: each tile's rows are read one after
                // the other instead of a row of every tile across the view.
                for (std::size_t i = 0; i < v.steps.size(); ++i)
                    for (std::size_t k = 0; k < v.map.runs.size(); ++k)
                        for (const TBandRow& r : band)
                            ComposeRun(v.target.Row(r.dy), v.steps[i], v.map, k, (*sources)[i][k], r.ly);
            }
        }
        // Rows that come out as the one above, in order, so a copy of a copy is final.
        for (const std::int32_t c : copies) std::memcpy(v.target.Row(c), v.target.Row(c - 1), v.rowBytes);
        if (done && *done) (*done)(bandStart, dy);
    }
    return true;
}

// Rows a chunk of a spread composition holds: one band. The threads that
// run out of chunks wait for the last ones to end; chunks of four bands left
// them waiting (and spinning) longer: about 0.2 ms more CPU time a repaint.
constexpr std::int32_t kChunkRows = 16;

} // namespace

bool ComposeStepsScaled(const platform::TPixelBufferView& target, std::span<const TComposeStep> steps,
                        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t dw,
                        std::int32_t dh, const TComposeBands& bands)
{
    if (!ComposeStepsPair(target, steps)) return false;
    if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return true;
    const TUnionBitmap& first = *steps.front().image;
    const std::int32_t cols = std::min(dw, target.width), rows = std::min(dh, target.height);
    const TColumnMap map(first, x, w, dw, cols, TUnionBitmap::ChooseLevel(double(dw) / w, double(dh) / h));
    // Full colour at one image pixel a view pixel: every row is composed from
    // the top layer down, each pixel read and written once.
    const TViewRows v{target, steps, map, y, h, dh, rows,
                      std::size_t(cols) * std::size_t(target.bitsPerPixel / 8), dh > h, !steps.front().stencil,
                      target.bitsPerPixel == 24 && map.level == 0 && dw == w};
    const TBandsDone* done = bands.done ? &bands.done : nullptr;
    TPins pins;
    if (!bands.spread || !WorthSpreading(std::int64_t(cols) * rows, target.bitsPerPixel) || rows <= kChunkRows) {
        // The tiles of one tile row at a time looked up and pinned, once for
        // all its rows.
        TStepSources sources(steps.size());
        std::int32_t tileRow = -1;
        auto sourcesOf = [&](std::int32_t row) -> const TStepSources* {
            if (row == tileRow) return &sources;
            tileRow = row;
            pins.Release();
            for (std::size_t i = 0; i < steps.size(); ++i)
                if (!PrepareRuns(steps[i], map, row, pins, sources[i])) return nullptr;
            return &sources;
        };
        return ComposeRows(v, 0, rows, sourcesOf, done);
    }
    // Spread over the workers: every tile the view reads is made ready and
    // pinned here first (the bitmaps' bookkeeping is not for several
    // threads), and the workers only read the pixels.
    const std::int32_t firstRow = first.TileRowOf(v.SourceRow(0)), lastRow = first.TileRowOf(v.SourceRow(rows - 1));
    std::vector<TStepSources> all(std::size_t(lastRow - firstRow + 1), TStepSources(steps.size()));
    for (std::int32_t row = firstRow; row <= lastRow; ++row)
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (!PrepareRuns(steps[i], map, row, pins, all[std::size_t(row - firstRow)][i])) return false;
    auto sourcesOf = [&](std::int32_t row) -> const TStepSources* {
        return row >= firstRow && row <= lastRow ? &all[std::size_t(row - firstRow)] : nullptr;
    };
    return ForRowChunks(rows, kChunkRows, true,
                        [&](std::int32_t from, std::int32_t to) { return ComposeRows(v, from, to, sourcesOf, done); });
}

bool ComposeTilesScaled(const platform::TPixelBufferView& target, TUnionBitmap& image, TUnionBitmap* stencil,
                        std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t dw,
                        std::int32_t dh)
{
    const TComposeStep step{&image, stencil};
    return ComposeStepsScaled(target, std::span<const TComposeStep>(&step, 1), x, y, w, h, dw, dh);
}

namespace {

// Marks a tile written on every level, as the bitmap's own writers do.
void MarkTileWritten(TUnionBitmap& b, int index)
{
    NoteTileChange();
    TTileState& s0 = b.State(index, 0);
    s0.Blank = 0;
    s0.Modified = 1;
    for (int level = 0; level < b.GetLevelCount(); ++level) b.State(index, level).Current = 0;
}

TSelvanBitmap* Level0(TUnionBitmap& b, int index)
{
    b.EnsureTile(index, 0);
    TSelvanBitmap* t = b.Tile(index, 0);
    return t && t->IsAllocated() ? t : nullptr;
}

} // namespace

namespace {

// A tile of the target or its mask for composing into: one that is blank and
// not resident is made without filling (each row gets its background just
// before it is composed, so every byte is written once); others are read.
// Null when it cannot be had; `fresh` tells which way it was made.
TSelvanBitmap* TargetTile(TUnionBitmap& b, int index, bool& fresh)
{
    const TUndoManager* undo = b.UndoManager();
    const bool keep = undo && undo->Recording() && !b.State(index, 0).Saved;
    const TSelvanBitmap* made = b.TileIfMade(index, 0);
    fresh = !keep && b.State(index, 0).Blank && !(made && made->IsAllocated());
    if (fresh) {
        if (!b.MakeTileForOverwrite(index, 0, nullptr)) return nullptr;
        TSelvanBitmap* t = b.Tile(index, 0);
        return t && t->IsAllocated() ? t : nullptr;
    }
    return Level0(b, index);
}

// The row blank tile `index` of `b` starts as when made: its colour, padding zero.
void BackgroundRow(const TUnionBitmap& b, int index, std::int32_t width, std::size_t bytes,
                   std::vector<std::uint8_t>& row)
{
    row.assign(bytes, 0);
    const COLORREF c = b.BlankColor(index);
    if (b.BitsPerPixel == 24) {
        for (std::int32_t x = 0; x < width; ++x) {
            row[3 * std::size_t(x)] = platform::GetBValue(c);
            row[3 * std::size_t(x) + 1] = platform::GetGValue(c);
            row[3 * std::size_t(x) + 2] = platform::GetRValue(c);
        }
    } else if (b.BitsPerPixel == 8) {
        std::fill(row.begin(), row.end(), std::uint8_t(c));
    } else {
        std::fill(row.begin(), row.end(), std::uint8_t((c & 0xFF) ? 0xFF : 0x00));
    }
}

// out = src where the 1-bit mask is clear (0), out kept where it is set,
// whole mask bytes at a time.
void ComposeBgrRow(std::uint8_t* out, const std::uint8_t* src, const std::uint8_t* mrow, std::int32_t w)
{
    std::int32_t x = 0;
    for (; x + 8 <= w; x += 8) {
        const std::uint8_t b = mrow[x >> 3];
        if (b == 0xFF) continue;
        if (b == 0x00) {
            std::memcpy(out + 3 * x, src + 3 * x, 24);
            continue;
        }
        for (int k = 0; k < 8; ++k)
            if (!((b >> (7 - k)) & 1)) Copy3(out + 3 * (x + k), src + 3 * (x + k));
    }
    for (; x < w; ++x)
        if (!((mrow[x >> 3] >> (7 - (x & 7))) & 1)) Copy3(out + 3 * x, src + 3 * x);
}

void AndBytes(std::uint8_t* out, const std::uint8_t* in, std::size_t n)
{
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, out + k, 8);
        std::memcpy(&b, in + k, 8);
        a &= b;
        std::memcpy(out + k, &a, 8);
    }
    for (; k < n; ++k) out[k] &= in[k];
}

bool PairsForLayers(const TUnionBitmap& target, const TUnionBitmap* targetMask, const TComposeStep& layer)
{
    if (!layer.image || !layer.stencil) return false;
    const TUnionBitmap& image = *layer.image;
    const int bits = image.BitsPerPixel;
    if ((bits != 8 && bits != 24) || target.BitsPerPixel != bits || !target.SameTiling(image) ||
        !layer.stencil->SameTiling(image) || layer.stencil->BitsPerPixel != (bits == 8 ? 8 : 1))
        return false;
    return !targetMask || (targetMask->SameTiling(image) && targetMask->BitsPerPixel == layer.stencil->BitsPerPixel);
}

// What one layer brings to one tile.
struct TTileLayer {
    const TSelvanBitmap* image = nullptr;  // null: no pixels to compose
    const TSelvanBitmap* mask = nullptr;   // null: the mask tile is blank
    bool maskClear = false;                // a blank mask tile is all transparent
    std::uint8_t blankMask = 0;            // the byte a blank 8-bit mask tile reads as
};

} // namespace

bool ComposeLayersPair(const TUnionBitmap& target, const TUnionBitmap* targetMask,
                       std::span<const TComposeStep> layers)
{
    for (const TComposeStep& layer : layers)
        if (!PairsForLayers(target, targetMask, layer)) return false;
    return true;
}

bool ComposeLayersTiles(TUnionBitmap& target, TUnionBitmap* targetMask, std::span<const TComposeStep> layers)
{
    if (!ComposeLayersPair(target, targetMask, layers)) return false;
    if (layers.empty()) return true;
    const int bits = target.BitsPerPixel;
    const int count = target.Layout().Count();
    std::vector<TTileLayer> parts(layers.size());
    std::vector<std::uint8_t> backRow, clearRow, constantMask;
    for (int i = 0; i < count; ++i) {
        TPins pins;
        bool pixels = false, masks = false;
        for (std::size_t j = 0; j < layers.size(); ++j) {
            TUnionBitmap& image = *layers[j].image;
            TUnionBitmap& mask = *layers[j].stencil;
            TTileLayer& p = parts[j];
            p = TTileLayer{};
            const bool maskBlank = mask.State(i, 0).Blank;
            p.maskClear = maskBlank && (bits == 8 ? BlankByte(mask, i) == 0xFF : (mask.BlankColor(i) & 0xFF) != 0);
            p.blankMask = BlankByte(mask, i);
            if (p.maskClear) continue;  // nothing of the layer shows, and the mask AND is a no-op
            if (!maskBlank) {
                p.mask = Level0(mask, i);
                if (!p.mask) return false;
                pins.Pin(mask, i, 0);
            }
            masks = true;
            if (!image.State(i, 0).Blank) {
                p.image = Level0(image, i);
                if (!p.image) return false;
                pins.Pin(image, i, 0);
                pixels = true;
            }
        }
        if (pixels) {
            bool fresh = false;
            TSelvanBitmap* t = TargetTile(target, i, fresh);
            if (!t) return false;
            pins.Pin(target, i, 0);
            const std::int32_t w = t->Width;
            const std::size_t rowBytes = std::size_t(t->GetBytesPerLine());
            if (fresh) BackgroundRow(target, i, w, rowBytes, backRow);
            for (std::int32_t y = 0; y < t->Height; ++y) {
                std::uint8_t* out = t->PixelRow(y);
                if (fresh) std::memcpy(out, backRow.data(), rowBytes);
                for (const TTileLayer& p : parts) {
                    if (!p.image) continue;
                    const std::uint8_t* src = p.image->PixelRow(y);
                    if (bits == 8) {
                        const std::uint8_t* m = p.mask ? p.mask->PixelRow(y) : nullptr;
                        if (!m) {
                            constantMask.assign(std::size_t(w), p.blankMask);
                            m = constantMask.data();
                        }
                        ComposeBytes(out, src, m, std::size_t(w));
                    } else if (p.mask) {
                        ComposeBgrRow(out, src, p.mask->PixelRow(y), w);
                    } else {
                        std::memcpy(out, src, 3 * std::size_t(w));  // a blank opaque mask
                    }
                }
            }
            MarkTileWritten(target, i);
        }
        if (!targetMask || !masks) continue;
        // The combined mask is transparent only where every mask is.
        bool fresh = false;
        TSelvanBitmap* tm = TargetTile(*targetMask, i, fresh);
        if (!tm) return false;
        const std::size_t rowBytes = std::size_t(tm->GetBytesPerLine());
        if (fresh) BackgroundRow(*targetMask, i, tm->Width, rowBytes, clearRow);
        for (std::int32_t y = 0; y < tm->Height; ++y) {
            std::uint8_t* out = tm->PixelRow(y);
            if (fresh) std::memcpy(out, clearRow.data(), rowBytes);
            for (const TTileLayer& p : parts) {
                if (p.maskClear) continue;
                if (!p.mask) {
                    // A blank opaque mask: nothing of the row stays transparent.
                    std::memset(out, 0, rowBytes);
                    continue;
                }
                AndBytes(out, p.mask->PixelRow(y), rowBytes);
            }
        }
        MarkTileWritten(*targetMask, i);
    }
    return true;
}

bool ComposeLayerTiles(TUnionBitmap& target, TUnionBitmap* targetMask, TUnionBitmap& image, TUnionBitmap& mask)
{
    const TComposeStep layer{&image, &mask};
    return ComposeLayersTiles(target, targetMask, std::span<const TComposeStep>(&layer, 1));
}
