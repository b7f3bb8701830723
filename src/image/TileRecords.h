#pragma once
// The tile bitmaps of one level of a tiled image (or of its undo store's
// before-tiles), each made on first use. A blank design of 100,000 x 100,000
// pixels has 43,681 tiles a level; one that is only created or opened touches
// few of them, and a blank tile reads as the background without a record.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class TSelvanBitmap;

class TTileRecords {
public:
    TTileRecords() = default;
    ~TTileRecords();
    TTileRecords(TTileRecords&& other) noexcept;
    TTileRecords& operator=(TTileRecords&& other) noexcept;
    TTileRecords(const TTileRecords&) = delete;
    TTileRecords& operator=(const TTileRecords&) = delete;

    // `count` empty slots; the records made before go.
    void Reset(std::size_t count);
    void clear() { Reset(0); }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    // The record of slot i, made on first use. Coding jobs reach tiles from
    // pool threads: two first uses of one slot at once keep one record.
    TSelvanBitmap* operator[](std::size_t i) const {
        TSelvanBitmap* made = slots_[i].load(std::memory_order_acquire);
        return made ? made : Make(i);
    }
    // The record when it has been made, else null; never makes it.
    TSelvanBitmap* IfMade(std::size_t i) const { return slots_[i].load(std::memory_order_acquire); }

    template <class F>
    void ForEachMade(F&& f) const {
        for (std::size_t i = 0; i < count_; ++i)
            if (TSelvanBitmap* made = IfMade(i))
                f(*made);
    }

    // The flags every record of the level carries: set on the records made
    // and given to the ones made later. Reset puts both back to 0.
    void SetBottomUp(std::uint8_t flag);
    void SetColorOrder(std::uint8_t order);

private:
    TSelvanBitmap* Make(std::size_t i) const;

    std::unique_ptr<std::atomic<TSelvanBitmap*>[]> slots_;
    std::size_t count_ = 0;
    std::uint8_t bottomUp_ = 0;
    std::uint8_t colorOrder_ = 0;
};
