#include "Harness.h"

#include "app/DesignWindows.h"
#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace e2e {

std::chrono::milliseconds Deadline() {
    bool ok = false;
    const double scale = qEnvironmentVariable("DRAPESMITH_TEST_TIMEOUT_SCALE").toDouble(&ok);
    return std::chrono::milliseconds(std::int64_t(30000 * (ok && scale > 0 ? scale : 1.0)));
}

QString PlainText(const QString& text) {
    QString plain = text.section(QLatin1Char('\t'), 0, 0);
    plain.remove(QLatin1Char('&'));
    return plain.trimmed();
}

namespace {

// A menu entry named by the user's text (with or without its "...") or by its object name.
bool Names(const QAction* action, const QString& name) {
    const QString text = PlainText(action->text());
    return action->objectName() == name || text == name || (text.endsWith(QLatin1String("...")) && text.chopped(3) == name);
}

QAction* FindIn(const QList<QAction*>& actions, const QString& name) {
    for (QAction* action : actions)
        if (!action->isSeparator() && Names(action, name))
            return action;
    return nullptr;
}

QString TextOf(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return PlainText(button->text());
    if (auto* label = qobject_cast<const QLabel*>(widget)) return PlainText(label->text());
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) return PlainText(group->title());
    return QString();
}

} // namespace

TProgramTest::TProgramTest() = default;
TProgramTest::~TProgramTest() = default;

void TProgramTest::SetUp() {
    root_ = std::make_unique<testsupport::TScratchDir>();
    const QString home = Home();
    for (const char* sub : {"", "/.config", "/.local/share", "/.cache"}) QDir().mkpath(home + QLatin1String(sub));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + "/.cache").toLocal8Bit());
    QDir().mkpath(Scratch("work"));
    presenterScope_ = std::make_unique<platform::TScopedPresenter>(&presenter_);
}

void TProgramTest::TearDown() {
    // What was left open closes without its questions: the process ends after the case.
    SetDesignWindows(nullptr);
    form_.reset();
    presenterScope_.reset();
    root_.reset();
}

void TProgramTest::Start(const QStringList& commandLine) {
    TStartupOptions options;
    options.shippedDataDir = qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + "/data";
    options.commandLine = commandLine;
    TStartup started = StartProgram(options);
    ASSERT_TRUE(started.form) << "the start-up ended with " << started.exitCode;
    form_ = std::move(started.form);
    ASSERT_TRUE(WaitUntil([this] { return form_->StartupState == 2; }, "the first activation"));
    if (!commandLine.isEmpty()) {
        ASSERT_TRUE(WaitUntil([] { return MainImageForm && MainImageForm->IsBuilt() && MainImageForm->isVisible(); },
                              "the design named on the command line open"));
    }
    QApplication::setActiveWindow(form_.get());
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

TMainForm& TProgramTest::Form() const { return *form_; }
TShell& TProgramTest::Shell() const { return *form_->Shell(); }
TMainMenuForm& TProgramTest::Palette() const { return *form_->Shell()->Palette(); }

TMainImageForm* TProgramTest::ActiveDesign() const {
    EXPECT_NE(MainImageForm, nullptr) << "no design window is active";
    return MainImageForm;
}

TSvLayerImage* TProgramTest::Canvas() const {
    TMainImageForm* design = ActiveDesign();
    return design ? design->iMainImage : nullptr;
}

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
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != form_.get() && (w->windowTitle().startsWith(title) || w->objectName() == title)) {
                    found = w;
                    return true;
                }
            return false;
        },
        "the window \"" + title + "\"");
    return found;
}

bool TProgramTest::WaitForFile(const QString& path) {
    return WaitUntil([&] { return QFileInfo(path).size() > 0; }, "the file " + path);
}

bool TProgramTest::WaitForTool(int toolNumber) {
    return WaitUntil([&] { return Palette().CurrentTool() == toolNumber; }, QStringLiteral("tool %1 current").arg(toolNumber));
}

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
            menu->close();
            FAIL() << "no entry " << qPrintable(path[i]) << " in the menu; it offers: " << qPrintable(offered.join(", "));
        }
        if (!action->isEnabled()) {
            menu->close();
            FAIL() << "the entry " << qPrintable(path[i]) << " is disabled";
        }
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
    QApplication::setActiveWindow(form_.get());
    sink->setFocus();
    KeyTo(sink, key, modifiers);
}

