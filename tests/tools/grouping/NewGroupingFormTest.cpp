// The grouping workshop window on a real full-colour design window: its copy
// of the design (or of the selection's box), the zoom ladder from the hot keys
// and the track bar, the function buttons and panels, areas drawn with the
// mouse and their undo, the keys, the close question and both finishes.
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/window/DesignWindowFixture.h"
#include "tools/grouping/NewGroupingForm.h"

#include <QSpinBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <set>

namespace workshopformtest {
namespace {

constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

struct WorkshopTest : designwindowtest::TFixture<> {
    // 60 x 40: red left third, green middle, blue right third.
    TMainImageForm* Design()
    {
        TMainImageForm* w = NewDesign(24, 60, 40);
        if (!w) return nullptr;
        w->Bitmap()->FillRect(kRed, 0, 0, 20, 40);
        w->Bitmap()->FillRect(kGreen, 20, 0, 40, 40);
        w->Bitmap()->FillRect(kBlue, 40, 0, 60, 40);
        return w;
    }
    std::unique_ptr<TNewGroupingForm> Start()
    {
        auto form = std::make_unique<TNewGroupingForm>();
        form->resize(900, 600);
        form->InitForm();
        return form;
    }
    // A left press (and release) at an image point.
    void Click(TNewGroupingForm& f, int x, int y, unsigned shift = 0)
    {
        f.ImageMouseDown(mbLeft, shift, x, y);
        f.ImageMouseUp(mbLeft, shift, x, y);
    }
    // A left button released over a widget.
    void Release(QWidget* widget)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }
    std::set<std::uint32_t> Colours(TUnionBitmap& b)
    {
        std::set<std::uint32_t> s;
        for (int y = 0; y < b.Height; ++y)
            for (int x = 0; x < b.Width; ++x) s.insert(b.GetPixel(x, y) & 0xFFFFFF);
        return s;
    }
};

TEST_F(WorkshopTest, StartsOnACopyOfTheSelectionsBoxWithBlurAndGroupingOffered)
{
    TMainImageForm* design = Design();
    ASSERT_NE(design, nullptr);
    SetDesignSelectionRect(design, QRect(10, 5, 20, 10));
    auto f = Start();
    ASSERT_TRUE(f->Workshop.HasBitmaps());
    EXPECT_EQ(f->Workshop.Width(), 20);
    EXPECT_EQ(f->Workshop.Height(), 10);
    EXPECT_EQ(f->Workshop.WorkBitmap->GetPixel(0, 0) & 0xFFFFFF, kRed);
    EXPECT_EQ(f->Workshop.WorkBitmap->GetPixel(15, 0) & 0xFFFFFF, kGreen);
    EXPECT_TRUE(f->Workshop.Ready);
    EXPECT_EQ(f->Workshop.InitCount, 1);
    EXPECT_EQ(f->Workshop.Functions.Current(), wfBlur);
    EXPECT_TRUE(f->blurButton->isChecked());
    EXPECT_TRUE(f->blurButton->isEnabled());
    EXPECT_TRUE(f->sbInitGrouping->isEnabled());
    for (QToolButton* b : {f->workAreaBitBtn, f->colorChangeBtn, f->fileteringButton, f->sbInitHalftone, f->UndoBtn,
                           f->RedoBtn})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The design itself is never changed by the workshop.
    f->Workshop.WorkBitmap->FillRect(kBlue, 0, 0, 20, 10);
    EXPECT_EQ(design->Bitmap()->GetPixel(10, 5) & 0xFFFFFF, kRed);
}

// The three size edits: where each starts and the range it keeps.
TEST_F(WorkshopTest, SizeEditsStartAndKeepTheirRanges)
{
    ASSERT_NE(Design(), nullptr);
    auto f = Start();
    const struct {
        QSpinBox* edit;
        int start, top;
    } edits[] = {{f->PenSize, 12, 50}, {f->RxSpinEdit1, 10, 100}, {f->RxSpinEdit2, 20, 50}};
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit->objectName().toStdString());
        EXPECT_EQ(e.edit->value(), e.start);
        e.edit->setValue(e.top + 30);
        EXPECT_EQ(e.edit->value(), e.top);
        e.edit->setValue(0);
        EXPECT_EQ(e.edit->value(), 1);
    }
}

