#pragma once
// The Image menu's colour, effect and spatial filters. Effects run on
// full-colour pixels; designs of 256 colours are taken to colours through
// their palette and mapped back to the nearest palette entry a design may
// use (2 to 255), so the palette itself never changes. Only pixels inside
// the selection are written.
#include "platform/PixelTypes.h"

#include <QRect>
#include <cstdint>
#include <vector>

class TProgressSink;
class TUnionBitmap;

enum TImageEffectKind {
    efIntensityDetect = 0, efSolarize, efPosterize, efMosaic, efAverage, efMedian, efSharpen, efAddNoise,
    efEmboss, efGradient, efLaplacian, efSobel, efPrewitt, efShiftDifference, efLineSegment, efGrayScale,
    efEdgeEnhance,
};

// The dialog's record: `value` (and `valueB`) for most effects; the intensity
// fields; the grey-scale factors. The spatial filters hold the number of the
// chosen filter: the effect's first number plus the index of the list entry.
struct TEffectParams {
    int effect = efSolarize;
    int value = 0;
    int valueB = 0;
    int low = 0, high = 255;
    int channel = 0;  // intensity: 0 the grey master, else kChannelRed | kChannelGreen | kChannelBlue
    platform::COLORREF inside = 0, outside = 0;
    int red = 333, green = 333, blue = 334;
    bool operator==(const TEffectParams&) const = default;
};

// The channels of the intensity detection.
constexpr int kChannelRed = 0x1, kChannelGreen = 0x10, kChannelBlue = 0x100;

// The defaults the Image menu starts each effect's dialog with.
TEffectParams DefaultEffectParams(int effect);
// The first filter code of a spatial filter effect (Gradient 8 for north,
// Laplacian 16...); the codes of the six run on from 8 to 32.
int FirstFilterNumber(int effect);

// Full-colour pixels, blue-green-red, rows top-down without padding.
struct TRgbPixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bgr;
    std::uint8_t* Row(int y) { return bgr.data() + std::size_t(y) * std::size_t(width) * 3; }
    const std::uint8_t* Row(int y) const { return bgr.data() + std::size_t(y) * std::size_t(width) * 3; }
};

// How a long effect reports: rows done go to `progress` (after `offset`
// rows the same run has already reported), and the work stops when it says
// Cancelled. The effect runs in bands of `bandRows` rows; every band height
// gives the same pixels.
struct TEffectRun {
    TProgressSink* progress = nullptr;
    int offset = 0;
    int bandRows = 128;
};

// False when the parameters are outside the effect's range or the run was
// cancelled (the pixels are then partly changed).
bool ApplyEffect(const TEffectParams& params, TRgbPixels& pixels, const TEffectRun& run = {});

// The pixels of `rect` (clipped to the bitmap) as colours; 8-bit bitmaps
// through `palette`. Empty when the rows cannot be read.
TRgbPixels ReadAreaPixels(TUnionBitmap& bitmap, const QRect& rect, const platform::RGBQUAD* palette);

// Runs an effect on `rect` of an 8- or 24-bit bitmap. `inside`, when given,
// holds one byte per pixel of `rect` (rows top-down), nonzero where the
// selection lies; pixels outside it keep their values. `palette` is the
// design's palette for 8-bit bitmaps. Progress counts the area's rows twice
// (made, then written): the caller starts the sink with EffectRowsTotal.
// A cancelled run returns false with rows written: the caller puts them back.
bool ApplyEffectToBitmap(TUnionBitmap& bitmap, const QRect& rect, const std::vector<std::uint8_t>* inside,
                         const platform::RGBQUAD* palette, const TEffectParams& params,
                         TProgressSink* progress = nullptr);
// The same with the effect already computed: `after` is the effect applied
// to `before`, the area's pixels as ReadAreaPixels gives them; progress
// counts the rows written after `run.offset`.
bool WriteEffectToBitmap(TUnionBitmap& bitmap, const QRect& rect, const std::vector<std::uint8_t>* inside,
                         const platform::RGBQUAD* palette, const TRgbPixels& before, const TRgbPixels& after,
                         const TEffectRun& run = {});
// Effects whose every pixel follows from that pixel alone (Intensity Detect,
// Solarize, Posterize, Gray Scale): they give the same pixels run band by
// band, so they run over an area of any size within a band's memory.
bool IsPointEffect(int effect);
// The rows of a band of ApplyEffectByBands.
constexpr int kEffectBandRows = 128;
// The side the dialog's preview of an area run by bands keeps to.
constexpr int kEffectPreviewSide = 512;
// A picture of `rect` (clipped to the bitmap) for the dialog's previews, no
// more than `side` pixels along either side: every n-th pixel of every n-th
// row, the whole area when it fits. Empty when a row cannot be read.
TRgbPixels ReadAreaPreview(TUnionBitmap& bitmap, const QRect& rect, const platform::RGBQUAD* palette, int side);
// A point effect run over `rect` of the bitmap a band of rows at a time,
// each band read, changed and written before the next: memory for one band
// only. `inside` as for ApplyEffectToBitmap; progress counts the area's rows.
// False when the effect is no point effect, a band cannot be read or written,
// or the run was cancelled (the bands written stay: the caller puts them back).
bool ApplyEffectByBands(TUnionBitmap& bitmap, const QRect& rect, const std::vector<std::uint8_t>* inside,
                        const platform::RGBQUAD* palette, const TEffectParams& params, TProgressSink* progress);
// The bytes ApplyEffectByBands and the dialog's preview hold beside the
// design over an area of `width` pixels a row.
std::int64_t EffectBandBytes(int width);

// The bytes an effect over `area` holds beside the design while it runs: the
// area's colours, the dialog's copies (its source, its result and both
// pictures) when `withDialog`, and the effect's own working copies.
std::int64_t EffectWorkingBytes(const QRect& area, bool withDialog);
// The progress total of an effect on `rect` of the bitmap: its rows written,
// and made too when `computed` is false.
int EffectRowsTotal(const TUnionBitmap& bitmap, const QRect& rect, bool computed);
