/*
 * Turns vector objects into one flat run of bytes for the clipboard and builds objects back from
 * such bytes. Writing picks a format version from what the objects hold, puts down a header and
 * then goes record by record; reading follows the same field order and uses the version to skip
 * fields that older blocks lack. The order of the fields is the format: nothing in the block names
 * or delimits them, so each write function and its read counterpart must change together. On the
 * reading side one cursor is shared by every step, each step reports failure by returning false,
 * and the objects gather in a private list that reaches the caller only once the last record has
 * passed.
 */
#include "vector/core/files/VecClipBlock.h"

#include "vector/core/files/VecBlock.h"

#include "image/SelvanBitmap.h"
#include "vector/core/files/GradientLayoutRecord.h"
#include "vector/core/files/VecRecordFormat.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/ValueLimits.h"

#include <cstring>

namespace {

// Appends fields to a byte array that the caller owns and must keep alive. The version travels
// with the writer so that the record functions can ask which fields belong in the block.
class TClipWriter {
public:
    TClipWriter(QByteArray& out, std::int32_t version) : version(version), out_(out) {}
    const std::int32_t version;
    void Raw(const void* p, std::size_t n) { out_.append(static_cast<const char*>(p), qsizetype(n)); }
    // The type of the argument decides how many bytes go out, so callers cast where the stored
    // width matters: a character unit goes as uint16_t in 2 bytes, a colour as uint32_t in 4.
    template <typename T>
    void Le(T v) {
        std::uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof v);  // the platform is little-endian, as the block
        Raw(b, sizeof b);
    }
    void U8(std::uint8_t v) { Le(v); }
    void I32(std::int32_t v) { Le(v); }
    void U32(std::uint32_t v) { Le(v); }
    void F32(float v) { Le(v); }
    void F64(double v) { Le(v); }

private:
    QByteArray& out_;
};

// A cursor over bytes it does not own, which must outlive it. Reads go through Raw, so the bounds
// test there covers them all.
class TClipReader {
public:
    TClipReader(const char* p, std::size_t n) : p_(p), left_(n) {}
    bool Raw(void* to, std::size_t n) {
        // Tested before anything moves: a read that does not fit copies nothing and leaves the
        // position where it was.
        if (n > left_) return false;
        std::memcpy(to, p_, n);
        p_ += n;
        left_ -= n;
        return true;
    }
    template <typename T>
    bool Le(T& v) { return Raw(&v, sizeof v); }
    bool U8(std::uint8_t& v) { return Le(v); }
    bool I32(std::int32_t& v) { return Le(v); }
    bool U32(std::uint32_t& v) { return Le(v); }
    bool F64(double& v) { return Le(v); }
    // Goes through a byte because copying a value other than 0 or 1 straight into a bool is
    // undefined; here any nonzero byte counts as true.
    bool Bool(bool& v) {
        std::uint8_t b = 0;
        if (!Le(b)) return false;
        v = b != 0;
        return true;
    }
    // Whether `count` elements of `each` bytes can still follow, in 64 bits.
    bool Holds(std::int64_t count, std::int64_t each) const {
        // Dividing the bytes left, instead of multiplying the count, keeps a huge count from
        // overflowing. With 100 bytes left and records of 17, 100 / 17 gives 5, so a count of 5
        // passes and 6 fails; a negative count fails at once.
        return count >= 0 && count <= std::int64_t(left_) / each;
    }

private:
    const char* p_;
    std::size_t left_;
};

// Limits the reader keeps, beside the attack each stops.
constexpr std::int64_t kMinRecord = 17;          // a count of records cannot outrun the bytes
// The size of one stored character after version 170: 34 bytes of flags, measures, two character
// units and colour, and 92 for the font. It must follow WriteCharacter if a field is added there.
constexpr std::int64_t kCharacterBytes = 126;    // nor a count of characters
// Up to version 170 a character has one unit instead of two, 32 bytes of plain fields, and a
// narrow font record of 60.
constexpr std::int64_t kOldCharacterBytes = 92;
// The least a line takes: its character count and its height, 4 bytes each, as an empty line has.
constexpr std::int64_t kLineBytes = 8;           // nor a count of lines
// Parts of a motif carry no parts of their own: the records nest one level.

