// Keys and buttons that cannot do their work say what they need, in the
// program's own words: Move/Copy's key (Ctrl+M) without a selection; View > Motif > Save without
// a selection; the vector spray's outline Run with no object chosen; a spread
// fill's two presses on one point; the colour book's window with no book
// installed (where the books go, called what the window calls them); the N3D
// manager's Simulation with no piece (naming the buttons the window has and
// the row of its tree the pieces come under), and its layer boxes beside the
// rows that name them.
#include "ColourLibraries.h"
#include "DesignExpect.h"
#include "N3DCase.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeWidget>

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
    // The .pcl files it asks for are colour books, as the window names them:
    // the reference colour tables are the .ptc files of the colour folder.
    EXPECT_TRUE(said.contains("colour books (.pcl files)")) << qPrintable(said);
    EXPECT_FALSE(said.contains("reference")) << "the colour book calls its books reference tables: " << qPrintable(said);
}

class FirstHourSaysWhatN3D : public N3DCase {
protected:
    // The N3D manager from the View menu, on the pattern design.
    void OpenManager() {
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        Menu({"View", "N3D Mapping"});
        ASSERT_TRUE(WaitUntil([] { return N3DMappingForm && N3DMappingForm->isVisible(); }, "the N3D manager"));
    }
    // What its Simulation says with no piece to simulate.
    QString SimulationWithNoPiece() {
        const std::size_t before = Messages().requests.size();
        Click(Find(N3DMappingForm, "sbSimulation"));
        return WordsSaid(Messages(), before);
    }
};

// The message names a button the manager has.
TEST_F(FirstHourSaysWhatN3D, SimulationWithNoPieceNamesTheWindowsOwnButton) {
    OpenManager();
    ASSERT_FALSE(HasFatalFailure());
    const QString said = SimulationWithNoPiece();
    auto* file = qobject_cast<QAbstractButton*>(Find(N3DMappingForm, "sbFile"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(said.contains("with " + file->text())) << "the message names no button of the window: " << qPrintable(said);
    EXPECT_FALSE(said.contains("with Add")) << qPrintable(said);
}

// The row the message says the pieces come under ("[ 3D piece ]") is the
// tree's, once a document is open: with none there is no such row yet, and
// the message says the tree lists them then.
TEST_F(FirstHourSaysWhatN3D, SimulationWithNoPieceNamesTheRowThePiecesComeUnder) {
    OpenManager();
    ASSERT_FALSE(HasFatalFailure());
    const QString said = SimulationWithNoPiece();
    const QRegularExpressionMatch row = QRegularExpression(QStringLiteral("\\[ [^\\]]+ \\]")).match(said);
    ASSERT_TRUE(row.hasMatch()) << "the message names no row of the tree: " << qPrintable(said);
    EXPECT_EQ(N3DMappingForm->TreeView->topLevelItemCount(), 0) << "the tree shows rows with no document";
    EXPECT_TRUE(said.contains("then")) << "the message says the pieces are listed where the tree shows nothing: " << qPrintable(said);
    WithModal([] { Click(N3DMappingForm->sbNew); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    ASSERT_TRUE(WaitUntil([] { return N3DMappingForm->TreeView->topLevelItemCount() == 3; }, "the new document's tree"));
    EXPECT_EQ(N3DMappingForm->TreeView->topLevelItem(2)->text(0), row.captured(0));
}

// The three layer boxes without captions stand level with the rows that name
// them (the picture, the display, the 3D pieces), and say what each shows.
TEST_F(FirstHourSaysWhatN3D, TheLayerBoxesStandBesideTheRowsThatNameThem) {
    OpenManager();
    ASSERT_FALSE(HasFatalFailure());
    WithModal([] { Click(N3DMappingForm->sbNew); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    QTreeWidget* tree = N3DMappingForm->TreeView;
    ASSERT_TRUE(WaitUntil([tree] { return tree->topLevelItemCount() == 3 && tree->isVisible(); }, "the new document's tree"));
    // The layouts the new tree asked for, done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    Shot(N3DMappingForm, QStringLiteral("n3d-layer-boxes"));
    QCheckBox* const boxes[] = {N3DMappingForm->cbViewBase, N3DMappingForm->cbViewDisplay, N3DMappingForm->cbVisible};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(tree->topLevelItem(i)->text(0).toStdString());
        const QRect row = tree->visualItemRect(tree->topLevelItem(i)).translated(tree->viewport()->mapTo(N3DMappingForm, QPoint(0, 0)));
        const QPoint box = boxes[i]->mapTo(N3DMappingForm, boxes[i]->rect().center());
        EXPECT_NEAR(box.y(), row.center().y(), 2)
            << "the box's middle at " << box.y() << ", its row from " << row.top() << " to " << row.bottom();
        EXPECT_LT(box.x(), row.left()) << "the box stands right of its row's start";
        EXPECT_GE(boxes[i]->toolTip().split(' ').size(), 3) << "the box's hint: \"" << qPrintable(boxes[i]->toolTip()) << "\"";
        EXPECT_EQ(boxes[i]->accessibleName(), boxes[i]->toolTip());
    }
}

} // namespace
