// The fabric dialog of the 3D grid-mapping tool: it shows with the tool, a
// folder of pictures chosen in its tree and its filter lists them, three are
// double-clicked into fabrics A to C, the groups are given fabrics, one
// fabric is deleted (the groups follow the letters), and its Simulation
// button maps the group's fabric through the grid.
#include "Grid3DCase.h"

#include "image/window/MainImageForm.h"
#include "mapping3d/Fabric3DForm.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/core/Data3D.h"
#include "mapping3d/core/FabricList.h"
#include "files/core/FileListing.h"
#include "foundation/ProgramIcons.h"
#include "image/SvBitmap.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTreeWidget>
#include <QPushButton>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QTreeView>

namespace {

using e2e::HueOf;

class Fabric3D : public e2e::TGrid3DCase {};

TEST_F(Fabric3D, FabricsChosenInTheDialogAreDeletedAndMappedFromIt) {
    const QString folder = Scratch("fabrics");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Picture {
        const char* name;
        int w, h, hue;
    } pictures[] = {{"a.png", 100, 50, 0}, {"b.png", 40, 200, 120}, {"c.png", 30, 30, 240}};
    for (const Picture& p : pictures) {
        QImage image(p.w, p.h, QImage::Format_RGB888);
        image.fill(QColor::fromHsl(p.hue, 255, 128));
        ASSERT_TRUE(image.save(QDir(folder).filePath(p.name)));
    }
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB888).save(QDir(folder).filePath("skip.bmp")));
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    BoxGrid(tool, {40, 40}, {240, 140});
    auto* dialog = FabricItem(tool);
    ASSERT_NE(dialog, nullptr);

    // The folder clicked in the tree, then the PNG filter: the three pictures, not the bitmap.
    auto* model = static_cast<QFileSystemModel*>(dialog->DirListBox->model());
    QModelIndex index;
    ASSERT_TRUE(WaitUntil(
        [&] {
            index = model->index(folder);
            dialog->DirListBox->scrollTo(index);
            return index.isValid() && dialog->DirListBox->visualRect(index).isValid();
        },
        "the folder in the tree"));
    QTest::mouseClick(dialog->DirListBox->viewport(), Qt::LeftButton, Qt::NoModifier,
                      dialog->DirListBox->visualRect(index).center());
    ASSERT_EQ(dialog->LabelDir->text(), folder);
    dialog->FilterComboBox->setCurrentIndex(5);
    ASSERT_EQ(dialog->lvView->count(), 3);
    EXPECT_EQ(dialog->FileList, (QStringList{"a.png", "b.png", "c.png"}));
    EXPECT_TRUE(dialog->sbAdd->isEnabled());

    TData3D& data = *ActiveDesign()->Data3D;
    for (int row = 0; row < 3; ++row) DoubleClickItem(dialog->lvView, row);
    ASSERT_TRUE(WaitUntil([&] { return data.FabricList.size() == 3u; }, "three fabrics added"));
    ASSERT_TRUE(WaitUntil([&] { return dialog->lvSelect->count() == 3; }, "the three fabrics listed"));
    // Captions in the window's unit (centimetres at 100 dpi).
    EXPECT_EQ(dialog->lvSelect->item(0)->text(), "A : 2.54 x 1.27");
    EXPECT_EQ(dialog->lvSelect->item(2)->text(), "C : 0.76 x 0.76");
    EXPECT_EQ(dialog->lvSelect->item(1)->icon().availableSizes().value(0), QSize(80, 100));

    // Group 1 takes C, group 2 B.
    dialog->cbFabric[0]->setCurrentIndex(3);
    dialog->cbFabric[1]->setCurrentIndex(2);
    EXPECT_EQ(data.Groups[0].Fabric, 3);
    // Deleting B: C becomes B; the group that had C has none, the one that had B uses the old C.
    Click(dialog->sbDelete);
    DoubleClickItem(dialog->lvSelect, 1);
    ASSERT_EQ(data.FabricList.size(), 2u);
    EXPECT_EQ(data.Groups[0].Fabric, 0);
    EXPECT_EQ(dialog->cbFabric[0]->currentText(), "None");
    EXPECT_EQ(data.Groups[1].Fabric, 2);
    EXPECT_EQ(data.Groups[1].FabricBitmap, data.FabricList[1]->Bitmap.get());
    EXPECT_EQ(dialog->lvSelect->item(1)->text(), "B : 0.76 x 0.76");

    // Group 1 (the grid's group) takes A; Simulation maps it: red where the grid lies.
    dialog->cbFabric[0]->setCurrentIndex(1);
    ASSERT_TRUE(dialog->sbSimulation->isEnabled());
    Click(dialog->sbSimulation);
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign()->IsModified() && QColor::fromRgb(QRgb(DesignColour(159, 95))).hslSaturation() > 100; },
                          "the mapped fabric"));
    const int hue = HueOf(DesignColour(159, 95));
    EXPECT_TRUE(hue <= 3 || hue >= 357) << hue;
}

