/*
 * Drives the user colour library window against a scratch folder of three small .ucl files, with a
 * palette window and a recording presenter beside it. The fixture writes the files and sets the
 * global folders before it creates the windows. The tests then call the handlers that a click or
 * Enter would reach, and check the window's colours, the files on disk, the entries of the
 * design's palette and the messages recorded. Answers to questions are queued in the presenter
 * before the call that asks them.
 */
#include "colour/ColorLibraryWindows.h"
#include "colour/DIB256Palette.h"
#include "colour/DTPColorLibraryForm.h"
#include "colour/PaletteForm.h"
#include "colour/UserColorDataForm.h"
#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"
#include "colour/LibraryTestDesign.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QListWidget>
#include <QPrinter>
#include <QToolButton>
#include <gtest/gtest.h>

using testsupport::ReadAll;
using testsupport::TScratchDir;
using testsupport::WriteAll;

namespace {

// Builds user colours whose channels follow from base and position: base 10 gives Coral (10, 11,
// 12), Moss (11, 12, 13) and Sand (12, 13, 14). The bases 10, 100 and 200 keep the fixture's
// libraries far apart, so a nearest-colour search has one clear winner.
TColorList Colours(std::initializer_list<const char*> names, std::uint8_t base) {
    TColorList list;
    for (const char* name : names) {
        TColorData c;
        // The size is read before the push, so the first colour gets base itself.
        const auto v = std::uint8_t(base + list.size());
        c.SetUserColor(0, 0, 0, v, std::uint8_t(v + 1), std::uint8_t(v + 2), std::nullopt, QString::fromUtf8(name));
        list.push_back(c);
    }
    return list;
}

class UserColorLibFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the user's data folder into the scratch folder, which is why the deletion test
        // can look for its file under Trash/files there.
        qputenv("XDG_DATA_HOME", scratch.path().toUtf8());
        folder = scratch.file("Color");
        QDir().mkpath(folder + "/sub");
        TColorList a = Colours({"Coral", "Moss", "Sand"}, 10);
        TColorList b = Colours({"Ink", "Snow"}, 100);
        TColorList c = Colours({"Deep"}, 200);
        WriteUserColorLibrary(folder + "/a.ucl", a);
        WriteUserColorLibrary(folder + "/b.ucl", b);
        WriteUserColorLibrary(folder + "/sub/c.ucl", c);
        // Both folder globals must be set before the library window is created, because the first
        // test expects it to show a.ucl without any load call.
        ColorDir = folder;
        SettingsDir = scratch.path();
        palette = CreatePaletteWindow(nullptr);
        palette->show();
        // Entries are checked through the design, so the palette window needs it as its active
        // design before a test puts colours into it.
        palette->SetActiveDesign(&design);
        window = new TUserColorLibForm(nullptr);
        window->show();
    }
    // Runs before the fixture's members are destroyed, so the windows go while the design and the
    // presenter still exist.
    void TearDown() override {
        delete window;
        delete palette;
        ColorDir.clear();
        SettingsDir.clear();
    }
    std::uint32_t Entry(int i) { return design.palette.GetColor(i); }

    TScratchDir scratch;
    QString folder;
    TLibraryDesign design;
    TPaletteForm* palette = nullptr;
    TUserColorLibForm* window = nullptr;
    platform::TRecordingPresenter answers;
    // Must stay below answers: members are built in the order declared and destroyed in reverse,
    // so the scoped presenter never outlives the recorder it points to.
    platform::TScopedPresenter presenter{&answers};
};

TEST_F(UserColorLibFormTest, OpensTheFirstLibraryOfTheColourFolder) {
    EXPECT_EQ(window->Folder(), folder);
    ASSERT_EQ(window->Colors().size(), 3u);
    EXPECT_EQ(window->windowTitle(), folder + "/a.ucl");
    auto* files = window->findChild<QListWidget*>("FileListView");
    // Only a.ucl and b.ucl are listed; c.ucl lies in the subfolder and does not count.
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->item(1)->text(), QStringLiteral("b.ucl"));
}

