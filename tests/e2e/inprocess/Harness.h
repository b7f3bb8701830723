#pragma once
// The in-process end-to-end harness: the real program, made by the same
// start-up function main() calls (StartProgram: every tool of the tool list,
// the real main window, its menus, the tool palette and the design windows),
// driven the way a user drives it, under QT_QPA_PLATFORM=offscreen.
//
// Writing a case
// --------------
// One file per run under tests/e2e/cases/, one TEST_F per run (or a table of
// cases with TEST_P when runs share a fixture):
//
//     class CaptureView : public e2e::TProgramTest {};
//     TEST_F(CaptureView, TheWholeDesignShownInTheViewer) {
//         StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");  // opened from the command line
//         Key(Qt::Key_A, Qt::ControlModifier);                      // at the program's focus sink
//         Menu({"Capture", "Insert"});                              // menu texts or object names
//         Menu({"Capture", "Edit"});
//         QWidget* viewer = WaitForWindow("Capture Edit");
//         ...
//     }
//
// - Start the program with Start(commandLine) or StartWith(fixture, name):
//   the fixture is written into the test's scratch folder with our own design
//   writer and named on the command line, as a user opening it would.
//   Every test gets fresh HOME and XDG folders; ctest runs each case in a
//   process of its own (gtest_discover_tests), so cases run in parallel.
// - Gestures (a press activates the window it lands in, as a window system
//   does): Menu({...}) opens each menu of the path as the user does and
//   chooses the entry (it fails when the entry is missing or disabled); Key()
//   presses keys at the program's focus sink; ClickPalette("sbFill") clicks a
//   tool palette button; PalettePopup({"After Processing", "Rearrange"})
//   right-clicks the design and chooses from the palette's pop-up; Press,
//   Move, Release, ClickAt and Drag work in DESIGN coordinates through the
//   design window's own view mapping; Click(widget) and Find() reach the
//   controls of tool windows and dialogs by object name or text.
//   Pop-up menus are found by entry text or object name ("After1", "Rearrange1"
//   of the palette's layout); a menu button's menu, which runs a loop of its
//   own, is chosen from with WithPopup(click, path); a widget's context menu
//   with ContextClick then ChooseFromPopup.
// - Modal dialogs block the call that shows them: wrap that call in
//   WithModal(action, answer), or WithModals for dialogs that follow each
//   other; answer gets the dialog and works its widgets (AnswerFileDialog
//   takes the dialog to the file's folder, types the name, Enter). A dialog left open at
//   the deadline fails the case and is closed. Message boxes go through the
//   recording presenter: queue answers in Messages().answers, read what was
//   asked from Messages().requests (printed when a case fails).
// - The offscreen screen is 1280 x 1024, as the Xvfb runs' (HarnessMain), so
//   windows that fit themselves to the screen lay out alike (the window
//   check's cases, WindowCheck*.cpp, are a program of their own on 1366 x 768); a point of a
//   tool window's picture can be found by colour (FindColour) and clicked
//   there (DoubleClickIn), ShownColour reads the canvas as shown, DesignColour
//   the design as the window holds it.
// - Never sleep: WaitUntil(predicate, what) and the WaitFor* helpers spin the
//   event loop until the state holds or one deadline passes (30 s times
//   DRAPESMITH_TEST_TIMEOUT_SCALE), then fail naming what did not happen.
// - Read the effect from what the user keeps: SaveAs(path) through the File
//   menu and ReadDesign(path) (e2edesign::TDesignPixels), or the windows'
//   state. Shot(widget, name) keeps a picture in $DRAPESMITH_SCREENSHOT_DIR
//   when it is set.
#include "DesignFiles.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <QPoint>
#include <QWidget>
#include <QString>
#include <QStringList>
#include <Qt>
#include <chrono>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class TMainForm;
class TMainImageForm;
class TMainMenuForm;
class TShell;
class TSvLayerImage;

namespace e2e {

// The one deadline of every wait: 30 s times DRAPESMITH_TEST_TIMEOUT_SCALE.
std::chrono::milliseconds Deadline();

// What the desktop the cases run on says of itself now (its window manager,
// its server's windows), for a failure's words: what the display that started
// it set; empty off a desktop.
QString DesktopReport();
void SetDesktopReport(std::function<QString()> report);

// A menu entry's text as the user reads it: no '&', no shortcut after a tab.
QString PlainText(const QString& text);

class TProgramTest : public ::testing::Test {
public:
    TProgramTest();
    ~TProgramTest() override;

    // The window under a press made active, as a window system does (the
    // offscreen platform does not): the control it focuses then has the keys.
    static void ActivateUnder(QWidget* widget);

protected:
    void SetUp() override;
    void TearDown() override;

