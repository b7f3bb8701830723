// An EPS file, which the program writes but does not read, is refused in
// words that say so, whichever way it is opened (File > Open typed by name,
// the command line, a drop on the main window, the file manager's double
// click), and no design opens; File > Open does not offer the kind. The
// refusal said only that the file could not be read.
#include "FileManagerCase.h"

#include "files/FileManagerForm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>

#include <ostream>

namespace {

enum class TWay { FileOpen, CommandLine, Drop, ManagerDoubleClick };

struct TWayCase {
    const char* name;
    TWay way;
    // The file's first bytes: PostScript as text, or the binary form's header.
    QByteArray bytes;
};

void PrintTo(const TWayCase& c, std::ostream* os) { *os << c.name; }

const QByteArray kTextEps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nnewpath 0 0 moveto 10 10 lineto stroke\n";
const QByteArray kBinaryEps = QByteArray("\xC5\xD0\xD3\xC6\x1E\x00\x00\x00", 8) + kTextEps;

class PostScriptRefused : public e2e::TFileManagerCase, public ::testing::WithParamInterface<TWayCase> {
protected:
    void Open(TWay way, const QString& path) {
        switch (way) {
        case TWay::FileOpen:
            WithModal([this] { Menu({"File", "Open"}); }, [path](QWidget* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                ASSERT_NE(files, nullptr);
                for (const QString& kind : files->nameFilters())
                    EXPECT_FALSE(kind.contains(QStringLiteral("eps"), Qt::CaseInsensitive)) << qPrintable(kind);
                AnswerFileDialog(dialog, path);
            });
            break;
        case TWay::CommandLine: StartOnRefusedFile(path); break;
        case TWay::Drop: DropOnMainWindow(path); break;
        case TWay::ManagerDoubleClick:
            InFolder(QFileInfo(path).path(), QStringLiteral("*.eps"), [&](TFileManagerForm* window) {
                DoubleClickRow(window, QFileInfo(path).fileName());
                ASSERT_TRUE(WaitUntil([this] { return !Messages().requests.empty(); }, "the refusal"));
                KeyTo(window, Qt::Key_Escape);
            });
            break;
        }
    }
};

TEST_P(PostScriptRefused, TheRefusalSaysTheProgramDoesNotReadTheKind) {
    const QString path = Scratch(QStringLiteral("pictures/drawing.eps"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(testsupport::WriteAll(path, GetParam().bytes));
    if (GetParam().way != TWay::CommandLine) Start();
    if (HasFatalFailure()) return;
    // The command line starts the program with the file alone.
    const qsizetype windows = GetParam().way == TWay::CommandLine ? 0 : Form().MdiArea()->subWindowList().size();
    Open(GetParam().way, path);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil([this] { return !Messages().requests.empty(); }, "the refusal"));
    const QString said = Messages().requests.back().text;
    EXPECT_TRUE(said.contains(QStringLiteral("does not read EPS")) && said.contains(QStringLiteral("drawing.eps")))
        << qPrintable(said);
    EXPECT_EQ(Form().MdiArea()->subWindowList().size(), windows);
}

const TWayCase kWays[] = {
    {"FileOpen", TWay::FileOpen, kTextEps},
    {"CommandLine", TWay::CommandLine, kTextEps},
    {"Drop", TWay::Drop, kBinaryEps},
    {"ManagerDoubleClick", TWay::ManagerDoubleClick, kBinaryEps},
};

INSTANTIATE_TEST_SUITE_P(Ways, PostScriptRefused, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
