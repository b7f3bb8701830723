// Walks per tool that never turn with the day. Each kind of gesture the
// tool has (the mouse's, under each choice of its window and after each of
// its keys) made twice in a row and one Ctrl+Z after, so a gesture that
// takes its step together with the one before it fails on every day, not
// only on the days whose seeds happen to make two such shapes in a row. And
// each kind once after a save, and the gestures whose steps span tiles on a
// design of three tiles each way, so the saved mark after every kind of
// gesture and a step of many tiles come under the laws on every day too.
#include "walk/WalkRunner.h"

#include <functional>

namespace {

using namespace walk;


class GestureWalkEveryKindTwice : public TWalker, public ::testing::WithParamInterface<std::string> {
protected:
    // The tool's walk on a design of `size`, at one of its depths (the
    // `turn`-th from the one its name gives), the same on every run.
    void ExpectWalkHolds(const std::function<TWalkResult(const TWalkTool&, int)>& walk, QSize size, int turn) {
        const TWalkTool* tool = FindWalkTool(QString::fromStdString(GetParam()));
        ASSERT_NE(tool, nullptr);
        const int depth = tool->depths[std::size_t(NameHash(tool->name) + std::uint32_t(turn)) % tool->depths.size()];
        const TWalkResult r = walk(*tool, depth);
        if (!r.Failed()) return;
        FAIL() << qPrintable(tool->name) << ", " << depth << " bits" << (size == kSmallDesign ? "" : ", tiled design")
               << ": " << qPrintable(ShrunkFailure(*tool, depth, size, r));
    }
};

TEST_P(GestureWalkEveryKindTwice, EachGestureIsAStepOfItsOwn) {
    ExpectWalkHolds([this](const TWalkTool& tool, int depth) { return EveryKindTwice(tool, depth); }, kSmallDesign, 0);
}

// Each kind once after a save, the tool's and the program's (the layer
// window's commands among them): each gesture that changes the design marks
// it, and none that leaves it clears the mark.
TEST_P(GestureWalkEveryKindTwice, AfterASaveEachGestureMarksTheDesign) {
    ExpectWalkHolds([this](const TWalkTool& tool, int depth) { return EveryKindAfterASave(tool, depth); }, kSmallDesign, 1);
}

// On a design of three tiles each way, the gestures whose steps span them:
// each step of many tiles is taken back and given again whole.
TEST_P(GestureWalkEveryKindTwice, OnTilesEachStepComesBackWhole) {
    ExpectWalkHolds([this](const TWalkTool& tool, int depth) { return StepsAcrossTiles(tool, depth); }, kTiledDesign, 0);
}

std::vector<std::string> CaseToolNames() {
    std::vector<std::string> names;
    for (const TWalkTool* t : CaseTools()) names.push_back(t->name.toStdString());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Tools, GestureWalkEveryKindTwice, ::testing::ValuesIn(CaseToolNames()),
                         [](const auto& info) { return info.param; });

} // namespace
