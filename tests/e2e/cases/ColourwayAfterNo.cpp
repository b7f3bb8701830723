// A colourway dropped with No leaves nothing behind for the next one: on the
// squares of twelve colours, Run and the play bar's fast forward, Esc, No;
// the tool again on the same design, Run and fast forward, Esc, Yes: the
// design takes exactly the colours page 1 showed, and its palette only the
// colours the page changed. A colourway written with Yes leaves the next run
// its choice in the entries the page moved the colours to. Run under a
// window manager too.
#include "ColourwaySession.h"

#include "foundation/PlayBar.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "foundation/core/ToolNumbers.h"
#include "tools/colourchange/ComboForms.h"
#include "tools/colourchange/ComboMenu.h"
#include "tools/colourchange/ComboSelector.h"
#include "colour/ColorRefQt.h"
#include "colour/core/Palette.h"
#include "colour/ColorSelector.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <set>

namespace {

constexpr int kTwelveColours = 12;

// A question answered by a function of the case's, while the question is up.
class TAnswerBy : public platform::TMessagePresenter {
public:
    explicit TAnswerBy(std::function<int()> answer) : answer_(std::move(answer)) {}
    int Present(const platform::TMessageRequest&) override { return answer_(); }

private:
    std::function<int()> answer_;
};

class ColourwayAfterNo : public colourway::TColourwayTest {
protected:
    TComboMenu* ComboTool() const { return dynamic_cast<TComboMenu*>(tool); }
    // The run's position as the play panel shows it ("position/total").
    int RunPosition() const {
        auto* total = tool->findChild<QLabel*>("lPageTotal");
        return total ? total->text().section(QLatin1Char('/'), 0, 0).toInt() : -1;
    }
    // Run, the play bar's fast forward (twice) until the run stands at
    // `least` or beyond, then its stop.
    void RunForward(int least) {
        ClickChild(tool, "rzbitbtnRun");
        auto* bar = tool->findChild<TPlayBar*>("PlayBar");
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return bar->isVisible(); }, "the play bar"));
        Click(bar->Button(nbSFF));
        Click(bar->Button(nbSFF));
        ASSERT_TRUE(WaitUntil([&] { return RunPosition() >= least; }, QStringLiteral("the run at %1").arg(least)));
        // Stopped, so that the page read is the page the question is asked on.
        Click(bar->Button(nbSP));
        ASSERT_EQ(bar->Direction(), 0) << "the play bar did not stop";
    }
    // What page 1 shows of each entry of the design, read from its picture.
    std::map<int, std::uint32_t> PageOneShows() const {
        std::map<int, std::uint32_t> shown;
        for (int y = 0; y < 240; y += 32)
            for (int x = 0; x < 320; x += 32) shown[Square(x, y, kTwelveColours)] = PageShows(0, x, y);
        return shown;
    }
    // Run and the play bar's fast forward until the run stands at `least` or
    // beyond, left playing.
    QTimer* RunPlaying(int least) {
        ClickChild(tool, "rzbitbtnRun");
        auto* bar = tool->findChild<TPlayBar*>("PlayBar");
        EXPECT_TRUE(bar && WaitUntil([&] { return bar->isVisible(); }, "the play bar"));
        if (!bar) return nullptr;
        Click(bar->Button(nbSFF));
        EXPECT_TRUE(WaitUntil([&] { return RunPosition() >= least; }, QStringLiteral("the run at %1").arg(least)));
        return bar->findChild<QTimer*>();
    }
    // Esc at the tool window while the run plays, the question answered as the
    // desktop's box answers: its own event loop runs while it is up, so a
    // playing run's timer still fires. It lets the timer tick three times (or
    // answers once none plays), then reads what page 1 shows: `shown`.
    void EscAnsweredByBox(QTimer* play, int answer, std::map<int, std::uint32_t>& shown, bool& playedUnder) {
        bool asked = false;
        TAnswerBy box([&] {
            asked = true;
            int ticks = 0;
            const QMetaObject::Connection counted = QObject::connect(play, &QTimer::timeout, [&] { ++ticks; });
            playedUnder = play->isActive();
            WaitUntil([&] { return !play->isActive() || ticks >= 3; }, "the run's ticks under the question");
            QObject::disconnect(counted);
            shown = PageOneShows();
            return answer;
        });
        const platform::TScopedPresenter installed(&box);
        QPointer<QWidget> comboAlive = combo;
        KeyTo(tool, Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the pages closed"));
        ASSERT_TRUE(WaitForTool(toolNone));
        ASSERT_TRUE(asked) << "Esc ended the tool without the question";
    }
    // Esc at the tool window with the question answered `answer`: the tool ended.
    void EscAnswered(int answer) {
        QPointer<QWidget> comboAlive = combo;
        Messages().answers.assign(Messages().requests.size(), platform::mrNone);
        Messages().answers.push_back(answer);
        KeyTo(tool, Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([&] { return !comboAlive || !comboAlive->isVisible(); }, "the pages closed"));
        ASSERT_TRUE(WaitForTool(toolNone));
    }
};

