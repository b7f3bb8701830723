#include "tools/workarea/core/WorkAreaMenu.h"

#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"
#include "RegionRect.h"
#include "tools/workarea/core/WorkArea.h"
#include "WorkAreaHostStub.h"

#include <gtest/gtest.h>

using platform::TRegion;
using workareatest::Rect;

namespace {

class TFakeDesign : public TWorkAreaHostStub {
public:
    explicit TFakeDesign(int w = 60, int h = 40, int bits = 8) : TWorkAreaHostStub(w, h, bits) {}
    void UndoSave(int kind, const QRect&) override { undoKinds.push_back(kind); }
    // A reflection with a vertical axis at canvas x = 20 whose working part,
    // right of the axis, shows image columns 10 to 29: canvas x = image x + 10.
    bool MirrorGate(QPoint& p) const override {
        if (!mirrored)
            return true;
        if (p.x() < 20)
            return false;
        p.rx() -= 10;
        return p.x() < 30 && p.y() < bitmap->Height;
    }
    bool MirrorWorkingPart(QRect& part, QPoint& toSelection) const override {
        if (!mirrored)
            return false;
        part = QRect(10, 0, 20, bitmap->Height);
        toSelection = QPoint(10, 0);
        return true;
    }
    TRegion Selection() const { return RegionOf(area.RegionBitmap()); }
    bool mirrored = false;
    void Paint(int x0, int y0, int x1, int y1, std::uint8_t index) {
        bitmap->BeginScanLine();
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* row = bitmap->GetScanLine(y);
            for (int x = x0; x < x1; ++x)
                row[x] = index;
            bitmap->SetScanLine(y);
        }
        bitmap->EndScanLine();
    }

    std::vector<int> undoKinds;
};

struct TTool {
    TTool() {
        menu.Options.WindowExists = true;
        menu.InitMenu();
    }
    void Click(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier) { menu.MouseDown(Qt::LeftButton, mods, x, y); }
    void Combine(bool set, bool add, bool sub) {
        menu.Options.Set = set;
        menu.Options.Addition = add;
        menu.Options.Subtraction = sub;
    }
    TWorkAreaMenu menu;
};

} // namespace

TEST(WorkAreaTool, ShapesCombineBySetAdditionAndSubtraction) {
    TFakeDesign design;
    TTool tool;
    tool.Click(30, 24);
    tool.menu.MouseMove(Qt::NoButton, Qt::NoModifier, 25, 22);
    tool.Click(20, 20);
    EXPECT_EQ(design.Selection(), Rect(20, 20, 31, 25));
    EXPECT_EQ(design.area.Bounds, (platform::TRegionRect{20, 20, 31, 25}));
    EXPECT_EQ(design.undoKinds, std::vector<int>{2});
    EXPECT_EQ(tool.menu.Options.SizeText, "Size : 11 x 5 ");

    tool.Combine(false, true, false);
    tool.Click(40, 0);
    tool.Click(44, 3);
    EXPECT_EQ(design.Selection(), Rect(20, 20, 31, 25).United(Rect(40, 0, 45, 4)));
    tool.Combine(false, false, true);
    tool.Click(20, 20);
    tool.Click(24, 24);
    EXPECT_EQ(design.Selection(), Rect(25, 20, 31, 25).United(Rect(40, 0, 45, 4)));

    // Set drops the old selection at the first press already.
    tool.Combine(true, false, false);
    tool.Click(0, 0);
    EXPECT_FALSE(design.area.Mask);
    tool.Click(0, 0);
    EXPECT_EQ(design.Selection(), Rect(0, 0, 1, 1));

    // A square keeps the first corner and the smaller side.
    tool.menu.ChooseShapeKind(wkSquare);
    tool.Click(20, 20);
    tool.Click(30, 24);
    EXPECT_EQ(design.Selection(), Rect(20, 20, 25, 25));
    EXPECT_EQ(tool.menu.EndPoint, QPoint(24, 24));
    tool.Click(20, 20);
    tool.Click(24, 10);
    EXPECT_EQ(design.Selection(), Rect(20, 16, 25, 21));

    // Changing the kind half-way ends the gesture without a selection.
    tool.Click(5, 5);
    tool.menu.ChooseShapeKind(wkEllipse);
    EXPECT_EQ(tool.menu.MouseState, 0);
}

