// Every question whose answer would write over a file, drop work or delete
// keeps what is there at Enter, its default. For each kind of question, the
// commands that ask it, driven through the windows' own controls; Enter
// answers the question, and the file, the work or what would be deleted is
// checked to be as it was.
#include "StyleDataCase.h"
#include "StyleGestures.h"

#include "foundation/core/ProgramPaths.h"
#include "image/layers/LayerForm.h"
#include "platform/IniFile.h"
#include "style/IllustBrowserForm.h"
#include "style/core/StyleFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QListView>
#include <QMdiArea>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

namespace {

using e2edesign::TFixture;

// Drives the questions that guard files, work and deletions, and checks that answering with Enter
// changes nothing. The class holds the case bodies as public methods without arguments; the
// parameterised suites at the end call each through a member pointer in its table row. A body
// first builds its state with a helper such as ChangedDesign or OpenedIllustration and notes what
// must survive. It then runs its command through AskedAtEnter, which proves that the expected
// question came up. Only after that does it compare file bytes, counts or object addresses with
// what it noted, so an unchanged state counts only together with a question asked.
class EnterKeeps : public e2estyle::StyleData {
public:
    // Runs `command`; the questions it asks first are answered by `first`
    // (the Yes that leads to the question tried), the next by Enter. True
    // when a question holding `words` was asked at Enter.
    bool AskedAtEnter(const std::function<void()>& command, const QString& words, std::initializer_list<int> first = {}) {
        // Answers line up with requests by position, so requests recorded before this call are
        // covered with mrNone. With two old requests and first = {mrYes}, answers becomes {mrNone,
        // mrNone, mrYes}, and the new command's first question meets the Yes.
        platform::TRecordingPresenter& m = Messages();
        const std::size_t from = m.requests.size();
        m.answers.assign(from, platform::mrNone);
        m.answers.insert(m.answers.end(), first);
        command();
        // The scan skips the questions answered by first, so a match there does not count: with
        // two old requests and one Yes it starts at index 3. If the command asks no more than
        // first covers, the loop finds nothing and the failure below is recorded.
        for (std::size_t i = from + first.size(); i < m.requests.size(); ++i)
            if (m.requests[i].text.contains(words)) return true;
        ADD_FAILURE() << "nothing asked holding \"" << words.toStdString() << "\" at Enter";
        return false;
    }
    // AskedAtEnter over a command whose file dialog is given `path` first.
    bool AskedAtEnterPastFileDialog(const std::function<void()>& command, const QString& path, const QString& words) {
        // The file dialog is handled inside the command, so a question raised once the path is
        // accepted still falls between the start of the run and the scan.
        return AskedAtEnter([&] { WithModal(command, [&](QWidget* dialog) { AnswerFileDialog(dialog, path); }); },
                            words);
    }

    // A design of the scratch folder opened and a free-pen stroke on it: its path.
    QString ChangedDesign() {
        const QString path = Design(TFixture::Pattern, QStringLiteral("design.tfc"));
        Start({path});
        Drag(QPoint(20, 60), QPoint(120, 60), 10);
        // A function that returns a value cannot use ASSERT, which returns void; the failure is
        // recorded and the path is returned all the same.
        EXPECT_TRUE(ActiveDesign()->IsModified()) << "the stroke left the design unchanged";
        return path;
    }
    // Callers compare this count before and after a command, so it needs no particular starting
    // value.
    int OpenDesigns() { return int(Form().MdiArea()->subWindowList().size()); }

