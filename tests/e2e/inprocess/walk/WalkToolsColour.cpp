// The colour tools and the repeats: colour change, colourways, grouping and
// separation, after processing, the automatic and manual repeats and the
// pattern repeat; most act on the whole design or the selection.
#include "walk/WalkTools.h"

#include "foundation/core/ToolNumbers.h"

namespace walk {

namespace {

TWalkTool Tool(const char* name, int number, const char* button) {
    TWalkTool t;
    t.name = QLatin1String(name);
    t.number = number;
    t.button = QLatin1String(button);
    t.reach = TReach::Anywhere;
    return t;
}

} // namespace

void AddColourTools(std::vector<TWalkTool>& tools) {
    {
        TWalkTool t = Tool("ColorChange", toolColorChange, "sbColorChange");
        t.keys = {{Qt::Key_2, {}}};
        // The source colour picked opens the step the target chosen then
        // writes into, while that step is the latest.
        t.editsLatestStep = TLatestStep::Pixels;
        t.runInItsOwnStep = true;
        // Its window's pages change colours within the selection, or the
        // whole design without one; its pen page changes them under the
        // free pen's strokes, which the selection does not bound: the pen
        // manager's size (12 unless changed) around the pointer.
        t.reach = TReach::Selection;
        t.penStrokeControls = {"rzrbPen"};
        t.grow = 12 / 2;
        // A change of the page after Run takes back Run's step, its result
        // standing in Next's, the copies Run made now used colours; Ctrl+Z
        // and Ctrl+Y give the change back as committed, those copies used.
        t.folds = TFolds::WithTheCopiesUsed;
        t.commitButton = "rzbtnRun256";
        // Edit > Cut and Copy take a source colour's marks back first.
        t.commandsTakeBackOpenStep = true;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Colourway", toolColourway, "SpeedButton1");
        // Colourways are palettes of 256-colour designs: on others it ends again.
        t.depths = {8};
        // Esc with a colourway the design does not have asks whether to write it.
        t.escapeAsks = true;
        // Taking it up rearranges the palette, and every pixel's index with it.
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Grouping", toolGrouping, "sbGrouping");
        t.depths = {8};
        // Grouping merges colours of the palette: every layer's pixels of
        // them change (its Return rewrites the background's with the layer's).
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("GroupingWorkshop", toolGroupingWorkshop, "sbGrouping");
        t.depths = {24};
        t.keys = {{Qt::Key_C, {}}, {Qt::Key_L, {}}, {Qt::Key_S, {}}, {Qt::Key_X, {}}};
        // Finish opens the grouped copy as a design window of its own; the
        // design walked stays as it was, so the walk has nothing to check there.
        for (const char* b : {"BtnFinish", "BtnFinish256"})
            t.leftAlone[QLatin1String(b)] = "it opens the grouped copy as a new design window";
        // The workshop works on a copy with an undo of its own.
        t.ownUndo = t.ownRedo = true;
        // The design walked stays as it was.
        t.reach = TReach::Nowhere;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Separate", toolSeparate, "sbSeparate");
        t.depths = {8};
        t.layers = 1;
        // Separation writes the colours apart on the one layer (the mask stays).
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("AfterProcessing", toolAfterProcessing, "sbAfter");
        // Its Rearrange orders the palette, and every pixel's index with it.
        t.reach = TReach::Anywhere;
        // The tables of its folder are picked in its grid.
        t.cellTables = {QStringLiteral("DrawGrid")};
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("AutoRepeat", toolAutoRepeat, "sbAutoRepeat");
        t.wantsSelection = true;
        // Stop copies the unit back into the view's start step, the view's own steps dropped.
        t.folds = TFolds::Always;
        t.keys = {{Qt::Key_1, {}}, {Qt::Key_2, {}}, {Qt::Key_3, {}}};
        // The repeat unit laid over the whole of the layer it was taken from.
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("ManualRepeat", toolManualRepeat, "sbManualRepeat");
        t.wantsSelection = true;
        t.keys = {{Qt::Key_1, {}}, {Qt::Key_6, {}}};
        // The unit repeated over the layer drawn on.
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("PatternRepeat", toolPatternRepeat, "sbPatternRepeat");
        t.wantsSelection = true;
        // The pattern repeated over the layer drawn on.
        t.drawnLayerOnly = true;
        // Its pattern pens paint the free pen's strokes from the motif: the
        // pen manager's size (12 unless changed) around the pointer, and a little more.
        t.penStrokes = true;
        t.grow = 10;
        // Its spray lays the whole motif, turned, on every point of its path.
        t.stampControl = "rzImgSpray";
        t.stampShapeList = "rzckShape";
        t.stampPositionList = "rzckPosition";
        tools.push_back(t);
    }
}

} // namespace walk
