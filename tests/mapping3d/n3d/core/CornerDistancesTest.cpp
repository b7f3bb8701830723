// The corner distances of the surface shading looked up against the root
// taken pixel by pixel: equal to the bit inside the reach, at its edge and
// beyond it, both signs, and for offsets whose squares need 64 bits.
#include "mapping3d/n3d/core/CornerDistances.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(CornerDistances, LookedUpRootsAreTheRootsTakenPixelByPixel) {
    const std::int64_t far = std::int64_t(1) << 31;
    for (const int reach : {0, 1, 7, 40}) {
        const TCornerDistances distances(reach);
        for (std::int64_t dy = -45; dy <= 45; ++dy)
            for (std::int64_t dx = -45; dx <= 45; ++dx) {
                const double expected = std::sqrt(double(dx * dx + dy * dy));
                ASSERT_TRUE(SameBits(distances.At(dx, dy), expected)) << reach << ": " << dx << "," << dy;
            }
        for (const std::int64_t d : {far, -far, far + 12345})
            EXPECT_TRUE(SameBits(distances.At(d, 5), std::sqrt(double(d * d + 25)))) << d;
        // A square beyond 64 bits is taken in doubles, not wrapped.
        const std::int64_t huge = far * 3 + 1;
        EXPECT_TRUE(SameBits(distances.At(huge, 5), std::sqrt(double(huge) * double(huge) + 25.0)));
    }
}

} // namespace
