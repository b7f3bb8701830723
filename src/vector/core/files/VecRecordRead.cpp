/*
 * Decodes one stored vector object from a byte source into an object its caller has made.
 * ReadRecord reads the head and picks the body by Kind; the children of a motif path come back
 * into ReadRecord one level deeper. The fields carry no markers, so each step must consume exactly
 * what the block's version stored, in that order, or everything after it is misread. A false from
 * any step passes straight up and can leave the object half filled.
 */
#include "image/CompressedBlock.h"
#include "image/SelvanBitmap.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "vector/core/objects/VecByteStream.h"
#include "vector/core/files/GradientLayoutRecord.h"
#include "vector/core/files/VecRecord.h"
#include "vector/core/files/VecRecordFormat.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// What the steps of one record share. Source and settings are references, the same at every
// nesting level; only depth differs, and it is counted up by making a new reader for the children.
struct TReader {
    TVecByteSource& in;
    const TVecRecordReading& how;
    int depth;
    int v() const { return how.version; }
};

bool ReadRecord(TReader& r, TVecData& o, bool topLevel, std::int32_t* pathLink);

bool ReadHead(TReader& r, TVecData& o) {
    std::uint8_t kind = 0;
    if (!r.in.U8(kind)) return false;
    o.Kind = std::int8_t(kind);
    if (!(r.in.I32(o.Bounds.left) && r.in.I32(o.Bounds.top) && r.in.I32(o.Bounds.right) &&
          r.in.I32(o.Bounds.bottom)))
        return false;
    // Older records have no such byte, so nothing may be read for them; the flag is switched off
    // instead of keeping the object's own value.
    if (r.v() >= 150) return r.in.Bool(o.Antialias);
    o.Antialias = false;
    return true;
}

// Paths store their segment count in the middle of the pen fields and shapes store none, which
// withCount tells apart. Before version 150 the pen width is a whole number of 4 bytes instead of
// a double of 8.
bool ReadPen(TReader& r, TVecData& o, bool withCount) {
    std::uint8_t dash = 0;
    if (!r.in.U8(dash)) return false;
    o.DashStyle = std::int8_t(dash);
    if (r.v() >= 150) {
        if (!r.in.F64(o.PenWidth)) return false;
    } else {
        std::int32_t whole = 0;
        if (!r.in.I32(whole)) return false;
        o.PenWidth = whole;
    }
    if (withCount && !r.in.I32(o.Count)) return false;
    return r.in.Bool(o.Round) && r.in.Bool(o.Fill) && r.in.Bool(o.Winding) && r.in.U32(o.PenColor) &&
           r.in.U32(o.FillColor);
}

bool ReadPoints(TReader& r, TVecData& o) {
    if (o.Count < 0) return false;
    const std::int64_t count = TVecData::PathPointCount(o.Count);
    // A point is two doubles from version 120 on and two int32 before. The size is needed first,
    // so that the count can be checked against the bytes left before Points is resized.
    const std::int64_t each = r.v() >= 120 ? 16 : 8;
    if (!r.in.Holds(count, each)) return false;
    o.Points.resize(std::size_t(count));
    for (tagDPOINT& p : o.Points) {
        if (r.v() >= 120) {
            if (!(r.in.F64(p.x) && r.in.F64(p.y))) return false;
        } else {
            std::int32_t x = 0, y = 0;
            if (!(r.in.I32(x) && r.in.I32(y))) return false;
            p = {double(x), double(y)};
        }
    }
    // The record holds no point flags, so they start cleared, in the size that goes with the
    // points just read.
    o.PointFlags.assign(std::size_t(TVecData::FlagBytes(count)), 0);
    return true;
}

