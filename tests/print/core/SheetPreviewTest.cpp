// Where the preview puts its sheets: scale, picture size and the printed
// areas inside the margins, for one sheet and for a grid of sheets, worked
// out by hand.
#include "print/core/SheetPreview.h"

#include <gtest/gtest.h>

namespace {

// A 200 x 300 sheet whose printed area starts 10 right and 20 down.
const TSheetPaper kPaper{{200, 300}, QRect(10, 20, 180, 260)};

} // namespace

TEST(SheetPreview, OneSheetFillsThePanelInsideItsGap) {
    // (412 - 12) / 200 = 2, (1000 - 12) / 300 = 3.29: the width decides.
    const TSheetPreview p = LayOutSheets({412, 1000}, kPaper, 3, 2, false, 5);
    ASSERT_TRUE(p.valid);
    EXPECT_DOUBLE_EQ(p.scale, 2.0);
    EXPECT_EQ(p.picture, QSize(407, 607));
    ASSERT_EQ(p.sheets.size(), 1u);
    EXPECT_EQ(p.sheets[0].page, 4);
    EXPECT_EQ(p.sheets[0].sheet, QRect(QPoint(3, 3), QPoint(403, 603)));
    EXPECT_EQ(p.sheets[0].printed, QRect(QPoint(23, 43), QPoint(383, 563)));
}

TEST(SheetPreview, AllSheetsStandSideBySideWithTheirGaps) {
    // ((609 - 9) / 3 - 3) / 200 = 0.985, ((609 - 9) / 2 - 3) / 300 = 0.99.
    const TSheetPreview p = LayOutSheets({609, 609}, kPaper, 3, 2, true, 1);
    ASSERT_TRUE(p.valid);
    EXPECT_DOUBLE_EQ(p.scale, 0.985);
    ASSERT_EQ(p.sheets.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.sheets[std::size_t(i)].page, i);
    // Sheet (1, 1): left 200 * 0.985 + 2 * 3 = 203, top 300 * 0.985 + 6 = 301.
    EXPECT_EQ(p.sheets[4].sheet.topLeft(), QPoint(203, 301));
    // Printed area: trunc(210 * 0.985) + 6 = 212, trunc(320 * 0.985) + 6 = 321.
    EXPECT_EQ(p.sheets[4].printed.topLeft(), QPoint(212, 321));
    EXPECT_LT(p.sheets[3].sheet.right(), p.sheets[4].sheet.left());
    EXPECT_EQ(p.picture.width(), int((200 * 0.985 + 3) * 3 + 3 + 1.0));
}

TEST(SheetPreview, AnEmptyPanelPaperOrGridShowsNothing) {
    EXPECT_FALSE(LayOutSheets({12, 400}, kPaper, 1, 1, false, 1).valid);
    EXPECT_FALSE(LayOutSheets({400, 400}, TSheetPaper{}, 1, 1, false, 1).valid);
    EXPECT_FALSE(LayOutSheets({400, 400}, kPaper, 0, 1, true, 1).valid);
    // A page past the grid shows the last sheet.
    EXPECT_EQ(LayOutSheets({400, 400}, kPaper, 2, 1, false, 9).sheets[0].page, 1);
}
