// The stripe designer from its palette button: two warp stripes and a weft
// stripe chosen from the palette, one length typed into the grid, the gauze
// pattern laid over the whole design, saved and checked pixel by pixel.
#include "CanvasCase.h"

#include "image/window/MainImageForm.h"
#include "textile/core/StripeList.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

class StripeDesigner : public e2e::TCanvasCase {
protected:
    // A left press on a cell of a stripe grid, as the user clicks it.
    void ClickCell(QTableWidget* grid, int row, int col) {
        grid->scrollToItem(grid->item(row, col));
        MouseOn(grid->viewport(), QEvent::MouseButtonPress, grid->visualItemRect(grid->item(row, col)).center(), Qt::LeftButton,
                Qt::LeftButton);
        MouseOn(grid->viewport(), QEvent::MouseButtonRelease, grid->visualItemRect(grid->item(row, col)).center(), Qt::LeftButton,
                Qt::NoButton);
    }
};

TEST_F(StripeDesigner, AStripeSetMadeInTheGridsIsLaidOverTheWholeDesign) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    const int dpi = ActiveDesign()->CanvasInfor.DPI;
    ClickPalette("sbStripe");
    QWidget* tool = WaitForShown("StripeForm");
    ASSERT_NE(tool, nullptr);
    auto* warp = Child<QTableWidget>(tool, "rzgrdWarp");
    auto* weft = Child<QTableWidget>(tool, "rzgrdWeft");
    ASSERT_TRUE(warp && weft);

    // A colour cell of an empty row appends a stripe of the palette's colour.
    ChooseInPaletteGrid(20);
    ClickCell(warp, 0, 0);
    ChooseInPaletteGrid(30);
    ClickCell(warp, 5, 0);
    ChooseInPaletteGrid(40);
    ClickCell(weft, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return warp->item(1, 1)->text() == QStringLiteral("Normal"); }, "the second warp stripe listed"));

    // The second warp stripe's length typed as 10 dots.
    const int unit = ActiveDesign()->Unit;
    ClickCell(warp, 1, 2);
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (editor = warp->viewport()->findChild<QLineEdit*>()) != nullptr; }, "the length editor"));
    editor->selectAll();
    const double ten = unit == 0 ? 10 : unit == 1 ? 10.0 / dpi : 10 * 2.54 / dpi;
    Type(editor, QString::number(ten, 'f', unit == 0 ? 0 : 4));
    KeyTo(editor, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return warp->item(1, 2)->text().toDouble() == (unit == 0 ? 10.0 : QString::number(ten, 'f', 2).toDouble()); },
                          "the typed length kept"));
    const int length = DefaultStripeLength(dpi);
    const int pw = length + 10, ph = length;

    ClickChild(tool, "rzbbtnWhole");
    ClickChild(tool, "rzbbtnRun");
    ASSERT_TRUE(WaitForTool(0));
    SaveAs(Scratch("striped.tex"));
    const auto saved = ReadDesign(Scratch("striped.tex"), true);
    ASSERT_EQ(saved.width, 320);
    EXPECT_EQ(e2e::Differences(saved, true,
                               [&](int x, int y) {
                                   const int px = x % pw, py = y % ph;
                                   const int column = px < length ? 20 : 30;
                                   return std::uint32_t((px + py) & 1 ? 40 : column);
                               }),
              "");
}

} // namespace
