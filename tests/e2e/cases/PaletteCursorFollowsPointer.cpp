// On a 256-colour design the palette's cursor shows the entry under the
// pointer as it moves over the design with no button held; a drag leaves it
// where the press found it.
#include "CanvasCase.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"

namespace {

class PaletteCursorFollowsPointer : public e2e::TCanvasCase {};

TEST_F(PaletteCursorFollowsPointer, TheCursorShowsTheEntryUnderThePointer) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    TDIB256Palette* palette = PaletteForm() ? PaletteForm()->DIB256Palette : nullptr;
    ASSERT_NE(palette, nullptr);
    for (const QPoint at : {QPoint(5, 5), QPoint(40, 5), QPoint(70, 40), QPoint(130, 100)}) {
        Move(at.x(), at.y());
        EXPECT_TRUE(WaitUntil([&] { return palette->GetCursorIndex() == e2e::SquareIndex(at.x(), at.y()); }, "the cursor on the entry"))
            << at.x() << "," << at.y() << " shows " << int(palette->GetCursorIndex());
    }
}

} // namespace
