/*
 * Answers the tool-tip wake-up delay with 100 ms and leaves other hints to the base style;
 * installing it again while active changes nothing.
 */
#include "app/HintPauseStyle.h"

#include <QApplication>

int THintPauseStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay)
        return HintPauseMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void UseHintPauseStyle() {
    if (!qobject_cast<THintPauseStyle*>(QApplication::style()))
        QApplication::setStyle(new THintPauseStyle);
}
