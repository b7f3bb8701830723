#include "image/PictureLoader.h"

#include "foundation/core/CallTrace.h"
#include "image/BmpStream.h"
#include "image/ImageLibrary.h"
#include "image/PictureRefusal.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "image/UnionBitmapCommit.h"

#include <algorithm>

namespace {

constexpr std::int32_t kDefaultResolution = 150;

std::int32_t ResolutionOf(std::int32_t dpi) { return dpi <= 1 ? kDefaultResolution : dpi; }

// Sizes come from the file's header: a picture the design side cannot hold
// is refused before any image is made for it.
bool SaneSize(std::int32_t width, std::int32_t height)
{
    return width > 0 && height > 0 && width <= SELVAN_MAX_SIDE && height <= SELVAN_MAX_SIDE;
}

// Whole load through one temporary bitmap; the palette only for 8 bits.
bool LoadWhole(TUnionBitmap& image, const QString& fileName, const TFileInfo& info, bool withPalette)
{
    // The pixels are made by the decoder once it has read them: sizes that
    // only the header claims cost nothing.
    TSelvanBitmap picture;
    if (!picture.LoadPicture(fileName, 0) || picture.Width != info.Width || picture.Height != info.Height)
        return false;
    RGBQUAD palette[256] = {};
    const bool indexed = withPalette && picture.BitsPerPixel == 8;
    if (indexed) picture.GetColors(0, 256, palette);
    if (!image.Create(picture.Width, picture.Height, picture.BitsPerPixel, indexed ? palette : nullptr)) return false;
    if (indexed) image.SetColors(0, 256, palette);
    return image.CopyFromSelvanBitmap(0, 0, picture.Width, picture.Height, picture, 0, 0, platform::SRCCOPY);
}

// Tile by tile from the file; only a few tiles are resident at any time.
bool LoadTiles(TUnionBitmap& image, TBmpStream& bmp, TProgressSink* progress)
{
    if (!image.Create(bmp.Width(), bmp.Height(), 24, nullptr)) return false;
    if (progress) progress->Start(image.Layout().Count());
    const std::int32_t oldLimit = image.ResidentLimit(0);
    image.SetResidentLimit(0, std::max(4, image.TilesAcross() + 1));
    bool ok = true;
    for (int k = 0; k < image.Layout().Count() && ok; ++k) {
        image.EnsureTile(k, 0);
        TSelvanBitmap* tile = image.Tile(k, 0);
        const TTileRect& r = image.TileRect(k, 0);
        ok = tile && tile->IsAllocated() &&
             bmp.ReadRect(r.left, r.top, r.Width(), r.Height(), tile->PixelRow(0), tile->GetBytesPerLine());
        if (ok) unioncommit::MarkTileWritten(image, k);
        if (progress) progress->Progress(k + 1);
    }
    image.SetResidentLimit(0, oldLimit);
    if (progress) progress->Finish();
    return ok;
}

} // namespace

std::int32_t TUnionBitmap::LoadFromFilePieces(const QString& fileName, std::int32_t pieces)
{
    LOG_SCOPE("");
    TFileInfo info;
    if (!TSelvanBitmap::GetFileInfo(fileName, info) || !SaneSize(info.Width, info.Height)) return -1;
    Resolution = ResolutionOf(info.XResolution);
    const std::int32_t W = info.Width, H = info.Height;
    std::int32_t pw = W, ph = H, cols = 1, rows = 1, count = 1;
    while (count < pieces) {
        if (pw > ph) {
            pw /= 2;
            cols *= 2;
        } else {
            ph /= 2;
            rows *= 2;
        }
        count *= 2;
    }
    if (pw <= 0 || ph <= 0) return -1;
    // The imaging library decodes the whole file whatever part is asked for:
    // it is decoded once and the pieces are copied from it.
    TSelvanBitmap whole;
    if (!whole.LoadFromFile(fileName) || whole.Width != W || whole.Height != H) return -1;
    for (std::int32_t i = 0; i < cols; ++i) {
        for (std::int32_t j = 0; j < rows; ++j) {
            const std::int32_t left = i * pw, top = j * ph;
            const std::int32_t w = i == cols - 1 ? W - (cols - 1) * pw : pw;
            const std::int32_t h = j == rows - 1 ? H - (rows - 1) * ph : ph;
            if (!CopyFromSelvanBitmap(left, top, w, h, whole, left, top, platform::SRCCOPY)) return -1;
        }
    }
    return 0;
}

bool LoadPictureFile(TUnionBitmap& image, const QString& fileName, QString* errorText, TProgressSink* progress,
                     const TPictureSizeAgreed& sizeAgreed)
{
    LOG_SCOPE("");
    if (errorText) errorText->clear();
    // Uncompressed 24- and 32-bit bitmaps are read by rectangle straight
    // from the file: the library would decode the whole picture for each tile.
    TBmpStream bmp;
    if (bmp.Open(fileName)) {
        if (!SaneSize(bmp.Width(), bmp.Height())) return false;
        image.Resolution = ResolutionOf(bmp.Resolution());
        if (sizeAgreed && !sizeAgreed(bmp.Width(), bmp.Height(), 24, image.Resolution)) return false;
        return LoadTiles(image, bmp, progress);
    }
    // The library must be started before its first picture object is made,
    // and asking for the file's information may be the first use of it.
    imagelib::EnsureStarted();
    TFileInfo info;
    TPictureRefusal refusal = TPictureRefusal::None;
    if (!ReadPictureInfo(fileName, info, refusal)) {
        if (errorText) *errorText = PictureRefusalText(refusal, fileName);
        return false;
    }
    if (!SaneSize(info.Width, info.Height)) return false;
    image.Resolution = ResolutionOf(info.XResolution);
    // A picture of fewer bits still becomes a canvas of 8 or 24.
    if (sizeAgreed && !sizeAgreed(info.Width, info.Height, info.BitsPerPixel <= 8 ? 8 : 24, image.Resolution))
        return false;
    if (info.BitsPerPixel == 8 || info.Format == FILE_RAS) return LoadWhole(image, fileName, info, true);
    if (LoadWhole(image, fileName, info, false)) return true;
    if (!image.Create(info.Width, info.Height, info.BitsPerPixel, nullptr)) return false;
    std::int32_t n = 1;
    for (;;) {
        const std::int32_t result = image.LoadFromFilePieces(fileName, n);
        if (result < 0) return false;
        if (result == 0) return true;
        n = result;
    }
}
