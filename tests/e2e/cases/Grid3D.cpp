// The 3D grid-mapping tool started from the palette on an opened garment
// picture: a grid made from a box, one of its points dragged, a fabric
// mapped through it, the design saved as .t3d and opened again.
#include "Grid3DCase.h"

#include "foundation/core/ErrorLog.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/core/Data3D.h"

#include <QColor>
#include <QImage>
#include "foundation/NumEdit.h"

#include <QPointer>
#include <QToolButton>

namespace {

using e2e::HueOf;

class Grid3D : public e2e::TGrid3DCase {};

TEST_F(Grid3D, ABoxGridWithADraggedPointMapsAFabricThatASavedT3dKeeps) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    // A box of 201 x 101 with cells of about 20: 11 columns, 6 rows of 19 by 17.
    BoxGrid(tool, {40, 40}, {240, 140});
    ClickChild(tool, "sbGMMove");
    // Node (2, 1) at (78, 57) picked, dragged and dropped at (100, 80).
    ClickAt(79, 58);
    Move(90, 70);
    ClickAt(100, 80);
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design && design->Data3D);
    TData3D& data = *design->Data3D;
    ASSERT_EQ(data.GridCount, 1);
    EXPECT_EQ(data.Grids[0].Columns, 11);
    EXPECT_EQ(data.Grids[0].Rows, 6);
    EXPECT_EQ(QPoint(data.Grids[0].At(2, 1)->X, data.Grids[0].At(2, 1)->Y), QPoint(100, 80));

    // A fabric whose hue follows its column, at full saturation and mid lightness.
    QImage fabric(60, 40, QImage::Format_RGB888);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) fabric.setPixelColor(x, y, QColor::fromHsl((x * 6) % 360, 255, 128));
    const QString fabricPath = Scratch("fabric.png");
    ASSERT_TRUE(fabric.save(fabricPath));
    TFabric3DForm* dialog = AddFabric(tool, fabricPath);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(data.FabricList.size(), 1u);
    const std::uint32_t outside = DesignColour(20, 20);
    Click(dialog->sbSimulation);
    ASSERT_TRUE(WaitUntil([&] { return design->IsModified() && DesignColour(159, 95) != 0; }, "the mapped fabric"));
    // Cell (6, 3) is not deformed: (159, 95) takes fabric pixel (6 * 19 + 5, 3 * 17 + 4) mod its size;
    // the shading moves lightness only, so the hue is the fabric's.
    const int expectedHue = (((6 * 19 + 5) % 60) * 6) % 360;
    EXPECT_NEAR(HueOf(DesignColour(159, 95)), expectedHue, 3);
    EXPECT_EQ(DesignColour(20, 20), outside);  // outside the grid the picture stays

    const QString path = Scratch("garment.t3d");
    ASSERT_TRUE(WaitForTool(26));
    // The File item's file manager saves the design with its mapping data under
    // the typed name, which gets its extension; read there, it opens a new window.
    WithModal([&] { ClickChild(tool, "sbMFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, path, true); });
    ASSERT_TRUE(WaitForFile(path));
    ASSERT_TRUE(QFileInfo::exists(path));
    std::vector<std::uint32_t> mapped;
    for (int y = 0; y < 240; y += 3)
        for (int x = 0; x < 320; x += 3) mapped.push_back(DesignColour(x, y));

    tool = static_cast<TMenu3DForm*>(WaitForShown("Menu3DForm"));
    ASSERT_NE(tool, nullptr);
    WithModal([&] { ClickChild(tool, "sbMFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, path, false); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != design; }, "the .t3d file's window"));
    TMainImageForm* opened = ActiveDesign();
    ASSERT_TRUE(opened->Data3D);
    // Ctrl+S writes it again under its own name with its mapping data, asking nothing.
    Messages().requests.clear();
    Messages().answers = {platform::mrNo};
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Messages().requests.empty()) << qPrintable(Messages().requests.front().text);
    EXPECT_EQ(opened->FileName, QStringLiteral("garment.t3d"));
    std::vector<std::uint32_t> reopened;
    for (int y = 0; y < 240; y += 3)
        for (int x = 0; x < 320; x += 3) reopened.push_back(DesignColour(x, y));
    EXPECT_EQ(reopened, mapped);
    TData3D& read = *opened->Data3D;
    ASSERT_TRUE(read.Lock());
    ASSERT_EQ(read.GridCount, 1);
    EXPECT_EQ(QPoint(read.Grids[0].At(2, 1)->X, read.Grids[0].At(2, 1)->Y), QPoint(100, 80));
    EXPECT_EQ(QPoint(read.Grids[0].At(10, 5)->X, read.Grids[0].At(10, 5)->Y), QPoint(230, 125));
    EXPECT_EQ(read.FabricList.size(), 1u);
    EXPECT_EQ(read.Groups[0].Fabric, 1);
    ASSERT_TRUE(read.BaseImage);
    EXPECT_EQ(read.BaseImage->Width, 320);
}

// While a size is typed, only the values from 10 to 100 on the way are
// taken: "150" typed without Return leaves cells of 15, which the next grid
// gets, and a lone "5" leaves the size as it was.
TEST_F(Grid3D, ACellSizeTypedBeyondItsRangeIsNotTaken) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    CreateStep(tool);
    const auto typeWidth = [&](const char* digits) {
        tool->eGIMWidth->setFocus();
        tool->eGIMWidth->selectAll();
        QTest::keyClicks(tool->eGIMWidth, digits);
    };
    typeWidth("150");
    EXPECT_EQ(tool->NewGridSize.x(), 15);
    typeWidth("5");
    EXPECT_EQ(tool->NewGridSize.x(), 15);
    // 91 pixels wide in cells of about 15: (91 - 1) / 15 + 1 = 7 columns.
    ClickAt(20, 20);
    ClickAt(110, 80);
    TData3D& data = *ActiveDesign()->Data3D;
    ASSERT_EQ(data.GridCount, 1);
    EXPECT_EQ(data.Grids[0].Columns, 7);
}

// Grid editing from the window's buttons and the canvas: cells of 30 typed
// into the size boxes, a corner deleted, lines inserted, a turned copy placed
// by the angle edit, a translated copy from the Function step, and the grid
// undo taking the copy back and giving it again.
TEST_F(Grid3D, EditingCommandsAndTheGridUndo) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    CreateStep(tool);
    // Cells of 30 typed into the size edits, each taken by Return.
    for (TNumEdit* edit : {tool->eGIMWidth, tool->eGIMHeight}) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "30");
        KeyTo(edit, Qt::Key_Return);
    }
    EXPECT_EQ(tool->NewGridSize, QPoint(30, 30));
    // The buttons' hints come from the window's string table.
    EXPECT_FALSE(tool->sbGMLast->toolTip().isEmpty());
    QWidget* undo = Child(tool, "sbGridUndo");
    EXPECT_FALSE(undo->isEnabled());
    // 91 x 61 in cells of about 30: (91 - 1) / 30 + 1 = 4 columns of (90 / 4) + 1 = 23 pixels.
    ClickAt(20, 20);
    ClickAt(110, 80);
    TData3D& data = *ActiveDesign()->Data3D;
    ASSERT_EQ(data.GridCount, 1);
    EXPECT_EQ(data.Grids[0].Columns, 4);
    EXPECT_EQ(data.Grids[0].CellWidth, 23);
    EXPECT_TRUE(undo->isEnabled());

    // A bigger grid whose cells allow lines to be inserted: 121 x 121 in cells of 30 -> 5 x 5 of 25.
    ClickAt(150, 20);
    ClickAt(270, 140);
    ASSERT_EQ(data.GridCount, 2);
    EXPECT_EQ(data.Grids[1].CellWidth, 25);
    QWidget* insert = Child(tool, "sbGFInsert");
    ASSERT_TRUE(insert->isEnabled());
    Click(insert);
    EXPECT_EQ(data.Grids[1].Columns, 9);
    EXPECT_EQ(data.Grids[1].CellWidth, 12);
    EXPECT_FALSE(insert->isEnabled());
    // The corner node (0, 0) of grid 2 deleted: a border node goes.
    ClickChild(tool, "sbGMDeletePoint");
    ClickAt(150, 20);
    EXPECT_EQ(data.Grids[1].At(0, 0)->State, csAbsent);
    EXPECT_EQ(data.Grids[1].At(1, 1)->State, csNormal);

    // Rotate: the angle typed (0 degrees) arms the move, a press places a copy centred there.
    ClickChild(tool, "sbRotate");
    TNumEdit* angle = tool->edAngle;
    ASSERT_TRUE(angle->isVisible() && angle->isEnabled());
    angle->setFocus();
    angle->selectAll();
    QTest::keyClicks(angle, "0");
    KeyTo(angle, Qt::Key_Return);
    Move(60, 180);
    ClickAt(60, 190);
    ASSERT_EQ(data.GridCount, 3);
    EXPECT_EQ(data.Grids[2].Columns, 9);
    // The centre is the mean of the border rows and columns, (199, 79) here, and it lands on the press.
    const QPoint centre(data.Grids[2].At(4, 4)->X, data.Grids[2].At(4, 4)->Y);
    EXPECT_EQ(centre, QPoint(60 + 200 - 199, 190 + 80 - 79));

    // Function, Normal: a box from its top-left corner places a translated copy of grid 3 there.
    ClickChild(tool, "sbGFNormal");
    ClickAt(200, 160);
    ClickAt(230, 200);
    ASSERT_EQ(data.GridCount, 4);
    // Node (0, 0) is absent (copied from grid 2): the present nodes' box starts at column 0 and row 0.
    EXPECT_EQ(data.Grids[3].At(0, 1)->X, 200);
    EXPECT_EQ(data.Grids[3].At(1, 0)->Y, 160);
    EXPECT_EQ(data.GroupGrids[0].Count, 4);

    // Undo grid takes the copy back and is spent; the main panel's Undo exchanges
    // the snapshot again and gives the copy back.
    Click(undo);
    EXPECT_EQ(data.GridCount, 3);
    EXPECT_EQ(data.GroupGrids[0].Count, 3);
    EXPECT_FALSE(undo->isEnabled());
    Click(tool->sbGUndo);
    EXPECT_EQ(data.GridCount, 4);
}

} // namespace

namespace {

// A .t3d that cannot be read, opened from the 3D tool's file manager, is told
// as File > Open tells it: the reader's message with the file's path, not a
// bare code text.
TEST_F(Grid3D, AFailedT3dReadFromTheFileManagerNamesTheFile) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    const QString path = Scratch("broken.t3d");
    ASSERT_TRUE(testsupport::WriteAll(path, QByteArray(600, 'x')));
    const std::size_t before = Messages().requests.size();
    TMainImageForm* const design = ActiveDesign();
    const QPointer<TMenu3DForm> open(tool);
    WithModal([&] { ClickChild(tool, "sbMFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, path, false); });
    ASSERT_TRUE(WaitUntil([&] { return Messages().requests.size() > before; }, "the read failure said"));
    const QString said = Messages().requests.back().text;
    EXPECT_TRUE(said.startsWith(GetErrorMessage(0x40000101))) << qPrintable(said);
    EXPECT_TRUE(said.contains(path)) << qPrintable(said) << ": the file is not named";
    // The design before stays current, with the tool that asked for the file.
    EXPECT_EQ(ActiveDesign(), design);
    EXPECT_TRUE(open && open->isVisible()) << "the failed read ended the 3D tool";
}

} // namespace
