/*
 * Reads colours out of 24-bit images and, in WhiteOutUnchosen, writes white over the ones not
 * wanted. The three listing functions feed pixels through a TColourCollector, which keeps
 * first-appearance order and reports when its limit is exceeded; the average and the white-out
 * walk the rows themselves. Each function opens the image's scan lines for its own duration and
 * gives an empty, zero or false result when that fails.
 */
#include "tools/grouping/core/WorkshopColours.h"

#include "image/UnionBitmap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>

namespace {

constexpr TListColour kWhite = 0xFFFFFF;

// Distinct colours in order of first appearance, with a set beside the list.
class TColourCollector {
public:
    explicit TColourCollector(std::size_t limit) : limit_(limit) {}
    // False once the limit is reached.
    bool Add(TListColour c)
    {
        // Runs of one colour are common along a row, and this comparison spares them the set
        // lookup.
        if (c == last_) return true;
        last_ = c;
        if (!seen_.insert(c).second) return true;
        // The limit is noticed at the first colour beyond it: with a limit of 51 the 52nd distinct
        // colour returns false and is not listed. Callers with a real limit stop there.
        if (colours_.size() >= limit_) return false;
        colours_.push_back(c);
        return true;
    }
    std::vector<TListColour>& Colours() { return colours_; }

private:
    std::size_t limit_;
    // Outside the 24-bit range, so the first pixel never matches it.
    TListColour last_ = 0xFFFFFFFF;
    std::unordered_set<TListColour> seen_;
    std::vector<TListColour> colours_;
};

} // namespace

QRect BlockBetween(const TUnionBitmap& image, int x1, int y1, int x2, int y2)
{
    const int left = std::max(0, std::min(x1, x2)), top = std::max(0, std::min(y1, y2));
    // Corners at x = 2 and x = 5 cover pixels 2 to 4. The limits are Width and Height themselves
    // because the right and bottom corners are exclusive.
    const int right = std::min(image.Width, std::max(x1, x2)), bottom = std::min(image.Height, std::max(y1, y2));
    if (right <= left || bottom <= top) return {};
    return QRect(left, top, right - left, bottom - top);
}

std::vector<TListColour> BlockColours(TUnionBitmap& image, const QRect& block, bool skipWhite)
{
    // The largest possible limit, which is why the result of Add is ignored below.
    TColourCollector found(std::size_t(-1));
    if (image.BitsPerPixel != 24 || block.isEmpty() || !image.BeginScanLine()) return {};
    for (int y = block.top(); y <= block.bottom(); ++y) {
        // The row pointer is indexed by the image's own x and not from the block's left edge. The
        // block has to lie within the image, as BlockBetween returns it.
        const std::uint8_t* row = image.GetScanLineRange(y, block.left(), block.width());
        for (int x = block.left(); x <= block.right(); ++x) {
            const TListColour c = ColourAt(row + 3 * x);
            if (!(skipWhite && c == kWhite)) found.Add(c);
        }
    }
    image.EndScanLine();
    return std::move(found.Colours());
}

std::vector<TListColour> ImageColours(TUnionBitmap& image, std::size_t limit)
{
    TColourCollector found(limit);
    if (image.BitsPerPixel != 24 || !image.IsCreated() || !image.BeginScanLine()) return {};
    // Once Add refuses a colour both loops end, and the first `limit` colours are returned.
    bool room = true;
    for (int y = 0; y < image.Height && room; ++y) {
        const std::uint8_t* row = image.GetScanLine(y);
        for (int x = 0; x < image.Width && room; ++x) room = found.Add(ColourAt(row + 3 * x));
    }
    image.EndScanLine();
    return std::move(found.Colours());
}

TListColour getAverageColor(TUnionBitmap& image, int x1, int y1, int x2, int y2)
{
    const int left = std::max(0, std::min(x1, x2)), top = std::max(0, std::min(y1, y2));
    // Both corners are included here, unlike in BlockBetween: x from 2 to 4 averages three
    // columns.
    const int right = std::min(image.Width - 1, std::max(x1, x2)), bottom = std::min(image.Height - 1, std::max(y1, y2));
    std::array<std::uint64_t, 3> sum{};
    std::uint64_t count = 0;
    if (image.BitsPerPixel == 24 && right >= left && bottom >= top && image.BeginScanLine()) {
        for (int y = top; y <= bottom; ++y) {
            const std::uint8_t* row = image.GetScanLineRange(y, left, right - left + 1);
            for (int x = left; x <= right; ++x)
                for (int k = 0; k < 3; ++k) sum[std::size_t(k)] += row[3 * x + k];
        }
        count = std::uint64_t(right - left + 1) * std::uint64_t(bottom - top + 1);
        image.EndScanLine();
    }
    // No pixel covered, wrong depth or no rows: the result is 0, the same value as black.
    if (count == 0) return 0;
    // The sums follow the pixel's byte order, blue first, so ColourAt can read the averages like a
    // pixel.
    const std::uint8_t bgr[3] = {std::uint8_t(sum[0] / count), std::uint8_t(sum[1] / count), std::uint8_t(sum[2] / count)};
    const TListColour c = ColourAt(bgr);
    return c == kWhite ? 0xFEFEFE : c;
}

bool MiddleRowIsGrouped(TUnionBitmap& image)
{
    constexpr std::size_t kMostColours = 51;
    if (image.BitsPerPixel != 24 || !image.IsCreated() || !image.BeginScanLine()) return false;
    TColourCollector found(kMostColours);
    bool grouped = true;
    const std::uint8_t* row = image.GetScanLine(image.Height / 2);
    for (int x = 0; x < image.Width && grouped; ++x) grouped = found.Add(ColourAt(row + 3 * x));
    image.EndScanLine();
    return grouped;
}

bool WhiteOutUnchosen(TUnionBitmap& image, const std::vector<TListColour>& chosen)
{
    if (image.BitsPerPixel != 24 || !image.IsCreated() || !image.BeginScanLine()) return false;
    const std::unordered_set<TListColour> keep(chosen.begin(), chosen.end());
    for (int y = 0; y < image.Height; ++y) {
        std::uint8_t* row = image.GetScanLine(y);
        bool changed = false;
        for (int x = 0; x < image.Width; ++x) {
            std::uint8_t* p = row + 3 * x;
            // Pixels that are white already do not count as a change, so a row with nothing to
            // hide is not written back.
            if (keep.count(ColourAt(p)) || ColourAt(p) == kWhite) continue;
            std::memset(p, 0xFF, 3);
            changed = true;
        }
        if (changed) image.SetScanLine(y);
    }
    image.EndScanLine();
    return true;
}
