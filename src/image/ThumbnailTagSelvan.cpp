/*
 * Makes the preview of a raster bitmap, either as ink or scaled to fit. Scaling picks palette
 * indices pixel by pixel, while other depths are stretched through device contexts, with sampling
 * as the fallback.
 */
#include "image/ThumbnailTag.h"
#include "image/ThumbnailTagMake.h"

#include "foundation/core/CallTrace.h"

void MakeSelvanTag(TSelvanBitmap& source, TSelvanBitmap& tag, int mode, const TSelvanRect& rect)
{
    LOG_SCOPE("");
    if (mode == TAG_MODE_INK) {
        // Ink compares palette indices; at any other depth the tag is not even created.
        if (source.BitsPerPixel == 8) tagmake::DrawInk(source, tag, rect);
        return;
    }
    if (mode != TAG_MODE_STRETCH) return;
    if (!tagmake::PrepareTag(source, tag, false)) return;
    const tagmake::TTagScale t = tagmake::ComputeScale(rect);
    // The tag is already white, so an empty rectangle gives a blank preview.
    if (t.Empty()) return;
    // Indices are picked as every shrunken view of a design picks them.
    if (source.BitsPerPixel == 8) {
        tagmake::SampleNearest(source, tag, rect, t);
        return;
    }

    bool drawn = false;
    HDC tagDC = tag.GetDC();
    if (!tagDC) {
        tagmake::Report(tagmake::ERR_NO_DC, __LINE__);
        return;
    }
    if (auto sourceDC = source.CreateDC()) {
        tagDC->SetStretchBltMode(platform::COLORONCOLOR);
        drawn = tagDC->StretchBlt(0, 0, t.dw, t.dh, sourceDC.get(), rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, platform::SRCCOPY);
    }
    tag.ReleaseDC(tagDC);
    // Fills in only for a 24-bit source; at other depths the sampler returns without drawing.
    if (!drawn) tagmake::SampleNearest(source, tag, rect, t);
}
