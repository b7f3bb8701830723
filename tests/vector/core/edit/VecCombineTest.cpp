// The combine command on pairs of closed objects: the results checked by
// point samples against each mode's truth table and by area, the list and
// its undo, and the pairs that cannot be combined refused with a message.
#include "FakeLayerHost.h"
#include "vector/core/geometry/PathShapes.h"
#include "platform/MessagePresenter.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <functional>

using namespace pathtest;

namespace {

// Holds makers instead of finished objects: each call returns a new unique_ptr, so one table entry
// can serve several test cases although Place moves its objects into the list.
struct TPair {
    const char* name;
    std::function<std::unique_ptr<TVecData>()> back, front;
};

// What a point must be after the combine, with A the back object and B the front one. A point in
// both is inside for modes 0 and 3 and outside for 1 and 2. The default branch serves mode 3, and
// the final return would also catch a number out of range.
bool Truth(int mode, bool inA, bool inB) {
    switch (mode) {
    case 0: return inA || inB;
    case 1: return inA && !inB;
    case 2: return inB && !inA;
    default: return inA && inB;
    }
}

// Inside, or nullopt when the point lies within `margin` of the outline.
std::optional<bool> ClearlyInside(const QPainterPath& path, QPointF p, double margin) {
    // The point and four probes at `margin` to its right, left, below and above must all agree.
    // The nullopt differs from false: it means no verdict, so callers must check the optional
    // before reading it.
    const bool in = path.contains(p);
    for (QPointF d : {QPointF(margin, 0), QPointF(-margin, 0), QPointF(0, margin), QPointF(0, -margin)})
        if (path.contains(p + d) != in) return std::nullopt;
    return in;
}

} // namespace

class PathCombine : public ::testing::Test {
protected:
    // The engine is default-constructed and gets its layer here, before a test body calls a
    // command.
    void SetUp() override { engine.SetNVector(&layer); }

    // Puts the pair into the list between two unselected objects, selected.
    void Place(const TPair& pair) {
        // The two bystanders lie at 500 and 600, while the pairs stay left of 400, so tests can
        // drop them by Bounds.left. The list ends up as bystander 0, back 1, bystander 2, front 3,
        // and the tests rely on these indices.
        layer.ObjectList.push_back(Box(0, 500, 500, 510, 510));
        auto back = pair.back(), front = pair.front();
        // Distinct pen colours tell later which source an object in the rearranged list is, or
        // took its look from.
        back->PenColor = 0x0000FF;
        front->PenColor = 0x00FF00;
        back->Selected = front->Selected = true;
        // The outlines must be taken now: the pointers are moved away below, and a combine may
        // remove the sources, while ExpectTruth still needs their original shapes.
        a = Outline(*back);
        b = Outline(*front);
        layer.ObjectList.push_back(std::move(back));
        layer.ObjectList.push_back(Box(0, 600, 600, 610, 610));
        layer.ObjectList.push_back(std::move(front));
        before = Describe(layer.ObjectList);
    }

    // Samples: every clear point of the plane near the pair agrees with the truth table.
    void ExpectTruth(int mode, const std::vector<const TVecData*>& results) {
        QPainterPath got;
        // With the odd-even rule a spot covered by two results counts as outside, so results that
        // overlap each other show up as wrong samples in a region that should be filled.
        got.setFillRule(Qt::OddEvenFill);
        for (const TVecData* r : results) got.addPath(Outline(*r));
        // The 10 units of border bring in points outside both objects, where no mode may have
        // filled anything.
        const QRectF area = a.boundingRect().united(b.boundingRect()).adjusted(-10, -10, 10, 10);
        // A fixed seed gives the same sample points on each run, so a failure can be repeated.
        QRandomGenerator random(7);
        int checked = 0, wrong = 0;
        for (int i = 0; i < 4000; ++i) {
            const QPointF p(area.left() + random.generateDouble() * area.width(),
                            area.top() + random.generateDouble() * area.height());
            // The sources get a wider margin than the result, so a small deviation of the new
            // outline from the old edges isn't counted as an error. Errors thinner than that need
            // the area checks of the merge tests.
            const auto inA = ClearlyInside(a, p, 2.5), inB = ClearlyInside(b, p, 2.5);
            const auto inR = ClearlyInside(got, p, 1.0);
            if (!inA || !inB || !inR) continue;
            ++checked;
            if (*inR != Truth(mode, *inA, *inB)) ++wrong;
        }
        // Without this floor a run in which nearly all points were skipped would pass with zero
        // wrong. More than half of the 4000 must give a verdict.
        EXPECT_GT(checked, 2000);
        EXPECT_EQ(wrong, 0) << "of " << checked;
    }

