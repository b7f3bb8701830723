#include "image/layers/FloatingImageTool.h"

#include "shell/core/ToolSwitch.h"
#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerServices.h"
#include "image/layers/core/ClipboardReaders.h"
#include "image/layers/core/FloatingFromFile.h"
#include "controls/FullViewForm.h"
#include "image/layers/core/OverlapReblend.h"
#include "image/UndoHistory.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"

#include <QApplication>

#include <algorithm>

namespace {

// Hands the placement about to be written in display mode Overlap to the
// navigator, which keeps it in the window's overlap bitmaps: the floating
// image over the design and the design under it, for a later level change.
void KeepOverlapPlacement(TMainImageForm* w, const TMergePreview& p, int useColor) {
    if (!FullViewForm || p.Width <= 0 || p.Height <= 0) return;
    const bool eight = p.BitsPerPixel == 8;
    platform::RGBQUAD table[256] = {};
    if (eight) w->Palette->GetRGBQuads(table, 256);
    // The mask is black where the floating image is opaque, white elsewhere.
    TUnionBitmap floating, mask;
    if (!floating.Create(p.Width, p.Height, p.BitsPerPixel, eight ? table : nullptr) ||
        !mask.Create(p.Width, p.Height, p.BitsPerPixel, eight ? table : nullptr))
        return;
    std::vector<std::uint8_t> maskRows(p.Sub.size());
    const int bpp = p.BitsPerPixel / 8;
    for (std::size_t i = 0; i < p.Keep.size(); ++i)
        std::fill_n(maskRows.begin() + std::ptrdiff_t(i) * bpp, bpp, std::uint8_t(p.Keep[i] ? 0xFF : 0x00));
    const TTileRect all{0, 0, p.Width, p.Height};
    if (!floating.WriteRowSegment(p.Sub.data(), p.RowBytes(), all) ||
        !mask.WriteRowSegment(maskRows.data(), p.RowBytes(), all))
        return;
    FullViewForm->MakeOverlapBitmaps(&floating, std::uint8_t(std::clamp(useColor, 0, 255)),
                                     TRect{p.Left, p.Top, p.Left + p.Width, p.Top + p.Height}, false, &mask,
                                     false, false);
}

// The placement the window keeps, as the re-blend reads it: the design's rows
// before it, the same rows with the floating image over them, and where the
// two differ.
bool KeptPlacement(TMainImageForm* w, TOverlapRecord& r) {
    TOverlapBitmaps& kept = w->Overlap();
    if (!kept.OverlapBitmap || !kept.OverlapUnder) return false;
    TRect at = kept.OverlapRect;
    if (const std::optional<TMirroredRect> mirrored = w->ReflectedRect(at)) at = mirrored->Rect;
    TUnionBitmap& item = *kept.OverlapBitmap;
    if (item.Width != at.Width() || item.Height != at.Height() || kept.OverlapUnder->Width != item.Width ||
        kept.OverlapUnder->Height != item.Height)
        return false;
    r.Rect = QRect(at.left, at.top, at.Width(), at.Height());
    r.BitsPerPixel = item.BitsPerPixel;
    r.UseColor = kept.SavedColorCount;
    const std::size_t size = std::size_t(r.RowBytes()) * std::size_t(r.Rect.height());
    r.Before.resize(size);
    r.Item.resize(size);
    const TTileRect all{0, 0, item.Width, item.Height};
    if (!kept.OverlapUnder->ReadRowSegment(r.Before.data(), r.RowBytes(), all) ||
        !item.ReadRowSegment(r.Item.data(), r.RowBytes(), all))
        return false;
    const int bpp = r.BitsPerPixel / 8;
    r.Placed.assign(std::size_t(r.Rect.width()) * std::size_t(r.Rect.height()), 0);
    for (std::size_t i = 0; i < r.Placed.size(); ++i)
        r.Placed[i] = !std::equal(r.Before.begin() + std::ptrdiff_t(i) * bpp, r.Before.begin() + std::ptrdiff_t(i + 1) * bpp,
                                  r.Item.begin() + std::ptrdiff_t(i) * bpp);
    return true;
}

} // namespace

