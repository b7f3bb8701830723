// The garment classification and the style data header a choice makes.
#include "style/core/StyleGarments.h"

#include <gtest/gtest.h>

using namespace stylegarments;

TEST(StyleGarments, KindsFollowDivisionAndSide) {
    // The second argument is the side: 0 gives the kinds worn on top, 1 the bottom ones, such as 5
    // (pants) and 11 (skirt). An unknown division or side gives an empty list, not an error.
    EXPECT_EQ(GarmentKinds(1, 0), (std::vector<int>{1, 2, 3, 4, 6, 7, 8}));
    EXPECT_EQ(GarmentKinds(1, 1), (std::vector<int>{5}));
    EXPECT_EQ(GarmentKinds(4, 0), (std::vector<int>{6, 9, 12, 13}));
    EXPECT_EQ(GarmentKinds(2, 1), (std::vector<int>{5, 11}));
    EXPECT_TRUE(GarmentKinds(0, 0).empty());
    EXPECT_TRUE(GarmentKinds(1, 2).empty());
}

TEST(StyleGarments, SilhouettesOfAKindDependOnTheDivision) {
    const std::vector<int> childJumper = SilhouetteKinds(3, 3), manJumper = SilhouetteKinds(1, 3);
    EXPECT_EQ(childJumper.size(), manJumper.size() + 1);  // Plain (14) for children
    // The extra kind sits inside the list, not at its end, so a position has a meaning only
    // together with the division and garment kind it was chosen under.
    EXPECT_EQ(childJumper[4], 14);
    EXPECT_EQ(SilhouetteKinds(4, 12), (std::vector<int>{30, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100}));
    EXPECT_TRUE(SilhouetteKinds(1, 9).empty());  // no 1-piece for men
    EXPECT_TRUE(SilhouetteKinds(2, 5).empty());
    EXPECT_EQ(SilhouetteName(83), QStringLiteral("Including Collar & Sleeve"));
    EXPECT_EQ(SilhouetteName(100), QStringLiteral("User10"));
}

TEST(StyleGarments, GuidePicturesOfEachPart) {
    // Each part has four pictures. Top parts step by 4 within 0 to 15, so the collar, at offset 3,
    // has 3, 7, 11 and 15; bottom parts step by 3 from 16 to 27.
    EXPECT_EQ(GuidePictures(spTopWhole), (std::array<int, 4>{0, 4, 8, 12}));
    EXPECT_EQ(GuidePictures(spTopCollar), (std::array<int, 4>{3, 7, 11, 15}));
    EXPECT_EQ(GuidePictures(spBottomWhole), (std::array<int, 4>{16, 19, 22, 25}));
    EXPECT_EQ(GuidePictures(spBottomBelt), (std::array<int, 4>{18, 21, 24, 27}));
}

TEST(StyleGarments, HeaderFieldsOfEachPart) {
    std::array<std::int32_t, 80> front{}, back{};
    // Different values at different places, one of them the last of the 80 entries, show that the
    // arrays are copied to their end and not swapped.
    front[3] = 17;
    back[79] = 4;
    TStyleChoice c;
    c.division = 2;
    c.garmentKind = 1;  // Coat: silhouettes 1, 2, 3, 11...
    c.part = spTopWhole;
    c.topWholeType = 1;
    c.wholeSilhouetteIndex = 3;  // the whole top's own list
    // Position 0 would give silhouette 1. The 11 expected below is entry 3 of the coat's list, so
    // a whole top reads wholeSilhouetteIndex and not this field.
    c.silhouetteIndex = 0;
    // Sleeve and collar are stored one higher than the chosen position: 0 becomes 1, and -1, no
    // choice, becomes 0.
    c.topWholeSleeve = 0;
    c.topWholeCollar = -1;
    c.year = 2024;
    c.seasons = 5;
    c.comment = QString(150, QLatin1Char('x'));
    auto h = MakeHeader(c, 2, 3, front, back);
    EXPECT_EQ(h.Version, 209);
    EXPECT_EQ(h.PartKind, spTopWhole);
    EXPECT_EQ(h.TopType, 2);
    EXPECT_EQ(h.Silhouette, 11);
    EXPECT_EQ(h.Sleeve, 1);
    EXPECT_EQ(h.Collar, 0);
    EXPECT_EQ(h.FrontCount, 2);
    EXPECT_EQ(h.BackCount, 3);
    EXPECT_EQ(h.FrontAnchors[3], 17);
    EXPECT_EQ(h.BackAnchors[79], 4);
    EXPECT_EQ(h.Seasons, 5);
    EXPECT_EQ(std::string(h.Comment.data(), 99), std::string(99, 'x'));
    // The 150 typed characters are cut to 99, which leaves the last byte for the terminating zero.
    EXPECT_EQ(h.Comment[99], 0);

    // Skirt: the skirt list's position plus 51; other kinds the pants' plus 1.
    c.side = 1;
    c.part = spBottomWhole;
    c.garmentKind = kSkirt;
    c.wholeSkirt = 2;
    c.wholePants = 2;
    c.wholeBelt = 4;
    h = MakeHeader(c, 0, 0, front, back);
    EXPECT_EQ(h.BottomSilhouette, 53);
    EXPECT_EQ(h.Belt, 5);
    // The top's choices are still set in c from the case above, so 0 shows that a bottom part does
    // not pick them up.
    EXPECT_EQ(h.Silhouette, 0);
    c.garmentKind = 5;
    EXPECT_EQ(MakeHeader(c, 0, 0, front, back).BottomSilhouette, 3);
    // "Detail" (no part of the side): part 0, no part fields.
    c.part = spNone;
    h = MakeHeader(c, 0, 0, front, back);
    EXPECT_EQ(h.PartKind, 0);
    EXPECT_EQ(h.Belt, 0);
}

TEST(StyleGarments, YearAndSavedNames) {
    // Starts at -1 so that the 0 expected for an empty text proves that ReadYear wrote it.
    int year = -1;
    EXPECT_EQ(ReadYear(QString(), year), TYearCheck::Ok);
    EXPECT_EQ(year, 0);
    EXPECT_EQ(ReadYear(QStringLiteral("2021"), year), TYearCheck::Ok);
    EXPECT_EQ(year, 2021);
    EXPECT_EQ(ReadYear(QStringLiteral("20x1"), year), TYearCheck::NotANumber);
    EXPECT_EQ(ReadYear(QStringLiteral("-3"), year), TYearCheck::Negative);
    EXPECT_EQ(SavedBareName(QStringLiteral("USER_coat"), false), QStringLiteral("USER_coat"));
    // The prefix is matched with its letter case, so user_coat gets a second one. With true as the
    // second argument the name stays without a prefix.
    EXPECT_EQ(SavedBareName(QStringLiteral("user_coat"), false), QStringLiteral("USER_user_coat"));
    EXPECT_EQ(SavedBareName(QStringLiteral("coat"), true), QStringLiteral("coat"));
}
