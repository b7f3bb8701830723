#include "WindowCheck.h"

#include "ManagedFrames.h"

#include "app/MainForm.h"
#include "foundation/ScreenPlace.h"
#include "support/PrivateCups.h"
#include "app/MainMenuForm.h"
#include "image/window/MainImageForm.h"
#include "style/CombiForm.h"
#include "style/ResultForm.h"
#include "StyleGestures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QProgressDialog>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

namespace windowcheck {

namespace {

// A line of WindowCheckList.txt.
struct TListed {
    QString window;   // the case, or * for every case
    TRule rule;
    QString control;  // a name on the control's path; empty for any
    bool known;       // a fault to mend, or a rule the window must break
    QString words;
    int line;
};

QString ListPath() {
    return qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + QStringLiteral("/tests/e2e/cases/WindowCheckList.txt");
}

std::vector<TListed> ReadList() {
    std::vector<TListed> listed;
    QFile file(ListPath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << "cannot read " << qPrintable(ListPath());
    QTextStream in(&file);
    int number = 0;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++number;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(spaces);
        TListed entry{words.value(0), TRule::Screen, QString(), false, words.mid(3).join(QLatin1Char(' ')), number};
        const QString rule = words.value(1).section(QLatin1Char(':'), 0, 0);
        entry.control = words.value(1).section(QLatin1Char(':'), 1);
        const QString kind = words.value(2);
        if (!RuleFromName(rule, entry.rule) || (kind != QLatin1String("known") && kind != QLatin1String("because")) ||
            entry.words.isEmpty()) {
            ADD_FAILURE() << "WindowCheckList.txt:" << number << ": \"<case> <rule>[:<control>] known|because <words>\", read \""
                          << qPrintable(line) << "\"";
            continue;
        }
        entry.known = kind == QLatin1String("known");
        listed.push_back(entry);
    }
    return listed;
}

bool Matches(const TListed& entry, const QString& window, const TFault& fault) {
    if (entry.rule != fault.rule || (entry.window != window && entry.window != QLatin1String("*")))
        return false;
    return entry.control.isEmpty() || fault.control.split(QLatin1Char('/')).contains(entry.control);
}

// Pop-ups, tooltips and the lists of combo boxes are no windows of their own.
bool IsWindowOfItsOwn(const QWidget* w) {
    if (qobject_cast<const QMenu*>(w) || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
        return false;
    return !QByteArray(w->metaObject()->className()).startsWith("QComboBox");
}

// The default button's captions, for windows whose buttons have no role.
bool AcceptCaption(const QString& caption) {
    static const QStringList accept{QStringLiteral("OK"),   QStringLiteral("Close"), QStringLiteral("Apply"),
                                    QStringLiteral("Yes"),  QStringLiteral("Execute"), QStringLiteral("Save"),
                                    QStringLiteral("Open"), QStringLiteral("Print"), QStringLiteral("Done")};
    return accept.contains(caption.trimmed(), Qt::CaseInsensitive);
}

bool AcceptButton(QAbstractButton* button) {
    if (auto* box = qobject_cast<QDialogButtonBox*>(button->parentWidget())) {
        const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
        if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole || role == QDialogButtonBox::ApplyRole)
            return true;
    }
    return AcceptCaption(ShownCaption(button->text()));
}

std::vector<QAbstractButton*> ShownButtons(QWidget* window) {
    std::vector<QAbstractButton*> shown;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && b->window() == window->window())
            shown.push_back(b);
    return shown;
}

// A window with an OK, Close or default button: Enter should take it.
bool HasDefaultButton(QWidget* window) {
    const std::vector<QAbstractButton*> buttons = ShownButtons(window);
    return std::any_of(buttons.begin(), buttons.end(), [](QAbstractButton* b) {
        auto* push = qobject_cast<QPushButton*>(b);
        return AcceptButton(b) || (push && push->isDefault());
    });
}

// Spins the event loop up to `ms` until `done` holds.
bool SpinUntil(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

void CloseWindow(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

} // namespace

bool OnDesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

namespace {

QString Where(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// A window the manager frames: shown, of its own, not one it leaves alone (pop-ups, tooltips).
bool Managed(const QWidget& w) {
    const Qt::WindowType type = w.windowType();
    return w.isVisible() && !w.isMinimized() && type != Qt::Popup && type != Qt::ToolTip &&
           !w.windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
}

// The manager has done its part for the window and the program has taken it
// in: the manager's frame holds it, its extents are published, and the frame
// and the window stand where the program believes them.
bool Framed(const QWidget& w) {
    const e2e::TManagedFrame frame = e2e::ManagedFrameOf(w);
    return frame.framed && frame.extents && frame.frame == w.frameGeometry() && frame.client == w.geometry();
}

} // namespace

void WaitForFrames() {
    if (!OnDesktop()) return;
    const auto frames = [] {
        QList<QRect> all;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (Managed(*w)) all << w->frameGeometry() << w->geometry();
        return all;
    };
    // Each turn asks the manager a question after all the program asked it
    // before, waits for the answer and lets the program take in what the
    // manager did (and do what that sets off): the frames have settled when
    // every shown window is framed as the program believes and a whole turn
    // changed none of them, however long the manager took.
    QList<QRect> before;
    QElapsedTimer waited;
    waited.start();
    const qint64 deadline = e2e::Deadline().count();
    bool settled = false, answered = false;
    while (!settled && waited.elapsed() < deadline) {
        answered = e2e::RoundTripThroughManager(int(deadline - waited.elapsed()));
        QCoreApplication::processEvents();
        // A window framed where it stood learns its frame (Qt takes margins in at a move only).
        for (QWidget* w : QApplication::topLevelWidgets())
            if (Managed(*w)) TakeInFrame(*w);
        const QList<QRect> now = frames();
        const QWidgetList windows = QApplication::topLevelWidgets();
        settled = answered && now == before &&
                  std::all_of(windows.begin(), windows.end(), [](const QWidget* w) { return !Managed(*w) || Framed(*w); });
        before = now;
    }
    if (!settled) {
        QStringList unsettled;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!Managed(*w) || Framed(*w)) continue;
            const e2e::TManagedFrame frame = e2e::ManagedFrameOf(*w);
            unsettled << QStringLiteral("%1: %2, frame %3 (the program's %4), window %5 (the program's %6)")
                             .arg(w->objectName(), !frame.framed ? QStringLiteral("not framed")
                                                                 : frame.extents ? QStringLiteral("framed") : QStringLiteral("no extents"),
                                  Where(frame.frame), Where(w->frameGeometry()), Where(frame.client), Where(w->geometry()));
        }
        ADD_FAILURE() << "the window manager's frames did not settle in " << deadline << " ms: "
                      << qPrintable(unsettled.isEmpty() ? QStringLiteral("a round trip changed them") : unsettled.join(QStringLiteral("; ")))
                      << (answered ? "" : "; the manager did not answer a round trip") << "; "
                      << qPrintable(e2e::DesktopReport());
    }
    if (qEnvironmentVariableIsSet("DRAPESMITH_WINDOW_TREE"))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                std::fprintf(stderr, "FRAME %s frame %d,%d %dx%d geo %d,%d %dx%d\n", qPrintable(w->objectName()), w->frameGeometry().x(),
                             w->frameGeometry().y(), w->frameGeometry().width(), w->frameGeometry().height(), w->geometry().x(),
                             w->geometry().y(), w->width(), w->height());
}

std::string CaseName(const ::testing::TestParamInfo<TWindowCase>& info) { return info.param.name; }

void PrintTo(const TWindowCase& c, std::ostream* out) { *out << c.name; }

TWindowCase PaletteTool(std::string name, const char* button, e2edesign::TFixture design, TStep prepare) {
    const QString b = QLatin1String(button);
    return {std::move(name), [b](WindowCheck& t) { t.ClickPalette(b); }, design, std::move(prepare)};
}

TWindowCase PopupTool(std::string name, QStringList path) {
    return {std::move(name), [path](WindowCheck& t) { t.PalettePopup(path); }, e2edesign::TFixture::Squares,
            [](WindowCheck& t) { t.Key(Qt::Key_A, Qt::ControlModifier); }};
}

TWindowCase PopupCommand(std::string name, QStringList path, e2edesign::TFixture design, TStep prepare) {
    return {std::move(name), [path](WindowCheck& t) { t.PalettePopup(path); }, design, std::move(prepare)};
}

TWindowCase MenuCommand(std::string name, QStringList path, e2edesign::TFixture design, TStep prepare) {
    return {std::move(name), [path](WindowCheck& t) { t.Menu(path); }, design, std::move(prepare)};
}

TWindowCase OnNewCanvas(std::string name, TStep open, TStep prepare) {
    TWindowCase c{std::move(name), std::move(open), e2edesign::TFixture::Pattern, std::move(prepare)};
    c.noDesign = true;
    return c;
}

TWindowCase Printer(TWindowCase c) {
    c.printer = true;
    return c;
}

TWindowCase InDeepFolder(TWindowCase c, const char* key) {
    c.deepFolder = key;
    return c;
}

TWindowCase InDeepHome(TWindowCase c) {
    c.deepHome = true;
    return c;
}

void WindowCheck::SetUp() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test && test->value_param() && GetParam().deepHome) DeepenTemporaryFolder();
    TProgramTest::SetUp();
}

