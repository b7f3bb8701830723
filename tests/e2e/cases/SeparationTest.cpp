// The colour separation tool: a 256-colour design of 32-pixel squares
// (palette entry 2 + column + 10 * row of the square). The tool starts from
// the palette's pop-up (Color Separate); two Shift+clicks on the design pick
// the colours of a rectangle over the first three squares of the top row
// (entries 2, 3, 4); the overlap is raised to 2 with the Up key and Enter on
// the design runs the separation. The window's Print prints the plate through
// the common printer dialog's PDF entry: one page. The design saved under a
// new name holds the three colours widened by 2 pixels right and down (the
// right-hand colour growing into the left-hand one), index 1 everywhere else.
#include "DesignExpect.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

class Separation : public e2ecases::TDesignCase {};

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

// Restore takes back the run: a selection step made after it (the whole
// design selected) goes back with it, so the design is as before the run; the
// selection made before a run stays.
TEST_F(Separation, RestoreTakesBackTheRunAndNothingBeforeIt) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    TMainImageForm* design = ActiveDesign();
    // The tool stays current throughout, so the design is read in place.
    const auto indices = [design] {
        std::vector<std::uint32_t> all;
        TUnionBitmap* layer = design->Bitmap();
        for (int y = 0; y < layer->Height; ++y)
            for (int x = 0; x < layer->Width; ++x) all.push_back(layer->GetPixel(x, y) & 0xFF);
        return all;
    };
    const std::vector<std::uint32_t> original = indices();
    PalettePopup({"ColorSeparate1"}, QPoint(150, 150));
    QWidget* tool = WaitForWindow("SeparateForm");
    ASSERT_NE(tool, nullptr);

    // The colours of the top row's first three squares: the rest becomes index 1.
    ClickAt(5, 5, Qt::LeftButton, Qt::ShiftModifier);
    ClickAt(70, 20, Qt::LeftButton, Qt::ShiftModifier);
    Move(200, 200);
    Key(Qt::Key_Return);
    ASSERT_NE(indices(), original) << "the run changed nothing";
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return design->HasSelection(); }, "the whole design selected"));
    ClickChild(tool, "sbRestore");
    EXPECT_FALSE(design->HasSelection()) << "the selection made after the run stayed";
    EXPECT_EQ(indices(), original) << "Restore left the run's pixels";

    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return design->HasSelection(); }, "the whole design selected"));
    Move(200, 200);
    Key(Qt::Key_Return);
    ClickChild(tool, "sbRestore");
    EXPECT_TRUE(design->HasSelection()) << "Restore took back the selection made before the run";
    EXPECT_EQ(indices(), original) << "Restore left the second run's pixels";
}

// With no colour chosen a run has nothing to keep: Enter on the design and
// the Run button say so, and the design stays as it was, shown and saved.
TEST_F(Separation, RunWithNoColourChosenSaysSoAndChangesNothing) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    TMainImageForm* design = ActiveDesign();
    PalettePopup({"ColorSeparate1"}, QPoint(150, 150));
    QWidget* tool = WaitForWindow("SeparateForm");
    ASSERT_NE(tool, nullptr);
    Move(200, 200);
    const QImage shown = Shown();

    Messages().requests.clear();
    Key(Qt::Key_Return);
    ClickChild(tool, "rzbitbtnRun");
    ASSERT_EQ(Messages().requests.size(), 2u) << "a run with no colour chosen said nothing";
    for (const platform::TMessageRequest& said : Messages().requests)
        EXPECT_TRUE(said.text.contains("No colour is chosen")) << qPrintable(said.text);
    EXPECT_EQ(Shown(), shown) << "the design view changed";
    EXPECT_FALSE(design->IsModified()) << "the design is marked changed";
    EXPECT_FALSE(Find(tool, "sbRestore")->isEnabled()) << "Restore offered for a run that did not happen";
    EXPECT_TRUE(Find(tool, "rzbitbtnRun")->isEnabled());
    const QString copy = Scratch("after.tex");
    SaveAs(copy);
    EXPECT_TRUE(e2ecases::Holds(ReadDesign(copy, true), e2ecases::TExpected::Squares(), true))
        << "the run with no colour chosen changed the design";
}

} // namespace
