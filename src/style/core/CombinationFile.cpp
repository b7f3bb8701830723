/*
 * Turns a style combination into bytes and back, with a writer and a reader for each record that
 * must agree field by field, because nothing in the stream marks where a field begins.
 * WriteCombinationFile gathers the style blocks in a TVecByteSink and flushes them behind the
 * library entries; ReadCombinationFile goes the same way through a TVecByteSource. Object records
 * recurse in both directions, since a path may carry a list of child objects. The readers also
 * take older layouts, so a new field needs a version test there. Counts and lengths from the file
 * are checked against the bytes left before storage is made for them, and a false from a nested
 * reader ends the whole read.
 */
#include "style/core/CombinationFile.h"

#include "image/CompressedBlock.h"
#include "image/SelvanBitmap.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/objects/VecByteStream.h"

#include <algorithm>
#include <cstring>

namespace combi {

namespace {

constexpr std::uint8_t kBlockMode = 2;

// The font goes out as the raw memory of TLogFontW, so the size and layout of that struct are part
// of the file format.
void WriteFont(TVecByteSink& out, const TLogFontW& font) { out.Bytes(&font, sizeof font); }
bool ReadFont(TVecByteSource& in, TLogFontW& font) { return in.Bytes(&font, sizeof font); }

// Font heights may be negative, hence the range on both sides of zero. The 64-bit parameter takes
// any 32-bit value unchanged.
bool InFontRange(std::int64_t pixels) {
    return pixels >= -TCombinationLimits::kMaxCharacterPixels && pixels <= TCombinationLimits::kMaxCharacterPixels;
}
bool FontInRange(const TLogFontW& font) { return InFontRange(font.lfHeight) && InFontRange(font.lfWidth); }

// A flag in a four-byte slot: the value, then three zero bytes that ReadFlag4 skips without
// looking at them.
void WriteFlag4(TVecByteSink& out, bool v) {
    out.Bool(v);
    out.Zeros(3);
}
bool ReadFlag4(TVecByteSource& in, bool& v) { return in.Bool(v) && in.Skip(3); }

// --- writing ---

void WritePattern(TVecByteSink& out, const TVecData& o) {
    out.I32(o.PatternAngle);
    out.I32(o.PatternX);
    out.I32(o.PatternY);
    out.I32(o.PatternScaleX);
    out.I32(o.PatternScaleY);
    const TSelvanBitmap* p = o.PatternImage.get();
    // Without a usable picture both sides are written as 0. ReadPattern takes 0 x 0 as "no
    // picture" and skips the block that follows.
    const bool has = p && p->IsAllocated() && p->Width > 0 && p->Height > 0;
    out.I32(has ? p->Width : 0);
    out.I32(has ? p->Height : 0);
    std::vector<std::uint8_t> rows, block;
    if (has) {
        const std::size_t line = std::size_t(p->Width) * 3;
        rows.reserve(line * std::size_t(p->Height));
        // Rows are packed at exactly 3 bytes a pixel with no padding; ReadPattern computes the raw
        // size the same way and compares the block's length with it.
        for (int y = 0; y < p->Height; ++y) rows.insert(rows.end(), p->PixelRow(y), p->PixelRow(y) + line);
    }
    if (!EncodeBlock(rows.data(), std::uint32_t(rows.size()), kBlockMode, block)) {
        out.U32(0);
        return;
    }
    out.Bytes(block.data(), block.size());
}

void WriteCharacter(TVecByteSink& out, const TWordData& c) {
    out.Bool(c.Selected);
    out.Zeros(8);
    WriteFont(out, c.Font);
    out.U8(std::uint8_t(c.Char[0]));
    out.U8(std::uint8_t(c.Char[0] >> 8));
    out.U32(c.Color);
    out.I32(c.HeightPx);
    out.I32(c.Width);
    out.F32(c.CharGap);
    out.F32(c.LineGap);
    out.Bool(c.FontMissing);
}

void WriteTextBox(TVecByteSink& out, const TVecData& o) {
    out.I32(o.CaretIndex);
    out.I32(o.TextIndex2);
    out.F64(o.Angle);
    out.I32(o.BoxLeft);
    out.I32(o.BoxTop);
    out.I32(o.CentreX);
    out.I32(o.CentreY);
    // An object without a line list is written as having 0 lines, which reads back as an empty
    // list, not a null one.
    const int lines = o.Lines ? o.Lines->GetLineCount() : 0;
    out.I32(lines);
    for (int l = 0; l < lines; ++l) {
        const TLineTextBox& line = *o.Lines->LineList[std::size_t(l)];
        out.I32(std::int32_t(line.Items.size()));
        for (const auto& c : line.Items) WriteCharacter(out, *c);
        out.I32(line.Height);
    }
    // Five points are written whatever the object holds, zeros standing in for those it lacks,
    // because ReadTextBox reads exactly five.
    for (std::size_t i = 0; i < 5; ++i) {
        const tagDPOINT p = i < o.Points.size() ? o.Points[i] : tagDPOINT{0, 0};
        out.F64(p.x);
        out.F64(p.y);
    }
    out.I32(o.Count);
}

void WritePathBody(TVecByteSink& out, const TVecData& o) {
    out.U8(std::uint8_t(o.DashStyle));
    out.F64(o.PenWidth);
    const std::int32_t n = std::max(0, o.Count);
    out.I32(n);
    out.Bool(o.Round);
    out.Bool(o.Fill);
    out.Bool(o.Winding);
    out.U32(o.PenColor);
    out.U32(o.FillColor);
    out.Bool(o.Closed);
    out.I32(o.GroupNumber);
    // The number of points follows from the segment count, not from the size of Points, as the
    // reader derives it from that count too. A list that is too short is filled up with its last
    // point, or with zeros when it is empty.
    for (std::int64_t i = 0; i < TVecData::PathPointCount(n); ++i) {
        const tagDPOINT p = std::size_t(i) < o.Points.size() ? o.Points[std::size_t(i)] : o.Points.empty()
                                                                                              ? tagDPOINT{0, 0}
                                                                                              : o.Points.back();
        out.F64(p.x);
        out.F64(p.y);
    }
    out.Bool(o.PatternFill);
    if (o.PatternFill) WritePattern(out, o);
    for (double d : o.UserDash) out.F64(d);
    WriteFlag4(out, o.Gradient);
    if (o.Gradient) {
        out.I32(o.GradientKind);
        out.I32(o.GradientAngle);
        out.I32(std::int32_t(o.GradientColors.size()));
        for (platform::COLORREF c : o.GradientColors) out.U32(c);
    }
    // The presence of the list decides, not its content: an empty child list is still written as a
    // motif with 0 children.
    const bool motif = o.Children != nullptr;
    WriteFlag4(out, motif);
    if (motif) {
        out.I32(o.MotiveMode);
        out.F64(o.MotiveGap);
        out.I32(o.MotiveCount);
        out.F64(o.MotiveProportion);
        out.F64(o.MotiveWidth);
        out.F64(o.MotiveHeight);
        out.F64(o.MotiveCentreX);
        out.F64(o.MotiveCentreY);
        // Only children that exist are counted, because WriteObjectRecords leaves null entries
        // out; a higher count would make the reader take the following fields for objects.
        std::int32_t children = 0;
        for (const auto& c : *o.Children) children += c ? 1 : 0;
        out.I32(children);
        WriteObjectRecords(out, *o.Children);
    }
    out.I32(o.ArrowType[0]);
    out.I32(o.ArrowType[1]);
    if (o.ArrowType[0] != 0 && o.StartCap) o.StartCap->SaveToFile(out);
}

// --- reading ---

struct TRecordReader {
    TVecByteSource& in;
    // The record version of the file, which decides the fields the readers expect and their
    // widths.
    std::int32_t v;
    // How many motifs enclose the records being read, 0 for the objects of a style itself.
    int depth;
};

bool ReadPattern(TRecordReader& r, TVecData& o) {
    using L = TCombinationLimits;
    if (!(r.in.I32(o.PatternAngle) && r.in.I32(o.PatternX) && r.in.I32(o.PatternY))) return false;
    // Before version 110 the scales are not in the record, and the object keeps the values it was
    // made with.
    if (r.v >= 110 && !(r.in.I32(o.PatternScaleX) && r.in.I32(o.PatternScaleY))) return false;
    std::int32_t width = 0, height = 0;
    std::uint32_t length = 0;
    if (!(r.in.I32(width) && r.in.I32(height) && r.in.U32(length))) return false;
    // Checked before the buffers below are sized from the length.
    if (std::int64_t(length) > r.in.Left()) return false;
    if (width == 0 && height == 0) return r.in.Skip(length);
    if (width <= 0 || height <= 0 || width > L::kMaxPictureSide || height > L::kMaxPictureSide) return false;
    // With both sides at most 16384 the raw size is at most 805,306,368 bytes, so the 32-bit
    // conversion below loses nothing.
    const std::int64_t raw = std::int64_t(width) * 3 * height;
    // No flag tells how the block is stored: shorter than the raw size means packed, equal means
    // plain rows, and longer is refused.
    const bool packed = std::int64_t(length) < raw;
    // Bounds the memory a small block can ask for. A 100 x 100 picture has 30,000 raw bytes: a
    // packed block of 29 bytes allows 29 * 1032 + 64 = 29,992 and is refused, one of 30 bytes
    // allows 31,024 and goes on to be inflated.
    if (packed ? raw > std::int64_t(length) * L::kMaxInflation + 64 : std::int64_t(length) != raw) return false;
    std::vector<std::uint8_t> stream(length);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(raw));
    if (!r.in.Bytes(stream.data(), stream.size())) return false;
    if (!packed) rows = std::move(stream);
    else if (!InflateBlock(stream.data(), length, rows.data(), std::uint32_t(raw))) return false;
    auto picture = std::make_unique<TSelvanBitmap>();
    if (!picture->Create(width, height, 24, nullptr)) return false;
    const std::size_t line = std::size_t(width) * 3;
    // Copied row by row through PixelRow, so the spacing of the picture's rows in memory need not
    // match the packed rows of the file.
    for (int y = 0; y < height; ++y) std::memcpy(picture->PixelRow(y), rows.data() + line * std::size_t(y), line);
    o.PatternImage = std::move(picture);
    return true;
}

bool ReadCharacter(TRecordReader& r, TWordData& c) {
    std::uint8_t lo = 0, hi = 0;
    if (!(r.in.Bool(c.Selected) && r.in.Skip(8) && ReadFont(r.in, c.Font) && r.in.U8(lo) && r.in.U8(hi) &&
          r.in.U32(c.Color) && r.in.I32(c.HeightPx) && r.in.I32(c.Width) && r.in.F32(c.CharGap) &&
          r.in.F32(c.LineGap)))
        return false;
    // Sizes no font measures are damage (the advance below is 4/5 of the width).
    if (!FontInRange(c.Font) || c.Width < 0 || c.HeightPx < 0 || !InFontRange(c.Width) || !InFontRange(c.HeightPx))
        return false;
    c.Char[0] = char16_t(lo | (hi << 8));
    c.Char[1] = 0;
    c.CharLength = 1;
    // The selection stored in the file is read only to keep the place in the stream; characters
    // come in unselected.
    c.Selected = false;
    // Integer division drops the rest: a width of 10 gives 8, a width of 9 gives 36 / 5 = 7. The
    // range check above keeps the product small.
    c.Advance = 4 * c.Width / 5;
    if (r.v >= 130) return r.in.Bool(c.FontMissing);
    c.FontMissing = false;
    return true;
}

bool ReadTextBox(TRecordReader& r, TVecData& o) {
    using L = TCombinationLimits;
    std::int32_t lines = 0;
    if (!(r.in.I32(o.CaretIndex) && r.in.I32(o.TextIndex2) && r.in.F64(o.Angle) && r.in.I32(o.BoxLeft) &&
          r.in.I32(o.BoxTop) && r.in.I32(o.CentreX) && r.in.I32(o.CentreY) && r.in.I32(lines)))
        return false;
    // A line takes at least 8 bytes, its character count and its height.
    if (!r.in.Holds(lines, 8)) return false;
    auto words = std::make_unique<TWordList>();
    for (std::int32_t l = 0; l < lines; ++l) {
        std::int32_t count = 0;
        // A character record is one byte shorter before version 130, which has no FontMissing
        // byte.
        if (!r.in.I32(count) || !r.in.Holds(count, L::kCharacterBytes - (r.v >= 130 ? 0 : 1))) return false;
        auto line = std::make_unique<TLineTextBox>();
        for (std::int32_t c = 0; c < count; ++c) {
            auto character = std::make_unique<TWordData>();
            if (!ReadCharacter(r, *character)) return false;
            line->Items.push_back(std::move(character));
        }
        if (!r.in.I32(line->Height)) return false;
        words->AddLine(std::move(line));
    }
    o.Points.assign(5, tagDPOINT{0, 0});
    for (tagDPOINT& p : o.Points)
        if (!(r.in.F64(p.x) && r.in.F64(p.y))) return false;
    o.PointFlags.assign(1, 0);
    o.Lines = std::move(words);
    return r.in.I32(o.Count);
}

// The stored length counts bytes in the legacy encoding, while Count is set from the decoded text,
// so the two can differ.
bool ReadText(TRecordReader& r, TVecData& o) {
    std::int32_t length = 0;
    if (!(r.in.U32(o.PenColor) && ReadFont(r.in, o.Font) && r.in.I32(length)) || !r.in.Holds(length, 1) ||
        !FontInRange(o.Font))
        return false;
    QByteArray bytes(length, '\0');
    if (!r.in.Bytes(bytes.data(), std::size_t(length))) return false;
    o.Text = platform::DecodeLegacy(bytes);
    o.Count = std::int32_t(o.Text.size());
    return true;
}

bool ReadMotif(TRecordReader& r, TVecData& o) {
    std::int32_t children = 0;
    if (!(r.in.I32(o.MotiveMode) && r.in.F64(o.MotiveGap) && r.in.I32(o.MotiveCount) &&
          r.in.F64(o.MotiveProportion) && r.in.F64(o.MotiveWidth) && r.in.F64(o.MotiveHeight) &&
          r.in.F64(o.MotiveCentreX) && r.in.F64(o.MotiveCentreY) && r.in.I32(children)))
        return false;
    // Tested before the recursion, so the file cannot choose the depth of the stack: a motif at
    // depth 31 may still have children, one at depth 32 is refused.
    if (r.depth + 1 > TCombinationLimits::kMaxMotifDepth) return false;
    auto list = std::make_unique<TVecDataList>();
    if (!ReadObjectRecords(r.in, children, r.v, *list, r.depth + 1)) return false;
    o.Children = std::move(list);
    // ReadObjectRecords has appended exactly this many objects when it returns true.
    o.MotiveItemCount = children;
    return true;
}

bool ReadPathBody(TRecordReader& r, TVecData& o) {
    std::uint8_t dash = 0;
    std::int32_t segments = 0;
    if (!r.in.U8(dash)) return false;
    // Limited while still unsigned: a byte of 255 becomes 5, where a direct conversion to int8
    // would make it negative.
    o.DashStyle = std::int8_t(std::min<std::uint8_t>(dash, 5));
    if (r.v >= 130) {
        if (!r.in.F64(o.PenWidth)) return false;
    } else {
        std::int32_t width = 0;
        if (!r.in.I32(width)) return false;
        o.PenWidth = width;
    }
    if (!(r.in.I32(segments) && r.in.Bool(o.Round) && r.in.Bool(o.Fill) && r.in.Bool(o.Winding) &&
          r.in.U32(o.PenColor) && r.in.U32(o.FillColor) && r.in.Bool(o.Closed) && r.in.I32(o.GroupNumber)))
        return false;
    // From version 140 on the number is stored as it is; older files hold a bit mask that has to
    // be converted.
    if (r.v < 140) o.GroupNumber = GroupNumberFromMask(o.GroupNumber);
    // Every point takes 16 bytes: a count the file cannot hold is damage.
    if (segments < 0 || !r.in.Holds(TVecData::PathPointCount(segments), 16)) return false;
    o.Count = segments;
    o.Points.assign(std::size_t(TVecData::PathPointCount(segments)), tagDPOINT{0, 0});
    for (tagDPOINT& p : o.Points)
        if (!(r.in.F64(p.x) && r.in.F64(p.y))) return false;
    // The file stores PathPointCount points for both kinds, so all of them are read first to keep
    // the stream in step, and only then is the list of a Kind 0 object cut to one more than its
    // segments.
    if (o.Kind == 0) o.Points.resize(std::size_t(segments) + 1);
    // Sized after the cut above, so the flags fit the points that remain.
    o.PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o.Points.size()))), 0);
    if (!r.in.Bool(o.PatternFill)) return false;
    if (o.PatternFill && !ReadPattern(r, o)) return false;
    if (r.v >= 130) {
        for (double& d : o.UserDash)
            if (!r.in.F64(d)) return false;
    }
    if (r.v >= 140) {
        if (!ReadFlag4(r.in, o.Gradient)) return false;
        if (o.Gradient) {
            std::int32_t steps = 0;
            if (!(r.in.I32(o.GradientKind) && r.in.I32(o.GradientAngle) && r.in.I32(steps)) || !r.in.Holds(steps, 4))
                return false;
            o.GradientColors.assign(std::size_t(steps), 0);
            for (platform::COLORREF& c : o.GradientColors)
                if (!r.in.U32(c)) return false;
            o.GradientCount = steps;
        }
    }
    if (r.v >= 150) {
        bool motif = false;
        if (!ReadFlag4(r.in, motif)) return false;
        if (motif && !ReadMotif(r, o)) return false;
    }
    if (r.v >= 151) {
        std::int32_t start = 0, end = 0;
        if (!(r.in.I32(start) && r.in.I32(end))) return false;
        // Both types are set before StartCap is looked at, so the cap data is loaded into whatever
        // cap the object has after these calls.
        o.SetArrowType(0, start);
        o.SetArrowType(1, end);
        if (start != 0 && o.StartCap && !(o.StartCap->LoadFromFile(r.in) && o.StartCap->LoadInsetFromFile(r.in)))
            return false;
    }
    return true;
}

