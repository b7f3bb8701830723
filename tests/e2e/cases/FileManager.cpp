// File > File Manager over a folder of designs: the folder typed into the
// path box, the type filter chosen, the design double-clicked and opened in a
// design window; the active design saved under a typed name; a design moved
// to the desktop trash after the question.
#include "FileManagerCase.h"
#include "VectorDesign.h"

#include "app/MainForm.h"
#include "files/FileManagerForm.h"
#include "files/core/Thumbnails.h"
#include "image/window/MainImageForm.h"
#include "foundation/core/ToolNumbers.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/objects/VecFixtures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <QTreeView>

namespace {

using e2edesign::TFixture;
using FileManager = e2e::TFileManagerCase;


// The double-click is the last act in the lambda, with no Escape after it as in the tests that
// leave the window by hand. The opened design is therefore looked for after InFolder has returned,
// through the global MainImageForm.
TEST_F(FileManager, AFolderBrowsedAndADesignOpenedByDoubleClick) {
    Start();
    const QString folder = DesignFolder(Scratch(""));
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        // The filter's files only, in code-unit order.
        EXPECT_EQ(Listed(window), QStringList({"Another.tfc", "pattern.tfc"}));
        // The text is read as a Qt property, so the test need not know the widget's class. The 2
        // is the count of the two names just compared.
        EXPECT_TRUE(Find(window, "StatusCount")->property("text").toString().contains(" 2  Patterns"));
        DoubleClickRow(window, "pattern.tfc");
    });
    // MainImageForm may still be null while the design opens, so the pointer is tested before its
    // FileName is read on each poll.
    ASSERT_TRUE(WaitUntil([&] { return MainImageForm && MainImageForm->FileName.endsWith("pattern.tfc"); },
                          "the design window of pattern.tfc"));
    // The expected colours come from the fixture's own function at the same coordinates, so the
    // test holds no colour numbers that could drift from the fixture.
    EXPECT_EQ(DesignColour(100, 50), e2edesign::PatternColour(100, 50));
    EXPECT_EQ(DesignColour(20, 20), e2edesign::PatternColour(20, 20));
}

// Two saves of the same active design through the name box: one under a free name, one under the
// name of a file that the listing does not show. The files are read back after the window has
// gone, so the checks rest on the disk and not on the listing.
TEST_F(FileManager, TheActiveDesignSavedUnderATypedName) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const QString folder = DesignFolder(Scratch(""));
    // The hidden file holds the Squares fixture and not the Pattern that is being saved. Its 8
    // bits, read back at the end, are the mark that it is still there.
    ASSERT_TRUE(e2edesign::WriteFixture(TFixture::Squares, folder + "/.kept.tfc"));
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        EXPECT_FALSE(Listed(window).contains(".kept.tfc"));
        Click(Child<QToolButton>(window, "rztbSaveAs"));
        auto* name = Child<QLineEdit>(window, "Input");
        // The name is typed without an ending; the listing must then show it as copy.tfc.
        Type(name, "copy");
        KeyTo(name, Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return Listed(window).contains("copy.tfc"); }, "copy.tfc listed"));
        EXPECT_TRUE(Child<QToolButton>(window, "rztbRead")->isChecked()) << "Read follows a save";
        // A file the listing hides is still asked about before it is replaced.
        Messages().requests.clear();
        // The requests were emptied so that the count of 1 below belongs to this save alone. The
        // answer has to be queued before Return is pressed, because the question comes up while
        // that key is handled.
        Messages().answers = {platform::mrCancel};
        Click(Child<QToolButton>(window, "rztbSaveAs"));
        // Emptied first, so that ".kept" is the whole name whatever the first save left in the
        // box.
        name->clear();
        Type(name, ".kept");
        KeyTo(name, Qt::Key_Return);
        EXPECT_EQ(Messages().requests.size(), 1u) << "saving over a hidden file did not ask";
        KeyTo(window, Qt::Key_Escape);
    });
    EXPECT_EQ(ReadDesign(folder + "/.kept.tfc").bits, 8) << "the hidden file was replaced after Cancel";
    const e2edesign::TDesignPixels saved = ReadDesign(folder + "/copy.tfc");
    // An ASSERT, because a file that could not be read would have no pixel at 100, 50 for the next
    // line to compare.
    ASSERT_EQ(saved.width, 320);
    EXPECT_EQ(saved.Colour(100, 50), e2edesign::PatternColour(100, 50));
}

