#pragma once
// What a set's plain rendering was last drawn from, so that the next
// rendering of the set draws only what changed: the set (by its serial
// number), the stamp of its colour map and mask, its grids and its
// patterns. A moved point changes the cells it is a corner of; every other
// point a surface generation recomputes is a corner too, so comparing the
// points finds every changed cell, whatever edit moved them.
#include "mapping3d/n3d/core/Data3D2.h"

#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

class T3CP;
class PatternGroup;

// The pixels of a pattern group as a grid's rendering reads them.
struct TDrawnPattern {
    // All of it but the pixels.
    struct THead {
        bool present = false, palette = false, keyed = false;
        std::int32_t width = 0, height = 0, bits = 0;
        std::uint32_t keyColor = 0;
        std::vector<std::uint32_t> colors;
        bool operator==(const THead& other) const = default;
    };
    THead head;
    std::vector<std::uint8_t> pixels;

    static THead HeadOf(const PatternGroup& group);
    static TDrawnPattern Of(const PatternGroup& group);
    // True when the group reads as recorded, its rows compared in place.
    bool Matches(const PatternGroup& group) const;
};

class T3CPDrawn {
public:
    // Records `set` as its rendering now stands drawn.
    void Take(const T3CP& set);
    void Clear();
    // True when the rendering was drawn from this set's images at their
    // present size, its grid settings and patterns, its points aside.
    bool Matches(const T3CP& set) const;
    // The pixels that differ between the rendering recorded and one of the
    // set as it is now (Matches true): every cell with a moved corner, where
    // it was and where it is. Empty when no point moved.
    QRect ChangedArea(const T3CP& set) const;

private:
    std::uint64_t serial_ = 0;
    std::uint64_t imagesStamp_ = 0;
    std::int32_t width_ = 0, height_ = 0;
    std::vector<TData3D2> grids_;
    std::vector<TDrawnPattern> patterns_;
};
