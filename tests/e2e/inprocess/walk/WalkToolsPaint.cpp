// The painting tools: the free pen (no tool current), the drawing, fill and
// effect tools whose gestures paint around the pointer.
#include "walk/WalkTools.h"

#include "foundation/core/ToolNumbers.h"

namespace walk {

namespace {
// The pen manager's size (12 unless changed) around the pointer, and a little more.
constexpr int kPenReach = 10;
} // namespace

void AddPaintTools(std::vector<TWalkTool>& tools) {
    {
        TWalkTool t;
        t.name = "FreePen";
        t.number = toolNone;
        t.reach = TReach::Stroke;
        t.grow = kPenReach;
        t.settings = 0;
        tools.push_back(t);
    }
    {
        TWalkTool t;
        t.name = "Fill";
        t.number = toolFill;
        t.button = "sbFill";
        // A flood reaches whatever its colour joins to; a press inside a
        // full-colour selection fills the selection, one outside it floods
        // as though there were none.
        t.reach = TReach::Anywhere;
        tools.push_back(t);
    }
}

} // namespace walk
