#pragma once
// Cheap pseudo-random integers from two shared tables (the airbrush asks for
// many small values per stroke). Every new instance refills the tables.
#include <cstdint>

class TSelvanRandom {
public:
    // Table length 2^(n mod 32); the pen manager passes 360 (256 entries).
    explicit TSelvanRandom(int n);
    virtual ~TSelvanRandom();
    TSelvanRandom(const TSelvanRandom&) = delete;
    TSelvanRandom& operator=(const TSelvanRandom&) = delete;

    // 0 .. bound - 1; 0 for a bound of 0 or less or when there are no tables.
    int Random(int bound);

private:
    bool CreateTables(int n);
    static void FreeTables();
    void FillTables();

    std::uint32_t valueIndex_ = 0;
    std::uint32_t stepIndex_ = 0;

    static int instanceCount_;
    static std::uint8_t* stepTable_;
    static std::int32_t* valueTable_;
    static std::uint32_t indexMask_;
};
