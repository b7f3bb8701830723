/*
 * Builds the pictures of a stripe pattern for a view, and works out which view buttons and scroll
 * ranges suit the sizes. The functions keep no state: StripeViewPicture takes its scale from
 * StripeViewRatio, and StripeSpreadPicture falls back on it when there is no pattern.
 */
#include "textile/core/StripeView.h"

#include <QPainter>

#include <algorithm>

// Both flags can be set together: a 100 x 600 pattern in a 400 x 300 view leaves room across and
// fills the height.
TStripeViewButtons StripeViewButtons(int patternWidth, int patternHeight, int viewWidth, int viewHeight) {
    TStripeViewButtons buttons;
    buttons.spread = patternWidth < viewWidth || patternHeight < viewHeight;
    buttons.size = patternWidth >= viewWidth || patternHeight >= viewHeight;
    return buttons;
}

int StripeViewRatio(int mode, int patternWidth, int patternHeight, int viewWidth, int viewHeight) {
    if (mode != 1 || patternWidth <= 0 || patternHeight <= 0) return 100;
    // Each division rounds down, so the scaled pattern stays inside the view: 300 x 200 in 200 x
    // 200 gives min(66, 100) = 66, drawn as 198 x 132.
    return std::min(viewWidth * 100 / patternWidth, viewHeight * 100 / patternHeight);
}

QImage StripeViewPicture(const QImage& pattern, int mode, int viewWidth, int viewHeight, QRgb background) {
    if (pattern.isNull()) {
        QImage empty(std::max(viewWidth, 1), std::max(viewHeight, 1), QImage::Format_RGB32);
        empty.fill(background);
        return empty;
    }
    const int ratio = StripeViewRatio(mode, pattern.width(), pattern.height(), viewWidth, viewHeight);
    const QSize size = mode == 1 ? QSize(viewWidth, viewHeight) : pattern.size();
    // A side of 0 would make a null image that cannot be painted on, hence at least 1 x 1.
    QImage view(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    view.fill(background);
    const int w = pattern.width() * ratio / 100, h = pattern.height() * ratio / 100;
    if (w > 0 && h > 0) {
        QPainter painter(&view);
        painter.drawImage(QRect(0, 0, w, h), pattern.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return view;
}

QImage StripeSpreadPicture(const QImage& pattern, int viewWidth, int viewHeight, QRgb background) {
    // Without a pattern there is nothing to tile: the empty view.
    if (pattern.isNull()) return StripeViewPicture(pattern, 0, viewWidth, viewHeight, background);
    const int pw = pattern.width(), ph = pattern.height();
    QImage view(std::max(pw, viewWidth), std::max(ph, viewHeight), QImage::Format_RGB32);
    view.fill(background);
    QPainter painter(&view);
    // The test for 0 draws one tile even when the view has no size. A pattern that is not null has
    // sides of at least 1, so the loops advance.
    for (int top = 0; top < viewHeight || top == 0; top += ph)
        for (int left = 0; left < viewWidth || left == 0; left += pw) painter.drawImage(left, top, pattern);
    return view;
}

// A side of 1000 seen through 400 reaches 600, with steps of 60 and 120. A difference of 3 would
// divide to 0, so both steps are held at 1.
TStripeScroll StripeScrollRange(int pictureSide, int visibleSide) {
    TStripeScroll scroll;
    if (pictureSide <= visibleSide) return scroll;
    scroll.enabled = true;
    scroll.maximum = pictureSide - visibleSide;
    scroll.single = std::max(scroll.maximum / 10, 1);
    scroll.page = std::max(scroll.maximum / 5, 1);
    return scroll;
}
