#pragma once
// Writing library items (.tlf): a new item made from a design, and an item's
// keywords changed in place. Every file is replaced whole through the atomic
// save, so a failed write leaves the library as it was.
#include "files/core/LibraryData.h"
#include "image/SelvanFile.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

struct TCanvasInfor;

namespace LibraryData {

// The code every failed item write reports.
constexpr std::uint32_t kItemWriteFailed = 0x40000105;
constexpr std::int32_t kBitmapItemVersion = 303;
constexpr std::int32_t kVectorItemVersion = 180;

// The keywords of a memo's text: its lines in order, without the empty ones
// and those holding a single space.
QStringList KeywordLines(const QString& memoText);

// Where a source of the given size goes in the 130 x 130 tag picture: fitted
// whole, centred across the side it does not fill.
struct TTagPlace {
    int x = 0, y = 0, width = 0, height = 0;
};
TTagPlace FitTagRect(int sourceWidth, int sourceHeight);

// A white 130 x 130 tag picture at 24 bits; null when it cannot be made.
std::unique_ptr<TSelvanBitmap> WhiteTag();
// The tag of a bitmap item: `source` of `image` stretched into its place.
std::unique_ptr<TSelvanBitmap> MakeBitmapTag(TUnionBitmap& image, const TSelvanRect& source);

// The record as the file keeps it, after the kind word.
bool WriteRecord(platform::TFile& file, const FileInfo& record);

// Writes kind word, record and then `body` at `path`; 0 or kItemWriteFailed
// (logged), and on a failure no file of that name changed.
std::uint32_t SaveItemFile(const QString& path, const FileInfo& record,
                           const std::function<bool(platform::TFile&)>& body);

// What a new bitmap item is made of: the design's current image and colours,
// its canvas record and the selection's bounds (null: the whole image).
struct TBitmapItemSource {
    TUnionBitmap* image = nullptr;
    const TPalette* palette = nullptr;
    const TCanvasInfor* canvas = nullptr;
    const TSelvanRect* selection = nullptr;
};
// A new bitmap item. An indexed item keeps a copy of the source with its
// colours packed by use; a full-colour item the source rows themselves.
std::uint32_t SaveBitmapItem(const QString& path, const TBitmapItemSource& source, const QStringList& keywords);

// Replaces the item's keywords and keeps every other byte of the file.
std::uint32_t ChangeItemKeywords(const QString& path, const QStringList& keywords);

} // namespace LibraryData