void WindowCheck::TearDown() {
    TProgramTest::TearDown();
    if (!deepTemp_) return;
    if (keptTemp_.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", keptTemp_);
    deepTemp_.reset();
}

void WindowCheck::DeepenTemporaryFolder() {
    deepTemp_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(deepTemp_->isValid());
    QString deep = deepTemp_->path();
    for (const char* level : {"studio archive", "autumn collection 2027", "linen prints for the spring fair", "final colourways",
                              "customer samples", "second round", "approved", "print ready", "masters", "current"})
        deep += QLatin1Char('/') + QLatin1String(level);
    ASSERT_TRUE(QDir().mkpath(deep));
    keptTemp_ = qEnvironmentVariableIsSet("TMPDIR") ? qgetenv("TMPDIR") : QByteArray();
    qputenv("TMPDIR", deep.toLocal8Bit());
}

void ClickToolItem(WindowCheck& t, const char* item) {
    if (auto* tool = dynamic_cast<QWidget*>(t.Palette().Tools().ToolWindow))
        t.ClickChild(tool, QString::fromLatin1(item));
}

void OpenKasuri(WindowCheck& t) {
    QWidget* pens = t.Find(&t.Form(), QStringLiteral("PenManagerForm"));
    QWidget* scratch = pens ? t.Find(pens, QStringLiteral("sbScratch")) : nullptr;
    ASSERT_NE(scratch, nullptr);
    t.WithPopup([scratch] { QTest::mouseClick(scratch, Qt::LeftButton, Qt::NoModifier, QPoint(scratch->width() - 4, scratch->height() / 2)); },
                {"subKasuriItem"});
}

void NewCanvasOfSize(WindowCheck& t, const char* entry, const char* width, const char* height) {
    const qsizetype designs = t.Form().MdiArea()->subWindowList().size();
    t.WithModal([&t, entry] { t.Menu({"File", QLatin1String(entry)}); },
                [&t, width, height](QWidget* dialog) {
                    t.TypeOwnCanvasSize(dialog, QLatin1String(width), QLatin1String(height));
                    t.ClickChild(dialog, QStringLiteral("BtnOK"));
                });
    ASSERT_TRUE(t.WaitUntil([&t, designs] { return t.Form().MdiArea()->subWindowList().size() == designs + 1; }, "the new canvas"));
    WaitForFrames();
}

// A coat composed from the parts a fresh install brings (Man / Top / Coat,
// a body, a sleeve and a collar, each pressed and taken with OK), its
// result window showing the front view to open.
void ComposeCoat(WindowCheck& t) {
    t.ClickPalette(QStringLiteral("sbCombination"));
    ASSERT_TRUE(t.WaitUntil([] { return CombiForm && CombiForm->isVisible(); }, "the combination window"));
    e2estyle::Choose(CombiForm->combobxMainItem, QStringLiteral("Man"));
    e2estyle::Choose(CombiForm->combobxUpperLower, QStringLiteral("Top"));
    e2estyle::Choose(CombiForm->combobxItem, QStringLiteral("Coat"));
    const std::pair<std::size_t, const char*> parts[] = {{0, "Single Button"}, {1, "Set in"}, {2, "Round"}};
    for (const auto& part : parts) {
        QTableWidget* grid = CombiForm->PartGrids[part.first];
        const int column = e2estyle::PartColumn(grid, QLatin1String(part.second));
        ASSERT_GE(column, 0) << part.second;
        e2estyle::PressCell(grid, 0, column);
        ASSERT_TRUE(t.WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel"));
        t.Click(CombiForm->sbOK);
    }
    t.Click(CombiForm->spdbtnNext);
    ASSERT_TRUE(t.WaitUntil([] { return ResultForm && ResultForm->isVisible() && ResultForm->TopResults.Count() == 1; },
                            "the composed coat"));
    auto* view = qobject_cast<QComboBox*>(t.Find(ResultForm, QStringLiteral("combobxView")));
    ASSERT_TRUE(view);
    view->setCurrentIndex(0);
}

void WindowCheck::SelectRectangle(int x0, int y0, int x1, int y1) {
    ClickPalette(QStringLiteral("sbWindow"));
    ClickAt(x0, y0);
    Move((x0 + x1) / 2, (y0 + y1) / 2);
    Move(x1, y1);
    ClickAt(x1, y1);
    ClickPalette(QStringLiteral("sbWindow"));
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "the selection"));
}

