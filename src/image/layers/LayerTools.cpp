#include "image/layers/LayerTools.h"

#include "shell/core/ToolSwitch.h"
#include "image/layers/ClearForm.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerForm.h"
#include "image/layers/LayerServices.h"
#include "image/layers/UndoForm.h"

void RegisterLayerTools(TToolSwitch& tools) {
    LayerToolSwitch() = &tools;
    tools.Register(toolClear, [] { return std::make_unique<TClearForm>(); });
    tools.Register(toolUndo, [] { return std::make_unique<TUndoForm>(); });
    OnLayersChanged() = [] {
        if (LayerForm && LayerForm->isVisible()) LayerForm->UpdateLayerGrid();
    };
}
