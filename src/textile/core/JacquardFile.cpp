/*
 * Writes and reads .jqd files and fits a read picture into a design's palette. A save checks its
 * input, builds the tag, then writes the container, a one-byte count and the used entries through
 * an atomic save that is committed once all of it succeeded. A load runs the same order backwards
 * into local copies, which reach the caller after the last check. MapJacquardPicture is a separate
 * step for a loaded picture: it works out an index map first and renumbers the pixels afterwards.
 */
#include "textile/core/JacquardFile.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/TextCodec.h"

#include <array>
#include <algorithm>
#include <cstring>

using namespace jacquardfile;

namespace {

// Hands the code back, so a failure is logged and returned in one expression. The caller passes
// its own __LINE__, as the macro would name this function's line if it stood here.
std::uint32_t JacquardLogged(std::uint32_t code, const char* function, int line) {
    WriteExceptionLog(code, "Jacquard", function, line);
    return code;
}

// A name field has a fixed size of 22 UTF-16 units, 44 bytes. Longer text is cut and shorter text
// is padded with zeros. A name of 22 units or more leaves no closing zero, which is why ReadText
// also stops at the field's end.
bool WriteUnits(platform::TFile& file, const QString& text) {
    char16_t units[kNameUnits] = {};
    const qsizetype n = std::min<qsizetype>(text.size(), kNameUnits);
    std::memcpy(units, text.utf16(), std::size_t(n) * 2);
    return file.Write(units, sizeof units);
}

// A text field: the units (or bytes) up to the first zero, or the whole field.
bool ReadText(platform::TFile& file, bool wide, QString& text) {
    // The whole field is read whatever the length of its text, so the next field starts at the
    // right byte.
    if (wide) {
        char16_t units[kNameUnits] = {};
        if (!file.Read(units, sizeof units)) return false;
        qsizetype n = 0;
        while (n < kNameUnits && units[n]) ++n;
        text = QString::fromUtf16(units, n);
    } else {
        char bytes[kNameUnits] = {};
        if (!file.Read(bytes, sizeof bytes)) return false;
        text = platform::DecodeLegacy(bytes, qsizetype(strnlen(bytes, kNameUnits)));
    }
    return true;
}

// Bytes from the current position to the end, against which counts and sizes from the file are
// checked before they are used.
std::int64_t Left(platform::TFile& file) { return file.Size() - file.Position(); }

bool ReadEntries(platform::TFile& file, const SelvanFileHeader& h, std::vector<tagTexureData>& out) {
    // The older layout has an extra byte before the count, 8-bit names, and the weave's size and
    // cells inside each entry.
    const bool old = h.Method != SELVAN_METHOD || h.Number < 200;
    std::uint8_t count = 0, skip = 0;
    if (old && !file.ReadU8(skip)) return false;
    if (!file.ReadU8(count)) return false;
    const bool wide = h.Selvan == SELVAN_SIGNATURE && h.Number >= SELVAN_PALETTE2_VERSION;
    // The smallest size one entry can have: 31 bytes in the old layout (with no cells), 92 with
    // wide names, 48 with 8-bit names. A count of 10 wide entries with fewer than 920 bytes left
    // is refused before an entry is read.
    const std::int64_t least = old ? 1 + 1 + 1 + 1 + kNameUnits + 4 + 1 : wide ? kEntryBytes : 4 + 2 * kNameUnits;
    if (std::int64_t(count) * least > Left(file)) return false;
    for (int i = 0; i < count; ++i) {
        tagTexureData e;
        if (old) {
            std::int16_t w = 0, hgt = 0;
            if (!file.ReadU8(e.Kind) || !file.ReadU8(e.Group) || !file.ReadU8(e.ItemIndex) || !file.ReadU8(e.BitIndex) ||
                !ReadText(file, false, e.Name) || !file.ReadI16(w) || !file.ReadI16(hgt))
                return false;
            // Negative sizes count as no cells. The cells are skipped, not kept, and one byte must
            // remain after them for the orientation.
            const std::int64_t cells = std::int64_t(std::max<int>(w, 0)) * std::max<int>(hgt, 0);
            if (cells > Left(file) - 1 || !file.Seek(cells, platform::TSeekOrigin::Current) || !file.ReadU8(e.Orientation)) return false;
            // Old entries store the weave's index but not its name, so index 0 becomes the name
            // "1". They hold no zoom either and get 3.
            e.BitName = QString::number(e.BitIndex + 1);
            e.Zoom = 3;
        } else if (!file.ReadU8(e.Kind) || !file.ReadU8(e.Group) || !ReadText(file, wide, e.Name) || !ReadText(file, wide, e.BitName) ||
                   !file.ReadU8(e.Orientation) || !file.ReadU8(e.Zoom)) {
            return false;
        }
        // Values out of range are brought into it instead of failing the load: a kind of 7 becomes
        // 2, an orientation of 5 becomes 1.
        e.Kind = std::min<std::uint8_t>(e.Kind, 2);
        e.Group = std::min<std::uint8_t>(e.Group, 2);
        e.Orientation &= 3;
        e.Used = 1;
        out.push_back(e);
    }
    return true;
}

} // namespace

