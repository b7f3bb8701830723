// Set-up and the mappings between the reflection canvas and the image.
#include "tools/effects/core/Reflection.h"

#include <cmath>

#include "foundation/core/CallTrace.h"

#include <algorithm>

// Sets up the geometry of a mirror reflection and translates points and rectangles between its
// canvas and the image. Init has to run first: it derives the working rectangle and the canvas
// size, which the mappings read together with Mode and Side, and then copies the source pixels.
// MirrorPoint, MirrorRect and ImageOffset lead from the canvas to the image, while the other
// mappings stay in canvas coordinates. The mappings change nothing in the object, so after Init
// their order does not matter.
bool TReflection::Init(TUnionBitmap* image, TUnionBitmap* mask, const TRect& source, int mode, bool getImage,
                       int extensionSide, int side) {
    LOG_SCOPE("");
    Mode = mode;
    Side = side;
    SourceRect = source;
    const std::int32_t L = source.left, T = source.top, R = source.right, B = source.bottom;
    const std::int32_t w = R - L, h = B - T;
    if (getImage) {
        WorkWidth = w;
        WorkHeight = h;
        WorkRect = source;
        // The source stays whole and FullRect grows by one more source width: a source from 100 to
        // 150 becomes 100 to 200 with extension side 1 and 50 to 150 with 2.
        if (mode == 2) {
            if (extensionSide == 1) FullRect = {L, T, R + w, B};
            else if (extensionSide == 2) FullRect = {L - w, T, R, B};
            else FullRect.top = T, FullRect.bottom = B;
        } else if (mode == 1) {
            if (extensionSide == 0) FullRect = {L, T, R, B + h};
            else if (extensionSide == 3) FullRect = {L, T - h, R, B};
            else FullRect.left = L, FullRect.right = R;
        }
    } else if (mode == 2) {
        // Integer halving leaves an odd last column out: a source 101 wide gives WorkWidth 50 and
        // a FullRect 100 wide, so both halves keep the same size.
        WorkWidth = w / 2;
        WorkHeight = h;
        FullRect = {L, T, L + 2 * WorkWidth, B};
        WorkRect.top = T, WorkRect.bottom = T + h;
        if (side == 1) WorkRect.left = L, WorkRect.right = L + WorkWidth;
        else if (side == 2) WorkRect.left = L + WorkWidth, WorkRect.right = L + 2 * WorkWidth;
    } else if (mode == 1) {
        WorkWidth = w;
        WorkHeight = h / 2;
        FullRect = {L, T, R, T + 2 * WorkHeight};
        WorkRect.left = L, WorkRect.right = L + w;
        if (side == 0) WorkRect.top = T, WorkRect.bottom = T + WorkHeight;
        else if (side == 3) WorkRect.top = T + WorkHeight, WorkRect.bottom = T + 2 * WorkHeight;
    }
    CanvasWidth = Mode == 2 ? 2 * WorkWidth : WorkWidth;
    CanvasHeight = Mode == 2 ? WorkHeight : 2 * WorkHeight;

    Image = image;
    Mask = mask;
    SavedImage.reset();
    SavedMask.reset();
    // The geometry is already stored here, so a false return from this point on leaves the new
    // rectangles in place.
    if (!image) return false;
    // Palette must be settled before MakeLike is called below, since MakeLike chooses the depth by
    // whether Palette is set.
    if (image->BitsPerPixel == 8) {
        if (!Palette) Palette = std::make_unique<RGBQUAD[]>(256);
        image->GetColors(0, 256, Palette.get());
    } else {
        Palette.reset();
    }
    SavedImage = MakeLike(w, h, false);
    if (!SavedImage || !SavedImage->CopyFrom(*image, L, T, platform::SRCCOPY)) return false;
    if (mask) {
        SavedMask = MakeLike(w, h, true);
        if (!SavedMask || !SavedMask->CopyFrom(*mask, L, T, platform::SRCCOPY)) return false;
    }
    return true;
}

std::unique_ptr<TUnionBitmap> TReflection::MakeLike(std::int32_t w, std::int32_t h, bool mask) const {
    auto b = std::make_unique<TUnionBitmap>();
    // A palette means an 8-bit image, and its masks are then 8-bit as well; the mask flag decides
    // only when there is no palette.
    const int bits = Palette ? 8 : (mask ? 1 : 24);
    if (w <= 0 || h <= 0 || !b->Create(w, h, bits, Palette.get())) return nullptr;
    return b;
}

// With WorkRect.left 100 and WorkWidth 50 on side 1, x 30 gives 130 and x 60 gives -10, the
// distance past the axis negated. MirrorRect relies on that sign and amount.
QPoint TReflection::MirrorPoint(int x, int y) const {
    const std::int32_t W = WorkWidth, H = WorkHeight;
    const std::int32_t L = WorkRect.left, T = WorkRect.top;
    // Near side: the working part starts at canvas 0; far side: at the axis.
    const auto nearSide = [](int v, std::int32_t origin, std::int32_t size) { return v <= size ? origin + v : size - v; };
    // With the working part at 150 and a width of 50, x 60 gives 160 and x 40 gives -10.
    const auto farSide = [](int v, std::int32_t origin, std::int32_t size) { return v >= size ? origin + v - size : v - size; };
    if (Mode == 2 && Side == 1) return {nearSide(x, L, W), nearSide(y, T, H)};
    if (Mode == 2 && Side == 2) return {farSide(x, L, W), nearSide(y, T, H)};
    if (Mode == 1 && Side == 0) return {nearSide(x, L, W), nearSide(y, T, H)};
    if (Mode == 1 && Side == 3) return {nearSide(x, L, W), farSide(y, T, H)};
    return {-1, -1};
}

