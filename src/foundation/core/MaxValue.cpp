/*
 * Keeps a running count per distinct value in a table sized beforehand, and picks the value
 * counted most; SetSize comes before the first Append, which otherwise finds no room.
 */
#include "foundation/core/MaxValue.h"

#include <algorithm>

void TMaxValue::SetSize(int n) {
    data_.assign(std::size_t(std::max(n, 0)), TMaxValueData{0, 0});
    used_ = 0;
}

bool TMaxValue::Append(std::int32_t v, std::int32_t c) {
    for (int i = 0; i < used_; ++i) {
        if (data_[std::size_t(i)].Value == v) {
            data_[std::size_t(i)].Count += c;
            return true;
        }
    }
    if (used_ >= Size())
        return false;
    data_[std::size_t(used_++)] = {v, c};
    return true;
}

std::int32_t TMaxValue::Maximum() {
    std::size_t best = 0;
    for (int i = 1; i < used_; ++i)
        if (data_[std::size_t(i)].Count > data_[best].Count)
            best = std::size_t(i);
    const std::int32_t result = used_ > 0 ? data_[best].Value : 0;
    // The table keeps its size, so the next round can start with Append.
    used_ = 0;
    return result;
}
