/*
 * Runs the whole program inside the test process and plays the user against it. SetUp makes a
 * scratch HOME and a presenter that records messages, Launch starts the program and keeps its main
 * window in form_, which the menu, key and canvas helpers rely on, and TearDown closes it and
 * drops the scratch folder. A canvas gesture goes from design pixels through CanvasPoint,
 * SendMouse and MouseOn to the widget. Modal dialogs and pop-ups can hold the call that opened
 * them, so WithModals and WithPopup answer them from a timer. Waits turn the event loop up to one
 * shared deadline.
 */
#include "Harness.h"

#include "app/DesignWindows.h"
#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "controls/SvLayerImage.h"
#include "files/FileManagerForm.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"
#include "colour/DIB256Palette.h"
#include "support/PaletteChips.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/ScreenPlace.h"
#include "image/UnionBitmap.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QComboBox>
#include <QRegularExpression>
#include <QSpinBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QApplication>
#include <QGuiApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFile>
#include <QMdiArea>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QStandardItemModel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QImage>
#include <cstdio>
#include <QToolButton>

namespace e2e {

// The limit used by the waits: 30000 ms times the scale from the environment, so "2.5" gives 75000
// ms. A value that is unset, not a number, zero or negative counts as 1.0.
std::chrono::milliseconds Deadline() {
    bool ok = false;
    const double scale = qEnvironmentVariable("DRAPESMITH_TEST_TIMEOUT_SCALE").toDouble(&ok);
    return std::chrono::milliseconds(std::int64_t(30000 * (ok && scale > 0 ? scale : 1.0)));
}

namespace {

// The static sits inside the function so that it is built on first use, whichever translation unit
// asks first. It is handed out by reference because SetDesktopReport assigns to the very object
// DesktopReport calls.
std::function<QString()>& Reporter() {
    static std::function<QString()> report;
    return report;
}

} // namespace

// Calling an empty std::function throws, so with no report set this gives an empty string instead.
QString DesktopReport() { return Reporter() ? Reporter()() : QString(); }

void SetDesktopReport(std::function<QString()> report) { Reporter() = std::move(report); }

// Qt menu texts carry the shortcut after a tab and mark the mnemonic with an ampersand:
// "&Save\tCtrl+S" becomes "Save". Every ampersand goes, also a doubled one that Qt would show as a
// single character.
QString PlainText(const QString& text) {
    QString plain = text.section(QLatin1Char('\t'), 0, 0);
    plain.remove(QLatin1Char('&'));
    return plain.trimmed();
}

namespace {

// A menu entry named by the user's text (with or without its "...") or by its object name.
bool Names(const QAction* action, const QString& name) {
    const QString text = PlainText(action->text());
    return action->objectName() == name || (action->menu() && action->menu()->objectName() == name) || text == name || (text.endsWith(QLatin1String("...")) && text.chopped(3) == name);
}

// Takes the first entry that matches, in menu order, and skips separators only. Hidden and
// disabled entries are found too, so a caller that means to choose the entry checks for them
// itself, as ChooseInMenu does.
QAction* FindIn(const QList<QAction*>& actions, const QString& name) {
    for (QAction* action : actions)
        if (!action->isSeparator() && Names(action, name))
            return action;
    return nullptr;
}

// Other kinds of widget give an empty string, so Find can reach those by object name only.
QString TextOf(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return PlainText(button->text());
    if (auto* label = qobject_cast<const QLabel*>(widget)) return PlainText(label->text());
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) return PlainText(group->title());
    return QString();
}

} // namespace

// A press activates the window it lands in, as a window system does (the
// offscreen platform does not): the control it focuses then has the keys.
void TProgramTest::ActivateUnder(QWidget* widget) {
    QWidget* window = widget->window();
    QWidget* modal = QApplication::activeModalWidget();
    // The active window stays as it is when the target is hidden or already active, when another
    // modal window blocks it, while any pop-up is open, and when the window is of a kind that
    // takes no focus.
    if (!window->isVisible() || QApplication::activeWindow() == window || (modal && modal != window) ||
        QApplication::activePopupWidget() || window->windowType() == Qt::Popup ||
        window->windowType() == Qt::ToolTip || (window->windowFlags() & Qt::WindowDoesNotAcceptFocus))
        return;
    QApplication::setActiveWindow(window);
}

TProgramTest::TProgramTest() = default;
TProgramTest::~TProgramTest() = default;

void TProgramTest::SetUp() {
    // This has to come first: Home() and Scratch() both go through root_.
    root_ = std::make_unique<testsupport::TScratchDir>();
    const QString home = Home();
    // The empty entry makes HOME itself. mkpath does nothing to a folder that exists.
    for (const char* sub : {"", "/.config", "/.local/share", "/.cache"}) QDir().mkpath(home + QLatin1String(sub));
    // The program reads its folders from these variables, so they must point into the scratch
    // folder before Launch. TearDown leaves them set, and the next SetUp points them at its own
    // folder.
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + "/.cache").toLocal8Bit());
    QDir().mkpath(Scratch("work"));
    presenterScope_ = std::make_unique<platform::TScopedPresenter>(&presenter_);
}

void TProgramTest::TearDown() {
    // What the program said, for a case that failed.
    if (HasFailure())
        for (const platform::TMessageRequest& request : presenter_.requests)
            std::fprintf(stderr, "message shown: %s\n", qPrintable(request.text));
    // The order matters: the pictures need the windows still there, the program closes while the
    // presenter is still installed, and the scratch folder goes last, after everything that may
    // hold a path in it.
    ShotOpenWindows();
    CloseProgram();
    presenterScope_.reset();
    root_.reset();
}

