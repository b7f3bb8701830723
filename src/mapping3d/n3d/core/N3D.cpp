/*
 * Keeps the layer stack and the control-point sets of a document in step. The sets share one
 * colour-mask layer, which carries the maps of the selected set: a change of selection first
 * brings the layer back into the old set, then copies the new set's images into it. Pointer events
 * go to the selected set, and resizing covers both layers and sets. Images of a set are worked on
 * while it is active, so methods activate it before touching them.
 */
#include "mapping3d/n3d/core/N3D.h"

#include "controls/core/LayerStack.h"
#include "mapping3d/n3d/core/N3DImages.h"
#include "mapping3d/n3d/core/N3DSimulation.h"

namespace {

using n3dimages::kWhite;

// Activates a set for the length of a scope and puts its flag back.
class TActiveScope {
public:
    // The flag is saved before the activation changes it, so a set that was active already stays
    // active at the end.
    explicit TActiveScope(T3CP& set) : set_(set), was_(set.Active) { set.ActivatePattern(); }
    ~TActiveScope() {
        if (!was_) set_.DeactivatePattern();
    }

private:
    T3CP& set_;
    std::uint8_t was_;
};

} // namespace

// An empty stack gets a 1 x 1 white picture to take the size from. The picture is filled white in
// either case. The two layers must be added in this order, since kDisplayLayer and kColorMaskLayer
// address them by number.
TN3D::TN3D(TLayerStack& layers) : LayerImage(&layers) {
    TUnionBitmap* picture = layers.CurrentBitmap;
    if (!picture || picture->Width == 0 || picture->Height == 0) {
        layers.Create(1, 1, 24, kWhite, nullptr);
        picture = layers.CurrentBitmap;
    }
    Width = picture->Width;
    Height = picture->Height;
    picture->FillRect(kWhite, 0, 0, Width, Height);
    layers.AddLayer(QStringLiteral("display"), Width, Height, 24, kWhite, nullptr);
    layers.AddLayer(QStringLiteral("colormask"), Width, Height, 24, kWhite, nullptr);
    layers.SetIndex(0);
    auto set = std::make_unique<T3CP>();
    set->Create(Width, Height);
    Sets.push_back(std::move(set));
}

TN3D::~TN3D() {
    while (!Sets.empty()) Sets.pop_back();
}

bool TN3D::SeekType(std::int32_t position, std::uint8_t& kind, T3CP** set) const {
    if (set) *set = nullptr;
    kind = n3dNone;
    // Positions 0 to 2 map to kinds 1 to 3; from 3 on they count sets, so position 4 is `Sets[1]`.
    if (position >= 0 && position < kFirstSetPosition) {
        kind = std::uint8_t(position + 1);
        return true;
    }
    // Widened first, so a very low position cannot overflow in the subtraction.
    const std::int64_t index = std::int64_t(position) - kFirstSetPosition;
    if (index < 0 || index >= std::int64_t(Sets.size())) return false;
    kind = n3dSet;
    if (set) *set = Sets[std::size_t(index)].get();
    return true;
}

T3CP* TN3D::SelectedSet() const {
    std::uint8_t kind = 0;
    T3CP* set = nullptr;
    return SeekType(Selected, kind, &set) && kind == n3dSet ? set : nullptr;
}

// Copies from the layer to the set, the opposite way to SetAMI. It leaves the set active and does
// nothing when no set is selected.
void TN3D::BringInSelectedSet() {
    T3CP* set = SelectedSet();
    if (!set) return;
    TUnionBitmap* mask = nullptr;
    TUnionBitmap* colors = LayerImage->GetLayerBitmap(kColorMaskLayer, &mask);
    set->ActivatePattern();
    // What was painted into the colour-mask layer is the set's colour map;
    // its last rendering stays good unless it differs.
    bool changed = false;
    if (colors) n3dimages::Update(set->ColorImage, *colors, changed);
    if (mask) n3dimages::Update(set->MaskImage, *mask, changed);
    if (changed) set->ImagesChanged();
}

void TN3D::LeaveSelection() {
    if (!SelectedSet()) return;
    LayerImage->SetIndex(kColorMaskLayer);
    BringInSelectedSet();
}

void TN3D::ShowLayers(bool picture, bool display, bool colorMask, int current) {
    // One batch: the stack composes once, at the end.
    LayerImage->StartLayerVisibleChange(0, picture);
    LayerImage->StartLayerVisibleChange(kDisplayLayer, display);
    LayerImage->StartLayerVisibleChange(kColorMaskLayer, colorMask);
    // `current` indexes this array, so it must be 0 to 2.
    const bool visible[3] = {picture, display, colorMask};
    LayerImage->EndOfLayerVisibleChange(current, visible[current]);
}

