// Keys and buttons that cannot do their work say what they need, in the
// program's own words: Move/Copy's key (Ctrl+M) without a selection; View > Motif > Save without
// a selection; the vector spray's outline Run with no object chosen; a spread
// fill's two presses on one point; the colour book's window with no book
// installed (where the books go); the N3D manager's Simulation with no piece
// (naming the buttons the window has).
#include "ColourLibraries.h"
#include "DesignExpect.h"
#include "N3DCase.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>

namespace {

// The words the program said since `from`, one a line.
QString WordsSaid(const platform::TRecordingPresenter& messages, std::size_t from) {
    QStringList all;
    for (std::size_t i = from; i < messages.requests.size(); ++i) all << messages.requests[i].text;
    return all.join('\n');
}

class FirstHourSaysWhat : public e2ecases::TDesignCase {};

// Ctrl+M with nothing selected says that Move/Copy needs a selection; with
// a rectangle selected the key starts the tool, saying nothing.
TEST_F(FirstHourSaysWhat, AToolsKeyWithoutTheSelectionItNeedsSaysSo) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    std::size_t before = Messages().requests.size();
    Key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(WordsSaid(Messages(), before).contains("needs a selection"))
        << "Ctrl+M without a selection said: " << qPrintable(WordsSaid(Messages(), before));
    EXPECT_NE(Palette().CurrentTool(), toolMoveCopy);

    SelectRectangle(40, 30, 120, 90);
    ClickPalette("sbWindow");
    before = Messages().requests.size();
    Key(Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(WaitForTool(toolMoveCopy)) << "Ctrl+M with a selection did not start Move/Copy";
    EXPECT_TRUE(WordsSaid(Messages(), before).isEmpty()) << qPrintable(WordsSaid(Messages(), before));
}

// View > Motif > Save without a selection says what a motif is; Load shows
// the library, which says, while empty, how a motif comes into it, and counts
// the motif saved from a selection.
TEST_F(FirstHourSaysWhat, TheMotifMenuSaysWhatAMotifIs) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    const std::size_t before = Messages().requests.size();
    Menu({"View", "Motive1", "MotiveSave"});
    EXPECT_TRUE(WordsSaid(Messages(), before).contains("select one first"))
        << "Motif Save without a selection said: " << qPrintable(WordsSaid(Messages(), before));
    Menu({"View", "Motive1", "MotiveLoad"});
    QWidget* library = WaitForTool(QStringLiteral("MotiveLibForm"));
    ASSERT_NE(library, nullptr);
    auto* count = qobject_cast<QLabel*>(Find(library, "Label1"));
    ASSERT_NE(count, nullptr);
    auto* hint = qobject_cast<QLabel*>(Find(library, "EmptyHint"));
    EXPECT_TRUE(hint && hint->isVisible() && hint->text().contains("View > Motif > Save"))
        << "the empty library says: " << qPrintable(count->text());
    // Laid out under the count, whole (the window check's rule for its text).
    ASSERT_TRUE(WaitUntil([&] { return hint && hint->geometry().top() > count->geometry().bottom(); }, "the hint laid out"));
    EXPECT_GE(hint->height(), hint->heightForWidth(hint->width())) << "the hint is cut";
    Shot(library, "motif-library-empty");
    SelectRectangle(40, 30, 120, 90);
    Menu({"View", "Motive1", "MotiveSave"});
    EXPECT_TRUE(WaitUntil([&] { return count->text().contains(QRegularExpression(":\\s*1$")); }, "the saved motif counted"))
        << qPrintable(count->text());
    EXPECT_FALSE(hint && hint->isVisible()) << "the library holding a motif still says it is empty";
}

// Two presses of the spread fill on one point: the spread needs a length,
// nothing about the palette; the design is left as it was.
TEST_F(FirstHourSaysWhat, ASpreadOfNoLengthSaysItNeedsOne) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    ClickPalette("sbSpreadFill");
    ASSERT_TRUE(WaitForTool(toolSpreadFill));
    ClickAt(112, 16, Qt::MiddleButton);
    ClickAt(208, 16, Qt::MiddleButton);
    const std::size_t before = Messages().requests.size();
    ClickAt(36, 48);
    ClickAt(36, 48);
    const QString said = WordsSaid(Messages(), before);
    EXPECT_TRUE(said.contains("needs a length")) << "a spread of no length said: " << qPrintable(said);
    EXPECT_FALSE(said.contains("palette")) << qPrintable(said);
    EXPECT_FALSE(ActiveDesign()->IsModified()) << "a spread of no length changed the design";
}

class FirstHourSaysWhatVector : public e2ecases::TDesignCase {};

TEST_F(FirstHourSaysWhatVector, TheOutlineRunWithNoObjectChosenSaysSo) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForTool(QStringLiteral("VectorForm"));
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbSpray");
    ASSERT_TRUE(Find(form, "pnOutline")->isVisible());
    const std::size_t before = Messages().requests.size();
    ClickChild(form, "btOutlineRun");
    EXPECT_TRUE(WordsSaid(Messages(), before).contains("Select the objects to outline first"))
        << "Run with nothing chosen said: " << qPrintable(WordsSaid(Messages(), before));
}

class FirstHourSaysWhatBooks : public colourlib::TColourLibraryTest {};

// No colour book installed: the book's window says so, and where the books go.
TEST_F(FirstHourSaysWhatBooks, TheColourBookWithNoBookSaysWhereBooksGo) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(OpenLibraryPanel(), nullptr);
    const std::size_t before = Messages().requests.size();
    ShowLibrary(Qt::Key_Home);
    ASSERT_NE(WaitForWindow("Color Book"), nullptr);
    const QString said = WordsSaid(Messages(), before);
    EXPECT_TRUE(said.contains("No colour books are installed")) << "the empty colour book said: " << qPrintable(said);
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(Data() + "/Color/Books"))) << qPrintable(said);
}

class FirstHourSaysWhatN3D : public N3DCase {};

// The message names a button the manager has.
TEST_F(FirstHourSaysWhatN3D, SimulationWithNoPieceNamesTheWindowsOwnButton) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Menu({"View", "N3D Mapping"});
    ASSERT_TRUE(WaitUntil([] { return N3DMappingForm && N3DMappingForm->isVisible(); }, "the N3D manager"));
    const std::size_t before = Messages().requests.size();
    Click(Find(N3DMappingForm, "sbSimulation"));
    const QString said = WordsSaid(Messages(), before);
    auto* file = qobject_cast<QAbstractButton*>(Find(N3DMappingForm, "sbFile"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(said.contains("with " + file->text())) << "the message names no button of the window: " << qPrintable(said);
    EXPECT_FALSE(said.contains("with Add")) << qPrintable(said);
}

} // namespace
