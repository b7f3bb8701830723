// A change of the screen's size while the colour combination tool is open
// fits its Color Combo window again to the main window's client area.
#include "ColourwaySession.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

using colourway::TColourwayTest;

class ColourwayDisplayChange : public TColourwayTest {
protected:
    static void ScreenChanged() {
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        emit screen->geometryChanged(screen->geometry());
    }
};

TEST_F(ColourwayDisplayChange, TheColorComboWindowFitsTheScreenAgain) {
    StartTool();
    const QSize fitted = combo->size();
    combo->resize(fitted.width() / 2, fitted.height() / 2);
    ASSERT_NE(combo->size(), fitted);
    ScreenChanged();
    EXPECT_EQ(combo->size(), fitted) << "the window was not fitted to the screen again";
    Shot(combo, "colour-combo-refitted");
}

} // namespace
