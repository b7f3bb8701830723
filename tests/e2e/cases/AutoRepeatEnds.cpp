// The automatic repeat view ends with its window, as a new user ends it: the
// whole pattern selected (Ctrl+A), the view started by its hot key (the
// design shown 2 x 2 at twice its size), a stroke in the unit; then Esc on
// the design, Esc at the tool's window or the window's close button. Each is
// STOP: the design back at its size with the stroke in it, the tool and its
// window gone, and Ctrl+Z takes the whole view back; with the mirror drawing
// on, where Stop is refused, each is refused too and the window stays. Run
// under a window manager too, where the close button is the frame's.
#include "DesignExpect.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"

#include <QToolButton>

namespace {

using e2edesign::PatternColour;

enum class TEnd { EscOnDesign, EscAtWindow, CloseBox };

struct TEndCase {
    TEnd end;
    const char* name;
};
void PrintTo(const TEndCase& c, std::ostream* out) { *out << c.name; }

// The pattern, wholly selected, in the repeat view started by its hot key:
// the design shown 2 x 2 at twice its size.
class TRepeatViewCase : public e2ecases::TDesignCase {
protected:
    void StartRepeatView(TMainImageForm*& w) {
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        w = ActiveDesign();
        width = w->Bitmap()->Width;
        height = w->Bitmap()->Height;
        Key(Qt::Key_A, Qt::ControlModifier);
        ASSERT_TRUE(WaitUntil([&] { return w->HasSelection(); }, "the whole design selected"));
        Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(WaitUntil([&] { return w->AutoRepeatMode && w->Bitmap()->Width == 2 * width; }, "the repeat view"));
    }
    // Pixels of every third row and column that differ from the pattern's.
    int ChangedFromPattern() {
        int changed = 0;
        for (int y = 0; y < height; y += 3)
            for (int x = 0; x < width; x += 3) changed += DesignColour(x, y) != PatternColour(x, y);
        return changed;
    }
    void End(TEnd end, QWidget* window) {
        switch (end) {
        case TEnd::EscOnDesign: Key(Qt::Key_Escape); break;
        case TEnd::EscAtWindow: KeyTo(window, Qt::Key_Escape); break;
        case TEnd::CloseBox: ASSERT_TRUE(CloseBox(window)); break;
        }
    }
    int width = 0, height = 0;
};

class AutoRepeatEnds : public TRepeatViewCase, public ::testing::WithParamInterface<TEndCase> {};

TEST_P(AutoRepeatEnds, TheViewEndsWithItsWindow) {
    TMainImageForm* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartRepeatView(w));
    QWidget* window = WaitForTool(QStringLiteral("AutoRepeatForm"));
    ASSERT_NE(window, nullptr);
    // A stroke across the unit's row 80, where the view has laid the unit.
    const int left = w->RepeatTile.left, top = w->RepeatTile.top;
    Drag(QPoint(left + 40, top + 80), QPoint(left + 140, top + 80), 8);
    const std::uint32_t stroke = DesignColour(left + 90, top + 80);
    ASSERT_NE(stroke, PatternColour(90, 80)) << "the stroke did not paint";

    ASSERT_NO_FATAL_FAILURE(End(GetParam().end, window));
    EXPECT_TRUE(WaitUntil([&] { return !w->AutoRepeatMode; }, "the repeat view ended")) << "the view outlived its window";
    EXPECT_TRUE(WaitForTool(toolNone));
    EXPECT_EQ(ToolShown(QStringLiteral("AutoRepeatForm")), nullptr) << "the tool's window is still shown";
    ASSERT_EQ(w->Bitmap()->Width, width) << "the design is still shown at its repeat's size";
    ASSERT_EQ(w->Bitmap()->Height, height);
    EXPECT_FALSE(ActiveDesign()->sbAutoRepView->isEnabled()) << "the Repeat View button is still offered";
    for (int x = 50; x <= 130; x += 10) EXPECT_EQ(DesignColour(x, 80), stroke) << "the stroke is not in the design at " << x;

    // Ctrl+Z takes the whole view back: the pattern as it was.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return DesignColour(90, 80) == PatternColour(90, 80); }, "Ctrl+Z taking the view back"));
    EXPECT_EQ(ChangedFromPattern(), 0) << "pixels Ctrl+Z left changed";
}