// A picture file merged into an open design: Merge is pressed, the file double-clicked, the
// floating picture placed with a click and the result saved and read back. The swatch is one flat
// blue, so a single pixel tells whether it was put down.
TEST_F(FileManager, ADesignMergedIntoTheActiveOneAsItsFloatingImage) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const QString folder = DesignFolder(Scratch(""));
    QImage swatch(20, 12, QImage::Format_RGB32);
    swatch.fill(QColor(0, 0, 255));
    ASSERT_TRUE(swatch.save(folder + "/swatch.png"));
    InFolder(folder, "*.png", [&](TFileManagerForm* window) {
        Click(Child<QToolButton>(window, "rztbMerge"));
        DoubleClickRow(window, "swatch.png");
    });
    // The mouse steps below are meant for the floating picture, so they must wait until its tool,
    // number 24, is the current one; sent earlier they would reach the tool before it.
    ASSERT_TRUE(WaitForTool(24)) << "the picture did not float over the design";
    Move(150, 100);
    ClickAt(150, 100);
    // The picture is still selected after the click. The selection is let go before the save, so
    // that the file holds the picture as a settled part of the design.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("merged.tfc"));
    const auto saved = ReadDesign(Scratch("merged.tfc"));
    EXPECT_EQ(saved.Colour(150, 100), 0x0000FFu);
    // The swatch is 12 pixels high, so wherever it hangs on the pointer it covers rows between 89
    // and 111 after a click at y = 100. Row 130 lies outside it and must still show the pattern.
    EXPECT_EQ(saved.Colour(150, 130), e2edesign::PatternColour(150, 130));
}

// The same file is deleted twice in the window, first answered with Cancel and then with OK. The
// folder lies under Home because the search for the trashed file below starts there.
TEST_F(FileManager, ADesignDeletedToTheTrashAfterTheQuestion) {
    Start();
    const QString folder = DesignFolder(Home());
    // The answers are used up in order: Cancel meets the first double-click, OK the second.
    // Swapping them would send the file away before the check that it was kept.
    Messages().answers = {platform::mrCancel, platform::mrOk};
    InFolder(folder, "*.tex", [&](TFileManagerForm* window) {
        Click(Child<QToolButton>(window, "rztbDelete"));
        DoubleClickRow(window, "squares.tex");  // Cancel: kept
        EXPECT_TRUE(QFileInfo::exists(folder + "/squares.tex"));
        // Delete is pressed again before the second try, so the test does not depend on whether
        // the mode outlives a cancelled question.
        Click(Child<QToolButton>(window, "rztbDelete"));
        DoubleClickRow(window, "squares.tex");  // OK: to the trash
        ASSERT_TRUE(WaitUntil([&] { return Listed(window).isEmpty(); }, "the listing without the design"));
        KeyTo(window, Qt::Key_Escape);
    });
    EXPECT_FALSE(QFileInfo::exists(folder + "/squares.tex"));
    QStringList trashed;
    // The pattern's trailing star also finds a trashed file that was given a suffix, and
    // QDir::Hidden lets the walk enter dot folders such as .local. The star matches the trash's
    // information file as well, which is why the loop keeps paths under /Trash/files/ alone.
    QDirIterator it(Home(), {"squares.tex*"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (const QString path = it.next(); path.contains("/Trash/files/")) trashed << path;
    // An ASSERT, since first() below must not be called on an empty list. Reading the trashed file
    // as a design then shows that it was moved whole.
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_EQ(ReadDesign(trashed.first()).width, 320);
}

// Three steps over two folders: two files copied and pasted where one name is taken, then the
// pasted file cut and pasted into the folder it already lies in. Each paste is followed by a wait
// on the window's own state, because the next pop-up must not be opened while the work is still
// going on.
TEST_F(FileManager, DesignsCopiedAndMovedThroughTheFilePopup) {
    Start();
    const QString folder = DesignFolder(Scratch(""));
    const QString other = Scratch("other");
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(e2edesign::WriteFixture(TFixture::Squares, other + "/Another.tfc"));  // a name taken there
    // A file of the user's named like a half-made copy: the paste must not take it.
    ASSERT_TRUE(testsupport::WriteAll(other + "/pattern.tfc.part", "mine"));
    // One answer is enough: the question about Another.tfc takes it. The cut at the end meets a
    // report, which is looked for in the requests afterwards.
    Messages().answers = {platform::mrCancel};
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        auto* list = Child<QListView>(window, "ListView");
        const auto popupOn = [&](const QString& name, const QStringList& entry) {
            // A pop-up that is still open would take the next context click itself, so the one
            // before must be gone first.
            ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); }, "the last pop-up gone"));
            const QModelIndex index = window->Items->findItems(name).first()->index();
            // The row is added to the selection and the other rows stay as they are. That is why
            // Copy after selectAll takes both files, while Cut after clearSelection takes
            // pattern.tfc alone.
            list->selectionModel()->select(index, QItemSelectionModel::Select);
            // The view lays its rows out some time after the listing changes. Until the row's
            // centre leads back to the same index, a click there could land on another row or on
            // none.
            ASSERT_TRUE(WaitUntil([&] { return list->indexAt(list->visualRect(index).center()) == index; },
                                  "the row laid out"));
            ContextClick(list->viewport(), list->visualRect(index).center());
            ChooseFromPopup(entry);

        };
        list->selectAll();
        popupOn("pattern.tfc", {"Copy1"});
        ASSERT_TRUE(WaitUntil([&] { return window->ClipboardList.size() == 2; }, "both files copied"));
        Browse(window, other, "*.tfc");
        ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); }, "the last pop-up gone"));
        // A point 2 pixels inside the bottom left corner lies away from the two rows, so the
        // pop-up is asked for on empty ground and not on a file.
        ContextClick(list->viewport(), QPoint(2, list->viewport()->height() - 2));
        ChooseFromPopup({"Paste1"});  // Another.tfc exists: asked, Cancel keeps it
        // Another.tfc was in this folder before the paste, so a second row means that pattern.tfc
        // has arrived. The .part file does not count, as the *.tfc filter leaves it out.
        ASSERT_TRUE(WaitUntil([&] { return Listed(window).size() == 2; }, "the copy listed"));
        EXPECT_EQ(Listed(window), QStringList({"Another.tfc", "pattern.tfc"}));
        list->clearSelection();
        popupOn("pattern.tfc", {"Cut1"});
        ASSERT_TRUE(WaitUntil([&] { return window->CutMode; }, "the file cut"));
        // The cut replaces the two copied paths with one, and the path now points into the second
        // folder: source and target of the coming paste are the same file.
        EXPECT_EQ(window->ClipboardList, QStringList{other + "/pattern.tfc"});
        ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); }, "the last pop-up gone"));
        ContextClick(list->viewport(), QPoint(2, list->viewport()->height() - 2));
        ChooseFromPopup({"Paste1"});  // onto itself: reported, nothing lost
        // The emptied clipboard list is the sign that the move has ended; a listing that does not
        // change could not tell that.
        ASSERT_TRUE(WaitUntil([&] { return window->ClipboardList.isEmpty(); }, "the paste done"));
        KeyTo(window, Qt::Key_Escape);
    });
    EXPECT_EQ(ReadDesign(other + "/Another.tfc").bits, 8) << "the file the user kept was replaced";
    EXPECT_EQ(ReadDesign(other + "/pattern.tfc").Colour(100, 50), e2edesign::PatternColour(100, 50));
    EXPECT_TRUE(QFileInfo::exists(other + "/pattern.tfc")) << "a move onto itself lost the file";
    EXPECT_TRUE(QFileInfo::exists(folder + "/pattern.tfc"));
    EXPECT_EQ(testsupport::ReadAll(other + "/pattern.tfc.part"), "mine") << "the paste removed a file of the user's";
    // The size is asserted first because the lines below read the first and the last request. The
    // first is the question about the taken name, the last the report of the move onto itself.
    ASSERT_GE(Messages().requests.size(), 2u);
    EXPECT_TRUE(Messages().requests[0].text.contains("Another.tfc exists already"));
    EXPECT_TRUE(Messages().requests.back().text.contains("onto itself"));
}

