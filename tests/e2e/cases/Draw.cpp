// The drawing tool started from the palette's pop-up (Draw > Line) on an
// opened design: its shapes chosen by their keys 1 to 7, points pressed on
// the canvas, its boxes and buttons worked in its window; each case saves
// the design through File > Save As and finds the shapes in the saved pixels.
#include "CanvasCase.h"

#include "walk/WalkSnapshot.h"

#include "image/window/MainImageForm.h"

#include <QSpinBox>
#include <vector>

namespace {

using e2e::SquareIndex;
using e2edesign::PatternColour;
using e2edesign::TFixture;

class Draw : public e2e::TCanvasCase {
protected:
    // The design opened and the tool started: its window.
    QWidget* StartDraw(TFixture fixture, const QString& name) {
        StartWith(fixture, name);
        PalettePopup({"Draw1", "Line"}, QPoint(150, 150));
        return WaitForShown("DrawForm");
    }
    QWidget* StartOnPattern() { return draw_ = StartDraw(TFixture::Pattern, "pattern.tfc"); }
    QWidget* StartOnSquares() { return draw_ = StartDraw(TFixture::Squares, "squares.tex"); }
    // A number typed into one of the tool's boxes, with Return to take it in when asked.
    void TypeBox(const QString& box, const QString& value, bool enter) {
        QWidget* edit = Child(draw_, box);
        ASSERT_NE(edit, nullptr);
        Click(edit);
        KeyTo(edit, Qt::Key_A, Qt::ControlModifier);
        Type(edit, value);
        if (enter) KeyTo(edit, Qt::Key_Return);
    }
    e2edesign::TDesignPixels Saved(const QString& name, bool indices = false) {
        SaveAs(Scratch(name));
        return ReadDesign(Scratch(name), indices);
    }
    QWidget* draw_ = nullptr;
};

// A line by two clicks (X ends the figure), a rectangle (key 3) by two
// corners, and a line (key 1) whose length is typed into the length box.
TEST_F(Draw, ALineARectangleAndALineOfATypedLength) {
    ASSERT_NE(StartOnPattern(), nullptr);
    ClickAt(40, 40);
    Move(120, 40);
    ClickAt(200, 40);
    Key(Qt::Key_X);
    Key(Qt::Key_3);
    ClickAt(60, 100);
    Move(110, 150);
    ClickAt(160, 180);
    // 2.54 cm: 100 pixels at the design's 100 dpi.
    Key(Qt::Key_X);
    Key(Qt::Key_1);
    ClickAt(30, 215);
    TypeBox("eLength1", "2.54", true);
    ClickAt(280, 215);
    Key(Qt::Key_X);
    const auto saved = Saved("drawn.tfc");
    const auto at = [&](int x, int y) { return saved.Colour(x, y); };

    const std::uint32_t ink = at(100, 40);
    for (int x = 45; x < 196; ++x) ASSERT_EQ(at(x, 40), ink) << "row 40 is not the line at column " << x;
    for (int x = 45; x < 196; x += 10) EXPECT_NE(at(x, 40), PatternColour(x, 40)) << "row 40 kept the pattern at " << x;
    EXPECT_EQ(at(60, 140), ink) << "the rectangle's left side";
    EXPECT_EQ(at(160, 140), ink) << "the rectangle's right side";
    for (int x = 75; x < 146; ++x) EXPECT_EQ(at(x, 140), PatternColour(x, 140)) << "the rectangle's inside at " << x;
    // The typed line: from column 30 toward the click, 100 pixels long with
    // the pen's own extent counted (the pattern's diagonal pixel left out).
    std::vector<int> drawn;
    for (int x = 0; x < 320; ++x)
        if (at(x, 215) == ink && x != 215) drawn.push_back(x);
    ASSERT_FALSE(drawn.empty()) << "no typed line on row 215";
    const int length = drawn.back() - drawn.front() + 1;
    EXPECT_TRUE(length >= 98 && length <= 102) << "the typed line covers " << drawn.front() << ".." << drawn.back();
    EXPECT_EQ(at(250, 215), PatternColour(250, 215)) << "the typed line ran on to the click";
    for (int x = 0; x < 320; ++x) {
        if (x != 20) {
            EXPECT_EQ(at(x, 20), PatternColour(x, 20)) << "row 20 changed at " << x;
        }
    }
}

// A circle (key 6) by its centre and a rim point, a curve (key 2) by its ends
// and bend, and a triangle of a continuous line with Fill checked, closed by
// "First point".
TEST_F(Draw, ACircleACurveAndAFilledFigure) {
    ASSERT_NE(StartOnPattern(), nullptr);
    Key(Qt::Key_6);
    ClickAt(80, 80);
    Move(110, 80);
    ClickAt(120, 80);
    Key(Qt::Key_2);
    ClickAt(170, 40);
    ClickAt(290, 40);
    Move(230, 90);
    ClickAt(230, 100);
    Key(Qt::Key_X);
    Key(Qt::Key_1);
    ClickChild(draw_, "rzcbFill");
    ClickAt(40, 150);
    ClickAt(140, 150);
    ClickAt(90, 220);
    ClickChild(draw_, "rzbtFirst");
    const auto saved = Saved("shapes.tfc");
    const auto at = [&](int x, int y) { return saved.Colour(x, y); };

    const std::uint32_t ink = at(120, 80);
    EXPECT_NE(ink, PatternColour(120, 80)) << "no circle ring at (120, 80)";
    EXPECT_EQ(at(40, 80), ink) << "the circle ring at (40, 80)";
    for (int x = 60; x < 101; ++x) EXPECT_EQ(at(x, 80), PatternColour(x, 80)) << "the circle's inside at " << x;
    EXPECT_EQ(at(230, 100), ink) << "the curve does not pass through its bend";
    EXPECT_EQ(at(230, 40), PatternColour(230, 40)) << "the curve runs along its chord";
    for (int x = 70; x < 111; ++x) EXPECT_EQ(at(x, 180), ink) << "the figure is not filled on row 180 at " << x;
    EXPECT_EQ(at(20, 180), PatternColour(20, 180)) << "the fill spilled left of the figure";
    EXPECT_EQ(at(160, 180), PatternColour(160, 180)) << "the fill spilled right of the figure";
}

// A continuous run of lines closed by "First point" is one step: a single
// Ctrl+Z gives back the design as it was before the run's first segment.
TEST_F(Draw, AContinuousRunClosedByFirstPointIsOneStep) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const auto before = Saved("before.tfc");  // saving ends a tool: taken before it starts
    PalettePopup({"Draw1", "Line"}, QPoint(150, 150));
    ASSERT_NE(draw_ = WaitForShown("DrawForm"), nullptr);
    ClickAt(40, 150);
    ClickAt(140, 150);
    ClickAt(90, 220);
    ClickChild(draw_, "rzbtFirst");
    const auto drawn = Saved("run.tfc");
    ASSERT_FALSE(drawn.SameImage(before)) << "the run drew nothing";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Saved("undone.tfc").SameImage(before)) << "one Ctrl+Z left part of the run";
}

