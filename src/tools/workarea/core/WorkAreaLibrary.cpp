/*
 * Turns lists of stored work areas into library files and back, and keeps the list in memory.
 * TWALibrary::Save picks the items and checks their number, then SaveWALibraryFile writes them
 * through an atomic save that is either committed or discarded. ReadWALibraryFile looks at the
 * first 32 bytes and hands the file to the reader for its layout. The readers fill a private list
 * that is passed on only after the whole file has been read, so a failed Merge adds nothing. Tags
 * are held blue-green-red, as in the file, and swapped on the way to or from a QImage.
 */
#include "tools/workarea/core/WorkAreaLibrary.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint16_t kOldLayoutVersion = 300;
constexpr std::uint16_t kNewestContainer = 302;
constexpr std::int8_t kFullColourKind = 2;  // .tfc
// The bytes an item takes besides its region data: 4 for the region count, 8 for width and height,
// 24,000 for the tag, so 24,012. In the old layout an item has at least its region count and a
// 32-byte container header, so 36. The readers multiply these by the item count to test it against
// the file size.
constexpr std::int64_t kItemFixedBytes = 4 + 8 + WA_TAG_BYTES;
constexpr std::int64_t kOldItemLeast = 4 + 32;

// Pixels between blue-green-red (the file) and red-green-blue (the pictures).
void SwapRedBlueRow(const std::uint8_t* src, std::uint8_t* dst, int pixels) {
    for (int x = 0; x < pixels; ++x) {
        // The swap is its own inverse, so the same loop serves both directions. The two rows must
        // not overlap: the first write would destroy the byte the third one reads.
        dst[3 * x] = src[3 * x + 2];
        dst[3 * x + 1] = src[3 * x + 1];
        dst[3 * x + 2] = src[3 * x];
    }
}

std::uint32_t Logged(std::uint32_t code) {
    WRITE_EXCEPTION_LOG(code);
    return code;
}

} // namespace

QImage TWAItem::TagImage() const {
    QImage image(WA_TAG_WIDTH, WA_TAG_HEIGHT, QImage::Format_RGB888);
    for (int y = 0; y < WA_TAG_HEIGHT; ++y) {
        SwapRedBlueRow(Tag.data() + std::size_t(y) * WA_TAG_WIDTH * 3, image.scanLine(y), WA_TAG_WIDTH);
    }
    return image;
}

QSize TWAItem::PlacingSize(int designWidth, int designHeight) const {
    const double width = std::max(1, Width), height = std::max(1, Height);
    // The 1.0 keeps a small item from being enlarged. A 400 x 200 item in a 100 x 100 design gives
    // min(1, 0.25, 0.5) = 0.25 and is shown at 100 x 50. The fractions are cut off, so the outer
    // max keeps a very thin item at least one pixel wide and high.
    const double fit = std::min({1.0, std::max(1, designWidth) / width, std::max(1, designHeight) / height});
    return QSize(std::max(1, int(width * fit)), std::max(1, int(height * fit)));
}

void TWAItem::SetTag(const QImage& picture) {
    QImage p = picture.size() == QSize(WA_TAG_WIDTH, WA_TAG_HEIGHT)
                   ? picture
                   : picture.scaled(WA_TAG_WIDTH, WA_TAG_HEIGHT, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The swap reads three bytes a pixel in red-green-blue order, so other picture formats must be
    // converted before the rows are copied.
    p = p.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < WA_TAG_HEIGHT; ++y) {
        SwapRedBlueRow(p.constScanLine(y), Tag.data() + std::size_t(y) * WA_TAG_WIDTH * 3, WA_TAG_WIDTH);
    }
}

QImage MakeTagMosaic(const std::vector<const TWAItem*>& items) {
    QImage mosaic(WA_TAG_WIDTH, WA_TAG_HEIGHT, QImage::Format_RGB888);
    mosaic.fill(Qt::white);
    const int k = int(items.size());
    int n = int(std::ceil(std::sqrt(double(k))));
    // An empty list gives n = 0, which would divide by zero below; with one cell the picture
    // simply stays white.
    if (n == 0)
        n = 1;
    const int cw = WA_TAG_WIDTH / n, ch = WA_TAG_HEIGHT / n;
    QPainter painter(&mosaic);
    int x = 0, y = 0;
    for (const TWAItem* item : items) {
        painter.drawImage(QRect(x, y, cw, ch), item->TagImage());
        x += cw;
        // A new row starts when the next cell would pass the right edge. With 5 items n is 3 and a
        // cell is 26 x 33: cells start at x = 0, 26 and 52, and 78 + 26 passes 80, so the fourth
        // goes to x = 0, y = 33.
        if (x + cw > WA_TAG_WIDTH) {
            x = 0;
            y += ch;
        }
    }
    return mosaic;
}

