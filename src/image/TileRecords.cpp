/*
 * Holds tile bitmaps in atomic slots, each filled at most once between two calls of Reset. The
 * slots own raw pointers, so Reset, which the destructor and move assignment also use, has to
 * delete them itself. It replaces the array without a lock, so no other thread may use the records
 * meanwhile.
 */
#include "image/TileRecords.h"

#include "image/SelvanBitmap.h"

#include <utility>

TTileRecords::~TTileRecords() { Reset(0); }

TTileRecords::TTileRecords(TTileRecords&& other) noexcept { *this = std::move(other); }

TTileRecords& TTileRecords::operator=(TTileRecords&& other) noexcept {
    if (this == &other)
        return *this;
    Reset(0);
    // Moving the array leaves the other side's pointer null; its count goes to 0 so that its
    // destructor visits no slot.
    slots_ = std::move(other.slots_);
    count_ = std::exchange(other.count_, 0);
    bottomUp_ = std::exchange(other.bottomUp_, 0);
    colorOrder_ = std::exchange(other.colorOrder_, 0);
    return *this;
}

void TTileRecords::Reset(std::size_t count) {
    for (std::size_t i = 0; i < count_; ++i)
        std::unique_ptr<TSelvanBitmap> gone(slots_[i].exchange(nullptr));
    slots_.reset();
    count_ = count;
    bottomUp_ = 0;
    colorOrder_ = 0;
    if (count)
        slots_ = std::make_unique<std::atomic<TSelvanBitmap*>[]>(count);
}

TSelvanBitmap* TTileRecords::Make(std::size_t i) const {
    auto made = std::make_unique<TSelvanBitmap>();
    made->BottomUp = bottomUp_;
    made->ColorOrder = colorOrder_;
    TSelvanBitmap* expected = nullptr;
    // On failure expected receives the winner's pointer, and this thread's own bitmap is deleted
    // as made leaves scope.
    if (!slots_[i].compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
        return expected;  // another thread made it first
    return made.release();
}

void TTileRecords::SetBottomUp(std::uint8_t flag) {
    bottomUp_ = flag;
    ForEachMade([flag](TSelvanBitmap& tile) { tile.SetBottomUp(flag); });
}

void TTileRecords::SetColorOrder(std::uint8_t order) {
    colorOrder_ = order;
    ForEachMade([order](TSelvanBitmap& tile) { tile.ColorOrder = order; });
}
