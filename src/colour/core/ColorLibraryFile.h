#pragma once
// Colour library files: the user colour libraries (.ucl) and the colour books
// (.pcl) share one structure, a head and a run of colour records. Current files
// hold the version 501, a count and records in layout 2; older user libraries
// begin with their count and hold fixed legacy records; older books begin with
// their count or with the version 500, and hold layout-1 records.
//
// Every reader checks each count and length against the bytes the file still
// holds before it allocates or reads, and refuses a file that ends inside its
// records: the caller gets an error code and an empty list, never half a library.
#include "colour/core/ColorData.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace platform { class TFile; }

using TColorList = std::vector<TColorData>;

// The version written into every new file.
constexpr std::int32_t COLOR_LIBRARY_VERSION = 501;
// Extension of the user colour libraries; a typed name gets it unless it ends in it.
inline constexpr char16_t USER_LIBRARY_EXTENSION[] = u".ucl";
inline constexpr char16_t COLOR_BOOK_EXTENSION[] = u".pcl";

// Tags a colour book colour carries.
constexpr std::uint16_t TAG_BOOK_VIEW_ONLY = 1;    // one byte; 0: a book colour, only viewed
constexpr std::uint16_t TAG_BOOK_ORDER = 100;      // 32-bit integer
constexpr std::uint16_t TAG_BOOK_CODE = 101;       // 8-bit text
constexpr std::uint16_t TAG_BOOK_COLOR_NAME = 102; // 8-bit text
constexpr std::uint16_t TAG_BOOK_MARK = 103;       // one byte
constexpr std::uint16_t TAG_BOOK_OF_COLOR = 104;   // 8-bit text, the book a legacy colour came from
constexpr std::uint16_t TAG_BOOK_TITLE = 200;      // 8-bit text, on the first colour of a book

// Size of the fixed legacy user-library record, and of one of old kind 6.
constexpr int LEGACY_RECORD_SIZE = 33;
constexpr int LEGACY_BOOK_RECORD_SIZE = 133;

// Reads a user colour library as the user colour library window does: a first
// value of 501 or more is a version, anything lower the count of legacy records.
// Answers 0, or the error code (0x40000100 cannot open, 0x40000104 damaged or
// cut short); on failure `out` is empty.
std::uint32_t ReadUserColorLibrary(const QString& path, TColorList& out);
std::uint32_t ReadUserColorLibrary(platform::TFile& file, TColorList& out);

// One fixed legacy record at the file position, made a user colour with its name.
bool ReadLegacyUserRecord(platform::TFile& file, TColorData& colour);

// The head of a colour book as the book readers take it.
struct TBookHead {
    std::int32_t Version = 0;   // 0 for a file without a version word
    std::int32_t Count = 0;     // 0 or more
    int Layout() const { return Version >= COLOR_LIBRARY_VERSION ? 2 : 1; }
};
// Reads the head and leaves the file at the first record; false when the file
// is too short for its head. A negative count reads as 0; a count that the
// bytes left cannot hold is refused.
bool ReadBookHead(platform::TFile& file, TBookHead& head);
// A whole colour book, as ReadUserColorLibrary answers.
std::uint32_t ReadColorBook(const QString& path, TColorList& out);

// Writes the colours as a current file through the atomic save: version 501,
// count, records in layout 2. Each colour first takes the path as its file name
// (with the file-name flag), so a saved colour names the library it is in.
// Answers 0, 0x40000100 (cannot create) or 0x40000105 (write failed); the old
// file stays whole on failure.
std::uint32_t WriteUserColorLibrary(const QString& path, TColorList& colours);
// A new, empty library: the single 32-bit value 0.
std::uint32_t WriteEmptyColorLibrary(const QString& path);

// Replaces record `order` of a book or library file by the colour, in the
// file's own layout, keeping every other byte; atomic. Answers 0 or an error code.
std::uint32_t ReplaceLibraryRecord(const QString& path, int order, const TColorData& colour);

// The path a typed library name stands for: folder and name, with ".ucl"
// appended unless the name already ends in it; `caseMatters` false takes ".UCL"
// as the extension too (the colour book window's save), true does not.
QString UserLibraryPath(const QString& folder, const QString& typedName, bool caseMatters = true);
