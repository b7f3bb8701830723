#pragma once
// The layer numbers a design window keeps in step with its layer stack
// (1-based rows of the layer panel: 1 is the background): the current layer,
// the layer the repeat view was built from and the number of the next default
// layer name; and how each layer command and a drag in the panel moves them.
#include <utility>
#include <vector>

struct TLayerNumbers {
    int Current = 1;
    int Repeat = 1;
    int Next = 1;
};

// The command changed the stack successfully; `count` is the number of layers before it.
void NumbersAfterNew(TLayerNumbers& n, int count);
void NumbersAfterInsert(TLayerNumbers& n);
void NumbersAfterCopy(TLayerNumbers& n, int countAfter);
void NumbersAfterDelete(TLayerNumbers& n);
// Exchange of rows `source` and `target` (each already limited to 2..count).
void NumbersAfterExchange(TLayerNumbers& n, int source, int target);
// Clamps a typed exchange row into 2..count.
int ExchangeRow(int typed, int count);

// Dragging row `from` onto row `to` of a stack of `count` layers: the list
// index pairs to exchange, in order, with the numbers moved. A drop on the
// background row, from the background, or outside the layer rows does nothing
// (no exchanges, numbers unchanged).
std::vector<std::pair<int, int>> MoveLayerRow(int from, int to, int count, TLayerNumbers& n);
