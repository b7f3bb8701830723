#pragma once
// Small makers of the grouping workshop's controls; the panels' layouts place them.
#include <QString>
#include <QToolButton>
#include <QWidget>

// `control` named.
template <class T>
T* Named(T* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// A button that stays down; `exclusive`: one of its siblings at a time.
inline QToolButton* ToggleButton(QWidget* parent, const char* name, const QString& caption, bool exclusive)
{
    auto* b = Named(new QToolButton(parent), name);
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoExclusive(exclusive);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}