// A paste of several files shows its progress with Cancel; cancelled, the
// files before stay copied and the rest are not.
TEST_F(FileManager, APasteOfSeveralFilesCanBeCancelledOnItsProgressPanel) {
    // The Cancel button can be reached only while the paste is running, so a timer looks for the
    // progress panel and clicks it from within the event loop. How many files get through depends
    // on the moment of the click, and the checks at the end allow for that.
    Start();
    const QString folder = Scratch("many");
    const QString other = Scratch("other");
    ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(other));
    const QStringList names{"p1.tfc", "p2.tfc", "p3.tfc", "p4.tfc", "p5.tfc"};
    for (const QString& name : names) ASSERT_TRUE(e2edesign::WriteFixture(TFixture::Pattern, folder + "/" + name));
    bool panelSeen = false;
    QTimer watcher;
    // An interval of 0 lets the timer fire on each pass of the event loop, so a panel that is up
    // for a short time is still seen.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("FileProgress") && w->isVisible() && !panelSeen) {
                // Set before the click, because handling the click may run the event loop again; a
                // timer shot in between would otherwise press the button a second time.
                panelSeen = true;
                Click(w->findChild<QPushButton*>());
            }
    });
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        auto* list = Child<QListView>(window, "ListView");
        list->selectAll();
        const QModelIndex first = window->Items->findItems("p1.tfc").first()->index();
        ASSERT_TRUE(WaitUntil([&] { return list->indexAt(list->visualRect(first).center()) == first; },
                              "the row laid out"));
        ContextClick(list->viewport(), list->visualRect(first).center());
        ChooseFromPopup({"Copy1"});
        ASSERT_TRUE(WaitUntil([&] { return window->ClipboardList.size() == 5; }, "the files copied"));
        Browse(window, other, "*.tfc");
        ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); }, "the last pop-up gone"));
        // Started just before the paste and stopped once the clipboard list is empty, so the
        // watcher runs for the paste alone.
        watcher.start();
        ContextClick(list->viewport(), QPoint(2, list->viewport()->height() - 2));
        ChooseFromPopup({"Paste1"});
        ASSERT_TRUE(WaitUntil([&] { return window->ClipboardList.isEmpty(); }, "the paste done"));
        watcher.stop();
        KeyTo(window, Qt::Key_Escape);
    });
    EXPECT_TRUE(panelSeen);
    const QStringList copied = QDir(other).entryList({"*.tfc"}, QDir::Files, QDir::Name);
    EXPECT_LT(copied.size(), names.size()) << "Cancel stopped nothing";
    // The copied files must be the front part of the list: with two copied, p1.tfc and p2.tfc are
    // expected. A cancel before the first file gives an empty list on both sides.
    EXPECT_EQ(copied, names.mid(0, copied.size())) << "the files before the cancel, in order";
    // The colour is read from each copied file, so one that the cancel cut off halfway would show
    // here.
    for (const QString& name : copied) EXPECT_EQ(ReadDesign(other + "/" + name).Colour(100, 50), e2edesign::PatternColour(100, 50));
    EXPECT_EQ(QDir(folder).entryList({"*.tfc"}, QDir::Files).size(), names.size()) << "a copy keeps its sources";
}

