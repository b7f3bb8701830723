// The N3D manager's pages: the pen and the grid page's mode buttons decide
// what a press on the image does, the up-down steps through a set's grids,
// the density box keeps whole percents, and the pattern page pins a spot of
// the pattern to the grid with a cross on its preview.
#include "N3DCase.h"

#include "controls/SvLayerImage.h"
#include "controls/core/LayerStack.h"
#include "controls/core/SvLayer.h"
#include "foundation/NumEdit.h"
#include "mapping3d/N3DPreviewImage.h"
#include "mapping3d/n3d/core/3CP.h"
#include "mapping3d/n3d/core/UndoData.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

class N3DManagerPages : public N3DCase {};

TEST_F(N3DManagerPages, ThePenAndTheModeButtonsDecideWhatAPressDoes) {
    Start();
    TN3D& doc = OpenGarment(80, 60);
    // Without a selected set only the tree and its buttons show.
    EXPECT_FALSE(N3DMappingForm->PageControl->isVisible());
    SelectSet(0);
    ASSERT_TRUE(N3DMappingForm->PageControl->isVisible());
    T3CP& set = *doc.Sets[0];

    // A press with the standard pen goes on to the tools and takes no record.
    ActiveDesign()->SetModified(false);
    ClickAt(30, 30);
    EXPECT_FALSE(N3DMappingForm->Undo->CanUndo(&set));
    EXPECT_TRUE(ActiveDesign()->IsModified());

    // Four corners of the grid-set pen make a grid and turn the pen to grid move.
    PlaceGrid(QRect(10, 10, 60, 40));
    ASSERT_TRUE(set.Grids.front()->HasPoints());
    EXPECT_EQ(N3DMappingForm->rgGrid->checkedId(), 3);
    EXPECT_EQ(set.EditMode, 3);
    EXPECT_TRUE(N3DMappingForm->Undo->CanUndo(&set));

    // On the grid page a mode button takes over; at most one is down.
    ChoosePage(N3DMappingForm->TabSheetGrid);
    Click(N3DMappingForm->sbGridSelect);
    EXPECT_EQ(set.EditMode, 7);
    Click(N3DMappingForm->sbRotate);
    EXPECT_FALSE(N3DMappingForm->sbGridSelect->isChecked());
    EXPECT_EQ(set.EditMode, 9);
    Click(N3DMappingForm->sbGridMove);
    EXPECT_EQ(set.EditMode, 8);
    // Another page releases it and the pen decides again.
    ChoosePage(N3DMappingForm->TabSheetGridSimulation);
    EXPECT_FALSE(N3DMappingForm->sbGridMove->isChecked());
    EXPECT_EQ(set.EditMode, 3);

    // The right button gives the image back to the tools: standard pen, mode 0.
    ClickAt(40, 30, Qt::RightButton);
    CloseMenus();
    EXPECT_EQ(N3DMappingForm->rgGrid->checkedId(), 0);
    EXPECT_EQ(set.EditMode, 0);
    EXPECT_TRUE(N3DMappingForm->isDrawState());

    // The key left of 1 turns the pen to grid move, and from grid move to grid shading.
    Key(Qt::Key_QuoteLeft);
    EXPECT_EQ(N3DMappingForm->rgGrid->checkedId(), 3);
    EXPECT_EQ(set.EditMode, 3);
    Key(Qt::Key_QuoteLeft);
    EXPECT_EQ(N3DMappingForm->rgGrid->checkedId(), 4);
    EXPECT_EQ(set.EditMode, 4);
}

