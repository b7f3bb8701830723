#pragma once
// Readers that turn what a paste found on the clipboard into the floating
// image: the private block of an indexed or full-colour design, or a plain
// picture of another program. For an indexed design they bring the source's
// colours into the design palette (within the used-colour limit) and move the
// pixel values onto them. Each returns 0 or an error code; on failure `out`
// is reset and the palette's used count is as before.
#include "image/layers/core/ClipboardBlock.h"
#include "image/layers/core/FloatingImage.h"

#include <QImage>

class TPalette;

constexpr std::uint32_t ERR_TOO_MANY_COLOURS = 0xC0000001;  // also a depth mismatch
constexpr std::uint32_t ERR_CONVERT_PICTURE = 0xC0000002;
constexpr std::uint32_t ERR_LARGER_THAN_DESIGN = 0xC0000010;
constexpr std::uint32_t WARN_NOTHING_TO_PASTE = 0x80000006;

std::uint32_t ReadSelvanFormat8To8(const TClipboardBlock& block, int displayMode, TPalette& palette,
                                   TPasteMemory& memory, TFloatingImage& out);
std::uint32_t ReadSelvanFormat8To24(const TClipboardBlock& block, int displayMode, const TPalette& palette,
                                    TFloatingImage& out);
std::uint32_t ReadSelvanFormat24To24(const TClipboardBlock& block, int displayMode, TFloatingImage& out);

// The picture's indices in order of first use: table[i] is 1, 2... for each
// index met, 0 for the others; answers the number met.
int BuildIndexTable(const QImage& indexed8, std::array<std::uint16_t, 256>& table);
std::uint32_t ReadGeneralFormat8To8(const QImage& indexed8, TPalette& palette, TPasteMemory& memory,
                                    TFloatingImage& out);
std::uint32_t ReadGeneralFormat8To24(const QImage& indexed8, TFloatingImage& out);
std::uint32_t ReadGeneralFormat24To24(const QImage& picture, TFloatingImage& out);

// A plain picture made ready for the readers: an indexed picture at 8 bits,
// anything else at 24 (RGB888). Null when it cannot be converted.
QImage PictureForPaste(const QImage& picture);
