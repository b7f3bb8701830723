/*
 * Reads a style file into a line mask and puts that mask onto a design. LoadStyleFile chooses by
 * extension between the vector and the bitmap reader, and both fill a TLoadedStyle. DrawStyleLines
 * then colours the design's pixels under the mask's lines, and AndStyleMask takes lines out of the
 * design's own mask; for one placed style both need the same corner. PickPlacedStyle finds a
 * placed style again by its area. Design rows are touched between BeginScanLine and EndScanLine,
 * with each changed row handed back in between.
 */
#include "style/core/StylePlacement.h"

#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "image/FileKind.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/files/VecRecordFormat.h"
#include "vector/core/render/VecRender.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>

// Reverses each row in place; vector objects loaded along with the mask are not mirrored here.
void TStyleMask::MirrorLeftRight() {
    for (int y = 0; y < Height; ++y) {
        auto row = Bits.begin() + std::ptrdiff_t(y) * Width;
        std::reverse(row, row + Width);
    }
}

TStyleMask MaskFromIndexedRows(const std::uint8_t* pixels, int width, int height, std::ptrdiff_t stride) {
    TStyleMask mask;
    mask.Width = width;
    mask.Height = height;
    mask.Bits.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        // The stride applies to the source alone, so padded source rows work; the mask's rows are
        // packed, `width` bytes each.
        const std::uint8_t* row = pixels + stride * y;
        std::uint8_t* out = mask.Bits.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            out[x] = row[x] <= 1 ? 255 : 0;
    }
    return mask;
}

namespace {

// The objects drawn black on white through the one renderer, as a mask.
TStyleMask MaskFromObjects(TVecDataList& objects, int width, int height) {
    // At least 1 x 1, as a QImage without pixels is null and cannot be painted on.
    QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_Grayscale8);
    picture.fill(255);
    {
        // The painter has its own block so that it is finished before the rows are read.
        QPainter painter(&picture);
        TVecRenderSwitches switches;
        switches.mask = true;
        switches.smoothing = false;
        TVecRenderer(painter, TVecView{}, switches).DrawList(objects);
    }
    TStyleMask mask;
    mask.Width = width;
    mask.Height = height;
    mask.Bits.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = picture.constScanLine(y);
        for (int x = 0; x < width; ++x)
            mask.Bits[std::size_t(y) * std::size_t(width) + std::size_t(x)] = row[x] < 128 ? 0 : 255;
    }
    return mask;
}

std::uint32_t LoadVectorStyle(platform::TFile& file, int designWidth, int designHeight, TLoadedStyle& style) {
    TPalette palette;
    SelvanFileHeader header;
    if (const std::uint32_t code = ReadVecFileHead(file, palette, header))
        return code;
    TVecDataList objects;
    if (!ReadVecFileBlock(file, objects, TVecBlockReading{}))
        return vecfile::kUnreadable;
    // The size is cut, not scaled: a stored width of 1400 on a design 1000 wide gives 1000, and
    // what lies beyond is missing from the mask but stays in Objects. The inner max keeps the
    // upper bound at 1 or more, since std::clamp requires low <= high.
    const int width = std::clamp(header.Width, 1, std::max(designWidth, 1));
    const int height = std::clamp(header.Height, 1, std::max(designHeight, 1));
    // The mask has to be drawn before the objects are moved away on the next line.
    style.Mask = MaskFromObjects(objects, width, height);
    style.Objects = std::move(objects);
    style.VectorOnly = true;
    return 0;
}

std::uint32_t LoadBitmapStyle(platform::TFile& file, std::int8_t kind, int designWidth, int designHeight,
                              TLoadedStyle& style) {
    TPalette palette;
    SelvanFileHeader header;
    TUnionBitmap image;
    if (const std::uint32_t code = LoadFromSelvanFile(file, palette, header, nullptr, false, kind, &image))
        return code;
    if (header.Selvan == SELVAN_SIGNATURE && header.Method == SELVAN_METHOD && header.Number > SELVAN_CURRENT_VERSION)
        return stylecodes::kNewerVersion;
    if (image.Width > designWidth || image.Height > designHeight)
        return stylecodes::kLargerThanDesign;
    if (image.BitsPerPixel != 8 || !image.BeginScanLine())
        return ERR_MEMORY;
    // Starts as zeros, so a row that cannot be read becomes paper in the mask, index 0 being no
    // line.
    std::vector<std::uint8_t> rows(std::size_t(image.Width) * std::size_t(image.Height));
    for (int y = 0; y < image.Height; ++y)
        if (const std::uint8_t* row = image.GetScanLine(y))
            std::copy(row, row + image.Width, rows.begin() + std::ptrdiff_t(y) * image.Width);
    image.EndScanLine();
    style.Mask = MaskFromIndexedRows(rows.data(), image.Width, image.Height, image.Width);
    // Behind the image: a byte from version 300 on, then from 240 on a flag
    // byte announcing a vector block; an unreadable byte counts as 0.
    std::uint8_t skip = 0, hasVectors = 0;
    if (header.Number > 300)
        (void)file.ReadU8(skip);
    // The flag byte is the block's own: its records follow it.
    if (header.Number >= 240 && file.ReadU8(hasVectors) && hasVectors != 0) {
        // A vector block that fails to read is no error: the local list is dropped and the style
        // loads with its mask and no objects.
        TVecDataList objects;
        if (ReadVecBlock(file, objects, TVecBlockReading{}))
            style.Objects = std::move(objects);
    }
    return 0;
}

} // namespace

