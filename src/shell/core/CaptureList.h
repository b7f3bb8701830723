#pragma once
// The program's captured areas: copies of a design's selection kept by the
// Capture menu (kind 0) and the one the fill tool keeps for its pattern
// (kind 1, always first when present).
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

class TUnionBitmap;

struct TCaptureData {
    TCaptureData();
    ~TCaptureData();
    std::uint8_t Kind = 0;
    QRect Rect;                            // design pixels
    std::unique_ptr<TUnionBitmap> Image;   // the captured pixels
    std::unique_ptr<TUnionBitmap> Mask;    // 8 bits, nonzero inside the selection
};

enum TCaptureKind : std::uint8_t { ckMenu = 0, ckFill = 1 };

// A capture of `bounds` of `bitmap` with the selection `inside` (one byte per
// pixel of `bounds`); null when the area is empty or a bitmap cannot be made.
std::unique_ptr<TCaptureData> MakeCapture(TUnionBitmap& bitmap, const QRect& bounds,
                                          const std::vector<std::uint8_t>& inside, std::uint8_t kind);

class TCaptureList {
public:
    // Replaces the first menu capture (or adds one) at the front.
    void Overwrite(std::unique_ptr<TCaptureData> capture);
    // At the front, or second behind the fill tool's capture.
    void Insert(std::unique_ptr<TCaptureData> capture);
    // At the very front (the fill tool's own and a library pattern's).
    void InsertFront(std::unique_ptr<TCaptureData> capture);
    // Drops every menu capture; the fill tool's stays.
    void DeleteMenuCaptures() { DeleteKind(ckMenu); }
    void DeleteKind(std::uint8_t kind);
    bool HasMenuCapture() const;
    int Count() const { return int(items_.size()); }
    const TCaptureData& At(int index) const { return *items_[std::size_t(index)]; }
    void Add(std::unique_ptr<TCaptureData> capture) { items_.push_back(std::move(capture)); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TCaptureData>> items_;
};

// The one list of the program.
TCaptureList& CaptureList();
