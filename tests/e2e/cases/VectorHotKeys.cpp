// The vector hot keys as a user presses them: keys given to the vector
// commands in the hot-key set (the shipped sets leave them free) reach the
// vector window through the program's key dispatch. Each tool key chooses
// its tool, the key of the current tool leaves the line being drawn alone,
// and the point keys average and join the marked anchors.
#include "CanvasCase.h"

#include "image/window/MainImageForm.h"
#include "shell/core/TexActionManager.h"
#include "tools/vector/VectorForm.h"
#include "vector/VectorServices.h"

namespace {

class VectorHotKeys : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    void GiveKey(const char* command, char letter) {
        ASSERT_NE(TexActionManager, nullptr);
        TTexAction* action = TexActionManager->FindAction(QStringLiteral("Vector"), QLatin1String(command), false);
        ASSERT_NE(action, nullptr) << command << " is no hot-key command";
        action->ShortCut = letter;
    }
    // The letter alone: a modifier would reach the tools too (Shift turns a
    // rectangle into a square while it is held).
    void Press(char letter) { Key(Qt::Key(Qt::Key_A + (letter - 'A'))); }
    // A line from (20, y) to (100, y), its tool ended.
    void DrawLine(QWidget* form, int y) {
        ClickAt(20, y);
        Move(60, y);
        ClickAt(100, y);
        ClickChild(form, "sbLine");
    }
};

TEST_F(VectorHotKeys, EachToolKeyChoosesItsToolAndTheCurrentToolsKeyLeavesTheLineBeingDrawn) {
    auto* form = static_cast<TVectorForm*>(StartVectorTool());
    ASSERT_NE(form, nullptr);
    DrawLine(form, 40);
    ClickChild(form, "sbObjectEdit");
    ClickAt(60, 40);
    ASSERT_TRUE(Objects()[0]->Selected);
    // The point tools and the cutting panel first, while the line is selected.
    struct TCase {
        const char* command;
        char letter;
        int tool;
    } cases[] = {
        {"SelectDirect", 'I', vtDirectSelect}, {"Convert", 'U', vtConvertDirection},
        {"AddPoint", 'K', vtPointAdd},         {"DeletePoint", 'L', vtPointDelete},
        {"Knife", 'M', vtKnife},               {"Cutting", 'O', vtCutting},
        {"EditObject", 'H', vtObjectEdit},     {"Curve", 'B', vtCurve},
        {"Square", 'D', vtSquare},             {"Rectangle", 'E', vtRectangle},
        {"Circle", 'F', vtCircle},             {"Ellipse", 'G', vtEllipse},
        {"Line", 'P', vtLine},                 {"Text", 'T', vtText},
    };
    for (const TCase& c : cases) GiveKey(c.command, c.letter);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.command);
        Press(c.letter);
        EXPECT_EQ(form->ToolCode, c.tool);
    }
    // The line tool's key while a line is being drawn: the next click ends its segment.
    ClickChild(form, "sbLine");
    ClickAt(20, 150);
    Move(60, 150);
    Press('P');
    ClickAt(100, 150);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Objects()[1]->Count, 1);
    EXPECT_EQ(Objects()[1]->Points.front().ToPointF(), QPointF(20, 150));
    EXPECT_EQ(Objects()[1]->Points.back().ToPointF(), QPointF(100, 150));
}

// Two lines picked with the direct selection and the right end of each
// marked by a band: the average key puts the two anchors on one point, the
// join key makes the lines one path.
TEST_F(VectorHotKeys, ThePointKeysAverageAndJoinTheMarkedAnchors) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    DrawLine(form, 40);
    DrawLine(form, 80);
    ASSERT_EQ(Objects().size(), 2u);
    GiveKey("ArrangePointBoth", 'K');
    GiveKey("JoinPoint", 'L');
    ClickChild(form, "sbDirectSelect");
    ClickAt(60, 40);
    ClickAt(60, 80, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(Objects()[0]->Selected && Objects()[1]->Selected);
    Move(90, 30);
    Drag(QPoint(90, 30), QPoint(110, 90));
    Press('K');
    EXPECT_EQ(Objects()[0]->Points.back().ToPointF(), QPointF(100, 60));
    EXPECT_EQ(Objects()[1]->Points.back().ToPointF(), QPointF(100, 60));
    EXPECT_EQ(Objects()[0]->Points.front().ToPointF(), QPointF(20, 40));
    Press('L');
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects()[0]->Count, 2);
    EXPECT_EQ(Objects()[0]->Points.front().ToPointF(), QPointF(20, 40));
    EXPECT_EQ(Objects()[0]->Points.back().ToPointF(), QPointF(20, 80));
}

} // namespace
