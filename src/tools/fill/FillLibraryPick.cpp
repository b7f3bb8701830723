/*
 * Reads the library window's picked item into LibraryRecord and lends its bitmap and palette to
 * the fill. The pointers given out belong to that record, so they hold only until the next Take
 * replaces it. An item that is no bitmap gives null for both.
 */
#include "tools/fill/FillLibraryPick.h"

#include "files/LibraryForm.h"
#include "image/UnionBitmap.h"

namespace {
LibraryData::LibraryBitmapData* BitmapItem(const std::unique_ptr<LibraryData::LibData>& item) {
    return dynamic_cast<LibraryData::LibraryBitmapData*>(item.get());
}
} // namespace

TFillLibraryPick::TFillLibraryPick() = default;
TFillLibraryPick::~TFillLibraryPick() = default;

bool TFillLibraryPick::Take(const TLibraryForm& library) {
    LibraryRecord = library.LoadLibraryFile(library.PickedPath);
    return PickedPattern() != nullptr;
}

TUnionBitmap* TFillLibraryPick::PickedPattern() {
    LibraryData::LibraryBitmapData* item = BitmapItem(LibraryRecord);
    return item && item->Image && item->Image->IsCreated() ? item->Image.get() : nullptr;
}

const TPalette* TFillLibraryPick::PickedPalette() {
    LibraryData::LibraryBitmapData* item = BitmapItem(LibraryRecord);
    return item ? item->Palette.get() : nullptr;
}
