#pragma once
// A valid PNG of any size without holding its pixels: one bit a pixel,
// every row blank, deflated as the rows are made (a 60,000 x 60,000 picture
// is 450 MB of rows and a file of a few megabytes).
#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>
#include <zlib.h>

namespace testsupport {

namespace pngdetail {

inline void Be32(QByteArray& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char(v >> shift);
}

inline void Chunk(QFile& file, const char* type, const QByteArray& data) {
    QByteArray chunk;
    Be32(chunk, std::uint32_t(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    chunk += body;
    Be32(chunk, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
    file.write(chunk);
}

} // namespace pngdetail

inline bool WriteBlankPng(const QString& path, std::uint32_t width, std::uint32_t height) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("\x89PNG\r\n\x1A\n", 8);
    QByteArray head;
    pngdetail::Be32(head, width);
    pngdetail::Be32(head, height);
    head += QByteArray::fromHex("0100000000");  // 1 bit, grey, deflate, no filter kind, no interlace
    pngdetail::Chunk(file, "IHDR", head);
    z_stream z{};
    if (deflateInit(&z, 1) != Z_OK) return false;
    std::vector<std::uint8_t> row(1 + (width + 7) / 8, 0), out(1 << 20);
    QByteArray idat;
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = row.data();
        z.avail_in = last ? 0 : uInt(row.size());
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(reinterpret_cast<const char*>(out.data()), qsizetype(out.size() - z.avail_out));
        } while (z.avail_out == 0);
        if (idat.size() > (1 << 20) || last) {
            pngdetail::Chunk(file, "IDAT", idat);
            idat.clear();
        }
    }
    deflateEnd(&z);
    pngdetail::Chunk(file, "IEND", {});
    return file.error() == QFile::NoError;
}

} // namespace testsupport
