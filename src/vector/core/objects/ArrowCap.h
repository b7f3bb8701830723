#pragma once
// The arrow head a vector object draws at its line ends, and its 34-byte
// stored form: Filled, Both (one byte each), then WidthScale, Width, Height
// and Inset as little-endian doubles, packed without gaps.
#include "vector/core/objects/DPoint.h"

#include <QPointF>
#include <array>
#include <cstddef>
#include <cstdint>

class TVecByteSink;
class TVecByteSource;

class TArrowCap {
public:
    static constexpr int kDataSize = 34;
    // The stored form without Inset: what LoadFromFile reads.
    static constexpr int kDataSizeWithoutInset = 26;

    TArrowCap() { SetDefault(); }

    bool Filled;
    bool Both;
    double WidthScale;
    double Width;
    double Height;
    double Inset;

    void SetDefault();
    static int GetDataSize() { return kDataSize; }

    // The six fields in order into the record stream of a vector file.
    void SaveToFile(TVecByteSink& file) const;
    // Filled, Both, WidthScale, Width and Height (26 bytes); Inset is read by
    // the vector block reader itself, for the versions that carry it. False
    // at the first read that comes short; the fields read so far keep their
    // new values.
    bool LoadFromFile(TVecByteSource& file);
    // The 8-byte Inset that follows the first 26 bytes from version 182 on.
    bool LoadInsetFromFile(TVecByteSource& file);

    // The stored form at `p`, which holds `room` bytes: false, writing
    // nothing, when fewer than 34 are there.
    bool SaveToMemory(std::uint8_t* p, std::size_t room) const;
    // Reads the six fields from the 34 bytes at `p`, which holds `available`
    // bytes; returns the bytes consumed: 34, or 0 (nothing changed) when
    // fewer are there.
    int LoadFromMemory(const std::uint8_t* p, std::size_t available);

    bool operator==(const TArrowCap&) const = default;
};

// The three corners of the head drawn at `tip` (its side corners, the tip
// between them) for a line of `penWidth` whose unit direction from the tip
// back into the line is `back`: Height deep and Width across, in multiples
// of the pen's width (at least one pixel) times WidthScale.
std::array<QPointF, 3> ArrowHeadCorners(const TArrowCap& cap, double penWidth, tagDPOINT tip, tagDPOINT back);
