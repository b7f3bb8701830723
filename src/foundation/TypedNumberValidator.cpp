/*
 * Judges the whole text at each change: its characters first, then the decimals, then the range.
 */
#include "foundation/TypedNumberValidator.h"

#include "foundation/core/NumberText.h"

TTypedNumberValidator::TTypedNumberValidator(double low, double high, int decimals, QObject* parent)
    : QValidator(parent), low_(low), high_(high), decimals_(decimals) {}

QValidator::State TTypedNumberValidator::validate(QString& input, int&) const {
    qsizetype separator = -1;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (IsTypedDecimalSeparator(c) && separator < 0)
            separator = i;
        else if (!c.isDigit())
            return Invalid;
    }
    // With two decimals allowed, "1.234" has three and is refused.
    if (separator >= 0 && input.size() - separator - 1 > decimals_)
        return Invalid;
    const std::optional<double> value = TypedNumber(input);
    if (!value)
        return Intermediate;  // empty, or a lone separator
    if (*value > high_)
        return Invalid;
    // With a low of 10, "5" stays Intermediate because "50" may follow.
    return *value < low_ ? Intermediate : Acceptable;
}
