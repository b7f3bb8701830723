#pragma once
// Copies between the set images and the layers, by rows, of whole images
// or of an area. Both images have the same size and depth; false when row
// access failed.
#include <QRect>
#include <cstdint>

class TUnionBitmap;
class TSelvanBitmap;

namespace n3dimages {

// New areas of the set images and layers, and the all-protecting mask.
constexpr std::uint32_t kWhite = 0x00FFFFFF;

// Row access on one bitmap for the length of a scope.
class TScanScope {
public:
    explicit TScanScope(TUnionBitmap& bitmap);
    ~TScanScope();
    TScanScope(const TScanScope&) = delete;
    TScanScope& operator=(const TScanScope&) = delete;
    bool Open() const { return open_; }

private:
    TUnionBitmap& bitmap_;
    bool open_;
};

// Bytes of the pixels of one row of `width` pixels at `bits` per pixel.
inline std::int64_t RowBytes(std::int32_t width, int bits) { return (std::int64_t(width) * bits + 7) / 8; }

bool Copy(TUnionBitmap& target, TUnionBitmap& source);
bool Copy(TUnionBitmap& target, const TSelvanBitmap& source);
bool Copy(TSelvanBitmap& target, TUnionBitmap& source);
// Copies as Copy does, only the rows that differ; `changed` set when one did.
bool Update(TUnionBitmap& target, TUnionBitmap& source, bool& changed);
bool Update(TSelvanBitmap& target, TUnionBitmap& source, bool& changed);
bool Update(TUnionBitmap& target, const TSelvanBitmap& source, bool& changed);
// Update of a plain image that widens `rows` by every row it copied (the
// whole width of each).
bool UpdateRows(TSelvanBitmap& target, TUnionBitmap& source, QRect& rows);
// Update of `area` alone (whole bytes per pixel), row by row.
bool UpdateArea(TUnionBitmap& target, const TSelvanBitmap& source, const QRect& area, bool& changed);
// `area` of one plain image into another of the same shape.
void CopyArea(TSelvanBitmap& target, const TSelvanBitmap& source, const QRect& area);
// Makes `image` width x height at `bits` unless it is already; its pixels
// are undefined when made. False when memory ran out.
bool Fit(TSelvanBitmap& image, std::int32_t width, std::int32_t height, int bits);
// Makes `target` width x height at `bits` (keeping the content at the
// origin, new area `fill`), or stretches it there.
bool Reshape(TUnionBitmap& target, std::int32_t width, std::int32_t height, int bits, std::uint32_t fill, bool stretch);
bool Reshape(TSelvanBitmap& target, std::int32_t width, std::int32_t height, int bits, std::uint32_t fill, bool stretch);

} // namespace n3dimages
