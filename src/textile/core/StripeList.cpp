/*
 * Computes stripe widths and lays a stripe list out as one row of pixels. StripeListWidth works
 * out the row's length, MakeStripeRow allocates exactly that and fills it through LayRun and Lay,
 * which check no bounds. The two must therefore count alike: a change to how stripes repeat or
 * mirror has to be made in both.
 */
#include "textile/core/StripeList.h"

#include <algorithm>

// At 300 dpi this is 118.11 + 0.5, cut to 118.
std::int16_t DefaultStripeLength(int dpi) { return std::int16_t(int(dpi * kInchPerCm + 0.5)); }

TStripeItem DefaultStripe(int dpi) {
    TStripeItem s;
    s.Length = DefaultStripeLength(dpi);
    s.LengthInch = float(kInchPerCm);
    s.LengthCm = 1.0F;
    s.Repetition = 1;
    s.InUse = 1;
    return s;
}

void DeriveStripeLengths(TStripeItem& item, int dpi) {
    // A dpi of zero or less counts as 1, which avoids a division by zero. At 300 dpi a length of
    // 118 gives about 0.393 inch and 0.999 cm.
    const double d = dpi > 0 ? dpi : 1;
    item.LengthInch = float(item.Length / d);
    item.LengthCm = float(item.Length * 2.54 / d);
}

void MendStripe(TStripeItem& item, int dpi) {
    // Zero is left alone: such a stripe stays in the list but lays no pixels.
    if (item.Length < 0) item.Length = DefaultStripeLength(dpi);
    if (item.Repetition < 0) item.Repetition = 1;
}

namespace {

// Negative values count as nothing, as they do in Lay and LayRun. The 64-bit type leaves room for
// the sum over a long list.
std::int64_t Span(const TStripeItem& s) { return std::int64_t(std::max<int>(s.Length, 0)) * std::max<int>(s.Repetition, 0); }

// Lays one stripe's pixels at `at`; answers the position after it.
std::int64_t Lay(std::vector<std::uint8_t>& row, std::int64_t at, const TStripeItem& s, int bytes) {
    const std::int64_t n = std::max<int>(s.Length, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        // Positions count pixels, so they are scaled by the bytes per pixel here.
        std::uint8_t* p = row.data() + (at + i) * bytes;
        if (bytes == 1) {
            p[0] = s.ColorIndex;
        } else {
            p[0] = s.Blue;
            p[1] = s.Green;
            p[2] = s.Red;
        }
    }
    return at + n;
}

// Lays stripes first..last (either order) `count` times.
std::int64_t LayRun(std::vector<std::uint8_t>& row, std::int64_t at, const TStripeList& list, int first, int last,
                    int count, int bytes) {
    // The run is repeated as a whole: first 3, last 1 and count 2 lay stripes 3, 2, 1, 3, 2, 1.
    const int step = first <= last ? 1 : -1;
    for (int c = 0; c < count; ++c)
        for (int i = first;; i += step) {
            if (list[std::size_t(i)].InUse) at = Lay(row, at, list[std::size_t(i)], bytes);
            if (i == last) break;
        }
    return at;
}

} // namespace

std::int64_t StripeListWidth(const TStripeList& list) {
    std::int64_t total = 0;
    int lastCenter = -1;
    for (int i = 0; i < int(list.size()); ++i) {
        const TStripeItem& s = list[std::size_t(i)];
        if (!s.InUse) continue;
        total += Span(s);
        if (s.Method != smCenter) continue;
        // A centre stripe lays the reverse stripes since the previous centre once more. Normal 10,
        // reverse 5 and centre 8, each once, make 10 + 5 + 8 + 5 = 28 pixels.
        for (int j = lastCenter + 1; j < i; ++j)
            if (list[std::size_t(j)].InUse && list[std::size_t(j)].Method == smReverse) total += Span(list[std::size_t(j)]);
        lastCenter = i;
    }
    return total;
}

std::vector<std::uint8_t> MakeStripeRow(const TStripeList& list, int bytes) {
    std::vector<std::uint8_t> row(std::size_t(StripeListWidth(list) * bytes));
    std::int64_t at = 0;
    int lastCenter = -1;
    const int n = int(list.size());
    for (int i = 0; i < n;) {
        const TStripeItem& s = list[std::size_t(i)];
        if (!s.InUse) {
            ++i;
            continue;
        }
        if (s.Method == smCenter) {
            at = LayRun(row, at, list, i, i, s.Repetition, bytes);
            // The reverse stripes back to the previous centre, mirrored, in groups of one repetition.
            for (int j = i - 1; j > lastCenter;) {
                const TStripeItem& r = list[std::size_t(j)];
                if (!r.InUse || r.Method != smReverse) {
                    --j;
                    continue;
                }
                // Collects neighbouring reverse stripes of equal repetition, passing over unused
                // ones. Reverse stripes A and B with repetition 2 before a centre are mirrored as
                // B A B A.
                int earliest = j;
                for (int k = j - 1; k > lastCenter; --k) {
                    const TStripeItem& o = list[std::size_t(k)];
                    if (!o.InUse) continue;
                    if (o.Method != smReverse || o.Repetition != r.Repetition) break;
                    earliest = k;
                }
                at = LayRun(row, at, list, j, earliest, r.Repetition, bytes);
                j = earliest - 1;
            }
            lastCenter = i;
            ++i;
            continue;
        }
        // Neighbours with the same repetition form one group that repeats together, so A and B
        // with repetition 2 give A B A B and not A A B B. A centre ends the group because it is
        // laid on its own.
        int end = i;
        for (int k = i + 1; k < n; ++k) {
            const TStripeItem& o = list[std::size_t(k)];
            if (!o.InUse) continue;
            if (o.Repetition != s.Repetition || o.Method == smCenter) break;
            end = k;
        }
        at = LayRun(row, at, list, i, end, s.Repetition, bytes);
        i = end + 1;
    }
    return row;
}

std::int8_t NextStripeMethod(std::int8_t current, std::int8_t above) {
    int m = current + 1;
    // Below a reverse stripe the step past centre returns to reverse; elsewhere centre cannot be
    // reached, and a stripe that already has it goes to normal.
    if (above == smReverse) {
        if (m > smCenter) m = smReverse;
    } else if (m > smReverse) {
        m = smNormal;
    }
    return std::int8_t(m);
}
