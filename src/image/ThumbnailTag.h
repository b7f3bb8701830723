#pragma once
// Thumbnail tags: the 80 x 100 preview every container carries. Making one
// from an image (stretched, or "ink" for line drawings) and reading one back
// from a container without touching its image data.
#include "image/SelvanFile.h"

#include <cstdint>

namespace platform { class TFile; }
class TFileInfor;
class TSelvanBitmap;
class TUnionBitmap;

constexpr int TAG_MODE_STRETCH = 0;
constexpr int TAG_MODE_INK = 1;

void MakeSelvanTag(TUnionBitmap& source, TSelvanBitmap& tag, const TSelvanRect& rect);
void MakeSelvanTag(TSelvanBitmap& source, TSelvanBitmap& tag, int mode, const TSelvanRect& rect);
void MakeSelvanTag(TUnionBitmap& source, TSelvanBitmap& tag, int mode, const TSelvanRect& rect);

// The tag of the container at the file's position into the record's picture
// (LoadFromSelvanTag) or its raster bitmap (LoadFromSelvanStyleTag). The first
// four header bytes go to versionWord when given. Status 0 on success.
std::uint32_t LoadFromSelvanTag(platform::TFile& file, TFileInfor& info, std::int8_t kind,
                                std::uint32_t* versionWord = nullptr);
std::uint32_t LoadFromSelvanStyleTag(platform::TFile& file, TFileInfor& info, std::int8_t kind,
                                     std::uint32_t* versionWord = nullptr);
