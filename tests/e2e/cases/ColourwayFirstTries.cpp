// The colour combination tool as a new user tries it on the 256-colour
// squares: "All", then Run goes through the orderings of the chosen colours
// on the page's chips; a chip of a page clicked, then a palette colour,
// gives the chip that colour (twelve chosen colours or not); Esc on a page
// asks before the colourway goes; writing it adds only the colours it
// changed, and with nothing changed nothing at all; each design keeps its
// own chosen colours.
#include "ColourwaySession.h"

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
    // Chip `chip` (0-based) of page `page` (0-based), clicked.
    void ClickChip(int page, int chip) {
        auto* chips = combo->findChild<TComboSelector*>(QStringLiteral("ComboSelector%1").arg(page + 1));
        ASSERT_NE(chips, nullptr);
        Click(chips->Chips[std::size_t(chip)]);
    }
    // The colour page `page` shows for design pixel (x, y), as 0xRRGGBB.
    std::uint32_t PageShows(int page, int x, int y) const { return Pages()->PageImages[std::size_t(page)]->Picture().pixel(x, y) & 0xFFFFFF; }
    bool Said(const char* words) {
        for (const platform::TMessageRequest& r : Messages().requests)
            if (r.text.contains(QLatin1String(words))) return true;
        return false;
    }
    // The squares' entry at (x, y) for a fixture of `colours` colours from entry 2.
    static int Square(int x, int y, int colours) { return 2 + (x / 32 + y / 32 * 10) % colours; }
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

// Twelve colours chosen (the most a run takes); chip 1 of page 2 clicked,
// then entry 100 of the palette: the chip takes its colour, no word of the
// twelve. Esc on page 2 asks; Cancel keeps all, OK writes page 2 into the
// design: entry 2's squares take one new entry of entry 100's colour, every
// other square keeps its entry, and the palette gains that one colour.
TEST_F(ColourwayFirstTries, AChipTakesAPaletteColourAndEscAsksBeforeTheColourwayGoes) {
    StartTool(e2edesign::TFixture::SquaresFew);
    ASSERT_FALSE(HasFatalFailure());
    const e2edesign::TDesignPixels before = ReadDesign(Design(e2edesign::TFixture::SquaresFew, "before.tex"), true);
    ClickChild(tool, "sbAll");
    ASSERT_EQ(ComboTool()->Selector->GetCount(), 12);
    ClickChip(1, 0);
    ChooseInPaletteGrid(100);
    EXPECT_FALSE(Said("At most 12")) << "a colour for a chip was taken for a thirteenth chosen colour";
    EXPECT_EQ(PageShows(1, 0, 0), colourway::Entry(100)) << "the chip's colour did not reach page 2";
    EXPECT_EQ(PageShows(0, 0, 0), colourway::Entry(2)) << "page 1 changed with page 2";

    QWidget* page2 = Find(combo, "SvImage2");
    ASSERT_NE(page2, nullptr);
    Click(page2);
    QPointer<QWidget> comboAlive = combo;
    Messages().answers.push_back(platform::mrCancel);
    KeyTo(page2, Qt::Key_Escape);
    for (int spin = 0; spin < 20; ++spin) QCoreApplication::processEvents();
    ASSERT_TRUE(Said("colourway")) << "Esc on a page dropped the colourway without a question";
    EXPECT_TRUE(comboAlive && comboAlive->isVisible()) << "Cancel to the question closed the pages";
    EXPECT_EQ(PageShows(1, 0, 0), colourway::Entry(100));

    Messages().answers.push_back(platform::mrOk);
    KeyTo(page2, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the pages closed after OK"));
    ASSERT_TRUE(WaitForTool(toolNone));
    SaveAs(Scratch("work/written.tex"));
    const e2edesign::TDesignPixels saved = ReadDesign(Scratch("work/written.tex"), true);
    ASSERT_EQ(saved.bits, 8);
    std::set<int> newEntries;
    for (int y = 0; y < 240; y += 8)
        for (int x = 0; x < 320; x += 8) {
            const int was = Square(x, y, 19);
            if (was == 2) {
                newEntries.insert(saved.Index(x, y));
                ASSERT_EQ(saved.Colour(x, y), colourway::Entry(100)) << "pixel " << x << ", " << y;
            } else {
                ASSERT_EQ(saved.Index(x, y), was) << "pixel " << x << ", " << y << " left its entry";
            }
        }
    ASSERT_EQ(newEntries.size(), 1u);
    EXPECT_GT(*newEntries.begin(), 20) << "entry 2's squares did not get an entry of their own";
    int grown = 0;
    for (int i = 0; i < 252; ++i) grown += saved.palette[std::size_t(i)] != before.palette[std::size_t(i)];
    EXPECT_EQ(grown, 1) << "the palette gained more than the one colour the page changed";
}

// OK to the question with nothing changed writes nothing: the design as it
// was, and not marked changed.
TEST_F(ColourwayFirstTries, NothingChangedWritesNothing) {
    StartTool(e2edesign::TFixture::SquaresFew);
    ASSERT_FALSE(HasFatalFailure());
    const e2edesign::TDesignPixels before = ReadDesign(Design(e2edesign::TFixture::SquaresFew, "before.tex"), true);
    ClickChild(tool, "sbAll");
    QPointer<QWidget> comboAlive = combo;
    Messages().answers.push_back(platform::mrOk);
    KeyTo(tool, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the tool ended"));
    EXPECT_FALSE(ActiveDesign()->windowTitle().endsWith("*")) << "an unchanged colourway marked the design changed";
    SaveAs(Scratch("work/same.tex"));
    const e2edesign::TDesignPixels saved = ReadDesign(Scratch("work/same.tex"), true);
    EXPECT_TRUE(saved.SameImage(before)) << "an unchanged colourway moved pixels";
    EXPECT_EQ(saved.palette, before.palette) << "an unchanged colourway grew the palette";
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
        Messages().answers.push_back(platform::mrOk);
        KeyTo(tool, Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the tool ended"));
        ASSERT_TRUE(WaitForTool(toolNone));
    };
    end();
    ASSERT_FALSE(HasFatalFailure());
    const auto start = [&](QPoint at) {
        QMenu* popup = OpenPalettePopup(at);
        ASSERT_NE(popup, nullptr);
        QAction* change = FindAction(popup, {"ColorChange1"});
        ASSERT_TRUE(change && change->menu());
        QString last;
        for (QAction* a : change->menu()->actions())
            if (!a->isSeparator() && a->isVisible()) last = e2e::PlainText(a->text());
        ChooseInMenu(popup, {"ColorChange1", last});
        combo = WaitForWindow("Color Combo");
        tool = WaitForWindow("ComboMenu");
        ASSERT_TRUE(combo && tool);
    };
    TMainImageForm* second = OpenByMenu(Design(e2edesign::TFixture::SquaresFew, "other.tex"));
    ASSERT_TRUE(second && second != first);
    start({150, 150});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ComboTool()->Selector->GetCount(), 0) << "the other design's tool showed the first design's chosen colours";
    end();
    ASSERT_FALSE(HasFatalFailure());
    first->FormActivate();
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() == first; }, "the first design active"));
    start({150, 150});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ComboTool()->Selector->GetCount(), 6) << "the first design lost its chosen colours";
}

} // namespace
