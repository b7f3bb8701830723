/*
 * Reads and writes colour lists in library files, and swaps a single record inside an existing
 * one. The first 32-bit value decides how the rest is read: as a version followed by a count, or
 * as the count itself. Counts are checked against the bytes left before any record is read, and a
 * list that fails halfway is emptied before the error code is returned. Saving goes through one
 * helper that takes a callback for the content and commits only when that callback succeeds.
 */
#include "colour/core/ColorLibraryFile.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

// The fewest bytes one record of each kind can take: what a count is checked against.
constexpr std::int64_t MIN_LAYOUT1_RECORD = 9;
constexpr std::int64_t MIN_LAYOUT2_RECORD = 53;

// A size or position that comes back negative counts as nothing left, so a positive count is then
// refused.
std::int64_t BytesLeft(platform::TFile& file) {
    const std::int64_t size = file.Size();
    const std::int64_t pos = file.Position();
    return size < 0 || pos < 0 ? 0 : std::max<std::int64_t>(0, size - pos);
}

// The product is formed in 64 bits, so a huge count cannot wrap round and pass. Three legacy
// records of 33 bytes need 99 bytes left. Zero and negative counts pass, and the loops that follow
// then run no times. The minimum is only a lower bound; records with longer contents are still
// caught by their own short read.
bool CountFits(platform::TFile& file, std::int32_t count, std::int64_t minRecord) {
    return count <= 0 || std::int64_t(count) * minRecord <= BytesLeft(file);
}

// Reads `count` records of a layout; false when one is cut short or damaged.
bool ReadRecords(platform::TFile& file, std::int32_t count, int layout, TColorList& out) {
    if (!CountFits(file, count, layout >= 2 ? MIN_LAYOUT2_RECORD : MIN_LAYOUT1_RECORD))
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        TColorData colour;
        if (!colour.LoadFromHandle(file, layout))
            return false;
        out.push_back(std::move(colour));
    }
    return true;
}

// An 8-bit text of a fixed field, ending at its first zero byte or the field's end.
QByteArray FixedText(const std::uint8_t* field, std::size_t size) {
    const auto* end = std::find(field, field + size, std::uint8_t(0));
    return QByteArray(reinterpret_cast<const char*>(field), qsizetype(end - field));
}

// The closing zero is part of the element count, so "abc" is stored as 4 elements. GetTagText
// depends on that zero, as it answers null for bytes without one.
void AddTextTag(TColorData& colour, std::uint16_t id, const QByteArray& text) {
    QByteArray bytes = text;
    bytes.append('\0');
    colour.GetAdditional().AddTag(id, 2, std::uint32_t(bytes.size()), bytes.constData());
}

} // namespace

bool ReadLegacyUserRecord(platform::TFile& file, TColorData& colour) {
    std::uint8_t b[LEGACY_RECORD_SIZE];
    if (!file.Read(b, sizeof b))
        return false;
    // Layout of the 33 bytes: name in 0 to 21, information word at 22, page at 26, number at 28,
    // then blue, green and red at 29 to 31. Bytes 24, 25 and 32 are not used. A name that fills
    // all 22 bytes has no zero and ends at the field's end.
    const QByteArray name = FixedText(b, 22);
    const std::uint16_t infor = platform::GetLE16(b + 22);
    const std::uint16_t page = platform::GetLE16(b + 26);
    const std::uint8_t number = b[28];
    colour.SetUserColor(0, page, number, b[31], b[30], b[29], std::nullopt, platform::DecodeLegacy(name));
    colour.SetOldInfor(infor);
    // The text setters leave Infor alone, so the name flag is added here, after the old word has
    // been applied. It is set for an empty name too.
    colour.Infor = std::uint16_t(colour.Infor | COLOR_HAS_NAME);
    // A kind-6 record carries two more 50-byte texts, which makes it 133 bytes long. They must be
    // read even if unwanted, or the next record would start in the wrong place.
    if ((infor & 0x0F) == ckColorBook) {
        std::uint8_t texts[2 * 50];
        if (!file.Read(texts, sizeof texts))
            return false;
        AddTextTag(colour, TAG_BOOK_CODE, FixedText(texts, 50));
        AddTextTag(colour, TAG_BOOK_OF_COLOR, FixedText(texts + 50, 50));
    }
    return true;
}

std::uint32_t ReadUserColorLibrary(platform::TFile& file, TColorList& out) {
    LOG_SCOPE("");
    out.clear();
    std::int32_t first = 0;
    if (!file.ReadI32(first))
        return ERR_FILE_READ;
    bool ok;
    // A first value of 12 means twelve legacy records, at least 396 bytes. Here 500 is still a
    // count, whereas ReadBookHead takes it as a version.
    if (first >= COLOR_LIBRARY_VERSION) {
        std::int32_t count = 0;
        ok = file.ReadI32(count) && ReadRecords(file, count, 2, out);
    } else {
        ok = CountFits(file, first, LEGACY_RECORD_SIZE);
        for (std::int32_t i = 0; ok && i < first; ++i) {
            TColorData colour;
            ok = ReadLegacyUserRecord(file, colour);
            if (ok)
                out.push_back(std::move(colour));
        }
    }
    if (!ok) {
        out.clear();
        return ERR_FILE_READ;
    }
    return 0;
}

