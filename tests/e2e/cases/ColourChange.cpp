// The colour change tool.
//  Swap and pen: on the 256-colour squares (entry 2 + (column + 10 * row) %
//  250, entry i showing red i, green 255 - i, blue 7i) the palette's pop-up
//  Color Change > By Selection > Swap; Shift+clicks on square (3, 0) (entry 5)
//  and square (1, 1) (entry 13) swap the two colours over the whole design:
//  the window shows the squares exchanged, the saved file holds 13 where 5 was
//  and 5 where 13 was. Then By Pen > Single to Single: entry 4 picked as
//  source and entry 6 as target, a stroke along row 16 changes entry 4 under
//  the pen alone.
//  CMY on full colour: Ctrl+H and "3" open the HLS/CMY page, its menu button
//  switches to CMY, "1" and "3" open the page again; cyan typed 100 below its
//  shown value raises red by 100 (held at 255); the magenta bar dragged out
//  below its bottom sets magenta to 0, raising green by the magenta shown
//  before; Run, "1"; the saved file holds every pixel so changed.
//  CMY on a palette: on a 700 x 530 design of index (x + 3y) & 255 whose
//  palette uses 10 colours, Color Change > CMY; Shift+clicks pick indices 144
//  to 147 of row 100; Next gives them copies in entries 11 to 14; yellow typed
//  50 above its shown value lowers the copies' blue by 50; Run, "1"; the saved
//  file holds 11 to 14 where 144 to 147 were, the copies' colours so changed
//  and entries 144 to 147 as they were.
#include "Harness.h"

#include "walk/WalkSnapshot.h"

#include "controls/SvLayerImage.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QSpinBox>
#include <algorithm>
#include <functional>
#include <map>

