#pragma once
// The program's style: the platform's own, with control hints shown after a
// short pause, so a designer reading the buttons' hints need not wait on each.
#include <QProxyStyle>

class THintPauseStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr int HintPauseMs = 100;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

// Makes the program's style the hint-pause style, once per application.
void UseHintPauseStyle();