TEST_F(N3DManagerPages, TheUpDownStepsThroughTheGridsWithinTheirRange) {
    Start();
    TN3D& doc = OpenGarment(80, 60);
    SelectSet(0);
    T3CP& set = *doc.Sets[0];
    // With one grid there is nothing to step through or delete.
    EXPECT_FALSE(N3DMappingForm->udView->isEnabled());
    ChoosePage(N3DMappingForm->TabSheetGrid);
    EXPECT_FALSE(N3DMappingForm->sbDeleteGrid->isEnabled());
    Click(N3DMappingForm->sbAddGrid);
    Click(N3DMappingForm->sbAddGrid);
    ASSERT_EQ(set.Grids.size(), 3u);
    ASSERT_EQ(set.CurrentGrid, 2);
    ASSERT_TRUE(N3DMappingForm->udView->isEnabled());

    struct Step {
        QToolButton* button;
        int current;
    };
    QToolButton* up = N3DMappingForm->udViewUp;
    QToolButton* down = N3DMappingForm->udViewDown;
    // Up from the last grid stays there, down from the first too.
    const Step steps[] = {{up, 2}, {down, 1}, {down, 0}, {down, 0}, {up, 1}, {up, 2}};
    for (const Step& step : steps) {
        Click(step.button);
        EXPECT_EQ(set.CurrentGrid, step.current);
        EXPECT_EQ(N3DMappingForm->lbOrder->text(), QString::number(step.current));
    }
    // Deleting grid 2 makes grid 0 current.
    const TData3D2* first = set.Grids[0].get();
    Click(N3DMappingForm->sbDeleteGrid);
    ASSERT_EQ(set.Grids.size(), 2u);
    EXPECT_EQ(set.CurrentGrid, 0);
    EXPECT_EQ(set.Grids[0].get(), first);
}

TEST_F(N3DManagerPages, TheDensityBoxKeepsWholePercentsFromNoneToAll) {
    Start();
    TN3D& doc = OpenGarment(40, 30);
    SelectSet(0);
    ChoosePage(N3DMappingForm->TabSheetGridSimulation);
    TNumEdit* box = N3DMappingForm->edDensity;
    struct Entry {
        const char* typed;
        int stored;
    };
    const Entry entries[] = {{"42.9", 42}, {"150", 100}, {"7", 7}, {"-5", 0}};
    for (const Entry& entry : entries) {
        box->setFocus();
        box->selectAll();
        KeyTo(box, Qt::Key_Delete);
        Type(box, QString::fromLatin1(entry.typed));
        // The next key stores what the box holds, held to whole percents.
        KeyTo(box, Qt::Key_End);
        EXPECT_EQ(doc.Sets[0]->Density, entry.stored) << entry.typed;
        EXPECT_EQ(box->text(), QString::number(entry.stored)) << entry.typed;
    }
}

TEST_F(N3DManagerPages, ThePatternPagePinsASpotOfThePatternWithACross) {
    Start();
    TN3D& doc = OpenGarment(80, 60);
    const QString fabric = Scratch("fabric.png");
    QImage halves(400, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) halves.setPixel(x, y, x < 200 ? qRgb(200, 30, 30) : qRgb(30, 200, 30));
    ASSERT_TRUE(halves.save(fabric));
    SelectSet(0);
    T3CP& set = *doc.Sets[0];
    PlaceGrid(QRect(10, 10, 60, 40));

    // The pattern page brings the pattern manager; a group with the fabric for the grid.
    ChoosePage(N3DMappingForm->TabSheetPattern);
    ASSERT_TRUE(WaitUntil([] { return N3DPatternForm && N3DPatternForm->isVisible(); }, "the pattern manager"));
    ReadPattern(fabric);
    DropPatternOnGrid(0, 0);
    ASSERT_EQ(set.Grids[0]->PatternIndex, 0);
    // A refresh on the pattern page draws the pattern over the whole preview.
    ChoosePage(N3DMappingForm->TabSheetMain);
    EXPECT_FALSE(N3DPatternForm->isVisible());
    ChoosePage(N3DMappingForm->TabSheetPattern);
    TN3DPreviewImage* preview = N3DMappingForm->PreviewImage;
    ASSERT_EQ(preview->size(), QSize(120, 120));
    const QRgb red = qRgb(200, 30, 30), green = qRgb(30, 200, 30), inverted = qRgb(55, 225, 225);
    ASSERT_EQ(preview->Picture().pixel(10, 10), red);
    ASSERT_EQ(preview->Picture().pixel(110, 10), green);

    // A click at (30, 90) of the 120 by 120 preview pins pattern point (100, 150).
    QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier, QPoint(30, 90));
    EXPECT_EQ(set.Grids[0]->PatternOffset, QPoint(100, 150));
    EXPECT_EQ(preview->Picture().pixel(27, 90), inverted);
    EXPECT_EQ(preview->Picture().pixel(30, 87), inverted);
    // A second click erases the first cross.
    QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier, QPoint(90, 30));
    EXPECT_EQ(set.Grids[0]->PatternOffset, QPoint(300, 50));
    EXPECT_EQ(preview->Picture().pixel(27, 90), red);
    EXPECT_EQ(preview->Picture().pixel(87, 30), qRgb(225, 55, 225));

    // Fixing mode: the pen pins the pattern on the image and the cross stands
    // again where the offset points, after a refresh took it away.
    ChoosePage(N3DMappingForm->TabSheetGrid);
    ChoosePage(N3DMappingForm->TabSheetPattern);
    ASSERT_EQ(preview->Picture().pixel(87, 30), green);
    Click(N3DMappingForm->sbFix);
    EXPECT_EQ(set.EditMode, 6);
    EXPECT_FALSE(N3DMappingForm->isDrawState());
    EXPECT_EQ(N3DMappingForm->FixMarkX, 90);
    EXPECT_EQ(N3DMappingForm->FixMarkY, 30);
    EXPECT_EQ(preview->Picture().pixel(87, 30), qRgb(225, 55, 225));
    Click(N3DMappingForm->sbFix);
    EXPECT_EQ(set.EditMode, 3);
}