std::vector<QWidget*> WindowCheck::ShownWindows() const {
    std::vector<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && IsWindowOfItsOwn(w))
            shown.push_back(w);
    // Panels the program shows inside its main window as if they were windows.
    for (QWidget* w : Form().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisible() && (!w->windowTitle().isEmpty() || w == &Palette()))
            shown.push_back(w);
    // Panels laid over the main window's client area, outside its layout.
    if (QWidget* client = Form().centralWidget())
        for (QWidget* w : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!w->isWindow() && w->isVisible() && client->layout() && client->layout()->indexOf(w) < 0)
                shown.push_back(w);
    // The current tool's window, wherever the tool put it.
    QWidget* tool = dynamic_cast<QWidget*>(Palette().Tools().ToolWindow);
    if (tool && tool->isVisible() && std::find(shown.begin(), shown.end(), tool) == shown.end())
        shown.push_back(tool);
    return shown;
}

std::vector<QWidget*> WindowCheck::WindowsLast(const std::vector<QWidget*>& opened) const {
    std::vector<QWidget*> all;
    for (QWidget* w : ShownWindows())
        if (std::find(opened.begin(), opened.end(), w) == opened.end())
            all.push_back(w);
    for (QWidget* w : opened)
        if (w->isVisible())
            all.push_back(w);
    return all;
}

