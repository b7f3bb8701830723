// A new design draws visibly on its paper from the start: File > New Canvas
// (256 colours and full colour), the drawing tool's rectangle by two corners,
// and the rectangle's sides differ from the paper in the design and on the canvas.
#include "CanvasCase.h"

namespace {

class NewDesignDrawing : public e2e::TCanvasCase {};

TEST_F(NewDesignDrawing, TheFirstRectangleOnANewCanvasShowsOnItsPaper) {
    Start();
    for (const char* item : {"FNewCanvas256Item", "FNewCanvasFullItem"}) {
        SCOPED_TRACE(item);
        TMainImageForm* before = ActiveDesign();
        WithModal([&] { Menu({"File", item}); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != before; }, "the new design"));
        const std::uint32_t paper = DesignColour(5, 5);
        PalettePopup({"Draw1", "Line"}, QPoint(150, 150));
        ASSERT_NE(WaitForShown("DrawForm"), nullptr);
        Key(Qt::Key_3);
        ClickAt(40, 40);
        Move(90, 90);
        ClickAt(140, 120);
        Key(Qt::Key_X);
        EXPECT_NE(DesignColour(40, 80), paper) << "the rectangle's left side is the paper's colour";
        EXPECT_NE(ShownColour(40, 80), ShownColour(5, 5)) << "the rectangle does not show on the paper";
        Key(Qt::Key_Escape);
    }
}

} // namespace
