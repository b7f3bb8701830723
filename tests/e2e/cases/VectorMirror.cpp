// The vector tool window's reflection mirror mode in the running program:
// the design window's mirror button starts it, the axis follows the pointer
// until a press places it, what is drawn shows with its mirror image, and
// leaving keeps (Yes), drops (No) or stays (Cancel) as the user answers.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "tools/vector/VectorForm.h"
#include "vector/VectorServices.h"

#include <QMenu>
#include <QToolButton>

namespace {

using e2edesign::PatternColour;
using e2edesign::TFixture;

class VectorMirror : public e2e::TCanvasCase {
protected:
    TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    TNVector& Layer() { return *ActiveDesign()->NVector; }
    static std::vector<QPoint> Anchors(const TVecData& o) {
        std::vector<QPoint> a;
        for (std::size_t i = 0; i < o.Points.size(); i += 3) a.emplace_back(int(o.Points[i].x), int(o.Points[i].y));
        return a;
    }
    // A line at y = 30 (selected afterwards) and a rectangle that stays unselected.
    QWidget* StartWithLineAndRectangle() {
        QWidget* form = StartVectorTool();
        if (!form) return nullptr;
        ClickChild(form, "sbLine");
        ClickAt(20, 30);
        ClickAt(80, 30);
        Key(Qt::Key_X);
        ClickChild(form, "sbRect");
        ClickAt(200, 100);
        ClickAt(260, 140);
        ClickChild(form, "sbObjectEdit");
        ClickAt(50, 30);
        EXPECT_EQ(Objects().size(), 2u);
        return form;
    }
    // The vertical axis button pressed and the axis placed at x.
    void PlaceVerticalAxis(int x) {
        Click(Child(ActiveDesign(), "sbVertical"));
        Move(x - 30, 60);
        Move(x, 60);
        EXPECT_EQ(Layer().MirrorKind, 3) << "the axis follows the pointer";
        EXPECT_EQ(ActiveDesign()->MirrorAxisPointer, x);
        ClickAt(x, 60);
    }
    bool RectangleBurntIn() { return DesignColour(230, 100) != PatternColour(230, 100); }
};

TEST_F(VectorMirror, DrawnWithItsMirrorImageAndKeptOnYes) {
    QWidget* form = StartWithLineAndRectangle();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Objects()[0]->Selected);
    PlaceVerticalAxis(100);
    EXPECT_EQ(Layer().MirrorKind, 1);
    EXPECT_EQ(Layer().MirrorX, 100);
    // Only the selected line is live; the rectangle is pixels for the time being.
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_TRUE(RectangleBurntIn());
    EXPECT_FALSE(Child(&Palette(), "sbFill")->isEnabled()) << "the other tools wait for the mode's end";
    auto* groups = form->findChild<QMenu*>("PopupMakeGroup");
    ASSERT_NE(groups, nullptr);
    EXPECT_FALSE(groups->menuAction()->isEnabled()) << "and the group numbers";

    ClickChild(form, "sbLine");
    ClickAt(20, 150);
    ClickAt(60, 150);
    Key(Qt::Key_X);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_NE(ShownColour(160, 150), PatternColour(160, 150)) << "the mirror image (200 - x) is shown";
    Shot(ActiveDesign(), "vector-mirror");

    Messages().answers.push_back(platform::mrYes);
    Click(Child(ActiveDesign(), "sbVertical"));
    EXPECT_FALSE(Layer().LayerShown);
    EXPECT_FALSE(RectangleBurntIn()) << "the layer is back as it was";
    EXPECT_TRUE(Child(&Palette(), "sbFill")->isEnabled());
    // The rectangle, the line copy and the new line, then their mirror images.
    ASSERT_EQ(Objects().size(), 5u);
    EXPECT_EQ(Objects()[0]->Bounds, (TVecRect{200, 100, 260, 140}));
    EXPECT_EQ(Anchors(*Objects()[1]), (std::vector<QPoint>{{20, 30}, {80, 30}}));
    EXPECT_EQ(Anchors(*Objects()[2]), (std::vector<QPoint>{{20, 150}, {60, 150}}));
    EXPECT_EQ(Anchors(*Objects()[3]), (std::vector<QPoint>{{180, 30}, {120, 30}}));
    EXPECT_EQ(Anchors(*Objects()[4]), (std::vector<QPoint>{{180, 150}, {140, 150}}));

