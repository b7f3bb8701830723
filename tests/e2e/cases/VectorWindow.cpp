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
#include "vector/core/files/VecBlock.h"

#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

using e2edesign::PatternColour;
using e2edesign::TFixture;

class VectorWindow : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    TVecDataList ReadObjects(const QString& path) { return ReadSavedObjects(path); }
    // The anchors of a path (every third point).
    static std::vector<QPoint> Anchors(const TVecData& o) {
        std::vector<QPoint> a;
        for (std::size_t i = 0; i < o.Points.size(); i += 3) a.emplace_back(int(o.Points[i].x), int(o.Points[i].y));
        return a;
    }
};

TEST_F(VectorWindow, StartedFromThePaletteAndItsKeyItDrawsLinesCurvesAndShapes) {
    QWidget* form = StartVectorTool();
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

// The object tools: a click selects the rectangle, a drag on it moves it,
// a typed angle turns it, the colour panel gives it the palette's colour;
// the saved vector block holds it so.
TEST_F(VectorWindow, ObjectsSelectedMovedTurnedAndRecoloured) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbRect");
    ClickAt(200, 100);
    ClickAt(260, 140);
    ClickChild(form, "sbLine");
    ClickAt(20, 20);
    ClickAt(60, 20);
    Key(Qt::Key_X);
    ASSERT_EQ(Objects().size(), 2u);

    ClickChild(form, "sbObjectEdit");
    ClickAt(200, 120);
    EXPECT_TRUE(Objects()[0]->Selected);
    EXPECT_FALSE(Objects()[1]->Selected);
    EXPECT_TRUE(Child(form, "sbRotation")->isEnabled()) << "the selection's tools";
    Drag({230, 100}, {240, 110});
    EXPECT_EQ(Objects()[0]->Bounds, (TVecRect{210, 110, 270, 150})) << "moved with the drag";

    ClickChild(form, "sbRotation");
    auto* angle = Child<QLineEdit>(form, "eAngle");
    ASSERT_NE(angle, nullptr);
    angle->setText("90");
    ClickChild(form, "btRotationRun");
    const TVecRect turned = Objects()[0]->Bounds;
    EXPECT_EQ(turned.right - turned.left, 40);
    EXPECT_EQ(turned.bottom - turned.top, 60);
    EXPECT_EQ((turned.left + turned.right) / 2, 240) << "turned about its centre";

    ChooseInPaletteGrid(5);
    const std::uint32_t ink = ActiveDesign()->ForegroundColorRef();
    ClickChild(form, "sbColor");
    ClickChild(form, "btColorChange");
    EXPECT_EQ(Objects()[0]->PenColor, ink);
    EXPECT_NE(Objects()[1]->PenColor, ink);

    const QString saved = Scratch("work/edited.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadObjects(saved);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->Bounds, turned);
    EXPECT_EQ(back[0]->PenColor, ink);
}

// An angle typed with a comma, as under a comma locale, is the same number:
// 90,0 turns the rectangle a quarter (it was no number, and nothing turned).
TEST_F(VectorWindow, AnAngleTypedWithACommaTurnsTheSelection) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbRect");
    ClickAt(200, 100);
    ClickAt(260, 140);
    ClickChild(form, "sbObjectEdit");
    ClickAt(200, 120);
    ASSERT_TRUE(Objects()[0]->Selected);
    ClickChild(form, "sbRotation");
    auto* angle = Child<QLineEdit>(form, "eAngle");
    ASSERT_NE(angle, nullptr);
    Click(angle);
    KeyTo(angle, Qt::Key_A, Qt::ControlModifier);
    Type(angle, "90,0");
    ClickChild(form, "btRotationRun");
    const TVecRect turned = Objects()[0]->Bounds;
    EXPECT_EQ(turned.right - turned.left, 40);
    EXPECT_EQ(turned.bottom - turned.top, 60);
}

