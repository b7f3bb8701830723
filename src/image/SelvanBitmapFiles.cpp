// Picture files in the common formats, read and written through the picture
// library from and to bytes we read and write ourselves, so a file name is
// never interpreted by the library.
#include "image/SelvanBitmap.h"

#include "foundation/core/CallTrace.h"
#include "image/ImageLibrary.h"
#include "image/PictureColours.h"
#include "image/PictureRefusal.h"
#include "image/PsdFormat.h"
#include "image/SelvanBitmapInternal.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/SaveFailure.h"

#include <Magick++.h>

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

bool ReadWholeFile(const QString& fileName, std::vector<std::uint8_t>& bytes) {
    platform::TFile file;
    if (!file.Open(fileName, platform::TFileMode::Read))
        return false;
    const std::int64_t size = file.Size();
    if (size <= 0 || size > imagelib::MaxMemoryBytes)
        return false;
    bytes.resize(std::size_t(size));
    return file.Read(bytes.data(), bytes.size());
}

// Reads (or pings) the blob into `image`; a warning leaves a usable picture
// when the library still made one.
bool ReadTolerant(Magick::Image& image, const Magick::Blob& blob, bool pingOnly) {
    try {
        if (pingOnly)
            image.ping(blob);
        else
            image.read(blob);
    } catch (const Magick::Warning&) {
        return image.isValid();
    }
    return true;
}