namespace {

using e2edesign::TFixture;

class ColourChange : public e2e::TProgramTest {
protected:
    void Pick(int x, int y) { ClickAt(x, y, Qt::LeftButton, Qt::ShiftModifier); }
    // The colour the canvas shows at design pixel (x, y).
    std::uint32_t Shown(int x, int y) {
        const QImage picture = Canvas()->grab().toImage();
        return picture.pixel(CanvasPoint(x, y)) & 0xFFFFFF;
    }
    // A spin edit given a value as the user types it over the shown one.
    void TypeInto(QSpinBox* edit, int value) {
        edit->setFocus();
        KeyTo(edit, Qt::Key_A, Qt::ControlModifier);
        Type(edit, QString::number(value));
        KeyTo(edit, Qt::Key_Tab);
    }
    QWidget* Tool() { return WaitForWindow("ColorChangeForm"); }
    // The full-colour HLS/CMY page's Run, then "1" leaving the page; the design saved as `name` and read back.
    e2edesign::TDesignPixels RunAndSave(QWidget* tool, const char* name) {
        ClickChild(tool, "btRun");
        Move(150, 150);
        Key(Qt::Key_1);
        const QString copy = Scratch(QLatin1String(name));
        SaveAs(copy);
        return ReadDesign(copy);
    }
};

int Square(int x, int y) { return 2 + (x / 32 + y / 32 * 10) % 250; }

TEST_F(ColourChange, SwapTwoPickedColoursThenChangeOneUnderThePen) {
    StartWith(TFixture::Squares, "squares.tex");
    PalettePopup({"ColorChange1", "ByWindow1", "Swap1"}, {150, 150});
    ASSERT_NE(Tool(), nullptr);
    Pick(112, 16);
    Pick(48, 48);
    Move(200, 200);
    for (auto [x, y] : {std::pair{98, 2}, {126, 30}, {112, 16}})
        EXPECT_EQ(Shown(x, y), e2edesign::SquaresColour(13)) << "square (3, 0) does not show entry 13";
    for (auto [x, y] : {std::pair{34, 34}, {62, 62}, {48, 48}})
        EXPECT_EQ(Shown(x, y), e2edesign::SquaresColour(5)) << "square (1, 1) does not show entry 5";
    const std::map<int, int> swap = {{5, 13}, {13, 5}};
    auto swapped = [&](int x, int y) { const int v = Square(x, y); return swap.count(v) ? swap.at(v) : v; };
    const QString copy = Scratch("work/swapped.tex");
    SaveAs(copy);
    {
        const e2edesign::TDesignPixels saved = ReadDesign(copy, true);
        ASSERT_EQ(saved.bits, 8);
        for (int y : {0, 16, 31, 32, 48, 63, 100, 239})
            for (int x = 0; x < 320; ++x) ASSERT_EQ(saved.Index(x, y), swapped(x, y)) << "at " << x << ", " << y;
    }

    PalettePopup({"ColorChange1", "ByPen1", "SToS2"}, {150, 150});
    Pick(80, 16);
    Pick(144, 16);
    Drag({40, 16}, {300, 16}, 26);
    Move(200, 200);
    const QString penned = Scratch("work/penned.tex");
    SaveAs(penned);
    const e2edesign::TDesignPixels saved = ReadDesign(penned, true);
    ASSERT_EQ(saved.bits, 8);
    int stroked = 0;
    for (int x = 64; x < 96; ++x) stroked += saved.Index(x, 16) == 6;
    EXPECT_GE(stroked, 28) << "the stroke changed too few pixels of square (2, 0) in row 16 to entry 6";
    for (int x = 0; x < 320; ++x)
        if (x < 64 || x >= 96) {
            ASSERT_EQ(saved.Index(x, 16), swapped(x, 16)) << "row 16 column " << x;
        }
    for (int x = 64; x < 96; ++x) EXPECT_EQ(saved.Index(x, 0), 4) << "row 0 of square (2, 0) changed at " << x;
}

// The pen page's strokes go where the pen goes: a selection made first
// bounds them no more than it bounds the free pen. A stroke along row 16
// through square (2, 0), whose middle is selected, changes entry 4 to entry 6
// on both sides of the selection as inside it.
TEST_F(ColourChange, ThePenChangesColoursOutsideTheSelectionToo) {
    StartWith(TFixture::Squares, "squares.tex");
    const QRect selected(72, 4, 12, 24);
    Key(Qt::Key_W, Qt::ControlModifier);
    ClickAt(selected.left(), selected.top());
    Move(selected.right() - 3, selected.bottom() - 3);
    ClickAt(selected.right(), selected.bottom());
    ClickPalette("sbColorChange");
    ASSERT_NE(Tool(), nullptr);
    Move(200, 200);
    Key(Qt::Key_2);
    ASSERT_TRUE(ActiveDesign()->HasSelection());
    Pick(80, 16);
    Pick(144, 16);
    Drag({40, 16}, {300, 16}, 26);
    Move(200, 200);
    // The whole design saved, not the selected part.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_FALSE(ActiveDesign()->HasSelection());
    const QString penned = Scratch("work/penned.tex");
    SaveAs(penned);
    const e2edesign::TDesignPixels saved = ReadDesign(penned, true);
    ASSERT_EQ(saved.bits, 8);
    for (int y : {12, 16, 20})
        for (int x = 64; x < 96; ++x)
            EXPECT_EQ(saved.Index(x, y), 6) << "square (2, 0) at " << x << ", " << y
                                            << (selected.contains(x, y) ? ", inside the selection" : ", outside the selection");
    for (int x = 64; x < 96; ++x) EXPECT_EQ(saved.Index(x, 0), 4) << "row 0 of square (2, 0) changed at " << x;
}

TEST_F(ColourChange, CmyOfAFullColourDesign) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    Move(150, 150);
    Key(Qt::Key_H, Qt::ControlModifier);
    Key(Qt::Key_3);
    QWidget* tool = Tool();
    ASSERT_NE(tool, nullptr);
    QWidget* page = Find(tool, "rzpnlHLSCMYFull");
    ASSERT_TRUE(WaitUntil([&] { return page->isVisible(); }, "the HLS/CMY page"));
    auto* menuButton = qobject_cast<QAbstractButton*>(Find(tool, "rzmenubtnHLSCMY"));
    ASSERT_NE(menuButton, nullptr);
    WithPopup([&] { Click(menuButton); }, {"miCMY"});
    Move(150, 150);
    Key(Qt::Key_1);
    Key(Qt::Key_3);
    auto* cyan = tool->findChild<QSpinBox*>("rzspedCyanFull");
    auto* magenta = tool->findChild<QSpinBox*>("rzspedMagentaFull");
    QWidget* magentaBar = Find(tool, "SvGaugeMagenta");
    ASSERT_TRUE(cyan && magenta && magentaBar);
    ASSERT_TRUE(WaitUntil([&] { return cyan->isVisible() && cyan->value() > 100; }, "the cyan edit showing the design's value"));
    TypeInto(cyan, cyan->value() - 100);
    const int magentaShown = magenta->value();
    DragOn(magentaBar, {magentaBar->width() / 2, magentaBar->height() / 2},
           {magentaBar->width() / 2, magentaBar->height() + 40});
    EXPECT_TRUE(WaitUntil([&] { return magenta->value() == 0; }, "magenta 0 after the drag below the bar"));
    const e2edesign::TDesignPixels saved = RunAndSave(tool, "work/adjusted.tfc");
    ASSERT_EQ(saved.width, 320);
    ASSERT_EQ(saved.height, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const std::uint32_t was = e2edesign::PatternColour(x, y);
            const std::uint32_t r = std::min(255u, (was >> 16) + 100), g = std::min(255u, ((was >> 8) & 255) + std::uint32_t(magentaShown));
            ASSERT_EQ(saved.Colour(x, y), r << 16 | g << 8 | (was & 255)) << "pixel " << x << ", " << y;
        }
}

