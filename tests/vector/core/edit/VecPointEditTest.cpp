// Point editing: which point a press takes, how a drag moves anchors with
// their handles and turns a node smooth, opening and closing a path with
// Alt, and the arrow keys; each as one undo step.
#include "vector/core/edit/VecEditFixture.h"
#include "vector/core/render/VecEditMarks.h"

#include <QImage>
#include <QPainter>

namespace {

bool PointBit(const TVecData& o, int j) { return (o.PointFlags[std::size_t(j / 8)] >> (j % 8)) & 1; }

// A path of two curved segments: anchors (0,0), (100,0), (200,0), handles off the anchors.
TVecData& TwoCurves(VecEdit& f) {
    auto& o = f.Add(Polyline(VecEdit::kWindow, {{0, 0}, {100, 0}, {200, 0}}));
    o.Points = {{0, 0}, {30, 30}, {70, 30}, {100, 0}, {130, -40}, {170, -30}, {200, 0}};
    o.CalcBoundRect();
    o.Selected = true;
    return o;
}

TEST_F(VecEdit, TheHoverPrefersAnAnchorAndThePressTakesTheNearestPoint) {
    TVecData& o = TwoCurves(*this);
    engine.PointEdit.SetPointCursor(101, 1);
    EXPECT_EQ(engine.DragMode, 10);
    EXPECT_EQ(engine.Selection.HitPoint, 3);
    engine.PointEdit.SetPointCursor(130, -39);
    EXPECT_EQ(engine.Selection.HitPoint, 4);
    engine.PointEdit.SetPointCursor(50, 23);  // on the outline, no point near
    EXPECT_EQ(engine.DragMode, 5);
    engine.PointEdit.SetPointCursor(50, 100);
    EXPECT_EQ(engine.DragMode, 0);

    engine.PointEdit.DirectSelectMouseDown(false, false, 101, 1);
    EXPECT_TRUE(PointBit(o, 3));
    engine.PointEdit.DirectSelectMouseDown(true, false, 200, 0);  // Shift adds an anchor
    EXPECT_TRUE(PointBit(o, 3) && PointBit(o, 6));
    engine.PointEdit.DirectSelectMouseDown(false, false, 101, 1);  // a selected anchor keeps the others
    EXPECT_TRUE(PointBit(o, 3) && PointBit(o, 6));
    engine.PointEdit.DirectSelectMouseDown(false, false, 130, -40);  // a handle alone
    EXPECT_TRUE(PointBit(o, 4));
    EXPECT_FALSE(PointBit(o, 3) || PointBit(o, 6));
}

TEST_F(VecEdit, DraggingAnAnchorTakesItsHandlesAndAHandleTurnsItsNodeSmooth) {
    TVecData& o = TwoCurves(*this);
    engine.PointEdit.DirectSelectMouseDown(false, false, 100, 0);
    std::int32_t lastX = 100, lastY = 0;
    ExpectOneStep([&] {
        engine.PointEdit.DirectSelectMouseMove(lastX, lastY, 105, 10, false);
        engine.PointEdit.DirectSelectMouseMove(lastX, lastY, 110, 20, false);  // the same drag: the same step
    });
    EXPECT_EQ(o.Points[3], (tagDPOINT{110, 20}));
    EXPECT_EQ(o.Points[2], (tagDPOINT{80, 50}));
    EXPECT_EQ(o.Points[4], (tagDPOINT{140, -20}));
    EXPECT_EQ(o.Bounds.bottom, 50);

    // The out-handle of anchor 3 dragged: the in-handle turns opposite, keeping its length.
    layer.UndoPending = true;
    engine.PointEdit.DirectSelectMouseDown(false, false, 140, -20);
    ASSERT_TRUE(PointBit(o, 4));
    lastX = 140, lastY = -20;
    engine.PointEdit.DirectSelectMouseMove(lastX, lastY, 150, 20, false);  // the handle now points right of the anchor
    EXPECT_EQ(o.Points[4], (tagDPOINT{150, 20}));
    EXPECT_NEAR(o.Points[2].x, 110 - std::hypot(30.0, 30.0), 1e-9);
    EXPECT_NEAR(o.Points[2].y, 20.0, 1e-9);
}

TEST_F(VecEdit, AltOpensAClosedPathAtAnAnchorAndClosesAnOpenOneOverItsOtherEnd) {
    TVecData& o = Add(Polyline(kWindow, {{0, 0}, {100, 0}, {100, 100}, {0, 0}}));
    o.Closed = true;
    o.Selected = true;
    engine.CurrentObject = 0;
    engine.PointEdit.SetPointCursor(100, 0);
    ASSERT_EQ(engine.Selection.HitPoint, 3);
    ExpectOneStep([&] { engine.PointEdit.DirectSelectMouseDown(false, true, 100, 0); });
    EXPECT_FALSE(o.Closed);
    EXPECT_EQ(o.Points.front(), (tagDPOINT{100, 0}));
    EXPECT_EQ(o.Points.back(), (tagDPOINT{100, 0}));
    EXPECT_EQ(o.Points[3], (tagDPOINT{100, 100}));

    // Drag the last anchor onto the first with Alt: closed again.
    std::fill(o.PointFlags.begin(), o.PointFlags.end(), 0);
    o.PointFlags[1] = 1;  // point 9
    o.Points[9] = {90, 10};
    o.Points[8] = {90, 10};
    engine.Selection.HitPoint = 9;
    std::int32_t lastX = 90, lastY = 10;
    engine.PointEdit.DirectSelectMouseMove(lastX, lastY, 99, 1, true);
    EXPECT_TRUE(o.Closed);
    EXPECT_EQ(engine.Selection.HitPoint, 0);
}

TEST_F(VecEdit, ArrowKeysMoveTheSelectedPointsWithTheirNeighboursAsOneStep) {
    TVecData& o = TwoCurves(*this);
    TVecData& other = TwoCurves(*this);  // selected, no point chosen: stays
    o.PointFlags[0] = 1 << 3;
    ExpectOneStep([&] { engine.PointEdit.MoveSelectedPointsBy(0, 5, true); });
    EXPECT_EQ(o.Points[2], (tagDPOINT{70, 35}));
    EXPECT_EQ(o.Points[3], (tagDPOINT{100, 5}));
    EXPECT_EQ(o.Points[4], (tagDPOINT{130, -35}));
    EXPECT_EQ(o.Points[0], (tagDPOINT{0, 0}));
    EXPECT_EQ(other.Points[3], (tagDPOINT{100, 0}));
}

} // namespace

