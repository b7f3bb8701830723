#pragma once
// The pen manager and the navigator of the main window: two floating tool
// windows, or the two pages of one tab window (View > Pen and Fullview, and
// the "PenAndFullView" setting at start).
#include <functional>

class TMainForm;
class QAction;

// Makes the pen manager (the global PenManagerForm, the design windows' free
// pen) with its View > Pen item; `menuRefresh` runs when its frame closes it.
bool CreatePenManagerWindow(TMainForm& form, std::function<void()> menuRefresh);
// Hosts both windows, docked in the tab window or floating, and shows them.
void HostPenAndFullView(TMainForm& form, bool tabbed);
// Docks both into a new tab window, or floats them again and frees it.
void DockPenAndFullView(TMainForm& form);
void FloatPenAndFullView(TMainForm& form);
// Frees the tab window; a navigator docked in it goes back to the main window first.
void FreePenAndNaviTab(TMainForm& form);