TEST_F(WorkshopTest, ZoomLadderFromHotKeysAndTrackBar)
{
    ASSERT_NE(Design(), nullptr);
    auto f = Start();
    EXPECT_EQ(f->ZoomTrackBar->value(), 8);
    EXPECT_EQ(f->ZoomEdit->text(), QStringLiteral("1"));
    f->ExecuteHotKey(QStringLiteral("ZoomIn"));
    EXPECT_EQ(f->Image->GetZoomIn(), 3);
    EXPECT_EQ(f->Image->GetZoomOut(), 2);
    EXPECT_EQ(f->ZoomTrackBar->value(), 9);
    EXPECT_EQ(f->ZoomEdit->text(), QStringLiteral("3/2"));
    // To the top of the ladder; one more step changes nothing.
    f->ZoomTrackBar->setValue(16);
    EXPECT_EQ(f->Image->GetZoomIn(), 16);
    f->ExecuteHotKey(QStringLiteral("ZoomIn"));
    EXPECT_EQ(f->Image->GetZoomIn(), 16);
    EXPECT_EQ(f->ZoomEdit->text(), QStringLiteral("16"));
    f->ZoomTrackBar->setValue(0);
    f->ExecuteHotKey(QStringLiteral("ZoomOut"));
    EXPECT_EQ(f->Image->GetZoomOut(), 16);
    EXPECT_EQ(f->ZoomTrackBar->value(), 0);
    EXPECT_EQ(f->ZoomEdit->text(), QStringLiteral("1/16"));
    // Undo with nothing to undo is ignored.
    f->ExecuteHotKey(QStringLiteral("Undo"));
    EXPECT_EQ(f->Workshop.Functions.Current(), wfBlur);
}

TEST_F(WorkshopTest, FunctionButtonsShowTheirPanelsAndASecondPressLeaves)
{
    ASSERT_NE(Design(), nullptr);
    auto f = Start();
    f->workAreaBitBtnClick();
    EXPECT_EQ(f->Workshop.Functions.Current(), wfWorkArea);
    EXPECT_FALSE(f->WorkAreaPanel->isHidden());
    EXPECT_FALSE(f->sbExit->isHidden());
    EXPECT_TRUE(f->sbIrregular->isChecked());  // the irregular item first
    EXPECT_FALSE(f->pnIrregular->isHidden());
    f->colorChangeBtnClick();
    EXPECT_TRUE(f->WorkAreaPanel->isHidden());
    EXPECT_FALSE(f->ColorChangeControl->isHidden());
    // The page control is as high as the page shown in its mode needs: the
    // pen page's multi mode with its list is higher than its single mode, the
    // region page (no pen size) lower still; each shows its page whole.
    const auto pageFits = [&] {
        QCoreApplication::processEvents();
        f->layout()->activate();
        QWidget* page = f->ColorChangeControl->currentWidget();
        return page->height() >= page->sizeHint().height();
    };
    const int penSingle = f->ColorChangeControl->height();
    EXPECT_TRUE(pageFits()) << "pen page, single to single";
    f->pen_mTOsBtn->click();
    const int penMulti = f->ColorChangeControl->height();
    EXPECT_GT(penMulti, penSingle);
    EXPECT_TRUE(pageFits()) << "pen page, multi to single";
    EXPECT_TRUE(f->mSourceBtn->isChecked());
    f->ColorChangeControl->setCurrentWidget(f->IrregularTabSheet);
    EXPECT_LT(f->ColorChangeControl->height(), penSingle);
    EXPECT_TRUE(pageFits()) << "region page, single to single";
    // The same button again leaves the function.
    f->colorChangeBtnClick();
    EXPECT_EQ(f->Workshop.Functions.Current(), wfNone);
    EXPECT_TRUE(f->ColorChangeControl->isHidden());
    EXPECT_TRUE(f->sbExit->isHidden());
    // The exit bar leaves whatever is current.
    f->sbInitGroupingClick();
    EXPECT_FALSE(f->pnGrouping->isHidden());
    f->sbExitClick();
    EXPECT_TRUE(f->pnGrouping->isHidden());
    EXPECT_EQ(f->Workshop.Functions.Current(), wfNone);
}