    // One undo brings back the objects as they were before the mode.
    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Anchors(*Objects()[0]), (std::vector<QPoint>{{20, 30}, {80, 30}}));
    EXPECT_EQ(Objects()[1]->Bounds, (TVecRect{200, 100, 260, 140}));
}

TEST_F(VectorMirror, NoDropsTheEditsAndCancelStays) {
    QWidget* form = StartWithLineAndRectangle();
    ASSERT_NE(form, nullptr);
    const int steps = ActiveDesign()->VectorUndo->StepCount();
    PlaceVerticalAxis(100);
    ClickChild(form, "sbLine");
    ClickAt(20, 150);
    ClickAt(60, 150);
    Key(Qt::Key_X);

    Messages().answers.push_back(platform::mrCancel);
    Click(Child(ActiveDesign(), "sbVertical"));
    EXPECT_TRUE(Layer().LayerShown) << "Cancel keeps the mode";
    EXPECT_EQ(Objects().size(), 2u);
    EXPECT_TRUE(RectangleBurntIn());

    Messages().answers.push_back(platform::mrNo);
    Click(Child(ActiveDesign(), "sbVertical"));
    EXPECT_FALSE(Layer().LayerShown);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Anchors(*Objects()[0]), (std::vector<QPoint>{{20, 30}, {80, 30}}));
    EXPECT_EQ(Objects()[1]->Bounds, (TVecRect{200, 100, 260, 140}));
    EXPECT_FALSE(RectangleBurntIn());
    EXPECT_EQ(ShownColour(150, 30), PatternColour(150, 30)) << "no mirror image is shown any more";
    EXPECT_EQ(ActiveDesign()->VectorUndo->StepCount(), steps) << "no step of the mode is left";
    EXPECT_EQ(ActiveDesign()->MirrorBackup, nullptr);
}

// Ending the tool ends the mode without a Cancel; the file is not saved
// while the user cancels the mode's question.
TEST_F(VectorMirror, TheToolsEndAndTheSaveLeaveTheMode) {
    QWidget* form = StartWithLineAndRectangle();
    ASSERT_NE(form, nullptr);
    PlaceVerticalAxis(100);
    Messages().answers.push_back(platform::mrCancel);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Layer().LayerShown) << "the save waits for the mode";
    ASSERT_FALSE(Messages().requests.empty());
    EXPECT_EQ(Messages().requests.back().buttons, platform::mbYesNoCancel);

    Messages().answers.push_back(platform::mrNo);
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitUntil([&] { return Palette().CurrentTool() != toolVector; }, "the vector tool ended"));
    EXPECT_FALSE(Layer().LayerShown);
    EXPECT_EQ(Messages().requests.back().buttons, platform::mbYesNo) << "the tool's end offers no Cancel";
    EXPECT_EQ(Objects().size(), 2u);
    EXPECT_FALSE(RectangleBurntIn());
    EXPECT_FALSE(Child(ActiveDesign(), "sbVertical")->isEnabled());
}

