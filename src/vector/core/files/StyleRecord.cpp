/*
 * Reads and writes style vector records field by field. ReadRecordFields and WriteStyleRecord
 * follow the same order, so a change to one needs its counterpart in the other, and HasStep tells
 * both which optional fields a version carries. A motif's children go through ReadRecord again one
 * level deeper and so meet the same limits as the outer object. A failure at any depth returns
 * false to the top and may leave the object partly filled, so the caller has to drop it.
 */
#include "vector/core/files/StyleRecord.h"

#include "vector/core/objects/VecByteStream.h"
#include "vector/core/files/VecRecordFormat.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/ValueLimits.h"

#include <cmath>
#include <cstring>

namespace stylefile {

namespace {

constexpr std::int8_t kTextKind = 4, kTextBoxKind = 5;

// The group code of records before 206: the membership bits, and the group
// as the lowest of bits 10 to 31 that is set.
std::int32_t GroupFromOldForm(std::int32_t old) {
    const std::uint32_t bits = std::uint32_t(old);
    // The old value 4099 has bit 12 and membership bits 3, which gives 3 + 10000 * 3 = 30003. Bit
    // 9 is dropped, and with no group bit set the result is 0 to 511.
    for (int b = 10; b < 32; ++b)
        if (bits & (1u << b)) return std::int32_t((bits & 511u) + 10000u * std::uint32_t(b - 9));
    return std::int32_t(bits & 511u);
}

bool ReadRecord(TStyleBytes& in, TVecData& o, std::int32_t v, int depth);

// A style record keeps no characters: the text read from one has none and
// counts none, whatever count the record holds, at any depth of a motif (a
// motif leaves such a part out, as the design's block does). Its points
// follow the count; the first, its place, stays.
void KeepNoCharacters(TVecData& o) {
    o.Text.clear();
    o.Count = 0;
    o.Points.resize(std::size_t(TVecData::PathPointCount(0)));
    o.PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o.Points.size()))), 0);
}

bool ReadBody(TStyleBytes& in, TVecData& o, std::int32_t v) {
    std::uint8_t style = 0, shape = 0, filled = 0, winding = 0, closed = 0;
    std::int32_t count = 0, group = 0;
    std::uint32_t pen = 0, fill = 0;
    if (!in.U8(style)) return false;
    // The width is a 4-byte whole number before 205 and an 8-byte double from then on; taking the
    // wrong one would shift all fields after it.
    if (HasStep(v, 205)) {
        if (!in.F64(o.PenWidth)) return false;
    } else {
        std::int32_t width = 0;
        if (!in.I32(width)) return false;
        o.PenWidth = width;
    }
    if (!in.I32(count) || !in.U8(shape) || !in.U8(filled) || !in.U8(winding) || !in.Bytes(&pen, 4) ||
        !in.Bytes(&fill, 4) || !in.U8(closed) || !in.I32(group))
        return false;
    // The points are checked against the bytes left before they are made.
    if (count < 0 || !in.Holds(TVecData::PathPointCount(count), 16)) return false;
    o.DashStyle = std::int8_t(style);
    o.Count = count;
    o.Round = shape != 0;
    o.Fill = filled != 0;
    o.Winding = winding != 0;
    o.PenColor = pen;
    o.FillColor = fill;
    o.Closed = closed != 0;
    o.GroupNumber = HasStep(v, 206) ? group : GroupFromOldForm(group);
    // A count of 2 means 7 points, 112 bytes. They are known to be present by now, so a false
    // count cannot ask for more memory than the file warrants.
    o.Points.resize(std::size_t(TVecData::PathPointCount(count)));
    // A single coordinate that is infinite or no number fails the whole record.
    for (tagDPOINT& p : o.Points)
        if (!in.F64(p.x) || !in.F64(p.y) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // The record stores no point flags; they are sized to the points and start cleared.
    o.PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o.Points.size()))), 0);
    if (HasStep(v, 205))
        for (double& d : o.UserDash)
            if (!in.F64(d)) return false;
    return true;
}

