#pragma once
// JPEG export of a design. The three compress kinds of the option dialog map
// onto the picture writer's JPEG variants, each step compressing harder:
//
//   kind               format code   quality factor   JPEG quality   chroma sampling
//   0 "Low (Lossless)" 10            2                100            4:4:4 (1x1)
//   1 "Medium"         23            the level        see below      4:2:2 (2x1)
//   2 "High"           21            the level        see below      4:2:0 (2x2)
//
// The quality factor runs from 2 (best) to 255; the writer turns it into JPEG
// quality 100 - (factor - 2) * 99 / 253, so a larger level never gives a better
// picture, and at the same level "High" drops more colour detail than "Medium".
#include <QString>
#include <cstdint>

class TUnionBitmap;

struct TJpegChoice {
    std::int32_t format = 10;
    std::int32_t quality = 2;
};
TJpegChoice JpegChoiceOf(int compressKind, double level);

// Writes the bitmap as JPEG (8-bit designs through a full-colour copy).
// 0 when written, 0x40000105 when not (logged, not shown).
std::uint32_t WriteJpegFile(TUnionBitmap& bitmap, const QString& path, const TJpegChoice& choice,
                            std::uint16_t dpi);