// The keys and the design's pop-up on a selection: arrows move it (five
// pixels with Shift), copy and paste through the clipboard add a copy,
// Delete takes the selection away.
TEST_F(VectorWindow, ArrowsPopupClipboardAndDelete) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbRect");
    ClickAt(100, 100);
    ClickAt(140, 130);
    ClickChild(form, "sbObjectEdit");
    ClickAt(100, 115);
    ASSERT_TRUE(Objects()[0]->Selected);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Objects()[0]->Bounds, (TVecRect{101, 105, 141, 135}));

    PalettePopup({"PopupCopy"}, QPoint(20, 220));
    PalettePopup({"PopupPaste"}, QPoint(20, 220));
    ASSERT_EQ(Objects().size(), 2u) << "the copy pasted";
    EXPECT_EQ(Objects()[1]->Bounds.right - Objects()[1]->Bounds.left, 40);

    ClickAt(1, 1);  // nothing there: the selection is let go
    ClickAt(101, 120);
    Key(Qt::Key_Delete);
    ASSERT_EQ(Objects().size(), 1u);
}

// The numeric entry of the draw panel at the design's 100 dpi in
// centimetres: a line of a typed 2.54 cm (100 pixels) along the pointer, an
// ellipse of 2.54 x 1.27 cm about one press; while a line is drawn the
// boxes show its length and angle.
TEST_F(VectorWindow, TypedLengthsAndSizes) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    auto* length = Child<QLineEdit>(form, "eData1");
    auto* second = Child<QLineEdit>(form, "eData2");
    ASSERT_TRUE(length && second);
    const auto type = [&](QLineEdit* box, const char* value) {
        Click(box);
        KeyTo(box, Qt::Key_A, Qt::ControlModifier);
        Type(box, value);
        KeyTo(box, Qt::Key_Return);
    };

    ClickAt(30, 50);
    Move(30, 80);
    EXPECT_EQ(length->text(), "0.76") << "30 pixels shown in centimetres";
    EXPECT_EQ(second->text(), "90.00") << "straight down";
    type(length, "2.54");
    ClickAt(280, 50);
    Key(Qt::Key_X);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Anchors(*Objects()[0]), (std::vector<QPoint>{{30, 50}, {130, 50}}));

    ClickChild(form, "sbEllipse");
    type(length, "2.54");
    type(second, "1.27");
    ClickAt(200, 150);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Objects()[1]->Bounds, (TVecRect{150, 125, 250, 175}));
}

// A typed size shows its shape at the pointer before any press: the
// rectangle of 100 x 50 pixels follows the mouse, centred on it, and the
// press puts it down there; a key typed into the size lets it go.
TEST_F(VectorWindow, ATypedSizeShowsItsShapeAtThePointer) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    auto* width = Child<QLineEdit>(form, "eData1");
    auto* height = Child<QLineEdit>(form, "eData2");
    ASSERT_TRUE(width && height);
    const auto type = [&](QLineEdit* box, const char* value) {
        Click(box);
        KeyTo(box, Qt::Key_A, Qt::ControlModifier);
        Type(box, value);
        KeyTo(box, Qt::Key_Return);
    };
    ClickChild(form, "sbRect");
    type(width, "2.54");  // 100 pixels at the fixture's 100 dots an inch
    type(height, "1.27");
    const QImage before = CanvasPicture();
    Move(200, 150);
    const QImage shown = CanvasPicture();
    // The outline's sides, and nothing away from them.
    const auto changed = [&](int x, int y) { return ShownAt(before, x, y) != ShownAt(shown, x, y); };
    EXPECT_TRUE(changed(150, 150) && changed(250, 150) && changed(200, 125) && changed(200, 175)) << "no outline at the pointer";
    EXPECT_FALSE(changed(200, 150) || changed(100, 100)) << "the outline is not where the press will put it";
    ASSERT_TRUE(Objects().empty());
    ClickAt(200, 150);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects()[0]->Bounds, (TVecRect{150, 125, 250, 175}));

    // The outline of the typed 100 x 50 shown round `centre`, and its four sides.
    const auto showSized = [&](QPoint centre) {
        ClickChild(form, "sbRect");
        type(width, "2.54");
        type(height, "1.27");
        const QImage blank = CanvasPicture();
        Move(centre.x(), centre.y());
        EXPECT_NE(ShownAt(CanvasPicture(), centre.x() - 50, centre.y()), ShownAt(blank, centre.x() - 50, centre.y()));
        return blank;
    };
    const auto sides = [](QPoint c) {
        return std::vector<QPoint>{c - QPoint(50, 0), c + QPoint(50, 0), c - QPoint(0, 25), c + QPoint(0, 25)};
    };
    // A key in the width box drops the size: its outline goes at once.
    const QImage empty = showSized({100, 100});
    Click(width);
    Type(width, "5");
    const QImage dropped = CanvasPicture();
    for (const QPoint side : sides({100, 100}))
        EXPECT_EQ(ShownAt(dropped, side.x(), side.y()), ShownAt(empty, side.x(), side.y())) << "the dropped size still shows at " << side.x() << "," << side.y();

    // Spray chosen lets the outline go as well.
    const QImage clear = showSized({120, 110});
    ClickChild(form, "sbSpray");
    const QImage after = CanvasPicture();
    for (const QPoint side : sides({120, 110}))
        EXPECT_EQ(ShownAt(after, side.x(), side.y()), ShownAt(clear, side.x(), side.y()))
            << "the typed size's outline stays after Spray at " << side.x() << "," << side.y();
}