// Reads the fields in the order WriteObjectRecords puts them: kind, box, antialias flag, body by
// kind, then the two group indexes, which follow every body. The limits are checked last, when all
// values they look at are in place.
bool ReadObject(TRecordReader& r, TVecData& o) {
    std::uint8_t kind = 0;
    if (!(r.in.U8(kind) && r.in.I32(o.Bounds.left) && r.in.I32(o.Bounds.top) && r.in.I32(o.Bounds.right) &&
          r.in.I32(o.Bounds.bottom)))
        return false;
    // Kinds 2, 3 and 6 go straight from the antialias flag to the group indexes. Folding larger
    // values into 6 also keeps the int8 Kind from turning negative.
    if (kind > 5) kind = 6;  // kinds without a body
    o.Kind = std::int8_t(kind);
    if (r.v >= 130) {
        if (!r.in.Bool(o.Antialias)) return false;
    } else {
        o.Antialias = false;
    }
    bool body = true;
    if (kind <= 1) body = ReadPathBody(r, o);
    else if (kind == 4) body = ReadText(r, o);
    else if (kind == 5) body = ReadTextBox(r, o);
    // An object beyond the coordinate bound (or at a point that is not a
    // number) is damage, as in every reader of vector objects.
    return body && r.in.I32(o.ColorGroupIndex) && r.in.I32(o.PatternGroupIndex) && ObjectWithinCoordinateLimit(o) &&
           HoldObjectToValueLimits(o);
}

