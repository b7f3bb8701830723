// The fill tool started from the palette's pop-up on opened designs: a
// square filled with a picked colour, undone and sprayed; the pattern fills
// (a selection taken as the pattern, its floating preview hung by its centre
// or its corner, turned, or resized by a drag); a full-colour selection
// captured as the pattern; and a fill over the automatic repeat. Each case
// saves the design through File > Save As and checks the saved pixels.
#include "CanvasCase.h"

#include "foundation/core/ProgramPaths.h"

#include <QFile>
#include <QFrame>
#include <QSpinBox>
#include <algorithm>
#include <set>

namespace {

using e2e::Differences;
using e2e::SquareIndex;
using e2e::Wrap;
using e2edesign::PatternColour;
using e2edesign::TFixture;

std::uint32_t Entry(int index) { return e2edesign::SquaresColour(index); }

// The rectangle the squares cases select and take as their pattern: (16, 16)
// to (80, 48), both pressed corners inside.
constexpr int kL = 16, kT = 16, kW = 65, kH = 33;
int PatternIndex(int px, int py) { return SquareIndex(kL + px, kT + py); }

class Fill : public e2e::TCanvasCase {
protected:
    // The squares design opened, the rectangle selected with the work-area
    // tool (its outline shown across the squares' colours on its top side),
    // and the tool left.
    void OpenSquaresSelected() {
        StartWith(TFixture::Squares, "squares.tex");
        SelectRectangle(16, 16, 80, 48);
        ASSERT_TRUE(WaitUntil(
            [&] {
                const QImage shown = CanvasPicture();
                int odd = 0;
                for (int x = kL + 4; x < kL + kW - 4; ++x) odd += ShownAt(shown, x, kT) != Entry(SquareIndex(x, kT));
                return odd >= 10;
            },
            "the selection's outline after two presses"));
        Key(Qt::Key_Escape);
    }
    // The fill tool from the palette's pop-up: Fill and the entry.
    QWidget* StartFill(const QString& entry, QPoint at = QPoint(150, 150)) {
        PalettePopup({"Fill1", entry}, at);
        return WaitForShown("FillForm");
    }
    // The selection let go (saving asks about it while there is one), then Save As.
    e2edesign::TDesignPixels SaveReleased(const QString& name, bool indices) {
        Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        SaveAs(Scratch(name));
        return ReadDesign(Scratch(name), indices);
    }

    // Whether the canvas as `shown` shows the entry's colour at design pixel
    // (x, y): the pen pointer's outline, drawn inverted near the mouse, is no
    // part of what is checked.
    bool ShowsEntry(const QImage& shown, int x, int y, int entry, QPoint mouse) const {
        const std::uint32_t got = ShownAt(shown, x, y);
        return got == Entry(entry) || (got == (Entry(entry) ^ 0xFFFFFF) && std::abs(x - mouse.x()) <= 20 &&
                                       std::abs(y - mouse.y()) <= 20);
    }
    // What is wrong with the floating preview of the pattern hung on the
    // mouse at (mx, my) by its centre or its top left: the pattern, the
    // design showing through one pixel of three along each diagonal, and the
    // design beside it as it is.
    std::string PreviewWrong(int mx, int my, bool centred) const {
        const int left = centred ? mx - kW / 2 : mx, top = centred ? my - kH / 2 : my;
        const QImage shown = CanvasPicture();
        const auto shows = [&](int x, int y, int entry) { return ShowsEntry(shown, x, y, entry, QPoint(mx, my)); };
        int bad = 0;
        for (int py = 0; py < kH; ++py)
            for (int px = 0; px < kW; ++px) {
                const int x = left + px, y = top + py;
                bad += !shows(x, y, (px + py) % 3 == 0 ? SquareIndex(x, y) : PatternIndex(px, py));
            }
        if (bad) return std::to_string(bad) + " preview pixels are not the hatched pattern";
        for (int x : {left - 2, left + kW + 1})
            if (!shows(x, my, SquareIndex(x, my)))
                return "the design beside the preview at column " + std::to_string(x) + " is covered";
        return {};
    }
    void MoveInSteps(int x, int y) {
        for (int d : {20, 10, 0}) Move(x - d, y);
    }
};

// Fill > Single to Single; a Shift+click on square (3, 0) takes its colour
// (entry 5), a click fills square (1, 1); Ctrl+Z takes it back; the tool
// started again (Save As ended it), with the Airbrush box the same click
// sprays dots of one colour into it.
TEST_F(Fill, ASquareFilledWithAPickedColourUndoneAndSprayed) {
    StartWith(TFixture::Squares, "squares.tex");
    QWidget* fill = StartFill("Single to Single");
    ASSERT_NE(fill, nullptr);
    // The fill colour's panel shows palette entry 1 (the palette's choice).
    auto* panel = Child<QFrame>(fill, "TSColor");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->palette().color(QPalette::Window).rgb() & 0xFFFFFF, Entry(1));

