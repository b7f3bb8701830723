/*
 * Appends one vector object to a byte sink in the field layout of the version asked for.
 * WriteVecRecord writes a common head, then picks the body by the object's kind: path, shape, text
 * or text box. The helpers append to the same sink one after another, so the order of their calls
 * is the layout, and the version thresholds in them decide which fields exist. Clipping and the
 * colourless flag are applied to values on their way out, so the object stays unchanged. A false
 * result leaves the bytes written so far in the sink.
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
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Bundles the sink with the settings that every helper needs. It holds references only, so it
// lives no longer than the WriteVecRecord call that builds it.
struct TWriter {
    TVecByteSink& out;
    const TVecRecordWriting& how;

    bool colourless() const { return how.flags & vecfile::kColourless; }
    // Moves a coordinate so that the clip corner becomes the origin: with clipLeft 100, 130 is
    // written as 30. The subtraction runs in 64 bits because two far apart 32-bit values would
    // overflow.
    std::int32_t x(std::int32_t v) const { return how.clipped ? std::int32_t(std::int64_t(v) - how.clipLeft) : v; }
    std::int32_t y(std::int32_t v) const { return how.clipped ? std::int32_t(std::int64_t(v) - how.clipTop) : v; }
    double x(double v) const { return how.clipped ? v - how.clipLeft : v; }
    double y(double v) const { return how.clipped ? v - how.clipTop : v; }
    int v() const { return how.version; }
};

// Drops the fraction and clamps to the int range, since casting an out-of-range double is
// undefined: 2.9 gives 2, -2.9 gives -2, 1e12 gives INT_MAX. The first test is negated so that
// NaN, which fails every comparison, lands there and becomes 0.
std::int32_t TruncatedInt(double v) {
    if (!(v > double(INT_MIN))) return std::isnan(v) ? 0 : INT_MIN;
    if (!(v < double(INT_MAX))) return INT_MAX;
    return std::int32_t(v);
}

void WriteHead(TWriter& w, const TVecData& o) {
    w.out.U8(std::uint8_t(o.Kind));
    w.out.I32(w.x(o.Bounds.left));
    w.out.I32(w.y(o.Bounds.top));
    w.out.I32(w.x(o.Bounds.right));
    w.out.I32(w.y(o.Bounds.bottom));
    if (w.v() >= 150) w.out.Bool(o.Antialias);
}

// P1 to P8 without the segment count (shapes) or with it (paths).
void WritePen(TWriter& w, const TVecData& o, bool withCount) {
    w.out.U8(std::uint8_t(o.DashStyle));
    if (w.v() >= 150) {
        w.out.F64(o.PenWidth);
    } else {
        // Before version 150 the width is a whole number. A thin pen of 0.4 truncates to 0 and is
        // written as 1.
        const std::int32_t whole = TruncatedInt(o.PenWidth);
        w.out.I32(whole == 0 ? 1 : whole);
    }
    if (withCount) w.out.I32(o.Count);
    w.out.Bool(o.Round);
    // Colourless output clears the fill flag together with both colours; otherwise the zeroed
    // colour would still be filled.
    w.out.Bool(o.Fill && !w.colourless());
    w.out.Bool(o.Winding);
    w.out.U32(w.colourless() ? 0 : o.PenColor);
    w.out.U32(w.colourless() ? 0 : o.FillColor);
}

// 3n + 1 points whatever the block holds: missing ones as the origin.
void WritePoints(TWriter& w, const TVecData& o) {
    // A negative count gives no points at all, though WritePen has already written that count as
    // it stands.
    const std::int64_t stored = o.Count >= 0 ? TVecData::PathPointCount(o.Count) : 0;
    for (std::int64_t i = 0; i < stored; ++i) {
        const tagDPOINT p = std::size_t(i) < o.Points.size() ? o.Points[std::size_t(i)] : tagDPOINT{0.0, 0.0};
        if (w.v() >= 120) {
            w.out.F64(w.x(p.x));
            w.out.F64(w.y(p.y));
        } else {
            // Truncation comes before the shift: 2.5 with clipLeft 3 gives 2 - 3 = -1, while
            // shifting first would give 0.
            w.out.I32(w.x(TruncatedInt(p.x)));
            w.out.I32(w.y(TruncatedInt(p.y)));
        }
    }
}

// The pattern picture's rows as the compressing bitmap block holds them.
bool WritePatternPicture(TWriter& w, const TSelvanBitmap* picture) {
    // No picture still takes its fixed place as zero width, zero height and a zero 32-bit value.
    if (!picture || !picture->Handle.Allocated) {
        w.out.I32(0);
        w.out.I32(0);
        w.out.U32(0);
        return true;
    }
    const TBitmapHandle& h = picture->Handle;
    w.out.I32(h.Width);
    w.out.I32(h.Height);
    std::vector<std::uint8_t> block;
    // Encodes into a local buffer first, so a failed encoding adds nothing after the width and
    // height.
    if (!EncodeBlock(h.Bits.get(), std::uint32_t(h.ImageBytes()), 2, block)) return false;
    w.out.Bytes(block.data(), block.size());
    return true;
}

bool WritePathPattern(TWriter& w, const TVecData& o) {
    w.out.I32(o.PatternAngle);
    w.out.I32(o.PatternX);
    w.out.I32(o.PatternY);
    if (w.v() >= 130) {
        w.out.I32(o.PatternScaleX);
        w.out.I32(o.PatternScaleY);
    }
    return WritePatternPicture(w, o.PatternImage.get());
}

// The shape's own picture: width, height, then unpadded rows from the top.
void WriteObjectBitmap(TWriter& w, const TSelvanBitmap* picture) {
    // Only 24-bit pictures fit the three bytes per pixel written below; others become 0 by 0 with
    // no rows.
    const bool usable = picture && picture->Handle.Allocated && picture->Handle.BitsPerPixel == 24;
    const std::int32_t width = usable ? picture->Handle.Width : 0;
    const std::int32_t height = usable ? picture->Handle.Height : 0;
    w.out.I32(width);
    w.out.I32(height);
    for (std::int32_t row = 0; row < height; ++row) w.out.Bytes(picture->Handle.Row(row), std::size_t(width) * 3);
}

void WriteDashAndArrows(TWriter& w, const TVecData& o) {
    // No count precedes the dashes, so the number of elements in UserDash is itself part of the
    // layout.
    for (const double d : o.UserDash) w.out.F64(d);
    w.out.I32(o.GetArrowType(0));
    w.out.I32(o.GetArrowType(1));
}

// Version 181 holds no cap for start type 2 and the 26 first bytes for the
// other types; 182 the whole cap. The reader takes one after the start types
// 1 and 2: an object without its cap writes the default one.
bool WriteArrowCap(TWriter& w, const TVecData& o) {
    const std::int32_t type = o.GetArrowType(0);
    if (w.v() < 181 || (type != 1 && type != 2)) return true;
    const TArrowCap cap = o.StartCap ? *o.StartCap : TArrowCap{};
    if (w.v() >= 182) {
        cap.SaveToFile(w.out);
        return true;
    }
    if (o.GetArrowType(0) == 2) return true;
    std::uint8_t bytes[TArrowCap::kDataSize];
    // Only version 181 with start type 1 gets here. The cap is saved whole, then cut to its
    // leading bytes.
    if (!cap.SaveToMemory(bytes, sizeof bytes)) return false;
    w.out.Bytes(bytes, TArrowCap::kDataSizeWithoutInset);
    return true;
}

void WriteGradient(TWriter& w, const TVecData& o) {
    // A gradient that is off, or dropped for colourless output, still writes its flag byte and
    // three zero bytes, and then ends.
    const bool on = o.Gradient && !w.colourless();
    w.out.U8(on ? 1 : 0);
    w.out.Zeros(3);
    if (!on) return;
    w.out.I32(o.GradientKind);
    w.out.I32(o.GradientAngle);
    w.out.I32(std::int32_t(o.GradientColors.size()));
    for (const platform::COLORREF c : o.GradientColors) w.out.U32(c);
}

bool WriteMotive(TWriter& w, const TVecData& o) {
    w.out.U8(o.IsMotive ? 1 : 0);
    w.out.Zeros(3);
    if (!o.IsMotive) return true;
    w.out.I32(o.MotiveMode);
    w.out.F64(o.MotiveGap);
    w.out.I32(o.MotiveCount);
    w.out.F64(o.MotiveProportion);
    w.out.F64(o.MotiveWidth);
    w.out.F64(o.MotiveHeight);
    w.out.F64(w.x(o.MotiveCentreX));
    w.out.F64(w.y(o.MotiveCentreY));
    // Null children are left out of the count exactly as the loop below skips them; the two must
    // agree, or the number read would not match the records that follow.
    std::int32_t children = 0;
    if (o.Children)
        for (const auto& child : *o.Children) children += child ? 1 : 0;
    w.out.I32(children);
    if (o.Children)
        for (const auto& child : *o.Children)
            if (child && !WriteVecRecord(w.out, *child, w.how, -1, false)) return false;
    return true;
}

// The parts from the user dash on, shared by paths and shapes.
bool WriteTail(TWriter& w, const TVecData& o, bool path) {
    // The blocks are not in order of version: the part added at 183 stands before the motive of
    // 170. Version 165, for example, gets dashes, arrows and gradient only.
    if (w.v() >= 150) {
        WriteDashAndArrows(w, o);
        if (path && !WriteArrowCap(w, o)) return false;
    }
    if (w.v() >= 160) WriteGradient(w, o);
    if (w.v() >= 183) gradientrecord::Write(w.out, o, w.colourless());
    if (w.v() >= 170) return WriteMotive(w, o);
    return true;
}

bool WritePath(TWriter& w, const TVecData& o) {
    WritePen(w, o, true);
    if (w.v() >= 110) {
        w.out.Bool(o.Closed);
        // Versions 110 to 159 take the group number in its converted form, later ones as it is.
        w.out.I32(w.v() >= 160 ? o.GroupNumber : vecfile::GroupCodeToBitForm(o.GroupNumber));
    }
    WritePoints(w, o);
    const bool pattern = o.PatternFill && !w.colourless();
    w.out.Bool(pattern);
    if (pattern && !WritePathPattern(w, o)) return false;
    return WriteTail(w, o, true);
}

bool WriteShape(TWriter& w, const TVecData& o) {
    WritePen(w, o, false);
    const bool pattern = o.PatternFill && !w.colourless();
    w.out.Bool(pattern);
    if (pattern) WriteObjectBitmap(w, o.ObjectBitmap.get());
    return WriteTail(w, o, false);
}

// Copies the structure's memory as it is, so its member layout and size are part of the format.
void WriteFontW(TWriter& w, const TLogFontW& font) { w.out.Bytes(&font, sizeof font); }

void WriteText(TWriter& w, const TVecData& o) {
    w.out.U32(w.colourless() ? 0 : o.PenColor);
    WriteFontW(w, o.Font);
    const std::int32_t units = std::int32_t(o.Text.size());
    w.out.I32(units);
    if (w.v() >= 180) {
        for (const QChar c : o.Text) {
            w.out.U8(std::uint8_t(c.unicode()));
            w.out.U8(std::uint8_t(c.unicode() >> 8));
        }
        return;
    }
    // The count already written is in UTF-16 units, so the legacy bytes must come to the same
    // number: longer output is cut, shorter is filled with zeros. Three units that encode to two
    // bytes get one zero.
    const QByteArray legacy = platform::EncodeLegacy(o.Text).left(units);
    w.out.Bytes(legacy.constData(), std::size_t(legacy.size()));
    w.out.Zeros(std::size_t(units - legacy.size()));
}

void WriteCharacter(TWriter& w, const TWordData& c) {
    w.out.Bool(c.Selected);
    w.out.I32(c.Width);
    w.out.I32(c.HeightPx);
    if (w.v() >= 180) {
        WriteFontW(w, c.Font);
        // Both code units: a surrogate pair keeps its second half.
        w.out.U32(std::uint32_t(c.Char[0]) | std::uint32_t(c.Char[1]) << 16);
        w.out.I32(c.CharLength);
    } else {
        TLogFontA font;
        MakeLogFontA(font, c.Font);
        w.out.Bytes(&font, sizeof font);
        // The clamp keeps the read within the two units of Char, whatever CharLength says.
        const QByteArray legacy =
            platform::EncodeLegacy(QString(reinterpret_cast<const QChar*>(c.Char), std::clamp(c.CharLength, 1, 2)));
        const std::uint8_t first = legacy.size() > 0 ? std::uint8_t(legacy[0]) : 0;
        const std::uint8_t second = legacy.size() > 1 ? std::uint8_t(legacy[1]) : 0;
        w.out.U8(first);
        w.out.U8(second);
        // A second encoded byte makes the length 2, even when the character was one UTF-16 unit.
        w.out.I32(second != 0 ? 2 : c.CharLength);
    }
    w.out.U32(c.Color);
    w.out.I32(c.Advance);
    w.out.F32(c.LineGap);
    w.out.F32(c.CharGap);
    if (w.v() >= 150) {
        w.out.Bool(c.FontMissing);
        w.out.Zeros(24);
    }
}

void WriteTextBox(TWriter& w, const TVecData& o, std::int32_t pathLink) {
    w.out.I32(o.CaretIndex);
    w.out.I32(o.TextIndex2);
    w.out.F64(o.Angle);
    w.out.I32(w.x(o.BoxLeft));
    w.out.I32(w.y(o.BoxTop));
    w.out.I32(w.x(o.CentreX));
    w.out.I32(w.y(o.CentreY));
    // The link exists in version 120 and again from 150 on, but not in the versions between.
    if (w.v() == 120 || w.v() >= 150) w.out.I32(pathLink);
    const int lines = o.Lines ? o.Lines->GetLineCount() : 0;
    w.out.I32(lines);
    for (int i = 0; i < lines; ++i) {
        // A null line is part of the line count, so it still writes a zero character count and a
        // zero height.
        const TLineTextBox* line = o.Lines->LineList[std::size_t(i)].get();
        std::int32_t count = 0;
        if (line)
            for (const auto& c : line->Items) count += c ? 1 : 0;
        w.out.I32(count);
        if (line)
            for (const auto& c : line->Items)
                if (c) WriteCharacter(w, *c);
        w.out.I32(line ? line->Height : 0);
    }
    // Exactly five points are written, however many the object holds. A missing one starts as the
    // origin and is shifted by the clip like the rest.
    for (std::size_t i = 0; i < 5; ++i) {
        const tagDPOINT p = i < o.Points.size() ? o.Points[i] : tagDPOINT{0.0, 0.0};
        w.out.F64(w.x(p.x));
        w.out.F64(w.y(p.y));
    }
    w.out.I32(o.Count);
}

} // namespace

// Returns false when a pattern picture or an arrow cap fails to encode, here or in a nested child.
// Motive children come back through this function with topLevel false.
bool WriteVecRecord(TVecByteSink& sink, const TVecData& object, const TVecRecordWriting& how,
                    std::int32_t pathLink, bool topLevel) {
    TWriter w{sink, how};
    WriteHead(w, object);
    switch (object.Kind) {
    case 0:
    case 1:
        return WritePath(w, object);
    case 2:
    case 3:
        return WriteShape(w, object);
    case 4:
        WriteText(w, object);
        return true;
    case 5:
        // A text box nested in a motive consists of its head alone; pathLink matters only for one
        // at top level.
        if (topLevel) WriteTextBox(w, object, pathLink);
        return true;
    default:
        return true;
    }
}
