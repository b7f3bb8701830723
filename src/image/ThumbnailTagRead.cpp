/*
 * Reads the preview stored in a container and hands it over as a picture or as a raster bitmap.
 * ReadTag recognises one of three layouts by the header and brings each to the same form: packed
 * rows, top row first, plus a colour table. The two public functions differ in the object they
 * fill and in the table used when the file carries none. Each builds its result completely before
 * touching the record, so a failed read leaves the old preview in place.
 */
#include "image/ThumbnailTag.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/FileInfor.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFileInternal.h"
#include "platform/File.h"
#include "platform/PixelBuffer.h"

#include <array>
#include <cstring>
#include <vector>

using platform::RGBQUAD;
using platform::TFile;

namespace {

// A tag as read: rows top row first, the colour table for 8 bits.
struct TTagPixels {
    // Either 8 or 24; ReadRows derives rowBytes from it, so it must be set before the rows are
    // read.
    int depth = 8;
    int rowBytes = TAG_WIDTH;
    std::vector<std::uint8_t> rows;
    std::array<RGBQUAD, 256> table{};
};

// Matters only for the oldest layout, which has no palette of its own.
enum class TTableKind { Picture, Style };

std::uint32_t Fail(std::uint32_t code, const char* function, int line)
{
    WriteExceptionLog(code, __FILE__, function, line);
    ShowErrorMessage(code);
    // Returned so that a caller can report and leave in one statement.
    return code;
}

// Reads 100 rows; bottomUp stores file row i into tag row 99 - i.
bool ReadRows(TFile& file, TTagPixels& tag, bool bottomUp)
{
    tag.rowBytes = tag.depth == 8 ? TAG_WIDTH : TAG_WIDTH * 3;
    // Rows are packed without padding: 80 x 100 = 8000 bytes at 8 bits, 24000 at 24 bits.
    std::vector<std::uint8_t> raw(std::size_t(tag.rowBytes) * TAG_HEIGHT);
    if (!selvanfile::ReadExact(file, raw.data(), std::int64_t(raw.size()))) return false;
    tag.rows.resize(raw.size());
    platform::CopyRows(tag.rows.data(), tag.rowBytes, raw.data(), tag.rowBytes, TAG_HEIGHT, std::size_t(tag.rowBytes),
                       bottomUp);
    return true;
}

void FixedTable(TTagPixels& tag, TTableKind kind)
{
    const RGBQUAD white{255, 255, 255, 0};
    const RGBQUAD black{0, 0, 0, 0};
    if (kind == TTableKind::Style) {
        tag.table.fill(black);
        // Entry 1 is the paper of a line drawing, the same index DrawInk fills its tag with.
        tag.table[1] = white;
        return;
    }
    tag.table.fill(white);
    // A 6 x 6 x 6 colour cube in entries 1 to 216, in steps of 51. For r = 5, g = 0, b = 2 the
    // entry is 1 + 180 + 0 + 2 = 183, with red 255, green 0, blue 102. Entry 0 and entries 217 to
    // 255 stay white.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                tag.table[std::size_t(1 + 36 * r + 6 * g + b)] =
                    RGBQUAD{std::uint8_t(b * 51), std::uint8_t(g * 51), std::uint8_t(r * 51), 0};
}

// 0 on success; the failure codes are shown and logged by the caller.
std::uint32_t ReadTag(TFile& file, std::int8_t kind, std::uint32_t* versionWord, TTableKind tableKind,
                      TTagPixels& tag)
{
    std::uint8_t head[SELVAN_HEADER_SIZE];
    if (!selvanfile::ReadExact(file, head, SELVAN_HEADER_SIZE)) return ERR_FILE_READ;
    const SelvanFileHeader h = SelvanFileHeader::FromBytes(head);
    // Set before the version is judged, so the caller gets it even for a file refused as too new.
    if (versionWord) *versionWord = platform::GetLE32(head);
    TPalette palette;
    if (h.Selvan == SELVAN_SIGNATURE && h.Method == SELVAN_METHOD && h.Number >= SELVAN_FIRST_VERSION) {
        if (h.Number > GetCurrentFileVersion(kind)) return ERR_NEWER_VERSION;
        // The order is fixed by the file: colour count, palette, depth, rows.
        std::uint16_t used = 0, depth = 0;
        if (!file.ReadU16(used)) return ERR_FILE_READ;
        palette.SetUseColor(used);
        if (!palette.LoadFromHandle(file, h.Number >= GetPaletteLayoutVersion(kind) ? 2 : 1)) return ERR_FILE_READ;
        if (!file.ReadU16(depth)) return ERR_FILE_READ;
        // Any depth other than 8 is read as 24 bits, 240 bytes a row.
        tag.depth = depth == 8 ? 8 : 24;
        tag.table = selvanfile::PaletteQuads(palette);
        // Files numbered below 222 hold the bottom row first, so their first row lands in tag row
        // 99.
        return ReadRows(file, tag, h.Number < 222) ? SELVAN_OK : ERR_FILE_READ;
    }
    // Legacy layout: the tag follows the 4-byte head.
    if (!file.Seek(4)) return ERR_FILE_READ;
    tag.depth = 8;
    const std::uint16_t legacyVersion = platform::GetLE16(&head[2]);
    // Here the rows come before the palette, with two bytes between them to skip. Version bytes C8
    // 00 give 200, the lowest number that takes this branch.
    if (head[1] == SELVAN_METHOD && legacyVersion >= 200) {
        if (!ReadRows(file, tag, true)) return ERR_FILE_READ;
        if (!file.Seek(2, platform::TSeekOrigin::Current)) return ERR_FILE_READ;
        if (!palette.LoadFromHandle(file, 0)) return ERR_FILE_READ;
        tag.table = selvanfile::PaletteQuads(palette);
        return SELVAN_OK;
    }
    // The oldest layout stores the top row first and ends with the rows, as far as this reader
    // goes.
    if (!ReadRows(file, tag, false)) return ERR_FILE_READ;
    FixedTable(tag, tableKind);
    return SELVAN_OK;
}

} // namespace

