/*
 * Switches the tool panels and works out the room they need. AddPanel adjusts a panel's check
 * boxes once, Show records whether a panel is visible, and the size hints read that record, so
 * each switch must end in updateGeometry.
 */
#include "tools/vector/VectorPanelStack.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

namespace {

// Nested layouts are followed too, so a check box inside an inner row is also aligned.
void KeepChecksToTheirText(QLayout* layout) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) KeepChecksToTheirText(inner);
        else if (QWidget* w = item->widget(); qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            item->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

} // namespace

void TVectorPanelStack::AddPanel(QWidget* panel) {
    addWidget(panel);
    for (QLayout* layout : panel->findChildren<QLayout*>()) KeepChecksToTheirText(layout);
    if (panel->layout()) KeepChecksToTheirText(panel->layout());
    // Setting the alignment on an item does not tell its layout, so the cached geometry is dropped
    // here. Controls added to the panel later are not adjusted.
    if (panel->layout()) panel->layout()->invalidate();
}

void TVectorPanelStack::Show(QWidget* panel) {
    empty_ = panel == nullptr;
    if (panel) setCurrentWidget(panel);
    // A stacked widget keeps its current page when given nothing, so that page is hidden itself,
    // and made visible again when the same panel returns.
    if (QWidget* shown = currentWidget()) shown->setVisible(!empty_);
    updateGeometry();
}

QSize TVectorPanelStack::sizeHint() const {
    int width = 0;
    for (int i = 0; i < count(); ++i) width = std::max(width, widget(i)->sizeHint().width());
    const QWidget* shown = currentWidget();
    return QSize(width, empty_ || !shown ? 0 : shown->sizeHint().height());
}

QSize TVectorPanelStack::minimumSizeHint() const { return sizeHint(); }

QGridLayout* PanelGrid(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    return grid;
}

void FitToDigits(QWidget* field, int chars) {
    // The digits, the frame and, for spin boxes and lists, their arrow.
    const int digits = field->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0')));
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(chars);
        return;
    }
    // With 5 digits of 7 pixels and an average character of 7, a line edit gets 35 + 14 + 12 = 61
    // pixels and a spin box 73.
    field->setMaximumWidth(digits + field->fontMetrics().averageCharWidth() * 2 +
                           (qobject_cast<QAbstractSpinBox*>(field) ? 24 : 12));
}
