#pragma once
// The most frequent of a set of values, counted in a table of fixed size.
#include <cstdint>
#include <vector>

struct TMaxValueData {
    std::int32_t Value;
    std::int32_t Count;
};

class TMaxValue {
public:
    // Allocates a zero-filled table of n entries (replacing any earlier one).
    void SetSize(int n);
    // Adds c to the count of v; false when v is new and the table is full.
    bool Append(std::int32_t v, std::int32_t c);
    // The value with the largest count (earliest on ties), 0 for an empty
    // table; empties the table.
    std::int32_t Maximum();
    int Size() const { return int(data_.size()); }
    int Used() const { return used_; }

private:
    std::vector<TMaxValueData> data_;
    int used_ = 0;
};
