/*
 * Keeps the switch's address, so it must outlive its users, and has layer changes refill a visible
 * panel.
 */
#include "image/layers/LayerTools.h"

#include "shell/core/ToolSwitch.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerForm.h"
#include "image/layers/LayerServices.h"

void RegisterLayerTools(TToolSwitch& tools) {
    LayerToolSwitch() = &tools;
    OnLayersChanged() = [] {
        if (LayerForm && LayerForm->isVisible()) LayerForm->UpdateLayerGrid();
    };
}
