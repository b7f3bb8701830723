// The "Style Combination" window from the palette's button: a style root of
// parts written by our own style writer is chosen with the root-folder
// dialog, Woman / Top / Jacket fills the three part grids, part cells open
// the detail panel where single files are chosen, a year and comment search
// narrows the silhouettes, Next hands the choice over, a working-folder copy
// puts the chosen files into another working folder; and the illustration
// browser's "Top Style Combination" drives the window from an illustration.
#include "Harness.h"
#include "app/MainForm.h"

#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"
#include "style/CombiForm.h"
#include "style/IllustBrowserForm.h"
#include "style/RootFolderDialog.h"
#include "style/core/CombiVocabulary.h"
#include "style/core/StyleFixtures.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/VecObjects.h"
#include "StyleGestures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

using e2estyle::Choose;
using e2estyle::PressCell;

// One row is one style file to write: the part folder it goes into and the header values it
// carries. The meaning of type depends on partKind, so the same number can stand for different
// parts. The tests below see silhouette types 13 and 16 as "Normal" and "Sleeveless", sleeve types
// 2 and 7 as "Set in" and "Puff", and collar type 3 as "Shirts".
struct TPart {
    const char* folder;
    const char* name;
    int partKind, type, year, seasons;
    // Text the comment search looks through. A search for "silk" has to find "Raw SILK blend", so
    // the capitals in that row are part of the test.
    const char* comment;
};

// Woman (2) / Jacket (2) parts of the working folder "work".
const TPart kParts[] = {
    {"Silhouette", "sil-a.sty", 2, 13, 2004, 1, ""},
    {"Silhouette", "sil-b.sty", 2, 13, 2010, 8, "Raw SILK blend"},
    {"Silhouette", "sil-c.sty", 2, 16, 2010, 8, ""},
    {"Sleeve", "slv-a.sty", 3, 2, 2004, 1, ""},
    {"Sleeve", "slv-b.sty", 3, 7, 2004, 1, ""},
    {"Collar", "col-a.sty", 4, 3, 2004, 1, ""},
};

// Fixture shared by the tests of the window. WriteParts sets the two paths the other helpers build
// on, and the helpers and tests reach the window through the global CombiForm, which may be null
// until the palette button has been pressed.
class StyleCombination : public e2e::TProgramTest {
protected:
    // Both are empty until WriteParts runs. root is the style root chosen in the dialog, and work
    // is one working folder directly below it, so PartPath gives a usable path only after
    // WriteParts.
    QString root, work;

