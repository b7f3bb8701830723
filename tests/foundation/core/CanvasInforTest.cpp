#include "foundation/core/CanvasInfor.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
TCanvasInfor Record(int type, int orientation, int dpi) {
    TCanvasInfor r;
    r.Orientation = std::uint8_t(orientation);
    r.DPI = std::uint16_t(dpi);
    SetCanvasSizeType(r, type, 10, 10);
    return r;
}
} // namespace

TEST(CanvasInfor, PaperSizesInDotsAreTheRealPapers) {
    struct Case { int type, dpi, width, height; };
    const Case cases[] = {
        {cstA4, 100, 826, 1169}, {cstA4, 300, 2480, 3507}, {cstA3, 100, 1169, 1653}, {cstA2, 100, 1653, 2338},
        {cstA1, 100, 2338, 3311}, {cstA0, 100, 3311, 4681}, {cstLetter, 100, 850, 1100}, {cstLegal, 100, 850, 1400},
        {cstTabloid, 100, 1100, 1700}, {9, 100, 826, 1169}, {-3, 100, 826, 1169},
    };
    for (const Case& c : cases) {
        const TCanvasInfor portrait = Record(c.type, 0, c.dpi);
        EXPECT_EQ(portrait.Width, c.width) << "type " << c.type;
        EXPECT_EQ(portrait.Height, c.height) << "type " << c.type;
        const TCanvasInfor landscape = Record(c.type, 1, c.dpi);
        EXPECT_EQ(landscape.Width, c.height) << "type " << c.type;
        EXPECT_EQ(landscape.Height, c.width) << "type " << c.type;
    }
    for (int type : {0, 1, 2, 3, 4, 6, 7, 8}) {
        const TCanvasInfor none = Record(type, 0, 0);
        EXPECT_EQ(none.Width, 0);
        EXPECT_EQ(none.Height, 0);
    }
}

TEST(CanvasInfor, UserSizeKeepsItsDotsAndTheRecordIsTwelveBytes) {
    TCanvasInfor r;
    r.Orientation = 1;
    r.DPI = 72;
    SetCanvasSizeType(r, cstUser, 1234, 567);
    EXPECT_EQ(GetCanvasWidthDots(r), 1234);
    EXPECT_EQ(GetCanvasHeightDots(r), 567);
    r.DPI = 150;
    SetCanvasDPIGlobals(r);
    EXPECT_EQ(CanvasDPIX, 150);
    EXPECT_EQ(CanvasDPIY, 150);

    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(&r);
    EXPECT_EQ(bytes[0], 5);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2] | (bytes[3] << 8), 150);
    EXPECT_EQ(bytes[4] | (bytes[5] << 8), 1234);
}

TEST(CanvasInfor, SizeTextByTypeAndUnit) {
    QLocale::setDefault(QLocale::c());
    TCanvasInfor r = Record(cstUser, 0, 300);
    EXPECT_EQ(CanvasSizeText(r, 0, 300, 150), "300 x 150");
    EXPECT_EQ(CanvasSizeText(r, 1, 300, 150), "1.00 x 0.50");
    EXPECT_EQ(CanvasSizeText(r, 2, 300, 150), "2.54 x 1.27");
    EXPECT_EQ(CanvasSizeText(r, 7, 300, 150), "");
    r.DPI = 0;
    EXPECT_EQ(CanvasSizeText(r, 2, 300, 150), "0.00 x 0.00") << "no resolution, no division";
    r.SizeType = 9;
    EXPECT_EQ(CanvasSizeText(r, 0, 5, 6), "5 x 6");
    for (const auto& [type, name] : {std::pair{0, "A4"}, {4, "A0"}, {6, "Letter"}, {8, "Tabloid"}})
        EXPECT_EQ(CanvasSizeText(Record(type, 0, 100), 2, 1, 1), name);

    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(CanvasSizeText(Record(cstUser, 0, 300), 2, 300, 150), "2,54 x 1,27");
    EXPECT_EQ(CanvasSizeText(Record(cstUser, 0, 100), 1, 123450, 100), "1234,50 x 1,00") << "no digit grouping";
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(CanvasSizeTypeOfName("cstLegal"), cstLegal);
    EXPECT_EQ(CanvasSizeTypeOfName("A4"), -1);
}
