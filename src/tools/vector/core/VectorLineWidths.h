#pragma once
// The line width and dash steps of the draw and edit panels.
#include <QString>

#include <optional>
#include <vector>

// One step of the width spin buttons: whole pixels above 2, then 1.5, 1,
// 0.75, 0.5 and 0.25.
double VectorWidthStep(double width, bool up);
// The dash and gap lengths a style shows for a width: dash 3w and w, dot w
// and w, dash-dot 3w w w w, dash-dot-dot 3w and five w; none for the others.
std::vector<double> VectorDashValues(int style, double width);
// A typed dash length, its " pt" suffix allowed, at most 10000; none when
// it does not read as a number.
std::optional<double> ReadDashValue(const QString& text);
