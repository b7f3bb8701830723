#pragma once
// Looking colours up in colour libraries: by name in a user library, by code or
// name text in a colour book, and the colour nearest to a given one. User
// libraries measure nearness as the mean of the absolute red, green and blue
// differences; colour books as the straight-line RGB distance.
#include "colour/core/ColorLibraryFile.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace platform { class TFile; }

// 0-based index of the first colour whose name equals `name`, letter case
// ignored; -1 when none does.
int FindNameInList(const TColorList& colours, const QString& name);

// Mean absolute difference of two colours' red, green and blue (0 to 255).
inline double LibraryDistance(const TColorData& colour, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    const int d = std::abs(int(colour.Red) - red) + std::abs(int(colour.Green) - green) + std::abs(int(colour.Blue) - blue);
    return d / 3.0;
}

// State of a nearest-colour search across libraries.
struct TNearestSearch {
    int BestIndex = -1;         // in the best library's list
    double BestDistance = 256.0;
    QString BestFile;
};
// Compares every colour of one library (RGBQUAD value: blue in the low byte);
// a strictly smaller distance takes the place, so the earliest of equals stays.
void CompareNearestInList(const TColorList& colours, std::uint32_t quad, const QString& file, TNearestSearch& search);

// The user libraries of a folder in the order a walk meets them: the folder's
// entries by name, a sub-folder walked where it stands when `subFolders` is set.
// Only names ending in exactly ".ucl" count.
QStringList UserLibrariesInFolder(const QString& folder, bool subFolders);

// The text of a colour-book colour under a tag: tag 0 its own name, else the
// tag's 8-bit text (type 2) or 32-bit value in decimal (type 4); empty otherwise.
QString BookColorText(const TColorData& colour, std::uint16_t tagId);

// A search of the records of an open book (head read, file at the first record).
struct TBookCodeQuery {
    QString Text;                       // compared in lower case; empty finds nothing
    std::vector<std::uint16_t> TagIds;  // the texts looked at, in order
    bool Relative = false;              // from the selected colour on
    bool Backward = false;              // the last match before the selected colour
    int SelectedOrder = -1;
};
// Order number of the colour found and a copy of it (without tag 1); -1 when
// nothing matched. An exactly equal text, or any match of a forward search,
// ends the scan.
int FindBookCode(platform::TFile& file, const TBookHead& head, const TBookCodeQuery& query, TColorData& found);
// Order number of the nearest colour (straight-line RGB distance in single
// precision, the earliest of equals), -1 for a book without colours.
int FindBookNearest(platform::TFile& file, const TBookHead& head, std::uint32_t quad, TColorData* found);
