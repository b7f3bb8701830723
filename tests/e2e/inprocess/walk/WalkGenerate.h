#pragma once
// Random gestures for one tool from one seed: presses, drags, releases and
// clicks at random points with random modifiers, the tool's own keys, Esc and
// Enter, random settings of its window's controls, selections, colours, the
// layer window's gestures, Save As, and runs of Ctrl+Z and Ctrl+Y, saves and
// reopens among them. Each gesture is
// chosen from what the program shows now (the controls it offers, whether a
// button is held, what can be undone), so the same seed on the same program
// gives the same walk.
#include "walk/WalkControls.h"
#include "walk/WalkGesture.h"

#include <QSize>
#include <deque>
#include <optional>
#include <random>
#include <vector>

namespace walk {

struct TWalkTool;

// What the next gesture may depend on.
struct TWalkView {
    QSize design;
    int depth = 24;
    bool selection = false;
    bool held = false;          // a press waits for its release
    bool toolEnded = false;     // the walk's tool is no longer current (Esc closed its window)
    int undoable = 0, redoable = 0;  // steps of the history Ctrl+Z reaches
    int position = -1;               // where that history stands
    std::vector<TControl> controls;
    std::vector<bool> layersShown;  // the design's layers, the background first: shown or hidden
    QStringList imageCommands;      // the Image menu's commands offered now, by their items' names
};

class TGestureSource {
public:
    TGestureSource(const TWalkTool& tool, std::uint32_t seed);
    TGesture Next(const TWalkView& view);
    // A rectangle of the design selected.
    TGesture Selection(const TWalkView& view);
    // The walk's end: the tool left, every step undone, then redone, then a save and reopen.
    // False once it is over.
    bool Finish(const TWalkView& view, TGesture& next);

private:
    int Pick(int low, int high);  // inclusive
    bool Chance(int percent) { return Pick(0, 99) < percent; }
    QPoint Point(const TWalkView& view);
    Qt::KeyboardModifiers Modifiers();
    TGesture Mouse(const TWalkView& view);
    TGesture KeyGesture();
    bool Setting(const TWalkView& view, TGesture& g);
    void QueueHistory(const TWalkView& view);
    // A gesture of the program's own windows and menus (the layer window,
    // Save As), which every tool's walk makes now and then.
    bool ProgramGesture(const TWalkView& view, TGesture& g);
    // Resize Canvas, Enlarge Canvas or the design's corner, answered OK or Cancel.
    TGesture CanvasGesture(const TWalkView& view);
    TGesture LayerGesture(const TWalkView& view);
    // A command of the program's menus (Edit's, the Image menu's, Rasterize)
    // or a choice of the pen manager's.
    TGesture CommandGesture(const TWalkView& view);
    // Now and then a dialog the gesture opens accepted with random values.
    void MayAccept(TGesture& g, int percent);

    const TWalkTool& tool_;
    std::mt19937 random_;
    std::deque<TGesture> queued_;
    int finishing_ = 0;  // 0 not yet, 1 undoing, 2 redoing, 3 saving, 4 reopening, 5 done
    int finishSteps_ = 0;
    // Where the history stood before the end's latest Ctrl+Z or Ctrl+Y: one
    // that moved it nowhere (a bound the tool keeps, the mirror drawing's
    // start) ends that part of the end.
    std::optional<int> finishFrom_;
};

} // namespace walk