TEST(WorkAreaTool, LassoPointsKeysAndClosing) {
    TFakeDesign design;
    TTool tool;
    tool.menu.KeyDown(Qt::Key_2, Qt::NoModifier);
    ASSERT_EQ(tool.menu.Mode, wmIrregular);
    tool.Click(-4, 2);
    tool.Click(20, 2);
    tool.menu.KeyDown(Qt::Key_X, Qt::NoModifier);  // two points: nothing
    EXPECT_EQ(tool.menu.PointList.size(), 2u);
    EXPECT_FALSE(tool.menu.Options.LassoCloseEnabled);
    // Z held: the next point lines up with the last one.
    tool.menu.KeyDown(Qt::Key_Z, Qt::NoModifier);
    tool.Click(22, 20);
    EXPECT_EQ(tool.menu.PointList.back().Point, QPoint(20, 20));
    tool.Click(0, 20);
    tool.Click(9, 9);
    tool.menu.KeyDown(Qt::Key_Z, Qt::ShiftModifier);  // Shift+Z deletes the last point
    EXPECT_EQ(tool.menu.PointList.size(), 4u);
    tool.menu.KeyDown(Qt::Key_X, Qt::NoModifier);
    EXPECT_TRUE(tool.menu.PointList.empty());
    EXPECT_EQ(design.Selection(), Rect(0, 2, 20, 20));
    EXPECT_EQ(tool.menu.MouseState, 0);

    // Freehand: moves with the button held add points beyond 6 pixels.
    tool.Click(10, 10);
    tool.menu.MouseMove(Qt::LeftButton, Qt::NoModifier, 13, 12);
    EXPECT_EQ(tool.menu.PointList.size(), 1u);
    tool.menu.MouseMove(Qt::LeftButton, Qt::NoModifier, 18, 12);
    EXPECT_EQ(tool.menu.PointList.size(), 2u);

    EXPECT_EQ(ZConstraint({10, 0}, {10, 10}), QPoint(10, 0));   // above: vertical
    EXPECT_EQ(ZConstraint({20, 12}, {10, 10}), QPoint(20, 10)); // right: horizontal
    EXPECT_EQ(ZConstraint({15, 15}, {10, 10}), QPoint(10, 10)); // diagonal: onto the point
}

TEST(WorkAreaTool, OutlineByColourInIndexRgbAndHlsModes) {
    TFakeDesign design(40, 20, 8);
    design.Paint(0, 0, 40, 20, 1);
    design.Paint(10, 0, 12, 20, 2);  // a wall of colour 2
    design.Paint(30, 5, 32, 7, 1);
    TTool tool;
    tool.menu.KeyDown(Qt::Key_3, Qt::NoModifier);
    tool.menu.sbOutlineSurfaceSingleClick();
    tool.Click(0, 0);
    EXPECT_EQ(design.Selection(), Rect(0, 0, 10, 20));
    tool.menu.Options.Similar = true;
    tool.Click(0, 0);
    EXPECT_EQ(design.Selection(), Rect(0, 0, 40, 20).Subtracted(Rect(10, 0, 12, 20)));

    // Border: first press the start, second the border colour.
    tool.menu.Options.Similar = false;
    tool.menu.sbOutlineBorderClick();
    tool.Click(20, 5);
    EXPECT_FALSE(tool.menu.BorderDone);
    tool.Click(10, 0);
    EXPECT_TRUE(tool.menu.BorderDone);
    EXPECT_EQ(design.Selection(), Rect(12, 0, 40, 20));

    // Multi on 8 bits: the chosen colours; a Similar pick of an unchosen colour changes nothing.
    tool.menu.sbOutlineSurfaceMultiClick();
    tool.menu.Options.Position = true;
    tool.menu.Options.Chosen = {2};
    tool.menu.Options.Similar = true;
    tool.Combine(false, true, false);
    const TRegion before = design.Selection();
    tool.Click(0, 0);
    EXPECT_EQ(design.Selection(), before);
    tool.Click(10, 3);
    EXPECT_EQ(design.Selection(), Rect(10, 0, 40, 20));
    tool.Combine(true, false, false);

    // Picking colours with a rectangle: the far row and column are not read.
    tool.menu.Options.Position = false;
    tool.menu.Options.Chosen.clear();
    tool.menu.MouseDown(Qt::MiddleButton, Qt::NoModifier, 12, 0);
    tool.menu.MouseDown(Qt::MiddleButton, Qt::NoModifier, 8, 1);  // columns 8..11 of row 0
    EXPECT_EQ(tool.menu.Options.Chosen, (std::vector<int>{1, 2}));

    // Full colour: RGB and HLS tolerance fills.
    TFakeDesign colour(30, 10, 24);
    colour.bitmap->FillRect(platform::RGB(200, 100, 50), 0, 0, 30, 10);
    colour.bitmap->FillRect(platform::RGB(203, 102, 49), 10, 0, 20, 10);  // near
    colour.bitmap->FillRect(platform::RGB(20, 100, 200), 20, 0, 30, 10);  // far
    TTool full;
    full.menu.KeyDown(Qt::Key_3, Qt::NoModifier);
    full.menu.sbOutlineSurfaceMultiClick();
    for (int method : {0, 1}) {
        full.menu.Options.MagicMethod = method;
        full.Click(0, 0);
        EXPECT_EQ(colour.Selection(), Rect(0, 0, 20, 10)) << method;
    }
}

