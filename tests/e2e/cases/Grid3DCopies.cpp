// The Copy item of the 3D grid-mapping tool: a copy area boxed on the
// garment picture, a sheet of copies made of it, a count that does not fit
// named as the canvas it needs, one copy mapped with a fabric, one removed,
// the sheet kept by a saved .t3d and every copy removed again.
#include "Grid3DCase.h"

#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/core/Data3D.h"

#include <QColor>
#include <QImage>
#include <QToolButton>
#include <QSpinBox>

namespace {

class Grid3DCopies : public e2e::TGrid3DCase {
protected:
    // The design's colours over a rectangle, row by row.
    std::vector<std::uint32_t> Area(QPoint at, QPoint size) const {
        std::vector<std::uint32_t> colours;
        for (int y = 0; y < size.y(); y += 3)
            for (int x = 0; x < size.x(); x += 3) colours.push_back(DesignColour(at.x() + x, at.y() + y));
        return colours;
    }
    // Pixels of the rectangle (at, size) of the design that differ by more than
    // the colour form's rounding from those of the picture at `from` as it was.
    int Differing(QPoint at, QPoint size, QPoint from) const {
        int count = 0;
        for (int y = 0; y < size.y(); ++y)
            for (int x = 0; x < size.x(); ++x) {
                const QColor a = QColor::fromRgb(QRgb(DesignColour(at.x() + x, at.y() + y)));
                const QColor b = QColor::fromRgb(QRgb(original_[std::size_t((from.y() + y) * 320 + from.x() + x)]));
                if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 6) ++count;
            }
        return count;
    }
    void KeepOriginal() {
        original_.clear();
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) original_.push_back(DesignColour(x, y));
    }
    std::vector<std::uint32_t> original_;
};