// The layer boxes follow the tree: a layer row shows the picture (and the
// display), the colour-mask box hides its layer unless a set is selected, and
// a set taken out of the simulation leaves the display to the other sets.
TEST_F(N3DManagerPages, TheLayerBoxesFollowTheTreeAndTheSimulationBoxLeavesASetOut) {
    Start();
    TN3D& doc = OpenGarment(80, 60);
    TLayerStack& layers = doc.Layers();
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(Tree()->topLevelItem(1)));
    EXPECT_TRUE(N3DMappingForm->cbViewBase->isChecked());
    EXPECT_TRUE(N3DMappingForm->cbViewDisplay->isChecked());
    ClickBox(N3DMappingForm->cbVisible);
    ClickBox(N3DMappingForm->cbVisible);
    ASSERT_TRUE(N3DMappingForm->cbVisible->isChecked());
    EXPECT_FALSE(layers.Layer(TN3D::kColorMaskLayer)->Visible);

    // Two sets, each a full-picture grid in its own region colour.
    ContextClick(Tree()->viewport(), RowCentre(Tree()->topLevelItem(2)));
    ChooseFromPopup({"Add"});
    ASSERT_EQ(doc.Sets.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        SelectSet(k);
        PlaceGrid(QRect(0, 0, 79, 59));
        ASSERT_TRUE(doc.Sets[std::size_t(k)]->Grids.front()->HasPoints()) << k;
    }
    EXPECT_TRUE(layers.Layer(TN3D::kColorMaskLayer)->Visible);
    // With no set selected, each set's region: the first the left half, the second the whole picture.
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(Tree()->topLevelItem(1)));
    for (int k = 0; k < 2; ++k) {
        T3CP& set = *doc.Sets[std::size_t(k)];
        set.Grids.front()->MappingColor = k ? 0x00FF00 : 0x0000FF;
        set.ColorImage.FillColor(set.Grids.front()->MappingColor, 0, 0, 40 + 40 * k, 60);
        set.MaskImage.FillRect(0, 0, 0, 40 + 40 * k, 60);
    }
    SelectSet(1);
    // The second set left out: its half shows the first set's rendering only.
    ChoosePage(N3DMappingForm->TabSheetGridSimulation);
    ClickBox(N3DMappingForm->cbSimulation);
    EXPECT_EQ(doc.Sets[1]->Excluded, 1);
    Click(N3DMappingForm->sbSimulation);
    TUnionBitmap* display = ActiveDesign()->iMainImage->GetLayerBitmap(TN3D::kDisplayLayer);
    const std::uint32_t picture = qRgb(150, 120, 90) & 0xFFFFFF;
    EXPECT_NE(display->GetPixel(20, 30), picture);
    EXPECT_EQ(display->GetPixel(60, 30), picture);
    // Included again, it renders its half too.
    SelectSet(1);
    ClickBox(N3DMappingForm->cbSimulation);
    EXPECT_EQ(doc.Sets[1]->Excluded, 0);
    Click(N3DMappingForm->sbSimulation);
    EXPECT_NE(display->GetPixel(60, 30), picture);
}

} // namespace
