#include "colour/ColorLibraryWindows.h"
#include "colour/DIB256Palette.h"
#include "colour/DTPColorLibraryForm.h"
#include "colour/PaletteForm.h"
#include "colour/UserColorDataForm.h"
#include "colour/core/ColorBookMaker.h"
#include "colour/core/Palette.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"
#include "colour/LibraryTestDesign.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::ReadAll;
using testsupport::TScratchDir;
using testsupport::WriteAll;

namespace {

class DTPColorLibraryFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ColorDir = scratch.file("Color");
        UserDir = scratch.file("user");
        SettingsDir = scratch.path();
        QDir().mkpath(TDTPColorLibraryForm::BookFolder());
        MakeBook(TDTPColorLibraryForm::BookFolder() + "/Cotton.pcl", 36);
        MakeBook(TDTPColorLibraryForm::BookFolder() + "/Empty.pcl", 0);
        palette = CreatePaletteWindow(nullptr);
        palette->show();
        palette->SetActiveDesign(&design);
        book = new TDTPColorLibraryForm(nullptr);
        book->show();
    }
    void TearDown() override {
        delete book;
        delete palette;
        ColorDir.clear();
        UserDir.clear();
        SettingsDir.clear();
    }
    void Open(const char* name) {
        book->BookList()->setCurrentText(QString::fromUtf8(name));
        ASSERT_TRUE(book->LibraryNameComboBxCloseUp());
    }
    QScrollBar* Scroll() { return book->findChild<QScrollBar*>("ScrollBarPantone"); }

    TScratchDir scratch;
    TLibraryDesign design;
    TPaletteForm* palette = nullptr;
    TDTPColorLibraryForm* book = nullptr;
    platform::TRecordingPresenter answers;
    platform::TScopedPresenter presenter{&answers};
};

TEST_F(DTPColorLibraryFormTest, PagesOfABookOneChipOverFivePages) {
    EXPECT_EQ(book->BookList()->count(), 2);
    Open("Cotton");
    // 36 colours: one past five full pages, so the bar can move once.
    EXPECT_EQ(Scroll()->maximum(), 1);
    ASSERT_EQ(book->findChild<QComboBox*>("rzcomboTagChange")->count(), 3);
    EXPECT_EQ(book->TagOfItem(-1), TAG_BOOK_CODE);
    EXPECT_EQ(ChipTexts(book, 0).first(), QStringLiteral("10-1000"));
    book->SetPosition(1);
    EXPECT_EQ(ChipTexts(book, 4), QStringList({"10-1035", "", "", "", "", "", ""}));
    // Choosing the name moves it to the top and the chips follow.
    book->ExchangeRzcomboTagChange(0, 2);
    book->View();
    EXPECT_EQ(book->TagOfItem(-1), TAG_BOOK_COLOR_NAME);
    EXPECT_EQ(ChipTexts(book, 0).first(), QStringLiteral("Name 7"));

    Open("Empty");
    EXPECT_EQ(Scroll()->maximum(), 0);
    EXPECT_EQ(ChipTexts(book, 0), QStringList(7, QString()));
}

TEST_F(DTPColorLibraryFormTest, ABookThatCannotBeCopiedIsReportedAndTheOldCopyStays) {
    Open("Cotton");
    const QByteArray copy = ReadAll(TDTPColorLibraryForm::WorkingCopyPath());
    book->BookList()->addItem("Missing");
    book->BookList()->setCurrentText("Missing");
    EXPECT_FALSE(book->LibraryNameComboBxCloseUp());
    EXPECT_EQ(answers.requests.size(), 1u);
    EXPECT_EQ(ReadAll(TDTPColorLibraryForm::WorkingCopyPath()), copy);
}

