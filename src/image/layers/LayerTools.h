#pragma once
// Hooks the layer services into the running program: the palette the
// floating image and the layer commands end tools on, and the layer panel
// that follows the active window.
class TToolSwitch;

void RegisterLayerTools(TToolSwitch& tools);
