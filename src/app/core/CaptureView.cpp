/*
 * Builds the masked picture in a buffer of its own, row by row, and makes the view only when that
 * buffer is complete. Refusals before that point therefore leave the caller's view untouched.
 */
#include "app/core/CaptureView.h"

#include "shell/core/CaptureList.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"

#include <algorithm>
#include <vector>

bool ComposeCaptureView(const TCaptureData& capture, TSelvanBitmap& view) {
    TUnionBitmap* image = capture.Image.get();
    TUnionBitmap* mask = capture.Mask.get();
    if (!image || !image->GetHandle())
        return false;
    const int width = image->Width, height = image->Height;
    // Whole bytes per pixel: 3 at 24 bits, while a depth below 8 gives 0 and is refused.
    const int bytes = image->BitsPerPixel / 8;
    if (width <= 0 || height <= 0 || bytes < 1)
        return false;
    platform::RGBQUAD palette[256] = {};
    if (image->BitsPerPixel == 8)
        image->GetColors(0, 256, palette);
    // The mask is read with the image's own row rectangles, so its size must match exactly.
    const bool masked = mask && mask->GetHandle() && mask->Width == width && mask->Height == height &&
                        mask->BitsPerPixel == 8;
    const int stride = width * bytes;
    std::vector<std::uint8_t> pixels(std::size_t(stride) * std::size_t(height), 0);
    std::vector<std::uint8_t> inside(std::size_t(width), 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels.data() + std::size_t(y) * std::size_t(stride);
        const TTileRect line{0, y, width, y + 1};
        // Without a readable mask nothing counts as inside: the view is black.
        if (!masked || !mask->ReadRowSegment(inside.data(), width, line) ||
            !image->ReadRowSegment(row, stride, line)) {
            std::fill(row, row + stride, std::uint8_t(0));
            continue;
        }
        // Blanks the pixel's bytes outside the selection: at 3 bytes a pixel, x = 2 clears bytes 6
        // to 8.
        for (int x = 0; x < width; ++x)
            if (!inside[std::size_t(x)])
                std::fill(row + x * bytes, row + (x + 1) * bytes, std::uint8_t(0));
    }
    if (!view.Create(width, height, image->BitsPerPixel, image->BitsPerPixel == 8 ? palette : nullptr))
        return false;
    // The buffer's rows are packed without padding, so each is copied to the address the view
    // gives for it.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + std::size_t(y) * std::size_t(stride), stride, view.PixelRow(y));
    return true;
}
