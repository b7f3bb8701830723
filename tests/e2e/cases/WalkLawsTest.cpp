// The walker's law book on its own, fed the designs a walk would see: two
// steps that come within one held press (Enter placing, then the release)
// show the walk neither the design nor the selection between them. Undo and
// redo over them must still be held to what the program showed of them.
#include "walk/WalkLaws.h"
#include "walk/WalkShrink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using walk::TDesignShot;
using walk::TLawBook;
using walk::TPositions;

// A one-pixel design whose pixel tells the states apart, with a selection.
TDesignShot Shot(std::uint32_t pixel, const QRect& selection) {
    TDesignShot shot;
    walk::TLayerShot layer;
    layer.image = walk::TPlane{1, 1, 8, {pixel}};
    shot.layers.push_back(layer);
    shot.selection = QRegion(selection);
    return shot;
}

TPositions At(int raster, bool canRedo = false) {
    TPositions p;
    p.raster = raster;
    p.rasterCanUndo = raster > 0;
    p.rasterCanRedo = canRedo;
    return p;
}

const QRect kStart(75, 45, 11, 18), kFirst(46, 25, 7, 13), kSecond(79, 15, 7, 13), kElsewhere(0, 0, 5, 5);

// Two steps at once from position 0 to 2, then both undone; the failures so far.
QString TwoStepsAtOnceUndone(TLawBook& laws) {
    const TDesignShot start = Shot(1, kStart), first = Shot(2, kFirst), second = Shot(3, kSecond);
    laws.Begin(start, At(0));
    QString wrong = laws.AfterGesture(start, second, At(0), At(2), std::nullopt, walk::TLatestStep::Nothing);
    wrong += laws.AfterUndo(second, first, At(2), At(1, true), false);
    wrong += laws.AfterUndo(first, start, At(1, true), At(0, true), false);
    return wrong;
}

