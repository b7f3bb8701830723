// Making, adding, replacing and deleting the fabrics of a 3D mapping.
#include "mapping3d/core/FabricList.h"

#include "image/SvBitmap.h"
#include "image/UnionBitmap.h"
#include "mapping3d/core/HlsForm.h"

#include <algorithm>

// Turns pictures or a plain colour into HLS fabrics and keeps the fabric list and the groups that
// use it consistent. Pixels pass row by row in blue-green-red order through one shared builder,
// which converts them and averages their first byte. The list owns the bitmaps while groups borrow
// pointers to them, so each replacement or deletion must be followed by SetGroupFabric for the
// groups affected. The remaining functions compute sizes and texts from plain numbers and touch no
// mapping data.
bool ReadBgrRow3D(TUnionBitmap& image, int y, std::vector<std::uint8_t>& row) {
    // The caller must have sized the row to Width * 3 bytes; it is not resized here.
    if (!image.ReadRowSegment(row.data(), image.Width * 3, TTileRect{0, y, image.Width, y + 1})) return false;
    if (image.GetColorOrder() != 0)
        for (std::size_t i = 0; i + 2 < row.size(); i += 3) std::swap(row[i], row[i + 2]);
    return true;
}

namespace {

// Fills a new fabric from blue-green-red rows given one at a time.
template <typename Row>
std::unique_ptr<TFabricData> FabricFromRows(int w, int h, Row&& bgrRow) {
    auto fabric = std::make_unique<TFabricData>();
    fabric->Width = w;
    fabric->Height = h;
    fabric->Bitmap = std::make_unique<TSvBitmap>();
    // The bitmap is locked before its rows are written, and is still locked when the fabric is
    // returned.
    if (w <= 0 || h <= 0 || !fabric->Bitmap->Create(w, h, 24) || !fabric->Bitmap->Lock()) return nullptr;
    // A 32-bit sum would overflow on large fabrics: 5000 x 5000 pixels of 255 add up to
    // 6375000000.
    std::uint64_t sum = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* bgr = bgrRow(y);
        // A null row means the source could not be read; the unfinished fabric is then discarded.
        if (!bgr) return nullptr;
        // Fabrics are kept in the HLS form, top row first.
        std::uint8_t* row = fabric->Bitmap->ScanLine(y);
        RowToHls(bgr, row, w);
        for (int x = 0; x < w; ++x) sum += row[3 * x];
    }
    fabric->Brightness = std::uint8_t(sum / (std::uint64_t(w) * std::uint64_t(h)));
    return fabric;
}

} // namespace

std::unique_ptr<TFabricData> FabricFromPicture(TUnionBitmap& picture) {
    // The conversion works on the caller's picture itself, which stays 24-bit afterwards.
    if (picture.BitsPerPixel != 24 && !picture.ChangeBitsPerPixel(24, 2, nullptr, 256)) return nullptr;
    // Taken after the conversion. The lower bound of 0 keeps a negative width from becoming a huge
    // unsigned size.
    std::vector<std::uint8_t> bgr(std::size_t(std::max(picture.Width, 0)) * 3);
    return FabricFromRows(picture.Width, picture.Height,
                          [&](int y) { return ReadBgrRow3D(picture, y, bgr) ? bgr.data() : nullptr; });
}

std::unique_ptr<TFabricData> OneColourFabric(int w, int h, const std::uint8_t colour[3]) {
    std::vector<std::uint8_t> bgr(std::size_t(std::max(w, 0)) * 3);
    for (std::size_t i = 0; i < bgr.size(); i += 3) std::copy(colour, colour + 3, bgr.begin() + std::ptrdiff_t(i));
    // Every y gets the same prepared row, as all rows are equal.
    return FabricFromRows(w, h, [&](int) { return bgr.data(); });
}

// Sets number, bitmap and brightness together so they always describe the same fabric. A number
// outside 1 to the count becomes 0; ratios, shadow and effect are untouched.
void SetGroupFabric(TData3D& data, int group, int fabric) {
    if (group < 0 || group >= kFabricGroups3D) return;
    TFabricGroup& g = data.Groups[std::size_t(group)];
    const int count = int(data.FabricList.size());
    g.Fabric = fabric >= 1 && fabric <= count ? fabric : 0;
    g.FabricBitmap = g.Fabric ? data.FabricList[std::size_t(g.Fabric - 1)]->Bitmap.get() : nullptr;
    g.Brightness = g.Fabric ? data.FabricList[std::size_t(g.Fabric - 1)]->Brightness : 0;
}

