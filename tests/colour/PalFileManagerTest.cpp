/*
 * Drives the palette file manager on real files in a scratch folder, first through its own methods
 * and then through the window around it. A fake host plays the active design and counts undo steps
 * and refreshes, which tells a completed read or merge from a failed one. A recording presenter
 * takes the message boxes and plays back prepared answers, so no test waits for a user. Tests that
 * need special colours or counts in the design set them before opening the folder, because opening
 * copies the design's palette into the preview. A completed action returns the manager to Read
 * mode, so the mode is chosen again before the next one.
 */
#include "colour/DIB256Palette.h"
#include "colour/PFMForm.h"
#include "colour/PaletteForm.h"
#include "colour/PalFileManager.h"
#include "foundation/core/StringTable.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QToolButton>

using testsupport::ReadAll;
using testsupport::TScratchDir;
using testsupport::WriteAll;

namespace {

class TFakeHost : public TPaletteFileHost {
public:
    // Hands out the member itself, so a read or merge changes this palette in place and a test
    // checks the result there.
    TPalette* ActivePalette() override { return &palette; }
    void SaveUndoStep() override { ++undoSteps; }
    void RefreshAll() override { ++refreshes; }
    TPalette palette;
    int undoSteps = 0;
    int refreshes = 0;
};

// A palette file whose used entries 2..count-1 hold reds 10, 20, ...
void WritePalette(const QString& path, int useColor, int colorCount) {
    // Entries 0 and 1 stay as a new palette has them. Reds wrap at 256: entry 25 holds 250, entry
    // 26 holds 4.
    TPalette p;
    for (int i = 2; i < 256; ++i)
        p.SetNormal(i, std::uint8_t(i * 10 % 256), 1, 1);
    p.SetUseColor(std::uint16_t(useColor));
    p.SetColorCount(std::uint16_t(colorCount));
    // A fatal assertion in a helper leaves only the helper, so the calling test still runs on
    // after a failed save.
    ASSERT_TRUE(p.SaveToFile(path));
}

// The order of the members matters: the manager is built from the host and the texts, and the
// scoped presenter from the presenter. Destruction runs backwards, so the presenter is released
// before it goes and the folder goes last.
struct TFixture {
    TScratchDir dir;
    TFakeHost host;
    TStringTable texts;
    TPalFileManager manager{&host, texts};
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped{&presenter};
};

} // namespace

// Hidden files, other extensions and a folder named like a palette stay out of the list. The
// expected order puts the capital B before the small a, so sorting is by character code and not by
// alphabet.
TEST(PalFileManager, ListsFcrFilesInAnyCase) {
    TFixture f;
    WriteAll(f.dir.file("a.fcr"), "x");
    WriteAll(f.dir.file("B.FCR"), "x");
    WriteAll(f.dir.file(".hidden.fcr"), "x");
    WriteAll(f.dir.file("c.txt"), "x");
    QDir(f.dir.path()).mkdir("d.fcr");
    f.manager.Open(f.dir.path());
    EXPECT_EQ(f.manager.FileList(), QStringList({"B.FCR", "a.fcr"}));
    // A folder that does not exist gives an empty list; the former folder's names must not remain.
    f.manager.SetFolderPath(f.dir.file("none"));
    EXPECT_TRUE(f.manager.FileList().isEmpty());
}

TEST(PalFileManager, OpenCopiesDesignPaletteIntoPreview) {
    TFixture f;
    f.host.palette.SetColorCount(2);
    f.host.palette.SetUseColor(9);
    f.host.palette.SetNormal(5, 1, 2, 3);
    f.manager.Open(f.dir.path());
    EXPECT_EQ(f.manager.PreviewPalette().GetUseColor(), 9);
    // The count must cover the last used entry: 9 is in use, so the stored count of 2 becomes 9 +
    // 1 = 10.
    EXPECT_EQ(f.manager.PreviewPalette().GetColorCount(), 10);
    // Colour values carry red in the low byte, so red 1, green 2, blue 3 reads as 0x030201.
    EXPECT_EQ(f.manager.PreviewPalette().GetColor(5), 0x030201u);
    EXPECT_EQ(f.manager.Mode(), pfmRead);
    // Each part is 255 less the red, green or blue: 255 - 1, 255 - 2, 255 - 3. The number shown
    // below is one less than the entry's index.
    EXPECT_EQ(f.manager.CmyText(5), "254 - 253 - 252");
    EXPECT_EQ(f.manager.ColorNumberText(5), "4");
}

