// The automatic repeat on the full-colour pattern, its unit (100, 60)-(199,
// 139) selected with the work-area tool.
//  Normal, by its hot key (Ctrl+Shift+R): the design window shows the unit
//  with its copies around it; a free-pen stroke across the unit's right edge
//  shows at the unit's left edge at once; "3" switches to the vertical
//  half-drop, which moves the copies beside the unit down; "1" goes back;
//  the design window's "A" button opens the Repeat View, the unit tiled; Exit
//  from the design's pop-up writes the unit back: the saved file holds the
//  stroke inside the unit, its twin at the unit's left edge and the pattern
//  outside the unit.
//  Half drop horizontal, from the palette's pop-up (Repeat > Auto Repeat >
//  Half Drop Horizontal): the copies above and below lie 50 columns aside; a
//  stroke down column 130 across the unit's bottom edge shows at its top edge
//  in column 180; the work-area tool ends the tool (the view stays) and
//  Repeat > Close ends the view: the saved file holds the stroke and its twin
//  in the unit, the pattern outside it.
#include "Harness.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "image/window/MainImageForm.h"

#include <QMdiArea>
#include <QMenu>

namespace {

using e2edesign::PatternColour;

class AutoRepeat : public e2e::TProgramTest {
protected:
    void SelectUnit() {
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        ClickPalette("sbWindow");
        ClickAt(100, 60);
        Move(150, 100);
        Move(199, 139);
        ClickAt(199, 139);
        ClickPalette("sbWindow");
    }
    void Stroke(QPoint from, QPoint to) { Drag(from, to, 6); }
    // Ctrl+Shift+A releases the unit's selection; Save As writes the whole design.
    e2edesign::TDesignPixels SaveWhole(const QString& name) {
        Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        SaveAs(Scratch("work/" + name));
        return ReadDesign(Scratch("work/" + name));
    }
};

TEST_F(AutoRepeat, NormalByItsHotKeyPaintedAcrossTheEdgeAndExited) {
    SelectUnit();
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    // Left of the unit the design shows the unit's columns 100 further right, above it its rows 80 further down.
    EXPECT_TRUE(WaitUntil([&] { return ShownColour(60, 100) == PatternColour(160, 100) && ShownColour(150, 30) == PatternColour(150, 110); },
                          "the unit's copies around it"));
    Stroke({170, 100}, {230, 100});
    const std::uint32_t inside = ShownColour(185, 100);
    EXPECT_NE(inside, PatternColour(185, 100)) << "the stroke did not paint";
    EXPECT_EQ(ShownColour(115, 100), inside) << "the stroke's part in the right copy did not reach the unit's left edge";

    Move(150, 200);
    Key(Qt::Key_3);
    EXPECT_TRUE(WaitUntil([&] { return ShownColour(60, 100) == PatternColour(160, 60); }, "the vertical half-drop's left copy"));
    Key(Qt::Key_1);

    ClickChild(ActiveDesign(), "sbAutoRepView");
    QWidget* view = WaitForWindow("Repeat View");
    ASSERT_NE(view, nullptr);
    QWidget* image = Find(view, "Image");
    ASSERT_NE(image, nullptr);
    auto tiled = [&](int x, int y) { return image->grab(QRect(x, y, 1, 1)).toImage().pixel(0, 0) & 0xFFFFFF; };
    EXPECT_TRUE(WaitUntil([&] {
        return tiled(10, 10) == PatternColour(110, 70) && tiled(150, 100) == PatternColour(150, 80) &&
               tiled(260, 30) == PatternColour(160, 90) && tiled(15, 40) == inside;
    }, "the Repeat View tiling the unit with the stroke's twin"));
    Shot(view, "auto_repeat-repeat-view");

    // Exit, the last entry of the design's pop-up while the tool is current.
    QMenu* popup = OpenPalettePopup({150, 200});
    ASSERT_NE(popup, nullptr);
    QAction* last = nullptr;
    for (QAction* action : popup->actions())
        if (!action->isSeparator() && action->isVisible()) last = action;
    ASSERT_NE(last, nullptr);
    ChooseInMenu(popup, {e2e::PlainText(last->text())});

    const e2edesign::TDesignPixels saved = SaveWhole("repeated.tfc");
    ASSERT_EQ(saved.width, 320);
    for (int x = 175; x < 196; ++x) EXPECT_EQ(saved.Colour(x, 100), inside) << "the stroke is missing inside the unit at " << x;
    for (int x = 105; x < 126; ++x) EXPECT_EQ(saved.Colour(x, 100), inside) << "the stroke's twin is missing at " << x;
    for (int x = 0; x < 320; ++x) {
        if (x < 100 || x >= 200) {
            EXPECT_EQ(saved.Colour(x, 100), PatternColour(x, 100)) << "row 100 changed at " << x;
        }
        EXPECT_EQ(saved.Colour(x, 30), PatternColour(x, 30)) << "row 30 changed at " << x;
    }
}

TEST_F(AutoRepeat, HalfDropHorizontalFromThePaletteClosedByRepeatClose) {
    SelectUnit();
    PalettePopup({"repeat1", "AutoRepeat1", "halfDHor1"}, {150, 200});
    EXPECT_TRUE(WaitUntil([&] { return ShownColour(130, 30) == PatternColour(180, 110); },
                          "the copy above 50 columns aside"));
    Stroke({130, 110}, {130, 170});
    const std::uint32_t inside = ShownColour(130, 125);
    EXPECT_NE(inside, PatternColour(130, 125)) << "the stroke did not paint";
    EXPECT_TRUE(WaitUntil([&] { return ShownColour(180, 70) == inside; }, "the stroke's twin at the unit's top edge"));

    ClickPalette("sbWindow");
    ClickPalette("sbWindow");
    PalettePopup({"repeat1", "close1"}, {150, 200});
    EXPECT_TRUE(WaitUntil([&] { return ShownColour(130, 30) == PatternColour(130, 30); }, "Repeat > Close ending the view"));

    const e2edesign::TDesignPixels saved = SaveWhole("closed.tfc");
    ASSERT_EQ(saved.width, 320);
    ASSERT_EQ(saved.height, 240);
    for (int y = 115; y < 136; ++y) EXPECT_EQ(saved.Colour(130, y), inside) << "the stroke is missing at row " << y;
    for (int y = 62; y < 80; ++y) EXPECT_EQ(saved.Colour(180, y), inside) << "the twin is missing at row " << y;
    int outside = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            outside += !(x >= 100 && x < 200 && y >= 60 && y < 140) && saved.Colour(x, y) != PatternColour(x, y);
    EXPECT_EQ(outside, 0) << "pixels outside the unit changed";
}

// A design closed with the repeat view on and the tool current: the tool
// ended in the window's destructor, and its refresh of the main window's
// items searched children being destroyed (the program crashed).
TEST_F(AutoRepeat, ADesignClosedInTheRepeatViewLeavesTheProgramRunning) {
    SelectUnit();
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign()->AutoRepeatMode; }, "the repeat view"));
    Messages().answers = {platform::mrNo};
    Menu({"File", "FCloseItem"});
    EXPECT_TRUE(WaitUntil([&] { return Form().MdiArea()->subWindowList().isEmpty(); }, "the design closed"));
    EXPECT_TRUE(WaitUntil([&] { return Palette().CurrentTool() == 0; }, "the repeat tool ended"));
}

} // namespace
