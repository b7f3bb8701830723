#pragma once
// Style data and illustration files made with our own writers.
#include "vector/core/files/IllustFile.h"
#include "vector/core/files/StyleFile.h"
#include "vector/core/objects/VecObjects.h"

#include <QString>
#include <cstring>

namespace stylefix {

struct TStyleFields {
    int mainItem = 2, itemCode = 11, partKind = 6;
    int year = 2004, seasons = 1;
    const char* comment = "";
};

inline stylefile::TStyleDataFileHeader Header(const TStyleFields& f) {
    stylefile::TStyleDataFileHeader h;
    stylefile::InitStyleDataFileHeader(h);
    h.Division = std::uint8_t(f.mainItem);
    h.GarmentKind = std::uint8_t(f.itemCode);
    h.PartKind = std::uint8_t(f.partKind);
    h.Year = f.year;
    h.Seasons = std::uint8_t(f.seasons);
    std::strncpy(h.Comment.data(), f.comment, h.Comment.size() - 1);
    return h;
}

inline bool WriteSty(const QString& path, const TStyleFields& f) {
    stylefile::TStyleDocument style;
    style.header = Header(f);
    style.front.push_back(vectest::Path(0, 1, 10, 10));
    return stylefile::WriteStyleFile(path, style) == 0;
}

// A part of `frontPaths` paths on the front and one on the back, placed
// with its front box at (x, y).
inline stylefile::TIllustPart Part(int frontPaths, double x, double y) {
    stylefile::TIllustPart p;
    stylefile::InitStyleDataFileHeader(p.header);
    for (int i = 0; i < frontPaths; ++i) p.front.push_back(vectest::Path(0, 2, x + 20 * i, y));
    p.back.push_back(vectest::Path(1, 1, x, y));
    p.header.FrontCount = frontPaths;
    p.header.BackCount = 1;
    return p;
}

// An illustration with a top whole style (bit 3) and a bottom whole style
// (bit 6), its tag filled with `tagGrey`.
inline bool WriteSti(const QString& path, std::uint8_t tagGrey = 0x80, int topPaths = 2) {
    stylefile::TIllustDocument d;
    stylefile::InitIllustFileHeader(d.header);
    d.header.Division = 2;
    d.header.Year = 2009;
    d.header.Seasons = 5;
    d.preview.assign(std::size_t(stylefile::kPreviewBytes), tagGrey);
    d.parts[3] = Part(topPaths, 100, 100);
    d.parts[6] = Part(1, 300, 400);
    d.imageWidth = 40;
    d.imageHeight = 30;
    d.image.assign(std::size_t(stylefile::TIllustDocument::ImageBytes(40, 30, 24)), 0x40);
    return stylefile::WriteIllustFile(path, d) == 0;
}

} // namespace stylefix
