/*
 * Turns a loaded picture into the floating image and, for an indexed design, appends its colours
 * to the design palette. The refusals and the row copy come before any palette change, so a
 * failing call leaves the design's colours alone. Pixel values and palette entries are shifted by
 * the same offset, which keeps the moved values on their colours. The design's colour table is
 * copied into the image last, once it holds the new entries; on a full-colour design the palette
 * is not changed.
 */
#include "image/layers/core/FloatingFromFile.h"
#include "platform/BgrPixel.h"

#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/core/ClipboardReaders.h"

namespace {

// The picture's rows into the floating image, top row first.
bool CopyRows(TUnionBitmap& picture, TFloatingImage& out) {
    // Size and depth are set first because RowBytes is worked out from them.
    out.Width = picture.Width;
    out.Height = picture.Height;
    out.BitsPerPixel = picture.BitsPerPixel;
    out.Pixels.resize(std::size_t(out.RowBytes()) * std::size_t(out.Height));
    if (!picture.BeginScanLine()) return false;
    for (int y = 0; y < out.Height; ++y)
        std::copy_n(picture.GetScanLine(y), std::size_t(out.RowBytes()),
                    out.Pixels.data() + std::size_t(y) * std::size_t(out.RowBytes()));
    picture.EndScanLine();
    return true;
}

} // namespace

std::uint32_t FitFloatingToRecord(TUnionBitmap& loaded, std::int32_t recordWidth, std::int32_t recordHeight,
                                  int limitWidth, int limitHeight) {
    // This returns before the limit test, so a picture that needs no scaling is not measured here;
    // FloatingFromPicture compares it with the design itself.
    if (recordWidth <= 0 || recordHeight <= 0 || (recordWidth == loaded.Width && recordHeight == loaded.Height))
        return 0;
    if (recordWidth > limitWidth || recordHeight > limitHeight) return ERR_LARGER_THAN_DESIGN;
    return loaded.ScaleImage(recordWidth, recordHeight, false) ? 0 : ERR_MEMORY;
}

std::uint32_t FloatingFromPicture(TUnionBitmap& loaded, const TPalette& loadedPalette, int fileKind, int mode,
                                  int designWidth, int designHeight, int designBits, TPalette& design,
                                  TFloatingImage& out, int& mergeUseColor) {
    out.Reset();
    // Set before the checks, so the caller has the old used count on every return.
    mergeUseColor = design.GetUseColor();
    const int bits = loaded.BitsPerPixel;
    if (bits != 8 && bits != 24) return ERR_TOO_MANY_COLOURS;
    if (loaded.Width > designWidth || loaded.Height > designHeight) return ERR_LARGER_THAN_DESIGN;
    if (designBits == 8 && bits != 8) return ERR_TOO_MANY_COLOURS;
    if (!CopyRows(loaded, out)) return ERR_MEMORY;
    const bool transparent = mode != sdmOff;
    const int used = design.GetUseColor();
    const int loadedUsed = loadedPalette.GetUseColor();
    if (designBits == 8) {
        // An opaque picture that uses value 1 needs an entry for it (f = 1); otherwise the append
        // starts at value 2 and saves one. With 20 used, f = 1 gives offset 20 and 1 becomes 21; f
        // = 0 gives offset 19 and 2 becomes 21.
        int f = 0, offset = 0, first = 2;
        if (!transparent) {
            for (std::uint8_t v : out.Pixels)
                if (v == 1) {
                    f = 1;
                    break;
                }
            // The used count will become used + loadedUsed + f - 1, so this lets it reach 251 at
            // most. The transparent branch has the same ceiling.
            if (used + loadedUsed + f - 2 >= 251) return ERR_TOO_MANY_COLOURS;
            offset = used + f - 1;
            first = 2 - f;
        } else {
            if (used + loadedUsed - 1 > 251) return ERR_TOO_MANY_COLOURS;
            offset = used - 1;
            out.Mask.assign(out.Pixels.size(), 0);
        }
        for (std::size_t i = 0; i < out.Pixels.size(); ++i) {
            const int v = out.Pixels[i];
            // Values 0 and 1 both float transparent; the mask carries that, and the pixel is set
            // to 0.
            if (transparent && v <= 1) {
                out.Pixels[i] = 0;
                out.Mask[i] = 0xFF;
            } else {
                out.Pixels[i] = std::uint8_t((v + offset) & 0xFF);
            }
        }
        for (int j = first; j <= loadedUsed && offset + j <= 255; ++j)
            design.SetColorData(offset + j, loadedPalette.GetColorData(j));
        design.SetUseColor(std::uint16_t(std::min(255, loadedUsed + offset)));
        design.GetRGBQuads(out.Colors.data(), 256);
        return 0;
    }
    // Full-colour design.
    if (bits == 8) loadedPalette.GetRGBQuads(out.Colors.data(), 256);
    if (!transparent) return 0;
    // An all-zero mask means opaque throughout. The BMP return below leaves it so, and HasMask
    // still answers true.
    out.Mask.assign(std::size_t(out.Width) * std::size_t(out.Height), 0);
    if (bits == 8) {
        if (fileKind == 7) return 0;  // a BMP keeps its values 0 and 1
        for (std::size_t i = 0; i < out.Pixels.size(); ++i)
            if (out.Pixels[i] <= 1) out.Pixels[i] = 0, out.Mask[i] = 0xFF;
        return 0;
    }
    // Full-colour pixels have no index, so the background is found by colour: each pixel equal to
    // palette entry 1 becomes transparent, wherever it lies in the picture.
    const std::uint32_t key = loadedPalette.GetColor(1);
    for (std::size_t i = 0; i < out.Mask.size(); ++i) {
        std::uint8_t* p = &out.Pixels[3 * i];
        const std::uint32_t c = platform::BgrToColorRef(p);
        if (c == key) p[0] = p[1] = p[2] = 0, out.Mask[i] = 0xFF;
    }
    return 0;
}

std::uint32_t LibraryItemFloating(TUnionBitmap& item, const TPalette& itemColours, TPalette& design,
                                  TFloatingImage& out) {
    out.Reset();
    if (item.BitsPerPixel != 8) return ERR_TOO_MANY_COLOURS;
    const int used = design.GetUseColor();
    const int count = itemColours.GetUseColor();
    // The library's own limit: room is left for the program's working colours.
    if (used + count > 250) return ERR_TOO_MANY_COLOURS;
    if (!CopyRows(item, out)) {
        out.Reset();
        return ERR_MEMORY;
    }
    // With 20 colours used, value 1 becomes 21 and 5 becomes 25, matching the entries written
    // below.
    for (std::uint8_t& v : out.Pixels) v = std::uint8_t((v + used) & 0xFF);
    for (int k = 1; k <= count; ++k) design.SetColorData(used + k, itemColours.GetColorData(k));
    design.SetUseColor(std::uint16_t(used + count));
    design.GetRGBQuads(out.Colors.data(), 256);
    return 0;
}