// The report view is chosen from the view menu, sorted by clicks on its size column and used to
// fill the preview. The window is then opened a second time, to see that the view and the folder
// were kept.
TEST_F(FileManager, TheReportViewSortsByColumnAndPreviewsTheChosenFile) {
    Start();
    const QString folder = DesignFolder(Scratch(""));
    QFile small(folder + "/tiny.tfc");  // the smallest file, and no design
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write("x");
    small.close();
    InFileManager([&](TFileManagerForm* window) {
        WithPopup([&] { Click(Child<QToolButton>(window, "rztbView")); }, {"miReportView"});
        ASSERT_EQ(window->ViewType, TFileManagerForm::vtReport);
        Browse(window, folder, "*.tfc");
        EXPECT_EQ(Listed(window), QStringList({"Another.tfc", "pattern.tfc", "tiny.tfc"}));
        auto* report = Child<QTreeView>(window, "ReportView");
        QHeaderView* header = report->header();
        // Ten pixels into column 1 keeps the click off the line between two columns, where the
        // header would take it as the start of a resize and not as a sort.
        const QPoint sizeHeader(header->sectionViewportPosition(1) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, sizeHeader);
        EXPECT_EQ(Listed(window).first(), "tiny.tfc") << "the first size click puts the smallest first";
        // The second click on the same column turns the order round, so the one-byte file moves
        // from the first row to the last.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, sizeHeader);
        EXPECT_EQ(Listed(window).last(), "tiny.tfc");
        WithPopup([&] { Click(Child<QToolButton>(window, "rztbView")); }, {"miPreview"});
        ASSERT_TRUE(window->PreviewBox->isVisible());
        const QModelIndex row = window->Items->findItems("pattern.tfc").first()->index();
        QTest::mouseClick(report->viewport(), Qt::LeftButton, Qt::NoModifier, report->visualRect(row).center());
        ASSERT_TRUE(WaitUntil(
            [&] {
                // The label has no pixmap until the picture is ready, so a null one means wait on.
                // After that a middle pixel that is not white tells a drawn design from a blank
                // sheet.
                const QPixmap shown = window->PreviewImage->pixmap();
                if (shown.isNull()) return false;
                const QImage picture = shown.toImage();
                return picture.pixelColor(picture.width() / 2, picture.height() / 2) != QColor(Qt::white);
            },
            "the chosen design's picture in the preview"));
        KeyTo(window, Qt::Key_Escape);
    });
    // The view is kept for the next opening.
    InFileManager([&](TFileManagerForm* window) {
        EXPECT_EQ(window->ViewType, TFileManagerForm::vtReport);
        // The folder is compared in its cleaned form, since CurrentDir holds no doubled or
        // trailing slashes that the scratch path might carry.
        EXPECT_TRUE(WaitUntil([&] { return window->CurrentDir == QDir::cleanPath(folder); },
                              "the last folder listed again"));
        KeyTo(window, Qt::Key_Escape);
    });
}

