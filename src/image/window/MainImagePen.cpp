// Laying the pen onto the design: a stroke segment becomes one span per row
// (core/PenSweep), each span is clipped and handed to the current span
// writer, which changes the rows of the current layer, its transparency mask
// or the display mask. Tile before-images go to the open undo step as the
// rows are written back.
#include "image/window/MainImageForm.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/core/PenSweep.h"
#include "tools/effects/core/Reflection.h"
#include "shell/core/PenServices.h"

#include <QToolButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Without a pen manager these defaults stand, which gives a round pen one pixel wide.
struct TPen {
    int width = 1;
    bool square = false;
};

TPen CurrentPen() {
    TPen pen;
    if (const TPenManagerServices* pens = PenManager()) {
        // The width never drops below 1, so the later split into half and rest always covers at
        // least one pixel.
        pen.width = std::max(pens->PenWidth(), 1);
        pen.square = pens->PenShape() != 0;
    }
    return pen;
}

// The leftmost pixel is the highest bit of its byte: column 10 is byte 1 with the bit 0x80 >> 2 =
// 0x20.
inline bool BitSet(const std::uint8_t* row, int x) { return row[x >> 3] & (0x80 >> (x & 7)); }
inline void ClearBit(std::uint8_t* row, int x) { row[x >> 3] &= std::uint8_t(~(0x80 >> (x & 7))); }

// The span [x, x + length) of a row: the row buffer is indexed by the
// image's own columns (bits of 1-bit masks, bytes otherwise), and only the
// span's own bytes are read and written back.
struct TSpanRow {
    // Both pointers stay null when there is no bitmap, so a caller may build a row for an absent
    // mask and has to test row before using At.
    TUnionBitmap* bitmap = nullptr;
    std::uint8_t* row = nullptr;  // column 0 of the row
    int y = 0, x = 0, length = 0;
    TSpanRow(TUnionBitmap* b, int line, int first, int count) : bitmap(b), y(line), x(first), length(count) {
        if (bitmap) row = bitmap->GetScanLineSpan(y, x, length);
    }
    // Byte pointer of pixel `column` of an 8-bit or 24-bit row.
    std::uint8_t* At(int column, int bytes) const { return row + std::size_t(column) * std::size_t(bytes); }
    // No destructor does this: changes to the row reach the bitmap only through this call, and
    // read-only rows simply leave it out. A row without a buffer is skipped.
    void Put() {
        if (row) bitmap->SetScanLineSpan(y, x, length);
    }
};

} // namespace

// With the reflection off this is plain DrawPen. With it on, each end is folded to the working
// side first, and DrawWorkingSideLine then turns the design's coordinates into those of the
// working part.
void TMainImageForm::DrawPenLine(int x1, int y1, int x2, int y2, COLORREF colour, TRect* rect) {
    if (!iMainImage->Reflection || !Reflection) {
        DrawPen(x1, y1, x2, y2, colour, rect);
        return;
    }
    // A stroke on the mirrored half is drawn at its mirror place in the
    // working half, so it shows where it was drawn and across the axis; a
    // segment across the axis is drawn in its two parts.
    const QPoint a(x1, y1), b(x2, y2);
    const bool aMirrored = Reflection->OnMirrorSide(x1, y1), bMirrored = Reflection->OnMirrorSide(x2, y2);
    if (aMirrored != bMirrored) {
        const QPoint axis = Reflection->AxisCrossing(a, b);
        // Each part runs from its own end to the axis. If a is the mirrored end, b is drawn as it
        // stands and a is folded, so both parts meet at the same axis point.
        const QPoint working = aMirrored ? b : a, mirrored = Reflection->FoldToWorkingSide(aMirrored ? a : b);
        DrawWorkingSideLine(working.x(), working.y(), axis.x(), axis.y(), colour);
        DrawWorkingSideLine(mirrored.x(), mirrored.y(), axis.x(), axis.y(), colour);
    } else {
        const QPoint p = Reflection->FoldToWorkingSide(a), q = Reflection->FoldToWorkingSide(b);
        DrawWorkingSideLine(p.x(), p.y(), q.x(), q.y(), colour);
    }
    if (rect) {
        // Both places the view shows: where it was drawn and its mirror.
        const TPen pen = CurrentPen();
        // The right and bottom edges are exclusive, so an odd width needs the larger part on that
        // side: width 5 at x = 10 gives half 2 and rest 3, columns 8 to 12 and a right edge of 13.
        const int half = pen.width / 2, rest = pen.width - half;
        const QPoint fa = Reflection->GetMirrorPoint(x1, y1), fb = Reflection->GetMirrorPoint(x2, y2);
        *rect = {std::min({x1, x2, fa.x(), fb.x()}) - half, std::min({y1, y2, fa.y(), fb.y()}) - half,
                 std::max({x1, x2, fa.x(), fb.x()}) + rest, std::max({y1, y2, fa.y(), fb.y()}) + rest};
    }
}

