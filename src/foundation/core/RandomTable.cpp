/*
 * Draws numbers by walking two precomputed tables instead of running the generator on every call.
 * The tables and their mask are shared by the instances, while each instance keeps its own two
 * positions. The first instance allocates the tables and the last one destroyed frees them; a mask
 * of 0 stands for no tables. Nothing here locks, so use from several threads needs outside
 * ordering.
 */
#include "foundation/core/RandomTable.h"

#include "foundation/core/CallTrace.h"
#include "platform/Clock.h"

#include <new>

int TSelvanRandom::instanceCount_ = 0;
std::uint8_t* TSelvanRandom::stepTable_ = nullptr;
std::int32_t* TSelvanRandom::valueTable_ = nullptr;
std::uint32_t TSelvanRandom::indexMask_ = 0;

namespace {

// A generator with 15-bit outputs, seeded from the clock.
class TGenerator {
public:
    explicit TGenerator(std::uint32_t seed) : state_(seed) {}
    std::int32_t Next() {
        state_ = state_ * 214013u + 2531011u;
        return std::int32_t((state_ >> 16) & 0x7FFF);
    }

private:
    std::uint32_t state_;
};

// The first call fixes the origin of the seed's clock; g_startTouch makes that call during static
// initialisation, so the seed counts milliseconds from about program load.
std::int64_t StartMicros() {
    static const std::int64_t start = platform::MonotonicMicros();
    return start;
}
const std::int64_t g_startTouch = StartMicros();

} // namespace

TSelvanRandom::TSelvanRandom(int n) {
    ++instanceCount_;
    // Existing tables keep their length and n is ignored; the refill also changes what the other
    // live instances draw next.
    if (indexMask_ != 0)
        FillTables();
    else
        CreateTables(n);
}

TSelvanRandom::~TSelvanRandom() {
    if (--instanceCount_ <= 0) {
        instanceCount_ = 0;
        FreeTables();
    }
}

bool TSelvanRandom::CreateTables(int n) {
    LOG_SCOPE("");
    FreeTables();
    // A power of two, so that masking with length - 1 wraps an index.
    const std::uint32_t length = 1u << (unsigned(n) & 31u);
    stepTable_ = new (std::nothrow) std::uint8_t[length];
    valueTable_ = new (std::nothrow) std::int32_t[length];
    if (!stepTable_ || !valueTable_) {
        // One of the two allocations may have succeeded and is released here.
        FreeTables();
        return false;
    }
    indexMask_ = length - 1;
    FillTables();
    return true;
}

void TSelvanRandom::FreeTables() {
    delete[] stepTable_;
    delete[] valueTable_;
    stepTable_ = nullptr;
    valueTable_ = nullptr;
    indexMask_ = 0;
}

void TSelvanRandom::FillTables() {
    const std::int64_t millis = (platform::MonotonicMicros() - StartMicros()) / 1000;
    TGenerator generator{static_cast<std::uint32_t>(millis)};
    for (std::uint32_t i = 0; i <= indexMask_; ++i) {
        valueTable_[i] = generator.Next();
        stepTable_[i] = std::uint8_t(generator.Next() & 0xFF);
    }
    valueIndex_ = std::uint32_t(generator.Next()) & indexMask_;
    stepIndex_ = std::uint32_t(generator.Next()) & indexMask_;
}

int TSelvanRandom::Random(int bound) {
    if (bound <= 0 || indexMask_ == 0 || !valueTable_)
        return 0;
    stepIndex_ = (stepIndex_ + 1) & indexMask_;
    // The step table decides how far to jump: with 256 entries, position 250 and a step of 10 give
    // 260 & 255 = 4.
    valueIndex_ = (valueIndex_ + stepTable_[stepIndex_]) & indexMask_;
    // Table values run from 0 to 32767, so a larger bound does not widen the results.
    return valueTable_[valueIndex_] % bound;
}