// A cut made while the tool holds a step open (the full-colour HLS/CMY
// page's, a source colour's marks): leaving the page or the tool gave that
// step up by taking back the latest step, which was the cut's, so the cut
// went without a word and no Ctrl+Y could bring it again. The cut stays,
// and Ctrl+Z takes it back to the design as it was; the marks, which are
// no colours of the design, go before the cut takes the layer.
TEST_F(ColourChange, GivingUpItsOpenStepAfterACutKeepsTheCut) {
    const struct {
        const char* way;
        TFixture fixture;
        const char* file;
        std::function<void(QWidget* tool)> open, leave;
    } ways[] = {
        {"the HLS/CMY page left", TFixture::Pattern, "pattern.tfc",
         [this](QWidget* tool) {
             Key(Qt::Key_3);
             QWidget* page = Find(tool, "rzpnlHLSCMYFull");
             ASSERT_TRUE(WaitUntil([&] { return page->isVisible(); }, "the HLS/CMY page"));
         },
         [this](QWidget* tool) {
             Key(Qt::Key_1);
             QWidget* page = Find(tool, "rzpnlHLSCMYFull");
             ASSERT_TRUE(WaitUntil([&] { return !page->isVisible(); }, "the HLS/CMY page left"));
         }},
        {"the tool ended over a marked source", TFixture::Squares, "squares.tex",
         [this](QWidget*) { Pick(112, 16); },
         [this](QWidget*) {
             Key(Qt::Key_Escape);
             ASSERT_TRUE(WaitUntil([&] { return Palette().CurrentTool() != toolColorChange; }, "the tool ended"));
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        StartWith(w.fixture, w.file);
        Move(150, 150);
        Key(Qt::Key_H, Qt::ControlModifier);
        QWidget* tool = Tool();
        ASSERT_NE(tool, nullptr);
        TMainImageForm* design = ActiveDesign();
        const walk::TDesignShot before = walk::TakeShot(*design);
        w.open(tool);
        Menu({"Edit", "Cut"});
        const walk::TDesignShot cut = walk::TakeShot(*design);
        ASSERT_FALSE(walk::ChangedBounds(before, cut).isEmpty()) << "the cut changed nothing";
        Move(150, 150);
        w.leave(tool);
        QString wrong = walk::Differences(cut, walk::TakeShot(*design), walk::kPixels);
        EXPECT_TRUE(wrong.isEmpty()) << w.way << " took the cut back:\n" << qPrintable(wrong);
        Key(Qt::Key_Z, Qt::ControlModifier);
        wrong = walk::Differences(before, walk::TakeShot(*design), walk::kPixels);
        EXPECT_TRUE(wrong.isEmpty()) << "Ctrl+Z did not take the cut back:\n" << qPrintable(wrong);
    }
}

// The pop-up's Color Change > CMY on a full-colour design with nothing
// selected, as Ctrl+H and the palette button start it: the whole design
// adjusted, the entry not greyed as if it needed a selection.
TEST_F(ColourChange, ThePopupsCmyAdjustsAWholeFullColourDesign) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    ASSERT_FALSE(ActiveDesign()->HasSelection());
    PalettePopup({"ColorChange1", "CMY1"}, {150, 150});
    QWidget* tool = Tool();
    ASSERT_NE(tool, nullptr);
    auto* cyan = tool->findChild<QSpinBox*>("rzspedCyanFull");
    ASSERT_NE(cyan, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return cyan->isVisible() && cyan->value() > 100; }, "the cyan edit showing the design's value"));
    TypeInto(cyan, cyan->value() - 100);
    const e2edesign::TDesignPixels saved = RunAndSave(tool, "work/cmy-popup.tfc");
    ASSERT_EQ(saved.width, 320);
    // Cyan 100 less is red 100 more (the other channels may round by one), all over the design.
    for (const QPoint at : {QPoint(0, 0), QPoint(160, 120), QPoint(319, 239), QPoint(40, 200)}) {
        const std::uint32_t was = e2edesign::PatternColour(at.x(), at.y()), now = saved.Colour(at.x(), at.y());
        EXPECT_GE(now >> 16, std::min(255u, (was >> 16) + 100)) << "pixel " << at.x() << ", " << at.y();
        EXPECT_LE(std::abs(int(now & 255) - int(was & 255)), 1) << "pixel " << at.x() << ", " << at.y();
    }
}

