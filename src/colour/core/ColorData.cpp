/*
 * Holds a colour record with its optional texts and tag list, and moves it between memory, three
 * file layouts and a clipboard block. Loading clears the texts and tags, reads one layout and then
 * converts old kinds and pages; saving writes layout 1 or 2. The flags in Infor tell the layout 2
 * reader which texts follow, so flags and texts have to agree. Tags reach their list through
 * Merge, which keeps ids unique. The readers check sizes against the bytes left before they
 * allocate or copy.
 */
#include "colour/core/ColorData.h"

#include "foundation/core/CallTrace.h"
#include "platform/File.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

// Old page numbers in the order of their new ones: ConvertOldKind turns a match at index i into
// page i + 20, so 11 becomes 20 and 1020 becomes 167. Moving an entry changes the page that old
// files load with.
const std::uint16_t OldPantonePageTable[148] = {
    11, 12, 13, 20, 30, 40, 50, 55, 60, 70, 75, 80, 90, 95, 100, 105, 110, 115, 120, 130,
    135, 137, 140, 150, 155, 160, 170, 180, 190, 200, 210, 220, 225, 230, 240, 250, 252, 253, 257, 260,
    265, 270, 275, 276, 277, 278, 280, 290, 300, 305, 310, 315, 320, 330, 335, 340, 350, 352, 355, 358,
    360, 370, 375, 380, 390, 400, 410, 420, 430, 440, 450, 455, 460, 470, 480, 490, 500, 510, 520, 521,
    522, 523, 524, 530, 535, 540, 550, 555, 560, 565, 570, 580, 590, 600, 605, 610, 620, 625, 630, 635,
    640, 645, 650, 660, 665, 670, 673, 677, 680, 685, 690, 695, 700, 710, 713, 717, 720, 725, 730, 740,
    750, 760, 770, 780, 790, 800, 810, 820, 830, 840, 850, 860, 870, 880, 890, 900, 910, 920, 930, 940,
    950, 960, 970, 980, 990, 1000, 1010, 1020,
};

namespace {

// Bytes left between the current position and the end of the file.
std::int64_t Remaining(platform::TFile& file) {
    // A size or position that cannot be told counts as nothing left, which makes the callers
    // refuse the read.
    const std::int64_t size = file.Size();
    const std::int64_t pos = file.Position();
    return size < 0 || pos < 0 ? 0 : std::max<std::int64_t>(0, size - pos);
}

// The count comes from the file, so it is held against the bytes left before the buffer grows; a
// damaged count then fails instead of asking for a huge allocation. Zero bytes succeed without
// touching the file.
bool ReadCounted(platform::TFile& file, std::int64_t bytes, QByteArray& out) {
    if (bytes < 0 || bytes > Remaining(file))
        return false;
    out.resize(qsizetype(bytes));
    return bytes == 0 || file.Read(out.data(), std::size_t(bytes));
}

// A counted 8-bit text of layout 1: 16-bit byte count, bytes, no terminator.
bool ReadLegacyText(platform::TFile& file, QByteArray& bytes) {
    std::uint16_t n = 0;
    return file.ReadU16(n) && ReadCounted(file, n, bytes);
}

// The count field has 16 bits, so a longer text is cut to 65,535 bytes; count and bytes written
// then still match for ReadLegacyText.
bool WriteLegacyText(platform::TFile& file, const QByteArray& bytes) {
    const auto n = std::uint16_t(std::min<qsizetype>(bytes.size(), 0xFFFF));
    return file.WriteU16(n) && (n == 0 || file.Write(bytes.constData(), n));
}

// Stops at the first zero or at the given length, whichever comes first, so the units need no
// terminator.
QString TextUpToZero(const char16_t* text, qsizetype length) {
    qsizetype n = 0;
    while (n < length && text[n] != 0)
        ++n;
    return QString(reinterpret_cast<const QChar*>(text), n);
}

void Put8(std::vector<std::uint8_t>& out, std::uint8_t v) { out.push_back(v); }
// The low byte goes first, and Put32 builds on this, so the stored order does not depend on the
// machine.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, std::uint16_t(v));
    Put16(out, std::uint16_t(v >> 16));
}

