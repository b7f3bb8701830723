// The colourway tool's end asks whenever a page shows the design otherwise,
// also when the current page is another, unchanged one: on the squares of
// six colours, Run and the run's 17th ordering on page 1, a click on page 2
// (current now, the design's own colours), Esc: the question; Cancel keeps
// the pages and page 1's colourway, No ends the tool with the design as it
// was; Yes writes page 1, the recoloured one, and the question names it.
// Run under a window manager too.
#include "ColourwaySession.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "tools/colourchange/ComboForms.h"

#include <QPointer>
#include <map>
#include <QSlider>

namespace {

constexpr int kSixColours = 6;

class ColourwayAnyPageChanged : public colourway::TColourwayTest {
protected:
    TComboForms* Pages() const { return dynamic_cast<TComboForms*>(combo); }
    // Esc at `at`, the next question answered `answer`: true when it was asked.
    bool EscAsks(QWidget* at, int answer) {
        const std::size_t asked = Messages().requests.size();
        Messages().answers.assign(asked, platform::mrNone);
        Messages().answers.push_back(answer);
        KeyTo(at, Qt::Key_Escape);
        return WaitUntil([&] { return Messages().requests.size() > asked; }, "the question at Esc");
    }
    // Run and the run's 17th ordering on page 1, then a click on page 2: the
    // current page shows the design's own colours, page 1 another colourway.
    void RecolourPageOneThenChoosePageTwo() {
        ClickChild(tool, "sbAll");
        ClickChild(tool, "rzbitbtnRun");
        auto* slider = tool->findChild<QSlider*>("Progress");
        ASSERT_NE(slider, nullptr);
        slider->setValue(17);
        ASSERT_GT(ChangedSquares(0), 0) << "the 17th ordering left page 1 as the design";
        page2 = Find(combo, "SvImage2");
        ASSERT_NE(page2, nullptr);
        Click(page2);
        ASSERT_EQ(Pages()->CurrentPage, 1) << "the click did not make page 2 current";
        ASSERT_EQ(ChangedSquares(1), 0) << "page 2 is not the design's own colours";
    }
    QWidget* page2 = nullptr;
    // The squares page `page` shows otherwise than the design, of one row of them.
    int ChangedSquares(int page) const {
        int changed = 0;
        for (int x = 0; x < 320; x += 32) changed += PageShows(page, x, 0) != colourway::Entry(Square(x, 0, kSixColours));
        return changed;
    }
};

TEST_F(ColourwayAnyPageChanged, EscAsksWhenAPageOtherThanTheCurrentOneIsRecoloured) {
    StartTool(e2edesign::TFixture::SquaresSix);
    ASSERT_FALSE(HasFatalFailure());
    const e2edesign::TDesignPixels before = ReadDesign(Design(e2edesign::TFixture::SquaresSix, "before.tex"), true);
    ASSERT_NO_FATAL_FAILURE(RecolourPageOneThenChoosePageTwo());
    const std::vector<std::uint32_t> pageOne = [&] {
        std::vector<std::uint32_t> shown;
        for (int x = 0; x < 320; x += 32) shown.push_back(PageShows(0, x, 0));
        return shown;
    }();

    QPointer<QWidget> comboAlive = combo;
    ASSERT_TRUE(EscAsks(page2, platform::mrCancel)) << "page 1's colourway went without a word";
    EXPECT_EQ(Messages().requests.back().buttons, platform::mbYesNoCancel);
    EXPECT_EQ(Palette().CurrentTool(), toolColourway) << "Cancel to the question ended the tool";
    ASSERT_TRUE(comboAlive && comboAlive->isVisible()) << "Cancel to the question closed the pages";
    for (int x = 0; x < 320; x += 32)
        EXPECT_EQ(PageShows(0, x, 0), pageOne[std::size_t(x / 32)]) << "Cancel changed page 1's square at " << x;

    ASSERT_TRUE(EscAsks(page2, platform::mrNo));
    EXPECT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the pages closed after No"));
    EXPECT_TRUE(WaitForTool(toolNone));
    ExpectSavedUnchanged("work/dropped.tex", before, "a dropped colourway");
}

// Yes to the question Esc asks on the unchanged page 2 writes page 1, the
// page that shows the design otherwise, and the question says so.
TEST_F(ColourwayAnyPageChanged, YesOnAnUnchangedPageWritesTheRecolouredOne) {
    StartTool(e2edesign::TFixture::SquaresSix);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(RecolourPageOneThenChoosePageTwo());
    std::map<int, std::uint32_t> shown;
    for (int x = 0; x < 320; x += 32) shown[Square(x, 0, kSixColours)] = PageShows(0, x, 0);
    ASSERT_EQ(shown.size(), std::size_t(kSixColours));

    QPointer<QWidget> comboAlive = combo;
    ASSERT_TRUE(EscAsks(page2, platform::mrYes)) << "page 1's colourway went without a word";
    EXPECT_TRUE(Messages().requests.back().text.contains(QLatin1String("page 1")))
        << "the question does not name page 1: " << qPrintable(Messages().requests.back().text);
    EXPECT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the pages closed after Yes"));
    EXPECT_TRUE(WaitForTool(toolNone));
    SavedAsShown("work/written.tex", shown, kSixColours);
}

} // namespace