std::uint32_t WriteJacquardFile(const QString& path, const std::vector<tagTexureData>& entries, const TJacquardFileSaving& how) {
    LOG_SCOPE("");
    if (!how.Palette || !how.Layer || how.Layer->BitsPerPixel != 8) return JacquardLogged(ERR_FILE_WRITE, "TJacquardForm::JQDOnSave", __LINE__);
    const TTileRect whole{0, 0, how.Layer->Width, how.Layer->Height};
    const TTileRect part = how.Part ? *how.Part : whole;
    SelvanFileHeader header = how.Canvas;
    header.Selvan = SELVAN_SIGNATURE;
    header.Method = SELVAN_METHOD;
    header.Number = SELVAN_CURRENT_VERSION;
    header.BitsPerPixel = 8;
    header.Mode = how.Mode;
    // The container's reader takes the picture's size from the header.
    if (how.Part) header.CanvasType = 5;
    header.Width = part.Width();
    header.Height = part.Height();
    const TSelvanRect rect{part.left, part.top, part.right, part.bottom};
    TSelvanBitmap tag;
    MakeSelvanTag(*how.Layer, tag, rect);
    if (!tag.IsAllocated()) return JacquardLogged(ERR_MEMORY, "TJacquardForm::JQDOnSave", __LINE__);
    // The count is stored in one byte, so used entries after the 255th are left out. Collecting
    // them first makes the count known before the entries are written.
    std::vector<const tagTexureData*> used;
    for (const tagTexureData& e : entries)
        if (e.Used && used.size() < 255) used.push_back(&e);
    platform::TAtomicSave save(path);
    if (!save.IsOpen()) return JacquardLogged(ERR_FILE_OPEN, "TJacquardForm::JQDOnSave", __LINE__);
    platform::TFile& file = save.File();
    bool ok = SaveToSelvanFile(file, *how.Palette, header, tag, how.Layer, how.Part ? &rect : nullptr) &&
              file.WriteU8(std::uint8_t(used.size()));
    // Once a write fails, ok stays false and the remaining entries write nothing.
    for (const tagTexureData* e : used)
        ok = ok && file.WriteU8(e->Kind) && file.WriteU8(e->Group) && WriteUnits(file, e->Name) && WriteUnits(file, e->BitName) &&
             file.WriteU8(e->Orientation) && file.WriteU8(e->Zoom);
    // Commit runs only when every write succeeded. A failed write and a failed commit both end in
    // Discard and the same error code.
    if (!ok || !save.Commit()) {
        save.Discard();
        return JacquardLogged(ERR_FILE_WRITE, "TJacquardForm::JQDOnSave", __LINE__);
    }
    return 0;
}