    // The order of the members matters: layer is built on window, and scoped takes the address of
    // messages, so each is constructed after what it refers to and destroyed before it.
    TFakeLayerHost window{0};
    TNVector layer{window};
    TVecDraw engine;
    platform::TRecordingPresenter messages;
    platform::TScopedPresenter scoped{&messages};
    QPainterPath a, b;
    std::vector<std::string> before;
};

namespace {

// Tests pick entries by index, so new pairs belong at the end and the ranges below must grow with
// them. Entry 0 is used for the list order and area tests, entry 3 for the split.
const TPair kOverlapping[] = {
    {"circles", [] { return Circle(0, 100, 100, 50); }, [] { return Circle(0, 150, 110, 40); }},
    {"boxes", [] { return Box(0, 20, 20, 120, 100); }, [] { return Box(0, 70, 50, 170, 150); }},
    {"box and circle", [] { return Box(0, 40, 40, 140, 140); }, [] { return Circle(0, 140, 90, 45, 8); }},
    {"cross", [] { return Box(0, 20, 80, 220, 120); }, [] { return Box(0, 100, 10, 140, 190); }},
};

} // namespace

class CombineModes : public PathCombine, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(CombineModes, ResultsFollowTheTruthTableAndOneUndoBringsTheSourcesBack) {
    const auto [mode, which] = GetParam();
    const TPair& pair = kOverlapping[which];
    SCOPED_TRACE(pair.name);
    Place(pair);
    const auto result = engine.CuttingObjects(mode);
    ASSERT_EQ(result.outcome, TVecDraw::TCombineOutcome::Done);
    EXPECT_TRUE(messages.requests.empty());
    std::vector<const TVecData*> results;
    for (const auto& o : layer.ObjectList)
        if (o->Bounds.left < 400) results.push_back(o.get());
    // How many sources stay in the list: none after a merge, the cutting object after modes 1 and
    // 2, both after an intersection. Those that stay are still selected, which is how the loop
    // below separates them from the new outlines.
    const std::size_t kept = mode == 0 ? 0 : mode == 3 ? 2 : 1;
    ASSERT_GE(results.size(), kept + 1);
    std::vector<const TVecData*> outlines;
    for (const TVecData* r : results)
        if (!r->Selected) outlines.push_back(r);  // the results come unselected
    EXPECT_EQ(outlines.size() + kept, results.size());
    for (const TVecData* r : outlines) EXPECT_TRUE(r->Closed);
    // Merge and the bottom cut look like the back object, the others like the front one.
    EXPECT_EQ(outlines.front()->PenColor, mode <= 1 ? 0x0000FFu : 0x00FF00u);
    ExpectTruth(mode, outlines);
    // Removing sources and adding several results must count as a single step.
    EXPECT_EQ(window.Undo.StepCount(), 1);
    engine.UndoRead();
    EXPECT_EQ(Describe(layer.ObjectList), before);
    // The second undo starts from the state redo produced, so it also checks that redo leaves
    // records from which the sources can be restored again.
    engine.RedoRead();
    engine.UndoRead();
    EXPECT_EQ(Describe(layer.ObjectList), before);
}

// Four modes times four pairs give 16 cases; the upper end of Range is excluded.
INSTANTIATE_TEST_SUITE_P(AllModes, CombineModes, ::testing::Combine(::testing::Range(0, 4), ::testing::Range(0, 4)));

TEST_F(PathCombine, IntersectionKeepsBothSourcesWithTheirPlacesExchangedAndPutsTheResultAbove) {
    Place(kOverlapping[0]);
    ASSERT_EQ(engine.CuttingObjects(3).outcome, TVecDraw::TCombineOutcome::Done);
    // The four placed objects all remain and one result is added.
    ASSERT_EQ(layer.ObjectList.size(), 5u);
    EXPECT_EQ(layer.ObjectList[1]->PenColor, 0x00FF00u);  // the front object now at the back's place
    EXPECT_EQ(layer.ObjectList[3]->PenColor, 0x0000FFu);
    EXPECT_FALSE(layer.ObjectList[4]->Selected);          // the result, above the front object's old place
    EXPECT_TRUE(layer.ObjectList[1]->Selected && layer.ObjectList[3]->Selected);
}

