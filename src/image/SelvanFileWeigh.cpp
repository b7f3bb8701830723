// What a container's image will hold once read: the drawn tiles only, found
// by passing over its tiled block without making any of it.
#include "image/SelvanFile.h"
#include "image/SelvanFileInternal.h"

#include "colour/core/Palette.h"
#include "image/ImageBlockSolid.h"
#include "platform/File.h"

namespace selvanfile {

namespace {

class TWeighSink final : public TPixelSink {
public:
    explicit TWeighSink(std::int64_t& bytes) : bytes_(bytes) {}

    bool Create(std::int32_t width, std::int32_t height, int bits, const platform::RGBQUAD*) override {
        width_ = width, height_ = height, bits_ = bits;
        bytes_ = platform::PaddedRowBytes(width, bits) * height;
        return true;
    }
    // The forms without tiles are held whole.
    bool PutRows(const std::uint8_t*, std::int64_t, std::int32_t, bool) override { return true; }
    bool ReadSingleBitmapBlock(platform::TFile&, std::uint8_t) override { return true; }
    bool ReadTiledBlock(platform::TFile& file, std::uint8_t mode) override {
        bytes_ = imageblock::DrawnBytesOfBlock(file, mode, width_, height_, bits_);
        return bytes_ >= 0;
    }
    bool Commit() override { return true; }
    bool SingleBuffer() const override { return false; }

private:
    std::int64_t& bytes_;
    std::int32_t width_ = 0, height_ = 0;
    int bits_ = 0;
};

} // namespace

} // namespace selvanfile

std::int64_t DrawnBytesOfSelvanImage(platform::TFile& file, bool topDown, std::int8_t kind)
{
    std::int64_t bytes = -1;
    TPalette palette;
    SelvanFileHeader header;
    selvanfile::TWeighSink sink(bytes);
    if (selvanfile::ReadContainer(file, palette, header, nullptr, topDown, kind, &sink, true) != SELVAN_OK)
        return -1;
    return bytes;
}