// The fill panel: the selected rectangle filled with the palette's colour,
// then with a gradient of two colours picked into its swatches; the saved
// vector block keeps the gradient.
TEST_F(VectorWindow, ColourAndGradientFills) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbRect");
    ClickAt(100, 100);
    ClickAt(200, 160);
    ClickChild(form, "sbObjectEdit");
    ClickAt(100, 130);
    ASSERT_TRUE(Objects()[0]->Selected);

    ChooseInPaletteGrid(4);
    const std::uint32_t fill = ActiveDesign()->ForegroundColorRef();
    ClickChild(form, "sbFill");
    ClickChild(form, "btColorFill");
    EXPECT_TRUE(Objects()[0]->Fill);
    EXPECT_EQ(Objects()[0]->FillColor, fill);

    ClickChild(form, "sbGradientFill");
    ChooseInPaletteGrid(2);
    const std::uint32_t first = ActiveDesign()->ForegroundColorRef();
    ClickChild(form, "shGradientColor2");
    ChooseInPaletteGrid(6);
    const std::uint32_t second = ActiveDesign()->ForegroundColorRef();
    ClickChild(form, "mbtG3");
    ClickChild(form, "sbGradientRun");
    const TVecData& o = *Objects()[0];
    EXPECT_TRUE(o.Gradient);
    EXPECT_FALSE(o.Fill);
    EXPECT_EQ(o.GradientKind, 3);
    EXPECT_EQ(o.GradientColors, (std::vector<platform::COLORREF>{first, second}));
    Shot(form, "vector-window-gradient");

    const QString saved = Scratch("work/gradient.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0]->Gradient);
    EXPECT_EQ(back[0]->GradientColors, (std::vector<platform::COLORREF>{first, second}));
}

