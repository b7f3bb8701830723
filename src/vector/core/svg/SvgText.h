#pragma once
// The number and colour texts of SVG documents, written and read the same
// way whatever the user's locale.
#include "platform/PixelTypes.h"

#include <QString>
#include <QStringView>
#include <optional>

// The shortest decimal form that reads back as the same double, without
// trailing zeros (12, 12.5, 0.3333333333333333); below 0.00001 and from 10^15
// on the exponent form (1E-6, 1.5E20). Not-finite values write "0".
QString SvgReal(double value);
// Six upper-case hexadecimal digits red, green, blue of a COLORREF (red in the low byte).
QString SvgColour(platform::COLORREF colour);
// Escapes &, <, >, ' and " for element text and attribute values, writes a
// carriage return as a character reference, and leaves out the characters
// XML 1.0 cannot carry.
QString SvgEscape(QStringView text);
// The text of an element whose every blank counts: as SvgEscape, and its
// tabs and line feeds as character references, its spaces too when it is
// nothing but blanks (which XML readers drop as blank text), so that a
// reader of XML hands them on as they are.
QString SvgEscapeKeepingBlanks(QStringView text);
// A plain SVG number (sign, digits, point, exponent) in the C locale, the
// whole text; surrounding blanks allowed. Not-finite results are refused.
std::optional<double> SvgNumber(QStringView text);
