// The tools of the selection and what is done with it: the work area, move
// and copy.
#include "walk/WalkTools.h"

#include "foundation/core/ToolNumbers.h"

namespace walk {

void AddAreaTools(std::vector<TWalkTool>& tools) {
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
        t.wantsSelection = true;
        tools.push_back(t);
    }
}

} // namespace walk
