// The navigator from the main window's View menu: its picture of the opened
// design and of a new canvas.
#include "DesignExpect.h"

#include <QDialog>

namespace {

using e2edesign::PatternColour;

class NavigatorPicture : public e2ecases::TDesignCase {
protected:
    // Ctrl+N and the new canvas dialog's defaults taken with Enter.
    void NewCanvas() {
        WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); },
                  [](QWidget* dialog) {
                      ASSERT_TRUE(dialog->windowTitle().startsWith("New Canvas")) << qPrintable(dialog->windowTitle());
                      KeyTo(dialog, Qt::Key_Return);
                  });
    }
};

// The navigator's picture is the opened design reduced by a whole factor,
// pixel for pixel; a new 256-colour canvas shows in it as its white background.
TEST_F(NavigatorPicture, TheNavigatorPicturesTheDesignAndANewCanvas) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QWidget* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    QImage picture = navigator->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto close = [](QRgb a, std::uint32_t b) {
        return std::abs(qRed(a) - int(b >> 16 & 0xFF)) <= 24 && std::abs(qGreen(a) - int(b >> 8 & 0xFF)) <= 24 &&
               std::abs(qBlue(a) - int(b & 0xFF)) <= 24;
    };
    double best = 0;
    for (int f = 1; f <= 16; ++f) {
        const int fw = 320 / f, fh = 240 / f;
        if (fw + 4 > picture.width() || fh + 4 > picture.height()) continue;
        int good = 0, all = 0;
        for (int x = 1; x < fw - 1; x += 2)
            for (int y = 1; y < fh - 1; y += 2, ++all) good += close(picture.pixel(4 + x, 4 + y), PatternColour(x * 320 / fw, y * 240 / fh));
        best = std::max(best, double(good) / all);
    }
    EXPECT_GE(best, 0.9) << "the navigator does not show the design";

    NewCanvas();
    ASSERT_TRUE(WaitUntil([&] { return MainImageForm && MainImageForm->IsBuilt() && MainImageForm->BitsPerPixel() == 8; },
                          "the new canvas"));
    navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    int white = 0, all = 0;
    ASSERT_TRUE(WaitUntil([&] {
        picture = navigator->grab().toImage().convertToFormat(QImage::Format_RGB32);
        white = all = 0;
        for (int x = 6; x < std::min(picture.width(), 60); ++x)
            for (int y = 6; y < std::min(picture.height(), 40); ++y, ++all) white += (picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        return white >= 0.9 * all;
    }, "the navigator showing the new canvas"));
}

} // namespace
