// Rendering the layer stack without the window: the view bitmaps, the layer
// composition of a view region, and the reduced full view of the navigator.
#include "controls/core/LayerStack.h"

#include "controls/core/TileCompositor.h"
#include "foundation/core/CallTrace.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <span>

namespace {

// A copy of a view bitmap to draw the owner's objects on.
struct TTempCopy {
    TSelvanBitmap bitmap;
    std::unique_ptr<platform::TDeviceContext> dc;
    bool Make(TSelvanBitmap& source)
    {
        if (!bitmap.Assign(source, platform::SRCCOPY)) return false;
        dc = bitmap.CreateDC();
        return dc != nullptr;
    }
};

// Full-colour canvases up to this many pixels are reduced for the full view
// from every one of their pixels, so that a one-pixel stroke stays whole;
// larger ones are sampled from the reduced levels, since reading each of
// their pixels would hold up the window.
constexpr std::int64_t kWholeFullViewPixels = std::int64_t(4096) * 4096;

bool ReducesFromEveryPixel(const platform::TPixelBufferView& target, std::int32_t width, std::int32_t height)
{
    return target.bitsPerPixel == 24 && target.width <= width && target.height <= height &&
           (target.width < width || target.height < height) &&
           std::int64_t(width) * height <= kWholeFullViewPixels;
}

// Source pixels [i * n / m, (i + 1) * n / m) stand for target pixel i of m.
std::int32_t BoxStart(std::int32_t i, std::int32_t n, std::int32_t m) { return std::int32_t(std::int64_t(i) * n / m); }

// Target row `out` (w pixels) from the band's rows [r0, r1) of `width`
// pixels: each pixel the one of its box farthest from the box's mean, so a
// thin stroke through a box shows in its own colour instead of being skipped
// or paled, and every pixel keeps a colour of the design.
void ReduceRow(const platform::TPixelBufferView& band, std::int32_t r0, std::int32_t r1, std::int32_t width,
               std::uint8_t* out, std::int32_t w)
{
    for (std::int32_t i = 0; i < w; ++i) {
        const std::int32_t c0 = BoxStart(i, width, w), c1 = std::max(BoxStart(i + 1, width, w), c0 + 1);
        std::int64_t sum[3] = {};
        for (std::int32_t r = r0; r < r1; ++r) {
            const std::uint8_t* p = band.Row(r) + std::size_t(c0) * 3;
            for (std::int32_t c = c0; c < c1; ++c, p += 3)
                for (int b = 0; b < 3; ++b) sum[b] += p[b];
        }
        const std::int64_t n = std::int64_t(r1 - r0) * (c1 - c0);
        const int mean[3] = {int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)};
        const std::uint8_t* best = band.Row(r0) + std::size_t(c0) * 3;
        int farthest = -1;
        for (std::int32_t r = r0; r < r1; ++r) {
            const std::uint8_t* p = band.Row(r) + std::size_t(c0) * 3;
            for (std::int32_t c = c0; c < c1; ++c, p += 3) {
                const int d = std::abs(p[0] - mean[0]) + std::abs(p[1] - mean[1]) + std::abs(p[2] - mean[2]);
                if (d > farthest) farthest = d, best = p;
            }
        }
        std::copy(best, best + 3, out + std::size_t(i) * 3);
    }
}

// The steps' whole canvas (width x height) reduced into w x h of `target`:
// composed at full size a band of target rows at a time.
bool ComposeFromEveryPixel(const platform::TPixelBufferView& target, std::span<const TComposeStep> steps,
                           std::int32_t width, std::int32_t height, std::int32_t w, std::int32_t h)
{
    constexpr std::int32_t kBandRows = 16;
    TSelvanBitmap band;
    for (std::int32_t top = 0; top < h; top += kBandRows) {
        const std::int32_t bottom = std::min(h, top + kBandRows);
        const std::int32_t from = BoxStart(top, height, h), rows = BoxStart(bottom, height, h) - from;
        // Short of memory for a band, the full view is sampled from the levels.
        try {
            if (!band.Create(width, rows, 24, nullptr)) return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
        auto source = band.CreateDC();
        if (!source || !ComposeStepsScaled(source->View(), steps, 0, from, width, rows, width, rows)) return false;
        for (std::int32_t k = top; k < bottom; ++k)
            ReduceRow(source->View(), BoxStart(k, height, h) - from, BoxStart(k + 1, height, h) - from, width,
                      target.Row(k), w);
    }
    return true;
}

} // namespace

