// The copies of one unit pixel are read a unit row at a time: for every rank
// the pieces that hold the row give a display row and a column offset, so a
// unit row needs at most six display rows (the half-drops' side columns lie
// on rows of their own). Each row is read once into a row buffer of the
// bitmap, settled column by column and written back once.
#include "tools/repeat/core/RepeatTwins.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "image/UndoManager.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>
#include <cstring>

namespace {

constexpr int kRowSlots = 8;

// One depth's pixels in a row buffer indexed by image column.
struct TPixels8 {
    static std::uint32_t Get(const std::uint8_t* row, std::int32_t x) { return row[x]; }
    static void Set(std::uint8_t* row, std::int32_t x, std::uint32_t v) { row[x] = std::uint8_t(v); }
};
struct TPixels24 {
    static std::uint32_t Get(const std::uint8_t* row, std::int32_t x) {
        const std::uint8_t* p = row + 3 * std::int64_t(x);
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    static void Set(std::uint8_t* row, std::int32_t x, std::uint32_t v) {
        std::uint8_t* p = row + 3 * std::int64_t(x);
        p[0] = std::uint8_t(v >> 16);
        p[1] = std::uint8_t(v >> 8);
        p[2] = std::uint8_t(v);
    }
};
struct TPixels1 {
    static std::uint32_t Get(const std::uint8_t* row, std::int32_t x) { return (row[x >> 3] >> (7 - (x & 7))) & 1u; }
    static void Set(std::uint8_t* row, std::int32_t x, std::uint32_t v) {
        const std::uint8_t bit = std::uint8_t(0x80u >> (x & 7));
        row[x >> 3] = v ? std::uint8_t(row[x >> 3] | bit) : std::uint8_t(row[x >> 3] & ~bit);
    }
};

std::uint32_t GetPixel(int bits, const std::uint8_t* row, std::int32_t x) {
    return bits == 8 ? TPixels8::Get(row, x) : bits == 24 ? TPixels24::Get(row, x) : TPixels1::Get(row, x);
}
void SetPixel(int bits, std::uint8_t* row, std::int32_t x, std::uint32_t v) {
    if (bits == 8) TPixels8::Set(row, x, v);
    else if (bits == 24) TPixels24::Set(row, x, v);
    else TPixels1::Set(row, x, v);
}

// A stretch of unit columns of one rank on one display row.
struct TSegment {
    std::int32_t from = 0, to = 0;  // unit columns
    std::int32_t y = 0;             // display row
    std::int32_t dx = 0;            // display column = unit column - dx
    int rank = 0;
    int slot = 0;
};

TTileRect Intersect(const TTileRect& a, const TTileRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
bool IsEmpty(const TTileRect& r) { return r.right <= r.left || r.bottom <= r.top; }

// The unit rectangles whose copies the changed rectangle touched, overlapping ones joined.
std::vector<TTileRect> ChangedUnitRects(const std::vector<TRepeatPiece>& pieces, const TTileRect& changed) {
    std::vector<TTileRect> rects;
    for (const TRepeatPiece& p : pieces) {
        const TTileRect r = Intersect(p.area, changed);
        if (!IsEmpty(r))
            rects.push_back({r.left + p.dx, r.top + p.dy, r.right + p.dx, r.bottom + p.dy});
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < rects.size() && !joined; ++a)
            for (std::size_t b = a + 1; b < rects.size() && !joined; ++b)
                if (!IsEmpty(Intersect(rects[a], rects[b]))) {
                    rects[a] = {std::min(rects[a].left, rects[b].left), std::min(rects[a].top, rects[b].top),
                                std::max(rects[a].right, rects[b].right), std::max(rects[a].bottom, rects[b].bottom)};
                    rects.erase(rects.begin() + std::ptrdiff_t(b));
                    joined = true;
                }
    }
    return rects;
}

// The bounds of the pixels that differ from their before-images within
// `area` (the step's tiles), so that the walk follows the edit rather than
// the whole tiles it touched. Each tile of the step is compared with its
// before-image in place, row by row, without copying either.
TTileRect ActuallyChanged(TUnionBitmap& image, TUndoManager& undo, const TTileRect& area) {
    const int bits = image.BitsPerPixel;
    TTileRect found{area.right, area.bottom, area.left, area.top};
    const int firstColumn = image.TileColumnOf(area.left), lastColumn = image.TileColumnOf(area.right - 1);
    const int firstRow = image.TileRowOf(area.top), lastRow = image.TileRowOf(area.bottom - 1);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int t = row * image.TilesAcross() + column;
            // A tile outside the step has no before-image and did not change.
            if (!undo.HasReference(t) || !undo.EnsureBeforeTile(t))
                continue;
            image.EnsureTile(t, 0);
            const TSelvanBitmap* now = image.TileIfMade(t);
            const TSelvanBitmap* was = undo.BeforeTile(t);
            if (!now || !was || !now->IsAllocated() || !was->IsAllocated())
                continue;
            const TTileRect& r = image.TileRect(t);
            const TTileRect part = Intersect(r, area);
            const std::int64_t first = std::int64_t(part.left - r.left) * bits / 8;
            const std::int64_t end = (std::int64_t(part.right - r.left) * bits + 7) / 8;
            for (std::int32_t y = part.top; y < part.bottom; ++y) {
                const std::uint8_t* a = now->PixelRow(y - r.top);
                const std::uint8_t* b = was->PixelRow(y - r.top);
                // Most rows of a step's tiles are untouched: one block compare tells them.
                if (std::memcmp(a + first, b + first, std::size_t(end - first)) == 0)
                    continue;
                std::int64_t i = first, j = end - 1;
                while (a[i] == b[i]) ++i;
                while (a[j] == b[j]) --j;
                found.left = std::min(found.left, std::max(part.left, r.left + std::int32_t(i * 8 / bits)));
                found.right = std::max(found.right, std::min(part.right, r.left + std::int32_t(j * 8 / bits + 1)));
                found.top = std::min(found.top, y);
                found.bottom = std::max(found.bottom, y + 1);
            }
        }
    return found;
}

class TTwinCarrier {
public:
    TTwinCarrier(const TRepeatLayout& layout, TUnionBitmap& image, TUndoManager& undo, TUnionBitmap* carried)
        : layout_(layout), image_(image), undo_(undo), carried_(carried), bits_(image.BitsPerPixel),
          carriedBits_(carried ? carried->BitsPerPixel : 0) {
        // Pieces clipped to the image: a copy outside it is neither read nor written.
        const TTileRect bounds{0, 0, image.Width, image.Height};
        for (TRepeatPiece p : layout.Pieces()) {
            p.area = Intersect(p.area, bounds);
            if (!IsEmpty(p.area))
                pieces_.push_back(p);
        }
    }

