// The N3D pattern manager: a pattern read into a group and dragged onto a
// grid, the grid's X ratio typed and the mapped pattern drawn at the new
// scale; a group's ratios carried to the grid it is dropped on; delete and
// overwrite by double click, and the grid's group taken off it.
#include "N3DCase.h"

#include "foundation/NumEdit.h"
#include "foundation/core/ToolNumbers.h"
#include "controls/SvLayerImage.h"
#include "image/UnionBitmap.h"
#include "mapping3d/n3d/core/3CP.h"
#include "mapping3d/n3d/core/PatternGroup.h"

#include <QPushButton>

namespace {

class N3DPatternManager : public N3DCase {
protected:
    // A picture of vertical stripes `width` pixels wide, red and green.
    QString Stripes(const char* name, int width) {
        const QString path = Scratch(name);
        QImage stripes(12 * width, 12, QImage::Format_RGB32);
        for (int y = 0; y < stripes.height(); ++y)
            for (int x = 0; x < stripes.width(); ++x)
                stripes.setPixel(x, y, (x / width) % 2 ? qRgb(30, 200, 30) : qRgb(200, 30, 30));
        EXPECT_TRUE(stripes.save(path));
        return path;
    }
    // The garment with one set, its grid placed over (10, 10)-(70, 50) and its region filled.
    T3CP& GarmentWithGrid() { return N3DCase::GarmentWithGrid(QSize(80, 60), QRect(10, 10, 60, 40)); }
    // Colour changes along the display layer's row 30 inside the grid.
    int Changes() const {
        TUnionBitmap* display = ActiveDesign()->iMainImage->GetLayerBitmap(TN3D::kDisplayLayer);
        int changes = 0;
        for (int x = 13; x < 68; ++x) changes += display->GetPixel(x, 30) != display->GetPixel(x - 1, 30);
        return changes;
    }
    void ClickItem(QListWidget* list, int row, bool twice = false) {
        QListWidgetItem* item = list->item(row);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return !list->visualItemRect(item).isEmpty(); }, "the item laid out"));
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    static void TypeRatio(TNumEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        KeyTo(edit, Qt::Key_Return);
    }
};

TEST_F(N3DPatternManager, TheGridsXRatioChangesTheScaleOfTheMappedPattern) {
    Start();
    T3CP& set = GarmentWithGrid();
    ReadPattern(Stripes("stripes.png", 3));
    ASSERT_EQ(set.Groups.size(), 1u);
    ASSERT_EQ(N3DPatternForm->lvPattern->count(), 1);
    DropPatternOnGrid(0, 0);
    ASSERT_EQ(set.Grids[0]->PatternIndex, 0);
    Click(Find(N3DMappingForm, "sbSimulation"));
    const int full = Changes();
    ASSERT_GT(full, 4) << "the stripes mapped";

    // The run selects the display; the piece chosen again, its grid clicked and its X ratio
    // typed: at half the scale the stripes are half as wide, twice as many across.
    SelectSet(0);
    ChoosePage(N3DMappingForm->TabSheetPattern);
    ClickItem(N3DPatternForm->lvGrid, 0);
    EXPECT_EQ(N3DPatternForm->RatioTarget, 1);
    TypeRatio(N3DPatternForm->edXRatio, "50");
    EXPECT_EQ(set.Grids[0]->XRatio, 50);
    EXPECT_EQ(set.Grids[0]->YRatio, 100);
    EXPECT_EQ(N3DPatternForm->focusWidget(), N3DPatternForm->edYRatio) << "Enter in the X ratio goes on to the Y ratio";
    Click(Find(N3DMappingForm, "sbSimulation"));
    const int half = Changes();
    EXPECT_NEAR(half, 2 * full, 3) << full;

    // Typed 0 keeps 1; a decimal keeps its whole part.
    SelectSet(0);
    ChoosePage(N3DMappingForm->TabSheetPattern);
    ClickItem(N3DPatternForm->lvGrid, 0);
    TypeRatio(N3DPatternForm->edYRatio, "0");
    EXPECT_EQ(set.Grids[0]->YRatio, 1);
    EXPECT_EQ(N3DPatternForm->edYRatio->Value(), 1);
    TypeRatio(N3DPatternForm->edYRatio, "37.9");
    EXPECT_EQ(set.Grids[0]->YRatio, 37);

    // The group's own ratios go to the grid it is dropped on, as a copy.
    ClickItem(N3DPatternForm->lvPattern, 0);
    EXPECT_EQ(N3DPatternForm->RatioTarget, 2);
    TypeRatio(N3DPatternForm->edXRatio, "25");
    EXPECT_EQ(set.Groups[0]->XRatio, 25);
    EXPECT_EQ(set.Grids[0]->XRatio, 50);
    DropPatternOnGrid(0, 0);
    EXPECT_EQ(set.Grids[0]->XRatio, 25);
    EXPECT_EQ(set.Grids[0]->YRatio, 100);
    ClickItem(N3DPatternForm->lvPattern, 0);
    TypeRatio(N3DPatternForm->edXRatio, "80");
    EXPECT_EQ(set.Grids[0]->XRatio, 25);
    EXPECT_TRUE(ActiveDesign()->IsModified());
}

