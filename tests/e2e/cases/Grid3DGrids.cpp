// The Define and Modify steps of the 3D grid-mapping tool worked on three
// grids: the one-grid Undo, Previous and Next round the grids, Delete, the
// current grid moved to another fabric group, deleted points brought back by
// Last and All, the two groups mapped with their own fabrics shaded by the
// picture, and a saved
// .t3d read back with its fabrics shown in the fabric dialog.
#include "Grid3DCase.h"

#include <QColor>
#include <algorithm>
#include <QComboBox>
#include <QSpinBox>
#include <QImage>
#include <QLabel>
#include <QToolButton>

namespace {

class Grid3DGrids : public e2e::TGrid3DCase {
protected:
    QString OneColour(const char* name, QColor colour) {
        QImage fabric(30, 20, QImage::Format_RGB888);
        fabric.fill(colour);
        const QString path = Scratch(name);
        EXPECT_TRUE(fabric.save(path));
        return path;
    }
    static int HueOf(std::uint32_t rgb) { return QColor::fromRgb(QRgb(rgb)).hslHue(); }
    static int LightnessOf(std::uint32_t rgb) { return QColor::fromRgb(QRgb(rgb)).lightness(); }
    static std::vector<int> List(const TData3D& data, int group) {
        const TGroupGrids& g = data.GroupGrids[std::size_t(group)];
        return std::vector<int>(g.Grid.begin(), g.Grid.begin() + g.Count);
    }
};

TEST_F(Grid3DGrids, GridsAreSteppedDeletedRegroupedRestoredAndMapped) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    TData3D& data = *ActiveDesign()->Data3D;
    // The one-grid Undo drops the grid from its group too: the next grid is listed once.
    BoxGrid(tool, {20, 20}, {100, 80});
    ASSERT_EQ(data.GridCount, 1);
    Click(tool->sbGridUndo);
    EXPECT_EQ(data.GridCount, 0);
    EXPECT_EQ(List(data, 0), std::vector<int>{});

