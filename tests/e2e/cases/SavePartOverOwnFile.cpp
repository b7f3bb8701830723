// Ctrl+S with a work-area rectangle standing asks before it writes the part
// alone over the design's own file. Enter (the question's default) and Esc
// keep the file whole, its size in dots and its vector text; only an explicit
// OK writes the part, and the file as it was then waits in the Backup folder,
// which the question names with the rest the file would lose.
#include "Harness.h"
#include "VectorDesign.h"

#include "foundation/core/ToolNumbers.h"
#include "image/FileKind.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "vector/core/objects/VecObjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {

struct TAnswer {
    const char* what;
    std::vector<int> answers;  // none queued: the question's default, as Enter gives it
    bool partWritten;
};
void PrintTo(const TAnswer& a, std::ostream* os) { *os << a.what; }

// The design's rectangle of every case: the work area by Ctrl+W, two corners, Esc; the rectangle stays.
class TPartSaveCase : public e2e::TProgramTest {
protected:
    void SelectTheRectangle() {
        Key(Qt::Key_W, Qt::ControlModifier);
        ASSERT_TRUE(WaitForTool(toolWorkArea));
        ClickAt(40, 30);
        Move(120, 90);
        ClickAt(199, 149);
        Key(Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "the rectangle standing"));
    }
};

class SavePartOverOwnFile : public TPartSaveCase, public ::testing::WithParamInterface<TAnswer> {};

TEST_P(SavePartOverOwnFile, OnlyAnExplicitOkWritesThePartOverTheFile) {
    const TAnswer& c = GetParam();
    QDir().mkpath(Scratch("work"));
    const QString path = Scratch("work/design.tfc");
    TVecDataList objects;
    objects.push_back(vectest::PlainText(1, QStringLiteral("Tulip")));
    ASSERT_TRUE(WriteDesignWithObjects(path, objects));
    Start({path});
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign() && ActiveDesign()->FileName == "design.tfc"; },
                          "the design open"));

    SelectTheRectangle();
    ASSERT_FALSE(HasFatalFailure());

    Messages().requests.clear();
    Messages().answers = c.answers;
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Messages().requests.size(), 1u) << "Ctrl+S with a rectangle did not ask once";
    const platform::TMessageRequest& asked = Messages().requests.front();
    EXPECT_EQ(platform::DefaultAnswer(asked), platform::mrCancel) << "Enter would write the part over the file";
    for (const QString& named : {QStringLiteral("design.tfc"), QStringLiteral("vector objects"),
                                 QDir::toNativeSeparators(BackupFolder())})
        EXPECT_TRUE(asked.text.contains(named)) << "the question does not name " << qPrintable(named) << ": "
                                                << qPrintable(asked.text);

    const e2edesign::TDesignPixels saved = ReadDesign(path);
    const QString backup = BackupFolder() + QStringLiteral("/design.tfc.bak");
    if (c.partWritten) {
        EXPECT_EQ(saved.width, 160);
        EXPECT_EQ(saved.height, 120);
        const e2edesign::TDesignPixels kept = ReadDesign(backup);
        EXPECT_EQ(kept.width, 320) << "the Backup folder does not hold the whole design";
        EXPECT_EQ(ReadSavedObjects(backup).size(), 1u) << "the backup lost the vector text";
        EXPECT_TRUE(ActiveDesign()->IsModified()) << "a design saved in part counts as saved";
    } else {
        EXPECT_EQ(saved.width, 320) << "the design's file holds only the part";
        EXPECT_EQ(saved.height, 240);
        EXPECT_EQ(ReadSavedObjects(path).size(), 1u) << "the design's file lost its vector text";
        EXPECT_FALSE(QFileInfo::exists(backup)) << "nothing was saved, yet a backup was made";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SavePartOverOwnFile,
                         ::testing::Values(TAnswer{"Enter", {}, false}, TAnswer{"Esc", {platform::mrCancel}, false},
                                           TAnswer{"Ok", {platform::mrOk}, true}),
                         [](const ::testing::TestParamInfo<TAnswer>& info) { return std::string(info.param.what); });

} // namespace

// Every other command that can write the selected part alone reaches the
// design's own file too: Save As offering the design's own name, a name that
// leads to the file through a link, Export over the picture the design is,
// the JPEG copy beside a .tfc when the design is that .jpg, and the file
// manager's save. Each asks the question Ctrl+S asks, Cancel its default:
// Enter at every question and in the dialogs keeps the file as it was.
namespace {

enum class TRoute { SaveAsOfferedName, SaveAsThroughLink, SaveAsThroughLinkedFolder, Export, JpegCopy, FileManager };

struct TRouteCase {
    const char* what;
    TRoute route;
    const char* own;             // the design's own file in work/
    std::vector<int> answers;    // the questions past them answered by Enter
};
void PrintTo(const TRouteCase& c, std::ostream* os) { *os << c.what; }

class SavePartOverOwnFileByAnyCommand : public TPartSaveCase, public ::testing::WithParamInterface<TRouteCase> {
protected:
    QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The dialog's own name taken with Enter, nothing typed.
    static void AcceptOfferedName(QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        KeyTo(name, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, int(e2e::Deadline().count())))
            << "the save dialog did not take its offered name " << qPrintable(name->text());
    }
    void SaveAs(const std::function<void(QWidget*)>& answer) { WithModal([this] { Menu({"File", "Save As"}); }, answer); }
    void Run(const TRouteCase& c, const QString& work) {
        const QString own = work + "/" + c.own;
        switch (c.route) {
        case TRoute::SaveAsOfferedName: SaveAs(AcceptOfferedName); break;
        case TRoute::SaveAsThroughLink:
            ASSERT_TRUE(QFile::link(own, work + "/alias.tfc"));
            SaveAs([&](QWidget* d) { AnswerFileDialog(d, work + "/alias.tfc"); });
            break;
        case TRoute::SaveAsThroughLinkedFolder:
            ASSERT_TRUE(QFile::link(work, Scratch("linked")));
            SaveAs([&](QWidget* d) { AnswerFileDialog(d, Scratch("linked/") + c.own); });
            break;
        case TRoute::Export:
            WithModal([this] { Menu({"File", "FExportItem"}); }, [&](QWidget* d) { AnswerFileDialog(d, own); });
            break;
        case TRoute::JpegCopy:
            // A new .tfc of the same name: its copy would be the design's .jpg.
            SaveAs([&](QWidget* d) { AnswerFileDialog(d, work + "/design.tfc"); });
            break;
        case TRoute::FileManager:
            WithModal([this] { Menu({"File", "FManagerItem"}); },
                      [&](QWidget* d) { AnswerFileManager(d, own, true); });
            break;
        }
    }
};

