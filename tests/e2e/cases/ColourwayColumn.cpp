// The Multi Color Way view's pop-up commands, on the 256-colour squares of
// entries 2 to 20. With the chips of entries 2 and 3 chosen, the large
// image's "Send to UserColor" shows the user colour library with those two
// colours added. Two colourways kept by double clicks; the column's "View
// Color Chip " shows the first small image as the strip of its chosen colours
// (entry 3's colour on its right half, where its picture shows a square of
// entry 9); "Select All" then "Delete" empty the column.
#include "ColourwaySession.h"

#include <QAbstractScrollArea>
#include <QEvent>

namespace {

using colourway::Entry;

class ColourwayColumn : public colourway::TColourwayTest {};

TEST_F(ColourwayColumn, SendToUserColorViewColorChipAndDelete) {
    StartTool();
    ASSERT_FALSE(HasFatalFailure());
    OpenMultiColourway();
    ASSERT_FALSE(HasFatalFailure());
    ClickChild(view, "UseColorShape1");
    ClickChild(view, "UseColorShape2");
    // The large image's menu: Refresh, Select, Send to UserColor, Open New Canvas.
    ContextClick(image, {100, 100});
    ChooseFromPopup({"Send to UserColor"});
    QWidget* library = WaitForWindow("noname.ucl");
    ASSERT_NE(library, nullptr);
    {
        const QImage shown = library->grab().toImage();
        int two = 0, three = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const std::uint32_t c = shown.pixel(x, y) & 0xFFFFFF;
                two += c == Entry(2);
                three += c == Entry(3);
            }
        EXPECT_GE(two, 500) << "the library does not show entry 2";
        EXPECT_GE(three, 500) << "the library does not show entry 3";
    }

    // The view back in front; two colourways kept; the first small image as its chips.
    view->raise();
    DoubleClick(image, {100, 100});
    DoubleClick(image, {100, 100});
    EXPECT_TRUE(WaitUntil([&] { return ViewPixel({108, 26}) == Entry(9); }, "the first small image's picture"));
    auto* column = view->findChild<QAbstractScrollArea*>("ImageScrollBox");
    ASSERT_NE(column, nullptr);
    // The column's menu: a right press on its free part.
    auto columnCommand = [&](const QString& entry) {
        const QPoint at = column->viewport()->mapFrom(view, QPoint(70, view->height() - 40));
        MouseOn(column->viewport(), QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        ChooseFromPopup({entry});
    };
    columnCommand("View Color Chip");
    EXPECT_TRUE(WaitUntil([&] { return ViewPixel({108, 26}) == Entry(3); }, "the first small image as its chips"));
    EXPECT_EQ(ViewPixel({30, 26}), Entry(2)) << "the first small image's first chip";
    columnCommand("Select All");
    columnCommand("Delete");
    EXPECT_TRUE(WaitUntil([&] {
        const std::uint32_t seen = ViewPixel({108, 26});
        return seen != Entry(3) && seen != Entry(9);
    }, "the column emptied"));
}

} // namespace
