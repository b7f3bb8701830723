#pragma once
// Distances of pixels from a cell's corner, sqrt(dx² + dy²), looked up for
// offsets up to a reach and taken anew beyond it: the table holds the same
// correctly rounded roots of the same whole numbers, so both ways agree to
// the bit. Read-only once made, shared by the rendering's bands.
#include <cmath>
#include <cstdint>
#include <vector>

class TCornerDistances {
public:
    explicit TCornerDistances(int reach) : reach_(reach < 0 ? 0 : reach), roots_(Entries(reach_)) {
        const std::int64_t side = reach_ + 1;
        for (std::int64_t dy = 0; dy < side; ++dy)
            for (std::int64_t dx = 0; dx < side; ++dx) roots_[std::size_t(dy * side + dx)] = Root(dx, dy);
    }

    double At(std::int64_t dx, std::int64_t dy) const {
        const std::uint64_t ax = dx < 0 ? 0 - std::uint64_t(dx) : std::uint64_t(dx);
        const std::uint64_t ay = dy < 0 ? 0 - std::uint64_t(dy) : std::uint64_t(dy);
        if (ax <= std::uint64_t(reach_) && ay <= std::uint64_t(reach_)) return roots_[ay * (std::uint64_t(reach_) + 1) + ax];
        return Root(dx, dy);
    }

    // The root as a pixel's shading has always taken it, of the square sum in
    // 64 bits; where that would overflow (no design has such offsets), in doubles.
    static double Root(std::int64_t dx, std::int64_t dy) {
        std::int64_t xx = 0, yy = 0, sum = 0;
        if (!__builtin_mul_overflow(dx, dx, &xx) && !__builtin_mul_overflow(dy, dy, &yy) &&
            !__builtin_add_overflow(xx, yy, &sum))
            return std::sqrt(double(sum));
        const double x = double(dx), y = double(dy);
        return std::sqrt(x * x + y * y);
    }

private:
    static std::size_t Entries(int reach) { return std::size_t(reach + 1) * std::size_t(reach + 1); }

    int reach_;
    std::vector<double> roots_;
};
