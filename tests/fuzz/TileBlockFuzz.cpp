// The tiled image block: a picture of drawn and blank tiles (of the
// background and of other colours) saved as the design writers save it and
// read again must come back pixel for pixel, every tile of one colour blank;
// then the rest of the input, read as such a block from outside into a
// picture of that size, is read or refused, and what was read saves and
// reads back the same.
#include "TiledPictureFuzz.h"

#include "platform/File.h"

namespace {

constexpr COLORREF kReaderBack = 0xFFFFFF;

bool SaveTo(TUnionBitmap& image, const QString& path) {
    platform::TFile out(path, platform::TFileMode::CreateAlways);
    return image.SaveToHandle(out, 2, false, nullptr, kReaderBack);
}

bool ReadInto(TUnionBitmap& image, const QString& path, const TUnionBitmap& shape) {
    image.SetBackColor(kReaderBack);
    if (!image.Create(shape.Width, shape.Height, shape.BitsPerPixel, nullptr)) return false;
    platform::TFile in(path, platform::TFileMode::Read);
    return image.LoadFromHandle(in, 2, nullptr);
}

void RoundTrip(TUnionBitmap& picture) {
    const QString path = fuzzsupport::ScratchDir() + QStringLiteral("/picture.blk");
    if (!SaveTo(picture, path)) return;
    TUnionBitmap back;
    if (!ReadInto(back, path, picture)) __builtin_trap();
    tiledfuzz::CheckSamePixels(picture, back);
    tiledfuzz::CheckBlankTilesKept(picture, back);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    // No picture without its size; nor, in the replay's first call, the
    // worker pool that a picture starts (its children must start their own).
    if (size < 5) return 0;
    fuzzsupport::TInput in(data, size);
    TUnionBitmap picture;
    if (!tiledfuzz::BuildPicture(in, picture)) return 0;
    // The tiles' ops end where the block begins: one byte a tile.
    RoundTrip(picture);
    const QString path = fuzzsupport::InputFile(in.Data(), in.Size(), QStringLiteral("outside.blk"));
    TUnionBitmap outside;
    if (!ReadInto(outside, path, picture)) return 0;
    RoundTrip(outside);
    return 0;
}
