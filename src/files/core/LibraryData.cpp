/*
 * Reads library item files: a kind number, a record with sizes, keywords and tag picture, and then
 * the item's content. The kind chooses the class, and a caller can stop after the record or go on
 * to the content. All reads share one file position, so their order is the file layout and a field
 * read out of turn would shift the ones after it. A record that fails part way is dropped whole.
 */
#include "files/core/LibraryData.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "image/CompressedBlock.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"

#include <QtEndian>

#include <cstring>
#include <vector>

namespace LibraryData {

namespace {

std::int64_t Remaining(const platform::TFile& file) { return file.Size() - file.Position(); }

// One keyword: a 32-bit count of UTF-16 code units, then the units.
bool ReadKeyword(platform::TFile& file, QString& word) {
    std::int32_t length = 0;
    // The length is checked against the bytes left before memory is taken for it. The product is
    // formed in 64 bits: 1500000000 units are 3000000000 bytes, more than 32 signed bits hold.
    if (!file.ReadI32(length) || length < 0 || std::int64_t(length) * 2 > Remaining(file)) return false;
    std::vector<char16_t> units(static_cast<std::size_t>(length));
    if (length > 0 && !file.Read(units.data(), units.size() * 2)) return false;
    for (char16_t& u : units) u = char16_t(qFromLittleEndian<quint16>(&u));
    word = QString::fromUtf16(units.data(), qsizetype(units.size()));
    return true;
}

// The tag picture block: a byte count B, then a zlib stream of the rows when
// B is below their raw size, else the raw rows (the layout of our files'
// compressed blocks).
bool ReadTagPicture(platform::TFile& file, TSelvanBitmap& tag) {
    std::vector<std::uint8_t> rows(kTagBytes);
    if (!ReadCompressedBlock(file, rows.data(), kTagBytes, 2) || !tag.Create(kTagSide, kTagSide, 24, nullptr))
        return false;
    // Rows are kTagRowBytes apart in the block, but the dots fill kTagSide * 3 bytes of each, so
    // every row is copied by itself.
    for (int y = 0; y < kTagSide; ++y) std::memcpy(tag.PixelRow(y), rows.data() + std::size_t(y) * kTagRowBytes, kTagSide * 3);
    return true;
}

} // namespace

// --- keywords ---

void LibraryTag::Add(const QString& text) {
    if (!Contains(text)) words_.append(text);
}

// Finds the text inside a word too, with case: after rosewood, Add leaves out rose, while rose
// followed by rosewood keeps both.
bool LibraryTag::Contains(const QString& text) const {
    if (text.isEmpty()) return false;
    for (const QString& word : words_)
        if (word.contains(text, Qt::CaseSensitive)) return true;
    return false;
}

QString LibraryTag::Get(int index) const { return index >= 0 && index < words_.size() ? words_[index] : QString(); }

// --- records ---

FileInfo::FileInfo(std::int32_t kind) : Kind(kind) {}
FileInfo::~FileInfo() = default;

// The list is made with the first keyword, so a null Tag means no keywords.
void FileInfo::AddTag(const QString& text) {
    if (!Tag) Tag = std::make_unique<LibraryTag>();
    Tag->Add(text);
}

bool FileInfo::ReadCommon(platform::TFile& file) {
    std::int32_t count = 0;
    if (!file.ReadI32(Mark) || !file.ReadI32(Width) || !file.ReadI32(Height) || !file.ReadI32(count)) return false;
    Tag.reset();
    // Each keyword takes at least its 4-byte length.
    if (count < 0 || std::int64_t(count) * 4 > Remaining(file)) return false;
    if (count > 0) {
        Tag = std::make_unique<LibraryTag>();
        for (std::int32_t i = 0; i < count; ++i) {
            QString word;
            if (!ReadKeyword(file, word)) return false;
            Tag->Add(word);
        }
    }
    TagImage = std::make_unique<TSelvanBitmap>();
    return ReadTagPicture(file, *TagImage);
}

QString FileInfo::GetInfoText(int unit, int dpi) const {
    const auto side = [&](int dots) {
        if (unit == 0) return QString::number(dots);
        // At 150 dpi 300 dots are 2.00 in unit 1 and 5.08 in unit 2; a dpi of 0 or less gives
        // 0.00.
        const double inches = dpi > 0 ? double(dots) / dpi : 0.0;
        if (unit == 1) return QString::number(inches, 'f', 2);
        if (unit == 2) return QString::number(inches * 2.54, 'f', 2);
        return QStringLiteral("0");
    };
    return side(Width) + QStringLiteral(" x ") + side(Height);
}

QString BitmapInfo::GetInfoText(int unit, int dpi) const {
    const QString colours = BitCount == 8 ? QStringLiteral("(%1)").arg(ColorCount) : QStringLiteral("(F)");
    return FileInfo::GetInfoText(unit, dpi) + QLatin1Char(' ') + colours;
}

bool BitmapInfo::LoadFromHandle(platform::TFile& file) {
    return ReadCommon(file) && file.ReadI32(Version) && file.ReadI32(BitCount) && file.ReadI32(ColorCount);
}

bool VectorInfo::LoadFromHandle(platform::TFile& file) { return ReadCommon(file) && file.ReadI32(Version); }

// --- items ---

LibData::~LibData() = default;

LibraryBitmapData::LibraryBitmapData() { Info = std::make_unique<BitmapInfo>(); }
LibraryBitmapData::~LibraryBitmapData() = default;

bool LibraryBitmapData::LoadFromHandle(platform::TFile& file) {
    // RecordRead is kept apart from the result so that ReadItemFile can tell a damaged record from
    // missing content.
    RecordRead = Info->LoadFromHandle(file);
    if (!RecordRead) return false;
    Image = std::make_unique<TUnionBitmap>();
    Palette = std::make_unique<TPalette>();
    const std::int8_t kind = Record().BitCount == 8 ? 1 : 2;
    // A container that cannot be read leaves the image empty.
    if (LoadFromSelvanFile(file, *Palette, Header, nullptr, false, kind, Image.get()) != SELVAN_OK) {
        // A fresh image drops whatever a broken container had filled in; the item still counts as
        // read, with its record intact.
        Image = std::make_unique<TUnionBitmap>();
        return true;
    }
    // The record on file has no resolution; it comes from the container, so ReadItemRecord alone
    // does not supply it.
    Record().DPI = Header.Resolution;
    return true;
}

LibraryVectorData::LibraryVectorData() { Info = std::make_unique<VectorInfo>(); }

bool LibraryVectorData::LoadFromHandle(platform::TFile& file) {
    std::uint8_t flag = 0;
    RecordRead = Info->LoadFromHandle(file);
    // False here can mean a sound item without objects: a flag of 0 gives false with RecordRead
    // still true.
    if (!RecordRead || !file.ReadU8(flag)) return false;
    HasObjects = flag != 0;
    return HasObjects;
}

QImage TagPicture(const TSelvanBitmap& tag) {
    // Only 24-bit tags are copied, as each row is taken as three bytes a dot; others give an empty
    // QImage.
    if (tag.Width <= 0 || tag.Height <= 0 || tag.BitsPerPixel != 24) return {};
    QImage picture(tag.Width, tag.Height, QImage::Format_BGR888);
    // Our rows hold blue, green, red bytes, as BGR888 does.
    for (int y = 0; y < tag.Height; ++y)
        std::memcpy(picture.scanLine(y), tag.PixelRow(y), std::size_t(tag.Width) * 3);
    return picture;
}

// --- files ---

std::unique_ptr<FileInfo> ReadItemRecordFrom(platform::TFile& file, const QString& path) {
    // The file must stand at the item's start; after success it stands right behind the record.
    std::int32_t kind = 0;
    if (!file.ReadI32(kind)) return nullptr;
    std::unique_ptr<FileInfo> record;
    if (kind == kBitmapItem) record = std::make_unique<BitmapInfo>();
    else if (kind == kVectorItem) record = std::make_unique<VectorInfo>();
    else return nullptr;
    record->SetName(path);
    if (!record->LoadFromHandle(file)) return nullptr;
    return record;
}

std::unique_ptr<FileInfo> ReadItemRecord(const QString& path) {
    LOG_SCOPE("");
    platform::TFile file;
    if (!file.Open(path, platform::TFileMode::Read)) return nullptr;
    return ReadItemRecordFrom(file, path);
}

std::unique_ptr<LibData> ReadItemFile(const QString& path) {
    LOG_SCOPE("");
    platform::TFile file;
    std::int32_t kind = 0;
    // Taking the kind off the file here leaves the position at the record, where LoadFromHandle
    // begins.
    if (!file.Open(path, platform::TFileMode::Read) || !file.ReadI32(kind)) return nullptr;
    std::unique_ptr<LibData> item;
    if (kind == kBitmapItem) item = std::make_unique<LibraryBitmapData>();
    else if (kind == kVectorItem) item = std::make_unique<LibraryVectorData>();
    else return nullptr;
    item->Info->SetName(path);
    // A vector item without objects is still an item; a damaged record is not.
    item->LoadFromHandle(file);
    if (!item->RecordRead) return nullptr;
    return item;
}

} // namespace LibraryData
