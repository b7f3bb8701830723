/*
 * Saves and loads the warp and weft stripe lists in a Selvan container file. WriteStripeFile
 * prepares header and thumbnail, then sends container, marker and both lists through one atomic
 * save. ReadStripeFile works out which layout it has from the signature, version and marker, reads
 * both lists into local copies through ReadList, and merges their colours into the design's
 * palette through TColourMerge. The caller's lists and palette are replaced last, after the steps
 * that can fail.
 */
#include "textile/core/StripeFile.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"

#include <QFileInfo>
#include <array>
#include <cstring>
#include <new>
#include <optional>

namespace {

// Returns the code it logs, so a failing step can log and return in one statement.
std::uint32_t StripeLogged(std::uint32_t code, const char* function, int line) {
    WriteExceptionLog(code, "Stripe_F", function, line);
    return code;
}

bool MakeThumbnail(TSelvanBitmap& tag, const TStripeFileSaving& how) {
    platform::RGBQUAD quads[256] = {};
    how.Palette->GetRGBQuads(quads, 256);
    const int bits = how.BitsPerPixel == 8 ? 8 : 24;
    if (!tag.Create(TAG_WIDTH, TAG_HEIGHT, bits, bits == 8 ? quads : nullptr)) return false;
    tag.FillColor(0xFFFFFF, 0, 0, TAG_WIDTH, TAG_HEIGHT);
    // A missing, empty or differently deep pattern is no failure: the thumbnail keeps its plain
    // fill. The depths must match because the rows below are copied as raw bytes.
    if (!how.Pattern || how.Pattern->Empty() || how.Pattern->Bytes != bits / 8) return true;
    const TStripePattern small = StretchStripePattern(*how.Pattern, TAG_WIDTH, TAG_HEIGHT);
    for (int y = 0; y < TAG_HEIGHT; ++y) std::memcpy(tag.PixelRow(y), small.Row(y), std::size_t(TAG_WIDTH) * small.Bytes);
    return true;
}

// Mends each stripe in the caller's list before writing it. An 8-bit record has 6 bytes (index,
// method, repetition, length) and a full-colour one 8, so ten 8-bit stripes take 2 + 60 bytes. The
// field order and sizes must stay in step with ReadList and RecordBytes.
bool WriteList(platform::TFile& file, TStripeList& list, int bits, int dpi) {
    if (!file.WriteU16(std::uint16_t(list.size()))) return false;
    for (TStripeItem& s : list) {
        MendStripe(s, dpi);
        const bool colourOk = bits == 8 ? file.WriteU8(s.ColorIndex)
                                        : file.WriteU8(s.Blue) && file.WriteU8(s.Green) && file.WriteU8(s.Red);
        if (!colourOk || !file.WriteU8(std::uint8_t(s.Method)) || !file.WriteI16(s.Repetition) || !file.WriteI16(s.Length))
            return false;
    }
    return true;
}

// The file's colours merged into the design's palette: each file index the
// stripes use takes the next free entry once. The table covers all 256 file
// indices, so no index reads past it.
class TColourMerge {
public:
    // Holds references, so both palettes must outlive the merge. The target's used count is taken
    // once here and set again in Finish, which has to follow the last Map.
    TColourMerge(const TPalette& from, TPalette& into) : from_(from), into_(into), used_(into.GetUseColor()) {}
    bool Map(std::uint8_t& index) {
        std::optional<std::uint8_t>& slot = table_[index];
        if (!slot) {
            // Entry 251 is the last one handed out. With 10 colours used, file indices 3, 7 and 3
            // become 11, 12 and 11. An index already in the table still maps when the palette is
            // full.
            if (used_ > 250) return false;
            ++used_;
            into_.SetColorData(used_, from_.GetColorData(index));
            slot = std::uint8_t(used_);
        }
        index = *slot;
        return true;
    }
    void Finish() {
        into_.SetUseColor(std::uint16_t(used_));
        // The colour count is one above the used count because entry 0 counts too.
        into_.SetColorCount(std::uint16_t(used_ + 1));
    }

private:
    const TPalette& from_;
    TPalette& into_;
    int used_;
    std::array<std::optional<std::uint8_t>, 256> table_{};
};

struct TStripeSource {
    int fileBits = 8;
    bool signature = true;
    const TPalette* filePalette = nullptr;
};

// Bytes of one record as ReadList consumes it: 6 for a signed 8-bit file, 10 for a full-colour
// warp record without signature, which ends in 2 extra bytes.
constexpr std::int64_t RecordBytes(int fileBits, bool signature, bool warp) {
    return (fileBits == 8 ? 1 : 3) + 1 + 2 + 2 + (!signature && warp ? 2 : 0);
}

bool ReadList(platform::TFile& file, TStripeList& list, const TStripeSource& src, const TStripeFileReading& how, bool warp,
              std::uint32_t& code) {
    // Set ahead, so that each plain return false below reports a read error; it is cleared once
    // the whole list is in.
    code = ERR_FILE_READ;
    std::uint16_t count = 0;
    if (!file.ReadU16(count)) return false;
    if (count > kStripeGridRows) {
        code = stripefile::kTooManyStripes;
        return false;
    }
    // A count the rest of the file cannot hold is refused before anything is made.
    if (std::int64_t(count) * RecordBytes(src.fileBits, src.signature, warp) > file.Size() - file.Position()) return false;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        TStripeItem s;
        std::uint8_t method = 0;
        if (src.fileBits == 8) {
            if (!file.ReadU8(s.ColorIndex)) return false;
            // The stripe also gets its true colour from the file's palette, because a full-colour
            // design may read an 8-bit file and needs the channels, not the index.
            const std::uint32_t c = src.filePalette->GetColor(s.ColorIndex);
            s.Blue = platform::GetBValue(c);
            s.Green = platform::GetGValue(c);
            s.Red = platform::GetRValue(c);
        } else if (!file.ReadU8(s.Blue) || !file.ReadU8(s.Green) || !file.ReadU8(s.Red)) {
            return false;
        }
        if (!file.ReadU8(method) || !file.ReadI16(s.Repetition) || !file.ReadI16(s.Length)) return false;
        s.Method = std::int8_t(method);
        // An unknown method becomes normal. The byte is taken as signed, so 200 arrives as -56 and
        // is caught by the lower limit.
        if (s.Method < smNormal || s.Method > smCenter) s.Method = smNormal;
        // Mending comes before deriving, so the inch and cm widths belong to the mended length.
        MendStripe(s, how.Dpi);
        DeriveStripeLengths(s, how.Dpi);
        // The record has no field for this, so a stripe that was read counts as in use.
        s.InUse = 1;
        if (!src.signature && warp && !file.Seek(2, platform::TSeekOrigin::Current)) return false;
        list.push_back(s);
    }
    code = 0;
    return true;
}

} // namespace