namespace {

// The marks in the layer's own paint: anchors of a selected path, filled when
// chosen, the handles of a chosen node; nothing of an unselected object.
TEST(VecEditMarks, AnchorsAndTheChosenNodesHandlesAreMarkedOverTheLayer) {
    TVecDataList list;
    list.push_back(Polyline(4, {{10, 10}, {40, 10}}));
    list[0]->Points[2] = {40, 30};  // the in-handle of anchor 3 off its anchor
    list[0]->Selected = true;
    list[0]->PointFlags[0] = 1 << 3;
    list.push_back(Polyline(4, {{10, 50}, {40, 50}}));  // not selected
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    EditMarksShown() = true;
    {
        QPainter painter(&image);
        PaintEditMarks(painter, list, TVecView{}, 4, 0x0000FF);
    }
    EditMarksShown() = false;
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(image.pixel(7, 10), red);    // the mark round anchor 0
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));  // an unchosen anchor's mark is hollow
    EXPECT_EQ(image.pixel(40, 10), red);   // anchor 3 chosen: filled
    EXPECT_EQ(image.pixel(40, 20), red);   // the line to its in-handle
    EXPECT_EQ(image.pixel(37, 30), red);   // the handle's mark
    EXPECT_EQ(image.pixel(7, 50), qRgb(255, 255, 255));  // nothing of the unselected path
}

} // namespace
