#pragma once
// Owned, zero-filled memory blocks with one lock level: the byte buffer the
// file readers fill in one piece, and a two-dimensional area of records.
// The block never moves here, but callers keep to Lock/Unlock so that Data is
// only used while locked.
#include "platform/File.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace platform {

template <typename T>
class TSvMemory {
public:
    explicit TSvMemory(std::int32_t count) : Count(count) { Allocate(count); }
    ~TSvMemory() { Free(); }
    TSvMemory(const TSvMemory&) = delete;
    TSvMemory& operator=(const TSvMemory&) = delete;

    bool IsAllocated() const { return Handle != nullptr; }

    T* Lock() {
        if (!Data && Handle) Data = Handle.get();
        return Data;
    }
    void Unlock() { Data = nullptr; }
    void Free() {
        Unlock();
        Handle.reset();
    }
    // A new zero-filled, unlocked block; Count is left as it was on failure.
    bool Alloc(std::int32_t count) {
        Free();
        if (!Allocate(count)) return false;
        Count = count;
        return true;
    }

    T* At(std::int64_t index) const { return Data + index; }

    // Fills all Count elements from the file's current position with the
    // compressed-block reader passed in (the reader lives above this layer):
    // read(file, destination, byte count, mode) -> bool.
    template <typename BlockReader>
    bool ReadCompressed(TFile& file, std::uint8_t mode, BlockReader&& read) {
        if (!Data || Count < 0) return false;
        // The block length is a 32-bit word: a larger block cannot be read.
        const std::uint64_t bytes = std::uint64_t(Count) * sizeof(T);
        if (bytes > UINT32_MAX) return false;
        return read(file, static_cast<void*>(Data), std::uint32_t(bytes), mode);
    }

    std::unique_ptr<T[]> Handle;
    T* Data = nullptr;
    std::int32_t Count = 0;

protected:
    bool Allocate(std::int32_t count) {
        if (count < 0) return false;
        Handle.reset(new (std::nothrow) T[std::size_t(count) == 0 ? 1 : std::size_t(count)]());
        return Handle != nullptr;
    }
};

template <typename T>
class TSvMemoryArea : public TSvMemory<T> {
public:
    TSvMemoryArea(std::int32_t width, std::int32_t height)
        : TSvMemory<T>(SafeCount(width, height)) {
        if (this->IsAllocated()) {
            Width = width;
            Height = height;
        }
    }

    bool Resize(std::int32_t width, std::int32_t height) {
        const std::int32_t count = SafeCount(width, height);
        if (count < 0 || !this->Alloc(count)) return false;
        Width = width;
        Height = height;
        return true;
    }

    T* At(std::int32_t x, std::int32_t y) const {
        return this->Data + std::int64_t(y) * Width + x;
    }

    // This area becomes an exact copy of the (locked) source; the lock state
    // of this area is kept.
    // A failure (no memory for the new size) leaves this area as it was.
    bool Copy(const TSvMemoryArea& source) {
        const std::size_t bytes = std::size_t(source.Width) * std::size_t(source.Height) * sizeof(T);
        if (bytes && !source.Data) return false;
        const bool wasLocked = this->Data != nullptr;
        if (!(this->IsAllocated() && Width == source.Width && Height == source.Height)) {
            TSvMemoryArea fresh(source.Width, source.Height);
            if (!fresh.IsAllocated()) return false;
            this->Free();
            this->Handle = std::move(fresh.Handle);
            this->Count = fresh.Count;
            Width = source.Width;
            Height = source.Height;
        }
        if (!this->Lock()) return false;
        if (bytes) std::memcpy(this->Data, source.Data, bytes);
        if (!wasLocked) this->Unlock();
        return true;
    }

    std::int32_t Width = 0;
    std::int32_t Height = 0;

private:
    static std::int32_t SafeCount(std::int32_t width, std::int32_t height) {
        if (width < 0 || height < 0) return -1;
        const std::int64_t n = std::int64_t(width) * height;
        return n > INT32_MAX ? -1 : std::int32_t(n);
    }
};

} // namespace platform
