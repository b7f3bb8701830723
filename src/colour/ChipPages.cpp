/*
 * Builds two layouts: a grid of equally stretched columns, title above page, with the scroll bar
 * spanning them all below, and a row of controls sharing the width equally.
 */
#include "colour/ChipPages.h"

#include "colour/ChipColumn.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>

void LayChipPages(QWidget* panel, QLabel* const* titles, TChipColumn* const* pages, int count, QScrollBar* scroll) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(16, 8, 16, 0);
    grid->setHorizontalSpacing(16);
    for (int i = 0; i < count; ++i) {
        grid->addWidget(titles[i], 0, i);
        grid->addWidget(pages[i], 1, i);
        grid->setColumnStretch(i, 1);
    }
    // Only the page row stretches, so extra height goes to the pages.
    grid->setRowStretch(1, 1);
    grid->addWidget(scroll, 2, 0, 1, count);
}

void LayPageRow(QWidget* panel, std::initializer_list<QWidget*> controls) {
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 3, 0, 3);
    for (QWidget* control : controls)
        row->addWidget(control, 1);
}
