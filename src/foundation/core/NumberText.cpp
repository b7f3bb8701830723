/*
 * Converts numbers to and from text in two ways, one following the user's locale and one fixed for
 * files. Both readers end in one helper that turns a failed parse or an infinite value into no
 * result. Typed text is first brought to the file form and read as such, and only if that fails is
 * it read by the locale's own rules.
 */
#include "foundation/core/NumberText.h"

#include <cmath>

namespace {

// '.' and no digit groups, written or read.
const QLocale& FileForm() {
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return l;
    }();
    return c;
}

std::optional<double> FiniteNumber(const QLocale& locale, const QString& text) {
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

QString ShownNumber(double value, char format, int precision) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, format, precision);
}

bool IsTypedDecimalSeparator(QChar c) { return c == u'.' || c == u',' || QLocale().decimalPoint() == c; }

std::optional<double> TypedNumber(QStringView text) {
    const QLocale locale;
    QString plain = text.trimmed().toString();
    // The locale's own minus sign (U+2212 in some) as it shows them.
    if (const QString minus = locale.negativeSign(); minus != u"-")
        plain.replace(minus, QStringLiteral("-"));
    // A lone comma counts as the decimal separator, so "1,234" reads as 1.234, while "1,234.5" has
    // two separators and is refused rather than guessed at.
    int separators = 0;
    for (QChar& c : plain)
        if (IsTypedDecimalSeparator(c)) {
            c = u'.';
            ++separators;
        }
    if (separators > 1)
        return std::nullopt;
    if (const std::optional<double> value = FiniteNumber(FileForm(), plain))
        return value;
    // Digits of the locale's own script, as ShownNumber may write them.
    QLocale own = locale;
    // The fallback reads the text as typed, not the rewritten copy, since the locale expects its
    // own separator and sign.
    own.setNumberOptions(QLocale::RejectGroupSeparator);
    return FiniteNumber(own, text.trimmed().toString());
}

QString FileNumber(double value, char format, int precision) { return FileForm().toString(value, format, precision); }

std::optional<double> FileNumberValue(QStringView text) { return FiniteNumber(FileForm(), text.trimmed().toString()); }