void WriteCharacter(TClipWriter& w, const TWordData& c) {
    w.U8(0);  // never selected on the clipboard
    w.U8(c.FontMissing);
    w.I32(c.Width);
    w.I32(c.HeightPx);
    w.Raw(&c.Font, sizeof c.Font);
    // Both units are written even when the character uses one, so that every character takes the
    // same number of bytes and the reader can check a count by division.
    w.Le(std::uint16_t(c.Char[0]));
    w.Le(std::uint16_t(c.Char[1]));
    w.I32(c.CharLength);
    w.Le(std::uint32_t(c.Color));
    w.I32(c.Advance);
    w.F32(c.CharGap);
    w.F32(c.LineGap);
}

// Writes a flag, and the kind, angle and colours only when it is set. The number of colours comes
// from the list itself, not from GradientCount, so it agrees with the colours that follow.
void WriteGradient(TClipWriter& w, const TVecData& o) {
    w.U8(o.Gradient);
    if (o.Gradient) {
        w.I32(o.GradientKind);
        w.I32(o.GradientAngle);
        w.I32(std::int32_t(o.GradientColors.size()));
        for (platform::COLORREF c : o.GradientColors) w.Le(std::uint32_t(c));
    }
    // Stands outside the test of the plain gradient: from version 182 the laid-out part follows in
    // every path and shape record, and ReadGradient expects it there whether or not the flag was
    // set.
    if (w.version >= vecclip::kVersionLaidGradients) gradientrecord::Write(w, o, false);
}

// The pen and the fill, which paths and shapes share: a path's segment
// count lies between its pen's width and its pen's shape.
void WritePen(TClipWriter& w, const TVecData& o, bool withCount) {
    w.U8(std::uint8_t(o.DashStyle));
    w.F64(o.PenWidth);
    if (withCount) w.I32(o.Count);
    w.U8(o.Round);
    w.U8(o.Fill);
    w.U8(o.Winding);
    w.U8(o.Antialias);
    w.Le(std::uint32_t(o.PenColor));
    w.Le(std::uint32_t(o.FillColor));
}

// Writes row by row, 3 bytes a pixel, so no padding between rows enters the block. ReadPicture
// relies on exactly width * 3 bytes a row.
void WriteRows(TClipWriter& w, const TSelvanBitmap& picture) {
    for (std::int32_t y = 0; y < picture.Handle.Height; ++y)
        w.Raw(picture.Handle.Row(y), std::size_t(picture.Handle.Width) * 3);
}

void WriteDashAndArrows(TClipWriter& w, const TVecData& o) {
    for (double d : o.UserDash) w.F64(d);
    w.I32(o.ArrowType[0]);
    w.I32(o.ArrowType[1]);
}

void WritePath(TClipWriter& w, const TVecData& o, bool topLevel) {
    WritePen(w, o, true);
    w.U8(o.Closed);
    w.I32(o.GroupNumber);
    // The number of points follows from Count, because the reader works it out from the stored
    // Count in the same way. A negative Count gives none.
    const std::size_t n = o.Count >= 0 ? std::size_t(TVecData::PathPointCount(o.Count)) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Points the object lacks are written as 0, 0, so that the record keeps the length its
        // Count promises and the fields after it stay in place.
        const tagDPOINT p = i < o.Points.size() ? o.Points[i] : tagDPOINT{0, 0};
        w.F64(p.x);
        w.F64(p.y);
    }
    const TSelvanBitmap* tile = o.PatternImage.get();
    // The flag is set only when there is a tile to write, since the reader refuses a path that
    // announces a pattern and then gives a picture without size.
    const bool pattern = o.PatternFill && tile && tile->IsAllocated();
    w.U8(pattern);
    if (pattern) {
        for (std::int32_t v : {o.PatternAngle, o.PatternX, o.PatternY, o.PatternScaleX, o.PatternScaleY,
                               tile->Handle.Width, tile->Handle.Height})
            w.I32(v);
        WriteRows(w, *tile);
    }
    WriteDashAndArrows(w, o);
    // The reader takes a cap after every start type but none: one is written
    // for each (the default where the object holds none).
    if (o.ArrowType[0] != 0) {
        const TArrowCap cap = o.StartCap ? *o.StartCap : TArrowCap{};
        w.U8(cap.Filled);
        w.U8(cap.Both);
        for (double d : {cap.WidthScale, cap.Width, cap.Height, cap.Inset}) w.F64(d);
    }
    WriteGradient(w, o);
    const bool motif = o.IsMotive;
    w.U8(motif);
    if (!motif) return;
    // A motif inside a motif is written with 0 parts, matching WriteRecord, which puts part
    // records only after a top-level motif. The two conditions must agree, or the reader would
    // take the next object for a part.
    const std::int32_t parts = topLevel && o.Children ? std::int32_t(o.Children->size()) : 0;
    w.I32(parts);
    w.I32(o.MotiveMode);
    w.F64(o.MotiveGap);
    w.I32(o.MotiveCount);
    for (double d : {o.MotiveProportion, o.MotiveWidth, o.MotiveHeight, o.MotiveCentreX, o.MotiveCentreY}) w.F64(d);
}