    // --- start ---
    // Starts the program as main() does with this command line and waits
    // until its first activation ran (and the design named on it is open).
    void Start(const QStringList& commandLine = {});
    // Starts as main() does with a command line naming `name` in the scratch
    // folder, a file that is not there: the program tells so and opens no design.
    void StartOnMissingFile(const QString& name);
    // Starts as main() does with a command line naming `path`, a file the
    // program refuses: it tells why and opens no design.
    void StartOnRefusedFile(const QString& path);
    // Writes the fixture into the scratch folder and starts with it named on the command line.
    void StartWith(e2edesign::TFixture fixture, const QString& name);
    // A case's style folders start empty, so that its own styles are the only
    // ones; a case that wants them as a fresh install has them (with the style
    // windows' starter set) sets this before Start.
    bool withStyleStarter = false;
    // Ends the program as the end of a case does (what is open closes without
    // its questions) and puts HOME back as KeepHome() found it (empty when it
    // was never called), so the next Start begins as that start did: no
    // settings a tool wrote since, nothing said before.
    void StopProgram();
    // Remembers HOME's files as StopProgram puts them back.
    void KeepHome();
    // A path in this test's scratch folder (not under HOME).
    QString Scratch(const QString& name) const;
    // The fixture written into the scratch folder: its path.
    QString Design(e2edesign::TFixture fixture, const QString& name);
    // `bytes` written as the scratch folder's `name`: its path.
    QString ScratchFile(const QString& name, const QByteArray& bytes);
    // Opens `path` by File > Open and waits for a design window other than the
    // one active before: that window, or null (and a failure) when none came.
    TMainImageForm* OpenByMenu(const QString& path);
    // `path` dragged from the desktop and dropped on the main window.
    void DropOnMainWindow(const QString& path);
    QString Home() const;

    TMainForm& Form() const;
    TShell& Shell() const;
    TMainMenuForm& Palette() const;
    // The active design window and its canvas; fail the test when there is none.
    TMainImageForm* ActiveDesign() const;
    TSvLayerImage* Canvas() const;

    // --- waits ---
    // Spins the event loop until `done` holds; false, and a failure naming
    // `what`, when the deadline passes first.
    bool WaitUntil(const std::function<bool()>& done, const QString& what);
    // A visible top-level window whose title starts or ends with `title` (or
    // whose object name is it), else a visible widget of that object name inside one.
    QWidget* WaitForWindow(const QString& title);
    // A file that exists and is not empty.
    bool WaitForFile(const QString& path);
    // The palette's current tool.
    bool WaitForTool(int toolNumber);

