// One walk per tool that never turns with the day: each kind of gesture the
// tool has (the mouse's, under each choice of its window and after each of
// its keys) made twice in a row and one Ctrl+Z after, so a gesture that
// takes its step together with the one before it fails on every day, not
// only on the days whose seeds happen to make two such shapes in a row.
#include "walk/WalkRunner.h"

namespace {

using namespace walk;

class GestureWalkEveryKindTwice : public TWalker, public ::testing::WithParamInterface<std::string> {};

TEST_P(GestureWalkEveryKindTwice, EachGestureIsAStepOfItsOwn) {
    const TWalkTool* tool = FindWalkTool(QString::fromStdString(GetParam()));
    ASSERT_NE(tool, nullptr);
    // One depth per tool, the same on every run.
    const int depth = tool->depths[std::size_t(NameHash(tool->name)) % tool->depths.size()];
    const TWalkResult r = EveryKindTwice(*tool, depth);
    if (!r.Failed()) return;
    FAIL() << qPrintable(tool->name) << ", " << depth << " bits: " << qPrintable(ShrunkFailure(*tool, depth, kSmallDesign, r));
}

std::vector<std::string> CaseToolNames() {
    std::vector<std::string> names;
    for (const TWalkTool* t : CaseTools()) names.push_back(t->name.toStdString());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Tools, GestureWalkEveryKindTwice, ::testing::ValuesIn(CaseToolNames()),
                         [](const auto& info) { return info.param; });

} // namespace
