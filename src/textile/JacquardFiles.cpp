// The jacquard window's file buttons: the design (or its selected part) saved
// with its laid weaves as a .jqd file; a .jqd file opened floats over the
// design until a press places it, and its weaves become the tool's list.
#include "textile/JacquardForm.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "controls/SvRuler2D.h"
#include "foundation/FormText.h"
#include "foundation/core/CanvasInfor.h"
#include "foundation/core/ErrorLog.h"
#include "image/UndoHistory.h"
#include "image/layers/DesignSelection.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "textile/TextileFileManager.h"
#include "textile/core/JacquardFile.h"
#include "tools/workarea/core/WorkArea.h"

#include <QComboBox>

void TJacquardForm::sbFileClick() {
    TTextileFileCalls calls;
    calls.mode = 1;
    calls.filter = QStringLiteral("Warpin Jacquard File (*.jqd)|*.jqd");
    calls.read = [this](const QString& folder, const QString& name) { return JQDOnRead(folder, name); };
    calls.fileName = [](const QString& typed) { return JacquardFileName(typed); };
    // With an empty list nothing can be saved.
    if (!TextureList.empty())
        calls.save = [this](const QString& folder, const QString& name, std::uint8_t) { return JQDOnSave(folder, name); };
    RunTextileFileManager(this, calls);
}

