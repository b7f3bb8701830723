// The colour combination tool as a new user tries it on the 256-colour
// squares: "All", then Run goes through the orderings of the chosen colours
// on the page's chips; Esc on a page, or the close button of the tool window
// or of the pages, asks before the colourway goes: Yes writes it, adding only
// the colours it changed, No leaves the design as it was, Cancel keeps the
// pages; with nothing changed nothing is asked and nothing written; each
// design keeps its own chosen colours. Run under a window manager too, where
// Esc on a page reaches the window through the manager's focus, the close
// button is the frame's, and the pages stay in front of the main window.
#include "ColourwaySession.h"

#include "app/MainMenuForm.h"
#include "colour/ColorSelector.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "tools/colourchange/ComboForms.h"
#include "tools/colourchange/ComboMenu.h"
#include "tools/colourchange/ComboSelector.h"

#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <set>

namespace {


class ColourwayFirstTries : public colourway::TColourwayTest {
protected:
    TComboForms* Pages() const { return dynamic_cast<TComboForms*>(combo); }
    TComboMenu* ComboTool() const { return dynamic_cast<TComboMenu*>(tool); }
    // "All", Run, and the run's second ordering on page 1: entries 6 and 7 exchanged.
    void SecondOrderingOnPageOne() {
        ClickChild(tool, "sbAll");
        ClickChild(tool, "rzbitbtnRun");
        auto* slider = tool->findChild<QSlider*>("Progress");
        ASSERT_NE(slider, nullptr);
        slider->setValue(2);
        ASSERT_EQ(PageShows(0, 4 * 32, 0), colourway::Entry(7)) << "the second ordering is not shown";
    }
};

// "All" on six colours, Run: the play panel shows the 720 orderings (6!), and
// the second of them, reached with the slider, exchanges the last two colours on page 1.
TEST_F(ColourwayFirstTries, RunGoesThroughTheOrderingsOfTheChosenColours) {
    StartTool(e2edesign::TFixture::SquaresSix);
    ASSERT_FALSE(HasFatalFailure());
    ClickChild(tool, "sbAll");
    ASSERT_EQ(ComboTool()->Selector->GetCount(), 6);
    ClickChild(tool, "rzbitbtnRun");
    auto* total = tool->findChild<QLabel*>("lPageTotal");
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->isVisible()) << "Run started no run";
    EXPECT_EQ(total->text().toStdString(), "0/" + std::to_string(6 * 5 * 4 * 3 * 2 * 1));
    auto* slider = tool->findChild<QSlider*>("Progress");
    ASSERT_NE(slider, nullptr);
    slider->setValue(2);
    // The orderings in turn: the second keeps the first four and exchanges entries 6 and 7.
    for (int x = 0; x < 320; x += 32) {
        const int was = Square(x, 0, 6);
        const int shows = was == 6 ? 7 : was == 7 ? 6 : was;
        EXPECT_EQ(PageShows(0, x, 0), colourway::Entry(shows)) << "the square of entry " << was;
    }
    EXPECT_EQ(total->text(), "2/720");
}