TEST(WorkAreaTool, WithTheReflectionShownSelectionsStayOnTheWorkingHalf) {
    // One colour everywhere: without limits every colour selection would be the whole image.
    TFakeDesign design(60, 40, 8);
    design.Paint(0, 0, 60, 40, 5);
    design.mirrored = true;
    const TRegion workingHalf = Rect(20, 0, 40, 40);
    TTool tool;
    tool.menu.KeyDown(Qt::Key_3, Qt::NoModifier);
    tool.menu.sbOutlineSurfaceSingleClick();
    for (bool similar : {false, true}) {
        ResetBitmapRegion();
        tool.menu.Options.Similar = similar;
        tool.Click(25, 5);
        EXPECT_EQ(design.Selection(), workingHalf) << similar;
    }
    tool.menu.Options.Similar = false;
    tool.menu.sbOutlineBorderClick();
    ResetBitmapRegion();
    design.Paint(15, 0, 16, 40, 7);  // a border at image column 15, canvas 25
    tool.Click(30, 5);
    tool.Click(25, 5);
    EXPECT_EQ(design.Selection(), Rect(26, 0, 40, 40));
    tool.menu.WindowFull();
    EXPECT_EQ(design.Selection(), workingHalf);
    // Shapes stay on the canvas; a press on the mirror side starts nothing.
    tool.menu.InitItem(wmShape);
    tool.Click(5, 5);
    EXPECT_EQ(tool.menu.MouseState, 0);
    tool.Click(22, 2);
    tool.Click(30, 8);
    EXPECT_EQ(design.Selection(), Rect(22, 2, 31, 9));
}

