#pragma once
// The program's pen pointer: a pen drawn on the fly, its point at the
// pointer's hot spot, loaded as pointer number 1 at start-up; turned round
// (its eraser at the hot spot) as number 2, for a tablet pen's eraser end.
#include <QCursor>

QCursor MakePenCursor(bool eraserEnd = false);
