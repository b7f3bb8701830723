/*
 * Makes texture table files and reads their thumbnails back. Writing goes in one line: the
 * thumbnail is drawn, a header of the rectangle's size is built, and both go with the image to the
 * container's writer inside an atomic save. Drawing first works out the tiles along each axis,
 * then copies the nearest source pixel row by row. Errors travel up as codes, and 0 means success.
 */
#include "tools/afterprocess/core/AptTable.h"

#include "colour/core/Palette.h"
#include "foundation/core/CanvasInfor.h"
#include "image/SelvanBitmap.h"
#include "image/FileInfor.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "platform/AtomicSave.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace apt_table {

// One stretched tile: target span [t0, t0 + tn) shows source span [0, sn).
struct TTile {
    std::int32_t t0, tn, sn;
};

// The tiles along the repeated side, then the partial one.
std::vector<TTile> Tiles(std::int32_t side, std::int32_t tile, std::int32_t source) {
    std::vector<TTile> tiles;
    // A scaled side of 0 gives no tiles, which also keeps the divisions below from dividing by
    // zero.
    if (tile <= 0) return tiles;
    const std::int32_t n = side / tile;
    for (std::int32_t i = 0; i < n; ++i) tiles.push_back({i * tile, tile, source});
    const double f = double(side % tile) / tile;
    const std::int32_t rest = std::int32_t(tile * f), restSource = std::int32_t(source * f);
    // A side of 80 with tiles of 32 showing 64 source pixels gives full tiles at 0 and 32, then f
    // = 16 / 32 = 0.5 and a partial tile at 64, 16 wide, showing 32 source pixels. A rest that
    // comes to 0 on either side is dropped and stays white.
    if (rest > 0 && restSource > 0) tiles.push_back({n * tile, rest, restSource});
    return tiles;
}

} // namespace apt_table
using namespace apt_table;

std::uint32_t MakeAptThumbnail(TUnionBitmap& image, const TSelvanRect& rect, TSelvanBitmap& tag) {
    const bool eight = image.BitsPerPixel == 8;
    platform::RGBQUAD table[256] = {};
    if (eight) image.GetColors(0, 256, table);
    if (!tag.Create(TAG_WIDTH, TAG_HEIGHT, eight ? 8 : 24, eight ? table : nullptr)) return kAptMemoryError;
    const int px = eight ? 1 : 3;
    // White: the palette index of the whitest entry in 8 bits.
    std::uint8_t white = 255;
    if (eight) {
        int best = -1;
        for (int i = 0; i < 256; ++i) {
            const int sum = table[i].rgbRed + table[i].rgbGreen + table[i].rgbBlue;
            // Just a greater sum replaces the best one, so among equally white entries the lowest
            // index wins; starting from -1 lets entry 0 count even when it is black.
            if (sum > best) best = sum, white = std::uint8_t(i);
        }
    }
    // The fill comes before the size test, so an empty rectangle still succeeds and leaves a white
    // tag.
    for (int y = 0; y < TAG_HEIGHT; ++y) std::memset(tag.PixelRow(y), eight ? white : 255, std::size_t(TAG_WIDTH * px));
    const std::int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0) return 0;
    const double sx = double(TAG_WIDTH) / w, sy = double(TAG_HEIGHT) / h;
    std::vector<TTile> across, down;
    // The smaller scale wins, so the rectangle fits whole. A rectangle of 64 x 200 gives sx = 1.25
    // and sy = 0.5: tiles of 32 x 100, one down and two and a half across.
    if (sx > sy) {
        // The height decides; tiles side by side.
        const std::int32_t tw = std::int32_t(w * sy), th = std::int32_t(h * sy);
        across = Tiles(TAG_WIDTH, tw, w);
        if (th > 0) down.push_back({0, th, h});
    } else {
        const std::int32_t tw = std::int32_t(w * sx), th = std::int32_t(h * sx);
        down = Tiles(TAG_HEIGHT, th, h);
        if (tw > 0) across.push_back({0, tw, w});
    }
    if (!image.BeginScanLine()) return kAptMemoryError;
    for (const TTile& d : down)
        for (std::int32_t y = 0; y < d.tn && d.t0 + y < TAG_HEIGHT; ++y) {
            // The product is taken in 64 bits so that a tall source cannot overflow it. With 200
            // source rows on 100 tag rows, y = 99 reads row 198 of the rectangle.
            const std::int32_t sourceRow = rect.top + std::int32_t(std::int64_t(y) * d.sn / d.tn);
            // The span asked for starts at rect.left, yet the pointer is indexed by columns of the
            // whole image: `column` below already includes rect.left.
            const std::uint8_t* s = image.GetScanLineSpan(sourceRow, rect.left, w);
            std::uint8_t* t = tag.PixelRow(d.t0 + y);
            for (const TTile& a : across)
                for (std::int32_t x = 0; x < a.tn && a.t0 + x < TAG_WIDTH; ++x) {
                    const std::int32_t column = rect.left + std::int32_t(std::int64_t(x) * a.sn / a.tn);
                    std::memcpy(t + std::size_t(a.t0 + x) * px, s + std::size_t(column) * px, std::size_t(px));
                }
        }
    image.EndScanLine();
    return 0;
}

