#pragma once
// The garment parts the style data editor last saved or loaded, kept for
// the style illustration: one part a slot, the illustration header's
// classification taken from them, and the illustration file they make with
// the illustration picture and its thumbnail.
#include "vector/core/files/IllustFile.h"

#include <QImage>
#include <QString>
#include <array>
#include <optional>

namespace stylestore {

struct TStoredParts {
    // By editor part number - 1 (top whole, top silhouette, sleeve, collar,
    // bottom whole, bottom silhouette, belt).
    std::array<std::optional<stylefile::TIllustPart>, 7> parts;
    stylefile::TIllustFileHeader header;
    TStoredParts() { stylefile::InitIllustFileHeader(header); }
};

// Keeps copies of a part's header and objects (front owned by 0, back by 1)
// and takes its classification into the illustration header.
bool StorePart(TStoredParts& store, const stylefile::TStyleDataFileHeader& header, const TVecDataList& front,
               const TVecDataList& back);
// The top is complete with its whole and its silhouette part, the bottom alike.
bool TopComplete(const TStoredParts& store);
bool BottomComplete(const TStoredParts& store);

// What an illustration save makes of the stored parts: nothing to save (no
// whole or silhouette part of either side), every side with parts complete,
// or a side with parts that is not complete (the save leaves it out).
enum class TIllustSides { Nothing, Complete, Incomplete };
TIllustSides CheckSides(const TStoredParts& store);
// Forgets the parts of a side that is not complete, as the save leaves them out.
void DropIncompleteSides(TStoredParts& store);

// The illustration of the complete top and bottom with the picture (24-bit,
// any size) and its 200 x 250 thumbnail; the year and seasons given.
std::uint32_t MakeIllustration(const TStoredParts& store, const QImage& picture, int year, int seasons,
                               stylefile::TIllustDocument& illustration);

// "USER_Illust" before the bare name, unless the name is to be kept.
QString IllustFileName(const QString& path, bool keepTyped);

// 24-bit rows as the container keeps them: bottom row first, blue, green,
// red, each row padded to 4 bytes.
std::vector<std::uint8_t> BottomUpRows(const QImage& picture);

} // namespace stylestore
