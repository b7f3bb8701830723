// Vector drawing as a designer draws, undone and redone: each object is its
// own step, Ctrl+Z takes back the newest only and Ctrl+Y brings exactly it
// back; a shape dragged out (press, drag, release) is made there and stays
// when the next shape is drawn.
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"

#include <QApplication>

namespace {

using e2edesign::TFixture;

class VectorUndoSteps : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    // The kinds of the design's objects, in order (1 paths and shapes, 5 texts).
    std::vector<int> Kinds() {
        std::vector<int> kinds;
        for (const auto& o : Objects())
            if (o && o->Count > 0) kinds.push_back(o->Kind);
        return kinds;
    }
    void Choose(QWidget* form, const char* button) { ClickChild(form, button); }
    void Undo() { Key(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Key(Qt::Key_Y, Qt::ControlModifier); }
};

// An ellipse, then a text: Ctrl+Z takes the text alone, Ctrl+Y gives it back;
// two Ctrl+Z take both, two Ctrl+Y give both back, each exactly. The text is
// left by choosing the next tool, or Ctrl+Z comes while it is still typed.
class VectorUndoStepsText : public VectorUndoSteps, public ::testing::WithParamInterface<bool> {};

TEST_P(VectorUndoStepsText, AnEllipseAndATextAreAStepEach) {
    const bool leftFirst = GetParam();
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    Choose(form, "sbEllipse");
    ClickAt(40, 40);
    Move(80, 70);
    ClickAt(120, 100);
    ASSERT_EQ(Kinds(), std::vector<int>{1}) << "no ellipse was drawn";
    Choose(form, "sbNewTextEdit");
    ClickAt(180, 150);
    TypeText("AB");
    if (leftFirst) Choose(form, "sbObjectEdit");
    ASSERT_EQ(Kinds(), (std::vector<int>{1, 5})) << "no text was made after the ellipse";

    Undo();
    EXPECT_EQ(Kinds(), std::vector<int>{1}) << "Ctrl+Z did not take the text alone";
    Redo();
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 5})) << "Ctrl+Y did not give the text back";
    Undo();
    Undo();
    EXPECT_EQ(Kinds(), std::vector<int>{}) << "two Ctrl+Z did not take both";
    Redo();
    EXPECT_EQ(Kinds(), std::vector<int>{1}) << "the first Ctrl+Y did not give the ellipse back";
    Redo();
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 5})) << "the second Ctrl+Y did not give the text back";
}

INSTANTIATE_TEST_SUITE_P(Leaving, VectorUndoStepsText, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "ByTheNextTool" : "WhileTyping"); });

// A rectangle dragged out is made from the press to the release, and the
// ellipse drawn next leaves it where it is: two objects, a step each.
TEST_F(VectorUndoSteps, ADraggedRectangleStaysWhenTheNextShapeIsDrawn) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    Choose(form, "sbRect");
    Press(30, 30);
    for (int i = 1; i <= 8; ++i) Move(30 + 10 * i, 30 + 6 * i, Qt::LeftButton);
    Release(110, 78);
    Move(140, 100);
    ASSERT_EQ(Kinds(), std::vector<int>{1}) << "the dragged rectangle was not made at the release";
    const TVecRect rect = Objects().back()->Bounds;
    EXPECT_LE(std::abs(rect.left - 30), 2);
    EXPECT_LE(std::abs(rect.right - 110), 2);
    EXPECT_LE(std::abs(rect.bottom - 78), 2);
    Choose(form, "sbEllipse");
    ClickAt(180, 120);
    Move(220, 150);
    ClickAt(260, 200);
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 1})) << "the rectangle went when the ellipse was drawn";
    Undo();
    EXPECT_EQ(Kinds(), std::vector<int>{1}) << "Ctrl+Z did not take the ellipse alone";
    Undo();
    EXPECT_EQ(Kinds(), std::vector<int>{}) << "the second Ctrl+Z did not take the rectangle";
    Redo();
    Redo();
    EXPECT_EQ(Kinds(), (std::vector<int>{1, 1})) << "two Ctrl+Y did not give both back";
}

} // namespace
