#pragma once
// Numbers as texts, by who reads them.
//
// A number a person reads or types follows the user's locale: it is shown
// with the locale's decimal separator and no digit grouping, and a typed
// number takes either separator, '.' or ',' (or the locale's own sign), so
// that "55.5" typed under a comma locale is 55.5, not 555 or nothing.
//
// A number in a file has one form whatever the locale: '.' as the decimal
// separator, no grouping, so a file written on one machine reads on another.
#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>

// The text of `value` for a person: the user's decimal separator, no digit
// grouping; `format` and `precision` as for QString::number (the shortest
// text that reads back exactly by default).
QString ShownNumber(double value, char format = 'g', int precision = QLocale::FloatingPointShortest);
// A number a person typed: one decimal separator of either kind, an optional
// sign, blanks around ignored. None for anything else (empty, two
// separators, digit groups, letters, an infinite value).
std::optional<double> TypedNumber(QStringView text);
// True for a character a person types as the decimal separator.
bool IsTypedDecimalSeparator(QChar c);

// The text of `value` for a file: '.' and no grouping, whatever the locale.
QString FileNumber(double value, char format = 'g', int precision = QLocale::FloatingPointShortest);
// A number as a file keeps it; none for anything else (',' included).
std::optional<double> FileNumberValue(QStringView text);