// Takes ends already folded to the working side. A negative coordinate from MirrorPoint is treated
// as lying outside the working part, and a straight vertical or horizontal line is then extended
// to the edge of WorkRect.
void TMainImageForm::DrawWorkingSideLine(int x1, int y1, int x2, int y2, COLORREF colour) {
    if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0)) return;
    x1 = std::max(x1, 0), y1 = std::max(y1, 0), x2 = std::max(x2, 0), y2 = std::max(y2, 0);
    QPoint p1 = Reflection->MirrorPoint({x1, y1}), p2 = Reflection->MirrorPoint({x2, y2});
    const TRect& work = Reflection->WorkRect;
    if (x1 == x2) {
        if ((p1.x() < 0 && p2.x() < 0) || (p1.y() < 0 && p2.y() < 0)) return;
        // The edge depends on the drawing direction: a line drawn downwards enters at the top and
        // leaves at the bottom, one drawn upwards the reverse. The horizontal case below does the
        // same with left and right.
        if (p1.y() < 0) p1.setY(y1 < y2 ? work.top : work.bottom);
        if (p2.y() < 0) p2.setY(y1 < y2 ? work.bottom : work.top);
    } else if (y1 == y2) {
        if ((p1.y() < 0 && p2.y() < 0) || (p1.x() < 0 && p2.x() < 0)) return;
        if (p1.x() < 0) p1.setX(x1 < x2 ? work.left : work.right);
        if (p2.x() < 0) p2.setX(x1 < x2 ? work.right : work.left);
    }
    // No rectangle is asked for here, because DrawPenLine works out its own one covering both
    // places.
    DrawPen(p1.x(), p1.y(), p2.x(), p2.y(), colour, nullptr);
}