// A square (key 4) dragged from a corner; a line with "Pressure" checked,
// tapering from the pen's width to a pixel; a line held to the horizontal
// while Z is down; a run of two segments whose last point "Delete point" takes back.
TEST_F(Draw, ASquareATaperedLineAnAxisLockAndAPointTakenBack) {
    ASSERT_NE(StartOnPattern(), nullptr);
    Key(Qt::Key_4);
    ClickAt(40, 40);
    ClickAt(100, 70);
    Key(Qt::Key_1);
    ClickChild(draw_, "rzcbPressure");
    ClickAt(30, 120);
    ClickAt(290, 120);
    Key(Qt::Key_X);
    ClickChild(draw_, "rzcbPressure");
    ClickAt(30, 180);
    KeyDown(Qt::Key_Z);
    ClickAt(200, 190);
    KeyUp(Qt::Key_Z);
    Key(Qt::Key_X);
    ClickAt(180, 30);
    ClickAt(300, 30);
    ClickAt(300, 60);
    ClickChild(draw_, "rzbtDelete");
    Key(Qt::Key_X);
    const auto saved = Saved("keys.tfc");
    const auto at = [&](int x, int y) { return saved.Colour(x, y); };

    // The square (40, 40) - (70, 70): the shorter drag, its sides on row 55, its inside kept.
    const std::uint32_t ink = at(40, 55);
    EXPECT_NE(ink, PatternColour(40, 55)) << "no square side at (40, 55)";
    EXPECT_EQ(at(70, 55), ink) << "the square's right side";
    EXPECT_EQ(at(55, 55), PatternColour(55, 55)) << "the square's inside";
    EXPECT_EQ(at(100, 55), PatternColour(100, 55)) << "the square ran to the drag's end";
    // The tapered line (the pen manager's colour): thick at its start, one
    // pixel or two at its end.
    const std::uint32_t taper = at(40, 120);
    EXPECT_NE(taper, PatternColour(40, 120)) << "no tapered line at (40, 120)";
    int thick = 0, thin = 0;
    for (int y = 108; y < 133; ++y) thick += at(40, y) == taper, thin += at(285, y) == taper;
    EXPECT_TRUE(thick >= 8 && thin >= 1 && thin <= 3) << "the tapered line is " << thick << " pixels high at column 40 and "
                                                      << thin << " at column 285";
    EXPECT_EQ(at(195, 180), ink) << "the line drawn with Z down does not end on row 180";
    EXPECT_EQ(at(195, 190), PatternColour(195, 190)) << "the line drawn with Z down is not horizontal";
    EXPECT_EQ(at(240, 30), ink) << "Delete point took the first segment";
    EXPECT_EQ(at(300, 50), PatternColour(300, 50)) << "Delete point left the last segment";
}