// The line type menu draws separate lines, each pair of presses one
// object; the pen shape menu gives the selection flat ends.
TEST_F(VectorWindow, SeparateLinesAndFlatEnds) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    WithPopup([&] { Click(Child(form, "rzbtnLType")); }, {"mnitmSeparate"});
    for (const QPoint p : {QPoint(20, 20), QPoint(80, 20), QPoint(20, 60), QPoint(80, 60)}) ClickAt(p.x(), p.y());
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Objects()[1]->Count, 1);
    EXPECT_TRUE(Objects()[0]->Round);

    // The dash style shows its lengths for the width; a typed length makes
    // the user's own dash, which the next line takes per unit of its width.
    auto* style = Child<QComboBox>(form, "PenStyleComboBox");
    ASSERT_NE(style, nullptr);
    style->setCurrentIndex(1);
    auto* dash = Child<QLineEdit>(form, "eSetD_0");
    ASSERT_NE(dash, nullptr);
    EXPECT_EQ(dash->text(), "6 pt");
    EXPECT_TRUE(Child(form, "eSetD_1")->isVisible());
    EXPECT_FALSE(Child(form, "eSetD_2")->isVisible());
    ClickChild(form, "PenThickUp");
    EXPECT_EQ(dash->text(), "9 pt") << "the lengths follow the width";
    dash->setText("12");
    KeyTo(dash, Qt::Key_Return);
    ClickAt(20, 100);
    ClickAt(80, 100);
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_EQ(Objects()[2]->DashStyle, 5);
    EXPECT_EQ(Objects()[2]->PenWidth, 3.0);
    EXPECT_EQ(Objects()[2]->UserDash[0], 2.0);
    EXPECT_EQ(Objects()[2]->UserDash[1], 4.0);
    EXPECT_EQ(Objects()[2]->UserDash[2], 1.0);

    ClickChild(form, "sbObjectEdit");
    ClickAt(50, 20);
    ASSERT_TRUE(Objects()[0]->Selected);
    WithPopup([&] { Click(Child(form, "rzbtnPenShape")); }, {"mnitemFlat"});
    EXPECT_FALSE(Objects()[0]->Round);
    EXPECT_TRUE(Objects()[1]->Round);
}

// The lasso: a drawn outline round the ends of two of three lines selects
// those two and marks the ends inside; with Alt round one of those ends the
// line, left without a marked end, is let go again.
TEST_F(VectorWindow, TheLassoSelectsByAnchorsInsideItsOutline) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    WithPopup([&] { Click(Child(form, "rzbtnLType")); }, {"mnitmSeparate"});
    for (int y : {30, 60, 150}) {
        ClickAt(20, y);
        ClickAt(120, y);
    }
    ASSERT_EQ(Objects().size(), 3u);
    ClickChild(form, "sbVectorPointIrregular");
    const auto lasso = [&](std::vector<QPoint> outline, Qt::KeyboardModifiers modifiers) {
        TSvLayerImage* canvas = Canvas();
        QTest::mouseMove(canvas, CanvasPoint(outline[0].x(), outline[0].y()));
        QTest::mousePress(canvas, Qt::LeftButton, modifiers, CanvasPoint(outline[0].x(), outline[0].y()));
        for (const QPoint& p : outline) QTest::mouseMove(canvas, CanvasPoint(p.x(), p.y()));
        QTest::mouseRelease(canvas, Qt::LeftButton, modifiers, CanvasPoint(outline.back().x(), outline.back().y()));
    };
    lasso({{5, 10}, {60, 10}, {60, 80}, {5, 80}, {5, 12}}, Qt::NoModifier);
    EXPECT_TRUE(Objects()[0]->Selected);
    EXPECT_TRUE(Objects()[1]->Selected);
    EXPECT_FALSE(Objects()[2]->Selected);
    // With Alt, the marked end of the second line taken out lets it go.
    lasso({{5, 50}, {60, 50}, {60, 70}, {5, 70}, {5, 52}}, Qt::AltModifier);
    EXPECT_TRUE(Objects()[0]->Selected);
    EXPECT_FALSE(Objects()[1]->Selected);
}

// An ellipse about its first press (100, 100) with the pointer at (150, 130):
// 100 x 60 pixels, 2.54 x 1.52 cm at the design's 100 dots an inch.
TEST_F(VectorWindow, TheEllipsesSizeBoxesShowItsWidthAndHeight) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    auto* width = Child<QLineEdit>(form, "eData1");
    auto* height = Child<QLineEdit>(form, "eData2");
    ASSERT_TRUE(width && height);
    ClickChild(form, "sbEllipse");
    ClickAt(100, 100);
    Move(130, 120);
    Move(150, 130);
    EXPECT_EQ(width->text().toStdString(), QString::number(100 / 100.0 * 2.54, 'f', 2).toStdString());
    EXPECT_EQ(height->text().toStdString(), QString::number(60 / 100.0 * 2.54, 'f', 2).toStdString());
    ClickAt(150, 130);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects()[0]->Bounds.right - Objects()[0]->Bounds.left, 100) << "the ellipse drawn is not as wide as shown";
}

} // namespace