void WindowCheck::Inspect(QWidget* window, const QString& label, std::vector<TFault>& faults) {
    WaitForFrames();
    // Folder views measured and pictured once their folders have come in.
    WaitForFolders(window);
    Shot(window, QStringLiteral("WindowCheck-") + label);
    // The controls as placed, for the one mending the window.
    if (qEnvironmentVariableIsSet("DRAPESMITH_WINDOW_TREE"))
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->isVisible())
                std::fprintf(stderr, "  %s (%s) at %d,%d %dx%d\n", qPrintable(ControlPath(w, window)),
                             w->metaObject()->className(), w->x(), w->y(), w->width(), w->height());
    for (TFault& fault : CheckPlacement(window))
        faults.push_back(std::move(fault));
    CheckSpelling(window, faults);
    CheckMeaning(window, faults);
    CheckTitle(window, faults);
}

void WindowCheck::CheckEsc(QWidget* window, std::vector<TFault>& faults) {
    QPointer<QWidget> shown = window;
    QWidget* target = nullptr;
    if (OnDesktop()) {
        // The key goes where the window manager put the keys: to the window,
        // when it took them as it showed, else to the window that kept them
        // (the design's, where Esc ends the tool a tool window belongs to).
        WaitForFrames();
        target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (!target) {
            faults.push_back({TRule::Esc, ControlPath(window, window), QStringLiteral("no window has the keys")});
            return;
        }
    } else {
        QApplication::setActiveWindow(window->window());
        target = window->focusWidget() ? window->focusWidget() : window;
    }
    // A window whose close drops its work asks first, Cancel its default:
    // OK to that question lets Esc close it.
    bool closed = false;
    AnswerIfAsked(platform::TRecordingPresenter::kFirstButton, [&] {
        QTest::keyClick(target, Qt::Key_Escape);
        closed = SpinUntil([&] { return !shown || !shown->isVisible(); }, 2000);
    });
    if (closed)
        return;
    faults.push_back({TRule::Esc, ControlPath(window, window), QStringLiteral("Esc left it open")});
}

