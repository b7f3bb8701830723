// The fill tool's window as the user sees it, started from the palette's
// pop-up on the 256-colour squares: wide enough for its controls, and the colours
// picked from the design on the Multi page shown as readable cells.
#include "CanvasCase.h"

#include "colour/ColorSelector.h"

#include <QAbstractButton>
#include <QImage>

namespace {

using e2e::SquareIndex;
using e2edesign::TFixture;

class FillWindow : public e2e::TCanvasCase {};

TEST_F(FillWindow, ItsWidthAndThePickedColoursCells) {
    StartWith(TFixture::Squares, "squares.tex");
    PalettePopup({"Fill1", "Many to Single"}, QPoint(150, 150));
    QWidget* fill = WaitForShown("FillForm");
    ASSERT_NE(fill, nullptr);
    auto* selector = Child<TColorSelector>(fill, "Selector");
    ASSERT_NE(selector, nullptr);
    // Shift+clicks on five squares choose their colours.
    const QPoint squares[] = {{16, 16}, {48, 16}, {80, 16}, {112, 48}, {144, 80}};
    for (QPoint p : squares) ClickAt(p.x(), p.y(), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return selector->GetCount() == 5; }, "five chosen colours"));
    Shot(fill, "fill-window-multi");

    EXPECT_GE(fill->width(), fill->minimumSizeHint().width()) << "the window narrower than its controls";
    // Four cells a row, three rows, each large enough to tell its colour.
    EXPECT_EQ(selector->XSquares(), 4);
    EXPECT_EQ(selector->YSquares(), 3);
    EXPECT_GE(selector->CellWidth(), 20);
    EXPECT_GE(selector->CellHeight(), 16);
    // Each chosen colour shows in its cell, in the order picked.
    const QImage shown = selector->grab().toImage();
    for (int i = 0; i < 5; ++i) {
        const int col = i % 4, row = i / 4;
        const QPoint middle(selector->Tab() + col * selector->CellWidth() + selector->CellWidth() / 2,
                            row * selector->CellHeight() + selector->CellHeight() / 2);
        const std::uint32_t want = e2edesign::SquaresColour(SquareIndex(squares[i].x(), squares[i].y()));
        EXPECT_EQ(shown.pixel(middle) & 0xFFFFFF, want) << "cell " << i;
    }
}

// The pattern mode makes the window as tall as its pattern controls; every
// control shown lies whole inside it, the two Single-page swatches too.
TEST_F(FillWindow, ThePatternModesControlsFitTheWindow) {
    StartWith(TFixture::Squares, "squares.tex");
    SelectRectangle(16, 16, 80, 48);
    ASSERT_TRUE(WaitForSelectionOutline(16, 16, 80));
    Key(Qt::Key_Escape);
    PalettePopup({"Fill1", "Single to Pattern"}, QPoint(150, 150));
    QWidget* fill = WaitForShown("FillForm");
    ASSERT_NE(fill, nullptr);
    QWidget* pattern = Find(fill, "rzpnPattern");
    ASSERT_NE(pattern, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pattern->isVisible() && fill->height() >= fill->sizeHint().height(); },
                          "the window as tall as the pattern modes' controls"));
    Shot(fill, "fill-window-pattern");
    std::string cut;
    for (QWidget* w : fill->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fill) || w->isWindow() || w->size().isEmpty()) continue;
        const QRect at(w->mapTo(fill, QPoint(0, 0)), w->size());
        if (!fill->rect().contains(at)) cut += " " + w->objectName().toStdString() + "(" + w->metaObject()->className() + ")";
        // A button narrower than its caption shows it cut.
        if (qobject_cast<QAbstractButton*>(w) && w->width() < w->sizeHint().width())
            cut += " " + w->objectName().toStdString() + " (caption " + std::to_string(w->width()) + " of " + std::to_string(w->sizeHint().width()) + ")";
    }
    EXPECT_EQ(cut, "") << "controls cut off by the window's edge or their captions cut";
}

} // namespace
