// The free transform on a real design window: the frame dragged over the
// design and committed with Enter writes the selection at its new place in
// one undo step, and in the automatic repeat view the unit's copies follow.
#include "tools/transform/FreeTransformTool.h"

#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/window/DesignWindowFixture.h"
#include "shell/core/ToolProtocol.h"

#include <gtest/gtest.h>

namespace {

constexpr int kReturn = 13;

struct FreeTransformTest : designwindowtest::TFixture<> {
    // 120 x 90, a 30 x 30 unit at (30, 30) whose copies around it hold the same pixels.
    static std::uint32_t Cell(int x, int y) { return 10u + std::uint32_t((x % 30 + 2 * (y % 30)) % 7); }
    TMainImageForm* Repeating()
    {
        TMainImageForm* w = NewDesign(8, 120, 90);
        if (!w) return nullptr;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) w->Bitmap()->SetPixel(x, y, 0x01000000u | Cell(x, y));
        w->RepeatTile = {30, 30, 60, 60};
        w->RepeatWidth = w->RepeatHeight = 30;
        w->RepeatKind = rkNormal;
        w->AutoRepeatMode = true;
        w->RepeatLayerNumber = w->LayerNumber;
        return w;
    }
    static std::uint32_t At(TMainImageForm* w, int x, int y) { return w->Bitmap()->GetPixel(x, y) & 0xFF; }
    static TToolMouse Mouse(int x, int y)
    {
        TToolMouse m;
        m.x = x, m.y = y;
        return m;
    }
};

TEST_F(FreeTransformTest, ACommitInTheRepeatViewReachesTheCopies)
{
    TMainImageForm* w = Repeating();
    ASSERT_NE(w, nullptr);
    SetDesignSelectionRect(w, QRect(32, 32, 24, 24));
    const int steps = w->Undo->Count();
    TCtrlTFunc tool;
    tool.InitCTRLT();
    ASSERT_FALSE(tool.PreviewBitmap.isNull());
    // Inside the frame, away from its handles: the drag moves the frame 3 to the right.
    tool.MouseDown(Mouse(38, 38));
    tool.MouseMove(Mouse(41, 38));
    tool.MouseUp(Mouse(41, 38));
    int key = kReturn;
    tool.KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    EXPECT_EQ(At(w, 35 + 5, 32 + 7), Cell(32 + 5, 32 + 7)) << "the selection's copy at its new place";
    // The display's copies reach half a unit around it.
    for (int y = 15; y < 75; ++y)
        for (int x = 15; x < 75; ++x) ASSERT_EQ(At(w, x, y), At(w, 30 + x % 30, 30 + y % 30)) << x << "," << y;
    tool.ExitForm();
}

} // namespace
