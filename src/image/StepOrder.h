#pragma once
// The order of a design's changes across its two undo histories: the raster
// one (layers, selection, palette) and the vector one (objects). Each step
// either history records, takes back or gives again is stamped with the
// design's next number, so the step a designer changed last (or took back
// last) is the one with the higher stamp, whichever history holds it.
#include <cstdint>
#include <optional>

class TStepOrder {
public:
    std::uint64_t Next() { return ++last_; }
    // The stamp given last: the design's latest change over both histories.
    std::uint64_t Last() const { return last_; }

private:
    std::uint64_t last_ = 0;
};

// The next stamp of `order`; 0 for a history that keeps no order.
inline std::uint64_t NextStamp(TStepOrder* order) { return order ? order->Next() : 0; }

enum class TStepSide { None, Raster, Vector };

// Which history a design's Ctrl+Z (or Ctrl+Y) steps, from the stamps of the
// steps each would take (none when it has none to take): the one touched last.
inline TStepSide LatestSide(std::optional<std::uint64_t> raster, std::optional<std::uint64_t> vector) {
    if (!raster && !vector) return TStepSide::None;
    if (!vector) return TStepSide::Raster;
    if (!raster) return TStepSide::Vector;
    return *vector > *raster ? TStepSide::Vector : TStepSide::Raster;
}