// A run of lines cut away by Edit > Cut (the whole layer, with no selection):
// Delete point pressed at once finds nothing drawn since, and drawn on, the
// run's next segment takes a step of its own, which Delete point takes back
// alone. The points listed before the cut lie in an older step: Delete point
// drew them again over the cut.
TEST_F(Draw, DeletePointAfterACutTakesBackOnlyWhatWasDrawnSince) {
    ASSERT_NE(StartOnPattern(), nullptr);
    // An ink other than the background the cut leaves.
    ChooseInPaletteGrid(7);
    ClickAt(40, 150);
    ClickAt(140, 150);
    ClickAt(140, 100);
    Menu({"Edit", "Cut"});
    TMainImageForm* design = ActiveDesign();
    const walk::TDesignShot cut = walk::TakeShot(*design);
    const auto expectCut = [&](const char* after) {
        const QString wrong = walk::Differences(cut, walk::TakeShot(*design), walk::kPixels);
        EXPECT_TRUE(wrong.isEmpty()) << after << " left the design otherwise than the cut did:\n" << qPrintable(wrong);
    };
    ClickChild(draw_, "rzbtDelete");
    expectCut("Delete point at once");
    ClickAt(140, 220);
    ASSERT_FALSE(walk::ChangedBounds(cut, walk::TakeShot(*design)).isEmpty()) << "the run drew nothing after the cut";
    ClickChild(draw_, "rzbtDelete");
    expectCut("Delete point after a segment");
    // Pressed again, it finds nothing of the open step left to take back.
    ClickChild(draw_, "rzbtDelete");
    expectCut("a second Delete point");
}

// The same with a colour chosen past the used ones (a step of the palette's)
// between the run's segments on a 256-colour design: Delete point at once
// finds nothing drawn since the pick, and the segment drawn after it, in the
// new colour, is all it takes back. The segments before the pick stay in
// their own step and their own colour.
TEST_F(Draw, DeletePointAfterAColourPickedPastTheUsedOnesTakesBackOnlyWhatWasDrawnSince) {
    ASSERT_NE(draw_ = StartDraw(TFixture::SquaresFew, "few.tex"), nullptr);
    ChooseInPaletteGrid(7);
    ClickAt(40, 150);
    ClickAt(140, 150);
    ClickAt(140, 100);
    // Entry 40 lies past the used entries (2 to 20).
    ChooseInPaletteGrid(40);
    TMainImageForm* design = ActiveDesign();
    const walk::TDesignShot picked = walk::TakeShot(*design);
    const auto expectPicked = [&](const char* after) {
        const QString wrong = walk::Differences(picked, walk::TakeShot(*design), walk::kPixels);
        EXPECT_TRUE(wrong.isEmpty()) << after << " left the design otherwise than the pick did:\n" << qPrintable(wrong);
    };
    ClickChild(draw_, "rzbtDelete");
    expectPicked("Delete point at once");
    ClickAt(140, 220);
    ASSERT_FALSE(walk::ChangedBounds(picked, walk::TakeShot(*design)).isEmpty()) << "the run drew nothing after the pick";
    // The run goes on from its last point (140, 100): the new segment covers
    // the old one's column in the new colour.
    EXPECT_EQ(DesignColour(140, 125), DesignColour(140, 200))
        << "the segment after the pick does not start at the run's last point";
    ClickChild(draw_, "rzbtDelete");
    expectPicked("Delete point after a segment");
    ClickChild(draw_, "rzbtDelete");
    expectPicked("a second Delete point");
}

