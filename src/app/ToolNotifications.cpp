#include "app/ToolNotifications.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/SvRuler2D.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "shell/core/PenServices.h"
#include "shell/core/ToolSwitch.h"
#include "foundation/core/ToolNumbers.h"
#include "platform/RasterRow.h"
#include "tools/vector/core/VectorToolCodes.h"
#include "vector/VectorServices.h"
#include "vector/core/edit/VecEditHost.h"

#include <QLabel>

namespace {

TDIB256Palette* ColourGrid() {
    TPaletteForm* colours = PaletteForm();
    return colours ? colours->DIB256Palette : nullptr;
}

std::uint32_t ColourOf(int index) {
    TDIB256Palette* grid = ColourGrid();
    const TPalette* palette = grid ? grid->GetPalette() : nullptr;
    return palette && index >= 0 && index < 256 ? palette->GetColor(index) : 0;
}

} // namespace

void ChoiceColorToTool(TToolSwitch& tools, int index) {
    TPenManagerServices* pens = PenManager();
    // With no tool the free pen paints in the colour; the draw tool's pen follows it too.
    if (tools.CurrentTool == toolNone && pens)
        pens->SelectColor(index & 0xFF);
    tools.ChoiceColor(index, ColourOf(index));
    if (tools.CurrentTool == toolDraw && pens)
        pens->SelectColor(index & 0xFF);
    if (pens)
        pens->SetPenColor(index);
}

void ColorChangeToTool(TToolSwitch& tools) {
    if (TDIB256Palette* grid = ColourGrid())
        tools.ColorChange(grid->GetChoiceIndex());
}

void CursorIndexChangeToTool(TToolSwitch& tools) {
    if (TDIB256Palette* grid = ColourGrid())
        tools.CursorIndexChange(grid->GetCursorIndex());
}

namespace {

// An object's colour in an 8-bit design: its nearest palette entry.
int NearestDesignIndex(const TMainImageForm& w, platform::COLORREF colour) {
    if (!w.Palette) return 255;
    platform::RGBQUAD quads[256];
    w.Palette->GetRGBQuads(quads, 256);
    return platform::NearestIndex(quads, 256, std::uint8_t(colour & 0xFF), std::uint8_t(colour >> 8 & 0xFF),
                                  std::uint8_t(colour >> 16 & 0xFF));
}

// The vector tool's colour and fill tools take the colour of the object
// under the point before the pixel's.
bool PickVectorColour(const TToolMouse& mouse, int currentTool, bool eightBit, platform::COLORREF& colour) {
    TVecDraw* engine = VecDrawEngine();
    if (currentTool != toolVector || !engine || !engine->EditHost) return false;
    const std::int32_t code = engine->EditHost->VecToolCode();
    return (code == vtColor || code == vtFill) && engine->GetVectorColor(mouse.x, mouse.y, colour, eightBit);
}

} // namespace

void PickDesignColour(const TToolMouse& mouse, int currentTool) {
    TMainImageForm* w = MainImageForm;
    TDIB256Palette* grid = ColourGrid();
    TUnionBitmap* bitmap = w ? w->Bitmap() : nullptr;
    if (!bitmap || !grid)
        return;
    platform::COLORREF vector = 0;
    const bool fromVector = PickVectorColour(mouse, currentTool, bitmap->BitsPerPixel == 8, vector);
    QPoint at(mouse.x, mouse.y);
    // With the mirror reflection shown the colour is read where the mirror takes it from.
    if (w->iMainImage && w->iMainImage->Reflection && w->Reflection)
        at = w->Reflection->MirrorPoint(at);
    if (!fromVector && (at.x() < 0 || at.y() < 0 || at.x() >= bitmap->Width || at.y() >= bitmap->Height))
        return;
    const std::uint32_t value = fromVector ? vector : bitmap->GetPixel(at.x(), at.y());
    if (bitmap->BitsPerPixel == 8) {
        // The colour change and jacquard tools pick for themselves; 252 and up are no design colours.
        const int index = fromVector ? NearestDesignIndex(*w, vector) : int(value & 0xFF);
        if (currentTool == toolColorChange || currentTool == toolJacquard || index >= 252)
            return;
        // The picked entry may lie past the used ones: a choice of the user's.
        grid->ChooseIndex(std::uint8_t(index));
    } else {
        grid->SetNormal(grid->GetChoiceIndex(), std::uint8_t(value & 0xFF), std::uint8_t((value >> 8) & 0xFF),
                        std::uint8_t((value >> 16) & 0xFF));
        grid->update();
    }
}

void LeaveDesignModes() {
    TMainImageForm* w = MainImageForm;
    if (!w)
        return;
    if (w->Guides.DragMark && w->Ruler)
        w->Ruler->unsetCursor();
    if (w->EnlargePending) {
        if (w->TempLabel)
            w->TempLabel->hide();
        w->EnlargePending = false;
        if (w->iMainImage)
            w->iMainImage->Repaint();
    }
}
