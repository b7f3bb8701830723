#include "mapping3d/n3d/core/N3DSimulation.h"

#include "controls/core/LayerStack.h"
#include "mapping3d/n3d/core/N3D.h"
#include "mapping3d/n3d/core/N3DImages.h"
#include "mapping3d/n3d/core/N3DProgress.h"

TN3DLastRun::TSetState TN3DLastRun::StateOf(const T3CP& set) {
    return {set.Serial(), set.ImagesStamp(), set.Density, set.Excluded};
}

TN3DSimulation::TN3DSimulation(TN3D& doc) : doc_(doc), display_(doc.RenderDisplay), last_(doc.LastRun) {}

bool TN3DSimulation::Prepare() {
    // With a set selected only that set is rendered anew; the others merge their last rendering.
    const T3CP* only = doc_.SelectedSet();
    // What was painted into the colour-mask layer is the selected set's colour map.
    doc_.LeaveSelection();
    TUnionBitmap* base = doc_.LayerImage->GetLayerBitmap(0);
    if (!base) return false;
    read_.clear();
    for (const auto& set : doc_.Sets) read_.push_back(TN3DLastRun::StateOf(*set));
    const bool fits = display_.IsAllocated() && display_.Width == doc_.Width && display_.Height == doc_.Height;
    const bool pictureFits = last_.picture.IsAllocated() && last_.picture.Width == doc_.Width &&
                             last_.picture.Height == doc_.Height && last_.picture.BitsPerPixel == 24;
    partial_ = last_.valid && fits && pictureFits && last_.sets == read_;
    // Whatever happens now, the plain images hold the last run's only once this one is committed.
    last_.valid = false;
    if (!fits && !display_.Create(doc_.Width, doc_.Height, 24, nullptr)) return false;
    if (!n3dimages::Fit(last_.picture, doc_.Width, doc_.Height, 24)) return false;
    pictureChanged_ = QRect();
    if (!n3dimages::UpdateRows(last_.picture, *base, pictureChanged_)) return false;
    if (!partial_) pictureChanged_ = QRect(0, 0, doc_.Width, doc_.Height);
    return PrepareSets(only);
}

bool TN3DSimulation::PrepareSets(const T3CP* only) {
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
            // A partial run finds the mask and the last rendering there already.
            if (!partial_ && !set.ReadForRendering(*run.plain, !run.fresh)) return false;
        }
        sets_.push_back(run);
    }
    return true;
}

bool TN3DSimulation::Run(TProgressSink* sink) {
    TN3DProgress progress(sink);
    progress.Start(total_);
    // The sets rendered anew first: what they drew is what is composed again.
    QRect area = pictureChanged_;
    for (const TSetRun& run : sets_) {
        if (!run.plain || !run.fresh) continue;
        if (progress.Cancelled()) return false;
        if (!run.set->RenderGrids(*run.plain, &progress)) return false;
        area |= run.plain->drawnArea;
    }
    composed_ = area & QRect(0, 0, display_.Width, display_.Height);
    n3dimages::CopyArea(display_, last_.picture, composed_);
    for (const TSetRun& run : sets_) {
        if (!run.plain) continue;
        if (progress.Cancelled()) return false;
        T3CP::MergePlain(display_, run.plain->work, run.plain->mask, run.set->Density, composed_);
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
        if (run.plain && partial_)
            n3dimages::UpdateArea(run.set->WorkImage, run.plain->work, run.plain->drawnArea, changed);
        else if (run.plain)
            n3dimages::Update(run.set->WorkImage, run.plain->work, changed);
        else if (base)
            n3dimages::Copy(run.set->WorkImage, *base);
    }
    TUnionBitmap* displayMask = nullptr;
    TUnionBitmap* display = doc_.LayerImage->GetLayerBitmap(TN3D::kDisplayLayer, &displayMask);
    if (!display) return;
    // All of the layer: what was painted on it since the last run goes too.
    n3dimages::Update(*display, display_, changed);
    // The display layer covers the picture wholly.
    if (displayMask) displayMask->FillRect(0, 0, 0, doc_.Width, doc_.Height);
    display->MarkAllModified();
    last_.sets = read_;
    last_.valid = true;
}
