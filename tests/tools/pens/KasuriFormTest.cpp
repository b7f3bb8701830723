// The kasuri pen kind through the pen manager on a real design window:
// branches drawn with the mouse become control points, the twig controls
// follow, Enter applies the stroke in one undo step, and the dialog's pen
// profile is edited within its limits.
#include "tools/pens/KasuriForm.h"
#include "tools/pens/PenManagerForm.h"
#include "tools/pens/ScratchForm.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"
#include "support/AllocationCap.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

namespace {

struct TKasuriFormTest : designwindowtest::TFixture<> {
    void SetUp() override {
        TFixture::SetUp();
        pens = std::make_unique<TPenManagerForm>();
        PenManagerForm = pens.get();
        PenManager() = pens.get();
        pens->show();
    }
    void TearDown() override {
        pens.reset();
        CloseWindows();
        PenManager() = nullptr;
        TFixture::TearDown();
    }
    TMainImageForm* Design(int bits, std::uint32_t fill) {
        TMainImageForm* w = NewDesign(bits, 160, 100);
        TUnionBitmap* b = w->Bitmap();
        b->BeginScanLine();
        for (int y = 0; y < b->Height; ++y) b->FillSpan(y, 0, b->Width, fill);
        b->EndScanLine();
        pens->InitPenForm(w);
        return w;
    }
    // The pop-up's Kasuri item of the scratch button.
    TKasuriForm* ChooseKasuri() {
        for (QAction* a : pens->PopupPen->actions())
            if (a->objectName() == QLatin1String("subKasuriItem"))
                a->trigger();
        return pens->Kasuri();
    }
    // One branch: a press, moves along a row, a release.
    void Branch(int y, int from = 20, int to = 140) {
        pens->SpecialMouseDown(mbLeft, 0, from, y);
        for (int x = from + 5; x < to; x += 5) pens->SpecialMouseMove(0, x, y);
        pens->SpecialMouseUp(mbLeft, 0, to, y);
    }
    std::unique_ptr<TPenManagerForm> pens;
};

TEST_F(TKasuriFormTest, BranchesDrawnAndEnterAppliesTheStrokeInOneStep) {
    TMainImageForm* w = Design(8, 5);
    TKasuriForm* k = ChooseKasuri();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(pens->Panels->currentWidget(), k);
    EXPECT_FALSE(pens->rzcbPressure->isEnabled());
    k->rzseBranchCount->setValue(3);
    EXPECT_TRUE(k->KasuriValid);
    // A click without a drag is dropped.
    pens->SpecialMouseDown(mbLeft, 0, 30, 30);
    pens->SpecialMouseUp(mbLeft, 0, 30, 30);
    EXPECT_EQ(k->EnteredCount, 0);
    Branch(30);
    ASSERT_EQ(k->EnteredCount, 4);
    // Press, two points near a third and two thirds of the measured length, release.
    const std::vector<QPoint>& points = k->Kasuri()->ControlPoints;
    EXPECT_EQ(points[0], QPoint(20, 30));
    EXPECT_NEAR(points[1].x(), 60, 6);
    EXPECT_NEAR(points[2].x(), 100, 6);
    EXPECT_EQ(points[3], QPoint(140, 30));
    EXPECT_FALSE(k->tbrTwigs->isEnabled());
    Branch(45);
    Branch(60);
    EXPECT_TRUE(k->EditMode);
    EXPECT_TRUE(k->tbrTwigs->isEnabled());
    // Branches 15 apart: at most 4 twigs, and the engine has the dialog's count.
    EXPECT_EQ(k->tbrTwigs->maximum(), 4);
    EXPECT_EQ(k->TwigCount, 4);
    EXPECT_EQ(k->Kasuri()->TwigCount, 4);
    EXPECT_EQ(int(k->Kasuri()->Lines.size()), 3 + 2 * 4);

    int key = 13;
    pens->ImageKeyDown(key, 0);
    EXPECT_EQ(key, 0);
    const std::uint32_t pen = std::uint32_t(pens->PenColorIndex());
    ASSERT_NE(pen, 5u);
    EXPECT_EQ(w->Bitmap()->GetPixel(110, 45), pen);
    EXPECT_EQ(w->Bitmap()->GetPixel(110, 90), 5u);
    // A new empty stroke waits with the same counts.
    EXPECT_EQ(k->EnteredCount, 0);
    EXPECT_TRUE(k->KasuriValid && k->ReadyForStroke);
    w->Undo->Undo(false);
    EXPECT_EQ(w->Bitmap()->GetPixel(110, 45), 5u);
}

// On a layer the stroke's pixels join the layer: its mask takes them, and only them.
TEST_F(TKasuriFormTest, AStrokeOnALayerJoinsItsPixelsToTheLayer) {
    TMainImageForm* w = Design(24, 0x204080);
    RGBQUAD table[256];
    w->Palette->GetRGBQuads(table, 256);
    ASSERT_TRUE(w->iMainImage->AddLayer("top", 160, 100, 24, 0x00FFFFFF, table));
    pens->InitPenForm(w);
    TUnionBitmap* mask = w->iMainImage->CurrentMask;
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(mask->GetPixel(110, 45), 0u);  // nothing on the layer yet
    TKasuriForm* k = ChooseKasuri();
    ASSERT_NE(k, nullptr);
    k->rzseBranchCount->setValue(3);
    Branch(30);
    Branch(45);
    Branch(60);
    int key = 13;
    pens->ImageKeyDown(key, 0);
    EXPECT_EQ(mask->GetPixel(110, 45), 0u) << "the stroke did not join the layer";
    EXPECT_NE(mask->GetPixel(110, 90), 0u) << "a pixel away from the stroke joined the layer";
}

// The scratch run over a whole layer: every pixel of the layer's rectangle then belongs to the layer.
TEST_F(TKasuriFormTest, AScratchRunOnALayerJoinsItsRectangleToTheLayer) {
    TMainImageForm* w = Design(24, 0x204080);
    RGBQUAD table[256];
    w->Palette->GetRGBQuads(table, 256);
    ASSERT_TRUE(w->iMainImage->AddLayer("top", 160, 100, 24, 0x00FFFFFF, table));
    TUnionBitmap* mask = w->iMainImage->CurrentMask;
    ASSERT_NE(mask, nullptr);
    TScratchForm scratch;
    scratch.sbWarpClick();
    for (QPoint p : {QPoint(0, 0), QPoint(80, 50), QPoint(159, 99)})
        EXPECT_EQ(mask->GetPixel(p.x(), p.y()), 0u) << p.x() << ", " << p.y() << " stayed off the layer";
}

// The scratch run inside a selection reads the selection's own mask rows:
// no allocation of a byte a pixel of the selection's box (1,800 x 1,400
// here) is made, and only selected pixels change.
TEST_F(TKasuriFormTest, AScratchRunInASelectionTakesNoCopyOfItsBox) {
    TMainImageForm* w = NewDesign(24, 2000, 1600);
    TUnionBitmap* b = w->Bitmap();
    b->BeginScanLine();
    // Bands of four rows: the vertical strokes carry a band's colour into the next.
    for (int y = 0; y < b->Height; ++y) b->FillSpan(y, 0, b->Width, (y / 4) % 2 ? 0x204080u : 0x80F0F0u);
    b->EndScanLine();
    pens->InitPenForm(w);
    const QRect box(100, 100, 1800, 1400);
    w->SetSelectionRegion(QRegion(box, QRegion::Ellipse));
    ASSERT_TRUE(w->HasSelection());
    const std::uint32_t corner = b->GetPixel(box.left() + 5, box.top() + 5);  // inside the box, outside the ellipse
    std::vector<std::uint32_t> column;
    for (int y = 600; y < 1000; ++y) column.push_back(b->GetPixel(1000, y));
    TScratchForm scratch;
    scratch.RxAngle->setValue(90);
    scratch.RxLength->setValue(9);
    scratch.RxDensity->setValue(5);
    std::size_t largest = 0;
    {
        const testsupport::TAllocationCap cap(std::size_t(1) << 40);
        scratch.sbWarpClick();
        largest = cap.Largest();
    }
    EXPECT_LT(largest, std::size_t(box.width()) * std::size_t(box.height()))
        << "an allocation as large as a byte a pixel of the selection's box";
    EXPECT_EQ(b->GetPixel(box.left() + 5, box.top() + 5), corner) << "a pixel outside the selection changed";
    int changed = 0;
    for (int y = 600; y < 1000; ++y) changed += b->GetPixel(1000, y) != column[std::size_t(y - 600)];
    EXPECT_GT(changed, 20) << "the scratch changed nothing inside the selection";
}

// A branch being drawn repaints the segment it adds, not the whole view: a
// mark shown far from the branch stays until the next full repaint.
TEST_F(TKasuriFormTest, ABranchMoveRepaintsItsSegmentOnly) {
    TMainImageForm* w = Design(8, 5);
    TKasuriForm* k = ChooseKasuri();
    ASSERT_NE(k, nullptr);
    k->rzseBranchCount->setValue(3);
    TSvLayerImage* view = w->iMainImage;
    const auto shown = [view](int x, int y) { return view->Picture().pixel(view->BitmapToCanvasX(x), view->BitmapToCanvasY(y)); };
    const QRgb ground = shown(150, 90);
    ASSERT_TRUE(view->RectEditPaint(TRect{148, 88, 152, 92},
                                    [](HDC dc, int x, int y, void*) {
                                        dc->FillRect(QRect(150 - x, 90 - y, 1, 1), platform::PALETTEINDEX(99));
                                    },
                                    nullptr));
    const QRgb mark = shown(150, 90);
    ASSERT_NE(mark, ground);
    pens->SpecialMouseDown(mbLeft, 0, 20, 30);
    for (int x = 25; x <= 60; x += 5) pens->SpecialMouseMove(0, x, 30);
    EXPECT_EQ(shown(150, 90), mark) << "a move repainted the whole view";
    EXPECT_NE(shown(40, 30), ground) << "the branch is not shown as it is drawn";
    pens->SpecialMouseUp(mbLeft, 0, 60, 30);
}

// The pen sub-panel opens left of the pen manager, 60 pixels below the dialog's top.
TEST_F(TKasuriFormTest, ThePenSubPanelOpensBesideThePenManager) {
    Design(8, 5);
    pens->move(500, 100);  // room on its left
    TKasuriForm* k = ChooseKasuri();
    ASSERT_NE(k, nullptr);
    k->SpeedButton1->click();
    QWidget* sub = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("KasuriSubForm") && w->isVisible()) sub = w;
    ASSERT_NE(sub, nullptr) << "the sub-panel did not open";
    EXPECT_EQ(sub->frameGeometry().right() + 1, pens->frameGeometry().left());
    EXPECT_EQ(sub->frameGeometry().top(), k->mapToGlobal(QPoint(0, 0)).y() + 60);
    k->SpeedButton1->click();
    EXPECT_FALSE(sub->isVisible());
}

