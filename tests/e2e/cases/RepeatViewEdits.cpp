// Edits inside the automatic repeat view: on the 256-colour squares design
// the unit (100, 60)-(199, 139) is selected with the work-area tool (Ctrl+W,
// a press at two corners) and the repeat started by its hot key
// (Ctrl+Shift+R). Each tool then makes one edit inside the unit, and the
// copies the design window shows half a unit around it hold the unit's
// pixels again, as they did before the edit. The repeat view's pop-up holds
// its own commands, so tools start from their palette buttons or hot keys;
// the grouping, stipple and pattern repeat buttons are disabled while the
// repeat shows.
#include "DesignExpect.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "tools/motif/MotiveLibForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>

namespace {

constexpr int kLeft = 100, kTop = 60, kWidth = 100, kHeight = 80;

struct TEditCase {
    const char* name;
    std::function<void(e2e::TProgramTest&)> edit;
    // The design the edit is made on (the HLS page's Next works on 256 colours).
    const char* file = "squares.tfc";
    e2edesign::TFixture fixture = e2edesign::TFixture::Squares;
};

void PrintTo(const TEditCase& c, std::ostream* out) { *out << c.name; }

class RepeatViewEdits : public e2ecases::TDesignCase, public ::testing::WithParamInterface<TEditCase> {
public:
    // The test's gestures, open to the table's edits.
    using e2e::TProgramTest::ClickAt;
    using e2e::TProgramTest::ClickPalette;
    using e2e::TProgramTest::Drag;
    using e2e::TProgramTest::Key;
    using e2e::TProgramTest::Move;
    using e2e::TProgramTest::Click;
    using e2e::TProgramTest::ClickChild;
    using e2e::TProgramTest::Find;
    using e2e::TProgramTest::Type;
    using e2ecases::TDesignCase::WaitForTool;
    using e2ecases::TDesignCase::WriteToolSettings;
    using e2ecases::TDesignCase::LeaveCanvas;
    using e2e::TProgramTest::KeyTo;
    using e2e::TProgramTest::Menu;
    using e2e::TProgramTest::WaitForWindow;
    using e2e::TProgramTest::WaitUntil;

    // A rectangle selected with the work-area tool, which its palette button then ends.
    void Select(int left, int top, int right, int bottom)
    {
        Key(Qt::Key_W, Qt::ControlModifier);
        ASSERT_TRUE(WaitForTool(toolWorkArea));
        ClickAt(left, top);
        Move((left + right) / 2, (top + bottom) / 2);
        ClickAt(right, bottom);
        ASSERT_TRUE(WaitUntil([] { return MainImageForm && MainImageForm->HasSelection(); }, "the selection"));
        ClickPalette("sbWindow");
        ASSERT_TRUE(WaitForTool(0));
    }

protected:
    static std::uint32_t At(TMainImageForm* w, int x, int y) { return w->Bitmap()->GetPixel(x, y) & 0xFF; }
    // The first pixel of the shown copies that is not the unit's pixel at
    // its place in the unit; none: (-1, -1).
    static QPoint FirstStrayCopyPixel(TMainImageForm* w)
    {
        for (int y = kTop - kHeight / 2; y < kTop + kHeight + kHeight / 2; ++y)
            for (int x = kLeft - kWidth / 2; x < kLeft + kWidth + kWidth / 2; ++x) {
                const int ux = kLeft + (x - kLeft + kWidth) % kWidth, uy = kTop + (y - kTop + kHeight) % kHeight;
                if (At(w, x, y) != At(w, ux, uy)) return {x, y};
            }
        return {-1, -1};
    }
    static std::vector<std::uint32_t> Unit(TMainImageForm* w)
    {
        std::vector<std::uint32_t> pixels;
        for (int y = kTop; y < kTop + kHeight; ++y)
            for (int x = kLeft; x < kLeft + kWidth; ++x) pixels.push_back(At(w, x, y));
        return pixels;
    }
};

TEST_P(RepeatViewEdits, TheCopiesFollowTheUnit)
{
    StartWith(GetParam().fixture, GetParam().file);
    TMainImageForm* w = ActiveDesign();
    ASSERT_NE(w, nullptr);
    Select(kLeft, kTop, kLeft + kWidth - 1, kTop + kHeight - 1);
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([w] { return w->AutoRepeatMode; }, "the automatic repeat view"));
    ASSERT_EQ(FirstStrayCopyPixel(w), QPoint(-1, -1)) << "the repeat view shows no copies of the unit";
    const std::vector<std::uint32_t> before = Unit(w);

    GetParam().edit(*this);

