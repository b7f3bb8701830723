// A rectangle and an ellipse kept in a design's file by their boxes (as a
// placed style leaves them), each with its own pen and fill: copied and
// pasted through the Edit menu they come back as they were drawn, and
// File > Save As .svg writes them as the shapes they draw.
#include "CanvasCase.h"
#include "VectorDesign.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/svg/SvgImport.h"
#include "vector/core/svg/SvgReference.h"
#include "vector/core/objects/VecObjects.h"

#include <QFile>

#include <string>
#include <vector>

namespace {

class VectorStoredShapes : public e2e::TCanvasCase {
protected:
    // A shape kept by its box, as the design's block holds one: no count, no points.
    static std::unique_ptr<TVecData> Shape(std::int8_t kind, TVecRect box, double width, platform::COLORREF pen,
                                           bool filled, platform::COLORREF fill, std::int8_t dash, bool round) {
        auto o = std::make_unique<TVecData>(0);
        o->Kind = kind;
        o->Bounds = box;
        o->PenWidth = width;
        o->PenColor = pen;
        o->Fill = filled;
        o->FillColor = fill;
        o->DashStyle = dash;
        o->Round = round;
        return o;
    }
    // A filled, dashed rectangle and an unfilled ellipse with a round pen,
    // inside the 320 x 240 design.
    static TVecDataList Shapes() {
        TVecDataList shapes;
        shapes.push_back(Shape(2, {40, 50, 120, 90}, 3.0, 0x0000C0, true, 0x40A000, 1, false));
        shapes.push_back(Shape(3, {150, 60, 250, 140}, 4.0, 0x800000, false, 0x00FFFF, 0, true));
        return shapes;
    }
    // What a shape draws: its kind, the size of its box, its pen and its fill.
    static std::string Drawn(const TVecData& o) {
        return QStringLiteral("kind %1 size %2 x %3 pen %4 colour %5 dash %6 round %7 fill %8 colour %9")
            .arg(o.Kind)
            .arg(o.Bounds.right - o.Bounds.left)
            .arg(o.Bounds.bottom - o.Bounds.top)
            .arg(o.PenWidth)
            .arg(o.PenColor, 0, 16)
            .arg(o.DashStyle)
            .arg(o.Round)
            .arg(o.Fill)
            .arg(o.Fill ? o.FillColor : 0, 0, 16)
            .toStdString();
    }
    // The design holding the shapes, opened; false when it could not be.
    bool OpenTheShapes() {
        const QString path = Scratch("work/shapes.tfc");
        if (!WriteDesignWithObjects(path, Shapes())) return false;
        Start({path});
        return ActiveDesign() && ActiveDesign()->NVector->ObjectList.size() == 2u;
    }
};

// Both shapes selected, copied and pasted: the paste is two new shapes
// drawn as the originals are, lying as they lay to each other. The block
// kept a stored shape's box alone, so the paste drew with no fill and the
// default pen.
TEST_F(VectorStoredShapes, ACopyAndPasteGiveTheShapesBackWithTheirPenAndFill) {
    ASSERT_TRUE(OpenTheShapes());
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    ASSERT_NE(WaitForShown("VectorForm"), nullptr);
    PalettePopup({"PopupSelectAll"}, QPoint(10, 10));
    const TVecDataList& objects = ActiveDesign()->NVector->ObjectList;
    ASSERT_TRUE(objects[0]->Selected && objects[1]->Selected);

    Menu({"Edit", "Copy"});
    Menu({"Edit", "Paste"});
    ASSERT_EQ(objects.size(), 4u) << "the copies pasted";
    const TVecDataList originals = Shapes();
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Drawn(*objects[2 + i]), Drawn(*originals[i])) << i;
    EXPECT_EQ(objects[3]->Bounds.left - objects[2]->Bounds.left, originals[1]->Bounds.left - originals[0]->Bounds.left);
    EXPECT_EQ(objects[3]->Bounds.top - objects[2]->Bounds.top, originals[1]->Bounds.top - originals[0]->Bounds.top);
}