bool ReadStyleBlock(TVecByteSource& in, std::int32_t version, TCombinationStyle& style) {
    std::int32_t count = 0;
    if (!in.I32(count) || !ReadObjectRecords(in, count, version, style.objects)) return false;
    std::uint8_t header[stylefile::kHeaderSize];
    if (!in.Bytes(header, sizeof header)) return false;
    // The last four bytes are cleared here as well as in WriteStyleBlock, so whatever a file holds
    // there never reaches the header object.
    std::memset(header + stylefile::kHeaderSize - 4, 0, 4);
    style.header = stylefile::TStyleDataFileHeader::FromBytes(header);
    return true;
}

void WriteStyleBlock(TVecByteSink& out, const TCombinationStyle& style) {
    std::int32_t count = 0;
    // Counts the objects that will really be written, as null entries get no record.
    for (const auto& o : style.objects) count += o ? 1 : 0;
    out.I32(count);
    WriteObjectRecords(out, style.objects);
    auto header = style.header.ToBytes();
    std::fill(header.end() - 4, header.end(), std::uint8_t(0));
    out.Bytes(header.data(), header.size());
}

} // namespace

// Example: 0x1005 has bits 0, 2 and 12 set. The low ten bits give 5, and bit 12 adds (12 - 9) *
// 10000, so the result is 30005. Further high bits are ignored, and with none set the low part is
// returned alone. The unsigned copy lets bit 31 be tested like the others.
std::int32_t GroupNumberFromMask(std::int32_t mask) {
    const auto bits = std::uint32_t(mask);
    std::int32_t value = std::int32_t(bits & 0x3FF);
    for (int b = 10; b < 32; ++b)
        if (bits & (1u << b)) return value + (b - 9) * 10000;
    return value;
}