// With J held by the axis, presses within 5 pixels snap onto it; a line
// from the axis back to the axis ends there and becomes, on Yes, one closed
// path with its mirror image.
TEST_F(VectorMirror, APathFromTheAxisToTheAxisIsJoinedWithItsMirrorImage) {
    QWidget* form = StartWithLineAndRectangle();
    ASSERT_NE(form, nullptr);
    PlaceVerticalAxis(100);
    ClickChild(form, "sbLine");
    Move(97, 190);
    KeyDown(Qt::Key_J);
    ClickAt(97, 190);
    ClickAt(60, 210);
    ClickAt(104, 230);
    KeyUp(Qt::Key_J);
    ASSERT_EQ(Objects().size(), 2u);
    const TVecData& drawn = *Objects().back();
    EXPECT_EQ(Anchors(drawn), (std::vector<QPoint>{{100, 190}, {60, 210}, {100, 230}})) << "both ends snapped";
    EXPECT_TRUE(drawn.StartOnAxis && drawn.EndOnAxis);
    EXPECT_EQ(static_cast<TVectorForm*>(form)->CreateStep, 0) << "the line ended on the axis";

    Messages().answers.push_back(platform::mrYes);
    Click(Child(ActiveDesign(), "sbVertical"));
    // The rectangle, the line copy, the joined path, the line's mirror image.
    ASSERT_EQ(Objects().size(), 4u);
    const TVecData& joined = *Objects()[2];
    EXPECT_TRUE(joined.Closed);
    EXPECT_EQ(joined.Count, 4);
    const auto anchors = Anchors(joined);
    EXPECT_NE(std::find(anchors.begin(), anchors.end(), QPoint(140, 210)), anchors.end()) << "its mirror half";
}


// The mirror mode cannot take a text: a text typed while the tool is open
// takes the axes away at once, an axis click that finds one starts nothing,
// and the text's undo offers the axes again.
TEST_F(VectorMirror, ATextTypedWhileTheToolIsOpenTakesTheAxesAway) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    auto* axis = qobject_cast<QToolButton*>(Child(ActiveDesign(), "sbVertical"));
    ASSERT_NE(axis, nullptr);
    ASSERT_TRUE(axis->isEnabled());
    ClickChild(form, "sbNewTextEdit");
    ClickAt(60, 60);
    Key(Qt::Key_Z);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_TRUE(WaitUntil([&] { return !axis->isEnabled(); }, "the axes taken away"));
    EXPECT_FALSE(Child(ActiveDesign(), "sbHorizontal")->isEnabled());

    // A button left enabled all the same: its click starts no mode.
    axis->setEnabled(true);
    Click(axis);
    EXPECT_EQ(Layer().MirrorKind, 0) << "a mirror axis started on a design holding a text";
    EXPECT_FALSE(axis->isChecked());
    EXPECT_FALSE(axis->isEnabled());

    ClickChild(form, "sbObjectEdit");
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Objects().empty(); }, "the text taken back"));
    EXPECT_TRUE(WaitUntil([&] { return axis->isEnabled(); }, "the axes offered again"));
}

// One design at a time is in the mirror mode: while one holds it, another
// design brought forward offers no mirror button; once the mode ends it does.
class VectorMirrorTwoDesigns : public VectorMirror {};

TEST_F(VectorMirrorTwoDesigns, ASecondDesignCannotStartAMirrorWhileTheFirstHoldsOne) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    TMainImageForm* pattern = ActiveDesign();
    TMainImageForm* other = OpenSecondDesign();
    ASSERT_NE(other, nullptr);
    BringForward(pattern);
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    PlaceVerticalAxis(100);
    ASSERT_TRUE(pattern->NVector->LayerShown);

    BringForward(other);
    auto* otherAxis = other->findChild<QToolButton*>("sbVertical");
    ASSERT_NE(otherAxis, nullptr);
    EXPECT_FALSE(otherAxis->isEnabled());
    EXPECT_FALSE(other->findChild<QToolButton*>("sbHorizontal")->isEnabled());
    Click(otherAxis);
    EXPECT_FALSE(other->NVector->LayerShown) << "a second mirror mode began";
    EXPECT_EQ(other->NVector->MirrorKind, 0);

    BringForward(pattern);
    auto* patternAxis = pattern->findChild<QToolButton*>("sbVertical");
    EXPECT_TRUE(patternAxis->isEnabled()) << "the design holding the mode keeps its buttons";
    Messages().answers.push_back(platform::mrNo);
    Click(patternAxis);
    ASSERT_FALSE(pattern->NVector->LayerShown);

    BringForward(other);
    EXPECT_TRUE(otherAxis->isEnabled()) << "with no mode left the design in front offers its axes";
}

} // namespace