void TProgramTest::CloseProgram() {
    // Windows a close left for deletion go first, as the program's event loop
    // deletes them before main() destroys the main window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // What was left open closes without its questions: the process ends after the case.
    SetDesignWindows(nullptr);
    // Resetting an empty form_ does nothing, so StopProgram followed by TearDown may close twice,
    // and a case that never started the program closes too.
    form_.reset();
    // Deferred deletions wait for an event loop that is not running here. Asking for them by type
    // delivers them now, including those that the main window's own destruction posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// HOME's files by their path under it.
std::vector<QString> FilesUnder(const QString& root) {
    std::vector<QString> files;
    // Without the Hidden flag the iterator would neither list dot files nor enter dot folders, and
    // .config, .local and .cache would be left out. Folders themselves are not listed, so an empty
    // one leaves no trace.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files.push_back(QDir(root).relativeFilePath(it.next()));
    return files;
}

} // namespace

// Takes a copy of HOME in memory, keyed by relative path, for StopProgram to go back to. A second
// call replaces the first copy.
void TProgramTest::KeepHome() {
    keptHome_.clear();
    for (const QString& file : FilesUnder(Home())) keptHome_[file] = testsupport::ReadAll(Home() + "/" + file);
}

// Closes the program and puts HOME back as KeepHome found it, so the case can start the program
// again. If KeepHome was not called, the kept copy is empty and every file in HOME is removed.
void TProgramTest::StopProgram() {
    // Closing comes first, so that whatever the program writes while it closes is undone as well.
    CloseProgram();
    // Only what changed is written back: most of HOME is the program's data, copied at its first start.
    const QString home = Home();
    for (const QString& file : FilesUnder(home)) {
        const auto kept = keptHome_.find(file);
        // A file the copy does not know is new and goes. A known one is compared byte for byte and
        // rewritten only if it differs. Files that were deleted are brought back by the next loop.
        if (kept == keptHome_.end()) QFile::remove(home + "/" + file);
        else if (testsupport::ReadAll(home + "/" + file) != kept->second) testsupport::WriteAll(home + "/" + file, kept->second);
    }
    for (const auto& [file, bytes] : keptHome_)
        if (!QFileInfo::exists(home + "/" + file)) {
            // The folder may have gone together with its file, and the write needs it.
            QDir().mkpath(QFileInfo(home + "/" + file).absolutePath());
            testsupport::WriteAll(home + "/" + file, bytes);
        }
    for (const char* sub : {"", "/.config", "/.local/share", "/.cache"}) QDir().mkpath(home + QLatin1String(sub));
    // Answers are paired with requests by position, as AnswerIfAsked counts them, so both lists
    // are emptied together and the next run counts from zero.
    presenter_.requests.clear();
    presenter_.answers.clear();
}

void TProgramTest::Start(const QStringList& commandLine) {
    Launch(commandLine);
    // A failed ASSERT inside Launch returns from Launch alone. Without this check the code below
    // would go on and use a form_ that may be null.
    if (HasFatalFailure()) return;
    if (!commandLine.isEmpty()) {
        ASSERT_TRUE(WaitUntil([] { return MainImageForm && MainImageForm->IsBuilt() && MainImageForm->isVisible(); },
                              "the design named on the command line open"));
    }
    QApplication::setActiveWindow(form_.get());
}

void TProgramTest::StartOnMissingFile(const QString& name) {
    const QString path = Scratch("work/" + name);
    // The case is about a file that does not exist, so one left there by an earlier step would
    // make it prove nothing.
    ASSERT_FALSE(QFile::exists(path)) << qPrintable(path);
    StartOnRefusedFile(path);
}

void TProgramTest::StartOnRefusedFile(const QString& path) {
    Launch({path});
    if (HasFatalFailure()) return;
    // Any message satisfies this wait, so presenter_.requests must be empty before the start. It
    // is in a new case, and again after StopProgram.
    ASSERT_TRUE(WaitUntil([this] { return !presenter_.requests.empty(); }, "the program telling why it opens no file"));
    ASSERT_TRUE(form_->MdiArea()->subWindowList().isEmpty()) << "a design opened on a file refused";
    QApplication::setActiveWindow(form_.get());
}

void TProgramTest::Launch(const QStringList& commandLine) {
    TStartupOptions options;
    options.shippedDataDir = qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + "/data";
    options.commandLine = commandLine;
    options.styleStarter = withStyleStarter;
    TStartup started = StartProgram(options);
    ASSERT_TRUE(started.form) << "the start-up ended with " << started.exitCode;
    // form_ takes the window over before the wait, so a start-up that misses the deadline is still
    // closed by CloseProgram.
    form_ = std::move(started.form);
    ASSERT_TRUE(WaitUntil([this] { return form_->StartupState == 2; }, "the first activation"));
}

void TProgramTest::StartWith(e2edesign::TFixture fixture, const QString& name) {
    const QString path = Design(fixture, name);
    ASSERT_FALSE(path.isEmpty());
    Start({path});
}

QString TProgramTest::Scratch(const QString& name) const { return root_->file(name); }
QString TProgramTest::Home() const { return root_->file("home"); }

QString TProgramTest::Design(e2edesign::TFixture fixture, const QString& name) {
    const QString path = Scratch("work/" + name);
    EXPECT_TRUE(e2edesign::WriteFixture(fixture, path)) << qPrintable(path);
    return path;
}

// These three dereference form_ unchecked, so they may be called only between a successful Launch
// and CloseProgram.
TMainForm& TProgramTest::Form() const { return *form_; }
TShell& TProgramTest::Shell() const { return *form_->Shell(); }
TMainMenuForm& TProgramTest::Palette() const { return *form_->Shell()->Palette(); }

QString TProgramTest::ScratchFile(const QString& name, const QByteArray& bytes) {
    const QString path = Scratch(name);
    QFile file(path);
    // The file closes, and so flushes, when it goes out of scope on return. The caller can then
    // hand the path to the program at once.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << qPrintable(path);
    return path;
}

