#pragma once
// The ways the program opens a file, for the cases of drawings that must
// come in alike whichever way they came: File > Open, the command line, a
// second start's hand-over, a drop on the main window, the recent files,
// and the file manager reached by Ctrl+O and read by a double click, or
// from the File menu and read by its pop-up's Load.
#include "FileManagerCase.h"

#include "app/core/FileHandOver.h"
#include "files/FileManagerForm.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"

#include <QFileInfo>
#include <QListView>

#include <functional>
#include <ostream>

namespace e2e {

enum class TWay { FileOpen, CommandLine, HandOver, Drop, RecentFiles, ManagerByCtrlO, ManagerPopup };

struct TWayCase {
    const char* name;
    TWay way;
};

inline void PrintTo(const TWayCase& c, std::ostream* os) { *os << c.name; }

inline const TWayCase kEveryWay[] = {
    {"FileOpen", TWay::FileOpen},         {"CommandLine", TWay::CommandLine},
    {"HandOver", TWay::HandOver},         {"Drop", TWay::Drop},
    {"RecentFiles", TWay::RecentFiles},   {"ManagerByCtrlO", TWay::ManagerByCtrlO},
    {"ManagerPopup", TWay::ManagerPopup},
};

class TOpenedAnyWay : public TFileManagerCase, public ::testing::WithParamInterface<TWayCase> {
protected:
    // What the kind asks before it opens (the New Canvas dialog of a DXF
    // drawing), answered so; nothing for a kind that asks nothing.
    std::function<void(QWidget*)> answerBeforeOpening;
    // A file of the kind that opens: the recent files' first opening.
    QByteArray readable;

    // The file in a folder of its own: its path.
    QString FileOf(const QString& name, const QByteArray& bytes) {
        const QString folder = Scratch(QStringLiteral("drawings"));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString path = folder + u'/' + name;
        EXPECT_TRUE(testsupport::WriteAll(path, bytes));
        return path;
    }
    void OpenByFileMenu(const QString& path) {
        const auto file = [path](QWidget* dialog) { AnswerFileDialog(dialog, path); };
        if (answerBeforeOpening) WithModals([this] { Menu({"File", "Open"}); }, {file, answerBeforeOpening});
        else WithModal([this] { Menu({"File", "Open"}); }, file);
    }
    // The file opened the way the case names; File > Open's dialog answered
    // first where the way passes through it.
    void Open(TWay way, const QString& path) {
        const QString folder = QFileInfo(path).path(), name = QFileInfo(path).fileName();
        switch (way) {
        case TWay::FileOpen: OpenByFileMenu(path); break;
        case TWay::CommandLine: Opening([&] { Start({path}); }); break;
        case TWay::HandOver:
            Opening([&] { ASSERT_TRUE(TFileHandOver::SendToRunning(path)) << "no program took the file"; });
            break;
        case TWay::Drop: Opening([&] { DropOnMainWindow(path); }); break;
        case TWay::RecentFiles: {
            // Opened once, as a file that opens, it is the first of the
            // recent files; picked there, it opens again as it is now.
            const QByteArray now = testsupport::ReadAll(path);
            ASSERT_TRUE(testsupport::WriteAll(path, readable));
            OpenByFileMenu(path);
            ASSERT_TRUE(WaitUntil([] { return MainImageForm != nullptr; }, "the file opened first"));
            ASSERT_TRUE(testsupport::WriteAll(path, now));
            Messages().requests.clear();
            Opening([&] { Menu({"File", "FReopenItem", "1 " + path}); });
            break;
        }
        case TWay::ManagerByCtrlO:
            InManager([this] { Key(Qt::Key_O, Qt::ControlModifier); }, folder, path, [&](TFileManagerForm* window) {
                Opening([&] { DoubleClickRow(window, name); });
            });
            break;
        case TWay::ManagerPopup:
            InManager([this] { Menu({"File", "FManagerItem"}); }, folder, path, [&](TFileManagerForm* window) {
                const QPoint row = ClickRow(window, name);
                Opening([&] {
                    ContextClick(Child<QListView>(window, "ListView")->viewport(), row);
                    ChooseFromPopup({"LoadFullColors1"});
                });
            });
            break;
        }
    }

    // The program started (the command line starts it with the file), the
    // file opened the case's way: the one notice the opening showed, once
    // the design stands with `objects` objects; null when either did not come.
    const platform::TMessageRequest* OpenAndNotice(const QString& path, std::size_t objects) {
        if (GetParam().way != TWay::CommandLine) Start();
        if (HasFatalFailure()) return nullptr;
        Open(GetParam().way, path);
        if (HasFatalFailure()) return nullptr;
        return Notice(objects);
    }

private:
    const platform::TMessageRequest* Notice(std::size_t objects) {
        if (!WaitUntil([&] { return MainImageForm && MainImageForm->NVector->ObjectList.size() == objects; },
                       "the drawing's design") ||
            !WaitUntil([this] { return !Messages().requests.empty(); }, "the drawing's notice"))
            return nullptr;
        EXPECT_EQ(Messages().requests.size(), 1u) << qPrintable(Messages().requests.back().text);
        EXPECT_EQ(Messages().requests.front().type, platform::mtInformation);
        return &Messages().requests.front();
    }
    void Opening(const std::function<void()>& action) {
        if (answerBeforeOpening) WithModal(action, answerBeforeOpening);
        else action();
    }
    // The file manager's window, shown by `show`, taken to the folder under
    // the filter of the file's kind; `read` reads the file there.
    void InManager(const std::function<void()>& show, const QString& folder, const QString& path,
                   const std::function<void(TFileManagerForm*)>& read) {
        WithModal(show, [&](QWidget* dialog) {
            auto* window = qobject_cast<TFileManagerForm*>(dialog);
            ASSERT_NE(window, nullptr);
            Browse(window, folder, QStringLiteral("*.") + QFileInfo(path).suffix());
            read(window);
        });
    }
};

} // namespace e2e
