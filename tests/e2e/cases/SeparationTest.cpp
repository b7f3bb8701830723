// The colour separation tool: a 256-colour design of 32-pixel squares
// (palette entry 2 + column + 10 * row of the square). The tool starts from
// the palette's pop-up (Color Separate); two Shift+clicks on the design pick
// the colours of a rectangle over the first three squares of the top row
// (entries 2, 3, 4); the overlap is raised to 2 with the Up key and Enter on
// the design runs the separation. The window's Print prints the plate through
// the common printer dialog's PDF entry: one page. The design saved under a
// new name holds the three colours widened by 2 pixels right and down (the
// right-hand colour growing into the left-hand one), index 1 everywhere else.
#include "Harness.h"

#include <algorithm>

namespace {

class Separation : public e2e::TProgramTest {};

TEST_F(Separation, ThreePickedColoursWidenedIntoAPlateAndPrinted) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    PalettePopup({"ColorSeparate1"}, QPoint(150, 150));
    QWidget* tool = WaitForWindow("SeparateForm");
    ASSERT_NE(tool, nullptr);
    // The overlap edit: two presses of Up make it 2.
    QWidget* overlap = Find(tool, "spEditOverlap");
    ASSERT_NE(overlap, nullptr);
    KeyTo(overlap, Qt::Key_Up);
    KeyTo(overlap, Qt::Key_Up);
    ClickAt(5, 5, Qt::LeftButton, Qt::ShiftModifier);
    ClickAt(70, 20, Qt::LeftButton, Qt::ShiftModifier);
    Move(200, 200);
    Key(Qt::Key_Return);

    // The window's Print: the plate on one PDF page.
    const QString pdf = Scratch("plate.pdf");
    WithModal([&] { ClickChild(tool, "sbPrint"); }, [&](QWidget* dialog) { AnswerPrintDialog(dialog, pdf, 1); });
    ASSERT_TRUE(WaitForFile(pdf));
    EXPECT_EQ(PdfPages(pdf), 1) << "the plate did not print on one page";

    const QString copy = Scratch("plate.tex");
    SaveAs(copy);
    const e2edesign::TDesignPixels saved = ReadDesign(copy, true);
    ASSERT_EQ(saved.bits, 8);
    for (int y : {0, 10, 31, 33, 34, 100})
        for (int x = 0; x < saved.width; ++x) {
            // The last chosen source within 2 pixels, in row-major order.
            const int want = y <= 33 && x <= 97 ? 2 + std::min(2, (x + 2) / 32) : 1;
            ASSERT_EQ(saved.Index(x, y), want) << "at " << x << ", " << y;
        }
}

} // namespace
