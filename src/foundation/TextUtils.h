#pragma once
// Small text and control helpers many windows share: grid catalogue lines,
// whether typed keys belong to a text control, select-all, in-place replace.
#include <QString>
#include <cstdint>

class QKeyEvent;
class QWidget;
class QWindow;

// One grid spacing of the catalogue: unit 0 dot, 1 inch, 2 centimetre.
struct TGridCatalog {
    std::uint8_t Unit = 0;
    double GapX = 0.0;
    double GapY = 0.0;
};

// "Cm) 5.00 x 2.50": unit name, two decimals in the locale's number format.
// An out-of-range unit gives an empty text.
QString MakeGridCatalogText(std::uint8_t unit, double gapX, double gapY);
// Reads a catalogue line; either decimal separator is accepted, so lines
// written under a comma locale read back.
TGridCatalog ParseGridCatalog(const QString& text);

// True when typed keys belong to the control (a writable edit, an editable
// combo box, an editable grid or a folder tree).
bool AcceptsTextInput(const QWidget* control);
// True when the control takes this typed key itself: any key of a control
// that accepts text input, but a Ctrl chord that an edit or editable combo
// box has no editing use for (Qt's shortcut override tells): Ctrl+S typed
// into a text box is the program's command, Ctrl+Z the box's own undo.
bool KeepsTypedKey(QWidget* control, const QKeyEvent& key);
// Focuses a writable edit or editable combo box and selects all its text.
bool FocusAndSelectAll(QWidget* control);
// Lets pending events of a writable edit be handled before a key hook goes on.
void ProcessEditMessages(QWidget* control);
// The widget of a native window, or of its nearest ancestor that has one.
QWidget* FindParentControl(QWindow* window);

// A path for a label that wraps its words: a line may also break within a
// run of more than 16 characters without a '/', so a folder of a long name
// wraps inside its window instead of widening it. The breaks are zero-width
// spaces: the path shows as it is.
QString WrappablePath(const QString& path);

// Replaces every `find` in `text`, left to right; a replacement containing
// `find` is not replaced again. An empty `find` changes nothing.
void ReplaceAllText(QString& text, const QString& find, const QString& replacement);
