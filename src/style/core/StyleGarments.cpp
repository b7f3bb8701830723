/*
 * Holds the tables of garment parts, kinds and silhouettes, and turns the editor's choices into a
 * style file header. GarmentKinds and SilhouetteKinds produce the lists to choose from, and the
 * name functions label their numbers. MakeHeader receives positions in those lists and builds the
 * silhouette list again to translate them, so the order of the tables decides which number is
 * saved.
 */
#include "style/core/StyleGarments.h"

#include <algorithm>
#include <cstring>

namespace stylegarments {

namespace {

const char* const kPartNames[kPartCount] = {"Top Whole",    "Top Silhouette",    "Top Sleeve",  "Top Collar",
                                            "Bottom Whole", "Bottom Silhouette", "Bottom Belt"};

// The order is the numbering: kind k has its name at k - 1, and CategoryFolder uses the same names
// for folders.
const char* const kKindNames[13] = {"Coat",   "Jacket",   "Jumper", "Knit",   "Pants", "Shirts", "Top",
                                    "Vest",   "1-PIECE",  "Blouse", "Skirt",  "Cape",  "Rompers"};

bool Contains(const std::vector<int>& set, int v) { return std::find(set.begin(), set.end(), v) != set.end(); }

// One garment kind in a set of divisions, with the silhouettes offered there. A kind may have
// several rows, as kind 3 does, where division 3 also gets silhouette 14.
struct TSilhouetteRow {
    int kind;
    std::vector<int> divisions;
    std::vector<int> kinds;
    bool including;  // also 81, 82, 83
};

const std::vector<TSilhouetteRow>& SilhouetteRows() {
    static const std::vector<TSilhouetteRow> rows = {
        {1, {1, 2, 3}, {1, 2, 3, 11, 17, 24, 27, 29, 30}, true},
        {2, {1, 2, 3}, {1, 2, 3, 11, 17, 24, 27, 28, 29}, true},
        {3, {1, 2}, {4, 5, 6, 11, 17, 24, 29}, true},
        {3, {3}, {4, 5, 6, 11, 14, 17, 24, 29}, true},
        {4, {1, 2, 3}, {3, 6, 11, 13, 17, 23, 24, 28, 29, 32}, true},
        {6, {1, 2, 3, 4}, {3, 8, 9, 11, 14, 17, 23, 24, 27, 29}, true},
        {7, {1, 2, 3}, {10, 11, 12, 16, 23, 24, 31}, true},
        {8, {1, 2, 3}, {3, 6, 7, 11, 14, 23, 24, 29}, true},
        {9, {2, 3, 4}, {18, 19, 20, 21, 22, 24, 25, 26}, true},
        {10, {2, 3}, {6, 11, 14, 15, 16, 17, 23, 24, 27, 29}, true},
        {12, {3, 4}, {30}, false},
        {13, {4}, {33, 34}, false},
    };
    return rows;
}

} // namespace

QString PartName(int part) {
    return part >= 1 && part <= kPartCount ? QString::fromLatin1(kPartNames[part - 1]) : QString();
}

bool IsTopPart(int part) { return part >= spTopWhole && part <= spTopCollar; }

std::array<int, 4> GuidePictures(int part) {
    // The files come in the order: the four top parts' front, back, raglan
    // front, raglan back (0..15), then the bottom parts' pants front, pants
    // back, skirt front, skirt back (16..27).
    if (IsTopPart(part)) {
        // The sleeve part, 3, gives p = 2 and so pictures 2, 6, 10 and 14.
        const int p = part - spTopWhole;
        return {p, 4 + p, 8 + p, 12 + p};
    }
    // The belt part, 7, gives 18, 21, 24 and 27. Clamping keeps other values inside the 28 files;
    // spNone gets the pictures of the whole bottom.
    const int p = std::clamp(part - spBottomWhole, 0, 2);
    return {16 + p, 19 + p, 22 + p, 25 + p};
}

QString GarmentKindName(int kind) {
    return kind >= 1 && kind <= 13 ? QString::fromLatin1(kKindNames[kind - 1]) : QString();
}

std::vector<int> GarmentKinds(int division, int side) {
    static const std::vector<int> top = {1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13}, bottom = {5, 11};
    static const std::vector<int> divisionTop[4] = {
        {1, 2, 3, 4, 6, 7, 8}, {1, 2, 3, 4, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 6, 7, 8, 9, 10, 12}, {6, 9, 12, 13}};
    static const std::vector<int> divisionBottom[4] = {{5}, {5, 11}, {5, 11}, {5, 11}};
    if (division < 1 || division > 4 || side < 0 || side > 1)
        return {};
    // A kind must be in both the side's and the division's list to be offered, so a new one has to
    // be added to both.
    const std::vector<int>& bySide = side == 0 ? top : bottom;
    const std::vector<int>& byDivision = side == 0 ? divisionTop[division - 1] : divisionBottom[division - 1];
    std::vector<int> kinds;
    for (int k = 0; k <= 13; ++k)
        if (Contains(bySide, k) && Contains(byDivision, k))
            kinds.push_back(k);
    return kinds;
}

// The first row that fits decides. Kinds 5 and 11 have no row and get an empty list.
std::vector<int> SilhouetteKinds(int division, int garmentKind) {
    for (const TSilhouetteRow& row : SilhouetteRows()) {
        if (row.kind != garmentKind || !Contains(row.divisions, division))
            continue;
        std::vector<int> kinds = row.kinds;
        if (row.including)
            kinds.insert(kinds.end(), {81, 82, 83});
        // The ten user silhouettes close each list that has a row. For kind 1 the nine own
        // silhouettes hold positions 0 to 8, 81 to 83 hold 9 to 11, and 91 starts at 12.
        for (int k = 91; k <= 100; ++k)
            kinds.push_back(k);
        return kinds;
    }
    return {};
}

QString SilhouetteName(int kind) {
    static const char* const names[34] = {
        "Single Button", "Double Button", "Zipper",       "Long Zipper",  "Short Zipper", "Button",
        "Knit",          "Long Placket",  "Short Placket", "Tube",        "Unbalance",    "Camisole",
        "Normal",        "Plain",         "Full Style",   "Sleeveless",   "Raglan",       "H-Line",
        "A-Line",        "High Waist",    "Princess Line", "Pleats",      "Half Shirts",  "Drop Shoulder",
        "Flare",         "Tiered",        "Hidden Button", "Hook",        "Fur",          "Cape",
        "Swim Wear",     "Cardigan",      "Body Suit",    "All-In-One"};
    if (kind >= 1 && kind <= 34)
        return QString::fromLatin1(names[kind - 1]);
    if (kind == 81)
        return QStringLiteral("Including Collar");
    if (kind == 82)
        return QStringLiteral("Including Sleeve");
    if (kind == 83)
        return QStringLiteral("Including Collar & Sleeve");
    // 91 becomes "User01" and 100 becomes "User10".
    if (kind >= 91 && kind <= 100)
        return QStringLiteral("User%1").arg(kind - 90, 2, 10, QLatin1Char('0'));
    return {};
}

namespace {
// The file counts from 1 and keeps 0 for nothing chosen: position -1 gives 0, position 0 gives 1.
std::uint8_t Number(int listIndex) { return std::uint8_t(listIndex < 0 ? 0 : listIndex + 1); }
} // namespace

stylefile::TStyleDataFileHeader MakeHeader(const TStyleChoice& c, int frontCount, int backCount,
                                           const std::array<std::int32_t, 80>& frontTraits,
                                           const std::array<std::int32_t, 80>& backTraits) {
    stylefile::TStyleDataFileHeader h;
    // Must come before the assignments; fields that the chosen part does not set keep the values
    // given here.
    stylefile::InitStyleDataFileHeader(h);
    h.Version = stylefile::kStyleDataFileVersion;
    h.Division = std::uint8_t(c.division);
    h.GarmentKind = std::uint8_t(c.garmentKind);
    h.FrontCount = frontCount;
    h.BackCount = backCount;
    h.Year = c.year;
    h.Seasons = std::uint8_t(c.seasons & 0x0F);
    // The cut is made in bytes after encoding, not in characters, and leaves the last byte of the
    // 100-byte comment field for the closing NUL.
    const QByteArray comment = c.comment.toLocal8Bit().left(99);
    std::memcpy(h.Comment.data(), comment.constData(), std::size_t(comment.size()));
    h.FrontAnchors = frontTraits;
    h.BackAnchors = backTraits;
    const std::vector<int> silhouettes = SilhouetteKinds(c.division, c.garmentKind);
    // Positions outside the list, -1 included, give 0. In division 1 with kind 1, position 3 gives
    // silhouette 11.
    const auto silhouetteAt = [&silhouettes](int index) {
        return index >= 0 && index < int(silhouettes.size()) ? std::uint8_t(silhouettes[std::size_t(index)])
                                                             : std::uint8_t(0);
    };
    // Skirts and pants share one header field and are told apart by range: position 2 is saved as
    // 53 for a skirt and as 3 for pants.
    const auto bottom = [&c](int skirt, int pants) {
        return std::uint8_t(c.garmentKind == kSkirt ? skirt + 51 : pants + 1);
    };
    // A top part counts only on side 0 and a bottom part only on side 1. With a sleeve part on
    // side 1 the part kind becomes spNone and just the common fields are filled.
    const bool onSide = IsTopPart(c.part) ? c.side == 0 : c.part >= spBottomWhole && c.side == 1;
    h.PartKind = std::uint8_t(onSide ? c.part : spNone);
    // Each part reads its own controls, so a sleeve chosen for the whole top does not reach the
    // header of a separate sleeve part.
    switch (onSide ? c.part : spNone) {
    case spTopWhole:
        h.TopType = Number(c.topWholeType);
        h.Silhouette = silhouetteAt(c.wholeSilhouetteIndex);
        h.Sleeve = Number(c.topWholeSleeve);
        h.Collar = Number(c.topWholeCollar);
        break;
    case spTopSilhouette:
        h.WithSleeve = c.withSleeve;
        h.WithCollar = c.withCollar;
        h.TopType = Number(c.topSilhouetteType);
        h.Silhouette = silhouetteAt(c.silhouetteIndex);
        break;
    case spTopSleeve: h.Sleeve = Number(c.topSleeveSleeve); break;
    case spTopCollar: h.Collar = Number(c.topCollarCollar); break;
    case spBottomWhole:
        h.BottomSilhouette = bottom(c.wholeSkirt, c.wholePants);
        h.Belt = Number(c.wholeBelt);
        break;
    case spBottomSilhouette:
        h.WithBelt = c.withBelt;
        h.BottomSilhouette = bottom(c.silhouetteSkirt, c.silhouettePants);
        break;
    case spBottomBelt: h.Belt = Number(c.beltBelt); break;
    default: break;
    }
    return h;
}

TYearCheck ReadYear(const QString& text, int& year) {
    year = 0;
    if (text.trimmed().isEmpty())
        return TYearCheck::Ok;
    bool ok = false;
    // Numbers too large for an int fail here as well and are reported as NotANumber, with the year
    // left at 0.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return TYearCheck::NotANumber;
    // The value is handed back even when negative, so callers must look at the result before using
    // the year.
    year = value;
    return value < 0 ? TYearCheck::Negative : TYearCheck::Ok;
}

// "coat" becomes "USER_coat", while "user_coat" becomes "USER_user_coat" because the case differs.
QString SavedBareName(const QString& bare, bool keepTyped) {
    if (keepTyped || bare.startsWith(QStringLiteral("USER_")))
        return bare;
    return QStringLiteral("USER_") + bare;
}

} // namespace stylegarments
