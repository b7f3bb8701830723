// The clear tool's Whole on a 256-colour design of one layer: the tool
// started with its key (Ctrl+D), its Whole button pressed; the design saved
// afterwards holds palette index 1 in every pixel, and the navigator shows the
// cleared design at once; Ctrl+Z brings the squares back, saved again.
#include "DesignExpect.h"

#include <algorithm>
#include <set>

namespace {

class ClearWhole : public e2ecases::TDesignCase {
protected:
    // The share of the navigator's picture (at 4, 4, the design reduced by a
    // whole factor) in index 1's colour (1, 254, 7), which none of the squares has.
    double NavigatorCleared(QWidget* navigator) {
        const QImage picture = navigator->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto close = [](QRgb c) {
            return std::abs(qRed(c) - 1) <= 3 && std::abs(qGreen(c) - 254) <= 3 && std::abs(qBlue(c) - 7) <= 3;
        };
        double best = 0;
        for (int f = 1; f <= 16; ++f) {
            const int fw = 320 / f, fh = 240 / f;
            if (fw + 4 > picture.width() || fh + 4 > picture.height()) continue;
            int good = 0, all = 0;
            for (int x = 1; x < fw - 1; x += 2)
                for (int y = 1; y < fh - 1; y += 2, ++all) good += close(picture.pixel(4 + x, 4 + y));
            best = std::max(best, double(good) / all);
        }
        return best;
    }
    static std::set<int> Indices(const e2edesign::TDesignPixels& design) {
        std::set<int> used;
        for (int y = 0; y < design.height; ++y)
            for (int x = 0; x < design.width; ++x) used.insert(design.Index(x, y));
        return used;
    }
};

TEST_F(ClearWhole, EveryPixelIndexOneShownInTheNavigatorAndUndone) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    QWidget* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    EXPECT_LT(NavigatorCleared(navigator), 0.1) << "before Whole the navigator shows index 1";

    Key(Qt::Key_D, Qt::ControlModifier);
    QWidget* clear = WaitForWindow("ClearForm");
    ASSERT_NE(clear, nullptr);
    ClickChild(clear, "rzbtWhole");
    // The navigator follows the clear without any other step.
    double share = 0;
    EXPECT_TRUE(WaitUntil([&] { return (share = NavigatorCleared(navigator)) >= 0.9; }, "the navigator showing the clear"))
        << share << " of its picture in index 1's colour";
    const std::set<int> cleared = Indices(SaveAndRead("cleared.tex", true));
    EXPECT_EQ(cleared, std::set<int>{1}) << "after Whole the design holds " << cleared.size() << " indices";

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(e2ecases::Holds(SaveAndRead("undone.tex", true), e2ecases::TExpected::Squares(), true))
        << "undo did not bring the squares back";
}

} // namespace
