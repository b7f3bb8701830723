/*
 * Repeats the selected objects over the design, in a plain grid or with half-dropped rows or
 * columns. Initialize copies the selection into Block and takes its bounds plus the gaps as
 * UnitRect; MouseMove turns the pointer into Area and the copy counts; Placements turns these into
 * offsets; Run puts a copy of Block at each offset and adds the results to the object list.
 * Initialize must succeed first, as the later calls do nothing until Initialized is set.
 */
#include "tools/vector/core/VectorRepeat.h"

#include "foundation/core/CallTrace.h"
#include "tools/repeat/core/RepeatLayout.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/edit/VecListEdit.h"

#include <cmath>

using namespace vecedit;

namespace {

constexpr double kRepeatInchPerCm = 0.393700787401575;

// Rectangles that only touch do not meet: 0 to 10 and 10 to 20 share no pixel.
bool Meets(const TVecRect& a, const TVecRect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

TVecRect Widened(const TVecData& o) {
    // Half the pen width on each side makes the stroke count as well as the path.
    const double h = o.PenWidth * 0.5;
    return {vecedit::Trunc(o.Bounds.left - h), vecedit::Trunc(o.Bounds.top - h), vecedit::Trunc(o.Bounds.right + h), vecedit::Trunc(o.Bounds.bottom + h)};
}

// A closed four-sided path along `r`, the cutter of the copies.
std::unique_ptr<TVecData> BorderOf(const TVecRect& r, std::int32_t window) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = 4;
    o->Closed = true;
    const tagDPOINT c[] = {{double(r.left), double(r.top)}, {double(r.right), double(r.top)},
                           {double(r.right), double(r.bottom)}, {double(r.left), double(r.bottom)},
                           {double(r.left), double(r.top)}};
    // A start point and three points per side, 1 + 4 x 3 = 13. The two middle points of a side
    // repeat its end corners, which keeps it straight.
    o->Points.push_back(c[0]);
    for (int i = 1; i < 5; ++i) {
        o->Points.push_back(c[i - 1]);
        o->Points.push_back(c[i]);
        o->Points.push_back(c[i]);
    }
    // Sized from the point count, so it has to come after the points are in.
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->Bounds = r;
    o->Selected = true;
    return o;
}

} // namespace

bool TVectorRepeat::Initialize(TVecDataList& objects, std::int32_t window, QSize imageSize, std::int32_t dpi) {
    // Only the address is kept; the list must outlive this object's use, because Run appends to
    // it.
    VecDataList = &objects;
    Window = window;
    ImageSize = imageSize;
    // GapInUnit divides by Dpi, so it must not be 0.
    Dpi = dpi > 0 ? dpi : 100;
    Block.clear();
    SourceList.clear();
    Initialized = false;
    UnitRect = {INT32_MAX, INT32_MAX, 0, 0};
    for (auto& o : objects) {
        if (!o || !o->Selected || !o->BelongsTo(window)) continue;
        auto copy = CopyOf(o.get(), o->WindowNumber);
        // One failed copy gives up the whole block, so that a selection is never repeated in part.
        if (!copy) {
            Block.clear();
            SourceList.clear();
            return false;
        }
        Join(UnitRect, Widened(*copy));
        // SourceList points at objects that Block owns; the two must be filled and cleared
        // together.
        SourceList.push_back(copy.get());
        Block.push_back(std::move(copy));
    }
    // The gap belongs to the unit rectangle, right and below, so it is included wherever that
    // rectangle is used.
    UnitRect.right += GapX;
    UnitRect.bottom += GapY;
    Area = {0, 0, 0, 0};
    Initialized = !Block.empty();
    return Initialized;
}

void TVectorRepeat::SetRepeatMode(std::int32_t mode) {
    // Choosing the current mode again keeps the present drop lengths; a change to a half-drop mode
    // starts again from the step, with half of it as the drop.
    if (mode == RepeatMode) return;
    RepeatMode = mode;
    if (mode == HorzHalfDrop) RepeatLength = StepX();
    if (mode == VertHalfDrop) RepeatLength = StepY();
    if (mode != Normal) HalfDropLength = RepeatLength / 2;
}

std::int32_t TVectorRepeat::GapPixels(float v) const {
    switch (GapUnit) {
    case Dot: return vecedit::Trunc(v);
    // The added 0.5 rounds inches and centimetres to the nearest pixel, while dots are just
    // truncated.
    case Inch: return vecedit::Trunc(Dpi * double(v) + 0.5);
    case Cm: return vecedit::Trunc(Dpi * double(v) * kRepeatInchPerCm + 0.5);
    default: return 0;
    }
}