// The new window is known by MainImageForm changing from its value before the menu was used, so
// the open must end with another window becoming current. When none does within the deadline, the
// failure is recorded and null comes back.
TMainImageForm* TProgramTest::OpenByMenu(const QString& path) {
    const TMainImageForm* before = MainImageForm;
    WithModal([this] { Menu({"File", "Open"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    if (!WaitUntil([&] { return MainImageForm && MainImageForm != before; }, "the window of " + path)) return nullptr;
    return MainImageForm;
}

void TProgramTest::DropOnMainWindow(const QString& path) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form_.get(), &enter);
    // Qt asks by the enter event whether a drop is welcome, and a widget that does not accept it
    // gets no drop. Both events are sent, not posted, so their handlers have finished before the
    // mime data leaves the stack.
    ASSERT_TRUE(enter.isAccepted()) << "the main window takes no drop of files";
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form_.get(), &drop);
}

TMainImageForm* TProgramTest::ActiveDesign() const {
    // EXPECT records the failure and carries on, so null can still be returned. Canvas,
    // DesignColour and the others built on this check for it.
    EXPECT_NE(MainImageForm, nullptr) << "no design window is active";
    return MainImageForm;
}

TSvLayerImage* TProgramTest::Canvas() const {
    TMainImageForm* design = ActiveDesign();
    return design ? design->iMainImage : nullptr;
}

// qWaitFor turns the event loop between its looks, so timers, repaints and queued events of the
// program go on meanwhile. A timeout is recorded as a non-fatal failure: a caller that cannot go
// on must test the result or wrap the call in ASSERT_TRUE.
bool TProgramTest::WaitUntil(const std::function<bool()>& done, const QString& what) {
    if (QTest::qWaitFor(done, int(Deadline().count())))
        return true;
    ADD_FAILURE() << "waited in vain for " << qPrintable(what);
    return false;
}

QWidget* TProgramTest::WaitForWindow(const QString& title) {
    QWidget* found = nullptr;
    WaitUntil(
        [&] {
            // Top-level windows come first and match by the start or end of the title or by object
            // name: "Layer" finds a window titled "Layer 2" as well. Widgets inside other windows
            // match by exact object name only. The main window itself is passed over, but its
            // children are not.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != form_.get() && (w->windowTitle().startsWith(title) || w->windowTitle().endsWith(title) || w->objectName() == title)) {
                    found = w;
                    return true;
                }
            // A tool window placed inside another window.
            for (QWidget* w : QApplication::topLevelWidgets())
                for (QWidget* inner : w->findChildren<QWidget*>(title))
                    if (inner->isVisible()) {
                        found = inner;
                        return true;
                    }
            return false;
        },
        "the window \"" + title + "\"");
    // WaitUntil has already recorded the timeout. This second failure lists what was on screen
    // instead, so the log shows whether the title was wrong or the window never came.
    if (!found) {
        QStringList shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown << w->windowTitle() + " (" + w->objectName() + ")";
        ADD_FAILURE() << "the windows shown: " << qPrintable(shown.join(", "));
    }
    return found;
}

bool TProgramTest::WaitForFile(const QString& path) {
    // A missing file has size 0, and the QFileInfo is made anew for each look because one kept
    // would remember its first answer. The wait ends at the first bytes, which need not be the end
    // of the writing.
    return WaitUntil([&] { return QFileInfo(path).size() > 0; }, "the file " + path);
}

bool TProgramTest::WaitForTool(int toolNumber) {
    return WaitUntil([&] { return Palette().CurrentTool() == toolNumber; }, QStringLiteral("tool %1 current").arg(toolNumber));
}

// Looks an entry up without opening a menu, so its state can be read with nothing shown. It also
// returns hidden and disabled entries. An empty path or an unknown name gives null.
QAction* TProgramTest::MenuAction(const QStringList& path) const {
    QList<QAction*> actions = form_->menuBar()->actions();
    QAction* action = nullptr;
    for (const QString& name : path) {
        action = FindIn(actions, name);
        if (!action) return nullptr;
        if (action->menu()) actions = action->menu()->actions();
    }
    return action;
}

void TProgramTest::Menu(const QStringList& path) {
    ASSERT_FALSE(path.isEmpty());
    QMenuBar* bar = form_->menuBar();
    QAction* top = FindIn(bar->actions(), path.front());
    ASSERT_TRUE(top && top->menu()) << "no menu " << qPrintable(path.front());
    // The menu opens from its title, as a click on it opens it.
    bar->setActiveAction(top);
    QMenu* menu = top->menu();
    ASSERT_TRUE(WaitUntil([menu] { return menu->isVisible(); }, "the menu " + path.front() + " shown"));
    // The first name has opened the menu, the rest are entries in it: {"File", "Open"} leaves
    // {"Open"}. A path with the title alone fails in ChooseInMenu, which needs at least one entry.
    ChooseInMenu(menu, path.mid(1));
}

void TProgramTest::ChooseInMenu(QMenu* menu, const QStringList& path) {
    ASSERT_FALSE(path.isEmpty());
    for (int i = 0; i < path.size(); ++i) {
        QAction* action = FindIn(menu->actions(), path[i]);
        if (!action || !action->isVisible()) {
            QStringList offered;
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) offered << PlainText(a->text());
            // Each of these failures closes the menu first. Left open, it would stay the active
            // pop-up, and ActivateUnder would then activate no window for the clicks that follow.
            menu->close();
            FAIL() << "no entry " << qPrintable(path[i]) << " in the menu; it offers: " << qPrintable(offered.join(", "));
        }
        if (!action->isEnabled()) {
            menu->close();
            FAIL() << "the entry " << qPrintable(path[i]) << " is disabled";
        }
        // Making an entry active also opens its sub-menu. That may take a turn of the event loop,
        // hence the wait below before the search goes on inside it.
        menu->setActiveAction(action);
        if (i + 1 < path.size()) {
            QMenu* sub = action->menu();
            if (!sub) {
                menu->close();
                FAIL() << qPrintable(path[i]) << " opens no sub-menu";
            }
            ASSERT_TRUE(WaitUntil([sub] { return sub->isVisible(); }, "the sub-menu " + path[i] + " shown"));
            menu = sub;
        }
    }
    // Enter on the highlighted entry chooses it; every menu of the path closes.
    QTest::keyClick(menu, Qt::Key_Return);
}

