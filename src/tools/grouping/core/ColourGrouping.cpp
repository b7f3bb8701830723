/*
 * Repaints 24-bit pictures in listed colours, either by nearest shade or as a two-colour halftone.
 * grouping works on a private copy: Smooth changes the pixels, Classify fills one group and one
 * distance class per pixel from the smoothed values, and Assign paints from those two tables, so
 * the three must run in this order. gradation instead edits the target's open rows from top to
 * bottom and carries the tone error from each row to the next. Both treat a list colour as blue in
 * bits 16 to 23, green in 8 to 15 and red in 0 to 7, matching the byte order of a pixel.
 */
#include "tools/grouping/core/ColourGrouping.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>

float DiffusionLoss = 0.2f;

namespace groupingdetail {

// Multiplying before the integer division keeps the small steps, and the result stays within 0 to
// 255. For c = 200, k = 1 gives 200 - 400 / 40 = 190 and k = 2 gives 200 + 110 / 40 = 202.
int Shade(int c, int k)
{
    if (k == 0) return c;
    if (k % 2 == 1) return c - (k + 1) * c / 40;
    return c + k * (255 - c) / 40;
}

} // namespace groupingdetail

namespace {

// The shade table holds this many consecutive entries per list colour; Classify divides by it to
// get from a shade back to its list entry.
constexpr int kShades = 10;
// The largest squared distance two colours can have, 195075. Its root, cut to 441, divided by 23
// gives class 19, the last of the twenty passes in Assign.
constexpr int kFarthest = 3 * 255 * 255;

int Distance(const std::uint8_t* p, const int* shade)
{
    const int db = p[0] - shade[0], dg = p[1] - shade[1], dr = p[2] - shade[2];
    return db * db + dg * dg + dr * dr;
}

// The nearest shade's group and distance class of every pixel of the
// smoothed copy. Consecutive pixels of one colour share the search.
bool Classify(TAreaImage& area, const std::vector<std::array<int, 3>>& shades, std::vector<std::uint8_t>& group,
              std::vector<std::uint8_t>& distanceClass, TRowProgress& progress)
{
    const int w = area.Width(), h = area.Height();
    // No 24-bit key can equal this value, so the first pixel is sure to run the search.
    std::uint32_t last = 0xFFFFFFFF;
    std::uint8_t lastGroup = 0, lastClass = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = area.Row(y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = row + 3 * x;
            const std::uint32_t key = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
            if (key != last) {
                int best = kFarthest, bestShade = 0;
                for (int s = 0; s < int(shades.size()); ++s) {
                    const int d = Distance(p, shades[std::size_t(s)].data());
                    // The strict comparison lets the earlier shade win a tie, and so the colour
                    // listed first.
                    if (d < best) best = d, bestShade = s;
                }
                last = key;
                // Shade 37 belongs to list entry 3. At most kMaxListColours entries get this far,
                // so the group fits a byte.
                lastGroup = std::uint8_t(bestShade / kShades);
                // Classes are 23 units of distance wide: a colour 50 away from its nearest shade
                // falls in class 2.
                lastClass = std::uint8_t(int(std::sqrt(double(best))) / 23);
            }
            group[area.At(x, y)] = lastGroup;
            distanceClass[area.At(x, y)] = lastClass;
        }
        progress.Step();
        if (progress.Cancelled()) return false;
    }
    return true;
}

// Each channel of a pixel becomes the mean of itself, its right neighbour and
// the two above them, all as they were before. Row 0 and the last column keep
// their values. Bottom to top and left to right, so every read is unchanged.
bool Smooth(TAreaImage& area, TRowProgress& progress)
{
    const int w = area.Width(), h = area.Height();
    for (int y = h - 1; y >= 1; --y) {
        std::uint8_t* row = area.Row(y);
        const std::uint8_t* above = area.Row(y - 1);
        // An offset of 3 bytes reaches the same channel of the right neighbour. The sum is formed
        // in int and cannot overflow; the division rounds down.
        for (int i = 0; i < 3 * (w - 1); ++i)
            row[i] = std::uint8_t((row[i] + row[i + 3] + above[i] + above[i + 3]) / 4);
        progress.Step();
        if (progress.Cancelled()) return false;
    }
    return true;
}

