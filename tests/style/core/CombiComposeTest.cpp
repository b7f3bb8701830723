/*
 * Checks which results a plan makes from lists of garment parts, in what order, and what each
 * composed result holds. A test fills a TCombiParts through Add, which marks every object with a
 * number for its part's name, builds a top or bottom plan and reads the marks back with Texts. The
 * plan and the parts go together: Compose is given the same lists the plan was built from. Results
 * are numbered from 1, while the vectors that hold them count from 0. The names' numbers live in
 * one list shared by the tests here, so the tests compare names and not numbers.
 */
#include "CombiFixtures.h"
#include "style/core/CombiCompose.h"

#include <gtest/gtest.h>

using namespace combicompose;

namespace {

// Each part's objects carry its name's number as their pen colour, so a
// result tells what it holds.
QStringList& Names() {
    // Names are appended and not removed, so a number given out once keeps its meaning for as long
    // as the tests run.
    static QStringList names;
    return names;
}

// Works on its own copy of the part and hands it back. A name used before gets its old number
// again, so parts added under one name cannot be told apart.
combifix::TPart Named(combifix::TPart p, const char* name) {
    if (!Names().contains(name)) Names().push_back(name);
    for (auto* side : {&p.front, &p.back})
        for (auto& o : *side) o->PenColor = platform::COLORREF(Names().indexOf(name));
    return p;
}

// The name goes in twice: as the mark on the objects and as the part's name in the list, by which
// the notes report a refused part.
void Add(TCombiPartList& list, combifix::TPart p, const char* name) { combifix::Add(list, Named(std::move(p), name), name); }

QStringList Texts(const TVecDataList& objects) {
    QStringList t;
    // value() gives an empty string for a number outside the list, so a changed pen colour shows
    // as a wrong name instead of a crash.
    for (const auto& o : objects) t.push_back(Names().value(int(o->PenColor)));
    return t;
}

// Composes all results in turn, with result n in slot n - 1. Each object must carry its result's
// number as WindowNumber, and the numbers just outside the range, 0 and Count() + 1, must be
// refused.
std::vector<TComposedResult> ComposeAll(const TCombiParts& parts, const TCombiPlan& plan) {
    std::vector<TComposedResult> results(std::size_t(plan.Count()));
    for (int n = 1; n <= plan.Count(); ++n) {
        EXPECT_TRUE(plan.Compose(parts, n, results[std::size_t(n - 1)])) << n;
        for (const auto* side : {&results[std::size_t(n - 1)].front, &results[std::size_t(n - 1)].back})
            for (const auto& o : *side) EXPECT_EQ(o->WindowNumber, n);
    }
    TComposedResult past;
    EXPECT_FALSE(plan.Compose(parts, plan.Count() + 1, past));
    EXPECT_FALSE(plan.Compose(parts, 0, past));
    return results;
}

TEST(CombiCompose, TopResultsRunWholeStylesThenSleeveBySleeveAndCollarByCollar) {
    TCombiParts parts;
    Add(parts.whole, combifix::Silhouette(1, false, false), "w1");
    Add(parts.topSilhouettes, combifix::Silhouette(), "s1");
    Add(parts.sleeves, combifix::Sleeve(), "l1");
    Add(parts.sleeves, combifix::Sleeve(), "l2");
    for (const char* c : {"c1", "c2", "c3"}) Add(parts.collars, combifix::Collar(), c);
    TPlanNotes notes;
    const TCombiPlan plan = TCombiPlan::Top(parts, {}, notes);
    // One whole style, then one silhouette with 2 sleeves and 3 collars: 1 + 1 * 2 * 3 = 7.
    ASSERT_EQ(plan.Count(), 7);
    EXPECT_TRUE(notes.refused.isEmpty() && notes.wrongData.isEmpty() && !notes.raglanOnly);
    const auto results = ComposeAll(parts, plan);
    EXPECT_EQ(Texts(results[0].front), QStringList{"w1"});
    const char* order[6][2] = {{"l1", "c1"}, {"l1", "c2"}, {"l1", "c3"}, {"l2", "c1"}, {"l2", "c2"}, {"l2", "c3"}};
    for (int i = 0; i < 6; ++i) {
        // The sleeve's name stands twice because the result holds a right and a left copy of it.
        // The index is i + 1 because results[0] is the whole style.
        const QStringList want{"s1", order[i][0], order[i][0], order[i][1]};
        EXPECT_EQ(Texts(results[std::size_t(i + 1)].front), want) << i;
        EXPECT_EQ(Texts(results[std::size_t(i + 1)].back), want) << i;
        EXPECT_EQ(results[std::size_t(i + 1)].header, parts.topSilhouettes.headers[0]);
    }
}

TEST(CombiCompose, TheBranchFollowsTheSilhouettesFlagsAndTheLists) {
    // sleeves and collars are the silhouette's flags; the counts say how many of each part are in
    // the lists. A kind of part is used when its flag is set and its list is not empty.
    struct Case { bool sleeves, collars; int sleeveCount, collarCount, results; };
    const Case cases[] = {
        {true, true, 2, 0, 2},   // no collars: sleeve results
        {false, true, 2, 3, 3},  // no sleeves wanted: collar results
        {false, false, 2, 3, 1}, // the silhouette alone
        {true, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        TCombiParts parts;
        Add(parts.topSilhouettes, combifix::Silhouette(1, c.sleeves, c.collars), "s");
        for (int i = 0; i < c.sleeveCount; ++i) Add(parts.sleeves, combifix::Sleeve(), "l");
        for (int i = 0; i < c.collarCount; ++i) Add(parts.collars, combifix::Collar(), "c");
        TPlanNotes notes;
        const TCombiPlan plan = TCombiPlan::Top(parts, {}, notes);
        EXPECT_EQ(plan.Count(), c.results) << c.sleeves << c.collars << c.sleeveCount << c.collarCount;
        // Composing them as well shows that each counted result can really be made, in every
        // branch.
        ComposeAll(parts, plan);
    }
}

TEST(CombiCompose, RaglanSilhouettesTakeOnlyRaglanSleevesAndTheirNeckPoints) {
    TCombiParts parts;
    Add(parts.topSilhouettes, combifix::Silhouette(3), "raglan");
    Add(parts.sleeves, combifix::Sleeve(3), "raglan sleeve");
    Add(parts.sleeves, combifix::Sleeve(1), "set in");
    Add(parts.collars, combifix::Collar(), "c1");
    Add(parts.collars, combifix::Collar(), "c2");
    TPlanNotes notes;
    const TCombiPlan plan = TCombiPlan::Top(parts, {}, notes);
    // The set-in sleeve drops out, which leaves 1 sleeve * 2 collars. raglanOnly stays false
    // because one sleeve did fit.
    ASSERT_EQ(plan.Count(), 2);
    EXPECT_FALSE(notes.raglanOnly);
    const auto results = ComposeAll(parts, plan);
    const TComposedResult& r = results[0];
    ASSERT_EQ(Texts(r.front), (QStringList{"raglan", "raglan sleeve", "raglan sleeve", "c1"}));
    // The collar sits between the sleeves' neck points (index 5 of each sleeve
    // copy, the split having moved it to 8): its left end on the left sleeve's.
    const tagDPOINT leftNeck = r.front[2]->Points[8], rightNeck = r.front[1]->Points[8];
    const TVecData& collar = *r.front[3];
    EXPECT_DOUBLE_EQ(collar.Points[0].x, leftNeck.x);
    EXPECT_DOUBLE_EQ(collar.Points[0].y, leftNeck.y);
    // The collar is fitted by its points 0 and 3, whose distance must equal that between the two
    // neck points. The ends lie level here or not, hence the difference in x is compared with the
    // full length, with room for rounding.
    EXPECT_NEAR(collar.Points[3].x - collar.Points[0].x, std::hypot(rightNeck.x - leftNeck.x, rightNeck.y - leftNeck.y), 1e-9);

    TCombiParts normal;
    Add(normal.topSilhouettes, combifix::Silhouette(1, true, false), "normal");
    Add(normal.sleeves, combifix::Sleeve(3), "raglan sleeve");
    TPlanNotes told;
    // With the one sleeve turned away the plan is empty; it does not fall back to the silhouette
    // alone as it does when the sleeve list is empty.
    EXPECT_EQ(TCombiPlan::Top(normal, {}, told).Count(), 0);
    EXPECT_TRUE(told.raglanOnly);
}

TEST(CombiCompose, GroupCodesAreThoseOfAComposingInTurnWhicheverResultIsAsked) {
    TCombiParts parts;
    auto s = combifix::Silhouette();
    // An extra outline with a group code of its own: the codes given to the added parts go on from
    // 20003 in steps of 10000.
    s.front.push_back(combifix::Outline(0, combifix::Line(4, 0, 0, 1, 1), {}, 20003));
    Add(parts.topSilhouettes, std::move(s), "s");
    Add(parts.sleeves, combifix::Sleeve(), "l");
    Add(parts.collars, combifix::Collar(), "c1");
    Add(parts.collars, combifix::Collar(), "c2");
    TPlanNotes notes;
    const TCombiPlan plan = TCombiPlan::Top(parts, {}, notes);
    ASSERT_EQ(plan.Count(), 2);
    TComposedResult second;
    ASSERT_TRUE(plan.Compose(parts, 2, second));
    // Asked for before the first result, yet numbered as if that had been composed. The first
    // takes six codes, 30003 to 80003, so the second begins at 90003. front[2] follows the
    // silhouette's two objects.
    EXPECT_EQ(second.front[2]->GroupNumber, 90003) << "right front sleeve of the second result";
    TComposedResult first;
    ASSERT_TRUE(plan.Compose(parts, 1, first));
    // front: silhouette (0, 20003), right sleeve, left sleeve, collar; back: silhouette, right, left, collar
    const std::int32_t front[] = {0, 20003, 30003, 50003, 70003}, back[] = {0, 40003, 60003, 80003};
    ASSERT_EQ(first.front.size(), 5u);
    ASSERT_EQ(first.back.size(), 4u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(first.front[i]->GroupNumber, front[i]) << i;
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(first.back[i]->GroupNumber, back[i]) << i;
}

TEST(CombiCompose, BadPartsAreRefusedByNameAndACollarOfNoWidthEndsTheResults) {
    TCombiParts parts;
    Add(parts.topSilhouettes, combifix::Silhouette(), "s1");
    Add(parts.topSilhouettes, combifix::Silhouette(), "s2");
    auto bad = combifix::Sleeve();
    combifix::Trait(bad, 22, 3, 99);  // the back adjust point lies past the points
    Add(parts.sleeves, std::move(bad), "bad sleeve");
    Add(parts.sleeves, combifix::Sleeve(), "good sleeve");
    Add(parts.collars, combifix::Collar(), "c1");
    Add(parts.collars, combifix::Collar(0), "flat collar");
    Add(parts.collars, combifix::Collar(), "c3");
    TPlanNotes notes;
    const TCombiPlan plan = TCombiPlan::Top(parts, {}, notes);
    // A refused part is merely passed over, and the next sleeve is used in its place. Wrong data
    // is found at fitting and ends the plan.
    EXPECT_EQ(notes.refused, QStringList{"bad sleeve"});
    EXPECT_EQ(notes.wrongData, "flat collar");
    // Without the flat collar there would be 2 silhouettes * 1 sleeve * 2 collars = 4 results. As
    // it is, c3 and the whole of s2 are not reached.
    ASSERT_EQ(plan.Count(), 1) << "the results before the flat collar's first use";
    const auto results = ComposeAll(parts, plan);
    EXPECT_EQ(Texts(results[0].front), (QStringList{"s1", "good sleeve", "good sleeve", "c1"}));
}

TEST(CombiCompose, ProgressOfTheTopPlan) {
    TCombiParts parts;
    for (int i = 0; i < 4; ++i) Add(parts.topSilhouettes, combifix::Silhouette(1, true, false), "s");
    for (int i = 0; i < 3; ++i) Add(parts.sleeves, combifix::Sleeve(), "l");
    std::vector<int> positions;
    TPlanNotes notes;
    TCombiPlan::Top(parts, [&](int p) { positions.push_back(p); }, notes);
    // The span from 20 to 80 gives each of the 4 silhouettes 15, and each of its 3 sleeves 5. A
    // silhouette reports its start and then every sleeve, so 35, 50 and 65 come twice.
    EXPECT_EQ(positions, (std::vector<int>{20, 25, 30, 35, 35, 40, 45, 50, 50, 55, 60, 65, 65, 70, 75, 80}));
}

TEST(CombiCompose, BottomResultsFitEveryBeltOnTheBendLine) {
    TCombiParts parts;
    Add(parts.whole, combifix::BottomSilhouette(false), "w");
    auto s1 = combifix::BottomSilhouette(true);
    // This second object gives s1 a group code to count on from, and makes its name appear twice
    // in the results.
    s1.front.push_back(combifix::Outline(0, combifix::Line(4, 0, 0, 1, 1), {}, 20003));
    Add(parts.bottomSilhouettes, std::move(s1), "s1");
    Add(parts.bottomSilhouettes, combifix::BottomSilhouette(true), "s2");
    Add(parts.bottomSilhouettes, combifix::BottomSilhouette(false), "alone");
    Add(parts.belts, combifix::Belt(), "b1");
    Add(parts.belts, combifix::Belt(), "b2");
    std::vector<int> positions;
    TPlanNotes notes;
    const TCombiPlan plan = TCombiPlan::Bottom(parts, [&](int p) { positions.push_back(p); }, notes);
    // The whole style, 2 silhouettes * 2 belts, and the silhouette that takes no belt: 1 + 4 + 1 =
    // 6.
    ASSERT_EQ(plan.Count(), 6);
    // The two silhouettes with belts share 40 to 80, each reporting its start and then 10 more for
    // a belt; the one without reports a single 80.
    EXPECT_EQ(positions, (std::vector<int>{40, 50, 60, 60, 70, 80, 80}));
    const auto results = ComposeAll(parts, plan);
    const char* order[5][2] = {{"s1", "b1"}, {"s1", "b2"}, {"s2", "b1"}, {"s2", "b2"}, {"alone", nullptr}};
    for (int i = 0; i < 5; ++i) {
        QStringList want{order[i][0]};
        if (i < 2) want.push_back("s1");
        if (order[i][1]) want.push_back(order[i][1]);
        EXPECT_EQ(Texts(results[std::size_t(i + 1)].front), want) << i;
    }
    // The belt from (0, 0) to (100, 0) on the bend line (100, 200) to (300, 200): twice as wide.
    const TVecData& belt = *results[1].front.back();
    // A point a third of the way along the belt, at 100 / 3, moves to 100 + 2 * 100 / 3.
    EXPECT_NEAR(belt.Points[1].x, 100 + 2 * 100.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(belt.Points[1].y, 220);
    EXPECT_DOUBLE_EQ(belt.Points[3].x, 300);
    // Each belt takes one code for the front and one for the back. Result 2 uses 30003 and 40003,
    // so result 3 goes on with 50003.
    EXPECT_EQ(belt.GroupNumber, 30003);
    EXPECT_EQ(results[1].back.back()->GroupNumber, 40003);
    EXPECT_EQ(results[2].front.back()->GroupNumber, 50003);
    EXPECT_EQ(results[2].back.back()->GroupNumber, 60003);
}

TEST(CombiCompose, ABeltOfNoWidthIsWrongDataAndABeltOffItsPointsIsRefused) {
    TCombiParts parts;
    Add(parts.bottomSilhouettes, combifix::BottomSilhouette(true), "s");
    Add(parts.belts, combifix::Belt(), "b1");
    auto off = combifix::Belt();
    // A negative point index must be caught as well as one past the end.
    combifix::Trait(off, 42, 3, -4);
    Add(parts.belts, std::move(off), "off its points");
    Add(parts.belts, combifix::Belt(0), "flat");
    TPlanNotes notes;
    const TCombiPlan plan = TCombiPlan::Bottom(parts, {}, notes);
    // Just b1 gives a result: the belt off its points is skipped, and the flat one ends the plan.
    EXPECT_EQ(plan.Count(), 1);
    EXPECT_EQ(notes.refused, QStringList{"off its points"});
    EXPECT_EQ(notes.wrongData, "flat");
}

} // namespace