TEST(PalFileManager, ReadRecordsUndoAndRaisesCount) {
    TFixture f;
    WritePalette(f.dir.file("p.fcr"), 20, 5);
    f.manager.Open(f.dir.path());
    f.manager.DoubleClick("p.fcr", "");
    EXPECT_EQ(f.host.undoSteps, 1);
    EXPECT_EQ(f.host.refreshes, 1);
    EXPECT_EQ(f.host.palette.GetUseColor(), 20);
    // The file says 5 colours but uses entry 20, so the count is raised to 21 on reading.
    EXPECT_EQ(f.host.palette.GetColorCount(), 21);
    EXPECT_EQ(f.host.palette.GetColorData(3).GetRed(), 30);
}

TEST(PalFileManager, UnreadableFileLeavesPaletteAndShowsMessage) {
    TFixture f;
    // The length is given because the bytes contain a zero, at which a plain string would end.
    WriteAll(f.dir.file("bad.fcr"), QByteArray("CP\x70\x00\x05", 5));
    f.host.palette.SetNormal(3, 9, 9, 9);
    f.host.palette.SetColorCount(4);
    f.manager.Open(f.dir.path());
    for (int mode : {pfmRead, pfmMerge}) {
        f.manager.SetMode(mode);
        f.manager.DoubleClick("bad.fcr", "");
        // Chosen again so that the second file is tried in the same mode, whatever mode the first
        // attempt left behind.
        f.manager.SetMode(mode);
        f.manager.DoubleClick("missing.fcr", "");
    }
    // Two modes with two files each make four messages, and no undo step is taken for a file that
    // cannot be loaded.
    EXPECT_EQ(f.presenter.requests.size(), 4u);
    EXPECT_EQ(f.host.undoSteps, 0);
    EXPECT_EQ(f.host.palette.GetColor(3), 0x090909u);
    EXPECT_EQ(f.host.palette.GetColorCount(), 4);
}

// Merging appends the file's colours, from its entry 2 to its last used one, behind the design's
// last used entry and stops at entry 251. The undo step is expected even when the file adds
// nothing.
TEST(PalFileManager, Merge) {
    struct Case { int fileUse, fileCount, designUse, designCount; int firstWritten, lastWritten, wantCount; };
    const Case cases[] = {
        {9, 10, 250, 251, 251, 251, 252},  // only entry 251, from the file's entry 2
        {1, 2, 40, 41, -1, -1, 41},        // a new palette adds nothing
        {9, 10, 40, 41, 41, 48, 49},       // file entries 2..9 after entry 40
        {1, 2, 60, 61, -1, -1, 61},
    };
    for (const auto& c : cases) {
        TFixture f;
        WritePalette(f.dir.file("m.fcr"), c.fileUse, c.fileCount);
        f.host.palette.SetUseColor(std::uint16_t(c.designUse));
        f.host.palette.SetColorCount(std::uint16_t(c.designCount));
        f.manager.Open(f.dir.path());
        f.manager.SetMode(pfmMerge);
        f.manager.DoubleClick("m.fcr", "");
        EXPECT_EQ(f.manager.Mode(), pfmRead);
        EXPECT_EQ(f.host.undoSteps, 1);
        // Only the colour count grows; the last used entry stays where the design had it.
        EXPECT_EQ(f.host.palette.GetUseColor(), c.designUse);
        EXPECT_EQ(f.host.palette.GetColorCount(), c.wantCount) << c.designUse;
        for (int i = c.designUse + 1; i < 256; ++i) {
            const bool written = c.firstWritten >= 0 && i >= c.firstWritten && i <= c.lastWritten;
            // Entry i comes from the file's entry i - designUse + 1. With 40 in use, entry 41
            // takes file entry 2 (red 20) and entry 48 takes file entry 9 (red 90). Entries
            // outside the written range must still have red 0.
            const int red = written ? (i - c.designUse + 1) * 10 % 256 : 0;
            EXPECT_EQ(f.host.palette.GetColorData(i).GetRed(), red) << i;
        }
    }
}

