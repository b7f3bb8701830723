// Random gesture walks, one case per tool of the tool table and per vector
// sub-tool: walks of random gestures on small 256-colour and full-colour
// designs (two layers, vector objects, now and then a selection), each
// ending with every step undone and redone, a save and a reopen; after every
// step undo, redo, save and reopen are exact and nothing outside the
// gesture's reach changes (walk/WalkLaws.h). No tool has a command left
// that cannot be taken back: those the walks met (the user dash boxes, the
// jacquard's start after an undo, the undo panel's review) take a step now,
// and the one bound Ctrl+Z stops at says so (the mirror drawing's start).
//
// The budget is fixed: DRAPESMITH_WALKS walks (1) of DRAPESMITH_WALK_GESTURES
// gestures (16) per tool, within two minutes on one core for all the tools.
// The walks turn with the day: the day number (DRAPESMITH_WALK_DAY, else the
// days since 1 January 2026) moves the seeds on from the tool's name, and
// every second walk of a tool's days is on the large design of several tiles
// with an image mask (walk/WalkDesigns.h), at each depth in turn: half the
// tools walk the large design each day, each tool every second day. The case
// prints the day and the seeds, so a failure replays on any later day. With
// DRAPESMITH_WALK_SEED set the seeds start there ("fresh": from the clock).
// Beside them, GestureWalkDeep.cpp walks every tool from a seed of its own
// that never turns, into the states these walks seldom reach.
// scripts/walk.sh runs longer walks; DRAPESMITH_WALK_TOOLS names the tools
// walked instead of the cases' (a tool being mended among them). A failing walk is shrunk and printed as
// lines a regression case replays (GestureWalkRegressions.cpp).
#include "walk/WalkRunner.h"

#include <QDate>
#include <QDateTime>
#include <cstdio>

namespace {

using namespace walk;

int Setting(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariable(name).toInt(&ok);
    return ok && v > 0 ? v : fallback;
}

// The day of the rotation.
int RotationDay() {
    bool ok = false;
    const int given = qEnvironmentVariable("DRAPESMITH_WALK_DAY").toInt(&ok);
    if (ok && given >= 0) return given;
    return int(QDate(2026, 1, 1).daysTo(QDate::currentDate()));
}


std::uint32_t FirstSeed(const QString& tool, int walks, int day) {
    const QString given = qEnvironmentVariable("DRAPESMITH_WALK_SEED");
    if (given == QLatin1String("fresh")) return std::uint32_t(QDateTime::currentMSecsSinceEpoch() * 2654435761u);
    bool ok = false;
    const std::uint32_t seed = given.toUInt(&ok);
    if (ok) return seed;
    return NameHash(tool) + std::uint32_t(day) * std::uint32_t(walks);
}

class GestureWalk : public TWalker, public ::testing::WithParamInterface<std::string> {};

TEST_P(GestureWalk, UndoRedoSaveAndReachHoldOnRandomWalks) {
    const TWalkTool* tool = FindWalkTool(QString::fromStdString(GetParam()));
    ASSERT_NE(tool, nullptr);
    const int walks = Setting("DRAPESMITH_WALKS", 1), gestures = Setting("DRAPESMITH_WALK_GESTURES", 16);
    const int day = RotationDay();
    const std::uint32_t first = FirstSeed(tool->name, walks, day);
    // The walk's place in the tool's run of walks over the days.
    const int turn0 = day * walks + int(NameHash(tool->name) % 2);
    int performed = 0;
    for (int w = 0; w < walks; ++w) {
        const int turn = turn0 + w;
        const int depth = tool->depths[std::size_t(turn / 2) % tool->depths.size()];
        const bool large = turn % 2 == 1;
        const QSize size = large ? kLargeDesign : kSmallDesign;
        const std::uint32_t seed = first + std::uint32_t(w);
        const TWalkResult r = Walk(*tool, depth, seed, gestures, size);
        performed += int(r.gestures.size());
        if (!r.Failed()) continue;
        std::printf("walk %s, %d bits, %s design, seed %u: failed after %zu gestures; shrinking\n",
                    qPrintable(tool->name), depth, large ? "large" : "small", seed, r.gestures.size());
        FAIL() << qPrintable(tool->name) << ", " << depth << " bits, " << (large ? "large" : "small")
               << " design, day " << day << ", seed " << seed << ": "
               << qPrintable(ShrunkFailure(*tool, depth, size, r));
    }
    std::printf("walk %s: %d walks, %d gestures, day %d, seeds %u to %u\n", qPrintable(tool->name), walks, performed,
                day, first, first + std::uint32_t(walks - 1));
}

// The cases' tools, or those named in DRAPESMITH_WALK_TOOLS (commas between;
// a tool being mended among them) for a run of walks of one's own.
std::vector<std::string> ToolNames() {
    std::vector<std::string> names;
    const QString named = qEnvironmentVariable("DRAPESMITH_WALK_TOOLS");
    if (!named.isEmpty()) {
        for (const QString& n : named.split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (FindWalkTool(n.trimmed())) names.push_back(n.trimmed().toStdString());
        return names;
    }
    for (const TWalkTool* t : CaseTools()) names.push_back(t->name.toStdString());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Tools, GestureWalk, ::testing::ValuesIn(ToolNames()),
                         [](const auto& info) { return info.param; });

} // namespace
