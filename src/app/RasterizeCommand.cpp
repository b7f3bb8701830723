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

// The layers a flatten took away and how the layer list stood before it:
// the rasterize's undo step puts them back, its redo takes them again.
struct TFlattenedLayers {
    std::vector<std::unique_ptr<TSvLayer>> layers;
    // The numbers of the layers put back: a redo takes only those again.
    std::vector<std::int32_t> numbers;
    bool bottomVisible = true;
    int current = 0;
};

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

// The flatten taken back (the background's pixels already are) or made again.
void StepFlatten(TMainImageForm& w, TFlattenedLayers& flattened, bool redo) {
    TSvLayerImage* image = w.iMainImage;
    if (!image || !image->Layer(0)) return;
    if (redo) {
        flattened.bottomVisible = image->Layer(0)->Visible;
        image->Layer(0)->Visible = true;
        image->FlattenAgain(flattened.numbers, flattened.layers);
    } else {
        flattened.numbers.clear();
        for (const auto& layer : flattened.layers)
            if (layer && layer->Image) flattened.numbers.push_back(layer->Image->GetLayerNumber());
        image->RestoreFlattened(flattened.layers, flattened.bottomVisible, flattened.current);
    }
    FollowLayerList(w);
}

// Whether the vector history stands at the step (an undo's next), or just below it (a redo's).
bool VectorStepAt(TMainImageForm& w, const TSvVectorUndoBundle* step, bool redo) {
    TSvVectorUndo* undo = w.VectorUndo.get();
    if (!undo) return false;
    const int at = undo->Position() + (redo ? 1 : 0);
    return at >= 0 && at < undo->StepCount() && undo->Step(at) == step;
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
        flattened_ = std::make_shared<TFlattenedLayers>();
        flattened_->current = w_.iMainImage->LayerIndex;
        w_.SetCurrentLayer(0);
    }
    bool FlattenLayers() override {
        TSvLayerImage* image = w_.iMainImage;
        if (!image || !flattened_ || !image->Layer(0)) return false;
        flattened_->bottomVisible = image->Layer(0)->Visible;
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
        std::shared_ptr<TFlattenedLayers> flattened = flattened_;
        // The objects' removal, when it made a step of the vector history:
        // the two steps are one action, which either history's undo takes
        // back whole while both stand at it.
        TSvVectorUndo* vectorUndo = w_.VectorUndo.get();
        const TSvVectorUndoBundle* removal =
            vectorUndo && vectorUndo->Position() > vectorBefore_ ? vectorUndo->Step(vectorUndo->Position()) : nullptr;
        // While one history steps the other, the other goes its own way.
        auto stepping = std::make_shared<bool>(false);
        w_.Undo->TieToLatest([window, flattened, removal, stepping](bool redo) {
            if (flattened) StepFlatten(*window, *flattened, redo);
            TVecDraw* engine = VecDrawEngine();
            if (!engine || !removal || !VectorStepAt(*window, removal, redo))
                return;
            engine->SetNVector(window->NVector.get());
            *stepping = true;
            if (redo)
                engine->RedoRead();
            else
                engine->UndoRead();
            *stepping = false;
        });
        const std::uint64_t serial = w_.Undo->LatestSerial();
        if (removal)
            vectorUndo->TieLatest([window, serial, stepping](bool redo) {
                if (*stepping) return false;
                *stepping = true;
                const bool went = StepRasterAt(*window, serial, redo);
                *stepping = false;
                return went;
            });
    }
    void RefreshAll() override {
        if (w_.iMainImage)
            w_.iMainImage->Repaint();
    }
    void RedrawRepeat() override { w_.RedrawingRepeat(false, true, true); }

private:
    TMainImageForm& w_;
    const int vectorBefore_;  // where the vector history stood before the command
    std::shared_ptr<TFlattenedLayers> flattened_;  // set once the layers are to be flattened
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
