// The pattern fill in the running program: an area of the design selected
// with the work-area tool, a rectangle drawn and picked, the fill tool's
// "Pattern Fill" and a click: the rectangle shows the area's pixels with a
// tile's centre under the click, and the saved vector block holds the tile.
#include "VectorDesign.h"
#include "CanvasCase.h"

#include "DesignFiles.h"
#include "foundation/core/ToolNumbers.h"
#include "image/SelvanBitmap.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

using e2edesign::PatternColour;
using e2edesign::TFixture;

class VectorPatternFill : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
};

// 0xRRGGBB of a 24-bit bitmap's pixel.
std::uint32_t PixelOf(const TSelvanBitmap& b, int x, int y) {
    const std::uint8_t* p = b.Handle.Row(y) + 3 * x;
    return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

TEST_F(VectorPatternFill, AClickFillsThePickedRectangleWithTheSelectedArea) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    // The pattern: the 40 by 30 pixels at (200, 20), both corners inside.
    SelectRectangle(200, 20, 239, 49);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "a selected area"));
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbRect");
    ClickAt(40, 100);
    ClickAt(140, 180);
    ASSERT_EQ(Objects().size(), 1u);
    ClickChild(form, "sbObjectEdit");
    ClickAt(40, 140);
    ASSERT_TRUE(Objects()[0]->Selected);

    ClickChild(form, "sbFill");
    ClickChild(form, "sbPatternFill");
    ASSERT_TRUE(Child(form, "pnPatternFill")->isVisible());
    EXPECT_EQ(qobject_cast<QLineEdit*>(Child(form, "ePatternX"))->text(), QStringLiteral("100"));
    ASSERT_EQ(ActiveDesign()->NVector->PatternState, 4) << "the pattern follows the mouse";
    // Over the design the pattern is shown centred on the pointer.
    EXPECT_NE(ShownAt(CanvasPicture(), 250, 180), PatternColour(220, 35));
    Move(250, 180);
    ASSERT_TRUE(WaitUntil([&] { return ShownAt(CanvasPicture(), 250, 180) == PatternColour(220, 35); },
                          "the pattern under the pointer"));
    EXPECT_EQ(ShownAt(CanvasPicture(), 231, 166), PatternColour(201, 21));
    Move(90, 140);
    ClickAt(90, 140);
    EXPECT_EQ(ActiveDesign()->NVector->PatternState, 0) << "the drop ends the placing";
    const TVecData& o = *Objects()[0];
    ASSERT_TRUE(o.PatternFill);
    EXPECT_FALSE(o.Fill);

    // Under the click the tile's centre, the design's pixel (220, 35); one to
    // the right the next pixel of the tile; a tile's width on the same again.
    Move(300, 20);
    const QImage shown = CanvasPicture();
    EXPECT_NE(PatternColour(220, 35), PatternColour(90, 140));
    EXPECT_EQ(ShownAt(shown, 90, 140), PatternColour(220, 35));
    EXPECT_EQ(ShownAt(shown, 91, 140), PatternColour(221, 35));
    EXPECT_EQ(ShownAt(shown, 130, 170), PatternColour(220, 35));
    EXPECT_EQ(ShownAt(shown, 20, 140), PatternColour(20, 140)) << "outside the rectangle the design";

    // The whole design is saved once the area is let go.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([this] { return !ActiveDesign()->HasSelection(); }, "the selection released"));
    const QString saved = Scratch("work/patterned.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    ASSERT_TRUE(back[0]->PatternFill && back[0]->PatternImage);
    EXPECT_EQ(back[0]->PatternImage->Handle.Width, 40);
    EXPECT_EQ(back[0]->PatternImage->Handle.Height, 30);
    EXPECT_EQ(PixelOf(*back[0]->PatternImage, 0, 0), PatternColour(200, 20));
    EXPECT_EQ(PixelOf(*back[0]->PatternImage, 39, 29), PatternColour(239, 49));
    EXPECT_EQ(back[0]->PatternScaleX, 100);
    EXPECT_EQ(back[0]->PatternX, o.PatternX);
}

// The size entries and "last size": a fill at 50 % makes 20 by 15 pixel
// tiles, and the next placing takes 50 % again from the button.
TEST_F(VectorPatternFill, TheEntriesScaleTheTilesAndTheLastSizeComesBack) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    SelectRectangle(200, 20, 239, 49);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "a selected area"));
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbRect");
    ClickAt(40, 100);
    ClickAt(140, 180);
    ClickChild(form, "sbObjectEdit");
    ClickAt(40, 140);
    ClickChild(form, "sbFill");
    ClickChild(form, "sbPatternFill");
    auto* x = qobject_cast<QLineEdit*>(Child(form, "ePatternX"));
    auto* y = qobject_cast<QLineEdit*>(Child(form, "ePatternY"));
    ASSERT_TRUE(x && y);
    x->setText(QStringLiteral("50"));
    KeyTo(x, Qt::Key_Return);
    y->setText(QStringLiteral("50"));
    KeyTo(y, Qt::Key_Return);
    ClickAt(90, 140);
    ASSERT_TRUE(Objects()[0]->PatternFill);
    EXPECT_EQ(Objects()[0]->PatternScaleX, 50);
    Move(300, 20);
    const QImage shown = CanvasPicture();
    EXPECT_EQ(ShownAt(shown, 110, 155), ShownAt(shown, 90, 140)) << "20 by 15 pixel tiles";
    EXPECT_NE(ShownAt(shown, 100, 140), ShownAt(shown, 90, 140));

    ClickChild(form, "sbFill");
    ClickChild(form, "sbPatternFill");
    ASSERT_TRUE(Child(form, "pnPatternFill")->isVisible());
    EXPECT_EQ(x->text(), QStringLiteral("100"));
    ClickChild(form, "sbPastSize");
    EXPECT_EQ(x->text(), QStringLiteral("50"));
    EXPECT_EQ(y->text(), QStringLiteral("50"));
}

} // namespace