double TVectorRepeat::GapInUnit(std::int32_t gap) const {
    switch (GapUnit) {
    case Inch: return double(gap) / Dpi;
    case Cm: return gap * 2.54 / Dpi;
    default: return gap;  // dots, and a unit typed into the box
    }
}

void TVectorRepeat::SetGapX(float v) {
    const std::int32_t g = GapPixels(v);
    // Only the difference is applied, because the old gap is already in UnitRect: going from 10 to
    // 25 moves the edge by 15.
    UnitRect.right += g - GapX;
    GapX = g;
}

void TVectorRepeat::SetGapY(float v) {
    const std::int32_t g = GapPixels(v);
    UnitRect.bottom += g - GapY;
    GapY = g;
}

double TVectorRepeat::GetGapX() const { return GapInUnit(GapX); }
double TVectorRepeat::GetGapY() const { return GapInUnit(GapY); }

// Handles one axis: `p` is the pointer, `low` to `high` the block. It returns the area's two ends
// and the number of copies, the block itself included.
void TVectorRepeat::AxisArea(std::int32_t p, std::int32_t low, std::int32_t high, std::int32_t step,
                             std::int32_t count, std::int32_t limit, std::int32_t& from, std::int32_t& to,
                             std::int32_t& copies) const {
    if (UseCount) {
        copies = count;
        // With a fixed count the pointer only picks the side. For a block from 100 to 200, step
        // 100 and count 3, a pointer at 120 gives 0 to 200 and one at 180 gives 100 to 400, within
        // the limit.
        if ((low + high) / 2 > p) from = std::max(0, high - count * step), to = high;
        else from = low, to = std::min(limit, low + count * step);
        return;
    }
    const bool cut = Cutting();
    if (p < low) {
        const std::int32_t d = low - p;
        // Steps begun before the block, plus the block: low 100, step 100 and p 30 give 0 + 1 + 1
        // = 2. Cutting starts the area at p, otherwise it starts at a whole step.
        copies = d / step + (d % step != 0 ? 1 : 0) + 1;
        from = cut ? p : high - copies * step, to = high;
    } else if (p < high) {
        copies = 1;
        from = low, to = cut ? p + 1 : low + step;
    } else {
        const std::int32_t d = p - low;
        // Low 100, step 100 and p 450 give 3 + 1 = 4 copies, ending at 500, or at 451 when cutting
        // so that the pointer's own pixel is included.
        copies = d / step + (d % step != 0 ? 1 : 0);
        from = low, to = cut ? p + 1 : low + copies * step;
    }
}

void TVectorRepeat::MouseMove(std::int32_t x, std::int32_t y) {
    if (!Initialized) return;
    const std::int32_t W = StepX(), H = StepY();
    AxisArea(x, UnitRect.left, UnitRect.right, W, CountX, ImageSize.width(), Area.left, Area.right, RepeatCountX);
    AxisArea(y, UnitRect.top, UnitRect.bottom, H, CountY, ImageSize.height(), Area.top, Area.bottom, RepeatCountY);
    // The half-drop rows (columns) reach a step further to each side.
    if (!Cutting() || UseCount) {
        // Placements allows for this extra step with A.left + W and A.top + H; change both places
        // together.
        if (RepeatMode == HorzHalfDrop) Area.left -= W, Area.right += W;
        if (RepeatMode == VertHalfDrop) Area.top -= H, Area.bottom += H;
    }
}