TEST(WorkAreaTool, UndoPanelWholeImageOffAndKeys) {
    TFakeDesign design;
    TTool tool;
    tool.menu.WindowFull();
    EXPECT_EQ(design.Selection(), Rect(0, 0, 60, 40));
    EXPECT_TRUE(tool.menu.Options.OffEnabled);
    tool.menu.KeyDown(Qt::Key_2, Qt::KeypadModifier);  // keypad 2: one pixel down
    EXPECT_EQ(design.Selection(), Rect(0, 1, 60, 40));
    tool.menu.KeyDown(Qt::Key_8, Qt::NoModifier);  // the main keyboard's 8 does nothing
    EXPECT_EQ(design.Selection(), Rect(0, 1, 60, 40));

    tool.Click(1, 1);
    tool.Click(3, 3);
    // STACK: back to the moved whole image, in a selection step of the history.
    design.undoKinds.clear();
    tool.menu.RunUndoClick();
    EXPECT_EQ(design.Selection(), Rect(0, 1, 60, 40));
    EXPECT_EQ(design.undoKinds, std::vector<int>{2});
    // An earlier selection the same as the present one changes nothing and takes no step.
    design.area.SaveUndo();
    tool.menu.RunUndoClick();
    EXPECT_EQ(design.undoKinds, std::vector<int>{2});
    design.area.ClearUndo();
    tool.menu.WindowOff();
    EXPECT_FALSE(design.area.Mask);
    EXPECT_FALSE(tool.menu.Options.OffEnabled);
    tool.menu.RunUndoClick();  // the selection before Off comes back
    EXPECT_EQ(design.Selection(), Rect(0, 1, 60, 40));
    // SWAP toggles between the present selection and the saved one.
    tool.Click(1, 1);
    tool.Click(3, 3);
    tool.menu.Options.Stack = false;
    tool.menu.Options.Swap = true;
    tool.menu.RunUndoClick();
    EXPECT_EQ(design.Selection(), Rect(0, 1, 60, 40));
    tool.menu.RunUndoClick();
    EXPECT_EQ(design.Selection(), Rect(1, 1, 4, 4));

    // Shift alone checks Set; Ctrl+Shift Addition; Ctrl+Alt Subtraction.
    tool.Combine(false, false, true);
    tool.menu.KeyDown(Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(tool.menu.Options.Set);
    tool.menu.KeyDown(Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(tool.menu.Options.Addition);
    tool.menu.KeyDown(Qt::Key_Alt, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_TRUE(tool.menu.Options.Subtraction);

    // Hot keys.
    tool.menu.ExecuteHotKey("Irregular");
    EXPECT_EQ(tool.menu.Mode, wmIrregular);
    tool.menu.ExecuteHotKey("Irregular");
    EXPECT_TRUE(tool.menu.Options.Curve);
    tool.menu.ExecuteHotKey("Magic");
    EXPECT_EQ(tool.menu.ShapeKind, wkSurfaceMulti);
    tool.menu.ExecuteHotKey("Rectangle");
    tool.menu.ExitItem();
    tool.menu.InitItem(wmShape);
    EXPECT_EQ(tool.menu.ShapeKind, wkRectangle);
    tool.menu.ExecuteHotKey("Nothing");
}

// window.ini is the user's to edit: a stored count is held to 0 .. 998, so
// the change-limit message comes at the 999th change and never at the first
// after a count beyond it, and the count never overflows.
TEST(WorkAreaTool, StoredChangeCountIsHeldToItsRange) {
    testsupport::TScratchDir dir;
    TFakeDesign design;
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    struct TCase {
        const char* stored;
        int read;
    } const cases[] = {{"2147483647", 998}, {"999", 998}, {"5000", 998}, {"998", 998},
                       {"-7", 0}, {"-2147483648", 0}, {"12", 12}, {"x", 0}};
    for (const TCase& c : cases) {
        testsupport::WriteAll(dir.file("window.ini"), QByteArray("[Window]\r\nNumber=") + c.stored + "\r\n");
        TTool tool;
        tool.menu.SettingsPath = dir.file("window.ini");
        tool.menu.InitMenu();
        EXPECT_EQ(tool.menu.ChangeCount, c.read) << c.stored;
        tool.Combine(false, true, false);
        presenter.requests.clear();
        tool.Click(1, 1);
        tool.Click(2, 2);
        // Only the 999th change shows the message and starts counting again.
        EXPECT_EQ(presenter.requests.size(), c.read == 998 ? 1u : 0u) << c.stored;
        EXPECT_EQ(tool.menu.ChangeCount, c.read == 998 ? 0 : c.read + 1) << c.stored;
    }
}

TEST(WorkAreaTool, ChangeCountSurvivesAndSwitchesToSetAt999) {
    testsupport::TScratchDir dir;
    TFakeDesign design;
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    {
        TTool tool;
        tool.menu.SettingsPath = dir.file("window.ini");
        tool.menu.ChangeCount = 997;
        tool.Combine(false, true, false);
        tool.Click(1, 1);
        tool.Click(2, 2);
        EXPECT_EQ(tool.menu.ChangeCount, 998);
        tool.Click(5, 5);
        tool.Click(6, 6);
        EXPECT_EQ(tool.menu.ChangeCount, 0);
        EXPECT_TRUE(tool.menu.Options.Set);
        EXPECT_EQ(presenter.requests.size(), 1u);
        tool.Click(5, 5);
        tool.Click(6, 6);
        EXPECT_EQ(tool.menu.ChangeCount, 1);
        tool.menu.ChangeCount = 42;
        tool.menu.ExitMenu();
    }
    TTool again;
    again.menu.SettingsPath = dir.file("window.ini");
    again.menu.InitMenu();
    EXPECT_EQ(again.menu.ChangeCount, 42);
}
