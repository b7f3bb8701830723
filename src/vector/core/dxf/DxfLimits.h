#pragma once
// The limits of the DXF reader, in one place, each beside the attack it
// stops. A file beyond one of them is refused as a whole: no object of it
// reaches the design.
#include <cstdint>

namespace dxf {

// The whole file is held in memory while it is read.
constexpr std::int64_t kMaxFileBytes = std::int64_t(1) << 30;
// The tables are filled from the file: a file cannot make them grow without end.
constexpr int kMaxLineTypes = 10000;
constexpr int kMaxTextStyles = 10000;
constexpr int kMaxBlocks = 10000;
constexpr int kMaxLayers = 20000;
// Names of line types, layers, styles and blocks, in UTF-16 units, as long
// as DXF allows them.
constexpr int kMaxNameUnits = 255;
// Inserts read their block again each time, and blocks insert blocks: a few
// lines can stand for billions of entities. Nesting is followed this deep,
// and the groups read again through inserts may be at most this many times
// the file's own groups (with a floor for small files of many inserts).
constexpr int kMaxInsertDepth = 16;
constexpr std::int64_t kInsertExpansion = 16;
constexpr std::int64_t kMinInsertBudget = 1'000'000;
// Mapped coordinates beyond this many dots from the canvas origin (a scale
// or a coordinate out of all proportion) drop their entity.
constexpr double kMaxCanvasCoordinate = 1e7;
// Every object costs about a kilobyte, every character of a text two bytes
// and more: a drawing of a million short lines (one MTEXT of a million
// paragraphs, a few megabytes) would take gigabytes. The objects of one
// drawing and the characters of its texts, in all; counted before they
// are made.
constexpr std::int64_t kMaxObjects = 250'000;
constexpr std::int64_t kMaxTextCharacters = 4'000'000;
// Splines of a higher degree have no exact cubic form: they are not read.
constexpr int kMaxSplineDegree = 3;

} // namespace dxf