TEST_F(PathCombine, MergeOfOverlappingCirclesGivesOneOutlineAtTheBackPlaceWithAreaOfTheUnion) {
    Place(kOverlapping[0]);
    ASSERT_EQ(engine.CuttingObjects(0).outcome, TVecDraw::TCombineOutcome::Done);
    // Two sources leave and one outline comes, 4 - 2 + 1 = 3, which puts it at index 1 between the
    // bystanders.
    ASSERT_EQ(layer.ObjectList.size(), 3u);
    const TVecData& merged = *layer.ObjectList[1];
    // Qt's own union serves as an independent reference. The sum below is twice its signed area,
    // hence the absolute value and the halving; the tolerance is one percent.
    QPainterPath peer = a.united(b);
    double peerArea = 0;
    const QPolygonF poly = peer.toFillPolygon();
    for (int i = 0; i + 1 < poly.size(); ++i) peerArea += poly[i].x() * poly[i + 1].y() - poly[i + 1].x() * poly[i].y();
    EXPECT_NEAR(Area(merged), std::abs(peerArea) / 2, 0.01 * std::abs(peerArea) / 2);
}

TEST_F(PathCombine, ABackObjectSplitInTwoGivesTwoResultsAtItsPlace) {
    Place(kOverlapping[3]);  // the upright bar cuts the lying one in two
    ASSERT_EQ(engine.CuttingObjects(1).outcome, TVecDraw::TCombineOutcome::Done);
    // The back bar spans x 20 to 220 and the front one 100 to 140, leaving pieces from 20 to 100
    // and from 140 to 220. They take indices 1 and 2, which moves the front bar from 3 to 4.
    ASSERT_EQ(layer.ObjectList.size(), 5u);
    EXPECT_FALSE(layer.ObjectList[1]->Selected);
    EXPECT_FALSE(layer.ObjectList[2]->Selected);
    EXPECT_TRUE(layer.ObjectList[4]->Selected);  // the front bar stays
}

namespace {

// In none of these pairs do the outlines cross: one box lies wholly within the other, the circles
// end at x 90 and begin at 170, and the last two boxes share just the point (60, 60).
const TPair kRefused[] = {
    {"nested", [] { return Box(0, 20, 20, 200, 200); }, [] { return Box(0, 60, 60, 120, 120); }},
    {"disjoint", [] { return Circle(0, 60, 60, 30); }, [] { return Circle(0, 200, 60, 30); }},
    {"touching at a corner", [] { return Box(0, 20, 20, 60, 60); }, [] { return Box(0, 60, 60, 100, 100); }},
};

} // namespace

class CombineRefused : public PathCombine, public ::testing::WithParamInterface<int> {};

TEST_P(CombineRefused, PairsThatDoNotCrossChangeNothingAndSayWhy) {
    Place(kRefused[GetParam()]);
    for (int mode = 0; mode < 4; ++mode) {
        // Cleared for each mode so that the count below means one message per call. The list is
        // not rebuilt: a refusal has to leave it as it was, so the next mode meets the same pair.
        messages.requests.clear();
        EXPECT_NE(engine.CuttingObjects(mode).outcome, TVecDraw::TCombineOutcome::Done);
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].caption, "Information");
        EXPECT_EQ(Describe(layer.ObjectList), before);
        EXPECT_EQ(window.Undo.StepCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, CombineRefused, ::testing::Range(0, 3));

// Identical and edge-sharing pairs either combine correctly or change
// nothing and say why; they never lose an object silently.
class CombineCoincident : public PathCombine, public ::testing::WithParamInterface<std::tuple<int, int>> {};

namespace {

// Index 3 is the pair that must combine in all modes, and the merge table further down copies the
// first three, so the order is relied on.
const TPair kCoincident[] = {
    {"identical boxes", [] { return Box(0, 20, 20, 120, 100); }, [] { return Box(0, 20, 20, 120, 100); }},
    {"identical circles", [] { return Circle(0, 80, 80, 50); }, [] { return Circle(0, 80, 80, 50); }},
    {"shared edge", [] { return Box(0, 20, 20, 100, 100); }, [] { return Box(0, 100, 20, 180, 100); }},
    {"overlapping with a shared side", [] { return Box(0, 20, 20, 100, 100); }, [] { return Box(0, 60, 20, 180, 100); }},
};

} // namespace