// Six colours, Run, the second ordering on page 1 (entries 6 and 7
// exchanged); page 1 clicked, Esc: the question; Cancel keeps the pages and
// the colourway, Yes writes it: the squares of entries 6 and 7 take one new
// entry each, of each other's colour, every other square keeps its entry.
TEST_F(ColourwayFirstTries, EscOnAPageAsksBeforeTheColourwayGoes) {
    StartTool(e2edesign::TFixture::SquaresSix);
    ASSERT_FALSE(HasFatalFailure());
    const e2edesign::TDesignPixels before = ReadDesign(Design(e2edesign::TFixture::SquaresSix, "before.tex"), true);
    ASSERT_NO_FATAL_FAILURE(SecondOrderingOnPageOne());
    QWidget* page1 = Find(combo, "SvImage1");
    ASSERT_NE(page1, nullptr);
    Click(page1);
    QPointer<QWidget> comboAlive = combo;
    Messages().answers.push_back(platform::mrCancel);
    KeyTo(page1, Qt::Key_Escape);
    for (int spin = 0; spin < 20; ++spin) QCoreApplication::processEvents();
    ASSERT_TRUE(AnyMessageHolds("colourway")) << "Esc on a page dropped the colourway without a question";
    EXPECT_EQ(Messages().requests.back().caption, "Question");
    EXPECT_EQ(Messages().requests.back().buttons, platform::mbYesNoCancel) << "the question offers no way to drop the colourway";
    EXPECT_TRUE(comboAlive && comboAlive->isVisible()) << "Cancel to the question closed the pages";
    EXPECT_EQ(PageShows(0, 4 * 32, 0), colourway::Entry(7)) << "Cancel to the question dropped the colourway";

    const e2edesign::TDesignPixels saved = WriteByEsc(page1, "work/written.tex");
    ASSERT_EQ(saved.bits, 8);
    std::set<int> newEntries;
    for (int y = 0; y < 240; y += 8)
        for (int x = 0; x < 320; x += 8) {
            const int was = Square(x, y, 6);
            if (was == 6 || was == 7) {
                newEntries.insert(saved.Index(x, y));
                ASSERT_EQ(saved.Colour(x, y), colourway::Entry(was == 6 ? 7 : 6)) << "pixel " << x << ", " << y;
            } else {
                ASSERT_EQ(saved.Index(x, y), was) << "pixel " << x << ", " << y << " left its entry";
            }
        }
    EXPECT_EQ(newEntries, (std::set<int>{8, 9})) << "the two exchanged colours did not go behind the used ones";
    int grown = 0;
    for (int i = 0; i < 252; ++i) grown += saved.palette[std::size_t(i)] != before.palette[std::size_t(i)];
    EXPECT_EQ(grown, 2) << "the palette gained more than the two colours the page changed";
}

// Six colours, Run, the second ordering on page 1; a close button, answered
// Cancel: the tool, its window and the pages stay; again, answered No: the
// pages close, the tool ends, and the design is as it was, pixels and
// palette, unmarked, with no step of it to take back. The close button is
// the tool window's or the pages' own: the clicks into the tool window
// (All, Run) made it the active window, and the pages stay in front of the
// main window, their close button within reach.
class ColourwayCloseButton : public ColourwayFirstTries, public ::testing::WithParamInterface<bool> {
protected:
    QWidget* Closed() const { return GetParam() ? combo : tool; }
};

TEST_P(ColourwayCloseButton, NoToTheQuestionDropsTheColourway) {
    StartTool(e2edesign::TFixture::SquaresSix);
    ASSERT_FALSE(HasFatalFailure());
    const e2edesign::TDesignPixels before = ReadDesign(Design(e2edesign::TFixture::SquaresSix, "before.tex"), true);
    const int steps = ActiveDesign()->Undo->Count();
    ASSERT_NO_FATAL_FAILURE(SecondOrderingOnPageOne());
    QPointer<QWidget> comboAlive = combo;
    std::size_t asked = Messages().requests.size();
    Messages().answers.assign(asked, platform::mrNone);
    Messages().answers.push_back(platform::mrCancel);
    ASSERT_TRUE(CloseBox(Closed())) << "the close button is out of reach";
    for (int spin = 0; spin < 20; ++spin) QCoreApplication::processEvents();
    ASSERT_EQ(Messages().requests.size(), asked + 1) << "the close asked nothing";
    EXPECT_EQ(Palette().CurrentTool(), toolColourway) << "Cancel to the question ended the tool";
    EXPECT_TRUE(tool->isVisible()) << "Cancel to the question closed the tool's window";
    EXPECT_TRUE(comboAlive && comboAlive->isVisible()) << "Cancel to the question closed the pages";
    EXPECT_EQ(PageShows(0, 4 * 32, 0), colourway::Entry(7)) << "Cancel to the question dropped the colourway";
    asked = Messages().requests.size();
    Messages().answers.assign(asked, platform::mrNone);
    Messages().answers.push_back(platform::mrNo);
    ASSERT_TRUE(CloseBox(Closed())) << "the close button is out of reach";
    EXPECT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the pages closed after No"));
    EXPECT_TRUE(WaitForTool(toolNone));
    ASSERT_EQ(Messages().requests.size(), asked + 1) << "the colourway went without a question";
    EXPECT_EQ(ActiveDesign()->Undo->Count(), steps) << "No to the question left a step";
    EXPECT_FALSE(ActiveDesign()->windowTitle().endsWith("*")) << "a dropped colourway marked the design changed";
    ExpectSavedUnchanged("work/dropped.tex", before, "a dropped colourway");
}