TEST_F(TKasuriFormTest, IncompleteStrokesAndCountChangesStartAnew) {
    TMainImageForm* w = Design(24, 0x808080);
    TKasuriForm* k = ChooseKasuri();
    k->rzseBranchCount->setValue(2);
    Branch(30);
    // Apply with a branch missing: nothing written, a new stroke.
    k->Run();
    EXPECT_EQ(k->EnteredCount, 0);
    EXPECT_EQ(w->Bitmap()->GetPixel(80, 30), 0x808080u);
    // Dropping to one branch mid-stroke: the twig count goes to 1 in the dialog and the new engine.
    Branch(30);
    k->rzseBranchCount->setValue(1);
    EXPECT_EQ(k->TwigCount, 1);
    EXPECT_EQ(k->Kasuri()->TwigCount, 1);
    EXPECT_EQ(k->EnteredCount, 0);
    EXPECT_FALSE(k->tbrTwigs->isEnabled());
    // A drag of a control point cut short by Enter leaves nothing for the next stroke.
    k->rzseBranchCount->setValue(2);
    Branch(30);
    Branch(60);
    pens->SpecialMouseDown(mbLeft, 0, 140, 60);
    pens->SpecialMouseMove(0, 141, 61);
    EXPECT_TRUE(k->PointDragging);
    int key = 13;
    pens->ImageKeyDown(key, 0);
    EXPECT_FALSE(k->PointDragging || k->PointFound);
    pens->SpecialMouseUp(mbLeft, 0, 141, 61);
    EXPECT_EQ(k->EnteredCount, 0);
    // Another kind frees the dialog.
    pens->PenSelectClick(pens->sbNormal);
    EXPECT_EQ(pens->Kasuri(), nullptr);
    EXPECT_EQ(KasuriForm, nullptr);
}