// Decodes (or with `pingOnly` only inspects) the picture in `bytes`. The
// library is started (with its limits) here, before any of its objects exists.
std::optional<Magick::Image> DecodePicture(const QString& fileName, const std::vector<std::uint8_t>& bytes,
                                           bool pingOnly, TPictureRefusal* refusal = nullptr) {
    imagelib::EnsureStarted();
    try {
        Magick::Image image;
        image.quiet(true);
        const char* format = imagelib::ReadableFormat(bytes.data(), bytes.size(), fileName);
        if (!format) {
            if (refusal && imagelib::IsPostScript(bytes.data(), bytes.size()))
                *refusal = TPictureRefusal::PostScript;
            return std::nullopt;
        }
        image.magick(format);
        Magick::Blob blob(bytes.data(), bytes.size());
        // More pixels than the library takes are refused here, in words
        // naming the size (the library's own name none).
        if (imagelib::BeyondPixelLimit(imagelib::DeclaredSize(format, bytes.data(), bytes.size()))) {
            if (refusal)
                *refusal = TPictureRefusal::PixelsBeyondLimit;
            return std::nullopt;
        }
        // A size the file cannot hold is refused before the library sets
        // aside the pixels for it.
        if (!imagelib::DeclaredSizeFits(format, bytes.data(), bytes.size())) {
            if (refusal)
                *refusal = TPictureRefusal::SizeBeyondFile;
            return std::nullopt;
        }
        if (!ReadTolerant(image, blob, pingOnly))
            return std::nullopt;
        if (image.columns() > 0 && image.rows() > 0 && std::int64_t(image.columns()) <= imagelib::MaxSide &&
            std::int64_t(image.rows()) <= imagelib::MaxSide)
            return image;
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A colour map of more than 256 entries (deep grey files) is read as full colour.
int DepthOf(const Magick::Image& image) {
    if (image.classType() == MagickLib::PseudoClass && image.colorMapSize() > 0 && image.colorMapSize() <= 256)
        return image.colorMapSize() <= 2 ? 1 : 8;
    return 24;
}

inline std::uint8_t ToByte(MagickLib::Quantum q) { return std::uint8_t(q * 255u / MaxRGB); }
inline MagickLib::Quantum SelvanCharToQuantum(std::uint8_t v) { return MagickLib::Quantum(v * (MaxRGB / 255u)); }

// Copies the decoded rectangle (left, top, w, h) of `image` into `bitmap`,
// which has that size and the given depth.
bool TakePixels(Magick::Image& image, TBitmapHandle& handle, int left, int top) {
    const int w = handle.Width, h = handle.Height, bits = handle.BitsPerPixel;
    if (bits <= 8) {
        const unsigned n = std::min(image.colorMapSize(), 256u);
        handle.Palette.fill(RGBQUAD{});
        for (unsigned i = 0; i < n; ++i) {
            const Magick::Color c = image.colorMap(i);
            handle.Palette[i] = RGBQUAD{ToByte(c.blueQuantum()), ToByte(c.greenQuantum()), ToByte(c.redQuantum()), 0};
        }
        handle.ColorCount = bits == 1 ? 2 : 256;
    }
    for (int y = 0; y < h; ++y) {
        const MagickLib::PixelPacket* px = image.getConstPixels(left, top + y, unsigned(w), 1);
        if (!px)
            return false;
        std::uint8_t* row = handle.Row(y);
        if (bits == 24) {
            for (int x = 0; x < w; ++x) {
                row[3 * x] = ToByte(px[x].blue);
                row[3 * x + 1] = ToByte(px[x].green);
                row[3 * x + 2] = ToByte(px[x].red);
            }
            continue;
        }
        const MagickLib::IndexPacket* indexes = image.getConstIndexes();
        if (!indexes)
            return false;
        if (bits == 8) {
            for (int x = 0; x < w; ++x)
                row[x] = std::uint8_t(std::min<unsigned>(indexes[x], 255));
        } else {
            std::memset(row, 0, std::size_t(handle.BytesPerLine));
            for (int x = 0; x < w; ++x)
                if (indexes[x] & 1)
                    row[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
        }
    }
    return true;
}

} // namespace

namespace {

constexpr int MaxPictureColors = 250;

// An 8-bit picture goes into a design palette that keeps entries of its
// own: its colours end in the first 250 entries, pure white kept.
void FitIntoDesignEntries(TBitmapHandle& picture) {
    if (picture.BitsPerPixel == 8)
        picturecolours::FitIntoUsableEntries(picture, MaxPictureColors);
}

bool IsPsd(const std::vector<std::uint8_t>& bytes) { return bytes.size() >= 4 && std::memcmp(bytes.data(), "8BPS", 4) == 0; }

std::int32_t DpiOf(const Magick::Image& image) {
    const double dpi = image.resolutionUnits() == MagickLib::PixelsPerCentimeterResolution ? image.xResolution() * 2.54
                                                                                           : image.xResolution();
    return std::int32_t(std::lround(dpi));
}

// The whole picture in fresh pixels: 1 or 8 bits with palette, or 24 bits.
bool DecodeToHandle(const QString& fileName, TBitmapHandle& out) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(fileName, bytes))
        return false;
    if (IsPsd(bytes))
        return psdformat::Read(bytes.data(), bytes.size(), out);
    std::optional<Magick::Image> decoded = DecodePicture(fileName, bytes, false);
    if (!decoded)
        return false;
    Magick::Image& image = *decoded;
    try {
        if (!selvanbitmap::NewPixels(out, int(image.columns()), int(image.rows()), DepthOf(image)))
            return false;
        out.XResolution = out.YResolution = DpiOf(image);
        return TakePixels(image, out, 0, 0);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool TSelvanBitmap::GetFileInfo(const QString& fileName, TFileInfo& info) {
    TPictureRefusal refusal = TPictureRefusal::None;
    return ReadPictureInfo(fileName, info, refusal);
}

bool ReadPictureInfo(const QString& fileName, TFileInfo& info, TPictureRefusal& refusal) {
    LOG_SCOPE("");
    refusal = TPictureRefusal::None;
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(fileName, bytes))
        return false;
    if (IsPsd(bytes))
        return psdformat::ReadInfo(bytes.data(), bytes.size(), info, &refusal);
    std::optional<Magick::Image> pinged = DecodePicture(fileName, bytes, true, &refusal);
    if (!pinged)
        return false;
    Magick::Image& image = *pinged;
    info = TFileInfo{};
    try {
        info.Format = imagelib::FormatCode(image.magick().c_str());
        info.Width = std::int32_t(image.columns());
        info.Height = std::int32_t(image.rows());
        info.BitsPerPixel = std::uint16_t(DepthOf(image));
        info.XResolution = info.YResolution = DpiOf(image);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool TSelvanBitmap::LoadFromFile(const QString& fileName, std::uint8_t keep) {
    LOG_SCOPE("");
    if (!keep)
        Free();
    TBitmapHandle decoded;
    if (!DecodeToHandle(fileName, decoded))
        return false;
    // With keep the bitmap was made at the file's size: a file of another
    // size is refused rather than read past the pixels.
    if (keep && Handle.Allocated && (Handle.Width != decoded.Width || Handle.Height != decoded.Height))
        return false;
    if (decoded.XResolution <= 0) {
        decoded.XResolution = Handle.XResolution;
        decoded.YResolution = Handle.YResolution;
    }
    Handle = std::move(decoded);
    if (BottomUp)
        FlipVertical();
    FitIntoDesignEntries(Handle);
    SyncFromHandle();
    return true;
}

bool TSelvanBitmap::LoadTileFromFile(const QString& fileName, const TFileInfo& info, std::int32_t left,
                                     std::int32_t top, std::int32_t width, std::int32_t height) {
    LOG_SCOPE("");
    Free();
    if (left < 0 || top < 0 || width <= 0 || height <= 0)
        return false;
    TBitmapHandle whole;
    if (!DecodeToHandle(fileName, whole))
        return false;
    if (std::int64_t(left) + width > whole.Width || std::int64_t(top) + height > whole.Height)
        return false;
    // The entries of the whole picture, as LoadFromFile gives them.
    FitIntoDesignEntries(whole);
    TBitmapHandle tile;
    if (!selvanbitmap::NewPixels(tile, width, height, whole.BitsPerPixel))
        return false;
    tile.Palette = whole.Palette;
    tile.XResolution = whole.XResolution;
    tile.YResolution = whole.YResolution;
    const int bits = whole.BitsPerPixel;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = whole.Row(top + y);
        std::uint8_t* to = tile.Row(y);
        if (bits >= 8) {
            std::memcpy(to, from + std::size_t(left) * (bits / 8), std::size_t(width) * (bits / 8));
        } else {
            for (int x = 0; x < width; ++x)
                if ((from[(left + x) >> 3] >> (7 - ((left + x) & 7))) & 1)
                    to[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
        }
    }
    Handle = std::move(tile);
    if (BottomUp)
        FlipVertical();
    SyncFromHandle();
    return true;
}

bool TSelvanBitmap::SaveToFile(const QString& fileName, std::int32_t format) {
    // Saving at the bitmap's own resolution leaves both of its values as they were.
    const std::int32_t xResolution = Handle.XResolution, yResolution = Handle.YResolution;
    const bool ok = SaveToFile(fileName, format, 0, std::uint16_t(std::clamp(xResolution, 0, 65535)));
    Handle.XResolution = xResolution;
    Handle.YResolution = yResolution;
    return ok;
}

bool TSelvanBitmap::SaveToFile(const QString& fileName, std::int32_t format, std::int32_t quality,
                               std::uint16_t resolution) {
    LOG_SCOPE("");
    const char* name = imagelib::FormatName(format);
    if (!Handle.Allocated || !*name)
        return false;
    Handle.XResolution = Handle.YResolution = resolution;
    if (format == FILE_PSD) {
        return platform::SaveBytesAtomically(fileName, psdformat::Write(Handle, resolution));
    }
    imagelib::EnsureStarted();
    Magick::Blob blob;
    try {
        const int w = Handle.Width, h = Handle.Height, bits = Handle.BitsPerPixel;
        Magick::Image image(Magick::Geometry(unsigned(w), unsigned(h)), Magick::Color(0, 0, 0));
        image.quiet(true);
        // The library reads back indexed PICT files it wrote badly: PICT goes out in full colour.
        const bool indexed = bits <= 8 && format != FILE_PCT;
        std::vector<Magick::Color> colours;
        if (!indexed)
            image.classType(MagickLib::DirectClass);
        if (indexed) {
            const int n = bits == 8 ? 256 : 1 << bits;
            image.classType(MagickLib::PseudoClass);
            image.colorMapSize(unsigned(n));
            for (int i = 0; i < n; ++i) {
                const RGBQUAD& q = Handle.Palette[i];
                colours.emplace_back(SelvanCharToQuantum(q.rgbRed), SelvanCharToQuantum(q.rgbGreen),
                                     SelvanCharToQuantum(q.rgbBlue));
                image.colorMap(unsigned(i), colours.back());
            }
        }
        image.modifyImage();
        const platform::TPixelBufferView view = Handle.View();
        for (int y = 0; y < h; ++y) {
            MagickLib::PixelPacket* px = image.setPixels(0, y, unsigned(w), 1);
            MagickLib::IndexPacket* indexes = indexed ? image.getIndexes() : nullptr;
            const std::uint8_t* row = Handle.Row(y);
            for (int x = 0; x < w; ++x) {
                if (bits <= 8) {
                    int index = 0;
                    if (bits == 8) index = row[x];
                    else if (bits == 4) index = (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
                    else index = (row[x >> 3] >> (7 - (x & 7))) & 1;
                    if (indexes) indexes[x] = MagickLib::IndexPacket(index);
                    const RGBQUAD& q = Handle.Palette[index];
                    px[x].red = SelvanCharToQuantum(q.rgbRed);
                    px[x].green = SelvanCharToQuantum(q.rgbGreen);
                    px[x].blue = SelvanCharToQuantum(q.rgbBlue);
                } else {
                    const std::uint8_t* p = row + std::size_t(x) * (bits / 8);
                    px[x].blue = SelvanCharToQuantum(p[0]);
                    px[x].green = SelvanCharToQuantum(p[1]);
                    px[x].red = SelvanCharToQuantum(p[2]);
                }
                px[x].opacity = 0;
            }
            image.syncPixels();
        }
        (void)view;
        if (resolution > 0) {
            image.resolutionUnits(MagickLib::PixelsPerInchResolution);
            image.density(Magick::Geometry(resolution, resolution));
        }
        if (format == FILE_JPEG || format == FILE_JPEG_411 || format == FILE_JPEG_422) {
            // Quality factor: 2 is the best, larger values compress harder.
            const int factor = std::clamp(quality, 2, 255);
            image.quality(unsigned(std::clamp(100 - (factor - 2) * 99 / 253, 1, 100)));
            // The writer takes the chroma sampling from the image's own setting.
            MagickLib::CloneString(&image.imageInfo()->sampling_factor,
                                   format == FILE_JPEG_411 ? "2x2" : format == FILE_JPEG_422 ? "2x1" : "1x1");
        }
        image.magick(name);
        image.write(&blob);
    } catch (const Magick::Warning& warning) {
        if (blob.length() == 0) {
            platform::NoteSaveFailure(fileName, QString::fromLocal8Bit(warning.what()));
            return false;
        }
    } catch (const std::exception& error) {
        // The library's own words say why the picture could not be made.
        platform::NoteSaveFailure(fileName, QString::fromLocal8Bit(error.what()));
        return false;
    }
    return blob.length() > 0 &&
           platform::SaveFileAtomically(fileName, [&](platform::TFile& file) { return file.Write(blob.data(), blob.length()); });
}