// For a right-hand working part at 150 with width 50 the x offset is 100, so canvas x 60 lands on
// 160, as in MirrorPoint.
QPoint TReflection::ImageOffset() const {
    // On the far side the working part starts at the axis, not at canvas 0.
    const bool farX = Mode == 2 && Side == 2, farY = Mode == 1 && Side == 3;
    return {WorkRect.left - (farX ? WorkWidth : 0), WorkRect.top - (farY ? WorkHeight : 0)};
}

// Applying it twice gives the starting point back: with WorkWidth 50, x 30 and 70 swap and 50
// stays.
QPoint TReflection::GetMirrorPoint(int x, int y) const {
    if (Mode == 2) return {2 * WorkWidth - x, y};
    if (Mode == 1) return {x, 2 * WorkHeight - y};
    return {x, y};
}

bool TReflection::OnMirrorSide(int x, int y) const {
    if (Mode == 2) return Side == 1 ? x > WorkWidth : x < WorkWidth;
    if (Mode == 1) return Side == 0 ? y > WorkHeight : y < WorkHeight;
    return false;
}

QPoint TReflection::AxisCrossing(QPoint a, QPoint b) const {
    // Along the segment to the axis line, rounded to the nearest pixel.
    const auto along = [](int from, int to, std::int64_t part, std::int64_t whole) {
        // A zero whole means the segment runs parallel to the axis, and dividing would fail. For
        // the axis at 50, (40, 10) to (60, 30) has part 10 of whole 20 and crosses at y 20.
        return whole == 0 ? from : from + int(std::llround(double(to - from) * double(part) / double(whole)));
    };
    if (Mode == 2) return {WorkWidth, along(a.y(), b.y(), WorkWidth - a.x(), b.x() - a.x())};
    if (Mode == 1) return {along(a.x(), b.x(), WorkHeight - a.y(), b.y() - a.y()), WorkHeight};
    return a;
}

// Only the edge facing the axis is cut; the outer edges pass through even beyond the canvas,
// unlike in ClampItemRect.
bool TReflection::ClipToWorkingSide(TRect& out, const TRect& r) const {
    const std::int32_t W = WorkWidth, H = WorkHeight;
    if (Mode == 2) {
        if (Side == 1) {
            if (r.left >= W) return false;
            out = {r.left, r.top, std::min(r.right, W), r.bottom};
        } else {
            if (r.right < W) return false;
            out = {std::max(r.left, W), r.top, r.right, r.bottom};
        }
    } else if (Mode == 1) {
        if (Side == 0) {
            if (r.top >= H) return false;
            out = {r.left, r.top, r.right, std::min(r.bottom, H)};
        } else {
            if (r.bottom < H) return false;
            out = {r.left, std::max(r.top, H), r.right, r.bottom};
        }
    }
    return true;
}

// Maps the two corners separately, then replaces coordinates that came out negative or too large
// with edges of WorkRect.
QPoint TReflection::MirrorRect(TRect& out, QPoint& offset, const TRect& r) const {
    const QPoint lt = MirrorPoint(r.left, r.top), rb = MirrorPoint(r.right, r.bottom);
    std::int32_t L = lt.x(), T = lt.y(), R = rb.x(), B = rb.y();
    offset = {0, 0};
    const bool vertical = Mode == 2;
    if (vertical || Side == 0) {
        if (L < 0) offset.setX(-L), L = WorkRect.left;
    }
    if (vertical && Side != 1) {
        if (R > WorkRect.right) R = WorkRect.right;
    } else if (R < 0 || R > WorkRect.right) {
        R = WorkRect.right;
    }
    if (T < 0) offset.setY(-T), T = WorkRect.top;
    if (B < 0 || B > WorkRect.bottom) B = WorkRect.bottom;
    // Replacing edges one at a time can leave them in the wrong order, so they are sorted.
    out = {std::min(L, R), std::min(T, B), std::max(L, R), std::max(T, B)};
    return offset;
}

// On side 1 with WorkWidth 50, a rectangle from 60 to 80 collapses to zero width at the axis.
void TReflection::ClampItemRect(TRect& out, const TRect& r) const {
    const std::int32_t W = WorkWidth, H = WorkHeight;
    out = r;
    if (Mode == 2 && Side == 1) {
        if (r.left > W) out.left = W;
        if (r.top < 0) out.top = 0;
        if (r.right > W) out.right = W;
        if (r.bottom > H) out.bottom = H;
    } else if (Mode == 2) {
        if (r.left <= W) out.left = W;
        if (r.top < 0) out.top = 0;
        if (r.right >= 2 * W) out.right = 2 * W;
        if (r.bottom >= H) out.bottom = H;
    } else if (Side == 0) {
        if (r.left < 0) out.left = 0;
        if (r.top < 0) out.top = 0;
        if (r.right > W) out.right = W;
        if (r.bottom > H) out.bottom = H;
    } else {
        if (r.left < 0) out.left = 0;
        if (r.top < H) out.top = H;
        if (r.right > W) out.right = W;
        if (r.bottom > 2 * H) out.bottom = 2 * H;
    }
}
