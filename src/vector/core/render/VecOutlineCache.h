#pragma once
// What drawing a path or polygon makes that the next repaint can take again:
// the object's outline in design pixels, and the outline a wide solid pen
// covers. Qt makes a wide solid pen's outline in design pixels at a fixed
// tolerance, whatever the zoom, and then fills it as it fills any path, so
// filling the kept outline gives the very pixels stroking the path gives.
//
// Not kept: pens a target pixel wide or less (Qt draws them straight onto the
// pixels, never from an outline), dashed pens (Qt lays the dashes along a
// flattening whose tolerance follows the zoom, and leaves out the dashes the
// target does not show), gradient pens, and fills (filled in target pixels).
//
// Each entry holds the digest of the object it was made from: an object
// that has changed since, whichever command changed it, gets new outlines.
// Bands of one picture drawn side by side share the cache.
#include "vector/core/objects/VecData.h"

#include <QPainterPath>

#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>

class QPen;

// A digest of what an object's outlines are made from (kind, points, pen,
// fill rule, arrows); equal digests make equal outlines.
std::uint64_t OutlineDigest(const TVecData& object);

class TVecOutlineCache {
public:
    // The object's outline in design pixels: the kept one, or make() kept.
    QPainterPath Path(const TVecData& object, const std::function<QPainterPath()>& make);
    // The outline the object's wide solid pen covers around `path` (its Path).
    QPainterPath Stroke(const TVecData& object, const QPainterPath& path, const QPen& pen);
    void Clear();

private:
    struct TEntry {
        std::uint64_t digest = 0;
        QPainterPath path;
        QPainterPath stroke;
        bool hasPath = false, hasStroke = false;
    };
    // The object's entry brought in step with its digest; under the lock.
    TEntry& EntryOf(const TVecData& object, std::uint64_t digest);
    // The entry's outline, made by make() and kept if it holds none.
    QPainterPath Kept(const TVecData& object, QPainterPath TEntry::*outline, bool TEntry::*has,
                      const std::function<QPainterPath()>& make);

    mutable std::mutex lock_;
    std::unordered_map<const TVecData*, TEntry> entries_;
};

// Whether a pen's outline can be kept: solid, of one colour, wider than a
// target pixel under `world` (the painter's transform while it draws).
bool KeepsStrokeOutline(const QPen& pen, const QTransform& world);
