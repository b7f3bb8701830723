// The painting tools: the free pen (no tool current), the drawing, fill and
// effect tools whose gestures paint around the pointer or over the selection.
#include "walk/WalkTools.h"

#include "foundation/core/ToolNumbers.h"

#include <QAbstractButton>
#include <QAction>
#include <QToolButton>

namespace walk {

namespace {

// The pen manager's size (12 unless changed) around the pointer, and a little more.
constexpr int kPenReach = 10;

TWalkTool Tool(const char* name, int number, const char* button) {
    TWalkTool t;
    t.name = QLatin1String(name);
    t.number = number;
    t.button = QLatin1String(button);
    return t;
}

} // namespace

void AddPaintTools(std::vector<TWalkTool>& tools) {
    {
        TWalkTool t = Tool("FreePen", toolNone, "");
        t.reach = TReach::Stroke;
        t.grow = kPenReach;
        t.settings = 0;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Draw", toolDraw, "sbDraw");
        t.keys = {{Qt::Key_Backspace, {}}, {Qt::Key_Delete, {}}, {Qt::Key_Z, {}}, {Qt::Key_X, {}}, {Qt::Key_C, {}},
                  {Qt::Key_1, {}}, {Qt::Key_7, {}}};
        // A continuous run of lines or curves is one step, while it is the latest.
        t.editsLatestStep = TLatestStep::Pixels;
        t.runInItsOwnStep = true;
        // Its outline (key 7) traces round the region a press is in; a circle
        // or ellipse is drawn round its first point.
        t.wideControls = {"sbOut", "sbEllip"};
        t.curveControls = {"sbCurve"};
        t.firstPointControls = {"rzbtFirst"};
        // Lines go on in the run's step with the continuous line type, and a
        // curve in the step its second point opened; any other shape (a
        // separate line, a rectangle, an ellipse, an outline) takes its own.
        t.runGoesOn = [](const QWidget* window) {
            const auto checked = [&](const char* name) {
                const auto* b = window ? window->findChild<QAbstractButton*>(QLatin1String(name)) : nullptr;
                return b && b->isChecked();
            };
            if (checked("sbCurve")) return true;
            const auto* type = window ? window->findChild<QToolButton*>(QStringLiteral("rzbtnLType")) : nullptr;
            const auto* continuous = window ? window->findChild<QAction*>(QStringLiteral("mnitmContinuous")) : nullptr;
            return checked("sbLine") && type && continuous && type->text() == continuous->text();
        };
        for (const char* typed : {"eLength1", "eLength2", "eAngle"})
            t.leftAlone[QLatin1String(typed)] = "a typed length draws as far as it says: no stroke's reach bounds it";
        t.reach = TReach::Stroke;
        // Its pressure sizes set the pen manager's size and a tapered line's
        // end: its strokes reach half the widest of them from their points,
        // and no further (a pen one size too large shows).
        t.penSizeControls = {"StartSize", "EndSize"};
        t.dabControls = {"rzcbPressure"};
        t.grow = 0;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Fill", toolFill, "sbFill");
        // A flood reaches whatever its colour joins to; a press inside a
        // full-colour selection fills the selection, one outside it floods
        // as though there were none: anywhere on the layer pressed.
        t.reach = TReach::Anywhere;
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("SpreadFill", toolSpreadFill, "sbSpreadFill");
        // Its spread runs from the press as far as the colours join.
        t.reach = TReach::Anywhere;
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Stipple", toolStipple, "sbStipple");
        t.depths = {8};
        t.keys = {{Qt::Key_0, {}}};
        // Its dots go over the area pressed, as far as its colour joins.
        t.reach = TReach::Anywhere;
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Stitch", toolStitch, "sbStitch");
        // A continuous chain of stitched segments is one step, while it is the latest.
        t.editsLatestStep = TLatestStep::Pixels;
        t.runInItsOwnStep = true;
        t.reach = TReach::Stroke;
        // The side lines run their spaces (in pen widths) from the centre
        // line, and a mark stands out from its line by its dot or gap: held
        // to what a small design can carry (a space starts at 2 pens), the
        // stroke reaches a space of 2 pens (24) and a cross of dot 3
        // (2 pens / sqrt 1.8) further.
        for (const char* space : {"seSpace1", "seSpace2"}) t.ranges[QLatin1String(space)] = {0, 2};
        for (const char* mark : {"seDot1", "seDot2", "seDot3", "seGap1", "seGap2", "seGap3"})
            t.ranges[QLatin1String(mark)] = {1, 3};
        t.grow = kPenReach + 24 + 18;
        t.growPens = 4;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Scratch", toolScratch, "sbScratch");
        // Its button, or Enter, runs the effect over the selection or the whole layer.
        t.reach = TReach::Selection;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Text", toolText, "sbText");
        // The text stands as a preview over what its step saved until it is
        // placed, as large as its size and gaps make it, on the layer drawn
        // on, while that step is the latest.
        t.editsLatestStep = TLatestStep::Pixels;
        t.runInItsOwnStep = true;
        t.reach = TReach::Anywhere;
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Smooth", toolSmooth, "sbSmooth");
        t.depths = {8};
        // Its "choose area" smooths the area clicked, within the selection or out.
        t.reach = TReach::Anywhere;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Shadow", toolShadow, "sbShadow");
        t.wantsSelection = true;
        // The selection's shadow falls as far as its offset takes it.
        t.reach = TReach::Anywhere;
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Reflection", toolReflection, "sbReflection");
        // While the mirror drawing is on, undo goes back no further than its start.
        t.undoStopSays = "start of the mirror drawing";
        // Esc with something drawn under the mirror asks whether to apply it.
        t.escapeAsks = true;
        // The mirrored strokes fall wherever the mirror's axes take them.
        t.reach = TReach::Anywhere;
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
}

} // namespace walk
