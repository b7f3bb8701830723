#pragma once
// Colours picked on a 256-colour design into a chosen-colour list: one
// pixel's index, every index of a rectangle between two clicks, or every
// index of the selection (or the design).
#include <QPoint>
#include <QString>

class TColorSelector;
class TMainImageForm;
class TUnionBitmap;

// The index under (x, y) added, or removed; a point outside the design is ignored.
void PickPixel(TUnionBitmap& layer, TColorSelector& selector, int x, int y, bool remove);
// Every index of the rectangle between the corners, the larger column and
// row excluded, the part outside the design left out. False (the list as it
// was) when the rows cannot be read; the error is reported.
bool PickRectangle(TUnionBitmap& layer, TColorSelector& selector, QPoint first, QPoint second, bool remove,
                   const char* function);
// "+": every index used in the selection, or in the design without one.
void AddDesignColours(TMainImageForm& window, TColorSelector& selector);
// A tool's settings file in the user settings folder; empty without one.
QString ToolSettingsFile(const char* name);
