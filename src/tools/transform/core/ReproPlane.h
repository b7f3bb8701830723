#pragma once
// A plain picture held in one block of rows: the reproportion's window (the
// selected pixels and their mask) and its scaled results. Rows hold
// width x bits / 8 bytes rounded up, without padding; 1-bit rows hold the
// leftmost pixel in the most significant bit.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TReproPlane {
    std::int32_t width = 0, height = 0;
    int bitsPerPixel = 8;  // 1, 8 or 24
    std::size_t stride = 0;
    std::vector<std::uint8_t> bytes;

    // A picture of that size, every byte `fill`; false for a size that is not
    // positive or a block the memory cannot hold (the plane is then empty).
    bool Create(std::int32_t w, std::int32_t h, int bits, std::uint8_t fill = 0);
    void Clear();
    bool Empty() const { return bytes.empty(); }
    std::uint8_t* Row(std::int32_t y) { return bytes.data() + std::size_t(y) * stride; }
    const std::uint8_t* Row(std::int32_t y) const { return bytes.data() + std::size_t(y) * stride; }
};

// Whether pixel x of a mask row is marked: 8-bit a byte other than 0,
// 1-bit a set bit.
inline bool MarkedAt(const std::uint8_t* row, int bits, std::int32_t x) {
    return bits == 8 ? row[x] != 0 : (row[x >> 3] & (0x80 >> (x & 7))) != 0;
}
inline void SetBitAt(std::uint8_t* row, std::int32_t x, bool on) {
    const std::uint8_t m = std::uint8_t(0x80 >> (x & 7));
    if (on) row[x >> 3] |= m;
    else row[x >> 3] &= std::uint8_t(~m);
}

// Nearest pixel: target pixel (x, y) takes source pixel (x * W / w, y * H / h),
// truncated, W x H the source size and w x h the target's. 1, 8 and 24 bits.
bool ScaleNearest(const TReproPlane& source, std::int32_t w, std::int32_t h, TReproPlane& target);

// The source column of every one of `target` columns under that rule.
// Throws std::bad_alloc when memory fails.
std::vector<std::int32_t> NearestColumns(std::int32_t target, std::int32_t source);
// One source row of a plane of `bits` (1, 8 or 24) scaled across by nearest
// pixel into `out`, columns.size() pixels.
void NearestRow(const std::uint8_t* source, int bits, const std::vector<std::int32_t>& columns, std::uint8_t* out);

// A stretch of pixels [from, to) of a row.
struct TPlaneRun {
    std::int32_t from = 0, to = 0;
    bool operator==(const TPlaneRun&) const = default;
};
// The runs of a mask row `sourceWidth` pixels wide (`marked`: the marked
// pixels, else the clear ones) as they lie in the row scaled to `width` by
// nearest pixel: source run [a, b) covers the target columns from a * w / W
// up to b * w / W, both rounded up. Runs that vanish are left out and runs
// that come to touch are joined.
void ScaledRuns(const std::uint8_t* row, int bits, std::int32_t sourceWidth, std::int32_t width, bool marked,
                std::vector<TPlaneRun>& out);

// Interpolating resize of a 24-bit picture, a target row at a time: each
// target pixel's centre is mapped into the source ((x + 0.5) x W / w - 0.5)
// and the four source pixels around it are blended by their distances
// (bilinear), edges repeated. Rows are asked for top to bottom; the two
// blended source rows of one target row are kept for the next.
class TBilinearRows {
public:
    // False when the source is not a 24-bit picture, the size is not
    // positive or memory fails. The source must outlive the rows.
    bool Start(const TReproPlane& source, std::int32_t w, std::int32_t h);
    // Target row y into `out` (w pixels).
    void Row(std::int32_t y, std::uint8_t* out);

private:
    struct TTap {
        std::int32_t first, second;
        std::uint32_t weight;  // of the second, in 1/256
    };
    static std::vector<TTap> Taps(std::int32_t target, std::int32_t source);
    void BlendAcross(std::int32_t sourceRow, std::uint16_t* out) const;

    const TReproPlane* source_ = nullptr;
    std::vector<TTap> across_, down_;
    std::vector<std::uint16_t> upper_, lower_;  // each channel times 256
    std::int32_t upperRow_ = -1, lowerRow_ = -1;
};
