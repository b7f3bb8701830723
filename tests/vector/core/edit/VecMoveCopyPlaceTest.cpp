// The move-copy tool's placements: the selection floated at the image's
// top-left (moved, copied, mirrored), a cancelled placement giving the list
// back exactly, and the stamped series of prepared copies with its preview.
#include "vector/core/edit/VecEditFixture.h"
#include "vector/core/edit/VecListEdit.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/render/VecRender.h"

#include <QImage>
#include <QPainter>

namespace {

// A closed, filled square path of side `side` with its top-left at (x, y).
TVecData& Square(VecEdit& t, double x, double y, double side) {
    TVecData& o = t.Add(Polyline(VecEdit::kWindow, {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}}));
    o.Closed = true;
    o.Fill = true;
    // The colour value keeps red in its low byte, so this fill paints as the pure red that the
    // preview test probes for.
    o.FillColor = 0x0000FF;
    o.PenWidth = 0.0;
    return o;
}

TEST_F(VecEdit, CopyFloatsMirroredCopiesAtTheImagesTopLeftAsOneCreationStep) {
    // A line from (100, 50) to (200, 70): its box is (100, 50)-(200, 70), centre (150, 60).
    struct TCase {
        // Bit 1 swaps left and right, bit 2 top and bottom, and 3 does both. The swap stays inside
        // the floated box: x becomes 100 - x and y becomes 20 - y, which sends the start (0, 0) to
        // (100, 20) for 3.
        std::int32_t mirror;
        tagDPOINT first, last;
    } cases[] = {
        {0, {0, 0}, {100, 20}},
        {1, {100, 0}, {0, 20}},   // left to right
        {2, {0, 20}, {100, 0}},   // top to bottom
        {3, {100, 20}, {0, 0}},   // both
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.mirror);
        List().clear();
        // A copy takes this counter up by 10000, so it is set back for each case; left alone, the
        // second case would get group 70000 instead of 60000.
        tools.Groups = 50000;
        TVecData& source = Add(Polyline(kWindow, {{100, 50}, {200, 70}}));
        // The ten-thousands hold the group, the remainder a numbered group. The copy takes over
        // neither: its number is 50000 + 10000, without the 3.
        source.GroupNumber = 20000 + 3;
        Select({0});
        const auto before = Full(List());
        engine.MoveCopyPlace.MoveCopyVectorObject(false, c.mirror);
        ASSERT_EQ(List().size(), 2u);
        EXPECT_EQ(Full(*List()[0]), before[0]) << "the source stays where it was";
        // Full() gave equal results although the source was selected when the first was taken and
        // is not now, so it does not cover Selected; that flag needs a check of its own.
        EXPECT_FALSE(List()[0]->Selected);
        const TVecData& copy = *List()[1];
        EXPECT_TRUE(copy.Selected);
        EXPECT_EQ(copy.Points.front(), c.first);
        EXPECT_EQ(copy.Points.back(), c.last);
        EXPECT_EQ(copy.Bounds, (TVecRect{0, 0, 100, 20}));
        EXPECT_EQ(copy.GroupNumber, 60000) << "a fresh group, no numbered bits";
        EXPECT_EQ(tools.Groups, 60000);
        EXPECT_EQ(engine.CopySourceRect, (TVecRect{100, 50, 200, 70}));
        EXPECT_EQ(engine.MovingRect, (TVecRect{0, 0, 100, 20}));
        ASSERT_EQ(engine.MovingList.size(), 1u);
        EXPECT_EQ(engine.MovingList[0]->Points, copy.Points);
        EXPECT_TRUE(layer.MergeActive);
        EXPECT_EQ(engine.MoveCopyPlace.LastMoveCopy, 2);
        // Cancelled, the copy goes with the record that created it.
        const auto steps = window.Undo.StepCount();
        engine.ExitMerge();
        EXPECT_EQ(Full(List()), before);
        EXPECT_FALSE(layer.MergeActive);
        EXPECT_EQ(engine.MoveCopyPlace.LastMoveCopy, 0);
        EXPECT_LE(window.Undo.StepCount(), steps);
    }
}