    // --- menus and keys ---
    // The main window's menu entry along the path of texts or object names.
    QAction* MenuAction(const QStringList& path) const;
    // Opens each menu of the path as a user does and chooses the entry.
    void Menu(const QStringList& path);
    // A key or chord at the program's focus sink, as the keyboard gives it.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key or chord at a widget.
    static void KeyTo(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Typed text at a widget, a key a character.
    static void Type(QWidget* target, const QString& text);
    // In the new canvas dialog: the user's own size (the paper list's last
    // entry), `width` and `height` typed over the boxes' texts in its units.
    static void TypeOwnCanvasSize(QWidget* dialog, const QString& width, const QString& height);

    // --- palette ---
    void ClickPalette(const QString& buttonName);
    // The palette window shown (View > Palette when it is not) and the cell
    // of the entry clicked in its grid, as the user chooses a colour.
    void ChooseInPaletteGrid(int index);
    // View > Layer, New answered OK and the panel closed again: the new layer
    // made current above the one that was.
    void NewLayerFromThePanel();
    // The entry chosen in the palette grid and `cyan` typed into the palette
    // window's CMY editor for it, as a user changes one colour.
    void TypeCyanOfEntry(int index, const QString& cyan);
    // Right-clicks the design at (x, y) and chooses the palette pop-up's entry along the path.
    void PalettePopup(const QStringList& path, QPoint at = QPoint(150, 10));
    // Chooses the entry along the path in the pop-up menu that is showing.
    void ChooseFromPopup(const QStringList& path);
    // Right-clicks the design and gives the palette's pop-up as shown (null, failed, when none showed).
    QMenu* OpenPalettePopup(QPoint at = QPoint(150, 10));
    // Opens the sub-menus along the path in a shown menu and chooses its last entry.
    void ChooseInMenu(QMenu* menu, const QStringList& path);
    // The entry along the path of texts or object names under `menu`; null when there is none.
    static QAction* FindAction(QMenu* menu, const QStringList& path);
    // Closes every shown pop-up menu, as Escape would.
    static void CloseMenus();

    // --- widgets ---
    // The child of `in` with this object name, else with this text (buttons,
    // labels, group boxes); null when there is none.
    static QWidget* Find(QWidget* in, const QString& nameOrText);
    // Clicks a widget at its centre with the left button (a button is clicked as by the mouse).
    static void Click(QWidget* widget);
    // Clicks the child of `in` found by name or text; fails when there is none.
    void ClickChild(QWidget* in, const QString& nameOrText);
    // A press, moves in `steps` even steps and a release on a widget (bars, sliders, grids).
    static void DragOn(QWidget* widget, QPoint from, QPoint to, int steps = 4);
    // A mouse event at a widget point, as the window system delivers it.
    static void MouseOn(QWidget* widget, int type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Runs `action` (a menu button's click, which holds its menu open in a
    // loop of its own) and chooses the entry along the path in the menu it shows.
    void WithPopup(const std::function<void()>& action, const QStringList& path);
    // A right click at a widget point and the context menu request it makes.
    static void ContextClick(QWidget* widget, QPoint at);
    // The close button of a top-level window's title bar pressed: on a
    // desktop the one its window manager draws on the frame (the manager then
    // asks the window to close), offscreen, where there is no frame, the
    // window asked to close as the manager asks it. Done once the window has
    // had the request, whether it closed or stayed.
    bool CloseBox(QWidget* window);
    static void DoubleClick(QWidget* widget, QPoint at);

    // A value of the program's registry file (read at start), as an
    // installation would hold it: `section` under the product key.
    void WriteRegistry(const QString& section, const QString& key, const QString& value);

    // --- the canvas, in design coordinates ---
    // The canvas point showing the centre of design pixel (x, y).
    QPoint CanvasPoint(int x, int y) const;
    void Move(int x, int y, Qt::MouseButtons held = Qt::NoButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Release(int x, int y, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void ClickAt(int x, int y, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Press at `from`, moves in `steps` even steps, release at `to`.
    void Drag(QPoint from, QPoint to, int steps = 10, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // --- modal dialogs and messages ---
    // Runs `action`; the next modal dialog shown while it runs (or after it,
    // before the deadline) is given to `answer`. Fails when none showed.
    void WithModal(const std::function<void()>& action, const std::function<void(QWidget* dialog)>& answer);
    // The same for dialogs that follow each other (a file dialog, then a question): answered in order.
    void WithModals(const std::function<void()>& action, const std::vector<std::function<void(QWidget* dialog)>>& answers);
    // Types the path into a file dialog's name box and accepts it.
    static void AnswerFileDialog(QWidget* dialog, const QString& path);
    // The program's file manager: taken to the file's folder by its path box,
    // then the file saved under its name (Save As, the name typed, Enter; the
    // window closed after) or read by a double click on it.
    static void AnswerFileManager(QWidget* dialog, const QString& path, bool save);
    // The program's common printer dialog: its last printer entry (the PDF
    // file) chosen, the file's name and the copies typed, Enter.
    static void AnswerPrintDialog(QWidget* dialog, const QString& pdf, int copies = 1);
    // The pages of a PDF file.
    static int PdfPages(const QString& path);
    // File > Save As of the active design into `path`; waits for the file.
    void SaveAs(const QString& path);
    platform::TRecordingPresenter& Messages() { return presenter_; }
    // Runs `action`; a question it asks next, if any, gets `answer` (one
    // already queued for it stands).
    void AnswerIfAsked(int answer, const std::function<void()>& action);

    // --- read back ---
    // The active design's pixel (x, y) of its current layer as 0xRRGGBB (a
    // 256-colour pixel through its palette), as the window holds it.
    std::uint32_t DesignColour(int x, int y) const;
    // The colour the canvas shows at design pixel (x, y), as 0xRRGGBB (a
    // repeat's copies, overlays and previews included).
    std::uint32_t ShownColour(int x, int y) const;
    e2edesign::TDesignPixels ReadDesign(const QString& path, bool indices = false);
    // The first row of the widget as it shows holding more than 20 pixels of
    // this colour (0xRRGGBB), and the first such pixel's column; null when none.
    static std::optional<QPoint> FindColour(QWidget* widget, std::uint32_t rgb);
    // A double click at a point of a window, on the control that lies there.
    static void DoubleClickIn(QWidget* window, QPoint at);
    // Keeps a picture of the widget as <name>.png in $DRAPESMITH_SCREENSHOT_DIR when it is set.
    static void Shot(QWidget* widget, const QString& name);
    static void ShotOpenWindows();

private:
    // Starts the program with this command line and waits for its first activation.
    void Launch(const QStringList& commandLine);
    void CloseProgram();
    void SendMouse(int type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers);

    std::unique_ptr<testsupport::TScratchDir> root_;
    platform::TRecordingPresenter presenter_;
    std::unique_ptr<platform::TScopedPresenter> presenterScope_;
    std::unique_ptr<TMainForm> form_;
    // HOME's files as KeepHome found them: relative path -> contents.
    std::map<QString, QByteArray> keptHome_;
};

} // namespace e2e