TEST_F(Grid3DCopies, ASheetOfCopiesIsMadeMappedThinnedSavedAndRemoved) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    TMainImageForm* design = ActiveDesign();
    const QPoint area(140, 100);
    const std::vector<std::uint32_t> picture = Area(QPoint(20, 20), area);
    KeepOriginal();
    // A grid inside the copy area: a box from (40, 40) to (140, 100).
    BoxGrid(tool, {40, 40}, {140, 100});
    TData3D& data = *design->Data3D;
    ASSERT_EQ(data.GridCount, 1);

    // Win: the copy area is a box dragged from its top-left corner.
    Click(tool->sbMCopy);
    ClickChild(tool, "sbCopyWindow");
    ClickAt(20, 20);
    ClickAt(159, 119);
    ASSERT_TRUE(data.CopyAreaSet);
    EXPECT_EQ(data.CopyOrigin, QPoint(20, 20));
    EXPECT_EQ(data.CopyAreaSize, area);

    // Four copies do not fit 2 x 2 areas of a 320 x 240 picture: the canvas they need is named.
    auto* count = Child<QSpinBox>(tool, "seCount");
    ASSERT_NE(count, nullptr);
    count->setValue(4);
    ClickChild(tool, "sbNormal");
    ASSERT_EQ(Messages().requests.size(), 1u);
    // 3 x 2 areas of 140 x 100 at 100 dpi, in the window's unit (centimetres).
    EXPECT_EQ(Messages().requests[0].text, "10.67 x 5.08 Cm  The canvas must be at least this size for the copies.");
    EXPECT_EQ(data.CopyCount, 0);

    // Three copies do: home area at (0, 0), copies at (140, 0), (0, 100), (140, 100).
    count->setValue(3);
    ClickChild(tool, "sbNormal");
    ASSERT_EQ(data.CopyCount, 4);
    EXPECT_EQ(data.CopyPositions, (std::vector<QPoint>{{0, 0}, {140, 0}, {0, 100}, {140, 100}}));
    for (const QPoint at : data.CopyPositions) EXPECT_EQ(Area(at, area), picture) << at.x() << "," << at.y();
    const std::uint32_t background = DesignColour(300, 230);
    EXPECT_EQ(DesignColour(285, 10), background);
    EXPECT_TRUE(design->IsModified());

    // A fabric mapped onto copy 2, picked with a right press: only that copy changes.
    QImage fabric(30, 20, QImage::Format_RGB888);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) fabric.setPixelColor(x, y, QColor::fromHsl((x * 12) % 360, 255, 128));
    const QString fabricPath = Scratch("fabric.png");
    ASSERT_TRUE(fabric.save(fabricPath));
    TFabric3DForm* dialog = AddFabric(tool, fabricPath);
    ASSERT_NE(dialog, nullptr);
    // Select down, a Shift press on copy 2 picks it for the run.
    ASSERT_TRUE(dialog->sbSelect->isEnabled());
    Click(dialog->sbSelect);
    ClickAt(30, 150, Qt::LeftButton, Qt::ShiftModifier);
    Click(dialog->sbSimulation);
    // The grid (20..120, 20..80 in the area) lands at (20, 120) in copy 2: its cells take the
    // fabric's hues, outside them the copy keeps the picture (within the colour form's rounding).
    ASSERT_TRUE(WaitUntil([&] { return Differing(QPoint(20, 120), QPoint(40, 40), QPoint(20, 20)) > 150; },
                          "the mapped copy"));
    EXPECT_EQ(Differing(QPoint(0, 100), QPoint(130, 10), QPoint(20, 20)), 0) << "above the grid";
    EXPECT_EQ(Area(QPoint(0, 0), area), picture);
    EXPECT_EQ(Area(QPoint(140, 0), area), picture);
    EXPECT_EQ(Area(QPoint(140, 100), area), picture);
    const std::vector<std::uint32_t> mapped = Area(QPoint(0, 100), area);

    // D S: removing copy 1 moves copies 2 and 3 forward; the last place shows the background.
    Click(tool->sbMCopy);
    ClickChild(tool, "sbDeleteSelection");
    ClickAt(10, 10);  // the home area is no copy: the step waits
    EXPECT_EQ(data.CopyCount, 4);
    ClickAt(200, 50);
    ASSERT_EQ(data.CopyCount, 3);
    EXPECT_EQ(Area(QPoint(140, 0), area), mapped);
    EXPECT_EQ(Area(QPoint(0, 100), area), picture);
    EXPECT_EQ(DesignColour(200, 150), background);
    EXPECT_EQ(DesignColour(279, 199), background);

    // Selec: copy 2 refreshed from the home area.
    ClickChild(tool, "sbSelection");
    ClickAt(150, 10);
    EXPECT_EQ(Area(QPoint(140, 0), area), picture);

    // The sheet is kept by the .t3d file: its copies come back with their images.
    const QString path = Scratch("sheet.t3d");
    WithModal([&] { ClickChild(tool, "sbMFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, path, true); });
    ASSERT_TRUE(WaitForFile(path));
    const std::vector<std::uint32_t> sheet = Area(QPoint(0, 0), QPoint(320, 240));
    WithModal([this] { Menu({"File", "Open"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != design; }, "the .t3d file's window"));
    TMainImageForm* opened = ActiveDesign();
    ASSERT_TRUE(opened->Data3D);
    EXPECT_EQ(Area(QPoint(0, 0), QPoint(320, 240)), sheet);
    EXPECT_EQ(opened->Data3D->CopyCount, 3);
    EXPECT_EQ(opened->Data3D->CopyPositions, (std::vector<QPoint>{{0, 0}, {140, 0}, {0, 100}}));
    ASSERT_TRUE(opened->Data3D->CopyImage);
    EXPECT_EQ(opened->Data3D->CopyImage->Width, 140);

    // D on the opened design: every copy goes and the whole picture is mapped again.
    // Opening the file started the tool afresh on it.
    ASSERT_TRUE(WaitForTool(26));
    tool = static_cast<TMenu3DForm*>(WaitForShown("Menu3DForm"));
    ASSERT_NE(tool, nullptr);
    Click(tool->sbMCopy);
    ClickChild(tool, "sbDeleteAll");
    EXPECT_EQ(opened->Data3D->CopyCount, 0);
    EXPECT_FALSE(opened->Data3D->CopyImage);
    ASSERT_TRUE(WaitUntil([&] { return Differing(QPoint(40, 40), QPoint(100, 60), QPoint(40, 40)) > 3000; },
                          "the grid mapped on the whole picture"));
    EXPECT_EQ(Differing(QPoint(150, 110), QPoint(170, 130), QPoint(150, 110)), 0) << "the picture is back where the sheet was";
}

// Auto: fifteen copies shrunk, keeping the area's proportions, until all fit.
TEST_F(Grid3DCopies, AutoShrinksTheCopiesUntilTheCountFits) {
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    TMainImageForm* design = ActiveDesign();
    Click(tool->sbMCopy);
    auto* count = Child<QSpinBox>(tool, "seCount");
    ASSERT_NE(count, nullptr);
    count->setValue(16);
    EXPECT_EQ(count->value(), 15);
    // Without a copy area the whole picture is copied.
    ClickChild(tool, "sbAuto");
    TData3D& data = *design->Data3D;
    ASSERT_EQ(data.CopyCount, 16);
    EXPECT_EQ(data.CopyAreaSize, QPoint(320, 240));
    EXPECT_EQ(data.CopySize, QPoint(80, 60));  // 4 x 4 copies of a quarter
    EXPECT_EQ(data.CopyPositions[15], QPoint(240, 180));
    // Copy 5 shows the picture at a quarter: its pixel (10, 10) is picture pixel (40, 40) before the sheet.
    EXPECT_EQ(data.CopyPositions[5], QPoint(80, 60));
    EXPECT_TRUE(data.CopyImage);
}

} // namespace