void WindowCheck::CheckEnter(QWidget* window, std::vector<TFault>& faults) {
    std::vector<QAbstractButton*> buttons = ShownButtons(window);
    QPointer<QWidget> shown = window;
    QPointer<QAbstractButton> clicked;
    std::vector<QMetaObject::Connection> watches;
    for (QAbstractButton* b : buttons)
        watches.push_back(QObject::connect(b, &QAbstractButton::clicked, b, [&clicked, b] {
            if (!clicked) clicked = b;
        }));
    // Whatever the default button opens over the window goes at once.
    QWidget* before = QApplication::activeModalWidget();
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal != window)
            CloseWindow(modal);
    });
    guard.start(20);
    QApplication::setActiveWindow(window->window());
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Return);
    SpinUntil([&] { return bool(clicked); }, 1000);
    guard.stop();
    for (const QMetaObject::Connection& watch : watches)
        QObject::disconnect(watch);
    if (!clicked)
        faults.push_back({TRule::Enter, shown ? ControlPath(window, window) : QString(), QStringLiteral("Enter clicked no button")});
    else if (!AcceptButton(clicked) && !(qobject_cast<QPushButton*>(clicked.data()) && qobject_cast<QPushButton*>(clicked.data())->isDefault()))
        faults.push_back({TRule::Enter, ControlPath(clicked, window),
                          QStringLiteral("Enter clicked \"%1\"").arg(ShownCaption(clicked->text()))});
}

void WindowCheck::ShotScreen(const QString& name) {
    if (qEnvironmentVariable("DRAPESMITH_SCREENSHOT_DIR").isEmpty())
        return;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QImage picture(screen.size(), QImage::Format_RGB32);
    const QString dir = qEnvironmentVariable("DRAPESMITH_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/WindowCheck-") + name + QStringLiteral("-screen.png");
    // A desktop shows the windows with the manager's frames as they stand.
    if (OnDesktop()) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(path);
        return;
    }
    picture.fill(QColor(40, 40, 48));
    QPainter painter(&picture);
    painter.drawPixmap(Form().geometry().topLeft(), Form().grab());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &Form() && w->isVisible() && IsWindowOfItsOwn(w))
            painter.drawPixmap(w->geometry().topLeft(), w->grab());
    painter.end();
    picture.save(path);
}

std::unique_ptr<testsupport::TPrivateCups> WindowCheck::spooler_;

void WindowCheck::StartSpooler() {
    if (spooler_)
        return;
    spooler_ = std::make_unique<testsupport::TPrivateCups>();
    ASSERT_TRUE(spooler_->Start()) << qPrintable(spooler_->Fault());
}

void WindowCheck::TearDownTestSuite() { spooler_.reset(); }

void WindowCheck::PointFolderDeep(const QString& key) {
    const QString deep = Scratch(QStringLiteral("studio archive/autumn collection 2027/linen prints for the spring fair/"
                                                "final colourways/")) + key;
    ASSERT_TRUE(QDir().mkpath(deep));
    WriteRegistry(QStringLiteral("Directory"), key, deep);
}

std::vector<QWidget*> WindowCheck::OpenWindows(const TWindowCase& c, const std::function<void(QWidget*)>& modal,
                                               bool& wasModal) {
    QWidget* before = QApplication::activeModalWidget();
    const std::vector<QWidget*> shown = ShownWindows();
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A note of progress on the way (the scanner search's) is not the command's window.
        if (seen || !dialog || dialog == before || !dialog->isVisible() || qobject_cast<QProgressDialog*>(dialog))
            return;
        seen = true;
        poll.stop();
        QPointer<QWidget> open = dialog;
        if (modal)
            modal(dialog);
        if (open && open->isVisible())
            CloseWindow(open);
    });
    poll.start(10);
    c.open(*this);
    std::vector<QWidget*> opened;
    // A gesture that opens nothing is a fault of its own, found sooner than the deadline.
    SpinUntil(
        [&] {
            opened.clear();
            for (QWidget* w : ShownWindows())
                if (std::find(shown.begin(), shown.end(), w) == shown.end())
                    opened.push_back(w);
            return seen || !opened.empty();
        },
        int(e2e::Deadline().count() / 3));
    // A window that opens a dialog of its own once shown (the calculator's field) is looked at in that dialog.
    SpinUntil([&] { return seen; }, 300);
    poll.stop();
    wasModal = seen;
    if (seen)
        opened.clear();
    // The tool's own window first: Esc and Enter go to it.
    if (auto* tool = dynamic_cast<QWidget*>(Palette().Tools().ToolWindow)) {
        auto at = std::find(opened.begin(), opened.end(), tool);
        if (at != opened.end())
            std::rotate(opened.begin(), at, at + 1);
    }
    return opened;
}

