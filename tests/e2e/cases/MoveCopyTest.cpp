// The move and copy tool driven as a user drives it, on the full-colour
// pattern design: a rectangle selected with the work-area tool, the tool
// started with its key (Ctrl+M), its functions chosen by their keys and its
// window's buttons, the floating image carried over the canvas and placed by
// clicks; the design saved through File > Save As is compared pixel for pixel
// with the pattern moved by each step's geometry.
#include "BentCopies.h"
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <cmath>
#include <map>

namespace {

using e2ecases::Holds;
using e2ecases::TExpected;
using e2edesign::PatternColour;

class MoveCopy : public e2ecases::TDesignCase {
protected:
    // The selection (30, 30)-(110, 90), both corners included (81 x 61), and the tool started.
    void SelectAndStart(Qt::Key function) {
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        SelectRectangle(30, 30, 110, 90);
        Key(Qt::Key_M, Qt::ControlModifier);
        ASSERT_TRUE(WaitForTool(toolMoveCopy));
        Key(function);
    }
    // The pointer to (x, y) by way of a point just before it, and a click there.
    void PlaceAt(int x, int y, int fromX, int fromY) {
        Move(fromX, fromY);
        Move(x, y);
        ClickAt(x, y);
    }
    QWidget* ToolWindow() { return Find(&Form(), "MoveCopyForm"); }
    // The tool ended with its key and the selection released, so Save As writes the whole design.
    e2edesign::TDesignPixels EndAndSave(const QString& name) {
        Key(Qt::Key_M, Qt::ControlModifier);
        Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        return SaveAndRead(name);
    }
};

// Pixels laid over a design in one step: every source read before any is written.
using TLaid = std::map<std::pair<int, int>, std::uint32_t>;
void Lay(TExpected& want, const TLaid& laid) {
    for (const auto& [at, colour] : laid) want.at(at.first, at.second) = colour;
}

// Moved with the mouse, turned a quarter, mirrored and moved by the number-pad keys.
TEST_F(MoveCopy, ASelectionMovedTurnedMirroredAndSteppedByTheKeys) {
    SelectAndStart(Qt::Key_F2);
    // The floating image hangs on the pointer by its centre: around the
    // pointer the canvas shows the selection's middle rows, not the design there.
    const int px = 220, py = 160, cx = 70, cy = 60;
    Move(200, 150);
    Move(px, py);
    QImage shown = Shown();
    int hits = 0;
    for (int dx = -15; dx <= 15; dx += 5)
        for (int dy = -10; dy <= 10; dy += 5) {
            const std::uint32_t got = ShownAt(shown, px + dx, py + dy);
            const int green = int(got >> 8 & 0xFF), wantGreen = int(PatternColour(cx + dx, cy + dy) >> 8 & 0xFF);
            if (std::abs(green - wantGreen) <= 2 && got != PatternColour(px + dx, py + dy)) ++hits;
        }
    EXPECT_GE(hits, 30) << "the floating image is not shown under the pointer";
    ClickAt(px, py);

    // Free rotation of the moved selection (81 x 61 at (179, 129)): the
    // pointer level with its centre, left of it, is 90 degrees; the turned
    // outline (or image) stands 61 wide about (219, 159).
    Key(Qt::Key_5);
    Move(150, 160);
    Move(179, 160);
    shown = Shown();
    int changed = 0;
    for (int y = 125; y < 195; y += 2)
        for (int x : {188, 189, 190, 248, 249, 250}) changed += ShownAt(shown, x, y) != PatternColour(x, y);
    EXPECT_GE(changed, 30) << "no rotation frame or turned preview on the canvas";
    ClickAt(179, 160);
    PlaceAt(100, 120, 100, 120);

    // The rotating mirror of the turned selection (61 x 81 at (69, 80)): the pointer above its centre.
    Key(Qt::Key_6);
    Move(100, 60);
    Move(100, 40);
    ClickAt(100, 40);
    PlaceAt(250, 60, 250, 60);

    // Ended and started again (moving, as it was left): before the pointer
    // moves, the number-pad keys step the floating image and Enter places it.
    Key(Qt::Key_M, Qt::ControlModifier);
    Key(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(toolMoveCopy));
    for (Qt::Key k : {Qt::Key_6, Qt::Key_6, Qt::Key_6, Qt::Key_2, Qt::Key_2}) Key(k, Qt::KeypadModifier);
    Key(Qt::Key_Return);

    const e2edesign::TDesignPixels saved = EndAndSave("moved.tfc");
    ASSERT_EQ(saved.width, 320);
    // The presses select both corner pixels: the rectangle's right and bottom are 111 and 91.
    const int x0 = 30, y0 = 30, x1 = 111, y1 = 91, sw = x1 - x0, sh = y1 - y0;
    const std::uint32_t background = saved.Colour(x0, y0);
    TExpected want = TExpected::Pattern();
    // Takes the rectangle's pixels out (the background left), keyed by their place in it.
    const auto take = [&](int l, int t, int w, int h) {
        TLaid taken;
        for (int y = t; y < t + h; ++y)
            for (int x = l; x < l + w; ++x) {
                taken[{x - l, y - t}] = want.at(x, y);
                want.at(x, y) = background;
            }
        return taken;
    };
    // The first move: the pointer held the selection's centre.
    const int dx = int(px - sw * 0.5) - x0, dy = int(py - sh * 0.5) - y0;
    TLaid laid;
    for (const auto& [at, colour] : take(x0, y0, sw, sh)) laid[{x0 + at.first + dx, y0 + at.second + dy}] = colour;
    Lay(want, laid);
    // The second: turned a quarter counter-clockwise, exactly sh x sw,
    // centred on the pointer (100, 120).
    const int tx = int(100 - sh * 0.5), ty = int(120 - sw * 0.5);
    laid.clear();
    for (const auto& [at, colour] : take(x0 + dx, y0 + dy, sw, sh)) laid[{tx + at.second, ty + sw - 1 - at.first}] = colour;
    Lay(want, laid);
    // The third: the turned pixels ((tx, ty), sh x sw) upside down, centred on (250, 60).
    const int w3 = sh, h3 = sw;
    const int ex = int(250 - w3 * 0.5), ey = int(60 - h3 * 0.5);
    laid.clear();
    for (const auto& [at, colour] : take(tx, ty, w3, h3)) laid[{ex + at.first, ey + h3 - 1 - at.second}] = colour;
    Lay(want, laid);
    // The fourth: moved 3 right and 2 down by the keys.
    laid.clear();
    for (const auto& [at, colour] : take(ex, ey, w3, h3)) laid[{ex + at.first + 3, ey + at.second + 2}] = colour;
    Lay(want, laid);
    EXPECT_TRUE(Holds(saved, want));
}

// The shaping gestures, each half of the run a case: "stretch" (stretched
// with Expansion and copied; stretched, turned and moved) and "bend" (a fan
// and a tube copied), checked pixel for pixel against their geometry.
class MoveCopyShapes : public MoveCopy, public ::testing::WithParamInterface<const char*> {};

TEST_P(MoveCopyShapes, CopiesStretchedBentAndTurnedAsTheirGeometrySays) {
    const bool stretch = std::string(GetParam()) == "stretch", bend = !stretch;
    SelectAndStart(Qt::Key_F1);
    const int L = 30, T = 30, R = 111, B = 91, w = R - L, h = B - T;
    TExpected want = TExpected::Pattern();
    if (stretch) {
        // Copying with the expansion: stretched to (30, 30)-(150, 130), placed centred on (250, 180).
        Key(Qt::Key_Shift, Qt::ControlModifier);
        PlaceAt(150, 130, 140, 120);
        PlaceAt(250, 180, 240, 170);
        Key(Qt::Key_Shift, Qt::ControlModifier);
        const int ew = 120, eh = 100;
        for (int r = 0; r < eh; ++r)
            for (int c = 0; c < ew; ++c) want.at(190 + c, 130 + r) = PatternColour(L + c * w / ew, T + r * h / eh);
    }
    if (bend) {
        // The bend: the pointer 15 below the centre (70, 60) arches it. One
        // move: a preview shown on the way would size the next drag by the bent image.
        Key(Qt::Key_7);
        Move(70, 75);
        ClickAt(70, 75);
        PlaceAt(200, 190, 190, 180);
        Lay(want, e2e::FanCopy(L, T, R, B, 15, 200, 190));
        // The tube: its button on the window's bend band, the pointer 15 above the centre.
        QWidget* tube = Find(ToolWindow(), "rzmtbtBendTube");
        ASSERT_NE(tube, nullptr);
        Click(tube);
        Move(70, 45);
        ClickAt(70, 45);
        PlaceAt(60, 205, 60, 200);
        // The top edge on the circle through its ends whose tangents there meet
        // 13.3 above it; columns shifted, blended with the next row by the fraction.
        const double theta = 15 * M_PI / 40.5;
        const double s = w / (std::tan((M_PI - theta) * 0.5) * 4);
        const int p = int(T - s), m = int(L + w * 0.5);
        const int c = T - int(double((m - L) * (m - L)) / (p - T));
        const double rr = std::sqrt(double(c - T) * (c - T) + double(m - L) * (m - L));
        const double a = c - rr;
        const int th = int(B - a);
        const int qx = int(60 - w * 0.5), qy = int(205 - th * 0.5);
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < w; ++x) {
                const int d = (L + x) - m;
                const double at = c - std::sqrt(std::abs(rr * rr - double(d) * d));
                const double pos = (a + y) - at;
                const int k = int(std::floor(pos));
                if (k >= 0 && k < h) want.at(qx + x, qy + y) = e2e::BlendedPattern(L, T, x, k, 0, pos - k);
            }
    }
    if (stretch) {
        // Free rotation, moving, with the expansion: stretched to (30, 30)-(130, 100)
        // and put into the design; the pointer (45, 66) left of its centre is
        // 90 degrees (one move, so no preview centres the next one).
        Key(Qt::Key_5);
        Key(Qt::Key_F2);
        Key(Qt::Key_Shift, Qt::ControlModifier);
        PlaceAt(130, 100, 120, 90);
        Move(45, 66);
        ClickAt(45, 66);
        PlaceAt(260, 120, 250, 120);
        // A 70 x 100 image, its top left at (260 - 35, 120 - 50); the
        // selection as it was cleared.
        const int sw = 100, sh = 70;
        const int cx = int(260 - sh * 0.5), cy = int(120 - sw * 0.5);
        for (int y = T; y < B; ++y)
            for (int x = L; x < R; ++x) want.at(x, y) = 0xFFFFFF;
        for (int b = 0; b < sh; ++b)
            for (int a = 0; a < sw; ++a) want.at(cx + b, cy + sw - 1 - a) = PatternColour(L + a * w / sw, T + b * h / sh);
    }
    EXPECT_TRUE(Holds(EndAndSave("shapes.tfc"), want));
}