TEST(PalFileManager, OlderFileMergesUpTo251) {
    TFixture f;
    // A version-105 file stores no counts: its colour count is 256.
    QByteArray bytes("CP\x69\x00", 4);
    // Each record starts with a zero byte, so without the explicit length it would be added as an
    // empty string.
    for (int i = 0; i < 256; ++i)
        bytes += QByteArray("\x00\x00\x00\x00\x00\x07\x07\x07\x00", 9);
    WriteAll(f.dir.file("old.fcr"), bytes);
    f.host.palette.SetUseColor(100);
    f.manager.Open(f.dir.path());
    ASSERT_TRUE(f.manager.Merge_File("old.fcr"));
    EXPECT_EQ(f.host.palette.GetColor(101), 0x070707u);
    EXPECT_EQ(f.host.palette.GetColor(251), 0x070707u);
    EXPECT_EQ(f.host.palette.GetColor(252), 0u);
    // The last entry written is 251, so the count ends at 252 although the file itself counts 256.
    EXPECT_EQ(f.host.palette.GetColorCount(), 252);
}

// A double click on a file in Save As or Rename mode performs nothing, so the mode stays and the
// design needs no undo step.
TEST(PalFileManager, NoUndoStepInOtherModes) {
    TFixture f;
    WritePalette(f.dir.file("p.fcr"), 3, 4);
    f.manager.Open(f.dir.path());
    for (int mode : {pfmSaveAs, pfmRename}) {
        f.manager.SetMode(mode);
        f.manager.DoubleClick("p.fcr", "p.fcr");
        EXPECT_EQ(f.manager.Mode(), mode);
    }
    EXPECT_EQ(f.host.undoSteps, 0);
}

TEST(PalFileManager, SaveAndSaveAs) {
    TFixture f;
    WritePalette(f.dir.file("Old.fcr"), 3, 4);
    // Red 77 differs from the 20 that WritePalette stores in entry 2, so a file written from the
    // design can be told from the old one.
    f.host.palette.SetNormal(2, 77, 0, 0);
    f.manager.Open(f.dir.path());

    // Save: the typed name without extension gets .fcr.
    f.manager.SetMode(pfmSave);
    // The typed name decides the target, not the selected file, which is why new.fcr appears.
    f.manager.DoubleClick("Old.fcr", "new");
    EXPECT_EQ(f.manager.Mode(), pfmRead);
    TPalette back;
    ASSERT_TRUE(back.LoadFromFile(f.dir.file("new.fcr")));
    EXPECT_EQ(back.GetColorData(2).GetRed(), 77);
    EXPECT_TRUE(f.manager.FileList().contains("new.fcr"));

    // Save As: .FCR in capitals is an extension already; a listed name asks first.
    f.manager.SetMode(pfmSaveAs);
    QString text = "other.FCR";
    // The text is passed by reference and comes back as the name really used, with an extension
    // added if it had none.
    f.manager.Apply_FileEdit(text, QString());
    EXPECT_EQ(text, "other.FCR");
    EXPECT_TRUE(QFile::exists(f.dir.file("other.FCR")));
    EXPECT_EQ(f.manager.Mode(), pfmRead);

    const QByteArray before = ReadAll(f.dir.file("Old.fcr"));
    f.presenter.answers = {platform::mrCancel};
    f.manager.SetMode(pfmSaveAs);
    text = "old";
    f.manager.Apply_FileEdit(text, QString());
    // The typed "old" becomes "old.fcr" and matches the listed "Old.fcr" without regard to case.
    // After Cancel neither name may be written, which the two checks on the files show where the
    // file system tells case apart.
    EXPECT_EQ(text, "old.fcr");
    ASSERT_EQ(f.presenter.requests.size(), 1u);
    EXPECT_EQ(f.presenter.requests[0].type, platform::mtWarning);
    EXPECT_EQ(ReadAll(f.dir.file("Old.fcr")), before);
    EXPECT_FALSE(QFile::exists(f.dir.file("old.fcr")));

    f.presenter.requests.clear();
    f.presenter.answers = {platform::mrOk};
    f.manager.SetMode(pfmSaveAs);
    text = "Old.fcr";
    f.manager.Apply_FileEdit(text, QString());
    // After OK the file holds the design's palette, whose entry 2 differs from the one stored
    // before.
    EXPECT_NE(ReadAll(f.dir.file("Old.fcr")), before);

    // An empty name warns and writes nothing.
    f.presenter.requests.clear();
    f.manager.SetMode(pfmSaveAs);
    text.clear();
    f.manager.Apply_FileEdit(text, QString());
    EXPECT_EQ(f.presenter.requests.size(), 1u);
}