SelvanFileHeader AptHeader(const TCanvasInfor& canvas, std::int32_t width, std::int32_t height) {
    SelvanFileHeader h;
    h.Number = SELVAN_CURRENT_VERSION;
    h.CanvasType = 5;
    h.Orientation = canvas.Orientation;
    h.Resolution = canvas.DPI;
    h.Width = width;
    h.Height = height;
    h.BitsPerPixel = 8;
    h.Mode = 2;
    return h;
}

std::uint32_t WriteAptTable(const QString& path, TUnionBitmap& image, const TPalette& palette,
                            const TCanvasInfor& canvas, const TSelvanRect* rect) {
    const TSelvanRect whole{0, 0, image.Width, image.Height};
    // `r` gives the sizes in both cases, while the writer below still gets the caller's pointer,
    // null for the whole image.
    const TSelvanRect& r = rect ? *rect : whole;
    TSelvanBitmap tag;
    if (const std::uint32_t code = MakeAptThumbnail(image, r, tag)) return code;
    const SelvanFileHeader header = AptHeader(canvas, r.right - r.left, r.bottom - r.top);
    platform::TAtomicSave save(path);
    if (!save.IsOpen()) return kAptOpenError;
    // Commit is reached only after a successful save; on a failure the function returns without
    // it.
    if (!SaveToSelvanFile(save.File(), palette, header, tag, &image, rect) || !save.Commit()) return kAptWriteError;
    return 0;
}

QString AptFileName(const QString& typed) {
    // A name must stay a plain file name, so separators and the two directory names are refused.
    // The ending is matched by case: "rose" gives "rose.apt", and "rose.APT" gives "rose.APT.apt".
    if (typed.isEmpty() || typed.contains(QLatin1Char('/')) || typed.contains(QLatin1Char('\\')) ||
        typed == QLatin1String(".") || typed == QLatin1String(".."))
        return {};
    return typed.endsWith(QLatin1String(".apt")) ? typed : typed + QLatin1String(".apt");
}

bool ReadAptThumbnail(const QString& path, QImage& picture) {
    platform::TFile file;
    if (!file.Open(path, platform::TFileMode::Read)) return false;
    TFileInfor info;
    info.Picture = std::make_unique<QImage>();
    // A code of 0 with a null picture counts as a failure too. `picture` is assigned after both
    // tests, so the caller's image is untouched when false comes back.
    if (LoadFromSelvanTag(file, info, kAptFileKind) != 0 || info.Picture->isNull()) return false;
    picture = *info.Picture;
    return true;
}
