#pragma once
// Style illustration files (.sti): one composed garment. A 212-byte header
// (36 bytes in version 100, upgraded when read) with the text
// "DraperyIllustFile", the parts present and the garment's classification; a
// 200 x 250 preview of raw 24-bit rows; each part present (a style data header
// and its front and back records, text boxes included); the illustration
// image's size and its pixels as one compressed block.
#include "vector/core/files/StyleFile.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform { class TFile; }

namespace stylefile {

constexpr int kIllustHeaderSize = 212;
constexpr int kOldIllustHeaderSize = 36;
constexpr int kPreviewWidth = 200, kPreviewHeight = 250;
constexpr int kPreviewBytes = kPreviewWidth * 3 * kPreviewHeight;
// Parts by their bit in PartMask, which is also their order in the file:
// top silhouette, sleeve, collar, top whole, bottom silhouette, belt, bottom whole.
constexpr int kIllustParts = 7;
// A part written by a newer program: the user is told (an information).
constexpr std::uint32_t kRefusedPartVersion = 0xC0000017;
constexpr char kIllustHeaderText[] = "DraperyIllustFile";

struct TIllustFileHeader {
    std::array<char, 18> HeaderText{};
    std::int32_t Version = 0;
    std::int32_t PartMask = 0;
    std::uint8_t Division = 0, TopGarmentKind = 0, BottomGarmentKind = 0, TopType = 0, Silhouette = 0, Sleeve = 0,
                 Collar = 0, BottomSilhouette = 0, Belt = 0;
    std::int32_t Year = 0;
    std::uint8_t Seasons = 0;
    std::array<char, 100> Reserved100{};
    std::array<char, 64> Reserved64{};

    std::array<std::uint8_t, kIllustHeaderSize> ToBytes() const;
    static TIllustFileHeader FromBytes(const std::uint8_t* bytes);
    bool operator==(const TIllustFileHeader&) const = default;
};

struct TIllustFileHeader100 {
    std::array<char, 18> HeaderText{};
    std::int32_t Version = 0, PartMask = 0;
    std::uint8_t Division = 0, TopGarmentKind = 0, BottomGarmentKind = 0, TopType = 0, Sleeve = 0, Collar = 0,
                 BottomSilhouette = 0, Belt = 0;
    static TIllustFileHeader100 FromBytes(const std::uint8_t* bytes);
};

void InitIllustFileHeader(TIllustFileHeader& header);
void UpgradeIllustFileHeader(TIllustFileHeader& destination, const TIllustFileHeader100& old);
// Reads the header at the start of the file; `version` gets the version at
// byte 20 (unchanged when it cannot be read); a version it does not take
// leaves the defaults.
TIllustFileHeader ReadIllustFileHeader(platform::TFile& file, std::int32_t& version);
// Whether the browser lists a file of this header: its text exactly (up to
// its zero), a version other than 0 and a part present. The one rule of every listing.
bool IsListedIllustration(const TIllustFileHeader& header);

struct TIllustPart {
    TStyleDataFileHeader header;
    TVecDataList front, back;  // owner numbers 0 and 1
};

struct TIllustDocument {
    TIllustFileHeader header;
    std::vector<std::uint8_t> preview;  // kPreviewBytes, rows as the bitmap holds them
    std::array<std::optional<TIllustPart>, kIllustParts> parts;
    std::int32_t imageWidth = 0, imageHeight = 0, imageBits = 24;
    std::vector<std::uint8_t> image;    // rows padded to 4 bytes
    // The bytes of an image of this size.
    static std::int64_t ImageBytes(std::int32_t width, std::int32_t height, std::int32_t bits);
};

// Writes the illustration through the atomic save at the current version,
// PartMask from the parts present. 0 or kCannotCreate / kWriteFailed.
std::uint32_t WriteIllustFile(const QString& path, const TIllustDocument& illustration);
// 0, kNotAStyleFile (another kind of file), kRefusedPartVersion (a part of a
// version it does not take), or kUnreadable: `illustration` is then as it was.
std::uint32_t ReadIllustFile(const QString& path, TIllustDocument& illustration);

} // namespace stylefile