std::uint32_t WriteStripeFile(const QString& path, TStripeLists& lists, const TStripeFileSaving& how) {
    LOG_SCOPE("");
    if (!how.Palette) return StripeLogged(ERR_MEMORY, "TStripeForm::STPOnSave", __LINE__);
    // The canvas record is copied first and the fields that identify the file are then set over
    // it; in the other order the canvas values would win.
    SelvanFileHeader header = how.Canvas;
    header.Selvan = SELVAN_SIGNATURE;
    header.Method = SELVAN_METHOD;
    header.Number = SELVAN_CURRENT_VERSION;
    header.BitsPerPixel = std::uint16_t(how.BitsPerPixel == 8 ? 8 : 24);
    header.Mode = how.Compress;
    header.Reserved.fill(0);
    TSelvanBitmap tag;
    // The thumbnail is made before the save is opened, so running out of memory here does not
    // touch the target path.
    try {
        if (!MakeThumbnail(tag, how)) return StripeLogged(ERR_MEMORY, "TStripeForm::STPOnSave", __LINE__);
    } catch (const std::bad_alloc&) {
        return StripeLogged(ERR_MEMORY, "TStripeForm::STPOnSave", __LINE__);
    }
    platform::TAtomicSave save(path);
    if (!save.IsOpen()) return StripeLogged(ERR_FILE_OPEN, "TStripeForm::STPOnSave", __LINE__);
    platform::TFile& file = save.File();
    // The chain stops at the first failed write, and its order is the file's layout. Commit is
    // reached only when everything was written; otherwise the save is discarded.
    const bool written = SaveToSelvanFile(file, *how.Palette, header, tag, nullptr) &&
                         file.WriteI32(stripefile::kStripeMarker) &&
                         WriteList(file, lists.List[0], header.BitsPerPixel, how.Dpi) &&
                         WriteList(file, lists.List[1], header.BitsPerPixel, how.Dpi);
    if (!written || !save.Commit()) {
        save.Discard();
        return StripeLogged(ERR_FILE_WRITE, "TStripeForm::STPOnSave", __LINE__);
    }
    return 0;
}