std::uint32_t ReadJacquardFile(const QString& path, TPalette& palette, TUnionBitmap& image, SelvanFileHeader& header,
                               std::vector<tagTexureData>& entries) {
    LOG_SCOPE("");
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen()) return JacquardLogged(ERR_FILE_OPEN, "TJacquardForm::Load_File", __LINE__);
    // The palette, header and entries are read into locals and handed over together at the end, so
    // an early return leaves the caller's values alone. The image is filled directly.
    TPalette readPalette(palette);
    SelvanFileHeader h;
    if (const std::uint32_t code = LoadFromSelvanFile(file, readPalette, h, nullptr, true, 0, &image)) return code;
    if (h.Method == SELVAN_METHOD && h.Number > SELVAN_CURRENT_VERSION) return ERR_NEWER_VERSION;
    if (image.BitsPerPixel != 8) return ERR_FILE_READ;
    std::vector<tagTexureData> read;
    if (!ReadEntries(file, h, read)) return JacquardLogged(ERR_FILE_READ, "TJacquardForm::Load_File", __LINE__);
    palette = readPalette;
    header = h;
    entries = std::move(read);
    return 0;
}

QString JacquardFileName(const QString& typed) {
    // The comparison is case-sensitive and needs a name before the ending: "a.jqd" stays, "A.JQD"
    // becomes "A.JQD.jqd", and ".jqd" alone becomes ".jqd.jqd".
    return typed.size() > 4 && typed.endsWith(QLatin1String(".jqd")) ? typed : typed + QStringLiteral(".jqd");
}

bool MapJacquardPicture(TUnionBitmap& picture, const TPalette& file, TPalette& design, std::uint32_t& error) {
    constexpr std::uint32_t kNoRoom = 0xC0000001;
    // Without an 8-bit picture there are no indices to renumber, which counts as success.
    if (!picture.IsCreated() || picture.BitsPerPixel != 8) return true;
    const int width = picture.Width, height = picture.Height;
    // The first pass only notes which indices occur, so a palette without room is found before any
    // pixel is written.
    std::array<bool, 256> present{};
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        if (!picture.ReadRowSegment(row.data(), width, TTileRect{0, y, width, y + 1})) return false;
        for (const std::uint8_t v : row) present[v] = true;
    }
    // Found among the design's colours in use (entries 2 .. used), else added after them.
    TPalette result = design;
    int used = result.GetUseColor();
    std::array<std::uint8_t, 256> map{};
    for (int v = 0; v < 256; ++v) {
        map[std::size_t(v)] = std::uint8_t(v);
        // Indices the picture doesn't use take no room in the design's palette, and 0 and 1 map to
        // themselves.
        if (!present[std::size_t(v)] || v < 2) continue;
        const std::uint32_t colour = file.GetColor(v) & 0xFFFFFF;
        int found = -1;
        // The search runs up to the growing used count, so it also finds colours added earlier in
        // this loop. With used at 10, if file entries 5 and 9 share a colour new to the design, 5
        // adds entry 11 and 9 then finds it.
        for (int j = 2; j <= used && j < 256 && found < 0; ++j)
            if ((result.GetColor(j) & 0xFFFFFF) == colour) found = j;
        if (found < 0) {
            // Entry 251 is the last that may be added: with used at 250 a new colour still fits,
            // at 251 it is refused.
            if (used + 1 > 251) {
                error = kNoRoom;
                return false;
            }
            found = ++used;
            result.SetColorData(found, file.GetColorData(v));
        }
        map[std::size_t(v)] = std::uint8_t(found);
    }
    for (int y = 0; y < height; ++y) {
        const TTileRect line{0, y, width, y + 1};
        if (!picture.ReadRowSegment(row.data(), width, line)) return false;
        // Each pixel is looked up once from its old index, so a map that swaps 3 and 4 doesn't
        // merge them.
        for (std::uint8_t& v : row) v = map[v];
        if (!picture.WriteRowSegment(row.data(), width, line)) return false;
    }
    // The work was done on a copy, and the design takes it over only after the last row is
    // written.
    result.SetUseColor(std::uint16_t(used));
    design = result;
    return true;
}