void TProgramTest::Key(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* sink = Shell().FocusSink();
    ASSERT_NE(sink, nullptr);
    // Within an inactive window setFocus only notes who is to have the focus later, so the window
    // is made active first.
    QApplication::setActiveWindow(form_.get());
    sink->setFocus();
    KeyTo(sink, key, modifiers);
}

void TProgramTest::KeyTo(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
    // The key may close and delete its target, for example Enter in a dialog. The QPointer turns
    // null then, and the release goes to whatever has the focus instead.
    QPointer<QWidget> to(target);
    QTest::keyClick(target, Qt::Key(key), modifiers);
    // The keys held with it are up again, as the window system reports once
    // they are let go: the application's own record of them would otherwise
    // keep them held (a key that ran a shortcut leaves it so), and the next
    // click would count as made with them.
    if (!modifiers || QApplication::keyboardModifiers() == Qt::NoModifier) return;
    QWidget* at = to ? to.data() : QApplication::focusWidget();
    if (!at) return;
    // The release carries no modifiers, so this one release of Control serves for whichever
    // modifiers were held.
    QTest::keyRelease(at, Qt::Key_Control, Qt::NoModifier);
}

void TProgramTest::Type(QWidget* target, const QString& text) { QTest::keyClicks(target, text); }

void TProgramTest::TypeOwnCanvasSize(QWidget* dialog, const QString& width, const QString& height) {
    auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("cbSizeType"));
    ASSERT_NE(paper, nullptr) << "no paper list in the new canvas dialog";
    // The last entry of the list is taken as the one for a free size. An entry added after it
    // would be chosen in its place.
    paper->setCurrentIndex(paper->count() - 1);
    for (const auto& [box, text] : {std::pair{"edWidth", width}, std::pair{"edHeight", height}}) {
        auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(box));
        ASSERT_NE(edit, nullptr) << "no " << box << " in the new canvas dialog";
        edit->selectAll();
        KeyTo(edit, Qt::Key_Delete);
        Type(edit, text);
    }
}

void TProgramTest::ClickPalette(const QString& buttonName) {
    QToolButton* button = Palette().Button(buttonName);
    ASSERT_NE(button, nullptr) << "no palette button " << qPrintable(buttonName);
    // Qt drops a click on a disabled widget without a word. Checked here, the case fails at its
    // cause and not at some later wait.
    ASSERT_TRUE(button->isEnabled()) << "the palette button " << qPrintable(buttonName) << " is disabled";
    Click(button);
}

void TProgramTest::PalettePopup(const QStringList& path, QPoint at) {
    QMenu* popup = OpenPalettePopup(at);
    if (popup) ChooseInMenu(popup, path);
}

QMenu* TProgramTest::OpenPalettePopup(QPoint at) {
    // The point is in design pixels, as ClickAt takes it, not in widget coordinates.
    ClickAt(at.x(), at.y(), Qt::RightButton);
    QMenu* popup = nullptr;
    // The cast lets only a menu count: while another kind of pop-up is active, such as a combo box
    // list, the wait goes on. Null comes back after a timeout, with the failure already recorded.
    WaitUntil([&] { return (popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
              "the palette's pop-up");
    return popup;
}

QAction* TProgramTest::FindAction(QMenu* menu, const QStringList& path) {
    QAction* action = nullptr;
    for (const QString& name : path) {
        if (!menu) return nullptr;
        action = FindIn(menu->actions(), name);
        if (!action) return nullptr;
        menu = action->menu();
    }
    return action;
}

void TProgramTest::CloseMenus() {
    // A menu running its own loop leaves the popup stack only once that loop
    // has turned: each shown one is closed once.
    QList<QWidget*> closed;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (closed.contains(popup)) break;
        closed << popup;
        popup->close();
    }
}

void TProgramTest::ChooseFromPopup(const QStringList& path) {
    QMenu* popup = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
                          "a pop-up menu"));
    ChooseInMenu(popup, path);
}

// An object name anywhere below the widget wins over a shown text. The widget itself is not a
// candidate, and hidden or disabled children are. Nothing is reported when there is no match: the
// caller gets null.
QWidget* TProgramTest::Find(QWidget* in, const QString& nameOrText) {
    if (!in) return nullptr;
    if (auto* named = in->findChild<QWidget*>(nameOrText)) return named;
    for (QWidget* w : in->findChildren<QWidget*>())
        if (TextOf(w) == nameOrText || (TextOf(w).endsWith(QLatin1String("...")) && TextOf(w).chopped(3) == nameOrText))
            return w;
    return nullptr;
}

namespace {

// Where a user clicks a control: a check box or a radio button takes clicks
// on its mark and its text only, which the middle of a wide one misses (a
// dialog made wide by a long folder's name).
QPoint ClickPoint(QWidget* widget) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    const bool radio = qobject_cast<QRadioButton*>(widget) != nullptr;
    if (button && (radio || qobject_cast<QCheckBox*>(widget))) {
        QStyleOptionButton option;
        // initFrom copies size, state and font but neither text nor icon, and the style needs
        // those to measure the click area. For a box 300 wide whose mark and text take the first
        // 80, the click then lands near x = 40, not at 150.
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect mark = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &option, button);
        if (!mark.isEmpty()) return mark.center();
    }
    return widget->rect().center();
}

} // namespace

