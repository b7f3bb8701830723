#pragma once
// The limits of the SVG readers, each beside the attack it stops. Both XML
// front ends and the element walk check them.
#include "image/SelvanFile.h"

#include <cstdint>

namespace svglimits {
// A document larger than this is refused before parsing (memory).
constexpr std::int64_t kMaxDocumentBytes = 64ll << 20;
// Elements, text and CDATA nodes of one document (node floods).
constexpr std::int64_t kMaxNodes = 2'000'000;
// Nesting depth of elements (stack exhaustion in the recursive walk); a use
// adds the depth of what it draws to its own, so a use of itself, or of an
// element around it, runs into this limit and is refused.
constexpr int kMaxDepth = 256;
// Elements that uses draw again, in all: this many times the document's own
// elements, or the floor for small documents (uses of uses multiply: a few
// lines can stand for billions of shapes). They count toward kMaxNodes too.
constexpr std::int64_t kUseExpansion = 8;
constexpr std::int64_t kMinUseExpansion = 100'000;
// Characters one internal entity may expand to, and what all expansions
// together may add to the document's own text (entity bombs, deep or wide);
// external entities are never fetched or expanded.
constexpr std::int64_t kMaxEntityExpansion = 1 << 20;
constexpr std::int64_t kMaxExpandedText = 4 << 20;
// Control points of all objects made from one document (huge path data).
constexpr std::int64_t kMaxPoints = 20'000'000;
// Width and height of an embedded picture, and its pixels (decompression bombs).
constexpr int kMaxImageSide = 8192;
constexpr std::int64_t kMaxImagePixels = 16ll << 20;
// Bytes of one embedded picture after base64 decoding.
constexpr std::int64_t kMaxImageBytes = 16ll << 20;
// A canvas side taken from the document (the new design's size): as large
// as a design may be, so that a design saved as SVG opens at its size.
constexpr double kMaxCanvasSide = SELVAN_MAX_SIDE;
// Characters of one text box read from our payload, and of one text element.
constexpr std::int64_t kMaxTextChars = 100'000;
// Objects made from one document (about a kilobyte each: a document of a
// character per text, placed one by one, would take gigabytes), and the
// characters of all its texts; counted before they are made.
constexpr std::int64_t kMaxObjects = 250'000;
constexpr std::int64_t kMaxTextCharacters = 4'000'000;
// What our export writes, the import reads again, within a second and a
// quarter of a gigabyte. The copies of motifs it places for viewers, one use
// element each, in all: a use takes some 120 bytes as a design's uses run
// (at most 155: an id of 32 characters, four turns of 12 and two shifts of
// 13), and the import's tree of it some 600 bytes more. At this many copies
// the import reads the document in about 0.3 s and 70 MB; at 400,000 it
// took 1.4 s and 380 MB. A design whose motifs place more is refused before
// anything is written; a use a copy took seconds to pass the document's
// limit before.
constexpr std::int64_t kMaxMotifUses = 100'000;
// The whole document, weighed before it is written in what the import
// spends on one segment of a path (some 1.5 us and 0.45 KB: six numbers and
// three points), each part rounded up: an element that becomes an object,
// or a text box's line or run of one style, four; a gradient eight (its
// definitions, laid out) and each of its colours (a stop) two; a pattern
// twenty (its group, and the pictures made as it is read); a character of
// a text box two (its place, and its face and gaps in the payload, up to
// 190 bytes); a motif copy's use two (an element and six numbers, no
// object). A plain text is one string (some 0.03 us a character): 16 of its
// characters weigh one, so that no document holds more characters than the
// import reads. A pattern's pictures weigh one for every 64 bytes of their
// text (some 15 ns and 3.5 bytes each), counted as they are encoded. A path
// of this many segments opens in about 0.4 s and 110 MB, and a document of
// this weight made of any other part in about as much or less. A design
// weighing more is refused before anything is written (its pictures as they
// are made); a path of 550,000 segments took seconds and half a gigabyte
// to open.
constexpr std::int64_t kSegmentWeight = 1;
constexpr std::int64_t kElementWeight = 4;
constexpr std::int64_t kBoxCharacterWeight = 2;
constexpr std::int64_t kColourWeight = 2;
constexpr std::int64_t kPlainCharactersPerWeight = 16;
constexpr std::int64_t kPictureBytesPerWeight = 64;
constexpr std::int64_t kUseWeight = 2;
constexpr std::int64_t kMaxDocumentWeight = 250'000;
// What the import refuses, a document of this weight does not hold.
static_assert(kMaxDocumentWeight * kPlainCharactersPerWeight <= kMaxTextCharacters);
static_assert(kMaxDocumentWeight / kElementWeight <= kMaxObjects);
static_assert(kMaxMotifUses * kUseWeight < kMaxDocumentWeight);
} // namespace svglimits
