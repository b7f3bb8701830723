#pragma once
// The window check: every window and dialog of the program opened the way a
// user opens it, on a laptop's 1366 x 768 screen at the default font (this
// program's offscreen screen, tests/e2e/inprocess/CMakeLists.txt), and held
// to the rules of WindowCheckRules.h, to Esc closing it and to Enter taking
// its default button; the windows shown with it lie apart, clear of the
// main window's bars and the designs' titles. Its pictures go to $DRAPESMITH_SCREENSHOT_DIR as
// WindowCheck-<case>.png (the window) and WindowCheck-<case>-screen.png;
// DRAPESMITH_WINDOW_TREE=1 prints each window's controls as placed (on a
// desktop, WindowCheckDesktop.cpp, the frames of the shown windows too).
//
// A case is one line of a table (WindowCheckTools.cpp, WindowCheckMenus.cpp
// ...): its name, the design it starts on, what it does first, and the
// gesture that shows the window. WindowCheckList.txt names the faults a
// window still has ("known", to be mended by its owner) and the rules a
// window must break ("because", with the reason); a fault it does not name
// fails the case, and so does a line whose fault is gone.
#include "Harness.h"
#include "WindowCheckRules.h"

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {
class TPrivateCups;
}

namespace windowcheck {

class WindowCheck;
using TStep = std::function<void(WindowCheck&)>;

struct TWindowCase {
    std::string name;               // the case, as the list names it
    TStep open;                     // the gesture that shows the window (or a modal dialog)
    e2edesign::TFixture design = e2edesign::TFixture::Pattern;
    TStep prepare;                  // a selection, a mode... before the gesture
    bool noDesign = false;          // the program started without a design
    bool printer = false;           // a print queue of the case's own
    bool styleStarter = false;      // the style parts and styles a fresh install brings
    const char* deepFolder = nullptr;  // an installation's folder ("Color"...) far down a long path
    bool deepHome = false;          // the home and temporary folders ten levels down
    bool missingFile = false;       // started on a file that is not there: no design, no canvas tabs
};

// Cases of the usual kinds.
TWindowCase PaletteTool(std::string name, const char* button, e2edesign::TFixture design = e2edesign::TFixture::Pattern,
                        TStep prepare = {});
// A tool started by the palette's pop-up on the design, in the mode of the
// entry: on the 256-colour squares, all of them selected, where every entry is offered.
TWindowCase PopupTool(std::string name, QStringList path);
// A command of the palette's pop-up that opens a window of its own.
TWindowCase PopupCommand(std::string name, QStringList path, e2edesign::TFixture design = e2edesign::TFixture::Pattern,
                         TStep prepare = {});
TWindowCase MenuCommand(std::string name, QStringList path, e2edesign::TFixture design = e2edesign::TFixture::Pattern,
                        TStep prepare = {});
// A case on the new canvas the program opens at start (an A4 page), no design named.
TWindowCase OnNewCanvas(std::string name, TStep open, TStep prepare = {});
// The case with a print queue of its own.
TWindowCase Printer(TWindowCase c);
// The case with the installation's folder of `key` (the registry's name:
// "Color", "Treatment") deep down long folder names: no path may widen a window.
TWindowCase InDeepFolder(TWindowCase c, const char* key);
// The case with the home and temporary folders ten levels down: a window
// shows the designer's folders as it does with them near the disk's top.
TWindowCase InDeepHome(TWindowCase c);

class WindowCheck : public e2e::TProgramTest, public ::testing::WithParamInterface<TWindowCase> {
public:
    using TProgramTest::ActiveDesign;
    using TProgramTest::Click;
    using TProgramTest::ClickAt;
    using TProgramTest::ClickChild;
    using TProgramTest::ClickPalette;
    using TProgramTest::Drag;
    using TProgramTest::Find;
    using TProgramTest::Form;
    using TProgramTest::Key;
    using TProgramTest::Menu;
    using TProgramTest::Move;
    using TProgramTest::Palette;
    using TProgramTest::PalettePopup;
    using TProgramTest::Scratch;
    using TProgramTest::WaitForTool;
    using TProgramTest::WaitForWindow;
    using TProgramTest::WaitUntil;
    using TProgramTest::WithModal;
    using TProgramTest::WithPopup;
    using TProgramTest::CloseMenus;
    using TProgramTest::KeyTo;
    using TProgramTest::TypeOwnCanvasSize;
    using TProgramTest::Home;
    using TProgramTest::MouseOn;
    using TProgramTest::AnswerFileManager;

    // A rectangle of the design chosen with the work-area tool, which then ends.
    void SelectRectangle(int x0, int y0, int x1, int y1);

    // Every shown window: top-level windows, and panels shown inside the main window.
    std::vector<QWidget*> ShownWindows() const;
    // The same, the windows the gesture opened last (the faults of two windows name the later).
    std::vector<QWidget*> WindowsLast(const std::vector<QWidget*>& opened) const;

protected:
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;
    void RunCase(const TWindowCase& c);

private:
    // The temporary folder (and so the case's home) moved ten levels down, for a case that asks.
    void DeepenTemporaryFolder();
    std::unique_ptr<QTemporaryDir> deepTemp_;
    QByteArray keptTemp_;
    // The print spooler of the suite's cases that print, started by the first
    // of them; it ends with the suite, its folder with it.
    void StartSpooler();
    static std::unique_ptr<testsupport::TPrivateCups> spooler_;
    void PointFolderDeep(const QString& key);
    // The case's gesture: a modal dialog it shows is given to `modal` while
    // its loop runs (and closed after); else the windows it showed, the
    // tool's own first.
    std::vector<QWidget*> OpenWindows(const TWindowCase& c, const std::function<void(QWidget*)>& modal, bool& wasModal);
    void Inspect(QWidget* window, const QString& label, std::vector<TFault>& faults);
    void CheckEsc(QWidget* window, std::vector<TFault>& faults);
    void CheckEnter(QWidget* window, std::vector<TFault>& faults);
    void ShotScreen(const QString& name);
    // Fails the case for each fault the list does not name, and each line of it no fault needed.
    void Judge(const QString& name, const std::vector<TFault>& faults);
};

// An X server with a window manager (the desktop check), not the offscreen screen.
bool OnDesktop();
// On a desktop the manager frames and places windows a while after they show:
// they are measured once the manager has framed every shown window as the
// program believes it framed, and a round trip through the manager (and what
// the program does on its answers) changes none of them (at once offscreen).
void WaitForFrames();

// A control of the current tool's window clicked, by its object name.
void ClickToolItem(WindowCheck& t, const char* item);
// The pen manager's scratch button's arrow, its Kasuri item: the kasuri window beside the pen manager.
void OpenKasuri(WindowCheck& t);
// File > New (`entry`: of 256 or full colours) of a canvas of the user's own paper, its sides typed (cm).
void NewCanvasOfSize(WindowCheck& t, const char* entry, const char* width, const char* height);
// A coat composed from the parts a fresh install brings (the case's style
// starter set): the combination result window shows it, its front view to open.
void ComposeCoat(WindowCheck& t);

// The case's name for the test: the table's name as it stands.
std::string CaseName(const ::testing::TestParamInfo<TWindowCase>& info);
void PrintTo(const TWindowCase& c, std::ostream* out);

} // namespace windowcheck
