#pragma once
// The layer panel of the main window (made once at start, shown and hidden
// with the View menu's Layer item) and the layer tools of the palette.
#include <functional>

class TMainForm;
class TToolSwitch;
class QAction;
class QMenu;

// `popup` answers the menu a right click on the active design opens;
// `menuRefresh` runs when the panel is closed by its own frame.
QAction* InstallLayerWindows(TMainForm& form, TToolSwitch& tools, std::function<QMenu*()> popup,
                             std::function<void()> menuRefresh = {});