bool ReadMotif(TStyleBytes& in, TVecData& o, std::int32_t v, int depth) {
    std::int32_t children = 0;
    if (!in.I32(o.MotiveMode) || !in.F64(o.MotiveGap) || !in.I32(o.MotiveCount) || !in.F64(o.MotiveProportion) ||
        !in.F64(o.MotiveWidth) || !in.F64(o.MotiveHeight) || !in.F64(o.MotiveCentreX) || !in.F64(o.MotiveCentreY) ||
        !in.I32(children))
        return false;
    // The number of children is bounded by the bytes left and their nesting by kMaxChildDepth,
    // without which nested motifs could use up the stack. A motif without children is accepted at
    // the deepest level too.
    if (!in.Holds(children, kMinRecordBytes) || (children > 0 && depth >= vecfile::kMaxChildDepth)) return false;
    for (std::int32_t c = 0; c < children; ++c) {
        // A record holds no owner number, so the child takes its parent's.
        auto child = std::make_unique<TVecData>(o.WindowNumber);
        if (!ReadRecord(in, *child, v, depth + 1)) return false;
        o.KeepMotifPart(std::move(child));
    }
    return true;
}

bool ReadArrows(TStyleBytes& in, TVecData& o) {
    std::int32_t start = 0, end = 0;
    if (!in.I32(start) || !in.I32(end)) return false;
    o.SetArrowType(0, start);
    o.SetArrowType(1, end);
    // Cap data follows only a start type other than 0. The end arrow is stored as its type alone.
    if (start == 0 || !o.StartCap) return true;
    // The cap reads from a bare pointer and cannot move the reader, so Skip does that; a length
    // other than kDataSize fails the record.
    const int used = o.StartCap->LoadFromMemory(in.Here(), in.Left());
    return used == TArrowCap::kDataSize && in.Skip(std::size_t(used));
}

bool ReadRecordFields(TStyleBytes& in, TVecData& o, std::int32_t v, int depth) {
    std::uint8_t kind = 0;
    TVecRect& b = o.Bounds;
    if (!in.U8(kind) || !in.I32(b.left) || !in.I32(b.top) || !in.I32(b.right) || !in.I32(b.bottom) ||
        !in.Bytes(o.StyleParts.Bits.data(), o.StyleParts.Bits.size()))
        return false;
    o.Kind = std::int8_t(kind);
    // Before 205 the flag is not stored, and the object counts as anti-aliased.
    std::uint8_t antialias = 1;
    if (HasStep(v, 205) && !in.U8(antialias)) return false;
    o.Antialias = antialias != 0;
    if (o.Kind != kTextBoxKind && !ReadBody(in, o, v)) return false;
    // Has to come after ReadBody, which must pass over all the stored points to reach the next
    // field.
    if (o.Kind == kTextKind) KeepNoCharacters(o);
    if (HasStep(v, 207)) {
        // The first byte is the flag; the other three are filler, written as zeros and ignored
        // here.
        std::uint8_t motif[4];
        if (!in.Bytes(motif, 4)) return false;
        o.IsMotive = motif[0] != 0;
        if (o.IsMotive && !ReadMotif(in, o, v, depth)) return false;
    }
    return !HasStep(v, 209) || ReadArrows(in, o);
}

// A record read whole and lying within the coordinate and value limits.
bool ReadRecord(TStyleBytes& in, TVecData& o, std::int32_t v, int depth) {
    // The limits are tested once all fields are in. Children have passed the same tests by then,
    // inside ReadMotif.
    return ReadRecordFields(in, o, v, depth) && ObjectWithinCoordinateLimit(o) && HoldObjectToValueLimits(o);
}

} // namespace

std::int64_t TextsWithoutTheirCharacters(const TVecDataList& objects) {
    std::int64_t texts = 0;
    for (const auto& o : objects) {
        if (!o) continue;
        // An empty text is not counted, as it has no characters to lose.
        if (o->Kind == 4 && !o->Text.isEmpty()) ++texts;
        if (o->IsMotive && o->Children) texts += TextsWithoutTheirCharacters(*o->Children);
    }
    return texts;
}

bool HasStep(std::int32_t version, std::int32_t step) {
    // Step 207 holds for 207 to 499 and again from 507: version 506 lacks it although the number
    // is larger.
    return (version >= step && version < 500) || version >= step + 300;
}

bool TStyleBytes::Bytes(void* out, std::size_t n) {
    // Compared with what is left, because adding n to the position could wrap. A failed read moves
    // nothing, so at_ never passes size_ and Left cannot go below zero.
    if (n > Left()) return false;
    std::memcpy(out, data_ + at_, n);
    at_ += n;
    return true;
}