void TProgramTest::KeyTo(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void TProgramTest::Type(QWidget* target, const QString& text) { QTest::keyClicks(target, text); }

void TProgramTest::ClickPalette(const QString& buttonName) {
    QToolButton* button = Palette().Button(buttonName);
    ASSERT_NE(button, nullptr) << "no palette button " << qPrintable(buttonName);
    ASSERT_TRUE(button->isEnabled()) << "the palette button " << qPrintable(buttonName) << " is disabled";
    Click(button);
}

void TProgramTest::PalettePopup(const QStringList& path, QPoint at) {
    ClickAt(at.x(), at.y(), Qt::RightButton);
    QMenu* popup = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
                          "the palette's pop-up"));
    ChooseInMenu(popup, path);
}

void TProgramTest::ChooseFromPopup(const QStringList& path) {
    QMenu* popup = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
                          "a pop-up menu"));
    ChooseInMenu(popup, path);
}

QWidget* TProgramTest::Find(QWidget* in, const QString& nameOrText) {
    if (!in) return nullptr;
    if (auto* named = in->findChild<QWidget*>(nameOrText)) return named;
    for (QWidget* w : in->findChildren<QWidget*>())
        if (TextOf(w) == nameOrText || (TextOf(w).endsWith(QLatin1String("...")) && TextOf(w).chopped(3) == nameOrText))
            return w;
    return nullptr;
}

void TProgramTest::Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void TProgramTest::ClickChild(QWidget* in, const QString& nameOrText) {
    QWidget* child = Find(in, nameOrText);
    ASSERT_NE(child, nullptr) << "no control " << qPrintable(nameOrText) << " in " << qPrintable(in->objectName());
    ASSERT_TRUE(child->isEnabled()) << "the control " << qPrintable(nameOrText) << " is disabled";
    Click(child);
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
    const QPoint global = canvas->mapToGlobal(at);
    QCursor::setPos(global);
    QMouseEvent event(QEvent::Type(type), QPointF(at), QPointF(global), button, buttons, modifiers);
    QApplication::sendEvent(canvas, &event);
}

void TProgramTest::Move(int x, int y, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
    SendMouse(QEvent::MouseMove, CanvasPoint(x, y), Qt::NoButton, held, modifiers);
}

void TProgramTest::Press(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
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

void TProgramTest::Drag(QPoint from, QPoint to, int steps, Qt::KeyboardModifiers modifiers) {
    Press(from.x(), from.y(), Qt::LeftButton, modifiers);
    for (int i = 1; i <= steps; ++i)
        Move(from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps, Qt::LeftButton,
             modifiers);
    Release(to.x(), to.y(), Qt::LeftButton, modifiers);
}

void TProgramTest::WithModal(const std::function<void()>& action, const std::function<void(QWidget*)>& answer) {
    QPointer<QWidget> before = QApplication::activeModalWidget();
    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    // A dialog its answer left open would hold the case in its message loop:
    // it fails the case and is closed at the deadline.
    QTimer stuck;
    stuck.setSingleShot(true);
    QPointer<QWidget> shown;
    QObject::connect(&stuck, &QTimer::timeout, [&] {
        if (shown && shown->isVisible()) {
            ADD_FAILURE() << "the dialog " << qPrintable(shown->windowTitle()) << " stayed open after its answer";
            shown->close();
        }
    });
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == before || !modal->isVisible()) return;
        poll.stop();
        answered = true;
        shown = modal;
        stuck.start(int(Deadline().count()));
        answer(modal);
    });
    poll.start();
    action();
    if (!answered && ::testing::Test::HasFatalFailure()) return;
    WaitUntil([&] { return answered; }, "a modal dialog");
    poll.stop();
    stuck.stop();
}

void TProgramTest::AnswerFileDialog(QWidget* dialog, const QString& path) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr) << "the dialog shown is " << qPrintable(dialog->metaObject()->className());
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->selectAll();
    Type(name, path);
    auto* box = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            ASSERT_TRUE(button->isEnabled()) << "the file dialog's accept button is disabled";
            button->click();
            return;
        }
    FAIL() << "the file dialog has no accept button";
}

void TProgramTest::SaveAs(const QString& path) {
    WithModal([this] { Menu({"File", "Save As"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    WaitForFile(path);
}

e2edesign::TDesignPixels TProgramTest::ReadDesign(const QString& path, bool indices) {
    e2edesign::TDesignPixels design;
    EXPECT_TRUE(e2edesign::ReadDesign(path, design, indices)) << "cannot read " << qPrintable(path);
    return design;
}

void TProgramTest::Shot(QWidget* widget, const QString& name) {
    const QString dir = qEnvironmentVariable("DRAPESMITH_SCREENSHOT_DIR");
    if (dir.isEmpty() || !widget) return;
    QDir().mkpath(dir);
    widget->grab().save(dir + "/" + name + ".png");
}

} // namespace e2e
