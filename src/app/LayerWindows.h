#pragma once
// The layer panel of the main window (made once at start, shown and hidden
// with the View menu's Layer item) and the layer tools of the palette.
class TMainForm;
class TToolSwitch;
class QAction;

QAction* InstallLayerWindows(TMainForm& form, TToolSwitch& tools);
