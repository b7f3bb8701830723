#pragma once
// What a layer gesture makes of the design's layers, by the walk's own
// reckoning: the row's layer shown or hidden, two rows above the
// background exchanged (the layer drawn on going with its row), or a layer
// added on top (and drawn on) (walk/WalkGesture.h: "layer <row> ...").
#include "walk/WalkGesture.h"
#include "walk/WalkSnapshot.h"

namespace walk {

// Makes that change in `shot` (`added`: the layer New made); false when the
// gesture changes nothing there (a row made current, a box already so, a row
// the design does not have).
bool ChangeLayers(TDesignShot& shot, const TGesture& g, const TLayerShot& added);
// The same change in a design a history holds, whose list may differ from
// the design's now (layers merged, or put back between them): the layers the
// rows of `numbers` (the design's now) name are found there by their numbers.
void ChangeHeldLayers(TDesignShot& held, const TGesture& g, const TLayerShot& added, const std::vector<std::int32_t>& numbers);
// The numbers of the design's layers, bottom first.
std::vector<std::int32_t> LayerNumbers(const TDesignShot& shot);
// Where the layer at `index` of the design of those numbers stands in
// `held`, or -1 (by its place where the program numbered not every layer).
int HeldPlace(const TDesignShot& held, const std::vector<std::int32_t>& numbers, int index);
// Where the layer at `index` of `count` layers stands after the gesture.
int LayerAfter(const TGesture& g, int count, int index);

// The layer window's commands (walk/WalkLayerCommands.cpp): whether the
// gesture is one (rename, delete, merge, flatten), and the design it
// leaves of `before`, the merged layer composed by the walk.
bool LayerListCommand(const TGesture& g);
TDesignShot LayersAfterCommand(const TDesignShot& before, const TGesture& g);

} // namespace walk
