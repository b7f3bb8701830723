#pragma once
// The grouping workshop's filters work on a copy of the area they clean: the
// full-colour pixels of the selection's box (or of the whole image), which
// pixels of it lie inside the selection, and each pixel's place in the
// colour list. Decisions read the copy; the changed pixels are written back
// to the image at the end, so a run that fails before then leaves the image
// as it was.
#include "image/layers/core/ClearEngine.h"

#include <QRect>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class TUnionBitmap;
class TProgressSink;

// How a workshop filter ended.
enum class TFilterStatus {
    Done,
    Memory,           // tables or rows could not be had; the image is as it was
    TooManyColours,   // more than 100 listed colours; nothing was touched
    NoCandidates,     // filter colours without any candidate colour to repaint with
    NotFullColour,    // the image does not hold 24 bits a pixel
};

// A colour of the workshop's lists: red in bits 0-7, green 8-15, blue 16-23.
using TListColour = std::uint32_t;
constexpr int kMaxListColours = 100;
constexpr std::uint8_t kUnlisted = 0xFF;

// Byte buffers that are written whole before they are read, so growing
// them leaves the new bytes as they come instead of zeroing them first.
template <class T>
struct TUnfilledAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = TUnfilledAllocator<U>;
    };
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using TUnfilledBytes = std::vector<std::uint8_t, TUnfilledAllocator<std::uint8_t>>;

class TAreaImage {
public:
    // Reads the box of the selection (the whole image without one). False
    // when the image is not 24 bits or memory or rows cannot be had.
    bool Read(TUnionBitmap& image, const TSelectionMask* selection);
    // Writes every pixel of the copy that differs from the image. The number written,
    // or -1 when the rows cannot be opened (nothing written then).
    std::int64_t WriteBack(TUnionBitmap& image) const;

    // Each pixel's list entry (the last entry of its colour), kUnlisted for
    // a colour the list lacks. False when the table cannot be allocated.
    bool IndexColours(const std::vector<TListColour>& list);
    // The box and each pixel's list entry read straight from the image,
    // without a copy of the pixels: for the filters that decide on entries
    // alone and repaint only with list colours (SetIndex). False as Read.
    bool ReadIndex(TUnionBitmap& image, const TSelectionMask* selection, const std::vector<TListColour>& list);
    // After ReadIndex: paints every listed pixel whose entry's colour the
    // image does not hold. The number written, or -1 as WriteBack.
    std::int64_t WriteEntries(TUnionBitmap& image, const std::vector<TListColour>& list) const;

    int Width() const { return box_.width(); }
    int Height() const { return box_.height(); }
    const QRect& Box() const { return box_; }
    std::size_t At(int x, int y) const { return std::size_t(y) * std::size_t(box_.width()) + std::size_t(x); }
    bool Inside(std::size_t i) const { return inside_.empty() || inside_[i] != 0; }
    const std::uint8_t* Pixel(std::size_t i) const { return bgr_.data() + 3 * i; }
    // Row y of the copy, blue, green, red bytes, for engines that work on whole rows.
    std::uint8_t* Row(int y) { return bgr_.data() + 3 * At(0, y); }
    bool Has(std::size_t i, TListColour c) const {
        const std::uint8_t* p = Pixel(i);
        return p[0] == std::uint8_t(c >> 16) && p[1] == std::uint8_t(c >> 8) && p[2] == std::uint8_t(c);
    }
    void Set(std::size_t i, TListColour c) {
        std::uint8_t* p = bgr_.data() + 3 * i;
        p[0] = std::uint8_t(c >> 16), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c);
    }
    std::uint8_t Index(std::size_t i) const { return index_[i]; }
    void SetIndex(std::size_t i, std::uint8_t k) { index_[i] = k; }
    // The whole index and the inside bytes (null without a selection), row after row.
    std::uint8_t* IndexData() { return index_.data(); }
    const std::uint8_t* IndexData() const { return index_.data(); }
    const std::uint8_t* InsideData() const { return inside_.empty() ? nullptr : inside_.data(); }

private:
    // The box and the inside bytes of the selection.
    bool ReadBox(TUnionBitmap& image, const TSelectionMask* selection);

    QRect box_;
    TUnfilledBytes bgr_;
    std::vector<std::uint8_t> inside_;  // empty: every pixel
    TUnfilledBytes index_;
};

// Progress in steps of rows, for the filters that report it.
class TRowProgress {
public:
    TRowProgress(TProgressSink* sink, std::int64_t total);
    ~TRowProgress();
    void Step(std::int64_t rows = 1);
    // The user asked the run to stop.
    bool Cancelled() const;

private:
    TProgressSink* sink_;
    std::int64_t position_ = 0;
};
