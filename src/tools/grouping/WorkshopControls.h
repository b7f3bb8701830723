#pragma once
// Small makers of the grouping workshop's controls, placed where the window's
// layout puts them.
#include <QRect>
#include <QString>
#include <QToolButton>
#include <QWidget>

// `control` named and placed on its parent.
template <class T>
T* Placed(T* control, const char* name, const QRect& at)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(at);
    return control;
}

// A button that stays down; `exclusive`: one of its siblings at a time.
inline QToolButton* ToggleButton(QWidget* parent, const char* name, const QString& caption, const QRect& at,
                                 bool exclusive)
{
    auto* b = Placed(new QToolButton(parent), name, at);
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoExclusive(exclusive);
    return b;
}
