#pragma once
// The work-area library: stored selections of any design, each with its
// region data block, the size of its bounding rectangle and an 80 x 100 tag
// of its shape, kept in .wal files.
//
// Current layout (little-endian): u32 version 100; a 32,000-byte file tag
// (100 rows of 320 bytes, 80 blue-green-red pixels and 80 spare bytes); u16
// count; per item u32 n, n bytes of region data, i32 width, i32 height and the
// 24,000-byte tag (100 rows of 240 bytes, top row first). Older libraries
// were native image containers (header 'S','V', version 300, depth 24) and
// are still read.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

constexpr int WA_TAG_WIDTH = 80;
constexpr int WA_TAG_HEIGHT = 100;
constexpr int WA_TAG_BYTES = WA_TAG_WIDTH * WA_TAG_HEIGHT * 3;
constexpr std::uint32_t WA_FILE_VERSION = 100;
constexpr std::size_t kMaxLibraryItems = 0xFFFF;  // the file's item count is 16 bits
constexpr int WA_FILE_TAG_ROW = 320;
constexpr std::int64_t WA_HEADER_BYTES = 4 + WA_FILE_TAG_ROW * WA_TAG_HEIGHT + 2;  // 32,006

struct TWAItem {
    QByteArray RegionData;  // region data block, pixels of the source image
    std::int32_t Width = 0, Height = 0;
    std::vector<std::uint8_t> Tag = std::vector<std::uint8_t>(WA_TAG_BYTES, 0xFF);  // BGR rows, top first

    std::uint32_t RegionSize() const { return std::uint32_t(RegionData.size()); }
    QImage TagImage() const;
    void SetTag(const QImage& picture);  // scaled to 80 x 100 when needed
    // The size the tag is shown at while the item is placed: the stored
    // width and height (at least 1), scaled down in proportion to fit a design
    // of designWidth x designHeight. The stored numbers are the file's claim.
    QSize PlacingSize(int designWidth, int designHeight) const;
};

using TWAItems = std::vector<std::unique_ptr<TWAItem>>;

// The mosaic of the given tags in an 80 x 100 picture: n = ceil(sqrt(k))
// cells a row, each 80 / n by 100 / n.
QImage MakeTagMosaic(const std::vector<const TWAItem*>& items);

// Writes the items to `path` through the atomic save; 0 or the error code
// (0x40000100 cannot create, 0x40000105 write failed). Nothing short is left.
std::uint32_t SaveWALibraryFile(const QString& path, const std::vector<const TWAItem*>& items,
                                QString* errorText = nullptr);

// Reads the items of a library file in either layout into `out`; 0 or the
// error code (0x40000102 missing, 0x40000100 cannot open, 0x40000104 read,
// 0xC0000017 newer container, 0x40000104 for data the file cannot hold).
std::uint32_t ReadWALibraryFile(const QString& path, TWAItems& out);

// The library's item list with its state flags.
class TWALibrary {
public:
    TWAItems Items;
    bool Modified = false;
    bool SaveAll = false;

    // Saves every item, or only `selected` (indices) when given and SaveAll is false.
    // More than kMaxLibraryItems items are refused with ERR_FILE_WRITE, the file untouched.
    std::uint32_t Save(const QString& path, const std::vector<int>& selected = {}, QString* errorText = nullptr);
    // Appends the items of a file; a file that cannot be read leaves the list
    // as it was. Returns 0 or the reader's code.
    std::uint32_t Merge(const QString& path);
    void DeleteAt(int index);
    void Clear();
};
