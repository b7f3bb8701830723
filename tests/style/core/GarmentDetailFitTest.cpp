// Fits of garment details against anchors worked out by hand: the collar and
// belt scale fits, the sleeve graft with and without the middle anchor (also
// over the end of the outline), the back view, and the refusals.
#include "style/core/GarmentDetailFit.h"

#include <gtest/gtest.h>
#include <initializer_list>

using namespace garmentdetail;

namespace fittest {

constexpr int kWindow = 7;

std::unique_ptr<TVecData> Outline(int window, std::initializer_list<tagDPOINT> points, std::initializer_list<int> roles,
                                  int link = 0) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Points = points;
    o->Count = std::int32_t((o->Points.size() - 1) / 3);
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    for (int r : roles) o->StyleParts.Add(r);
    o->LinkNumber = link;
    return o;
}

// Thirteen points on a line (x = 10 i, y = 5 i): index i is easy to read back.
std::unique_ptr<TVecData> Body(std::initializer_list<int> roles, int link = 1) {
    auto o = Outline(kWindow, {}, roles, link);
    for (int i = 0; i <= 12; ++i) o->Points.push_back({10.0 * i, 5.0 * i});
    o->Count = 4;
    o->PointFlags.assign(2, 0);
    return o;
}

struct TFitFixture : ::testing::Test {
    stylefile::TStyleDataFileHeader style{}, detail{};
    TVecDataList layer, detailObjects, made;
    TDetailFitRequest Request(TDetailFitKind kind, int link = 1, bool mirror = false) {
        TDetailFitRequest r;
        r.kind = kind;
        r.mirror = mirror;
        r.windowNumber = kWindow;
        r.selectedLink = link;
        r.style = &style;
        r.detail = &detail;
        r.detailObjects = &detailObjects;
        return r;
    }
    void SetTypes(std::uint8_t sleeveType, std::uint8_t detailType) {
        style.TopType = sleeveType;   // byte 7 of the style's header
        detail.Sleeve = detailType;   // byte 9 of the detail's header
    }
};

void ExpectPoint(const TVecData& o, std::size_t i, double x, double y) {
    ASSERT_LT(i, o.Points.size());
    EXPECT_DOUBLE_EQ(o.Points[i].x, x) << "point " << i;
    EXPECT_DOUBLE_EQ(o.Points[i].y, y) << "point " << i;
}

} // namespace fittest

using namespace fittest;

TEST(GarmentDetailHeader, TypesAreBytesSevenAndNine) {
    stylefile::TStyleDataFileHeader h{};
    h.TopType = 3;
    h.Sleeve = 2;
    ASSERT_EQ(h.ToBytes()[7], 3);
    EXPECT_EQ(StyleSleeveType(h), 3);
    EXPECT_EQ(DetailType(h), 2);
}

TEST(GarmentDetailNeighbour, NearEndsTakeTheNextPointFarEndsTheOtherSide) {
    struct Case { std::int64_t i, j, last, expected; };
    for (const Case& c : {Case{3, 6, 12, 4}, Case{6, 3, 12, 5}, Case{0, 3, 12, 1}, Case{12, 0, 12, 1},
                          Case{0, 12, 12, 11}, Case{0, 9, 12, 11}, Case{0, 6, 12, 1}, Case{9, 0, 12, 10}})
        EXPECT_EQ(NeighbourTowards(c.i, c.j, c.last), c.expected) << c.i << " towards " << c.j;
}

// Body collar line from point 0 (0, 0) to point 3 (30, 15): 33.54 long; the
// collar's own line from (10, 10) to (10 + 2 * 30, 10 + 2 * 15) is twice as
// long, so the collar is halved about its role-31 point, which lands on P6.
TEST_F(TFitFixture, CollarIsScaledUniformlyOntoTheCollarLine) {
    style.FrontAnchors[6] = 0;
    style.FrontAnchors[7] = 3;
    detail.FrontAnchors[31] = 0;
    detail.FrontAnchors[32] = 3;
    layer.push_back(Body({6, 7}));
    layer.push_back(Body({6, 7}, 2));  // another style part: not read
    layer.back()->Points[0] = {999, 999};
    detailObjects.push_back(Outline(0, {{10, 10}, {20, 40}, {50, 40}, {70, 40}}, {31, 32}));
    ASSERT_EQ(FitDetail(Request(TDetailFitKind::Collar), layer, made), TDetailFitResult::Done);
    ASSERT_EQ(made.size(), 1u);
    const TVecData& c = *made[0];
    EXPECT_EQ(c.WindowNumber, kWindow);
    EXPECT_EQ(c.LinkNumber, 1);
    ExpectPoint(c, 0, 0, 0);
    ExpectPoint(c, 1, 5, 15);    // ((20 - 10) / 2 + 10) - 10, ((40 - 10) / 2 + 10) - 10
    ExpectPoint(c, 3, 30, 15);   // D32 lands on P7
    EXPECT_EQ(c.Bounds, (TVecRect{0, 0, 30, 15}));
    EXPECT_EQ(layer.size(), 2u) << "the body is not changed";
}