// A square of 1.27 cm (50 pixels), a rectangle of 2.03 x 1.02 (80 x 40), a
// circle of 1.52 (60) and an ellipse of 2.54 x 1.27 (100 x 50), typed into
// the tool's boxes and placed by a click at their centres (the ellipse's
// without Return: a typed size governs as it is typed); then an ellipse
// dragged from the last one's centre after "Last Center".
TEST_F(Draw, ShapesOfTypedSizesAndAnEllipseFromTheLastCentre) {
    ASSERT_NE(StartOnPattern(), nullptr);
    const auto place = [&](int x, int y) {
        Move(x - 5, y);
        ClickAt(x, y);
    };
    Key(Qt::Key_4);
    TypeBox("eLength1", "1.27", true);
    place(60, 60);
    Key(Qt::Key_3);
    TypeBox("eLength2", "1.02", false);
    TypeBox("eLength1", "2.03", true);
    place(200, 60);
    Key(Qt::Key_6);
    TypeBox("eLength1", "1.52", true);
    place(60, 170);
    Key(Qt::Key_5);
    TypeBox("eLength2", "1.27", false);
    TypeBox("eLength1", "2.54", false);
    place(200, 170);
    ClickChild(draw_, "rzbtnLastCenter");
    Move(215, 178);
    ClickAt(220, 180);
    const auto saved = Saved("typed.tfc");

    // The first and last drawn pixel of row y (or column x) within [from, to).
    const auto span = [&](int from, int to, int y, int x) {
        std::vector<int> drawn;
        for (int c = from; c < to; ++c) {
            const int px = y >= 0 ? c : x, py = y >= 0 ? y : c;
            if (saved.Colour(px, py) != PatternColour(px, py)) drawn.push_back(c);
        }
        return drawn.empty() ? std::pair(-99, -99) : std::pair(drawn.front(), drawn.back());
    };
    const auto expect = [](const char* what, std::pair<int, int> got, int from, int to) {
        EXPECT_TRUE(std::abs(got.first - from) <= 2 && std::abs(got.second - to) <= 2)
            << what << ": drawn from " << got.first << " to " << got.second << " where " << from << " to " << to
            << " was typed";
    };
    expect("the typed square across row 60", span(20, 110, 60, -1), 35, 84);
    expect("the typed square down column 60", span(20, 110, -1, 60), 35, 84);
    expect("the typed rectangle across row 60", span(140, 260, 60, -1), 160, 239);
    expect("the typed rectangle down column 200", span(20, 110, -1, 200), 40, 79);
    expect("the typed circle across row 170", span(20, 110, 170, -1), 30, 89);
    expect("the typed circle down column 60", span(125, 230, -1, 60), 140, 199);
    expect("the typed ellipse across row 170", span(140, 260, 170, -1), 150, 249);
    expect("the typed ellipse down column 200", span(125, 230, -1, 200), 145, 194);
    expect("the Last Center ellipse across row 170 inside it", span(170, 230, 170, -1), 180, 220);
}

