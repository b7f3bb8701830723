/*
 * Turns vector objects into short strings so that tests can compare whole lists with one equality
 * check. The list form runs the object form on each entry, and links are written as positions in
 * the list instead of addresses, so copies at other addresses still compare equal.
 */
#include "vector/core/edit/FakeLayerHost.h"

#include <algorithm>

namespace {

int Position(const TVecDataList& list, const TVecData* o) {
    const auto it = std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
    // The null test wins over the search, since a null link would otherwise match an empty entry
    // in the list.
    return o == nullptr ? -2 : it == list.end() ? -1 : int(it - list.begin());
}

} // namespace

std::string Describe(const TVecData& o, const TVecDataList& list) {
    std::string s = "k" + std::to_string(o.Kind) + " c" + std::to_string(o.PenColor);
    if (!o.Points.empty()) s += " @" + std::to_string(o.Points[0].x) + "," + std::to_string(o.Points[0].y);
    if (o.Lines)
        for (const auto& line : o.Lines->LineList)
            for (const auto& w : line->Items) s += " '" + std::to_string(int(w->Char[0])) + ":" + std::to_string(w->Color);
    if (o.Children) {
        s += " children[";
        for (const auto& child : *o.Children) s += Describe(*child, list) + ";";
        s += "]";
    }
    // -2 no link, -1 a link outside the list, else the linked object's position.
    if (o.Lines) s += " path" + std::to_string(Position(list, o.Lines->Path));
    if (o.TextLink) s += " text" + std::to_string(Position(list, o.TextLink));
    return s;
}

std::vector<std::string> Describe(const TVecDataList& list) {
    std::vector<std::string> out;
    for (const auto& o : list) out.push_back(o ? Describe(*o, list) : "null");
    return out;
}