TEST_F(ColourwayAfterNo, YesWritesWhatThePageShowsAfterAColourwayDroppedWithNo) {
    StartTool(e2edesign::TFixture::SquaresTwelve);
    ASSERT_FALSE(HasFatalFailure());
    const e2edesign::TDesignPixels before = ReadDesign(Design(e2edesign::TFixture::SquaresTwelve, "before.tex"), true);
    ClickChild(tool, "sbAll");
    ASSERT_EQ(ComboTool()->Selector->GetCount(), kTwelveColours);
    ASSERT_NO_FATAL_FAILURE(RunForward(2));
    ASSERT_NO_FATAL_FAILURE(EscAnswered(platform::mrNo));

    OpenTool();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ComboTool()->Selector->GetCount(), kTwelveColours) << "the design's chosen colours were not kept";
    ASSERT_NO_FATAL_FAILURE(RunForward(3));
    // What page 1 shows of each entry of the design, read from its picture.
    std::map<int, std::uint32_t> shown;
    for (int y = 0; y < 240; y += 32)
        for (int x = 0; x < 320; x += 32) shown[Square(x, y, kTwelveColours)] = PageShows(0, x, y);
    std::set<std::uint32_t> changed;
    for (const auto& [entry, colour] : shown)
        if (colour != colourway::Entry(entry)) changed.insert(colour);
    ASSERT_FALSE(changed.empty()) << "the run changed no colour of page 1";

    ASSERT_NO_FATAL_FAILURE(EscAnswered(platform::mrYes));
    SaveAs(Scratch("work/written.tex"));
    const e2edesign::TDesignPixels saved = ReadDesign(Scratch("work/written.tex"), true);
    ASSERT_EQ(saved.bits, 8);
    for (int y = 0; y < 240; y += 8)
        for (int x = 0; x < 320; x += 8) {
            const int was = Square(x, y, kTwelveColours);
            ASSERT_EQ(saved.Colour(x, y), shown[was]) << "pixel " << x << ", " << y << " (entry " << was
                                                      << ") is not the colour page 1 showed";
            if (shown[was] == colourway::Entry(was)) {
                ASSERT_EQ(saved.Index(x, y), was) << "pixel " << x << ", " << y << " left its entry";
            }
        }
    int grown = 0;
    for (int i = 0; i < 252; ++i) grown += saved.palette[std::size_t(i)] != before.palette[std::size_t(i)];
    EXPECT_EQ(grown, int(changed.size())) << "the palette gained other colours than the " << changed.size()
                                          << " page 1 changed";
}

