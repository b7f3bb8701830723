// The stripe preview's views: which buttons apply, the fitted ratio, the
// tiled picture and the scroll bars' reach.
#include "textile/core/StripeView.h"

#include <gtest/gtest.h>

namespace {

TEST(StripeView, ButtonsRatioScrollAndTiles) {
    struct Case {
        int pw, ph, spread, size, fitted;
    };
    // A view of 240 x 200.
    const Case cases[] = {
        {50, 40, 1, 0, 480},    // smaller both ways: only Spread View
        {300, 40, 1, 1, 80},    // wider only: both
        {300, 400, 0, 1, 50},   // larger both ways: only the size box
        {240, 200, 0, 1, 100},  // exactly the view
    };
    for (const Case& c : cases) {
        const TStripeViewButtons b = StripeViewButtons(c.pw, c.ph, 240, 200);
        EXPECT_EQ(b.spread, bool(c.spread)) << c.pw << " x " << c.ph;
        EXPECT_EQ(b.size, bool(c.size)) << c.pw << " x " << c.ph;
        EXPECT_EQ(StripeViewRatio(1, c.pw, c.ph, 240, 200), c.fitted) << c.pw << " x " << c.ph;
        EXPECT_EQ(StripeViewRatio(0, c.pw, c.ph, 240, 200), 100);
    }
    EXPECT_EQ(StripeViewRatio(1, 0, 10, 240, 200), 100) << "no pattern";

    const TStripeScroll none = StripeScrollRange(200, 240);
    EXPECT_FALSE(none.enabled);
    const TStripeScroll some = StripeScrollRange(1000, 240);
    EXPECT_TRUE(some.enabled);
    EXPECT_EQ(some.maximum, 760);
    EXPECT_EQ(some.single, 76);
    EXPECT_EQ(some.page, 152);

    QImage pattern(3, 2, QImage::Format_RGB32);
    pattern.fill(qRgb(10, 20, 30));
    pattern.setPixel(0, 0, qRgb(200, 0, 0));
    const QImage tiles = StripeSpreadPicture(pattern, 10, 5, qRgb(255, 255, 255));
    ASSERT_EQ(tiles.size(), QSize(10, 5));
    for (const QPoint p : {QPoint(3, 0), QPoint(9, 4), QPoint(6, 2)})
        EXPECT_EQ(tiles.pixel(p), qRgb(200, 0, 0)) << "tile corner at " << p.x() << ", " << p.y();
    EXPECT_EQ(tiles.pixel(4, 3), qRgb(10, 20, 30));
    const QImage full = StripeViewPicture(pattern, 0, 10, 5, qRgb(255, 255, 255));
    EXPECT_EQ(full.size(), QSize(3, 2)) << "mode 0 is the pattern's size";
    const QImage fitted = StripeViewPicture(pattern, 1, 10, 5, qRgb(255, 255, 255));
    ASSERT_EQ(fitted.size(), QSize(10, 5));
    EXPECT_EQ(fitted.pixel(9, 4), qRgb(255, 255, 255)) << "outside the fitted pattern (250 %: 7 x 5)";
    EXPECT_EQ(fitted.pixel(6, 4), qRgb(10, 20, 30));
}

} // namespace
