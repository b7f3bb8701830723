#pragma once
// Style data files (.sty): one garment part as vector objects over a garment
// guide. A 936-byte header (824 bytes in versions 0 and 100, upgraded when
// read), the front view's and the back view's style records (StyleRecord.h)
// and, from version 208, eighteen size values. In versions 500 and up the
// bytes after the header are stored partly inverted. The same header opens
// every style inside a style illustration file.
#include "vector/core/objects/VecData.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace platform { class TFile; }

namespace stylefile {

// The version this program writes; readers take 100 up to it and the
// inverted forms 500 up to it + 300.
constexpr std::int32_t kStyleDataFileVersion = 209;
constexpr int kHeaderSize = 936;
constexpr int kOldHeaderSize = 824;
constexpr int kSizeCount = 18;  // nine upper-body sizes, then nine lower-body ones
// Codes of the whole-file reader and writer.
constexpr std::uint32_t kCannotCreate = 0x40000100;
constexpr std::uint32_t kNotAStyleFile = 0x40000101;
constexpr std::uint32_t kUnreadable = 0x40000104;
constexpr std::uint32_t kWriteFailed = 0x40000105;

bool IsAcceptedVersion(std::int32_t version);

// A set of the numbers 0 to 255: n is bit n mod 8 of byte n div 8.
using TSet256 = std::array<std::uint8_t, 32>;

struct TStyleDataFileHeader {
    std::int32_t Version = 0;
    std::uint8_t Division = 0, GarmentKind = 0, PartKind = 0, TopType = 0, Silhouette = 0, Sleeve = 0, Collar = 0,
                 BottomSilhouette = 0, Belt = 0;
    std::int32_t FrontCount = 0, BackCount = 0;
    TSet256 ReservedSet1{}, ReservedSet2{}, ReservedSet3{};
    std::array<std::int32_t, 80> FrontAnchors{}, BackAnchors{};
    std::uint8_t WithSleeve = 0, WithCollar = 0, WithBelt = 0;
    std::int32_t Year = 0;
    std::uint8_t Seasons = 0;  // bit 0 spring, 1 summer, 2 fall, 3 winter
    std::array<char, 100> Comment{};
    std::array<std::uint8_t, 24> Identification{};
    std::uint8_t ReservedFlag1 = 0, ReservedFlag2 = 0;
    std::array<char, 20> ReservedText1{};
    std::array<char, 14> ReservedText2{};
    std::int32_t ReservedWord = 0;

    std::array<std::uint8_t, kHeaderSize> ToBytes() const;
    static TStyleDataFileHeader FromBytes(const std::uint8_t* bytes);
    bool operator==(const TStyleDataFileHeader&) const = default;
};

// The header of versions 0 and 100 as stored.
struct TStyleDataFileHeader100 {
    std::int32_t Version = 0;
    std::uint8_t Division = 0, GarmentKind = 0;
    std::int8_t PartKind = 0, TopType = 0;
    std::uint8_t Sleeve = 0, Collar = 0;
    std::int8_t BottomSilhouette = 0;
    std::uint8_t Belt = 0;
    std::int32_t FrontCount = 0, BackCount = 0;
    TSet256 Sets[3]{};
    std::array<std::int32_t, 80> FrontAnchors{}, BackAnchors{};
    std::uint8_t WithSleeve = 0, WithCollar = 0, WithBelt = 0;
    static TStyleDataFileHeader100 FromBytes(const std::uint8_t* bytes);
};

// The current version, everything else zero or empty.
void InitStyleDataFileHeader(TStyleDataFileHeader& header);
// Every field but Year, Seasons and ReservedWord, which keep the destination's.
void CopyStyleDataFileHeader(TStyleDataFileHeader& destination, const TStyleDataFileHeader& source);
// The header to be written: a new identification stamp when the source's
// version is 500 or less, then every field copied.
void MakeStyleDataFileHeader(TStyleDataFileHeader& destination, const TStyleDataFileHeader& source);
void UpgradeStyleDataFileHeader(TStyleDataFileHeader& destination, const TStyleDataFileHeader100& old);

// Reads the header at the file's position (from the start with `atStart`):
// `version` gets the version found (unchanged when none could be read); a
// version this reader does not take leaves the defaults. The position stands
// after the header when it was read.
TStyleDataFileHeader ReadStyleDataFileHeader(platform::TFile& file, std::int32_t& version, bool atStart);
// Undoes the inversion of versions 500 and up on the bytes after the header:
// every byte whose index is a multiple of the header's object total (as a
// 16-bit count), the last byte never.
void UninvertStyleData(std::vector<std::uint8_t>& bytes, const TStyleDataFileHeader& header);

// A whole style data file.
struct TStyleDocument {
    TStyleDataFileHeader header;
    TVecDataList front, back;   // owner numbers 0 and 1
    bool hasSizes = false;
    std::array<double, kSizeCount> sizes{};
};

// Writes the style through the atomic save at the current version: the
// counts are those of the records written (text boxes stay out of the top
// level), a fresh stamp, the sizes (values that are no number as 0.0). 0 or
// kCannotCreate / kWriteFailed, the old file then whole.
std::uint32_t WriteStyleFile(const QString& path, const TStyleDocument& style);
// Reads a style; 0, kNotAStyleFile for a version it does not take, or
// kUnreadable when the objects do not lie in the file: `style` is then as it was.
std::uint32_t ReadStyleFile(const QString& path, TStyleDocument& style);

// The records of `count` objects of `owner` from `in`; false (nothing added) when they do not hold.
class TStyleBytes;
bool ReadStyleObjects(TStyleBytes& in, std::int32_t count, std::int32_t version, std::int32_t owner,
                      TVecDataList& objects);
// The style's header (its counts set from the lists, text boxes left out
// when `textsAtTop` is false) and records, as a .sty file and the parts of
// an illustration file store them.
std::vector<std::uint8_t> StyleBytes(const TStyleDataFileHeader& header, const TVecDataList& front,
                                     const TVecDataList& back, bool textsAtTop);

} // namespace stylefile