TEST_F(VecEdit, MoveFloatsTheObjectsThemselvesAndACancelPutsThemBack) {
    Line(0, 5);  // not selected: stays
    Line(300, 200).Selected = true;
    Line(350, 260).Selected = true;
    layer.HasSelection = true;
    const auto before = Full(List());
    // Lines are 100 wide, so the two selected ones share the box (300, 200)-(450, 260). Both shift
    // by (-300, -200) and keep their distance, which puts the second one's start at (50, 60).
    engine.MoveCopyPlace.MoveCopyVectorObject(true, 0);
    ASSERT_EQ(List().size(), 3u) << "no copies";
    EXPECT_EQ(List()[1]->Points.front(), (tagDPOINT{0, 0}));
    EXPECT_EQ(List()[2]->Points.front(), (tagDPOINT{50, 60}));
    EXPECT_EQ(engine.MovingRect, (TVecRect{0, 0, 150, 60}));
    EXPECT_EQ(engine.MoveCopyPlace.LastMoveCopy, 1);
    ASSERT_EQ(window.Undo.StepCount(), 1);
    // Switching tools cancels: the user's objects come back, not deleted.
    engine.ExitMerge();
    EXPECT_EQ(Full(List()), before);
    EXPECT_FALSE(window.Undo.CanRedo()) << "the move's step is dropped";

    // Placed with a click: the move is one step that undo and redo replay.
    Select({1, 2});
    engine.MoveCopyPlace.MoveCopyVectorObject(true, 0);
    std::int32_t x = 500, y = 300;
    // The centre of MovingRect goes to the clicked point. That centre is (75, 30), so a click at
    // (500, 300) puts the box's top-left at (425, 270).
    engine.SetMergePosition(x, y, engine.MovingRect, false, false);
    EXPECT_FALSE(layer.MergeActive);
    EXPECT_EQ(List()[1]->Points.front(), (tagDPOINT{425, 270}));
    const auto placed = Full(List());
    engine.UndoRead();
    EXPECT_EQ(Full(List()), before);
    engine.RedoRead();
    EXPECT_EQ(Full(List()), placed);
}

// Where the characters of a text on a path stand.
std::vector<std::pair<double, double>> Places(const TVecData& text) {
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < text.Lines->GetCharCount(); ++i) {
        const TWordData& w = *text.Lines->GetWordAt(i);
        out.emplace_back(w.Place[0], w.Place[1]);
    }
    return out;
}

TEST_F(VecEdit, AMovedPathTakesItsTextAlongAndACancelPutsBothBack) {
    // Only the path can be chosen; its text follows it.
    TVecData& path = Line(300, 200);
    TVecData& text = Add(vectest::TextBox(kWindow, "ab", ""));
    // The link is set by hand in both directions before MakeTextBoxPointList runs, so that the
    // characters are laid out along the path.
    text.Lines->Path = &path;
    path.TextLink = &text;
    MakeTextBoxPointList(text);
    Select({0});
    const auto before = Full(List());
    const auto placesBefore = Places(text);
    ASSERT_NEAR(placesBefore[0].second, 200, 1e-9);

    engine.MoveCopyPlace.MoveCopyVectorObject(true, 0);
    EXPECT_EQ(path.Points.front(), (tagDPOINT{0, 0}));
    engine.ExitMerge();
    EXPECT_EQ(Full(List()), before) << "the path is back where it was";
    // The text is read through a reference taken before the cancel, and later after undo and redo
    // as well, so the test needs all of these to restore the object in place and not to put a new
    // one in the list.
    EXPECT_EQ(Places(text), placesBefore) << "and its text along it";
    EXPECT_EQ(window.Undo.StepCount(), 0);

    // Put down with a click: one step, and the text follows the path both ways.
    Select({0});
    engine.MoveCopyPlace.MoveCopyVectorObject(true, 0);
    std::int32_t x = 500, y = 300;
    engine.SetMergePosition(x, y, engine.MovingRect, false, false);
    // The horizontal path has a moving box of 100 x 0 with its centre at (50, 0), hence a start 50
    // left of the click.
    EXPECT_EQ(path.Points.front(), (tagDPOINT{450, 300}));
    const auto placed = Full(List());
    const auto placesPlaced = Places(text);
    EXPECT_NEAR(placesPlaced[0].second, 300, 1e-9);
    ASSERT_EQ(window.Undo.StepCount(), 1);
    for (int round = 0; round < 2; ++round) {
        engine.UndoRead();
        EXPECT_EQ(Full(List()), before);
        EXPECT_EQ(Places(text), placesBefore);
        engine.RedoRead();
        EXPECT_EQ(Full(List()), placed);
        EXPECT_EQ(Places(text), placesPlaced);
    }
}

TEST_F(VecEdit, NothingFloatsWithoutASelection) {
    Line(0, 5);
    layer.HasSelection = false;
    engine.MoveCopyPlace.MoveCopyVectorObject(false, 0);
    EXPECT_EQ(List().size(), 1u);
    EXPECT_FALSE(layer.MergeActive);
    EXPECT_EQ(window.Undo.StepCount(), 0);
}

