/*
 * Gives tools row-by-row access to the selected pixels of a design and to the bitmaps of a
 * floating window. A reader is opened with startScanLine, each row is fetched with getScanLine
 * before its pixels are tested or changed, putScanLine writes the row back, and stopScanLine
 * closes the bitmaps. Window coordinates are turned into image coordinates by adding the window's
 * left and top, and into mask coordinates through the work area's bounds. For walks that cross
 * many rows, a column buffer keeps one 64-pixel strip per window row and is refilled on a miss.
 */
#include "tools/workarea/core/WorkAreaItr.h"

#include "image/MaskRuns.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "tools/workarea/core/WorkArea.h"

#include <algorithm>
#include <cmath>
#include <new>

// ---- column buffer -------------------------------------------------------------

VerticalBuffer::VerticalBuffer(int rows, int bitsPerPixel)
    : bytesPerPixel_(std::max(1, bitsPerPixel / 8)), rows_(std::max(0, rows)) {
    // A buffer that cannot be had leaves the buffer empty: isInBuffer then
    // answers false and the reader takes its pixels from the image row.
    const std::int64_t bytes = std::int64_t(rows_) * kStrip * bytesPerPixel_;
    // The size was worked out in 64 bits, so the limit is tested before any cast. At 3 bytes a
    // pixel a row takes 192 bytes, so 5,592,405 rows still fit.
    if (bytes > kMaxBytes) return;
    try {
        block_.resize(std::size_t(rows_) * kStrip * std::size_t(bytesPerPixel_));
        // No x >= 0 gives strip number -1, so a fresh slot can't pass for a loaded one.
        strip_.assign(std::size_t(rows_), -1);
    } catch (const std::bad_alloc&) {
        // The pixel block may already be allocated when the strip list fails. Usable looks at the
        // block alone, so it must be emptied too.
        block_.clear();
        block_.shrink_to_fit();
        strip_.clear();
    } catch (const std::length_error&) {
        block_.clear();
        strip_.clear();
    }
}

bool VerticalBuffer::isInBuffer(int x, int y) const {
    // A row holds one strip at a time, known by its number: column 130 is a hit only while strip 2
    // (columns 128 to 191) is loaded.
    return Usable() && y >= 0 && y < rows_ && x >= 0 && strip_[std::size_t(y)] == x / kStrip;
}

void VerticalBuffer::insertBuffer(const std::uint8_t* source, int x0, int n, int y) {
    if (!Usable() || y < 0 || y >= rows_ || n < 1) return;
    n = std::min(n, kStrip);
    std::uint8_t* slot = getPixel(0, y);
    const std::size_t bpp = std::size_t(bytesPerPixel_);
    std::copy_n(source, std::size_t(n) * bpp, slot);
    for (int i = n; i < kStrip; ++i) std::copy_n(slot + std::size_t(n - 1) * bpp, bpp, slot + std::size_t(i) * bpp);
    strip_[std::size_t(y)] = x0 / kStrip;
}

std::uint8_t* VerticalBuffer::getPixel(int x, int y) {
    // Has no range check: callers pass x from 0 to 63 and a row they have tested first.
    return block_.data() + (std::size_t(y) * kStrip + std::size_t(x)) * std::size_t(bytesPerPixel_);
}

// ---- work-area iterator -----------------------------------------------------------

WAItr::WAItr(TUnionBitmap* image, TUnionBitmap* layerMask, TSvWorkArea* workArea, const MCWindow* window)
    : image_(image), layerMask_(layerMask), workArea_(workArea), window_(window), hasLayerMask_(layerMask != nullptr) {}

WAItr::~WAItr() {
    if (started_) stopScanLine();
}

bool WAItr::startScanLine() {
    if (started_ || !image_ || !workArea_ || !workArea_->Mask || !workArea_->Mask->IsAllocated()) return false;
    if (!image_->BeginScanLine()) return false;
    if (layerMask_ && !layerMask_->BeginScanLine()) {
        // The image is already open here, so it is closed again to leave nothing open on failure.
        image_->EndScanLine();
        return false;
    }
    const TSelvanBitmap& mask = *workArea_->Mask;
    areaBits_ = mask.Handle.BitsPerPixel == 1;
    areaWidth_ = mask.Handle.Width;
    // With the window at 100 and the mask bounds starting at 90, window column 0 is mask column
    // 10. The value is negative when the window starts left of the mask.
    areaColumn0_ = window_->left - workArea_->Bounds.left;
    started_ = true;
    return true;
}

