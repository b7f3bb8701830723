#pragma once
// Indexed and 24-bit view pixels turned into 32-bit screen pixels (0xAARRGGBB
// words, the layout of QImage::Format_RGB32) through the colour table, only
// when they reach the screen.
#include "platform/PixelBuffer.h"

#include <cstddef>
#include <cstdint>

// Copies the source rectangle (sx, sy, w, h) to (dx, dy) of a 32-bit target of
// targetWidth x targetHeight pixels, clipped to both. 8-bit sources go through
// their palette (grey when it has none), 1-bit sources as black and white.
void ConvertToRgb32(const platform::TPixelBufferView& source, int sx, int sy, int w, int h, std::uint8_t* target,
                    std::ptrdiff_t targetStride, int targetWidth, int targetHeight, int dx, int dy);

// Copies source rows [from, to) into the same rows of `copy` (same size and
// depth, 8, 24 or 32 bits) and converts them to the same rows of the 32-bit
// target as ConvertToRgb32 does, each row converted while it is in the cache:
// a view taken on band by band as it is composed. False when they do not pair.
bool CopyConvertRowsToRgb32(const platform::TPixelBufferView& source, const platform::TPixelBufferView& copy,
                            std::uint8_t* target, std::ptrdiff_t targetStride, int targetWidth, int targetHeight,
                            int from, int to);
