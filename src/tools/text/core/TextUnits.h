#pragma once
// The units of the text tool's size and spacing boxes: "Dot" (pixels),
// "Inch" and "Cm", converted with the design's resolution in dots per inch.
#include <QString>

enum TTextUnit { tuDot = 0, tuInch = 1, tuCm = 2 };

constexpr double kInchPerCm = 0.3937007874015748;

// A box value in pixels (callers truncate).
double UnitToDots(double value, int unit, int dpi);
// Pixels as a value of the box in the unit.
double DotsToUnit(int dots, int unit, int dpi);
// The unit after `unit` in the label's cycle Dot, Inch, Cm, and a box value
// carried into it: Cm to Dot truncates to whole pixels.
int NextUnit(int unit);
double ChangeUnitValue(double value, int newUnit, int dpi);
// "Dot", "Inch", "Cm"; and back (any other text is Cm).
QString TextUnitName(int unit);
int TextUnitOfName(const QString& name);
// The step of the boxes: 1 pixel in Dot, 0.1 otherwise.
double UnitStep(int unit);
