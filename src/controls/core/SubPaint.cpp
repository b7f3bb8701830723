// The floating sub image drawn transparently over a view region: dc AND mask,
// a work bitmap gets NOT mask AND sub image, dc OR work bitmap.
#include "controls/core/LayerStack.h"
#include "controls/core/ScratchPixels.h"

#include "foundation/core/CallTrace.h"

#include <algorithm>

namespace {

// A work bitmap of dc's depth and colours.
struct TWork : TScratchBitmap {
    using TScratchBitmap::TScratchBitmap;
    bool Make(HDC like, std::int32_t w, std::int32_t h)
    {
        // Every depth other than 8 works in 24 bits, and TScratchBitmap::Make uses the palette
        // only at 8.
        const int bits = like->BitsPerPixel() == 8 ? 8 : 24;
        return TScratchBitmap::Make(w, h, bits, like->View().palette);
    }
};

// Offset of the sub image in the region and the part of it left of the region.
void AxisStart(std::int32_t regionStart, std::int32_t subStart, std::int32_t& offset, std::int32_t& cut)
{
    // With the region starting at 100, a sub image at 130 gives offset 30 and cut 0, while one at
    // 70 gives offset 0 and cut 30. At most one of the two is above zero.
    if (regionStart > subStart) {
        offset = 0;
        cut = regionStart - subStart;
    } else {
        offset = subStart - regionStart;
        cut = 0;
    }
}

} // namespace