// The pattern picture of a path: width, height, then the compressing block.
// A 0 x 0 picture stands for none.
bool ReadPatternPicture(TReader& r, TVecData& o) {
    std::int32_t width = 0, height = 0;
    std::uint32_t length = 0;
    if (!(r.in.I32(width) && r.in.I32(height) && r.in.U32(length))) return false;
    if (std::int64_t(length) > r.in.Left()) return false;
    if (width == 0 && height == 0) return length == 0;
    if (width <= 0 || height <= 0 || width > vecfile::kMaxPictureSide || height > vecfile::kMaxPictureSide)
        return false;
    const std::int64_t raw = TSelvanBitmap::PixelBytes(width, height, 24);
    // The size is handed to InflateBlock as 32 bits, so a larger picture is refused before the
    // cast could cut it.
    if (raw > std::int64_t(UINT32_MAX)) return false;
    // The length alone tells the two forms apart: shorter than the raw pixels means packed, equal
    // or longer means plain pixels with the surplus skipped.
    const bool packed = std::int64_t(length) < raw;
    // For 30000 raw bytes the division gives 29, so a packed length of 28 is refused and 29 goes
    // on, all before the picture is allocated.
    if (packed && raw / vecfile::kMaxInflateRatio > std::int64_t(length)) return false;
    auto picture = std::make_unique<TSelvanBitmap>();
    // Both branches below fill exactly raw bytes, so the buffer must have that very size.
    if (!picture->Create(width, height, 24, nullptr) || picture->Handle.ImageBytes() != raw) return false;
    std::uint8_t* pixels = picture->Handle.Bits.get();
    if (packed) {
        std::vector<std::uint8_t> stream(length);
        if (!r.in.Bytes(stream.data(), stream.size())) return false;
        if (!InflateBlock(stream.data(), length, pixels, std::uint32_t(raw))) return false;
    } else if (!r.in.Bytes(pixels, std::size_t(raw)) || !r.in.Skip(std::size_t(length - raw))) {
        return false;
    }
    o.PatternImage = std::move(picture);
    return true;
}

bool ReadPathPattern(TReader& r, TVecData& o) {
    if (!(r.in.I32(o.PatternAngle) && r.in.I32(o.PatternX) && r.in.I32(o.PatternY))) return false;
    if (r.v() >= 130 && !(r.in.I32(o.PatternScaleX) && r.in.I32(o.PatternScaleY))) return false;
    return ReadPatternPicture(r, o);
}

bool ReadObjectBitmap(TReader& r, TVecData& o) {
    std::int32_t width = 0, height = 0;
    if (!(r.in.I32(width) && r.in.I32(height))) return false;
    // No picture: unlike the pattern picture, this form has no length field, so nothing more is to
    // be read.
    if (width == 0 && height == 0) return true;
    if (width <= 0 || height <= 0 || width > vecfile::kMaxPictureSide || height > vecfile::kMaxPictureSide)
        return false;
    // Rows are stored without padding: a width of 5 takes 15 bytes. They are therefore read one at
    // a time to the place Row gives.
    const std::int64_t row = std::int64_t(width) * 3;
    if (!r.in.Holds(height, row)) return false;
    auto picture = std::make_unique<TSelvanBitmap>();
    if (!picture->Create(width, height, 24, nullptr)) return false;
    for (std::int32_t y = 0; y < height; ++y)
        if (!r.in.Bytes(picture->Handle.Row(y), std::size_t(row))) return false;
    o.ObjectBitmap = std::move(picture);
    return true;
}

bool ReadDashAndArrows(TReader& r, TVecData& o) {
    for (double& d : o.UserDash)
        if (!r.in.F64(d)) return false;
    std::int32_t start = 0, end = 0;
    if (!(r.in.I32(start) && r.in.I32(end))) return false;
    o.SetArrowType(0, start);
    o.SetArrowType(1, end);
    return true;
}