// Sweeps the pen along the segment and sends one span per row to DrawPenAt. The rectangle is
// filled in only at the end, so after an early return the caller's rect still holds its former
// values.
void TMainImageForm::DrawPen(int x1, int y1, int x2, int y2, COLORREF colour, TRect* rect) {
    TUnionBitmap* bitmap = Bitmap();
    if (!bitmap || !bitmap->IsCreated()) return;
    const int W = bitmap->Width, H = bitmap->Height;
    const TPen pen = CurrentPen();
    const int half = pen.width / 2, rest = pen.width - half;
    // The buffers hold one left and one right column per image row and are reused between
    // segments; they are allocated again only when the image has more rows than they cover.
    if (LineSpans.Count() < H && !AllocLineMem(H)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    const TPenRowRange rows =
        SweepPen(x1, y1, x2, y2, pen.width, pen.square, W, H, LineSpans.Left(), LineSpans.Right());

    TUnionBitmap* layerMask = iMainImage->CurrentMask;
    TUnionBitmap* mask = iMainImage->Mask.get();
    // PenSpan8 and PenSpan24 refuse to write unless a scan is open on the bitmap, so it has to
    // begin before the first span. Each failure below ends the scans already begun, which keeps
    // begin and end calls paired.
    if (!bitmap->BeginScanLine()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    if (layerMask && !layerMask->BeginScanLine()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        bitmap->EndScanLine();
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    if (mask && !mask->BeginScanLine()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        if (layerMask) layerMask->EndScanLine();
        bitmap->EndScanLine();
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    const std::int32_t* left = LineSpans.Left();
    const std::int32_t* right = LineSpans.Right();
    // Both columns are inclusive: left 3 and right 7 make a length of 5. Only rows wholly off the
    // image's sides are skipped here; DrawPenAt cuts those that overlap an edge.
    for (int y = std::max(rows.top, 0); y <= std::min(rows.bottom, H - 1); ++y)
        if (right[y] >= 0 && left[y] < W) DrawPenAt(left[y], y, right[y] - left[y] + 1, colour);
    if (layerMask) layerMask->EndScanLine();
    if (mask) mask->EndScanLine();
    bitmap->EndScanLine();
    if (rect)
        *rect = {std::min(x1, x2) - half, std::min(y1, y2) - half, std::max(x1, x2) + rest, std::max(y1, y2) + rest};
}

// Draws a single pen dot. It opens no scan on the bitmap itself, so with PenSpan8 or PenSpan24 as
// the writer the caller must already hold one, or nothing is painted.
void TMainImageForm::DrawPenDotted(int x, int y, int refX, int refY, COLORREF colour) {
    const TPen pen = CurrentPen();
    const int w = pen.width;
    const double r = w * 0.5;
    const int half = int(r), rest = w - half;
    if (iMainImage->Reflection && Reflection) {
        // A dot on the mirrored half goes to its mirror place, as a stroke does.
        const QPoint p = Reflection->MirrorPoint(Reflection->FoldToWorkingSide({x, y}));
        // The reference point takes the same path as the dot, since the square pen compares the
        // two below and they must be in the same coordinates.
        const QPoint ref = Reflection->MirrorPoint(Reflection->FoldToWorkingSide({refX, refY}));
        x = p.x(), y = p.y(), refX = ref.x(), refY = ref.y();
    }
    if (pen.square) {
        // The square extends right and down from (x, y), and the reference point decides whether
        // it is shifted back. With width 4, a dot at (20, 20) and a reference at (10, 30), both
        // shifts apply and it covers 18 to 21 each way.
        if (refY > y) y -= half;
        if (refX < x) x -= half;
        for (int row = y; row < y + w; ++row) DrawPenAt(x, row, w, colour);
        return;
    }
    TUnionBitmap* layerMask = iMainImage->CurrentMask;
    if (layerMask && !layerMask->BeginScanLine()) return;
    for (int i = -half; i < rest; ++i) {
        // Half the chord of the circle at row i. Since i never goes beyond r, the root's argument
        // is not negative. Width 5 gives row lengths 3, 4, 5, 4, 3; width 4 gives 0 for its first
        // row, which DrawPenAt drops.
        const double s = std::sqrt(r * r - double(i) * i);
        DrawPenAt(int(x - s), y + i, int(2.0 * s), colour);
    }
    if (layerMask) layerMask->EndScanLine();
}

// The writers do no clipping of their own and rely on this method for a span inside the image with
// a positive length.
void TMainImageForm::DrawPenAt(int x, int y, int length, COLORREF colour) {
    TUnionBitmap* bitmap = Bitmap();
    if (!bitmap) return;
    const int W = bitmap->Width, H = bitmap->Height;
    if (x >= W || y < 0 || y >= H) return;
    if (iMainImage->Reflection && Reflection) {
        const TRect& work = Reflection->WorkRect;
        if (x >= work.right || y < work.top || y >= work.bottom) return;
        // The left side is cut first, so that the right-hand test measures from the final x. With
        // a left edge of 100, x = 95 and length 20 become x = 100 and length 15.
        if (x < work.left) length -= work.left - x, x = work.left;
        if (x + length > work.right) length = work.right - x;
        if (length <= 0) return;
    } else {
        if (x < 0) length += x, x = 0;
        if (length <= 0) return;
    }
    if (x + length > W) length = W - x;
    if (length <= 0) return;
    // Until a writer has been set, as PenChange does, spans are silently dropped.
    if (OnPenSpan) OnPenSpan(x, y, length, colour);
}

// Paints a palette index into an 8-bit row. The image mask counts only in mask mode and protected
// colours only while Protect is on; with neither, the span is filled directly.
void TMainImageForm::PenSpan8(int x, int y, int length, COLORREF colour) {
    TUnionBitmap* bitmap = Bitmap();
    TUnionBitmap* layerMask = iMainImage->CurrentMask;
    TUnionBitmap* mask = MaskMode ? iMainImage->Mask.get() : nullptr;
    // In an 8-bit design the low byte of the colour is the palette index, not a red value.
    const std::uint8_t index = std::uint8_t(colour & 0xFF);
    if (!bitmap || bitmap->ScanNest() < 1) return;
    if (!mask && !Protect) {
        // The span is overwritten whole: nothing of it needs reading first.
        if (layerMask) layerMask->FillSpan(y, x, length, 0);
        bitmap->FillSpan(y, x, length, index);
        return;
    }
    TSpanRow image(bitmap, y, x, length), layer(layerMask, y, x, length);
    if (!image.row) return;
    std::uint8_t* row = image.At(x, 1);
    std::uint8_t* opaque = layer.row ? layer.At(x, 1) : nullptr;
    const TSpanRow maskRow(mask, y, x, length);
    const std::uint8_t* masked = maskRow.row ? maskRow.At(x, 1) : nullptr;
    // The table is indexed by the colour already in the pixel, not by the one being painted: with
    // index 12 protected, painting 5 over 12 leaves 12. Without Protect it stays all false.
    std::array<bool, 256> locked{};
    if (Protect)
        for (int i = 0; i < 256; ++i) locked[std::size_t(i)] = Palette->GetColorData(i).GetProtect();
    for (int i = 0; i < length; ++i) {
        if ((masked && masked[i] != 0) || locked[row[i]]) continue;
        row[i] = index;
        // The layer mask is cleared only where a pixel was really painted, so the two stay in
        // step.
        if (opaque) opaque[i] = 0;
    }
    layer.Put();
    image.Put();
}

// Like PenSpan8, but a pixel is also kept when its present colour has the selector number 0xFF.
// The test is per pixel, so there is no direct fill here.
void TMainImageForm::PenSpan8Selected(int x, int y, int length, COLORREF colour) {
    TUnionBitmap* bitmap = Bitmap();
    TUnionBitmap* layerMask = iMainImage->CurrentMask;
    TUnionBitmap* mask = MaskMode ? iMainImage->Mask.get() : nullptr;
    const TPenManagerServices* pens = PenManager();
    std::array<bool, 256> writable{};
    // Both conditions are gathered into one table before the loop. With no pen manager the
    // selector excludes nothing and protection alone decides.
    for (int i = 0; i < 256; ++i)
        writable[std::size_t(i)] = (!pens || pens->SelectorNumber(i) != 0xFF) &&
                                   !(Protect && Palette->GetColorData(i).GetProtect());
    TSpanRow image(bitmap, y, x, length), layer(layerMask, y, x, length);
    const TSpanRow maskRow(mask, y, x, length);
    if (!image.row) return;
    std::uint8_t* row = image.At(x, 1);
    std::uint8_t* opaque = layer.row ? layer.At(x, 1) : nullptr;
    const std::uint8_t* masked = maskRow.row ? maskRow.At(x, 1) : nullptr;
    for (int i = 0; i < length; ++i) {
        if ((masked && masked[i] != 0) || !writable[row[i]]) continue;
        row[i] = std::uint8_t(colour & 0xFF);
        if (opaque) opaque[i] = 0;
    }
    layer.Put();
    image.Put();
}

// The 24-bit counterpart of PenSpan8. Palette protection has no part here, and both masks hold one
// bit per pixel instead of one byte.
void TMainImageForm::PenSpan24(int x, int y, int length, COLORREF colour) {
    TUnionBitmap* bitmap = Bitmap();
    TUnionBitmap* mask = MaskMode ? iMainImage->Mask.get() : nullptr;
    if (!bitmap || bitmap->ScanNest() < 1) return;
    if (!mask) {
        if (TUnionBitmap* layerMask = iMainImage->CurrentMask) layerMask->FillSpan(y, x, length, 0);
        bitmap->FillSpan(y, x, length, colour);
        return;
    }
    TSpanRow opaque(iMainImage->CurrentMask, y, x, length);
    const TSpanRow masked(mask, y, x, length);
    TSpanRow image(bitmap, y, x, length);
    if (!image.row) return;
    std::uint8_t* row = image.At(x, 3);
    // COLORREF keeps red in its low byte while the row stores blue first: 0x0000FF is written as
    // the bytes 0, 0, 0xFF.
    const std::uint8_t red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
    for (int i = 0; i < length; ++i) {
        // The mask buffers start at column 0, so bits are addressed by x + i, whereas the image
        // pointer has already been moved to x.
        if (masked.row && BitSet(masked.row, x + i)) continue;
        std::uint8_t* p = row + 3 * i;
        p[0] = blue, p[1] = green, p[2] = red;
        if (opaque.row) ClearBit(opaque.row, x + i);
    }
    opaque.Put();
    image.Put();
}

// Ignores the stroke colour; the value comes from MaskFillValue, which PenChange sets, so one
// writer serves both painting and erasing.
void TMainImageForm::MaskSpan8(int x, int y, int length, COLORREF) {
    TUnionBitmap* mask = iMainImage->Mask.get();
    if (!mask) return;
    mask->FillSpan(y, x, length, MaskFillValue);
}

void TMainImageForm::MaskSpan24Set(int x, int y, int length, COLORREF) {
    if (TUnionBitmap* mask = iMainImage->Mask.get()) mask->FillSpan(y, x, length, 1);
}

void TMainImageForm::MaskSpan24Clear(int x, int y, int length, COLORREF) {
    if (TUnionBitmap* mask = iMainImage->Mask.get()) mask->FillSpan(y, x, length, 0);
}

// Picks the span writer from the colour depth, the tool and the pen's settings as they are at this
// moment. It has to run again after one of them changes, or strokes keep going to the former
// writer.
void TMainImageForm::PenChange() {
    const bool indexed = BitsPerPixel() == 8;
    TPenManagerServices* pens = PenManager();
    if (pens) pens->EnableColourControls(indexed);
    const int tool = ToolPalette() ? ToolPalette()->CurrentTool() : 0;
    const int kind = pens ? pens->PenKind() : 0;
    const bool erase = pens && pens->DeleteChecked();
    using namespace std::placeholders;
    // The writer and SpanWriterPaintsMask are set together so that the flag always matches the
    // target this method chose.
    const auto set = [this](void (TMainImageForm::*writer)(int, int, int, COLORREF)) {
        OnPenSpan = std::bind(writer, this, _1, _2, _3, _4);
        SpanWriterPaintsMask = writer == &TMainImageForm::MaskSpan8 || writer == &TMainImageForm::MaskSpan24Set ||
                               writer == &TMainImageForm::MaskSpan24Clear;
    };
    // An 8-bit mask uses one writer and tells painting from erasing by the fill value; a 24-bit
    // design has a separate writer for each.
    const auto maskPen = [&] {
        if (indexed) {
            set(&TMainImageForm::MaskSpan8);
            MaskFillValue = erase ? 0 : 0x0F;
        } else {
            set(erase ? &TMainImageForm::MaskSpan24Clear : &TMainImageForm::MaskSpan24Set);
            MaskFillValue = erase ? 0 : 0x80;
        }
    };
    // Only tool 0 consults the colour selection and switches the water pen control; the other
    // tools choose by mask pen and colour depth alone.
    if (tool == 0) {
        if (kind == 5) {
            maskPen();
        } else if (indexed) {
            // Pen kind 3 is not kept in an 8-bit design: the manager is told to go back to the
            // normal pen before the writer is chosen.
            if (kind == 3 && pens) pens->ChooseNormalPen();
            if (pens) pens->EnableWaterPen(false);
            set(pens && pens->ColorSelectOn() ? &TMainImageForm::PenSpan8Selected : &TMainImageForm::PenSpan8);
        } else {
            if (pens) pens->EnableWaterPen(true);
            set(&TMainImageForm::PenSpan24);
        }
    } else {
        // Any other tool that leaves its strokes to the pen paints where the
        // pen kind's undo step saves: the mask pen into the image mask.
        if (kind == 5)
            maskPen();
        else
            set(indexed ? &TMainImageForm::PenSpan8 : &TMainImageForm::PenSpan24);
    }
}