    ClickAt(112, 16, Qt::LeftButton, Qt::ShiftModifier);
    ClickAt(48, 48);
    // The pen cursor off the square.
    Move(200, 200);
    EXPECT_TRUE(WaitUntil([&] { return ShowsOnly(33, 33, 63, 63, Entry(5)); }, "square (1, 1) shown in entry 5's colour"));
    EXPECT_TRUE(ShowsOnly(1, 33, 31, 63, Entry(12))) << "the square left of it changed on the screen";
    const auto filled = SaveReleased("filled.tex", true);
    EXPECT_EQ(Differences(filled, true,
                          [](int x, int y) {
                              return std::uint32_t(x >= 32 && x < 64 && y >= 32 && y < 64 ? 5 : SquareIndex(x, y));
                          }),
              "");

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return ShowsOnly(33, 33, 63, 63, Entry(13)); }, "undo bringing the square back"));

    // Save As ended the tool, by a posted end: it is started again for the
    // Airbrush box once that end has run, or the end would close the new one.
    ASSERT_TRUE(WaitForTool(0));
    fill = StartFill("Single to Single");
    ASSERT_NE(fill, nullptr);
    ClickChild(fill, "rzcbAir");
    ClickAt(48, 48);
    Move(200, 200);
    // Each pixel is a dot with the probability the window's density (in 20) gives.
    auto* densityBox = Child<QSpinBox>(fill, "spDensity");
    ASSERT_NE(densityBox, nullptr);
    const int density = densityBox->value();
    std::string shownWhy;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage shown = CanvasPicture();
            std::set<std::uint32_t> colours;
            int dots = 0;
            for (int y = 32; y < 64; ++y)
                for (int x = 32; x < 64; ++x) {
                    colours.insert(ShownAt(shown, x, y));
                    dots += ShownAt(shown, x, y) != Entry(13);
                }
            shownWhy = std::to_string(colours.size()) + " colours, " + std::to_string(dots) + " dots";
            return colours.size() == 2 && dots >= 1 && dots <= 1024 * density / 10;
        },
        "the spray shown in the square"))
        << shownWhy;
    const auto sprayed = SaveReleased("sprayed.tex", true);
    std::set<int> inside;
    int dots = 0, dotIndex = -1;
    for (int y = 32; y < 64; ++y)
        for (int x = 32; x < 64; ++x) {
            inside.insert(sprayed.Index(x, y));
            if (sprayed.Index(x, y) != 13) dots++, dotIndex = sprayed.Index(x, y);
        }
    EXPECT_EQ(inside.size(), 2u) << "the sprayed square holds " << inside.size() << " indices";
    EXPECT_TRUE(inside.count(13));
    // Each pixel a dot with probability density in 20, the density the window
    // shows: sprayed, not filled. The dots come from the program's one random
    // table, whose position depends on what drew from it before (the pen
    // cursor among others), so only the upper bound is held tight.
    const int expected = 1024 * density / 20;
    EXPECT_TRUE(dots >= 1 && dots <= expected * 2)
        << dots << " dots of entry " << dotIndex << " in the square at density " << density;
    EXPECT_EQ(Differences(sprayed, true,
                          [&](int x, int y) {
                              const bool in = x >= 32 && x < 64 && y >= 32 && y < 64;
                              return std::uint32_t(in ? sprayed.Index(x, y) : SquareIndex(x, y));
                          }),
              "")
        << "the spray changed pixels outside the square";
}

