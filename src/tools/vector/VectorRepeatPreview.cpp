/*
 * Draws the floating picture of a vector repeat: one block of the repeated objects is rendered
 * once, then laid at each place the repeat reports. Build must succeed before Show has anything to
 * lay; it keeps the block's pixels and a flag for each pixel the shapes cover. Show composes those
 * into one bitmap and mask and hands both to the window's image view as its sub image, leaving the
 * design's own pixels alone. Hide switches that sub image off.
 */
#include "tools/vector/VectorRepeatPreview.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "tools/vector/core/VectorRepeat.h"
#include "vector/core/edit/VecDraw.h"

#include <algorithm>
#include <memory>

namespace {

// `objects` drawn into every tile of `target`, whose top-left is image point `origin`.
void Render(TVecDraw& engine, TUnionBitmap& target, QPoint origin, const std::vector<TVecData*>& objects, bool mask) {
    // Each tile has its own drawing context, so the origin is moved by the tile's corner: with
    // `origin` at (100, 50), a tile starting at (256, 0) is drawn from image point (356, 50).
    for (int t = 0; t < target.TilesAcross() * target.TilesDown(); ++t) {
        const TTileRect& r = target.TileRect(t);
        HDC dc = target.GetTileDC(t);
        if (dc) engine.Rendering.ConvertObjectsToBitmap(*dc, origin.x() + r.left, origin.y() + r.top, objects, mask);
        target.ReleaseTileDC(dc, t);
    }
}

} // namespace

// False can come after some members have been changed, so the caller must discard the object then,
// as VectorRepeatMouseMove does.
bool TVectorRepeatPreview::Build(TVecDraw& engine, const TVectorRepeat& repeat, TMainImageForm& window) {
    TUnionBitmap* layer = window.Bitmap();
    // A step spans the block and the gap after it; a step of 130 with a gap of 30 gives a block
    // 100 wide. The gap itself is never rendered.
    width_ = repeat.StepX() - repeat.GapX;
    height_ = repeat.StepY() - repeat.GapY;
    if (!layer || width_ <= 0 || height_ <= 0) return false;
    const bool eight = layer->BitsPerPixel == 8;
    bytes_ = eight ? 1 : 3;
    platform::RGBQUAD table[256] = {};
    if (eight && window.Palette) window.Palette->GetRGBQuads(table, 256);
    TUnionBitmap colour, shape;
    if (!colour.Create(width_, height_, eight ? 8 : 24, eight ? table : nullptr) ||
        !shape.Create(width_, height_, 24, nullptr))
        return false;
    // Coverage comes from a second rendering on white, not from the colours: a pixel counts as
    // covered once any of its three channels is no longer 0xFF.
    shape.FillRect(0xFFFFFF, 0, 0, width_, height_);
    const QPoint corner(repeat.UnitRect.left, repeat.UnitRect.top);
    Render(engine, colour, corner, repeat.SourceList, false);
    Render(engine, shape, corner, repeat.SourceList, true);
    const TTileRect all{0, 0, width_, height_};
    pixels_.assign(std::size_t(width_) * height_ * bytes_, 0);
    std::vector<std::uint8_t> shapeRows(std::size_t(width_) * height_ * 3);
    if (!colour.ReadRowSegment(pixels_.data(), width_ * bytes_, all) ||
        !shape.ReadRowSegment(shapeRows.data(), width_ * 3, all))
        return false;
    opaque_.assign(std::size_t(width_) * height_, false);
    for (std::size_t i = 0; i < opaque_.size(); ++i)
        opaque_[i] = shapeRows[3 * i] != 0xFF || shapeRows[3 * i + 1] != 0xFF || shapeRows[3 * i + 2] != 0xFF;
    return true;
}