INSTANTIATE_TEST_SUITE_P(Halves, MoveCopyShapes, ::testing::Values("stretch", "bend"));

// Snap to grid (a 20-pixel grid from the settings read at start): copies
// placed by their top left, then by their bottom right, on the grid lines.
TEST_F(MoveCopy, CopiesSnapToTheGridByTheirNearestCorner) {
    const QString settings = Home() + "/.local/share/Ashgrove/Drapesmith4.0/Drapesmith";
    ASSERT_TRUE(QDir().mkpath(settings));
    QFile status(settings + "/status.ini");
    ASSERT_TRUE(status.open(QIODevice::WriteOnly));
    status.write("[Grid]\nUnit=0\nGapX=20\nGapY=20\n");
    status.close();
    SelectAndStart(Qt::Key_F1);
    // The design window's grid button: grid, then snap to grid.
    QWidget* grid = Find(ActiveDesign(), "sbGrid");
    ASSERT_NE(grid, nullptr);
    Click(grid);
    Click(grid);
    // Centred on (147, 133) its top left would be (106, 102): it snaps to (100, 100).
    Move(147, 133);
    ClickAt(147, 133);
    // Centred on (172, 162): (131, 131), between lines; its right and bottom
    // edges (212, 192) are 8 from lines, so it snaps by them to (139, 139).
    Move(172, 162);
    ClickAt(172, 162);
    TExpected want = TExpected::Pattern();
    for (auto [left, top] : {std::pair{100, 100}, std::pair{139, 139}})
        for (int y = 0; y < 61; ++y)
            for (int x = 0; x < 81; ++x) want.at(left + x, top + y) = PatternColour(30 + x, 30 + y);
    EXPECT_TRUE(Holds(EndAndSave("snapped.tfc"), want));
}

