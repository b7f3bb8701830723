// Floating objects over the design draw again only the part of the view
// they crossed: a rectangle floated by Move, Copy or Paste follows the mouse
// and each move repaints the place it left and the place it reached, nothing
// far from them; what the view shows then is what a whole repaint shows (no
// trail of the box is left). A box larger than half the design repaints the
// whole view at each move and keeps the box it last showed.
#include "CanvasCase.h"
#include "PaintRecorder.h"

#include "vector/VectorServices.h"

namespace {

using e2e::Covers;
using e2e::TPaintRecorder;

class VectorFloatingRepaint : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    TSvLayerImage* View() { return ActiveDesign()->iMainImage; }
    // The view's rectangle of an image rectangle (right and bottom exclusive).
    QRect OnView(const TVecRect& r) {
        TSvLayerImage* v = View();
        return QRect(QPoint(v->BitmapToCanvasX(r.left), v->BitmapToCanvasY(r.top)),
                     QPoint(v->BitmapToCanvasX(r.right) - 1, v->BitmapToCanvasY(r.bottom) - 1));
    }
    // Where the floating objects show: their box at the placement's offset.
    TVecRect FloatingBox() {
        const TNVector& layer = *ActiveDesign()->NVector;
        const TVecRect r = VecDrawEngine()->Selection.GetSelectedObjectsRect();
        return {r.left + layer.MergeOffsetX, r.top + layer.MergeOffsetY, r.right + layer.MergeOffsetX,
                r.bottom + layer.MergeOffsetY};
    }
    std::pair<QImage, QImage> ShownAndRepainted(TPaintRecorder& recorder) {
        return e2e::ShownAndRepainted(recorder, View());
    }
    // A rectangle from `from` to `to` drawn and selected with the vector tool.
    QWidget* StartWithSelectedRectangle(QPoint from, QPoint to) {
        QWidget* form = StartVectorTool();
        if (!form) return nullptr;
        ClickChild(form, "sbRect");
        ClickAt(from.x(), from.y());
        ClickAt(to.x(), to.y());
        ClickChild(form, "sbObjectEdit");
        ClickAt(from.x(), (from.y() + to.y()) / 2);
        EXPECT_EQ(Objects().size(), 1u);
        return form;
    }
};

// How the rectangle comes to float.
enum class TFloat { Move, Copy, Paste };

struct TFloatCase {
    const char* name;
    TFloat how;
    QPoint from, to;  // the rectangle's corners
    int zoomOut;      // the view shows one pixel of every zoomOut
};

class VectorFloatingRepaintKinds : public VectorFloatingRepaint, public ::testing::WithParamInterface<TFloatCase> {
protected:
    void Float(QWidget* form) {
        switch (GetParam().how) {
        case TFloat::Move:
            ClickChild(form, "sbMoveCopy");
            ClickChild(form, "btCut");
            break;
        case TFloat::Copy:
            ClickChild(form, "sbMoveCopy");
            ClickChild(form, "btCopy");
            break;
        case TFloat::Paste:
            Menu({"Edit", "Copy"});
            Menu({"Edit", "Paste"});
            break;
        }
    }
    // The move to `to` draws again the box's old and new places and nothing
    // far from them, leaving what a whole repaint shows.
    void CheckMove(TPaintRecorder& recorder, QPoint to) {
        const QRect whole = View()->rect();
        const TVecRect left = FloatingBox(), lastShown = ActiveDesign()->NVector->MoveFeedbackRect;
        Move(to.x(), to.y());
        const TVecRect reached = FloatingBox();
        const QRegion painted = recorder.Take();
        EXPECT_NE(left, reached) << "the box moved";
        EXPECT_TRUE(Covers(painted, OnView(left) & whole)) << "the place it left";
        EXPECT_TRUE(Covers(painted, OnView(reached) & whole)) << "the place it reached";
        // Nothing far from the two boxes (and the one the last repaint showed):
        // at most a box's size and the marks around them.
        const int w = left.right - left.left, h = left.bottom - left.top;
        const QRect reach =
            (OnView(left) | OnView(reached) | OnView(lastShown)).adjusted(-w - 12, -h - 12, w + 12, h + 12);
        EXPECT_TRUE(reach.contains(painted.boundingRect()))
            << "painted " << painted.boundingRect().x() << "," << painted.boundingRect().y() << " "
            << painted.boundingRect().width() << "x" << painted.boundingRect().height();
        EXPECT_FALSE(Covers(painted, whole)) << "not the whole view";
        const auto [shown, repainted] = ShownAndRepainted(recorder);
        EXPECT_TRUE(shown == repainted) << "no trail of the box";
    }
};