// The name box in Read finds the next file holding the typed text, and says
// so when there is none; the search button lists only such files.
TEST_F(FileManager, TheNameBoxFindsFilesAndSaysWhenThereIsNone) {
    // Three files join the two that the folder starts with, Another.tfc and pattern.tfc. Two of
    // the five hold "rose", in different case and at different places in the name.
    Start();
    const QString folder = DesignFolder(Scratch(""));
    for (const char* name : {"Red_ROSE.tfc", "rose-2.tfc", "tulip.tfc"})
        ASSERT_TRUE(e2edesign::WriteFixture(TFixture::Pattern, folder + "/" + name));
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        auto* name = Child<QLineEdit>(window, "Input");
        // Gives the name of the selected file, or an empty string unless exactly one is selected.
        // A selected row can yield a cell for each column, so the cells outside column 0 are
        // passed over.
        const auto selected = [&] {
            QStringList names;
            for (const QModelIndex& cell : Child<QListView>(window, "ListView")->selectionModel()->selectedIndexes())
                if (cell.column() == 0) names << cell.data().toString();
            return names.size() == 1 ? names.first() : QString();
        };
        Type(name, "rose");
        KeyTo(name, Qt::Key_Return);
        // "rose" is found inside Red_ROSE.tfc, so neither case nor place matters. That file comes
        // before rose-2.tfc because a capital R sorts ahead of a small r in code-unit order.
        EXPECT_EQ(selected(), "Red_ROSE.tfc");
        // The panel shows the place of the found file among the hits and their number: first of
        // two here, and 2/2 after F3.
        EXPECT_EQ(window->StatusPanels[1]->text(), "1/2");
        KeyTo(Child<QListView>(window, "ListView"), Qt::Key_F3);  // find next
        EXPECT_EQ(selected(), "rose-2.tfc");
        EXPECT_EQ(window->StatusPanels[1]->text(), "2/2");
        name->clear();
        Type(name, "zzz");
        KeyTo(name, Qt::Key_Return);
        ASSERT_FALSE(Messages().requests.empty());
        EXPECT_EQ(Messages().requests.back().text, "Nothing of that name was found.");
        // The search button: only the files holding the text are listed.
        name->clear();
        Type(name, "ROSE");
        Click(Child<QToolButton>(window, "SearchSpeedBtn"));
        EXPECT_EQ(Listed(window), QStringList({"Red_ROSE.tfc", "rose-2.tfc"}));
        // The button works as a switch: the second press drops the search and all five files are
        // listed again, though the text is still in the box.
        Click(Child<QToolButton>(window, "SearchSpeedBtn"));
        EXPECT_EQ(Listed(window).size(), 5);
        KeyTo(window, Qt::Key_Escape);
    });
}

// Rename: the new name typed, then the file double-clicked; a name that is
// taken is refused with a warning and nothing is renamed.
TEST_F(FileManager, ADesignRenamedByTypedNameAndDoubleClick) {
    // The order is name first, file second: Rename is pressed, the new name typed without its
    // ending, and the double-click names the file it is for.
    Start();
    const QString folder = DesignFolder(Scratch(""));
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        auto* name = Child<QLineEdit>(window, "Input");
        Click(Child<QToolButton>(window, "rztbRename"));
        Type(name, "renamed");
        DoubleClickRow(window, "pattern.tfc");
        ASSERT_TRUE(WaitUntil([&] { return Listed(window).contains("renamed.tfc"); }, "the new name listed"));
        EXPECT_FALSE(Listed(window).contains("pattern.tfc"));
        EXPECT_TRUE(Child<QToolButton>(window, "rztbRead")->isChecked()) << "Read follows a rename";
        // Read has come back after the first rename, so the mode must be chosen again. Without
        // this the double-click below would open the file.
        Click(Child<QToolButton>(window, "rztbRename"));
        name->clear();
        Type(name, "Another");
        DoubleClickRow(window, "renamed.tfc");
        KeyTo(window, Qt::Key_Escape);
    });
    EXPECT_TRUE(QFileInfo::exists(folder + "/renamed.tfc"));
    EXPECT_EQ(ReadDesign(folder + "/Another.tfc").Colour(100, 50), e2edesign::PatternColour(100, 50));
    ASSERT_FALSE(Messages().requests.empty()) << "the taken name was not refused with a word";
    // The refusal has to come as a warning; the checks above show that both files still lie under
    // the names they had.
    EXPECT_EQ(Messages().requests.back().type, platform::mtWarning);
}

// The colour in the middle of a row's large icon.
QColor IconMiddle(TFileManagerForm* window, const QString& name) {
    const QList<QStandardItem*> found = window->Items->findItems(name);
    // An invalid QColor stands for a row that is not listed or has no picture yet. It equals no
    // real colour, so a wait for a given colour simply goes on.
    if (found.isEmpty()) return QColor();
    const QImage icon = found.first()->icon().pixmap(128, 128).toImage();
    // The middle is taken from the size of the image itself, as a QIcon may hand out a pixmap
    // smaller than the 128 pixels asked for.
    return icon.isNull() ? QColor() : icon.pixelColor(icon.width() / 2, icon.height() / 2);
}