// Cursor over a bounded buffer; every read checks the bytes left.
class TReader {
public:
    // A null buffer counts as empty whatever size is given, so the reads fail instead of following
    // the pointer.
    TReader(const std::uint8_t* p, std::size_t size) : p_(p), size_(p ? size : 0) {}
    // The position never passes the size, so this subtraction cannot wrap; adding n to the
    // position instead could.
    bool Has(std::size_t n) const { return size_ - pos_ >= n; }
    bool U8(std::uint8_t& v) { if (!Has(1)) return false; v = p_[pos_++]; return true; }
    bool U16(std::uint16_t& v) { if (!Has(2)) return false; v = platform::GetLE16(p_ + pos_); pos_ += 2; return true; }
    bool U32(std::uint32_t& v) { if (!Has(4)) return false; v = platform::GetLE32(p_ + pos_); pos_ += 4; return true; }
    // Hands out a pointer into the caller's buffer, not a copy, so it is good only as long as that
    // buffer. A refused request leaves the position where it was.
    const std::uint8_t* Take(std::size_t n) { if (!Has(n)) return nullptr; const auto* r = p_ + pos_; pos_ += n; return r; }
    std::size_t Position() const { return pos_; }
    std::size_t Left() const { return size_ - pos_; }

private:
    const std::uint8_t* p_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Renumbers tag ids found in files, for example 20 to 100 and 40 to 200; other ids pass unchanged.
// LoadFromHandle applies it, while ReadFromBuffer takes the ids of a memory block as they stand.
std::uint16_t MapOldTagId(std::uint16_t id) {
    switch (id) {
    case 20: return 100;
    case 21: return 101;
    case 22: return 102;
    case 23: return 103;
    case 40: return 200;
    case 50: return 65535;
    default: return id;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TAdditionalColorData

int TAdditionalColorData::GetTypeSize(std::uint16_t type) {
    // Bytes per element. The -1 doubles as the test for an unknown type, whose data length cannot
    // be worked out; callers must check it before multiplying.
    switch (type) {
    case 1: case 2: return 1;
    case 3: case 6: return 2;
    case 4: case 5: return 4;
    default: return -1;
    }
}

// Count is in elements, not bytes: type 4 with count 1 copies 4 bytes from data. An existing tag
// with this id is replaced, and an unknown type changes nothing and answers false.
bool TAdditionalColorData::AddTag(std::uint16_t id, std::uint16_t type, std::uint32_t count, const void* data) {
    const int size = GetTypeSize(type);
    if (size < 0)
        return false;
    TAdditionalColorDataTag tag;
    tag.Id = id;
    tag.Type = type;
    tag.Count = count;
    const std::size_t bytes = std::size_t(count) * std::size_t(size);
    // The resize fills with zeros, so a null data pointer gives a zeroed tag of the full length.
    tag.Data.resize(bytes);
    if (bytes && data)
        std::memcpy(tag.Data.data(), data, bytes);
    std::vector<TAdditionalColorDataTag> one;
    one.push_back(std::move(tag));
    Merge(std::move(one));
    return true;
}

// Puts the added tags into the list: a known id is replaced in its place, a new one goes to the
// end. Where the added tags repeat an id, the last one wins. This keeps ids unique, which FindTag
// and DeleteTag rely on when they stop at the first match.
void TAdditionalColorData::Merge(std::vector<TAdditionalColorDataTag>&& added) {
    // Ids are 16 bits: a list never holds more than 65,536 tags, and a long
    // run of them is merged through an index rather than a search per tag.
    std::unordered_map<std::uint16_t, std::size_t> at;
    // Up to 32 tags in total a plain search does; above that the index saves searching the whole
    // list for each added tag.
    const bool indexed = tags_.size() + added.size() > 32;
    if (indexed)
        for (std::size_t i = 0; i < tags_.size(); ++i) at.emplace(tags_[i].Id, i);
    for (TAdditionalColorDataTag& tag : added) {
        std::size_t found = tags_.size();
        if (indexed) {
            if (const auto it = at.find(tag.Id); it != at.end()) found = it->second;
        } else {
            for (std::size_t i = 0; i < tags_.size(); ++i)
                if (tags_[i].Id == tag.Id) found = i;
        }
        if (found < tags_.size()) {
            tags_[found] = std::move(tag);
        } else {
            // The index entry is made before the push, while the size is still the position the
            // tag will get and the tag has not been moved from. A later duplicate in the same run
            // then finds it.
            if (indexed) at.emplace(tag.Id, tags_.size());
            tags_.push_back(std::move(tag));
        }
    }
}

void TAdditionalColorData::DeleteTag(std::uint16_t id) {
    auto it = std::find_if(tags_.begin(), tags_.end(), [id](const auto& t) { return t.Id == id; });
    if (it != tags_.end())
        tags_.erase(it);
}

// The pointer leads into the list itself, so adding, deleting or clearing tags can leave it
// dangling.
const TAdditionalColorDataTag* TAdditionalColorData::FindTag(std::uint16_t id) const {
    for (const auto& t : tags_)
        if (t.Id == id)
            return &t;
    return nullptr;
}

const std::uint8_t* TAdditionalColorData::GetTagText(std::uint16_t id) const {
    const auto* tag = FindTag(id);
    // Read as a C string: bytes a file gave without their terminating zero
    // would be read past, so they are no text.
    if (!tag || std::find(tag->Data.begin(), tag->Data.end(), std::uint8_t(0)) == tag->Data.end())
        return nullptr;
    return tag->Data.data();
}

// 0 means the tag is absent; GetTypeSize knows no type 0, so AddTag cannot have stored one.
std::uint16_t TAdditionalColorData::GetTagType(std::uint16_t id) const {
    const auto* tag = FindTag(id);
    return tag ? tag->Type : 0;
}

void TAdditionalColorData::Clear() { tags_.clear(); }

// Merges rather than replaces: tags here that the source lacks stay. A caller wanting an exact
// copy clears the list first, as TColorData::Assign does.
void TAdditionalColorData::Assign(const TAdditionalColorData& source) {
    auto copy = source.tags_;
    Merge(std::move(copy));
}

bool TAdditionalColorData::IsEqual(const TAdditionalColorData& other) const {
    for (const auto& t : tags_) {
        const auto* o = other.FindTag(t.Id);
        if (!o || o->Data != t.Data)
            return false;
    }
    return true;
}

// Must match WriteToBuffer byte for byte, since callers size the buffer by it: 4 for the count,
// then 8 for each tag head plus its data. One tag with 3 bytes of data gives 4 + 8 + 3 = 15.
std::uint32_t TAdditionalColorData::GetDataSize() const {
    std::uint32_t size = 4;
    for (const auto& t : tags_)
        size += 8 + std::uint32_t(t.Data.size());
    return size;
}

// Does no bounds check: the buffer must hold GetDataSize() bytes. Answers the number of bytes
// written.
std::uint32_t TAdditionalColorData::WriteToBuffer(std::uint8_t* buffer) const {
    std::uint8_t* p = buffer;
    platform::PutLE32(p, std::uint32_t(tags_.size()));
    p += 4;
    for (const auto& t : tags_) {
        platform::PutLE16(p, t.Id);
        platform::PutLE16(p + 2, t.Type);
        platform::PutLE32(p + 4, t.Count);
        p += 8;
        if (!t.Data.empty())
            std::memcpy(p, t.Data.data(), t.Data.size());
        p += t.Data.size();
    }
    return std::uint32_t(p - buffer);
}

// Answers the bytes used, or 0 for a damaged block. Tags are gathered aside and merged after the
// last one has been read, so a failure leaves the list as it was. Even an empty block uses 4
// bytes, so 0 is free to mean failure.
std::size_t TAdditionalColorData::ReadFromBuffer(const std::uint8_t* buffer, std::size_t size) {
    TReader in(buffer, size);
    std::uint32_t count = 0;
    if (!in.U32(count))
        return 0;
    std::vector<TAdditionalColorDataTag> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        TAdditionalColorDataTag tag;
        if (!in.U16(tag.Id) || !in.U16(tag.Type) || !in.U32(tag.Count))
            return 0;
        const int elem = GetTypeSize(tag.Type);
        if (elem < 0)
            return 0;
        // The product is taken in 64 bits: a count near the 32-bit limit times 4 would otherwise
        // wrap to a small number and pass the check below.
        const std::uint64_t bytes = std::uint64_t(tag.Count) * std::uint64_t(elem);
        if (bytes > in.Left())
            return 0;
        const std::uint8_t* data = in.Take(std::size_t(bytes));
        tag.Data.assign(data, data + bytes);
        read.push_back(std::move(tag));
    }
    Merge(std::move(read));
    return in.Position();
}

bool TAdditionalColorData::SaveToHandle(platform::TFile& file) const {
    // An empty list writes nothing at all, not even the marker; LoadFromHandle recognises the
    // missing block by the byte it finds instead.
    if (tags_.empty())
        return true;
    std::vector<std::uint8_t> out;
    Put8(out, 0xFF);
    Put32(out, std::uint32_t(tags_.size()));
    for (const auto& t : tags_) {
        Put16(out, t.Id);
        Put16(out, t.Type);
        Put32(out, t.Count);
        out.insert(out.end(), t.Data.begin(), t.Data.end());
    }
    return file.Write(out.data(), out.size());
}

// Reads the optional tag block after a colour record. The list changes only once the whole block
// has been read, though the file position has moved on by then even if the read fails.
bool TAdditionalColorData::LoadFromHandle(platform::TFile& file) {
    std::uint8_t marker = 0;
    // The end of the file where a block may start simply means no block.
    if (file.ReadSome(&marker, 1) != 1)
        return true;
    // 0x32 is accepted as a second marker for the same block form.
    if (marker == 0x32)
        marker = 0xFF;
    // Another byte belongs to what follows, so it is given back and the colour simply has no tags.
    // A following layout 2 record starts with the byte 1 and so is not taken for a marker.
    if (marker != 0xFF)
        return file.Seek(-1, platform::TSeekOrigin::Current);
    std::uint32_t count = 0;
    if (!file.ReadU32(count))
        return false;
    // Each tag takes at least its 8-byte head.
    if (std::int64_t(count) * 8 > Remaining(file))
        return false;
    std::vector<TAdditionalColorDataTag> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint16_t id = 0, type = 0;
        std::uint32_t n = 0;
        if (!file.ReadU16(id) || !file.ReadU16(type) || !file.ReadU32(n))
            return false;
        id = MapOldTagId(std::uint16_t(id & 0xFF));
        type = std::uint16_t(type & 0xFF);
        if (type == 50)
            type = 65535;
        const int elem = GetTypeSize(type);
        if (elem < 0)
            return false;
        QByteArray bytes;
        if (!ReadCounted(file, std::int64_t(n) * elem, bytes))
            return false;
        TAdditionalColorDataTag tag;
        tag.Id = id;
        tag.Type = type;
        tag.Count = n;
        tag.Data.assign(bytes.begin(), bytes.end());
        read.push_back(std::move(tag));
    }
    Merge(std::move(read));
    return true;
}

// ---------------------------------------------------------------------------
// TColorData

TColorData::TColorData() = default;
TColorData::~TColorData() = default;

// Goes through Assign, so a copy also gets the text flags that match the texts it carries.
TColorData::TColorData(const TColorData& other) { Assign(other); }

TColorData& TColorData::operator=(const TColorData& other) {
    if (this != &other)
        Assign(other);
    return *this;
}

// Splits an old one-byte style value: below 16 it is a bare kind, from 16 a user colour, from 128
// a protected user colour. So 0x12 becomes kind 2 with COLOR_USER, and 0x86 kind 6 with COLOR_USER
// and COLOR_PROTECT.
void TColorData::SetOldInfor(std::uint16_t v) {
    if (v < 16)
        Infor = v;
    else if (v < 128)
        Infor = std::uint16_t((v & 0x0F) | COLOR_USER);
    else
        Infor = std::uint16_t((v & 0x0F) | COLOR_USER | COLOR_PROTECT);
}

void TColorData::SetProtect(bool on) {
    if (on)
        Infor = std::uint16_t(Infor | COLOR_PROTECT);
    else
        Infor = std::uint16_t(Infor & ~COLOR_PROTECT);
}

// Blue is in the low byte, and ColorReserved fills the high byte, so the result can be above
// 0xFFFFFF. SetRGBQuad is the exact reverse.
std::uint32_t TColorData::GetRGBQuad() const {
    return std::uint32_t(Blue) | (std::uint32_t(Green) << 8) | (std::uint32_t(Red) << 16) |
           (std::uint32_t(ColorReserved) << 24);
}

void TColorData::SetRGBQuad(std::uint32_t quad) {
    Blue = std::uint8_t(quad);
    Green = std::uint8_t(quad >> 8);
    Red = std::uint8_t(quad >> 16);
    ColorReserved = std::uint8_t(quad >> 24);
}

// A null text stores an empty name, not an absent one. The flag in Infor is left alone, and layout
// 2 saves the name only when that flag is set.
void TColorData::SetFileName(int length, const char16_t* text) {
    FileName = text ? TextUpToZero(text, length) : QString();
}

void TColorData::SetColorName(int length, const char16_t* text) {
    ColorName = text ? TextUpToZero(text, length) : QString();
}

// Makes both texts absent, which differs from empty: WriteToBuffer leaves out an absent text but
// writes an empty one. The flags in Infor stay as they are.
void TColorData::FreeTexts() {
    FileName.reset();
    ColorName.reset();
}

// Common ground of the setters below: drops texts, tags and reserved fields so nothing of the
// previous colour survives in them, then fills in the new one. Texts must be set after this call,
// not before.
void TColorData::SetKindColor(std::uint16_t kind, std::uint16_t page, std::uint8_t number,
                              std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    FreeTexts();
    Additional.Clear();
    ValueKind = 0;
    Reserved = 0;
    Reserved1 = Reserved2 = Reserved3 = 0;
    ColorReserved = 0;
    SetInfor(kind);
    Page = page;
    Number = number;
    Red = red;
    Green = green;
    Blue = blue;
    // Values repeats the three channels as numbers, so it has to be set along with the bytes.
    Values[0] = red;
    Values[1] = green;
    Values[2] = blue;
    Values[3] = 999.0;
}

void TColorData::SetNormal(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    SetKindColor(ckNormal, 0, 0, red, green, blue);
}
// Has the same kind as SetNormal; the page and number are what tell the two apart.
void TColorData::SetPrinterColor(std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    SetKindColor(ckNormal, page, number, red, green, blue);
}
void TColorData::SetPantone1000(std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    SetKindColor(ckPantone1000, page, number, red, green, blue);
}
void TColorData::SetPantoneTextile(std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    SetKindColor(ckPantoneTextile, page, number, red, green, blue);
}
void TColorData::SetTSvStandardColor(std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    SetKindColor(ckStandard, page, number, red, green, blue);
}
void TColorData::SetTSvTextileColor(std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    SetKindColor(ckTextile, page, number, red, green, blue);
}
void TColorData::SetPantoneColor(std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    SetKindColor(ckPantone, page, number, red, green, blue);
}

// The flags follow from which texts are given: an empty string still counts as given, while an
// absent one sets no flag. The unnamed parameters are ignored.
void TColorData::SetUserColor(std::uint16_t, std::uint16_t page, std::uint8_t number,
                              std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                              const std::optional<QString>& fileName, const std::optional<QString>& colorName,
                              const std::optional<QString>&, const std::optional<QString>&) {
    std::uint16_t infor = COLOR_USER;
    if (fileName)
        infor |= COLOR_HAS_FILE;
    if (colorName)
        infor |= COLOR_HAS_NAME;
    // This call frees the texts, which is why they are stored after it.
    SetKindColor(infor, page, number, red, green, blue);
    FileName = fileName;
    ColorName = colorName;
}

void TColorData::SetUserColor(const TColorData& record) {
    Assign(record);
    Infor = std::uint16_t(Infor | COLOR_USER);
}

void TColorData::SetPantoneColor2(const TColorData& record) {
    Assign(record);
    // A colour-book colour: kind 6 (adding to another kind would make a kind that does not exist).
    Infor = std::uint16_t((Infor & ~COLOR_KIND_MASK) | ckColorBook);
}

// Takes a packed record of at least 7 bytes: kind, red, green, blue, a 16-bit page and the number.
// A kind of 3 or more falls back to kind 0 with page and number 0, and its colour is kept.
void TColorData::SetOldRecord(const std::uint8_t* record) {
    const std::uint8_t kind = record[0];
    const bool known = kind < 3;
    // Spreads 6-bit channels over 8 bits by repeating the top bits at the bottom, so the ends of
    // the range are met: 63 gives 252 | 3 = 255, 32 gives 128 | 2 = 130, and 0 stays 0.
    auto widen = [](std::uint8_t v) { return std::uint8_t((v << 2) | (v >> 4)); };
    Infor = 0;   // an old record carries no protect bit
    SetKindColor(known ? kind : 0, known ? platform::GetLE16(record + 4) : 0, known ? record[6] : 0,
                 widen(record[1]), widen(record[2]), widen(record[3]));
    if (known)
        ConvertOldKind();
}

// Brings the two old Pantone kinds to their present kind and page numbering; other kinds pass
// untouched. SetOldRecord and LoadFromHandle call it once the kind and page are in place.
void TColorData::ConvertOldKind() {
    switch (GetKind()) {
    case ckPantone1000:
        Infor = std::uint16_t(Infor + 2);
        // The loop must stop at the first match, because Page has changed by then and the new
        // number could match a later entry. A page missing from the table keeps its number.
        for (int i = 0; i < 148; ++i) {
            if (Page == OldPantonePageTable[i]) {
                Page = std::uint16_t(i + 20);
                break;
            }
        }
        break;
    case ckPantoneTextile:
        Infor = std::uint16_t(Infor + 2);
        // Textile pages are shifted instead of looked up, so page 5 becomes 1005.
        Page = std::uint16_t(Page + 1000);
        break;
    default:
        break;
    }
}

// Copies the whole record. A source that is this very object has to return before the clearing
// below, which would wipe the texts and tags about to be copied.
void TColorData::Assign(const TColorData& source) {
    if (&source == this)
        return;
    FreeTexts();
    // Needed because the tag list's Assign merges; without it tags of the old colour would stay
    // among the new ones.
    Additional.Clear();
    ValueKind = source.ValueKind;
    Infor = source.Infor;
    Page = source.Page;
    Number = source.Number;
    Reserved = source.Reserved;
    Reserved1 = source.Reserved1;
    Reserved2 = source.Reserved2;
    Reserved3 = source.Reserved3;
    Blue = source.Blue;
    Green = source.Green;
    Red = source.Red;
    ColorReserved = source.ColorReserved;
    std::copy(std::begin(source.Values), std::end(source.Values), std::begin(Values));
    // A text that is present raises its flag even if the source had not set it, so that a later
    // layout 2 save writes the text.
    if (source.ColorName) {
        ColorName = source.ColorName;
        Infor = std::uint16_t(Infor | COLOR_HAS_NAME);
    }
    if (source.FileName) {
        FileName = source.FileName;
        Infor = std::uint16_t(Infor | COLOR_HAS_FILE);
    }
    Additional.Assign(source.Additional);
}

bool TColorData::IsEqual(const TColorData& other) const {
    // Red, green and blue always take part: two colours that look different are
    // never the same colour, whatever their values say.
    if (Infor != other.Infor || Page != other.Page || Number != other.Number || Red != other.Red ||
        Green != other.Green || Blue != other.Blue)
        return false;
    // Infor is already known to be equal, so the flag holds for both colours. A flagged but absent
    // text compares like an empty one, and texts without the flag take no part.
    if ((Infor & COLOR_HAS_NAME) && ColorName.value_or(QString()) != other.ColorName.value_or(QString()))
        return false;
    if ((Infor & COLOR_HAS_FILE) && FileName.value_or(QString()) != other.FileName.value_or(QString()))
        return false;
    return Additional.IsEqual(other.Additional);
}

// ---------------------------------------------------------------------------
// File records

bool TColorData::LoadFromHandle(platform::TFile& file, int layout) {
    // Cleared first, because the layout readers set a text or tag only where the record has one,
    // and the tag reader merges.
    FreeTexts();
    Additional.Clear();
    bool ok;
    if (layout <= 0)
        ok = LoadLayout0(file);
    else if (layout == 1)
        ok = LoadLayout1(file);
    else
        ok = LoadLayout2(file);
    ConvertOldKind();
    return ok;
}

// A fixed 10-byte record without texts or tags; the byte at offset 5 is passed over.
bool TColorData::LoadLayout0(platform::TFile& file) {
    std::uint8_t b[10];
    if (!file.Read(b, sizeof b))
        return false;
    Infor = platform::GetLE16(b);
    Page = platform::GetLE16(b + 2);
    Number = b[4];
    Blue = b[6];
    Green = b[7];
    Red = b[8];
    ColorReserved = b[9];
    return true;
}

// Reads a 9-byte head whose first word holds the kind in its low four bits, 0x10 for a user colour
// with two texts, and 0x80 for protection. Variable parts follow in a fixed order: file name,
// colour name, then book name and tags for a colour-book kind.
bool TColorData::LoadLayout1(platform::TFile& file) {
    std::uint8_t b[9];
    if (!file.Read(b, sizeof b))
        return false;
    const std::uint16_t w = platform::GetLE16(b);
    Page = platform::GetLE16(b + 2);
    Number = b[4];
    Blue = b[5];
    Green = b[6];
    Red = b[7];
    ColorReserved = b[8];
    const std::uint16_t kind = std::uint16_t(w & 0x0F);

    bool hasFile = false, hasName = false;
    if (w & 0x10) {
        QByteArray fileBytes, nameBytes;
        // The file name comes before the colour name here, the reverse of layout 2. Both counts
        // are read even when empty, or the next part would start at the wrong place.
        if (!ReadLegacyText(file, fileBytes) || !ReadLegacyText(file, nameBytes))
            return false;
        if (!fileBytes.isEmpty()) {
            FileName = platform::DecodeLegacy(fileBytes);
            hasFile = true;
        }
        if (!nameBytes.isEmpty()) {
            ColorName = platform::DecodeLegacy(nameBytes);
            hasName = true;
        }
    }
    QByteArray bookName;
    if (kind == ckColorBook) {
        // The book name is in the record only when 0x80 is clear; reading it regardless would
        // swallow the start of the tag block.
        if (!(w & 0x80) && !ReadLegacyText(file, bookName))
            return false;
        if (!Additional.LoadFromHandle(file))
            return false;
    }

    if (w & 0x10)
        Infor = std::uint16_t(kind | COLOR_USER | ((w & 0x80) ? COLOR_PROTECT : 0));
    else if (w & 0x80)
        Infor = std::uint16_t(kind | COLOR_PROTECT);
    else
        Infor = w;
    // Set from the texts really found, since an empty text in the file leaves its name absent.
    if (hasName)
        Infor = std::uint16_t(Infor | COLOR_HAS_NAME);
    if (hasFile)
        Infor = std::uint16_t(Infor | COLOR_HAS_FILE);

    // The plain book name becomes a tag only when the record brought no tags of its own. The added
    // zero is counted in the size, since GetTagText gives no text without a terminator.
    if (!bookName.isEmpty() && Additional.Empty()) {
        QByteArray text = bookName;
        text.append('\0');
        Additional.AddTag(TAG_COLOR_BOOK_NAME, 2, std::uint32_t(text.size()), text.constData());
    }
    return true;
}

// Reads a 53-byte head and then the parts that Infor announces. The first 4 bytes are not looked
// at; the last 32, from offset 21, are the four doubles of Values.
bool TColorData::LoadLayout2(platform::TFile& file) {
    std::uint8_t b[53];
    if (!file.Read(b, sizeof b))
        return false;
    ValueKind = b[4];
    Infor = platform::GetLE16(b + 5);
    Page = platform::GetLE16(b + 7);
    Number = b[9];
    Reserved = b[10];
    Reserved1 = platform::GetLE16(b + 11);
    Reserved2 = platform::GetLE16(b + 13);
    Reserved3 = platform::GetLE16(b + 15);
    Blue = b[17];
    Green = b[18];
    Red = b[19];
    ColorReserved = b[20];
    std::memcpy(Values, b + 21, 32);

    auto readText = [&file](std::optional<QString>& text) {
        std::uint16_t n = 0;
        QByteArray units;
        // The count is in 16-bit units, so it is doubled for bytes: a count of 4 reads 8 bytes,
        // which is "Red" and its zero.
        if (!file.ReadU16(n) || !ReadCounted(file, std::int64_t(n) * 2, units))
            return false;
        text = TextUpToZero(reinterpret_cast<const char16_t*>(units.constData()), n);
        return true;
    };
    // The name comes before the file name, in the order SaveLayout2 writes them. Changing it on
    // one side only would swap the texts.
    if ((Infor & COLOR_HAS_NAME) && !readText(ColorName))
        return false;
    if ((Infor & COLOR_HAS_FILE) && !readText(FileName))
        return false;
    return Additional.LoadFromHandle(file);
}

// Layout 0 can be read but not written: a layout below 2 is saved as layout 1.
bool TColorData::SaveToHandle(platform::TFile& file, int layout) const {
    return layout >= 2 ? SaveLayout2(file) : SaveLayout1(file);
}

bool TColorData::SaveLayout1(platform::TFile& file) const {
    std::uint8_t b[9];
    const std::uint16_t kind = GetKind();
    // The word carries just the kind and 0x10. As 0x80 stays clear, LoadLayout1 will expect a book
    // name for a colour-book kind, and the end of this method writes one.
    const std::uint16_t w = std::uint16_t(kind | ((Infor & COLOR_USER) ? 0x10 : 0));
    platform::PutLE16(b, w);
    platform::PutLE16(b + 2, Page);
    b[4] = Number;
    b[5] = Blue;
    b[6] = Green;
    b[7] = Red;
    b[8] = ColorReserved;
    if (!file.Write(b, sizeof b))
        return false;
    // Goes by COLOR_USER, not by the text flags, because the reader expects both texts whenever
    // 0x10 is set; an absent one is written as a zero count.
    if (Infor & COLOR_USER) {
        if (!WriteLegacyText(file, platform::EncodeLegacy(FileName.value_or(QString()))) ||
            !WriteLegacyText(file, platform::EncodeLegacy(ColorName.value_or(QString()))))
            return false;
    }
    if (kind == ckColorBook) {
        QByteArray text;
        if (const auto* tag = Additional.FindTag(TAG_COLOR_BOOK_NAME)) {
            // Type 6 holds 16-bit units and is encoded to 8-bit text; other types are taken as
            // bytes up to the first zero, or to the end of the data if there is none.
            if (tag->Type == 6) {
                const auto* units = reinterpret_cast<const char16_t*>(tag->Data.data());
                text = platform::EncodeLegacy(TextUpToZero(units, qsizetype(tag->Data.size() / 2)));
            } else {
                const auto* bytes = reinterpret_cast<const char*>(tag->Data.data());
                const auto end = std::find(bytes, bytes + tag->Data.size(), '\0');
                text = QByteArray(bytes, qsizetype(end - bytes));
            }
        }
        // Written even without a book name tag, as a zero count, so that the reader finds the
        // field it expects.
        if (!WriteLegacyText(file, text))
            return false;
    }
    return true;
}

// Mirrors LoadLayout2: the fields must keep this order and width, for the reader fetches them by
// fixed offset. Head and texts are gathered in memory and go out in one write, followed by the tag
// block.
bool TColorData::SaveLayout2(platform::TFile& file) const {
    std::vector<std::uint8_t> out;
    out.reserve(64);
    Put32(out, 1);
    Put8(out, ValueKind);
    Put16(out, Infor);
    Put16(out, Page);
    Put8(out, Number);
    Put8(out, Reserved);
    Put16(out, Reserved1);
    Put16(out, Reserved2);
    Put16(out, Reserved3);
    Put8(out, Blue);
    Put8(out, Green);
    Put8(out, Red);
    Put8(out, ColorReserved);
    const auto* v = reinterpret_cast<const std::uint8_t*>(Values);
    out.insert(out.end(), v, v + 32);
    auto putText = [&out](const std::optional<QString>& text) {
        // Cut to 65,534 units so that the count, which includes the closing zero, still fits 16
        // bits: 65,534 + 1 = 65,535.
        const QString t = text.value_or(QString()).left(0xFFFE);
        Put16(out, std::uint16_t(t.size() + 1));
        for (QChar c : t)
            Put16(out, c.unicode());
        Put16(out, 0);
    };
    // The flag decides, as it does in the reader. A flagged but absent text goes out as a count of
    // 1 and a lone zero, which keeps the record readable.
    if (Infor & COLOR_HAS_NAME)
        putText(ColorName);
    if (Infor & COLOR_HAS_FILE)
        putText(FileName);
    return file.Write(out.data(), out.size()) && Additional.SaveToHandle(file);
}

// Records vary in length, so passing one means reading it. This colour is overwritten on the way
// and ends up holding the last record read; a count of 0 or less leaves it unchanged.
bool TColorData::SkipInHandle(platform::TFile& file, int layout, int count) {
    for (int i = 0; i < count; ++i)
        if (!LoadFromHandle(file, layout))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Clipboard item block

namespace {
// Item ids as stored in the block. There is no 5, and the Reserved field is not carried.
constexpr std::uint16_t ITEM_VALUE_KIND = 1, ITEM_INFOR = 2, ITEM_PAGE = 3, ITEM_NUMBER = 4,
                        ITEM_RESERVED1 = 6, ITEM_RESERVED2 = 7, ITEM_RESERVED3 = 8, ITEM_COLOR = 9,
                        ITEM_FILE_NAME = 10, ITEM_COLOR_NAME = 11, ITEM_TAGS = 12;
}

std::uint32_t TColorData::GetDataSize() const {
    // The fixed part: 4 bytes of item count, eight item heads of 6 bytes (48) and their contents
    // of 1 + 2 + 2 + 1 + 2 + 2 + 2 + 4 = 16 bytes, 68 together. An item added to WriteToBuffer
    // must be added here too.
    std::uint32_t size = 68;
    if (FileName)
        size += 6 + 2 * std::uint32_t(FileName->size() + 1);
    if (ColorName)
        size += 6 + 2 * std::uint32_t(ColorName->size() + 1);
    if (!Additional.Empty())
        size += 6 + Additional.GetDataSize();
    return size;
}

// Writes a counted list of items, each with a 16-bit id, a 32-bit size and its contents. The
// buffer must hold GetDataSize() bytes, as nothing is checked here. Unlike the file layouts,
// presence of a text decides whether it is written, not its flag.
std::uint32_t TColorData::WriteToBuffer(std::uint8_t* buffer) const {
    std::uint8_t* p = buffer;
    // Has to agree with the items written below, because the reader loops exactly this many times.
    std::uint32_t items = 8 + (FileName ? 1 : 0) + (ColorName ? 1 : 0) + (Additional.Empty() ? 0 : 1);
    platform::PutLE32(p, items);
    p += 4;
    auto head = [&p](std::uint16_t id, std::uint32_t size) {
        platform::PutLE16(p, id);
        platform::PutLE32(p + 2, size);
        p += 6;
    };
    head(ITEM_VALUE_KIND, 1); *p++ = ValueKind;
    head(ITEM_INFOR, 2); platform::PutLE16(p, Infor); p += 2;
    head(ITEM_PAGE, 2); platform::PutLE16(p, Page); p += 2;
    head(ITEM_NUMBER, 1); *p++ = Number;
    head(ITEM_RESERVED1, 2); platform::PutLE16(p, Reserved1); p += 2;
    head(ITEM_RESERVED2, 2); platform::PutLE16(p, Reserved2); p += 2;
    head(ITEM_RESERVED3, 2); platform::PutLE16(p, Reserved3); p += 2;
    head(ITEM_COLOR, 4); p[0] = Blue; p[1] = Green; p[2] = Red; p[3] = ColorReserved; p += 4;
    auto text = [&](std::uint16_t id, const QString& t) {
        head(id, 2 * std::uint32_t(t.size() + 1));
        for (QChar c : t) {
            platform::PutLE16(p, c.unicode());
            p += 2;
        }
        platform::PutLE16(p, 0);
        p += 2;
    };
    if (FileName)
        text(ITEM_FILE_NAME, *FileName);
    if (ColorName)
        text(ITEM_COLOR_NAME, *ColorName);
    if (!Additional.Empty()) {
        head(ITEM_TAGS, Additional.GetDataSize());
        p += Additional.WriteToBuffer(p);
    }
    return std::uint32_t(p - buffer);
}

// Answers the bytes used, or 0 for a damaged block. Items may come in any order, and a field
// without an item keeps the value this colour had; tags are merged into those already here.
std::size_t TColorData::ReadFromBuffer(const std::uint8_t* buffer, std::size_t size) {
    LOG_SCOPE("");
    TReader in(buffer, size);
    std::uint32_t items = 0;
    if (!in.U32(items))
        return 0;
    // Read into a copy so a damaged block leaves this colour as it was.
    TColorData c(*this);
    for (std::uint32_t i = 0; i < items; ++i) {
        std::uint16_t id = 0;
        std::uint32_t itemSize = 0;
        // The size is checked before the item is taken, so the pointer below is good for itemSize
        // bytes whatever the id.
        if (!in.U16(id) || !in.U32(itemSize) || itemSize > in.Left())
            return 0;
        const std::uint8_t* d = in.Take(itemSize);
        // Fixed-width items must have their exact size; a longer one is refused as well as a
        // shorter one.
        auto fits = [itemSize](std::uint32_t width) { return itemSize == width; };
        switch (id) {
        case ITEM_VALUE_KIND: if (!fits(1)) return 0; c.ValueKind = d[0]; break;
        case ITEM_INFOR: if (!fits(2)) return 0; c.Infor = platform::GetLE16(d); break;
        case ITEM_PAGE: if (!fits(2)) return 0; c.Page = platform::GetLE16(d); break;
        case ITEM_NUMBER: if (!fits(1)) return 0; c.Number = d[0]; break;
        case ITEM_RESERVED1: if (!fits(2)) return 0; c.Reserved1 = platform::GetLE16(d); break;
        case ITEM_RESERVED2: if (!fits(2)) return 0; c.Reserved2 = platform::GetLE16(d); break;
        case ITEM_RESERVED3: if (!fits(2)) return 0; c.Reserved3 = platform::GetLE16(d); break;
        case ITEM_COLOR:
            if (!fits(4))
                return 0;
            c.Blue = d[0]; c.Green = d[1]; c.Red = d[2]; c.ColorReserved = d[3];
            break;
        case ITEM_FILE_NAME:
        case ITEM_COLOR_NAME: {
            // An odd size cannot be a run of 16-bit units.
            if (itemSize % 2)
                return 0;
            std::vector<char16_t> units(itemSize / 2);
            for (std::size_t k = 0; k < units.size(); ++k)
                units[k] = char16_t(platform::GetLE16(d + 2 * k));
            const QString t = TextUpToZero(units.data(), qsizetype(units.size()));
            (id == ITEM_FILE_NAME ? c.FileName : c.ColorName) = t;
            break;
        }
        case ITEM_TAGS:
            // The tag block must fill its item exactly; bytes left over count as damage.
            if (c.Additional.ReadFromBuffer(d, itemSize) != itemSize)
                return 0;
            break;
        // An unknown id is passed over, its contents already consumed by Take, so a block with
        // additional items still loads.
        default:
            break;
        }
    }
    *this = std::move(c);
    return in.Position();
}
