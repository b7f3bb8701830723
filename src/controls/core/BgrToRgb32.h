#pragma once
// Rows of blue-green-red pixels (three bytes a pixel) turned into 32-bit
// screen words 0xFFRRGGBB, the layout of QImage::Format_RGB32, with byte
// shuffles as wide as the processor has. Every way gives the same words.
#include <cstdint>

// The ways a row is converted, narrowest first.
enum class TBgrWay { Plain, Avx2, Avx512 };

// Whether this processor runs `way`.
bool BgrWayRuns(TBgrWay way);

// The widest way this processor runs, picked at the first call.
TBgrWay WidestBgrWay();

// Pixels [0, w) of row s into d; with `copy` (not overlapping s), the row's
// 3 * w bytes are copied there in the same pass. The first form takes the
// widest way; `way` must run here.
void CopyBgrRowToRgb32(const std::uint8_t* s, std::uint8_t* copy, std::uint32_t* d, int w);
void CopyBgrRowToRgb32(TBgrWay way, const std::uint8_t* s, std::uint8_t* copy, std::uint32_t* d, int w);