TEST_F(DTPColorLibraryFormTest, ADamagedBookIsRefusedBeforeItReplacesTheCopy) {
    Open("Cotton");
    const QByteArray copy = ReadAll(TDTPColorLibraryForm::WorkingCopyPath());
    const QByteArray whole = ReadAll(TDTPColorLibraryForm::BookFolder() + "/Cotton.pcl");
    WriteAll(TDTPColorLibraryForm::BookFolder() + "/Cut.pcl", whole.left(whole.size() - 5));
    book->GetFileName(QString());
    book->BookList()->setCurrentText("Cut");
    EXPECT_FALSE(book->LibraryNameComboBxCloseUp());
    EXPECT_EQ(answers.requests.size(), 1u);
    EXPECT_EQ(ReadAll(TDTPColorLibraryForm::WorkingCopyPath()), copy);
    // The chosen book stays the one in the working copy.
    EXPECT_TRUE(ReadAll(TDTPColorLibraryForm::StatePath()).contains("FileName=Cotton.pcl"));
}

TEST_F(DTPColorLibraryFormTest, TheChosenBookIsKeptForTheNextRun) {
    Open("Empty");
    delete book;
    book = new TDTPColorLibraryForm(nullptr);
    EXPECT_EQ(book->BookList()->currentText(), QStringLiteral("Empty"));
    // The window keeps the book it read, as it writes it back.
    WriteAll(TDTPColorLibraryForm::StatePath(), QByteArray());
    book->SaveState();
    EXPECT_TRUE(ReadAll(TDTPColorLibraryForm::StatePath()).contains("FileName=Empty.pcl"));
    Open("Cotton");
    EXPECT_TRUE(ReadAll(TDTPColorLibraryForm::StatePath()).contains("FileName=Cotton.pcl"));
    // A kept book that is gone leaves the list on its first book.
    delete book;
    WriteAll(TDTPColorLibraryForm::StatePath(), "[PantoneColor]\nFileName=Gone\n");
    book = new TDTPColorLibraryForm(nullptr);
    EXPECT_EQ(book->BookList()->currentIndex(), 0);
}

TEST_F(DTPColorLibraryFormTest, SearchesSelectTheColourAndItsPage) {
    Open("Cotton");
    TColorData found;
    EXPECT_TRUE(book->IsColorCodeExist("10-1009", found, false, false));
    EXPECT_EQ(book->GetSelectedOrderNumber(), 9);
    EXPECT_EQ(Scroll()->value(), 1);
    EXPECT_TRUE(book->IsColorCodeExist("name 1", found, true, false));   // the next after 9: "Name 10"
    EXPECT_EQ(book->GetSelectedOrderNumber(), 10);
    std::uint32_t colorRef = 0;
    QString text;
    EXPECT_TRUE(book->FindNearestColor(0x00060520, colorRef, text, &found));   // blue 0x20 = order 32
    EXPECT_EQ(book->GetSelectedOrderNumber(), 32);
    EXPECT_EQ(text, QStringLiteral("10-1032"));
}

TEST_F(DTPColorLibraryFormTest, ColoursIntoThePalette) {
    Open("Cotton");
    palette->DIB256Palette->SetChoiceIndex(248);
    book->SelectShapeByOrderNumber(34);
    book->ShapeDblClick();
    EXPECT_EQ(design.palette.GetColorData(248).Blue, 34);
    EXPECT_EQ(design.palette.GetColorData(248).GetKind(), ckColorBook);
    EXPECT_EQ(design.undoKinds.size(), 1u);
    // From the selected colour to the book's end, never past entry 250.
    book->sbAllToPaletteClick();
    EXPECT_EQ(design.palette.GetColorData(249).Blue, 35);
    EXPECT_NE(design.palette.GetColorData(250).GetKind(), ckColorBook);
}