    ASSERT_NE(Unit(w), before) << "the edit did not change the unit";
    ASSERT_TRUE(w->AutoRepeatMode) << "the edit ended the repeat view";
    EXPECT_EQ(FirstStrayCopyPixel(w), QPoint(-1, -1)) << "a copy keeps what the unit no longer holds";
}

// Each edit lies across the unit's right edge or inside it, away from its corners.
const TEditCase kEdits[] = {
    {"FreePen", [](e2e::TProgramTest& t) { static_cast<RepeatViewEdits&>(t).Drag({150, 100}, {190, 100}); }},
    {"DrawLine",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         r.ClickPalette("sbDraw");
         r.ClickAt(120, 80);
         r.ClickAt(180, 120);
     }},
    {"Fill",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         r.ClickPalette("sbFill");
         r.ClickAt(140, 100);
     }},
    {"FreeTransform",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         r.Select(120, 70, 160, 110);
         r.Key(Qt::Key_T, Qt::ControlModifier);
         ASSERT_TRUE(r.WaitForTool(toolFreeTransform));
         // Inside the frame, away from its handles: the frame moves 6 to the right.
         r.Drag({130, 80}, {136, 80});
         r.Key(Qt::Key_Return);
     }},
    {"MoveCopy",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         r.Select(120, 70, 139, 89);
         r.Key(Qt::Key_M, Qt::ControlModifier);
         ASSERT_TRUE(r.WaitForTool(toolMoveCopy));
         r.Key(Qt::Key_F2);  // moving
         r.Move(165, 110);
         r.ClickAt(165, 110);
     }},
    {"ColourChange",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         r.Select(104, 64, 190, 130);
         r.ClickPalette("sbColorChange");  // opens on Single To Single in the selection
         ASSERT_TRUE(r.WaitForTool(toolColorChange));
         // Shift+clicks pick the source and the target: the squares at (112, 80) and (150, 110).
         r.ClickAt(112, 80, Qt::LeftButton, Qt::ShiftModifier);
         r.ClickAt(150, 110, Qt::LeftButton, Qt::ShiftModifier);
     }},
    {"ColourChangePen",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         r.ClickPalette("sbColorChange");
         ASSERT_TRUE(r.WaitForTool(toolColorChange));
         r.Key(Qt::Key_2);  // the pen page, Single to Single
         // The square at (112, 80) picked as the source, (150, 110) as the target;
         // a stroke across the source square, released inside the unit.
         r.ClickAt(112, 80, Qt::LeftButton, Qt::ShiftModifier);
         r.ClickAt(150, 110, Qt::LeftButton, Qt::ShiftModifier);
         r.Drag({100, 80}, {126, 80});
         r.LeaveCanvas();
     }},
    {"ColourChangeHlsNext",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         // Within a selection, so the change reaches no copy by itself.
         r.Select(104, 64, 190, 130);
         r.ClickPalette("sbColorChange");
         ASSERT_TRUE(r.WaitForTool(toolColorChange));
         r.Key(Qt::Key_3);  // the HLS/CMY page
         QWidget* tool = r.WaitForWindow("ColorChangeForm");
         ASSERT_NE(tool, nullptr);
         QWidget* choice = RepeatViewEdits::Find(tool, "rzpnlHLSCMY256Src");
         ASSERT_TRUE(r.WaitUntil([choice] { return choice && choice->isVisible(); }, "the HLS/CMY page"));
         // The colours of a box inside the square at (112, 80) picked by two
         // Shift+clicks at its corners; Next alone moves their pixels to the copy entries.
         r.ClickAt(108, 76, Qt::LeftButton, Qt::ShiftModifier);
         r.ClickAt(116, 84, Qt::LeftButton, Qt::ShiftModifier);
         r.LeaveCanvas();
         r.ClickChild(tool, "sbHLSCMYNext");
     },
     "squares.tex", e2edesign::TFixture::SquaresFew},
    {"Reproportion",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         r.Select(110, 70, 169, 119);
         r.Key(Qt::Key_J, Qt::ControlModifier);
         ASSERT_TRUE(r.WaitForTool(toolRepro));
         QWidget* window = nullptr;
         for (QWidget* top : QApplication::topLevelWidgets())
             if (top->isVisible() && RepeatViewEdits::Find(top, "nedXSize")) window = top;
         ASSERT_NE(window, nullptr) << "no reproportion window";
         // Half the size both ways, typed into the size edits, and ENTER.
         for (const char* edit : {"nedXSize", "nedYSize"}) {
             QWidget* box = RepeatViewEdits::Find(window, edit);
             ASSERT_NE(box, nullptr) << edit;
             RepeatViewEdits::Click(box);
             QApplication::processEvents();
             auto* line = box->findChild<QLineEdit*>();
             QWidget* typed = line ? static_cast<QWidget*>(line) : box;
             QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
             RepeatViewEdits::Type(typed, "50");
         }
         r.ClickChild(window, "rzbtnRectRun");
     }},
    {"Cut",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         r.Select(120, 70, 160, 110);
         r.Menu({"Edit", "Cut"});
     }},
    {"Stitch",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         r.ClickPalette("sbStitch");
         ASSERT_TRUE(r.WaitForTool(toolStitch));
         // A segment placed with two presses; X ends the stroke.
         r.ClickAt(120, 100);
         r.Move(170, 100);
         r.ClickAt(170, 100);
         r.Key(Qt::Key_X);
     }},
    {"SpreadFill",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         // The repeat view's pop-up holds its own commands: the tools start from their buttons.
         r.ClickPalette("sbSpreadFill");
         ASSERT_TRUE(r.WaitForTool(toolSpreadFill));
         // The grade's colours picked by middle clicks, the spread laid by two presses in one square.
         r.ClickAt(112, 80, Qt::MiddleButton);
         r.ClickAt(150, 110, Qt::MiddleButton);
         r.ClickAt(135, 100);
         r.Move(145, 100);
         r.Move(155, 100);
         r.ClickAt(155, 100);
         r.LeaveCanvas();
     },
     // Its grade takes new palette entries: a design with room for them.
     "squares.tfc", e2edesign::TFixture::SquaresFew},
    {"Shadow",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         r.Select(120, 70, 160, 110);
         r.ClickPalette("sbShadow");
         QWidget* tool = r.WaitForTool(QStringLiteral("ShadowForm"));
         ASSERT_NE(tool, nullptr);
         r.ClickChild(tool, "rzbitRun");
         r.LeaveCanvas();
     }},
    {"Text",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         r.WriteToolSettings("Text.ini", "[Font]\nUnit=Dot\nSize=30\nInterval=2\nShape=0\nSizeType=0\n");
         r.ClickPalette("sbText");
         ASSERT_TRUE(r.WaitForTool(toolText));
         ASSERT_NE(r.WaitForTool(QStringLiteral("TextForm")), nullptr);
         // A straight baseline placed by two clicks, a word typed and kept.
         r.ClickAt(110, 120);
         r.Move(150, 120);
         r.ClickAt(190, 120);
         QWidget* focus = QApplication::focusWidget();
         ASSERT_NE(focus, nullptr) << "no control holds the focus";
         RepeatViewEdits::Type(focus, "HI");
         RepeatViewEdits::KeyTo(focus, Qt::Key_Return);
         // Starting the spread fill ends the text tool, which keeps the word.
         r.ClickPalette("sbSpreadFill");
         ASSERT_TRUE(r.WaitForTool(toolSpreadFill));
     }},
    {"MotifPlaced",
     [](e2e::TProgramTest& t) {
         auto& r = static_cast<RepeatViewEdits&>(t);
         // A piece of the unit saved as a motif, read back from the library
         // window as a floating image and placed by a click inside the unit.
         r.Select(110, 70, 129, 89);
         r.Menu({"ViewItem", "Motive1", "MotiveSave"});
         r.Menu({"ViewItem", "Motive1", "MotiveLoad"});
         QWidget* motifs = r.WaitForWindow("Motive Library");
         ASSERT_NE(motifs, nullptr);
         QListWidget* list = MotiveLibForm->MotiveListView;
         ASSERT_TRUE(r.WaitUntil([list] { return list->count() > 0; }, "the saved motif listed"));
         list->setCurrentRow(list->count() - 1);
         r.ClickChild(motifs, "Button1");
         r.Move(150, 100);
         r.Move(160, 110);
         r.ClickAt(160, 110);
     }},
};

// The tools that would work past the unit's copies are not offered while the
// repeat shows (their runs end without a repeat display), and come back with
// the repeat's end.
class RepeatViewTools : public e2ecases::TDesignCase {};

TEST_F(RepeatViewTools, GroupingStippleAndPatternRepeatWaitForTheRepeatsEnd)
{
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    TMainImageForm* w = ActiveDesign();
    ASSERT_NE(w, nullptr);
    SelectRectangle(kLeft, kTop, kLeft + kWidth - 1, kTop + kHeight - 1);
    ClickPalette("sbWindow");
    const char* waiting[] = {"sbGrouping", "sbStipple", "sbPatternRepeat"};
    for (const char* name : waiting) EXPECT_TRUE(Find(&Palette(), name)->isEnabled()) << name;
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([w] { return w->AutoRepeatMode; }, "the automatic repeat view"));
    for (const char* name : waiting) EXPECT_FALSE(Find(&Palette(), name)->isEnabled()) << name;
}

INSTANTIATE_TEST_SUITE_P(EachTool, RepeatViewEdits, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<TEditCase>& info) { return std::string(info.param.name); });

} // namespace
