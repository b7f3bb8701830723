// File > Rasterize Vector Objects on the active design window.
#include "app/MainMenuForm.h"
#include "app/Shell.h"
#include "app/core/RasterizeVectors.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StringTable.h"
#include "foundation/core/ErrorLog.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"
#include "image/UndoHistory.h"
#include "platform/MessagePresenter.h"
#include "tools/vector/RasterizeDialog.h"
#include "vector/VectorServices.h"
#include "controls/SvLayerImage.h"
#include "vector/core/edit/VectorUndo.h"

#include <memory>
#include <vector>

namespace {

// The layer panel and the tool palette follow a layer list that changed.
void FollowLayerList(TMainImageForm& w) {
    if (LayerForm) {
        LayerForm->UpdateLayerGrid();
        LayerForm->AdjustHeight();
    }
    if (w.iMainImage) w.LayerNumber = w.iMainImage->LayerIndex + 1;
    if (TMainMenuForm* tools = MainMenuForm())
        tools->UpdateItem(w.BitsPerPixel());
    if (w.iMainImage) w.iMainImage->Repaint();
}

// The flatten taken back (the background's pixels already are) or made
// again, the layers it took put back where they stood and taken again from
// wherever they stand.
void StepFlatten(TMainImageForm& w, TTakenLayers& flattened, bool redo) {
    TSvLayerImage* image = w.iMainImage;
    if (!image || !image->Layer(0)) return;
    if (redo)
        image->TakeAgain(flattened);
    else
        image->PutBackTaken(flattened);
    FollowLayerList(w);
}

// The raster history's record of that serial undone or redone as Ctrl+Z or
// Ctrl+Y does it, when the history stands at it; false when it does not.
bool StepRasterAt(TMainImageForm& w, std::uint64_t serial, bool redo) {
    TUndo* undo = w.Undo.get();
    if (!undo) return false;
    const int at = undo->HistoryPosition() + (redo ? 1 : 0);
    if (at < 0 || at >= undo->Count() || undo->Record(at)->Serial != serial) return false;
    if (redo)
        w.RedoBtnExec();
    else
        w.UndoBtnExec();
    return true;
}

// The objects' removal's side of a rasterize: its undo and redo go through
// the raster history's record of `serial` while that history stands at it.
// A named type, so the vector step tied to a record is known by the serial
// it holds (a step freed and another made at its address is never taken for it).
struct TRasterPartner {
    TMainImageForm* window;
    std::uint64_t serial;
    std::shared_ptr<bool> stepping;  // while one history steps the other, the other goes its own way
    bool operator()(bool redo) const {
        if (*stepping) return false;
        *stepping = true;
        const bool went = StepRasterAt(*window, serial, redo);
        *stepping = false;
        return went;
    }
};

// The step of the vector history tied to the raster record of that serial; -1 when it holds none.
int TiedVectorStep(const TSvVectorUndo& undo, std::uint64_t serial) {
    for (int i = undo.StepCount() - 1; i >= 0; --i)
        if (const auto* partner = undo.Step(i)->Partner.target<TRasterPartner>(); partner && partner->serial == serial)
            return i;
    return -1;
}

// Whether the vector history stands at the step tied to the record (an undo's next), or just below it (a redo's).
bool VectorStepAt(TMainImageForm& w, std::uint64_t serial, bool redo) {
    const TSvVectorUndo* undo = w.VectorUndo.get();
    return undo && TiedVectorStep(*undo, serial) == undo->Position() + (redo ? 1 : 0);
}

// The raster record left its history undone (its layer deleted, a step made
// over it): the objects' removal cannot come again without the pixels, so
// it goes too, with the vector steps made over it. Done, it stays a step of
// the vector history's own.
void DropTiedVectorStep(TMainImageForm& w, std::uint64_t serial) {
    TSvVectorUndo* undo = w.VectorUndo.get();
    if (!undo) return;
    const int at = TiedVectorStep(*undo, serial);
    if (at <= undo->Position()) return;
    while (undo->StepCount() > at) undo->RemoveLast();
}

class TWindowRasterizeDesign : public IRasterizeDesign {
public:
    explicit TWindowRasterizeDesign(TMainImageForm& w)
        : w_(w), vectorBefore_(w.VectorUndo ? w.VectorUndo->Position() : -1) {}
    TUnionBitmap* LayerBitmap() override { return w_.Bitmap(); }
    TUnionBitmap* LayerMask() override { return w_.CurrentMask(); }
    int LayerCount() override { return w_.LayerCount(); }
    int CurrentLayerIndex() override { return w_.iMainImage ? w_.iMainImage->LayerIndex : 0; }
    bool RepeatViewOn() override { return w_.AutoRepeatMode; }
    bool RepeatShowsCurrentLayer() override { return w_.LayerNumber == w_.RepeatLayerNumber; }
    void ReleaseSelection() override {
        w_.SetSelectionRegion(QRegion());
    }
    bool UndoSaveWhole() override {
        TUnionBitmap* b = w_.Bitmap();
        if (!w_.Undo || !b)
            return false;
        w_.SetModified(true);
        return w_.Undo->Push(UNDO_ALL, TTileRect{0, 0, b->Width, b->Height});
    }
    void MakeFirstLayerCurrent() override {
        if (!w_.iMainImage) return;
        flattened_ = std::make_shared<TTakenLayers>();
        w_.iMainImage->NoteTaken(*flattened_, 0, false);
        w_.SetCurrentLayer(0);
    }
    bool FlattenLayers() override {
        TSvLayerImage* image = w_.iMainImage;
        if (!image || !flattened_ || !image->Layer(0)) return false;
        return image->FlattenLayer(true, &flattened_->layers);
    }
    // The panel lists the one layer left.
    void AfterFlatten() override { FollowLayerList(w_); }
    const platform::RGBQUAD* ShownPalette() override {
        if (!w_.Palette)
            return nullptr;
        w_.Palette->GetRGBQuads(palette_, 256);
        return palette_;
    }
    void CorrectPaletteIndex() override { w_.CorrectPaletteIndex(); }
    void TieObjectsToUndoStep() override {
        if (!w_.Undo)
            return;
        TMainImageForm* window = &w_;
        std::shared_ptr<TTakenLayers> flattened = flattened_;
        const std::uint64_t serial = w_.Undo->LatestSerial();
        auto stepping = std::make_shared<bool>(false);
        w_.Undo->TieToLatest(
            [window, flattened, serial, stepping](bool redo) {
                if (flattened) StepFlatten(*window, *flattened, redo);
                TVecDraw* engine = VecDrawEngine();
                if (!engine || !VectorStepAt(*window, serial, redo))
                    return;
                engine->SetNVector(window->NVector.get());
                *stepping = true;
                if (redo)
                    engine->RedoRead();
                else
                    engine->UndoRead();
                *stepping = false;
            },
            flattened ? flattened->numbers : std::vector<std::int32_t>{},
            [window, serial] { DropTiedVectorStep(*window, serial); });
        // The objects' removal, when it made a step of the vector history:
        // the two steps are one action, which either history's undo takes
        // back whole while both stand at it.
        TSvVectorUndo* vectorUndo = w_.VectorUndo.get();
        if (vectorUndo && vectorUndo->Position() > vectorBefore_)
            vectorUndo->TieLatest(TRasterPartner{window, serial, stepping});
    }
    void RefreshAll() override {
        if (w_.iMainImage)
            w_.iMainImage->Repaint();
    }
    void RedrawRepeat() override { w_.RedrawingRepeat(false, true, true); }

private:
    TMainImageForm& w_;
    const int vectorBefore_;  // where the vector history stood before the command
    std::shared_ptr<TTakenLayers> flattened_;  // set once the layers are to be flattened
    platform::RGBQUAD palette_[256] = {};
};

} // namespace