    BoxGrid(tool, {20, 20}, {100, 80});
    BoxGrid(tool, {140, 20}, {220, 80});
    BoxGrid(tool, {40, 140}, {120, 200});
    ASSERT_EQ(data.GridCount, 3);
    EXPECT_EQ(List(data, 0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tool->lGINumber->text(), "3");
    EXPECT_EQ(tool->lGIWidth->text(), QStringLiteral("X : %1").arg(data.Grids[2].CellWidth));

    // Previous and Next go round the grids.
    Click(tool->sbGDPrevious);
    EXPECT_EQ(tool->CurrentGrid, 1);
    EXPECT_EQ(tool->lGINumber->text(), "2");
    Click(tool->sbGDNext);
    Click(tool->sbGDNext);
    EXPECT_EQ(tool->CurrentGrid, 0);
    EXPECT_EQ(tool->lGINumber->text(), "1");

    // Delete takes the first grid out; the others move down and so do their group entries.
    const int secondLeft = data.Grids[1].At(0, 0)->X;
    Click(tool->sbGDDelete);
    ASSERT_EQ(data.GridCount, 2);
    EXPECT_EQ(data.Grids[0].At(0, 0)->X, secondLeft);
    EXPECT_EQ(List(data, 0), (std::vector<int>{0, 1}));
    EXPECT_EQ(tool->CurrentGrid, 0);

    // The current grid's group box: the grid moves into group 2 and leaves group 1.
    ASSERT_TRUE(tool->cbGICGroup->isEnabled());
    EXPECT_EQ(tool->cbGICGroup->currentIndex(), 0);
    tool->cbGICGroup->setFocus();
    QTest::keyClick(tool->cbGICGroup, Qt::Key_Down);
    EXPECT_EQ(List(data, 0), (std::vector<int>{1}));
    EXPECT_EQ(List(data, 1), (std::vector<int>{0}));

    // Modify: a corner deleted and brought back by Last, two more by All.
    TGridData& grid = data.Grids[0];
    const QPoint corner(grid.At(0, 0)->X, grid.At(0, 0)->Y);
    const QPoint other(grid.At(grid.Columns - 1, 0)->X, grid.At(grid.Columns - 1, 0)->Y);
    Click(tool->sbGMDeletePoint);
    EXPECT_FALSE(tool->sbGMLast->isEnabled());
    ClickAt(corner.x(), corner.y());
    ASSERT_EQ(grid.At(0, 0)->State, csAbsent);
    ASSERT_TRUE(tool->sbGMLast->isEnabled());
    Click(tool->sbGMLast);
    EXPECT_EQ(grid.At(0, 0)->State, csNormal);
    Click(tool->sbGMDeletePoint);
    ClickAt(corner.x(), corner.y());
    ClickAt(other.x(), other.y());
    ASSERT_EQ(grid.At(grid.Columns - 1, 0)->State, csAbsent);
    ASSERT_TRUE(tool->sbGMAll->isEnabled());
    Click(tool->sbGMAll);
    EXPECT_EQ(grid.At(0, 0)->State, csNormal);
    EXPECT_EQ(grid.At(grid.Columns - 1, 0)->State, csNormal);
    EXPECT_FALSE(tool->sbGMAll->isEnabled());

    // Group 1 maps red, group 2 blue: each grid takes its group's fabric.
    TFabric3DForm* dialog = AddFabric(tool, OneColour("red.png", Qt::red));
    ASSERT_NE(dialog, nullptr);
    AddFabric(tool, OneColour("blue.png", Qt::blue));
    dialog->cbFabric[0]->setCurrentIndex(1);
    dialog->cbFabric[1]->setCurrentIndex(2);
    const std::uint32_t deleted = DesignColour(60, 50);
    // Two places of the red grid where the picture is lighter and darker.
    const QPoint light(115, 195), dark(45, 145);
    const int pictureLight = LightnessOf(DesignColour(light.x(), light.y()));
    const int pictureDark = LightnessOf(DesignColour(dark.x(), dark.y()));
    ASSERT_GT(pictureLight - pictureDark, 20) << pictureLight << " " << pictureDark;
    ASSERT_TRUE(dialog->sbSimulation->isEnabled());
    Click(dialog->sbSimulation);
    ASSERT_TRUE(WaitUntil([&] { return QColor::fromRgb(QRgb(DesignColour(180, 50))).hslSaturation() > 100; }, "the mapping"));
    EXPECT_NEAR(HueOf(DesignColour(180, 50)), 240, 3);
    const int red = HueOf(DesignColour(80, 170));
    EXPECT_TRUE(red <= 3 || red >= 357) << red;
    // The one-colour fabric is shaded by the picture: lighter where the picture is lighter,
    // the more so the larger the group's shadow (80 % by default, then 1 %).
    auto spread = [&] { return LightnessOf(DesignColour(light.x(), light.y())) - LightnessOf(DesignColour(dark.x(), dark.y())); };
    const int shaded = spread();
    EXPECT_GT(shaded, 10);
    dialog->eSmRatio[0]->setValue(1);
    EXPECT_DOUBLE_EQ(data.Groups[0].Shadow, 0.01);
    Click(dialog->sbSimulation);
    ASSERT_TRUE(WaitUntil([&] { return spread() < shaded - 5; }, "the flatter shading")) << shaded << " " << spread();
    // The deleted grid maps nothing: its place keeps the picture (within the colour form's rounding).
    const QColor before = QColor::fromRgb(QRgb(deleted)), after = QColor::fromRgb(QRgb(DesignColour(60, 50)));
    EXPECT_LE(std::abs(before.red() - after.red()) + std::abs(before.green() - after.green()) +
                  std::abs(before.blue() - after.blue()),
              3);

    // Saved and read back: the fabric dialog shows the groups' fabrics, not "None".
    const QString path = Scratch("grids.t3d");
    WithModal([&] { Click(tool->sbMFile); }, [&](QWidget* files) { AnswerFileManager(files, path, true); });
    ASSERT_TRUE(WaitForFile(path));
    TMainImageForm* design = ActiveDesign();
    tool = static_cast<TMenu3DForm*>(WaitForShown("Menu3DForm"));
    ASSERT_NE(tool, nullptr);
    WithModal([&] { Click(tool->sbMFile); }, [&](QWidget* files) { AnswerFileManager(files, path, false); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != design; }, "the .t3d file's window"));
    tool = static_cast<TMenu3DForm*>(WaitForShown("Menu3DForm"));
    ASSERT_NE(tool, nullptr);
    TFabric3DForm* read = FabricItem(tool);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->cbFabric[0]->currentIndex(), 1);
    EXPECT_EQ(read->cbFabric[1]->currentIndex(), 2);
    EXPECT_EQ(read->lvSelect->count(), 2);
}

// A fabric chosen before any grid: Simulation waits for a grid; four clicks
// of Create make two grids, and the Fabric item then maps through both.
TEST_F(Grid3DGrids, AFabricChosenFirstIsMappedOnceGridsAreMade) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    TData3D& data = *ActiveDesign()->Data3D;
    TFabric3DForm* dialog = AddFabric(tool, OneColour("red.png", Qt::red));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(data.Groups[0].Fabric, 1);
    EXPECT_FALSE(dialog->sbSimulation->isEnabled()) << "no grid to map through yet";
    EXPECT_FALSE(dialog->sbSelect->isEnabled()) << "Select picks copies, and there are none";

    CreateStep(tool);
    EXPECT_FALSE(dialog->isVisible()) << "the Grid item ends the Fabric item";
    for (QPoint p : {QPoint(20, 20), QPoint(100, 80), QPoint(140, 20), QPoint(220, 80)}) ClickAt(p.x(), p.y());
    ASSERT_EQ(data.GridCount, 2);
    dialog = FabricItem(tool);
    ASSERT_TRUE(dialog->sbSimulation->isEnabled());
    Click(dialog->sbSimulation);
    for (QPoint p : {QPoint(60, 50), QPoint(180, 50)}) {
        const int hue = HueOf(DesignColour(p.x(), p.y()));
        EXPECT_TRUE(hue <= 3 || hue >= 357) << p.x() << ": " << hue;
    }
}

