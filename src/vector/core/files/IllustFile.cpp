/*
 * Turns an illustration into bytes and back. Writing builds header, preview, parts and image size
 * in memory and then sends them, followed by the packed pixels, through an atomic save. Reading
 * takes the header from the file first, loads what follows it into memory and walks that with one
 * byte stream, so each step must leave the stream exactly where the next begins. Parts carry no
 * number of their own: the bits of PartMask alone tell which ones follow, in ascending order. The
 * result is gathered in a local document and handed over only when the whole walk succeeds.
 */
#include "vector/core/files/IllustFile.h"

#include "foundation/core/CallTrace.h"
#include "image/CompressedBlock.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "vector/core/files/StyleRecord.h"
#include "vector/core/files/VecRecordFormat.h"

#include <algorithm>
#include <cstring>

namespace stylefile {

namespace {

// A part may also carry version 0, which ReadPartHeader treats like 100.
bool IsAcceptedPartVersion(std::int32_t v) { return v == 0 || IsAcceptedVersion(v); }

// A part's style header from the bytes: the old 824-byte form for 0 and 100.
bool ReadPartHeader(TStyleBytes& in, TStyleDataFileHeader& header, std::uint32_t& code) {
    // The version is only peeked at here; the stream moves once, in the Skip at the end, past
    // whichever header form was found.
    std::int32_t version = 0;
    if (in.Left() < 4) return false;
    version = GetI32(in.Here());
    if (!IsAcceptedPartVersion(version)) {
        // The one failure that sets `code`; the others leave the caller's value, so a cut-off
        // header is told apart from a refused version.
        code = kRefusedPartVersion;
        return false;
    }
    const bool old = version == 0 || version == 100;
    if (in.Left() < std::size_t(old ? kOldHeaderSize : kHeaderSize)) return false;
    if (old) UpgradeStyleDataFileHeader(header, TStyleDataFileHeader100::FromBytes(in.Here()));
    else header = TStyleDataFileHeader::FromBytes(in.Here());
    header.ReservedWord = 0;
    return in.Skip(std::size_t(old ? kOldHeaderSize : kHeaderSize));
}

bool ReadImage(TStyleBytes& in, TIllustDocument& d) {
    if (!in.I32(d.imageWidth) || !in.I32(d.imageHeight) || !in.I32(d.imageBits)) return false;
    // -1 for a side or depth that is not taken, which the next test refuses before anything is
    // allocated.
    const std::int64_t size = TIllustDocument::ImageBytes(d.imageWidth, d.imageHeight, d.imageBits);
    std::int32_t length = 0;
    if (size < 0 || !in.I32(length) || length < 0 || std::size_t(length) > in.Left()) return false;
    // A packed block inflates at most so many times its own bytes.
    if (length < size && size > std::int64_t(length) * vecfile::kMaxInflateRatio) return false;
    // Only a longer block is left to refuse: equal length means raw pixels, a shorter one a packed
    // block.
    if (length >= size && length != size) return false;
    d.image.assign(std::size_t(size), 0);
    if (length == size) return in.Bytes(d.image.data(), d.image.size());
    if (!InflateBlock(in.Here(), std::uint32_t(length), d.image.data(), std::uint32_t(size))) return false;
    // Inflating reads from the current place without moving the stream, so the packed bytes are
    // stepped over here.
    return in.Skip(std::size_t(length));
}

} // namespace

// The layout is fixed by offsets, not by the struct: text in bytes 0 to 17, the nine kinds in 28
// to 36, the reserved fields in 45 to 144 and 145 to 208. The gaps at 18, 37 and 209 stay zero
// because the array starts zeroed.
std::array<std::uint8_t, kIllustHeaderSize> TIllustFileHeader::ToBytes() const {
    std::array<std::uint8_t, kIllustHeaderSize> b{};
    std::memcpy(&b[0], HeaderText.data(), HeaderText.size());
    PutI32(&b[20], Version);
    PutI32(&b[24], PartMask);
    const std::uint8_t kinds[9] = {Division, TopGarmentKind, BottomGarmentKind, TopType, Silhouette, Sleeve, Collar,
                                   BottomSilhouette, Belt};
    std::memcpy(&b[28], kinds, 9);
    PutI32(&b[40], Year);
    b[44] = Seasons;
    std::memcpy(&b[45], Reserved100.data(), Reserved100.size());
    std::memcpy(&b[145], Reserved64.data(), Reserved64.size());
    return b;
}

// `b` must hold kIllustHeaderSize bytes. The order of the kinds must match ToBytes, or fields
// change places without an error.
TIllustFileHeader TIllustFileHeader::FromBytes(const std::uint8_t* b) {
    TIllustFileHeader h;
    std::memcpy(h.HeaderText.data(), &b[0], h.HeaderText.size());
    h.Version = GetI32(&b[20]);
    h.PartMask = GetI32(&b[24]);
    std::uint8_t* kinds[9] = {&h.Division, &h.TopGarmentKind, &h.BottomGarmentKind, &h.TopType, &h.Silhouette,
                              &h.Sleeve, &h.Collar, &h.BottomSilhouette, &h.Belt};
    for (int i = 0; i < 9; ++i) *kinds[i] = b[28 + i];
    h.Year = GetI32(&b[40]);
    h.Seasons = b[44];
    std::memcpy(h.Reserved100.data(), &b[45], h.Reserved100.size());
    std::memcpy(h.Reserved64.data(), &b[145], h.Reserved64.size());
    return h;
}

// Has eight kinds, without Silhouette, so Sleeve lies at byte 32 here but at 33 in the newer form.
// `b` must hold 36 bytes.
TIllustFileHeader100 TIllustFileHeader100::FromBytes(const std::uint8_t* b) {
    TIllustFileHeader100 h;
    std::memcpy(h.HeaderText.data(), &b[0], h.HeaderText.size());
    h.Version = GetI32(&b[20]);
    h.PartMask = GetI32(&b[24]);
    std::uint8_t* kinds[8] = {&h.Division, &h.TopGarmentKind, &h.BottomGarmentKind, &h.TopType, &h.Sleeve, &h.Collar,
                              &h.BottomSilhouette, &h.Belt};
    for (int i = 0; i < 8; ++i) *kinds[i] = b[28 + i];
    return h;
}

void InitIllustFileHeader(TIllustFileHeader& header) {
    header = TIllustFileHeader{};
    // The text with its closing zero is 18 bytes and fills HeaderText exactly.
    std::memcpy(header.HeaderText.data(), kIllustHeaderText, sizeof kIllustHeaderText);
    header.Version = kStyleDataFileVersion;
}

void UpgradeIllustFileHeader(TIllustFileHeader& d, const TIllustFileHeader100& old) {
    InitIllustFileHeader(d);
    d.HeaderText = old.HeaderText;
    // Keeps the old number rather than the current one; WriteIllustFile sets the current version
    // when the document is saved. Year, Seasons and the reserved fields, which the old form lacks,
    // stay zero from the initialisation.
    d.Version = old.Version;
    d.PartMask = old.PartMask;
    d.Division = old.Division;
    d.TopGarmentKind = old.TopGarmentKind;
    d.BottomGarmentKind = old.BottomGarmentKind;
    d.TopType = old.TopType;
    d.Silhouette = 0;
    d.Sleeve = old.Sleeve;
    d.Collar = old.Collar;
    d.BottomSilhouette = old.BottomSilhouette;
    d.Belt = old.Belt;
}

// After a successful read the file stands just behind the header, at 36 or 212, and ReadIllustFile
// takes that position as the start of the preview.
TIllustFileHeader ReadIllustFileHeader(platform::TFile& file, std::int32_t& version) {
    LOG_SCOPE("");
    TIllustFileHeader header;
    InitIllustFileHeader(header);
    std::int32_t found = 0;
    if (!file.Seek(20) || !file.ReadI32(found)) return header;
    // Set before the version is judged, so the caller can refuse a number for which only the
    // default header comes back.
    version = found;
    if (!file.Seek(0)) return header;
    if (found == 100) {
        std::uint8_t bytes[kOldIllustHeaderSize];
        if (file.Read(bytes, sizeof bytes)) UpgradeIllustFileHeader(header, TIllustFileHeader100::FromBytes(bytes));
    } else if (found >= 200) {
        std::uint8_t bytes[kIllustHeaderSize];
        if (file.Read(bytes, sizeof bytes)) header = TIllustFileHeader::FromBytes(bytes);
    }
    return header;
}

// The default header that a failed read leaves has the right text and a version, but its PartMask
// of 0 keeps it out.
bool IsListedIllustration(const TIllustFileHeader& header) {
    // The text up to its zero, exactly; what follows the zero is not looked at.
    return header.Version != 0 && header.PartMask != 0 &&
           std::strncmp(header.HeaderText.data(), kIllustHeaderText, header.HeaderText.size()) == 0;
}

std::int64_t TIllustDocument::ImageBytes(std::int32_t width, std::int32_t height, std::int32_t bits) {
    if (width < 0 || height < 0 || width > vecfile::kMaxPictureSide || height > vecfile::kMaxPictureSide || bits != 24)
        return -1;
    // Rows are rounded up to 4 bytes: width 5 needs 15 bytes and gets (120 + 31) / 32 * 4 = 16.
    // The 64-bit product cannot overflow within the side limit.
    return (std::int64_t(width) * 24 + 31) / 32 * 4 * height;
}

std::uint32_t WriteIllustFile(const QString& path, const TIllustDocument& d) {
    LOG_SCOPE("");
    TIllustFileHeader header = d.header;
    std::memcpy(header.HeaderText.data(), kIllustHeaderText, sizeof kIllustHeaderText);
    header.Version = kStyleDataFileVersion;
    // The mask is rebuilt from the parts, whatever the caller's header says: parts 0 and 2 give 1
    // | 4 = 5.
    header.PartMask = 0;
    for (int bit = 0; bit < kIllustParts; ++bit)
        if (d.parts[std::size_t(bit)]) header.PartMask |= 1 << bit;
    const std::int64_t imageBytes = TIllustDocument::ImageBytes(d.imageWidth, d.imageHeight, d.imageBits);
    // Checked before the save is opened, so a document whose pixels do not fit its size never
    // touches the target.
    if (imageBytes < 0 || std::int64_t(d.image.size()) != imageBytes) return kWriteFailed;
    std::vector<std::uint8_t> bytes;
    const auto head = header.ToBytes();
    bytes.insert(bytes.end(), head.begin(), head.end());
    // A preview of another size is stored white.
    if (d.preview.size() == std::size_t(kPreviewBytes)) bytes.insert(bytes.end(), d.preview.begin(), d.preview.end());
    else bytes.insert(bytes.end(), std::size_t(kPreviewBytes), 0xFF);
    // Ascending order is part of the format, since the reader assigns parts by walking the bits
    // upwards.
    for (const auto& part : d.parts)
        if (part) {
            // A copy takes the current version; the caller's part keeps its own.
            TStyleDataFileHeader partHeader = part->header;
            partHeader.Version = kStyleDataFileVersion;
            const std::vector<std::uint8_t> style = StyleBytes(partHeader, part->front, part->back, true);
            bytes.insert(bytes.end(), style.begin(), style.end());
        }
    std::uint8_t size[12];
    PutI32(size, d.imageWidth);
    PutI32(size + 4, d.imageHeight);
    PutI32(size + 8, d.imageBits);
    bytes.insert(bytes.end(), size, size + 12);
    platform::TAtomicSave save(path);
    if (!save.IsOpen()) return kCannotCreate;
    if (!save.File().Write(bytes.data(), bytes.size()) ||
        !WriteCompressedBlock(save.File(), d.image.data(), std::uint32_t(d.image.size()), 2) || !save.Commit()) {
        save.Discard();
        return kWriteFailed;
    }
    return 0;
}

std::uint32_t ReadIllustFile(const QString& path, TIllustDocument& illustration) {
    LOG_SCOPE("");
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen()) return kUnreadable;
    std::int32_t version = 0;
    const TIllustFileHeader header = ReadIllustFileHeader(file, version);
    // The header reader takes any version from 200 up, so the upper limit is set here. A file too
    // short to give a version leaves 0 and is refused too.
    if (version != 100 && !(version >= 200 && version <= 499) && !(version >= 500 && version <= kStyleDataFileVersion + 300))
        return kNotAStyleFile;
    if (std::strncmp(header.HeaderText.data(), kIllustHeaderText, header.HeaderText.size()) != 0) return kNotAStyleFile;
    const std::int64_t at = file.Position();
    if (file.Size() < at) return kUnreadable;
    std::vector<std::uint8_t> data(std::size_t(file.Size() - at));
    if (!data.empty() && !file.Read(data.data(), data.size())) return kUnreadable;
    TStyleBytes in(data.data(), data.size());
    TIllustDocument read;
    // The header keeps the version found in the file, and its PartMask steers the loop below.
    read.header = header;
    read.preview.assign(std::size_t(kPreviewBytes), 0);
    if (!in.Bytes(read.preview.data(), read.preview.size())) return kUnreadable;
    for (int bit = 0; bit < kIllustParts; ++bit) {
        // Bits from kIllustParts upwards are ignored.
        if (!(header.PartMask & (1 << bit))) continue;
        TIllustPart part;
        // Stands unless ReadPartHeader replaces it with the refused version.
        std::uint32_t code = kUnreadable;
        if (!ReadPartHeader(in, part.header, code)) return code;
        // The records are read by the part's own version, not the file's, and front must come
        // before back because both share the stream.
        if (!ReadStyleObjects(in, part.header.FrontCount, part.header.Version, 0, part.front) ||
            !ReadStyleObjects(in, part.header.BackCount, part.header.Version, 1, part.back))
            return kUnreadable;
        read.parts[std::size_t(bit)] = std::move(part);
    }
    if (!ReadImage(in, read)) return kUnreadable;
    // Reached only when everything was read; each earlier return leaves the caller's document
    // untouched. Bytes after the image are not looked at.
    illustration = std::move(read);
    return 0;
}

} // namespace stylefile