// With the mirror drawing on, Stop is refused with a word, and so are Esc
// and the close button: the view, the tool and its window stay.
TEST_P(AutoRepeatEnds, UnderTheMirrorTheViewAndItsWindowStay) {
    TMainImageForm* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartRepeatView(w));
    ClickPalette("sbReflection");
    QWidget* reflection = WaitForTool(QStringLiteral("ReflectionForm"));
    ASSERT_NE(reflection, nullptr);
    ClickChild(reflection, "rzRun");
    ASSERT_TRUE(WaitUntil([&] { return w->Reflection != nullptr; }, "the mirror drawing on"));
    ASSERT_TRUE(WaitForTool(toolNone));
    // The tool's button again: its window attaches to the running view.
    ClickPalette("sbAutoRepeat");
    ASSERT_TRUE(WaitForTool(toolAutoRepeat));
    QWidget* window = WaitForTool(QStringLiteral("AutoRepeatForm"));
    ASSERT_NE(window, nullptr);
    const std::size_t asked = Messages().requests.size();
    ASSERT_NO_FATAL_FAILURE(End(GetParam().end, window));
    for (int spin = 0; spin < 20; ++spin) QCoreApplication::processEvents();
    ASSERT_EQ(Messages().requests.size(), asked + 1) << "Stop under the mirror was refused without a word";
    EXPECT_TRUE(Messages().requests.back().text.contains("reflection")) << qPrintable(Messages().requests.back().text);
    EXPECT_TRUE(w->AutoRepeatMode) << "the view ended under the mirror";
    EXPECT_EQ(Palette().CurrentTool(), toolAutoRepeat) << "the tool ended, its view left on";
    EXPECT_EQ(ToolShown(QStringLiteral("AutoRepeatForm")), window) << "the window went, its view left on";
}

// Esc on the design with the button still held in a stroke: the stroke ends
// with the view, as far as it was drawn, and the moves after it paint
// nothing on the design (before, the stroke went on there in a step of its
// own); Ctrl+Z takes the whole view back.
class AutoRepeatHeldStroke : public TRepeatViewCase {};

TEST_F(AutoRepeatHeldStroke, EscWithTheButtonHeldEndsTheStrokeWithTheView) {
    TMainImageForm* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartRepeatView(w));
    const int left = w->RepeatTile.left, top = w->RepeatTile.top;
    Press(left + 40, top + 80);
    for (int x = left + 50; x <= left + 90; x += 10) Move(x, top + 80, Qt::LeftButton);
    const std::uint32_t stroke = DesignColour(left + 60, top + 80);
    ASSERT_NE(stroke, PatternColour(60, 80)) << "the stroke did not paint";
    Key(Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return !w->AutoRepeatMode; }, "the repeat view ended"));
    ASSERT_EQ(w->Bitmap()->Width, width);
    EXPECT_EQ(DesignColour(60, 80), stroke) << "the stroke drawn in the view is not in the design";
    // The button still held, on across the design below the stroke, and let go.
    for (int x = 60; x <= 200; x += 20) Move(x, 160, Qt::LeftButton);
    Release(200, 160);
    int painted = 0;
    for (int x = 40; x <= 220; x += 2) painted += DesignColour(x, 160) != PatternColour(x, 160);
    EXPECT_EQ(painted, 0) << "the stroke went on on the design after the view ended";

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return DesignColour(60, 80) == PatternColour(60, 80); }, "Ctrl+Z taking the view back"));
    EXPECT_EQ(ChangedFromPattern(), 0) << "pixels Ctrl+Z left changed";
}

INSTANTIATE_TEST_SUITE_P(Ends, AutoRepeatEnds,
                         ::testing::Values(TEndCase{TEnd::EscOnDesign, "EscOnDesign"}, TEndCase{TEnd::EscAtWindow, "EscAtWindow"},
                                           TEndCase{TEnd::CloseBox, "CloseBox"}),
                         [](const ::testing::TestParamInfo<TEndCase>& info) { return std::string(info.param.name); });

} // namespace
