#pragma once
// How the stripe designer shows its pattern in a view of W x H: at full
// size, fitted (a ratio in percent), or tiled across the view; which of the
// view buttons apply; and how far the scroll bars reach.
#include <QImage>

// "Spread View" when the pattern leaves room in the view; the size box
// ("Part", "Whole") when it fills the view in either direction.
struct TStripeViewButtons {
    bool spread = false;
    bool size = false;
};
TStripeViewButtons StripeViewButtons(int patternWidth, int patternHeight, int viewWidth, int viewHeight);

// Mode 0: 100; mode 1: the largest whole percentage that fits the pattern
// into the view (100 without a pattern).
int StripeViewRatio(int mode, int patternWidth, int patternHeight, int viewWidth, int viewHeight);

// The view picture of mode 0 or 1: the pattern at the ratio on the
// background, at the pattern's size (mode 0) or the view's (mode 1).
QImage StripeViewPicture(const QImage& pattern, int mode, int viewWidth, int viewHeight, QRgb background);
// The pattern tiled from the top left corner over at least the view.
QImage StripeSpreadPicture(const QImage& pattern, int viewWidth, int viewHeight, QRgb background);

// A scroll bar over a picture side seen through a visible side: enabled
// when the picture is longer, reaching the difference.
struct TStripeScroll {
    bool enabled = false;
    int maximum = 0, single = 0, page = 0;
};
TStripeScroll StripeScrollRange(int pictureSide, int visibleSide);