// Four clicks round the garment, a side at a time, make one grid whose corners
// are the clicked points, in whichever order and direction they go round;
// two clicks on a diagonal still make a box.
TEST_F(Grid3DGrids, FourCornersClickedInTurnMakeAGridOnThem) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    TData3D& data = *ActiveDesign()->Data3D;
    const QPoint tl(20, 20), tr(100, 24), br(104, 90), bl(18, 86);
    const struct {
        const char* order;
        QPoint clicks[4];
    } orders[] = {{"clockwise", {tl, tr, br, bl}},
                  {"down first", {tl, bl, br, tr}},
                  {"crossing over", {tl, tr, bl, br}},
                  {"from the bottom right", {br, bl, tl, tr}}};
    int grids = 0;
    for (const auto& order : orders) {
        CreateStep(tool);
        for (int k = 0; k < 4; ++k) {
            if (k > 0)
                Move((order.clicks[k - 1].x() + order.clicks[k].x()) / 2, (order.clicks[k - 1].y() + order.clicks[k].y()) / 2);
            ClickAt(order.clicks[k].x(), order.clicks[k].y());
            ASSERT_EQ(data.GridCount, grids + (k == 3)) << order.order << ", click " << k + 1;
        }
        const TGridData& grid = data.Grids[std::size_t(grids++)];
        ASSERT_GE(grid.Columns, 2) << order.order;
        ASSERT_GE(grid.Rows, 2) << order.order;
        std::vector<QPoint> corners;
        for (const QPoint node : {QPoint(0, 0), QPoint(grid.Columns - 1, 0), QPoint(grid.Columns - 1, grid.Rows - 1),
                                  QPoint(0, grid.Rows - 1)})
            corners.push_back(QPoint(grid.At(node.x(), node.y())->X, grid.At(node.x(), node.y())->Y));
        std::vector<QPoint> clicked(std::begin(order.clicks), std::end(order.clicks));
        const auto byPlace = [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); };
        std::sort(corners.begin(), corners.end(), byPlace);
        std::sort(clicked.begin(), clicked.end(), byPlace);
        EXPECT_EQ(corners, clicked) << order.order;
        // The columns run across the garment: a row's ends are the left and right corners.
        EXPECT_GT(std::abs(grid.At(grid.Columns - 1, 0)->X - grid.At(0, 0)->X), 60) << order.order;
        // The last node lies across the garment from the first: the outline does not cross itself.
        const TCoordi* first = grid.At(0, 0);
        const TCoordi* last = grid.At(grid.Columns - 1, grid.Rows - 1);
        EXPECT_GT(std::abs(last->X - first->X), 60) << order.order;
        EXPECT_GT(std::abs(last->Y - first->Y), 50) << order.order;
        EXPECT_EQ(grid.At(grid.Columns / 2, grid.Rows / 2)->State, csNormal) << order.order;
    }
    // A press and a click on the diagonal: a box, after two clicks.
    BoxGrid(tool, {140, 20}, {220, 80});
    EXPECT_EQ(data.GridCount, grids + 1);
}

// Two clicks whose box can hold a grid make a box grid at the second click,
// however long and narrow the box: across, down, and ten to one. The next two
// clicks of the same Create step make the next box, not a grid on four corners.
TEST_F(Grid3DGrids, ALongBoxMakesABoxGridAndTheNextBoxAnother) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    TData3D& data = *ActiveDesign()->Data3D;
    const struct {
        const char* shape;
        QPoint from, to;
    } boxes[] = {{"five to one across", {20, 100}, {300, 156}},
                 {"four to one down", {40, 20}, {92, 230}},
                 {"ten to one across", {20, 180}, {300, 208}}};
    CreateStep(tool);
    int grids = 0;
    for (const auto& box : boxes) {
        ClickAt(box.from.x(), box.from.y());
        Move((box.from.x() + box.to.x()) / 2, (box.from.y() + box.to.y()) / 2);
        ClickAt(box.to.x(), box.to.y());
        ASSERT_EQ(data.GridCount, ++grids) << box.shape << ": no grid after the box's second click";
        // The nodes stand on the box's lattice from its first corner, none beyond the box.
        const TGridData& grid = data.Grids[std::size_t(grids - 1)];
        ASSERT_GE(grid.Columns, 2) << box.shape;
        ASSERT_GE(grid.Rows, 2) << box.shape;
        for (int r = 0; r < grid.Rows; ++r)
            for (int c = 0; c < grid.Columns; ++c) {
                const TCoordi& node = *grid.At(c, r);
                EXPECT_EQ(QPoint(node.X, node.Y), box.from + QPoint(c * grid.CellWidth, r * grid.CellHeight))
                    << box.shape << ", node " << c << ", " << r;
            }
        const TCoordi& last = *grid.At(grid.Columns - 1, grid.Rows - 1);
        EXPECT_LE(last.X, box.to.x()) << box.shape;
        EXPECT_LE(last.Y, box.to.y()) << box.shape;
    }
}

} // namespace
