/*
 * Holds the process-wide list of captures and makes its records. MakeCapture copies the selected
 * part of a layer into a record that owns its pixels, mask and colours, so CapturePicture can draw
 * it later without the layer. MakeCapture does not add the record to CaptureList(); the caller
 * decides that.
 */
#include "image/layers/core/CaptureList.h"

#include "image/UnionBitmap.h"

#include <algorithm>

std::vector<std::unique_ptr<TCaptureData>>& CaptureList() {
    static std::vector<std::unique_ptr<TCaptureData>> list;
    return list;
}

std::unique_ptr<TCaptureData> MakeCapture(TUnionBitmap& layer, const TSelectionMask& selection,
                                          const platform::RGBQUAD* colours) {
    const QRect rect = selection.Bounds.intersected(QRect(0, 0, layer.Width, layer.Height));
    // A selection wholly off the layer, or a depth other than 8 or 24 bits, gives null before
    // anything is allocated.
    if (rect.isEmpty() || (layer.BitsPerPixel != 8 && layer.BitsPerPixel != 24)) return nullptr;
    auto record = std::make_unique<TCaptureData>();
    record->Rect = rect;
    record->BitsPerPixel = layer.BitsPerPixel;
    // `colours` must point to 256 entries when it is given; with null the record's table stays
    // zero.
    if (colours) std::copy_n(colours, 256, record->Colors.begin());
    const int bpp = layer.BitsPerPixel / 8;
    record->Pixels.resize(std::size_t(rect.width()) * std::size_t(rect.height()) * std::size_t(bpp));
    record->Mask.resize(std::size_t(rect.width()) * std::size_t(rect.height()));
    if (!layer.BeginScanLine()) return nullptr;
    for (int r = 0; r < rect.height(); ++r) {
        const std::uint8_t* row = layer.GetScanLine(rect.top() + r);
        std::copy_n(row + std::size_t(rect.left()) * std::size_t(bpp), std::size_t(rect.width()) * std::size_t(bpp),
                    record->Pixels.data() + std::size_t(r) * std::size_t(rect.width()) * std::size_t(bpp));
        // The mask counts from the corner of Bounds, not of the clipped rectangle: with
        // Bounds.left() at -3 and rect.left() at 0, column 0 here reads selection column 3.
        for (int c = 0; c < rect.width(); ++c)
            record->Mask[std::size_t(r) * std::size_t(rect.width()) + std::size_t(c)] =
                selection.At(rect.left() - selection.Bounds.left() + c, rect.top() - selection.Bounds.top() + r) ? 1 : 0;
    }
    layer.EndScanLine();
    return record;
}

QImage CapturePicture(const TCaptureData& record) {
    const int w = record.Rect.width(), h = record.Rect.height();
    QImage image(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    image.fill(Qt::black);
    const int bpp = record.BitsPerPixel / 8;
    for (int y = 0; y < h; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            if (!record.Mask[i]) continue;
            if (bpp == 1) {
                const platform::RGBQUAD& q = record.Colors[record.Pixels[i]];
                dst[x] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
            } else {
                dst[x] = qRgb(record.Pixels[3 * i + 2], record.Pixels[3 * i + 1], record.Pixels[3 * i]);
            }
        }
    }
    return image;
}

// Position 3 gives in 8 and out 1, position -2 gives in 1 and out 4, and 0 gives 1 and 1.
void CaptureZoom(int position, int& zoomIn, int& zoomOut) {
    const int p = std::clamp(position, -4, 4);
    zoomIn = p > 0 ? 1 << p : 1;
    zoomOut = p < 0 ? 1 << -p : 1;
}
