#pragma once
// The twelve rows of the browser's information panels, worked out from an
// illustration header: whether each row has a value and its text (every
// value begins with " : "). Names come from tables the caller passes; a code
// outside its table shows its number, never a text from beyond the table.
#include "vector/core/files/IllustFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <set>

namespace illustinfo {

enum TInfoRow {
    irSeason, irMainItem, irTopType, irBottomType, irTopWhole, irTopSilhouetteKind, irTopSilhouette, irTopSleeve,
    irTopCollar, irBottomWhole, irBottomSilhouette, irBottomBelt, irRowCount
};

struct TInfoLine {
    bool present = false;
    QString value;
};

struct TNameTables {
    QStringList mainItems;    // index = main item code (0 empty)
    QStringList items;        // index = item code
    // Part names by number: top silhouette, sleeve, collar, bottom silhouette, belt.
    std::array<QStringList, 5> parts;
};
// The program's own English names (main items and item codes as the style
// folders name them; parts as the combination windows name them).
const TNameTables& DefaultNames();

// The item codes a main item offers (1 Man ... 4 Baby): those of its garment
// kind folders. Empty for another code.
std::set<int> ItemCodesOfMainItem(int mainItem);

struct TInformation {
    std::array<TInfoLine, irRowCount> rows;
    bool mainItemKnown = false;
    bool topWhole = false, bottomWhole = false;  // the two combination buttons
};
// `shortSeasons`: the detail page's panel ("Spr", "Sum", "Fall", "Win").
TInformation Describe(const stylefile::TIllustFileHeader& header, const TNameTables& names, bool shortSeasons);

} // namespace illustinfo