void TProgramTest::Click(QWidget* widget) {
    ActivateUnder(widget);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, ClickPoint(widget));
}

void TProgramTest::ClickChild(QWidget* in, const QString& nameOrText) {
    QWidget* child = Find(in, nameOrText);
    ASSERT_NE(child, nullptr) << "no control " << qPrintable(nameOrText) << " in " << qPrintable(in->objectName());
    ASSERT_TRUE(child->isEnabled()) << "the control " << qPrintable(nameOrText) << " is disabled";
    Click(child);
}

namespace {

// Counts the close requests a window has had.
class TCloseWatch : public QObject {
public:
    // The watch is a child of the window and dies with it, which is why CloseBox holds it by
    // QPointer. It only counts: the base class lets the event pass, and the window handles its
    // close as usual.
    explicit TCloseWatch(QWidget* window) : QObject(window) { window->installEventFilter(this); }
    int requests = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) ++requests;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// True means that the window was asked to close, not that it did: it may refuse or put a question
// first. Without X11 or without xdotool there is no frame to click, so close() is called directly.
bool TProgramTest::CloseBox(QWidget* window) {
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (QGuiApplication::platformName() != QLatin1String("xcb") || xdotool.isEmpty()) {
        window->close();
        return true;
    }
    // A window shown a moment ago gets its frame from the manager a little
    // later; Qt takes the frame's margins in at a move only, so each look
    // hands it the margins the window system has by then.
    const auto framed = [&] {
        TakeInFrame(*window);
        return window->frameGeometry() != window->geometry();
    };
    if (!QTest::qWaitFor(framed, int(Deadline().count()))) {
        ADD_FAILURE() << "waited in vain for the window's frame: " << qPrintable(DesktopReport());
        return false;
    }
    QPointer<TCloseWatch> watch = new TCloseWatch(window);
    // The manager's close button ends the title bar on the right: a square as
    // high as the title, less the frame's edge.
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    // With a frame from (100, 100) to (507, 433) and the window inside it from (104, 130) to (503,
    // 429), title is 30 and edge is 4. The button's square then ends at x = 503, and the click
    // goes to its middle, (488, 115).
    const int title = inner.top() - frame.top(), edge = frame.right() - inner.right();
    const QPoint at(frame.right() - edge - title / 2, frame.top() + title / 2);
    // A move waited for (--sync) to where the pointer already stands (the
    // same button pressed again) would wait for xdotool's own time limit.
    QStringList move{QStringLiteral("mousemove")};
    if (QCursor::pos() != at) move << QStringLiteral("--sync");
    QProcess::execute(xdotool, move << QString::number(at.x()) << QString::number(at.y()) << QStringLiteral("click")
                                    << QStringLiteral("1"));
    // A null watch means that the window was deleted, so its close has come and gone. The watch is
    // removed afterwards, so that a later call on the same window starts counting from zero.
    const bool had = WaitUntil([&] { return !watch || watch->requests > 0; }, QStringLiteral("the close of the window's frame"));
    if (watch) delete watch;
    return had;
}

void TProgramTest::ContextClick(QWidget* widget, QPoint at) {
    ActivateUnder(widget);
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, at);
    // On a widget, QTest sends the mouse events alone. The context menu event, which a window
    // system would bring about, has to be sent by hand after them.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

void TProgramTest::DoubleClick(QWidget* widget, QPoint at) {
    // As the window system delivers one: press, release, double click, release.
    ActivateUnder(widget);
    const QPoint global = widget->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // A mouse event's buttons are those held once it has happened, so a release names none,
        // although the button that caused it is still the left one.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

void TProgramTest::WriteRegistry(const QString& section, const QString& key, const QString& value) {
    const QString path = Home() + "/.config/Ashgrove/Drapesmith/registry.ini";
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray text = testsupport::ReadAll(path);
    // The entry is added at the end under a header of its own, and what the file already holds
    // stays. Key and value go in unquoted, so neither may contain a line break.
    text += "[Software\\Ashgrove\\Drapesmith\\4.0\\" + section.toUtf8() + "]\n" + key.toUtf8() + "=" + value.toUtf8() + "\n";
    ASSERT_TRUE(testsupport::WriteAll(path, text));
}

QPoint TProgramTest::CanvasPoint(int x, int y) const {
    TSvLayerImage* canvas = Canvas();
    if (!canvas) return {};
    // The pixel's top left on the canvas, then half a shown pixel in.
    const int half = std::max(0, canvas->ZoomIn / std::max(1, canvas->ZoomOut) / 2);
    return {canvas->BitmapToCanvasX(x) + half, canvas->BitmapToCanvasY(y) + half};
}

void TProgramTest::SendMouse(int type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers) {
    TSvLayerImage* canvas = Canvas();
    ASSERT_NE(canvas, nullptr);
    MouseOn(canvas, type, at, button, buttons, modifiers);
}

void TProgramTest::MouseOn(QWidget* widget, int type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers modifiers) {
    const QPoint global = widget->mapToGlobal(at);
    // The real pointer moves along, so code that asks QCursor::pos() sees the same place as the
    // event tells.
    QCursor::setPos(global);
    if (type == QEvent::MouseButtonPress)
        ActivateUnder(widget);
    QMouseEvent event(QEvent::Type(type), QPointF(at), QPointF(global), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

void TProgramTest::DragOn(QWidget* widget, QPoint from, QPoint to, int steps) {
    MouseOn(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // The way is multiplied before it is divided, so the last step lands exactly on the end.
    // QPoint division rounds: from (10, 10) to (30, 20) in 4 steps, the first move goes to (15,
    // 13).
    for (int i = 1; i <= steps; ++i)
        MouseOn(widget, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    MouseOn(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void TProgramTest::WithPopup(const std::function<void()>& action, const QStringList& path) {
    bool chosen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        // Stopped before the choice: ChooseInMenu waits, its waits turn the event loop, and a
        // further tick would start a second choice in the same menu.
        poll.stop();
        chosen = true;
        ChooseInMenu(menu, path);
        // If the choice failed, a menu still open would keep action() from returning, so whatever
        // is left of it is closed here.
        CloseMenus();
    });
    // What the window system still holds from the gestures before is
    // delivered first, as it is before a user's next click. Left queued, it
    // reaches Qt inside the menu's own loop: a tool window shown and gone
    // with its tool (no turn of the loop between) leaves its activation
    // behind, which then names no window; Qt takes it for the application
    // losing the keys and closes every pop-up, the one just opened too.
    QCoreApplication::processEvents();
    // The timer must run before action() is called, since a menu with its own loop keeps that call
    // from returning until the menu is gone. The tick then arrives inside that loop.
    poll.start();
    action();
    // If the action failed before it reached its menu, waiting out the deadline would only add a
    // second, misleading failure. A menu that opens without a loop of its own is caught by the
    // wait below.
    if (!chosen && ::testing::Test::HasFatalFailure()) return;
    WaitUntil([&] { return chosen; }, "a pop-up menu");
    poll.stop();
}

void TProgramTest::Move(int x, int y, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
    SendMouse(QEvent::MouseMove, CanvasPoint(x, y), Qt::NoButton, held, modifiers);
}

void TProgramTest::Press(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // A real pointer arrives before it presses, so a move with no button held goes first.
    Move(x, y, Qt::NoButton, modifiers);
    SendMouse(QEvent::MouseButtonPress, CanvasPoint(x, y), button, button, modifiers);
}

void TProgramTest::Release(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    SendMouse(QEvent::MouseButtonRelease, CanvasPoint(x, y), button, Qt::NoButton, modifiers);
}

void TProgramTest::ClickAt(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    Press(x, y, button, modifiers);
    Release(x, y, button, modifiers);
}

// Coordinates are design pixels, truncated by integer division: from (10, 10) to (30, 20) in 4
// steps, the first move goes to (15, 12) and the last one exactly to the end. With 0 steps there
// is only a press and a release.
void TProgramTest::Drag(QPoint from, QPoint to, int steps, Qt::KeyboardModifiers modifiers) {
    Press(from.x(), from.y(), Qt::LeftButton, modifiers);
    for (int i = 1; i <= steps; ++i)
        Move(from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps, Qt::LeftButton,
             modifiers);
    Release(to.x(), to.y(), Qt::LeftButton, modifiers);
}

void TProgramTest::WithModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer) {
    WithModals(action, {answer});
}

void TProgramTest::WithModals(const std::function<void()>& action,
                              const std::vector<std::function<void(QWidget*)>>& answers) {
    // A dialog already open belongs to the caller, for instance when this runs inside another
    // dialog's answer. It is neither answered nor closed here.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    std::size_t answered = 0;
    QTimer poll;
    poll.setInterval(10);
    // A dialog its answer left open would hold the case in its message loop:
    // it fails the case and is closed at the deadline.
    QTimer stuck;
    stuck.setSingleShot(true);
    QPointer<QWidget> shown;
    QObject::connect(&stuck, &QTimer::timeout, [&] {
        if (!shown || !shown->isVisible()) return;
        ADD_FAILURE() << "the dialog " << qPrintable(shown->windowTitle()) << " stayed open after its answer";
        // It, and whatever modal box it opened over itself, goes.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != before && w->isVisible() && w->isModal()) w->close();
    });
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog still open from the last tick is shown and must not use up the next answer, so
        // each answer waits for a different modal window.
        if (!modal || modal == before || modal == shown || !modal->isVisible() || answered == answers.size()) return;
        shown = modal;
        // Counted before the answer runs, because the answer may open a further dialog and wait in
        // its loop. With two answers, the first presses Save, a question comes up over the dialog,
        // and the next tick gives it the second answer while the first is still running.
        const std::size_t next = answered++;
        if (answered == answers.size()) poll.stop();
        // Started before the answer, so an answer that gets stuck itself is covered too. Each new
        // dialog starts the time afresh.
        stuck.start(int(Deadline().count()));
        answers[next](modal);
    });
    poll.start();
    action();
    // An action that failed on its way will bring up no more dialogs, so the wait for them is left
    // out.
    if (answered < answers.size() && ::testing::Test::HasFatalFailure()) return;
    WaitUntil([&] { return answered == answers.size(); }, QStringLiteral("%1 modal dialogs").arg(answers.size()));
    poll.stop();
    stuck.stop();
}

void TProgramTest::AnswerFileManager(QWidget* dialog, const QString& path, bool save) {
    auto* manager = qobject_cast<TFileManagerForm*>(dialog);
    ASSERT_NE(manager, nullptr) << "the dialog shown is " << qPrintable(dialog->metaObject()->className());
    const QFileInfo file(path);
    const QString folder = QDir::cleanPath(file.absolutePath());
    auto* box = manager->findChild<QLineEdit*>(QStringLiteral("rzShellCombo"));
    ASSERT_NE(box, nullptr);
    box->setText(folder);
    KeyTo(box, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->CurrentDir == folder; }, int(Deadline().count())))
        << "the file manager did not list " << qPrintable(folder);
    if (save) {
        Click(Find(manager, "rztbSaveAs"));
        auto* name = manager->findChild<QLineEdit*>(QStringLiteral("Input"));
        ASSERT_NE(name, nullptr);
        name->clear();
        // The name is typed without its last suffix: "a.b.png" is entered as "a.b".
        Type(name, file.completeBaseName());
        KeyTo(name, Qt::Key_Return);
        // A QFileInfo object remembers what it learnt about its file. The static exists() asks the
        // disk again at each look, so it sees the file appear.
        EXPECT_TRUE(QTest::qWaitFor([&] { return file.exists() || QFileInfo::exists(path); }, int(Deadline().count())))
            << "the file manager did not save " << qPrintable(path);
        KeyTo(manager, Qt::Key_Escape);
        return;
    }
    // The type filter on the file's own entry when the one shown hides it.
    auto* filter = manager->findChild<QComboBox*>(QStringLiteral("FilterComboBox"));
    ASSERT_NE(filter, nullptr);
    const QString mask = QStringLiteral("*.") + file.suffix().toLower();
    if (filter->currentData().toString() != mask && filter->currentData().toString() != QLatin1String("*.*")) {
        const int entry = filter->findData(mask);
        ASSERT_GE(entry, 0) << "no filter entry for " << qPrintable(mask);
        filter->setCurrentIndex(entry);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is emitted here for whatever listens to it.
        emit filter->activated(entry);
    }
    auto* list = manager->findChild<QListView*>(QStringLiteral("ListView"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !manager->Items->findItems(file.fileName()).isEmpty(); },
                                int(Deadline().count())))
        << qPrintable(file.fileName()) << " is not listed";
    const QModelIndex index = manager->Items->findItems(file.fileName()).first()->index();
    // visualRect is measured in the viewport, so an entry scrolled out of view would give a point
    // outside it. The scroll has to come first.
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    MouseOn(list->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    MouseOn(list->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    DoubleClick(list->viewport(), at);
}

void TProgramTest::AnswerFileDialog(QWidget* dialog, const QString& path) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr) << "the dialog shown is " << qPrintable(dialog->metaObject()->className());
    // The line edit of this name belongs to Qt's own file dialog, so the dialog must not be the
    // platform's native one.
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    // The dialog goes to the file's folder as a click through its folder
    // list would take it there; then the name typed and Enter, as a user
    // does. (Typing the folder and Enter instead took two Enters in a Save
    // dialog, and in an Open dialog sent it to / with the box cleared.) Qt's dialog can spend
    // an Enter on completing what was typed (the text stays): Enter is given
    // again then, three times at most.
    files->setDirectory(QFileInfo(path).absolutePath());
    name->setFocus();
    name->selectAll();
    Type(name, QFileInfo(path).fileName());
    // If the text and the dialog are unchanged after three Enters, this returns without a failure
    // of its own. The stuck timer in WithModals then reports the dialog and closes it.
    for (int i = 0; i < 3 && files->isVisible(); ++i) {
        const QString typed = name->text();
        KeyTo(name, Qt::Key_Return);
        // Taken: the dialog closes, maybe a moment later.
        if (name->text() != typed || !files->isVisible()) {
            if (!QTest::qWaitFor([&] { return !files->isVisible(); }, int(Deadline().count())))
                ADD_FAILURE() << "the file dialog did not take " << qPrintable(typed);
            return;
        }
    }
}

