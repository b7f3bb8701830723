#pragma once
// The walker's gestures and their one-line text form. A walk prints as these
// lines, and a regression case replays the lines it was given:
//
//     press 10,20 [right|middle] [shift] [ctrl] [alt]
//     move 12,22 [mods]            release 14,24 [right] [mods]
//     drag 10,20 30,40 [50,10 ...] [mods]
//     click 10,20 [right] [mods]   dblclick 10,20
//     key Return [mods] [keypad] [yes|no|cancel]   (Qt's key names without
//                                  "Key_": F1, 5, Escape; the question the key
//                                  asks answered so, else with its default)
//     set <control> <value>        (a check box or radio button on|off, a list's
//                                   entry number, a number box's or slider's value)
//     push <button> [entry]        (a button of the tool window; the entry of
//                                   the menu it opens, counted from 0)
//     undo   redo   save   reopen  saveas <suffix>
//     select 10,20 40,30   unselect   colour <palette entry>
//     layer <row>          (the layer window's row made current, row 1 the background)
//     layer <row> shown|hidden     layer <row> swap <row>  (its box set, Exchange of two rows)
//     layer new            (the layer window's New, its name dialog accepted)
//     layer rename <name>  (its Rename, the current layer given that name)
//     layer delete|merge|flatten  (its Delete with the question answered OK, its Merge, its Flatten)
//     edit cut|copy|paste  (the Edit menu's command)
//     pen <control> [value]  (a pen kind's button of the pen manager, the scratch
//                          button's entry, or its pen size)
//     image <item>         (an Image menu command, by its item's name)
//     rasterize            (File > Rasterize Vector Objects)
//     canvas resize|enlarge|corner 60,40 clear|keep  (Edit > Resize Canvas or
//                          Enlarge Canvas to that size in dots, or the
//                          EnlargeCanvas hot key and a click there; the
//                          question before the history goes answered OK
//                          (clear) or Cancel (keep))
//     tool [sub-tool]      end
//
// Any line may end in "ok <n>": a modal dialog the gesture opens is then
// accepted with values its controls take from the number n (walk/WalkGuard.h),
// not rejected.
//
// Coordinates are design pixels. '#' starts a comment.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <Qt>
#include <cstdint>
#include <optional>
#include <vector>

namespace walk {

enum class TGestureKind {
    Press, Move, Release, Drag, Click, DoubleClick, Key, Set, Push,
    Undo, Redo, Save, Reopen, SaveAs, Select, Unselect, Colour, Layer, Tool, End,
    Edit, Pen, Image, Rasterize, Canvas,
};

struct TGesture {
    TGestureKind kind = TGestureKind::Click;
    std::vector<QPoint> points;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
    int key = 0;
    QString name;   // the control of set and push, the suffix of saveas, the sub-tool of tool,
                    // what layer does to its row (shown, hidden, swap; empty: made current)
    QString value;  // the value of set, the row layer exchanges with
    int number = 0; // the entry of colour, the row of layer
    // The seed of the values a dialog the gesture opens is accepted with; 0: it is rejected.
    std::uint32_t accept = 0;
    // The answer (platform::mrYes, mrNo or mrCancel) a key gives the
    // question it asks (Esc ending a drawing or a colourway); 0: the default.
    int answer = 0;

    bool IsMouse() const;
    // Whether the program's undo history is the gesture's subject (undo, redo,
    // a save and reopen) rather than the design.
    bool IsHistory() const;
    // Whether it is a command of the program's menus or the pen manager
    // (edit, pen, image, rasterize) rather than of the tool.
    bool IsProgramCommand() const;
};

// Whether a layer line's word is a command of the layer window's own (new,
// rename, delete, merge, flatten) rather than a row.
bool IsLayerCommand(const QString& word);
QString ToLine(const TGesture& gesture);
// The gesture of a line; empty with `error` set when the line is not one.
std::optional<TGesture> ParseLine(const QString& line, QString* error = nullptr);
// The gestures of a text of lines (blank lines and comments skipped); fails
// the test naming the first line it cannot read.
std::vector<TGesture> ParseGestures(const QString& text);
QString GestureLines(const std::vector<TGesture>& gestures);

} // namespace walk