    void Carry(const TTileRect& changed) {
        for (const TTileRect& unit : ChangedUnitRects(pieces_, changed))
            for (std::int32_t v = unit.top; v < unit.bottom; ++v)
                v += CarryRow(v, unit.left, unit.right);
    }

private:
    // Settles unit row v; answers how many rows after it may be skipped
    // because none of their copies can have changed either.
    std::int32_t CarryRow(std::int32_t v, std::int32_t from, std::int32_t to) {
        segments_.clear();
        rows_.clear();
        for (const TRepeatPiece& p : pieces_) {
            const std::int32_t y = v - p.dy;
            if (y < p.area.top || y >= p.area.bottom)
                continue;
            const std::int32_t a = std::max(from, p.area.left + p.dx), b = std::min(to, p.area.right + p.dx);
            if (a >= b)
                continue;
            auto found = std::find(rows_.begin(), rows_.end(), y);
            if (found == rows_.end()) {
                if (rows_.size() == kRowSlots)
                    continue;  // cannot happen: a unit row has at most six display rows
                rows_.push_back(y);
                found = rows_.end() - 1;
            }
            segments_.push_back({a, b, y, p.dx, p.rank, int(found - rows_.begin())});
        }
        if (segments_.empty())
            return 0;
        // A copy whose tiles hold no before-image in the step is unchanged:
        // with every copy so, the row has nothing to carry.
        if (std::none_of(segments_.begin(), segments_.end(), [this](const TSegment& s) { return InStep(s); }))
            return RowsLikeThis(v);
        for (const TSegment& s : segments_) {
            const std::int32_t x = s.from - s.dx, n = s.to - s.from;
            line_[std::size_t(s.slot)] = image_.GetScanLineBufferRange(s.y, x, n, s.slot);
            before_[std::size_t(s.slot)] = image_.GetUndoScanLineBufferRange(s.y, x, n, s.slot);
            if (carried_)
                mask_[std::size_t(s.slot)] = carried_->GetScanLineBufferRange(s.y, x, n, s.slot);
        }
        dirty_.fill(false);
        // Column stretches over which every rank keeps its segment.
        cuts_.clear();
        for (const TSegment& s : segments_) {
            cuts_.push_back(s.from);
            cuts_.push_back(s.to);
        }
        std::sort(cuts_.begin(), cuts_.end());
        cuts_.erase(std::unique(cuts_.begin(), cuts_.end()), cuts_.end());
        for (std::size_t i = 0; i + 1 < cuts_.size(); ++i)
            Settle(cuts_[i], cuts_[i + 1]);
        for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
            if (!dirty_[slot])
                continue;
            // A row that its copies cover whole goes back in one pass.
            if (CoversWholeRow(int(slot))) {
                image_.WriteScanLine(rows_[slot], int(slot));
                if (carried_)
                    carried_->WriteScanLine(rows_[slot], int(slot));
                continue;
            }
            for (const TSegment& s : segments_) {
                if (s.slot != int(slot))
                    continue;
                const std::int32_t x = s.from - s.dx, n = s.to - s.from;
                image_.WriteScanLineSegment(s.y, x, n, s.slot);
                if (carried_)
                    carried_->WriteScanLineSegment(s.y, x, n, s.slot);
            }
        }
        return 0;
    }