// A copy on a layer: the selection (224, 154)-(255, 215), both corners
// included (32 x 62), holds the layer's painted block (230, 160)-(249, 209)
// with empty pixels round it. The placed copy paints the layer only where
// the block's pixels land; the layer stays empty round them, so the canvas
// shows the background's pattern there.
TEST_F(MoveCopy, ACopyOnALayerPaintsItOnlyWhereTheSelectionWasPainted) {
    StartWith(e2edesign::TFixture::Layered, "layered.tfc");
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->IsBuilt() && ActiveDesign()->LayerCount() > 1; },
                          "the layered design"));
    SelectRectangle(224, 154, 255, 215);
    Key(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(toolMoveCopy));
    Key(Qt::Key_F1);
    // Hung by its centre on (100, 100): its top left at (84, 69), the block's copy at (90, 75)-(109, 124).
    PlaceAt(100, 100, 90, 90);
    LeaveCanvas();
    const auto inBlock = [](int x, int y) {
        return (x >= 230 && x < 250 && y >= 160 && y < 210) || (x >= 90 && x < 110 && y >= 75 && y < 125);
    };
    TUnionBitmap* mask = ActiveDesign()->iMainImage->CurrentMask;
    ASSERT_NE(mask, nullptr);
    int wrong = 0;
    for (int y = 50; y < 230; ++y)
        for (int x = 70; x < 270; ++x)
            if (((mask->GetPixel(x, y) & 0xFF) == 0) != inBlock(x, y) && wrong++ == 0)
                ADD_FAILURE() << "the layer's mask at (" << x << ", " << y << ") is " << (inBlock(x, y) ? "empty" : "painted");
    EXPECT_EQ(wrong, 0);
    std::vector<QPoint> sampled;
    for (int x = 84; x < 116; x += 3)
        for (int y = 69; y < 131; y += 4) sampled.emplace_back(x, y);
    EXPECT_TRUE(ShowsAt(sampled, [&](int x, int y) { return inBlock(x, y) ? 0xFF00FFu : PatternColour(x, y); }));
    const e2edesign::TDesignPixels saved = EndAndSave("layered-copy.tfc");
    ASSERT_EQ(saved.width, 320);
    for (int y = 75; y < 125; y += 7)
        for (int x = 90; x < 110; x += 3) EXPECT_EQ(saved.Colour(x, y), 0xFF00FFu) << x << ", " << y;
}

