#pragma once
// The dash lengths of an object's outline, in multiples of its pen width as
// a QPen takes them.
#include <QList>

#include <array>

class TVecData;

// The user dash (style 5) folded into 2, 4 or 6 lengths: a dash-and-gap pair
// with a zero dash or gap merges into its neighbours. Returns the number of
// lengths written to `out`; 0 for a stored count other than 2, 4 or 6.
int GetUserDashPattern(const TVecData& object, std::array<double, 6>& out);

// The dash pattern a pen gets for the object's style: styles 1 to 4 the
// fixed patterns, 5 the user dash. Empty means a solid line, which is what
// an unknown style or a user dash with no usable lengths draws.
QList<qreal> PenDashPattern(const TVecData& object);