// Fill > Single to Pattern makes the selected rectangle the pattern; its
// floating preview follows the mouse, hung by its centre; a click into the
// top left quarter of the window's pattern picture hangs it by that corner;
// a click into square (5, 3) fills the square with the pattern tiled from it.
TEST_F(Fill, ASelectionAsThePatternPreviewedAndFilledFromItsCorner) {
    OpenSquaresSelected();
    QWidget* fill = StartFill("Single to Pattern");
    ASSERT_NE(fill, nullptr);
    const int mx = 200, my = 170;
    MoveInSteps(mx, my);
    std::string why;
    EXPECT_TRUE(WaitUntil([&] { return (why = PreviewWrong(mx, my, true)).empty(); },
                          "the hatched preview hung by its centre on the mouse"))
        << why;

    // The pattern picture's anchor mark: a white square in a black frame, 10
    // pixels a side, at the picture's centre.
    QWidget* picture = Child(fill, "PatternImage");
    ASSERT_NE(picture, nullptr);
    const QImage mark = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto at = [&](int x, int y) { return x < 0 ? 0xFFu : mark.pixel(x, y) & 0xFFFFFF; };
    QPoint centre(-1, -1);
    for (int y = 0; y + 10 < mark.height() && centre.x() < 0; ++y)
        for (int x = 0; x + 10 < mark.width(); ++x) {
            bool framed = at(x, y) == 0 && at(x + 9, y) == 0 && at(x, y + 9) == 0 && at(x + 9, y + 9) == 0 &&
                          at(x - 1, y + 4) != 0;
            for (int i = 1; i < 9 && framed; ++i) framed = at(x + i, y + i) == 0xFFFFFF;
            if (framed) {
                centre = QPoint(x + 5, y + 5);
                break;
            }
        }
    ASSERT_GE(centre.x(), 0) << "the pattern picture shows no anchor mark";
    ClickIn(picture, centre - QPoint(30, 20));
    MoveInSteps(mx, my);
    EXPECT_TRUE(WaitUntil([&] { return (why = PreviewWrong(mx, my, false)).empty(); },
                          "the preview hung by its top left corner on the mouse"))
        << why;

    const int cx = 176, cy = 112;
    ClickAt(cx, cy);
    const auto saved = SaveReleased("filled.tex", true);
    EXPECT_EQ(Differences(saved, true,
                          [&](int x, int y) {
                              const bool in = x >= 160 && x < 192 && y >= 96 && y < 128;
                              return std::uint32_t(in ? PatternIndex(Wrap(x - cx, kW), Wrap(y - cy, kH))
                                                      : SquareIndex(x, y));
                          }),
              "");
}