// Saved as SVG, the document holds each shape as its element: opened
// again, each is an outline in the shape's box with its pen and fill, and a
// viewer fills the rectangle and leaves the ellipse's middle white. Such
// shapes were left out of the document.
TEST_F(VectorStoredShapes, SaveAsSvgWritesTheShapesAsTheyAreDrawn) {
    ASSERT_TRUE(OpenTheShapes());
    const QString saved = Scratch("work/shapes.svg");
    // The document holds the objects without the design's pixels: agreed to.
    Messages().answers = {platform::mrOk};
    SaveAs(saved);
    ASSERT_TRUE(WaitForFile(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    TVecDataList back;
    ASSERT_EQ(ImportSvgDocument(bytes, {}, 1, back).Reader, 1);
    const TVecDataList originals = Shapes();
    ASSERT_EQ(back.size(), originals.size()) << bytes.toStdString();
    for (std::size_t i = 0; i < back.size(); ++i) {
        const TVecData& o = *back[i];
        const TVecData& shape = *originals[i];
        const TVecRect box = o.DrawnRect();
        for (const auto& [got, want] : {std::pair{box.left, shape.Bounds.left}, {box.top, shape.Bounds.top},
                                       {box.right, shape.Bounds.right}, {box.bottom, shape.Bounds.bottom}})
            EXPECT_NEAR(got, want, 1) << i;
        EXPECT_EQ(o.PenWidth, shape.PenWidth) << i;
        EXPECT_EQ(o.PenColor, shape.PenColor) << i;
        EXPECT_EQ(o.Fill, shape.Fill) << i;
        if (shape.Fill) {
            EXPECT_EQ(o.FillColor, shape.FillColor) << i;
        }
    }

    // A viewer's picture at the design's 100 dots to the inch, a dot a pixel; colours are 0x00BBGGRR.
    const QImage seen = svgtest::RsvgRender(bytes, 100);
    ASSERT_EQ(seen.size(), QSize(320, 240));
    EXPECT_EQ(seen.pixel(80, 70), qRgb(0x00, 0xA0, 0x40)) << "the rectangle's fill";
    EXPECT_EQ(seen.pixel(200, 100), qRgb(0xFF, 0xFF, 0xFF)) << "the ellipse is not filled";
    EXPECT_EQ(seen.pixel(150, 100), qRgb(0x00, 0x00, 0x80)) << "the ellipse's pen at its left";
}

// Saved as SVG, what the canvas draws a viewer draws: a rectangle of no
// width and an ellipse of no height are lines, and a line whose user dash
// has dashes of no length is solid, on the canvas as in the viewer's
// picture. The flat shapes were left out of the document (a rect or an
// ellipse of no width draws nothing), and the dash written so that a
// viewer drew no line.
TEST_F(VectorStoredShapes, SaveAsSvgWritesFlatShapesAndDashesWithoutLengthAsTheCanvasDrawsThem) {
    TVecDataList objects;
    objects.push_back(Shape(2, {40, 40, 40, 200}, 4.0, 0x000080, false, 0, 0, false));
    objects.push_back(Shape(3, {80, 120, 280, 120}, 4.0, 0x008000, false, 0, 0, false));
    auto dashed = vectest::StraightPath(0, {{80, 200}, {280, 200}});
    dashed->PenWidth = 4.0;
    dashed->PenColor = 0x800000;
    dashed->DashStyle = 5;
    dashed->UserDash[0] = 2, dashed->UserDash[1] = 0, dashed->UserDash[2] = 3;
    objects.push_back(std::move(dashed));
    const QString path = Scratch("work/flat.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(path, objects));
    Start({path});
    ASSERT_TRUE(ActiveDesign() && ActiveDesign()->NVector->ObjectList.size() == 3u);
    const QString saved = Scratch("work/flat.svg");
    Messages().answers = {platform::mrOk};  // the document holds the objects without the design's pixels
    SaveAs(saved);
    ASSERT_TRUE(WaitForFile(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage seen = svgtest::RsvgRender(file.readAll(), 100);
    ASSERT_EQ(seen.size(), QSize(320, 240));
    const struct {
        const char* what;
        QPoint at;
        QRgb colour;  // 0x00BBGGRR as the design holds it, read as a viewer shows it
    } lines[] = {{"the rectangle of no width", {40, 120}, qRgb(0x80, 0x00, 0x00)},
                 {"the ellipse of no height", {180, 120}, qRgb(0x00, 0x80, 0x00)},
                 {"the line dashed without dash lengths", {181, 200}, qRgb(0x00, 0x00, 0x80)}};
    // Within a little of the line's colour, as smoothed edges leave it.
    const auto near = [](std::uint32_t a, std::uint32_t b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 0x40;
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.what);
        EXPECT_TRUE(near(ShownColour(l.at.x(), l.at.y()), l.colour)) << "the canvas draws no line there";
        EXPECT_TRUE(near(seen.pixel(l.at), l.colour)) << "the viewer draws no line where the canvas does";
    }
}

} // namespace