// Two sources of large icons in one visit: the picture stored inside a design, and a thumbnail
// made from a plain picture file, which also leaves an entry in the cache folder.
TEST_F(FileManager, LargeIconsShowTheStoredPicturesAndTheVersion) {
    Start();
    const QString folder = DesignFolder(Scratch(""));
    QImage swatch(300, 200, QImage::Format_RGB32);
    swatch.fill(QColor(0, 160, 0));
    ASSERT_TRUE(swatch.save(folder + "/swatch.png"));
    InFileManager([&](TFileManagerForm* window) {
        ASSERT_EQ(window->ViewType, TFileManagerForm::vtLarge);
        Browse(window, folder, "*.tfc");
        // The design's stored picture, not the blank one.
        ASSERT_TRUE(WaitUntil([&] { return IconMiddle(window, "pattern.tfc") != QColor(Qt::white); },
                              "the design's picture shown"));
        auto* list = Child<QListView>(window, "ListView");
        const QPoint at = list->visualRect(window->Items->findItems("pattern.tfc").first()->index()).center();
        // A move with no button held is what brings up the version hint; a click would act on the
        // file as well.
        MouseOn(list->viewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(WaitUntil([&] { return window->StatusPanels[3]->text().startsWith(" Version "); },
                              "the version hint of the design"));
        // A picture from the worker pool, and its entry in the shared cache.
        auto* filter = Child<QComboBox>(window, "FilterComboBox");
        const int png = filter->findData("*.png");
        // Setting the index in code does not send activated, which Qt keeps for a choice made by
        // the user. The signal is therefore sent by hand, so that the form acts on the new filter.
        filter->setCurrentIndex(png);
        emit filter->activated(png);
        ASSERT_TRUE(WaitUntil([&] { return IconMiddle(window, "swatch.png") == QColor(0, 160, 0); },
                              "the picture's thumbnail shown"));
        EXPECT_TRUE(QFileInfo::exists(ThumbnailCachePath(folder + "/swatch.png")));
        KeyTo(window, Qt::Key_Escape);
    });
}

// Closing the window keeps the shared cache within its bound: the entry
// written longest ago goes, the one this visit made stays.
TEST_F(FileManager, ClosingTheWindowTrimsTheThumbnailCacheOldestFirst) {
    Start();
    const QString folder = DesignFolder(Scratch(""));
    QImage swatch(300, 200, QImage::Format_RGB32);
    swatch.fill(QColor(0, 0, 160));
    ASSERT_TRUE(swatch.save(folder + "/swatch.png"));
    ASSERT_TRUE(QDir().mkpath(ThumbnailCacheFolder()));
    const QString stale = ThumbnailCacheFolder() + "/0123456789abcdef0123456789abcdef.png";
    {
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The stale file is as large as the bound set below, 20000 bytes. Alone it just fits; with
        // the new thumbnail added the total is above the bound, so one entry has to go.
        ASSERT_EQ(file.write(QByteArray(20000, 'x')), 20000);
        // A year older than the picture by the disk's clock, which the trim
        // reads, whatever day the process's clock says it is.
        ASSERT_TRUE(file.setFileTime(QFileInfo(folder + "/swatch.png").lastModified().addYears(-1),
                                     QFileDevice::FileModificationTime));
    }
    // The bound is handed out by reference and shared, so its value is kept and put back for the
    // tests that follow. An ASSERT that fails in the lambda leaves the lambda alone, so the line
    // that restores it is still reached.
    const std::uint64_t kept = TFileManagerForm::ThumbnailCacheBound();
    TFileManagerForm::ThumbnailCacheBound() = 20000;
    InFolder(folder, "*.png", [&](TFileManagerForm* window) {
        // The window may not be closed before the new entry exists, or the trim would find nothing
        // but the stale file, which is within the bound.
        ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(ThumbnailCachePath(folder + "/swatch.png")); },
                              "the picture's cache entry"));
        EXPECT_TRUE(QFileInfo::exists(stale)) << "nothing is trimmed while the window is open";
        KeyTo(window, Qt::Key_Escape);
    });
    TFileManagerForm::ThumbnailCacheBound() = kept;
    EXPECT_TRUE(WaitUntil([&] { return !QFileInfo::exists(stale); }, "the old entry trimmed"));
    EXPECT_TRUE(QFileInfo::exists(ThumbnailCachePath(folder + "/swatch.png")));
}