void TLayerStack::bmScreenResize(std::int32_t width, std::int32_t height)
{
    LOG_SCOPE("");
    if (!CurrentBitmap) return;
    const bool indexed = CurrentBitmap->BitsPerPixel == 8;
    for (TSelvanBitmap* b : {ShownBitmap.get(), RenderBitmap.get(), ModifyBitmap.get()})
        if (!b->Create(std::max(1, width), std::max(1, height), indexed ? 8 : 24,
                       indexed ? ColorTable.data() : nullptr))
            return;
}

namespace {

// One painter step of a view region: the tile compositor, or the bitmap's own
// device-context painters where the depths do not pair.
bool PaintPlain(HDC dc, TUnionBitmap& b, const TScreenView& s, TUnionBitmap* reference, bool rebuild)
{
    if (ComposeTilesScaled(dc->View(), b, nullptr, s.PositionX, s.PositionY, s.ImageWidth, s.ImageHeight,
                           s.ViewWidth, s.ViewHeight))
        return true;
    return b.PaintRect(dc, s.ViewWidth, s.ViewHeight, s.PositionX, s.PositionY, s.ImageWidth, s.ImageHeight, true,
                       reference, rebuild) >= 0;
}

bool PaintMasked(HDC dc, TUnionBitmap& b, TUnionBitmap& mask, const TScreenView& s, TUnionBitmap* reference,
                 bool rebuild)
{
    if (ComposeTilesScaled(dc->View(), b, &mask, s.PositionX, s.PositionY, s.ImageWidth, s.ImageHeight,
                           s.ViewWidth, s.ViewHeight))
        return true;
    return b.PaintRectEx(dc, s.ViewWidth, s.ViewHeight, s.PositionX, s.PositionY, s.ImageWidth, s.ImageHeight, true,
                         reference, rebuild, &mask, &b) >= 0;
}

} // namespace

bool TLayerStack::ComposeViewLower(HDC dc)
{
    const TScreenView& s = Screen;
    if (!dc || !CurrentBitmap) return false;
    if (s.ImageWidth <= 0 || s.ImageHeight <= 0) return true;
    if (BeforeBitmap) {
        if (!PaintPlain(dc, *BeforeBitmap, s, CurrentBitmap, Rescale)) return false;
        if (CurrentVisible && CurrentMask && !PaintMasked(dc, *CurrentBitmap, *CurrentMask, s, CurrentBitmap, Rescale))
            return false;
    } else if (CurrentVisible) {
        if (!PaintPlain(dc, *CurrentBitmap, s, CurrentBitmap, Rescale)) return false;
    } else if (!AfterBitmap) {
        dc->PatBlt(0, 0, s.ViewWidth, s.ViewHeight, platform::WHITENESS);
    }
    return true;
}

bool TLayerStack::ViewSteps(std::vector<TComposeStep>& steps) const
{
    steps.clear();
    if (BeforeBitmap) {
        steps.push_back({BeforeBitmap, nullptr});
        if (CurrentVisible && CurrentMask) steps.push_back({CurrentBitmap, CurrentMask});
    } else if (CurrentVisible) {
        steps.push_back({CurrentBitmap, nullptr});
    } else if (!AfterBitmap) {
        return false;  // a white view
    }
    if (AfterBitmap) {
        if (!BeforeBitmap && !CurrentVisible)
            steps.push_back({AfterBitmap, nullptr});
        else if (AfterMask)
            steps.push_back({AfterBitmap, AfterMask});
    }
    return !steps.empty();
}

bool TLayerStack::ComposeViewThrough(HDC dc, TViewComposite* kept, const TComposeBands& bands)
{
    const TScreenView& s = Screen;
    if (!dc || !CurrentBitmap) return false;
    if (s.ImageWidth <= 0 || s.ImageHeight <= 0) return true;
    std::vector<TComposeStep> steps;
    if (ViewSteps(steps) && ComposeStepsPair(dc->View(), steps)) {
        if (kept)
            return kept->Compose(dc->View(), steps, s.PositionX, s.PositionY, s.ImageWidth, s.ImageHeight,
                                 s.ViewWidth, s.ViewHeight, bands);
        return ComposeStepsScaled(dc->View(), steps, s.PositionX, s.PositionY, s.ImageWidth, s.ImageHeight,
                                  s.ViewWidth, s.ViewHeight, bands);
    }
    return ComposeViewLower(dc) && ComposeViewUpper(dc);
}

bool TLayerStack::ComposeView(HDC dc) { return ComposeViewThrough(dc, nullptr); }

bool TLayerStack::ComposeWholeView(HDC dc, const TComposeBands& bands)
{
    return ComposeViewThrough(dc, &viewComposite_, bands);
}