void WindowCheck::RunCase(const TWindowCase& c) {
    if (c.printer)
        StartSpooler();
    if (c.deepFolder)
        PointFolderDeep(QLatin1String(c.deepFolder));
    withStyleStarter = c.styleStarter;
    if (c.missingFile)
        StartOnMissingFile(QStringLiteral("missing.tfc"));
    else if (c.noDesign)
        Start();
    else
        StartWith(c.design, QStringLiteral("design") + (c.design == e2edesign::TFixture::Pattern ? ".tfc" : ".tex"));
    if (HasFatalFailure())
        return;
    // A designer's gestures come once the windows of the start stand, and
    // the case's gesture once those that came before have settled.
    WaitForFrames();
    if (c.prepare)
        c.prepare(*this);
    if (HasFatalFailure())
        return;
    WaitForFrames();
    const QString name = QString::fromStdString(c.name);
    std::vector<TFault> faults;
    bool enterToo = false;
    bool modal = false;
    if (!c.open) {
        // The main window itself, and the titles of the windows the program shows with it.
        Inspect(&Form(), name, faults);
        WaitForFrames();
        for (QWidget* shown : ShownWindows())
            if (shown != &Form()) CheckTitle(shown, faults);
        CheckWindowsApart(ShownWindows(), &Form(), faults);
        ShotScreen(name);
        Judge(name, faults);
        return;
    }
    // A modal dialog is looked at while its loop runs.
    std::vector<QWidget*> opened = OpenWindows(
        c,
        [&](QWidget* dialog) {
            Inspect(dialog, name, faults);
            CheckWindowsApart(WindowsLast({dialog}), &Form(), faults);
            ShotScreen(name);
            enterToo = HasDefaultButton(dialog);
            CheckEsc(dialog, faults);
        },
        modal);
    if (modal && enterToo)
        OpenWindows(c, [&](QWidget* dialog) { CheckEnter(dialog, faults); }, modal);
    if (!modal && opened.empty())
        faults.push_back({TRule::Opens, name, QStringLiteral("the gesture showed no window")});
    if (!modal && !opened.empty()) {
        for (std::size_t i = 0; i < opened.size(); ++i)
            Inspect(opened[i], i == 0 ? name : name + QLatin1Char('-') + opened[i]->objectName(), faults);
        CheckWindowsApart(WindowsLast(opened), &Form(), faults);
        ShotScreen(name);
        QPointer<QWidget> first = opened.front();
        enterToo = HasDefaultButton(first);
        CheckEsc(first, faults);
        // Esc closed it: it opens again for Enter.
        if (enterToo && (!first || !first->isVisible())) {
            // What the close posted (a tool's end) runs before the gesture comes again.
            QCoreApplication::processEvents();
            opened = OpenWindows(c, {}, modal);
            first = opened.empty() ? nullptr : opened.front();
        }
        if (enterToo && first)
            CheckEnter(first, faults);
    }

    Judge(name, faults);
}

void WindowCheck::Judge(const QString& name, const std::vector<TFault>& faults) {
    const std::vector<TListed> listed = ReadList();
    std::vector<bool> used(listed.size(), false);
    for (const TFault& fault : faults) {
        bool excused = false;
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (Matches(listed[i], name, fault))
                excused = used[i] = true;
        if (!excused)
            ADD_FAILURE() << RuleName(fault.rule).toStdString() << ": " << qPrintable(fault.control) << ": "
                          << qPrintable(fault.detail);
    }
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (!used[i] && listed[i].window == name)
            ADD_FAILURE() << "WindowCheckList.txt:" << listed[i].line << ": " << qPrintable(name) << " "
                          << qPrintable(RuleName(listed[i].rule))
                          << (listed[i].known ? " is mended: take the line off the list" : " is no longer broken: take the line off the list");
}

TEST_P(WindowCheck, Window) { RunCase(GetParam()); }

} // namespace windowcheck
