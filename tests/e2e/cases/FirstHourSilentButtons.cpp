// Buttons that do their work or say why not: Add in the 3D tool's fabric
// dialog with a picture clicked adds it, as a double click does; the N3D
// manager's Simulation with no 3D piece says so; the colourway tool's Run
// with no colour chosen asks for the colours first, and its hint line says
// what to do first and next, and its New with nothing chosen says it has
// nothing to clear. The spread fill's two presses on white paper
// with the grade still all white say that the spread would change nothing
// (and leave the design as it was); with black taken into the grade from
// the palette the same presses lay the spread. The 3D mapping's button, off
// on a 256-colour design, says why as the pointer reaches it (its hint and
// the status bar; its entry of the palette's menu too) and is back with its
// own hint on a full-colour design.
#include "ColourwaySession.h"
#include "DesignExpect.h"
#include "Grid3DCase.h"
#include "N3DCase.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "colour/ColorSelector.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/ToolNumbers.h"

#include "mapping3d/Fabric3DForm.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/core/Data3D.h"
#include "mapping3d/core/FabricList.h"
#include "tools/colourchange/ComboSelector.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>

namespace {

// The words the program said since `from`, one a line.
QString Said(const platform::TRecordingPresenter& messages, std::size_t from = 0) {
    QStringList all;
    for (std::size_t i = from; i < messages.requests.size(); ++i) all << messages.requests[i].text;
    return all.join('\n');
}

class FirstHourFabricAdd : public e2e::TGrid3DCase {};

TEST_F(FirstHourFabricAdd, AddWithAPictureClickedAddsIt) {
    const QString folder = Scratch("fabrics");
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage picture(60, 40, QImage::Format_RGB888);
    picture.fill(QColor(200, 40, 40));
    ASSERT_TRUE(picture.save(QDir(folder).filePath("red.png")));
    TFabric3DForm* dialog = FabricDialogOn(folder, 5);  // PNG
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->lvView->count(), 1);
    QListWidget* view = dialog->lvView;
    ASSERT_TRUE(WaitUntil([&] { return !view->visualItemRect(view->item(0)).isEmpty(); }, "the picture laid out"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualItemRect(view->item(0)).center());
    ASSERT_TRUE(dialog->sbAdd->isEnabled());
    Click(dialog->sbAdd);
    TData3D& data = *ActiveDesign()->Data3D;
    EXPECT_TRUE(WaitUntil([&] { return data.FabricList.size() == 1u; }, "the clicked picture added"))
        << "Add with a picture clicked added no fabric";
    if (!data.FabricList.empty()) {
        EXPECT_EQ(data.FabricList[0]->Width, 60);
    }
}

class FirstHourN3DSimulation : public N3DCase {};

TEST_F(FirstHourN3DSimulation, SimulationWithNoPieceSaysSo) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Menu({"View", "N3D Mapping"});
    ASSERT_TRUE(WaitUntil([] { return N3DMappingForm && N3DMappingForm->isVisible(); }, "the N3D manager"));
    const std::size_t before = Messages().requests.size();
    Click(Find(N3DMappingForm, "sbSimulation"));
    EXPECT_TRUE(Said(Messages(), before).contains("no 3D piece to simulate"))
        << "Simulation with no piece said: " << qPrintable(Said(Messages(), before));
}

class FirstHourColourwayRun : public colourway::TColourwayTest {};

TEST_F(FirstHourColourwayRun, RunWithNoColourChosenAsksForTheColours) {
    StartTool();
    const std::size_t before = Messages().requests.size();
    ClickChild(tool, "rzbitbtnRun");
    EXPECT_TRUE(Said(Messages(), before).contains("choose the colours first"))
        << "Run with no colour chosen said: " << qPrintable(Said(Messages(), before));
    EXPECT_TRUE(Find(tool, "rzbitbtnRun")->isEnabled()) << "Run went into a run of nothing";
}

// The colourway tool says what to do first, and next: its hint line follows the choice and the run.
TEST_F(FirstHourColourwayRun, TheHintLineSaysWhatToDoFirstAndNext) {
    StartTool();
    auto* hint = qobject_cast<QLabel*>(Find(tool, "HintLabel"));
    ASSERT_NE(hint, nullptr) << "the colourway tool has no hint line";
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains("choose the colors")) << qPrintable(hint->text());
    ClickChild(tool, "sbAll");
    EXPECT_TRUE(hint->text().contains("Run")) << "with colours chosen: " << qPrintable(hint->text());
    auto* chips = combo->findChild<TComboSelector*>("ComboSelector1");
    ASSERT_NE(chips, nullptr);
    Click(chips->Chips[0]);
    Click(chips->Chips[1]);
    ClickChild(tool, "rzbitbtnRun");
    EXPECT_TRUE(hint->text().contains("Exit")) << "while running: " << qPrintable(hint->text());
    ClickChild(tool, "rzbitbtnExit");
    EXPECT_TRUE(hint->text().contains("Run")) << "after Exit: " << qPrintable(hint->text());
    ClickChild(tool, "sbNew");
    EXPECT_TRUE(hint->text().contains("choose the colors")) << "after New: " << qPrintable(hint->text());
}