TEST(PalFileManager, TypedNamesStayInTheFolder) {
    TFixture f;
    WritePalette(f.dir.file("p.fcr"), 3, 4);
    QDir(f.dir.path()).mkdir("sub");
    // The open folder lies one level inside the scratch folder, so a name that climbs out with
    // ".." would leave a file where the test can look for it.
    f.manager.Open(f.dir.file("sub"));
    for (const char* typed : {"../escape", "..\\escape.fcr", "/tmp/x.fcr"}) {
        QString text = typed;
        f.manager.SetMode(pfmSaveAs);
        f.manager.Apply_FileEdit(text, QString());
        EXPECT_FALSE(f.manager.Save_File("p.fcr", typed));
    }
    EXPECT_FALSE(QFile::exists(f.dir.file("escape.fcr")));
    EXPECT_FALSE(QFile::exists(f.dir.file("sub/../escape.fcr")));
    // Three names, each refused once through the name field and once through a direct save, make
    // six messages.
    EXPECT_EQ(f.presenter.requests.size(), 6u);

    f.manager.SetFolderPath(f.dir.path());
    QString text = "../moved";
    EXPECT_FALSE(f.manager.Rename_File("p.fcr", text));
    EXPECT_TRUE(QFile::exists(f.dir.file("p.fcr")));
}

TEST(PalFileManager, Rename) {
    TFixture f;
    WritePalette(f.dir.file("a.fcr"), 3, 4);
    WritePalette(f.dir.file("b.fcr"), 3, 4);
    f.manager.Open(f.dir.path());

    QString text = "c";
    f.manager.SetMode(pfmRename);
    // The second argument is the selected file, the one to be renamed; the first is its new name.
    f.manager.Apply_FileEdit(text, "a.fcr");
    EXPECT_EQ(text, "c.fcr");
    EXPECT_TRUE(QFile::exists(f.dir.file("c.fcr")));
    EXPECT_EQ(f.manager.Mode(), pfmRead);

    text = "notes.txt";
    // Unlike a name without an extension, one that has its own keeps it, so nothing is added to
    // notes.txt.
    EXPECT_TRUE(f.manager.Rename_File("c.fcr", text));
    EXPECT_TRUE(QFile::exists(f.dir.file("notes.txt")));

    // Onto an existing name: refused and reported.
    text = "b.fcr";
    WritePalette(f.dir.file("d.fcr"), 3, 4);
    EXPECT_FALSE(f.manager.Rename_File("d.fcr", text));
    EXPECT_EQ(f.presenter.requests.size(), 1u);
    EXPECT_TRUE(QFile::exists(f.dir.file("d.fcr")));

    // Nothing selected.
    text = "e";
    EXPECT_FALSE(f.manager.Rename_File(QString(), text));
    ASSERT_EQ(f.presenter.requests.size(), 2u);
    EXPECT_EQ(f.presenter.requests[1].type, platform::mtError);

    // Enter in Merge mode only returns to Read.
    f.manager.SetMode(pfmMerge);
    text = "b.fcr";
    f.manager.Apply_FileEdit(text, "b.fcr");
    EXPECT_EQ(f.manager.Mode(), pfmRead);
    EXPECT_EQ(f.host.undoSteps, 0);
}

TEST(PalFileManager, DeleteAsksAndMovesToTrash) {
    TFixture f;
    WritePalette(f.dir.file("gone.fcr"), 3, 4);
    f.manager.Open(f.dir.path());
    f.manager.SetMode(pfmDelete);
    f.presenter.answers = {platform::mrNo};
    f.manager.DoubleClick("gone.fcr", "");
    EXPECT_TRUE(QFile::exists(f.dir.file("gone.fcr")));
    EXPECT_EQ(f.manager.Mode(), pfmRead);

    f.presenter.requests.clear();
    f.presenter.answers = {platform::mrYes};
    f.manager.SetMode(pfmDelete);
    f.manager.DoubleClick("gone.fcr", "");
    EXPECT_FALSE(QFile::exists(f.dir.file("gone.fcr")));
    EXPECT_TRUE(f.manager.FileList().isEmpty());
    // With the file gone the preview is blanked: white from entry 0 to 255, with the full count of
    // 256.
    EXPECT_EQ(f.manager.PreviewPalette().GetColor(0), 0xFFFFFFu);
    EXPECT_EQ(f.manager.PreviewPalette().GetColor(255), 0xFFFFFFu);
    EXPECT_EQ(f.manager.PreviewPalette().GetColorCount(), 256);
    // The question is the last message, so no error followed the deletion.
    EXPECT_EQ(f.presenter.requests.back().type, platform::mtConfirmation);
}

