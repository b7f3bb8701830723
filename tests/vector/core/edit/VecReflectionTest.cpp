// Mirror copies of the reflection mode: joins of paths drawn from or to the
// axis, mirrored copies with their new groups, mirrored gradients and motifs.
#include "VecEditFixture.h"

#include "vector/core/edit/VecListEdit.h"
#include "vector/core/geometry/GradientPlacement.h"
#include "vector/core/objects/VecObjects.h"

namespace {

// Drives the engine's reflection on short lists of objects and compares the resulting list with
// mirror images worked out by hand. Reflect first puts copies of the source in the layer's list,
// so with n sources the entries 0 to n-1 are the drawn objects and mirrored copies follow from n
// on. A path joined with its mirror changes in place and adds no entry. Anchors reduces a path to
// its nodes so that a whole outline can be compared at once.
class VecReflection : public VecEdit {
protected:
    // The layer's own mirror settings agree with Reflect's defaults, an upright axis at x = 100,
    // so x becomes 200 - x.
    VecReflection() {
        layer.MirrorKind = 1;
        layer.MirrorX = 100;
    }
    // The tool window's call: copies of the source in the target, then the reflection.
    bool Reflect(TVecDataList& source, std::int32_t kind = 1, std::int32_t axis = 100) {
        for (const auto& o : source) List().push_back(CopyOf(o.get(), kWindow));
        return engine.VecDataListReflection(List(), source, -1, -1, false, false, kind, axis);
    }
    static std::vector<tagDPOINT> Anchors(const TVecData& o) {
        std::vector<tagDPOINT> a;
        // Points holds anchor, handle, handle, anchor and so on, so every third entry from 0 is an
        // anchor. The handles are not compared.
        for (std::size_t i = 0; i < o.Points.size(); i += 3) a.push_back(o.Points[i]);
        return a;
    }
};

TEST_F(VecReflection, PathsEndingOnTheAxisAreJoinedWithTheirMirror) {
    struct Case {
        const char* what;
        std::vector<tagDPOINT> anchors;
        bool start, end, closed;
        std::vector<tagDPOINT> joined;  // empty: not joined, a mirrored copy instead
    };
    // An end joins only if it is flagged and lies close to the axis: 99.6 and 100.2 pass, 101 does
    // not. The shared anchor keeps its drawn x, so 100.2 is not pulled to 100. With both ends
    // flagged, both must lie on the axis, and a path already closed is never joined.
    const std::vector<Case> cases = {
        {"from the axis out", {{100.2, 10}, {150, 40}}, true, false, false, {{50, 40}, {100.2, 10}, {150, 40}}},
        {"out to the axis", {{150, 40}, {99.6, 10}}, false, true, false, {{150, 40}, {99.6, 10}, {50, 40}}},
        {"both ends", {{100, 10}, {150, 40}, {100, 70}}, true, true, false, {{100, 10}, {150, 40}, {100, 70}, {50, 40}, {100, 10}}},
        {"both flagged, one on the axis", {{100, 10}, {150, 40}, {120, 70}}, true, true, false, {}},
        {"start flagged, off the axis", {{101, 10}, {150, 40}}, true, false, false, {}},
        {"closed", {{100, 10}, {150, 40}, {100, 70}}, true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List().clear();
        TVecDataList source;
        source.push_back(Polyline(kWindow, c.anchors));
        source[0]->StartOnAxis = c.start;
        source[0]->EndOnAxis = c.end;
        source[0]->Closed = c.closed;
        ASSERT_TRUE(Reflect(source));
        if (!c.joined.empty()) {
            ASSERT_EQ(List().size(), 1u) << "no separate copy of a joined path";
            const TVecData& o = *List()[0];
            EXPECT_EQ(Anchors(o), c.joined);
            // The halves share the anchor on the axis, so segments double but anchors do not: 2
            // segments with 3 anchors become 4 with 5.
            EXPECT_EQ(o.Count, 2 * source[0]->Count);
            EXPECT_EQ(o.Closed, c.start && c.end);
            EXPECT_EQ(o.PointFlags.size(), std::size_t(TVecData::FlagBytes(std::int64_t(o.Points.size()))));
            EXPECT_EQ(o.Bounds.left, 50);
        } else {
            ASSERT_EQ(List().size(), 2u);
            EXPECT_EQ(Anchors(*List()[0]), c.anchors) << "the drawn path stays as it was";
            std::vector<tagDPOINT> mirrored;
            for (const tagDPOINT& p : c.anchors) mirrored.push_back({200 - p.x, p.y});
            EXPECT_EQ(Anchors(*List()[1]), mirrored);
            // In each unjoined case x = 150 is the largest, so it becomes the copy's left edge.
            // The smallest x belongs to an end anchor and gives the right edge, for example 200 -
            // 101 = 99.
            EXPECT_EQ(List()[1]->Bounds.left, 200 - 150);
            EXPECT_EQ(List()[1]->Bounds.right, int(200 - std::min(c.anchors[0].x, c.anchors.back().x)));
        }
        for (const auto& o : List()) EXPECT_FALSE(o->StartOnAxis || o->EndOnAxis);
        // The call clears the flags in the source list too, so a source must be flagged again
        // before it is reused.
        EXPECT_FALSE(source[0]->StartOnAxis || source[0]->EndOnAxis);
    }
}

TEST_F(VecReflection, HorizontalAxisGroupsAndLeftOutKinds) {
    tools.Groups = 30000;
    TVecDataList source;
    // The ten-thousands identify the group and the remainder the numbered set, so 20003 and 20000
    // belong together.
    for (std::int32_t group : {20000 + 3, 20000, 0}) {  // one group (with a numbered set), one ungrouped
        source.push_back(Polyline(kWindow, {{10, 10}, {20, 30}}));
        source.back()->GroupNumber = group;
    }
    source.push_back(Polyline(kWindow, {{10, 10}, {20, 30}}));
    source.back()->PatternFill = true;
    auto text = std::make_unique<TVecData>(kWindow);
    text->Kind = 4;
    source.push_back(std::move(text));
    ASSERT_TRUE(Reflect(source, 2, 50));
    ASSERT_EQ(List().size(), 5u + 3u) << "no copies of the pattern-filled path and the text";
    EXPECT_EQ(List()[5]->GroupNumber, 40000);
    EXPECT_EQ(List()[6]->GroupNumber, 40000) << "the source group is one new group, without its sets";
    EXPECT_EQ(List()[7]->GroupNumber, 0);
    // The counter moves from 30000 to 40000 for the real group and to 50000 for the ungrouped
    // object, although that copy keeps group 0.
    EXPECT_EQ(tools.Groups, 30000 + 2 * 10000) << "the group of ungrouped objects counts too";
    // About y = 50, y becomes 100 - y: 10 gives 90 and 30 gives 70. The box is put back in order,
    // with top 70 above bottom 90.
    EXPECT_EQ(Anchors(*List()[5]), (std::vector<tagDPOINT>{{10, 90}, {20, 70}}));
    EXPECT_EQ(List()[5]->Bounds, (TVecRect{10, 70, 20, 90}));

    // A mirror kind of 3 is refused with false.
    EXPECT_FALSE(engine.VecDataListReflection(List(), source, -1, -1, false, false, 3, 50));
}

TEST_F(VecReflection, GradientsFollowTheMirror) {
    struct Case {
        std::int32_t gradient, angle, kind, turned;
        bool reversed;
    };
    // Kind 1 swaps angles 1 and 3 for gradients 0 and 1, while gradient 2 has its own pairs, such
    // as 0 to 1. Only gradient 0 ever reverses its colours. Angle 5 passes through unchanged.
    const Case cases[] = {
        {0, 0, 1, 0, true},  {0, 1, 1, 3, false}, {0, 2, 1, 2, false}, {0, 3, 1, 1, false},
        {0, 0, 2, 0, false}, {0, 1, 2, 3, true},  {0, 2, 2, 2, true},  {0, 3, 2, 1, true},
        {1, 1, 1, 3, false}, {1, 0, 2, 0, false}, {2, 0, 1, 1, false}, {2, 2, 1, 3, false},
        {2, 0, 2, 3, false}, {2, 1, 2, 2, false}, {3, 2, 1, 2, false}, {0, 5, 1, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gradient " << c.gradient << " angle " << c.angle << " kind " << c.kind);
        TVecData o(kWindow);
        o.Gradient = true;
        o.GradientKind = c.gradient;
        o.GradientAngle = c.angle;
        o.GradientCount = 3;
        o.GradientColors = {1, 2, 3};
        TVecDraw::GradientVecDataReflection(o, c.kind);
        EXPECT_EQ(o.GradientAngle, c.turned);
        EXPECT_EQ(o.GradientColors, c.reversed ? (std::vector<platform::COLORREF>{3, 2, 1})
                                               : (std::vector<platform::COLORREF>{1, 2, 3}));
    }
}

// The mirrored copy's laid-out gradients, of fill and line, are the mirror
// images of the original's.
TEST_F(VecReflection, LaidOutGradientsAreMirroredWithTheirCopy) {
    TVecDataList source;
    source.push_back(vectest::LaidGradientPath(kWindow));
    ASSERT_TRUE(Reflect(source));
    ASSERT_EQ(List().size(), 2u);
    const TVecData& original = *source[0];
    const TVecData& copy = *List()[1];
    ASSERT_TRUE(copy.GradientLayout && copy.PenGradient);
    // Maps x to 200 - x and leaves y alone, the same mirror as Reflect's default axis.
    const QTransform axis(-1, 0, 0, 1, 200, 0);
    // Three points not in one line are enough to tell two affine maps apart, so shift, turn and
    // scale are all covered.
    for (const QPointF at : {QPointF(0, 0), QPointF(1, 0), QPointF(0.5, 2)}) {
        const QPointF fill = GradientSpaceToImage(copy, *copy.GradientLayout).map(at);
        const QPointF wantedFill = axis.map(GradientSpaceToImage(original, *original.GradientLayout).map(at));
        EXPECT_NEAR(fill.x(), wantedFill.x(), 1e-9);
        EXPECT_NEAR(fill.y(), wantedFill.y(), 1e-9);
        const QPointF line = GradientSpaceToImage(copy, copy.PenGradient->Layout).map(at);
        const QPointF wantedLine = axis.map(GradientSpaceToImage(original, original.PenGradient->Layout).map(at));
        EXPECT_NEAR(line.x(), wantedLine.x(), 1e-9);
        EXPECT_NEAR(line.y(), wantedLine.y(), 1e-9);
    }
}

TEST_F(VecReflection, MotifPartsFlipAboutTheirMiddle) {
    TVecDataList source;
    source.push_back(Polyline(kWindow, {{10, 10}, {60, 10}}));
    source[0]->IsMotive = true;
    source[0]->Children = std::make_unique<TVecDataList>();
    source[0]->Children->push_back(Polyline(kWindow, {{0, 2}, {4, 10}}));
    ASSERT_TRUE(Reflect(source));
    ASSERT_EQ(List().size(), 2u);
    // The part's y runs from 2 to 10, so its middle is 6 and y becomes 12 - y. Its x stays,
    // because the part is not mirrored about the layer's axis.
    EXPECT_EQ(Anchors(*List()[1]->Children->at(0)), (std::vector<tagDPOINT>{{0, 10}, {4, 2}}));
    // The drawn path's parts are unchanged, so the copy must own its own Children.
    EXPECT_EQ(Anchors(*List()[0]->Children->at(0)), (std::vector<tagDPOINT>{{0, 2}, {4, 10}}));
}

} // namespace
