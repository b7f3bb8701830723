#pragma once
// The check of a text box that takes a number a person types: digits and
// one decimal separator of either kind ('.' or ','), at most `decimals`
// after it, up to `high`. A value below `low` may still be on its way in.
#include <QValidator>

class TTypedNumberValidator : public QValidator {
public:
    TTypedNumberValidator(double low, double high, int decimals, QObject* parent);
    State validate(QString& input, int& position) const override;

private:
    double low_, high_;
    int decimals_;
};