// The window's controls as a user meets them, found by their names.
QListWidget* ListBoxOf(TPFMForm& form) { return form.findChild<QListWidget*>(QStringLiteral("ListBox")); }
// Gives null when no child has this name, so renaming a control in the window breaks the tests
// that look it up.
QLineEdit* FileEditOf(TPFMForm& form) { return form.findChild<QLineEdit*>(QStringLiteral("FileEdit")); }
QToolButton* Button(TPFMForm& form, const char* name) { return form.findChild<QToolButton*>(QString::fromLatin1(name)); }

TEST(PFMForm, ModesAndSaveAsThroughTheWindow) {
    TFixture f;
    WritePalette(f.dir.file("a.fcr"), 3, 4);
    f.host.palette.SetNormal(2, 55, 0, 0);
    TPFMForm form(nullptr, &f.host);
    form.SelectFolder(f.dir.path());
    ASSERT_EQ(ListBoxOf(form)->count(), 1);

    Button(form, "rztbSaveAs")->click();
    EXPECT_EQ(form.Manager().Mode(), pfmSaveAs);
    EXPECT_TRUE(FileEditOf(form)->text().isEmpty());
    FileEditOf(form)->setText("fresh");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent directly, the event is handled before the call returns, so the results can be checked
    // at once and the event may live on the stack.
    QCoreApplication::sendEvent(FileEditOf(form), &enter);
    EXPECT_EQ(form.Manager().Mode(), pfmRead);
    EXPECT_TRUE(Button(form, "rztbRead")->isChecked());
    EXPECT_EQ(FileEditOf(form)->text(), "fresh.fcr");
    EXPECT_EQ(ListBoxOf(form)->count(), 2);
    TPalette back;
    ASSERT_TRUE(back.LoadFromFile(f.dir.file("fresh.fcr")));
    EXPECT_EQ(back.GetColorData(2).GetRed(), 55);

    Button(form, "rztbMerge")->click();
    EXPECT_FALSE(form.StatusText(2).isEmpty());
}

// Opening the file window without a host creates the palette window and works on its palette. The
// test needs a start without any palette window, and deletes the new one to leave the same state
// behind.
TEST(PFMForm, WithoutAHostWorksOnThePaletteWindowsPalette) {
    ASSERT_EQ(PaletteForm(), nullptr);
    {
        TPFMForm form(nullptr, nullptr);
        ASSERT_NE(PaletteForm(), nullptr);
        ASSERT_EQ(form.Manager().Host(), PaletteForm()->FileHost());
        EXPECT_EQ(form.Manager().Host()->ActivePalette(), &PaletteForm()->DefaultPalette());
    }
    // The inner block has already destroyed the file window, whose manager still pointed to this
    // window's host.
    delete PaletteForm();
    EXPECT_EQ(ActivePaletteHost(), nullptr);
}

TEST(PFMForm, PreviewScrollsAfterShowingAndFollowsAClickedFile) {
    TFixture f;
    WritePalette(f.dir.file("a.fcr"), 3, 4);
    TPFMForm form(nullptr, &f.host);
    form.show();
    auto* preview = form.findChild<TDIB256Palette*>(QStringLiteral("ReviewPalette"));
    ASSERT_NE(preview, nullptr);
    // 250 entries in rows of 10, 10 rows shown.
    EXPECT_EQ(preview->findChild<QScrollBar*>()->maximum(), 15);

    form.SelectFolder(f.dir.path());
    ASSERT_EQ(ListBoxOf(form)->count(), 1);
    ListBoxOf(form)->setCurrentRow(0);
    // Selecting a row from code sends no click, so the click handler is called by hand.
    form.ListBoxClick();
    EXPECT_EQ(FileEditOf(form)->text(), "a.fcr");
    EXPECT_EQ(form.Manager().PreviewPalette().GetColorCount(), 4);
    // The file uses only 4 colours, yet the range is unchanged: 250 / 10 = 25 rows less the 10
    // shown. It follows the entries that can be shown, not those in use.
    EXPECT_EQ(preview->findChild<QScrollBar*>()->maximum(), 15);
}