bool TLayerStack::ComposeViewUpper(HDC dc)
{
    const TScreenView& s = Screen;
    if (!dc || !AfterBitmap) return dc != nullptr;
    if (s.ImageWidth <= 0 || s.ImageHeight <= 0) return true;
    if (!BeforeBitmap && !CurrentVisible) return PaintPlain(dc, *AfterBitmap, s, CurrentBitmap, Rescale);
    if (!AfterMask) return true;
    return PaintMasked(dc, *AfterBitmap, *AfterMask, s, CurrentBitmap, Rescale);
}

void TLayerStack::InitbmFullView(std::int32_t zoomIn, std::int32_t zoomOut, COLORREF color, const RGBQUAD* colors)
{
    LOG_SCOPE("");
    fullViewStamp_.Forget();
    FullViewBitmap->Free();
    if (zoomIn <= 0 || zoomOut <= 0) return;
    const std::int32_t w = MulDivTrunc(view_.GetCanvasWidth(), zoomIn, zoomOut);
    const std::int32_t h = MulDivTrunc(view_.GetCanvasHeight(), zoomIn, zoomOut);
    if (w <= 0 || h <= 0) return;
    const bool indexed = CurrentBitmap && CurrentBitmap->BitsPerPixel == 8;
    if (!FullViewBitmap->Create(w, h, indexed ? 8 : 24, indexed ? colors : nullptr)) return;
    FullViewBitmap->FillColor(color, 0, 0, w, h);
}

bool TLayerStack::RenderFullView(bool rebuild, bool line, int& last)
{
    const std::int32_t w = FullViewBitmap->Width, h = FullViewBitmap->Height;
    // The mirror drawing: its canvas, as the view shows it (the working part
    // and its mirror), reduced.
    if (view_.Reflection && view_.OnReflectionFullViewPaint && view_.GetCanvasWidth() > 0) {
        fullViewStamp_.Forget();
        view_.OnReflectionFullViewPaint(view_.ReflectionRange, FullViewBitmap.get(), 0, 0,
                                        double(w) / view_.GetCanvasWidth());
        last = 1;
        return true;
    }
    auto dc = FullViewBitmap->CreateDC();
    if (!dc) return false;
    // The whole canvas reduced to the full view, like a view region.
    TScreenView whole;
    whole.PositionX = whole.PositionY = 0;
    whole.ImageWidth = CurrentBitmap->Width;
    whole.ImageHeight = CurrentBitmap->Height;
    whole.ViewWidth = w;
    whole.ViewHeight = h;
    // The tile compositor, or the bitmap's own reduced painter where the
    // depths do not pair; the whole bitmap is drawn each time, since the
    // layers above are laid over it again.
    auto plain = [&](TUnionBitmap* b) {
        last = 1;
        if (ComposeTilesScaled(dc->View(), *b, nullptr, 0, 0, whole.ImageWidth, whole.ImageHeight, w, h)) return true;
        return b->UpdateFullView(dc.get(), w, h, CurrentBitmap, true) >= 0;
    };
    auto masked = [&](TUnionBitmap* b, TUnionBitmap* mask) {
        last = 1;
        return PaintMasked(dc.get(), *b, *mask, whole, CurrentBitmap, rebuild);
    };
    std::vector<TComposeStep> steps;
    if (ViewSteps(steps) && ComposeStepsPair(dc->View(), steps)) {
        last = 1;
        // Drawn again only when the layers changed since it was drawn.
        const bool everyPixel = ReducesFromEveryPixel(dc->View(), whole.ImageWidth, whole.ImageHeight);
        const int level = everyPixel ? 0 : TUnionBitmap::ChooseLevel(double(w) / whole.ImageWidth, double(h) / whole.ImageHeight);
        if (fullViewStamp_.Holds(steps, level, w, h)) return true;
        fullViewStamp_.Forget();
        const bool reduced = everyPixel && ComposeFromEveryPixel(dc->View(), steps, whole.ImageWidth, whole.ImageHeight, w, h);
        if (!reduced && !ComposeStepsScaled(dc->View(), steps, 0, 0, whole.ImageWidth, whole.ImageHeight, w, h))
            return false;
        fullViewStamp_.Remember(steps, level, w, h);
        return true;
    }
    fullViewStamp_.Forget();
    if (BeforeBitmap) {
        if (!plain(BeforeBitmap)) return false;
        if (CurrentVisible && CurrentMask && !masked(CurrentBitmap, CurrentMask)) return false;
    } else if (CurrentVisible) {
        if (!plain(CurrentBitmap)) return false;
    } else if (!AfterBitmap) {
        dc->PatBlt(0, 0, w, h, platform::WHITENESS);
    }
    if (AfterBitmap) {
        if (!BeforeBitmap && !CurrentVisible) {
            if (!plain(AfterBitmap)) return false;
        } else if (AfterMask && !masked(AfterBitmap, AfterMask)) {
            return false;
        }
    }
    (void)line;
    return true;
}