TEST_F(UserColorLibFormTest, DoubleClickPutsTheCellIntoTheChosenEntry) {
    palette->DIB256Palette->SetChoiceIndex(7);
    // Row 0, column 1 is the second colour, Moss, which goes into entry 7.
    window->Grid()->setCurrentCell(0, 1);
    window->StringGridDblClick();
    EXPECT_EQ(Entry(7), window->Colors()[1].GetColor());
    const TColorData& entry = design.palette.GetColorData(7);
    EXPECT_TRUE(entry.GetInforWord() & COLOR_USER);
    EXPECT_EQ(*entry.GetColorName(), QStringLiteral("Moss"));
    // One transfer is one undo step and one refresh.
    EXPECT_EQ(design.undoKinds.size(), 1u);
    EXPECT_EQ(design.refreshes, 1);
    // An empty cell changes nothing.
    window->Grid()->setCurrentCell(1, 0);
    window->StringGridDblClick();
    EXPECT_EQ(design.undoKinds.size(), 1u);
}

TEST_F(UserColorLibFormTest, AllToPaletteStopsAtEntry251) {
    // Three colours starting at entry 250 would reach 252. Coral and Moss fill 250 and 251, and
    // Sand is dropped.
    palette->DIB256Palette->SetChoiceIndex(250);
    const std::uint32_t before = Entry(252);
    window->rztbLoadOnPaletteClick();
    EXPECT_EQ(Entry(250), window->Colors()[0].GetColor());
    EXPECT_EQ(Entry(251), window->Colors()[1].GetColor());
    EXPECT_EQ(Entry(252), before);
    // One undo step for each entry written, not one for the whole command.
    EXPECT_EQ(design.undoKinds.size(), 2u);
}

TEST_F(UserColorLibFormTest, TypedNameCommands) {
    auto* edit = window->findChild<QLineEdit*>("FileEdit");
    // Save As adds the extension and lists the file; the command returns to Read.
    window->SetFileMode(TUserColorLibForm::fmSaveAs);
    edit->setText("warm");
    window->FileEditEnter();
    EXPECT_TRUE(window->findChild<QToolButton*>("rztbRead")->isChecked());
    TColorList back;
    // Zero is the success result of the read; the file name shows the added extension.
    ASSERT_EQ(ReadUserColorLibrary(folder + "/warm.ucl", back), 0u);
    EXPECT_EQ(back.size(), 3u);

    // New File on a taken name warns and keeps the window's colours.
    window->SetFileMode(TUserColorLibForm::fmNewFile);
    edit->setText("warm");
    window->FileEditEnter();
    // The name counts as taken only because the step above wrote warm.ucl, so the extension also
    // applies to the check for an existing file.
    ASSERT_EQ(answers.requests.size(), 1u);
    EXPECT_EQ(window->Colors().size(), 3u);
    EXPECT_EQ(ReadUserColorLibrary(folder + "/warm.ucl", back), 0u);
    EXPECT_EQ(back.size(), 3u);

    // A free name: an empty library of four zero bytes, the grid emptied.
    window->SetFileMode(TUserColorLibForm::fmNewFile);
    edit->setText("fresh.ucl");
    window->FileEditEnter();
    EXPECT_EQ(ReadAll(folder + "/fresh.ucl"), QByteArray(4, '\0'));
    EXPECT_TRUE(window->Colors().empty());

    // Enter in an empty edit keeps the command waiting.
    window->SetFileMode(TUserColorLibForm::fmRename);
    edit->clear();
    window->FileEditEnter();
    EXPECT_TRUE(window->findChild<QToolButton*>("rztbRename")->isChecked());
}