// Version 181 stored no cap for start type 2: it reads as an arrow at both
// ends with the default size.
bool ReadArrowCap(TReader& r, TVecData& o) {
    // Depends on the start type that ReadDashAndArrows has just set, so that step has to come
    // first.
    if (r.v() < 181 || o.GetArrowType(0) == 0 || !o.StartCap) return true;
    TArrowCap& cap = *o.StartCap;
    if (r.v() == 181 && o.GetArrowType(0) == 2) {
        cap.Both = true;
        cap.WidthScale = 1.0;
        cap.Width = 5.0;
        cap.Height = 5.0;
        cap.Inset = 1.0;
        return true;
    }
    // The inset is a separate field that follows the cap from version 182 on.
    return cap.LoadFromFile(r.in) && (r.v() < 182 || cap.LoadInsetFromFile(r.in));
}

bool ReadGradient(TReader& r, TVecData& o) {
    std::uint8_t flag[4];
    // Four bytes are stored, of which only the first counts; the others must still be consumed.
    if (!r.in.Bytes(flag, 4)) return false;
    o.Gradient = flag[0] != 0;
    if (!o.Gradient) return true;
    std::int32_t count = 0;
    if (!(r.in.I32(o.GradientKind) && r.in.I32(o.GradientAngle) && r.in.I32(count))) return false;
    if (!r.in.Holds(count, 4)) return false;
    o.GradientCount = count;
    o.GradientColors.resize(std::size_t(count));
    for (platform::COLORREF& c : o.GradientColors)
        if (!r.in.U32(c)) return false;
    return true;
}

bool ReadChildren(TReader& r, TVecData& o) {
    std::int32_t count = 0;
    if (!r.in.I32(count) || !r.in.Holds(count, vecfile::kMinRecordBytes)) return false;
    // The outermost record has depth 0. A record at depth 32 may still hold an empty child list,
    // but a child below it is refused.
    if (r.depth >= vecfile::kMaxChildDepth && count > 0) return false;
    // A new reader carries the deeper level, so the parent's depth needs no resetting after a
    // failure.
    TReader inner{r.in, r.how, r.depth + 1};
    for (std::int32_t i = 0; i < count; ++i) {
        auto child = std::make_unique<TVecData>(o.WindowNumber);
        if (!ReadRecord(inner, *child, false, nullptr)) return false;
        // The pattern is built while the child is still owned here, because KeepMotifPart takes it
        // over.
        if (r.how.makePatternBitmap && child->PatternFill && child->PatternImage) r.how.makePatternBitmap(*child);
        o.KeepMotifPart(std::move(child));
    }
    return true;
}

bool ReadMotive(TReader& r, TVecData& o) {
    std::uint8_t flag[4];
    if (!r.in.Bytes(flag, 4)) return false;
    if (flag[0] == 0) return true;
    o.IsMotive = true;
    // The && chain reads from left to right, so its order is the stored order, with the children
    // last.
    return r.in.I32(o.MotiveMode) && r.in.F64(o.MotiveGap) && r.in.I32(o.MotiveCount) &&
           r.in.F64(o.MotiveProportion) && r.in.F64(o.MotiveWidth) && r.in.F64(o.MotiveHeight) &&
           r.in.F64(o.MotiveCentreX) && r.in.F64(o.MotiveCentreY) && ReadChildren(r, o);
}

// The part shared by paths and shapes, each version adding a field group. The order is fixed: dash
// and arrows, cap, gradient, gradient layouts, motif; shapes never carry a cap.
bool ReadTail(TReader& r, TVecData& o, bool path) {
    if (r.v() >= 150) {
        if (!ReadDashAndArrows(r, o)) return false;
        if (path && !ReadArrowCap(r, o)) return false;
    }
    if (r.v() >= 160 && !ReadGradient(r, o)) return false;
    if (r.v() >= 183 && !gradientrecord::Read(r.in, o)) return false;
    if (r.v() >= 170) return ReadMotive(r, o);
    return true;
}

