// Colour grouping: the grouping tool from the palette's pop-up on the
// 256-colour squares, and the grouping workshop (Ctrl+G) on the full-colour
// pattern, its own view zoomed by the hot keys and finished into a new
// design; the saved files checked.
#include "CanvasCase.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QMouseEvent>
#include <set>

namespace {

using e2e::SquareIndex;
using e2edesign::PatternColour;
using e2edesign::TFixture;

class Grouping : public e2e::TCanvasCase {
protected:
    static bool Shown(const char* name) {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible()) return true;
        return false;
    }
};

// Grouping > Type: the window shows the count of colours in use (80 squares)
// selected in its edit; 8 and Enter group the design into palette indices 2
// to 9, eight colours darkest first, every square one index throughout.
TEST_F(Grouping, EightyColoursGroupedIntoEight) {
    StartWith(TFixture::Squares, "squares.tex");
    PalettePopup({"Grouping1", "Type"}, QPoint(150, 150));
    QWidget* window = WaitForShown("GroupingForm");
    ASSERT_NE(window, nullptr);
    auto* count = Child<QSpinBox>(window, "TypeEdit");
    ASSERT_NE(count, nullptr);
    auto* text = count->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return text->text() == "80" && text->selectedText() == "80"; },
                          "the count of colours in use selected in its edit"))
        << qPrintable(text->text());
    Click(count);
    KeyTo(count, Qt::Key_A, Qt::ControlModifier);
    Type(count, "8");
    KeyTo(count, Qt::Key_Return);
    SaveAs(Scratch("grouped.tex"));
    const auto saved = ReadDesign(Scratch("grouped.tex"), true);

    std::set<int> used;
    for (int y = 0; y < saved.height; ++y)
        for (int x = 0; x < saved.width; ++x) used.insert(saved.Index(x, y));
    EXPECT_EQ(used, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    std::set<std::uint32_t> colours;
    const auto key = [](std::uint32_t c) { return 30 * int(c >> 16) + 59 * int((c >> 8) & 0xFF) + 11 * int(c & 0xFF); };
    for (int i = 2; i < 10; ++i) {
        colours.insert(saved.palette[std::size_t(i)]);
        // Ordered by their 6-bit means: the colours' own means differ by under 4 a component.
        if (i > 2) {
            EXPECT_GE(key(saved.palette[std::size_t(i)]), key(saved.palette[std::size_t(i - 1)]) - 400) << "entry " << i;
        }
    }
    EXPECT_EQ(colours.size(), 8u) << "the eight groups share colours";
    for (int y = 0; y < saved.height; ++y)
        for (int x = 0; x < saved.width; ++x)
            ASSERT_EQ(saved.Index(x, y), saved.Index(x / 32 * 32, y / 32 * 32)) << "square of (" << x << ", " << y << ") holds several indices";
}

// Ctrl+G on the full-colour pattern: the workshop shows its copy in its own
// view, with the navigator and the pen manager away; A zooms the view to 3/2
// about the pointer at its left top, S back to 1; "Original" shows the
// source, "Image" the copy; "Finish (256)" ends the workshop (the navigator
// and the pen manager back) with a new 256-colour design: at most 250
// entries from 2 up, its colours near the pattern's.
TEST_F(Grouping, TheWorkshopZoomsItsViewAndFinishesInto256Colours) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_G, Qt::ControlModifier);
    QWidget* workshop = WaitForShown("NewGroupingForm");
    ASSERT_NE(workshop, nullptr);
    auto* view = Child<TSvLayerImage>(workshop, "Image");
    ASSERT_NE(view, nullptr);
    // The view's pixel (0, 0) as the workshop first shows it, at 1.
    const QPoint origin(view->BitmapToCanvasX(0), view->BitmapToCanvasY(0));
    const auto shows = [&](std::initializer_list<QPoint> points, int zoomIn, int zoomOut) {
        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (QPoint p : points) {
            const QPoint at = origin + QPoint(p.x() * zoomIn / zoomOut + (zoomIn > zoomOut), p.y() * zoomIn / zoomOut + (zoomIn > zoomOut));
            if (!shown.rect().contains(at) || (shown.pixel(at) & 0xFFFFFF) != PatternColour(p.x(), p.y())) return false;
        }
        return true;
    };
    const auto atOne = {QPoint(10, 200), QPoint(300, 20), QPoint(160, 160), QPoint(319, 239), QPoint(100, 5)};
    EXPECT_TRUE(WaitUntil([&] { return shows(atOne, 1, 1); }, "the workshop's view showing the pattern at 1"));
    EXPECT_FALSE(Shown("FullViewForm")) << "the navigator covers the workshop";
    EXPECT_FALSE(Shown("PenManagerForm")) << "the pen manager covers the workshop";

    const QPoint corner = origin + QPoint(2, 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(corner), QPointF(view->mapToGlobal(corner)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCursor::setPos(view->mapToGlobal(corner));
    QApplication::sendEvent(view, &move);
    Key(Qt::Key_A);
    EXPECT_TRUE(WaitUntil([&] { return shows({QPoint(40, 100), QPoint(100, 40), QPoint(200, 150), QPoint(150, 60)}, 3, 2); },
                          "A zooming the workshop's view to 3/2"));
    Key(Qt::Key_S);
    EXPECT_TRUE(WaitUntil([&] { return shows(atOne, 1, 1); }, "S zooming the view back to 1"));

    ClickChild(workshop, "RadioOriginal");
    EXPECT_TRUE(WaitUntil([&] { return shows(atOne, 1, 1); }, "Original showing the source"));
    ClickChild(workshop, "RadioImage");
    ClickChild(workshop, "BtnFinish256");
    ASSERT_TRUE(WaitUntil([&] { return !Shown("NewGroupingForm"); }, "the workshop ended by Finish (256)"));
    EXPECT_TRUE(WaitUntil([&] { return Shown("FullViewForm") && Shown("PenManagerForm"); },
                          "the navigator and the pen manager back after the workshop"));

    SaveAs(Scratch("finished.tex"));
    const auto saved = ReadDesign(Scratch("finished.tex"), true);
    ASSERT_EQ(saved.width, 320);
    ASSERT_EQ(saved.height, 240);
    std::set<int> used;
    for (int y = 0; y < saved.height; ++y)
        for (int x = 0; x < saved.width; ++x) used.insert(saved.Index(x, y));
    EXPECT_LE(used.size(), 250u);
    EXPECT_GE(*used.begin(), 2);
    int worst = 0;
    for (int y = 0; y < 240; y += 7)
        for (int x = 0; x < 320; x += 9) {
            const std::uint32_t got = saved.palette[std::size_t(saved.Index(x, y))], want = PatternColour(x, y);
            for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)));
        }
    EXPECT_LE(worst, 48) << "a saved colour lies " << worst << " from the pattern";
}

} // namespace