// After a colourway written with Yes, the next run's steps recolour the
// page's picture as they recolour its chips: the tool again on the written
// design, its choice of colours kept, Run, then the play bar's step forward
// and its fast forward; each chip a step recolours shows on the squares of
// its colour, as the design now holds them.
TEST_F(ColourwayAfterNo, AfterYesTheNextRunsStepsRecolourThePicture) {
    StartTool(e2edesign::TFixture::SquaresTwelve);
    ASSERT_FALSE(HasFatalFailure());
    ClickChild(tool, "sbAll");
    ASSERT_NO_FATAL_FAILURE(RunForward(2));
    ASSERT_NO_FATAL_FAILURE(EscAnswered(platform::mrYes));
    // The entry each square of the written design holds (the design keeps its name, and so its choice).
    const auto entryAt = [this](int x, int y) { return int(ActiveDesign()->Bitmap()->GetPixel(x, y) & 0xFF); };

    OpenTool();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ComboTool()->Selector->GetCount(), kTwelveColours) << "the design's chosen colours were not kept";
    ClickChild(tool, "rzbitbtnRun");
    auto* bar = tool->findChild<TPlayBar*>("PlayBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return bar->isVisible(); }, "the play bar"));
    auto* pages = dynamic_cast<TComboForms*>(combo);
    ASSERT_NE(pages, nullptr);
    // The chosen chips of page 1, by entry, as 0xRRGGBB.
    const auto chips = [&] {
        std::map<int, std::uint32_t> shown;
        for (int i = 0; i < ComboTool()->Selector->GetCount(); ++i) {
            const int code = ComboTool()->Selector->GetCode(std::uint8_t(i));
            shown[code] = FromColorRef(pages->PagePalette(0).GetColor(code)).rgb() & 0xFFFFFF;
        }
        return shown;
    };
    for (const TPlayBarBtn button : {nbSF, nbSFF}) {
        const char* what = button == nbSF ? "the step forward" : "the fast forward";
        const std::map<int, std::uint32_t> before = chips();
        // Past the run's first ordering, the design's own.
        const int at = std::max(RunPosition(), 1);
        while (RunPosition() <= at) {
            const int was = RunPosition();
            Click(bar->Button(button));
            ASSERT_TRUE(WaitUntil([&] { return RunPosition() != was; }, "the run stepping on"));
            Click(bar->Button(nbSP));
        }
        int recoloured = 0;
        for (const auto& [code, colour] : chips()) {
            if (colour == before.at(code)) continue;
            ++recoloured;
            bool onThePicture = false;
            for (int y = 0; y < 240 && !onThePicture; y += 32)
                for (int x = 0; x < 320 && !onThePicture; x += 32)
                    onThePicture = entryAt(x, y) == code && PageShows(0, x, y) == colour;
            EXPECT_TRUE(onThePicture) << what << " recoloured the chip of entry " << code
                                      << ", and no square of page 1 shows its colour";
        }
        EXPECT_GT(recoloured, 0) << what << " recoloured no chip";
    }
}

// The reported run: Esc while the run plays, No; the tool again, Esc while
// it plays, Yes, each answered by a box that stays up while the timer would
// tick. The run stops at the question, and Yes writes the colours page 1
// showed when the question was answered.
TEST_F(ColourwayAfterNo, EscWhileTheRunPlaysStopsItAndYesWritesThePageAsAnswered) {
    StartTool(e2edesign::TFixture::SquaresTwelve);
    ASSERT_FALSE(HasFatalFailure());
    const e2edesign::TDesignPixels before = ReadDesign(Design(e2edesign::TFixture::SquaresTwelve, "before.tex"), true);
    ClickChild(tool, "sbAll");
    std::map<int, std::uint32_t> shown;
    bool playedUnder = false;
    QTimer* play = RunPlaying(2);
    ASSERT_NE(play, nullptr);
    ASSERT_NO_FATAL_FAILURE(EscAnsweredByBox(play, platform::mrNo, shown, playedUnder));
    EXPECT_FALSE(playedUnder) << "the run still played while No was asked";

    OpenTool();
    ASSERT_FALSE(HasFatalFailure());
    play = RunPlaying(3);
    ASSERT_NE(play, nullptr);
    ASSERT_NO_FATAL_FAILURE(EscAnsweredByBox(play, platform::mrYes, shown, playedUnder));
    EXPECT_FALSE(playedUnder) << "the run still played while Yes was asked";
    std::set<std::uint32_t> changed;
    for (const auto& [entry, colour] : shown)
        if (colour != colourway::Entry(entry)) changed.insert(colour);
    ASSERT_FALSE(changed.empty()) << "the run changed no colour of page 1";
    // Page 1 as the question was answered.
    const e2edesign::TDesignPixels saved = SavedAsShown("work/written.tex", shown, kTwelveColours);
    int grown = 0;
    for (int i = 0; i < 252; ++i) grown += saved.palette[std::size_t(i)] != before.palette[std::size_t(i)];
    EXPECT_EQ(grown, int(changed.size())) << "the palette gained other colours than the " << changed.size()
                                          << " page 1 changed";
}

} // namespace

