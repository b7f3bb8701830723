// The vector tool window in the running program: started from the palette
// and from its hot key on an opened design, it draws a line, a curve by its
// points, a rectangle and an ellipse with the width and colour chosen in its
// panels; the saved design keeps them as its vector block, and rasterised
// they are pixels of the saved design.
#include "CanvasCase.h"
#include "VectorDesign.h"

#include "app/MainMenuForm.h"
#include "image/window/MainImageForm.h"
#include "image/UnionBitmap.h"
#include "image/window/core/DesignReader.h"
#include "colour/core/Palette.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ToolNumbers.h"
#include "platform/File.h"
#include "vector/VectorServices.h"
#include "vector/core/VecBlock.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

namespace {

using e2edesign::PatternColour;
using e2edesign::TFixture;

class VectorWindow : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    TVecDataList ReadObjects(const QString& path) { return ReadDesignObjects(path); }
    // The anchors of a path (every third point).
    static std::vector<QPoint> Anchors(const TVecData& o) {
        std::vector<QPoint> a;
        for (std::size_t i = 0; i < o.Points.size(); i += 3) a.emplace_back(int(o.Points[i].x), int(o.Points[i].y));
        return a;
    }
};

TEST_F(VectorWindow, StartedFromThePaletteAndItsKeyItDrawsLinesCurvesAndShapes) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);

    // A line of two segments in the panel's width, ended by choosing Line again.
    auto* width = qobject_cast<QComboBox*>(Child(form, "PenComboBox"));
    ASSERT_NE(width, nullptr);
    Click(width);
    KeyTo(width, Qt::Key_A, Qt::ControlModifier);
    Type(width, "6");
    ClickAt(20, 30);
    Move(100, 30);
    ClickAt(150, 30);
    ClickAt(150, 80);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Anchors(*Objects()[0]), (std::vector<QPoint>{{20, 30}, {150, 30}, {150, 80}}));
    EXPECT_EQ(Objects()[0]->PenWidth, 6.0);

    // Ended and started again from the hot key: the window comes back on Line.
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitUntil([&] { return Palette().CurrentTool() != toolVector; }, "the vector tool ended"));
    EXPECT_TRUE(QFileInfo::exists(QDir(SettingsDir).filePath("VectorArrowLine.ini"))) << "the arrow settings kept";
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitForTool(toolVector));
    form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);

    // Another colour from the palette window: a curve by its start, its end
    // and the press that bends it.
    ChooseInPaletteGrid(3);
    const std::uint32_t ink = ActiveDesign()->ForegroundColorRef();
    ClickChild(form, "sbCurve");
    ClickAt(20, 200);
    ClickAt(120, 200);
    Move(80, 230);
    ClickAt(80, 230);
    ClickChild(form, "sbCurve");
    ASSERT_EQ(Objects().size(), 2u);
    const TVecData& curve = *Objects()[1];
    EXPECT_EQ(curve.Count, 1);
    EXPECT_EQ(curve.PenColor, ink);
    EXPECT_EQ(Anchors(curve), (std::vector<QPoint>{{20, 200}, {120, 200}}));

    // A rectangle by two corners (the second above and left of the first)
    // and an ellipse about its centre.
    ClickChild(form, "sbRect");
    ClickAt(260, 140);
    Move(220, 110);
    ClickAt(200, 100);
    ClickChild(form, "sbEllipse");
    ClickAt(80, 130);
    Move(100, 140);
    ClickAt(110, 145);
    ASSERT_EQ(Objects().size(), 4u);
    EXPECT_EQ(Objects()[2]->Bounds, (TVecRect{200, 100, 260, 140}));
    EXPECT_TRUE(Objects()[2]->Closed);
    EXPECT_EQ(Objects()[3]->Bounds, (TVecRect{50, 115, 110, 145}));
    Shot(form, "vector-window");
    Shot(ActiveDesign(), "vector-window-design");

    // Saved: the vector block holds the four paths as drawn.
    const QString saved = Scratch("work/drawn.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadObjects(saved);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(Anchors(*back[0]), (std::vector<QPoint>{{20, 30}, {150, 30}, {150, 80}}));
    EXPECT_EQ(back[0]->PenWidth, 6.0);
    EXPECT_EQ(back[1]->PenColor, ink);
    EXPECT_EQ(back[2]->Bounds, (TVecRect{200, 100, 260, 140}));
    EXPECT_EQ(back[3]->Kind, 1);

    // Rasterised without smoothing: the objects are pixels of the design.
    Messages().answers = {platform::mrNo};
    Menu({"File", "FRasterizeItem"});
    ASSERT_TRUE(WaitUntil([&] { return Objects().empty(); }, "the objects burnt in"));
    const QString burnt = Scratch("work/burnt.tfc");
    SaveAs(burnt);
    const auto pixels = ReadDesign(burnt);
    const std::uint32_t line = pixels.Colour(80, 30);
    EXPECT_NE(line, PatternColour(80, 30));
    EXPECT_EQ(pixels.Colour(80, 28), line) << "the line is 6 pixels wide";
    EXPECT_EQ(pixels.Colour(80, 40), PatternColour(80, 40));
    EXPECT_EQ(pixels.Colour(230, 100), ink) << "the rectangle's top side";
    EXPECT_EQ(pixels.Colour(230, 120), PatternColour(230, 120)) << "the rectangle is not filled";
    EXPECT_EQ(pixels.Colour(110, 130), ink) << "the ellipse's right end";
    EXPECT_EQ(pixels.Colour(20, 200), ink) << "the curve's start";
}

// The keys of the window: digits choose the tools of the drawing group,
// Shift held turns the rectangle into the square, Z keeps a line to the
// horizontal, X ends the line so that the next press starts another.
TEST_F(VectorWindow, KeysChooseToolsHoldShapesAndEndLines) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    const auto down = [&](const char* button) { return Child<QToolButton>(form, button)->isChecked(); };

    Key(Qt::Key_4);
    EXPECT_TRUE(down("sbRect"));
    KeyDown(Qt::Key_Shift, Qt::ShiftModifier);
    ClickAt(20, 20, Qt::LeftButton, Qt::ShiftModifier);
    ClickAt(80, 50, Qt::LeftButton, Qt::ShiftModifier);
    KeyUp(Qt::Key_Shift);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects()[0]->Bounds, (TVecRect{20, 20, 50, 50})) << "Shift held draws the square";
    ClickAt(100, 20);
    ClickAt(160, 50);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Objects()[1]->Bounds, (TVecRect{100, 20, 160, 50})) << "Shift let go: the rectangle again";

    Key(Qt::Key_1);
    EXPECT_TRUE(down("sbLine"));
    KeyDown(Qt::Key_Z);
    ClickAt(20, 100);
    ClickAt(120, 112);
    KeyUp(Qt::Key_Z);
    ClickAt(150, 150);
    Key(Qt::Key_X);
    ClickAt(200, 200);
    ClickAt(250, 200);
    ASSERT_EQ(Objects().size(), 4u);
    EXPECT_EQ(Anchors(*Objects()[2]), (std::vector<QPoint>{{20, 100}, {120, 100}, {150, 150}}));
    EXPECT_EQ(Anchors(*Objects()[3]), (std::vector<QPoint>{{200, 200}, {250, 200}})) << "X ended the line";

    // One undo from the undo panel takes back the whole last line.
    Key(Qt::Key_X);
    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    EXPECT_EQ(Objects().size(), 3u);
    ClickChild(form, "btRedo");
    EXPECT_EQ(Objects().size(), 4u);
}

} // namespace