std::uint32_t ReadUserColorLibrary(const QString& path, TColorList& out) {
    out.clear();
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen())
        return ERR_FILE_OPEN;
    return ReadUserColorLibrary(file, out);
}

// Three cases: 12 gives version 0 and 12 records in layout 1; 500 followed by 12 gives the same
// records with version 500; 501 followed by 12 gives layout 2.
bool ReadBookHead(platform::TFile& file, TBookHead& head) {
    head = TBookHead();
    std::int32_t first = 0;
    if (!file.ReadI32(first))
        return false;
    std::int32_t count = first;
    if (first >= 500) {
        head.Version = first;
        if (!file.ReadI32(count))
            return false;
    }
    head.Count = std::max<std::int32_t>(0, count);
    return CountFits(file, head.Count, head.Layout() >= 2 ? MIN_LAYOUT2_RECORD : MIN_LAYOUT1_RECORD);
}

std::uint32_t ReadColorBook(const QString& path, TColorList& out) {
    LOG_SCOPE("");
    out.clear();
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen())
        return ERR_FILE_OPEN;
    TBookHead head;
    if (!ReadBookHead(file, head) || !ReadRecords(file, head.Count, head.Layout(), out)) {
        out.clear();
        return ERR_FILE_READ;
    }
    return 0;
}

namespace {
// Discards the new file when the callback reports failure. A failed commit is answered as a write
// error as well, so 0 means that both steps succeeded.
std::uint32_t SaveAtomically(const QString& path, const std::function<bool(platform::TFile&)>& write) {
    platform::TAtomicSave save(path);
    if (!save.IsOpen())
        return ERR_FILE_OPEN;
    if (!write(save.File())) {
        save.Discard();
        return ERR_FILE_WRITE;
    }
    return save.Commit() ? 0 : ERR_FILE_WRITE;
}
} // namespace

std::uint32_t WriteUserColorLibrary(const QString& path, TColorList& colours) {
    LOG_SCOPE("");
    // The caller's own colours are changed, before the file is opened, and they keep the new path
    // even if the save then fails.
    for (TColorData& colour : colours) {
        colour.SetFileName(path);
        colour.Infor = std::uint16_t(colour.Infor | COLOR_HAS_FILE);
    }
    return SaveAtomically(path, [&colours](platform::TFile& file) {
        if (!file.WriteI32(COLOR_LIBRARY_VERSION) || !file.WriteI32(std::int32_t(colours.size())))
            return false;
        for (const TColorData& colour : colours)
            if (!colour.SaveToHandle(file, 2))
                return false;
        return true;
    });
}

// The lone 0 is below both version limits, so the library reader and the book reader each take it
// as a count of no records.
std::uint32_t WriteEmptyColorLibrary(const QString& path) {
    return SaveAtomically(path, [](platform::TFile& file) { return file.WriteI32(0); });
}

std::uint32_t ReplaceLibraryRecord(const QString& path, int order, const TColorData& colour) {
    LOG_SCOPE("");
    QByteArray head, tail;
    int layout = 2;
    {
        // The inner block ends this reader's life before the save to the same path begins; only
        // the bytes in head and tail are carried over.
        platform::TFile file(path, platform::TFileMode::Read);
        if (!file.IsOpen())
            return ERR_FILE_OPEN;
        TBookHead bookHead;
        if (!ReadBookHead(file, bookHead) || order < 0 || order >= bookHead.Count)
            return ERR_FILE_READ;
        layout = bookHead.Layout();
        TColorData skipped;
        if (!skipped.SkipInHandle(file, layout, order))
            return ERR_FILE_READ;
        const std::int64_t start = file.Position();
        // Records vary in length, so the old one is loaded just to find where it ends. With a
        // start of 100, an end of 180 and a size of 300, head takes 100 bytes and tail 120.
        if (!skipped.LoadFromHandle(file, layout))
            return ERR_FILE_READ;
        const std::int64_t end = file.Position();
        const std::int64_t size = file.Size();
        head.resize(qsizetype(start));
        tail.resize(qsizetype(size - end));
        if (!file.Seek(0) || !file.Read(head.data(), std::size_t(head.size())) || !file.Seek(end) ||
            (tail.size() && !file.Read(tail.data(), std::size_t(tail.size()))))
            return ERR_FILE_READ;
    }
    return SaveAtomically(path, [&](platform::TFile& file) {
        // The new record may be longer or shorter than the old one. The count inside head stays
        // right because one record takes the place of one, and the layout must be the file's own
        // for the neighbours to remain readable.
        return file.Write(head.constData(), std::size_t(head.size())) && colour.SaveToHandle(file, layout) &&
               (tail.isEmpty() || file.Write(tail.constData(), std::size_t(tail.size())));
    });
}

// An absolute typed name is used as it is, without the folder. "Reds.UCL" becomes "Reds.UCL.ucl"
// when case matters and stays unchanged when it does not.
QString UserLibraryPath(const QString& folder, const QString& typedName, bool caseMatters) {
    const QString ext = QString::fromUtf16(USER_LIBRARY_EXTENSION);
    QString path = QDir(folder).filePath(typedName);
    if (!path.endsWith(ext, caseMatters ? Qt::CaseSensitive : Qt::CaseInsensitive))
        path += ext;
    return path;
}
