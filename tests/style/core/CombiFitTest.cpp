/*
 * Checks how garment parts are fitted onto a silhouette: key points are read through the trait
 * table, a sleeve's seam is replaced by the armhole, and collars and belts are scaled onto their
 * line. A sleeve takes two calls in order: AnchorSleeve finds its anchor from the key points and
 * may find none, then PlaceSleeve uses that anchor. Placing, scaling and refreshing the bounds
 * change the outline in place, so a case that compares with the old coordinates copies them first.
 */
#include "CombiFixtures.h"
#include "style/core/CombiFit.h"

#include <gtest/gtest.h>

using namespace combifit;

namespace {

void ExpectPoint(tagDPOINT got, tagDPOINT want, const char* what) {
    EXPECT_DOUBLE_EQ(got.x, want.x) << what;
    EXPECT_DOUBLE_EQ(got.y, want.y) << what;
}

// Reads only the first front outline and the front half of the trait table. The header's
// silhouette type is not passed on, so a silhouette of type 1 gives its middle points too, which
// the 3-point and raglan sleeve cases below rely on.
TSilhouetteKeyPoints KeysOf(const combifix::TPart& s) {
    return GatherKeyPoints(TPartObjects{s.front[0].get()}, s.header.FrontAnchors);
}

TEST(CombiFit, KeyPointsComeFromTheTraitTableAndTheArmholeNeighbours) {
    const combifix::TPart s = combifix::Silhouette(2);
    const TSilhouetteKeyPoints k = KeysOf(s);
    const auto& p = s.front[0]->Points;
    EXPECT_TRUE(k.armholes && k.middles && k.neck);
    // Each armhole end's Next point is its neighbour on the side of its partner: upper left at 3
    // has its partner at 0, so the neighbour is 2; upper right at 6 has its partner at 9, so it is
    // 7. Points 0 to 11 all differ, so a wrong index shows as a wrong coordinate.
    const struct { tagDPOINT got; int index; const char* what; } table[] = {
        {k.UpperLeft, 3, "UpperLeft"},         {k.UpperLeftNext, 2, "UpperLeftNext"},
        {k.LowerLeft, 0, "LowerLeft"},         {k.LowerLeftNext, 1, "LowerLeftNext"},
        {k.UpperRight, 6, "UpperRight"},       {k.UpperRightNext, 7, "UpperRightNext"},
        {k.LowerRight, 9, "LowerRight"},       {k.LowerRightNext, 8, "LowerRightNext"},
        {k.MiddleLeft, 1, "MiddleLeft"},       {k.MiddleLeftUpper, 2, "MiddleLeftUpper"},
        {k.MiddleLeftLower, 0, "MiddleLeftLower"}, {k.MiddleRight, 8, "MiddleRight"},
        {k.MiddleRightUpper, 7, "MiddleRightUpper"}, {k.MiddleRightLower, 9, "MiddleRightLower"},
        {k.CollarLeft, 4, "CollarLeft"},       {k.CollarRight, 5, "CollarRight"},
    };
    for (const auto& row : table) ExpectPoint(row.got, p[std::size_t(row.index)], row.what);
    // The collar points 4 and 5 are (40, 60) and (60, 60), which makes 20.
    EXPECT_DOUBLE_EQ(k.NeckWidth(), 20.0);
}

TEST(CombiFit, AFarPartnerTakesTheOtherNeighbourThroughTheOutlineStart) {
    // Upper right at 0 with its partner 12 indexes on: the point before 0 is 3n - 1.
    combifix::TPart s = combifix::Silhouette();
    combifix::Trait(s, 4, 0, 0);
    combifix::Trait(s, 5, 12, 12);
    // With only trait 4 added back, the outline no longer carries trait 5, but the table still
    // holds 12 for it, and that entry settles the direction. Point 12 repeats point 0, so the
    // neighbour of 0 on the far side is 11 and not 1.
    s.front[0]->StyleParts = {};
    s.front[0]->StyleParts.Add(4);
    const TSilhouetteKeyPoints k = KeysOf(s);
    ExpectPoint(k.UpperRightNext, s.front[0]->Points[11], "3n - 1");
    // And from 12 back toward 0, 12 indexes away: the point after 12 is 1.
    s.front[0]->StyleParts.Add(5);
    ExpectPoint(KeysOf(s).LowerRightNext, s.front[0]->Points[1], "next of 3n");
}

// Every trait number, table index and object is checked before a point is read.
TEST(CombiFit, TraitsOffTheTableOrOffThePointsAreNotFound) {
    combifix::TPart s = combifix::Silhouette();
    const TVecData& o = *s.front[0];
    // The outline has 13 points, so 12 is the last index accepted and 13 the first refused. Trait
    // 13 has a usable index, 2, but is refused because the outline does not carry it.
    struct { int trait; std::int32_t index; bool found; } table[] = {
        {4, 6, true}, {4, 12, true}, {4, 13, false}, {4, -1, false}, {4, 1 << 30, false},
        {13, 2, false},  // not carried
    };
    for (const auto& row : table) {
        TTraitTable t{};
        t[std::size_t(row.trait)] = row.index;
        EXPECT_EQ(TraitIndex(o, row.trait, t).has_value(), row.found) << row.trait << " at " << row.index;
    }
    // Index 0 would be valid here, as there are four points, the table is zeroed and the trait is
    // carried. Only the check of the trait number against the table's size can refuse 90.
    TVecData big(0);
    big.Points.assign(4, {0, 0});
    big.StyleParts.Add(90);
    TTraitTable t{};
    EXPECT_FALSE(TraitIndex(big, 90, t)) << "trait 90 has no table entry";

    // A silhouette whose armhole index lies past its points cannot take sleeves, but still a collar.
    combifix::Trait(s, 5, 40, 9);
    const TPartObjects front{s.front[0].get()}, back{s.back[0].get()};
    const TPartObjects drawings[2] = {front, back};
    // The two flags ask for sleeves and for a collar. Only the front index is off, 40 against 13
    // points, while the back still has 9: one failing drawing is enough.
    EXPECT_FALSE(SilhouetteFits(drawings, s.header, true, false));
    combifix::TPart c = combifix::Silhouette();
    // Only the front outline loses its armhole traits; the back outline and the table keep theirs.
    c.front[0]->StyleParts = {};
    c.front[0]->StyleParts.Add(6);
    c.front[0]->StyleParts.Add(7);
    const TPartObjects cd[2] = {{c.front[0].get()}, {c.back[0].get()}};
    EXPECT_TRUE(SilhouetteFits(cd, c.header, false, true));
    EXPECT_FALSE(SilhouetteFits(cd, c.header, true, true)) << "no armhole traits on the front";
}

struct TSleeveCase {
    const char* what;
    int silhouetteType;
    std::int32_t basis, adjust;          // indexes in a 4-segment sleeve (13 points)
    // A 3-point or raglan armhole has two segments where the sleeve's seam had one, so three
    // points are added and 13 become 16.
    std::size_t size;                   // points after placing
    std::vector<std::pair<int, const char*>> expected;  // index -> key point field
};

// MRL is not tested for: a name without a line of its own gives that point too, so a new name
// needs its line before the last return.
tagDPOINT Field(const TSilhouetteKeyPoints& k, const std::string& name) {
    if (name == "UR") return k.UpperRight;
    if (name == "URN") return k.UpperRightNext;
    if (name == "LR") return k.LowerRight;
    if (name == "LRN") return k.LowerRightNext;
    if (name == "MR") return k.MiddleRight;
    if (name == "MRU") return k.MiddleRightUpper;
    return k.MiddleRightLower;
}

TEST(CombiFit, TheSleeveSeamTakesOverTheArmhole) {
    const TSilhouetteKeyPoints k = KeysOf(combifix::Silhouette());
    const std::vector<TSleeveCase> cases = {
        {"normal, basis 0", 1, 0, 3, 13, {{0, "UR"}, {1, "URN"}, {2, "LRN"}, {3, "LR"}}},
        {"3 points, basis 0", 2, 0, 3, 16, {{0, "UR"}, {1, "URN"}, {2, "MRU"}, {3, "MR"}, {4, "MRL"}, {5, "LRN"}, {6, "LR"}}},
        {"normal, closing segment", 1, 9, 0, 13, {{9, "UR"}, {10, "URN"}, {11, "LRN"}, {0, "LR"}}},
        {"raglan, closing segment", 3, 9, 0, 16,
         {{9, "UR"}, {10, "URN"}, {11, "MRU"}, {12, "MR"}, {13, "MRL"}, {14, "LRN"}, {0, "LR"}}},
    };
    // The armhole replaces the points from basis to adjust. With basis 9 and adjust 0 the seam is
    // the closing segment, whose end is checked at point 0; the three points added for raglan push
    // it out to 9 to 14 and then 0.
    for (const TSleeveCase& c : cases) {
        combifix::TPart sleeve = combifix::NewPart(3);
        combifix::Trait(sleeve, 21, c.basis, c.basis);
        combifix::Trait(sleeve, 22, c.adjust, c.adjust);
        auto outline = combifix::Outline(0, combifix::Line(13, 500, 0, 1, 7), {21, 22});
        // Closes the outline. Line leaves point 12 at (512, 84) while point 0 is (500, 0), and a
        // seam on the closing segment needs both to be one place.
        outline->Points[12] = outline->Points[0];
        const std::vector<tagDPOINT> before = outline->Points;
        const auto anchor = AnchorSleeve({outline.get()}, sleeve.header.FrontAnchors, k);
        ASSERT_TRUE(anchor) << c.what;
        PlaceSleeve(*outline, TSide::Right, k, *anchor, sleeve.header.FrontAnchors, c.silhouetteType, nullptr);
        ASSERT_EQ(outline->Points.size(), c.size) << c.what;
        // Segment count and flag bytes have to follow the points: 16 points make 5 segments.
        EXPECT_EQ(outline->Count, std::int32_t((c.size - 1) / 3)) << c.what;
        EXPECT_EQ(outline->PointFlags.size(), std::size_t(TVecData::FlagBytes(std::int64_t(c.size)))) << c.what;
        for (const auto& [index, field] : c.expected)
            ExpectPoint(outline->Points[std::size_t(index)], Field(k, field), c.what);
        if (c.size == 16 && c.basis == 0) {
            // The old points 4 to 12 moved up by 3, moved with the sleeve.
            const tagDPOINT shift{k.UpperRight.x - before[0].x, k.UpperRight.y - before[0].y};
            // The basis goes from (500, 0) to (100, 100), a shift of (-400, 100), so old point 4
            // at (504, 28) ends at (104, 128).
            ExpectPoint(outline->Points[7], {before[4].x + shift.x, before[4].y + shift.y}, "old 4 at 7");
        }
    }
}

TEST(CombiFit, TheLeftSleeveIsMirroredAboutItsBasis) {
    combifix::TPart sleeve = combifix::NewPart(3);
    combifix::Trait(sleeve, 21, 0, 0);
    combifix::Trait(sleeve, 22, 3, 3);
    // The outline carries the basis trait 21 but not 22, although the table puts 22 at point 3.
    auto o = combifix::Outline(0, {{100, 50}, {130, 60}, {130, 70}, {100, 80}}, {21});
    TSilhouetteKeyPoints k;
    k.UpperLeft = {40, 20};
    k.UpperLeftNext = {35, 30};
    const auto anchor = AnchorSleeve({o.get()}, sleeve.header.FrontAnchors, k);
    ASSERT_TRUE(anchor);
    PlaceSleeve(*o, TSide::Left, k, *anchor, sleeve.header.FrontAnchors, 1, nullptr);
    ExpectPoint(o->Points[0], {40, 20}, "basis on the upper left point");
    ExpectPoint(o->Points[1], {35, 30}, "the armhole's control point");
    // The point lies 30 to the right of the basis at 100, so it lands 30 to the left of 40. Its y
    // is only shifted: 70 - 50 + 20 = 40.
    ExpectPoint(o->Points[2], {10, 40}, "mirrored");
}

TEST(CombiFit, CollarsAndBeltsAreScaledOntoTheirLine) {
    auto collar = combifix::Outline(0, {{25, 10}, {0, 0}, {0, 0}, {50, 0}}, {});
    FitCollar(*collar, {0, 0}, {200, 300}, 2.0);
    // The source point is the origin, so this is 25 * 2 + 200 and 10 * 2 + 300.
    ExpectPoint(collar->Points[0], {250, 320}, "collar point");
    auto text = combifix::Outline(0, {{25, 10}, {0, 0}, {0, 0}, {50, 0}}, {});
    text->Kind = 5;
    FitCollar(*text, {0, 0}, {200, 300}, 2.0);
    ExpectPoint(text->Points[0], {25, 10}, "a collar's text stays");

    auto belt = combifix::Outline(0, {{50, 10}, {0, 0}, {0, 0}, {100, 0}}, {});
    belt->Kind = 5;  // belts move their texts too
    FitBelt(*belt, {0, 0}, {100, 200}, 2.0);
    ExpectPoint(belt->Points[0], {200, 220}, "belt point");
    ExpectPoint(belt->Points[3], {300, 200}, "right bend on the silhouette's");
}

TEST(CombiFit, BoundsKeepTheirFloorAndCeiling) {
    auto o = combifix::Outline(0, {{-30.7, 5.9}, {-10.2, 8}, {-1, 2.5}, {-5, 40}}, {});
    RefreshBounds(*o);
    // Coordinates are cut toward zero: -30.7 gives -30 and 2.5 gives 2. The largest x is -1, yet
    // the right edge stays at 0.
    EXPECT_EQ(o->Bounds, (TVecRect{-30, 2, 0, 40}));
    o->Points = {{1e300, -1e300}};
    RefreshBounds(*o);
    // Values beyond int are held at its limits, since converting such a double directly is
    // undefined. The bottom edge stays at 0 although the only y is far below it.
    EXPECT_EQ(o->Bounds, (TVecRect{INT_MAX, INT_MIN, INT_MAX, 0}));
}

} // namespace
