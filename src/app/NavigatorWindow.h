#pragma once
// The navigator window of the main window: made once at start, shown and
// hidden with the View menu's Full View item.
class TMainForm;
class QAction;

// Creates the one navigator (the global FullViewForm) owned by the main
// window and adds its View menu item; returns the item.
QAction* CreateNavigatorWindow(TMainForm& form);
