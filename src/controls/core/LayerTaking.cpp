// The layers a merge or flatten took out of the list (the layer panel's, or
// a rasterize's with anti-aliasing): noted before the command, put back by
// its undo, taken again by its redo, each known by its number.
// The layer they went into gets its pixels back from the undo step itself.
#include "controls/core/LayerStack.h"

#include "foundation/core/CallTrace.h"

#include <algorithm>

namespace {

std::int32_t NumberOf(const TSvLayer& layer) { return layer.Image ? layer.Image->GetLayerNumber() : 0; }

// Where the layer of that number stands, or `otherwise` when none does.
int IndexOfNumber(const std::vector<std::unique_ptr<TSvLayer>>& layers, std::int32_t number, int otherwise) {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (NumberOf(*layers[i]) == number) return int(i);
    return otherwise;
}

// Showing or hiding a layer is no step of the history: the layer they went
// into takes the visibility the command gives it, back or again, only while
// the user has not shown or hidden it since; else it keeps that choice.
void ShowAsChosen(TSvLayer& into, const TTakenLayers& taken, bool visible) {
    into.Visible = into.VisibleChoice.count == taken.intoChoices ? visible : into.VisibleChoice.visible;
}

} // namespace

void TLayerStack::NoteTaken(TTakenLayers& taken, int into, bool visibleOnly) const
{
    taken.places.clear();
    taken.numbers.clear();
    taken.current = CurrentLayer() ? NumberOf(*CurrentLayer()) : 0;
    if (into < 0 || into >= LayerCount()) return;
    taken.into = NumberOf(*Layers[std::size_t(into)]);
    taken.intoVisible = Layers[std::size_t(into)]->Visible;
    taken.intoChoices = Layers[std::size_t(into)]->VisibleChoice.count;
    for (int i = into + 1; i < LayerCount(); ++i)
        if (!visibleOnly || Layers[std::size_t(i)]->Visible) {
            taken.places.push_back(i);
            taken.numbers.push_back(NumberOf(*Layers[std::size_t(i)]));
        }
}

void TLayerStack::PutBackTaken(TTakenLayers& taken)
{
    LOG_SCOPE("");
    if (Layers.empty() || taken.layers.size() != taken.places.size()) return;
    for (std::size_t k = 0; k < taken.layers.size(); ++k) {
        const int at = std::clamp(taken.places[k], 1, LayerCount());
        Layers.insert(Layers.begin() + at, std::move(taken.layers[k]));
    }
    taken.layers.clear();
    const int into = IndexOfNumber(Layers, taken.into, -1);
    if (into >= 0) ShowAsChosen(*Layers[std::size_t(into)], taken, taken.intoVisible);
    // The layer current before the command, wherever an exchange since put
    // it; the one they went into when it is gone. The selection goes with
    // the layer made current, as SetIndex takes it.
    LayerIndex = IndexOfNumber(Layers, taken.current, std::max(into, 0));
    TSvLayer* target = Layers[std::size_t(LayerIndex)].get();
    CopyRGN(target);
    ChangeBitmap(target);
    Rebuild();
    LayersChanged = true;
}

void TLayerStack::TakeAgain(TTakenLayers& taken)
{
    LOG_SCOPE("");
    if (Layers.empty()) return;
    // Where they stand now: a layer moved since (an exchange) goes back there.
    taken.places.clear();
    for (int i = 0; i < LayerCount(); ++i) {
        const std::int32_t number = NumberOf(*Layers[std::size_t(i)]);
        if (std::find(taken.numbers.begin(), taken.numbers.end(), number) != taken.numbers.end()) taken.places.push_back(i);
    }
    for (auto i = taken.places.rbegin(); i != taken.places.rend(); ++i) {
        taken.layers.insert(taken.layers.begin(), std::move(Layers[std::size_t(*i)]));
        Layers.erase(Layers.begin() + *i);
    }
    // The layer they went into, shown as the command left it; its index once the others are out.
    const int into = IndexOfNumber(Layers, taken.into, 0);
    // A design of one layer is shown: the layer window hides no only layer.
    ShowAsChosen(*Layers[std::size_t(into)], taken, true);
    if (LayerCount() == 1) Layers[std::size_t(into)]->Visible = true;
    LayerIndex = into;
    TSvLayer* target = Layers[std::size_t(into)].get();
    CopyRGN(target);
    ChangeBitmap(target);
    Rebuild();
    LayersChanged = true;
}
