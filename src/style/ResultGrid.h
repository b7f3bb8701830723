#pragma once
// The result grid's model and the two previews of the combination result
// window. The model asks the shown set for a thumbnail only when the view
// paints its cell, so only the results of the pages shown are composed.
#include "style/core/CombiResultSet.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>

// Two results a row, 500 rows: result r * 2 + c + 1 in column c of row r.
class TResultGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kRows = 500, kColumns = 2;
    // The shown set (null: nothing) and the label's check marks.
    std::function<combiresult::TResultSource*()> shownSet;
    std::function<QString(int number)> label;

    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
    QVariant data(const QModelIndex& index, int role) const override;
    // Every cell painted again (a new set, new marks).
    void Refresh();
};

// A cell: the thumbnail at (5, 5) and its label below it, at (5, 115),
// over the grid's own background and selection.
class TResultCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The front (side 0) or back preview of the selected result, fitted and centred.
class TResultPreview final : public QWidget {
    Q_OBJECT
public:
    TResultPreview(int side, QWidget* parent);
    std::function<const combicompose::TComposedResult*()> shownResult;
    std::function<void()> doubleClicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    int side_;
};