// The size modes: sizes typed in the window's unit (centimetres at 100 dpi) are kept in
// pixels, the first one filling every group; a simulation the sizes do not allow is refused.
TEST_F(Fabric3D, SizesAreKeptInPixelsAndCheckedBeforeTheSimulation) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    BoxGrid(tool, {40, 40}, {240, 140});
    QImage fabric(30, 20, QImage::Format_RGB888);
    fabric.fill(Qt::red);
    const QString fabricPath = Scratch("fabric.png");
    ASSERT_TRUE(fabric.save(fabricPath));
    TFabric3DForm* dialog = AddFabric(tool, fabricPath);
    ASSERT_NE(dialog, nullptr);
    TData3D& data = *ActiveDesign()->Data3D;
    dialog->cbSize->setCurrentIndex(1);
    EXPECT_EQ(data.SizeMode, 1);
    // 10 cm at 100 dpi: 393 pixels, for group 3 and every group still without a size.
    dialog->PatternEdit[2]->setValue(10);
    EXPECT_EQ(data.PatternSize[2], 393);
    EXPECT_EQ(data.PatternSize[7], 393);
    dialog->PatternEdit[4]->setValue(5);
    EXPECT_EQ(data.PatternSize[4], 196);
    EXPECT_EQ(data.PatternSize[0], 393);
    dialog->ImageEdit->setValue(2.54);
    EXPECT_EQ(data.ModelSize, 100);
    // No model length measured: the run is refused and the picture stays.
    const std::uint32_t before = DesignColour(159, 95);
    Click(dialog->sbSimulation);
    ASSERT_EQ(Messages().requests.size(), 1u);
    EXPECT_EQ(Messages().requests[0].text, "You didn't set size of model!");
    EXPECT_EQ(DesignColour(159, 95), before);
    // In the Ratio mode the sizes are not asked for.
    dialog->cbSize->setCurrentIndex(0);
    Click(dialog->sbSimulation);
    ASSERT_TRUE(WaitUntil([&] { return DesignColour(159, 95) != before; }, "the mapped fabric"));
    EXPECT_EQ(Messages().requests.size(), 1u);
}

// One Colour down, a palette colour clicked: a one-colour fabric of 1,248 x 1,760.
TEST_F(Fabric3D, APaletteColourBecomesAOneColourFabric) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    auto* dialog = FabricItem(tool);
    ASSERT_NE(dialog, nullptr);
    Click(dialog->sbOneColorPattern);
    ChooseInPaletteGrid(5);
    TData3D& data = *ActiveDesign()->Data3D;
    ASSERT_EQ(data.FabricList.size(), 1u);
    EXPECT_EQ(data.FabricList[0]->Width, 1248);
    EXPECT_EQ(data.FabricList[0]->Height, 1760);
    EXPECT_EQ(dialog->lvSelect->item(0)->text(), "A : 31.70 x 44.70");
    // Every pixel the palette entry's colour, kept in the HLS form.
    const std::uint8_t* first = data.FabricList[0]->Bitmap->ScanLine(0);
    const std::uint8_t* last = data.FabricList[0]->Bitmap->ScanLine(1759) + 3 * 1247;
    EXPECT_TRUE(std::equal(first, first + 3, last));
    // One Colour up, another entry chosen, then a right press on the fabric picks its colour's first entry.
    Click(dialog->sbOneColorPattern);
    ChooseInPaletteGrid(9);
    ASSERT_EQ(data.FabricList.size(), 1u);
    TMainImageForm* design = ActiveDesign();
    int expected = 5;
    for (int i = 5; i >= 2; --i)
        if ((design->Palette->GetColor(i) & 0xFFFFFF) == (design->Palette->GetColor(5) & 0xFFFFFF)) expected = i;
    const QRect cell = dialog->lvSelect->visualItemRect(dialog->lvSelect->item(0));
    QTest::mouseClick(dialog->lvSelect->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(PaletteForm()->DIB256Palette->GetChoiceIndex(), expected);
    // Delete puts One Colour up again.
    Click(dialog->sbOneColorPattern);
    Click(dialog->sbDelete);
    EXPECT_FALSE(dialog->sbOneColorPattern->isChecked());
}

