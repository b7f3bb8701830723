// The move-copy tool in the running program: Copy floats a copy of the
// selected rectangle that follows the mouse and a click puts down (one undo
// step); Alt then stamps the prepared copy, previewed while the pointer
// moves, as a series along a drag; Move floats the rectangle itself, and
// switching tools puts it back where it was.
#include "VectorDesign.h"
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

#include <QApplication>
#include <string>

namespace {

using e2edesign::TFixture;

class VectorMoveCopy : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    static int CentreX(const TVecData& o) { return (o.Bounds.left + o.Bounds.right) / 2; }
    static int CentreY(const TVecData& o) { return (o.Bounds.top + o.Bounds.bottom) / 2; }
    // The vector window with one rectangle (40, 40)-(100, 90) drawn and selected.
    QWidget* StartWithSelectedRectangle() {
        QWidget* form = StartVectorTool();
        if (!form) return nullptr;
        ClickChild(form, "sbRect");
        ClickAt(40, 40);
        ClickAt(100, 90);
        ClickChild(form, "sbObjectEdit");
        ClickAt(40, 60);
        EXPECT_EQ(Objects().size(), 1u);
        EXPECT_TRUE(!Objects().empty() && Objects()[0]->Selected);
        return form;
    }
};

TEST_F(VectorMoveCopy, ACopyFollowsTheMouseAndAltStampsASeriesAlongADrag) {
    QWidget* form = StartWithSelectedRectangle();
    ASSERT_NE(form, nullptr);
    const TVecRect source = Objects()[0]->Bounds;
    ClickChild(form, "sbMoveCopy");
    ClickChild(form, "btCopy");
    ASSERT_EQ(Objects().size(), 2u);
    Move(250, 110);
    ClickAt(250, 110);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Objects()[0]->Bounds, source) << "the source stays";
    EXPECT_NEAR(CentreX(*Objects()[1]), 250, 1);
    EXPECT_NEAR(CentreY(*Objects()[1]), 110, 1);

    // One undo step: Undo takes the copy away, Redo brings it back.
    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    EXPECT_EQ(Objects().size(), 1u);
    ClickChild(form, "btRedo");
    ASSERT_EQ(Objects().size(), 2u);

    // Alt over the canvas shows the prepared copy at the pointer.
    ClickChild(form, "sbObjectEdit");
    ClickAt(Objects()[1]->Bounds.left, CentreY(*Objects()[1]));
    ClickChild(form, "sbMoveCopy");
    const QImage before = CanvasPicture();
    const int edgeX = 150 - (source.right - source.left) / 2;
    Move(150, 180, Qt::NoButton, Qt::AltModifier);
    EXPECT_NE(ShownAt(CanvasPicture(), edgeX, 180), ShownAt(before, edgeX, 180)) << "the preview's left edge";
    Move(151, 180);
    EXPECT_EQ(ShownAt(CanvasPicture(), edgeX, 180), ShownAt(before, edgeX, 180)) << "Alt let go: no preview";

    // An Alt drag of 100 pixels stamps sets every 40 pixels from its start.
    Press(60, 200, Qt::LeftButton, Qt::AltModifier);
    Move(110, 200, Qt::LeftButton, Qt::AltModifier);
    Move(160, 200, Qt::LeftButton, Qt::AltModifier);
    // For a look at the panel and the series preview (with DRAPESMITH_SCREENSHOT_DIR).
    Shot(form, "VectorMoveCopy-panel");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MainForm")) Shot(w, "VectorMoveCopy-series-preview");
    Release(160, 200, Qt::LeftButton, Qt::AltModifier);
    ASSERT_EQ(Objects().size(), 5u);
    const int centres[] = {60, 100, 140};
    for (int i = 0; i < 3; ++i) {
        const TVecData& o = *Objects()[std::size_t(2 + i)];
        EXPECT_NEAR(CentreX(o), centres[i], 1) << i;
        EXPECT_NEAR(CentreY(o), 200, 1) << i;
        EXPECT_EQ(o.GroupNumber, Objects()[2]->GroupNumber);
    }
    EXPECT_NE(Objects()[2]->GroupNumber, 0);

    const QString saved = Scratch("work/stamped.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 5u);
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i]->Points, Objects()[i]->Points) << i;
}