void TProgramTest::NewLayerFromThePanel() {
    // The same menu entry shows and hides the panel, so the panel must be hidden when this is
    // called. The second use at the end puts it back.
    Menu({"View", "Layer"});
    ASSERT_NE(WaitForWindow("Layer"), nullptr);
    ASSERT_NE(LayerForm, nullptr);
    const int rows = LayerForm->LayerGrid->count();
    WithModal([] { Click(LayerForm->sbNew); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    // The row count was taken before the click, so the wait proves that this layer was added,
    // however many there were.
    ASSERT_TRUE(WaitUntil([rows] { return LayerForm->LayerGrid->count() == rows + 1; }, "a new row in the layer panel"));
    Menu({"View", "Layer"});
    ASSERT_TRUE(WaitUntil([] { return !LayerForm || !LayerForm->isVisible(); }, "the layer panel closed"));
}

void TProgramTest::ChooseInPaletteGrid(int index) {
    TPaletteForm* window = PaletteForm();
    ASSERT_NE(window, nullptr);
    // The entry is used only while the window is hidden. The window stays open afterwards, and a
    // second call finds it there.
    if (!window->isVisible()) Menu({"View", "Palette"});
    ASSERT_TRUE(WaitUntil([window] { return window->isVisible() && window->DIB256Palette->GetPalette(); },
                          "the palette window showing the design's palette"));
    TDIB256Palette* grid = window->DIB256Palette;
    const std::optional<QPoint> chip = testsupport::ChipInView(*grid, index);
    ASSERT_TRUE(chip) << "no chip of entry " << index << " in the palette grid";
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, *chip);
    // A chip next to the wanted one would be easy to hit and hard to notice later, so the grid's
    // own choice is compared at once.
    ASSERT_EQ(grid->GetChoiceIndex(), index);
}

void TProgramTest::TypeCyanOfEntry(int index, const QString& cyan) {
    ChooseInPaletteGrid(index);
    QWidget* palette = PaletteForm();
    ASSERT_NE(palette, nullptr);
    ClickChild(palette, "sbCMYHLS");
    auto* box = palette->findChild<QSpinBox*>("rzSpinEditA");
    ASSERT_NE(box, nullptr);
    Click(box);
    // Ctrl+A selects the old number, so the typing replaces it. Tab then moves the focus away,
    // which makes a spin box take the typed text as final.
    KeyTo(box, Qt::Key_A, Qt::ControlModifier);
    Type(box, cyan);
    KeyTo(box, Qt::Key_Tab);
}

void TProgramTest::AnswerPrintDialog(QWidget* dialog, const QString& pdf, int copies) {
    EXPECT_EQ(dialog->objectName(), "CommonPrintForm");
    auto* printers = dialog->findChild<QComboBox*>("cbPrinter");
    ASSERT_NE(printers, nullptr);
    printers->setFocus();
    // End goes to the last printer of the list. The file box has to be enabled by that choice,
    // which is checked before the path is typed.
    KeyTo(printers, Qt::Key_End);
    auto* file = dialog->findChild<QLineEdit*>("edFile");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->isEnabled()) << "the printer dialog's file box is off";
    file->setFocus();
    file->selectAll();
    Type(file, pdf);
    auto* count = dialog->findChild<QSpinBox*>("PageEdit");
    ASSERT_NE(count, nullptr);
    count->setFocus();
    KeyTo(count, Qt::Key_A, Qt::ControlModifier);
    Type(count, QString::number(copies));
    // Enter comes last, after all fields are filled, since it accepts the dialog.
    KeyTo(count, Qt::Key_Return);
}

