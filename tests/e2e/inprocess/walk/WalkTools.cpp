/*
 * Builds the families' entries into one list on first use, which the case filter and the name
 * lookup then read.
 */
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

// The pointers lead into the static list, unchanged once built, so they outlast the returned
// vector.
std::vector<const TWalkTool*> CaseTools() {
    std::vector<const TWalkTool*> cases;
    for (const TWalkTool& t : WalkTools())
        if (t.mending.isEmpty()) cases.push_back(&t);
    return cases;
}

// Finds a tool being mended too, though CaseTools() leaves it out.
const TWalkTool* FindWalkTool(const QString& name) {
    for (const TWalkTool& t : WalkTools())
        if (t.name == name) return &t;
    return nullptr;
}

std::uint32_t NameHash(const QString& tool) {
    std::uint32_t h = 2166136261u;
    // The cast stops a negative char from sign-extending into the upper bits; the product wraps
    // modulo 2^32.
    for (const char c : tool.toLatin1()) h = (h ^ std::uint8_t(c)) * 16777619u;
    return h;
}

} // namespace walk