TEST_F(WorkshopTest, SwatchesRemovedByAClickCloseUpTheirGrid)
{
    ASSERT_NE(Design(), nullptr);
    auto f = Start();
    f->sbInitGroupingClick();
    for (std::uint32_t c = 0; c < 10; ++c) {
        f->Workshop.GroupingColorList.push_back(c);
        f->GroupingShapeList.push_back(new TSwatch(f->pnGrouping, c));
        f->GroupingLabelList.push_back(new QLabel(f->pnGrouping));
    }
    f->ArrangeShape(f->GroupingShapeList, &f->GroupingLabelList);
    const QPoint third = f->GroupingShapeList[2]->pos();
    const QPoint ninth = f->GroupingShapeList[8]->pos();  // first of the second row of eight
    EXPECT_EQ(ninth.x(), f->GroupingShapeList[0]->x());
    f->sh0_testMouseUp(f->GroupingShapeList[2]);
    ASSERT_EQ(f->GroupingShapeList.size(), 9u);
    EXPECT_EQ(f->Workshop.GroupingColorList[2], 3u);
    EXPECT_EQ(f->GroupingShapeList[2]->pos(), third);
    EXPECT_EQ(f->GroupingLabelList[2]->text(), QStringLiteral("3"));
    EXPECT_EQ(f->GroupingLabelList[7]->text(), QStringLiteral("8"));
    EXPECT_EQ(f->GroupingShapeList[7]->pos(), QPoint(third.x() + 5 * 23, third.y()));
    EXPECT_EQ(f->GroupingShapeList[8]->pos(), ninth);
    // Each number stands just above its swatch, in either row.
    for (std::size_t i = 0; i < f->GroupingShapeList.size(); ++i) {
        const QWidget *swatch = f->GroupingShapeList[i], *label = f->GroupingLabelList[i];
        EXPECT_EQ(label->x(), swatch->x()) << "number " << i + 1;
        EXPECT_EQ(label->geometry().bottom() + 1, swatch->y()) << "number " << i + 1 << " is not just above its swatch";
    }
    // A click on an empty frame of the box removes nothing.
    auto* frame = f->pnGrouping->findChild<TSwatch*>(QStringLiteral("groupingFrame3"));
    ASSERT_NE(frame, nullptr);
    Release(frame);
    EXPECT_EQ(f->GroupingShapeList.size(), 9u);
    // A click on a swatch made for a list removes it.
    f->Workshop.GroupingColorList.push_back(77);
    f->GroupingShapeList.push_back(f->MakeSwatch(f->pnGrouping, 77));
    f->GroupingLabelList.push_back(new QLabel(f->pnGrouping));
    Release(f->GroupingShapeList.back());
    EXPECT_EQ(f->GroupingShapeList.size(), 9u);
    EXPECT_EQ(f->Workshop.GroupingColorList.back(), 9u);
}