TEST_F(N3DPatternManager, DeleteAndOverwriteActOnTheItemDoubleClicked) {
    Start();
    T3CP& set = GarmentWithGrid();
    const QString narrow = Stripes("narrow.png", 2), wide = Stripes("wide.png", 5);
    ReadPattern(narrow);
    ReadPattern(wide);
    ASSERT_EQ(set.Groups.size(), 2u);
    EXPECT_EQ(set.Groups[1]->Pattern->Width, 60);
    DropPatternOnGrid(1, 0);
    ASSERT_EQ(set.Grids[0]->PatternIndex, 1);
    // A grid with a group shows the group's pattern, the grid list follows the drop.
    QListWidget* grids = N3DPatternForm->lvGrid;
    const QImage thumbnail = grids->item(0)->icon().pixmap(80, 100).toImage();
    EXPECT_EQ(thumbnail.pixelColor(2, 50), QColor(200, 30, 30));
    EXPECT_EQ(grids->item(0)->text(), "Grid : 0");
    Shot(N3DPatternForm, "N3DPatternManager");

    // Overwrite: group 0 takes the wide stripes.
    Click(N3DPatternForm->sbLoadPattern);
    WithModal([&] { ClickItem(N3DPatternForm->lvPattern, 0, true); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, wide); });
    EXPECT_EQ(set.Groups[0]->Pattern->Width, 60);
    EXPECT_FALSE(N3DPatternForm->sbLoadPattern->isChecked());

    // Delete mode: group 0 goes, the grid's group 1 becomes group 0.
    Click(N3DPatternForm->sbDeleteGroup);
    ClickItem(N3DPatternForm->lvPattern, 0, true);
    ASSERT_EQ(set.Groups.size(), 1u);
    EXPECT_EQ(set.Grids[0]->PatternIndex, 0);
    EXPECT_EQ(N3DPatternForm->lvPattern->count(), 1);
    EXPECT_FALSE(N3DPatternForm->sbDeleteGroup->isChecked());
    // A double click without a mode deletes nothing.
    ClickItem(N3DPatternForm->lvPattern, 0, true);
    EXPECT_EQ(set.Groups.size(), 1u);
    // Delete mode on the grid list: the grid loses its group and keeps its ratios; its thumbnail is white.
    set.Grids[0]->XRatio = 40;
    Click(N3DPatternForm->sbDeleteGroup);
    ClickItem(grids, 0, true);
    EXPECT_EQ(set.Grids[0]->PatternIndex, -1);
    EXPECT_EQ(set.Grids[0]->XRatio, 40);
    EXPECT_EQ(set.Groups.size(), 1u);
    EXPECT_EQ(grids->item(0)->icon().pixmap(80, 100).toImage().pixelColor(40, 50), QColor(Qt::white));
}

} // namespace
