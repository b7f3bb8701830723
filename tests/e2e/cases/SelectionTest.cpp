// Selections made with the work-area tool on the full-colour pattern design
// and worked on: copied to the clipboard and cleared inside, then undone;
// turned a quarter by the navigator's angle rotation. Read from the
// clipboard, the design window's picture and the saved design.
#include "DesignExpect.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QToolButton>
#include <set>

namespace {

using e2ecases::Holds;
using e2ecases::TExpected;
using e2edesign::PatternColour;

class Selection : public e2ecases::TDesignCase {};

// A rectangle selected, copied (Ctrl+C: the clipboard holds its pixels),
// cleared inside (Delete: one colour inside, the design around it as it was),
// and brought back by Ctrl+Z.
TEST_F(Selection, ARectangleCopiedClearedAndRestored) {
    const int x0 = 80, y0 = 60, x1 = 240, y1 = 180;
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    std::vector<QPoint> everywhere, around, inside, restored;
    for (int x = 0; x < 320; x += 7)
        for (int y = 0; y < 240; y += 7) everywhere.emplace_back(x, y);
    EXPECT_TRUE(ShowsAt(everywhere, PatternColour)) << "the opened design does not show as it is";
    SelectRectangle(x0, y0, x1, y1);
    LeaveCanvas();
    // The outline shows once the window has painted it.
    WaitUntil([&] { return bool(ShowsDottedOutline(x0, y0, x1, y1)); }, "the selection's dotted outline");
    EXPECT_TRUE(ShowsDottedOutline(x0, y0, x1, y1)) << "no selection outline after two presses";

    Key(Qt::Key_C, Qt::ControlModifier);
    QImage copied;
    ASSERT_TRUE(WaitUntil([&] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        copied = data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
        return !copied.isNull();
    }, "the copy on the clipboard"));
    EXPECT_LE(std::abs(copied.width() - (x1 - x0)), 2);
    EXPECT_LE(std::abs(copied.height() - (y1 - y0)), 2);
    const int w = copied.width(), h = copied.height();
    for (QPoint p : {QPoint(w / 4, 3 * h / 4), QPoint(3 * w / 4, h / 4), QPoint(w / 2, 2), QPoint(1, h - 2)}) {
        const QRgb got = copied.pixel(p);
        const std::uint32_t want = PatternColour(x0 + p.x(), y0 + p.y());
        EXPECT_TRUE(std::abs(qRed(got) - int(want >> 16)) <= 3 && std::abs(qGreen(got) - int(want >> 8 & 0xFF)) <= 3 &&
                    std::abs(qBlue(got) - int(want & 0xFF)) <= 3)
            << "clipboard pixel " << p.x() << ", " << p.y() << " is " << std::hex << got << ", the design has " << want;
    }

    Key(Qt::Key_Delete);
    const QImage cleared = Shown();
    std::set<std::uint32_t> colours;
    for (int x = x0 + 3; x < x1 - 3; ++x)
        for (int y = y0 + 3; y < y1 - 3; ++y) colours.insert(ShownAt(cleared, x, y));
    ASSERT_EQ(colours.size(), 1u) << "the cleared rectangle shows more than one colour";
    EXPECT_NE(*colours.begin(), PatternColour(x0 + 10, y0 + 20)) << "the inside still shows the design";
    for (int x = 0; x < 320; x += 3)
        for (int y = 0; y < 240; y += 3)
            if (!(x0 - 4 <= x && x <= x1 + 4 && y0 - 4 <= y && y <= y1 + 4)) around.emplace_back(x, y);
    EXPECT_TRUE(ShowsAt(around, PatternColour)) << "the design around the rectangle changed";

    Key(Qt::Key_Z, Qt::ControlModifier);
    for (int x = x0 + 3; x < x1 - 3; x += 2)
        for (int y = y0 + 3; y < y1 - 3; y += 2) restored.emplace_back(x, y);
    EXPECT_TRUE(ShowsAt(restored, PatternColour)) << "undo did not restore the cleared pixels";
}

// The navigator's Angle > Rotate and three presses on the design (a leg's
// end, the vertex, the other leg's end a quarter turn on) turn the selection
// a quarter counter-clockwise about its centre as a move.
TEST_F(Selection, TheNavigatorsAngleRotationTurnsTheSelection) {
    const int x0 = 40, y0 = 40, x1 = 100, y1 = 80;  // right and bottom outside
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    SelectRectangle(x0, y0, x1 - 1, y1 - 1);
    QWidget* navigator = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QLatin1String("Full View")) navigator = w;
    if (!navigator) {
        Menu({"ViewItem", "VFullViewItem"});
        navigator = WaitForWindow("Full View");
    }
    ASSERT_NE(navigator, nullptr);
    auto* angle = qobject_cast<QToolButton*>(Find(navigator, "rzmenuBtnAngle"));
    ASSERT_NE(angle, nullptr);
    // The button's arrow opens its menu: On, Rotate, Off.
    WithPopup([&] { QTest::mouseClick(angle, Qt::LeftButton, Qt::NoModifier, QPoint(angle->width() - 4, angle->height() / 2)); },
              {"Rotate"});
    ClickAt(200, 150);
    ClickAt(180, 150);
    Move(180, 140);
    Move(180, 130);
    ClickAt(180, 130);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);

    const e2edesign::TDesignPixels saved = SaveAndRead("turned.tfc");
    ASSERT_EQ(saved.width, 320);
    // Turned into exactly sh x sw pixels, centred on the selection's centre;
    // the uncovered source one colour.
    const int sw = x1 - x0, sh = y1 - y0;
    const int cx = (x0 + x1) / 2 - sh / 2, cy = (y0 + y1) / 2 - sw / 2;
    TExpected want = TExpected::Pattern();
    std::set<std::pair<int, int>> covered;
    for (int b = 0; b < sh; ++b)
        for (int a = 0; a < sw; ++a) covered.emplace(cx + b, cy + sw - 1 - a);
    std::vector<std::pair<int, int>> uncovered;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!covered.count({x, y})) uncovered.emplace_back(x, y);
    ASSERT_FALSE(uncovered.empty());
    const std::uint32_t background = saved.Colour(uncovered.front().first, uncovered.front().second);
    for (auto [x, y] : uncovered) want.at(x, y) = background;
    for (int b = 0; b < sh; ++b)
        for (int a = 0; a < sw; ++a) want.at(cx + b, cy + sw - 1 - a) = PatternColour(x0 + a, y0 + b);
    EXPECT_TRUE(Holds(saved, want));
}

} // namespace
