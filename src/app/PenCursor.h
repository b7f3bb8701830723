#pragma once
// The program's pen pointer: a pen drawn on the fly, its point at the
// pointer's hot spot, loaded as pointer number 1 at start-up.
#include <QCursor>

QCursor MakePenCursor();