// The keyboard cross line: with the design window's Cross Line button down,
// number-pad steps before the pointer moves draw the inverted line through
// the keyboard point, and each step takes the previous line away.
TEST_F(MoveCopy, TheKeyboardCrossLineFollowsTheNumberPadSteps) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    SelectRectangle(30, 30, 110, 90);
    QWidget* cross = Find(ActiveDesign(), "sbCrossLine");
    ASSERT_NE(cross, nullptr);
    Click(cross);
    Key(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(toolMoveCopy));
    Key(Qt::Key_6, Qt::KeypadModifier);
    Key(Qt::Key_6, Qt::KeypadModifier);
    // Below the floating image ((32, 31)-(113, 92) for the point (73, 61)):
    // column 73 inverted, column 72 (the first step's line) as the design;
    // right of it, row 61 inverted.
    const QImage shown = Shown();
    const auto inverted = [](std::uint32_t c) { return ~c & 0xFFFFFF; };
    int column = 0, first = 0, row = 0;
    for (int y = 120; y < 235; y += 3) {
        column += ShownAt(shown, 73, y) != inverted(PatternColour(73, y));
        first += ShownAt(shown, 72, y) != PatternColour(72, y);
    }
    for (int x = 140; x < 315; x += 3) row += ShownAt(shown, x, 61) != inverted(PatternColour(x, 61));
    EXPECT_EQ(column, 0) << "column 73 is not inverted";
    EXPECT_EQ(first, 0) << "the first step's line stayed";
    EXPECT_EQ(row, 0) << "row 61 is not inverted";
}

} // namespace

namespace {

// The move and copy tool while the design shows a mirror reflection (the
// reflection tool run from the palette's pop-up with its default choice:
// vertical axis, working part on the right), copying a rectangle of the working part.
class MoveCopyReflected : public MoveCopy {
protected:
    void StartReflected() {
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        PalettePopup({"Bitmap Reflection"}, QPoint(150, 150));
        QWidget* tool = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (tool = Find(&Form(), "ReflectionForm")) && tool->isVisible(); },
                              "the reflection tool's window"));
        ClickChild(tool, "rzRun");
        // The pointer went to the tool window's button; the window closes and the tool ends.
        LeaveCanvas();
        ASSERT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != toolReflection; }, "the reflection tool ending"));
        // Left of the axis the mirror of the right half, the right half as it is.
        std::vector<QPoint> sampled;
        for (int x = 6; x < 300; x += 7)
            for (int y = 6; y < 220; y += 9)
                if (std::abs(x - 160) > 2) sampled.emplace_back(x, y);
        ASSERT_TRUE(ShowsAt(sampled, [](int x, int y) { return PatternColour(x >= 160 ? x : 319 - x, y); }))
            << "the design window does not show the reflection";
        // The selection (200, 30)-(260, 80), both corners included: 61 x 51.
        SelectRectangle(200, 30, 260, 80);
        Key(Qt::Key_M, Qt::ControlModifier);
        ASSERT_TRUE(WaitForTool(toolMoveCopy));
        Key(Qt::Key_F1);
    }
};

