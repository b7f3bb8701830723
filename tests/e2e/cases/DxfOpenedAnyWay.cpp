// A DXF drawing opened any way the program opens a file (File > Open, the
// file manager reached by Ctrl+O or the File menu and read by a double
// click or its pop-up's Load, the command line, a second start's hand-over,
// a drop on the main window, the recent files) comes in alike: on the
// canvas chosen for it, under its own name, and with the one notice of what
// it drew otherwise. The file manager's reads said nothing and named the
// design .tfc, a drop named it .tfc, and a hand-over opened nothing.
#include "DxfCase.h"
#include "FileManagerCase.h"

#include "app/core/FileHandOver.h"
#include "files/FileManagerForm.h"
#include "image/window/core/DocumentNames.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QListView>
#include <QSpinBox>

#include <ostream>

namespace {

enum class TWay { FileOpen, CommandLine, HandOver, Drop, RecentFiles, ManagerByCtrlO, ManagerPopup };

struct TWayCase {
    const char* name;
    TWay way;
};

void PrintTo(const TWayCase& c, std::ostream* os) { *os << c.name; }

class DxfOpenedAnyWay : public e2e::TFileManagerCase, public ::testing::WithParamInterface<TWayCase> {
protected:
    // A drawing of 100 by 50 units that names none, enlarged to the page,
    // with an MTEXT of colour, height and font codes.
    static QByteArray CodesDrawing() {
        return dxfcase::Drawing({"0", "LINE", "8", "0", "10", "0", "20", "0", "11", "100", "21", "50", "0", "MTEXT",
                                 "8", "0", "10", "10", "20", "45", "40", "4", "1", "{\\C1;\\H2x;\\fArial|b1;Warp}"});
    }
    // The drawing's file in a folder of its own: its path.
    QString DrawingFile(const QByteArray& bytes) {
        const QString folder = Scratch(QStringLiteral("drawings"));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/codes.dxf");
        EXPECT_TRUE(testsupport::WriteAll(path, bytes));
        return path;
    }
    // The New Canvas dialog a drawing opens on: 50 dpi, Enter.
    static void AnswerCanvas(QWidget* dialog) {
        auto* dpi = dialog->findChild<QSpinBox*>(QStringLiteral("seDPI"));
        ASSERT_TRUE(dpi) << qPrintable(dialog->windowTitle());
        dpi->setValue(50);
        KeyTo(dialog, Qt::Key_Return);
    }
    void OpenByFileMenu(const QString& path) {
        WithModals([this] { Menu({"File", "Open"}); },
                   {[path](QWidget* dialog) { AnswerFileDialog(dialog, path); }, AnswerCanvas});
    }
    // The file manager's window, shown by `show`, taken to the drawing's
    // folder; `read` reads the drawing there.
    void InManager(const std::function<void()>& show, const QString& folder,
                   const std::function<void(TFileManagerForm*)>& read) {
        WithModal(show, [&](QWidget* dialog) {
            auto* window = qobject_cast<TFileManagerForm*>(dialog);
            ASSERT_NE(window, nullptr);
            Browse(window, folder, QStringLiteral("*.dxf"));
            read(window);
        });
    }
    void Open(TWay way, const QString& folder, const QString& path) {
        switch (way) {
        case TWay::FileOpen: OpenByFileMenu(path); break;
        case TWay::CommandLine: WithModal([&] { Start({path}); }, AnswerCanvas); break;
        case TWay::HandOver:
            WithModal([&] { ASSERT_TRUE(TFileHandOver::SendToRunning(path)) << "no program took the file"; },
                      AnswerCanvas);
            break;
        case TWay::Drop:
            WithModal([&] { DropOnMainWindow(path); }, AnswerCanvas);
            break;
        case TWay::RecentFiles: {
            // Opened once, as it was, it is the first of the recent files;
            // picked there, it opens again as it is now.
            const QByteArray now = testsupport::ReadAll(path);
            ASSERT_TRUE(testsupport::WriteAll(path, CodesDrawing()));
            OpenByFileMenu(path);
            ASSERT_TRUE(WaitUntil([] { return MainImageForm != nullptr; }, "the drawing opened first"));
            ASSERT_TRUE(testsupport::WriteAll(path, now));
            Messages().requests.clear();
            WithModal([&] { Menu({"File", "FReopenItem", "1 " + path}); }, AnswerCanvas);
            break;
        }
        case TWay::ManagerByCtrlO:
            InManager([this] { Key(Qt::Key_O, Qt::ControlModifier); }, folder, [&](TFileManagerForm* window) {
                WithModal([&] { DoubleClickRow(window, QStringLiteral("codes.dxf")); }, AnswerCanvas);
            });
            break;
        case TWay::ManagerPopup:
            InManager([this] { Menu({"File", "FManagerItem"}); }, folder, [&](TFileManagerForm* window) {
                const QPoint row = ClickRow(window, QStringLiteral("codes.dxf"));
                WithModal(
                    [&] {
                        ContextClick(Child<QListView>(window, "ListView")->viewport(), row);
                        ChooseFromPopup({"LoadFullColors1"});
                    },
                    AnswerCanvas);
            });
            break;
        }
    }
};

const TWayCase kWays[] = {
    {"FileOpen", TWay::FileOpen},         {"CommandLine", TWay::CommandLine},
    {"HandOver", TWay::HandOver},         {"Drop", TWay::Drop},
    {"RecentFiles", TWay::RecentFiles},   {"ManagerByCtrlO", TWay::ManagerByCtrlO},
    {"ManagerPopup", TWay::ManagerPopup},
};

TEST_P(DxfOpenedAnyWay, TheDrawingKeepsItsNameAndTellsWhatItDrewOtherwise) {
    const QString path = DrawingFile(CodesDrawing());
    const QString folder = QFileInfo(path).path();
    if (GetParam().way != TWay::CommandLine) Start();
    if (HasFatalFailure()) return;
    Open(GetParam().way, folder, path);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil([] { return MainImageForm && MainImageForm->NVector->ObjectList.size() == 2; },
                          "the drawing's design"));
    TMainImageForm* design = ActiveDesign();
    EXPECT_EQ(design->FileName, QStringLiteral("codes.dxf"));
    EXPECT_EQ(design->FileKind, FileKindDxf);
    EXPECT_TRUE(design->windowTitle().startsWith(QStringLiteral("codes.dxf - "))) << qPrintable(design->windowTitle());
    // 100 units across the page: the canvas chosen, at 50 dpi.
    EXPECT_EQ(int(design->CanvasInfor.DPI), 50);
    EXPECT_NEAR(design->NVector->ObjectList[0]->Points.back().x, design->Bitmap()->Width, 1e-6);
    ASSERT_TRUE(WaitUntil([this] { return !Messages().requests.empty(); }, "the drawing's notice"));
    ASSERT_EQ(Messages().requests.size(), 1u) << qPrintable(Messages().requests.back().text);
    const platform::TMessageRequest& told = Messages().requests.front();
    EXPECT_EQ(told.type, platform::mtInformation);
    const long percent = std::lround(design->Bitmap()->Width / 100.0 / (50 / 25.4) * 100);
    for (const QString& part :
         {QDir::toNativeSeparators(path), QStringLiteral("1 MTEXT with colour, height or font codes, drawn without them"),
          QStringLiteral("taken as millimetres, drawn at %1% of that size").arg(percent)})
        EXPECT_TRUE(told.text.contains(part)) << qPrintable(part) << ": " << qPrintable(told.text);
}