TEST_F(TFitFixture, BeltInTheBackViewUsesBackTablesAndBackObjects) {
    style.BackAnchors[8] = 6;
    style.BackAnchors[9] = 12;
    style.FrontAnchors[8] = 0;   // would give another line
    style.FrontAnchors[9] = 3;
    detail.BackAnchors[41] = 0;
    detail.BackAnchors[42] = 3;
    SetTypes(2, 0);              // a belt ignores the sleeve types
    layer.push_back(Body({8, 9}, -1));
    detailObjects.push_back(Outline(0, {{0, 0}, {1, 1}, {2, 2}, {60, 30}}, {41, 42}));
    ASSERT_EQ(FitDetail(Request(TDetailFitKind::Belt, -1), layer, made), TDetailFitResult::Done);
    ASSERT_EQ(made.size(), 1u);
    // P8 = (60, 30), P9 = (120, 60): the same length as the belt's line.
    ExpectPoint(*made[0], 0, 60, 30);
    ExpectPoint(*made[0], 3, 120, 60);
    EXPECT_EQ(made[0]->LinkNumber, -1);
}

// Edge B from point 3 to point 6 of the body; the sleeve's cap from its point
// 0 to its point 3. Sleeve type 1: the cap keeps one segment, its ends and
// their control points take the edge's.
TEST_F(TFitFixture, SleeveIsMovedOntoEdgeBAndItsCapFollowsTheEdge) {
    style.FrontAnchors[4] = 3;
    style.FrontAnchors[5] = 6;
    detail.FrontAnchors[21] = 0;
    detail.FrontAnchors[22] = 3;
    SetTypes(1, 0);
    layer.push_back(Body({4, 5}));
    detailObjects.push_back(
        Outline(0, {{100, 100}, {101, 101}, {102, 102}, {103, 103}, {110, 120}, {120, 130}, {100, 100}}, {21, 22}));
    detailObjects.push_back(Outline(0, {{100, 110}, {105, 110}, {110, 110}, {115, 110}}, {}));
    ASSERT_EQ(FitDetail(Request(TDetailFitKind::Sleeve), layer, made), TDetailFitResult::Done);
    ASSERT_EQ(made.size(), 2u);
    const TVecData& cap = *made[0];
    ASSERT_EQ(cap.Points.size(), 7u);
    // offset = D - P4 = (100, 100) - (30, 15) = (70, 85).
    ExpectPoint(cap, 0, 30, 15);   // E1 = P4
    ExpectPoint(cap, 1, 40, 20);   // F1 = N4, the body's point 4
    ExpectPoint(cap, 2, 50, 25);   // F2 = N5, the body's point 5
    ExpectPoint(cap, 3, 60, 30);   // E2 = P5
    ExpectPoint(cap, 4, 40, 35);   // only moved
    ExpectPoint(*made[1], 3, 45, 25);
}

TEST_F(TFitFixture, MirroredSleeveIsFlippedAboutItsCapStartOntoEdgeA) {
    style.FrontAnchors[2] = 0;
    style.FrontAnchors[3] = 3;
    detail.FrontAnchors[21] = 0;
    detail.FrontAnchors[22] = 3;
    layer.push_back(Body({2, 3}));
    detailObjects.push_back(
        Outline(0, {{100, 100}, {101, 101}, {102, 102}, {103, 103}, {110, 120}, {120, 130}, {100, 100}}, {21, 22}));
    ASSERT_EQ(FitDetail(Request(TDetailFitKind::Sleeve, 1, true), layer, made), TDetailFitResult::Done);
    const TVecData& cap = *made[0];
    ExpectPoint(cap, 0, 0, 0);      // E1 = P2
    ExpectPoint(cap, 3, 30, 15);    // E2 = P3
    // x: (2 * 100 - 110) - (100 - 0) = -10, the sleeve opens the other way;
    // y: 120 - (100 - 0) = 20.
    ExpectPoint(cap, 4, -10, 20);
}

// Sleeve type 2: the middle anchor of edge B (body point 3, between ends 0
// and 6) is inserted into the cap with its two control points.
TEST_F(TFitFixture, MiddleAnchorIsInsertedBetweenCapEndsThreeApart) {
    style.FrontAnchors[4] = 0;
    style.FrontAnchors[5] = 6;
    style.FrontAnchors[12] = 3;
    detail.FrontAnchors[21] = 0;
    detail.FrontAnchors[22] = 3;
    SetTypes(2, 3);
    layer.push_back(Body({4, 5, 12}));
    detailObjects.push_back(
        Outline(0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {0, 0}}, {21, 22}));
    ASSERT_EQ(FitDetail(Request(TDetailFitKind::Sleeve), layer, made), TDetailFitResult::Done);
    const TVecData& cap = *made[0];
    ASSERT_EQ(cap.Points.size(), 10u);
    EXPECT_EQ(cap.Count, 3);
    EXPECT_EQ(cap.PointFlags.size(), 2u);
    const double expected[10][2] = {{0, 0}, {10, 5}, {20, 10}, {30, 15}, {40, 20},
                                     {50, 25}, {60, 30}, {4, 4}, {5, 5}, {0, 0}};
    for (std::size_t i = 0; i < 10; ++i) ExpectPoint(cap, i, expected[i][0], expected[i][1]);
}

