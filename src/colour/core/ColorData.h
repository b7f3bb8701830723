#pragma once
// One colour of the system: red, green and blue with where the colour comes
// from (plain, a colour-table colour, a user or colour-book colour), its protect
// bit, two optional texts and an open list of tagged extra data. The record has
// three file layouts and an item block in the private clipboard format.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform { class TFile; }

// Information word bits.
constexpr std::uint16_t COLOR_KIND_MASK = 0x000F;
constexpr std::uint16_t COLOR_HAS_NAME = 0x1000;
constexpr std::uint16_t COLOR_HAS_FILE = 0x2000;
constexpr std::uint16_t COLOR_USER = 0x4000;
constexpr std::uint16_t COLOR_PROTECT = 0x8000;

// Colour kinds (low four bits of the information word).
enum TColorKind : std::uint16_t {
    ckNormal = 0,          // plain when Page is 0, else a printer colour-guide colour
    ckPantone1000 = 1,
    ckPantoneTextile = 2,
    ckStandard = 3,
    ckTextile = 4,
    ckPantone = 5,
    ckColorBook = 6,
};

// Tag ids in use; 101 is the colour-book name of a kind-6 colour.
constexpr std::uint16_t TAG_COLOR_BOOK_NAME = 101;

struct TAdditionalColorDataTag {
    std::uint16_t Id = 0;
    std::uint16_t Type = 0;     // element type 1..6
    std::uint32_t Count = 0;    // number of elements
    std::vector<std::uint8_t> Data;  // Count * element size bytes
};

// The ordered tag list of a colour. Copies are deep.
// A colour's tags, one per id: a tag added or read with the id of one the
// list holds replaces it in its place, so a list written and read again is
// the list it was.
class TAdditionalColorData {
public:
    // Adds a copy of count elements of the type's size; false (nothing added)
    // for an unknown type.
    bool AddTag(std::uint16_t id, std::uint16_t type, std::uint32_t count, const void* data);
    void DeleteTag(std::uint16_t id);
    // The bytes of the first tag with that id as zero-ended text; null when
    // absent or when its bytes hold no terminating zero.
    const std::uint8_t* GetTagText(std::uint16_t id) const;
    const TAdditionalColorDataTag* FindTag(std::uint16_t id) const;
    // Type of the first tag with that id, 0 when absent.
    std::uint16_t GetTagType(std::uint16_t id) const;
    // Element size of a type, -1 for an unknown type.
    static int GetTypeSize(std::uint16_t type);
    void Clear();
    // Adds copies of all tags of source (the caller clears first).
    void Assign(const TAdditionalColorData& source);
    // Every tag of this list has, in other, the tag of the same id with the same bytes.
    bool IsEqual(const TAdditionalColorData& other) const;

    int Count() const { return int(tags_.size()); }
    bool Empty() const { return tags_.empty(); }
    const TAdditionalColorDataTag& Tag(int i) const { return tags_[std::size_t(i)]; }

    // Tag part of the clipboard block: count, then id, type, count and bytes per tag.
    std::uint32_t GetDataSize() const;
    std::uint32_t WriteToBuffer(std::uint8_t* buffer) const;
    // Adds the tags of a tag part of at most `size` bytes; answers the bytes
    // used, or 0 (nothing appended) when the part is short, damaged or holds an
    // unknown type.
    std::size_t ReadFromBuffer(const std::uint8_t* buffer, std::size_t size);

    // Tag block of the file layouts (marker 0xFF, count, tags). The reader moves
    // back one byte when no block starts here; false on a short read or an
    // unknown type (nothing appended then).
    bool SaveToHandle(platform::TFile& file) const;
    bool LoadFromHandle(platform::TFile& file);

private:
    void Merge(std::vector<TAdditionalColorDataTag>&& added);

    std::vector<TAdditionalColorDataTag> tags_;
};

class TColorData {
public:
    TColorData();
    ~TColorData();
    TColorData(const TColorData& other);
    TColorData& operator=(const TColorData& other);
    TColorData(TColorData&& other) noexcept = default;
    TColorData& operator=(TColorData&& other) noexcept = default;

    // Information word without its protect bit; SetInfor keeps the protect bit.
    std::uint16_t GetInfor() const { return std::uint16_t(Infor & 0x7FFF); }
    void SetInfor(std::uint16_t v) { Infor = std::uint16_t((Infor & COLOR_PROTECT) | (v & 0x7FFF)); }
    std::uint16_t GetInforWord() const { return Infor; }
    // The old word of user colour libraries and the clipboard colour list.
    void SetOldInfor(std::uint16_t v);
    std::uint16_t GetKind() const { return std::uint16_t(Infor & COLOR_KIND_MASK); }

