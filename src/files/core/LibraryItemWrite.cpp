/*
 * Builds .tlf items from a design and rewrites the keywords of existing ones. Both jobs end in
 * SaveItemFile, which puts down the kind word, the record through WriteRecord and then a body
 * supplied as a callback. For a new bitmap item the body is a container written by
 * SaveToSelvanFile; for a keyword change it is the bytes taken from the old item. The field order
 * in WriteRecord has to agree with the record reader, because ChangeItemKeywords reads a record
 * with ReadItemRecordFrom and writes it back with WriteRecord.
 */
#include "files/core/LibraryItemWrite.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/CanvasInfor.h"
#include "foundation/core/ErrorLog.h"
#include "image/CompressedBlock.h"
#include "image/PaletteRearrange.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFileInternal.h"
#include "image/UnionBitmap.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"

#include <QtEndian>

#include <cstring>
#include <vector>

namespace LibraryData {

namespace {

// Stored as a count of UTF-16 code units, not bytes, then the units in little-endian order without
// a terminator: "ab" is the count 2 and four bytes. An empty word is just the count 0.
bool WriteKeyword(platform::TFile& file, const QString& word) {
    std::vector<quint16> units(std::size_t(word.size()));
    for (qsizetype i = 0; i < word.size(); ++i) units[std::size_t(i)] = qToLittleEndian(quint16(word[i].unicode()));
    return file.WriteI32(std::int32_t(units.size())) && (units.empty() || file.Write(units.data(), units.size() * 2));
}

// The tag rows as the file keeps them, in the compressed-block layout.
bool WriteTagPicture(platform::TFile& file, const TSelvanBitmap* tag) {
    // Starting from 0xFF makes a missing tag, or one of another size or depth, come out white. It
    // also fills the 2 bytes left after the 390 pixel bytes of a row.
    std::vector<std::uint8_t> rows(kTagBytes, 0xFF);
    if (tag && tag->Width == kTagSide && tag->Height == kTagSide && tag->BitsPerPixel == 24)
        for (int y = 0; y < kTagSide; ++y)
            std::memcpy(rows.data() + std::size_t(y) * kTagRowBytes, tag->PixelRow(y), kTagSide * 3);
    return WriteCompressedBlock(file, rows.data(), kTagBytes, 2);
}

// The blank 80 x 100 picture the container carries in its own tag place:
// the item's thumbnail is the record's 130 x 130 tag.
bool MakeBlankContainerTag(TSelvanBitmap& tag) {
    if (!tag.Create(TAG_WIDTH, TAG_HEIGHT, 24, nullptr)) return false;
    for (int y = 0; y < TAG_HEIGHT; ++y) std::memset(tag.PixelRow(y), 0, std::size_t(TAG_WIDTH) * 3);
    return true;
}

// Orientation and resolution come from the design's canvas, while the size is the item's own,
// which can be smaller when a selection is saved.
SelvanFileHeader ItemHeader(const TCanvasInfor& canvas, int bits, int width, int height) {
    SelvanFileHeader header;
    header.Number = SELVAN_CURRENT_VERSION;
    header.CanvasType = 5;  // user-defined: the item's own size
    header.Orientation = canvas.Orientation;
    header.Resolution = canvas.DPI;
    header.Width = width;
    header.Height = height;
    header.BitsPerPixel = std::uint16_t(bits);
    header.Mode = 2;
    return header;
}

} // namespace

QStringList KeywordLines(const QString& memoText) {
    QStringList words;
    for (const QString& line : memoText.split(QLatin1Char('\n'))) {
        QString word = line;
        // Splitting at the line feed leaves the carriage return of a CR LF ending on the word. It
        // is cut before the empty test, so a blank CR LF line is dropped too.
        if (word.endsWith(QLatin1Char('\r'))) word.chop(1);
        if (!word.isEmpty() && word != QStringLiteral(" ")) words.append(word);
    }
    return words;
}

TTagPlace FitTagRect(int sourceWidth, int sourceHeight) {
    TTagPlace place;
    // The zero-sized place returned here tells MakeBitmapTag that there is nothing to draw.
    if (sourceWidth <= 0 || sourceHeight <= 0) return place;
    // The larger ratio sets the scale. For 260 x 130, rx is 2 and ry is 1, so the place is 130
    // wide, 130 / 2 = 65 high and starts at y = (130 - 65) / 2 = 32.
    const double rx = double(sourceWidth) / kTagSide, ry = double(sourceHeight) / kTagSide;
    if (rx > ry) {
        place.width = kTagSide;
        place.height = int(sourceHeight / rx);
        place.y = (kTagSide - place.height) / 2;
    } else {
        place.width = int(sourceWidth / ry);
        place.height = kTagSide;
        place.x = (kTagSide - place.width) / 2;
    }
    return place;
}

std::unique_ptr<TSelvanBitmap> WhiteTag() {
    auto tag = std::make_unique<TSelvanBitmap>();
    if (!tag->Create(kTagSide, kTagSide, 24, nullptr)) return nullptr;
    for (int y = 0; y < kTagSide; ++y) std::memset(tag->PixelRow(y), 0xFF, std::size_t(kTagSide) * 3);
    return tag;
}

std::unique_ptr<TSelvanBitmap> MakeBitmapTag(TUnionBitmap& image, const TSelvanRect& source) {
    std::unique_ptr<TSelvanBitmap> tag = WhiteTag();
    const int width = source.right - source.left, height = source.bottom - source.top;
    const TTagPlace place = FitTagRect(width, height);
    // A very thin source can shrink to nothing: 1 x 1000 gives a width of int(1 / 7.69) = 0. The
    // tag then stays plain white.
    if (tag && place.width > 0 && place.height > 0)
        image.StretchToSelvan(*tag, place.x, place.y, place.width, place.height, source.left, source.top, width,
                              height, platform::SRCCOPY);
    return tag;
}

bool WriteRecord(platform::TFile& file, const FileInfo& record) {
    const std::int32_t count = record.Tag ? record.Tag->GetCount() : 0;
    bool ok = file.WriteI32(record.Mark) && file.WriteI32(record.Width) && file.WriteI32(record.Height) &&
              file.WriteI32(count);
    for (std::int32_t i = 0; ok && i < count; ++i) ok = WriteKeyword(file, record.Tag->Get(i));
    ok = ok && WriteTagPicture(file, record.TagImage.get());
    // The closing fields follow from the record's class, not from its Kind value. A record of
    // neither class fails the write.
    if (const auto* bitmap = dynamic_cast<const BitmapInfo*>(&record))
        return ok && file.WriteI32(bitmap->Version) && file.WriteI32(bitmap->BitCount) &&
               file.WriteI32(bitmap->ColorCount);
    if (const auto* vector = dynamic_cast<const VectorInfo*>(&record)) return ok && file.WriteI32(vector->Version);
    return false;
}

std::uint32_t SaveItemFile(const QString& path, const FileInfo& record,
                           const std::function<bool(platform::TFile&)>& body) {
    LOG_SCOPE("");
    // The && chain stops at the first failure, so the body is not run once the kind word or the
    // record could not be written.
    const bool written = platform::SaveFileAtomically(path, [&](platform::TFile& file) {
        return file.WriteI32(record.Kind) && WriteRecord(file, record) && body(file);
    });
    if (written) return 0;
    WRITE_EXCEPTION_LOG(kItemWriteFailed);
    return kItemWriteFailed;
}

std::uint32_t SaveBitmapItem(const QString& path, const TBitmapItemSource& source, const QStringList& keywords) {
    LOG_SCOPE("");
    if (!source.image || !source.palette || !source.canvas || !source.image->IsCreated()) return kItemWriteFailed;
    TUnionBitmap& image = *source.image;
    // Right and bottom are exclusive, so right - left is the width without adding one.
    const TSelvanRect whole{0, 0, image.Width, image.Height};
    const TSelvanRect area = source.selection ? *source.selection : whole;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return kItemWriteFailed;
    BitmapInfo record;
    record.Mark = 1;
    record.Width = width;
    record.Height = height;
    record.Version = kBitmapItemVersion;
    record.BitCount = image.BitsPerPixel;
    for (const QString& word : keywords) record.AddTag(word);
    record.TagImage = MakeBitmapTag(image, area);
    TSelvanBitmap blank;
    if (!record.TagImage || !MakeBlankContainerTag(blank)) return kItemWriteFailed;
    const SelvanFileHeader header = ItemHeader(*source.canvas, image.BitsPerPixel, width, height);
    // ColorCount stays 0 on this path. The area is handed over for a selection so that the rows
    // written match the width and height in the header.
    if (image.BitsPerPixel != 8)
        return SaveItemFile(path, record, [&](platform::TFile& file) {
            return SaveToSelvanFile(file, *source.palette, header, blank, &image, source.selection ? &area : nullptr);
        });
    // An indexed item keeps its own copy, its colours packed by use.
    TPalette colours = *source.palette;
    // Rearranging works on pixels and palette together, so both are copies and the design keeps
    // its own. The copy already holds just the area, which is why no rectangle is passed when it
    // is saved.
    const auto quads = selvanfile::PaletteQuads(colours);
    TUnionBitmap copy;
    if (!copy.Create(width, height, 8, quads.data()) ||
        !copy.CopyRect(0, 0, width, height, image, area.left, area.top, platform::SRCCOPY) ||
        !RunRearrange(copy, colours))
        return kItemWriteFailed;
    // Counted after the rearrangement, to describe the packed colours, and set before the save,
    // because the record goes out ahead of the image.
    record.ColorCount = colours.GetUseColor();
    return SaveItemFile(path, record, [&](platform::TFile& file) {
        return SaveToSelvanFile(file, colours, header, blank, &copy);
    });
}

std::uint32_t ChangeItemKeywords(const QString& path, const QStringList& keywords) {
    LOG_SCOPE("");
    platform::TFile file;
    if (!file.Open(path, platform::TFileMode::Read)) return kItemWriteFailed;
    std::unique_ptr<FileInfo> record = ReadItemRecordFrom(file, path);
    if (!record) return kItemWriteFailed;
    // The body after the record goes back byte for byte.
    const std::int64_t rest = file.Size() - file.Position();
    if (rest < 0) return kItemWriteFailed;
    std::vector<std::uint8_t> body(static_cast<std::size_t>(rest));
    if (rest > 0 && !file.Read(body.data(), body.size())) return kItemWriteFailed;
    // The whole body is in memory by now, so the old file can be closed before the save replaces
    // the same path.
    file.Close();
    // Without this the new words would be added to the old ones instead of replacing them.
    if (record->Tag) record->Tag->Clear();
    for (const QString& word : keywords) record->AddTag(word);
    return SaveItemFile(path, *record, [&](platform::TFile& out) { return body.empty() || out.Write(body.data(), body.size()); });
}

} // namespace LibraryData
