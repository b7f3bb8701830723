#include "image/layers/FloatingImageTool.h"

#include "shell/core/ToolSwitch.h"
#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerServices.h"
#include "image/layers/core/ClipboardReaders.h"
#include "image/layers/core/FloatingFromFile.h"
#include "image/layers/core/OverlapReblend.h"
#include "image/UndoHistory.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"

#include <QApplication>

#include <algorithm>

namespace {

// The last Overlap placement of a window, kept beside it.
class TOverlapHolder : public QObject {
public:
    explicit TOverlapHolder(QObject* window) : QObject(window) { setObjectName(QStringLiteral("OverlapRecord")); }
    TOverlapRecord Record;
};

TOverlapRecord* OverlapRecordOf(TMainImageForm* w, bool make) {
    auto* holder = w->findChild<TOverlapHolder*>(QStringLiteral("OverlapRecord"), Qt::FindDirectChildrenOnly);
    if (!holder && make) holder = new TOverlapHolder(w);
    return holder ? &holder->Record : nullptr;
}

// The design's rows of `rect`, and the same rows with the preview's opaque pixels over them.
bool RecordOverlap(TMainImageForm* w, const TMergePreview& p, int useColor) {
    TUnionBitmap* design = w->Bitmap();
    const QRect rect = QRect(p.Left, p.Top, p.Width, p.Height).intersected(QRect(0, 0, design->Width, design->Height));
    TOverlapRecord* r = OverlapRecordOf(w, true);
    *r = TOverlapRecord();
    if (rect.isEmpty()) return true;
    const int bpp = design->BitsPerPixel / 8;
    r->Rect = rect;
    r->BitsPerPixel = design->BitsPerPixel;
    r->UseColor = useColor;
    r->Before.resize(std::size_t(r->RowBytes()) * std::size_t(rect.height()));
    r->Placed.assign(std::size_t(rect.width()) * std::size_t(rect.height()), 0);
    if (!design->BeginScanLine()) return false;
    for (int row = 0; row < rect.height(); ++row) {
        const std::uint8_t* d = design->GetScanLine(rect.top() + row);
        std::copy_n(d + std::size_t(rect.left()) * std::size_t(bpp), std::size_t(r->RowBytes()),
                    r->Before.data() + std::size_t(row) * std::size_t(r->RowBytes()));
    }
    design->EndScanLine();
    r->Item = r->Before;
    for (int row = 0; row < rect.height(); ++row)
        for (int c = 0; c < rect.width(); ++c) {
            const int pc = rect.left() + c - p.Left, pr = rect.top() + row - p.Top;
            if (p.Keep[std::size_t(pr) * std::size_t(p.Width) + std::size_t(pc)]) continue;
            r->Placed[std::size_t(row) * std::size_t(rect.width()) + std::size_t(c)] = 1;
            std::copy_n(p.Sub.data() + std::size_t(pr) * std::size_t(p.RowBytes()) + std::size_t(pc) * std::size_t(bpp),
                        bpp, r->Item.data() + std::size_t(row) * std::size_t(r->RowBytes()) + std::size_t(c) * std::size_t(bpp));
        }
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

TFloatingImageTool::~TFloatingImageTool() { ExitMerge(); }

bool TFloatingImageTool::ExitForm() {
    ExitMerge();
    return true;
}

void TFloatingImageTool::ExitMerge() {
    if (ended_) return;
    ended_ = true;
    TMainImageForm* w = window_;
    if (!w || !w->iMainImage) return;
    w->iMainImage->SetSubEnabled(false);
    w->iMainImage->SetSubVisible(false);
    w->iMainImage->ExitBackGround(BACK_MERGE);
    // The colours appended at entry stay only when the image was placed; the
    // count goes back only when this floating image set it.
    if (!placed_ && mergeUseColor_ > 0 && w->BitsPerPixel() == 8 && w->Palette) {
        w->Palette->SetUseColor(std::uint16_t(mergeUseColor_));
        if (w->Palette->GetColorCount() < mergeUseColor_ + 1) w->Palette->SetColorCount(std::uint16_t(mergeUseColor_ + 1));
    }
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
    ShowPreview();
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

bool TFloatingImageTool::OpenItem() {
    LOG_SCOPE("");
    TMainImageForm* w = window_;
    TSvLayerImage* view = w->iMainImage;
    view->SetSubVisible(false);
    const int background = view->IsBackGround();
    if (background != 0 && background != 1) return false;
    TUnionBitmap* under = background == 1 ? view->BackBitmap.get() : nullptr;
    const int useColor = w->Palette->GetUseColor();
    // With the reflection shown the preview stands on the reflection canvas:
    // only its share on the working part is written, at the image place.
    QRect selection(preview_.Left, preview_.Top, preview_.Width, preview_.Height);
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
    if (displayMode_ == sdmOverlap) RecordOverlap(w, *written, useColor);
    else FreeOverlapRecord(w);
    TColourBlender blender(w->Palette.get(), OverlapLevel());
    const std::uint32_t code = PlaceMergePreview(*w->Bitmap(), w->CurrentMask(), under, *written, displayMode_,
                                                 &blender, w->Palette->GetColor(1));
    if (code != 0) {
        FreeOverlapRecord(w);
        ShowErrorMessage(code);
        return false;
    }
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
    ExitMerge();
    if (!placed) UndoFailedPlacement(w, mergeStep_);
    w->SetModified(true);
    RefreshDesign(w);
    if (LayerToolSwitch()) PostExitMessage();
    return false;
}

std::unique_ptr<TFloatingImageTool> StartFloating(TMainImageForm* window, TFloatingImage image, int displayMode,
                                                  int mergeUseColor) {
    auto tool = std::make_unique<TFloatingImageTool>(window, std::move(image), displayMode, mergeUseColor,
                                                     CurrentUndoStep(window));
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
    if (!w || !w->Undo) return nullptr;
    const int at = w->Undo->GetPosition();
    return at >= 0 && at < w->Undo->Count() ? w->Undo->Record(at) : nullptr;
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
    TOverlapRecord* r = OverlapRecordOf(w, false);
    if (r && !r->Empty()) {
        TMergeSwitches s;
        s.DisplayMode = sdmOverlap;
        std::array<bool, 256> protect{};
        if (w->MaskMode && w->iMainImage->Mask) s.Mask = w->iMainImage->Mask.get();
        if (w->Protect && w->BitsPerPixel() == 8) {
            for (int i = 0; i < 256; ++i) protect[std::size_t(i)] = w->Palette->GetColorData(i).GetProtect() != 0;
            s.Protected = &protect;
        }
        s.Background24 = w->Palette->GetColor(1);
        if (const std::uint32_t code = ReblendOverlap(*w->Bitmap(), w->CurrentMask(), *r, w->Palette.get(), OverlapLevel(), s))
            ShowErrorMessage(code);
    }
    // Repainted also when nothing could be mixed.
    RefreshDesign(w);
}

void InstallOverlapHooks() {
    TMainImageForm::OverlapHooks().Reblend = [](TMainImageForm& w) { OverlapChange(&w); };
    TMainImageForm::OverlapHooks().Drop = [](TMainImageForm& w) { FreeOverlapRecord(&w); };
}

void FreeOverlapRecord(TMainImageForm* w) {
    if (TOverlapRecord* r = w ? OverlapRecordOf(w, false) : nullptr) *r = TOverlapRecord();
}

bool InitMerge(TMainImageForm* w, const QString& fileName, std::uint8_t fileKind) {
    LOG_SCOPE("");
    if (!w || !w->Bitmap() || !w->Palette) return false;
    if (TToolSwitch* tools = LayerToolSwitch()) tools->ExitForm(true);
    if (!DesignUndoSave(w, UNDO_ALL, QRect())) return false;
    const int mode = FloatingDisplayMode();
    TUnionBitmap loaded;
    TPalette loadedPalette;
    TCanvasInfor record;
    std::uint32_t code = w->LoadToSelectImage(fileName, fileKind, &loaded, &loadedPalette, record);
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
    if (code != 0) {
        // The step recorded at entry puts the design and its palette back.
        if (w->Undo) w->Undo->Undo(true);
        RefreshDesign(w);
        ShowErrorMessage(code);
        return false;
    }
    // A picture read to place becomes the selection where it is placed.
    if (TToolSwitch* tools = LayerToolSwitch()) tools->KeepWorkAreaOnPlacing = 0;
    auto tool = StartFloating(w, std::move(image), mode, w->BitsPerPixel() == 8 ? mergeUse : -1);
    if (tool) DetachedFloatingTool() = std::move(tool);
    return true;
}