TEST_P(CombineCoincident, CombineCorrectlyOrChangeNothingAndSayWhy) {
    const auto [mode, which] = GetParam();
    SCOPED_TRACE(kCoincident[which].name);
    Place(kCoincident[which]);
    const auto outcome = engine.CuttingObjects(mode).outcome;
    // Overlapping objects along one shared side combine in every mode.
    if (which == 3) {
        EXPECT_EQ(outcome, TVecDraw::TCombineOutcome::Done);
    }
    // A refusal is accepted here, provided it gives one message and leaves list and undo
    // untouched.
    if (outcome != TVecDraw::TCombineOutcome::Done) {
        EXPECT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(Describe(layer.ObjectList), before);
        EXPECT_EQ(window.Undo.StepCount(), 0);
        return;
    }
    std::vector<const TVecData*> outlines;
    for (const auto& o : layer.ObjectList)
        if (o->Bounds.left < 400 && !o->Selected) outlines.push_back(o.get());
    // Done without any outline fails. Identical boxes in mode 1 leave nothing to fill, so that
    // case is expected to end in the refusal branch above.
    ASSERT_FALSE(outlines.empty());
    ExpectTruth(mode, outlines);
    engine.UndoRead();
    EXPECT_EQ(Describe(layer.ObjectList), before);
}

INSTANTIATE_TEST_SUITE_P(Pairs, CombineCoincident, ::testing::Combine(::testing::Range(0, 4), ::testing::Range(0, 4)));

TEST_F(PathCombine, ASelectionOtherThanTwoClosedObjectsIsRefused) {
    Place(kOverlapping[0]);
    // A third selected closed object makes the count wrong; once it is popped, opening the front
    // object at index 3 leaves two selected but one closed. Both calls must give the same outcome,
    // each with its own message.
    layer.ObjectList.push_back(Circle(0, 300, 300, 20));
    layer.ObjectList.back()->Selected = true;
    EXPECT_EQ(engine.CuttingObjects(0).outcome, TVecDraw::TCombineOutcome::NotTwoClosed);
    layer.ObjectList.pop_back();
    layer.ObjectList[3]->Closed = false;
    EXPECT_EQ(engine.CuttingObjects(0).outcome, TVecDraw::TCombineOutcome::NotTwoClosed);
    EXPECT_EQ(messages.requests.size(), 2u);
    EXPECT_EQ(window.Undo.StepCount(), 0);
}

namespace {

// The area of a painter path's fill, by its flattened outline.
double FillArea(const QPainterPath& path) {
    // Sums x1*y2 - x2*y1 over the edges, twice the area with a sign that depends on direction. A
    // 100 by 80 box gives 16000 or -16000, so 8000. The sign is dropped after all polygons are
    // added, so opposite windings subtract.
    double twice = 0;
    for (const QPolygonF& poly : path.toFillPolygons())
        for (int i = 0; i + 1 < poly.size(); ++i) twice += poly[i].x() * poly[i + 1].y() - poly[i + 1].x() * poly[i].y();
    return std::abs(twice) / 2;
}

} // namespace

// Merging identical shapes and shapes that share an edge (where path unions
// commonly fail) gives one closed outline covering both: checked by samples
// against the truth table and by area against the union of the flattened pair.
class MergeCoincident : public PathCombine, public ::testing::WithParamInterface<int> {};

namespace {

// Copies entries of kCoincident, whose std::function members are set up at run time, so this table
// must stay below it in the same source file.
const TPair kMergedCoincident[] = {
    kCoincident[0],
    kCoincident[1],
    kCoincident[2],
    {"the same box drawn the other way round", [] { return Box(0, 20, 20, 120, 100); },
     [] { return Polyline(0, {{120, 100}, {120, 20}, {20, 20}, {20, 100}}, true); }},
};

} // namespace

TEST_P(MergeCoincident, GivesOneOutlineCoveringBoth) {
    const TPair& pair = kMergedCoincident[GetParam()];
    SCOPED_TRACE(pair.name);
    Place(pair);
    ASSERT_EQ(engine.CuttingObjects(0).outcome, TVecDraw::TCombineOutcome::Done);
    std::vector<const TVecData*> outlines;
    for (const auto& o : layer.ObjectList)
        if (o->Bounds.left < 400) outlines.push_back(o.get());
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_TRUE(outlines[0]->Closed);
    ExpectTruth(0, outlines);
    const double peer = FillArea(a.united(b));
    // For the shared edge, boxes from x 20 to 100 and 100 to 180, both 80 high, merge to 160 by 80
    // = 12800, and the result may differ by 64.
    EXPECT_NEAR(Area(*outlines[0]), peer, 0.005 * peer);
    ASSERT_EQ(window.Undo.StepCount(), 1);
    engine.UndoRead();
    EXPECT_EQ(Describe(layer.ObjectList), before);
}

INSTANTIATE_TEST_SUITE_P(Pairs, MergeCoincident, ::testing::Range(0, 4));