    // The illustration browser from the palette on a folder of two
    // illustrations, the first opened: its path.
    QString OpenedIllustration() {
        Start();
        const QString folder = Scratch(QStringLiteral("illustrations"));
        QDir().mkpath(folder);
        EXPECT_TRUE(stylefix::WriteSti(folder + QStringLiteral("/a-coat.sti"), 0x60, 3));
        EXPECT_TRUE(stylefix::WriteSti(folder + QStringLiteral("/b-dress.sti"), 0x30, 2));
        // The folder is stored before the palette button is clicked, and the wait below for two
        // listed illustrations shows that the browser took it up.
        platform::TIniFile(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")))
            .WriteString(QStringLiteral("StyleIllustForm"), QStringLiteral("STIFullPath"), folder);
        ClickPalette(QStringLiteral("sbPicture"));
        EXPECT_TRUE(WaitUntil([] { return StyleIllustForm && e2estyle::ListedTags(StyleIllustForm) == 2; },
                              "the browser listing two illustrations"));
        auto* grid = qobject_cast<QListView*>(Find(StyleIllustForm, QStringLiteral("TagGrid")));
        if (!grid) return QString();
        // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
        // view itself.
        DoubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
        EXPECT_TRUE(WaitUntil([] { return StyleIllustForm->DetailShown(); }, "the detail page"));
        // The path is read from the browser instead of being assumed to be a-coat.sti, so callers
        // get the right file whichever is listed first. It is empty when the grid was not found,
        // which callers check before using it.
        return StyleIllustForm->SelectedIllustPath;
    }

    // The style data editor with the rectangle brought into both views, which
    // lie in no file.
    TDataTransForm* EditorWithBothViews() {
        TDataTransForm* editor = EditorWithTheRectangleInFront();
        if (!editor) return nullptr;
        Click(editor->spdbtnBringToBackObjects);
        // Null stands for any setup that did not end with exactly one object in the back view.
        return editor->backObjects.size() == 1 ? editor : nullptr;
    }
    void BringInAgainAtEnter(bool back) {
        TDataTransForm* editor = EditorWithBothViews();
        ASSERT_NE(editor, nullptr);
        // A reference to the editor's own list, so the checks after the click see a replacement.
        // The pointer noted next is only compared, never followed: an equal copy of the rectangle
        // would still count as replaced.
        const TVecDataList& view = back ? editor->backObjects : editor->frontObjects;
        const TVecData* kept = view.front().get();
        QToolButton* button = back ? editor->spdbtnBringToBackObjects : editor->spdbtnBringToFrontObjects;
        EXPECT_TRUE(AskedAtEnter([&] { Click(button); }, back ? "To Back replaces" : "To Front replaces"));
        ASSERT_EQ(view.size(), 1u);
        EXPECT_EQ(view.front().get(), kept) << "Enter let the selected objects replace the view's";
    }
    // --- writing over a file ---
    void SaveAsOntoAnotherDesign() {
        ChangedDesign();
        // The other file comes from a different fixture than the open design, so writing over it
        // would show in its bytes.
        const QString other = Design(TFixture::Layered, QStringLiteral("other.tfc"));
        const QByteArray before = testsupport::ReadAll(other);
        EXPECT_TRUE(AskedAtEnterPastFileDialog([&] { Menu({"File", "Save As"}); }, other, "Overwrite"));
        EXPECT_EQ(testsupport::ReadAll(other), before) << "Enter wrote over the other design";
    }
    // A picture dropped on the program opens as a design of its name
    // ("photo.png" as "photo.tfc"); with another design of that name there,
    // Yes to the close's question asks before writing over it. (A design's
    // own file is saved over without asking: SaveToOwnFileAsksNoOverwrite.)
    void ClosingWithYesOverAnotherDesignOfItsName() {
        Start();
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(qRgb(30, 90, 160));
        const QString png = Scratch(QStringLiteral("work/photo.png"));
        ASSERT_TRUE(picture.save(png));
        const QString other = Design(TFixture::Layered, QStringLiteral("photo.tfc"));
        const QByteArray before = testsupport::ReadAll(other);
        DropOnMainWindow(png);
        ASSERT_TRUE(WaitUntil([] { return MainImageForm && MainImageForm->FileName == QLatin1String("photo.tfc"); },
                              "the picture open as photo.tfc"));
        Drag(QPoint(20, 40), QPoint(100, 40), 10);
        ASSERT_TRUE(ActiveDesign()->IsModified()) << "the stroke left the design unchanged";
        const int open = OpenDesigns();
        // The Yes goes to the close's question about the changes; "Overwrite" must come after it
        // to count. Enter there has to stop the whole close, hence the checks on the file, the
        // window count and the modified mark.
        EXPECT_TRUE(AskedAtEnter([&] { Key(Qt::Key_F4, Qt::ControlModifier); }, "Overwrite", {platform::mrYes}));
        EXPECT_EQ(testsupport::ReadAll(other), before) << "Enter wrote over the other design";
        EXPECT_EQ(OpenDesigns(), open) << "the design closed without its changes saved";
        EXPECT_TRUE(ActiveDesign()->IsModified());
    }
    void ChangingAnIllustrationsPicture() {
        const QString sti = OpenedIllustration();
        ASSERT_FALSE(sti.isEmpty());
        const QByteArray before = testsupport::ReadAll(sti);
        const QString png = Scratch(QStringLiteral("new.png"));
        QImage picture(60, 90, QImage::Format_RGB32);
        picture.fill(qRgb(10, 200, 30));
        ASSERT_TRUE(picture.save(png));
        EXPECT_TRUE(AskedAtEnterPastFileDialog([] { Click(Find(StyleIllustForm, QStringLiteral("sbImageChange"))); },
                                               png, "Store the new image"));
        EXPECT_EQ(testsupport::ReadAll(sti), before) << "Enter wrote the new picture into the file";
    }

    // --- dropping work ---
    void ClosingAChangedDesign() {
        const QString path = ChangedDesign();
        const QByteArray before = testsupport::ReadAll(path);
        const int open = OpenDesigns();
        EXPECT_TRUE(AskedAtEnter([&] { Key(Qt::Key_F4, Qt::ControlModifier); }, "Save the changes"));
        // Saving would alter the file and dropping the changes would lower the count, so only a
        // design left open passes these checks together.
        EXPECT_EQ(OpenDesigns(), open) << "Enter closed the design and dropped its changes";
        EXPECT_TRUE(ActiveDesign()->IsModified());
        EXPECT_EQ(testsupport::ReadAll(path), before) << "Enter wrote the changes";
    }
    void ResizingTheCanvasOverSteps() {
        // The stroke also supplies the undo step whose survival is checked at the end.
        ChangedDesign();
        TMainImageForm* design = ActiveDesign();
        const int width = design->CanvasInfor.Width, dpi = design->CanvasInfor.DPI;
        EXPECT_TRUE(AskedAtEnter(
            [&] {
                // The question is awaited from the dialog's new resolution of 200, so the size
                // dialog is filled in inside the command.
                WithModal([&] { Menu({"Edit", "Resize Canvas"}); },
                          [&](QWidget* dialog) { TypeSize(dialog, "edNSResolution", "200"); });
            },
            "clears the undo history"));
        EXPECT_EQ(+design->CanvasInfor.Width, width) << "Enter resized the canvas";
        EXPECT_EQ(+design->CanvasInfor.DPI, dpi) << "Enter resized the canvas";
        EXPECT_TRUE(design->Undo->CanUndo()) << "Enter dropped the steps";
    }
    // The table's member pointers take no arguments, so each view gets its own wrapper.
    void ToFrontOverAViewInNoFile() { BringInAgainAtEnter(false); }
    void ToBackOverAViewInNoFile() { BringInAgainAtEnter(true); }

    // --- deleting ---
    void DeletingALayer() {
        StartWith(TFixture::Pattern, QStringLiteral("design.tfc"));
        // An ASSERT that fails inside the helper leaves only the helper; this wrapper ends the
        // case too, before layers are counted without the new one.
        ASSERT_NO_FATAL_FAILURE(NewLayerFromThePanel());
        Menu({"View", "Layer"});
        ASSERT_NE(WaitForWindow("Layer"), nullptr);
        const int layers = ActiveDesign()->iMainImage->LayerCount();
        EXPECT_TRUE(AskedAtEnter([] { Click(LayerForm->sbDelete); }, "Delete the selected layer"));
        EXPECT_EQ(ActiveDesign()->iMainImage->LayerCount(), layers) << "Enter deleted the layer";
    }
    void DeletingAnIllustration() {
        const QString sti = OpenedIllustration();
        ASSERT_FALSE(sti.isEmpty());
        Click(Find(StyleIllustForm, QStringLiteral("sbBack")));
        ASSERT_TRUE(WaitUntil([] { return !StyleIllustForm->DetailShown() && e2estyle::ListedTags(StyleIllustForm) == 2; },
                              "the list page"));
        auto* grid = qobject_cast<QListView*>(Find(StyleIllustForm, QStringLiteral("TagGrid")));
        ASSERT_NE(grid, nullptr);
        // A single click selects the entry without opening it. It is the same first entry that
        // OpenedIllustration opened, so sti names the file that would go.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        EXPECT_TRUE(AskedAtEnter([] { Click(Find(StyleIllustForm, QStringLiteral("sbDelete"))); },
                                 "Delete this illustration"));
        EXPECT_TRUE(QFileInfo::exists(sti)) << "Enter moved the illustration to the trash";
        EXPECT_EQ(e2estyle::ListedTags(StyleIllustForm), 2);
    }
};