TEST_F(ColourChange, CmyOfFourPaletteColours) {
    StartWith(TFixture::WideIndices, "wide.tex");
    PalettePopup({"ColorChange1", "CMY1"}, {300, 300});
    QWidget* tool = Tool();
    ASSERT_NE(tool, nullptr);
    Pick(100, 100);
    Pick(104, 101);
    Move(300, 300);
    ClickChild(tool, "sbHLSCMYNext");
    auto* yellow = tool->findChild<QSpinBox*>("rzspedYellow256");
    ASSERT_NE(yellow, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return yellow->isVisible(); }, "the yellow edit"));
    TypeInto(yellow, yellow->value() + 50);
    ClickChild(tool, "rzbtnRun256");
    Move(300, 300);
    Key(Qt::Key_1);

    const QString copy = Scratch("work/adjusted.tex");
    SaveAs(copy);
    const e2edesign::TDesignPixels saved = ReadDesign(copy, true);
    ASSERT_EQ(saved.bits, 8);
    for (int y : {0, 100, 101, 333, 529})
        for (int x = 0; x < saved.width; ++x) {
            const int was = (x + 3 * y) & 255;
            ASSERT_EQ(saved.Index(x, y), was >= 144 && was <= 147 ? 11 + was - 144 : was) << "pixel " << x << ", " << y;
        }
    // The fixture's entry i: red i, green 255 - i, blue 7i.
    auto colour = [](int i, int lessBlue) {
        return std::uint32_t(i) << 16 | std::uint32_t(255 - i) << 8 | std::uint32_t(std::max(0, ((7 * i) & 255) - lessBlue));
    };
    for (int i = 144; i < 148; ++i) {
        EXPECT_EQ(saved.palette[std::size_t(11 + i - 144)], colour(i, 50)) << "entry " << 11 + i - 144;
        EXPECT_EQ(saved.palette[std::size_t(i)], colour(i, 0)) << "entry " << i << " changed";
    }
}

} // namespace
