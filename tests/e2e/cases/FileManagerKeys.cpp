// The file manager worked from the keyboard: a new folder named in the folder
// tree, a design copied into it with Ctrl+C and Ctrl+V, another cut with
// Ctrl+X and pasted over a file of its name there (the replaced file kept in
// the backup folder, the cut file gone from where it was), and a file deleted
// with Del after the question; the Delete button deletes the selected file.
#include "FileManagerCase.h"

#include "app/MainMenuForm.h"
#include "image/FileKind.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"

#include <QDirIterator>
#include <QMenu>
#include <QPointer>
#include <QTreeView>
#include <QToolButton>

namespace {

using e2edesign::TFixture;
using FileManagerKeys = e2e::TFileManagerCase;

QStringList Trashed(const QString& home, const QString& name) {
    QStringList found;
    QDirIterator it(home, {name + "*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (const QString path = it.next(); path.contains("/Trash/files/")) found << path;
    return found;
}

TEST_F(FileManagerKeys, ANewFolderIsNamedAndFilesAreCopiedCutPastedAndDeletedWithTheKeys) {
    Start();
    const QString folder = DesignFolder(Home());
    Messages().answers = {platform::mrOk, platform::mrOk};
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        auto* list = Child<QListView>(window, "ListView");
        // New Folder opens the new folder's name for editing in the tree.
        Click(Child<QToolButton>(window, "rztbNewFolder"));
        auto* tree = Child<QTreeView>(window, "DirectoryListBox");
        QLineEdit* editor = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (editor = tree->findChild<QLineEdit*>()) && editor->isVisible(); },
                              "the new folder's name open for editing"));
        editor->selectAll();
        Type(editor, "kept");
        KeyTo(editor, Qt::Key_Return);
        const QString kept = folder + "/kept";
        ASSERT_TRUE(WaitUntil([&] { return QFileInfo(kept).isDir(); }, "the folder renamed kept"));
        EXPECT_FALSE(QFileInfo::exists(folder + "/New Folder"));
        // A file of the cut file's name waits in the new folder.
        ASSERT_TRUE(e2edesign::WriteFixture(TFixture::Squares, kept + "/Another.tfc"));

        Browse(window, folder, "*.tfc");
        ClickRow(window, "pattern.tfc");
        KeyTo(list, Qt::Key_C, Qt::ControlModifier);
        EXPECT_FALSE(window->CutMode);
        Browse(window, kept, "*.tfc");
        KeyTo(list, Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(WaitUntil([&] { return Listed(window).contains("pattern.tfc"); }, "the copy pasted"));

        Browse(window, folder, "*.tfc");
        ClickRow(window, "Another.tfc");
        KeyTo(list, Qt::Key_X, Qt::ControlModifier);
        EXPECT_TRUE(window->CutMode);
        Browse(window, kept, "*.tfc");
        KeyTo(list, Qt::Key_V, Qt::ControlModifier);  // asked, OK: replaced
        ASSERT_TRUE(WaitUntil([&] { return window->ClipboardList.isEmpty(); }, "the cut file pasted"));

        ClickRow(window, "pattern.tfc");
        KeyTo(list, Qt::Key_Delete);  // asked, OK: to the trash
        ASSERT_TRUE(WaitUntil([&] { return Listed(window) == QStringList{"Another.tfc"}; }, "the copy deleted"));
        KeyTo(window, Qt::Key_Escape);
    });
    const QString kept = folder + "/kept";
    EXPECT_EQ(ReadDesign(kept + "/Another.tfc").bits, 24) << "the cut design did not replace the file there";
    EXPECT_EQ(ReadDesign(kept + "/Another.tfc").Colour(100, 50), e2edesign::PatternColour(100, 50));
    EXPECT_FALSE(QFileInfo::exists(folder + "/Another.tfc")) << "the cut design stayed where it was";
    EXPECT_EQ(ReadDesign(BackupFolder() + "/Another.tfc.bak").bits, 8) << "the replaced file was not kept";
    EXPECT_TRUE(QFileInfo::exists(folder + "/pattern.tfc")) << "a copy took its source";
    EXPECT_FALSE(QFileInfo::exists(kept + "/pattern.tfc"));
    EXPECT_EQ(Trashed(Home(), "pattern.tfc").size(), 1u);
    ASSERT_EQ(Messages().requests.size(), 2u);
    EXPECT_TRUE(Messages().requests[0].text.contains("Another.tfc exists already"));
    EXPECT_TRUE(Messages().requests[1].text.contains("pattern.tfc")) << qPrintable(Messages().requests[1].text);
}

TEST_F(FileManagerKeys, TheDeleteButtonDeletesTheSelectedFilesAfterTheQuestion) {
    Start();
    const QString folder = DesignFolder(Home());
    Messages().answers = {platform::mrCancel, platform::mrOk};
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        auto* list = Child<QListView>(window, "ListView");
        list->selectAll();
        Click(Child<QToolButton>(window, "rztbDelete"));  // Cancel: both kept
        EXPECT_EQ(Listed(window).size(), 2);
        list->selectAll();
        Click(Child<QToolButton>(window, "rztbDelete"));
        ASSERT_TRUE(WaitUntil([&] { return Listed(window).isEmpty(); }, "both designs deleted"));
        EXPECT_TRUE(Child<QToolButton>(window, "rztbRead")->isChecked());
        KeyTo(window, Qt::Key_Escape);
    });
    ASSERT_EQ(Messages().requests.size(), 2u);
    EXPECT_TRUE(Messages().requests[1].text.contains("2 files"));
    EXPECT_EQ(Trashed(Home(), "pattern.tfc").size() + Trashed(Home(), "Another.tfc").size(), 2u);
}

} // namespace