INSTANTIATE_TEST_SUITE_P(Windows, ColourwayCloseButton, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Pages" : "ToolWindow");
                         });

// "Multi Color Way", opened by a click in the tool window, which makes it the
// active window: the view stays in front of the main window, and its close
// button, answered OK, leaves the view for the tool's window, the tool still
// current.
TEST_F(ColourwayFirstTries, TheMultiColourwayViewsCloseButtonLeavesTheViewForTheTool) {
    StartTool(e2edesign::TFixture::SquaresSix);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(OpenMultiColourway());
    QPointer<QWidget> viewAlive = view;
    const std::size_t asked = Messages().requests.size();
    Messages().answers.assign(asked, platform::mrNone);
    Messages().answers.push_back(platform::mrOk);
    ASSERT_TRUE(CloseBox(view)) << "the view's close button is out of reach";
    EXPECT_TRUE(WaitUntil([&] { return !viewAlive || !viewAlive->isVisible(); }, "the view closed after OK"));
    ASSERT_EQ(Messages().requests.size(), asked + 1) << "the view closed without a question";
    EXPECT_EQ(Messages().requests.back().caption, "Question");
    EXPECT_EQ(Palette().CurrentTool(), toolColourway) << "the view's close ended the tool";
    EXPECT_TRUE(tool->isVisible()) << "the view's close closed the tool's window";
}

// With nothing changed on the page the tool ends without a question and
// writes nothing: the design as it was, and not marked changed.
TEST_F(ColourwayFirstTries, NothingChangedWritesNothing) {
    StartTool(e2edesign::TFixture::SquaresFew);
    ASSERT_FALSE(HasFatalFailure());
    const e2edesign::TDesignPixels before = ReadDesign(Design(e2edesign::TFixture::SquaresFew, "before.tex"), true);
    ClickChild(tool, "sbAll");
    QPointer<QWidget> comboAlive = combo;
    const std::size_t asked = Messages().requests.size();
    KeyTo(tool, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the tool ended"));
    EXPECT_EQ(Messages().requests.size(), asked) << "asked with nothing to write: " << qPrintable(Messages().requests.back().text);
    EXPECT_FALSE(ActiveDesign()->windowTitle().endsWith("*")) << "an unchanged colourway marked the design changed";
    ExpectSavedUnchanged("work/same.tex", before, "an unchanged colourway");
}

// The colours chosen on one design are that design's: another design starts
// with none, and the first one has its own again.
TEST_F(ColourwayFirstTries, EachDesignHasItsOwnChosenColours) {
    StartTool(e2edesign::TFixture::SquaresSix);
    ASSERT_FALSE(HasFatalFailure());
    TMainImageForm* first = ActiveDesign();
    ClickChild(tool, "sbAll");
    ASSERT_EQ(ComboTool()->Selector->GetCount(), 6);
    const auto end = [&] {
        QPointer<QWidget> comboAlive = combo;
        KeyTo(tool, Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the tool ended"));
        ASSERT_TRUE(WaitForTool(toolNone));
    };
    end();
    ASSERT_FALSE(HasFatalFailure());
    TMainImageForm* second = OpenByMenu(Design(e2edesign::TFixture::SquaresFew, "other.tex"));
    ASSERT_TRUE(second && second != first);
    OpenTool();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ComboTool()->Selector->GetCount(), 0) << "the other design's tool showed the first design's chosen colours";
    end();
    ASSERT_FALSE(HasFatalFailure());
    first->FormActivate();
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() == first; }, "the first design active"));
    OpenTool();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ComboTool()->Selector->GetCount(), 6) << "the first design lost its chosen colours";
}

} // namespace