TEST_F(TKasuriFormTest, TheDialogForgetsAClosedDesignAndStartsAnewOnTheNextOne) {
    TMainImageForm* first = Design(8, 5);
    TKasuriForm* k = ChooseKasuri();
    EXPECT_EQ(k->ImageForm(), first);
    Branch(30);
    for (QMdiSubWindow* sub : host.area.subWindowList())
        if (sub->widget() == first)
            delete sub;
    QCoreApplication::processEvents();
    MainImageForm = nullptr;
    EXPECT_EQ(k->ImageForm(), nullptr);
    // Strokes and Enter with the design gone touch nothing.
    Branch(40);
    int key = 13;
    pens->ImageKeyDown(key, 0);
    EXPECT_EQ(k->EnteredCount, 0);
    // A new design brings the normal pen back; the kasuri pen chosen again serves it.
    TMainImageForm* second = NewDesign(8, 160, 100);
    EXPECT_EQ(pens->Kasuri(), nullptr);
    k = ChooseKasuri();
    EXPECT_EQ(k->ImageForm(), second);
    Branch(40);
    EXPECT_EQ(k->EnteredCount, 4);
    EXPECT_TRUE(second->iMainImage->OnPaintLowerVector != nullptr);
}

TEST_F(TKasuriFormTest, PenProfileDragsStayWithinTheirLimits) {
    Design(8, 5);
    TKasuriForm* k = ChooseKasuri();
    EXPECT_EQ(k->PenPoints, (std::array<QPoint, 4>{QPoint(0, 20), QPoint(90, 8), QPoint(162, 0), QPoint(180, 20)}));
    struct TDrag {
        QPoint press, to;
        int point;
        QPoint result;
    };
    const TDrag drags[] = {
        {{162, 1}, {170, 5}, 2, {162, 5}},   // p2 stays a tenth from the end
        {{90, 8}, {5, 12}, 1, {18, 12}},     // p1 a tenth from the start
        {{18, 12}, {40, 20}, 1, {18, 12}},   // not into the lower half
        {{18, 12}, {40, 0}, 1, {18, 12}},    // nor onto the top edge
        {{180, 20}, {150, 10}, 3, {180, 20}}, // the end point is taken but never moves
        {{0, 20}, {30, 10}, 0, {0, 20}},     // the start point is never taken
    };
    for (const TDrag& d : drags) {
        k->penImageMouseDown(d.press.x(), d.press.y());
        EXPECT_EQ(k->SelectedPenPoint, d.point);
        k->penImageMouseMove(d.to.x(), d.to.y());
        k->penImageMouseUp(d.to.x(), d.to.y());
        EXPECT_EQ(k->PenPoints[std::size_t(d.point)], d.result);
        EXPECT_EQ(k->SelectedPenPoint, 0);
    }
    // The picture: the outline's ends and its widest part near p2, mirrored about y = 20.
    const QImage& picture = k->PenPicture();
    EXPECT_EQ(picture.pixel(159, 5) & 0xFFFFFF, 0u);  // the left edge of p2's marker
    EXPECT_EQ(picture.pixel(100, 20) & 0xFFFFFF, 0xFFFFFFu);
    // The crayon pen sets its level to a third.
    k->rzcbCrayon->setChecked(true);
    k->rzcbCrayonClick();
    EXPECT_EQ(k->tbrCrayon->value(), 33);
    EXPECT_EQ(k->CrayonLevel, 33);
    EXPECT_FALSE(k->NormalPen);
}

} // namespace
