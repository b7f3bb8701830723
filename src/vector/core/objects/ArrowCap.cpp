/*
 * Moves an arrow head between its fields and two byte forms, a record stream and a packed memory
 * block, and works out the triangle drawn at a line's end. SaveToFile writes Inset along with the
 * rest, but reading it back takes LoadFromFile and then LoadInsetFromFile, in that order.
 */
#include "vector/core/objects/ArrowCap.h"

#include "vector/core/objects/VecByteStream.h"

#include <algorithm>
#include <cstring>

namespace {

void PutDouble(std::uint8_t* p, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    // Shifting the lowest byte out first gives the same stored bytes whatever the machine's own
    // byte order.
    for (int i = 0; i < 8; ++i) p[i] = std::uint8_t(bits >> (8 * i));
}

double GetDouble(const std::uint8_t* p) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t(p[i]) << (8 * i);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

} // namespace

void TArrowCap::SetDefault() {
    Filled = true;
    Both = false;
    WidthScale = 1.0;
    Width = 5.0;
    Height = 5.0;
    Inset = 1.0;
}

void TArrowCap::SaveToFile(TVecByteSink& file) const {
    file.Bool(Filled);
    file.Bool(Both);
    file.F64(WidthScale);
    file.F64(Width);
    file.F64(Height);
    file.F64(Inset);
}

bool TArrowCap::LoadFromFile(TVecByteSource& file) {
    return file.Bool(Filled) && file.Bool(Both) && file.F64(WidthScale) && file.F64(Width) && file.F64(Height);
}

bool TArrowCap::LoadInsetFromFile(TVecByteSource& file) { return file.F64(Inset); }
bool TArrowCap::SaveToMemory(std::uint8_t* p, std::size_t room) const {
    if (!p || room < std::size_t(kDataSize)) return false;
    p[0] = Filled ? 1 : 0;
    p[1] = Both ? 1 : 0;
    PutDouble(p + 2, WidthScale);
    PutDouble(p + 10, Width);
    PutDouble(p + 18, Height);
    PutDouble(p + 26, Inset);
    return true;
}

int TArrowCap::LoadFromMemory(const std::uint8_t* p, std::size_t available) {
    if (!p || available < std::size_t(kDataSize)) return 0;
    Filled = p[0] != 0;
    Both = p[1] != 0;
    WidthScale = GetDouble(p + 2);
    Width = GetDouble(p + 10);
    Height = GetDouble(p + 18);
    Inset = GetDouble(p + 26);
    return kDataSize;
}

std::array<QPointF, 3> ArrowHeadCorners(const TArrowCap& cap, double penWidth, tagDPOINT tip, tagDPOINT back) {
    // For a pen of 2, WidthScale 1, Width and Height 5, tip (0, 0) and back (1, 0), w is 2, base
    // is (10, 0) and n is (0, 5), giving the corners (10, 5), (0, 0) and (10, -5).
    const double w = std::max(penWidth, 1.0) * cap.WidthScale;
    const QPointF base(tip.x + back.x * cap.Height * w, tip.y + back.y * cap.Height * w);
    const QPointF n(-back.y * cap.Width * w / 2, back.x * cap.Width * w / 2);
    return {base + n, QPointF(tip.x, tip.y), base - n};
}
