// Placing the styles of an illustration: the layouts and the copies.
#include "StyleFixtures.h"
#include "style/core/StylePlacing.h"
#include "vector/core/render/VecRender.h"

#include <gtest/gtest.h>

namespace {

// The bounds are set by hand and the object has no points. The box starts at (10, 20) rather than
// at the origin, so a layout that forgot to subtract the box's corner would give wrong shifts.
stylefile::TIllustPart Boxed(int w, int h) {
    stylefile::TIllustPart p;
    auto o = std::make_unique<TVecData>(0);
    o->Bounds = {10, 20, 10 + w, 20 + h};
    p.front.push_back(std::move(o));
    p.header.FrontCount = 1;
    return p;
}

TEST(StylePlacing, WholeStyleStacksTopOverBottomCentredOnTheWider) {
    const auto top = Boxed(400, 300), bottom = Boxed(300, 500);
    const styleplace::TWholeStyleLayout open = styleplace::WholeStyleLayout(top, bottom, true);
    // The wider box, 400, plus 50 on either side. The height is 50 + 300 + 50 + 500 + 50 = 950,
    // with the middle 50 as the gap between top and bottom.
    EXPECT_EQ(open.width, 500);
    EXPECT_EQ(open.height, 950);
    // A shift is the wanted centre less the box's own: 250 is half the canvas, 210 the middle of
    // 10 to 410. For the bottom it is 160, the middle of 10 to 310.
    EXPECT_EQ(open.topDx, 250 - 210);
    // Both boxes start at y = 20: the top lands at 50, the bottom at 300 + 100.
    EXPECT_EQ(open.topDy, 50 - 20);
    EXPECT_EQ(open.bottomDx, 250 - 160);
    EXPECT_EQ(open.bottomDy, 400 - 20);
    const styleplace::TWholeStyleLayout merge = styleplace::WholeStyleLayout(top, bottom, false);
    // Without the margin the centre is half the wider box, 200. The top keeps its height and ends
    // at 320; the bottom moves from 20 to 370, which leaves the same gap of 50.
    EXPECT_EQ(merge.topDx, 200 - 210);
    EXPECT_EQ(merge.topDy, 0);
    EXPECT_EQ(merge.bottomDy, 350);
}

TEST(StylePlacing, OneStyleIsCentredOnItsOwnCanvas) {
    TVecDataList objects;
    objects.push_back(vectest::Path(0, 1, 100, 200));
    objects[0]->PenWidth = 3;
    // The object stores its bounds, so they are calculated again after the pen width changes and
    // before the box and the layout are taken.
    objects[0]->CalcBoundRect();
    const auto box = styleplace::JointBox(objects, true);
    ASSERT_TRUE(box);
    const auto layout = styleplace::OneStyleLayout(objects);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->width, box->right - box->left + 100);
    const TVecDataList placed = styleplace::PlacedCopies(objects, 7, -2, layout->dx, layout->dy);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->WindowNumber, 7);
    EXPECT_EQ(placed[0]->LinkNumber, -2);
    const auto moved = styleplace::JointBox(placed, true);
    EXPECT_NEAR((moved->left + moved->right) / 2, layout->width / 2, 1);
    EXPECT_NEAR((moved->top + moved->bottom) / 2, layout->height / 2, 1);
    EXPECT_DOUBLE_EQ(placed[0]->Points[0].x, 100 + layout->dx);
    // An empty list has no box to centre, so no layout comes back; a caller must test the result
    // before using it.
    EXPECT_FALSE(styleplace::OneStyleLayout(TVecDataList{}));
}

// Where each child of a motif, and each child of a motif within it, lands
// at every copy: the placement of its first point.
std::vector<QPointF> CopiesOfChildren(TVecData& motif) {
    std::vector<QPointF> at;
    TBezierPointList flatten;
    for (const TMotifStation& station : MotifStations(motif, flatten))
        for (const auto& child : *motif.Children) {
            const tagDPOINT p = child->Points.front();
            at.push_back(MotifChildPlacement(motif, *child, station).map(QPointF(p.x, p.y)));
            // An inner motif is followed along its own stored path, without the outer station's
            // placement. Its copies therefore land right only if the shift also reached the nested
            // objects.
            if (child->IsMotive && child->Children)
                for (const QPointF inner : CopiesOfChildren(*child)) at.push_back(inner);
        }
    return at;
}

// A placed motif lays its copies where the style laid them, moved by the
// placing's shift: its children go with their centre.
TEST(StylePlacing, AMotifsCopiesMoveWithThePlacedMotif) {
    TVecDataList objects;
    objects.push_back(vectest::Motive(0));
    const double dx = 37.5, dy = -12.0;
    TVecDataList placed = styleplace::PlacedCopies(objects, 3, 1, dx, dy);
    ASSERT_EQ(placed.size(), 1u);
    // Both lists are taken after the placing. If the copy shared its children with the source, or
    // the source had moved too, the difference would no longer be dx and dy.
    const std::vector<QPointF> before = CopiesOfChildren(*objects[0]), after = CopiesOfChildren(*placed[0]);
    // Two empty lists would pass the loop below without checking anything.
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(after[i].x(), before[i].x() + dx, 1e-9);
        EXPECT_NEAR(after[i].y(), before[i].y() + dy, 1e-9);
    }
}

TEST(StylePlacing, GroupsGetFreshNumbersInTheOrderOfTheirOld) {
    TVecDataList objects;
    for (const int g : {20003, 10001, 0, 20004}) {
        objects.push_back(std::make_unique<TVecData>(0));
        objects.back()->GroupNumber = g;
    }
    std::int32_t base = 30000;
    styleplace::RenumberGroups({objects[0].get(), objects[1].get(), objects[2].get(), objects[3].get()}, base);
    // Each block of ten thousand among the old numbers takes the next block above base, lowest
    // first, and keeps its last digits: 10001 becomes 40001, then 20003 and 20004 share 50000.
    // Base returns the last block used, and 0, no group, stays 0.
    EXPECT_EQ(base, 50000);
    EXPECT_EQ(objects[1]->GroupNumber, 40001);
    EXPECT_EQ(objects[0]->GroupNumber, 50003);
    EXPECT_EQ(objects[3]->GroupNumber, 50004);
    EXPECT_EQ(objects[2]->GroupNumber, 0);
}

} // namespace
