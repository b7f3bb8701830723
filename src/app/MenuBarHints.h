#pragma once
// A menu bar's title that is off (the Image menu on a 256-colour design)
// opens no menu, so the hints of its entries are out of reach: the bar shows
// the title's own hint, which says why, as the pointer rests on it, and in
// the status bar as the pointer reaches it.
class QMenuBar;

void ShowHintsOfTitlesOff(QMenuBar& bar);