int TProgramTest::PdfPages(const QString& path) {
    int n = 0;
    // The character after "Page" must not be an s, which leaves out the "/Type /Pages" nodes of
    // the page tree: one such node and two "/Type /Page" objects count as 2. Latin-1 turns each
    // byte into one character, so binary parts do no harm. Page objects inside compressed streams
    // are not seen.
    auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(QString::fromLatin1(testsupport::ReadAll(path)));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

void TProgramTest::AnswerIfAsked(int answer, const std::function<void()>& action) {
    const std::size_t asked = presenter_.requests.size();
    const bool queued = presenter_.answers.size() <= asked;
    if (queued) {
        // Answer n belongs to question n. With 3 questions asked and 1 answer in the list, it is
        // filled up to 3 with mrNone, and the new one becomes the fourth. An answer already
        // waiting for the next question is left as it is.
        presenter_.answers.resize(asked, platform::mrNone);
        presenter_.answers.push_back(answer);
    }
    action();
    // Not asked: the answer is not left for a later question.
    if (queued && presenter_.requests.size() == asked) presenter_.answers.resize(asked);
}

void TProgramTest::SaveAs(const QString& path) {
    WithModal([this] { Menu({"File", "Save As"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    // A file with content that was there before ends this wait at once, so a case that checks the
    // saving needs a fresh path.
    WaitForFile(path);
}

// Gives the stored colour as 0xRRGGBB, the same form as ShownColour, so the two can be compared.
// It is 0 for black and also when there is no bitmap.
std::uint32_t TProgramTest::DesignColour(int x, int y) const {
    TMainImageForm* design = ActiveDesign();
    TUnionBitmap* bitmap = design ? design->Bitmap() : nullptr;
    if (!bitmap) return 0;
    std::uint32_t c = bitmap->GetPixel(x, y);
    // In an 8 bit design the pixel is an index, and the colour comes from the design's palette.
    if (bitmap->BitsPerPixel == 8) {
        const TColorData& entry = design->Palette->GetColorData(int(c & 0xFF));
        return std::uint32_t(entry.GetRed()) << 16 | std::uint32_t(entry.GetGreen()) << 8 | entry.GetBlue();
    }
    // A colour word holds red in its low byte.
    return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

std::uint32_t TProgramTest::ShownColour(int x, int y) const {
    TSvLayerImage* canvas = Canvas();
    if (!canvas) return 0;
    const QPoint at = CanvasPoint(x, y);
    // Outside the view the grab would hold nothing of the canvas, so the case scrolls or zooms to
    // the pixel first.
    EXPECT_TRUE(canvas->rect().contains(at)) << "design pixel " << x << ", " << y << " is not in view";
    // The mask takes off the alpha byte, which would make every comparison with an 0xRRGGBB value
    // fail.
    return canvas->grab(QRect(at, QSize(1, 1))).toImage().pixel(0, 0) & 0xFFFFFF;
}

e2edesign::TDesignPixels TProgramTest::ReadDesign(const QString& path, bool indices) {
    e2edesign::TDesignPixels design;
    EXPECT_TRUE(e2edesign::ReadDesign(path, design, indices)) << "cannot read " << qPrintable(path);
    return design;
}

std::optional<QPoint> TProgramTest::FindColour(QWidget* widget, std::uint32_t rgb) {
    const QImage shown = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y) {
        int count = 0, first = -1;
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFF) == rgb) {
                if (first < 0) first = x;
                ++count;
            }
        // A row counts with at least 21 pixels of exactly this colour, so a few stray ones are
        // passed over. They need not be side by side: the point returned is the leftmost of them
        // in the first such row from the top.
        if (count > 20) return QPoint(first, y);
    }
    return std::nullopt;
}

void TProgramTest::DoubleClickIn(QWidget* window, QPoint at) {
    QWidget* target = window->childAt(at);
    if (!target) target = window;
    // The event goes to the innermost child under the point, in that child's own coordinates: for
    // a child at (100, 50), the window's (120, 60) becomes (20, 10).
    DoubleClick(target, target->mapFrom(window, at));
}

// With DRAPESMITH_SCREENSHOT_DIR set, every window still shown at the end of
// a case is kept as <case>-<window>.png, for a person to look at.
void TProgramTest::ShotOpenWindows() {
    if (qEnvironmentVariable("DRAPESMITH_SCREENSHOT_DIR").isEmpty()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString test = info ? QString::fromLatin1(info->test_suite_name()) + "." + info->name() : QStringLiteral("case");
    int unnamed = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->width() < 8 || w->height() < 8) continue;
        // Windows without an object name are numbered, so that one picture does not overwrite
        // another.
        const QString name = w->objectName().isEmpty() ? QStringLiteral("window%1").arg(++unnamed) : w->objectName();
        Shot(w, test + "-" + name);
    }
}

void TProgramTest::Shot(QWidget* widget, const QString& name) {
    const QString dir = qEnvironmentVariable("DRAPESMITH_SCREENSHOT_DIR");
    if (dir.isEmpty() || !widget) return;
    QDir().mkpath(dir);
    widget->grab().save(dir + "/" + name + ".png");
}

} // namespace e2e
