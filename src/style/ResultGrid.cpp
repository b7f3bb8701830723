/*
 * Draws the combination result window's grid cells and previews from whatever set or result its
 * callbacks return. The model turns a cell's position into a result number and hands out the
 * thumbnail and label, which the delegate paints at fixed places. The previews ask for their
 * result at each paint and keep no copy, so a change shows only after a repaint.
 */
#include "style/ResultGrid.h"

#include "style/core/CombiDrawing.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

QVariant TResultGridModel::data(const QModelIndex& index, int role) const {
    combiresult::TResultSource* set = shownSet ? shownSet() : nullptr;
    // Numbers start at 1 and run across the rows: row 2, column 1 is 2 * 2 + 1 + 1 = 6. Cells past
    // the set's count return nothing and stay blank.
    const int number = index.row() * kColumns + index.column() + 1;
    if (!set || !index.isValid() || number > set->Count())
        return {};
    if (role == Qt::DecorationRole) {
        const QImage* thumb = set->Thumbnail(number);
        return thumb ? QVariant(QPixmap::fromImage(*thumb)) : QVariant();
    }
    if (role == Qt::DisplayRole)
        return label ? label(number) : QString::number(number);
    return {};
}

// The reset changes no data; it makes the view ask for every cell again. It also drops the view's
// current cell and selection, so a caller that needs them must set them again.
void TResultGridModel::Refresh() {
    beginResetModel();
    endResetModel();
}

void TResultCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();
    plain.icon = QIcon();
    QStyledItemDelegate::paint(painter, plain, index);
    const QVariant thumb = index.data(Qt::DecorationRole);
    if (thumb.isNull())
        return;
    const QRect r = option.rect;
    painter->drawPixmap(r.left() + 5, r.top() + 5, thumb.value<QPixmap>());
    painter->save();
    // The clip keeps a long label inside its 80 x 20 strip; save and restore stop it from reaching
    // the next cell.
    painter->setClipRect(QRect(r.left() + 5, r.top() + 110, 80, 20));
    painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
    painter->drawText(QRect(r.left() + 5, r.top() + 110, 80, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

TResultPreview::TResultPreview(int side, QWidget* parent) : QWidget(parent), side_(side) {
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle before it may return early.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(350, 490);
}

void TResultPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const combicompose::TComposedResult* result = shownResult ? shownResult() : nullptr;
    if (!result)
        return;
    // The renderer may lay a motif's copies into the list it is given; the result keeps its objects.
    auto& objects = const_cast<TVecDataList&>(side_ == 0 ? result->front : result->back);
    combi::DrawStyle(painter, objects, -1, rect());
}

void TResultPreview::mouseDoubleClickEvent(QMouseEvent*) {
    if (doubleClicked)
        doubleClicked();
}