// A stored rectangle or ellipse (from version 183): what the design's block
// keeps of one, its pen, fill, picture, dash, arrows and gradients; no
// count and no points, its box being its outline.
void WriteShape(TClipWriter& w, const TVecData& o) {
    WritePen(w, o, false);
    w.I32(o.GroupNumber);
    const TSelvanBitmap* picture = o.ObjectBitmap.get();
    // Rows are written as 3 bytes a pixel, so a picture of another depth is left out and its size
    // stored as 0 by 0. The pattern flag keeps its value, and ReadShape accepts that size as no
    // picture.
    const bool usable = picture && picture->IsAllocated() && picture->Handle.BitsPerPixel == 24;
    w.U8(o.PatternFill);
    if (o.PatternFill) {
        w.I32(usable ? picture->Handle.Width : 0);
        w.I32(usable ? picture->Handle.Height : 0);
        if (usable) WriteRows(w, *picture);
    }
    WriteDashAndArrows(w, o);
    WriteGradient(w, o);
}

void WriteRecord(TClipWriter& w, const TVecData& o, bool topLevel);

// The antialias byte comes first in a motif's part but after the text length in a top-level text.
// ReadText makes the same distinction, so both need the same topLevel.
void WriteText(TClipWriter& w, const TVecData& o, bool topLevel) {
    if (!topLevel) w.U8(o.Antialias);
    w.Le(std::uint32_t(o.PenColor));
    w.Raw(&o.Font, sizeof o.Font);
    w.I32(std::int32_t(o.Text.size()));
    if (topLevel) w.U8(o.Antialias);
    for (const QChar c : o.Text) w.Le(std::uint16_t(c.unicode()));
}

// As with texts, the place of the antialias byte depends on the level; the group number is written
// for a top-level box only. The lines follow, each with its characters and then its height.
void WriteTextBox(TClipWriter& w, const TVecData& o, bool topLevel) {
    if (!topLevel) w.U8(o.Antialias);
    w.I32(o.CaretIndex);
    w.I32(o.TextIndex2);
    w.F64(o.Angle);
    if (topLevel) w.U8(o.Antialias);
    for (std::int32_t v : {o.BoxLeft, o.BoxTop, o.CentreX, o.CentreY}) w.I32(v);
    if (topLevel) w.I32(o.GroupNumber);
    const int lines = o.Lines ? o.Lines->GetLineCount() : 0;
    w.I32(lines);
    for (int i = 0; i < lines; ++i) {
        const TLineTextBox& line = *o.Lines->LineList[std::size_t(i)];
        w.I32(std::int32_t(line.Items.size()));
        for (const auto& c : line.Items) WriteCharacter(w, *c);
        w.I32(line.Height);
    }
    // Five points are written whatever the object holds, missing ones as 0, 0, because the reader
    // takes five without a count.
    for (std::size_t i = 0; i < 5; ++i) {
        const tagDPOINT p = i < o.Points.size() ? o.Points[i] : tagDPOINT{0, 0};
        w.F64(p.x);
        w.F64(p.y);
    }
    w.I32(o.Count);
}

// Starts every record with the kind and the box, 1 + 4 * 4 = 17 bytes, which is where kMinRecord
// comes from. A kind without a branch below ends there. The parts of a top-level motif follow its
// own record directly, in list order.
void WriteRecord(TClipWriter& w, const TVecData& o, bool topLevel) {
    w.U8(std::uint8_t(o.Kind));
    for (std::int32_t v : {o.Bounds.left, o.Bounds.top, o.Bounds.right, o.Bounds.bottom}) w.I32(v);
    if (o.Kind == 0 || o.Kind == 1) {
        WritePath(w, o, topLevel);
        if (topLevel && o.IsMotive && o.Children)
            for (const auto& part : *o.Children) WriteRecord(w, *part, false);
    } else if ((o.Kind == 2 || o.Kind == 3) && w.version >= vecclip::kVersionShapes) {
        WriteShape(w, o);
    } else if (o.Kind == 4) {
        WriteText(w, o, topLevel);
    } else if (o.Kind == 5) {
        WriteTextBox(w, o, topLevel);
    }
}