void WriteObjectRecords(TVecByteSink& out, const TVecDataList& objects) {
    for (const auto& object : objects) {
        if (!object) continue;
        const TVecData& o = *object;
        out.U8(std::uint8_t(o.Kind));
        out.I32(o.Bounds.left);
        out.I32(o.Bounds.top);
        out.I32(o.Bounds.right);
        out.I32(o.Bounds.bottom);
        out.Bool(o.Antialias);
        if (o.Kind == 0 || o.Kind == 1) WritePathBody(out, o);
        else if (o.Kind == 4) {
            out.U32(o.PenColor);
            WriteFont(out, o.Font);
            const QByteArray text = platform::EncodeLegacy(o.Text);
            // The length is that of the encoded bytes, not of the characters in Text.
            out.I32(std::int32_t(text.size()));
            out.Bytes(text.constData(), std::size_t(text.size()));
        } else if (o.Kind == 5) {
            WriteTextBox(out, o);
        }
        out.I32(o.ColorGroupIndex);
        out.I32(o.PatternGroupIndex);
    }
}

// Objects are appended to `out` as they are read, so after a failure it may hold the first part of
// the list; the callers here pass lists they give up in that case.
bool ReadObjectRecords(TVecByteSource& in, std::int32_t count, std::int32_t version, TVecDataList& out, int depth) {
    // Refuses impossible counts before any object is made, at 25 bytes a record (24 before version
    // 130). This is a lower bound only; each field is still checked as it is read.
    if (!in.Holds(count, TCombinationLimits::kMinObjectBytes - (version >= 130 ? 0 : 1))) return false;
    TRecordReader r{in, version, depth};
    for (std::int32_t i = 0; i < count; ++i) {
        auto object = std::make_unique<TVecData>(0);
        if (!ReadObject(r, *object)) return false;
        out.push_back(std::move(object));
    }
    return true;
}