// Tie mode: the tie edits act on the ticked groups only, the rows show the
// groups' new values once the mode ends, and the ticks go with it.
TEST_F(Fabric3D, TieModeEditsEveryTickedGroupAtOnce) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    auto* dialog = FabricItem(tool);
    ASSERT_NE(dialog, nullptr);
    // Two one-colour fabrics, A and B.
    Click(dialog->sbOneColorPattern);
    ChooseInPaletteGrid(5);
    ChooseInPaletteGrid(7);
    Click(dialog->sbOneColorPattern);
    TData3D& data = *ActiveDesign()->Data3D;
    ASSERT_EQ(data.FabricList.size(), 2u);
    EXPECT_FALSE(dialog->pnTie->isVisible());

    Click(dialog->sbTie);
    ASSERT_TRUE(dialog->pnTie->isVisible());
    ASSERT_TRUE(dialog->rzcgTie[1]->isVisible());
    EXPECT_EQ(dialog->eSmRatioTie->value(), 80);
    // Rows 2 and 5 ticked; the tie ratios and shadow, then fabric B, in the Ratio mode.
    for (int g : {1, 4}) QTest::mouseClick(dialog->rzcgTie[std::size_t(g)], Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    dialog->eRatioXTie->setValue(150);
    dialog->eRatioYTie->setValue(250);
    dialog->eSmRatioTie->setValue(50);
    dialog->cbFabricTie->setCurrentIndex(2);
    for (int g = 0; g < 8; ++g) {
        const TFabricGroup& group = data.Groups[std::size_t(g)];
        const bool ticked = g == 1 || g == 4;
        EXPECT_EQ(group.Fabric, ticked ? 2 : 0) << g;
        EXPECT_EQ(group.RatioX, ticked ? 150 : 100) << g;
        EXPECT_EQ(group.RatioY, ticked ? 250 : 100) << g;
        EXPECT_DOUBLE_EQ(group.Shadow, ticked ? 0.5 : 0.8) << g;
    }
    EXPECT_EQ(data.Groups[1].FabricBitmap, data.FabricList[1]->Bitmap.get());
    // A shadow above 160 % puts 80 % back in the edit and in the groups.
    dialog->eSmRatioTie->setValue(161);
    EXPECT_EQ(dialog->eSmRatioTie->value(), 80);
    EXPECT_DOUBLE_EQ(data.Groups[4].Shadow, 0.8);
    // The rows still show the groups as they were.
    EXPECT_EQ(dialog->cbFabric[1]->currentIndex(), 0);
    EXPECT_EQ(dialog->eRatioX[4]->value(), 100);

    // "None" for the ticked groups resets them.
    dialog->cbFabricTie->setCurrentIndex(1);
    dialog->cbFabricTie->setCurrentIndex(0);
    EXPECT_EQ(data.Groups[4].Fabric, 0);
    EXPECT_EQ(data.Groups[4].RatioY, 100);
    dialog->cbFabricTie->setCurrentIndex(2);

    Click(dialog->sbTie);
    EXPECT_FALSE(dialog->pnTie->isVisible());
    EXPECT_FALSE(dialog->rzcgTie[1]->isVisible());
    EXPECT_FALSE(dialog->rzcgTie[1]->isChecked());
    EXPECT_EQ(dialog->cbFabric[1]->currentIndex(), 2);
    EXPECT_EQ(dialog->cbFabric[4]->currentIndex(), 2);
    EXPECT_EQ(dialog->eRatioX[4]->value(), 150);
    EXPECT_EQ(dialog->cbFabric[0]->currentIndex(), 0);
    // Entering the mode again starts the tie edits from their defaults.
    Click(dialog->sbTie);
    EXPECT_EQ(dialog->eRatioXTie->value(), 100);
    EXPECT_EQ(dialog->cbFabricTie->currentIndex(), 0);
    EXPECT_FALSE(dialog->rzcgTie[4]->isChecked());
}