// Whether the object, or a part of its motif the block holds, is a stored
// rectangle or ellipse.
bool HoldsShape(const TVecData& o) {
    // Looks one level into a motif, as deep as WriteRecord goes. If the writer nested deeper, this
    // search would have to follow, or a shape could land in a block of too low a version.
    if (o.Kind == 2 || o.Kind == 3) return true;
    if ((o.Kind == 0 || o.Kind == 1) && o.IsMotive && o.Children)
        for (const auto& part : *o.Children)
            if (part && (part->Kind == 2 || part->Kind == 3)) return true;
    return false;
}

// ---- Reading ----

struct TReading {
    // A reference, so that the functions handed this state all move one and the same cursor.
    TClipReader& in;
    std::int32_t version;
    std::int32_t window;
    bool mirror;
    bool mirrorRefused = false;
};

// The stored selection byte is read only to step over it. The version decides the font record and
// the number of character units.
bool ReadCharacter(TReading& r, TWordData& c) {
    TClipReader& in = r.in;
    std::uint8_t selected = 0, missing = 0;
    std::uint32_t colour = 0;
    if (!(in.Le(selected) && in.Le(missing) && in.Le(c.Width) && in.Le(c.HeightPx))) return false;
    c.FontMissing = missing != 0;
    if (r.version > 170) {
        std::uint16_t a = 0, b = 0;
        if (!(in.Raw(&c.Font, sizeof c.Font) && in.Le(a) && in.Le(b))) return false;
        c.Char[0] = char16_t(a);
        c.Char[1] = char16_t(b);
    } else {
        TLogFontA font{};
        std::uint16_t a = 0;
        if (!(in.Raw(&font, sizeof font) && in.Le(a))) return false;
        // Older blocks hold the narrow font record, which is converted to the form the object
        // keeps; their single unit leaves the second one 0.
        MakeLogFont(c.Font, font);
        c.Char[0] = char16_t(a);
        c.Char[1] = 0;
    }
    if (!(in.Le(c.CharLength) && in.Le(colour) && in.Le(c.Advance) && in.Le(c.CharGap) && in.Le(c.LineGap)))
        return false;
    c.Color = colour;
    // Char has room for two units, so a stored length is forced into that range: 0 becomes 1 and 7
    // becomes 2, without refusing the block.
    c.CharLength = std::clamp(c.CharLength, 1, 2);
    return true;
}

// Blocks before version 160 have no gradient fields, and the object keeps what it was created
// with. Laid-out gradients are read from 182 on, outside the flag's test as in WriteGradient.
bool ReadGradient(TReading& r, TVecData& o) {
    TClipReader& in = r.in;
    if (r.version >= 160) {
        if (!in.Bool(o.Gradient)) return false;
        if (o.Gradient) {
            std::int32_t count = 0;
            // The colour count is checked at 4 bytes each before the list is resized, so a false
            // count cannot ask for more memory than the block accounts for.
            if (!(in.Le(o.GradientKind) && in.Le(o.GradientAngle) && in.Le(count)) || !in.Holds(count, 4)) return false;
            o.GradientColors.resize(std::size_t(count));
            for (auto& c : o.GradientColors) {
                std::uint32_t v = 0;
                if (!in.Le(v)) return false;
                c = v;
            }
            o.GradientCount = count;
        }
    }
    return r.version < vecclip::kVersionLaidGradients || gradientrecord::Read(in, o);
}