std::vector<QPoint> TVectorRepeat::Placements() const {
    std::vector<QPoint> out;
    if (!Initialized) return out;
    const std::int32_t W = StepX(), H = StepY(), n = RepeatCountX, m = RepeatCountY, s = HalfDropLength;
    const std::int32_t L = UnitRect.left, T = UnitRect.top, Wi = ImageSize.width(), Hi = ImageSize.height();
    const TVecRect& A = Area;
    TVecRect clip = A;
    // When cutting, Area itself limits the copies. Otherwise a plain grid may fill the image, and
    // the half-drop modes take the extra step off again along their own axis.
    if (!Cutting()) {
        if (RepeatMode == Normal) clip = {0, 0, Wi, Hi};
        else if (RepeatMode == HorzHalfDrop) clip = {std::max(0, A.left + W), 0, std::min(Wi, A.right - W), Hi};
        else clip = {0, std::max(0, A.top + H), Wi, std::min(Hi, A.bottom - H)};
    }
    const auto place = [&](std::int32_t dx, std::int32_t dy) {
        if (dx == 0 && dy == 0) return;  // the block's own place
        const TVecRect moved{UnitRect.left + dx, UnitRect.top + dy, UnitRect.right + dx, UnitRect.bottom + dy};
        if (Meets(moved, clip)) out.emplace_back(dx, dy);
    };
    if (RepeatMode == Normal) {
        for (std::int32_t j = 0; j < m; ++j)
            for (std::int32_t i = 0; i < n; ++i) place(A.left < L ? -i * W : i * W, A.top < T ? -j * H : j * H);
    } else if (RepeatMode == HorzHalfDrop) {
        for (std::int32_t r = 0; r < m; ++r) {
            // The block's own row must be k = 0, whichever way the area grows: 3 rows upwards are
            // -2, -1 and 0.
            const std::int32_t k = A.top < T ? r - (m - 1) : r;
            // Begins one step early, hence the n + 1 turns of the loop: with W 100, s 50, k 1 and
            // n 2 a row going right gets -50, 50 and 150. Offsets outside the clip are dropped by
            // `place`.
            const std::int32_t base = RepeatFloorMod(std::int64_t(k) * s, W) - W;
            for (std::int32_t i = 0; i <= n; ++i)
                place(A.left + W < L ? base - (n - 1 - i) * W : base + i * W, k * H);
        }
    } else {
        // The same scheme with the axes exchanged: whole steps across, shifted ones down.
        for (std::int32_t c = 0; c < n; ++c) {
            const std::int32_t k = A.left < L ? c - (n - 1) : c;
            const std::int32_t base = RepeatFloorMod(std::int64_t(k) * s, H) - H;
            for (std::int32_t j = 0; j <= m; ++j)
                place(k * W, A.top + H < T ? base - (m - 1 - j) * H : base + j * H);
        }
    }
    return out;
}

// Tests from cheap to exact: boxes apart, box wholly inside, outline crossing a side, and last a
// single point.
bool TVectorRepeat::IsObjectInTile(const TVecData& object, const TVecRect& clip) {
    const TVecRect r = Widened(object);
    if (!Meets(r, clip)) return false;
    if (r.left >= clip.left && r.top >= clip.top && r.right <= clip.right && r.bottom <= clip.bottom) return true;
    const double l = clip.left, t = clip.top, rr = clip.right, b = clip.bottom;
    if (TVecDraw::CrossesBorderLine(object, l, t, rr, t) || TVecDraw::CrossesBorderLine(object, rr, t, rr, b) ||
        TVecDraw::CrossesBorderLine(object, rr, b, l, b) || TVecDraw::CrossesBorderLine(object, l, b, l, t))
        return true;
    if (object.Points.empty() || object.Count <= 0) return false;
    // A path that crosses no side lies entirely in or entirely out, so its first point answers for
    // all of it.
    const tagDPOINT& p = object.Points.front();
    return clip.left <= p.x && p.x < clip.right && clip.top <= p.y && p.y < clip.bottom;
}

std::int32_t TVectorRepeat::Run(TVecDraw& engine) {
    LOG_SCOPE("");
    if (!Initialized || !VecDataList) return 0;
    TVecDataList copies;
    for (const QPoint& d : Placements())
        for (const auto& source : Block) {
            auto copy = CopyOf(source.get(), source->WindowNumber);
            if (!copy) continue;
            OffsetObject(*copy, d.x(), d.y());
            // The offsets were chosen by the whole block's rectangle, so a single object of it may
            // still miss the area.
            if (Cutting() && !IsObjectInTile(*copy, Area)) continue;
            copy->Selected = true;
            copies.push_back(std::move(copy));
        }
    if (Cutting() && !copies.empty()) {
        // Copies that cross the area's border are split there.
        copies.insert(copies.begin(), BorderOf(Area, Window));
        engine.ManualRepeatCuttingObjects(copies);
        copies.erase(copies.begin());
    }
    // One step object covers the whole loop, so the additions are recorded together.
    TVecDraw::TUndoStep step(engine);
    std::int32_t added = 0;
    for (auto& c : copies) {
        // Empty entries are skipped and not counted.
        if (!c) continue;
        c->Selected = true;
        VecDataList->push_back(std::move(c));
        // Save is given the index of the object just appended, so the push has to come first.
        step.Save(vuCreate, std::int32_t(VecDataList->size()) - 1);
        ++added;
    }
    // Counts the objects really added, which can differ from offsets times block size once copies
    // are skipped or split.
    return added;
}
