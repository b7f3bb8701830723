// The work-area tool sets its rectangle with two clicks: after a drag the
// second corner still follows the pointer. While it is open the status bar
// says how to set it, and the tools that need a selection (their palette
// hints and their keys) say that the rectangle is still open, not that the
// design has no selection; the second click sets it, the words go and the
// tools take it.
#include "DesignExpect.h"

#include "foundation/StatusProgress.h"
#include "foundation/core/ToolNumbers.h"

#include <QStatusBar>
#include <QToolButton>

namespace {

class FirstHourOpenRectangle : public e2ecases::TDesignCase {
protected:
    QString StatusHint() {
        QLabel* panel = StatusPanel(Form().statusBar(), 4);
        return panel ? panel->text() : QString();
    }
    QString SaidSince(std::size_t from) {
        QStringList all;
        for (std::size_t i = from; i < Messages().requests.size(); ++i) all << Messages().requests[i].text;
        return all.join('\n');
    }
};

TEST_F(FirstHourOpenRectangle, AfterADragTheOpenRectangleSaysHowToSetItAndTheToolsSayItIsOpen) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(1));
    Drag(QPoint(40, 30), QPoint(200, 150));
    ASSERT_FALSE(ActiveDesign()->HasSelection()) << "letting the button go set the rectangle";
    EXPECT_TRUE(StatusHint().contains("second corner is still open")) << "the status bar says: " << qPrintable(StatusHint());
    Shot(Form().statusBar(), "open-rectangle-status-bar");

    for (const char* name : {"sbMoveCopy", "sbManualRepeat", "sbRepro"}) {
        QToolButton* button = Palette().Button(name);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_TRUE(button->toolTip().contains("rectangle is still open")) << name << "'s hint: " << qPrintable(button->toolTip());
        EXPECT_FALSE(button->toolTip().contains("needs a selection")) << name << "'s hint: " << qPrintable(button->toolTip());
    }
    std::size_t before = Messages().requests.size();
    Key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(SaidSince(before).contains("rectangle is still open")) << "Ctrl+M said: " << qPrintable(SaidSince(before));
    EXPECT_EQ(Palette().CurrentTool(), 1) << "Ctrl+M left the open rectangle";

    // The second click sets it: the words go, and Move/Copy's key takes the selection.
    ClickAt(200, 150);
    ASSERT_TRUE(ActiveDesign()->HasSelection());
    EXPECT_FALSE(StatusHint().contains("still open")) << "the status bar still says: " << qPrintable(StatusHint());
    before = Messages().requests.size();
    Key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(SaidSince(before).isEmpty()) << "Ctrl+M said: " << qPrintable(SaidSince(before));
    EXPECT_TRUE(WaitForTool(toolMoveCopy));
}

// The tool ended with the rectangle open (its palette button): the open
// rectangle goes, and so do the words about it.
TEST_F(FirstHourOpenRectangle, EndingTheToolWithTheRectangleOpenTakesItsWordsAway) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(1));
    Drag(QPoint(40, 30), QPoint(200, 150));
    ASSERT_TRUE(StatusHint().contains("still open"));
    ClickPalette("sbWindow");
    ASSERT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != 1; }, "the work-area tool ending"));
    EXPECT_FALSE(StatusHint().contains("still open")) << "the status bar still says: " << qPrintable(StatusHint());
    EXPECT_TRUE(Palette().Button("sbMoveCopy")->toolTip().contains("needs a selection"))
        << qPrintable(Palette().Button("sbMoveCopy")->toolTip());
}

} // namespace
