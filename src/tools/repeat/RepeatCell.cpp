/*
 * Paints a small grid of letters from the column strings and passes left presses and pointer entry
 * on to callbacks the owner may leave unset.
 */
#include "tools/repeat/RepeatCell.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

TRepeatCell::TRepeatCell(QWidget* parent, const char* name, QStringList columns)
    : QWidget(parent), columns_(std::move(columns)) {
    setObjectName(QLatin1String(name));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// A cell of the match picture: room for three rows of letters.
QSize TRepeatCell::sizeHint() const { return {56, 56}; }

void TRepeatCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(250, 250, 250));
    p.setPen(QColor(90, 90, 90));
    const int n = int(columns_.size());
    if (n == 0) return;
    // The pixel held back keeps the last outline visible, since drawRect paints its right and
    // bottom edges just outside the box: 56 wide with two columns gives w = 27, and the last line
    // falls on 54.
    const int w = (width() - 1) / n;
    for (int c = 0; c < n; ++c) {
        const QString& letters = columns_[c];
        const int m = int(letters.size());
        // An empty column counts as one row here, which avoids a division by zero.
        const int h = (height() - 1) / std::max(m, 1);
        for (int r = 0; r < m; ++r) {
            const QRect box(c * w, r * h, w, h);
            p.drawRect(box);
            p.drawText(box, Qt::AlignCenter, letters.mid(r, 1));
        }
    }
}

void TRepeatCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnClick) OnClick();
}

void TRepeatCell::enterEvent(QEnterEvent*) {
    if (OnHover) OnHover();
}
