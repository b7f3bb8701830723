// The information panels' rows worked out from an illustration header.
#include "style/core/IllustInformation.h"

#include <gtest/gtest.h>

using namespace illustinfo;

namespace {

// Fills an illustration header with its initial values, changes a few fields and compares the rows
// that Describe works out from it. A row has two sides, whether it is present and its text, and a
// row can be present with an empty text. The texts are compared to the last space, since the
// leading " : " and the gaps between season names belong to the value.
stylefile::TIllustFileHeader Header() {
    stylefile::TIllustFileHeader h;
    stylefile::InitIllustFileHeader(h);
    return h;
}

TEST(IllustInformation, SeasonRow) {
    struct TCase { int year, seasons; bool shortNames; bool present; const char* value; };
    // Seasons are bits: 5 is 1 + 4, Spring and Fall. The names keep the spaces around them, so two
    // spaces stand between them and one at the end. With year 0 and no season the row is absent,
    // while 33 (1 + 32) leaves it present but empty.
    const TCase cases[] = {
        {0, 0, false, false, ""},
        {2010, 0, false, true, " : 2010"},
        {2009, 5, false, true, " : 2009 Spring  Fall "},
        {2009, 5, true, true, " : 2009 Spr  Fall "},
        {0, 1 | 32, false, true, ""},  // a season bit beyond winter empties the value
    };
    for (const TCase& c : cases) {
        stylefile::TIllustFileHeader h = Header();
        h.Year = c.year;
        h.Seasons = std::uint8_t(c.seasons);
        const TInformation info = Describe(h, DefaultNames(), c.shortNames);
        EXPECT_EQ(info.rows[irSeason].present, c.present) << c.year << "/" << c.seasons;
        EXPECT_EQ(info.rows[irSeason].value, QLatin1String(c.value)) << c.year << "/" << c.seasons;
    }
}

TEST(IllustInformation, ItemsOfTheMainItemAndBoundedNames) {
    EXPECT_EQ(ItemCodesOfMainItem(1), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(ItemCodesOfMainItem(4), (std::set<int>{5, 6, 9, 11, 12, 13}));
    EXPECT_TRUE(ItemCodesOfMainItem(7).empty());

    stylefile::TIllustFileHeader h = Header();
    h.Division = 4;
    h.TopGarmentKind = 13;     // Rompers, a baby's garment
    h.BottomGarmentKind = 1;   // no coat for babies
    h.PartMask = 1 | 2 | 16 | 64;
    h.TopType = 3;
    h.Silhouette = 0;
    h.Sleeve = 250;            // beyond every name table
    h.BottomSilhouette = 0;
    const TInformation info = Describe(h, DefaultNames(), false);
    EXPECT_EQ(info.rows[irMainItem].value, QStringLiteral(" : Baby"));
    EXPECT_EQ(info.rows[irTopType].value, QStringLiteral(" : Rompers"));
    EXPECT_FALSE(info.rows[irBottomType].present);
    EXPECT_EQ(info.rows[irTopSilhouetteKind].value, QStringLiteral(" : RAGLAN"));
    EXPECT_EQ(info.rows[irTopSilhouette].value, QStringLiteral(" : None"));
    EXPECT_EQ(info.rows[irTopSleeve].value, QStringLiteral(" : 250"));
    // Code 0 reads " : None" in the top silhouette row, yet here it gives an empty text in a row
    // that still counts as present.
    EXPECT_TRUE(info.rows[irBottomSilhouette].present);
    EXPECT_TRUE(info.rows[irBottomSilhouette].value.isEmpty());
    EXPECT_FALSE(info.topWhole);
    EXPECT_TRUE(info.bottomWhole);

    // An unknown division or garment kind drops its row, unlike the sleeve code 250 above, which
    // is shown as a number.
    h.Division = 9;
    h.TopGarmentKind = 200;
    const TInformation unknown = Describe(h, DefaultNames(), false);
    EXPECT_FALSE(unknown.mainItemKnown);
    EXPECT_FALSE(unknown.rows[irMainItem].present);
    EXPECT_FALSE(unknown.rows[irTopType].present);
}

TEST(IllustInformation, PartsShowTheirNames) {
    // Each part row reads its own table: one number names different parts.
    stylefile::TIllustFileHeader h = Header();
    h.PartMask = 1 | 2 | 4 | 16 | 32;
    h.Silhouette = 17;
    h.Sleeve = 3;
    h.Collar = 52;
    h.BottomSilhouette = 54;
    h.Belt = 2;
    TInformation info = Describe(h, DefaultNames(), false);
    // Silhouette code 17 and sleeve code 3 both read "Raglan", each from its own table.
    EXPECT_EQ(info.rows[irTopSilhouette].value, QStringLiteral(" : Raglan"));
    EXPECT_EQ(info.rows[irTopSleeve].value, QStringLiteral(" : Raglan"));
    EXPECT_EQ(info.rows[irTopCollar].value, QStringLiteral(" : V-Neck"));
    EXPECT_EQ(info.rows[irBottomSilhouette].value, QStringLiteral(" : Mini"));
    EXPECT_EQ(info.rows[irBottomBelt].value, QStringLiteral(" : Bend"));
    // A number the table holds no name for shows the number.
    h.Sleeve = 100;
    h.Belt = 126;
    // The rows are a result of the earlier call, so the header must be described again before the
    // new codes show.
    info = Describe(h, DefaultNames(), false);
    EXPECT_EQ(info.rows[irTopSleeve].value, QStringLiteral(" : 100"));
    EXPECT_EQ(info.rows[irBottomBelt].value, QStringLiteral(" : 126"));
}

} // namespace