TFloatingImageTool::TFloatingImageTool(TMainImageForm* window, TFloatingImage image, int displayMode, int mergeUseColor,
                                       const THistoryData* mergeStep)
    : window_(window), image_(std::move(image)), displayMode_(displayMode), mergeUseColor_(mergeUseColor),
      hotX_(image_.Width / 2), hotY_(image_.Height / 2), mergeStep_(mergeStep) {
    TSvLayerImage* view = window->iMainImage;
    view->SetSubEnabled(true);
    view->SetSubVisible(false);
    view->InitBackGround(BACK_MERGE);
}

namespace {
// The vector objects a floating design brought travel with its picture
// (its top-left is their origin) and are put down with it; false when none float.
bool CarryFloatingObjects(TMainImageForm* w, int left, int top, int width, int height, bool moving) {
    TVecDraw* engine = VecDrawEngine();
    if (!engine || !w->NVector || engine->CurrentNVector() != w->NVector.get() || !w->NVector->MergeActive ||
        !engine->MergeFromFile)
        return false;
    std::int32_t x = left + width / 2, y = top + height / 2;
    engine->SetMergePosition(x, y, TVecRect{0, 0, width, height}, moving, false);
    return true;
}
} // namespace

TFloatingImageTool::~TFloatingImageTool() { ExitMerge(); }

void TFloatingImageTool::KeepUnconfirmed() {
    TMainImageForm* w = window_;
    TVecDraw* engine = VecDrawEngine();
    if (ended_ || !w || !heldOut_.empty() || !engine || !engine->MergeFromFile || !w->NVector ||
        engine->CurrentNVector() != w->NVector.get() || !w->NVector->MergeActive)
        return;
    // The carried objects are the layer's selected ones, as the engine's own end finds them.
    TVecDataList& list = w->NVector->ObjectList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->Selected && list[i]->BelongsTo(w->WindowNumber)) heldOut_.emplace_back(i, std::move(list[i]));
    std::erase_if(list, [](const std::unique_ptr<TVecData>& o) { return !o; });
}

void TFloatingImageTool::SaveEnded() {
    TMainImageForm* w = window_;
    if (heldOut_.empty() || !w || !w->NVector) return;
    // Back at their own places, in list order, so every index is as before.
    TVecDataList& list = w->NVector->ObjectList;
    for (auto& [at, object] : heldOut_) list.insert(list.begin() + std::ptrdiff_t(std::min(at, list.size())), std::move(object));
    heldOut_.clear();
}

bool TFloatingImageTool::ExitForm() {
    SaveEnded();
    ExitMerge();
    return true;
}

void TFloatingImageTool::ExitMerge() {
    SaveEnded();
    if (ended_) return;
    ended_ = true;
    TMainImageForm* w = window_;
    if (!w || !w->iMainImage) return;
    // Objects still floating were not put down with a picture: they go.
    if (TVecDraw* engine = VecDrawEngine();
        engine && engine->MergeFromFile && w->NVector && engine->CurrentNVector() == w->NVector.get())
        engine->ExitMerge();
    w->iMainImage->SetSubEnabled(false);
    w->iMainImage->SetSubVisible(false);
    w->iMainImage->ExitBackGround(BACK_MERGE);
    // A stamping run ends with its floating image; the copies it left stay in its step.
    const bool stamped = w->StampBitmap != nullptr;
    w->StampBitmap.reset();
    // The colours appended at entry stay only when the image was placed; the
    // count goes back only when this floating image set it, and only with
    // its step: a step made since (a cut while it floated) holds them, and
    // its undo and redo must find the palette it recorded.
    const bool stepsSince = mergeStep_ && CurrentUndoStep(w) != mergeStep_;
    if (!placed_ && !stepsSince && mergeUseColor_ > 0 && w->BitsPerPixel() == 8 && w->Palette) {
        w->Palette->SetUseColor(std::uint16_t(mergeUseColor_));
        if (w->Palette->GetColorCount() < mergeUseColor_ + 1) w->Palette->SetColorCount(std::uint16_t(mergeUseColor_ + 1));
    }
    // Given up, the image leaves no step behind: an empty one would take the
    // next Ctrl+Z and change nothing.
    if (!placed_ && !stamped) UndoFailedPlacement(w, mergeStep_);
    image_.Reset();
    RefreshDesign(w);
}