    bool InStep(const TSegment& s) {
        const std::int32_t x = s.from - s.dx, n = s.to - s.from;
        return x == 0 && n >= image_.Width ? undo_.AnyTileSavedInRow(s.y) : undo_.AnyTileSaved(s.y, x, n);
    }

    // Rows after unit row v with the same copies in the same tiles: up to
    // the nearest tile edge of the copies' rows and before any piece of the
    // layout starts or ends.
    std::int32_t RowsLikeThis(std::int32_t v) {
        std::int32_t rows = INT32_MAX;
        for (std::size_t i = 0; i < rows_.size(); i += 4) {
            const auto row = [&](std::size_t k) { return rows_[std::min(i + k, rows_.size() - 1)]; };
            rows = std::min(rows, std::int32_t(undo_.GetRowsToTileEdge(row(0), row(1), row(2), row(3))));
        }
        for (const TRepeatPiece& p : pieces_)
            for (const std::int32_t edge : {p.area.top + p.dy, p.area.bottom + p.dy})
                if (edge > v)
                    rows = std::min(rows, edge - v - 1);
        return std::max(rows, 0);
    }

    // The segments written from row slot `slot` cover the image's row.
    bool CoversWholeRow(int slot) {
        spans_.clear();
        for (const TSegment& s : segments_)
            if (s.slot == slot)
                spans_.push_back({s.from - s.dx, s.to - s.dx});
        std::sort(spans_.begin(), spans_.end());
        std::int32_t reached = 0;
        for (const auto& [a, b] : spans_) {
            if (a > reached)
                return false;
            reached = std::max(reached, b);
        }
        return reached >= image_.Width;
    }