// Where the mask has all bits set the view stays; where it is zero the sub image shows. The part
// to draw is clipped in image pixels and then scaled to control pixels. Three ways follow: a sub
// image laid out on the full canvas, one drawn at its own size, and one stretched by SubRatioX and
// SubRatioY.
void TLayerStack::SubPaint(HDC dc, const RGBQUAD*, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height)
{
    LOG_SCOPE("");
    TImageViewState& v = view_;
    if (!dc || !v.SubBitmap || !v.SubMask || !v.SubBitmap->IsCreated() || !v.SubMask->IsCreated()) return;
    const std::int32_t zi = v.ZoomIn, zo = v.ZoomOut;
    const std::int32_t canvasW = v.GetCanvasWidth(), canvasH = v.GetCanvasHeight();
    const TRect& sr = v.SubRect;
    std::int32_t offsetX, offsetY, offX, offY;
    AxisStart(x, sr.left, offsetX, offX);
    AxisStart(y, sr.top, offsetY, offY);
    // This mode drops or repeats pixels instead of averaging them; averaged mask values would mix
    // the bits of view and sub image along the edges.
    dc->SetStretchBltMode(platform::COLORONCOLOR);
    TUnionBitmap& mask = *v.SubMask;
    TUnionBitmap& image = *v.SubBitmap;

    if (v.SubFullCanvas) {
        const std::int32_t startX = std::max(x, sr.left), startY = std::max(y, sr.top);
        // The smallest of what is left of the sub rectangle, the region and the canvas. With x
        // 100, width 50, a sub rectangle from 120 to 200 and a canvas of 400, that is min(80, 30,
        // 280) = 30.
        const std::int32_t w = std::min({sr.right - startX, width - offsetX, canvasW - startX});
        const std::int32_t h = std::min({sr.bottom - startY, height - offsetY, canvasH - startY});
        if (w <= 0 || h <= 0) return;
        const std::int32_t cx = MulDivTrunc(offsetX, zi, zo), cy = MulDivTrunc(offsetY, zi, zo);
        // Scales both ends and subtracts, so the far edge is rounded from its own position. At 1:2
        // with offset 1 and w 3 this gives 2 - 0 = 2, where scaling 3 alone would give 1.
        const std::int32_t cw = MulDivTrunc(offsetX + w, zi, zo) - cx, ch = MulDivTrunc(offsetY + h, zi, zo) - cy;
        const std::int32_t sw = ShownBitmap->Width, sh = ShownBitmap->Height;
        TWork work(subScratch_);
        if (sw <= 0 || sh <= 0 || !work.Make(dc, sw, sh)) return;
        // The inverse zoom: a shown width of 800 pixels at 2:1 covers 400 image pixels.
        const std::int32_t partW = MulDivTrunc(sw, zo, zi), partH = MulDivTrunc(sh, zo, zi);
        // The work bitmap holds the whole shown view from Screen.ScreenX and Screen.ScreenY on, so
        // the part to copy has to be found in it by its control position.
        const std::int32_t wx = ImageToControl(startX, Screen.ScreenX, zi, zo);
        const std::int32_t wy = ImageToControl(startY, Screen.ScreenY, zi, zo);
        if (!mask.StretchBltToDC(work.dc.get(), 0, 0, sw, sh, Screen.ScreenX, Screen.ScreenY, partW, partH,
                                 platform::SRCCOPY))
            return;
        dc->BitBlt(cx, cy, cw, ch, work.dc.get(), wx, wy, platform::SRCAND);
        // The view has taken the mask by now, so the same bitmap can be inverted in place and
        // filled with the image.
        work.dc->PatBlt(0, 0, sw, sh, platform::DSTINVERT);
        if (!image.StretchBltToDC(work.dc.get(), 0, 0, sw, sh, Screen.ScreenX, Screen.ScreenY, partW, partH,
                                  platform::SRCAND))
            return;
        dc->BitBlt(cx, cy, cw, ch, work.dc.get(), wx, wy, platform::SRCPAINT);
        return;
    }

    const std::int32_t drawX = std::max(x, sr.left), drawY = std::max(y, sr.top);
    if (SubPaintType == sptNormal) {
        const std::int32_t w = std::min({image.Width - offX, width - offsetX, canvasW - drawX});
        const std::int32_t h = std::min({image.Height - offY, height - offsetY, canvasH - drawY});
        if (w <= 0 || h <= 0) return;
        const std::int32_t cx = MulDivTrunc(offsetX, zi, zo), cy = MulDivTrunc(offsetY, zi, zo);
        const std::int32_t cw = MulDivTrunc(w, zi, zo), ch = MulDivTrunc(h, zi, zo);
        // A thin part can vanish in a reduced view: 1 image pixel at 1:4 scales to 0.
        if (cw <= 0 || ch <= 0) return;
        if (!mask.StretchBltToDC(dc, cx, cy, cw, ch, offX, offY, w, h, platform::SRCAND)) return;
        TWork work(subScratch_);
        if (!work.Make(dc, cw, ch)) return;
        // Inverts the mask while copying it, so no separate inversion is needed before the image
        // goes in.
        if (!mask.StretchBltToDC(work.dc.get(), 0, 0, cw, ch, offX, offY, w, h, platform::NOTSRCCOPY) ||
            !image.StretchBltToDC(work.dc.get(), 0, 0, cw, ch, offX, offY, w, h, platform::SRCAND))
            return;
        dc->BitBlt(cx, cy, cw, ch, work.dc.get(), 0, 0, platform::SRCPAINT);
        return;
    }
    // The ratios are divisors below, so zero must not get past this point.
    if (SubPaintType != sptStretch || SubRatioX <= 0 || SubRatioY <= 0) return;
    const std::int32_t w =
        std::min({std::int32_t(image.Width * SubRatioX - offX), width - offsetX, canvasW - drawX});
    const std::int32_t h =
        std::min({std::int32_t(image.Height * SubRatioY - offY), height - offsetY, canvasH - drawY});
    if (w <= 0 || h <= 0) return;
    // Leads from canvas pixels back to the sub image's own: a cut of 30 at ratio 2 starts at
    // column 15. A part narrower than one source pixel, such as 3 at ratio 4, would give 0 and is
    // raised to 1.
    const std::int32_t sx = std::int32_t(offX / SubRatioX), sy = std::int32_t(offY / SubRatioY);
    const std::int32_t sw = std::max(1, std::int32_t(w / SubRatioX)), sh = std::max(1, std::int32_t(h / SubRatioY));
    const std::int32_t cx = MulDivTrunc(offsetX, zi, zo), cy = MulDivTrunc(offsetY, zi, zo);
    const std::int32_t cw = MulDivTrunc(w, zi, zo), ch = MulDivTrunc(h, zi, zo);
    if (cw <= 0 || ch <= 0) return;
    TWork work(subScratch_);
    if (zi > zo) {
        // Enlarged view: resample to image pixels first, then enlarge.
        if (!work.Make(dc, w, h)) return;
        if (!mask.StretchBltToDC(work.dc.get(), 0, 0, w, h, sx, sy, sw, sh, platform::SRCCOPY)) return;
        // The view needs the plain mask, so this must come before the inversion on the next line.
        dc->StretchBlt(cx, cy, cw, ch, work.dc.get(), 0, 0, w, h, platform::SRCAND);
        work.dc->PatBlt(0, 0, w, h, platform::DSTINVERT);
        if (!image.StretchBltToDC(work.dc.get(), 0, 0, w, h, sx, sy, sw, sh, platform::SRCAND)) return;
        dc->StretchBlt(cx, cy, cw, ch, work.dc.get(), 0, 0, w, h, platform::SRCPAINT);
        return;
    }
    // At 1:1 or reduced, mask and image go from source to control pixels in a single stretch with
    // the same rectangles, which keeps them aligned.
    if (!mask.StretchBltToDC(dc, cx, cy, cw, ch, sx, sy, sw, sh, platform::SRCAND)) return;
    if (!work.Make(dc, cw, ch)) return;
    if (!mask.StretchBltToDC(work.dc.get(), 0, 0, cw, ch, sx, sy, sw, sh, platform::NOTSRCCOPY) ||
        !image.StretchBltToDC(work.dc.get(), 0, 0, cw, ch, sx, sy, sw, sh, platform::SRCAND))
        return;
    dc->BitBlt(cx, cy, cw, ch, work.dc.get(), 0, 0, platform::SRCPAINT);
}