TMergeSwitches TFloatingImageTool::Switches() {
    TMergeSwitches s;
    s.DisplayMode = displayMode_;
    TMainImageForm* w = window_;
    if (w->MaskMode && w->iMainImage->Mask) s.Mask = w->iMainImage->Mask.get();
    if (w->Protect && w->BitsPerPixel() == 8) {
        for (int i = 0; i < 256; ++i) protected_[std::size_t(i)] = w->Palette->GetColorData(i).GetProtect() != 0;
        s.Protected = &protected_;
    }
    s.Background24 = w->Palette ? w->Palette->GetColor(1) : 0xFFFFFF;
    return s;
}

void TFloatingImageTool::ShowPreview() {
    TSvLayerImage* view = window_->iMainImage;
    const TMergePreview& p = preview_;
    const bool eight = p.BitsPerPixel == 8;
    platform::RGBQUAD table[256];
    window_->Palette->GetRGBQuads(table, 256);
    if (!view->SubBitmap || view->SubBitmap->Width != p.Width || view->SubBitmap->Height != p.Height) {
        view->SubBitmap = std::make_unique<TUnionBitmap>();
        view->SubMask = std::make_unique<TUnionBitmap>();
        if (!view->SubBitmap->Create(p.Width, p.Height, eight ? 8 : 24, eight ? table : nullptr) ||
            !view->SubMask->Create(p.Width, p.Height, eight ? 8 : 1, eight ? table : nullptr))
            return;
    } else if (eight) {
        view->SubBitmap->SetColors(0, 256, table);
    }
    TUnionBitmap& sub = *view->SubBitmap;
    TUnionBitmap& mask = *view->SubMask;
    if (!sub.BeginScanLine()) return;
    if (!mask.BeginScanLine()) {
        sub.EndScanLine();
        return;
    }
    for (int r = 0; r < p.Height; ++r) {
        std::uint8_t* s = sub.GetScanLine(r);
        std::copy_n(p.Sub.data() + std::size_t(r) * std::size_t(p.RowBytes()), std::size_t(p.RowBytes()), s);
        sub.SetScanLine(r);
        std::uint8_t* m = mask.GetScanLine(r);
        const std::uint8_t* keep = p.Keep.data() + std::size_t(r) * std::size_t(p.Width);
        if (eight) {
            std::copy_n(keep, std::size_t(p.Width), m);
        } else {
            // Each byte starts clear, so no bit of an earlier position survives.
            for (int c = 0; c < (p.Width + 7) / 8; ++c) m[c] = 0;
            for (int c = 0; c < p.Width; ++c)
                if (keep[c]) m[c / 8] |= std::uint8_t(0x80 >> (c % 8));
        }
        mask.SetScanLine(r);
    }
    mask.EndScanLine();
    sub.EndScanLine();
    view->SubRect = TRect{p.Left, p.Top, p.Left + p.Width, p.Top + p.Height};
}

