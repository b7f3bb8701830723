#pragma once
// The garment classification of the style data editor: divisions, sides,
// garment kinds and the silhouette kinds each garment kind offers, the
// seven garment parts with their guide pictures, and the style data header
// a choice of them makes.
#include "vector/core/files/StyleFile.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace stylegarments {

constexpr int kPartCount = 7;
// Garment parts as the style data file numbers them.
enum TStylePart { spNone = 0, spTopWhole, spTopSilhouette, spTopSleeve, spTopCollar, spBottomWhole,
                  spBottomSilhouette, spBottomBelt };
constexpr int kSkirt = 11;

// "Top Whole", ...: the part's name as its pictures and panels are named.
QString PartName(int part);
bool IsTopPart(int part);
// The four guide pictures of a part (front, back, raglan or skirt front and
// back) as indexes into the 28 guide picture files.
std::array<int, 4> GuidePictures(int part);

// Garment kinds 1 to 13 and their names.
QString GarmentKindName(int kind);
// The kinds offered for a division (1 Man ... 4 Baby) and side (0 top, 1
// bottom), in ascending order.
std::vector<int> GarmentKinds(int division, int side);
// The silhouette kinds offered for a garment kind in a division, ascending.
std::vector<int> SilhouetteKinds(int division, int garmentKind);
QString SilhouetteName(int kind);

// What the editor's controls hold when a part is saved; list positions are
// -1 when nothing is chosen.
struct TStyleChoice {
    int division = 1, garmentKind = 0, side = 0;
    int part = spTopWhole;   // spNone: "Detail"
    int topWholeType = 0, topSilhouetteType = 0;
    int wholeSilhouetteIndex = -1;  // position in the whole top's silhouette list
    int silhouetteIndex = -1;       // position in the top silhouette part's list
    int topWholeSleeve = -1, topWholeCollar = -1, topSleeveSleeve = -1, topCollarCollar = -1;
    int wholePants = -1, wholeSkirt = -1, silhouettePants = -1, silhouetteSkirt = -1;
    int wholeBelt = -1, beltBelt = -1;
    bool withSleeve = false, withCollar = false, withBelt = false;
    int year = 0;
    int seasons = 0;  // bit 0 spring, 1 summer, 2 fall, 3 winter
    QString comment;
};

// The header of a style data file for the choice, the object counts and the
// trait handles (80 a view).
stylefile::TStyleDataFileHeader MakeHeader(const TStyleChoice& choice, int frontCount, int backCount,
                                           const std::array<std::int32_t, 80>& frontTraits,
                                           const std::array<std::int32_t, 80>& backTraits);

// The year field: empty is 0 and fine; otherwise a whole number of 0 or more.
enum class TYearCheck { Ok, NotANumber, Negative };
TYearCheck ReadYear(const QString& text, int& year);

// The bare name a style is saved under: "USER_" put in front unless it is
// there already (case-sensitive) or the typed name is to be kept.
QString SavedBareName(const QString& bare, bool keepTyped);

} // namespace stylegarments