void PaintGroup(std::uint8_t* p, TListColour c)
{
    // The inverse of THalftoneColours::Key: 0x102030 is stored as the bytes 10, 20, 30 in hex.
    p[0] = std::uint8_t(c >> 16), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c);
}

// Twenty passes, nearest distance class first: a pixel of the pass's class
// takes the group of the first of its left column's three and the pixel above
// whose colour equals its own, else its own group. Edge rows and columns copy
// their inner neighbours.
bool Assign(TAreaImage& area, const std::vector<TListColour>& colours, const std::vector<std::uint8_t>& group,
            const std::vector<std::uint8_t>& distanceClass, const TRowProgress& progress)
{
    const int w = area.Width(), h = area.Height();
    if (h < 3) return true;
    const std::size_t rowBytes = std::size_t(w) * 3;
    for (int pass = 0; pass < 20; ++pass) {
        if (progress.Cancelled()) return false;
        // Painting happens in place, so the colour comparisons see pixels painted earlier in this
        // pass or in previous ones. Changing the scan order therefore changes the picture.
        for (int m = 1; m <= h - 2; ++m) {
            std::uint8_t* up = area.Row(m - 1);
            std::uint8_t* mid = area.Row(m);
            std::uint8_t* down = area.Row(m + 1);
            const std::size_t base = area.At(0, m);
            for (int x = 1; x <= w - 2; ++x) {
                // A pixel has one class, so it is painted in a single pass.
                if (distanceClass[base + std::size_t(x)] != pass) continue;
                const std::uint8_t* p = mid + 3 * x;
                // Candidates in order; the pixel itself always matches.
                const std::uint8_t* candidates[5] = {up + 3 * (x - 1), mid + 3 * (x - 1), down + 3 * (x - 1),
                                                     up + 3 * x, p};
                // Indices into group, in the same order as the candidates; the table has no row
                // padding, so one row is w entries. group is never updated here: a match hands
                // over the neighbour's own classification, even if that neighbour was painted with
                // another group.
                const std::size_t where[5] = {base - std::size_t(w) + std::size_t(x - 1), base + std::size_t(x - 1),
                                              base + std::size_t(w) + std::size_t(x - 1),
                                              base - std::size_t(w) + std::size_t(x), base + std::size_t(x)};
                int k = 0;
                while (k < 4 && std::memcmp(candidates[k], p, 3) != 0) ++k;
                PaintGroup(mid + 3 * x, colours[group[where[k]]]);
                if (x == 1) std::memcpy(mid, mid + 3, 3);
                if (x == w - 2) std::memcpy(mid + 3 * (w - 1), mid + 3 * (w - 2), 3);
            }
            // Runs in each pass, painted pixels or not, so the next pass compares row 1 with a
            // border that mirrors it.
            if (m == 1) std::memcpy(up, mid, rowBytes);
            if (m == h - 2) std::memcpy(down, mid, rowBytes);
        }
    }
    return true;
}

} // namespace