std::uint32_t SaveWALibraryFile(const QString& path, const std::vector<const TWAItem*>& items, QString* errorText) {
    LOG_SCOPE("");
    platform::TAtomicSave save(path);
    if (!save.IsOpen()) {
        if (errorText)
            *errorText = save.ErrorText();
        return Logged(ERR_FILE_OPEN);
    }
    platform::TFile& f = save.File();
    const QImage mosaic = MakeTagMosaic(items);
    bool ok = f.WriteU32(WA_FILE_VERSION);
    std::uint8_t row[WA_FILE_TAG_ROW];
    for (int y = 0; ok && y < WA_TAG_HEIGHT; ++y) {
        // A picture row fills 240 of the 320 bytes; clearing the row keeps stray stack bytes out
        // of the spare 80.
        std::memset(row, 0, sizeof row);
        SwapRedBlueRow(mosaic.constScanLine(y), row, WA_TAG_WIDTH);
        ok = f.Write(row, sizeof row);
    }
    // The cast keeps the low 16 bits, so a caller must pass no more than kMaxLibraryItems items;
    // TWALibrary::Save checks this before it calls.
    ok = ok && f.WriteU16(std::uint16_t(items.size()));
    for (const TWAItem* item : items) {
        if (!ok)
            break;
        ok = f.WriteU32(item->RegionSize()) && f.Write(item->RegionData.constData(), item->RegionData.size()) &&
             f.WriteI32(item->Width) && f.WriteI32(item->Height) && f.Write(item->Tag.data(), item->Tag.size());
    }
    if (!ok) {
        save.Discard();
        // The system's refusal of a write names the file and the reason.
        if (errorText)
            *errorText = save.ErrorText().isEmpty() ? path : save.ErrorText();
        return Logged(ERR_FILE_WRITE);
    }
    if (!save.Commit()) {
        if (errorText)
            *errorText = save.ErrorText();
        return Logged(ERR_FILE_WRITE);
    }
    return 0;
}

namespace {

bool IsOldLayout(const std::uint8_t* header) {
    // The version is stored low byte first: 300 is 0x012C, so byte 2 holds 0x2C and byte 3 holds
    // 0x01. A current file begins with the bytes of 100, which cannot be taken for 'S','V'.
    const std::uint16_t version = std::uint16_t(header[2] | header[3] << 8);
    const std::uint16_t depth = std::uint16_t(header[16] | header[17] << 8);
    return header[0] == 'S' && header[1] == 'V' && version == kOldLayoutVersion && depth == 24;
}

// Reads `n` region bytes, refusing a count the rest of the file cannot hold.
bool ReadRegion(platform::TFile& f, TWAItem& item) {
    std::uint32_t n = 0;
    if (!f.ReadU32(n))
        return false;
    // The count comes from the file, so it is compared with the bytes left before the buffer is
    // sized; a damaged count then fails here and not in a huge allocation.
    if (std::int64_t(n) > f.Size() - f.Position())
        return false;
    item.RegionData.resize(qsizetype(n));
    return n == 0 || f.Read(item.RegionData.data(), n);
}

std::uint32_t ReadCurrentLayout(platform::TFile& f, TWAItems& out) {
    std::uint32_t version = 0;
    if (!f.Seek(0) || !f.ReadU32(version))
        return Logged(ERR_FILE_READ);
    if (!f.Seek(4 + WA_FILE_TAG_ROW * WA_TAG_HEIGHT))
        return ERR_FILE_READ;
    std::uint16_t count = 0;
    if (!f.ReadU16(count))
        return Logged(ERR_FILE_READ);
    // Refuses an impossible count before the loop starts. Ten items need at least 240,120 bytes
    // after the count; their region data comes on top and is checked item by item in ReadRegion.
    if (std::int64_t(count) * kItemFixedBytes > f.Size() - f.Position())
        return Logged(ERR_FILE_READ);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<TWAItem>();
        if (!ReadRegion(f, *item))
            return ERR_FILE_READ;
        if (!f.ReadI32(item->Width) || !f.ReadI32(item->Height))
            return Logged(ERR_FILE_READ);
        if (!f.Read(item->Tag.data(), item->Tag.size()))
            return ERR_FILE_READ;
        out.push_back(std::move(item));
    }
    return 0;
}

void CopyTag(TSelvanBitmap& tag, TWAItem& item) {
    if (!tag.IsAllocated())
        return;
    // A larger tag is cropped and a smaller one leaves the rest of the item's tag at its white
    // default. A tag that was not allocated leaves it wholly white.
    const int w = std::min<int>(tag.Handle.Width, WA_TAG_WIDTH), h = std::min<int>(tag.Handle.Height, WA_TAG_HEIGHT);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = tag.GetPixel(x, y);
            std::uint8_t* p = item.Tag.data() + (std::size_t(y) * WA_TAG_WIDTH + std::size_t(x)) * 3;
            // A COLORREF holds blue in bits 16 to 23 and red in the low byte, so this order gives
            // the blue-green-red of the item's tag.
            p[0] = std::uint8_t(c >> 16);
            p[1] = std::uint8_t(c >> 8);
            p[2] = std::uint8_t(c);
        }
}