TEST_F(WorkshopTest, ShapeAreasByTwoPressesAndTheirUndo)
{
    ASSERT_NE(Design(), nullptr);
    auto f = Start();
    TGroupingWorkshop& w = f->Workshop;
    f->workAreaBitBtnClick();
    f->sbShape->click();
    EXPECT_EQ(w.AreaItem, 0);
    EXPECT_EQ(w.ShapeKind, wsRectangle);
    EXPECT_TRUE(f->rbSet->isChecked());
    EXPECT_FALSE(f->sbOff->isEnabled());
    EXPECT_FALSE(f->rbAddition->isEnabled());
    Click(*f, 5, 5);
    EXPECT_EQ(w.DrawState, 11);
    f->ImageMouseMove(0, 14, 9);
    EXPECT_TRUE(f->lbShape->text().contains(QStringLiteral("9 x 4")));
    Click(*f, 14, 9);
    EXPECT_EQ(w.DrawState, 0);
    EXPECT_TRUE(w.WorkArea.Contains(14, 9));
    EXPECT_FALSE(w.WorkArea.Contains(15, 9));
    EXPECT_TRUE(f->UndoBtn->isEnabled());
    EXPECT_TRUE(f->sbOff->isEnabled());
    EXPECT_TRUE(f->rbAddition->isEnabled());
    // Addition of a square dragged wider than high.
    f->rbAddition->setChecked(true);
    f->sbShapeSquare->click();
    Click(*f, 30, 20);
    Click(*f, 50, 25);
    EXPECT_TRUE(w.WorkArea.Contains(35, 25));
    EXPECT_FALSE(w.WorkArea.Contains(36, 25));
    EXPECT_TRUE(w.WorkArea.Contains(5, 5));
    EXPECT_EQ(w.AreaCount, 2);
    // Undo takes the square back, then the rectangle; redo brings the rectangle.
    f->UndoBtnClick();
    EXPECT_FALSE(w.WorkArea.Contains(35, 25));
    EXPECT_TRUE(w.WorkArea.Contains(5, 5));
    EXPECT_TRUE(f->RedoBtn->isEnabled());
    EXPECT_EQ(w.Functions.Current(), wfUndo);
    EXPECT_TRUE(f->UndoBtn->isChecked());
    f->UndoBtnClick();
    EXPECT_FALSE(w.HasSelection());
    EXPECT_FALSE(f->UndoBtn->isEnabled());
    EXPECT_EQ(w.Functions.Current(), wfNone);
    f->RedoBtnClick();
    EXPECT_TRUE(w.WorkArea.Contains(5, 5));
    EXPECT_TRUE(f->UndoBtn->isEnabled());
    EXPECT_TRUE(f->RedoBtn->isEnabled());
    // A new change drops what could be redone: the next Redo finds nothing.
    f->workAreaBitBtnClick();
    f->sbFullBtnClick();
    EXPECT_TRUE(w.WorkArea.Contains(59, 39));
    EXPECT_EQ(w.Functions.Current(), wfNone);  // Full leaves the function
    f->RedoBtnClick();
    EXPECT_FALSE(f->RedoBtn->isEnabled());
    EXPECT_TRUE(w.WorkArea.Contains(59, 39));
    EXPECT_EQ(f->Workshop.WorkBitmap->GetPixel(5, 5) & 0xFFFFFF, kRed);  // pixels untouched throughout
}

TEST_F(WorkshopTest, IrregularOutlinesCloseByButtonOrKeyAndCancel)
{
    ASSERT_NE(Design(), nullptr);
    auto f = Start();
    TGroupingWorkshop& w = f->Workshop;
    f->workAreaBitBtnClick();
    Click(*f, 10, 10);
    Click(*f, 40, 10);
    EXPECT_FALSE(f->closeButton->isEnabled());
    f->closeButtonClick();  // two points: nothing
    EXPECT_FALSE(w.HasSelection());
    // Z snaps the next point onto the row of the last one.
    f->iMainImageKeyDown('Z', {});
    Click(*f, 42, 30);
    EXPECT_EQ(w.PointList.back().vertex, QPoint(40, 30));
    EXPECT_EQ(w.AxisSnap, 0);
    EXPECT_TRUE(f->closeButton->isEnabled());
    EXPECT_TRUE(f->sbIrreDelete->isEnabled());
    f->sbIrreDeleteClick();
    EXPECT_EQ(w.PointList.size(), 2u);
    Click(*f, 10, 30);
    f->iMainImageKeyDown('X', {});
    EXPECT_TRUE(w.HasSelection());
    EXPECT_TRUE(w.WorkArea.Contains(12, 20));
    EXPECT_FALSE(w.WorkArea.Contains(45, 20));
    EXPECT_TRUE(w.PointList.empty());
    EXPECT_EQ(w.DrawState, 0);
    // C drops an outline being drawn; the selection stays (Addition: a new
    // outline does not drop it as Set does).
    f->rbAddition->setChecked(true);
    Click(*f, 50, 5);
    Click(*f, 55, 5);
    f->iMainImageKeyDown('C', {});
    EXPECT_TRUE(w.PointList.empty());
    EXPECT_EQ(w.DrawState, 0);
    EXPECT_TRUE(w.WorkArea.Contains(12, 20));
    // Switching to the shape item forgets an outline in progress.
    Click(*f, 50, 5);
    f->sbShape->click();
    EXPECT_TRUE(w.PointList.empty());
    // A curve: end point, then bend.
    f->sbIrregular->click();
    Click(*f, 5, 5);
    f->cbIrreCurve->setChecked(true);
    Click(*f, 25, 5);
    EXPECT_EQ(w.DrawState, 23);
    EXPECT_FALSE(f->cbIrreCurve->isEnabled());
    Click(*f, 15, 20);
    EXPECT_EQ(w.DrawState, 22);
    ASSERT_EQ(w.PointList.size(), 2u);
    EXPECT_TRUE(w.PointList[1].curve);
    EXPECT_EQ(w.PointList[1].vertex, QPoint(25, 5));
    EXPECT_EQ(w.PointList[1].control, QPoint(15, 20));
    // Off drops the selection with a step and leaves the function.
    f->cancelButtonClick();
    const int steps = w.UndoStack->Count();
    f->sbOffClick();
    EXPECT_FALSE(w.HasSelection());
    EXPECT_EQ(w.UndoStack->Count(), steps + 1);
    EXPECT_EQ(w.Functions.Current(), wfNone);
    f->UndoBtnClick();
    EXPECT_TRUE(w.WorkArea.Contains(12, 20));
    // Off with nothing selected records nothing.
    f->sbOffClick();
    f->sbOffClick();
    EXPECT_EQ(w.UndoStack->Count(), steps + 1);
    // Invert with nothing selected records nothing either.
    f->sbInvertBtnClick();
    EXPECT_EQ(w.UndoStack->Count(), steps + 1);
}