// A right click on a colour that may be edited: the entry form edits it in
// place, and OK rewrites that record of the working copy only. The form never
// opens a book of its own (Alpaca, listed first, would replace the copy), and
// a code it finds does not move the record that is written.
TEST_F(DTPColorLibraryFormTest, TheEntryFormRewritesTheChosenColourInTheWorkingCopy) {
    MakeBook(TDTPColorLibraryForm::BookFolder() + "/Alpaca.pcl", 7);
    const QString cotton = TDTPColorLibraryForm::BookFolder() + "/Cotton.pcl";
    TColorList colours;
    ASSERT_EQ(ReadColorBook(cotton, colours), 0u);
    TColorData editable = colours[9];
    editable.GetAdditional().DeleteTag(TAG_BOOK_VIEW_ONLY);
    ASSERT_EQ(ReplaceLibraryRecord(cotton, 9, editable), 0u);
    const QByteArray bookBytes = ReadAll(cotton);
    book->GetFileName(QString());
    Open("Cotton");

    struct Case {
        const char* name;
        const char* code;   // typed into the search box; empty: kept
        bool ok;
        int blue;           // of record 9 afterwards
        const char* written;
    };
    const Case cases[] = {
        {"Heather", "", true, 9, "Heather"},
        {"Ignored", "", false, 9, "Heather"},
        {"Moss", "10-1003", true, 3, "Moss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TColorList before;
        ASSERT_EQ(ReadColorBook(TDTPColorLibraryForm::WorkingCopyPath(), before), 0u);
        book->SelectShapeByOrderNumber(9);
        bool shown = false;
        QTimer::singleShot(0, book, [&] {
            auto* form = book->findChild<TUserColorDataForm*>(QStringLiteral("UserColorDataForm"));
            ASSERT_NE(form, nullptr);
            shown = form->isVisible() && !form->sbDelete->isEnabled();
            form->EditName->setText(QString::fromUtf8(c.name));
            if (*c.code)
                form->EditSearch->setText(QString::fromUtf8(c.code));
            (c.ok ? form->sbOK : form->sbCancel)->click();
        });
        book->ShowSelectedColor();
        EXPECT_TRUE(shown);
        EXPECT_EQ(book->GetSelectedOrderNumber(), 9);
        TColorList after;
        ASSERT_EQ(ReadColorBook(TDTPColorLibraryForm::WorkingCopyPath(), after), 0u);
        ASSERT_EQ(after.size(), 36u);
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (i != 9) {
                EXPECT_TRUE(after[i].IsEqual(before[i])) << i;
            }
        }
        ASSERT_NE(after[9].GetColorName(), nullptr);
        EXPECT_EQ(*after[9].GetColorName(), QString::fromUtf8(c.written));
        EXPECT_EQ(after[9].Blue, c.blue);
        EXPECT_EQ(after[9].GetKind(), ckColorBook);
    }
    EXPECT_EQ(ReadAll(cotton), bookBytes);
    EXPECT_TRUE(ReadAll(TDTPColorLibraryForm::StatePath()).contains("FileName=Cotton.pcl"));
    EXPECT_TRUE(answers.requests.empty());
}

