#pragma once
// Pictures of the work-area window's buttons and menu entries, drawn in code
// so the window needs no image files.
#include <QColor>
#include <QIcon>

enum class TWorkAreaPicture {
    Shape, Irregular, Outline, Undo, Full, Off,
    Rectangle, Square, Ellipse, Circle,
    SurfaceSingle, SurfaceMulti, Border,
};

QIcon WorkAreaIcon(TWorkAreaPicture picture);
// A flat colour square with a dark frame (chosen and picked colours).
QIcon ColourSwatchIcon(const QColor& colour, int size = 12);
