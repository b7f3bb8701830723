/*
 * Keeps the best distance between calls, so an object serves one target and one pass over the
 * candidates.
 */
#include "colour/SearchColor.h"

#include <algorithm>
#include <cstdlib>

int TSearchColor::Test(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const int dr = std::abs(int(red) - int(TargetRed));
    const int dg = std::abs(int(green) - int(TargetGreen));
    const int db = std::abs(int(blue) - int(TargetBlue));
    const int sum = dr + dg + db;
    if (sum == 0)
        return 2;
    const int largest = std::max({dr, dg, db});
    if (sum == BestSum) {
        // Distances 10, 0, 0 and 4, 3, 3 both sum to 10; the second wins, its largest being 4.
        if (BestMax > largest) {
            BestMax = std::uint16_t(largest);
            return 1;
        }
        return 0;
    }
    if (sum < BestSum) {
        BestSum = std::uint16_t(sum);
        BestMax = std::uint16_t(largest);
        return 1;
    }
    return 0;
}
