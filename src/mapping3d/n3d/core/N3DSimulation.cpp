#include "mapping3d/n3d/core/N3DSimulation.h"

#include "controls/core/LayerStack.h"
#include "mapping3d/n3d/core/N3D.h"
#include "mapping3d/n3d/core/N3DImages.h"
#include "mapping3d/n3d/core/N3DProgress.h"

TN3DSimulation::TN3DSimulation(TN3D& doc) : doc_(doc), display_(doc.RenderDisplay) {}

bool TN3DSimulation::Prepare() {
    // With a set selected only that set is rendered anew; the others merge their last rendering.
    const T3CP* only = doc_.SelectedSet();
    // What was painted into the colour-mask layer is the selected set's colour map.
    doc_.LeaveSelection();
    TUnionBitmap* base = doc_.LayerImage->GetLayerBitmap(0);
    if (!base) return false;
    const bool fits = display_.IsAllocated() && display_.Width == doc_.Width && display_.Height == doc_.Height;
    if (!fits && !display_.Create(doc_.Width, doc_.Height, 24, nullptr)) return false;
    if (!n3dimages::Copy(display_, *base)) return false;
    auto& scratch = doc_.RenderScratch;
    if (scratch.size() < doc_.Sets.size()) scratch.resize(doc_.Sets.size());
    sets_.clear();
    total_ = 0;
    for (std::size_t k = 0; k < doc_.Sets.size(); ++k) {
        T3CP& set = *doc_.Sets[k];
        TSetRun run;
        run.set = &set;
        run.fresh = !only || &set == only;
        total_ += T3CP::kGridUnits * (1 + std::int32_t(set.Grids.size()));
        if (!set.Excluded) {
            if (!scratch[k]) scratch[k] = std::make_unique<T3CPScratch>();
            run.plain = scratch[k].get();
            if (!set.ReadForRendering(*run.plain, !run.fresh)) return false;
        }
        sets_.push_back(run);
    }
    return true;
}

bool TN3DSimulation::Run(TProgressSink* sink) {
    TN3DProgress progress(sink);
    progress.Start(total_);
    for (const TSetRun& run : sets_) {
        if (!run.plain) continue;
        if (progress.Cancelled()) return false;
        if (run.fresh && !run.set->RenderGrids(*run.plain, &progress)) return false;
        T3CP::MergePlain(display_, run.plain->work, run.plain->mask, run.set->Density);
        progress.Advance(run.fresh ? T3CP::kMergeUnits : T3CP::kMergeOnlyUnits);
    }
    progress.Finish();
    return true;
}

void TN3DSimulation::Commit() {
    doc_.SetAMI(1);
    TUnionBitmap* base = doc_.LayerImage->GetLayerBitmap(0);
    // The tiled images are written only in the rows that differ: after a
    // point moved, those of its cells.
    bool changed = false;
    for (const TSetRun& run : sets_) {
        if (!run.fresh) continue;
        // A set rendered anew keeps its rendering; an excluded one the picture as its last.
        if (run.plain)
            n3dimages::Update(run.set->WorkImage, run.plain->work, changed);
        else if (base)
            n3dimages::Copy(run.set->WorkImage, *base);
    }
    TUnionBitmap* displayMask = nullptr;
    TUnionBitmap* display = doc_.LayerImage->GetLayerBitmap(TN3D::kDisplayLayer, &displayMask);
    if (!display) return;
    n3dimages::Update(*display, display_, changed);
    // The display layer covers the picture wholly.
    if (displayMask) displayMask->FillRect(0, 0, 0, doc_.Width, doc_.Height);
    display->MarkAllModified();
}
