// The library on a fresh installation: View > Library opens the window over
// a "Library" folder in the program's data folder, made at once; Library
// Folder... chooses another, which the next start keeps. Saving an item under
// the name of one the view filter hides asks before replacing it; a name that
// differs only in letter case replaces the item asked about, as one file.
#include "CanvasCase.h"

#include "files/LibraryForm.h"
#include "files/core/LibraryData.h"
#include "image/UnionBitmap.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

class LibraryFolder : public e2e::TCanvasCase {
protected:
    TLibraryForm* OpenLibrary() {
        Menu({"View", "Library"});
        return qobject_cast<TLibraryForm*>(WaitForWindow("Library"));
    }
    // The program on a design, the library window open on `folder` of one
    // bitmap item, motif.tlf, listed; null (and a failure) when it is not.
    TLibraryForm* OpenLibraryOfOneItem(const QString& folder) {
        if (!e2edesign::WriteLibraryFolderFixture(Home(), folder, false)) {
            ADD_FAILURE() << "the library folder was not written";
            return nullptr;
        }
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        TLibraryForm* library = OpenLibrary();
        if (!library || !WaitUntil([&] { return library->ItemList.size() == 1; }, "the item listed")) return nullptr;
        return library;
    }
    // The window's Save with `typed` as the item's name in its dialog.
    void SaveItemNamed(TLibraryForm* library, const char* typed) {
        WithModal([&] { ClickChild(library, "rztbSave"); },
                  [&](QWidget* dialog) {
                      auto* name = dialog->findChild<QLineEdit*>("rzedFileName");
                      ASSERT_NE(name, nullptr);
                      name->clear();
                      Type(name, typed);
                      Click(Find(dialog, "rzbitbtnSave"));
                  });
    }
};

TEST_F(LibraryFolder, AFreshInstallationHasALibraryAndAnotherFolderCanBeChosen) {
    Start();
    TLibraryForm* library = OpenLibrary();
    ASSERT_NE(library, nullptr) << "View > Library opened nothing";
    for (const auto& request : Messages().requests)
        EXPECT_FALSE(request.text.contains("not available")) << qPrintable(request.text);
    const QString made = QDir::cleanPath(DataRootDir + "/Library");
    EXPECT_EQ(QDir::cleanPath(library->RootFolder), made);
    EXPECT_TRUE(QFileInfo(made).isDir()) << "the library folder was not made";

    // Another folder, holding an item, chosen from the window.
    const QString other = Scratch("motifs");
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(e2edesign::WriteLibraryItemFixture(other + "/motif.tlf", false));
    const auto choose = TLibraryForm::ChooseRootFolder();
    TLibraryForm::ChooseRootFolder() = [other](QWidget*, const QString&) { return other; };
    ClickChild(library, "rztbFolder");
    TLibraryForm::ChooseRootFolder() = choose;
    EXPECT_EQ(library->RootFolder, QDir::cleanPath(other));
    ASSERT_TRUE(WaitUntil([&] { return library->ItemList.size() == 1; }, "the chosen folder's item listed"));
    // Kept among the user's values for the next start.
    const platform::TRegIniFile user("\\Software\\Ashgrove\\Warpin\\Library\\", platform::THive::CurrentUser);
    EXPECT_EQ(user.ReadString("Directory", "DefaultDir", QString()), QDir::cleanPath(other));
}

// With the view filter on vector items, a bitmap item of the name typed is
// hidden from the grid: the question still comes, and Cancel keeps the item.
TEST_F(LibraryFolder, AHiddenItemOfTheSameNameIsAskedAbout) {
    const QString folder = Scratch("library");
    TLibraryForm* library = OpenLibraryOfOneItem(folder);
    ASSERT_NE(library, nullptr);
    ClickChild(library, "rztbViewOption");
    ClickChild(library, "rztbViewOption");  // vector items only: the bitmap item hidden
    ASSERT_EQ(library->ItemList.size(), 0u);
    QFile item(folder + "/motif.tlf");
    ASSERT_TRUE(item.open(QIODevice::ReadOnly));
    const QByteArray before = item.readAll();
    item.close();
    Messages().answers.push_back(platform::mrCancel);
    SaveItemNamed(library, "Motif");
    EXPECT_EQ(Messages().requests.size(), 1u) << "a hidden item was replaced without a question";
    ASSERT_TRUE(item.open(QIODevice::ReadOnly));
    EXPECT_EQ(item.readAll(), before);
}

// "Motif" over motif.tlf: OK writes the design into motif.tlf, the file the
// question was about, and no Motif.tlf beside it.
TEST_F(LibraryFolder, ANameInOtherLettersReplacesTheItemAskedAbout) {
    const QString folder = Scratch("library");
    TLibraryForm* library = OpenLibraryOfOneItem(folder);
    ASSERT_NE(library, nullptr);
    Messages().answers.push_back(platform::mrOk);
    SaveItemNamed(library, "Motif");
    ASSERT_EQ(Messages().requests.size(), 1u) << "the same name in other letters was not asked about";
    EXPECT_EQ(QDir(folder).entryList({"*.tlf", "*.TLF"}, QDir::Files), QStringList({"motif.tlf"}));
    const std::unique_ptr<LibraryData::LibData> saved = LibraryData::ReadItemFile(folder + "/motif.tlf");
    auto* bitmap = dynamic_cast<LibraryData::LibraryBitmapData*>(saved.get());
    ASSERT_TRUE(bitmap && bitmap->Image);
    EXPECT_EQ(bitmap->Image->Width, ActiveDesign()->Bitmap()->Width) << "the old item was kept";
    EXPECT_EQ(library->ItemList.size(), 1u);
}

} // namespace
