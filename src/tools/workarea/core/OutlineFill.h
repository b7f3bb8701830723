#pragma once
// Selection by colour: the colour tests (pick colour, RGB bands, HLS bands,
// chosen palette indices), the 4-connected scan-line fill that selects the
// connected pixels around a seed, and the "similar" sets that take every
// passing pixel of the image. Each row is tested once, into bits, when the
// fill first reaches it; the fill itself then works on bits only.
#include "platform/Region.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>

class TUnionBitmap;

// Value of a pixel as the tests compare it: the palette index for 8 bits;
// b0 * 65536 + b1 * 256 + b2 of the stored bytes for 24 bits.
std::uint32_t PixelValue(const std::uint8_t* row, int x, int bitsPerPixel);

struct TColorBands {
    std::array<std::uint8_t, 3> RGBLow{}, RGBHigh{};  // bytes 0..2 bound stored bytes b0..b2
    double HueLow = 0, HueHigh = 0, LightLow = 0, LightHigh = 0, SatLow = 0, SatHigh = 0;
};
// Bands around a 24-bit pixel value for tolerance T (1..100).
void MakeRGBBands(std::uint32_t pixelValue, int tolerance, TColorBands& bands);
void MakeHLSBands(std::uint32_t pixelValue, int tolerance, TColorBands& bands);
bool PassesRGB(const TColorBands& bands, const std::uint8_t* pixel);
bool PassesHLS(const TColorBands& bands, const std::uint8_t* pixel);

enum class TColorTestKind {
    Surface8,    // index equals PickColor's low byte
    Border8,     // index differs from it
    Multi8,      // index is among the chosen colours
    Surface24,   // value equals PickColor
    Border24,    // value differs from it
    Magic24RGB,  // stored bytes within the RGB bands
    Magic24HLS,  // colour within the HLS bands
};

struct TColorTest {
    TColorTestKind Kind = TColorTestKind::Surface8;
    std::uint32_t PickColor = 0;
    TColorBands Bands;
    std::array<bool, 256> Chosen{};  // for Multi8
    // Writes the pass bits of one image row (MSB first); pixels whose bit is
    // set in `layerMask` (a 1-bit row, may be null) fail.
    void EvaluateRow(const std::uint8_t* row, int width, const std::uint8_t* layerMask, std::uint8_t* bits) const;
};

// Result codes (as the rest of the program's error codes).
constexpr std::uint32_t OUTLINE_OK = 0;
constexpr std::uint32_t OUTLINE_NO_MEMORY = 0x40000010;

// The connected pixels around `seed` that pass the test; the seed pixel
// itself always belongs. `layerMask` is the current layer's 1-bit mask or
// null. `limits` (empty: the whole image) is the part of the image the fill
// may take, so the mirror reflection's working part keeps it from spilling
// onto the mirror side; a seed outside it selects nothing. Returns
// OUTLINE_OK or the failure code (`out` then untouched).
std::uint32_t OutlineFill(TUnionBitmap& image, QPoint seed, const TColorTest& test, platform::TRegion& out,
                          TUnionBitmap* layerMask = nullptr, const QRect& limits = QRect());

// Every pixel of `image` within `limits` (empty: the whole image) that
// passes the test (the Similar sets). The Multi8 form refuses (false) when
// the pixel at `start` is not chosen.
bool SimilarRegion(TUnionBitmap& image, QPoint start, const TColorTest& test, platform::TRegion& out,
                   const QRect& limits = QRect());