TEST_F(WorkshopTest, RegionColourReplacementStaysInsideTheSelection)
{
    ASSERT_NE(Design(), nullptr);
    auto f = Start();
    TGroupingWorkshop& w = f->Workshop;
    EXPECT_EQ(f->IrregularFillColor(), 0);  // no selection: nothing
    w.AreaStart = {10, 0}, w.AreaEnd = {29, 9}, w.ShapeKind = wsRectangle;
    w.CloseShape(TAreaCombine::Set);
    // Single to single: red becomes blue inside; green inside and red outside stay.
    w.SourceColor = kRed, w.TargetColor = kBlue;
    EXPECT_EQ(f->IrregularFillColor(), 10 * 10);
    EXPECT_EQ(w.WorkBitmap->GetPixel(15, 5) & 0xFFFFFF, kBlue);
    EXPECT_EQ(w.WorkBitmap->GetPixel(25, 5) & 0xFFFFFF, kGreen);
    EXPECT_EQ(w.WorkBitmap->GetPixel(15, 15) & 0xFFFFFF, kRed);
    // Multi to single: every colour of the region list.
    f->irregular_mTOsBtn->setChecked(true);
    w.IrregularColorList = {kGreen, kBlue};
    w.TargetColor = kRed;
    EXPECT_EQ(f->IrregularFillColor(), 20 * 10);
    EXPECT_EQ(w.WorkBitmap->GetPixel(25, 5) & 0xFFFFFF, kRed);
    EXPECT_EQ(w.WorkBitmap->GetPixel(45, 5) & 0xFFFFFF, kBlue);
}

TEST_F(WorkshopTest, PanningWheelAndMousePresses)
{
    TMainImageForm* design = NewDesign(24, 2000, 1500);
    ASSERT_NE(design, nullptr);
    auto f = Start();
    TGroupingWorkshop& w = f->Workshop;
    f->Image->SetPosition(100, 100);
    f->ImageMouseDown(mbLeft, ssCtrl, 300, 300);
    EXPECT_TRUE(w.Panning);
    f->ImageMouseUp(mbLeft, ssCtrl, 340, 300);
    EXPECT_FALSE(w.Panning);
    EXPECT_EQ(f->Image->PositionX, 60);
    EXPECT_EQ(f->Image->PositionY, 100);
    EXPECT_EQ(f->sbHorz->value(), 60);
    f->NewGroupingFormMouseWheel({}, -120);
    EXPECT_EQ(f->Image->PositionY, 220);
    EXPECT_EQ(f->sbVert->value(), 220);
    // Presses while the workshop is not ready change nothing.
    w.Ready = false;
    f->workAreaBitBtnClick();
    Click(*f, 5, 5);
    EXPECT_TRUE(w.PointList.empty());
}