TEST_P(VectorFloatingRepaintKinds, EachMoveRepaintsTheBoxItLeftAndReachedAndLeavesNoTrail) {
    QWidget* form = StartWithSelectedRectangle(GetParam().from, GetParam().to);
    ASSERT_NE(form, nullptr);
    View()->SetZoom(1, GetParam().zoomOut, nullptr);
    View()->SetPosition(0, 0);
    View()->Invalidate();
    Float(form);
    ASSERT_TRUE(ActiveDesign()->NVector->MergeActive) << "the rectangle floats";
    TPaintRecorder recorder(View());
    // Away from the right edge, where the view draws itself whole; near the
    // left edge the box stops at the design's edge.
    const QPoint steps[] = {{150, 120}, {170, 125}, {120, 160}, {5, 5}, {190, 160}};
    Move(steps[0].x(), steps[0].y());
    ShownAndRepainted(recorder);
    for (std::size_t i = 1; i < std::size(steps); ++i) {
        SCOPED_TRACE(testing::Message() << GetParam().name << ", move " << i);
        CheckMove(recorder, steps[i]);
    }
    // The click puts the rectangle down where it shows (the release of any
    // tool's click draws the whole view).
    const TVecRect shownBox = FloatingBox();
    ClickAt(steps[4].x(), steps[4].y());
    EXPECT_FALSE(ActiveDesign()->NVector->MergeActive);
    EXPECT_EQ(VecDrawEngine()->Selection.GetSelectedObjectsRect(), shownBox) << "put down where it showed";
    const auto [shown, repainted] = ShownAndRepainted(recorder);
    EXPECT_TRUE(shown == repainted) << "the placed rectangle as a whole repaint draws it";

    // Floated again, the box shows at the design's top-left, far from where
    // the last one was put down (bottom right): its first move draws that place again.
    Float(form);
    ASSERT_TRUE(ActiveDesign()->NVector->MergeActive);
    ShownAndRepainted(recorder);
    SCOPED_TRACE(testing::Message() << GetParam().name << ", floated again");
    CheckMove(recorder, {160, 150});
    Shot(View(), QStringLiteral("VectorFloatingRepaint-%1").arg(QLatin1String(GetParam().name)));
}

// A thin rectangle in a view zoomed out four times: the marks around it
// reach further in design pixels than its lines and height.
INSTANTIATE_TEST_SUITE_P(Floats, VectorFloatingRepaintKinds,
                         ::testing::Values(TFloatCase{"Move", TFloat::Move, {40, 40}, {100, 90}, 1},
                                           TFloatCase{"Copy", TFloat::Copy, {40, 40}, {100, 90}, 1},
                                           TFloatCase{"Paste", TFloat::Paste, {40, 40}, {100, 90}, 1},
                                           TFloatCase{"ThinPasteZoomedOut", TFloat::Paste, {40, 60}, {100, 62}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A floating box wider than half the 320-pixel design: every move repaints
// the whole view, and what it shows is still a whole repaint's picture.
TEST_F(VectorFloatingRepaint, ABoxWiderThanHalfTheDesignRepaintsTheWholeView) {
    QWidget* form = StartWithSelectedRectangle({20, 40}, {200, 90});
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbMoveCopy");
    ClickChild(form, "btCopy");
    ASSERT_TRUE(ActiveDesign()->NVector->MergeActive);
    TPaintRecorder recorder(View());
    Move(150, 120);
    recorder.Take();
    const TVecRect kept = ActiveDesign()->NVector->MoveFeedbackRect;
    Move(160, 140);
    const QRect shownPart = View()->rect() & OnView({0, 0, 320, 240});
    EXPECT_TRUE(Covers(recorder.Take(), shownPart));
    EXPECT_EQ(ActiveDesign()->NVector->MoveFeedbackRect, kept) << "the box last shown is kept";
    const auto [shown, repainted] = ShownAndRepainted(recorder);
    EXPECT_TRUE(shown == repainted);
}

} // namespace
