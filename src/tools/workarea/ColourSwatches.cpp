/*
 * Paints one row of small colour cells and lists their numbers or colour names in the tooltip.
 * SetSwatches replaces the whole list and then asks for a new layout as well as a repaint, because
 * the preferred width follows the number of cells.
 */
#include "tools/workarea/ColourSwatches.h"

#include <QPainter>
#include <QStringList>

TColourSwatches::TColourSwatches(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChosenColours"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TColourSwatches::SetSwatches(std::vector<TSwatch> swatches) {
    swatches_ = std::move(swatches);
    QStringList numbers;
    for (const TSwatch& s : swatches_)
        numbers << (s.index >= 0 ? QString::number(s.index) : s.colour.name());
    setToolTip(numbers.join(QStringLiteral(", ")));
    updateGeometry();
    update();
}

QSize TColourSwatches::sizeHint() const {
    return QSize(std::max<int>(1, static_cast<int>(swatches_.size())) * (kCell + 2), kCell + 2);
}

void TColourSwatches::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Wraps no further than the widget's width: the last cell that fits shows "..." when more follow.
    const int perRow = std::max(1, width() / (kCell + 2));
    // At a width of 70 and a step of 14, five cells fit: of 8 swatches four are painted and the
    // fifth place holds the dots.
    const int shown = std::min<int>(static_cast<int>(swatches_.size()), perRow);
    for (int i = 0; i < shown; ++i) {
        const QRect cell(1 + i * (kCell + 2), 1, kCell, kCell);
        if (i == shown - 1 && shown < static_cast<int>(swatches_.size())) {
            p.drawText(cell, Qt::AlignCenter, QStringLiteral("…"));
            break;
        }
        p.fillRect(cell, QColor(40, 40, 40));
        p.fillRect(cell.adjusted(1, 1, -1, -1), swatches_[i].colour);
    }
}