// Fill > Single to Rotated Pattern: a press places the pattern at square
// (5, 3), the mouse turns it to the left of the place and, once it rests, the
// turned preview stands upright there; a press fixes the quarter turn and a
// third fills the square with the turned pattern about the place.
TEST_F(Fill, APatternPlacedTurnedByTheMouseAndFilled) {
    OpenSquaresSelected();
    ASSERT_NE(StartFill("Single to Rotated Pattern"), nullptr);
    const int cx = 176, cy = 112;
    ClickAt(cx, cy);
    for (int d : {10, 20, 30, 40, 50}) Move(cx - d, cy);
    // The pattern's colours around the place: their bounds about its height
    // wide and its width tall.
    const std::set<std::uint32_t> ours = {Entry(2), Entry(3), Entry(4), Entry(12), Entry(13), Entry(14)};
    std::string why;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage shown = CanvasPicture();
            int left = 9999, right = -1, top = 9999, bottom = -1;
            for (int y = std::max(cy - 60, 0); y < std::min(cy + 60, 240); ++y)
                for (int x = std::max(cx - 60, 0); x < std::min(cx + 60, 320); ++x)
                    if (ours.count(ShownAt(shown, x, y)))
                        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                        bottom = std::max(bottom, y);
            const int bw = right - left + 1, bh = bottom - top + 1;
            why = "the preview is " + std::to_string(bw) + " x " + std::to_string(bh);
            return right >= 0 && std::abs(bw - kH) <= 2 && std::abs(bh - kW) <= 2;
        },
        "the upright turned preview once the mouse rested"))
        << why;
    ClickAt(cx - 50, cy);
    ClickAt(cx, cy);
    const auto saved = SaveReleased("turned.tex", true);
    // A quarter turn: the fill's turn is 2 pi less the angle, sine -1 and
    // cosine 0; the place is the tile's centre.
    EXPECT_EQ(Differences(saved, true,
                          [&](int x, int y) {
                              const bool in = x >= 160 && x < 192 && y >= 96 && y < 128;
                              const int u = -(y - cy), v = x - cx;
                              return std::uint32_t(in ? PatternIndex(Wrap(u - kW / 2, kW), Wrap(v - kH / 2, kH))
                                                      : SquareIndex(x, y));
                          }),
              "");
}

// Fill.ini keeps the Expansion button down from an earlier run: the mouse
// drags the pattern's size from the rectangle's top left, a press at
// (146, 81) fixes it at twice the rectangle, and a press into square (5, 3)
// fills it with the doubled pattern tiled from the press, centred on it.
TEST_F(Fill, APatternResizedByADragFillsASquare) {
    OpenSquaresSelected();
    ASSERT_FALSE(SettingsDir.isEmpty());
    {
        QFile ini(SettingsDir + "/Fill.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[AirBrush]\nExpansion=1\n");
    }
    ASSERT_NE(StartFill("Single to Pattern"), nullptr);
    for (int x : {100, 120, 140, 146}) Move(x, x - 65);
    // The doubled preview hangs from the rectangle's top left, the
    // selection's outline drawn over it.
    const auto outline = [](int x, int y) {
        return x == 0 || x == 1 || (x >= 63 && x <= 66) || y == 0 || y == 1 || (y >= 31 && y <= 34);
    };
    int bad = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage shown = CanvasPicture();
            bad = 0;
            for (int y = 0; y < 65; ++y)
                for (int x = 0; x < 130; ++x)
                    if ((x + y) % 3 && !outline(x, y))
                        bad += !ShowsEntry(shown, 16 + x, 16 + y, PatternIndex(x * 65 / 130, y * 33 / 65), QPoint(146, 81));
            return bad == 0;
        },
        "the doubled preview while dragging"))
        << bad << " pixels of the dragged preview are not the doubled pattern";
    ClickAt(146, 81);

    const int cx = 176, cy = 112, w = 130, h = 65;
    MoveInSteps(cx, cy);
    ClickAt(cx, cy);
    const auto saved = SaveReleased("expanded.tex", true);
    const int ox = cx - w / 2, oy = int(cy - h * 0.5);
    EXPECT_EQ(Differences(saved, true,
                          [&](int x, int y) {
                              const bool in = x >= 160 && x < 192 && y >= 96 && y < 128;
                              const int px = Wrap(x - ox, w), py = Wrap(y - oy, h);
                              return std::uint32_t(in ? PatternIndex(px * 65 / w, py * 33 / h) : SquareIndex(x, y));
                          }),
              "");
}

