#pragma once
// TVecMotive: a small saved group of vector objects with a 50 x 50 icon, kept
// in the motif list of the vector tool window and stored in its motif list
// file. A motif placed on a path becomes a motif object whose children are
// copies of these objects.
//
// Stored form of one motif: the icon as a compressing bitmap block, the
// bounds (left, top, right, bottom, int32), then a vector block of the
// objects (its flag byte 0 alone when there are none).
#include "vector/core/objects/VecData.h"

#include <cstdint>
#include <functional>
#include <memory>

class TSelvanBitmap;
namespace platform { class TFile; }

class TVecMotive {
public:
    static constexpr int kIconSide = 50;

    TVecMotive();
    ~TVecMotive();
    TVecMotive(const TVecMotive&) = delete;
    TVecMotive& operator=(const TVecMotive&) = delete;

    TVecDataList Objects;                // deep copies; owned
    std::unique_ptr<TSelvanBitmap> Icon; // 24 bits, white when new
    TVecRect Bounds{2147483647, 2147483647, 0, 0};

    // Appends a copy of `source` for the window and widens Bounds by it;
    // false (nothing added) when memory runs out.
    bool AddObject(const TVecData& source, std::int32_t windowNumber);

    // Draws the objects into a square about twice their larger side, on the
    // same centre: Bounds becomes that square (each call widens it again).
    using TDrawObjects = std::function<void(TSelvanBitmap& icon, const TVecRect& from, const TVecDataList& objects)>;
    void MakeIconImage(const TDrawObjects& draw);

    // Writes the stored form with the objects of every window; false at the
    // first failed write.
    bool SaveToFile(platform::TFile& file, std::int32_t windowNumber) const;
    // Reads the stored form; the objects become the window's. False at the
    // first failed read (the objects are then as they were).
    bool LoadFromFile(platform::TFile& file, std::int32_t windowNumber);
};
