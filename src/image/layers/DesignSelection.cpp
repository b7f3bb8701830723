/*
 * Reads and changes a design window's selection on behalf of the layer, clipboard and clear
 * commands. Each function reaches the work area through one lookup and does nothing, or returns an
 * empty mask, when that finds none. The two setters finish by announcing the change, so pens and
 * menus follow.
 */
#include "image/layers/DesignSelection.h"

#include "controls/core/DisplayOps.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "tools/workarea/core/WorkArea.h"


TSvWorkArea* DesignWorkArea(TMainImageForm* window) {
    return window && window->iMainImage ? window->WorkArea.get() : nullptr;
}

TSelectionMask DesignSelectionMask(TMainImageForm* window) {
    TSelectionMask out;
    TSvWorkArea* area = DesignWorkArea(window);
    if (!area || !area->HasSelection()) return out;
    const auto& b = area->Bounds;
    out.Bounds = QRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
    // Bounds without area count as no selection.
    if (out.Bounds.isEmpty()) return TSelectionMask();
    out.Inside.resize(std::size_t(out.Bounds.width()) * std::size_t(out.Bounds.height()));
    // Rows follow one another without padding: at width 4, row 2, column 1 is byte 9.
    for (int r = 0; r < out.Bounds.height(); ++r)
        for (int c = 0; c < out.Bounds.width(); ++c)
            out.Inside[std::size_t(r) * std::size_t(out.Bounds.width()) + std::size_t(c)] =
                area->Contains(b.left + c, b.top + r) ? 1 : 0;
    return out;
}

// Sends no change notice; a caller whose pens and menus must follow calls DesignSelectionChanged
// afterwards.
void ReleaseDesignSelection(TMainImageForm* window, bool clearUndo) {
    if (TSvWorkArea* area = DesignWorkArea(window)) {
        area->Release(clearUndo);
        window->iMainImage->Repaint();
    }
}

void SetDesignSelectionRect(TMainImageForm* window, const QRect& rect) {
    if (TSvWorkArea* area = DesignWorkArea(window)) {
        // Right and bottom are exclusive here, whereas QRect::right() is one less: left 10 and
        // width 4 give 14, not 13.
        area->SetRectangle(platform::TRegionRect{rect.left(), rect.top(), rect.left() + rect.width(),
                                                 rect.top() + rect.height()});
        window->iMainImage->OutlineBitmapRgn(false);
        DesignSelectionChanged(window);
    }
}

void SetDesignSelectionRegion(TMainImageForm* window, const platform::TRegion& region) {
    if (TSvWorkArea* area = DesignWorkArea(window)) {
        if (region.IsEmpty()) area->Release(false);
        else area->SetRegion(region);
        window->iMainImage->Repaint();
        window->iMainImage->OutlineBitmapRgn(false);
        DesignSelectionChanged(window);
    }
}

void DesignSelectionChanged(TMainImageForm* window) {
    if (!window) return;
    window->NotifyWorkAreaChanged();
    if (TImageWindowHost* host = ImageWindowHost()) host->UpdateMenuItems(0);
}