// A design with vector objects merged as the floating image: its objects
// travel with the picture (its top-left their origin) and are put down with it.
TEST_F(FileManager, TheObjectsOfAMergedDesignArePutDownWithItsPicture) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const QString folder = DesignFolder(Scratch(""));
    TVecDataList objects;
    // The object's first point lies at 4, 3 within the motif; the last two lines of the test count
    // on these numbers.
    objects.push_back(vectest::Path(ActiveDesign()->WindowNumber, 1, 4, 3));
    ASSERT_TRUE(WriteDesignWithObjects(folder + "/motif.tfc", objects, TFixture::Motif));
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        Click(Child<QToolButton>(window, "rztbMerge"));
        DoubleClickRow(window, "motif.tfc");
    });
    ASSERT_TRUE(WaitForTool(24)) << "the design did not float over the active one";
    // A reference to the live list, so the later size check sees what the click did. MergeActive
    // is true while the objects float and false once they are down.
    const TVecDataList& layer = ActiveDesign()->NVector->ObjectList;
    ASSERT_EQ(layer.size(), 1u);
    EXPECT_TRUE(ActiveDesign()->NVector->MergeActive);
    Move(150, 100);
    ClickAt(150, 100);
    EXPECT_FALSE(ActiveDesign()->NVector->MergeActive);
    ASSERT_EQ(layer.size(), 1u);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);  // the placed picture's selection let go
    SaveAs(Scratch("merged.tfc"));
    // The picture's top-left: the first magenta pixel of the saved design.
    const auto pixels = ReadDesign(Scratch("merged.tfc"));
    QPoint corner(-1, -1);
    // The scan goes row by row, so the first magenta pixel is the leftmost one of the topmost row.
    // The break ends the inner loop, and the test on corner.x() then ends the outer one.
    for (int y = 0; y < 240 && corner.x() < 0; ++y)
        for (int x = 0; x < 320; ++x)
            if (pixels.Colour(x, y) == 0xFF00FFu) {
                corner = QPoint(x, y);
                break;
            }
    ASSERT_GE(corner.x(), 0);
    const TVecDataList back = ReadSavedObjects(Scratch("merged.tfc"));
    ASSERT_EQ(back.size(), 1u);
    // The objects must move by the same offset as the picture: with its corner at 140, 90 the
    // point 4, 3 is expected at 144, 93.
    EXPECT_DOUBLE_EQ(back[0]->Points[0].x, 4 + corner.x());
    EXPECT_DOUBLE_EQ(back[0]->Points[0].y, 3 + corner.y());
}

// A save while the merged design still floats writes neither its picture
// nor its objects (leaving the tool takes both away), and the objects float
// on with it after the save: the file and the design agree once it ends.
TEST_F(FileManager, ASaveWhileAMergedDesignFloatsHoldsItsObjectsOut) {
    const QString path = Scratch("work/pattern.tfc");
    StartWith(TFixture::Pattern, "pattern.tfc");
    const QString folder = DesignFolder(Scratch(""));
    TVecDataList objects;
    objects.push_back(vectest::Path(ActiveDesign()->WindowNumber, 1, 4, 3));
    ASSERT_TRUE(WriteDesignWithObjects(folder + "/motif.tfc", objects, TFixture::Motif));
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        Click(Child<QToolButton>(window, "rztbMerge"));
        DoubleClickRow(window, "motif.tfc");
    });
    ASSERT_TRUE(WaitForTool(24)) << "the design did not float over the active one";
    TMainImageForm* w = ActiveDesign();
    // Moved but not clicked, so the design is still floating when the save comes.
    Move(150, 100);
    ASSERT_EQ(w->NVector->ObjectList.size(), 1u);
    // The old file is removed first; otherwise WaitForFile would be content with it, and the
    // checks would read a file from before the save.
    QFile::remove(path);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitForFile(path));
    EXPECT_EQ(ReadSavedObjects(path).size(), 0u) << "the save wrote the floating design's objects";
    EXPECT_EQ(w->NVector->ObjectList.size(), 1u) << "the save took the floating objects off the design";
    EXPECT_TRUE(w->NVector->MergeActive) << "the objects no longer float after the save";
    EXPECT_EQ(Palette().CurrentTool(), 24) << "the save ended the floating image";

    // Choosing another tool ends the floating without a click. The save wrote no objects, so the
    // two counts agree once the design has dropped the floating one too.
    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    EXPECT_EQ(ReadSavedObjects(path).size(), w->NVector->ObjectList.size()) << "the file and the design disagree";
}