TGroupingResult grouping(TUnionBitmap& image, const std::vector<TListColour>& colours, TProgressSink* progress,
                         std::int64_t* changed)
{
    // Cleared before the checks, so each early return reports zero.
    if (changed) *changed = 0;
    if (colours.empty()) return TGroupingResult::EmptyList;
    if (colours.size() > std::size_t(kMaxListColours)) return TGroupingResult::TooManyColours;
    if (image.BitsPerPixel != 24) return TGroupingResult::NotFullColour;
    const std::int64_t h = image.Height;
    TAreaImage area;
    std::vector<std::uint8_t> group, distanceClass;
    std::vector<std::array<int, 3>> shades;
    try {
        if (!area.Read(image, nullptr)) return TGroupingResult::Memory;
        const std::size_t count = std::size_t(area.Width()) * std::size_t(area.Height());
        group.assign(count, 0);
        distanceClass.assign(count, 0);
        shades.resize(colours.size() * kShades);
    } catch (const std::bad_alloc&) {
        return TGroupingResult::Memory;
    }
    for (std::size_t g = 0; g < colours.size(); ++g) {
        // Channels are stored blue, green, red, which lets Distance compare them with the pixel
        // bytes index by index.
        const int channel[3] = {int(colours[g] >> 16 & 0xFF), int(colours[g] >> 8 & 0xFF), int(colours[g] & 0xFF)};
        for (int k = 0; k < kShades; ++k)
            for (int c = 0; c < 3; ++c) shades[g * kShades + std::size_t(k)][std::size_t(c)] = groupingdetail::Shade(channel[c], k);
    }
    // One third of the range stands for the copy already read; Smooth and Classify advance through
    // the rest, while Assign just polls for cancelling.
    TRowProgress rows(progress, 3 * h);
    rows.Step(h);
    // The copy is written back only at the end: a stop before leaves the image whole.
    if (!Smooth(area, rows) || !Classify(area, shades, group, distanceClass, rows) ||
        !Assign(area, colours, group, distanceClass, rows))
        return TGroupingResult::Cancelled;
    const std::int64_t written = area.WriteBack(image);
    if (written < 0) return TGroupingResult::Memory;
    if (changed) *changed = written;
    rows.Step(3 * h);
    return TGroupingResult::Grouped;
}

long double colorLinePosition(const std::uint8_t* p, const std::uint8_t* a, const std::uint8_t* b)
{
    std::int64_t vu = 0, uu = 0;
    for (int c = 0; c < 3; ++c) {
        const int u = int(b[c]) - int(a[c]);
        vu += std::int64_t(int(p[c]) - int(a[c])) * u;
        uu += std::int64_t(u) * u;
    }
    // The result is not clamped: a point beyond b gives more than 1, one before a less than 0.
    // With a = (0,0,0), b = (200,0,0) and p = (50,90,0) it is 10000 / 40000 = 0.25; the 90 lies
    // across the line and has no effect.
    return uu == 0 ? 0.0L : static_cast<long double>(vu) / static_cast<long double>(uu);
}

namespace {

// The halftone's colours: a bit for every listed colour, and the two ends.
struct THalftoneColours {
    std::vector<std::uint64_t> listed;  // 2^24 bits, by colour value
    std::uint8_t first[3] = {}, last[3] = {};

    // The colour value of a pixel of blue, green, red bytes.
    static std::uint32_t Key(const std::uint8_t* p) { return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]; }
    bool Listed(const std::uint8_t* p) const
    {
        const std::uint32_t k = Key(p);
        // The upper bits pick the 64-bit word and the low six the bit in it: value 65 is bit 1 of
        // word 1.
        return listed[k >> 6] >> (k & 63) & 1;
    }
    // The reference pixel's position on the line, as the 32-bit float kept.
    float Position(const std::uint8_t* p) const
    {
        return std::clamp(float(colorLinePosition(p, first, last)), 0.0f, 1.0f);
    }
};

} // namespace

