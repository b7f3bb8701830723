/*
 * Carries out pen writes on one fetched row at a time, handing the row's buffer to the depth's
 * DrawingPen writers and then giving the changed columns back to the bitmap. pen_ writes the
 * image, and in the layer kinds maskPen_ marks the same columns in the layer's mask. The derived
 * kinds differ in which bitmaps they open and fetch and in which writer calls they make. Puts work
 * on the row last fetched, so a fetch has to come between opening the rows and the first put.
 * PutRowSpan makes that sequence through virtual calls, which lets one helper serve all the kinds.
 */
#include "tools/pens/core/LineItr.h"

#include "image/UnionBitmap.h"

#include <cassert>

// Chooses the writers from the bitmap's depth at this moment. At another depth, or without a
// bitmap, pen_ stays null; Usable must be checked before calls such as setProtect or SetPenValue,
// which use pen_ unchecked.
LineItr::LineItr(TLineItrOwner* owner) : owner_(owner) {
    TUnionBitmap* bitmap = Bitmap();
    const int bits = bitmap ? bitmap->BitsPerPixel : 0;
    bits_ = bits;
    if (bits == 8) {
        auto pen = std::make_unique<DrawingPen_8>();
        auto maskPen = std::make_unique<DrawingPen_8>();
        pen->setPalette(owner_->ProtectPalette());
        maskPen->setPalette(owner_->ProtectPalette());
        // 0 is the painted mark in an 8-bit layer mask. SetPenValue reaches pen_ alone, so this
        // value stays for the iterator's life.
        maskPen->setValue(0);
        pen_ = std::move(pen);
        maskPen_ = std::move(maskPen);
    } else if (bits == 24) {
        // A 24-bit image has its layer mask written as single bits.
        pen_ = std::make_unique<DrawingPen_24>();
        maskPen_ = std::make_unique<DrawingPen_1>();
    }
}

LineItr::~LineItr() = default;

TUnionBitmap* LineItr::Bitmap() const { return owner_->CurrentBitmap(); }
TUnionBitmap* LineItr::LayerMask() const { return owner_->CurrentLayerMask(); }
TUnionBitmap* LineItr::AreaMask() const { return owner_->WorkAreaMask(); }

// The cast keeps x used when assert is compiled out.
void LineItr::CheckColumn(int x) const {
    assert(line_ && x >= first_ && x < first_ + count_);
    (void)x;
}

void LineItr::CheckSpan(int x, int count) const {
    assert(line_ && count >= 0 && x >= first_ && x + count <= first_ + count_);
    (void)x, (void)count;
}

// The range must lie wholly inside the bitmap: at width 100, x = 90 allows at most 10 columns. An
// empty range is accepted.
std::uint8_t* LineItr::FetchRow(TUnionBitmap* bitmap, int y, int x, int count) {
    assert(bitmap && y >= 0 && y < bitmap->Height && x >= 0 && count >= 0 && x + count <= bitmap->Width);
    return bitmap->GetScanLineSpan(y, x, count);
}

void LineItr::SetPenValue(std::uint32_t v) { pen_->setValue(v); }

int LineItr::GetPixel(int x) const {
    CheckColumn(x);
    return pen_->getPixel(readLine_, x);
}

int LineItr::GetLinePixel(const std::uint8_t* row, int x) const { return pen_->getPixel(row, x); }

void LineItr::setProtect(bool on) {
    protect_ = on;
    pen_->setProtect(on);
}

bool LineItr::startScanLine() { return Bitmap() && Bitmap()->BeginScanLine(); }

void LineItr::stopScanLine() {
    if (TUnionBitmap* bitmap = Bitmap())
        bitmap->EndScanLine();
}

// The same buffer serves for writing, reading and the protection test. A put is therefore visible
// at once to GetPixel and to later protection tests on that row.
void LineItr::getScanLine(int y, int x, int count) {
    line_ = FetchRow(Bitmap(), y, x, count);
    first_ = x, count_ = count;
    pen_->setLine(line_);
    readLine_ = line_;
    pen_->setProtectLine(line_);
}

// The columns given back may be fewer than those fetched: after fetching 10 to 19, giving back 12
// to 15 is allowed. y must be the fetched row, which the assert does not check.
void LineItr::putScanLine(int y, int x, int count) {
    assert(x >= first_ && x + count <= first_ + count_);
    Bitmap()->SetScanLineSpan(y, x, count);
}

