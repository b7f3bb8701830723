/*
 * Gives the layer tools one way to repaint a design, save its undo steps and read its settings,
 * and gives the shell places to hang callbacks. RefreshDesign pushes colours and pixels out first,
 * then runs OnLayersChanged, so listeners read the finished state. The hooks are function-local
 * statics returned by reference: a caller assigns through the call, and must test for an empty
 * one, since running it would throw.
 */
#include "image/layers/LayerServices.h"

#include "colour/PaletteForm.h"
#include "image/UndoHistory.h"
#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "image/layers/FloatingImageTool.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/window/MainImageForm.h"

platform::RGBQUAD DesignBackground(TMainImageForm* w) {
    if (!w || !w->Palette) return {255, 255, 255, 0};
    const TColorData& c = w->Palette->GetColorData(1);
    return {c.Blue, c.Green, c.Red, 0};
}

void RefreshDesign(TMainImageForm* w) {
    if (!w || !w->iMainImage) return;
    // Indexed pixels take their colours from this table, so it has to be in place before Repaint.
    if (w->BitsPerPixel() == 8 && w->Palette) {
        platform::RGBQUAD table[256];
        w->Palette->GetRGBQuads(table, 256);
        w->iMainImage->ChangeRGBColors(table);
    }
    w->iMainImage->Repaint();
    // The navigator and the palette window follow the active design only.
    if (w == MainImageForm) {
        w->ShowInNavigator();
        if (TPaletteForm* palette = PaletteForm()) palette->ShowPalette(w->Palette.get());
    }
    if (OnLayersChanged()) OnLayersChanged()();
}

bool DesignUndoSave(TMainImageForm* w, int kind, const QRect& rect) {
    if (!w || !w->Undo) return false;
    if (StepChangesDesign(kind)) w->MarkChangedByStep();
    // A later step ends what the last Overlap placement kept for a level change.
    w->DropOverlapBitmaps();
    // The far edges are left + width and top + height because QRect::right() is one less: left 10,
    // width 5 gives 15, not 14.
    return w->Undo->Push(kind, TTileRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()});
}

// Without a full view the mode is 1; a stored 5 reads as 3.
int FloatingDisplayMode() { return FullViewForm ? std::clamp(int(FullViewForm->SuperMode), 0, 3) : 1; }

int OverlapLevel() { return FullViewForm ? std::clamp(int(FullViewForm->OverlapLevel), 0, 63) : 32; }

TToolSwitch*& LayerToolSwitch() {
    static TToolSwitch* tools = nullptr;
    return tools;
}

std::function<void()>& OnLayersChanged() {
    static std::function<void()> changed;
    return changed;
}

std::function<void()>& OnLayerStackChanged() {
    static std::function<void()> changed;
    return changed;
}

std::function<void(bool redo)>& DesignUndoStep() {
    static std::function<void(bool)> step;
    return step;
}

void LoadLayerSection(TStringTable& table, const char* section) {
    const QString folder = BinDir.isEmpty() ? ShippedDataDir() : BinDir;
    table.LoadSection(folder, LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName,
                      QLatin1String(section));
}

QString SectionText(const TStringTable& table, int index, const char* fallback) {
    // An empty entry counts as missing.
    const QString s = table.GetString(index);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}