void WAItr::stopScanLine() {
    if (!started_) return;
    // Clearing the flag first makes a second stop, such as the destructor's, do nothing.
    started_ = false;
    image_->EndScanLine();
    if (layerMask_) layerMask_->EndScanLine();
    imageRow_ = layerMaskRow_ = nullptr;
    areaRow_ = nullptr;
}

bool WAItr::startScanLine_VBuff(int rows) {
    columns_ = std::make_unique<VerticalBuffer>(rows, image_ ? image_->BitsPerPixel : 8);
    if (!columns_->Usable() || !startScanLine()) {
        columns_.reset();
        return false;
    }
    return true;
}

void WAItr::stopScanLine_VBuff() {
    columns_.reset();
    stopScanLine();
}

void WAItr::getScanLine(int) {}
void WAItr::getScanLine(int, int, int) {}

void WAItr::putScanLine(int y) {
    if (!started_) return;
    const std::int32_t row = window_->top + y;
    image_->SetScanLineRange(row, window_->left, window_->width);
    if (layerMask_) layerMask_->SetScanLineRange(row, window_->left, window_->width);
}

int WAItr::AreaRunEnd(int x, int end) const {
    const int c = areaColumn0_ + x;
    // Returning x means an empty run, which is also the answer outside the mask.
    if (!areaRow_ || x >= end || c < 0 || c >= areaWidth_) return x;
    // The run is measured in mask columns and stops at the mask's edge: with offset 10, mask width
    // 50 and end 100, a fully selected row gives 50 - 10 = 40.
    const std::int64_t last = std::min<std::int64_t>(std::int64_t(areaColumn0_) + end, areaWidth_);
    return int(MaskRunEnd(areaRow_, c, last, areaBits_, true) - areaColumn0_);
}

namespace {

// The row of the work-area mask for image row `row`, null outside the mask.
const std::uint8_t* AreaRowOf(const TSvWorkArea& area, std::int32_t row) {
    const std::int32_t r = row - area.Bounds.top;
    if (!area.Mask || r < 0 || r >= area.Mask->Handle.Height) return nullptr;
    return area.Mask->PixelRow(r);
}

} // namespace

void WAItr_8::getScanLine(int y) { getScanLine(y, 0, window_->width); }

void WAItr_8::getScanLine(int y, int x, int n) {
    rowY_ = window_->top + y;
    // The returned row is addressed from image column 0 even for a partial fetch, so adding the
    // window's left makes window column x plain index x.
    imageRow_ = image_->GetScanLineRange(rowY_, window_->left + x, n) + window_->left;
    if (layerMask_) layerMaskRow_ = layerMask_->GetScanLineRange(rowY_, window_->left + x, n) + window_->left;
    areaRow_ = AreaRowOf(*workArea_, rowY_);
}

// Selected and painted in the layer's mask (a zero byte).
int WAItr_8::selectedRunEnd(int x, int end) {
    const int selected = AreaRunEnd(x, end);
    // The layer mask is searched only within the selected run, so the result ends at whichever
    // mask stops first.
    return hasLayerMask_ ? int(MaskRunEnd(layerMaskRow_, x, selected, false, false)) : selected;
}

void WAItr_24::getScanLine(int y) { getScanLine(y, 0, window_->width); }

void WAItr_24::getScanLine(int y, int x, int n) {
    rowY_ = window_->top + y;
    imageRow_ = image_->GetScanLineRange(rowY_, window_->left + x, n);
    if (layerMask_) layerMaskRow_ = layerMask_->GetScanLineRange(rowY_, window_->left + x, n);
    areaRow_ = AreaRowOf(*workArea_, rowY_);
}

// Selected and painted in the layer's mask (a clear bit, counted from image column 0).
int WAItr_24::selectedRunEnd(int x, int end) {
    const int selected = AreaRunEnd(x, end);
    if (!hasLayerMask_) return selected;
    const std::int64_t left = window_->left;
    return int(MaskRunEnd(layerMaskRow_, left + x, left + selected, true, false) - left);
}