void ChooseGroupFabric(TData3D& data, int group, int fabric, const TGroupRatios* ratios) {
    if (group < 0 || group >= kFabricGroups3D) return;
    SetGroupFabric(data, group, fabric);
    TFabricGroup& g = data.Groups[std::size_t(group)];
    const TGroupRatios plain;
    // The given ratios count only if a fabric was really set; an invalid number falls back to the
    // plain values.
    const TGroupRatios& given = g.Fabric && ratios ? *ratios : plain;
    g.RatioX = given.x;
    g.RatioY = given.y;
    // A fabric chosen without ratios keeps the group's present shadow, though its ratios return to
    // 100.
    if (!g.Fabric || ratios) g.Shadow = given.shadow;
}

bool AddFabricData(TData3D& data, std::unique_ptr<TFabricData> fabric) {
    if (!fabric || data.FabricList.size() >= std::size_t(kMaxFabrics3D)) return false;
    data.FabricList.push_back(std::move(fabric));
    return true;
}

bool ReplaceFabricData(TData3D& data, int position, std::unique_ptr<TFabricData> fabric) {
    if (!fabric || position < 0 || position >= int(data.FabricList.size())) return false;
    // The old fabric is destroyed here, so groups using it hold a dead pointer until the loop
    // below renews it.
    data.FabricList[std::size_t(position)] = std::move(fabric);
    for (int g = 0; g < kFabricGroups3D; ++g)
        if (data.Groups[std::size_t(g)].Fabric == position + 1) SetGroupFabric(data, g, position + 1);
    return true;
}

void DeleteFabricData(TData3D& data, int position) {
    if (position < 0 || position >= int(data.FabricList.size())) return;
    // Erasing "B" from A, B, C leaves two fabrics: a group with number 2 now shows the former C,
    // and one with number 3 gets none.
    data.FabricList.erase(data.FabricList.begin() + position);
    // The letters are positions: each group keeps its number, now another fabric's, or none past the end.
    for (int g = 0; g < kFabricGroups3D; ++g)
        if (data.Groups[std::size_t(g)].Fabric > 0) SetGroupFabric(data, g, data.Groups[std::size_t(g)].Fabric);
}

QSize FabricThumbnailSize(int width, int height) {
    if (width <= 0 || height <= 0) return QSize(0, 0);
    // The smaller scale wins so that both sides fit: 160 x 100 gives min(0.5, 1.0) = 0.5 and a
    // thumbnail of 80 x 50. Smaller pictures are enlarged.
    const double scale = std::min(80.0 / width, 100.0 / height);
    return QSize(int(width * scale), int(height * scale));
}

QString FabricFileSizeText(qint64 bytes) {
    return QString::number(double(bytes) / 1024.0, 'g', 15) + QStringLiteral("KB");
}

QString FabricCaption(int position, int width, int height, int unit, int dpi) {
    const QString letter(QChar('A' + position));
    // A dpi of 0 or less counts as 1, which avoids dividing by zero. At 100 dpi, 500 pixels read
    // 5.00 in inches and 12.70 in centimetres.
    const double per = unit == 1 ? 1.0 / std::max(dpi, 1) : 2.54 / std::max(dpi, 1);
    if (unit == 1 || unit == 2)
        return QStringLiteral("%1 : %2 x %3").arg(letter).arg(width * per, 0, 'f', 2).arg(height * per, 0, 'f', 2);
    return QStringLiteral("%1 : %2 x %3").arg(letter).arg(width).arg(height);
}

double SizeInUnit(int pixels, int unit, int dpi) {
    const double r = std::max(dpi, 1);
    return unit == 2 ? pixels * 2.54 / r : unit == 1 ? pixels / r : pixels;
}

int SizeFromUnit(double value, int unit, int dpi) {
    const double r = std::max(dpi, 1);
    const double pixels = unit == 2 ? value * r * 0.3937007874015748 : unit == 1 ? value * r : value;
    // Clamped before the cast, since a double beyond the int range has no defined conversion. The
    // fraction is dropped: 2.555 inches at 100 dpi becomes 255.
    return int(std::clamp(pixels, 0.0, 2.0e9));
}
