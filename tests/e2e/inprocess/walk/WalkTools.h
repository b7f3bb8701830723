#pragma once
// What the walker knows of each tool: how a user starts it, which keys and
// buttons of its own it has, which of its window's controls a walk leaves
// alone (and why), where its gestures may change pixels, and what of it
// cannot be undone, with what the program tells the user then. One list for
// the tools of the tool table and the vector tool's sub-tools; the entries
// live in the WalkTools*.cpp files by family.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QWidget;

namespace walk {

// Where a tool's gestures may change pixels.
enum class TReach {
    Stroke,     // the gesture's points grown by the tool's size
    Selection,  // the selection, else anywhere
    Anywhere,
    Nowhere,    // no pixel: the tool works on the vector layer
    // A floating image of the selection placed: around the points where a
    // button came up (or Enter was pressed), as far as the selection is
    // large; and the selection itself while `sourceControl` is checked.
    Placement,
};

// What a tool may go on changing within its latest undo step.
enum class TLatestStep {
    Nothing,
    Pixels,      // the design's pixels (a run drawn on, a preview over what the step saved)
    LastObject,  // the vector object it draws last (a path growing point by point)
    // The objects its latest step recorded: a move or copy floats them
    // until a click puts them down, within the step that floated them.
    RecordedObjects,
    // Nothing of it; but a command may take the tool's open step back before
    // it records its own (the colour change's marks go before Edit > Cut
    // takes the layer; TWalkTool::commandsTakeBackOpenStep): outside what
    // the command changes the design is the one below the step taken back,
    // and the undo of the command's step gives that design.
    TakenBackFirst,
};

// When a gesture that takes steps back folds them rather than cancels them.
enum class TFolds {
    Never,
    Always,
    // Only when the palette's prepared entries become used colours (the
    // copies Run made); a take-back that leaves them is a cancel (Escape
    // or Back dropping a preview), held to the design before its steps.
    WithTheCopiesUsed,
};

struct TWalkTool {
    QString name;              // the case's name: "Fill", "VectorEllipse"
    int number = 0;            // the tool table's number
    int subTool = 0;           // the vector tool's tool code, 0 for the others
    QString subButton;         // its button in the vector tool window
    // Other sub-tools a walk takes up now and then ("tool sbObjectEdit"), and
    // comes back from ("tool"): the object tools' objects are picked with them.
    QStringList otherTools;
    int subEntry = -1;         // the entry of the button's menu that chooses it
    std::vector<int> depths{8, 24};
    int layers = 2;            // the walk's design has two layers, or one
    // How a user starts it: a palette button, else a hot key, else a menu path.
    QString button;
    int startKey = 0;
    Qt::KeyboardModifiers startModifiers;
    QStringList menu;
    QStringList popup;         // an entry of the design's pop-up menu (a right click)
    // Gesture lines made first on each walk's design, before the tool starts
    // (what a user does to reach it: a copy to paste, a selection).
    // Its keys, sent to the program's focus sink as they come.
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    // Controls of its window a walk never sets or presses, with the reason
    // (they open a file dialog, a window of their own...).
    std::map<QString, QString> leftAlone;
    // Number boxes and sliders held to a range (a pen size a small design can carry).
    std::map<QString, std::pair<int, int>> ranges;
    TReach reach = TReach::Anywhere;
    // Its gestures change the layer drawn on alone (the one current as the
    // gesture began), whatever their reach on it: the other layers, their
    // masks and the image mask stay.
    bool drawnLayerOnly = false;
    // Presses on the design the tool leaves to the free pen: a press, drag
    // or click reaches the pen's stroke (its points grown by `grow` and the
    // pen's size), whatever `reach` its window's commands have.
    bool penStrokes = false;
    // Controls that, checked, give the presses to the free pen as
    // `penStrokes` does (the colour change's pen page, whose strokes go
    // wherever the pen goes, the selection or not).
    QStringList penStrokeControls;
    // For Stroke: pixels the change may reach beyond the gesture's points.
    int grow = 0;
    // Of those, how many pen widths of the pen manager's pen as it starts
    // (12): marks set apart in pens' widths (a stitch's side lines) stand
    // that many of a wider pen's widths out.
    int growPens = 0;
    // A control that, checked, makes the mouse draw a path the motif cut
    // from the selection as the tool started is laid along (the spray), with
    // the lists of the path's shapes and of where the motif stands on it: the
    // mouse then reaches the path grown by the motif (walk/WalkStampReach.h).
    QString stampControl;
    QString stampShapeList;
    QString stampPositionList;
    // For Stroke: number boxes of the pen's sizes (a taper's two ends); with
    // any, the reach grows by half the widest pen besides `grow`: the pen
    // manager's, or a size shown in one of them.
    QStringList penSizeControls;
    // For those: controls that, checked, make the stroke the pen manager's
    // pressure dabs (a tapered line), centred on their points: half the
    // widest pen on every side, where the tool's own pen stamps the rest
    // less its point to the right and below.
    QStringList dabControls;
    // For Placement: the control that, checked, makes the source change too (the move function).
    QString sourceControl;
    // For Placement: controls that, checked, make a press place the image
    // where the button went down (the rotation types), not where it comes up.
    QStringList pressPlaceControls;
    // For Placement: controls that, checked, reshape the floating image
    // (stretched, turned, bent): a move then leaves the reshaped image's
    // selection. Else the selection a move leaves is the piece lifted, as
    // large as the selection it came from wherever the design's edge cuts neither.
    QStringList reshapeControls;
    // For Stroke: controls that, checked, make a press reach further than the
    // points pressed (an outline traced round the region pressed in, a circle
    // round its centre): the reach is anywhere then.
    QStringList wideControls;
    // For Stroke: controls that, checked, make presses the ends and bends of
    // curves, which bulge past the box of their points (walk/WalkCurveReach.h).
    QStringList curveControls;
    // Buttons that draw the run back to its first point, which may lie steps back.
    QStringList firstPointControls;
    // What the tool may change after its latest step without a new one
    // (a continuous run of lines is one step, a vector path grows by its points).
    TLatestStep editsLatestStep = TLatestStep::Nothing;
    // Controls that, while shown, tell the tool is still editing the objects
    // its latest step recorded (the zigzag panel's preview, until its OK or Close).
    QStringList previewControls;
    // Its selections made over several presses (a shape's two corners, a
    // lasso's points) open their step at the first press, and the colours
    // their Shift+clicks pick on the way join that step as the selection
    // ends: the step the walk saw open is then one of the selection and the
    // picks (the program's record of the first pick), which one Ctrl+Z takes
    // back whole.
    bool picksJoinOpenStep = false;
    // Menu commands take the tool's open step back before their own (the
    // colour change's marks of a source colour, a preview, go before Edit >
    // Cut takes the layer). Of any other tool a command keeps the latest
    // step as it stands, and its own step goes above it: one that took the
    // tool's work back (a figure just drawn) loses it.
    bool commandsTakeBackOpenStep = false;
    // A gesture may fold the steps made since an earlier one into that step
    // (the repeat view's Stop copies the unit painted in the view back into
    // the view's start step; a change of the colour change's page after Run
    // takes back Run's step, its result standing in Next's): the steps above
    // go, and the design must stay as it stood before the gesture, the
    // palette's prepared entries now used (walk/WalkLaws.h).
    TFolds folds = TFolds::Never;
    // The button that commits what the design shows (the colour change's
    // Run): pressed, or Enter while it is shown and enabled, it leaves the
    // design as it was, the palette's prepared entries included, and the
    // laws hold a later adoption of those entries to it (TLawBook::CopiesRun).
    QString commitButton;
    // For a tool whose latest step may go on (editsLatestStep): whether a
    // press, click or drag made now may go on in it, from the tool window
    // as it stands (a run of lines of the continuous line type, a curve
    // through its points); without it every gesture may. One that may not
    // changes the design in a step of its own or breaks the first law.
    std::function<bool(const QWidget* window)> runGoesOn;
    // Whether `runGoesOn` holds the tool's settings, buttons and keys too,
    // not the mouse alone (a style chosen in the grid while another floats
    // takes that one off within the placement's step, and Fix ends the step).
    bool runBoundsEveryGesture = false;
    // Whether the tool goes on in its latest step (editsLatestStep) only
    // while the raster step its own gesture last took is still the latest
    // (the styles' step until Fix, a run's, a preview's): after another came
    // between (a colour picked past the used ones, a command's step, an
    // undo) its next change takes a step of its own.
    bool runInItsOwnStep = false;
    // Words of what the program says when Ctrl+Z stops at a bound the tool
    // sets (the start of the mirror drawing): an undo that takes no step and
    // says so holds the laws while the design stays as it was.
    QString undoStopSays;
    // Esc may ask what becomes of the tool's work (a mirror drawing, a
    // colourway): the walk answers it each way in turn.
    bool escapeAsks = false;
    // Ctrl+Z (and Ctrl+Y) go to an undo of the tool's own (its grid, its
    // workshop copy) while it is current: the design's histories stay.
    bool ownUndo = false, ownRedo = false;
    // Weights of the gesture kinds: drags, clicks, keys, settings.
    int drags = 4, clicks = 4, keyWeight = 2, settings = 2;
    QStringList opening;
    // The style windows' starter set is installed in the walk's home before
    // the program starts, so the tool's library has styles to place.
    bool withStyleStarter = false;
    // Tables of its window whose cells a walk double-clicks (the style
    // library's grid, where a double click chooses the style to place);
    // a name ending in '*' names the pictures of a grid of cells by their
    // names' start.
    QStringList cellTables;
    // Windows of its own beside its window (by their object names: the
    // jacquard's texture table), whose controls a walk sets as the tool's.
    QStringList sideWindows;
    // The tool starts only on a selection: a random one is made first.
    bool wantsSelection = false;
    // While a fault the walks found in the tool is being mended, what it is:
    // the tool's walk is no case of the suite until then.
    QString mending;
    // The same for a fault the layer window's gestures find in the tool:
    // its walks make none of them until then.
    QString layersMending;
    // The same for a fault Edit's Cut, Copy and Paste find in the tool.
    QString editMending;
};

const std::vector<TWalkTool>& WalkTools();
// The tools whose walks are cases (none being mended).
std::vector<const TWalkTool*> CaseTools();
// The tool of that case name; null when there is none.
const TWalkTool* FindWalkTool(const QString& name);
// The tool's name hashed the same way on every run (FNV-1a): where its seeds start.
std::uint32_t NameHash(const QString& tool);

// The families' entries (WalkToolsPaint.cpp, ...), gathered by WalkTools().
void AddPaintTools(std::vector<TWalkTool>& tools);
void AddAreaTools(std::vector<TWalkTool>& tools);
void AddColourTools(std::vector<TWalkTool>& tools);
void AddWindowTools(std::vector<TWalkTool>& tools);
void AddVectorTools(std::vector<TWalkTool>& tools);

} // namespace walk