void TVectorRepeatPreview::Show(const TVectorRepeat& repeat, TMainImageForm& window) const {
    TSvLayerImage* view = window.iMainImage;
    TUnionBitmap* layer = window.Bitmap();
    if (!view || !layer || pixels_.empty()) return;
    // The places, cut to the area when the copies are cut there, inside the image.
    QRect bounds(0, 0, layer->Width, layer->Height);
    // TRect ends one past the last pixel while this QRect constructor takes the last pixel itself,
    // hence the -1: an Area.right of 300 ends at column 299.
    if (repeat.Cutting())
        bounds &= QRect(QPoint(repeat.Area.left, repeat.Area.top), QPoint(repeat.Area.right - 1, repeat.Area.bottom - 1));
    const QPoint corner(repeat.UnitRect.left, repeat.UnitRect.top);
    const std::vector<QPoint> places = repeat.Placements();
    QRect covered;
    // The bitmap spans the box around all visible places. A place wholly outside the bounds adds
    // an empty rectangle, which does not widen it.
    for (const QPoint& d : places) covered |= QRect(corner + d, QSize(width_, height_)) & bounds;
    shown_ = covered;
    if (covered.isEmpty()) {
        Hide(window);
        return;
    }
    const int w = covered.width(), h = covered.height();
    std::vector<std::uint8_t> rows(std::size_t(w) * h * bytes_, 0), mask(std::size_t(w) * h, 0xFF);
    // Each place's block rows copied where the block's shapes cover.
    for (const QPoint& d : places) {
        // `full` is kept beside the clipped `tile` because block pixels are counted from the
        // unclipped corner: with full.left() at -20, image column 0 takes block column 20.
        const QRect full(corner + d, QSize(width_, height_));
        const QRect tile = full & bounds;
        if (tile.isEmpty()) continue;
        for (int y = tile.top(); y <= tile.bottom(); ++y) {
            const std::size_t src = std::size_t(y - full.top()) * width_;
            const std::size_t dst = std::size_t(y - covered.top()) * w;
            for (int x = tile.left(); x <= tile.right(); ++x) {
                const std::size_t s = src + std::size_t(x - full.left()), t = dst + std::size_t(x - covered.left());
                // Uncovered pixels are skipped, so where places overlap, an earlier copy shows
                // through the holes of a later one.
                if (!opaque_[s]) continue;
                mask[t] = 0;
                std::copy_n(pixels_.begin() + std::ptrdiff_t(s * bytes_), bytes_, rows.begin() + std::ptrdiff_t(t * bytes_));
            }
        }
    }
    platform::RGBQUAD table[256] = {}, greys[256] = {};
    if (bytes_ == 1 && window.Palette) window.Palette->GetRGBQuads(table, 256);
    // The mask shows black (0) where the copies cover and white (255) where the design shows.
    for (int i = 0; i < 256; ++i) greys[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0};
    auto sub = std::make_unique<TUnionBitmap>();
    auto subMask = std::make_unique<TUnionBitmap>();
    if (!sub->Create(w, h, bytes_ == 1 ? 8 : 24, bytes_ == 1 ? table : nullptr) || !subMask->Create(w, h, 8, greys))
        return;
    const TTileRect all{0, 0, w, h};
    // Both bitmaps are complete before the view is touched, so a failure up to here leaves the
    // previous sub image in place.
    if (!sub->WriteRowSegment(rows.data(), w * bytes_, all) || !subMask->WriteRowSegment(mask.data(), w, all)) return;
    view->SetSubEnabled(true);
    view->SubBitmap = std::move(sub);
    view->SubMask = std::move(subMask);
    // Back to an exclusive end: columns 50 to 449 become left 50, right 450.
    view->SubRect = TRect{covered.left(), covered.top(), covered.right() + 1, covered.bottom() + 1};
    view->SetSubVisible(true);
    view->Repaint();
}

// Needs no preview object, so ExitVectorRepeat can call it after freeing its own. The view's
// bitmaps are not released here, only switched off.
void TVectorRepeatPreview::Hide(TMainImageForm& window) {
    if (!window.iMainImage) return;
    window.iMainImage->SetSubEnabled(false);
    window.iMainImage->SetSubVisible(false);
    window.iMainImage->Repaint();
}