// A rectangle of the full-colour pattern selected and the work-area tool
// left; Fill > Single to Single takes it as its pattern "Window" and the fill
// tool's own pop-up "S to Pattern" makes it the fill's pattern; a click inside
// the selection fills it with the pattern tiled from the click, centred on it.
TEST_F(Fill, AFullColourSelectionCapturedAsThePattern) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const int x0 = 80, y0 = 60, x1 = 240, y1 = 180;
    SelectRectangle(x0, y0, x1, y1);
    EXPECT_TRUE(WaitForSelectionOutline(x0, y0, x1));
    Key(Qt::Key_Escape);
    ASSERT_NE(StartFill("Single to Single", QPoint(300, 220)), nullptr);
    ClickAt(300, 220, Qt::RightButton);
    ChooseFromPopup({"S to Pattern"});

    const int cx = 160, cy = 120, w = x1 - x0 + 1, h = y1 - y0 + 1;
    ClickAt(cx, cy);
    const auto saved = SaveReleased("filled.tfc", false);
    const int ox = int(cx - w * 0.5), oy = int(cy - h * 0.5);
    EXPECT_EQ(Differences(saved, false,
                          [&](int x, int y) {
                              const bool in = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                              return in ? PatternColour(x0 + Wrap(x - ox, w), y0 + Wrap(y - oy, h)) : PatternColour(x, y);
                          }),
              "");
}

// A fill over the automatic repeat: the unit (100, 60)-(199, 139) repeated by
// its hot key, a rectangle inside it selected, the work-area tool ended by its
// palette button and the fill tool started from the pop-up; a Shift+click
// takes black from the pattern's diagonal, and with "Before Color" down a
// click fills the rectangle, lets the selection go and carries the fill to
// the unit's copies. The repeat's Exit writes the unit back.
TEST_F(Fill, AFillOverTheAutomaticRepeatReachesTheCopies) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const auto selectRect = [&](int l, int t, int r, int b) {
        Key(Qt::Key_W, Qt::ControlModifier);
        ClickAt(l, t);
        Move(r - 3, b - 3);
        ClickAt(r, b);
    };
    selectRect(100, 60, 199, 139);
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(WaitUntil([&] { return ShownAt(CanvasPicture(), 60, 100) == PatternColour(160, 100); },
                          "the repeat view showing the unit's copies"));

    selectRect(120, 70, 139, 89);
    ClickPalette("sbWindow");
    QWidget* fill = StartFill("Single to Single", QPoint(150, 200));
    ASSERT_NE(fill, nullptr);
    // The selection's outline runs along the rectangle's top row in black and
    // white dashes until the fill lets it go.
    const auto outlined = [&] {
        const QImage shown = CanvasPicture();
        for (int x = 120; x < 140; ++x)
            if (ShownAt(shown, x, 70) == 0xFFFFFF) return true;
        return false;
    };
    EXPECT_TRUE(WaitUntil(outlined, "the selection's outline"));

    ClickAt(110, 110, Qt::LeftButton, Qt::ShiftModifier);
    ClickChild(fill, "sbAutoRep");
    ClickAt(130, 80);
    Move(5, 235);
    // The rectangle and its copies in the half-unit band around the unit.
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage shown = CanvasPicture();
            for (QPoint p : {QPoint(121, 71), QPoint(138, 88), QPoint(221, 71), QPoint(238, 88), QPoint(121, 151),
                             QPoint(138, 168)})
                if (ShownAt(shown, p.x(), p.y()) != 0) return false;
            return !outlined();
        },
        "the fill at the unit's copies and the selection gone"));

    // The repeat back by its hot key; its Exit, the design pop-up's last entry, writes the unit back.
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ClickAt(150, 200, Qt::RightButton);
    ChooseFromPopup({"Exit1"});
    EXPECT_TRUE(WaitUntil([&] { return ShownAt(CanvasPicture(), 60, 100) == PatternColour(60, 100); },
                          "the repeat stopped"));
    const auto saved = SaveReleased("filled.tfc", false);
    EXPECT_EQ(Differences(saved, false,
                          [](int x, int y) {
                              return x >= 120 && x < 140 && y >= 70 && y < 90 ? 0u : PatternColour(x, y);
                          }),
              "");
}

} // namespace
