#pragma once
// Library items (.tlf files, one item per file, a library being a folder of
// them): the record that describes an item (its size, keywords and 130 x 130
// tag picture) and the item itself, a motif picture with its colours or a
// group of vector objects. Records are read alone to list a folder; whole
// items are read when a design or a tool takes one.
#include "image/SelvanFileHeader.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace platform { class TFile; }
class TPalette;
class TSelvanBitmap;
class TUnionBitmap;

namespace LibraryData {

constexpr std::int32_t kBitmapItem = 1;
constexpr std::int32_t kVectorItem = 2;
constexpr int kTagSide = 130;
// The tag picture's rows as the file keeps them: 130 pixels of blue, green
// and red, padded to 392 bytes.
constexpr std::uint32_t kTagRowBytes = 392;
constexpr std::uint32_t kTagBytes = kTagRowBytes * kTagSide;

// The keywords of one item.
class LibraryTag {
public:
    // Appends the keyword unless some keyword already contains it.
    void Add(const QString& text);
    // True when some keyword holds `text` (case counts); false for an empty text.
    bool Contains(const QString& text) const;
    // The keyword at `index`, the empty text past the end.
    QString Get(int index) const;
    std::int32_t GetCount() const { return std::int32_t(words_.size()); }
    void Clear() { words_.clear(); }

private:
    QStringList words_;
};

// The record of an item: what the library window lists and shows.
class FileInfo {
public:
    virtual ~FileInfo();
    // Reads the rest of the record from a file positioned after the kind
    // word; false on a short or damaged record.
    virtual bool LoadFromHandle(platform::TFile& file) = 0;

    void AddTag(const QString& text);
    void SetName(const QString& name) { Name = name; }
    // The status line's facts: the size in dots (unit 0), inches (1) or
    // centimetres (2) at `dpi`; bitmap items add their colour facts.
    virtual QString GetInfoText(int unit, int dpi) const;
    std::int32_t GetKind() const { return Kind; }

    std::unique_ptr<LibraryTag> Tag;  // none until keywords are read
    std::int32_t Mark = 0;
    std::int32_t Width = 0, Height = 0;
    QString Name;  // the item's file path; not stored in the file
    std::int32_t Kind = 0;
    std::unique_ptr<TSelvanBitmap> TagImage;  // 130 x 130, 24 bits

protected:
    explicit FileInfo(std::int32_t kind);
    // The part of the record every kind shares: mark, size, keywords, tag picture.
    bool ReadCommon(platform::TFile& file);
};

class BitmapInfo final : public FileInfo {
public:
    BitmapInfo() : FileInfo(kBitmapItem) {}
    bool LoadFromHandle(platform::TFile& file) override;
    QString GetInfoText(int unit, int dpi) const override;
    std::int32_t BitCount = 0;
    std::int32_t ColorCount = 0;
    std::int32_t Version = 0;
    std::int32_t DPI = 160;  // the stored image's once it has been read
};

class VectorInfo final : public FileInfo {
public:
    VectorInfo() : FileInfo(kVectorItem) {}
    bool LoadFromHandle(platform::TFile& file) override;
    std::int32_t Version = 0;
};

// One whole item; the caller owns it and frees it through this base.
class LibData {
public:
    virtual ~LibData();
    // Reads the item from a file positioned after the kind word.
    virtual bool LoadFromHandle(platform::TFile& file) = 0;
    std::unique_ptr<FileInfo> Info;
    bool RecordRead = false;  // the record was whole
};

class LibraryBitmapData final : public LibData {
public:
    LibraryBitmapData();
    ~LibraryBitmapData() override;
    // The record, then the image container; an image that cannot be read
    // stays empty (check Image->IsCreated()).
    bool LoadFromHandle(platform::TFile& file) override;
    BitmapInfo& Record() { return static_cast<BitmapInfo&>(*Info); }

    SelvanFileHeader Header;
    std::unique_ptr<TPalette> Palette;
    std::unique_ptr<TUnionBitmap> Image;
};

// A vector item. Its objects belong to the vector layer's library work;
// reading one takes its record and tells whether objects follow.
class LibraryVectorData final : public LibData {
public:
    LibraryVectorData();
    bool LoadFromHandle(platform::TFile& file) override;
    bool HasObjects = false;
};

// A 24-bit tag picture as a picture to show.
QImage TagPicture(const TSelvanBitmap& tag);

// The record of an item file alone; null when the file cannot be opened, its
// kind is neither 1 nor 2 or its record is damaged.
std::unique_ptr<FileInfo> ReadItemRecord(const QString& path);
// The same from a file open at its start, left at the item's body.
std::unique_ptr<FileInfo> ReadItemRecordFrom(platform::TFile& file, const QString& path);
// The whole item; null on the same conditions.
std::unique_ptr<LibData> ReadItemFile(const QString& path);

} // namespace LibraryData