TEST_F(UserColorLibFormTest, SavingOverALibraryAsksAndDeletingMovesToTheTrash) {
    // The mode decides what a double click on the file list does, so it is set before the file is
    // chosen.
    window->SetFileMode(TUserColorLibForm::fmSave);
    ASSERT_TRUE(window->SelectFile("b.ucl"));
    answers.answers = {platform::mrCancel};
    window->FileListViewDblClick();
    TColorList back;
    // The window holds the three colours of a.ucl and b.ucl has two, so a count of two shows that
    // nothing was written.
    ASSERT_EQ(ReadUserColorLibrary(folder + "/b.ucl", back), 0u);
    EXPECT_EQ(back.size(), 2u);   // cancelled: untouched

    window->SetFileMode(TUserColorLibForm::fmDelete);
    ASSERT_TRUE(window->SelectFile("b.ucl"));
    answers.requests.clear();
    answers.answers = {platform::mrYes};
    window->FileListViewDblClick();
    EXPECT_FALSE(QFileInfo::exists(folder + "/b.ucl"));
    // The wildcard accepts a trashed file whose name has gained a suffix.
    EXPECT_FALSE(QDir(scratch.file("Trash/files")).entryList({"b*.ucl"}).isEmpty());
    EXPECT_TRUE(window->Colors().empty());
}

TEST_F(UserColorLibFormTest, ADamagedLibraryIsReportedAndLeavesNoColours) {
    // The length is passed because the bytes contain zeros, at which a plain string constructor
    // would stop.
    WriteAll(folder + "/bad.ucl", QByteArray("\xF5\x01\x00\x00\x09\x00\x00\x00", 8));
    EXPECT_FALSE(window->LoadFromFile(folder + "/bad.ucl"));
    // The window held three colours from a.ucl before, so a failed load also drops what was shown.
    EXPECT_TRUE(window->Colors().empty());
    ASSERT_EQ(answers.requests.size(), 1u);
}

TEST_F(UserColorLibFormTest, SearchesWalkTheFolderAndSelectTheHit) {
    // The library spells it "Snow": names match without regard to case.
    EXPECT_TRUE(window->FindColorInLibraries("SNOW", folder, false));
    EXPECT_EQ(window->windowTitle(), folder + "/b.ucl");
    // Snow is the second colour of b.ucl. The grid column counts from zero and gives 1, while
    // SelectedIndex counts from one and gives 2.
    EXPECT_EQ(window->SelectedIndex(), 2);
    EXPECT_EQ(window->Grid()->currentColumn(), 1);
    // Deep is stored only in sub/c.ucl, so the last argument, which lets the search enter
    // subfolders, decides between a miss and a hit.
    EXPECT_FALSE(window->FindColorInLibraries("Deep", folder, false));
    EXPECT_TRUE(window->FindColorInLibraries("Deep", folder, true));

    TColorData target;
    // Set beforehand to show that taking over the found colour leaves the target's protect bit
    // alone.
    target.SetProtect(true);
    ASSERT_TRUE(window->FindNearestInLibraries(0x00CBCAC9, folder, true, target));  // red 0xCA
    // No library holds the exact value asked for. Deep, with channels 200 to 202, is nearest, as
    // the others stay close to 10 or 100.
    EXPECT_EQ(*target.GetColorName(), QStringLiteral("Deep"));
    EXPECT_TRUE(target.GetProtect());
    EXPECT_FALSE(window->FindNearestInLibraries(0, scratch.file("none"), true, target));
}

TEST_F(UserColorLibFormTest, PaletteCheckKeepsOnlyNamesTheirLibraryHolds) {
    TPalette loaded;
    TColorList a;
    ReadUserColorLibrary(folder + "/a.ucl", a);
    loaded.GetColorData(3).Assign(a[0]);
    loaded.GetColorData(4).Assign(a[1]);
    // Entry 4 keeps a real library colour but gets a name that a.ucl does not hold. The check then
    // clears its information word and leaves its RGB value.
    loaded.GetColorData(4).SetColorName(QStringLiteral("Gone"));
    loaded.GetColorData(252).Assign(a[1]);
    loaded.GetColorData(252).SetColorName(QStringLiteral("Gone"));
    window->CheckPaletteLibraryColors(loaded);
    EXPECT_EQ(*loaded.GetColorData(3).GetColorName(), QStringLiteral("Coral"));
    EXPECT_EQ(loaded.GetColorData(4).GetInforWord(), 0);
    EXPECT_EQ(loaded.GetColorData(4).GetColor(), a[1].GetColor());
    // Entry 252 has the same unknown name yet stays a user colour, so the check does not touch it.
    EXPECT_TRUE(loaded.GetColorData(252).GetInforWord() & COLOR_USER);
}