// The pen's width (5) typed as the start size; "Continuous Line" from the
// line type menu and a run of two segments; a rectangle dragged with Shift
// down comes out a square; a line drawn after the pen picture was clicked at
// its top-left corner is held by that corner.
TEST_F(Draw, StartSizeLineTypeShiftSquareAndThePensCorner) {
    ASSERT_NE(StartOnPattern(), nullptr);
    QWidget* lineType = Child(draw_, "rzbtnLType");
    ASSERT_NE(lineType, nullptr);
    Key(Qt::Key_1);
    ClickChild(draw_, "rzcbPressure");
    auto* start = Child<QSpinBox>(draw_, "StartSize");
    ASSERT_NE(start, nullptr);
    Click(start);
    KeyTo(start, Qt::Key_A, Qt::ControlModifier);
    Type(start, "5");
    ClickChild(draw_, "rzcbPressure");
    ClickForMenu(lineType, lineType->rect().center(), {"Continuous Line"});
    ClickAt(20, 20);
    ClickAt(110, 20);
    ClickAt(110, 70);
    Key(Qt::Key_X);
    ClickForMenu(lineType, lineType->rect().center(), {"Separate Line"});
    Key(Qt::Key_3);
    ClickAt(150, 20);
    KeyDown(Qt::Key_Shift, Qt::ShiftModifier);
    ClickAt(210, 40, Qt::LeftButton, Qt::ShiftModifier);
    KeyUp(Qt::Key_Shift);
    Key(Qt::Key_1);
    QWidget* pen = Child(draw_, "MouseImage");
    ASSERT_NE(pen, nullptr);
    ClickIn(pen, QPoint(3, 3));
    ClickAt(140, 170);
    ClickAt(300, 170);
    const auto saved = Saved("options.tfc");
    const auto drawn = [&](int x, int y) { return saved.Colour(x, y) != PatternColour(x, y); };

    for (int x = 25; x < 106; x += 5) EXPECT_TRUE(drawn(x, 20)) << "the run's first segment at column " << x;
    for (int y = 25; y < 66; y += 5) EXPECT_TRUE(drawn(110, y)) << "the run's second segment at row " << y;
    EXPECT_TRUE(drawn(170, 30) && drawn(150, 30)) << "with Shift down no square (150, 20) - (170, 40)";
    EXPECT_FALSE(drawn(190, 20) || drawn(210, 30)) << "with Shift down the rectangle ran to (210, 40)";
    std::vector<int> band;
    for (int y = 160; y < 190; ++y)
        if (drawn(220, y)) band.push_back(y);
    EXPECT_EQ(band, (std::vector<int>{170, 171, 172, 173, 174})) << "the 5-pixel line held by the pen's top-left corner";
}

// A curve entered bend first ("Bend first"), an arch from (20, 200) over
// (60, 140) to (100, 200); then with Dot checked a dotted curve whose rubber
// band shows dashes before its last press, and the saved curve dashed too.
TEST_F(Draw, ACurveEnteredBendFirstAndADottedCurve) {
    ASSERT_NE(StartOnPattern(), nullptr);
    Key(Qt::Key_2);
    ClickChild(draw_, "sbInputMode2");
    ClickAt(20, 200);
    ClickAt(60, 140);
    ClickAt(100, 200);
    Key(Qt::Key_X);
    ClickChild(draw_, "rzcbDot");
    ClickAt(20, 110);
    ClickAt(160, 30);
    Move(295, 110);
    Move(300, 110);
    // Columns 30 to 290 where the curve shows, and how often that changes.
    const auto dashes = [](const std::function<bool(int, int)>& isDrawn) {
        std::vector<bool> columns;
        for (int x = 30; x < 291; ++x) {
            bool any = false;
            for (int y = 15; y < 126 && !any; ++y) any = isDrawn(x, y);
            columns.push_back(any);
        }
        int changes = 0, count = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            count += columns[i];
            if (i && columns[i] != columns[i - 1]) changes++;
        }
        return std::pair(count, changes);
    };
    std::pair<int, int> band;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage shown = CanvasPicture();
            band = dashes([&](int x, int y) { return ShownAt(shown, x, y) != PatternColour(x, y); });
            return band.first >= 60 && band.second >= 6;
        },
        "the dotted curve's rubber band in dashes"))
        << band.first << " columns shown, " << band.second << " changes";
    ClickAt(300, 110);
    Key(Qt::Key_X);
    const auto saved = Saved("curves.tfc");
    const auto drawn = [&](int x, int y) { return saved.Colour(x, y) != PatternColour(x, y); };

    std::vector<int> cross;
    for (int x = 0; x < 130; ++x)
        if (drawn(x, 175)) cross.push_back(x);
    ASSERT_FALSE(cross.empty()) << "no curve crosses row 175";
    EXPECT_TRUE(drawn(60, 140) || drawn(60, 141)) << "no curve through (60, 140)";
    EXPECT_LE(std::abs((cross.front() + cross.back()) / 2.0 - 60), 3) << "the arch crosses row 175 at " << cross.front()
                                                                       << ".." << cross.back();
    bool end = false;
    for (int x = 97; x < 104; ++x)
        for (int y = 196; y < 204; ++y) end = end || drawn(x, y);
    EXPECT_TRUE(end) << "the arch does not end at (100, 200)";
    const auto curve = dashes(drawn);
    EXPECT_TRUE(curve.first >= 60 && curve.second >= 6)
        << "the saved dotted curve: " << curve.first << " columns drawn, " << curve.second << " changes";
}

