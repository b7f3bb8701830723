#pragma once
// A failing walk made short: the gestures up to the failing one, then
// pieces of them left out, halves first, as long as the replay still fails
// with the same law broken the same way (FailureKind): a shorter list that
// breaks another law, or the same one over another part, is no shrink.
#include "walk/WalkGesture.h"

#include <QString>
#include <functional>
#include <vector>

namespace walk {

// Replays gestures on a fresh program: the gestures performed up to the
// first failure (all of them when none) and that failure (empty when none).
using TReplay = std::function<std::vector<TGesture>(const std::vector<TGesture>& gestures, QString& failure)>;

struct TShrunk {
    std::vector<TGesture> gestures;
    QString failure;      // the failure of the shortest list
    int replays = 0;
    bool reproduced = true;  // false: the walk's list did not fail again when replayed
};

// What a failure says without its numbers: its first two lines, each to its
// first colon, every word holding a digit as "#". Two failures of one kind
// broke the same law over the same part of the design.
QString FailureKind(const QString& failure);

// At most `budget` replays; the first `kept` gestures stay (the selection a tool needs to start).
TShrunk Shrink(const std::vector<TGesture>& failing, const TReplay& replay, int budget, std::size_t kept = 0);

} // namespace walk