TEST(WalkLaws, RedoOverStepsThatCameAtOnceIsHeldToTheSelectionsTheirUndoShowed) {
    struct TCase {
        const char* what;
        QRect firstRedo, secondRedo;
        bool fails;
    };
    const TCase cases[] = {
        {"each redo leaves its own step's selection", kFirst, kSecond, false},
        {"the first redo leaves another selection", kElsewhere, kSecond, true},
        {"the first redo leaves the second step's selection", kSecond, kSecond, true},
        {"the second redo leaves the first step's selection", kFirst, kFirst, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TLawBook laws;
        ASSERT_EQ(TwoStepsAtOnceUndone(laws), QString());
        QString wrong = laws.AfterRedo(Shot(1, kStart), Shot(2, c.firstRedo), At(0, true), At(1, true), false);
        wrong += laws.AfterRedo(Shot(2, c.firstRedo), Shot(3, c.secondRedo), At(1, true), At(2), false);
        EXPECT_EQ(!wrong.isEmpty(), c.fails) << qPrintable(wrong);
        if (c.fails) {
            EXPECT_TRUE(wrong.contains(QStringLiteral("left the selection"))) << qPrintable(wrong);
        }
    }
}

TEST(WalkLaws, UndoOfTheFirstOfStepsThatCameAtOnceGivesBackTheSelectionBeforeThem) {
    TLawBook laws;
    const TDesignShot start = Shot(1, kStart), first = Shot(2, kFirst), second = Shot(3, kSecond);
    laws.Begin(start, At(0));
    ASSERT_EQ(laws.AfterGesture(start, second, At(0), At(2), std::nullopt, walk::TLatestStep::Nothing), QString());
    ASSERT_EQ(laws.AfterUndo(second, first, At(2), At(1, true), false), QString());
    const QString wrong = laws.AfterUndo(first, Shot(1, kElsewhere), At(1, true), At(0, true), false);
    EXPECT_TRUE(wrong.contains(QStringLiteral("left the selection"))) << qPrintable(wrong);
}

// A history held to two steps: the third step drops the oldest and keeps the
// position, and each undo must still give back the design before its own step.
TEST(WalkLaws, AStepPastTheUndoCountLeavesTheStepsBelowItsUndo) {
    const auto at = [](int raster, std::vector<std::uint64_t> serials, bool canRedo = false) {
        TPositions p = At(raster, canRedo);
        p.rasterCanUndo = raster > -1;
        p.rasterSerials = std::move(serials);
        if (raster > -1) p.rasterTopSerial = p.rasterSerials[std::size_t(raster)];
        return p;
    };
    struct TCase {
        const char* what;
        std::uint32_t firstUndo, secondUndo;
        bool fails;
    };
    const TCase cases[] = {
        {"each undo gives back the design before its step", 3, 2, false},
        {"the first undo takes back two steps", 2, 2, true},
        {"the second undo goes past the oldest step held", 3, 1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TLawBook laws;
        laws.Begin(Shot(1, kStart), at(-1, {}));
        QString wrong = laws.AfterGesture(Shot(1, kStart), Shot(2, kStart), at(-1, {}), at(0, {1}), std::nullopt,
                                          walk::TLatestStep::Nothing);
        wrong += laws.AfterGesture(Shot(2, kStart), Shot(3, kStart), at(0, {1}), at(1, {1, 2}), std::nullopt,
                                   walk::TLatestStep::Nothing);
        wrong += laws.AfterGesture(Shot(3, kStart), Shot(4, kStart), at(1, {1, 2}), at(1, {2, 3}), std::nullopt,
                                   walk::TLatestStep::Nothing);
        ASSERT_EQ(wrong, QString());
        wrong = laws.AfterUndo(Shot(4, kStart), Shot(c.firstUndo, kStart), at(1, {2, 3}), at(0, {2, 3}, true), false);
        wrong += laws.AfterUndo(Shot(c.firstUndo, kStart), Shot(c.secondUndo, kStart), at(0, {2, 3}, true),
                                at(-1, {2, 3}, true), false);
        EXPECT_EQ(!wrong.isEmpty(), c.fails) << qPrintable(wrong);
    }
}

// Two steps a gesture took back at once (the undo panel's button), then
// Ctrl+Y twice and Ctrl+Z: each redo must give back its own step's design,
// and the undo the design below the step it takes back.
TEST(WalkLaws, RedoAfterAGestureTookStepsBackGivesBackEachStep) {
    struct TCase {
        const char* what;
        std::uint32_t firstRedo, secondRedo, undo;
        bool fails;
    };
    const TCase cases[] = {
        {"each redo and the undo give back their designs", 2, 3, 2, false},
        {"the first redo gives the second step's design", 3, 3, 2, true},
        {"the second redo gives the design before it", 2, 2, 2, true},
        {"the undo after the redos gives the design of the walk's start", 2, 3, 1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TLawBook laws;
        laws.Begin(Shot(1, kStart), At(0));
        QString wrong = laws.AfterGesture(Shot(1, kStart), Shot(2, kStart), At(0), At(1), std::nullopt,
                                          walk::TLatestStep::Nothing);
        wrong += laws.AfterGesture(Shot(2, kStart), Shot(3, kStart), At(1), At(2), std::nullopt,
                                   walk::TLatestStep::Nothing);
        wrong += laws.AfterGesture(Shot(3, kStart), Shot(1, kStart), At(2), At(0, true), std::nullopt,
                                   walk::TLatestStep::Nothing);
        ASSERT_EQ(wrong, QString());
        wrong = laws.AfterRedo(Shot(1, kStart), Shot(c.firstRedo, kStart), At(0, true), At(1, true), false);
        wrong += laws.AfterRedo(Shot(c.firstRedo, kStart), Shot(c.secondRedo, kStart), At(1, true), At(2), false);
        wrong += laws.AfterUndo(Shot(c.secondRedo, kStart), Shot(c.undo, kStart), At(2), At(1, true), false);
        EXPECT_EQ(!wrong.isEmpty(), c.fails) << qPrintable(wrong);
    }
}

} // namespace

// The shrinker takes a shorter list only when it breaks the same law over
// the same part: here leaving out the first gesture still fails, but with
// another failure, so the first stays; the second goes, as the failure
// stays the same with other numbers.
TEST(WalkShrink, AShorterListCountsOnlyWhenItFailsTheSameWay) {
    using walk::TGesture;
    std::vector<TGesture> walk(3);
    for (int i = 0; i < 3; ++i) walk[std::size_t(i)].points = {QPoint(i, i)};
    const auto has = [](const std::vector<TGesture>& list, int i) {
        return std::any_of(list.begin(), list.end(), [&](const TGesture& g) { return g.points.front().x() == i; });
    };
    const walk::TReplay replay = [&](const std::vector<TGesture>& list, QString& failure) {
        if (!has(list, 0)) failure = QStringLiteral("Ctrl+Y did not give back the design:\n  layer 0: 3 pixels differ");
        else failure = QStringLiteral("Ctrl+Z did not give back the design:\n  layer 1: %1 pixels differ").arg(list.size());
        return list;
    };
    const walk::TShrunk shrunk = walk::Shrink(walk, replay, 20);
    ASSERT_EQ(shrunk.gestures.size(), 2u);
    EXPECT_TRUE(has(shrunk.gestures, 0));
    EXPECT_TRUE(shrunk.failure.startsWith("Ctrl+Z")) << qPrintable(shrunk.failure);
    EXPECT_EQ(walk::FailureKind(shrunk.failure), walk::FailureKind("Ctrl+Z did not give back the design:\n  layer 1: 9 pixels"));
}
