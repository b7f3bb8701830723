// A rectangle of a picture file loaded as the tools load one (the rectangle
// loaders of a picture), beside the whole picture: where both load, the
// rectangle holds the whole picture's pixels there, an 8-bit one on the
// same palette entries. Bytes: the extension (formats without a signature
// are known by it), then left, top, width and height (two bytes each).
#include "FuzzSupport.h"

#include "image/SelvanBitmap.h"

#include <array>
#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

bool SameEntries(TSelvanBitmap& a, TSelvanBitmap& b) {
    if (a.BitsPerPixel > 8) return true;
    std::array<RGBQUAD, 256> pa{}, pb{};
    a.GetColors(0, 256, pa.data());
    b.GetColors(0, 256, pb.data());
    for (int i = 0; i < 256; ++i)
        if (platform::ToColorRef(pa[std::size_t(i)]) != platform::ToColorRef(pb[std::size_t(i)])) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    static const char* const names[] = {"input.png", "input.tga", "input.pct", "input.bmp"};
    fuzzsupport::TInput in(data, size);
    const char* name = names[in.Byte() % 4];
    const auto left = std::int32_t(in.Bytes(2)), top = std::int32_t(in.Bytes(2));
    const auto width = std::int32_t(in.Bytes(2)), height = std::int32_t(in.Bytes(2));
    const QString path = fuzzsupport::InputFile(in.Data(), in.Size(), QString::fromLatin1(name));
    TFileInfo info;
    if (!TSelvanBitmap::GetFileInfo(path, info)) return 0;
    TSelvanBitmap rect;
    if (!rect.LoadPictureRect(path, left, info, top, width, height)) return 0;
    TSelvanBitmap whole;
    if (!whole.LoadFromFile(path, 0)) return 0;
    Check(rect.Width == width && rect.Height == height && rect.BitsPerPixel == whole.BitsPerPixel);
    Check(SameEntries(rect, whole));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Check(rect.GetPixel(x, y) == whole.GetPixel(left + x, top + y));
    return 0;
}