bool gradation(TUnionBitmap& target, TUnionBitmap& reference, const TSelectionMask* selection,
               const std::vector<TListColour>& colours, std::int64_t* changed)
{
    if (changed) *changed = 0;
    if (colours.empty()) return true;
    if (target.BitsPerPixel != 24 || reference.BitsPerPixel != 24 || target.Width != reference.Width ||
        target.Height != reference.Height)
        return false;
    const int w = reference.Width, h = reference.Height;
    if (w <= 0 || h <= 0) return true;
    THalftoneColours ends;
    std::vector<float> position, below;
    std::vector<std::uint8_t> marked;
    try {
        ends.listed.assign(std::size_t(1) << 18, 0);
        position.assign(std::size_t(w) + 1, 0.0f);
        below.assign(std::size_t(w) + 1, 0.0f);
        marked.assign(std::size_t(w), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (TListColour c : colours) {
        // Dropping the bits above 24 keeps the index inside the table of 2^18 words.
        const std::uint32_t k = c & 0xFFFFFF;  // the same as Key of its pixel
        ends.listed[k >> 6] |= std::uint64_t(1) << (k & 63);
    }
    PaintGroup(ends.first, colours.front());
    PaintGroup(ends.last, colours.back());
    // An empty mask counts as no selection, so the whole picture is then treated.
    const bool masked = selection && !selection->Empty();
    const float keep = 1.0f - DiffusionLoss;

    if (!reference.BeginScanLine()) return false;
    if (!target.BeginScanLine()) {
        // The reference is already open here and has to be closed before leaving.
        reference.EndScanLine();
        return false;
    }
    auto positions = [&](int y, std::vector<float>& out) {
        const std::uint8_t* ref = reference.GetScanLine(y);
        for (int x = 0; x < w; ++x) out[std::size_t(x)] = ends.Position(ref + 3 * x);
    };
    positions(0, position);
    for (int y = 0; y < h; ++y) {
        // Loads the next row's tones before any error is added to them; doing it later would
        // overwrite the error passed down.
        if (y + 1 < h) positions(y + 1, below);
        std::uint8_t* row = target.GetScanLine(y);
        bool any = false;
        if (!masked) {
            // The |= does not short-circuit, so each pixel's mark is set even after one has been
            // found.
            for (int x = 0; x < w; ++x) any |= (marked[std::size_t(x)] = ends.Listed(row + 3 * x)) != 0;
        } else {
            // The loop below sets marks but never clears them, so those of the previous row must
            // go first.
            std::fill(marked.begin(), marked.end(), 0);
            const QRect& b = selection->Bounds;
            const int r = y - b.top();
            if (r >= 0 && r < b.height())
                for (int x = std::max(0, b.left()); x < std::min(w, b.left() + b.width()); ++x)
                    if (selection->At(x - b.left(), r) && ends.Listed(row + 3 * x)) marked[std::size_t(x)] = 1, any = true;
        }
        if (any) {
            // The last row passes no error on, not even sideways; its pixels use their tone plus
            // what the row above gave them.
            if (y < h - 1) {
                for (int x = 0; x < w - 1; ++x) {
                    if (!marked[std::size_t(x)]) continue;
                    const float v = position[std::size_t(x)];
                    // The error is the tone minus the end it is rounded to. The shares are 3/8
                    // right, 3/8 below and 2/8 diagonally: v = 0.7 with a loss of 0.2 gives e =
                    // -0.3, so -0.09, -0.09 and -0.06. An unmarked neighbour does not pass its
                    // share on.
                    const float e = v > 0.5f ? v - 1.0f : v;
                    const float side = 0.375f * e * keep;
                    position[std::size_t(x) + 1] += side;
                    below[std::size_t(x)] += side;
                    below[std::size_t(x) + 1] += 0.25f * e * keep;
                }
            }
            std::int64_t repainted = 0;
            for (int x = 0; x < w; ++x) {
                if (!marked[std::size_t(x)]) continue;
                // Must use the same threshold as the error above, or the error would belong to the
                // other colour. Exactly 0.5 takes the first colour.
                const std::uint8_t* end = position[std::size_t(x)] > 0.5f ? ends.last : ends.first;
                // Pixels that already have the right colour are not counted, and a row without
                // changes is not set back.
                if (std::memcmp(row + 3 * x, end, 3) == 0) continue;
                std::memcpy(row + 3 * x, end, 3);
                ++repainted;
            }
            if (repainted) target.SetScanLine(y);
            if (changed) *changed += repainted;
        }
        // The row below, with its received error, becomes the current one; the old buffer is
        // refilled at the top of the loop.
        position.swap(below);
    }
    target.EndScanLine();
    reference.EndScanLine();
    return true;
}