// A cap over the end of the outline: a = 0, b = 3n - 3 = 6 of a nine-point
// sleeve; the middle anchor goes in after the larger index.
TEST_F(TFitFixture, MiddleAnchorOfACapOverTheEndGoesAfterTheLargerIndex) {
    style.FrontAnchors[4] = 0;
    style.FrontAnchors[5] = 6;
    style.FrontAnchors[12] = 3;
    detail.FrontAnchors[21] = 0;
    detail.FrontAnchors[22] = 6;
    SetTypes(3, 3);
    layer.push_back(Body({4, 5, 12}));
    detailObjects.push_back(Outline(
        0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {0, 0}}, {21, 22}));
    ASSERT_EQ(FitDetail(Request(TDetailFitKind::Sleeve), layer, made), TDetailFitResult::Done);
    const TVecData& cap = *made[0];
    ASSERT_EQ(cap.Points.size(), 13u);
    ExpectPoint(cap, 6, 60, 30);    // E2
    ExpectPoint(cap, 7, 50, 25);    // F2
    ExpectPoint(cap, 8, 40, 20);    // Mb
    ExpectPoint(cap, 9, 30, 15);    // M
    ExpectPoint(cap, 10, 20, 10);   // Ma
    ExpectPoint(cap, 11, 10, 5);    // F1, the old point 8
    ExpectPoint(cap, 12, 0, 0);     // the closing point, with E1
}

TEST_F(TFitFixture, TypeThreeSleeveTakesTheCollarLineStartFromTheBody) {
    style.FrontAnchors[4] = 0;
    style.FrontAnchors[5] = 6;
    style.FrontAnchors[12] = 3;
    style.FrontAnchors[6] = 9;
    detail.FrontAnchors[21] = 0;
    detail.FrontAnchors[22] = 3;
    SetTypes(3, 3);
    layer.push_back(Body({4, 5, 12, 6}));
    detailObjects.push_back(Outline(0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {0, 0}}, {21, 22}));
    ASSERT_EQ(FitDetail(Request(TDetailFitKind::Sleeve), layer, made), TDetailFitResult::Done);
    EXPECT_FALSE(layer[0]->StyleParts.Contains(6));
    EXPECT_TRUE(layer[0]->StyleParts.Contains(4));
}

// Every refusal leaves nothing made.
TEST_F(TFitFixture, BadAnchorsAndMismatchedTypesRefuseTheFit) {
    struct Case {
        const char* what;
        TDetailFitKind kind;
        int bodyIndex6, detailIndex31;
        std::uint8_t sleeveType, detailType;
        int link;
        bool flatDetail;
        TDetailFitResult expected;
    };
    const Case cases[] = {
        {"body index past its object", TDetailFitKind::Collar, 13, 0, 0, 0, 1, false, TDetailFitResult::MissingAnchor},
        {"negative body index", TDetailFitKind::Collar, -1, 0, 0, 0, 1, false, TDetailFitResult::MissingAnchor},
        {"detail index past its object", TDetailFitKind::Collar, 0, 4, 0, 0, 1, false, TDetailFitResult::MissingAnchor},
        {"no body object with the link", TDetailFitKind::Collar, 0, 0, 0, 0, 5, false, TDetailFitResult::MissingAnchor},
        {"detail line of no length", TDetailFitKind::Collar, 0, 0, 0, 0, 1, true, TDetailFitResult::ZeroLength},
        {"armhole with middle, plain sleeve", TDetailFitKind::Collar, 0, 0, 2, 0, 1, false, TDetailFitResult::TypeMismatch},
        {"plain armhole, sleeve for a middle", TDetailFitKind::Sleeve, 0, 0, 1, 3, 1, false, TDetailFitResult::TypeMismatch},
        {"sleeve without cap roles on the body", TDetailFitKind::Sleeve, 0, 0, 0, 0, 1, false,
         TDetailFitResult::MissingAnchor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        style = {};
        detail = {};
        layer.clear();
        detailObjects.clear();
        style.FrontAnchors[6] = c.bodyIndex6;
        style.FrontAnchors[7] = 3;
        detail.FrontAnchors[31] = c.detailIndex31;
        detail.FrontAnchors[32] = 3;
        SetTypes(c.sleeveType, c.detailType);
        layer.push_back(Body({6, 7}));
        if (c.flatDetail)
            detailObjects.push_back(Outline(0, {{5, 5}, {5, 5}, {5, 5}, {5, 5}}, {31, 32}));
        else
            detailObjects.push_back(Outline(0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {31, 32, 21, 22}));
        EXPECT_EQ(FitDetail(Request(c.kind, c.link), layer, made), c.expected);
        EXPECT_TRUE(made.empty());
    }
}