namespace {

// Save with a name typed into the name box and Enter writes the design under
// that name; a full-colour design is never written into a 256-colour file.
TEST_F(FileManagerKeys, SaveTakesATypedNameAndRefusesFullColourInto256Colours) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const QString folder = DesignFolder(Scratch(""));
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        Click(Child<QToolButton>(window, "rztbSave"));
        auto* name = Child<QLineEdit>(window, "Input");
        Type(name, "typed");
        KeyTo(name, Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return Listed(window).contains("typed.tfc"); }, "typed.tfc saved and listed"));
        EXPECT_TRUE(Child<QToolButton>(window, "rztbRead")->isChecked());
        Browse(window, folder, "*.tex");
        Messages().requests.clear();
        Click(Child<QToolButton>(window, "rztbSaveAs"));
        Type(name, "flat");
        KeyTo(name, Qt::Key_Return);
        KeyTo(window, Qt::Key_Escape);
    });
    EXPECT_EQ(ReadDesign(folder + "/typed.tfc").Colour(100, 50), e2edesign::PatternColour(100, 50));
    EXPECT_FALSE(QFileInfo::exists(folder + "/flat.tex")) << "a full-colour design was written as 256 colours";
    ASSERT_EQ(Messages().requests.size(), 1u);
    EXPECT_FALSE(Messages().requests[0].text.isEmpty());
}

// The size column sorts by the whole size: files less than a kilobyte apart
// and files past 4 GB (sparse here) take their places.
TEST_F(FileManagerKeys, TheSizeColumnSortsByTheWholeSize) {
    Start();
    const QString folder = Scratch("sizes");
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto make = [&](const QString& name, qint64 size) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    };
    make("a.tfc", 900);
    make("b.tfc", 300);
    make("c.tfc", (qint64(1) << 32) + 10);  // 10 bytes when cut to 32 bits
    make("d.tfc", 2000);
    InFileManager([&](TFileManagerForm* window) {
        WithPopup([&] { Click(Child<QToolButton>(window, "rztbView")); }, {"miReportView"});
        Browse(window, folder, "*.tfc");
        window->SortByColumn(1);
        EXPECT_EQ(Listed(window), QStringList({"b.tfc", "a.tfc", "d.tfc", "c.tfc"}));
        // Shown as a person reads it: the locale's decimal separator, no digit groups.
        EXPECT_EQ(window->Items->item(3, 1)->text(), QString("4294967.306KB").replace('.', QLocale().decimalPoint()));
        KeyTo(window, Qt::Key_Escape);
    });
}

// Enter on a file in the list does what a double-click does: in Read it opens the design.
TEST_F(FileManagerKeys, EnterOnAFileOpensIt) {
    Start();
    const QString folder = DesignFolder(Scratch(""));
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        ClickRow(window, "pattern.tfc");
        KeyTo(Child<QListView>(window, "ListView"), Qt::Key_Return);
    });
    ASSERT_TRUE(WaitUntil([&] { return MainImageForm && MainImageForm->FileName.endsWith("pattern.tfc"); },
                          "the design window of pattern.tfc"));
}

} // namespace

namespace {

std::vector<std::uint32_t> Pixels(TMainImageForm* w) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < w->Bitmap()->Height; ++y)
        for (int x = 0; x < w->Bitmap()->Width; ++x) pixels.push_back(w->Bitmap()->GetPixel(x, y));
    return pixels;
}

// A double-click in the file manager leaves the design's automatic repeat
// view: after saving over a file the design holds its own pixels again (not
// the copies of the unit the view spreads over it), the Repeat View is
// closed, and the palette offers the tools the view held back.
TEST_F(FileManagerKeys, SavingOverAFileLeavesTheAutomaticRepeatView) {
    StartWith(TFixture::Squares, "squares.tfc");
    TMainImageForm* w = ActiveDesign();
    ASSERT_NE(w, nullptr);
    const std::vector<std::uint32_t> own = Pixels(w);
    const QString folder = DesignFolder(Scratch(""));
    SelectRectangle(100, 60, 199, 139);
    Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return w->AutoRepeatMode; }, "the automatic repeat view"));
    ASSERT_NE(Pixels(w), own) << "the repeat view shows no copies of the unit";
    ClickChild(w, "sbAutoRepView");
    QPointer<QWidget> view = WaitForWindow("Repeat View");
    ASSERT_NE(view, nullptr);

    Messages().answers = {platform::mrOk};
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        Click(Child<QToolButton>(window, "rztbSave"));
        DoubleClickRow(window, "pattern.tfc");  // asked, OK: saved over it
        ASSERT_TRUE(WaitUntil([&] { return Child<QToolButton>(window, "rztbRead")->isChecked(); }, "the save done"));
        KeyTo(window, Qt::Key_Escape);
    });
    ASSERT_EQ(Messages().requests.size(), 1u);
    EXPECT_FALSE(w->AutoRepeatMode) << "the design stayed in its automatic repeat view";
    EXPECT_TRUE(Pixels(w) == own) << "the design does not hold its own pixels again";
    EXPECT_TRUE(!view || !view->isVisible()) << "the Repeat View stayed open";
    for (const char* name : {"sbGrouping", "sbPatternRepeat", "sbAfter"}) {
        QToolButton* button = Palette().Button(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isEnabled()) << name << " stayed held back by the repeat view";
    }
}

} // namespace
