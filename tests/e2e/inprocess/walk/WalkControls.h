#pragma once
// A tool window's own controls as the walker sets them: the check boxes,
// radio and tool buttons, lists, number boxes and sliders a user can reach
// now (shown and enabled), found by object name, and set with the mouse and
// keyboard as a user sets them.
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace walk {

struct TWalkTool;

inline constexpr int kCellCorner = 3;

struct TControl {
    // Typed: a list one can type into (a pen width, a text size, a font).
    // Cell: a cell of a table the tool names (`cellTables`), double-clicked;
    // the value counts the cells of its top-left corner row by row
    // (`kCellCorner` each way), where a library's first entries stand. Or a
    // picture of a grid of cells named by its names' start ("CellPicture*").
    enum TKind { Check, Radio, List, Number, Slider, Button, Text, Typed, Cell } kind = Check;
    QString name;
    int low = 0, high = 1;  // the values a walk picks from (a list's entries, a box's range)
    QStringList words;      // what a typed list offers when its entries are no numbers
};

// The controls of `window` a walk may set or press for `tool`: shown,
// enabled, named uniquely, and not left alone by the tool's entry.
std::vector<TControl> SettableControls(QWidget* window, const TWalkTool& tool);

// Sets the control as the user does: a check box or tool button clicked
// when it is not as `value` says ("on" / "off"), a radio button clicked, a
// list's entry chosen with the keyboard (a list one can type into: `value`
// typed into it and Enter), a number typed and Enter, a slider moved with
// its keys, a text typed into a text box and Enter, a table's cell double-clicked. A button is clicked (`value` names the entry to choose
// from a menu it opens, counted from 0). False when the control is not there,
// not shown or disabled now.
bool SetControl(QWidget* window, const QString& name, const QString& value);

// The control is a button with a drop-down menu of its own, chosen from as
// the button is set; a menu any other control opens is answered as a user's Esc.
bool OwnsMenu(QWidget* window, const QString& name);

} // namespace walk