// New starts the choice of colours again: with none chosen it says it has
// nothing to clear; with colours chosen it clears them, saying nothing.
TEST_F(FirstHourColourwayRun, NewSaysWhenThereIsNothingToClear) {
    StartTool();
    auto* chosen = tool->findChild<TColorSelector*>("Selector");
    ASSERT_NE(chosen, nullptr);
    std::size_t before = Messages().requests.size();
    ClickChild(tool, "sbNew");
    EXPECT_TRUE(Said(Messages(), before).contains("nothing to clear"))
        << "New with no colour chosen said: " << qPrintable(Said(Messages(), before));
    ClickChild(tool, "sbAll");
    ASSERT_GT(chosen->GetCount(), 0);
    before = Messages().requests.size();
    ClickChild(tool, "sbNew");
    EXPECT_EQ(Said(Messages(), before), "");
    EXPECT_EQ(chosen->GetCount(), 0) << "New left colours chosen";
}

class FirstHourSpreadOnWhite : public e2ecases::TDesignCase {
protected:
    // The spread's two presses on the paper, the pointer moving between them.
    void Spread() {
        ClickAt(100, 100);
        Move(150, 120);
        ClickAt(150, 120);
    }
};

TEST_F(FirstHourSpreadOnWhite, AGradeOfThePapersColourSaysSoAndAnotherColourSpreads) {
    StartWith(e2edesign::TFixture::Paper, "paper.tex");
    const e2edesign::TDesignPixels start = ReadDesign(Design(e2edesign::TFixture::Paper, "start.tex"), true);
    ClickPalette("sbSpreadFill");
    ASSERT_TRUE(WaitForTool(toolSpreadFill));
    std::size_t before = Messages().requests.size();
    Spread();
    EXPECT_TRUE(Said(Messages(), before).contains("would change nothing"))
        << "the spread on white with a white grade said: " << qPrintable(Said(Messages(), before));
    const e2edesign::TDesignPixels kept = SaveAndRead("kept.tex", true);
    ASSERT_EQ(kept.bits, 8);
    EXPECT_EQ(kept.pixels, start.pixels) << "a spread that changes no colour still rewrote the pixels";
    EXPECT_EQ(kept.palette, start.palette) << "a spread that changes no colour still took palette entries";

    // Black from the palette into the grade's first mark: the spread is laid.
    ChooseInPaletteGrid(2);
    before = Messages().requests.size();
    Spread();
    EXPECT_EQ(Said(Messages(), before), "");
    const e2edesign::TDesignPixels spread = SaveAndRead("spread.tex");
    EXPECT_NE(spread.Colour(100, 100), 0xFFFFFFu) << "the spread's start stayed white";
}

class FirstHour3DOnIndexed : public e2e::TProgramTest {};

TEST_F(FirstHour3DOnIndexed, TheButtonOffOnA256ColourDesignSaysWhy) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    QToolButton* button = Palette().Button("sb3D");
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->isEnabled()) << "3D mapping on a 256-colour design";
    QLabel* panel = StatusPanel(Form().statusBar(), 4);
    ASSERT_NE(panel, nullptr);
    const QPoint inside = button->rect().center();
    QEnterEvent enter(inside, button->mapTo(button->window(), inside), button->mapToGlobal(inside));
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(panel->text().contains("full-colour designs only")) << "the status bar said: " << qPrintable(panel->text());
    QHelpEvent help(QEvent::ToolTip, inside, button->mapToGlobal(inside));
    QApplication::sendEvent(button, &help);
    EXPECT_TRUE(QToolTip::text().contains("this design has 256 colours"))
        << "the hint over the button said: " << qPrintable(QToolTip::text());
    QToolTip::hideText();
    ASSERT_TRUE(WaitUntil([] { return QToolTip::text().isEmpty(); }, "the button's hint gone"));
    // Its entry of the palette's menu, off too, says the same as the pointer rests on it.
    QMenu* popup = OpenPalettePopup();
    ASSERT_NE(popup, nullptr);
    QAction* entry = FindAction(popup, {"N3D1"});
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isEnabled());
    const QPoint onEntry = popup->actionGeometry(entry).center();
    QHelpEvent overEntry(QEvent::ToolTip, onEntry, popup->mapToGlobal(onEntry));
    QApplication::sendEvent(popup, &overEntry);
    EXPECT_TRUE(QToolTip::text().contains("this design has 256 colours"))
        << "the hint over the menu's entry said: " << qPrintable(QToolTip::text());
    QToolTip::hideText();
    CloseMenus();

    // A full-colour design: the button on, with its own hint.
    const QString ownHint = button->toolTip().section(':', 0, 0);
    ASSERT_NE(OpenByMenu(Design(e2edesign::TFixture::Pattern, "pattern.tfc")), nullptr);
    ASSERT_TRUE(WaitUntil([button] { return button->isEnabled(); }, "3D mapping on for full colour"));
    EXPECT_EQ(button->toolTip(), ownHint);
}

} // namespace
