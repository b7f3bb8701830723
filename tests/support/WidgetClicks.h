#pragma once
// Clicks as a user makes them on composite widgets, found through the
// widget's own children.
#include <QAbstractButton>
#include <QWidget>

namespace testsupport {

// Clicks the radio button of item `index` of a captioned radio group (its
// buttons are its children in item order).
inline void ClickRadioItem(QWidget* group, int index) {
    const auto buttons = group->findChildren<QAbstractButton*>();
    if (index >= 0 && index < buttons.size())
        buttons[index]->click();
}

} // namespace testsupport
