// The tools of the selection and what is done with it: the work area, move
// and copy, clearing, the transforms, the floating image of a paste, the
// undo window.
#include "walk/WalkTools.h"

#include "foundation/core/ToolNumbers.h"

namespace walk {

void AddAreaTools(std::vector<TWalkTool>& tools) {
    {
        TWalkTool t;
        t.name = "WorkArea";
        t.number = toolWorkArea;
        t.button = "sbWindow";
        t.keys = {{Qt::Key_Z, {}}, {Qt::Key_Backspace, {}}, {Qt::Key_0, {}}};
        // It selects: no pixel changes (Delete clears the inside as with every tool).
        t.reach = TReach::Nowhere;
        t.picksJoinOpenStep = true;
        tools.push_back(t);
    }
    {
        TWalkTool t;
        t.name = "MoveCopy";
        t.number = toolMoveCopy;
        t.button = "sbMoveCopy";
        t.keys = {{Qt::Key_F1, {}}, {Qt::Key_F2, {}}, {Qt::Key_1, {}}, {Qt::Key_2, {}}, {Qt::Key_3, {}},
                  {Qt::Key_4, {}}, {Qt::Key_5, {}}, {Qt::Key_6, {}}, {Qt::Key_7, {}},
                  {Qt::Key_4, Qt::KeypadModifier}, {Qt::Key_6, Qt::KeypadModifier},
                  {Qt::Key_8, Qt::KeypadModifier}, {Qt::Key_2, Qt::KeypadModifier}};
        // Copy mode never touches the source.
        t.reach = TReach::Placement;
        t.sourceControl = "rzrbMove";
        t.pressPlaceControls = {"rzmtbtRotate", "rzmtbtRotatingMirror", "rzmtbtBend"};
        t.reshapeControls = {"rzmtbtRotate", "rzmtbtRotatingMirror", "rzmtbtBend", "rzcbExp"};
        t.wantsSelection = true;
        tools.push_back(t);
    }
    {
        TWalkTool t;
        t.name = "Clear";
        t.number = toolClear;
        t.button = "sbClear";
        // Its Whole clears the layer whatever is selected.
        t.reach = TReach::Anywhere;
        tools.push_back(t);
    }
    {
        TWalkTool t;
        t.name = "FreeTransform";
        t.number = toolFreeTransform;
        t.startKey = Qt::Key_T;
        t.startModifiers = Qt::ControlModifier;
        t.wantsSelection = true;
        // The selection's image reshaped as far as its handles are dragged,
        // on the layer drawn on.
        t.reach = TReach::Anywhere;
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
    {
        TWalkTool t;
        t.name = "Reproportion";
        t.number = toolRepro;
        t.button = "sbRepro";
        t.wantsSelection = true;
        // The selection's image stretched to its new proportion, on the layer drawn on.
        t.reach = TReach::Anywhere;
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
    {
        TWalkTool t;
        t.name = "ImageAssemble";
        t.number = toolImageAssemble;
        t.button = "sbImageAssemble";
        t.keys = {{Qt::Key_0, {}}};
        // The pieces assembled go where they are put, on the layer drawn on.
        t.reach = TReach::Anywhere;
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
    {
        TWalkTool t;
        t.name = "RegionTransform";
        t.number = toolRegionTransform;
        t.popup = {"TransformRegion"};
        t.wantsSelection = true;
        // It reshapes the selection: no pixel changes.
        t.reach = TReach::Nowhere;
        tools.push_back(t);
    }
    {
        TWalkTool t;
        t.name = "FloatingMerge";
        t.number = toolMerge;
        // A part copied, then pasted: the paste floats until it is merged.
        t.opening = {"select 10,10 40,34", "key C ctrl", "unselect"};
        t.startKey = Qt::Key_V;
        t.startModifiers = Qt::ControlModifier;
        // The paste's step, recorded as it floats, takes its placement too.
        t.editsLatestStep = TLatestStep::Pixels;
        t.reach = TReach::Anywhere;
        tools.push_back(t);
    }
    {
        TWalkTool t;
        t.name = "Undo";
        t.number = toolUndo;
        t.button = "sbUndo";
        // Its steps taken back or forth change whatever they changed, on any layer.
        t.reach = TReach::Anywhere;
        tools.push_back(t);
    }
}

} // namespace walk
