// The vector repeat: the area and the counts the pointer gives, the copies
// of each repeat kind at their lattice places (the half-drop rows and
// columns shifted by the length, the other way for a negative one), cutting
// at the area's border, the gaps in their units, one undo step, and a block
// that stays the repeat's whatever becomes of its objects in the design.
#include "tools/vector/core/VectorRepeat.h"

#include "vector/core/edit/FakeLayerHost.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::int32_t kWindow = 4;

// A closed 20 x 10 rectangle path at (100, 100), width 0: the unit is its box.
std::unique_ptr<TVecData> Block() {
    auto o = std::make_unique<TVecData>(kWindow);
    o->Kind = 1;
    o->Count = 4;
    o->Closed = true;
    const tagDPOINT c[] = {{100, 100}, {120, 100}, {120, 110}, {100, 110}, {100, 100}};
    o->Points.push_back(c[0]);
    for (int i = 1; i < 5; ++i) {
        o->Points.push_back(c[i - 1]);
        o->Points.push_back(c[i]);
        o->Points.push_back(c[i]);
    }
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->PenWidth = 0;
    o->CalcBoundRect();
    o->Selected = true;
    return o;
}

class VectorRepeatTest : public testing::Test {
public:
    VectorRepeatTest() {
        engine.SetNVector(&layer);
        layer.ObjectList.push_back(Block());
    }
    std::vector<QPoint> Sorted(std::vector<QPoint> v) {
        std::sort(v.begin(), v.end(), [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
        return v;
    }
    TVectorRepeat Started(int mode, std::int32_t drop) {
        TVectorRepeat r;
        EXPECT_TRUE(r.Initialize(layer.ObjectList, kWindow, {1000, 1000}, 100));
        r.SetRepeatMode(mode);
        if (mode != 0) r.SetHalfDropLength(drop);
        return r;
    }
    TFakeLayerHost window{kWindow};
    TNVector layer{window};
    TVecDraw engine;
};

TEST_F(VectorRepeatTest, ThePointerChoosesTheAreaAndTheCounts) {
    TVectorRepeat r = Started(0, 0);
    EXPECT_EQ(r.UnitRect, (TVecRect{100, 100, 120, 110}));
    struct TCase {
        QPoint at;
        std::int32_t n, m;
        TVecRect area;
    };
    const std::vector<TCase> cases = {
        {{110, 105}, 1, 1, {100, 100, 120, 110}},   // inside the block
        {{99, 105}, 2, 1, {80, 100, 120, 110}},     // one pixel left of it
        {{165, 135}, 4, 4, {100, 100, 180, 140}},   // right and below
        {{40, 75}, 4, 4, {40, 70, 120, 110}},       // left and above
    };
    for (const TCase& c : cases) {
        r.MouseMove(c.at.x(), c.at.y());
        EXPECT_EQ(r.RepeatCountX, c.n) << c.at.x();
        EXPECT_EQ(r.RepeatCountY, c.m) << c.at.y();
        EXPECT_EQ(r.Area, c.area) << c.at.x();
    }
    // Inside the block the click adds nothing: its own place is never copied.
    r.MouseMove(110, 105);
    EXPECT_TRUE(r.Placements().empty());
    // With cutting the area reaches the pointer's pixel.
    r.SetCutObject(true);
    r.MouseMove(165, 135);
    EXPECT_EQ(r.Area, (TVecRect{100, 100, 166, 136}));
    // A count overrides the pointer and the cutting.
    r.SetUseCount(true);
    r.SetCountX(3);
    r.SetCountY(2);
    r.MouseMove(165, 135);
    EXPECT_EQ(r.Area, (TVecRect{100, 100, 160, 120}));
    EXPECT_FALSE(r.Cutting());
}

TEST_F(VectorRepeatTest, EachKindPutsItsCopiesOnItsLattice) {
    struct TCase {
        const char* what;
        int mode;
        std::int32_t drop;
        std::vector<QPoint> expected;
    };
    const std::vector<TCase> cases = {
        {"normal", 0, 0, {{20, 0}, {0, 10}, {20, 10}}},
        // Rows shift by 5 per row; each row reaches one step further to each
        // side, the copies wholly in that widening left out.
        {"horizontal half drop", 1, 5, {{20, 0}, {-15, 10}, {5, 10}, {25, 10}}},
        {"horizontal, negative drop", 1, -5, {{20, 0}, {-5, 10}, {15, 10}, {35, 10}}},
        // Columns drop by 3 per column.
        {"vertical half drop", 2, 3, {{0, 10}, {20, -7}, {20, 3}, {20, 13}}},
    };
    for (const TCase& c : cases) {
        TVectorRepeat r = Started(c.mode, c.drop);
        r.MouseMove(125, 115);  // two columns, two rows
        std::vector<QPoint> got = r.Placements();
        // Only the places that reach the image's clip are made.
        EXPECT_EQ(Sorted(got), Sorted(c.expected)) << c.what;
    }
}

TEST_F(VectorRepeatTest, TheClickAddsTheCopiesAsOneUndoStep) {
    TVectorRepeat r = Started(0, 0);
    r.MouseMove(145, 105);  // three columns
    const auto steps = window.Undo.StepCount();
    EXPECT_EQ(r.Run(engine), 2);
    ASSERT_EQ(layer.ObjectList.size(), 3u);
    EXPECT_EQ(layer.ObjectList[1]->Bounds, (TVecRect{120, 100, 140, 110}));
    EXPECT_EQ(layer.ObjectList[2]->Bounds, (TVecRect{140, 100, 160, 110}));
    EXPECT_TRUE(layer.ObjectList[2]->Selected);
    EXPECT_EQ(window.Undo.StepCount(), steps + 1);
    engine.UndoRead();
    EXPECT_EQ(layer.ObjectList.size(), 1u);
}

// The block is the selection as the repeat started: objects deleted from
// the design meanwhile (the Delete key, an undo) are still laid whole, and
// the design's own objects are left as they are.
TEST_F(VectorRepeatTest, TheBlockOutlivesItsObjectsLeavingTheDesign) {
    TVectorRepeat r = Started(0, 0);
    layer.ObjectList.clear();
    auto other = Block();
    other->PenColor = 0x00A000;
    other->Selected = false;
    layer.ObjectList.push_back(std::move(other));
    r.MouseMove(145, 105);  // three columns
    EXPECT_EQ(r.Run(engine), 2);
    ASSERT_EQ(layer.ObjectList.size(), 3u);
    EXPECT_EQ(layer.ObjectList[0]->PenColor, 0x00A000u);
    for (std::size_t i = 1; i < 3; ++i) {
        const TVecData& copy = *layer.ObjectList[i];
        EXPECT_TRUE(copy.BelongsTo(kWindow)) << i;
        EXPECT_EQ(copy.Kind, 1) << i;
        EXPECT_EQ(copy.PenColor, 0u) << i;
        EXPECT_EQ(copy.Bounds, (TVecRect{100 + 20 * std::int32_t(i), 100, 120 + 20 * std::int32_t(i), 110})) << i;
    }
}

TEST_F(VectorRepeatTest, CuttingKeepsWhatLiesInsideTheArea) {
    TVectorRepeat r = Started(0, 0);
    r.SetCutObject(true);
    r.MouseMove(129, 105);  // the area ends inside the second column
    EXPECT_GT(r.Run(engine), 0);
    for (std::size_t i = 1; i < layer.ObjectList.size(); ++i) {
        const TVecData& piece = *layer.ObjectList[i];
        EXPECT_LE(piece.Bounds.right, 130) << i;
        EXPECT_GE(piece.Bounds.left, 120) << i;
    }
    EXPECT_FALSE(TVectorRepeat::IsObjectInTile(*layer.ObjectList[0], {200, 200, 300, 300}));
    EXPECT_TRUE(TVectorRepeat::IsObjectInTile(*layer.ObjectList[0], {0, 0, 300, 300}));
}

TEST_F(VectorRepeatTest, GapsAreTakenInTheirUnitsAndWidenTheStep) {
    TVectorRepeat r = Started(0, 0);
    r.SetGapUnit(TVectorRepeat::Inch);
    r.SetGapX(0.5f);  // 50 pixels at 100 dpi
    EXPECT_EQ(r.GapX, 50);
    EXPECT_EQ(r.StepX(), 70);
    r.SetGapUnit(TVectorRepeat::Cm);
    r.SetGapY(1.0f);  // trunc(39.37 + 0.5)
    EXPECT_EQ(r.GapY, 39);
    EXPECT_DOUBLE_EQ(r.GetGapY(), 39 * 2.54 / 100);
    r.SetGapUnit(TVectorRepeat::Dot);
    EXPECT_DOUBLE_EQ(r.GetGapX(), 50);
    // The half-drop length is half the step when the mode is chosen.
    r.SetRepeatMode(TVectorRepeat::HorzHalfDrop);
    EXPECT_EQ(r.RepeatLength, 70);
    EXPECT_EQ(r.HalfDropLength, 35);
}

// The panel hands its settings to the engine before the start; the gaps
// given then are in the step the start builds, as they are in one given
// later. The window's start gives both gaps 0, so no window case sees this.
TEST_F(VectorRepeatTest, GapsGivenBeforeTheStartAreInItsStep) {
    TVectorRepeat r;
    r.SetGapUnit(TVectorRepeat::Dot);
    r.SetGapX(7.0f);
    r.SetGapY(3.0f);
    ASSERT_TRUE(r.Initialize(layer.ObjectList, kWindow, {1000, 1000}, 100));
    // The block is 20 x 10 at (100, 100).
    EXPECT_EQ(r.UnitRect.left, 100);
    EXPECT_EQ(r.UnitRect.top, 100);
    EXPECT_EQ(r.StepX(), 20 + 7);
    EXPECT_EQ(r.StepY(), 10 + 3);
}

} // namespace