    int GetProtect() const { return (Infor & COLOR_PROTECT) ? 1 : 0; }
    void SetProtect(bool on);

    std::uint16_t GetPage() const { return Page; }
    std::uint8_t GetNumber() const { return Number; }
    std::uint8_t GetRed() const { return Red; }
    std::uint8_t GetGreen() const { return Green; }
    std::uint8_t GetBlue() const { return Blue; }

    // COLORREF: red in the low byte.
    std::uint32_t GetColor() const { return std::uint32_t(Red) | (std::uint32_t(Green) << 8) | (std::uint32_t(Blue) << 16); }
    // RGBQUAD value: blue in the low byte, then green, red, the reserved byte.
    std::uint32_t GetRGBQuad() const;
    // Stores the four colour bytes only.
    void SetRGBQuad(std::uint32_t quad);

    // Texts; null when the colour has none. The setters do not touch Infor.
    const QString* GetFileName() const { return FileName ? &*FileName : nullptr; }
    const QString* GetColorName() const { return ColorName ? &*ColorName : nullptr; }
    // length in UTF-16 units with the terminating zero; the text ends at its first zero.
    void SetFileName(int length, const char16_t* text);
    void SetColorName(int length, const char16_t* text);
    void SetFileName(const QString& text) { FileName = text; }
    void SetColorName(const QString& text) { ColorName = text; }
    void FreeTexts();

    TAdditionalColorData& GetAdditional() { return Additional; }
    const TAdditionalColorData& GetAdditional() const { return Additional; }

    // Setters: clear texts and tags, keep the protect bit.
    void SetNormal(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetPrinterColor(std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetPantone1000(std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetPantoneTextile(std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetTSvStandardColor(std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetTSvTextileColor(std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void SetPantoneColor(std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // A text that is given (even empty) is kept; value, text3 and text4 are not kept.
    void SetUserColor(std::uint16_t value, std::uint16_t page, std::uint8_t number,
                      std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                      const std::optional<QString>& fileName, const std::optional<QString>& colorName,
                      const std::optional<QString>& text3 = std::nullopt,
                      const std::optional<QString>& text4 = std::nullopt);
    // Deep copy of record, then user flag 0x4000 / kind 6 added.
    void SetUserColor(const TColorData& record);
    void SetPantoneColor2(const TColorData& record);
    // From an 8-byte record of the oldest design files.
    void SetOldRecord(const std::uint8_t* record);

    void Assign(const TColorData& source);
    bool IsEqual(const TColorData& other) const;

    // File records in layout 0, 1 or 2 (2 and above read and write layout 2;
    // 0 and 1 write layout 1). False on a short read or write; a failed read
    // leaves the colour's fields undefined but valid.
    bool LoadFromHandle(platform::TFile& file, int layout);
    bool SaveToHandle(platform::TFile& file, int layout) const;
    bool SkipInHandle(platform::TFile& file, int layout, int count);

    // Clipboard item block.
    std::uint32_t GetDataSize() const;
    std::uint32_t WriteToBuffer(std::uint8_t* buffer) const;
    // Reads an item block of at most `size` bytes; answers the bytes used, or 0
    // (the colour unchanged) when the block is short or damaged.
    std::size_t ReadFromBuffer(const std::uint8_t* buffer, std::size_t size);

    // Kinds 1 and 2 of older files become kinds 3 and 4 with their new pages.
    void ConvertOldKind();

    // Fields, in record order.
    std::uint8_t ValueKind = 0;
    std::uint16_t Infor = 0;
    std::uint16_t Page = 0;
    std::uint8_t Number = 0;
    std::uint8_t Reserved = 0;
    std::uint16_t Reserved1 = 0;
    std::uint16_t Reserved2 = 0;
    std::uint16_t Reserved3 = 0;
    std::uint8_t Blue = 0;
    std::uint8_t Green = 0;
    std::uint8_t Red = 0;
    std::uint8_t ColorReserved = 0;
    double Values[4] = {999.0, 999.0, 999.0, 999.0};
    std::optional<QString> FileName;
    std::optional<QString> ColorName;
    TAdditionalColorData Additional;

private:
    void SetKindColor(std::uint16_t kind, std::uint16_t page, std::uint8_t number,
                      std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    bool LoadLayout0(platform::TFile& file);
    bool LoadLayout1(platform::TFile& file);
    bool LoadLayout2(platform::TFile& file);
    bool SaveLayout1(platform::TFile& file) const;
    bool SaveLayout2(platform::TFile& file) const;
};

// The old 8-bit colour kinds of design files: the page numbers of the first
// kind-1 table, in order; page i becomes i + 20.
extern const std::uint16_t OldPantonePageTable[148];