std::uint32_t ReadStripeFile(const QString& path, TStripeLists& lists, const TStripeFileReading& how) {
    LOG_SCOPE("");
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen()) return StripeLogged(stripefile::kCannotRead, "TStripeForm::STPOnRead", __LINE__);
    TPalette filePalette;
    SelvanFileHeader header;
    std::uint8_t sig[2] = {};
    // Looks at the first two bytes to tell signed files from unsigned ones, then goes back to the
    // start because the loader reads the header itself.
    const bool signature = file.Read(sig, 2) && sig[0] == SELVAN_SIGNATURE && sig[1] == SELVAN_METHOD;
    if (!file.Seek(0)) return StripeLogged(ERR_FILE_READ, "TStripeForm::STPOnRead", __LINE__);
    const std::uint32_t status = LoadFromSelvanFile(file, filePalette, header, nullptr, false, 0, nullptr);
    if (status == ERR_NEWER_VERSION) return StripeLogged(status, "TStripeForm::STPOnRead", __LINE__);
    if (status != SELVAN_OK) return StripeLogged(ERR_MEMORY, "TStripeForm::STPOnRead", __LINE__);
    const int fileBits = header.BitsPerPixel == 8 ? 8 : 24;
    // Only this direction is refused; an 8-bit file can go into a full-colour design.
    if (how.BitsPerPixel == 8 && header.BitsPerPixel != 8) return stripefile::kRefusedDepth;
    std::int32_t marker = 0;
    // Older and unsigned files have no marker here. It stays 0 for them, and the next two bytes
    // are the warp count.
    if (signature && header.Number >= SELVAN_PALETTE2_VERSION && !file.ReadI32(marker))
        return StripeLogged(ERR_FILE_READ, "TStripeForm::STPOnRead", __LINE__);
    const TStripeSource src{fileBits, signature, &filePalette};
    TStripeLists read;
    std::uint32_t code = 0;
    if (!ReadList(file, read.List[0], src, how, true, code))
        return code == stripefile::kTooManyStripes ? code : StripeLogged(code, "TStripeForm::STPOnRead", __LINE__);
    std::uint16_t separator = stripefile::kSeparator;
    // From marker 100 on, the weft follows directly. Below that a separator of 10000 must announce
    // it; if the file ends or holds another value, the read still succeeds with an empty weft.
    const bool weftFollows = marker >= stripefile::kStripeMarker || (file.ReadU16(separator) && separator == stripefile::kSeparator);
    if (weftFollows && !ReadList(file, read.List[1], src, how, false, code))
        return code == stripefile::kTooManyStripes ? code : StripeLogged(code, "TStripeForm::STPOnRead", __LINE__);
    if (how.BitsPerPixel == 8 && how.Palette) {
        // Merging into a copy leaves the design's palette as it was when the entries run out
        // halfway. One merge serves both lists, so a colour shared by warp and weft takes a single
        // entry.
        TPalette merged(*how.Palette);
        TColourMerge merge(filePalette, merged);
        for (TStripeList& list : read.List)
            for (TStripeItem& s : list)
                if (!merge.Map(s.ColorIndex)) return StripeLogged(stripefile::kPaletteFull, "TStripeForm::STPOnRead", __LINE__);
        merge.Finish();
        *how.Palette = merged;
    }
    lists = std::move(read);
    return 0;
}

QString StripeFileName(const QString& typed) {
    // The suffix is the part after the last dot: "a.b" becomes "a.b.stp", while "a.STP" is kept.
    return QFileInfo(typed).suffix().compare(QStringLiteral("stp"), Qt::CaseInsensitive) == 0 ? typed
                                                                                                : typed + QStringLiteral(".stp");
}