// On the 256-colour squares: an outline (key 7) traced with one press inside
// square (1, 1), a dotted line (key 1, Dot checked) and an ellipse (key 5) by
// its centre and a corner of its box; found in the saved indices.
TEST_F(Draw, AnOutlineADottedLineAndAnEllipseOnIndices) {
    ASSERT_NE(StartOnSquares(), nullptr);
    Key(Qt::Key_7);
    ClickAt(48, 48);
    Key(Qt::Key_1);
    ClickChild(draw_, "rzcbDot");
    ClickAt(10, 200);
    ClickAt(300, 200);
    Key(Qt::Key_X);
    Key(Qt::Key_5);
    ClickAt(176, 112);
    Move(210, 125);
    ClickAt(226, 132);
    const auto saved = Saved("drawn.tex", true);
    const auto at = [&](int x, int y) { return saved.Index(x, y); };

    // The band along the inside of the square: its sides one index, its middle and neighbours kept.
    const int ink = at(32, 48);
    EXPECT_NE(ink, SquareIndex(32, 48)) << "square (1, 1) has no band on row 48";
    EXPECT_EQ(at(63, 48), ink);
    EXPECT_EQ(at(31, 48), SquareIndex(31, 48)) << "the outline spilled left";
    EXPECT_EQ(at(64, 48), SquareIndex(64, 48)) << "the outline spilled right";
    EXPECT_EQ(at(47, 48), SquareIndex(47, 48)) << "the outline filled the square";
    for (int x = 32; x < 64; ++x) EXPECT_EQ(at(x, 33), ink) << "the band along the square's top at " << x;
    int inked = 0, changes = 0;
    for (int x = 20; x < 291; ++x) {
        inked += at(x, 200) == ink;
        if (x > 20 && (at(x, 200) == ink) != (at(x - 1, 200) == ink)) changes++;
    }
    EXPECT_TRUE(inked >= 50 && changes >= 6) << "row 200 is not dotted: " << inked << " inked, " << changes << " changes";
    // The ellipse's box is 101 x 41 around (176, 112).
    EXPECT_EQ(at(126, 112), ink) << "the ellipse's ring at (126, 112)";
    EXPECT_EQ(at(226, 112), ink) << "the ellipse's ring at (226, 112)";
    EXPECT_EQ(at(176, 112), SquareIndex(176, 112)) << "the ellipse's middle";
}

// With the pen manager's mask pen an outline (key 7) inside square (1, 1)
// marks its band in the mask and leaves the design; with the normal pen a
// line across the square paints everything of its way but the band.
TEST_F(Draw, AnOutlineInTheMaskKeepsALineOffItsBand) {
    ASSERT_NE(StartOnSquares(), nullptr);
    QWidget* pens = WaitForShown("PenManagerForm");
    ASSERT_NE(pens, nullptr);
    ClickChild(pens, "sbMask");
    Key(Qt::Key_7);
    ClickAt(48, 48);
    ClickChild(pens, "sbNormal");
    Key(Qt::Key_1);
    ClickAt(10, 48);
    ClickAt(120, 48);
    Key(Qt::Key_X);
    const auto saved = Saved("masked.tex", true);
    const auto at = [&](int x, int y) { return saved.Index(x, y); };

    for (int y : {33, 40})
        for (int x = 0; x < 320; ++x) EXPECT_EQ(at(x, y), SquareIndex(x, y)) << "the mask outline changed (" << x << ", " << y << ")";
    const int ink = at(20, 48);
    EXPECT_NE(ink, SquareIndex(20, 48)) << "no line along row 48";
    // The band of the 12-pixel pen: columns 32 to 43 and 52 to 63.
    std::vector<int> kept, band;
    for (int x = 10; x < 121; ++x)
        if (at(x, 48) != ink) kept.push_back(x);
    for (int x = 32; x < 64; ++x)
        if (x < 44 || x >= 52) band.push_back(x);
    EXPECT_EQ(kept, band) << "the line's unpainted columns are not the masked band";
    for (int x : band) EXPECT_EQ(at(x, 48), SquareIndex(x, 48)) << "the masked band changed at " << x;
}

} // namespace