std::uint32_t TJacquardForm::JQDOnSave(const QString& folder, const QString& name) {
    TMainImageForm* w = window_;
    if (!w || TextureList.empty()) return 0;
    TJacquardFileSaving how;
    const TCanvasInfor& c = w->CanvasInfor;
    how.Canvas.CanvasType = std::uint8_t(c.SizeType);
    how.Canvas.Orientation = c.Orientation;
    how.Canvas.Resolution = c.DPI;
    how.Canvas.Width = c.Width;
    how.Canvas.Height = c.Height;
    how.Palette = w->Palette.get();
    how.Layer = w->Bitmap();
    const QRegion selection = w->SelectionRegion();
    TTileRect part;
    if (!selection.isEmpty()) {
        const QRect box = selection.boundingRect();
        part = TTileRect{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
        how.Part = &part;
    }
    const std::uint32_t code = WriteJacquardFile(platform::JoinPath(folder, JacquardFileName(name)), TextureList, how);
    rzcbOption->setCurrentIndex(0);
    return code;
}

std::uint32_t TJacquardForm::JQDOnRead(const QString& folder, const QString& name) {
    TMainImageForm* w = window_;
    if (!w) return 0;
    const QString path = platform::JoinPath(folder, name);
    auto picture = std::make_unique<TUnionBitmap>();
    TPalette palette(*w->Palette);
    SelvanFileHeader header;
    std::vector<tagTexureData> entries;
    if (const std::uint32_t code = ReadJacquardFile(path, palette, *picture, header, entries)) {
        WriteExceptionLog(ERR_FILE_READ, "Jacquard", "TJacquardForm::JQDOnRead", __LINE__);
        return code;  // the file manager shows it
    }
    // The picture replaces the design: a modified design is cleared (and
    // resized) only when the user agrees, and so is one whose undo steps a
    // resize would drop.
    const int dpi = header.Resolution > 0 ? header.Resolution : w->CanvasInfor.DPI;
    const bool resize = picture->Width > w->Bitmap()->Width || picture->Height > w->Bitmap()->Height || dpi != w->CanvasInfor.DPI;
    const bool ask = w->IsModified() || (resize && w->Undo && w->Undo->CanUndo());
    if (ask && !AgreeToReplace(resize)) return 0;
    // The picture's colours are taken into the design's palette (found or
    // added), so the design keeps its own colours under the new ones.
    std::uint32_t full = 0;
    if (!MapJacquardPicture(*picture, palette, *w->Palette, full)) return full ? full : ERR_FILE_READ;
    w->ApplyPalette();
    palette = *w->Palette;
    if (!ClearUnderPicture(picture->Width, picture->Height, dpi, resize)) return ERR_MEMORY;
    TextureList = std::move(entries);
    ShowEntries(int(TextureList.size()) - 1);
    platform::RGBQUAD quads[256] = {};
    palette.GetRGBQuads(quads, 256);
    picture->SetColors(0, 256, quads);
    auto mask = std::make_unique<TUnionBitmap>();
    if (!mask->Create(picture->Width, picture->Height, 8, quads)) return ERR_MEMORY;
    // Index 0 throughout: the picture shows whole where a press lays it (a
    // new mask holds the background, which leaves the design showing through).
    mask->FillRect(0, 0, 0, picture->Width, picture->Height);
    TSvLayerImage& view = *w->iMainImage;
    // Turning the floating image on makes it anew: the picture goes in after.
    view.SetSubEnabled(true);
    w->SubGrab = QPoint(picture->Width / 2, picture->Height / 2);
    view.SubRect = TRect{0, 0, picture->Width, picture->Height};
    view.SubBitmap = std::move(picture);
    view.SubMask = std::move(mask);
    view.SetSubVisible(true);
    PlaceMode = 1;
    rzcbOption->setCurrentIndex(0);
    TMainImageForm::RefreshAll();
    return 0;
}

bool TJacquardForm::AgreeToReplace(bool resize) {
    const QString text = resize ? FormText(strings_, 13, QStringLiteral("Clear and resize the design?"))
                                : FormText(strings_, 12, QStringLiteral("Clear the design?"));
    return platform::MessageDlgKeeping(text, platform::mtConfirmation, platform::mbYesNo) == platform::mrYes;
}

// The design cleared to the background under the picture it is about to
// take: one undo step, or, when it must take the picture's size and
// resolution, resized with its history starting again at the cleared design.
bool TJacquardForm::ClearUnderPicture(int width, int height, int dpi, bool resize) {
    TMainImageForm* w = window_;
    w->ClearWorkArea(false);
    if (resize) {
        w->CanvasInfor.DPI = std::uint16_t(dpi);
        SetCanvasDPIGlobals(w->CanvasInfor);
        if (w->Ruler) w->Ruler->SetDPI(dpi);
        w->EnlargeCanvas(width, height);
        w->DropUndoRecords();
        w->FormResize();
    }
    TUnionBitmap& layer = *w->Bitmap();
    const TTileRect whole{0, 0, layer.Width, layer.Height};
    if (!w->UndoSave(255, whole)) return false;
    // Row writes, so the undo step keeps each tile as it was.
    const std::vector<std::uint8_t> background(std::size_t(layer.Width), std::uint8_t(w->BackgroundOf(8)));
    for (int y = 0; y < layer.Height; ++y)
        if (!layer.WriteRowSegment(background.data(), layer.Width, TTileRect{0, y, layer.Width, y + 1})) {
            if (w->Undo) w->Undo->Undo(true);
            return false;
        }
    if (TUnionBitmap* mask = w->iMainImage->Mask.get()) mask->FillRect(0xFFFFFF, 0, 0, mask->Width, mask->Height);
    w->SetModified(true);
    return true;
}

bool TJacquardForm::MouseMove(const TToolMouse& m) {
    if (PlaceMode == 1 && window_ && window_ == MainImageForm) window_->SubBitmapPosition(m.x, m.y, true);
    return false;
}

// The floating picture written where it lies, as one undo step; the selection becomes its rectangle.
bool TJacquardForm::OpenImage() {
    TMainImageForm* w = window_;
    TSvLayerImage& view = *w->iMainImage;
    TUnionBitmap& layer = *w->Bitmap();
    const TRect r = view.SubRect;
    const TTileRect place{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, layer.Width), std::min(r.bottom, layer.Height)};
    PlaceMode = 0;
    bool ok = view.SubBitmap && place.Width() > 0 && place.Height() > 0 && w->UndoSave(255, place);
    if (ok) {
        std::vector<std::uint8_t> row(std::size_t(place.Width()));
        for (int y = place.top; ok && y < place.bottom; ++y)
            ok = view.SubBitmap->ReadRowSegment(row.data(), place.Width(),
                                                TTileRect{place.left - r.left, y - r.top, place.right - r.left, y - r.top + 1}) &&
                 layer.WriteRowSegment(row.data(), place.Width(), TTileRect{place.left, y, place.right, y + 1});
        if (!ok && w->Undo) w->Undo->Undo(true);
    }
    view.SetSubVisible(false);
    view.SetSubEnabled(false);
    if (!ok) {
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    if (TSvWorkArea* area = DesignWorkArea(w)) area->SetRectangle(platform::TRegionRect{place.left, place.top, place.right, place.bottom});
    w->NotifyWorkAreaChanged();
    EffectColor = w->Palette->GetUseColor() + 1;
    w->Palette->SetNormal(EffectColor, 0, 0, 0);
    if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette) palette->DIB256Palette->SetChoiceIndex(std::uint8_t(EffectColor));
    w->EditDone(false);
    w->NotifyImageChanged();
    TMainImageForm::RefreshAll();
    return true;
}
