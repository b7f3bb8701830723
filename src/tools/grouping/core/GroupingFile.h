#pragma once
// The grouping workshop's file (".ngf"): its three images (the copy taken at
// the start, the working image and the prepared grouping source) and the
// colours of the last grouping run and of the image. Little-endian values:
// version (130), width, height, three tiled image blocks of 24 bits, then
// the grouping colours and the colours in image, each a count and that many
// 32-bit colour values.
#include "tools/grouping/core/AreaImage.h"

#include <cstdint>
#include <memory>
#include <vector>

class TUnionBitmap;
namespace platform { class TFile; }

constexpr std::int32_t kGroupingFileVersion = 130;

struct TGroupingFileContents {
    std::unique_ptr<TUnionBitmap> Original, Work, Source;
    std::vector<TListColour> GroupingColours;
    std::vector<TListColour> ColoursInImage;
};

// Writes the file's contents; false at the first failed write. The three
// images are 24 bits and of one size.
bool WriteGroupingFile(platform::TFile& file, TUnionBitmap& original, TUnionBitmap& work, TUnionBitmap& source,
                       const std::vector<TListColour>& groupingColours, const std::vector<TListColour>& coloursInImage);

// Reads a whole file into new images and lists. Every size is checked
// against the bytes left before anything is made; false for a file that is
// damaged or cut short, and `out` is then left as it was.
bool ReadGroupingFile(platform::TFile& file, TGroupingFileContents& out);