// In a size mode the tool's presses measure the model's length on the picture,
// two presses a line, until a grid step takes the presses back.
TEST_F(Fabric3D, TheModelLengthIsMeasuredWithTwoPressesInASizeMode) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    auto* dialog = FabricItem(tool);
    ASSERT_NE(dialog, nullptr);
    TData3D& data = *ActiveDesign()->Data3D;
    dialog->cbSize->setCurrentIndex(1);
    const int grids = data.GridCount;
    struct Line {
        QPoint from, to;
        int length;
    };
    // Whole pixels, truncated: 3-4-5 scaled, a plain vertical, sqrt(2 * 49) = 9.89.
    const Line lines[] = {{{20, 30}, {50, 70}, 50}, {{0, 0}, {0, 25}, 25}, {{10, 10}, {17, 17}, 9}};
    for (const Line& line : lines) {
        ClickAt(line.from.x(), line.from.y());
        Move(line.to.x(), line.to.y());
        ClickAt(line.to.x(), line.to.y());
        EXPECT_EQ(data.ModelLength, line.length);
    }
    EXPECT_EQ(data.GridCount, grids);
    // Another size mode drops a measurement begun: the next two presses are a new line.
    ClickAt(100, 100);
    dialog->cbSize->setCurrentIndex(2);
    ClickAt(10, 20);
    EXPECT_EQ(data.ModelLength, 9);
    ClickAt(10, 60);
    EXPECT_EQ(data.ModelLength, 40);
    // The measured length lets the Model Size run go.
    dialog->ImageEdit->setValue(2.54);
    Click(dialog->sbSimulation);
    EXPECT_TRUE(Messages().requests.empty()) << Messages().requests.front().text.toStdString();

    // A grid step takes the presses back: two presses define a grid.
    BoxGrid(tool, {40, 40}, {240, 140});
    EXPECT_EQ(data.GridCount, grids + 1);
    EXPECT_EQ(data.ModelLength, 40);
}

// The file view's styles: the report lists name, size and date in columns
// with the file kind's icon, the small view the same icon, and a row of the
// report double-clicked adds its file as a fabric.
TEST_F(Fabric3D, TheReportViewListsTheFilesInColumnsWithTheirKindIcon) {
    const QString folder = Scratch("fabrics");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"a.png", "b.png"}) {
        QImage image(40, 30, QImage::Format_RGB888);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QDir(folder).filePath(name)));
    }
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    auto* dialog = FabricItem(tool);
    ASSERT_NE(dialog, nullptr);
    dialog->SetFolder(folder);
    dialog->FilterComboBox->setCurrentIndex(5);
    ASSERT_EQ(dialog->lvView->count(), 2);

    Click(dialog->sbReport);
    ASSERT_TRUE(dialog->lvReport->isVisible());
    EXPECT_FALSE(dialog->lvView->isVisible());
    ASSERT_EQ(dialog->lvReport->columnCount(), 3);
    ASSERT_EQ(dialog->lvReport->topLevelItemCount(), 2);
    const QFileInfo b(QDir(folder).filePath("b.png"));
    QTreeWidgetItem* row = dialog->lvReport->topLevelItem(1);
    EXPECT_EQ(row->text(0), "b.png");
    EXPECT_EQ(row->text(1), FabricFileSizeText(b.size()));
    EXPECT_EQ(row->text(2), FileDateText(b.lastModified().toLocalTime()));
    const QImage pngIcon = ProgramIcon("file-png").pixmap(16, 16).toImage();
    ASSERT_FALSE(pngIcon.isNull());
    EXPECT_EQ(row->icon(0).pixmap(16, 16).toImage(), pngIcon);
    EXPECT_EQ(dialog->lvReport->columnWidth(1), 50);

    Click(dialog->sbSmall);
    ASSERT_TRUE(dialog->lvView->isVisible());
    EXPECT_EQ(dialog->lvView->item(0)->icon().pixmap(16, 16).toImage(), pngIcon);
    EXPECT_EQ(dialog->lvView->item(0)->text(), "a.png");

    Click(dialog->sbReport);
    row = dialog->lvReport->topLevelItem(1);
    const QRect rect = dialog->lvReport->visualItemRect(row);
    QTest::mouseClick(dialog->lvReport->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(dialog->lvReport->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    TData3D& data = *ActiveDesign()->Data3D;
    ASSERT_TRUE(WaitUntil([&] { return data.FabricList.size() == 1u; }, "the report's file added"));
    EXPECT_EQ(data.FabricList[0]->Width, 40);
}

} // namespace