TEST_F(WorkshopTest, KeysWithoutShiftAndTheCloseQuestion)
{
    ASSERT_NE(Design(), nullptr);
    auto f = Start();
    // Plain S and L ask nothing of the file dialogs.
    f->iMainImageKeyDown('S', {});
    f->iMainImageKeyDown('L', {});
    EXPECT_TRUE(presenter.requests.empty());
    // Cancel in the close question keeps the workshop with its images.
    presenter.answers = {platform::mrCancel};
    EXPECT_FALSE(f->ExitForm(true));
    EXPECT_TRUE(f->Workshop.HasBitmaps());
    ASSERT_EQ(presenter.requests.size(), 1u);
    presenter.answers = {platform::mrCancel, platform::mrOk};
    EXPECT_TRUE(f->ExitForm(true));
    EXPECT_FALSE(f->Workshop.HasBitmaps());
}

TEST_F(WorkshopTest, FinishTo256ColoursMakesANewDocumentOfTheWorkImage)
{
    TMainImageForm* design = Design();
    ASSERT_NE(design, nullptr);
    SetDesignSelectionRect(design, QRect(10, 0, 40, 20));
    auto f = Start();
    // A preview shown: the document is made from the real image.
    f->Workshop.BackupBitmap->CopyTiles(*f->Workshop.WorkBitmap);
    f->Workshop.WorkBitmap->FillRect(0x123456, 0, 0, 40, 20);
    f->Workshop.PreviewShown = true;
    f->BtnFinish256Click();
    TMainImageForm* made = MainImageForm;  // the new document is the active one
    ASSERT_NE(made, design);
    EXPECT_EQ(made->BitsPerPixel(), 8);
    EXPECT_EQ(made->Bitmap()->Width, 40);
    EXPECT_EQ(made->Bitmap()->Height, 20);
    EXPECT_TRUE(f->Workshop.CloseConfirmed);
    // Three colours in indices from 2, whose palette entries are the colours.
    const std::uint32_t left = made->Bitmap()->GetPixel(0, 0) & 0xFF, middle = made->Bitmap()->GetPixel(15, 0) & 0xFF,
                        right = made->Bitmap()->GetPixel(35, 0) & 0xFF;
    EXPECT_EQ(std::set<std::uint32_t>({left, middle, right}).size(), 3u);
    EXPECT_GE(std::min({left, middle, right}), 2u);
    const auto colour = [&](std::uint32_t i) { return made->Palette->GetColor(int(i)) & 0xFFFFFF; };
    EXPECT_EQ(colour(left), kRed);
    EXPECT_EQ(colour(middle), kGreen);
    EXPECT_EQ(colour(right), kBlue);
    // Leaving after a finish asks nothing.
    presenter.requests.clear();
    EXPECT_TRUE(f->ExitForm(true));
    EXPECT_TRUE(presenter.requests.empty());
}

TEST_F(WorkshopTest, FinishToFullColourNeedsFewColours)
{
    TMainImageForm* design = NewDesign(24, 120, 20);
    ASSERT_NE(design, nullptr);
    // A middle row of 120 colours fails the check: nothing is made.
    for (int x = 0; x < 120; ++x) design->Bitmap()->FillRect(std::uint32_t(x * 2), x, 0, x + 1, 20);
    auto f = Start();
    f->BtnFinishClick();
    EXPECT_EQ(MainImageForm, design);
    EXPECT_FALSE(f->Workshop.CloseConfirmed);
    // Few colours: a full-colour document with the same pixels.
    f->Workshop.WorkBitmap->FillRect(kGreen, 0, 0, 120, 20);
    f->Workshop.WorkBitmap->FillRect(kRed, 0, 0, 7, 3);
    f->BtnFinishClick();
    TMainImageForm* made = MainImageForm;
    ASSERT_NE(made, design);
    EXPECT_EQ(made->BitsPerPixel(), 24);
    EXPECT_EQ(made->Bitmap()->GetPixel(6, 2) & 0xFFFFFF, kRed);
    EXPECT_EQ(made->Bitmap()->GetPixel(7, 2) & 0xFFFFFF, kGreen);
    EXPECT_EQ(Colours(*made->Bitmap()), (std::set<std::uint32_t>{kRed, kGreen}));
}

} // namespace
} // namespace workshopformtest