int TLayerStack::FullViewUpdate(bool rebuild)
{
    LOG_SCOPE("");
    if (!FullViewBitmap->IsAllocated() || !CurrentBitmap || !CurrentBitmap->IsCreated()) return -1;
    int last = 0;
    if (!RenderFullView(rebuild, false, last)) return -1;
    if (last != 0)
        if (TSvLayer* layer = CurrentLayer()) layer->PaintLayerStretched(ColorTable.data(), rebuild, TRect{});
    return last;
}

int TLayerStack::FullViewLineUpdate(int line)
{
    LOG_SCOPE("");
    if (!FullViewBitmap->IsAllocated() || !CurrentBitmap || !CurrentBitmap->IsCreated()) return -1;
    int last = 0;
    if (!RenderFullView(false, true, last)) return -1;
    return last;
}

void TLayerStack::FullViewPaint(HDC dc, int, int)
{
    LOG_SCOPE("");
    if (!dc || FullViewBitmap->Width <= 0 || FullViewBitmap->Height <= 0 || !FullViewBitmap->IsAllocated()) return;
    if (CurrentBitmap && CurrentBitmap->IsCreated()) FullViewUpdate(false);
    const std::int32_t w = FullViewBitmap->Width, h = FullViewBitmap->Height;
    if (!view_.OnPaintVector) {
        auto source = FullViewBitmap->CreateDC();
        if (source) dc->BitBlt(0, 0, w, h, source.get(), 0, 0, platform::SRCCOPY);
        return;
    }
    TTempCopy temp;
    if (!temp.Make(*FullViewBitmap)) return;
    view_.OnPaintVector(temp.dc.get(), -1, -1, w, h);
    dc->BitBlt(0, 0, w, h, temp.dc.get(), 0, 0, platform::SRCCOPY);
}

void TLayerStack::FullViewUpdateRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    LOG_SCOPE("");
    const std::int32_t cw = view_.GetCanvasWidth(), ch = view_.GetCanvasHeight();
    if (!FullViewBitmap->IsAllocated() || cw <= 0 || ch <= 0) return;
    const std::int32_t fvw = FullViewBitmap->Width, fvh = FullViewBitmap->Height;
    const std::int32_t fx = MulDivTrunc(fvw, x, cw), fy = MulDivTrunc(fvh, y, ch);
    const std::int32_t fw = MulDivTrunc(std::int64_t(x) + width, fvw, cw) - fx + 1;
    const std::int32_t fh = MulDivTrunc(std::int64_t(y) + height, fvh, ch) - fy + 1;
    FullViewUpdate(false);
    TTempCopy temp;
    if (!temp.Make(*FullViewBitmap)) return;
    if (view_.OnPaintVector) view_.OnPaintVector(temp.dc.get(), -fx - 1, -fy - 1, fw, fh);
    if (view_.OnFullViewRectPaint) view_.OnFullViewRectPaint(temp.dc.get(), fx, fy, fw, fh);
}

void TLayerStack::FbmFullViewUdate(HDC source, std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height, std::int32_t sourceWidth, std::int32_t sourceHeight)
{
    LOG_SCOPE("");
    const std::int32_t cw = view_.GetCanvasWidth(), ch = view_.GetCanvasHeight();
    if (!source || !FullViewBitmap->IsAllocated() || cw <= 0 || ch <= 0) return;
    const std::int32_t fvw = FullViewBitmap->Width, fvh = FullViewBitmap->Height;
    const std::int32_t fx = MulDivTrunc(fvw, x, cw), fy = MulDivTrunc(fvh, y, ch);
    const std::int32_t fw = MulDivTrunc(fvw, width, cw), fh = MulDivTrunc(fvh, height, ch);
    fullViewStamp_.Forget();
    {
        auto dc = FullViewBitmap->CreateDC();
        if (!dc) return;
        dc->SetStretchBltMode(FullViewBitmap->BitsPerPixel == 24 ? platform::HALFTONE : platform::COLORONCOLOR);
        dc->StretchBlt(fx, fy, fw, fh, source, 0, 0, sourceWidth, sourceHeight, platform::SRCCOPY);
    }
    TTempCopy temp;
    if (!temp.Make(*FullViewBitmap)) return;
    if (view_.OnPaintVector) view_.OnPaintVector(temp.dc.get(), -1, -1, fvw, fvh);
    if (view_.OnFullViewRectPaint) view_.OnFullViewRectPaint(temp.dc.get(), fx, fy, fw, fh);
}