// A picture of `width` by `height` 24-bit pixels, checked against the bytes
// left before it is allocated; 0 by 0 is no picture.
bool ReadPicture(TClipReader& in, std::int32_t width, std::int32_t height, std::unique_ptr<TSelvanBitmap>& picture) {
    // The product is formed in 64 bits and counted in pixels of 3 bytes: a picture of 100 by 50
    // needs 5000 pixels, so at least 15000 bytes must be left. A side of 0 fails here, and a
    // caller that allows an absent picture must test for it first.
    if (width <= 0 || height <= 0 || width > vecfile::kMaxPictureSide || height > vecfile::kMaxPictureSide ||
        !in.Holds(std::int64_t(width) * height, 3))
        return false;
    picture = std::make_unique<TSelvanBitmap>();
    if (!picture->Create(width, height, 24, nullptr)) return false;
    for (std::int32_t y = 0; y < height; ++y)
        if (!in.Raw(picture->Handle.Row(y), std::size_t(width) * 3)) return false;
    return true;
}

bool ReadPen(TClipReader& in, TVecData& o, bool withCount) {
    // Signed, so that a negative style survives: -1 is written as the byte 255 and comes back as
    // -1.
    std::int8_t dash = 0;
    std::uint32_t pen = 0, fill = 0;
    if (!(in.Le(dash) && in.Le(o.PenWidth) && (!withCount || in.Le(o.Count)) && in.Bool(o.Round) && in.Bool(o.Fill) &&
          in.Bool(o.Winding) && in.Bool(o.Antialias) && in.Le(pen) && in.Le(fill)))
        return false;
    o.DashStyle = dash;
    o.PenColor = pen;
    o.FillColor = fill;
    return true;
}

// Hands the stored start type back through start, because ReadPath needs it to know whether the
// bytes of a cap follow.
bool ReadDashAndArrows(TClipReader& in, TVecData& o, std::int32_t& start) {
    for (double& d : o.UserDash)
        if (!in.Le(d)) return false;
    std::int32_t end = 0;
    if (!(in.Le(start) && in.Le(end))) return false;
    o.SetArrowType(0, start);
    o.SetArrowType(1, end);
    return true;
}

// The reflection mode cannot take a pattern fill: the block is refused.
bool MirrorTakesPattern(TReading& r) {
    // Notes the reason before failing, so that Read can answer Mirrored instead of Refused.
    if (r.mirror) r.mirrorRefused = true;
    return !r.mirror;
}

// Reads the fields in the order of WritePath, leaving out those the version lacks. It only reports
// the number of parts; ReadRecordFields reads the parts themselves.
bool ReadPath(TReading& r, TVecData& o, std::int32_t& parts) {
    TClipReader& in = r.in;
    if (!(ReadPen(in, o, true) && in.Bool(o.Closed) && in.Le(o.GroupNumber))) return false;
    if (o.Count < 0) return false;
    const std::int64_t points = TVecData::PathPointCount(o.Count);
    // A point is two doubles, 16 bytes. The check comes before the resize, so the allocation stays
    // in proportion to the block.
    if (!in.Holds(points, 16)) return false;
    o.Points.resize(std::size_t(points));
    for (tagDPOINT& p : o.Points)
        if (!(in.Le(p.x) && in.Le(p.y))) return false;
    // The block stores no point flags; they start cleared, sized to match the points just read.
    o.PointFlags.assign(std::size_t(TVecData::FlagBytes(points)), 0);
    if (!in.Bool(o.PatternFill)) return false;
    if (o.PatternFill) {
        if (!MirrorTakesPattern(r)) return false;
        std::int32_t width = 0, height = 0;
        if (!(in.Le(o.PatternAngle) && in.Le(o.PatternX) && in.Le(o.PatternY) && in.Le(o.PatternScaleX) &&
              in.Le(o.PatternScaleY) && in.Le(width) && in.Le(height)))
            return false;
        if (!ReadPicture(in, width, height, o.PatternImage)) return false;
    }
    std::int32_t start = 0;
    if (!ReadDashAndArrows(in, o, start)) return false;
    if (r.version >= 181 && start != 0) {
        TArrowCap cap{};
        if (!(in.Bool(cap.Filled) && in.Bool(cap.Both) && in.Le(cap.WidthScale) && in.Le(cap.Width) &&
              in.Le(cap.Height) && in.Le(cap.Inset)))
            return false;
        // The cap's bytes are consumed in any case to keep the cursor in step, but they are stored
        // only if the object has a cap after its arrow type was set.
        if (o.StartCap) *o.StartCap = cap;
    }
    if (!ReadGradient(r, o)) return false;
    if (r.version >= 170) {
        if (!in.Bool(o.IsMotive)) return false;
        if (o.IsMotive &&
            !(in.Le(parts) && in.Le(o.MotiveMode) && in.Le(o.MotiveGap) && in.Le(o.MotiveCount) &&
              in.Le(o.MotiveProportion) && in.Le(o.MotiveWidth) && in.Le(o.MotiveHeight) && in.Le(o.MotiveCentreX) &&
              in.Le(o.MotiveCentreY)))
            return false;
    }
    // For a path that is no motif, parts is still the 0 the caller passed in, and this passes.
    // Otherwise each announced part must have at least its 17 bytes left.
    return parts >= 0 && in.Holds(parts, kMinRecord);
}

