// Gestures and tools: undo and redo keep the current tool.
//  On the pattern, a stroke of the start-up pen makes an undo step; then the
//  tool starts from its palette button (move and copy on a selection, colour
//  change, spread fill), and Ctrl+Z and Ctrl+Y, and Edit > Undo and Redo,
//  each leave that tool current with its window shown; in move and copy the
//  click after undoing a copy places another copy, not a pen stroke.
#include "Harness.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <QMenu>

namespace {

using e2edesign::TFixture;

struct TToolCase {
    const char* name;
    const char* button;
    int number;
    bool selection;
};

class FirstHourTools : public e2e::TProgramTest, public ::testing::WithParamInterface<TToolCase> {
protected:
    void SelectRectangle(int x0, int y0, int x1, int y1) {
        ClickPalette("sbWindow");
        ClickAt(x0, y0);
        Move((x0 + x1) / 2, (y0 + y1) / 2);
        Move(x1, y1);
        ClickAt(x1, y1);
        ClickPalette("sbWindow");
        ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "the selection"));
    }
    bool StillCurrent(int number) {
        return WaitUntil(
            [&] {
                auto* window = dynamic_cast<QWidget*>(Palette().Tools().Current());
                return Palette().CurrentTool() == number && window && window->isVisible();
            },
            "the tool current, its window shown, after the undo or redo");
    }
};

TEST_P(FirstHourTools, UndoAndRedoKeepTheTool) {
    const TToolCase c = GetParam();
    StartWith(TFixture::Pattern, "pattern.tfc");
    Drag({20, 200}, {120, 200});
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->IsModified(); }, "the pen's stroke"));
    if (c.selection) SelectRectangle(30, 30, 69, 59);
    ClickPalette(c.button);
    ASSERT_TRUE(WaitForTool(c.number));
    Move(200, 120);

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(StillCurrent(c.number)) << c.name << ": Ctrl+Z ended the tool";
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(StillCurrent(c.number)) << c.name << ": Ctrl+Y ended the tool";
    Menu({"Edit", "EUndoItem"});
    EXPECT_TRUE(StillCurrent(c.number)) << c.name << ": Edit > Undo ended the tool";
    Menu({"Edit", "ERedoItem"});
    EXPECT_TRUE(StillCurrent(c.number)) << c.name << ": Edit > Redo ended the tool";
}

INSTANTIATE_TEST_SUITE_P(Tools, FirstHourTools,
                         ::testing::Values(TToolCase{"MoveCopy", "sbMoveCopy", toolMoveCopy, true},
                                           TToolCase{"ColourChange", "sbColorChange", toolColorChange, false},
                                           TToolCase{"SpreadFill", "sbSpreadFill", toolSpreadFill, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirstHourTools, TheClickAfterUndoingACopyPlacesAnother) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    SelectRectangle(30, 30, 69, 59);
    ClickPalette("sbMoveCopy");
    ASSERT_TRUE(WaitForTool(toolMoveCopy));
    Key(Qt::Key_F1);
    Move(200, 150);
    ClickAt(200, 150);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(StillCurrent(toolMoveCopy));
    // The next click is the tool's: a copy of the selection centred on it.
    Move(100, 180);
    ClickAt(100, 180);
    Move(300, 230);
    int wrong = 0, left = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            wrong += DesignColour(80 + x, 165 + y) != e2edesign::PatternColour(30 + x, 30 + y);
            left += DesignColour(180 + x, 135 + y) != e2edesign::PatternColour(180 + x, 135 + y);
        }
    EXPECT_EQ(wrong, 0) << "the click after Ctrl+Z placed no copy";
    EXPECT_EQ(left, 0) << "the undone copy is still there";
}

} // namespace