void LineItr::putPixel(int x) {
    CheckColumn(x);
    pen_->putPixel(x);
}

void LineItr::copyPixel(int x, const std::uint8_t* source) {
    CheckColumn(x);
    pen_->copyPixel(x, source);
}

void LineItr::copySpan(int x, int count, const std::uint8_t* source) {
    CheckSpan(x, count);
    pen_->copyRun(x, count, source);
}

bool LineItr::isProtected(int x) {
    CheckColumn(x);
    return pen_->isProtected(x);
}

// The null argument stands for no work-area mask, so the writer's own protection alone decides.
void LineItr::protectedSpan(int x, int count, std::uint8_t* out) {
    CheckSpan(x, count);
    pen_->markProtected(x, count, nullptr, out);
}

void LineItr::putSpan(int x, int count) {
    CheckSpan(x, count);
    pen_->putRun(x, count, nullptr);
}

// The three calls are virtual, so a derived kind fetches, writes and gives back its masks here as
// well.
void LineItr::PutRowSpan(int y, int x, int count) {
    getScanLine(y, x, count);
    putSpan(x, count);
    putScanLine(y, x, count);
}

// The direct fill leaves the last fetched range as it was, while PutRowSpan replaces it. Do not
// count on an earlier fetch after this call.
void LineItr::fillSpan(int y, int x, int count) {
    if (pen_->readsUnderRuns())
        PutRowSpan(y, x, count);
    else
        Bitmap()->FillSpan(y, x, count, pen_->Value());
}

// Opens row access on each bitmap in turn; a failure closes what was opened.
static bool OpenAll(std::initializer_list<TUnionBitmap*> bitmaps) {
    int opened = 0;
    for (TUnionBitmap* bitmap : bitmaps) {
        // A missing bitmap counts as a failure, like one that cannot be opened.
        if (!bitmap || !bitmap->BeginScanLine()) {
            for (TUnionBitmap* done : bitmaps) {
                // opened counts down over the same list. If the third bitmap fails, opened is 2:
                // the first two are closed, and the loop breaks at the third, which was never
                // opened.
                if (opened-- == 0)
                    break;
                done->EndScanLine();
            }
            return false;
        }
        ++opened;
    }
    return true;
}

// --- work-area mask ---

bool LineItr_Mask::startScanLine() { return OpenAll({Bitmap(), AreaMask()}); }

void LineItr_Mask::stopScanLine() {
    if (TUnionBitmap* mask = AreaMask())
        mask->EndScanLine();
    LineItr::stopScanLine();
}

// The work-area row is fetched for the same columns, so one x indexes both buffers.
void LineItr_Mask::getScanLine(int y, int x, int count) {
    LineItr::getScanLine(y, x, count);
    waLine_ = FetchRow(AreaMask(), y, x, count);
}

void LineItr_Mask::putPixel(int x) {
    CheckColumn(x);
    pen_->putPixelMasked(x, waLine_);
}

// A column outside the work area counts as protected too, so callers need no separate test for the
// mask.
bool LineItr_Mask::isProtected(int x) {
    CheckColumn(x);
    return pen_->isProtectedOrMasked(x, waLine_);
}

void LineItr_Mask::protectedSpan(int x, int count, std::uint8_t* out) {
    CheckSpan(x, count);
    pen_->markProtected(x, count, waLine_, out);
}

void LineItr_Mask::putSpan(int x, int count) {
    CheckSpan(x, count);
    pen_->putRun(x, count, waLine_);
}

// The work-area mask has to be looked at for each column, so the direct fill is not an option
// here.
void LineItr_Mask::fillSpan(int y, int x, int count) { PutRowSpan(y, x, count); }

// --- layer ---

void LineItr_Layer::setProtect(bool on) {
    LineItr::setProtect(on);
    // Both writers must follow the same setting; otherwise the mask would mark pixels that the
    // image writer keeps.
    maskPen_->setProtect(on);
}

bool LineItr_Layer::startScanLine() { return OpenAll({Bitmap(), LayerMask()}); }

void LineItr_Layer::stopScanLine() {
    LineItr::stopScanLine();
    if (TUnionBitmap* mask = LayerMask())
        mask->EndScanLine();
}

// The base fetch comes first because it sets line_. The mask writer writes into the mask's row but
// tests protection on the image's row.
void LineItr_Layer::getScanLine(int y, int x, int count) {
    LineItr::getScanLine(y, x, count);
    layerMaskLine_ = FetchRow(LayerMask(), y, x, count);
    maskPen_->setLine(layerMaskLine_);
    maskPen_->setProtectLine(line_);
}