TEST_F(VecEdit, StampedCopiesLieEverySpacingFromTheStartTowardTheEnd) {
    // The prepared set: a 20 x 20 square whose box centre is (10, 10).
    struct TCase {
        QPoint start, end;
        // Stamps lie 40 apart along the drag. From (100, 100) to (160, 180) the length is 100 and
        // the direction (0.6, 0.8), so a step adds (24, 32). Stamps at 0, 40 and 80 fit; one at
        // 120 would pass the end.
        std::vector<QPointF> centres;
        // This depends on the drag having no length, not on the number of stamps: the 20 pixel
        // drag also places a single copy, yet it empties the list.
        bool kept;  // a click keeps the prepared objects for the next one
    } cases[] = {
        {{100, 100}, {100, 100}, {{100, 100}}, true},
        {{100, 100}, {200, 100}, {{100, 100}, {140, 100}, {180, 100}}, false},
        {{300, 300}, {300, 210}, {{300, 300}, {300, 260}, {300, 220}}, false},
        {{100, 100}, {160, 180}, {{100, 100}, {124, 132}, {148, 164}}, false},
        {{100, 100}, {120, 100}, {{100, 100}}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.end.x() << "," << c.end.y());
        List().clear();
        engine.MovingList.clear();
        Square(*this, 0, 0, 20);
        engine.MovingList.push_back(CopyOf(List()[0].get(), kWindow));
        auto text = std::make_unique<TVecData>(kWindow);
        text->Kind = 4;  // single-line texts are never placed
        engine.MovingList.push_back(std::move(text));
        // Set by hand because MoveCopyVectorObject is not called here. Its centre (10, 10) goes
        // onto each stamp, which is why the checks below subtract 10.
        engine.MovingRect = {0, 0, 20, 20};
        engine.MoveCopyPlace.PlaceStart = c.start;
        engine.MoveCopyPlace.PlaceMouse = c.end;
        tools.Groups = 70000;
        ExpectOneStep([&] { engine.MoveCopyPlace.PutMovingObjects(); });
        // The 1 is the original square, still in the list. If the text in MovingList were stamped
        // too, each centre would give two objects.
        ASSERT_EQ(List().size(), 1 + c.centres.size());
        for (std::size_t i = 0; i < c.centres.size(); ++i) {
            const TVecData& o = *List()[i + 1];
            EXPECT_NEAR(o.Points[0].x, c.centres[i].x() - 10, 1e-9) << i;
            EXPECT_NEAR(o.Points[0].y, c.centres[i].y() - 10, 1e-9) << i;
            EXPECT_EQ(o.GroupNumber, 80000) << "one new group for the whole call";
            EXPECT_NE(o.Kind, 4);
        }
        EXPECT_EQ(engine.MovingList.empty(), !c.kept);
    }
}

TEST(PlacementSeries, StopsAtTheLimitAndNeverLoopsOnAZeroSpacing) {
    // Starts as true so that the false below must have been written by the call. Covering 100000
    // pixels at 40 apart would take 2500 places, so the limit of 100 ends the series early.
    bool end = true;
    EXPECT_EQ(PlacementSeries({0, 0}, {100000, 0}, 40, 100, &end).size(), 100u);
    EXPECT_FALSE(end);
    // A spacing of 0 steps by one pixel instead of standing still.
    EXPECT_EQ(PlacementSeries({0, 0}, {10, 0}, 0, 1000, nullptr).size(), 10u);
}

TEST_F(VecEdit, ThePreviewDrawsTheMovingObjectsAtTheMouseOrAlongTheSeries) {
    Square(*this, 0, 0, 20);
    engine.MovingList.push_back(CopyOf(List()[0].get(), kWindow));
    // The square was needed only to copy from. Emptying the list leaves MovingList as the one
    // source of what gets painted.
    List().clear();
    engine.MovingRect = {0, 0, 20, 20};
    const auto picture = [&] {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        engine.MoveCopyPlace.DrawMovingObjects(painter, TVecView{});
        return image;
    };
    const auto red = [](const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 0, 0); };
    engine.MoveCopyPlace.PlacePhase = 0;
    engine.MoveCopyPlace.PlaceMouse = {100, 100};
    EXPECT_FALSE(red(picture(), 100, 100)) << "nothing without a placement";
    engine.MoveCopyPlace.PlacePhase = 1;
    QImage one = picture();
    EXPECT_TRUE(red(one, 100, 100));
    EXPECT_FALSE(red(one, 140, 100));
    engine.MoveCopyPlace.PlacePhase = 2;
    engine.MoveCopyPlace.PlaceStart = {60, 100};
    engine.MoveCopyPlace.PlaceMouse = {160, 100};
    QImage series = picture();
    for (int x : {60, 100, 140}) EXPECT_TRUE(red(series, x, 100)) << x;
    // After 140 the next stamp would be at 180, past the end at 160. It would cover 170 to 190 and
    // turn this probe red.
    EXPECT_FALSE(red(series, 175, 100)) << "the last set lies within the spacing of the end";
}

} // namespace