void TN3D::SetAMI(std::int32_t position) {
    // Has to come first, while Selected still names the set whose maps lie in the layer.
    LeaveSelection();
    std::uint8_t kind = 0;
    T3CP* chosen = nullptr;
    if (SeekType(position, kind, &chosen)) {
        Selected = position;
    } else {
        // A position that does not exist falls back to the base.
        Selected = 0;
        kind = n3dBase;
    }
    switch (kind) {
    case n3dBase:
        ShowLayers(true, false, false, 0);
        DeactivatePatterns();
        break;
    case n3dDisplay:
        ShowLayers(true, true, false, kDisplayLayer);
        DeactivatePatterns();
        break;
    // The list of sets leaves the visible layers as they are.
    case n3dSetList: DeactivatePatterns(); break;
    case n3dSet: {
        // All sets are put away before one is activated, which leaves the chosen one as the active
        // set.
        DeactivatePatterns();
        chosen->ActivatePattern();
        LayerImage->SetIndex(kColorMaskLayer);
        TUnionBitmap* mask = nullptr;
        if (TUnionBitmap* colors = LayerImage->GetLayerBitmap(kColorMaskLayer, &mask)) {
            n3dimages::Copy(*colors, chosen->ColorImage);
            if (mask) n3dimages::Copy(*mask, chosen->MaskImage);
        }
        break;
    }
    default: break;
    }
}

void TN3D::SetGridMode(std::uint8_t mode, std::int32_t option) {
    if (T3CP* set = SelectedSet()) {
        set->SetEditMode(mode);
        set->ModeOption = option;
    }
}

bool TN3D::MouseMove(Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y) {
    T3CP* set = SelectedSet();
    return set && set->MouseMove(shift, x, y);
}

bool TN3D::MouseDown(std::uint8_t button, Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y) {
    T3CP* set = SelectedSet();
    return set && set->MouseDown(button, shift, x, y);
}

bool TN3D::MouseUp(std::uint8_t button, Qt::KeyboardModifiers shift, std::int32_t x, std::int32_t y) {
    T3CP* set = SelectedSet();
    return set && set->MouseUp(button, shift, x, y);
}

void TN3D::DeactivatePatterns() {
    for (const auto& set : Sets) set->DeactivatePattern();
}

bool TN3D::Resize(std::int32_t width, std::int32_t height, bool stretch) {
    if (width <= 0 || height <= 0) return true;
    TUnionBitmap* current = LayerImage->CurrentBitmap;
    // The current layer's size stands for the whole stack. The document's own size is compared
    // separately below, so the sets follow even when the layers already fit.
    if (!current || current->Width != width || current->Height != height) {
        if (stretch)
            LayerImage->ResizeStretchLayer(width, height);
        else
            LayerImage->ResizeLayer(width, height, kWhite);
    }
    if (Width != width || Height != height)
        for (const auto& set : Sets) {
            // Holds the set active while its images are reshaped and restores its state at the end
            // of each turn.
            const TActiveScope active(*set);
            n3dimages::Reshape(set->WorkImage, width, height, 24, kWhite, stretch);
            n3dimages::Reshape(set->ColorImage, width, height, 24, kWhite, stretch);
            n3dimages::Reshape(set->MaskImage, width, height, 1, kWhite, stretch);
            set->ImagesChanged();
            set->Width = width;
            set->Height = height;
        }
    Width = width;
    Height = height;
    return true;
}

void TN3D::Rendering(TProgressSink* sink) {
    TN3DSimulation run(*this);
    // A failed preparation or a cancelled run stops the chain before Commit.
    if (run.Prepare() && run.Run(sink)) run.Commit();
}

// Takes ownership; the set is created at the document's size before it joins the list.
void TN3D::AppendSet(std::unique_ptr<T3CP> set) {
    set->Create(Width, Height);
    Sets.push_back(std::move(set));
}

void TN3D::DeleteSet(std::int32_t index) {
    if (index < 0 || index >= std::int32_t(Sets.size())) return;
    // Compared before the erase, while the pointer still names a living set; 2 is the position of
    // the set list.
    if (SelectedSet() == Sets[std::size_t(index)].get()) Selected = 2;
    Sets.erase(Sets.begin() + index);
}
