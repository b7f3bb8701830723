// Walks from fixed seeds that reach the states a walk of random gestures
// seldom does, one case per tool: the tool taken up, the lines of its state
// (the colour change's Run and the page changed after it), then gestures
// from the tool's own seed with the background made current halfway, so
// the steps stand on two layers when the end takes them all back and gives
// them again; then a save and a reopen. The seeds never turn: the same
// walks run every day, each within a few seconds, all within a minute and
// a half on one core.
#include "walk/WalkRunner.h"

#include <map>

namespace {

using namespace walk;

// The lines that take a tool to its deep state, and the depth they need.
struct TDeepState {
    int depth;
    const char* lines;
};

const std::map<QString, TDeepState>& DeepStates() {
    static const std::map<QString, TDeepState> states{
        // Next makes copies of the colours chosen, the hue moves them,
        // Run keeps them, and the page changed after Run folds Run's step
        // into Next's: every copy must stay as Run left it.
        {"ColorChange", {8, R"(
set rzrbHLSCMY on
push sbHLSAll
push sbHLSCMYNext
set rzspedHue256 150
push rzbtnRun256
set rzrbWindow on
)"}},
    };
    return states;
}


constexpr int kDeepGestures = 20;

class GestureWalkDeep : public TWalker, public ::testing::WithParamInterface<std::string> {};

TEST_P(GestureWalkDeep, LawsHoldFromTheToolsDeepState) {
    const TWalkTool* tool = FindWalkTool(QString::fromStdString(GetParam()));
    ASSERT_NE(tool, nullptr);
    const std::uint32_t seed = NameHash(tool->name) ^ 0x5eed;
    const auto known = DeepStates().find(tool->name);
    const int depth = known != DeepStates().end() ? known->second.depth
                                                  : tool->depths[std::size_t(seed / 7) % tool->depths.size()];
    const QString deep = known != DeepStates().end() ? QString::fromLatin1(known->second.lines) : QString();
    const TWalkResult r = DeepWalk(*tool, depth, deep, seed, kDeepGestures);
    if (!r.Failed()) return;
    FAIL() << qPrintable(tool->name) << ", " << depth << " bits, seed " << seed << ": "
           << qPrintable(ShrunkFailure(*tool, depth, kSmallDesign, r));
}

std::vector<std::string> DeepToolNames() {
    std::vector<std::string> names;
    for (const TWalkTool* t : CaseTools()) names.push_back(t->name.toStdString());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Tools, GestureWalkDeep, ::testing::ValuesIn(DeepToolNames()), [](const auto& info) { return info.param; });

} // namespace