std::uint32_t ReadOldLayout(platform::TFile& f, TWAItems& out) {
    std::uint8_t header[32];
    std::uint16_t count = 0, tagDepth = 0;
    if (!f.Seek(0) || !f.Read(header, sizeof header) || !f.ReadU16(count))
        return Logged(ERR_FILE_READ);
    {
        // The palette of the file itself is read and dropped; each item brings its own container
        // and palette further on.
        TPalette scratch;
        if (!scratch.LoadFromHandle(f, 1))
            return ERR_FILE_READ;
    }
    // A seek may land beyond the end without failing, so the position is compared with the size as
    // well.
    if (!f.ReadU16(tagDepth) || !f.Seek(WA_TAG_BYTES, platform::TSeekOrigin::Current) || f.Position() > f.Size())
        return Logged(ERR_FILE_READ);
    if (std::int64_t(count) * kOldItemLeast > f.Size() - f.Position())
        return Logged(ERR_FILE_READ);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<TWAItem>();
        if (!ReadRegion(f, *item))
            return ERR_FILE_READ;
        TPalette palette;
        SelvanFileHeader containerHeader;
        TSelvanBitmap tag;
        TUnionBitmap image;
        const std::uint32_t code =
            LoadFromSelvanFile(f, palette, containerHeader, &tag, true, kFullColourKind, &image, nullptr);
        if (code != SELVAN_OK)
            return code;
        CopyTag(tag, *item);
        // The old layout has no separate size fields for an item, so the size is taken from the
        // header of its container. The loaded image and palette are released at the end of each
        // pass.
        item->Width = containerHeader.Width;
        item->Height = containerHeader.Height;
        out.push_back(std::move(item));
    }
    return 0;
}

} // namespace

std::uint32_t ReadWALibraryFile(const QString& path, TWAItems& out) {
    LOG_SCOPE("");
    if (!platform::FileExists(path))
        return Logged(ERR_FILE_MISSING);
    platform::TFile f;
    if (!f.Open(path, platform::TFileMode::Read))
        return Logged(ERR_FILE_OPEN);
    std::uint8_t header[32];
    if (!f.Read(header, sizeof header))
        return Logged(ERR_FILE_READ);
    const std::uint16_t version = std::uint16_t(header[2] | header[3] << 8);
    if (header[0] == 'S' && header[1] == 'V' && version > kNewestContainer)
        return ERR_NEWER_VERSION;
    // Reading into a local list means that a file that breaks off at its fifth item does not leave
    // four behind in the caller's list. Both readers seek back to 0 themselves, since the header
    // has already been read here.
    TWAItems items;
    const std::uint32_t code = IsOldLayout(header) ? ReadOldLayout(f, items) : ReadCurrentLayout(f, items);
    if (code == 0)
        for (auto& item : items)
            out.push_back(std::move(item));
    return code;
}

std::uint32_t TWALibrary::Save(const QString& path, const std::vector<int>& selected, QString* errorText) {
    std::vector<const TWAItem*> chosen;
    if (!selected.empty() && !SaveAll) {
        // Indices outside the list are skipped. The others are written in the order given, and an
        // index given twice is written twice.
        for (int i : selected)
            if (i >= 0 && i < int(Items.size()))
                chosen.push_back(Items[std::size_t(i)].get());
    } else {
        for (const auto& item : Items)
            chosen.push_back(item.get());
    }
    // The file counts its items in 16 bits: a larger library is refused
    // whole rather than written without the items past the count.
    if (chosen.size() > kMaxLibraryItems) {
        WRITE_EXCEPTION_LOG(ERR_FILE_WRITE);
        if (errorText)
            *errorText = QStringLiteral("A work-area library holds at most %1 items; %2 were to be saved.")
                             .arg(kMaxLibraryItems)
                             .arg(chosen.size());
        return ERR_FILE_WRITE;
    }
    const std::uint32_t code = SaveWALibraryFile(path, chosen, errorText);
    // A refused or failed save leaves Modified as it was, so the changes still count as unsaved.
    if (code == 0)
        Modified = false;
    return code;
}

std::uint32_t TWALibrary::Merge(const QString& path) {
    TWAItems read;
    const std::uint32_t code = ReadWALibraryFile(path, read);
    if (code != 0)
        return code;
    for (auto& item : read)
        Items.push_back(std::move(item));
    Modified = true;
    return 0;
}

void TWALibrary::DeleteAt(int index) {
    if (index >= 0 && index < int(Items.size()))
        Items.erase(Items.begin() + index);
}

void TWALibrary::Clear() {
    Items.clear();
    Modified = false;
}
