/*
 * Saves and loads three images and two colour lists as one plain sequence, with no offsets or tags
 * between the parts, so the reading order must mirror the writing order exactly. The helpers
 * handle one list or one image each and report failure by false or null. Loading fills a local
 * result first and hands it over after the last list has been read.
 */
#include "tools/grouping/core/GroupingFile.h"

#include "image/InputBounds.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"

#include <new>

namespace {

constexpr std::uint8_t kBlockMode = 2;  // tiled, each tile a length word and zlib or raw rows

bool WriteColours(platform::TFile& file, const std::vector<TListColour>& colours)
{
    if (!file.WriteU32(std::uint32_t(colours.size()))) return false;
    for (TListColour c : colours)
        if (!file.WriteU32(c & 0xFFFFFF)) return false;
    return true;
}

bool ReadColours(platform::TFile& file, std::vector<TListColour>& colours)
{
    std::uint32_t count = 0;
    if (!file.ReadU32(count)) return false;
    // The 64-bit product keeps a huge count from wrapping: 0x40000001 entries give 4294967300
    // bytes here, but would give 4 in 32 bits, pass as a tiny list and let resize ask for
    // gigabytes.
    if (std::int64_t(count) * 4 > inputbounds::BytesLeft(file)) return false;
    try {
        colours.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (TListColour& c : colours) {
        if (!file.ReadU32(c)) return false;
        c &= 0xFFFFFF;  // the top byte of a colour value is always 0
    }
    return true;
}

// One image of the file, made only once its block is known to fit.
std::unique_ptr<TUnionBitmap> ReadImage(platform::TFile& file, std::int32_t width, std::int32_t height)
{
    if (!inputbounds::TiledBlockFits(file, width, height, kBlockMode)) return nullptr;
    std::unique_ptr<TUnionBitmap> image;
    try {
        image = std::make_unique<TUnionBitmap>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!image->Create(width, height, 24, nullptr) || !image->LoadFromHandle(file, kBlockMode, nullptr)) return nullptr;
    return image;
}

} // namespace

bool WriteGroupingFile(platform::TFile& file, TUnionBitmap& original, TUnionBitmap& work, TUnionBitmap& source,
                       const std::vector<TListColour>& groupingColours, const std::vector<TListColour>& coloursInImage)
{
    if (!file.WriteI32(kGroupingFileVersion) || !file.WriteI32(original.Width) || !file.WriteI32(original.Height))
        return false;
    // Nothing in the file labels the images, so this order is all that tells them apart on
    // reading.
    for (TUnionBitmap* image : {&original, &work, &source})
        if (!image->SaveToHandle(file, kBlockMode, false, nullptr)) return false;
    return WriteColours(file, groupingColours) && WriteColours(file, coloursInImage);
}

bool ReadGroupingFile(platform::TFile& file, TGroupingFileContents& out)
{
    std::int32_t version = 0, width = 0, height = 0;
    if (!file.ReadI32(version) || !file.ReadI32(width) || !file.ReadI32(height)) return false;
    // One size serves all three images, so it is checked once, before the first is made.
    if (width <= 0 || height <= 0 || width > SELVAN_MAX_SIDE || height > SELVAN_MAX_SIDE) return false;
    TGroupingFileContents read;
    if (!(read.Original = ReadImage(file, width, height))) return false;
    if (!(read.Work = ReadImage(file, width, height))) return false;
    if (!(read.Source = ReadImage(file, width, height))) return false;
    if (!ReadColours(file, read.GroupingColours) || !ReadColours(file, read.ColoursInImage)) return false;
    // No read is left that could fail; the move also frees the images `out` owned before.
    out = std::move(read);
    return true;
}
