#pragma once
// Per-row span memory of the window's pen drawing: for each image row the
// leftmost and rightmost x painted so far, and the points of the span nearest
// to two reference points.
#include <cstdint>
#include <vector>

struct TLineSpanRecord {
    std::int32_t OriginX = 0, OriginY = 0;
    std::int32_t TargetOriginX = 0, TargetOriginY = 0;
    double LeftBest = 0, RightBest = 0;
    double LeftRefX = 0, RightRefX = 0;
    double LeftRefY = 0, RightRefY = 0;
    std::int32_t LeftNearX = 0, LeftNearY = 0;
    std::int32_t LeftTargetX = 0, LeftTargetY = 0;
    std::int32_t RightNearX = 0, RightNearY = 0;
    std::int32_t RightTargetX = 0, RightTargetY = 0;
};

class TLineSpans {
public:
    // Rows of the arrays; the same count again keeps their contents. False
    // (and no arrays) when the memory cannot be had.
    bool Alloc(int rows);
    void Free();
    int Count() const { return int(left_.size()); }
    std::int32_t* Left() { return left_.empty() ? nullptr : left_.data(); }
    std::int32_t* Right() { return right_.empty() ? nullptr : right_.data(); }
    // Widens row y's span to [xl, xr]; rows outside [0, imageHeight) and
    // outside the arrays are left alone.
    void Record(TLineSpanRecord& record, int y, int xl, int xr, bool track, int imageHeight);

private:
    std::vector<std::int32_t> left_, right_;
};