// A vector file merged into the active design: its drawing floats from the
// origin in the vector tool, follows the mouse and is put down by a click as
// one undo step; a damaged vector file is told and adds nothing.
TEST_F(FileManager, AVectorFileMergedFloatsAndIsPutDownWithAClick) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    const QString folder = DesignFolder(Scratch(""));
    TVecDataList drawing;
    drawing.push_back(vectest::Path(ActiveDesign()->WindowNumber, 2, 150, 90));
    drawing.push_back(vectest::Path(ActiveDesign()->WindowNumber, 1, 40, 30));
    TVecFileSaving how;
    how.header.Number = 303;
    how.header.CanvasType = 5;
    how.header.Resolution = 100;
    how.header.Width = 320;
    how.header.Height = 240;
    TPalette palette;
    // The saving record holds pointers to the palette and the drawing, so both must live until
    // WriteVecFile has returned.
    how.palette = &palette;
    how.objects = &drawing;
    how.windowNumber = ActiveDesign()->WindowNumber;
    ASSERT_EQ(WriteVecFile(folder + "/drawing.vst", how), 0u);
    QFile whole(folder + "/drawing.vst");
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QFile damaged(folder + "/damaged.vst");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The damaged file is the good one without its last 9 bytes, so its beginning reads well and
    // the fault shows towards the end.
    damaged.write(whole.readAll().chopped(9));
    damaged.close();

    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbObjectEdit");
    const auto merge = [&](const QString& name) {
        InFolder(folder, "*.vst", [&](TFileManagerForm* window) {
            Click(Child<QToolButton>(window, "rztbMerge"));
            DoubleClickRow(window, name);
            // A merge that worked may already have closed the window, while one that was refused
            // can leave it open; Escape is sent in the second case.
            if (window->isVisible()) KeyTo(window, Qt::Key_Escape);
        });
    };
    const TVecDataList& objects = ActiveDesign()->NVector->ObjectList;
    // The damaged file goes first, while the design has no objects, so anything it added would
    // show in the list.
    merge("damaged.vst");
    EXPECT_TRUE(objects.empty());
    EXPECT_FALSE(ActiveDesign()->NVector->MergeActive);
    EXPECT_GE(Messages().requests.size(), 1u) << "the damaged file was not told";

    merge("drawing.vst");
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_TRUE(ActiveDesign()->NVector->MergeActive);
    // A copy, taken before the mouse moves: the expected places below are worked out from the box
    // as it was at the origin.
    const TVecRect box = VecDrawEngine()->MovingRect;
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    const double firstX = objects[0]->Points[0].x, firstY = objects[0]->Points[0].y;
    Move(200, 150);
    ClickAt(200, 150);
    EXPECT_FALSE(ActiveDesign()->NVector->MergeActive);
    // The drawing hangs on the pointer by its middle. As the box starts at 0, 0, half its right
    // and bottom edges give that middle: a box 110 by 60 would shift by 200 - 55 = 145 and 150 -
    // 30 = 120.
    const double dx = 200 - box.right / 2, dy = 150 - box.bottom / 2;
    EXPECT_DOUBLE_EQ(objects[0]->Points[0].x, firstX + dx);
    EXPECT_DOUBLE_EQ(objects[0]->Points[0].y, firstY + dy);
    // One undo step takes the merged drawing away; redo brings it back.
    form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    // Copied, because the undo below empties the list and a reference into it would no longer be
    // valid. The points are compared again after redo, save and reading back.
    const std::vector<tagDPOINT> placed = objects[1]->Points;
    ClickChild(form, "sbUndoRedo");
    ClickChild(form, "btUndo");
    EXPECT_TRUE(objects.empty()) << "the merge is one undo step";
    ClickChild(form, "btRedo");
    ASSERT_EQ(objects.size(), 2u);
    const QString saved = Scratch("work/merged.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadSavedObjects(saved);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1]->Points, placed);
}

} // namespace

namespace {

// F2 on a clicked file puts its name into the name box for a rename; the
// pop-up's Preference shows the file's facts until OK.
TEST_F(FileManager, F2StartsARenameAndPreferenceShowsTheFilesFacts) {
    Start();
    const QString folder = DesignFolder(Scratch(""));
    InFolder(folder, "*.tfc", [&](TFileManagerForm* window) {
        auto* list = Child<QListView>(window, "ListView");
        ClickRow(window, "pattern.tfc");
        // F2 goes to the list, and the focus must then be in the name box, so that the user can
        // type the new name straight away.
        KeyTo(list, Qt::Key_F2);
        auto* name = Child<QLineEdit>(window, "Input");
        EXPECT_EQ(name->text(), "pattern.tfc");
        EXPECT_TRUE(Child<QToolButton>(window, "rztbRename")->isChecked());
        EXPECT_EQ(window->focusWidget(), name);
        // setText replaces the whole text, ending included; the file must still be listed as
        // kept.tfc.
        name->setText("kept");
        KeyTo(name, Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return Listed(window).contains("kept.tfc"); }, "the new name listed"));

        // The row is looked up again under its new name, since the Preference action below acts on
        // the current file.
        list->setCurrentIndex(window->Items->findItems("kept.tfc").first()->index());
        QAction* preference = window->PopupMenuTexFile->findChild<QAction*>("Preference1");
        ASSERT_NE(preference, nullptr);
        // The action is triggered directly, without opening the pop-up, so no menu has to be
        // waited for or closed.
        preference->trigger();
        QWidget* box = window->FilePreferBox;
        ASSERT_TRUE(box && box->isVisible());
        EXPECT_EQ(Child<QLabel>(box, "FileNameLabel")->text(), "kept.tfc");
        EXPECT_EQ(Child<QLabel>(box, "LocationLabel")->text(), QDir::cleanPath(folder));
        const qint64 bytes = QFileInfo(folder + "/kept.tfc").size();
        // The size is expected with English digit grouping whatever the system's locale is: 76854
        // bytes would read "76,854 Bytes".
        EXPECT_EQ(Child<QLabel>(box, "SizeLabel")->text(),
                  QLocale(QLocale::English).toString(bytes) + " Bytes");
        EXPECT_FALSE(Child<QLabel>(box, "ChangeLabel")->text().isEmpty());
        Click(Child<QPushButton>(box, "ExitPreferButton"));
        EXPECT_FALSE(box->isVisible());
        KeyTo(window, Qt::Key_Escape);
    });
    EXPECT_TRUE(QFileInfo::exists(folder + "/kept.tfc"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/pattern.tfc"));
}

} // namespace
