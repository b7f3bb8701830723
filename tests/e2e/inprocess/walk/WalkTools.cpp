#include "walk/WalkTools.h"

namespace walk {

const std::vector<TWalkTool>& WalkTools() {
    static const std::vector<TWalkTool> tools = [] {
        std::vector<TWalkTool> all;
        AddPaintTools(all);
        AddAreaTools(all);
        AddColourTools(all);
        AddWindowTools(all);
        AddVectorTools(all);
        return all;
    }();
    return tools;
}

std::vector<const TWalkTool*> CaseTools() {
    std::vector<const TWalkTool*> cases;
    for (const TWalkTool& t : WalkTools())
        if (t.mending.isEmpty()) cases.push_back(&t);
    return cases;
}

const TWalkTool* FindWalkTool(const QString& name) {
    for (const TWalkTool& t : WalkTools())
        if (t.name == name) return &t;
    return nullptr;
}

} // namespace walk
