#pragma once
// The window check's rules, on any shown window: it lies inside the screen
// and is a frame of its own; every visible control lies inside its parent and
// no visible sibling covers it; every label, button, check box, radio button,
// group box title, tab, line edit, the cells of trees, tables and lists
// in view (folder views once their folders have come in) and the texts a
// colour box paints show whole; the texts a window shows spell colour one
// way (WindowCheckSpelling.cpp); a button with a short caption says what it
// does in words (WindowCheckMeaning.cpp). Each broken rule is a fault
// naming the control by its path of object names (class names where a widget
// has none) from the window down.
#include <QString>
#include <QWidget>
#include <vector>

namespace windowcheck {

enum class TRule {
    Opens,    // the gesture shows a window
    Screen,   // the window lies inside the screen
    Frame,    // the window is a frame of its own, not drawn inside another
    Inside,   // a control lies inside its parent (and a tab inside its bar)
    Overlap,  // no visible sibling covers a control
    Text,     // a caption shows its whole text
    Esc,      // Esc closes the window
    Enter,    // Enter takes the default button
    Tab,      // Tab goes through the controls in reading order
    Spelling, // the window's texts spell colour one way
    Cover,    // no window covers the menu bar, the status bar, the canvas tabs, a design's title, its canvas, side bar or scroll bar
    Over,     // no window lies over another shown with it (which a click raises, as nothing raises a design)
    Meaning,  // a button with a short caption says what it does in its tooltip and accessible name
    Title,    // a tool window's title says what it is, short enough for its frame
    Choice,   // radio buttons left to their parent choose among their siblings only
};

// The rule's name as the known list writes it ("screen", "text"...); empty for none.
QString RuleName(TRule rule);
bool RuleFromName(const QString& name, TRule& rule);

struct TFault {
    TRule rule;
    QString control;  // "DrawForm/pnCurve/btDelete"
    QString detail;   // what was found: "needs 83 px, has 61"
};

// The control's path of names from `window` down ("DrawForm/QGroupBox/btDelete").
QString ControlPath(const QWidget* control, const QWidget* window);

// A caption as shown: the mnemonic '&' gone ("&&" shows one '&').
QString ShownCaption(const QString& text);

// The faults of the placement rules (screen, frame, inside, overlap, text, tab).
std::vector<TFault> CheckPlacement(QWidget* window);

// Folder views read their folders on a thread: waits (up to `ms`) until
// every folder a view of the window shows has come in and the views stand
// still, so that their rows are measured as the user sees them settled.
void WaitForFolders(QWidget* window, int ms = 10000);

// The same rules one at a time (the unit cases call them on small fixtures).
void CheckScreen(QWidget* window, std::vector<TFault>& faults);
void CheckControls(QWidget* window, std::vector<TFault>& faults);
// The caption's fault, if it is cut: "needs N px, has M".
QString CutCaption(const QWidget* control);
// Tab order: a fault where Tab goes from a control back up and to the left,
// against reading order (rows left to right, top to bottom; a column read
// down before the next is reading order too).
void CheckTabOrder(QWidget* window, std::vector<TFault>& faults);

// Windows shown at once: no frame covers the main window's menu bar, canvas
// tabs, status bar, a design's title bar or the part of a design's canvas,
// of the bar of buttons beside it and of the scroll bar under it in view (a
// view laid over the whole design may; rule cover), nor lies over another's
// (rule over); a modal dialog may cover the windows and the canvas under
// it. The fault names the later window of `windows` and what it covers.
void CheckWindowsApart(const std::vector<QWidget*>& windows, const QWidget* main, std::vector<TFault>& faults);

// Spelling: the visible labels, buttons, check boxes, group titles and tabs
// of a window write "colour" or "color", not both; the fault names one text
// of each.
void CheckSpelling(QWidget* window, std::vector<TFault>& faults);

// Meaning: a shown button whose caption is letters or an abbreviation ("L",
// "U N D O") has a tooltip and an accessible name that say in words what it does.
bool IsShortCaption(const QString& caption);
void CheckMeaning(QWidget* window, std::vector<TFault>& faults);

// Title: a tool window's title is its own words, not empty nor only the
// program's name; on a desktop every window's frame has a title bar and a
// close box, a tool window's frame shows its words alone, and the title label
// the manager lays in the frame has room for the title in the manager's font.
void CheckTitle(QWidget* window, std::vector<TFault>& faults);

} // namespace windowcheck