// One row of a suite: the name shown in the test's name and the body to run.
struct TKeptAtEnter {
    const char* name;
    void (EnterKeeps::*run)();
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const TKeptAtEnter& c, std::ostream* out) { *out << c.name; }

// EnterKeeps already brings the test base class, so the parameter comes from WithParamInterface;
// TestWithParam would add a second one.
class WritingOverAFile : public EnterKeeps, public ::testing::WithParamInterface<TKeptAtEnter> {};
class DroppingWork : public EnterKeeps, public ::testing::WithParamInterface<TKeptAtEnter> {};
class Deleting : public EnterKeeps, public ::testing::WithParamInterface<TKeptAtEnter> {};

TEST_P(WritingOverAFile, EnterKeepsTheFile) { (this->*GetParam().run)(); }
TEST_P(DroppingWork, EnterKeepsTheWork) { (this->*GetParam().run)(); }
TEST_P(Deleting, EnterKeepsWhatWouldGo) { (this->*GetParam().run)(); }

// GoogleTest needs these names unique within a suite and free of spaces and punctuation. A row
// becomes, for example, Commands/Deleting.EnterKeepsWhatWouldGo/DeletingALayer.
const auto kName = [](const auto& info) { return std::string(info.param.name); };

// Name and member pointer come from one token, so they cannot drift apart. A new case needs its
// method in EnterKeeps and a ROW in one of the lists below; without the ROW it compiles but does
// not run.
#define ROW(name) TKeptAtEnter{#name, &EnterKeeps::name}

INSTANTIATE_TEST_SUITE_P(Commands, WritingOverAFile,
                         ::testing::Values(ROW(SaveAsOntoAnotherDesign), ROW(ClosingWithYesOverAnotherDesignOfItsName),
                                           ROW(ChangingAnIllustrationsPicture)),
                         kName);
INSTANTIATE_TEST_SUITE_P(Commands, DroppingWork,
                         ::testing::Values(ROW(ClosingAChangedDesign), ROW(ResizingTheCanvasOverSteps),
                                           ROW(ToFrontOverAViewInNoFile), ROW(ToBackOverAViewInNoFile)),
                         kName);
INSTANTIATE_TEST_SUITE_P(Commands, Deleting, ::testing::Values(ROW(DeletingALayer), ROW(DeletingAnIllustration)),
                         kName);

#undef ROW

} // namespace
