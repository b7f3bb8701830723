#include "image/ThumbnailTag.h"
#include "image/ThumbnailTagMake.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"

namespace {

// Stretch mode; with fallback the tag is sampled pixel by pixel when the
// drawing fails.
void MakeStretched(TUnionBitmap& source, TSelvanBitmap& tag, const TSelvanRect& rect, bool fallback)
{
    if (!tagmake::PrepareTag(source, tag, false)) return;
    const tagmake::TTagScale t = tagmake::ComputeScale(rect);
    if (t.Empty()) return;
    // A reduced full-colour design is averaged: a stretch samples one pixel per tag pixel.
    if (source.BitsPerPixel == 24 && t.s < 1.0 && tagmake::AverageArea(source, tag, rect, t)) return;
    // Indices cannot be averaged: they are picked as every shrunken view picks them.
    if (source.BitsPerPixel == 8) {
        tagmake::SampleNearest(source, tag, rect, t);
        return;
    }
    HDC tagDC = tag.GetDC();
    if (!tagDC) {
        tagmake::Report(tagmake::ERR_NO_DC, __LINE__);
        return;
    }
    tagDC->SetStretchBltMode(platform::COLORONCOLOR);
    const bool drawn = source.StretchBltOnceToDC(tagDC, 0, 0, t.dw, t.dh, rect.left, rect.top, rect.right - rect.left,
                                                 rect.bottom - rect.top, platform::SRCCOPY);
    tag.ReleaseDC(tagDC);
    if (!drawn && fallback) tagmake::SampleNearest(source, tag, rect, t);
}

} // namespace

void MakeSelvanTag(TUnionBitmap& source, TSelvanBitmap& tag, const TSelvanRect& rect)
{
    LOG_SCOPE("");
    MakeStretched(source, tag, rect, true);
}

void MakeSelvanTag(TUnionBitmap& source, TSelvanBitmap& tag, int mode, const TSelvanRect& rect)
{
    LOG_SCOPE("");
    if (mode == TAG_MODE_STRETCH) MakeStretched(source, tag, rect, false);
    else if (mode == TAG_MODE_INK && source.BitsPerPixel == 8) tagmake::DrawInk(source, tag, rect);
}