void PutI32(std::uint8_t* p, std::int32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(std::uint32_t(v) >> (8 * i));
}

std::int32_t GetI32(const std::uint8_t* p) {
    // Widened to unsigned before shifting, as a top byte of 128 or more would reach the sign bit
    // of an int. The bytes FE FF FF FF give -2.
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                        std::uint32_t(p[3]) << 24);
}

bool TStyleBytes::I32(std::int32_t& v) {
    std::uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    v = GetI32(b);
    return true;
}

bool TStyleBytes::F64(double& v) {
    std::uint8_t b[8];
    if (!Bytes(b, 8)) return false;
    std::uint64_t bits = 0;
    // Put together from the highest byte down, so the machine's byte order does not matter.
    // Infinities and values that are no number pass through; ReadBody tests its points for them.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | b[i];
    std::memcpy(&v, &bits, 8);
    return true;
}

bool TStyleBytes::Skip(std::size_t n) {
    if (n > Left()) return false;
    at_ += n;
    return true;
}

void WriteStyleRecord(TVecByteSink& sink, const TVecData& o, std::int32_t v) {
    sink.U8(std::uint8_t(o.Kind));
    sink.I32(o.Bounds.left);
    sink.I32(o.Bounds.top);
    sink.I32(o.Bounds.right);
    sink.I32(o.Bounds.bottom);
    sink.Bytes(o.StyleParts.Bits.data(), o.StyleParts.Bits.size());
    if (HasStep(v, 205)) sink.Bool(o.Antialias);
    if (o.Kind != kTextBoxKind) {
        sink.U8(std::uint8_t(o.DashStyle));
        // Before 205 the fraction is lost: a width of 2.7 is stored as 2.
        if (HasStep(v, 205)) sink.F64(o.PenWidth);
        else sink.I32(std::int32_t(o.PenWidth));
        // A negative count would be refused on reading, so it is stored as 0 with a single point.
        const std::int32_t count = std::max<std::int32_t>(o.Count, 0);
        sink.I32(count);
        sink.Bool(o.Round);
        sink.Bool(o.Fill);
        sink.Bool(o.Winding);
        sink.U32(o.PenColor);
        sink.U32(o.FillColor);
        sink.Bool(o.Closed);
        sink.I32(o.GroupNumber);
        // Exactly 3n + 1 points: those the object lacks are written as zero.
        const std::size_t points = std::size_t(TVecData::PathPointCount(count));
        // Points beyond the count are not written, since the reader works out their number from
        // the count alone.
        for (std::size_t i = 0; i < points; ++i) {
            const tagDPOINT p = i < o.Points.size() ? o.Points[i] : tagDPOINT{0, 0};
            sink.F64(p.x);
            sink.F64(p.y);
        }
        if (HasStep(v, 205))
            for (const double d : o.UserDash) sink.F64(d);
    }
    if (HasStep(v, 207)) {
        const bool motif = o.IsMotive;
        sink.U8(motif ? 1 : 0);
        sink.Zeros(3);
        if (motif) {
            sink.I32(o.MotiveMode);
            sink.F64(o.MotiveGap);
            sink.I32(o.MotiveCount);
            sink.F64(o.MotiveProportion);
            sink.F64(o.MotiveWidth);
            sink.F64(o.MotiveHeight);
            sink.F64(o.MotiveCentreX);
            sink.F64(o.MotiveCentreY);
            sink.I32(o.Children ? std::int32_t(o.Children->size()) : 0);
            if (o.Children)
                for (const auto& child : *o.Children)
                    if (child) WriteStyleRecord(sink, *child, v);
        }
    }
    if (HasStep(v, 209)) {
        sink.I32(o.GetArrowType(0));
        sink.I32(o.GetArrowType(1));
        // The same condition ReadArrows goes by; cap bytes written for type 0 would be taken for
        // the start of the next record.
        if (o.GetArrowType(0) != 0 && o.StartCap) {
            std::uint8_t cap[TArrowCap::kDataSize];
            o.StartCap->SaveToMemory(cap, sizeof cap);
            sink.Bytes(cap, sizeof cap);
        }
    }
}

bool ReadStyleRecord(TStyleBytes& in, TVecData& object, std::int32_t version) {
    // Depth counts from the outermost object, so callers outside always start at 0.
    return ReadRecord(in, object, version, 0);
}

} // namespace stylefile
