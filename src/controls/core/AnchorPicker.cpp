/*
 * Turns a press into an anchor number and draws the mark for a number, keeping no state: the
 * caller holds the current anchor and passes it in.
 */
#include "controls/core/AnchorPicker.h"

#include <QPainter>

int AnchorAt(QSize picture, int x, int y, int current)
{
    const int W = picture.width(), H = picture.height();
    // Must come first, as the quadrants below overlap it. In a 100 x 80 picture it takes x 26 to
    // 75 and y 21 to 60, so (25, 40) falls through to anchor 1.
    if (W / 4 < x && x <= 3 * W / 4 && H / 4 < y && y <= 3 * H / 4) return 5;
    if (0 <= x && x <= W / 2 && 0 <= y && y <= H / 2) return 1;
    // Column W / 2 was already taken by anchor 1 above.
    if (W / 2 <= x && x <= W && 0 <= y && y <= H / 2) return 2;
    if (0 <= x && x <= W / 2 && H / 2 < y && y <= H) return 3;
    if (W / 2 < x && x <= W && H / 2 < y && y <= H) return 4;
    return current;
}

QRect AnchorMarkRect(int anchor, QSize picture, int side, int inset)
{
    const int W = picture.width(), H = picture.height();
    const int far = inset + side;
    switch (anchor) {
    case 1: return QRect(inset, inset, side, side);
    // With width 100, inset 4 and side 9 the square starts at 87 and ends at 95, leaving 4 pixels
    // free.
    case 2: return QRect(W - far, inset, side, side);
    case 3: return QRect(inset, H - far, side, side);
    case 4: return QRect(W - far, H - far, side, side);
    default: return QRect(W / 2 - side / 2, H / 2 - side / 2, side, side);
    }
}

void DrawAnchorMark(QPainter& painter, int anchor, QSize picture, int side, int inset)
{
    const QRect mark = AnchorMarkRect(anchor, picture, side, inset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // A one-pixel outline covers one pixel more than the rectangle it is given.
    painter.drawRect(mark.adjusted(0, 0, -1, -1));
    painter.restore();
}
