// The colour libraries from the palette window's library panel.
//  Library: two user libraries in the colour folder; the panel chooses the user
//  colour library and shows its window, which opens the second library from
//  its file list (Enter on the file); a double click on its colour cell puts
//  that colour into the palette's chosen entry, and the palette window shows
//  it. The colour book window's chip goes into the palette the same way.
//  Book files: the colour book window's Files menu, each command naming its
//  file in a file dialog: Save As writes the working copy as a library, Read
//  shows another library in the window's pages; Rename gives a library a new
//  name typed into its question, Delete moves it to the trash after Yes.
#include "ColourLibraries.h"

#include <QListWidget>
#include <QLineEdit>
#include <QFile>

namespace {

using colourlib::TColourLibraryTest;

class ColourLibraries : public TColourLibraryTest {};

TEST_F(ColourLibraries, AUserLibraryAndABookChipEachSentToThePalette) {
    const QString folder = Data() + "/Color";
    ASSERT_TRUE(colourlib::WriteLibrary(folder + "/autumn.ucl", "Rust", 0xb7410e));
    ASSERT_TRUE(colourlib::WriteLibrary(folder + "/lagoon.ucl", "Lagoon", 0x1ba38c));
    QDir().mkpath(folder + "/Books");
    ASSERT_TRUE(testsupport::WriteAll(
        folder + "/Books/Linen.pcl",
        colourlib::File(colourlib::Record(0x6a2fb4, 0x7006, QString(),
                                          {{100, 4, colourlib::Int32(1)}, {101, 2, colourlib::Text("11-0601")},
                                           {102, 2, colourlib::Text("Iris")}, {1, 1, QByteArray(1, '\0')}},
                                          true))));
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(OpenLibraryPanel(), nullptr);
    ShowLibrary(Qt::Key_End);
    QWidget* library = WaitForWindow("autumn.ucl");
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return FindColour(library, 0xb7410e).has_value(); }, "the first library's colour shown"));
    // The second library from the window's file list: the last file, Enter.
    auto* list = library->findChild<QListWidget*>("FileListView");
    ASSERT_NE(list, nullptr);
    Click(list->viewport());
    KeyTo(list, Qt::Key_End);
    KeyTo(list, Qt::Key_Return);
    std::optional<QPoint> cell;
    ASSERT_TRUE(WaitUntil([&] { return (cell = FindColour(library, 0x1ba38c)).has_value(); }, "the opened library's colour shown"));
    Shot(library, "colour-library-lagoon");
    EXPECT_FALSE(FindColour(library, 0xb7410e)) << "the first library is still shown";
    EXPECT_FALSE(FindColour(palette, 0x1ba38c)) << "the palette shows the library colour before it was sent";
    DoubleClickIn(library, *cell + QPoint(20, 20));
    ClickChild(library, "rztbExit");
    EXPECT_FALSE(library->isVisible()) << "the library window did not close";
    EXPECT_TRUE(WaitUntil([&] { return FindColour(palette, 0x1ba38c).has_value(); }, "the palette showing the library colour"));

    ShowLibrary(Qt::Key_Home);
    QWidget* book = WaitForWindow("Color Book");
    ASSERT_NE(book, nullptr);
    std::optional<QPoint> chip;
    ASSERT_TRUE(WaitUntil([&] { return (chip = FindColour(book, 0x6a2fb4)).has_value(); }, "the book's chip shown"));
    DoubleClickIn(book, *chip + QPoint(10, 10));
    book->hide();
    EXPECT_TRUE(WaitUntil([&] { return FindColour(palette, 0x6a2fb4).has_value(); }, "the palette showing the book colour"));
}

TEST_F(ColourLibraries, TheBookSavedAsALibraryAndAnotherRead) {
    WriteBookAndLibrary("autumn.ucl");
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(ShowColourBook(0x6a2fb4), nullptr);
    const QString color = Data() + "/Color";
    LibraryCommand("Save As", color + "/mine");
    ASSERT_TRUE(WaitForFile(color + "/mine.ucl")) << "no library was saved";
    EXPECT_EQ(testsupport::ReadAll(color + "/mine.ucl"), testsupport::ReadAll(Data() + "/Backup/colourbook.bak"))
        << "the saved library is not the working copy";
    LibraryCommand("Read", color + "/autumn.ucl");
    EXPECT_TRUE(WaitUntil([&] { return FindColour(book, 0xb7410e).has_value(); }, "the library read shown"));
    EXPECT_FALSE(FindColour(book, 0x6a2fb4)) << "the book is still shown after the library was read";
}

TEST_F(ColourLibraries, ALibraryRenamedAndMovedToTheTrash) {
    WriteBookAndLibrary("mine.ucl");
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(ShowColourBook(0x6a2fb4), nullptr);
    const QString color = Data() + "/Color";
    LibraryCommand("Rename", color + "/mine.ucl", [](QWidget* question) {
        EXPECT_EQ(question->windowTitle(), "Rename");
        auto* edit = question->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        Type(edit, "ours");
        KeyTo(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(WaitForFile(color + "/ours.ucl")) << "the library was not renamed";
    EXPECT_FALSE(QFile::exists(color + "/mine.ucl")) << "the old name is still there";
    Messages().answers.push_back(platform::mrYes);
    LibraryCommand("Delete", color + "/ours.ucl");
    EXPECT_TRUE(WaitUntil([&] { return !QFile::exists(color + "/ours.ucl"); }, "the library deleted"));
    EXPECT_FALSE(Messages().requests.empty()) << "the delete asked nothing";
    EXPECT_FALSE(QDir(Home() + "/.local/share/Trash/files").entryList({"ours*"}).isEmpty()) << "the library is not in the trash";
}

} // namespace