void TShell::InstallRasterizeQuestion() {
    // The design windows ask it before vector objects go into an exported picture.
    TMainImageForm::RasterizeQuestion() = [this](bool antiAliasBox) {
        return RasterizeDialog ? RasterizeDialog(antiAliasBox) : RasterizeDialogFunc(antiAliasBox, true);
    };
}

void TShell::FRasterizeItemClick() {
    LOG_SCOPE("");
    if (palette_)
        palette_->ExitForm(true);
    TMainImageForm* window = MainImageForm;
    if (!window)
        return;
    TWindowRasterizeDesign design(*window);
    TRasterizeHooks hooks;
    hooks.ask = RasterizeDialog ? RasterizeDialog : [](bool antiAliasBox) { return RasterizeDialogFunc(antiAliasBox, false); };
    hooks.repeatRefusal = [] {
        platform::MessageDlg(MessageTable().GetString(67), platform::mtInformation, platform::mbOKOnly);
    };
    hooks.flattenFailure = [] {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TMainForm::FRasterizeItemClick", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
    };
    TVecDraw* engine = VecDrawEngine();
    if (!engine || RasterizeVectorObjects(design, *engine, hooks) == TRasterizeResult::NoObjects)
        platform::MessageDlg(tr("The design has no vector objects to rasterize."), platform::mtInformation,
                             platform::mbOKOnly);
    UpdateMenuItems();
}

void TShell::ImageVectorizerClick() {
    LOG_SCOPE("");
    if (!MainImageForm || !palette_)
        return;
    palette_->StartTool(toolVectorizer);
}
