#pragma once
// A screen reader names a button by its caption, and many of the program's
// captions are single letters or signs ("L", "+", "U N D O"). Watching every
// button of the program, this gives a button that has no accessible name of
// its own the words of its tooltip, and follows the tooltip as it changes.
#include <QObject>

class QAbstractButton;

class TButtonNamesFromHints : public QObject {
public:
    explicit TButtonNamesFromHints(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The button's accessible name made its tooltip's plain words, unless a
    // name was given it elsewhere.
    static void NameByHint(QAbstractButton& button);
};
