#pragma once
// The chip pages side by side under their titles with the scroll bar that
// turns them, and the row of page buttons under them: as the colour book
// window and the colour table browser both lay them out.
#include <QWidget>
#include <initializer_list>

class QLabel;
class QScrollBar;
class TChipColumn;

void LayChipPages(QWidget* panel, QLabel* const* titles, TChipColumn* const* pages, int count, QScrollBar* scroll);
// The buttons and the page field in one row, each as wide as the others.
void LayPageRow(QWidget* panel, std::initializer_list<QWidget*> controls);
