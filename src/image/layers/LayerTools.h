#pragma once
// Hooks the layer services into the running program: the clear tool and the
// undo panel as tools of the palette, the floating image's tool number, the
// design windows' selection host, and the layer panel that follows the
// active window.
class TToolSwitch;

void RegisterLayerTools(TToolSwitch& tools);
