#pragma once
// Gestures the style windows' cases share: a combo's entry chosen as the
// user chooses it, a press on a grid's cell as the mouse gives it.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QListView>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace e2estyle {

inline void Choose(QComboBox* box, const QString& text) {
    const int at = box->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    box->setCurrentIndex(at);
    emit box->activated(at);
}

inline void PressCell(QTableWidget* grid, int row, int column, Qt::MouseButton button = Qt::LeftButton) {
    grid->scrollToItem(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), button, Qt::NoModifier, grid->visualItemRect(grid->item(row, column)).center());
}

// The column of a part grid's cell captioned `name`; -1 when none is.
inline int PartColumn(const QTableWidget* grid, const QString& name) {
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->item(0, c) && grid->item(0, c)->text() == name) return c;
    return -1;
}

// The illustrations the browser's tag grid shows; it shows them once every
// tag of the listing is read.
inline int ListedTags(const QWidget* browser) {
    const QListView* grid = browser ? browser->findChild<QListView*>(QStringLiteral("TagGrid")) : nullptr;
    return grid && grid->model() ? grid->model()->rowCount() : -1;
}

// What the tag grid shows in a cell: its number and file name, and its picture.
inline QString TagText(const QWidget* browser, int row) {
    const QListView* grid = browser ? browser->findChild<QListView*>(QStringLiteral("TagGrid")) : nullptr;
    return grid && grid->model() ? grid->model()->index(row, 0).data(Qt::DisplayRole).toString() : QString();
}
inline QImage TagPicture(const QWidget* browser, int row) {
    const QListView* grid = browser ? browser->findChild<QListView*>(QStringLiteral("TagGrid")) : nullptr;
    if (!grid || !grid->model()) return {};
    return grid->model()->index(row, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
}

} // namespace e2estyle
