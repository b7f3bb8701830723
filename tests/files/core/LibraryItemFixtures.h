#pragma once
// Library item files (.tlf) put together byte by byte from their layout, for
// the reader's tests, the fuzz seeds and the end-to-end runs: the kind word,
// the record (mark, size, keywords, tag picture block, kind fields) and the
// body (the image container, or the vector flag byte).
#include "colour/core/Palette.h"
#include "image/CompressedBlock.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace tlf_fixture {

struct TItem {
    std::int32_t kind = 1;
    QStringList keywords;
    bool compressTag = true;
    // The tag picture's colour at (x, y) as 0xRRGGBB.
    std::uint32_t (*tagColour)(int x, int y) = [](int x, int y) {
        return std::uint32_t(x * 255 / 129) << 16 | std::uint32_t((x * 7 + y * 3) & 0xFF) << 8 | std::uint32_t(y);
    };
    // Bitmap items: the picture and its colours (8 or 24 bits).
    TUnionBitmap* image = nullptr;
    TPalette* palette = nullptr;
    std::uint16_t dpi = 160;
    bool vectorObjects = false;  // vector items: the flag byte
};

inline QByteArray Le32(std::uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

inline std::vector<std::uint8_t> TagRows(const TItem& item) {
    std::vector<std::uint8_t> rows(392 * 130, 0);
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 130; ++x) {
            const std::uint32_t c = item.tagColour(x, y);
            std::uint8_t* p = rows.data() + y * 392 + x * 3;
            p[0] = std::uint8_t(c), p[1] = std::uint8_t(c >> 8), p[2] = std::uint8_t(c >> 16);
        }
    return rows;
}

// The record part: everything from the mark to the kind-specific fields.
inline QByteArray Record(const TItem& item) {
    const std::int32_t w = item.image ? item.image->Width : 64, h = item.image ? item.image->Height : 48;
    QByteArray b = Le32(1) + Le32(std::uint32_t(w)) + Le32(std::uint32_t(h)) + Le32(std::uint32_t(item.keywords.size()));
    for (const QString& word : item.keywords) {
        b += Le32(std::uint32_t(word.size()));
        for (QChar c : word) b += QByteArray(1, char(c.unicode() & 0xFF)) + QByteArray(1, char(c.unicode() >> 8));
    }
    const std::vector<std::uint8_t> rows = TagRows(item);
    std::vector<std::uint8_t> block;
    if (item.compressTag && EncodeBlock(rows.data(), std::uint32_t(rows.size()), 2, block)) {
        b += QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size()));
    } else {
        b += Le32(std::uint32_t(rows.size())) + QByteArray(reinterpret_cast<const char*>(rows.data()), qsizetype(rows.size()));
    }
    if (item.kind == 2) return b + Le32(180);
    const std::int32_t bits = item.image ? item.image->BitsPerPixel : 24;
    const std::int32_t colours = bits == 8 && item.palette ? item.palette->GetUseColor() : 0;
    return b + Le32(303) + Le32(std::uint32_t(bits)) + Le32(std::uint32_t(colours));
}

// The image container of a bitmap item as our container writer writes it.
inline QByteArray Body(const TItem& item, const QString& scratch) {
    if (item.kind == 2) return QByteArray(1, item.vectorObjects ? '\1' : '\0');
    if (!item.image || !item.palette) return {};
    SelvanFileHeader header;
    header.Number = SELVAN_CURRENT_VERSION;
    header.CanvasType = 5;
    header.Resolution = item.dpi;
    header.Width = item.image->Width;
    header.Height = item.image->Height;
    header.BitsPerPixel = std::uint16_t(item.image->BitsPerPixel);
    header.Mode = 2;
    TSelvanBitmap blank;
    blank.Create(TAG_WIDTH, TAG_HEIGHT, 24, nullptr);
    {
        platform::TFile file(scratch, platform::TFileMode::CreateAlways);
        if (!file.IsOpen() || !SaveToSelvanFile(file, *item.palette, header, blank, item.image)) return {};
    }
    QFile written(scratch);
    if (!written.open(QIODevice::ReadOnly)) return {};
    return written.readAll();
}

// The whole file's bytes; `scratch` is a file the container is written through.
inline QByteArray ItemBytes(const TItem& item, const QString& scratch) {
    return Le32(std::uint32_t(item.kind)) + Record(item) + Body(item, scratch);
}

inline bool WriteItem(const QString& path, const TItem& item) {
    const QByteArray bytes = ItemBytes(item, path + QStringLiteral(".body"));
    QFile::remove(path + QStringLiteral(".body"));
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace tlf_fixture
