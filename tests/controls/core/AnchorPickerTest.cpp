// The anchor picker the drawing, fill and move/copy windows share: which
// anchor a press chooses, and the mark each window draws, pixel by pixel.
#include "controls/core/AnchorPicker.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(AnchorPicker, APressChoosesByTheFirstRuleThatHolds)
{
    const QSize single(80, 50);
    struct Case {
        int x, y, current, want;
    } cases[] = {
        {40, 25, 1, 5}, {0, 0, 5, 1}, {80, 50, 5, 4}, {40, 10, 5, 1},  // x = 40 meets both top rules: the first wins
        {79, 2, 5, 2},  {2, 49, 5, 3}, {81, 10, 3, 3}, {-1, 10, 2, 2},
        {20, 12, 5, 1}, {21, 13, 1, 5},  // the middle half starts past the quarters
    };
    for (const Case& c : cases) EXPECT_EQ(AnchorAt(single, c.x, c.y, c.current), c.want) << c.x << "," << c.y;
}

// Each window's picture and square: the mark is a black outline of exactly
// `side` pixels, white inside, the rest of the picture untouched.
TEST(AnchorPicker, EachWindowsMarkCoversItsSquareExactly)
{
    struct Window {
        const char* name;
        QSize picture;
        int side, inset;
        QPoint corner[5];  // the square's top left for anchors 1 to 5
    } windows[] = {
        {"drawing", {46, 19}, 6, 2, {{2, 2}, {38, 2}, {2, 11}, {38, 11}, {20, 6}}},
        {"fill", {80, 50}, 10, 3, {{3, 3}, {67, 3}, {3, 37}, {67, 37}, {35, 20}}},
        {"move and copy", {55, 25}, 8, 3, {{3, 3}, {44, 3}, {3, 14}, {44, 14}, {23, 8}}},
    };
    for (const Window& w : windows)
        for (int anchor = 1; anchor <= 5; ++anchor) {
            SCOPED_TRACE(testing::Message() << w.name << ", anchor " << anchor);
            const QPoint at = w.corner[anchor - 1];
            EXPECT_EQ(AnchorMarkRect(anchor, w.picture, w.side, w.inset), QRect(at, QSize(w.side, w.side)));
            QImage image(w.picture, QImage::Format_RGB32);
            image.fill(0x808080);
            QPainter painter(&image);
            DrawAnchorMark(painter, anchor, w.picture, w.side, w.inset);
            painter.end();
            int wrong = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const int dx = x - at.x(), dy = y - at.y();
                    const bool in = dx >= 0 && dy >= 0 && dx < w.side && dy < w.side;
                    const bool edge = in && (dx == 0 || dy == 0 || dx == w.side - 1 || dy == w.side - 1);
                    const QRgb want = !in ? 0xFF808080 : edge ? 0xFF000000 : 0xFFFFFFFF;
                    wrong += image.pixel(x, y) != want;
                }
            EXPECT_EQ(wrong, 0);
        }
    // Any other value marks the middle.
    EXPECT_EQ(AnchorMarkRect(0, {80, 50}, 10, 3), AnchorMarkRect(5, {80, 50}, 10, 3));
}

} // namespace