std::uint32_t WriteCombinationFile(const QString& path, const TPatternLibraryModel& library,
                                   const TCombinationSet& set) {
    // The callback's result decides whether the save counts as written, so each failed write must
    // come back as false.
    const bool written = platform::SaveFileAtomically(path, [&](platform::TFile& file) {
        if (!(file.WriteI32(kCombinationFileVersion) && file.WriteI32(library.Count()) &&
              file.WriteI32(std::int32_t(set.cells.size())) && library.WriteEntries(file)))
            return false;
        TVecByteSink out;
        WriteStyleBlock(out, set.style);
        for (const TCombinationStyle& cell : set.cells) WriteStyleBlock(out, cell);
        return out.Flush(file);
    });
    return written ? 0 : kCannotOpenOrCreate;
}

std::uint32_t ReadCombinationFile(const QString& path, TPatternLibraryModel& library, TCombinationSet& set) {
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen()) return kCannotOpenOrCreate;
    std::int32_t version = 0, entries = 0, cells = 0;
    if (!(file.ReadI32(version) && file.ReadI32(entries) && file.ReadI32(cells))) return kDamagedFile;
    if (version > kCombinationFileVersion) return kNotAcceptedVersion;
    // Library and set are read into locals and moved to the caller's objects only after the last
    // block, which is what leaves those untouched on every error return.
    TPatternLibraryModel readLibrary;
    if (!readLibrary.ReadEntries(file, entries)) return kDamagedFile;
    TCombinationSet read;
    {
        TVecByteSource in(file);
        // The style has a block besides those of the cells, hence the + 1, added in 64 bits so
        // that the largest count cannot overflow. With 3 cells, 4 blocks of at least 940 bytes,
        // 3,760 in all, must be left before the vector is resized.
        if (cells < 0 || !in.Holds(std::int64_t(cells) + 1, TCombinationLimits::kMinStyleBlockBytes)) return kDamagedFile;
        if (!ReadStyleBlock(in, version, read.style)) return kDamagedFile;
        read.cells.resize(std::size_t(cells));
        for (TCombinationStyle& cell : read.cells)
            if (!ReadStyleBlock(in, version, cell)) return kDamagedFile;
    }
    library = std::move(readLibrary);
    set = std::move(read);
    return 0;
}

} // namespace combi
