#pragma once
// Style data files built byte by byte from the layout of the style vector
// record (version 209), for the damaged files no writer of ours makes: a
// count that disagrees with what the record is, a box turned about.
#include "vector/core/files/StyleFile.h"
#include "vector/core/objects/DPoint.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstring>
#include <vector>

namespace stylebytes {

inline void I32(QByteArray& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char(std::uint32_t(v) >> (8 * i)));
}
inline void F64(QByteArray& b, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) b.append(char(bits >> (8 * i)));
}

struct TRecord {
    std::uint8_t kind = 1;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t count = 0;             // the count field, whatever the object is
    std::vector<tagDPOINT> points;      // 3 x count + 1 of them are written, the rest as (0, 0)
    double penWidth = 1;
    std::vector<TRecord> children;      // a motif's parts when not empty
};

// Kind, box, an empty anchor set and the antialias flag; the pen, the count
// and its 3n + 1 points with the user dash unless a text box; the motif
// flag with a motif's fields and its parts' records; no arrows.
inline void Append(QByteArray& b, const TRecord& r) {
    b.append(char(r.kind));
    for (const std::int32_t v : {r.left, r.top, r.right, r.bottom}) I32(b, v);
    b.append(QByteArray(32, '\0'));
    b.append('\x01');
    if (r.kind != 5) {
        b.append('\0');                 // solid
        F64(b, r.penWidth);
        I32(b, r.count);
        b.append(QByteArray(3, '\0'));  // flat ends, not filled, even-odd
        I32(b, 0);                      // pen colour
        I32(b, 0xFFFFFF);               // fill colour
        b.append('\0');                 // open
        I32(b, 0);                      // no group
        for (std::int64_t i = 0; i < 3 * std::int64_t(r.count) + 1; ++i) {
            const tagDPOINT p = std::size_t(i) < r.points.size() ? r.points[std::size_t(i)] : tagDPOINT{0, 0};
            F64(b, p.x);
            F64(b, p.y);
        }
        for (int i = 0; i < 7; ++i) F64(b, 0);
    }
    b.append(char(r.children.empty() ? 0 : 1));
    b.append(QByteArray(3, '\0'));
    if (!r.children.empty()) {
        I32(b, 0);          // as many as fit
        F64(b, 5);          // gap
        I32(b, 0);
        F64(b, 1);          // scale
        F64(b, 8);          // width and height of the parts
        F64(b, 8);
        F64(b, 4);          // their centre
        F64(b, 4);
        I32(b, std::int32_t(r.children.size()));
        for (const TRecord& c : r.children) Append(b, c);
    }
    I32(b, 0);              // no start arrow
    I32(b, 0);              // no end arrow
}

// A style data file of the current version holding `front` on its front.
inline QByteArray StyleFile(const std::vector<TRecord>& front) {
    stylefile::TStyleDataFileHeader header;
    stylefile::InitStyleDataFileHeader(header);
    header.Version = stylefile::kStyleDataFileVersion;
    header.FrontCount = std::int32_t(front.size());
    header.BackCount = 0;
    const auto head = header.ToBytes();
    QByteArray b(reinterpret_cast<const char*>(head.data()), qsizetype(head.size()));
    for (const TRecord& r : front) Append(b, r);
    return b;
}

inline bool Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A straight segment from (x0, y0) to (x1, y1), its handles on its anchors.
inline TRecord Segment(double x0, double y0, double x1, double y1) {
    TRecord r;
    r.left = std::int32_t(x0), r.top = std::int32_t(y0), r.right = std::int32_t(x1), r.bottom = std::int32_t(y1);
    r.count = 1;
    r.points = {{x0, y0}, {x0, y0}, {x1, y1}, {x1, y1}};
    return r;
}

// A single-line text record, its count `count` (a style file keeps no characters).
inline TRecord Text(std::int32_t count, std::int32_t left, std::int32_t top) {
    TRecord r;
    r.kind = 4;
    r.left = left, r.top = top, r.right = left + 40, r.bottom = top + 12;
    r.count = count;
    r.points = {{double(left), double(top)}};
    return r;
}

// A stored rectangle (2) or ellipse (3) whose box is stored as given.
inline TRecord Shape(std::uint8_t kind, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    TRecord r;
    r.kind = kind;
    r.left = left, r.top = top, r.right = right, r.bottom = bottom;
    r.penWidth = 2;
    return r;
}

} // namespace stylebytes
