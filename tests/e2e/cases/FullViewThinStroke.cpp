// The full view shows a thin stroke whole: reduced, every column of the
// picture the stroke crosses shows it in its own colour, not dashes where
// the rows and columns it lies on were skipped.
#include "DesignExpect.h"

#include "controls/FullViewForm.h"
#include "tools/pens/PenManagerForm.h"

#include <QSpinBox>
#include <cstdlib>

namespace {

class FullViewThinStroke : public e2ecases::TDesignCase {};

bool Near(QRgb a, std::uint32_t b) {
    return std::abs(qRed(a) - int(b >> 16 & 0xFF)) <= 8 && std::abs(qGreen(a) - int(b >> 8 & 0xFF)) <= 8 &&
           std::abs(qBlue(a) - int(b & 0xFF)) <= 8;
}

TEST_F(FullViewThinStroke, ShowsInEveryColumnItCrosses) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QWidget* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    auto* image = navigator->findChild<QWidget*>(QStringLiteral("Image"));
    ASSERT_NE(image, nullptr);
    // The pen one dot wide, typed into the pen manager's size box.
    if (!(PenManagerForm && PenManagerForm->isVisible())) Menu({"View", "VPenItem"});
    ASSERT_TRUE(WaitUntil([] { return PenManagerForm && PenManagerForm->isVisible(); }, "the pen manager"));
    auto* size = PenManagerForm->findChild<QSpinBox*>("rzsePenSize");
    ASSERT_NE(size, nullptr);
    size->setFocus();
    KeyTo(size, Qt::Key_A, Qt::ControlModifier);
    Type(size, "1");
    KeyTo(size, Qt::Key_Tab);
    ASSERT_EQ(size->value(), 1);
    // A shallow stroke, one dot thick: 280 dots across, 30 down.
    Drag(QPoint(20, 60), QPoint(300, 90), 28);
    const std::uint32_t stroke = DesignColour(160, 75);
    ASSERT_NE(stroke, e2edesign::PatternColour(160, 75)) << "the stroke painted nothing";
    int thickness = 0;
    for (int y = 65; y <= 85; ++y) thickness += DesignColour(160, y) == stroke;
    ASSERT_EQ(thickness, 1) << "the case needs a stroke one dot thick";

    const auto missing = [&](QPoint* first) {
        const QImage picture = FullViewPicture(image);
        const double sx = 320.0 / picture.width(), sy = 240.0 / picture.height();
        int gaps = 0;
        for (int px = int(30 / sx); px <= int(290 / sx); ++px) {
            const double x = (px + 0.5) * sx, y = 60 + (x - 20) * 30 / 280;  // the stroke's row there
            bool shown = false;
            for (int py = std::max(0, int(y / sy) - 2); py <= std::min(picture.height() - 1, int(y / sy) + 2); ++py)
                shown = shown || Near(picture.pixel(px, py), stroke);
            if (!shown && gaps++ == 0 && first) *first = QPoint(px, int(y / sy));
        }
        return gaps;
    };
    QPoint first;
    WaitUntil([&] { return missing(nullptr) == 0; }, "the full view showing the whole stroke");
    EXPECT_EQ(missing(&first), 0) << "the full view leaves the stroke out of columns, first at (" << first.x() << ", "
                                  << first.y() << ")";
}

} // namespace