bool WriteBitmapStyleTail(platform::TFile& file, std::int32_t containerVersion, const TStyleVectors* vectors) {
    // Without vectors the tail is this byte alone, and LoadBitmapStyle finds no set flag in it or
    // after it.
    const std::uint8_t none = 0;
    if (!file.Write(&none, 1))
        return false;
    if (!vectors || !vectors->objects)
        return true;
    constexpr std::int32_t flags = vecfile::kWhollyInClip | vecfile::kColourless;
    return SaveVectorBlock(file, *vectors->objects, flags, containerVersion, vectors->windowNumber, vectors->area);
}

std::uint32_t LoadStyleFile(const QString& path, int designWidth, int designHeight, TLoadedStyle& style) {
    platform::TFile file;
    if (!file.Open(path, platform::TFileMode::Read))
        return stylecodes::kCannotOpen;
    const QString extension = QLatin1Char('.') + QFileInfo(path).suffix();
    // Filled first and moved out on success, so a failed load leaves the caller's style as it was.
    TLoadedStyle loaded;
    const std::uint32_t code = extension.compare(QStringLiteral(".vst"), Qt::CaseInsensitive) == 0
                                   ? LoadVectorStyle(file, designWidth, designHeight, loaded)
                                   : LoadBitmapStyle(file, std::max<std::int8_t>(GetFileKind(extension), 1),
                                                     designWidth, designHeight, loaded);
    if (code == 0)
        style = std::move(loaded);
    return code;
}

int PickPlacedStyle(const std::vector<TStyleImageItem>& items, int x, int y) {
    std::int64_t smallest = 999999999;
    int found = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QRect& a = items[i].Area;
        if (!items[i].Placed || !a.contains(x, y))
            continue;
        // Of nested areas the smaller wins, so a 20 x 20 style inside a 300 x 300 one can still be
        // picked. The strict comparison keeps the first of equal sizes, and the product is formed
        // in 64 bits because two int sides can overflow an int.
        const std::int64_t size = std::int64_t(a.width()) * a.height();
        if (size < smallest) {
            smallest = size;
            found = int(i);
        }
    }
    return found;
}

bool DrawStyleLines(TUnionBitmap& design, const TStyleMask& mask, int x0, int y0, std::uint8_t indexedColour,
                    bool& drawn) {
    drawn = false;
    if (!design.BeginScanLine())
        return false;
    const bool indexed = design.BitsPerPixel == 8;
    const int bytes = indexed ? 1 : 3;
    for (int y = 0; y < mask.Height; ++y) {
        const int dy = y0 + y;
        if (dy < 0 || dy >= design.Height)
            continue;
        // The first pass finds the clipped span of the row's lines. With x0 = -2 and lines at mask
        // columns 1, 5 and 9 the design columns are -1, 3 and 7, so first is 3, last is 7 and
        // count is 5.
        int first = -1, last = -1;
        for (int x = 0; x < mask.Width; ++x) {
            const int dx = x0 + x;
            if (dx >= 0 && dx < design.Width && mask.IsLine(x, y)) {
                first = first < 0 ? dx : first;
                last = dx;
            }
        }
        if (first < 0)
            continue;
        const int count = last - first + 1;
        std::uint8_t* row = design.GetScanLineSpan(dy, first, count);
        if (!row)
            continue;
        // The span can hold gaps between lines; those pixels are skipped and go back unchanged.
        for (int dx = first; dx <= last; ++dx) {
            if (!mask.IsLine(dx - x0, y))
                continue;
            // The row is addressed by design column, so the offset is dx, not dx - first.
            std::uint8_t* p = row + std::ptrdiff_t(dx) * bytes;
            if (indexed)
                *p = indexedColour;
            else
                p[0] = p[1] = p[2] = 0;
        }
        design.SetScanLineSpan(dy, first, count);
        drawn = true;
    }
    design.EndScanLine();
    return true;
}

bool AndStyleMask(TUnionBitmap& designMask, const TStyleMask& mask, int x0, int y0) {
    // 256-colour designs keep a byte a pixel, full-colour ones a bit a pixel
    // (the leftmost in the top bit).
    const bool bits = designMask.BitsPerPixel == 1;
    if (designMask.BitsPerPixel != 8 && !bits)
        return true;
    // With x0 = -3, a mask 10 wide covers columns 0 to 6 of a design 100 wide. When nothing
    // overlaps, the return comes before BeginScanLine, so there is no row access to end.
    const int first = std::max(x0, 0), last = std::min(x0 + mask.Width, designMask.Width) - 1;
    if (first > last)
        return true;
    if (!designMask.BeginScanLine())
        return false;
    const int count = last - first + 1;
    for (int y = std::max(-y0, 0); y < mask.Height && y0 + y < designMask.Height; ++y) {
        std::uint8_t* row = bits ? designMask.GetScanLine(y0 + y) : designMask.GetScanLineSpan(y0 + y, first, count);
        if (!row)
            continue;
        // Points at the mask byte for design column `first`: with x0 = -3 and first = 0 that is
        // mask column 3.
        const std::uint8_t* style = &mask.Bits[std::size_t(y) * std::size_t(mask.Width) + std::size_t(first - x0)];
        // The row is addressed by design columns.
        for (int i = 0; i < count; ++i) {
            const int x = first + i;
            // AND with 255 keeps a byte and with 0 clears it, so what was already clear stays
            // clear. In the 1-bit form column 10 lies in byte 1 at bit 0x80 >> 2 = 0x20, which is
            // cleared on a line.
            if (!bits)
                row[x] &= style[i];
            else if (style[i] == 0)
                row[x >> 3] &= std::uint8_t(~(0x80u >> (x & 7)));
        }
        if (bits)
            designMask.SetScanLine(y0 + y);
        else
            designMask.SetScanLineSpan(y0 + y, first, count);
    }
    designMask.EndScanLine();
    return true;
}
