#pragma once
// Style combination files (.scf): a copy of the pattern library, the
// combined style and every cell's recoloured copy of it. Little-endian, no
// signature: the record version (151), the library entry count, the cell
// count, the library entries as the library file stores them, then style
// blocks (object count, object records, the 936-byte style header with its
// last four bytes 0), the combined style's first and then one per cell.
// Readers take versions up to 151 with the older record layouts.
#include "style/core/PatternLibrary.h"
#include "vector/core/files/StyleFile.h"
#include "vector/core/objects/VecData.h"

#include <QString>
#include <cstdint>
#include <vector>

class TVecByteSink;
class TVecByteSource;

namespace combi {

constexpr std::int32_t kCombinationFileVersion = 151;
// Codes of the whole-file reader and writer.
constexpr std::uint32_t kNotAcceptedVersion = 0xC0000017;
constexpr std::uint32_t kCannotOpenOrCreate = 0x40000200;
constexpr std::uint32_t kDamagedFile = 0x40000201;

// One style as a combination keeps it: its objects and its header.
struct TCombinationStyle {
    TVecDataList objects;
    stylefile::TStyleDataFileHeader header;
};

// What a combination file holds besides the library.
struct TCombinationSet {
    TCombinationStyle style;
    std::vector<TCombinationStyle> cells;
};

// Reader limits, beside what each stops.
struct TCombinationLimits {
    // Motifs nest records in records; the reader recurses once per level.
    static constexpr int kMaxMotifDepth = 32;
    // The fewest bytes an object record takes (kind, box, tail): what an object count is checked against.
    static constexpr std::int64_t kMinObjectBytes = 1 + 16 + 8;
    // A cell's block: its count and header.
    static constexpr std::int64_t kMinStyleBlockBytes = 4 + stylefile::kHeaderSize;
    static constexpr std::int64_t kCharacterBytes = 124;
    // A character's measured width and height and its font's height, in
    // pixels: beyond what any font the program draws can measure, and small
    // enough that the text layout's sums of them stay inside 32 bits.
    static constexpr std::int32_t kMaxCharacterPixels = 16384;
    // A pattern side and zlib's best ratio: the largest picture a packed block can hold.
    static constexpr std::int32_t kMaxPictureSide = 16384;
    static constexpr std::int64_t kMaxInflation = 1032;
};

// The object records of a list in the current layout.
void WriteObjectRecords(TVecByteSink& sink, const TVecDataList& objects);
// `count` records of version `version` into `out`; false at damage.
bool ReadObjectRecords(TVecByteSource& in, std::int32_t count, std::int32_t version, TVecDataList& out, int depth = 0);

// Writes the file through the atomic save: 0, or kCannotOpenOrCreate (the old file then whole).
std::uint32_t WriteCombinationFile(const QString& path, const TPatternLibraryModel& library,
                                   const TCombinationSet& set);
// Reads a file: 0 with `library` holding the file's entries and `set` its
// style and cells; kCannotOpenOrCreate, kNotAcceptedVersion or kDamagedFile,
// the two then as they were.
std::uint32_t ReadCombinationFile(const QString& path, TPatternLibraryModel& library, TCombinationSet& set);

// The group code of files before version 140: the bits 0..9 plus 10000 for
// each place the lowest set bit of 10..31 lies above bit 9.
std::int32_t GroupNumberFromMask(std::int32_t mask);

} // namespace combi