INSTANTIATE_TEST_SUITE_P(Ways, DxfOpenedAnyWay, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

// A drawing the reader refuses says why, whichever way it was opened (the
// command line opens through File > Open's own function), and no design
// opens: the file manager said only that the file could not be read.
class DxfRefusedAnyWay : public DxfOpenedAnyWay {};

TEST_P(DxfRefusedAnyWay, ARefusedDrawingSaysWhy) {
    const QString path = DrawingFile(dxfcase::FileOf(dxfcase::Section("HEADER", {})) + "0\nEOF\n");
    Start();
    if (HasFatalFailure()) return;
    const qsizetype windows = Form().MdiArea()->subWindowList().size();
    Open(GetParam().way, QFileInfo(path).path(), path);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil([this] { return !Messages().requests.empty(); }, "the drawing's refusal"));
    ASSERT_EQ(Messages().requests.size(), 1u) << qPrintable(Messages().requests.back().text);
    const QString said = Messages().requests.front().text;
    EXPECT_TRUE(said.contains(QStringLiteral("The drawing %1 cannot be opened").arg(QDir::toNativeSeparators(path))) &&
                said.contains(QStringLiteral("no ENTITIES section")))
        << qPrintable(said);
    EXPECT_EQ(Form().MdiArea()->subWindowList().size(), GetParam().way == TWay::RecentFiles ? windows + 1 : windows);
}

const TWayCase kRefusingWays[] = {
    {"FileOpen", TWay::FileOpen},         {"HandOver", TWay::HandOver},       {"Drop", TWay::Drop},
    {"RecentFiles", TWay::RecentFiles},   {"ManagerByCtrlO", TWay::ManagerByCtrlO},
    {"ManagerPopup", TWay::ManagerPopup},
};

INSTANTIATE_TEST_SUITE_P(Ways, DxfRefusedAnyWay, ::testing::ValuesIn(kRefusingWays),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