std::uint32_t LoadFromSelvanTag(TFile& file, TFileInfor& info, std::int8_t kind, std::uint32_t* versionWord)
{
    LOG_SCOPE("");
    TTagPixels tag;
    const std::uint32_t status = ReadTag(file, kind, versionWord, TTableKind::Picture, tag);
    // A file that is too new is left to the caller, without a log entry or message; other failures
    // get both.
    if (status == ERR_NEWER_VERSION) return status;
    if (status != SELVAN_OK) return Fail(status, "LoadFromSelvanTag", __LINE__);
    QImage image = selvanfile::NewTagPicture(tag.depth, tag.table.data());
    if (image.isNull()) return Fail(ERR_MEMORY, "LoadFromSelvanTag", __LINE__);
    selvanfile::FillTagPicture(image, tag.rows.data(), tag.rowBytes);
    // An existing QImage object is kept and only its content replaced, so pointers to it stay
    // valid.
    if (!info.Picture) info.Picture = std::make_unique<QImage>();
    *info.Picture = std::move(image);
    return SELVAN_OK;
}

std::uint32_t LoadFromSelvanStyleTag(TFile& file, TFileInfor& info, std::int8_t kind, std::uint32_t* versionWord)
{
    LOG_SCOPE("");
    TTagPixels tag;
    const std::uint32_t status = ReadTag(file, kind, versionWord, TTableKind::Style, tag);
    if (status == ERR_NEWER_VERSION) return status;
    if (status != SELVAN_OK) return Fail(status, "LoadFromSelvanStyleTag", __LINE__);
    TSelvanBitmap built;
    // Every failure to build the bitmap is reported as lack of memory.
    if (!selvanfile::MakeTagBitmap(built, tag.depth, tag.table.data(), tag.rows.data(), tag.rowBytes))
        return Fail(ERR_MEMORY, "LoadFromSelvanStyleTag", __LINE__);
    if (!info.Bitmap) info.Bitmap = std::make_unique<TSelvanBitmap>();
    selvanfile::SwapSelvanBitmaps(*info.Bitmap, built);
    return SELVAN_OK;
}