    // Unit columns [from, to) of the current row, every rank's segment fixed.
    void Settle(std::int32_t from, std::int32_t to) {
        const TSegment* by[4] = {};
        int count = 0;
        for (const TSegment& s : segments_)
            if (s.from <= from && to <= s.to && !by[s.rank]) {
                by[s.rank] = &s;
                ++count;
            }
        // The copies present, in rank order (copies outside the image are missing).
        const TSegment* members[4];
        int n = 0;
        for (const TSegment* s : by)
            if (s) members[n++] = s;
        if (n < 2)
            return;
        const bool fullGroup = count == 4 && by[0];
        for (std::int32_t u = from; u < to; ++u) {
            std::uint32_t value[4], before[4];
            bool same = true;
            for (int i = 0; i < n; ++i) {
                const TSegment& s = *members[i];
                value[i] = GetPixel(bits_, line_[std::size_t(s.slot)], u - s.dx);
                same = same && value[i] == value[0];
            }
            if (same)
                continue;
            int source = -1;
            if (layout_.Kind != rkNormal && fullGroup) {
                const TSegment& unit = *members[0];
                source = SelectTwin(value, GetPixel(bits_, before_[std::size_t(unit.slot)], u - unit.dx));
            } else {
                for (int i = 0; i < n && source < 0; ++i) {
                    const TSegment& s = *members[i];
                    before[i] = GetPixel(bits_, before_[std::size_t(s.slot)], u - s.dx);
                    if (value[i] != before[i])
                        source = i;
                }
            }
            if (source < 0)
                continue;
            const TSegment& winner = *members[source];
            const std::uint32_t mask =
                carried_ ? GetPixel(carriedBits_, mask_[std::size_t(winner.slot)], u - winner.dx) : 0;
            for (int i = 0; i < n; ++i) {
                if (i == source)
                    continue;
                const TSegment& s = *members[i];
                SetPixel(bits_, line_[std::size_t(s.slot)], u - s.dx, value[source]);
                if (carried_)
                    SetPixel(carriedBits_, mask_[std::size_t(s.slot)], u - s.dx, mask);
                dirty_[std::size_t(s.slot)] = true;
            }
        }
    }

    const TRepeatLayout& layout_;
    TUnionBitmap& image_;
    TUndoManager& undo_;
    TUnionBitmap* carried_;
    int bits_, carriedBits_;
    std::vector<TRepeatPiece> pieces_;
    std::vector<TSegment> segments_;
    std::vector<std::int32_t> rows_;
    std::vector<std::int32_t> cuts_;
    std::vector<std::pair<std::int32_t, std::int32_t>> spans_;
    std::array<std::uint8_t*, kRowSlots> line_{}, before_{}, mask_{};
    std::array<bool, kRowSlots> dirty_{};
};

} // namespace

int SelectTwin(const std::uint32_t v[4], std::uint32_t unitBefore) {
    const std::uint32_t a = v[0], b = v[1], c = v[2], d = v[3];
    if (b == c && c == d && d != a) return 0;
    if (c == d && d == a && a != b) return 1;
    if (d == a && a == b && b != c) return 2;
    if (a == b && b == c && c != d) return 3;
    if (a == b) return c == d && a != unitBefore ? 0 : 2;
    if (a == c) return b == d && a != unitBefore ? 0 : 1;
    if (a == d) return b == c && a != unitBefore ? 0 : 1;
    if (b == c || b == d || c == d) return 0;
    return -1;
}

namespace {

bool CarryStep(const TRepeatLayout& layout, TUnionBitmap& image, TUndoManager& undo, TUnionBitmap* carried) {
    TTileRect changed = undo.GetChangedBounds(image.Width, image.Height);
    changed = Intersect(changed, layout.DisplayArea());
    if (IsEmpty(changed))
        return true;
    if (!image.BeginScanLines(kRowSlots))
        return false;
    if (!image.BeginUndoScanLines(kRowSlots)) {
        image.EndScanLine();
        return false;
    }
    if (carried && !carried->BeginScanLines(kRowSlots)) {
        image.EndUndoScanLine();
        image.EndScanLine();
        return false;
    }
    changed = ActuallyChanged(image, undo, changed);
    if (!IsEmpty(changed))
        TTwinCarrier(layout, image, undo, carried).Carry(changed);
    if (carried)
        carried->EndScanLine();
    image.EndUndoScanLine();
    image.EndScanLine();
    return true;
}

} // namespace

bool CarryEditToTwins(const TRepeatLayout& layout, TUnionBitmap& image, TUnionBitmap* carried) {
    LOG_SCOPE("");
    TUndoManager* undo = image.UndoManager();
    if (!layout.IsValid() || !image.IsCreated() || !undo)
        return true;
    if (carried && (!carried->IsCreated() || carried->Width != image.Width || carried->Height != image.Height))
        carried = nullptr;
    // The current step's before-images are what a changed copy is told by.
    undo->UseStepAsReference(nullptr);
    const bool done = CarryStep(layout, image, *undo, carried);
    // The undo pen's look back reads before-rows from the review's reference,
    // which taking this step as the reference replaced: put it back.
    undo->RebuildReviewReference();
    return done;
}
