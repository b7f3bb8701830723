/*
 * Moves rectangles of pixels between the layer's bitmap and byte planes, and unpacks the selection
 * mask into the same form. A plane read for a rectangle has that rectangle's corner as its origin,
 * which is why the writer must tell such a plane from one covering the whole layer.
 */
#include "tools/effects/DesignPlanes.h"

#include "controls/SvLayerImage.h"
#include "image/UndoManager.h"
#include "image/window/MainImageForm.h"

#include <algorithm>

TMainImageForm* Active8BitDesign() {
    TMainImageForm* w = MainImageForm;
    // The tests run in this order because each one relies on the pointers checked before it.
    if (!w || !w->iMainImage || !w->Bitmap() || !w->Bitmap()->IsCreated() || w->Bitmap()->BitsPerPixel != 8)
        return nullptr;
    return w;
}

bool SelectionPlane(TMainImageForm& w, TTileRect& rect, TBytePlane& selected) {
    if (!w.WorkArea || !w.WorkArea->HasSelection())
        return false;
    const TUnionBitmap& bitmap = *w.Bitmap();
    const auto& b = w.WorkArea->Bounds;
    rect = {std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, bitmap.Width), std::min(b.bottom, bitmap.Height)};
    if (rect.Width() <= 0 || rect.Height() <= 0) {
        rect = {};
        return true;
    }
    if (!selected.Create(rect.Width(), rect.Height()))
        return true;
    const TSelvanBitmap& mask = *w.WorkArea->Mask;
    const bool bytes = mask.Handle.BitsPerPixel == 8;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const std::uint8_t* row = mask.PixelRow(y - b.top);
        std::uint8_t* out = selected.Row(y - rect.top);
        for (int x = rect.left; x < rect.right; ++x) {
            // Mask positions count from the uncut bounds, so with b.left = -3 column 0 reads mask
            // column 3. Packed masks hold the leftmost pixel in the high bit: column 10 is bit
            // 0x20 of byte 1.
            const int mx = x - b.left;
            *out++ = bytes ? row[mx] != 0 : (row[mx >> 3] & (0x80 >> (mx & 7))) != 0;
        }
    }
    return true;
}

bool ReadPlane(TUnionBitmap& bitmap, const TTileRect& rect, TBytePlane& plane) {
    return plane.Create(rect.Width(), rect.Height()) && bitmap.ReadRowSegment(plane.bytes.data(), plane.width, rect);
}

bool ReadBeforePlane(TUnionBitmap& bitmap, const TTileRect& rect, TBytePlane& plane) {
    // The before-rows show the step they were last pointed at, as for every
    // reader of them: point them at the open one.
    if (TUndoManager* undo = bitmap.UndoManager())
        undo->UseStepAsReference(nullptr);
    return plane.Create(rect.Width(), rect.Height()) && bitmap.ReadUndoRowSegment(plane.bytes.data(), plane.width, rect);
}

bool WritePlane(TUnionBitmap& bitmap, const TTileRect& part, const TBytePlane& plane) {
    // Equal size means the plane's first byte is already the part's corner.
    if (plane.width == part.Width() && plane.height == part.Height())
        return bitmap.WriteRowSegment(plane.bytes.data(), plane.width, part);
    // A part of a whole layer's plane: its rows start at the part's left.
    const std::uint8_t* first = plane.Row(part.top) + part.left;
    // The row step stays the whole plane's width, not the part's, so each following row starts at
    // the same column.
    return bitmap.WriteRowSegment(first, plane.width, part);
}