// Both rows go back over the same columns, so the mask and the image stay in step.
void LineItr_Layer::putScanLine(int y, int x, int count) {
    LineItr::putScanLine(y, x, count);
    LayerMask()->SetScanLineSpan(y, x, count);
}

// The mask is marked first: its protection test reads the image pixel before the put changes it.
void LineItr_Layer::putPixel(int x) {
    CheckColumn(x);
    maskPen_->putPixel(x);
    pen_->putPixel(x);
}

// The source holds image pixels, so the mask gets its fixed mark through putPixel instead of a
// copy.
void LineItr_Layer::copyPixel(int x, const std::uint8_t* source) {
    CheckColumn(x);
    maskPen_->putPixel(x);
    pen_->copyPixel(x, source);
}

// The whole run is marked before any of it is copied, so each mark still
// tests the pixel the copy will replace.
void LineItr_Layer::copySpan(int x, int count, const std::uint8_t* source) {
    CheckSpan(x, count);
    maskPen_->putRun(x, count, nullptr);
    pen_->copyRun(x, count, source);
}

// The mask run goes first for the same reason as in putPixel: its protection test needs the old
// image pixels.
void LineItr_Layer::putSpan(int x, int count) {
    CheckSpan(x, count);
    maskPen_->putRun(x, count, nullptr);
    pen_->putRun(x, count, nullptr);
}

// The layer's mask marks the span painted (its writer keeps the protected
// pixels unmarked, as the image writer keeps them unchanged).
void LineItr_Layer::fillSpan(int y, int x, int count) {
    // One writer that depends on the pixels below is enough to send both through the row buffers.
    if (pen_->readsUnderRuns() || maskPen_->readsUnderRuns()) {
        PutRowSpan(y, x, count);
        return;
    }
    LayerMask()->FillSpan(y, x, count, maskPen_->Value());
    Bitmap()->FillSpan(y, x, count, pen_->Value());
}

// --- layer and work-area mask ---

bool LineItr_Layer_Mask::startScanLine() { return OpenAll({Bitmap(), LayerMask(), AreaMask()}); }

void LineItr_Layer_Mask::stopScanLine() {
    if (TUnionBitmap* mask = AreaMask())
        mask->EndScanLine();
    if (TUnionBitmap* mask = LayerMask())
        mask->EndScanLine();
    LineItr::stopScanLine();
}

// Extends the layer's fetch, which sets up both writers, with the work-area row.
void LineItr_Layer_Mask::getScanLine(int y, int x, int count) {
    LineItr_Layer::getScanLine(y, x, count);
    waLine_ = FetchRow(AreaMask(), y, x, count);
}

// Both writers get the work-area row, so a pixel closed to painting is neither changed nor marked.
// The mask again goes before the image.
void LineItr_Layer_Mask::putPixel(int x) {
    CheckColumn(x);
    maskPen_->putPixelMasked(x, waLine_);
    pen_->putPixelMasked(x, waLine_);
}

bool LineItr_Layer_Mask::isProtected(int x) {
    CheckColumn(x);
    return pen_->isProtectedOrMasked(x, waLine_);
}

void LineItr_Layer_Mask::protectedSpan(int x, int count, std::uint8_t* out) {
    CheckSpan(x, count);
    pen_->markProtected(x, count, waLine_, out);
}

void LineItr_Layer_Mask::putSpan(int x, int count) {
    CheckSpan(x, count);
    maskPen_->putRun(x, count, waLine_);
    pen_->putRun(x, count, waLine_);
}

void LineItr_Layer_Mask::fillSpan(int y, int x, int count) { PutRowSpan(y, x, count); }

// The kind is fixed here, so a layer mask that appears later, or a change of mask mode, needs a
// new iterator. The iterator keeps the bare owner pointer, and the owner must outlive it.
std::unique_ptr<LineItr> MakeLineItr(TLineItrOwner* owner, bool maskMode) {
    const bool layer = owner->CurrentLayerMask() != nullptr;
    const bool area = maskMode && owner->WorkAreaMask() != nullptr;
    if (layer && area)
        return std::make_unique<LineItr_Layer_Mask>(owner);
    if (layer)
        return std::make_unique<LineItr_Layer>(owner);
    if (area)
        return std::make_unique<LineItr_Mask>(owner);
    return std::make_unique<LineItr>(owner);
}