bool TFloatingImageTool::SubBitmapPosition(int x, int y, bool repaint) {
    LOG_SCOPE("");
    TMainImageForm* w = window_;
    if (!w || ended_ || !w->Bitmap()) return false;
    int left = 0, top = 0;
    // Kept on what the design window shows: the design, or the reflection canvas.
    PlacementCorner(x, y, hotX_, hotY_, image_.Width, image_.Height, w->iMainImage->GetCanvasWidth(),
                    w->iMainImage->GetCanvasHeight(), left, top);
    // With the reflection shown, the design under the working part (its
    // masks, protected colours and gauze) lies at the image place.
    QPoint shift;
    if (w->iMainImage->Reflection && w->Reflection) shift = w->Reflection->ImageOffset();
    if (!BuildMergePreview(*w->Bitmap(), image_, left + shift.x(), top + shift.y(), Switches(), preview_)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    preview_.Left = left;
    preview_.Top = top;
    CarryFloatingObjects(w, left, top, image_.Width, image_.Height, true);
    ShowPreview();
    // While stamping, every position the image is carried to keeps a copy.
    if (w->StampBitmap) {
        QRect placed;
        if (!WritePreview(true, placed)) return false;
        w->SetModified(true);
    }
    if (repaint) {
        w->iMainImage->SetSubVisible(true);
        w->iMainImage->Repaint();
    }
    return true;
}

namespace {
// The opaque pixels of a floating picture standing at (left, top).
platform::TRegion PictureShape(const TFloatingImage& image, int left, int top) {
    if (!image.HasMask()) return platform::TRegion::FromRect(left, top, left + image.Width, top + image.Height);
    std::vector<std::uint8_t> opaque(image.Mask.size());
    std::transform(image.Mask.begin(), image.Mask.end(), opaque.begin(),
                   [](std::uint8_t m) { return std::uint8_t(m != 0xFF); });
    return platform::TRegion::FromMask(opaque.data(), image.Width, image.Height, image.Width, 8, left, top);
}
} // namespace

bool TFloatingImageTool::WritePreview(bool saveArea, QRect& selection) {
    TMainImageForm* w = window_;
    TSvLayerImage* view = w->iMainImage;
    const int background = view->IsBackGround();
    if (background != 0 && background != 1) return false;
    TUnionBitmap* under = background == 1 ? view->BackBitmap.get() : nullptr;
    const int useColor = w->Palette->GetUseColor();
    // With the reflection shown the preview stands on the reflection canvas:
    // only its share on the working part is written, at the image place.
    selection = QRect(preview_.Left, preview_.Top, preview_.Width, preview_.Height);
    TMergePreview placed;
    const TMergePreview* written = &preview_;
    if (const TReflection* mirror = view->Reflection && w->Reflection ? w->Reflection.get() : nullptr) {
        const TRect r{preview_.Left, preview_.Top, preview_.Left + preview_.Width, preview_.Top + preview_.Height};
        TRect clamped, target;
        QPoint offset;
        mirror->ClampItemRect(clamped, r);
        mirror->MirrorRect(target, offset, r);
        placed = CropPreview(preview_, target.left, target.top, offset.x(), offset.y(), target.Width(), target.Height());
        written = &placed;
        selection = QRect(clamped.left, clamped.top, clamped.Width(), clamped.Height());
    }
    // A stamp adds its rectangle to the step the run recorded at its start.
    if (saveArea && w->Undo)
        w->Undo->SaveArea(TTileRect{written->Left, written->Top, written->Left + written->Width,
                                    written->Top + written->Height});
    if (displayMode_ == sdmOverlap) KeepOverlapPlacement(w, preview_, useColor);
    else w->DropOverlapBitmaps();
    TColourBlender blender(w->Palette.get(), OverlapLevel());
    const std::uint32_t code = PlaceMergePreview(*w->Bitmap(), w->CurrentMask(), under, *written, displayMode_,
                                                 &blender, w->Palette->GetColor(1));
    if (code != 0) {
        w->DropOverlapBitmaps();
        ShowErrorMessage(code);
        return false;
    }
    return true;
}

bool TFloatingImageTool::OpenItem() {
    LOG_SCOPE("");
    TMainImageForm* w = window_;
    TSvLayerImage* view = w->iMainImage;
    view->SetSubVisible(false);
    const int background = view->IsBackGround();
    QRect selection;
    if (!WritePreview(false, selection)) return false;
    const TToolSwitch* tools = LayerToolSwitch();
    if (selection.isValid() && !(tools && tools->KeepWorkAreaOnPlacing != 0)) SetDesignSelectionRect(w, selection);
    // A design without layers, while the motif library is shown: the selection
    // is the placed picture's own shape.
    const TImageWindowHost* host = ImageWindowHost();
    if (background == 0 && host && host->MotiveLoadChecked() && selection.isValid())
        SetDesignSelectionRegion(w, PictureShape(image_, preview_.Left, preview_.Top)
                                        .Intersected(platform::TRegion::FromRect(selection.left(), selection.top(),
                                                                                 selection.right() + 1,
                                                                                 selection.bottom() + 1)));
    return true;
}

bool TFloatingImageTool::MouseMove(const TToolMouse& mouse) {
    if (!window_ || ended_) return true;
    window_->iMainImage->setCursor(Qt::PointingHandCursor);
    SubBitmapPosition(mouse.x, mouse.y, true);
    return false;
}

bool TFloatingImageTool::MouseDown(const TToolMouse& mouse) {
    LOG_SCOPE("");
    TMainImageForm* w = window_;
    if (!w || ended_ || mouse.button != mbLeftButton) return true;
    TWaitCursor wait;
    const bool placed = SubBitmapPosition(mouse.x, mouse.y, false) && OpenItem();
    placed_ = placed;
    if (placed) CarryFloatingObjects(w, preview_.Left, preview_.Top, image_.Width, image_.Height, false);
    ExitMerge();
    // A shown repeat's copies take the placed image through the one edit entry.
    if (placed) w->EditDone(w->MaskMode);
    w->SetModified(true);
    RefreshDesign(w);
    if (LayerToolSwitch()) PostExitMessage();
    return false;
}

std::unique_ptr<TFloatingImageTool> StartFloating(TMainImageForm* window, TFloatingImage image, int displayMode,
                                                  int mergeUseColor, bool ownStep) {
    auto tool = std::make_unique<TFloatingImageTool>(window, std::move(image), displayMode, mergeUseColor,
                                                     ownStep ? CurrentUndoStep(window) : nullptr);
    RefreshDesign(window);
    if (TToolSwitch* tools = LayerToolSwitch(); tools && tools->IsRegistered(toolMerge)) {
        // The merge tool's maker hands this one to the palette's start.
        PendingFloatingTool() = std::move(tool);
        // A merge still under way ends first, or this start would only end it.
        if (tools->CurrentTool == toolMerge) tools->ExitForm(true);
        tools->StartTool(toolMerge);
        PendingFloatingTool().reset();
        return nullptr;
    }
    return tool;
}

std::unique_ptr<TFloatingImageTool>& PendingFloatingTool() {
    static std::unique_ptr<TFloatingImageTool> tool;
    return tool;
}

TToolDescriptor FloatingMergeTool() {
    TToolDescriptor tool;
    tool.number = toolMerge;
    tool.name = "FloatingMerge";
    tool.start = TToolStart::Other;
    tool.maker = []() -> std::unique_ptr<ITool> { return std::move(PendingFloatingTool()); };
    return tool;
}

const THistoryData* CurrentUndoStep(TMainImageForm* w) {
    return w && w->Undo ? w->Undo->Latest() : nullptr;
}

void UndoFailedPlacement(TMainImageForm* w, const THistoryData* mergeStep) {
    if (mergeStep && CurrentUndoStep(w) == mergeStep) w->Undo->Undo(true);
}

std::unique_ptr<TFloatingImageTool>& DetachedFloatingTool() {
    static std::unique_ptr<TFloatingImageTool> tool;
    return tool;
}

void OverlapChange(TMainImageForm* w) {
    LOG_SCOPE("");
    if (!w || !w->Bitmap()) return;
    TOverlapRecord r;
    if (KeptPlacement(w, r)) {
        TMergeSwitches s;
        s.DisplayMode = sdmOverlap;
        std::array<bool, 256> protect{};
        if (w->MaskMode && w->iMainImage->Mask) s.Mask = w->iMainImage->Mask.get();
        if (w->Protect && w->BitsPerPixel() == 8) {
            for (int i = 0; i < 256; ++i) protect[std::size_t(i)] = w->Palette->GetColorData(i).GetProtect() != 0;
            s.Protected = &protect;
        }
        s.Background24 = w->Palette->GetColor(1);
        // An 8-bit design cannot take a full-colour placement.
        const std::uint32_t code = r.BitsPerPixel != w->BitsPerPixel()
                                       ? ERR_TOO_MANY_COLOURS
                                       : ReblendOverlap(*w->Bitmap(), w->CurrentMask(), r, w->Palette.get(), OverlapLevel(), s);
        if (code) ShowErrorMessage(code);
    }
    // Repainted also when nothing could be mixed.
    RefreshDesign(w);
}

void InstallOverlapHooks() {
    TMainImageForm::OverlapHooks().Reblend = [](TMainImageForm& w) { OverlapChange(&w); };
}

namespace {

// The floating image made from a picture read to place, after the undo step
// recorded at entry; on a failure that step puts design and palette back.
// The floating image made after the entry's undo step: placed, or on a
// failure the step taken back and the reason shown.
bool FloatMade(TMainImageForm* w, std::uint32_t code, TFloatingImage image, int mode, int mergeUse) {
    if (code != 0) {
        if (w->Undo) w->Undo->Undo(true);
        RefreshDesign(w);
        ShowErrorMessage(code);
        return false;
    }
    // A picture read to place becomes the selection where it is placed.
    if (TToolSwitch* tools = LayerToolSwitch()) tools->KeepWorkAreaOnPlacing = 0;
    auto tool = StartFloating(w, std::move(image), mode, w->BitsPerPixel() == 8 ? mergeUse : -1, true);
    if (tool) DetachedFloatingTool() = std::move(tool);
    return true;
}

bool EnterFloating(TMainImageForm* w, std::uint32_t code, TUnionBitmap& loaded, const TPalette& loadedPalette,
                   const TCanvasInfor& record, std::uint8_t fileKind) {
    const int mode = FloatingDisplayMode();
    TFloatingImage image;
    int mergeUse = -1;
    // Without a merge display the image must fit the reflection's working part while it is shown.
    const bool mirror = mode == sdmOff && w->iMainImage->Reflection && w->Reflection;
    const int limitWidth = mirror ? w->Reflection->WorkWidth : w->Bitmap()->Width;
    const int limitHeight = mirror ? w->Reflection->WorkHeight : w->Bitmap()->Height;
    if (code == 0) code = FitFloatingToRecord(loaded, record.Width, record.Height, limitWidth, limitHeight);
    if (code == 0)
        code = FloatingFromPicture(loaded, loadedPalette, fileKind, mode, limitWidth, limitHeight,
                                   w->BitsPerPixel(), *w->Palette, image, mergeUse);
    return FloatMade(w, code, std::move(image), mode, mergeUse);
}

// What every entry does first: the tools end and the undo step is recorded.
bool BeginEntry(TMainImageForm* w) {
    if (!w || !w->Bitmap() || !w->Palette) return false;
    if (TToolSwitch* tools = LayerToolSwitch()) tools->ExitForm(true);
    return DesignUndoSave(w, UNDO_ALL, QRect());
}

} // namespace

bool InitMerge(TMainImageForm* w, const QString& fileName, std::uint8_t fileKind) {
    LOG_SCOPE("");
    if (!BeginEntry(w)) return false;
    TUnionBitmap loaded;
    TPalette loadedPalette;
    TCanvasInfor record;
    const std::uint32_t code = w->LoadToSelectImage(fileName, fileKind, &loaded, &loadedPalette, record);
    return EnterFloating(w, code, loaded, loadedPalette, record, fileKind);
}

bool StartFloatingPicture(TMainImageForm* w, TUnionBitmap& picture, const TPalette& colours) {
    LOG_SCOPE("");
    if (!picture.IsCreated() || !BeginEntry(w)) return false;
    TCanvasInfor record;  // a size of 0 keeps the picture's own
    return EnterFloating(w, 0, picture, colours, record, picture.BitsPerPixel == 8 ? 1 : 2);
}

bool StartFloatingLibraryItem(TMainImageForm* w, TUnionBitmap& item, const TPalette& colours) {
    LOG_SCOPE("");
    if (!w || w->BitsPerPixel() != 8 || item.BitsPerPixel != 8) return StartFloatingPicture(w, item, colours);
    if (!item.IsCreated() || !BeginEntry(w)) return false;
    const int mergeUse = w->Palette->GetUseColor();
    TFloatingImage image;
    const std::uint32_t code = LibraryItemFloating(item, colours, *w->Palette, image);
    return FloatMade(w, code, std::move(image), FloatingDisplayMode(), mergeUse);
}

bool StartStamping(TMainImageForm* w, std::unique_ptr<TUnionBitmap> picture, const TPalette& colours) {
    LOG_SCOPE("");
    if (!picture || !picture->IsCreated() || !BeginEntry(w)) return false;
    TCanvasInfor record;  // a size of 0 keeps the picture's own
    if (!EnterFloating(w, 0, *picture, colours, record, picture->BitsPerPixel == 8 ? 1 : 2)) return false;
    // The stamping bitmap: while the window holds it, each move stamps.
    w->StampBitmap = std::move(picture);
    return true;
}
