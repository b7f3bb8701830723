/*
 * Checks what happens to combinations once they are planned: a set composes results by number and
 * keeps only a few, a check list holds copies of chosen ones, and a check sheet lays a result out
 * and writes it to a file. Parts and plan are moved into the set, so the plan has to be made from
 * the parts before Reset. Results and entries are numbered from 1.
 */
#include "CombiFixtures.h"
#include "platform/File.h"
#include "style/core/CombiCheckSheet.h"
#include "style/core/CombiResultSet.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace combiresult;
using combicompose::TComposedResult;

namespace {

// Each silhouette goes with each sleeve and each collar, so 3, 4 and 5 parts make 60 results. The
// fixture silhouettes accept both sleeves and collars; without that the product would not hold.
combicompose::TCombiParts ManyResults(int silhouettes, int sleeves, int collars) {
    combicompose::TCombiParts parts;
    for (int i = 0; i < silhouettes; ++i) combifix::Add(parts.topSilhouettes, combifix::Silhouette(), "s");
    for (int i = 0; i < sleeves; ++i) combifix::Add(parts.sleeves, combifix::Sleeve(), "l");
    for (int i = 0; i < collars; ++i) combifix::Add(parts.collars, combifix::Collar(), "c");
    return parts;
}

TEST(CombiResultSet, OnlyTheResultsLastAskedForAreKept) {
    combicompose::TCombiParts parts = ManyResults(3, 4, 5);
    combicompose::TPlanNotes notes;
    combicompose::TCombiPlan plan = combicompose::TCombiPlan::Top(parts, {}, notes);
    TComposedSet set(8);
    set.Reset(std::move(parts), std::move(plan));
    ASSERT_EQ(set.Count(), 60);
    for (int n = 1; n <= 60; ++n) {
        const QImage* thumb = set.Thumbnail(n);
        ASSERT_NE(thumb, nullptr) << n;
        EXPECT_EQ(thumb->size(), QSize(80, 100));
        // The set was made for 8 results, and the bound must hold after each request, not just at
        // the end.
        EXPECT_LE(set.Kept(), 8u);
    }
    // The selection asked again is composed again, the same as before.
    const TComposedResult* again = set.Result(3);
    ASSERT_NE(again, nullptr);
    // One silhouette outline, one collar outline and the sleeve's outline on both sides make four.
    // Their window number is the number of the result.
    EXPECT_EQ(again->front.size(), 4u);
    EXPECT_EQ(again->front[0]->WindowNumber, 3);
    EXPECT_EQ(set.Result(61), nullptr);
    EXPECT_EQ(set.Thumbnail(0), nullptr);
    // The thumbnail shows the drawing: not all white.
    const QImage grey = set.Thumbnail(5)->convertToFormat(QImage::Format_Grayscale8);
    // A blank white image would count 0, as white is 255; the margin below 250 ignores near-white
    // pixels.
    int inked = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) inked += qGray(grey.pixel(x, y)) < 250;
    EXPECT_GT(inked, 20);
}

TEST(CombiResultSet, TheCheckListKeepsItsOwnNumberedCopies) {
    combicompose::TCombiParts parts = ManyResults(1, 1, 4);
    combicompose::TPlanNotes notes;
    combicompose::TCombiPlan plan = combicompose::TCombiPlan::Top(parts, {}, notes);
    TComposedSet set;
    set.Reset(std::move(parts), std::move(plan));
    TCheckList check;
    // Result 2 goes in twice on purpose: a repeated result gets an entry of its own.
    for (const int n : {1, 2, 2, 4}) ASSERT_TRUE(check.Add(*set.Result(n)));
    ASSERT_EQ(check.Count(), 4);
    set.Clear();  // a new build leaves the check list as it was
    // Removes the first copy of result 2, leaving results 1, 2 and 4. The entries behind it move
    // up, and their objects must be renumbered to match, so result 4 now carries 3.
    ASSERT_TRUE(check.Delete(2));
    ASSERT_EQ(check.Count(), 3);
    for (int n = 1; n <= 3; ++n)
        for (const auto* side : {&check.Result(n)->front, &check.Result(n)->back})
            for (const auto& o : *side) EXPECT_EQ(o->WindowNumber, n);
    // Entry 2 is the second copy of result 2, entry 3 result 4 (collar 4 placed alike).
    EXPECT_EQ(check.Thumbnail(2)->size(), QSize(80, 100));
    EXPECT_FALSE(check.Delete(4));
    EXPECT_FALSE(check.Add(TComposedResult{})) << "nothing to show";
}