bool ReadPath(TReader& r, TVecData& o) {
    if (!ReadPen(r, o, true)) return false;
    if (r.v() >= 110) {
        std::int32_t group = 0;
        if (!(r.in.Bool(o.Closed) && r.in.I32(group))) return false;
        // The stored group code changes form at version 160: the bit form before it, the decimal
        // code from there on.
        o.GroupNumber = r.v() >= 160 ? group : vecfile::GroupCodeFromBitForm(group);
    }
    if (!ReadPoints(r, o) || !r.in.Bool(o.PatternFill)) return false;
    if (o.PatternFill && !ReadPathPattern(r, o)) return false;
    return ReadTail(r, o, true);
}

bool ReadShape(TReader& r, TVecData& o) {
    if (!ReadPen(r, o, false) || !r.in.Bool(o.PatternFill)) return false;
    if (o.PatternFill && !ReadObjectBitmap(r, o)) return false;
    return ReadTail(r, o, false);
}

// Copies the stored bytes straight over the structure, so the layout of TLogFontW is part of the
// file format and must not change.
bool ReadFontW(TReader& r, TLogFontW& font) { return r.in.Bytes(&font, sizeof font); }

bool ReadText(TReader& r, TVecData& o) {
    std::int32_t count = 0;
    if (!(r.in.U32(o.PenColor) && ReadFontW(r, o.Font) && r.in.I32(count))) return false;
    // From version 180 on the text is two-byte units with the low byte first, before that single
    // bytes in a legacy encoding. Count keeps the stored number, which for old records counts
    // bytes and can differ from the length of the decoded text.
    const bool wide = r.v() >= 180;
    if (!r.in.Holds(count, wide ? 2 : 1)) return false;
    std::vector<std::uint8_t> bytes(std::size_t(count) * (wide ? 2 : 1));
    if (!r.in.Bytes(bytes.data(), bytes.size())) return false;
    if (wide) {
        QString text(count, Qt::Uninitialized);
        for (std::int32_t i = 0; i < count; ++i)
            text[i] = QChar(char16_t(platform::GetLE16(bytes.data() + 2 * std::size_t(i))));
        o.Text = text;
    } else {
        o.Text = platform::DecodeLegacy(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    o.Count = count;
    return true;
}

// Has to match what ReadCharacter consumes, since ReadLine checks its count with it. The wide form
// is 9 bytes of flag and sizes, 92 of font, 8 of character and 16 of colour and spacing, 125 in
// all; the older one has a 60-byte font and 6 for the character, 91. Version 150 adds one flag
// byte and 24 skipped ones.
std::int64_t CharacterBytes(int version) {
    const std::int64_t base = version >= 180 ? 125 : 91;
    return base + (version >= 150 ? 25 : 0);
}

bool ReadCharacter(TReader& r, TWordData& c) {
    if (!(r.in.Bool(c.Selected) && r.in.I32(c.Width) && r.in.I32(c.HeightPx))) return false;
    if (r.v() >= 180) {
        std::uint32_t units = 0;
        if (!(ReadFontW(r, c.Font) && r.in.U32(units) && r.in.I32(c.CharLength))) return false;
        // The low half is the first UTF-16 unit: 0xDE00D83D gives 0xD83D and then 0xDE00, one
        // surrogate pair.
        c.Char[0] = char16_t(units);
        c.Char[1] = char16_t(units >> 16);
        // Keeps the length within the two units that Char has been given, whatever the file says.
        c.CharLength = std::clamp(c.CharLength, 1, 2);
    } else {
        TLogFontA font;
        std::uint8_t legacy[2];
        std::int32_t byteCount = 0;
        if (!(r.in.Bytes(&font, sizeof font) && r.in.Bytes(legacy, 2) && r.in.I32(byteCount))) return false;
        MakeLogFont(c.Font, font);
        // A zero second byte marks a one-byte character, so only the first is decoded; otherwise
        // both form one character.
        const QString text = platform::DecodeLegacy(reinterpret_cast<const char*>(legacy), legacy[1] ? 2 : 1);
        c.Char[0] = text.isEmpty() ? 0 : text[0].unicode();
        c.Char[1] = 0;
        c.CharLength = 1;
    }
    if (!(r.in.U32(c.Color) && r.in.I32(c.Advance) && r.in.F32(c.LineGap) && r.in.F32(c.CharGap))) return false;
    // The 24 bytes after the flag are not used but belong to the character; without the skip the
    // next one would start too early.
    if (r.v() >= 150) return r.in.Bool(c.FontMissing) && r.in.Skip(24);
    c.FontMissing = false;
    return true;
}

bool ReadLine(TReader& r, TLineTextBox& line) {
    std::int32_t count = 0;
    if (!r.in.I32(count) || !r.in.Holds(count, CharacterBytes(r.v()))) return false;
    line.Items.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto c = std::make_unique<TWordData>();
        if (!ReadCharacter(r, *c)) return false;
        line.Items.push_back(std::move(c));
    }
    return r.in.I32(line.Height);
}

// A text's record holds no colour of its own: it takes its first
// character's, the colour it was typed in (a text without one keeps its own).
void TakeTextColour(TVecData& o) {
    for (const auto& line : o.Lines->LineList)
        for (const auto& c : line->Items)
            if (c) {
                o.PenColor = c->Color;
                return;
            }
}

bool ReadTextBox(TReader& r, TVecData& o, std::int32_t* pathLink) {
    std::int32_t link = -1, lines = 0;
    if (!(r.in.I32(o.CaretIndex) && r.in.I32(o.TextIndex2) && r.in.F64(o.Angle) && r.in.I32(o.BoxLeft) &&
          r.in.I32(o.BoxTop) && r.in.I32(o.CentreX) && r.in.I32(o.CentreY)))
        return false;
    // Versions 130 and 140 store no link although 120 does, so for them it stays -1.
    if ((r.v() == 120 || r.v() >= 150) && !r.in.I32(link)) return false;
    if (!r.in.I32(lines) || !r.in.Holds(lines, vecfile::kMinLineBytes)) return false;
    o.Lines = std::make_unique<TWordList>();
    o.Lines->LineList.reserve(std::size_t(lines));
    for (std::int32_t i = 0; i < lines; ++i) {
        auto line = std::make_unique<TLineTextBox>();
        if (!ReadLine(r, *line)) return false;
        o.Lines->AddLine(std::move(line));
    }
    TakeTextColour(o);
    // The outline is always five points stored as doubles, even in versions whose paths hold int32
    // points, so ReadPoints cannot serve here.
    o.Points.resize(5);
    for (tagDPOINT& p : o.Points)
        if (!(r.in.F64(p.x) && r.in.F64(p.y))) return false;
    o.PointFlags.assign(1, 0);
    if (!r.in.I32(o.Count)) return false;
    if (pathLink) *pathLink = link;
    return true;
}

bool ReadRecord(TReader& r, TVecData& o, bool topLevel, std::int32_t* pathLink) {
    // Set before anything is read, so that other kinds and failed records report no path.
    if (pathLink) *pathLink = -1;
    if (!ReadHead(r, o)) return false;
    switch (o.Kind) {
    case 0:
    case 1:
        return ReadPath(r, o);
    case 2:
    case 3:
        return ReadShape(r, o);
    case 4:
        return ReadText(r, o);
    case 5:
        // A child text box is its head alone, so reading a body here would eat into the next
        // record.
        return !topLevel || ReadTextBox(r, o, pathLink);
    // An unknown kind counts as read after its head; no body bytes are consumed for it.
    default:
        return true;
    }
}

} // namespace

bool ReadVecRecord(TVecByteSource& in, TVecData& object, const TVecRecordReading& how, bool topLevel,
                   std::int32_t* pathLink) {
    TReader r{in, how, 0};
    // Memory can run out at any depth of the children; catching it here makes it the same false as
    // a damaged record.
    try {
        return ReadRecord(r, object, topLevel, pathLink);
    } catch (const std::bad_alloc&) {
        return false;
    }
}
