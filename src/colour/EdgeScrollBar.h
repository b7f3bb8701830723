#pragma once
// The vertical scroll bar of a chip grid, down its right edge: the grid paints
// its chips in the room the bar leaves.
#include <QBoxLayout>
#include <QScrollBar>
#include <QWidget>

inline QScrollBar* AddEdgeScrollBar(QWidget* grid, int width) {
    auto* bar = new QScrollBar(Qt::Vertical, grid);
    // The chips' arithmetic leaves this many pixels for the bar.
    bar->setFixedWidth(width);
    auto* row = new QHBoxLayout(grid);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(bar);
    return bar;
}