void WAItr_24::erasePixel(int x) {
    std::uint8_t* p = getPixel(x);
    // The colour holds blue in its high byte while pixels are stored blue first: 0x0000FF is
    // written as 0, 0, 255.
    p[0] = std::uint8_t(background_ >> 16);
    p[1] = std::uint8_t(background_ >> 8);
    p[2] = std::uint8_t(background_);
    if (hasLayerMask_) {
        const int c = window_->left + x;
        layerMaskRow_[c >> 3] |= std::uint8_t(0x80 >> (c & 7));
    }
}

std::uint8_t* WAItr_24::getPixel_VBuff(int x, int y) {
    if (columns_ && columns_->isInBuffer(x, y)) return columns_->getPixel(x % VerticalBuffer::kStrip, y);
    const int x0 = (x / VerticalBuffer::kStrip) * VerticalBuffer::kStrip;
    // Strips are counted from the window's left but cut at the image's edge: image width 200, left
    // 100 and x0 64 leave 36 pixels.
    const int n = std::min(VerticalBuffer::kStrip, image_->Width - (window_->left + x0));
    std::uint8_t* row = image_->GetScanLineRange(window_->top + y, window_->left + x0, n);
    if (columns_) columns_->insertBuffer(row + 3 * std::size_t(window_->left + x0), x0, n, y);
    return row + 3 * std::size_t(window_->left + x);
}

void WAItr_24::pixelCenter(int x, int y, double fx, double fy, std::uint8_t* out) {
    // The four neighbours, the edge pixel standing in past the last column or row.
    const int x1 = window_->left + x + 1 < image_->Width ? x + 1 : x;
    const int y1 = window_->top + y + 1 < image_->Height ? y + 1 : y;
    std::uint8_t p00[3], p01[3], p10[3], p11[3];
    // Each neighbour is copied out at once because a later fetch can replace the strip in the same
    // slot: at x = 63 the right neighbour lies in strip 1.
    std::copy_n(getPixel_VBuff(x, y), 3, p00);
    std::copy_n(getPixel_VBuff(x, y1), 3, p01);
    std::copy_n(getPixel_VBuff(x1, y), 3, p10);
    std::copy_n(getPixel_VBuff(x1, y1), 3, p11);
    for (int c = 0; c < 3; ++c) {
        // Blends across both rows first, then between them. Corners 10 and 20 above 30 and 40,
        // with both fractions 0.5, give 15 and 35, then 25.
        const int t0 = int((p10[c] - p00[c]) * fx + p00[c]);
        const int t1 = int((p11[c] - p01[c]) * fx + p01[c]);
        out[c] = std::uint8_t(std::floor((t1 - t0) * fy + t0));
    }
}

// ---- window iterator --------------------------------------------------------------

WindowItr::WindowItr(const MCWindow* window) : image_(window->image), mask_(window->mask) {}

WindowItr::~WindowItr() {
    if (started_) stopScanLine();
}

bool WindowItr::startScanLine() {
    if (started_ || !image_ || !mask_) return false;
    if (!image_->BeginScanLine()) return false;
    if (!mask_->BeginScanLine()) {
        image_->EndScanLine();
        return false;
    }
    started_ = true;
    return true;
}

void WindowItr::stopScanLine() {
    if (!started_) return;
    started_ = false;
    image_->EndScanLine();
    mask_->EndScanLine();
    imageRow_ = maskRow_ = nullptr;
}

void WindowItr::getScanLine(int y, int x, int n) {
    // Row and column are the floating window's own, with no image offset added.
    imageRow_ = image_->GetScanLineRange(y, x, n);
    maskRow_ = mask_->GetScanLineRange(y, x, n);
}

void WindowItr::putScanLine(int y, int x, int n) {
    image_->SetScanLineRange(y, x, n);
    mask_->SetScanLineRange(y, x, n);
}

void WindowItr_24::clearPixel(int x) {
    // Inverting changes every channel, since no byte equals 255 minus itself; isBGColor therefore
    // stays false for a cleared pixel. Background 0x80FF00 gives 0x7F00FF.
    const std::uint32_t c = background_ ^ 0xFFFFFF;
    std::uint8_t* d = imageRow_ + 3 * std::size_t(x);
    d[0] = std::uint8_t(c >> 16), d[1] = std::uint8_t(c >> 8), d[2] = std::uint8_t(c);
    setTransparent(x);
}

bool WindowItr_24::isBGColor(int x) {
    const std::uint8_t* p = imageRow_ + 3 * std::size_t(x);
    return ((std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2]) == background_;
}
