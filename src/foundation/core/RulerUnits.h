#pragma once
// The units and the origin corner of the rulers.
enum TUnit { uDot, uInch, uCm };
enum TCoordinateSystem { csTopLeft, csBottomLeft, csBottomRight };