// The copy placed in the working part shows mirrored across the axis; the saved file holds it once.
TEST_F(MoveCopyReflected, ACopyPlacedInTheWorkingPartShowsItsMirrorAndIsSavedOnce) {
    StartReflected();
    PlaceAt(250, 160, 240, 150);
    LeaveCanvas();
    // The copy (centred on the pointer: its top left at (219, 134)) and its mirror across x = 160.
    std::vector<QPoint> copy, mirror;
    for (int x = 221; x < 278; x += 5)
        for (int y = 136; y < 183; y += 5) {
            copy.emplace_back(x, y);
            mirror.emplace_back(319 - x, y);
        }
    EXPECT_TRUE(ShowsAt(copy, [](int x, int y) { return PatternColour(x - 19, y - 104); }));
    EXPECT_TRUE(ShowsAt(mirror, [](int x, int y) { return PatternColour(319 - x - 19, y - 104); }))
        << "the mirror half does not show the copy";
    TExpected want = TExpected::Pattern();
    for (int y = 0; y < 51; ++y)
        for (int x = 0; x < 61; ++x) want.at(219 + x, 134 + y) = PatternColour(200 + x, 30 + y);
    EXPECT_TRUE(Holds(EndAndSave("reflected.tfc"), want));
}

// Free rotation and the fan bend: both copies in the working part, pixel for pixel.
TEST_F(MoveCopyReflected, TurnedAndBentCopiesLandInTheWorkingPart) {
    StartReflected();
    Key(Qt::Key_5);
    Move(190, 56);
    ClickAt(190, 56);
    PlaceAt(285, 120, 280, 115);
    Key(Qt::Key_7);
    Move(230, 65);
    ClickAt(230, 65);
    PlaceAt(240, 180, 235, 175);
    const int L = 200, T = 30, R = 261, B = 81, w = R - L, h = B - T;
    const int cx = int(285 - h * 0.5), cy = int(120 - w * 0.5);
    TExpected want = TExpected::Pattern();
    for (int b = 0; b < h; ++b)
        for (int a = 0; a < w; ++a) want.at(cx + b, cy + w - 1 - a) = PatternColour(L + a, T + b);
    Lay(want, e2e::FanCopy(L, T, R, B, 10, 240, 180));
    EXPECT_TRUE(Holds(EndAndSave("reflected.tfc"), want));
}

// A piece moved across the unit's edge while the design shows an automatic
// repeat: the unit's copies follow it, and the saved unit holds its twin.
TEST_F(MoveCopy, APieceMovedAcrossTheUnitsEdgeReachesTheRepeatsCopies) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    SelectRectangle(100, 60, 199, 139);
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return ShownAt(Shown(), 60, 100) == PatternColour(160, 100); },
                          "the repeat view showing the unit's copies"));
    SelectRectangle(120, 70, 139, 89);
    Key(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(toolMoveCopy));
    Key(Qt::Key_F2);
    PlaceAt(200, 120, 195, 115);
    LeaveCanvas();
    // Beside and below the unit its copies show the moved piece and its cleared source.
    const std::vector<QPoint> samples{{95, 115}, {225, 75}, {125, 155}, {105, 115}};
    const std::map<std::pair<int, int>, std::uint32_t> shownThere{
        {{95, 115}, PatternColour(125, 75)}, {{225, 75}, 0xFFFFFF}, {{125, 155}, 0xFFFFFF}, {{105, 115}, PatternColour(135, 75)}};
    EXPECT_TRUE(ShowsAt(samples, [&](int x, int y) { return shownThere.at({x, y}); }));

    Key(Qt::Key_M, Qt::ControlModifier);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    // The repeat's own pop-up: its last entry ends it.
    PalettePopup({"Exit1"}, QPoint(150, 200));
    ASSERT_TRUE(WaitUntil([&] { return ShownAt(Shown(), 60, 100) == PatternColour(60, 100); }, "the repeat stopped"));
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    TExpected want = TExpected::Pattern();
    for (int y = 70; y < 90; ++y)
        for (int x = 120; x < 140; ++x) want.at(x, y) = 0xFFFFFF;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const int tx = 190 + x;
            want.at(tx < 200 ? tx : tx - 100, 110 + y) = PatternColour(120 + x, 70 + y);
        }
    EXPECT_TRUE(Holds(SaveAndRead("repeated.tfc"), want));
}

} // namespace