TEST_F(UserColorLibFormTest, PrintingShowsTheLibraryAndPrintsItsSheets) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = scratch.file("library.pdf");
    printer.setOutputFileName(pdf);
    EXPECT_TRUE(window->PrintUserColor(folder + "/b.ucl", 2, printer, 1, false));
    EXPECT_EQ(window->windowTitle(), folder + "/b.ucl");
    const QByteArray bytes = ReadAll(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The newline or blank after "/Page" keeps the "/Type /Pages" node of the PDF out of the
    // count.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
    // No such library: nothing printed, nothing shown.
    QFile::remove(pdf);
    // A missing library still returns true. The PDF was removed first, so its absence proves that
    // this call printed nothing.
    EXPECT_TRUE(window->PrintUserColor(folder + "/none.ucl", 0, printer, 1, false));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(window->windowTitle(), folder + "/b.ucl");
}

// The right button on a cell, as the grid passes it on.
void RightClickCell(TUserColorLibForm* window, int index) {
    TUserColorGrid* grid = window->Grid();
    const int columns = grid->columnCount();
    // Cells are filled row by row: with four columns, index 5 is row 1, column 1.
    const QRect cell = grid->visualRect(grid->model()->index(index / columns, index % columns));
    // visualRect answers in viewport coordinates, so the global position is mapped from the
    // viewport and not from the grid itself.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(cell.center()), QPointF(grid->viewport()->mapToGlobal(cell.center())),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    window->StringGridMouseDown(&press);
}

TEST_F(UserColorLibFormTest, TheEntryFormAddsRenamesAndDeletesColours) {
    window->FitGrid();
    auto* form = window->findChild<TUserColorDataForm*>("UserColorDataForm");
    // A new colour on the first empty cell: a free colour named "Undefined".
    RightClickCell(window, 3);
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->EditName->text(), "Undefined");
    EXPECT_EQ(form->cbColorBook->currentIndex(), 0);
    // A free colour: the HLS picker shows, the book's list does not, and the buttons lie inside the form.
    EXPECT_TRUE(form->HLS->isVisible());
    EXPECT_FALSE(form->PantoneComboBx->isVisible());
    // The button's corner is mapped to the form first, because its own position is relative to its
    // direct parent.
    EXPECT_TRUE(form->rect().contains(QRect(form->sbOK->mapTo(form, QPoint()), form->sbOK->size())));
    // Argument 0 is OK and 1 is Delete. With the name still "Undefined", OK asks for one and stays
    // open.
    form->sbOkDelClick(0);
    EXPECT_EQ(answers.requests.size(), 1u);   // a name is asked for
    EXPECT_TRUE(form->isVisible());
    form->EditName->setText("Fern");
    // Lightness 50, saturation 100 and hue 120 make pure green (0, 255, 0).
    form->spEditLig->setValue(50);
    form->spEditSat->setValue(100);
    form->spEditHue->setValue(120);
    form->sbOkDelClick(0);
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(window->Colors().size(), 4u);
    const TColorData& fern = window->Colors()[3];
    EXPECT_EQ(*fern.GetColorName(), "Fern");
    // The mask keeps the user flag and the low four bits: a user colour taken from no book has
    // 0x4000 and nothing below.
    EXPECT_EQ(fern.GetInfor() & 0x400F, 0x4000);
    EXPECT_EQ(fern.Green, 255);
    EXPECT_EQ(fern.Red, 0);

    // Renaming onto another colour's name is refused; a new name is kept.
    RightClickCell(window, 0);
    EXPECT_EQ(form->EditName->text(), "Coral");
    form->EditName->setText("MOSS");
    form->sbOkDelClick(0);
    // The requests were not cleared, so this counts the missing name above and the refused
    // duplicate. "MOSS" clashes with "Moss" despite its case.
    EXPECT_EQ(answers.requests.size(), 2u);
    EXPECT_TRUE(form->isVisible());
    form->EditName->setText("Salmon");
    form->sbOkDelClick(0);
    EXPECT_EQ(*window->Colors()[0].GetColorName(), "Salmon");
    EXPECT_EQ(window->Colors()[0].Red, 10);   // the colour itself stays

    // Delete asks, and Yes removes the colour.
    answers.requests.clear();
    answers.answers = {platform::mrYes};
    RightClickCell(window, 1);
    form->sbOkDelClick(1);
    ASSERT_EQ(window->Colors().size(), 3u);
    // Sand moves from index 2 to 1 once Moss is gone.
    EXPECT_EQ(*window->Colors()[1].GetColorName(), "Sand");
}

