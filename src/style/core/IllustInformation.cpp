/*
 * Turns an illustration header into rows of display text. Describe takes the season, main item and
 * garment kinds from their own header fields, then lets the bits of PartMask decide which part
 * rows appear. A garment kind gets a row only when the style folder tree offers it under the
 * header's main item. Numbers become words through the caller's name tables, for which
 * DefaultNames supplies an English set.
 */
#include "style/core/IllustInformation.h"

#include "style/core/CategoryTree.h"
#include "style/core/CombiVocabulary.h"

namespace illustinfo {

namespace {
// The position is the item code, and ItemCodesOfMainItem matches these words against folder names,
// so a changed spelling or order changes which codes are offered.
const char* const kItemNames[] = {"", "Coat", "Jacket", "Jumper", "Knit", "Pants", "Shirts", "Top",
                                  "Vest", "1-piece", "Blouse", "Skirt", "Cape", "Rompers"};
const char* const kMainItemNames[] = {"", "Man", "Woman", "Child", "Baby"};

// An empty table entry counts as unknown too, so code 0, whose name is blank in the default item
// tables, comes out as "0".
QString NameOf(const QStringList& table, int code) {
    if (code >= 0 && code < table.size() && !table[code].isEmpty())
        return table[code];
    return QString::number(code);
}

// Bits 0 to 3 are the seasons from spring on; a higher bit voids the whole text. Flags 0x05 give
// spring and fall, 0x11 gives nothing.
QString Seasons(std::uint8_t flags, bool shortNames) {
    static const char* const longNames[4] = {" Spring ", " Summer ", " Fall ", " Winter "};
    static const char* const shortNames4[4] = {" Spr ", " Sum ", " Fall ", " Win "};
    QString text;
    for (int bit = 0; bit < 8; ++bit) {
        if (!(flags & (1u << bit)))
            continue;
        if (bit >= 4)
            return QString();
        text += QLatin1String(shortNames ? shortNames4[bit] : longNames[bit]);
    }
    return text;
}
} // namespace

const TNameTables& DefaultNames() {
    // Built once, on the first call, and shared by reference afterwards, so the folder names and
    // part names are not looked up again.
    static const TNameTables names = [] {
        TNameTables t;
        for (const char* n : kMainItemNames) t.mainItems << QLatin1String(n);
        for (const char* n : kItemNames) t.items << QLatin1String(n);
        // The part names the combination windows show, one table per part.
        const combi::TCombiPart parts[5] = {combi::cpTopSilhouette, combi::cpTopSleeve, combi::cpTopCollar,
                                            combi::cpBottomSilhouette, combi::cpBottomBelt};
        for (std::size_t table = 0; table < 5; ++table)
            for (int number = 0; number < combi::kNamesPerList; ++number)
                t.parts[table] << combi::PartTypeName(parts[table], number);
        return t;
    }();
    return names;
}

std::set<int> ItemCodesOfMainItem(int mainItem) {
    std::set<int> codes;
    if (mainItem < 1 || mainItem > 4)
        return codes;
    const QString category = QLatin1String(kMainItemNames[mainItem]) + QLatin1Char('/');
    for (const QString& folder : stylefolders::CategoryTreeFolders()) {
        // Only paths of exactly two levels, main item and garment kind, are considered; anything
        // deeper or shallower is passed over.
        const QStringList parts = folder.split(QLatin1Char('/'));
        if (parts.size() != 2 || !folder.startsWith(category))
            continue;
        for (int code = 1; code <= 13; ++code)
            if (parts[1].compare(QLatin1String(kItemNames[code]), Qt::CaseInsensitive) == 0)
                codes.insert(code);
    }
    return codes;
}

TInformation Describe(const stylefile::TIllustFileHeader& h, const TNameTables& names, bool shortSeasons) {
    TInformation info;
    auto& rows = info.rows;
    if (h.Year > 0 || h.Seasons != 0) {
        rows[irSeason].present = true;
        QString value = QStringLiteral(" : ");
        if (h.Year > 0)
            value += QString::number(h.Year);
        if (h.Seasons != 0) {
            const QString seasons = Seasons(h.Seasons, shortSeasons);
            // An unknown season bit drops the year as well: the row stays present but its text is
            // empty.
            value = seasons.isEmpty() ? QString() : value + seasons;
        }
        rows[irSeason].value = value;
    }
    // A Division outside 1..4 yields an empty set, which also keeps both garment kind rows below
    // absent.
    const std::set<int> offered = ItemCodesOfMainItem(h.Division);
    info.mainItemKnown = h.Division >= 1 && h.Division <= 4;
    if (info.mainItemKnown)
        rows[irMainItem] = {true, QStringLiteral(" : ") + NameOf(names.mainItems, h.Division)};
    // Kind 0 gets no row, because the offered codes start at 1.
    if (offered.count(h.TopGarmentKind))
        rows[irTopType] = {true, QStringLiteral(" : ") + NameOf(names.items, h.TopGarmentKind)};
    if (offered.count(h.BottomGarmentKind))
        rows[irBottomType] = {true, QStringLiteral(" : ") + NameOf(names.items, h.BottomGarmentKind)};
    // Number 0 means no part was chosen; the caller picks whether that reads " : None" or stays
    // blank.
    const auto part = [&](int table, std::uint8_t number, bool noneText) {
        if (number != 0)
            return QStringLiteral(" : ") + NameOf(names.parts[std::size_t(table)], number);
        return noneText ? QStringLiteral(" : None") : QString();
    };
    // Bits are tested independently, so several rows can be filled: a mask of 5 (1 + 4) gives the
    // top silhouette kind, the top silhouette and the collar.
    const std::int32_t flags = h.PartMask;
    if (flags & 1) {
        static const char* const kinds[4] = {"", " : NORMAL", " : 3POINTS", " : RAGLAN"};
        // A TopType outside 1..3 keeps the row but leaves its text empty, so the array is not read
        // out of range.
        rows[irTopSilhouetteKind] = {true, h.TopType >= 1 && h.TopType <= 3 ? QLatin1String(kinds[h.TopType]) : QString()};
        rows[irTopSilhouette] = {true, part(0, h.Silhouette, true)};
    }
    if (flags & 2)
        rows[irTopSleeve] = {true, part(1, h.Sleeve, false)};
    if (flags & 4)
        rows[irTopCollar] = {true, part(2, h.Collar, false)};
    if (flags & 8) {
        // The whole-garment rows carry no text, just their presence and the matching flag.
        rows[irTopWhole].present = true;
        info.topWhole = true;
    }
    if (flags & 16)
        rows[irBottomSilhouette] = {true, part(3, h.BottomSilhouette, false)};
    if (flags & 32)
        rows[irBottomBelt] = {true, part(4, h.Belt, false)};
    if (flags & 64) {
        rows[irBottomWhole].present = true;
        info.bottomWhole = true;
    }
    return info;
}

} // namespace illustinfo