TEST_F(VectorMoveCopy, AMoveCancelledBySwitchingToolsPutsTheObjectBack) {
    QWidget* form = StartWithSelectedRectangle();
    ASSERT_NE(form, nullptr);
    const std::vector<tagDPOINT> original = Objects()[0]->Points;
    ClickChild(form, "sbMoveCopy");
    ClickChild(form, "btCut");
    ASSERT_EQ(Objects().size(), 1u) << "the object itself floats";
    EXPECT_NE(Objects()[0]->Points, original);
    ClickChild(form, "sbObjectEdit");
    ASSERT_EQ(Objects().size(), 1u) << "a cancelled move loses nothing";
    EXPECT_EQ(Objects()[0]->Points, original);

    // Moved and put down: Undo puts it back, Redo moves it again; saved at its new place.
    ClickAt(40, 65);
    ClickChild(form, "sbMoveCopy");
    ClickChild(form, "btCut");
    Move(220, 160);
    ClickAt(220, 160);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_NEAR(CentreX(*Objects()[0]), 220, 1);
    EXPECT_NEAR(CentreY(*Objects()[0]), 160, 1);
    const std::vector<tagDPOINT> moved = Objects()[0]->Points;
    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    EXPECT_EQ(Objects()[0]->Points, original);
    ClickChild(form, "btRedo");
    const QString saved = Scratch("work/moved.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->Points, moved);
}

// A floating move nudged by the arrow key takes a step of its own; the move
// cancelled takes that step back with the move's, so the object stands where
// it stood and the next Undo takes back the rectangle's drawing.
TEST_F(VectorMoveCopy, AMoveNudgedWhileItFloatsGoesBackWholeWhenCancelled) {
    QWidget* form = StartWithSelectedRectangle();
    ASSERT_NE(form, nullptr);
    const auto points = [this] {
        std::string text;
        for (const tagDPOINT& p : Objects()[0]->Points) text += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
        return text;
    };
    const std::string original = points();
    ClickChild(form, "sbMoveCopy");
    ClickChild(form, "btCut");
    const std::string floating = points();
    Key(Qt::Key_Right);
    ASSERT_NE(points(), floating) << "the nudge moves the floating object";
    ClickChild(form, "sbObjectEdit");
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(points(), original);
    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    EXPECT_TRUE(Objects().empty()) << "the step below the move was the rectangle's";
    ClickChild(form, "btRedo");
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(points(), original);
}

TEST_F(VectorMoveCopy, ReverseCopyPutsDownAMirroredCopy) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    // A line falling from (40, 40) to the right.
    ClickAt(40, 40);
    Move(70, 65);
    ClickAt(100, 90);
    ClickChild(form, "sbLine");
    ASSERT_EQ(Objects().size(), 1u);
    ClickChild(form, "sbObjectEdit");
    ClickAt(70, 65);
    ASSERT_TRUE(Objects()[0]->Selected);
    ClickChild(form, "sbMoveCopy");
    ClickChild(form, "btReverseCopy");
    Move(200, 120);
    ClickAt(200, 120);
    ASSERT_EQ(Objects().size(), 2u);
    const TVecData& source = *Objects()[0];
    const TVecData& copy = *Objects()[1];
    EXPECT_LT(source.Points.front().x, source.Points.back().x);
    // Mirrored left to right: the copy rises to the right.
    EXPECT_GT(copy.Points.front().x, copy.Points.back().x);
    EXPECT_LT(copy.Points.front().y, copy.Points.back().y);
    EXPECT_NEAR(CentreX(copy), 200, 1);
    EXPECT_NEAR(CentreY(copy), 120, 1);
}

// A copy put down after a colour chosen past the used ones (a step of the
// raster history, on a 256-colour design) is a step of its own above the
// choice: it went into the copy's step, older than the choice, so the
// design's Ctrl+Z after the tool took the choice back first and left the
// copy where it was put down, a design the designer never had.
TEST_F(VectorMoveCopy, ACopyPutDownAfterAColourChosenPastTheUsedOnesIsTakenBackFirst) {
    QWidget* form = StartVectorTool(TFixture::SquaresFew, "few.tex");
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbRect");
    ClickAt(40, 40);
    ClickAt(100, 90);
    ClickChild(form, "sbObjectEdit");
    ClickAt(40, 60);
    ASSERT_EQ(Objects().size(), 1u);
    ClickChild(form, "sbMoveCopy");
    ClickChild(form, "btCopy");
    ASSERT_EQ(Objects().size(), 2u);
    const TVecRect floating = Objects()[1]->Bounds;
    constexpr int kChosen = 40;
    const int used = ChoosePastTheUsedOnes(kChosen);
    Move(250, 110);
    ClickAt(250, 110);
    ASSERT_EQ(Objects().size(), 2u);
    ASSERT_NEAR(CentreX(*Objects()[1]), 250, 1);
    EndVectorTool();
    TMainImageForm* design = ActiveDesign();

    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_EQ(Objects()[1]->Bounds, floating) << "the first Ctrl+Z did not take back the copy's put-down";
    EXPECT_EQ(design->Palette->GetUseColor(), kChosen) << "the first Ctrl+Z took back the colour chosen before the put-down";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(design->Palette->GetUseColor(), used) << "the second Ctrl+Z did not take back the colour chosen";
    EXPECT_EQ(Objects().size(), 2u) << "the second Ctrl+Z took back more than the colour";
}

} // namespace
