// The vector tool's sub-tools: each a case of its own, chosen by its button
// in the vector tool window (whose other tool buttons a walk leaves alone,
// but for the object edit tool an object tool selects its objects with).
#include "walk/WalkTools.h"

#include "foundation/core/ToolNumbers.h"
#include "tools/vector/core/VectorToolCodes.h"

namespace walk {

namespace {

const char* const kToolBar[] = {
    "sbLine", "sbCurve", "sbRect", "sbEllipse", "sbFreeDraw", "sbNewTextEdit", "sbPathColor", "sbObjectEdit",
    "sbMoveCopy", "sbColor", "sbProportion", "sbFill", "sbRotation", "sbArrange", "sbDirectSelect",
    "sbConvertDirection", "sbPointAdd", "sbPointDelete", "sbKnife", "sbVectorPointIrregular", "sbUndoRedo",
    "sbCutting", "sbSpray", "rzbtnVectorRepeat",
};

TWalkTool Vector(const char* name, int code, const char* button, int entry = -1) {
    TWalkTool t;
    t.name = QStringLiteral("Vector") + QLatin1String(name);
    t.number = toolVector;
    t.button = "sbVector";
    t.subTool = code;
    t.subButton = QLatin1String(button);
    t.subEntry = entry;
    for (const char* b : kToolBar) t.leftAlone[QLatin1String(b)] = "another vector tool: each has a case of its own";
    t.keys = {{Qt::Key_Delete, {}}, {Qt::Key_Backspace, {}}, {Qt::Key_Z, {}}, {Qt::Key_X, {}}, {Qt::Key_J, {}},
              {Qt::Key_Q, {}}, {Qt::Key_1, {}}, {Qt::Key_7, {}}, {Qt::Key_0, {}}};
    // The zigzag panel (a pen style of the edit panel) converts the selected
    // paths in the step its start took, until its OK or Close.
    t.previewControls = {"trbZigZagSize"};
    // Vector objects are drawn on their layer: the design's pixels stay.
    t.reach = TReach::Nowhere;
    return t;
}

// A drawing tool: the path it draws grows by its points within the step that made it.
TWalkTool Drawing(const char* name, int code, const char* button, int entry = -1) {
    TWalkTool t = Vector(name, code, button, entry);
    t.editsLatestStep = TLatestStep::LastObject;
    return t;
}

// A tool of the selected objects or their points: the object edit tool picks them first.
TWalkTool OnSelection(const char* name, int code, const char* button) {
    TWalkTool t = Vector(name, code, button);
    t.otherTools = {"sbObjectEdit"};
    // Every object picked by a band around the design before the tool is chosen.
    t.opening = {"tool sbObjectEdit", "drag 0,0 95,71"};
    return t;
}

} // namespace

void AddVectorTools(std::vector<TWalkTool>& tools) {
    tools.push_back(Drawing("Line", vtLine, "sbLine"));
    tools.push_back(Drawing("Curve", vtCurve, "sbCurve"));
    tools.push_back(Drawing("Rectangle", vtRectangle, "sbRect", 0));
    tools.push_back(Drawing("Square", vtSquare, "sbRect", 1));
    tools.push_back(Drawing("Ellipse", vtEllipse, "sbEllipse", 0));
    tools.push_back(Drawing("Circle", vtCircle, "sbEllipse", 1));
    tools.push_back(Drawing("FreeDraw", vtFreeDraw, "sbFreeDraw"));
    tools.push_back(Drawing("Text", vtText, "sbNewTextEdit"));
    tools.push_back(OnSelection("PathColor", vtPathColor, "sbPathColor"));
    tools.push_back(Vector("ObjectEdit", vtObjectEdit, "sbObjectEdit"));
    TWalkTool moveCopy = OnSelection("MoveCopy", vtMoveCopy, "sbMoveCopy");
    moveCopy.editsLatestStep = TLatestStep::RecordedObjects;
    tools.push_back(moveCopy);
    tools.push_back(OnSelection("Color", vtColor, "sbColor"));
    tools.push_back(OnSelection("Proportion", vtProportion, "sbProportion"));
    tools.push_back(OnSelection("Fill", vtFill, "sbFill"));
    tools.push_back(OnSelection("Rotation", vtRotation, "sbRotation"));
    tools.push_back(OnSelection("Arrange", vtArrange, "sbArrange"));
    tools.push_back(Vector("DirectSelect", vtDirectSelect, "sbDirectSelect"));
    tools.push_back(OnSelection("ConvertDirection", vtConvertDirection, "sbConvertDirection"));
    tools.push_back(OnSelection("PointAdd", vtPointAdd, "sbPointAdd"));
    tools.push_back(OnSelection("PointDelete", vtPointDelete, "sbPointDelete"));
    tools.push_back(OnSelection("Knife", vtKnife, "sbKnife"));
    tools.push_back(Vector("Lasso", vtLasso, "sbVectorPointIrregular"));
    tools.push_back(Vector("UndoRedo", vtUndoRedo, "sbUndoRedo"));
    tools.push_back(OnSelection("Cutting", vtCutting, "sbCutting"));
    tools.push_back(OnSelection("Spray", vtSprayOutline, "sbSpray"));
    tools.push_back(OnSelection("Repeat", vtVectorRepeat, "rzbtnVectorRepeat"));
}

} // namespace walk