bool ReadShape(TReading& r, TVecData& o) {
    TClipReader& in = r.in;
    if (!(ReadPen(in, o, false) && in.Le(o.GroupNumber) && in.Bool(o.PatternFill))) return false;
    if (o.PatternFill) {
        if (!MirrorTakesPattern(r)) return false;
        std::int32_t width = 0, height = 0;
        if (!(in.Le(width) && in.Le(height))) return false;
        // Only 0 by 0 means no picture. A size such as 0 by 5 goes to ReadPicture and is refused
        // there.
        if (!(width == 0 && height == 0) && !ReadPicture(in, width, height, o.ObjectBitmap)) return false;
    }
    std::int32_t start = 0;
    return ReadDashAndArrows(in, o, start) && ReadGradient(r, o);
}

bool ReadText(TReading& r, TVecData& o, bool topLevel) {
    TClipReader& in = r.in;
    std::uint32_t pen = 0;
    std::int32_t units = 0;
    if (!topLevel && !in.Bool(o.Antialias)) return false;
    if (!(in.Le(pen) && in.Raw(&o.Font, sizeof o.Font) && in.Le(units))) return false;
    if (topLevel && !in.Bool(o.Antialias)) return false;
    // The length counts 16-bit units, 2 bytes each; a negative one fails here too, before the text
    // is resized.
    if (!in.Holds(units, 2)) return false;
    o.PenColor = pen;
    o.Count = units;
    o.Text.resize(units);
    for (std::int32_t i = 0; i < units; ++i) {
        std::uint16_t u = 0;
        if (!in.Le(u)) return false;
        o.Text[i] = QChar(u);
    }
    return true;
}

bool ReadTextBox(TReading& r, TVecData& o, bool topLevel) {
    TClipReader& in = r.in;
    // A text box is refused in the reflection mode before any of its fields is read.
    if (r.mirror) {
        r.mirrorRefused = true;
        return false;
    }
    if (!topLevel && !in.Bool(o.Antialias)) return false;
    if (!(in.Le(o.CaretIndex) && in.Le(o.TextIndex2) && in.Le(o.Angle))) return false;
    if (topLevel && !in.Bool(o.Antialias)) return false;
    if (!(in.Le(o.BoxLeft) && in.Le(o.BoxTop) && in.Le(o.CentreX) && in.Le(o.CentreY))) return false;
    // Top-level boxes gained the group number with version 170; in older blocks the line count
    // comes next.
    if (topLevel && r.version >= 170 && !in.Le(o.GroupNumber)) return false;
    std::int32_t lines = 0;
    if (!in.Le(lines) || !in.Holds(lines, kLineBytes)) return false;
    // The size of a character depends on the version, with the same boundary as in ReadCharacter;
    // the two tests must stay alike.
    const std::int64_t entry = r.version > 170 ? kCharacterBytes : kOldCharacterBytes;
    o.Lines = std::make_unique<TWordList>();
    for (std::int32_t i = 0; i < lines; ++i) {
        std::int32_t count = 0;
        // Checked anew for each line against what is left by then, before room is reserved for its
        // characters.
        if (!in.Le(count) || !in.Holds(count, entry)) return false;
        auto line = std::make_unique<TLineTextBox>();
        line->Items.reserve(std::size_t(count));
        for (std::int32_t k = 0; k < count; ++k) {
            auto c = std::make_unique<TWordData>();
            if (!ReadCharacter(r, *c)) return false;
            line->Items.push_back(std::move(c));
        }
        if (!in.Le(line->Height)) return false;
        o.Lines->AddLine(std::move(line));
    }
    o.Points.resize(5);
    for (tagDPOINT& p : o.Points)
        if (!(in.Le(p.x) && in.Le(p.y))) return false;
    o.PointFlags.assign(1, 0);
    return in.Le(o.Count);
}