// A colour found in a colour book or the printer guide comes into the library
// with where it came from; a code that is not found keeps the form open.
TEST_F(UserColorLibFormTest, TheEntryFormTakesColoursFromBooksAndTheGuide) {
    QDir().mkpath(TDTPColorLibraryForm::BookFolder());
    // The book is in place before the form is switched to books, and its list then shows exactly
    // this one.
    MakeBook(TDTPColorLibraryForm::BookFolder() + "/Cotton.pcl", 12);
    window->FitGrid();
    auto* form = window->findChild<TUserColorDataForm*>("UserColorDataForm");
    RightClickCell(window, 3);
    form->EditName->setText("Book blue");
    form->cbColorBook->setCurrentIndex(TUserColorDataForm::bkColorBook);
    form->cbColorBookChange();
    // A book colour: the book's list instead of the picker, the buttons still inside the form.
    EXPECT_TRUE(form->PantoneComboBx->isVisible());
    EXPECT_FALSE(form->HLS->isVisible());
    EXPECT_TRUE(form->rect().contains(QRect(form->sbOK->mapTo(form, QPoint()), form->sbOK->size())));
    ASSERT_EQ(form->PantoneComboBx->count(), 1);
    ASSERT_NE(DTPColorLibraryForm, nullptr);
    form->EditSearch->setText("10-1099");
    EXPECT_EQ(form->LabelSearch->text(), "None");
    form->sbOkDelClick(0);
    EXPECT_TRUE(form->isVisible());   // the code was not found
    form->EditSearch->setText("10-1005");
    EXPECT_EQ(form->LabelSearch->text(), "Found");
    form->sbOkDelClick(0);
    ASSERT_EQ(window->Colors().size(), 4u);
    const TColorData& book = window->Colors()[3];
    // The user flag 0x4000 stays together with the source kind in the low byte, so the library
    // remembers that the colour came from a book.
    EXPECT_EQ(book.GetInfor() & 0x40FF, 0x4006);
    EXPECT_EQ(book.Blue, 5);
    EXPECT_EQ(BookColorText(book, TAG_BOOK_CODE), "10-1005");
    EXPECT_EQ(*book.GetColorName(), "Book blue");

    // The printer guide by its code: page 1, column 2, light 3.
    RightClickCell(window, 4);
    form->EditName->setText("Guide");
    form->cbColorBook->setCurrentIndex(TUserColorDataForm::bkPrinter);
    form->cbColorBookChange();
    form->EditSearch->setText("010203");
    EXPECT_EQ(form->LabelSearch->text(), "Found");
    form->sbOkDelClick(0);
    ASSERT_EQ(window->Colors().size(), 5u);
    // The stored page is not the one in the code: 010203 names page 1, and the entry holds page 2.
    EXPECT_EQ(window->Colors()[4].GetPage(), 2);
    EXPECT_EQ(window->Colors()[4].GetNumber(), 2);
    // TearDown deletes only the fixture's two windows, so this global form is deleted here.
    delete DTPColorLibraryForm;
}

} // namespace