QImage PicturePattern() {
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 255 / 320, y, 160));
    return picture;
}

TEST_P(SavePartOverOwnFileByAnyCommand, EnterKeepsTheDesignsOwnFileWhole) {
    const TRouteCase& c = GetParam();
    const QString work = Scratch("work");
    QDir().mkpath(work);
    const QString own = work + "/" + c.own;
    if (own.endsWith(".tfc")) {
        TVecDataList objects;
        objects.push_back(vectest::PlainText(1, QStringLiteral("Tulip")));
        ASSERT_TRUE(WriteDesignWithObjects(own, objects));
    } else {
        ASSERT_TRUE(PicturePattern().save(own));
    }
    if (c.route == TRoute::JpegCopy) {
        const QString folder = Home() + "/.local/share/Ashgrove/Drapesmith4.0/Drapesmith";
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile status(folder + "/status.ini");
        ASSERT_TRUE(status.open(QIODevice::WriteOnly));
        status.write("[AutoSave]\nJPG=1\n");
    }
    const QByteArray before = Bytes(own);
    Start({own});
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign()->FileName == c.own; }, "the design open"));
    SelectTheRectangle();
    ASSERT_FALSE(HasFatalFailure());

    Messages().requests.clear();
    Messages().answers = c.answers;
    Run(c, work);
    ASSERT_FALSE(HasFatalFailure());
    int partQuestions = 0;
    bool enterAtThePart = false;
    for (std::size_t i = 0; i < Messages().requests.size(); ++i) {
        const platform::TMessageRequest& asked = Messages().requests[i];
        if (!asked.text.contains(QStringLiteral("selected area"))) continue;
        if (!asked.text.contains(c.own)) continue;  // the file manager's own question names no file
        ++partQuestions;
        enterAtThePart = i >= c.answers.size();
        EXPECT_EQ(platform::DefaultAnswer(asked), platform::mrCancel) << "Enter would write the part over the file";
        EXPECT_TRUE(asked.text.contains(QDir::toNativeSeparators(BackupFolder()))) << qPrintable(asked.text);
    }
    EXPECT_EQ(partQuestions, 1) << "the question Ctrl+S asks over the design's own file was not asked once";
    const QByteArray after = Bytes(own);
    if (enterAtThePart) {
        EXPECT_TRUE(after == before) << "the design's own file was written: " << before.size() << " bytes became "
                                     << after.size();
        return;
    }
    // OK to every question: the part is written there, the file as it was kept in the Backup folder.
    EXPECT_NE(after, before) << "OK did not write the part";
    const QSize saved = own.endsWith(".tfc") ? QSize(ReadDesign(own).width, ReadDesign(own).height) : QImage(own).size();
    EXPECT_EQ(saved, QSize(160, 120));
    EXPECT_TRUE(Bytes(BackupFolder() + "/" + c.own + ".bak") == before) << "the Backup folder does not keep the file";
}

const std::vector<int> kOk(4, platform::mrOk);
const std::vector<int> kFileManagerOk{platform::mrOk, platform::mrYes, platform::mrOk};
// OK to the file manager's own question whether to write over the file, Yes
// to saving the selected area alone: Enter at the part's question.
const std::vector<int> kFileManagerToThePart{platform::mrOk, platform::mrYes};

INSTANTIATE_TEST_SUITE_P(
    Commands, SavePartOverOwnFileByAnyCommand,
    ::testing::Values(TRouteCase{"SaveAsOfferedName", TRoute::SaveAsOfferedName, "design.tfc", {}},
                      TRouteCase{"SaveAsOfferedNameOk", TRoute::SaveAsOfferedName, "design.tfc", kOk},
                      TRouteCase{"SaveAsThroughLink", TRoute::SaveAsThroughLink, "design.tfc", {}},
                      TRouteCase{"SaveAsThroughLinkedFolder", TRoute::SaveAsThroughLinkedFolder, "design.tfc", {}},
                      TRouteCase{"ExportOverItsPicture", TRoute::Export, "design.png", {}},
                      TRouteCase{"ExportOverItsPictureOk", TRoute::Export, "design.png", kOk},
                      TRouteCase{"JpegCopyOverItsPicture", TRoute::JpegCopy, "design.jpg", {}},
                      TRouteCase{"JpegCopyOverItsPictureOk", TRoute::JpegCopy, "design.jpg", kOk},
                      TRouteCase{"FileManager", TRoute::FileManager, "design.tfc", kFileManagerToThePart},
                      TRouteCase{"FileManagerOk", TRoute::FileManager, "design.tfc", kFileManagerOk}),
    [](const ::testing::TestParamInfo<TRouteCase>& info) { return std::string(info.param.what); });

} // namespace