bool ReadRecord(TReading& r, TVecData& o, bool topLevel);

bool ReadRecordFields(TReading& r, TVecData& o, bool topLevel) {
    std::int8_t kind = 0;
    if (!(r.in.Le(kind) && r.in.Le(o.Bounds.left) && r.in.Le(o.Bounds.top) && r.in.Le(o.Bounds.right) &&
          r.in.Le(o.Bounds.bottom)))
        return false;
    o.Kind = kind;
    if (kind == 0 || kind == 1) {
        std::int32_t parts = 0;
        if (!ReadPath(r, o, parts)) return false;
        // Part records follow only a top-level motif. A motif that is itself a part ends here,
        // which also keeps the recursion to one level.
        if (!topLevel || !o.IsMotive) return true;
        for (std::int32_t i = 0; i < parts; ++i) {
            auto part = std::make_unique<TVecData>(r.window);
            if (!ReadRecord(r, *part, false)) return false;
            part->Selected = true;
            o.KeepMotifPart(std::move(part));
        }
        return true;
    }
    // In versions before 183 a rectangle or ellipse has nothing after its box, so it falls through
    // to the end and is kept with its kind and bounds alone.
    if ((kind == 2 || kind == 3) && r.version >= vecclip::kVersionShapes) return ReadShape(r, o);
    if (kind == 4) return ReadText(r, o, topLevel);
    if (kind == 5) return ReadTextBox(r, o, topLevel);
    return true;
}

// A record read whole and lying within the coordinate and value limits.
bool ReadRecord(TReading& r, TVecData& o, bool topLevel) {
    // Motif parts pass through here as well, so one part that fails a limit refuses the whole
    // block. The limits are looked at only when every field has been read.
    return ReadRecordFields(r, o, topLevel) && ObjectWithinCoordinateLimit(o) && HoldObjectToValueLimits(o);
}

} // namespace

namespace vecclip {

QByteArray Write(const TVecDataList& objects, bool fillClosed) {
    QByteArray block;
    // Laid-out gradients take the version that holds them; other blocks read as before.
    std::int32_t version = kVersion;
    for (const auto& o : objects)
        if (gradientrecord::HasLaidGradient(*o)) version = kVersionLaidGradients;
    // Runs after the search for gradients so that the higher version wins: a block with both a
    // laid-out gradient and a rectangle becomes 183, which holds both.
    for (const auto& o : objects)
        if (HoldsShape(*o)) version = kVersionShapes;
    TClipWriter w(block, version);
    // The header: count 4, flag 1 and version 4 bytes, the 9 of kHeaderBytes.
    w.I32(std::int32_t(objects.size()));
    w.U8(fillClosed);
    w.I32(version);
    for (const auto& o : objects) WriteRecord(w, *o, true);
    return block;
}

TReadResult Read(const QByteArray& block, std::int32_t window, bool mirror, TVecDataList& out) {
    TClipReader in(block.constData(), std::size_t(block.size()));
    std::int32_t count = 0, version = 0;
    std::uint8_t fillClosed = 0;
    if (!(in.Le(count) && in.Le(fillClosed) && in.Le(version))) return TReadResult::Refused;
    // An unknown version is refused before any record is touched, since the field order depends on
    // it. The count is held against 17 bytes a record before the list reserves room.
    if (version < kOldestVersion || version > kVersionShapes || !in.Holds(count, kMinRecord)) return TReadResult::Refused;
    TReading r{in, version, window, mirror};
    // Objects collect here first, so a failure at a later record drops the earlier ones and leaves
    // the caller's list untouched.
    TVecDataList read;
    read.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto o = std::make_unique<TVecData>(window);
        if (!ReadRecord(r, *o, true)) return r.mirrorRefused ? TReadResult::Mirrored : TReadResult::Refused;
        o->Selected = true;
        // Only the flag value 1 fills closed objects; with other values each keeps the fill it was
        // stored with.
        if (fillClosed == 1 && o->Closed) o->Fill = true;
        // A pattern path whose pen and fill agree takes its pattern's mean as
        // fill, as the design's block reads it.
        TakePatternColour(*o);
        read.push_back(std::move(o));
    }
    // Reached only when every record was read; the objects join the list after those already
    // there, in the order of the block.
    for (auto& o : read) out.push_back(std::move(o));
    return TReadResult::Ok;
}

} // namespace vecclip