    // Writes every row of kParts as a small style file under work/Woman/Jacket. The body uses
    // ASSERT_EQ, which returns from the function it stands in, so the function has to return void.
    void WriteParts() {
        root = Scratch(QStringLiteral("styles"));
        work = root + QStringLiteral("/work");
        // "second" is created without files. It gives the source list another entry to switch to,
        // and any part later found in it must have come from the copy.
        QDir().mkpath(root + QStringLiteral("/second"));
        for (const TPart& p : kParts) {
            const QString folder = work + QStringLiteral("/Woman/Jacket/") + QLatin1String(p.folder);
            QDir().mkpath(folder);
            stylefile::TStyleDocument style;
            // The first two numbers are the main item and the garment, 2 and 2 for a Woman's
            // Jacket. The part's type is not among these values, so it is set separately below.
            style.header = stylefix::Header({2, 2, p.partKind, p.year, p.seasons, p.comment});
            // The type goes into one header field picked by the part kind: 2 fills Silhouette, 3
            // fills Sleeve and anything else fills Collar. For slv-b.sty, kind 3 with type 7 sets
            // Sleeve to 7, which the second grid shows as "Puff".
            const auto t = std::uint8_t(p.type);
            (p.partKind == 2 ? style.header.Silhouette : p.partKind == 3 ? style.header.Sleeve : style.header.Collar) = t;
            // A single front path is enough content for a file. The preview check further down
            // counts on it when it expects exactly one front object.
            style.front.push_back(vectest::Path(0, 1, 10, 10));
            style.front.back()->PenWidth = 3;
            ASSERT_EQ(stylefile::WriteStyleFile(folder + QLatin1Char('/') + QLatin1String(p.name), style), 0u);
        }
    }
    // Repeats the folder layout of WriteParts, so a change to one needs the same change in the
    // other. It covers Jacket parts; the skirt test builds its own paths. Nothing checks that the
    // file exists.
    QString PartPath(const char* folder, const char* name) const {
        return work + QStringLiteral("/Woman/Jacket/") + QLatin1String(folder) + QLatin1Char('/') + QLatin1String(name);
    }
    // The answer to the next question asked (answers go by the number of the request).
    void AnswerNext(int answer) {
        auto& messages = Messages();
        // Resizing to the number of requests so far puts the pushed answer at the index of the
        // next request. With three requests made and one answer stored, the list grows to three
        // and the new answer lands at index 3, the fourth request. Surplus answers are cut off, so
        // a second call before any question replaces the first. Call it just before the action
        // that asks.
        messages.answers.resize(messages.requests.size());
        messages.answers.push_back(answer);
    }
    // The palette's button shows the window; the root-folder dialog chooses the style root.
    void OpenOnRoot() {
        // This has to come first: root is empty until the parts are written, and the dialog below
        // is told to select that folder.
        WriteParts();
        ClickPalette(QStringLiteral("sbCombination"));
        // The pointer is tested before the visibility because the window may not exist yet while
        // the wait is polling.
        ASSERT_TRUE(WaitUntil([] { return CombiForm && CombiForm->isVisible(); }, "the combination window"));
        const QString chosen = root;
        // WithModal takes two functions: the first presses the button that opens the dialog, the
        // second receives the dialog and works it, up to the press of its OK button.
        WithModal([] { Click(Find(CombiForm, QStringLiteral("sbChangeBaseDirectory"))); },
                  [chosen](QWidget* dialog) {
                      auto* chooser = qobject_cast<TBaseDirectoryDialog*>(dialog);
                      // Inside the lambda a failed ASSERT leaves the lambda and not OpenOnRoot.
                      // The comparison of RootPath after the dialog is what stops the helper when
                      // the root was not taken over.
                      ASSERT_TRUE(chooser);
                      chooser->SelectInTree(chosen);
                      Click(Find(dialog, QStringLiteral("spdbtnOK")));
                  });
        ASSERT_EQ(CombiForm->RootPath, root);
        // "second" is chosen before "work" so that both choices are real changes of folder. Had
        // "work" been current already, choosing it alone would not show that StylePath follows the
        // list.
        Choose(CombiForm->comboSource, QStringLiteral("second"));
        EXPECT_EQ(CombiForm->StylePath, root + QStringLiteral("/second"));
        Choose(CombiForm->comboSource, QStringLiteral("work"));
        EXPECT_EQ(CombiForm->StylePath, work);
        // A new TIniFile reads back what the window stored. The default is an empty string, so a
        // missing entry fails the comparison. The entry holds the folder's name below the root,
        // not its full path.
        EXPECT_EQ(platform::TIniFile(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")))
                      .ReadString(QStringLiteral("Combination"), QStringLiteral("Directory"), QString()),
                  QStringLiteral("work"));
    }
    // The three lists are worked from left to right because the later ones depend on the earlier:
    // the skirt test finds just two garments in the last list once "Bottom" is chosen.
    void ChooseJacket() {
        Choose(CombiForm->combobxMainItem, QStringLiteral("Woman"));
        Choose(CombiForm->combobxUpperLower, QStringLiteral("Top"));
        Choose(CombiForm->combobxItem, QStringLiteral("Jacket"));
    }
    // The grid number counts from 1 while GridInfos counts from 0, so Captions(2) reads
    // GridInfos[1]; passing 0 would wrap to a huge index. The captions come from the window's cell
    // data and not from the drawn table.
    static QStringList Captions(int grid) {
        QStringList captions;
        for (const combi::TStyleCell& cell : CombiForm->GridInfos[std::size_t(grid - 1)]) captions << cell.caption;
        return captions;
    }
};

// One long session in which each step starts from the choice the previous one left. Moving or
// removing a step changes the counts and file lists expected after it.
TEST_F(StyleCombination, PartsChosenInTheGridsAndSearchedAreHandedOnAndCopied) {
    Start();
    OpenOnRoot();
    ChooseJacket();
    // Three silhouette files give two cells, because a cell stands for a type and not for a file:
    // sil-a and sil-b share type 13, and sil-c has type 16.
    EXPECT_EQ(Captions(1), QStringList({"Normal", "Sleeveless"}));
    EXPECT_EQ(Captions(2), QStringList({"Set in", "Puff"}));
    EXPECT_EQ(Captions(3), QStringList({"Shirts"}));
    // The window wrote the part names into the one vector engine at start.
    ASSERT_TRUE(VecDrawEngine());
    EXPECT_EQ(VecDrawEngine()->CombiNames[2][65], QStringLiteral("Scoop"));
    EXPECT_EQ(VecDrawEngine()->CombiNameCounts[0], 101);
    EXPECT_EQ(combi::PartFolder(CombiFolders, combi::cpTopSleeve), work + "/Woman/Jacket/Sleeve");
    // The splitter's hot spot gives the search groups' room to the grids and back.
    Click(CombiForm->rzsplitterCombination);
    EXPECT_FALSE(CombiForm->SearchGroups[0].box->isVisible());
    // They widen only into room clear of the program's other windows.
    EXPECT_GE(CombiForm->PartGrids[2]->minimumWidth(), 459);
    // The width gained depends on the free room on the screen, so a range is checked. Its lower
    // end, 459, is the width the first grid has again once the search groups are back.
    EXPECT_LE(CombiForm->PartGrids[2]->minimumWidth(), 641);
    // The window itself, the main window and hidden windows are left out; overlapping any other
    // visible top-level window fails the check.
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == CombiForm || other == static_cast<QWidget*>(&Form()) || !other->isVisible()) continue;
        EXPECT_FALSE(CombiForm->frameGeometry().intersects(other->frameGeometry())) << qPrintable(other->objectName());
    }
    Click(CombiForm->rzsplitterCombination);
    EXPECT_TRUE(CombiForm->SearchGroups[2].box->isVisible());
    EXPECT_EQ(CombiForm->PartGrids[0]->minimumWidth(), 459);

    // The Puff sleeve: its one file chosen in the detail panel.
    PressCell(CombiForm->PartGrids[1], 0, 1);
    ASSERT_TRUE(WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel"));
    Shot(CombiForm, QStringLiteral("combination-detail"));
    EXPECT_FALSE(CombiForm->spdbtnNext->isEnabled());
    // StyInfos lists the files behind the pressed cell. Column 1 of the sleeve grid is "Puff",
    // with slv-b.sty as its one file.
    ASSERT_EQ(CombiForm->StyInfos.size(), 1u);
    PressCell(CombiForm->StringGrid4, 0, 0);
    // Return accepts the panel's choice and closes it, and the cell's caption then gains
    // chosen/listed numbers, here 1/1.
    KeyTo(CombiForm->StringGrid4, Qt::Key_Return);
    EXPECT_FALSE(CombiForm->StringGrid4->isVisible());
    EXPECT_EQ(Captions(2)[1], QStringLiteral("Puff 1/1"));
    // Escape puts back what the panel opened with.
    PressCell(CombiForm->PartGrids[1], 0, 0);
    ASSERT_TRUE(WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel"));
    PressCell(CombiForm->StringGrid4, 0, 0);
    // A press in the panel counts at once, before it is confirmed: slv-b from the last visit plus
    // the slv-a just pressed makes two. Escape therefore has to restore the earlier choice, not
    // merely close the panel.
    EXPECT_EQ(CombiForm->Choice.Chosen().size(), 2u);
    KeyTo(CombiForm->StringGrid4, Qt::Key_Escape);
    EXPECT_FALSE(CombiForm->StringGrid4->isVisible());
    EXPECT_EQ(Captions(2), QStringList({"Set in", "Puff 1/1"}));
    EXPECT_EQ(CombiForm->Choice.ChosenFiles(), QStringList{PartPath("Sleeve", "slv-b.sty")});

    // Both Normal silhouettes; then a search for 2008 on with "silk" leaves one and drops the choice.
    PressCell(CombiForm->PartGrids[0], 0, 0);
    ASSERT_TRUE(WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel"));
    ASSERT_EQ(CombiForm->StyInfos.size(), 2u);
    PressCell(CombiForm->StringGrid4, 0, 0);
    PressCell(CombiForm->StringGrid4, 0, 1);
    Click(CombiForm->sbOK);
    EXPECT_EQ(Captions(1)[0], QStringLiteral("Normal 2/2"));
    // Two silhouettes and the Puff sleeve accepted earlier.
    EXPECT_EQ(CombiForm->Choice.Chosen().size(), 3u);
    auto& search = CombiForm->SearchGroups[0];
    // Setting the texts fills in the conditions; the press on the group's search button applies
    // them. sil-a (2004) fails the year, sil-c (2010) passes it but has an empty comment, and
    // sil-b (2010, "Raw SILK blend") meets both.
    search.yearFrom->setEditText(QStringLiteral("2008"));
    search.comment->setEditText(QStringLiteral("silk"));
    Click(search.search);
    EXPECT_EQ(CombiForm->SearchConds[0].YearFrom, 2008);
    // The caption carries no numbers because the search dropped every silhouette choice, including
    // sil-b, which still matches. The sleeve choice in the other grid stays, as the check of
    // ChosenFiles shows.
    EXPECT_EQ(Captions(1), QStringList({"Normal"}));
    EXPECT_EQ(CombiForm->GridInfos[0][0].path, PartPath("Silhouette", "sil-b.sty"));
    EXPECT_EQ(CombiForm->Choice.ChosenFiles(), QStringList{PartPath("Sleeve", "slv-b.sty")});
    // MatchFixedString ignores case unless case sensitivity is asked for, so the searched word is
    // found in the comment list in either spelling. A missing entry would give -1.
    EXPECT_GE(search.comment->findText(QStringLiteral("SILK"), Qt::MatchFixedString), 0);

    // A right press shows a listed file's information and drawings.
    PressCell(CombiForm->PartGrids[0], 0, 0);
    ASSERT_TRUE(WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel"));
    // The search narrows the detail panel as well: "Normal" listed two files before and now lists
    // one.
    ASSERT_EQ(CombiForm->StyInfos.size(), 1u);
    PressCell(CombiForm->StringGrid4, 0, 0, Qt::RightButton);
    EXPECT_TRUE(CombiForm->PreviewShown());
    EXPECT_EQ(CombiForm->lbSTYComment->text(), QStringLiteral("Raw SILK blend"));
    EXPECT_EQ(CombiForm->lbItems->text(), QStringLiteral("Normal"));
    EXPECT_EQ(CombiForm->lbSTYSeason->text(), QStringLiteral(" Winter "));
    EXPECT_EQ(CombiForm->PreviewFront.size(), 1u);
    Shot(CombiForm, QStringLiteral("combination-preview"));
    // Closing is refused while the preview is up.
    CombiForm->close();
    EXPECT_TRUE(CombiForm->isVisible());
    Click(Find(CombiForm, QStringLiteral("SpeedButton1")));
    EXPECT_FALSE(CombiForm->PreviewShown());
    // The search dropped sil-b, so it is chosen again here. The copy and the hand-over below both
    // expect it beside the sleeve.
    PressCell(CombiForm->StringGrid4, 0, 0);
    Click(CombiForm->sbOK);
    Shot(CombiForm, QStringLiteral("combination-grids"));

    // A copy into the working folder "second" through the folder dialog.
    ASSERT_TRUE(CombiForm->sbCopyFiles->isEnabled());
    WithModal([] { Click(CombiForm->sbCopyFiles); },
              [](QWidget* dialog) {
                  auto* target = qobject_cast<QComboBox*>(Find(dialog, QStringLiteral("comboDestination")));
                  ASSERT_TRUE(target);
                  target->setCurrentIndex(target->findText(QStringLiteral("second")));
                  Click(Find(dialog, QStringLiteral("spdbtnOK")));
              });
    // The copy keeps each file's place below the working folder, so
    // work/Woman/Jacket/Sleeve/slv-b.sty appears under second/Woman/Jacket/Sleeve.
    for (const char* file : {"Sleeve/slv-b.sty", "Silhouette/sil-b.sty"})
        EXPECT_TRUE(QFileInfo::exists(root + "/second/Woman/Jacket/" + file)) << file;
    EXPECT_TRUE(QFileInfo::exists(PartPath("Sleeve", "slv-b.sty"))) << "a copy keeps the source";

    // Next hides the window and hands the choice over.
    combi::TCombiSelection handed;
    int calls = 0;
    // The selection is taken inside the callback, at the moment Next is pressed. The callback
    // holds references to the local variables handed and calls.
    CombiForm->Choice.NextRequested = [&] { handed = CombiForm->Selection(), ++calls; };
    Click(CombiForm->spdbtnNext);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(CombiForm->isVisible());
    EXPECT_EQ(handed.category, 2);
    EXPECT_EQ(handed.kind, 2);
    EXPECT_TRUE(handed.top);
    EXPECT_EQ(handed.files[combi::cpTopSilhouette], QStringList{PartPath("Silhouette", "sil-b.sty")});
    EXPECT_EQ(handed.files[combi::cpTopSleeve], QStringList{PartPath("Sleeve", "slv-b.sty")});
    EXPECT_TRUE(handed.files[combi::cpTopCollar].isEmpty());
    // partTypes is indexed by part and its bits by type: bit 13 of entry 0 is the "Normal"
    // silhouette.
    EXPECT_TRUE(handed.partTypes[0].test(13));
    // Taken out again because the callback refers to locals of this test, which must not be
    // reached once the test has returned.
    CombiForm->Choice.NextRequested = nullptr;
}

TEST_F(StyleCombination, TheBrowsersTopCombinationPicksTheIllustrationsPartTypes) {
    Start();
    OpenOnRoot();
    // The root and working folder are set by now. With the window hidden, the later wait for it to
    // be visible shows that the browser brought it up.
    CombiForm->hide();
    // An illustration of a Woman's Jacket whose parts are Normal, Puff and Shirts.
    stylefile::TIllustDocument d;
    stylefile::InitIllustFileHeader(d.header);
    d.header.Division = 2;
    d.header.TopGarmentKind = 2;
    d.preview.assign(std::size_t(stylefile::kPreviewBytes), 0x80);
    // Pairs of part kind and type, in the order of the document's first three parts. The loop uses
    // the position to pick the header field, so the order silhouette, sleeve, collar has to stay.
    const std::pair<int, int> parts[] = {{2, 13}, {3, 7}, {4, 3}};
    for (int bit = 0; bit < 3; ++bit) {
        d.parts[std::size_t(bit)] = stylefix::Part(1, 100, 100);
        stylefile::TStyleDataFileHeader& h = d.parts[std::size_t(bit)]->header;
        h.Division = 2;
        h.GarmentKind = 2;
        h.PartKind = std::uint8_t(parts[bit].first);
        (bit == 0 ? h.Silhouette : bit == 1 ? h.Sleeve : h.Collar) = std::uint8_t(parts[bit].second);
    }
    d.imageWidth = 4;
    d.imageHeight = 4;
    // The buffer is sized from the same width and height as the fields above, at 24 bits a pixel.
    // Its fill value plays no part in the checks.
    d.image.assign(std::size_t(stylefile::TIllustDocument::ImageBytes(4, 4, 24)), 0x40);
    const QString illustrations = Scratch(QStringLiteral("illustrations"));
    QDir().mkpath(illustrations);
    ASSERT_EQ(stylefile::WriteIllustFile(illustrations + "/jacket.sti", d), 0u);
    platform::TIniFile(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")))
        .WriteString(QStringLiteral("StyleIllustForm"), QStringLiteral("STIFullPath"), illustrations);
    ClickPalette(QStringLiteral("sbPicture"));
    ASSERT_TRUE(WaitUntil([] { return StyleIllustForm && StyleIllustForm->isVisible() && e2estyle::ListedTags(StyleIllustForm) == 1; },
                          "the browser listing the illustration"));
    auto* tags = qobject_cast<QListView*>(Find(StyleIllustForm, QStringLiteral("TagGrid")));
    ASSERT_TRUE(tags);
    // visualRect gives a position in the viewport's coordinates, so the double-click is sent to
    // the viewport and not to the list view itself.
    DoubleClick(tags->viewport(), tags->visualRect(tags->model()->index(0, 0)).center());
    ASSERT_TRUE(WaitUntil([] { return StyleIllustForm->DetailShown(); }, "the detail page"));

    qobject_cast<QCheckBox*>(Find(StyleIllustForm, QStringLiteral("cbOtherStyle")))->setChecked(true);
    Click(Find(StyleIllustForm, QStringLiteral("sbUpStyleCombi")));
    ASSERT_TRUE(WaitUntil([] { return CombiForm->isVisible(); }, "the combination window"));
    EXPECT_FALSE(StyleIllustForm->isVisible());
    EXPECT_TRUE(CombiForm->FromIllust);
    EXPECT_EQ(CombiForm->combobxItem->currentText(), QStringLiteral("Jacket"));
    EXPECT_TRUE(CombiForm->spdbtnBack->isVisible());
    // Both Normal silhouettes (fewer than three exist), the Puff sleeve and the Shirts collar.
    const QStringList chosen = CombiForm->Choice.ChosenFiles();
    // Two silhouettes, one sleeve and one collar. The count rules out extra files such as sil-c
    // (Sleeveless) or slv-a (Set in), while the loop proves that the expected four are there.
    EXPECT_EQ(chosen.size(), 4);
    for (const QString& path : {PartPath("Silhouette", "sil-a.sty"), PartPath("Silhouette", "sil-b.sty"),
                                PartPath("Sleeve", "slv-b.sty"), PartPath("Collar", "col-a.sty")})
        EXPECT_TRUE(chosen.contains(path)) << path.toStdString();
    EXPECT_EQ(Captions(1)[0], QStringLiteral("Normal 2/2"));
    EXPECT_EQ(Captions(2)[1], QStringLiteral("Puff 1/1"));
    // The picks requested by the illustration have been used up by the time the window shows its
    // result.
    EXPECT_FALSE(CombiForm->IllustPick[0] || CombiForm->IllustPick[1] || CombiForm->IllustPick[2]);
    Shot(CombiForm, QStringLiteral("combination-driven"));

    // Back returns to the browser and leaves the driven mode.
    Click(CombiForm->spdbtnBack);
    EXPECT_FALSE(CombiForm->isVisible());
    EXPECT_TRUE(StyleIllustForm->isVisible());
    EXPECT_FALSE(CombiForm->FromIllust);
}

TEST_F(StyleCombination, BottomPartsAreChosenDeletedToTheTrashAndTheFoldersManaged) {
    Start();
    OpenOnRoot();
    // A Woman's Skirt: a Gather silhouette and two Belt files.
    const QString skirt = work + QStringLiteral("/Woman/Skirt");
    // For a bottom garment the kind is 6 for the silhouette and 7 for the belt, and the type goes
    // into BottomSilhouette or Belt accordingly. These files are written after the window opened;
    // choosing the garment below is what lists them.
    const struct { const char* folder; const char* name; int kind, type; } parts[] = {
        {"Silhouette", "gather.sty", 6, 51}, {"Belt", "belt-a.sty", 7, 1}, {"Belt", "belt-b.sty", 7, 1}};
    for (const auto& p : parts) {
        QDir().mkpath(skirt + "/" + p.folder);
        stylefile::TStyleDocument style;
        style.header = stylefix::Header({2, 11, p.kind, 2004, 1, ""});
        (p.kind == 6 ? style.header.BottomSilhouette : style.header.Belt) = std::uint8_t(p.type);
        style.front.push_back(vectest::Path(0, 1, 10, 10));
        style.front.back()->PenWidth = 3;
        ASSERT_EQ(stylefile::WriteStyleFile(skirt + "/" + p.folder + "/" + p.name, style), 0u);
    }
    Choose(CombiForm->combobxMainItem, QStringLiteral("Woman"));
    Choose(CombiForm->combobxUpperLower, QStringLiteral("Bottom"));
    EXPECT_EQ(CombiForm->combobxItem->count(), 2) << "Pants and Skirt";
    Choose(CombiForm->combobxItem, QStringLiteral("Skirt"));
    EXPECT_EQ(Captions(1), QStringList({"Gather"}));
    EXPECT_EQ(Captions(2), QStringList({"Belt"}));
    EXPECT_TRUE(Captions(3).isEmpty());

    // belt-b chosen, then deleted after the question: it goes to the trash and the grid follows.
    PressCell(CombiForm->PartGrids[1], 0, 0);
    ASSERT_TRUE(WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel"));
    ASSERT_EQ(CombiForm->StyInfos.size(), 2u);
    PressCell(CombiForm->StringGrid4, 0, 1);
    // An ASSERT because the next step deletes whatever is chosen: the test must not go on with
    // another file than belt-b.
    ASSERT_EQ(CombiForm->Choice.ChosenFiles(), QStringList{skirt + "/Belt/belt-b.sty"});
    // The answer is put in place before the press, since the question comes up and is answered
    // while the press is being handled.
    AnswerNext(platform::mrYes);
    Click(CombiForm->sbDeleteFiles);
    EXPECT_FALSE(QFileInfo::exists(skirt + "/Belt/belt-b.sty"));
    EXPECT_TRUE(QFileInfo::exists(skirt + "/Belt/belt-a.sty"));
    // The search goes by the start of the name, which still matches if the trash stores the file
    // under a changed name.
    EXPECT_FALSE(QDir(Home() + "/.local/share/Trash/files").entryList({"belt-b*"}, QDir::Files).isEmpty());
    // The panel is still open after the deletion, and its list has already shrunk from two files
    // to one.
    ASSERT_EQ(CombiForm->StyInfos.size(), 1u);
    EXPECT_TRUE(CombiForm->Choice.ChosenFiles().isEmpty());
    Click(CombiForm->sbClose);

    // Gather chosen, then every choice dropped after the question.
    PressCell(CombiForm->PartGrids[0], 0, 0);
    ASSERT_TRUE(WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel"));
    PressCell(CombiForm->StringGrid4, 0, 0);
    Click(CombiForm->sbOK);
    EXPECT_EQ(Captions(1), QStringList({"Gather 1/1"}));
    // No is tried before Yes so that one chosen file serves both cases. Each press asks anew, so
    // each needs its own AnswerNext.
    AnswerNext(platform::mrNo);
    Click(CombiForm->sbAllNone);
    EXPECT_EQ(CombiForm->Choice.Chosen().size(), 1u) << "No keeps the choice";
    AnswerNext(platform::mrYes);
    Click(CombiForm->sbAllNone);
    EXPECT_TRUE(CombiForm->Choice.Chosen().empty());
    EXPECT_EQ(Captions(1), QStringList({"Gather"}));

    // A new working folder; a name reaching outside the root is refused.
    WithModal([] { Click(CombiForm->sbCreateFolder); },
              [](QWidget* dialog) {
                  auto* name = qobject_cast<QLineEdit*>(Find(dialog, QStringLiteral("editDestination")));
                  ASSERT_TRUE(name);
                  // The refused name leaves the dialog open, which is why the same edit field can
                  // take "third" afterwards. The name points one level above the style root, and
                  // the later check looks for "escape" beside the root.
                  name->setText(QStringLiteral("../escape"));
                  Click(Find(dialog, QStringLiteral("spdbtnOK")));
                  name->setText(QStringLiteral("third"));
                  Click(Find(dialog, QStringLiteral("spdbtnOK")));
              });
    EXPECT_GE(CombiForm->comboSource->findText(QStringLiteral("third")), 0);
    EXPECT_FALSE(QFileInfo::exists(Scratch(QStringLiteral("escape"))));
    // A new working folder comes with its tree of garment and part folders, though no file has
    // been put in it. Making it does not switch the window to it, as the next check shows.
    EXPECT_TRUE(QFileInfo(root + "/third/Woman/Skirt/Belt").isDir());
    EXPECT_EQ(CombiForm->SourceFolder, QStringLiteral("work"));
    // The working folder renamed: the window works in it under its new name.
    WithModal([] { Click(CombiForm->sbRenameFolder); },
              [](QWidget* dialog) {
                  qobject_cast<QLineEdit*>(Find(dialog, QStringLiteral("editDestination")))->setText(QStringLiteral("renamed"));
                  Click(Find(dialog, QStringLiteral("spdbtnOK")));
              });
    EXPECT_EQ(CombiForm->SourceFolder, QStringLiteral("renamed"));
    EXPECT_EQ(CombiForm->StylePath, root + QStringLiteral("/renamed"));
    EXPECT_EQ(Captions(1), QStringList({"Gather"})) << "the lists come from the renamed folder";
    // Another folder deleted (Yes to its question): the working folder stays.
    AnswerNext(platform::mrYes);
    WithModal([] { Click(CombiForm->sbDeleteFolder); },
              [](QWidget* dialog) {
                  auto* target = qobject_cast<QComboBox*>(Find(dialog, QStringLiteral("comboDestination")));
                  target->setCurrentIndex(target->findText(QStringLiteral("third")));
                  Click(Find(dialog, QStringLiteral("spdbtnOK")));
              });
    EXPECT_FALSE(QFileInfo::exists(root + "/third"));
    // findText gives -1 for a name that is not in the list.
    EXPECT_LT(CombiForm->comboSource->findText(QStringLiteral("third")), 0);
    EXPECT_EQ(CombiForm->SourceFolder, QStringLiteral("renamed"));
}

// A silhouette file of the first version (its 824-byte header, no objects):
// a whole style of the top silhouette grid.
void WriteFirstVersionStyle(const QString& path) {
    // Bytes not set below stay zero.
    QByteArray bytes(824, '\0');
    bytes[0] = char(100);
    bytes[4] = 2;  // Woman
    bytes[5] = 2;  // Jacket
    bytes[6] = 2;  // silhouette
    bytes[7] = 5;  // a top
    ASSERT_TRUE(testsupport::WriteAll(path, bytes));
}

// Does the steps of OpenOnRoot itself, because the extra files are to be in place before the
// window opens.
TEST_F(StyleCombination, AWholeStyleTogglesAtOnceAndAChoiceBeyondTheLimitIsRefused) {
    Start();
    // Has to precede the next line, which builds its path from work.
    WriteParts();
    const QString jacket = work + QStringLiteral("/Woman/Jacket/");
    // The types repeat those of sil-a, slv-a and col-a, so the new files join existing cells:
    // "Normal" then has 12 files, "Set in" 11 and "Shirts" 11.
    const struct { const char* folder; int kind, type; } many[] = {{"Silhouette", 2, 13}, {"Sleeve", 3, 2}, {"Collar", 4, 3}};
    for (const auto& m : many)
        for (int i = 0; i < 10; ++i) {
            stylefile::TStyleDocument style;
            style.header = stylefix::Header({2, 2, m.kind, 2004, 1, ""});
            (m.kind == 2 ? style.header.Silhouette : m.kind == 3 ? style.header.Sleeve : style.header.Collar) = std::uint8_t(m.type);
            style.front.push_back(vectest::Path(0, 1, 10, 10));
            ASSERT_EQ(stylefile::WriteStyleFile(jacket + m.folder + QStringLiteral("/more%1.sty").arg(i), style), 0u);
        }
    WriteFirstVersionStyle(jacket + QStringLiteral("Silhouette/USER_old.sty"));
    ClickPalette(QStringLiteral("sbCombination"));
    ASSERT_TRUE(WaitUntil([] { return CombiForm && CombiForm->isVisible(); }, "the combination window"));
    const QString chosenRoot = root;
    WithModal([] { Click(Find(CombiForm, QStringLiteral("sbChangeBaseDirectory"))); },
              [chosenRoot](QWidget* dialog) {
                  qobject_cast<TBaseDirectoryDialog*>(dialog)->SelectInTree(chosenRoot);
                  Click(Find(dialog, QStringLiteral("spdbtnOK")));
              });
    Choose(CombiForm->comboSource, QStringLiteral("work"));
    ChooseJacket();
    EXPECT_EQ(Captions(1), QStringList({"Normal", "Sleeveless", "0 User"}));

    // Ten sleeves and ten collars; the tenth silhouette would give 10 x 10 x 10 combinations.
    const auto chooseListed = [&](int grid, int count) {
        // The grid number here counts from 0, unlike the one Captions takes. It presses the first
        // cell of that grid.
        PressCell(CombiForm->PartGrids[std::size_t(grid)], 0, 0);
        ASSERT_TRUE(WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel"));
        // The panel has four files to a row, so file 9 is at row 2, column 1.
        for (int i = 0; i < count; ++i) PressCell(CombiForm->StringGrid4, i / 4, i % 4);
        Click(CombiForm->sbOK);
    };
    // Sleeves and collars go first to bring the product to 10 x 10 = 100. Each silhouette then
    // adds 100 combinations: nine give 900 and are accepted, the tenth would give 1,000 and is
    // refused with one message.
    chooseListed(1, 10);
    chooseListed(2, 10);
    // Later checks count from this number, so messages from earlier steps do not disturb them.
    const std::size_t asked = Messages().requests.size();
    chooseListed(0, 10);
    ASSERT_EQ(Messages().requests.size(), asked + 1);
    EXPECT_EQ(Messages().requests.back().text, CombiForm->StringTable.GetString(36));
    EXPECT_EQ(CombiForm->Choice.CellSelCounts[0][13], 9);
    EXPECT_EQ(Captions(1)[0], QStringLiteral("Normal 9/12")) << "ten new files and the two of the first case";
    // The whole style is refused too, and changes nothing.
    PressCell(CombiForm->PartGrids[0], 0, 2);
    EXPECT_EQ(Messages().requests.size(), asked + 2);
    EXPECT_EQ(CombiForm->Choice.WholeStyleCount, 0);
    // 9 silhouettes, 10 sleeves and 10 collars, the same as before the refused press.
    EXPECT_EQ(CombiForm->Choice.Chosen().size(), 29u);

    // The two refusals were requests as well, so AnswerNext first fills the list up past them and
    // Yes reaches the question of the next press. The choice must be emptied before the whole
    // style can be accepted.
    AnswerNext(platform::mrYes);
    Click(CombiForm->sbAllNone);
    PressCell(CombiForm->PartGrids[0], 0, 2);
    EXPECT_FALSE(CombiForm->StringGrid4->isVisible()) << "a whole style opens no panel";
    EXPECT_EQ(CombiForm->Choice.WholeStyleCount, 1);
    EXPECT_EQ(CombiForm->Choice.ChosenFiles(), QStringList{jacket + QStringLiteral("Silhouette/USER_old.sty")});
    EXPECT_EQ(CombiForm->Choice.WholeStyleShown[2], 1);
    EXPECT_TRUE(CombiForm->sbCopyFiles->isEnabled());
    // The second press takes the whole style back. WholeStyleShown tells the two states apart: 1
    // while it is chosen, 2 after it has been released.
    PressCell(CombiForm->PartGrids[0], 0, 2);
    EXPECT_EQ(CombiForm->Choice.WholeStyleCount, 0);
    EXPECT_TRUE(CombiForm->Choice.Chosen().empty());
    EXPECT_EQ(CombiForm->Choice.WholeStyleShown[2], 2);
}

} // namespace