// The user library commands of the window: the working copy saved as a
// library (the extension added; a name taken in another case asks first), a
// library read back and shown (a cut one refused, the copy kept), renamed
// (never over another file, the palette files never) and moved to the trash
// after asking.
TEST_F(DTPColorLibraryFormTest, LibraryFileCommands) {
    qputenv("XDG_DATA_HOME", scratch.path().toUtf8());
    const QString folder = TDTPColorLibraryForm::LibraryFolder();
    Open("Cotton");
    const QByteArray cotton = ReadAll(TDTPColorLibraryForm::WorkingCopyPath());
    EXPECT_TRUE(book->SaveWorkingCopyAs(folder + "/mine"));
    EXPECT_EQ(ReadAll(folder + "/mine.ucl"), cotton);
    Open("Empty");
    // The answers, in the order the window asks: replace MINE.UCL, the cut
    // library, the taken name, deleting (twice).
    answers.answers = {platform::mrCancel, platform::mrOk, platform::mrOk, platform::mrNo, platform::mrYes};
    EXPECT_FALSE(book->SaveWorkingCopyAs(folder + "/MINE.UCL"));
    ASSERT_EQ(answers.requests.size(), 1u);
    EXPECT_FALSE(QDir(folder).entryList(QDir::Files).contains("MINE.UCL"));
    EXPECT_EQ(ReadAll(folder + "/mine.ucl"), cotton);

    EXPECT_TRUE(book->ReadLibraryFile(folder + "/mine.ucl"));
    EXPECT_EQ(ChipTexts(book, 0).first(), QStringLiteral("10-1000"));
    WriteAll(folder + "/cut.ucl", cotton.left(cotton.size() - 5));
    EXPECT_FALSE(book->ReadLibraryFile(folder + "/cut.ucl"));
    EXPECT_EQ(answers.requests.size(), 2u);
    EXPECT_EQ(ReadAll(TDTPColorLibraryForm::WorkingCopyPath()), cotton);

    EXPECT_TRUE(book->RenameLibraryFile(folder + "/mine.ucl", "ours"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/mine.ucl"));
    EXPECT_EQ(ReadAll(folder + "/ours.ucl"), cotton);
    EXPECT_FALSE(book->RenameLibraryFile(folder + "/ours.ucl", "cut"));
    EXPECT_EQ(answers.requests.size(), 3u);
    EXPECT_EQ(ReadAll(folder + "/ours.ucl"), cotton);
    WriteAll(folder + "/Default.FCR", "palette");
    EXPECT_FALSE(book->RenameLibraryFile(folder + "/Default.FCR", "other"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/Default.FCR"));

    EXPECT_FALSE(book->DeleteLibraryFile(folder + "/ours.ucl"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/ours.ucl"));
    EXPECT_TRUE(book->DeleteLibraryFile(folder + "/ours.ucl"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/ours.ucl"));
    EXPECT_FALSE(QDir(scratch.file("Trash/files")).entryList({"ours*.ucl"}).isEmpty());
    qunsetenv("XDG_DATA_HOME");
}

// PDF pages a file holds.
int PdfPages(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") +
               pdf.count("/Type /Page>") + pdf.count("/Type/Page\n"));
}

// Sheets of 140 colours from page 2 on: 36 colours less the first page's 7
// make one sheet; a picture of it in each format the export offers.
TEST_F(DTPColorLibraryFormTest, PrintingLaysTheBookOutOnSheets) {
    Open("Cotton");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = scratch.file("book.pdf");
    printer.setOutputFileName(pdf);
    TSheetOutput output;
    output.Printer = &printer;
    EXPECT_TRUE(book->PrintDTPColor(0, "2", "5", output));
    EXPECT_EQ(PdfPages(ReadAll(pdf)), 1);
    // Large sheets hold 35 colours: pages 1 to 6 make two sheets.
    QFile::remove(pdf);
    EXPECT_TRUE(book->PrintDTPColor(1, "1", "9", output));
    EXPECT_EQ(PdfPages(ReadAll(pdf)), 2);
    // Texts that are not page numbers, and a start past the book, print nothing.
    QFile::remove(pdf);
    EXPECT_FALSE(book->PrintDTPColor(0, "1.5", "1", output));
    EXPECT_FALSE(book->PrintDTPColor(0, "7", "1", output));
    EXPECT_FALSE(QFile::exists(pdf));

    TSheetOutput picture;
    picture.Method = 2;
    picture.PictureName = scratch.file("sheet");
    for (int filter = 1; filter <= 9; ++filter) {
        picture.FilterIndex = filter;
        const QString written = SheetPicturePath(picture.PictureName, filter);
        EXPECT_TRUE(book->PrintDTPColor(0, "1", "1", picture)) << filter;
        EXPECT_GT(QFileInfo(written).size(), 1000) << written.toStdString();
    }
    EXPECT_TRUE(answers.requests.empty());
}
} // namespace