TEST(CombiCheckSheet, SheetNamesNumberTheChosenName) {
    // One trailing .tfc is dropped in either case before the number is added. Only the last one
    // goes, so a.tfc.tfc keeps its first, and another ending such as .tex stays in the name.
    const struct { const char* chosen; int n; const char* path; } table[] = {
        {"/d/sheet", 1, "/d/sheet1.tfc"}, {"/d/sheet.tfc", 3, "/d/sheet3.tfc"}, {"/d/sheet.TFC", 2, "/d/sheet2.tfc"},
        {"/d/a.tfc.tfc", 1, "/d/a.tfc1.tfc"}, {"/d/x.tex", 12, "/d/x.tex12.tfc"},
    };
    for (const auto& row : table) EXPECT_EQ(checksheet::SheetPath(row.chosen, row.n), row.path) << row.chosen;
}

// Builds a result with one path per side, with exactly the given bounds. Outline works out its
// bounds while the control points are still (0, 0), so they are moved onto the first point and the
// bounds are then set by hand.
TComposedResult Spans(TVecRect front, TVecRect back) {
    TComposedResult r;
    auto f = combifix::Outline(1, {{double(front.left), double(front.top)}, {0, 0}, {0, 0},
                                   {double(front.right), double(front.bottom)}}, {});
    f->Points[1] = f->Points[2] = f->Points[0];
    f->Bounds = front;
    auto b = combifix::Outline(1, {{double(back.left), double(back.top)}, {0, 0}, {0, 0},
                                   {double(back.right), double(back.bottom)}}, {});
    b->Points[1] = b->Points[2] = b->Points[0];
    b->Bounds = back;
    r.front.push_back(std::move(f));
    r.back.push_back(std::move(b));
    return r;
}

TEST(CombiCheckSheet, TheSidesStandSideBySideWithTheirMargins) {
    // Front 400 across, back 300, both sides together 700 down.
    const TComposedResult r = Spans({1000, 200, 1400, 600}, {-300, 500, 0, 900});
    const checksheet::TSheetLayout l = checksheet::SheetLayout(r);
    // Across: 50 + 400 + 100 + 300 + 50. Down: from 200 to 900 is 700, plus 50 at each end.
    EXPECT_EQ(l.width, 900);
    EXPECT_EQ(l.height, 800);
    const TVecDataList copies = checksheet::SheetObjects(r, l);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->Bounds, (TVecRect{50, 50, 450, 450}));
    // Each side is moved across on its own, but both move down by the same -150, so the back still
    // starts 300 below the front.
    EXPECT_EQ(copies[1]->Bounds, (TVecRect{550, 350, 850, 750}));
}

TEST(CombiCheckSheet, ASheetIsAFullColourDesignAt160DotsPerInch) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet1.tfc");
    ASSERT_EQ(checksheet::WriteCheckSheet(path, Spans({0, 0, 400, 300}, {0, 0, 300, 300})), 0u);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_GT(bytes.size(), 32 + 24000);
    EXPECT_EQ(bytes.left(2), QByteArray("SV"));
    // Reads the low byte first. The casts matter because char may be signed: 900 has the low byte
    // 132, which would otherwise turn negative and spoil the sum.
    const auto u16 = [&](int at) { return int(std::uint8_t(bytes[at])) | int(std::uint8_t(bytes[at + 1])) << 8; };
    EXPECT_EQ(bytes[4], 5) << "user-defined size";
    EXPECT_EQ(u16(6), 160);
    EXPECT_EQ(u16(8), 900);
    EXPECT_EQ(u16(12), 400);
    EXPECT_EQ(u16(16), 24);
    // A folder that cannot take the file: reported, nothing left behind.
    EXPECT_NE(checksheet::WriteCheckSheet(dir.filePath("missing/sheet1.tfc"), Spans({0, 0, 4, 3}, {0, 0, 3, 3})), 0u);
}

} // namespace
