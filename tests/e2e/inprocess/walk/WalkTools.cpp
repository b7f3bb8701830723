#include "walk/WalkTools.h"

namespace walk {

const std::vector<TWalkTool>& WalkTools() {
    static const std::vector<TWalkTool> tools = [] {
        std::vector<TWalkTool> all;
        AddPaintTools(all);
        AddAreaTools(all);
        AddVectorTools(all);
        return all;
    }();
    return tools;
}

const TWalkTool* FindWalkTool(const QString& name) {
    for (const TWalkTool& t : WalkTools())
        if (t.name == name) return &t;
    return nullptr;
}

} // namespace walk
