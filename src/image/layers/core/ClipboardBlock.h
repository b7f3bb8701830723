#pragma once
// The private clipboard block that carries copied pixels between design
// windows and running programs: a 28-byte header, the colours of an indexed
// design (tagged records; colour lists and raw records are read too) and the
// pixel rows, with a one-bit mask of the selection for a full-colour copy of a
// work area. All numbers little-endian.
//
// The block comes from outside the program: the parser checks every size,
// count and offset against the block's length before it reads.
#include "colour/core/ColorData.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

class TPalette;

// The MIME type of the block on the clipboard.
inline constexpr const char* kClipboardBlockMime = "application/x-drapesmith-warpin";

constexpr std::uint32_t kClipboardHeaderSize = 28;
constexpr std::uint32_t kRawColourRecordSize = 68;

struct TClipboardBlock {
    std::uint8_t Kind = 2;           // colour layout: 0 raw, 1 list, 2 tagged
    std::uint32_t Stamp = 0;         // milliseconds since the writer started
    std::uint32_t BitsPerPixel = 8;  // 8, 24; 15 is read, never written
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint8_t FromWorkArea = 0;   // 1: the work area's rectangle
    // Colour n (from 1) is Colours[n - 1]; 8-bit blocks only.
    std::vector<TColorData> Colours;
    std::uint32_t BackgroundColor = 0;  // COLORREF, full-colour blocks
    // Rows top row first without padding: Width bytes (8 bits) or Width * 3
    // bytes blue, green, red (24 bits; 15-bit rows arrive expanded).
    std::vector<std::uint8_t> Pixels;
    // Full-colour work-area blocks: Height rows of MaskRowBytes(), set bit = outside.
    std::vector<std::uint8_t> MaskRows;

    std::uint32_t ColorCount() const { return std::uint32_t(Colours.size()); }
    std::uint32_t RowBytes() const { return BitsPerPixel == 8 ? Width : Width * 3; }
    std::uint32_t MaskRowBytes() const { return (Width + 31) / 32 * 4; }
    // Bit of pixel (x, y) in MaskRows: set means outside the selection.
    bool MaskBit(std::uint32_t x, std::uint32_t y) const {
        return (MaskRows[std::size_t(y) * MaskRowBytes() + x / 8] & (0x80u >> (x % 8))) != 0;
    }
};

// The block as written: kind 2 colour records for an 8-bit block.
QByteArray WriteClipboardBlock(const TClipboardBlock& block);
// Reads a block; 0, or ERR_CLIPBOARD_DATA (0x40000401) for a block that is
// short, damaged or of an unknown layout (`out` is then unspecified).
std::uint32_t ParseClipboardBlock(const QByteArray& bytes, TClipboardBlock& out);

// A 5-bit channel widened to 8 bits: 0 stays 0, 31 becomes 255.
inline std::uint8_t Expand5(std::uint32_t c) { return std::uint8_t(c * 8 + c / 4); }
