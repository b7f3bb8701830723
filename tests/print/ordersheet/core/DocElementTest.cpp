// The element model: hit codes, dragging, the nearest element, entered
// values, number texts, inputs and the grading chart.
#include "SheetFixtures.h"
#include "support/TestSupport.h"

#include <QPainter>
#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(DocElement, HitCodesOfARectangle) {
    const TDocRect r{100, 100, 200, 150};
    // Codes 1 to 3 run along the top edge, 4 and 5 are the left and right edges, 6 to 8 run along
    // the bottom and 9 is the inside. A corner or edge still answers two units off, as 98 does
    // against 100, while 97 is three off and gives 0.
    const struct { int x, y, code; } cases[] = {
        {98, 102, 1}, {150, 100, 2}, {202, 148, 8}, {100, 125, 4}, {150, 125, 9}, {97, 100, 0}, {150, 160, 0},
        {200, 100, 3}, {100, 150, 6}, {150, 150, 7}, {200, 125, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(ordersheet::RectHitCode(r, c.x, c.y), c.code) << c.x << "," << c.y;
}

// A move and a resize by a handle both keep what was dragged; a resize past
// the opposite edge puts the edges in order, one that leaves no area changes nothing.
TEST(DocElement, MovesAndResizesCommit) {
    TSvDocSheet sheet;
    TSvDocBox box(&sheet, 0, {100, 100, 200, 150}, 1);
    // Code 9 moves the whole box by the way the pointer went: (130 - 110, 105 - 110) = (20, -5),
    // so the corner 100, 100 becomes 120, 95. TrackRect follows during the drag, and EndTrack
    // commits it to Rect.
    box.HitCode = 9;
    box.BeginTrack(110, 110);
    box.Track(130, 105);
    EXPECT_EQ(box.TrackRect, (TDocRect{120, 95, 220, 145}));
    box.EndTrack();
    EXPECT_EQ(box.Rect, (TDocRect{120, 95, 220, 145}));
    // Code 8 takes the right and bottom edges along, 220 + 80 = 300 and 145 + 155 = 300, while
    // left and top stay.
    box.HitCode = 8;
    box.BeginTrack(220, 145);
    box.Track(300, 300);
    box.EndTrack();
    EXPECT_EQ(box.Rect, (TDocRect{120, 95, 300, 300}));
    box.HitCode = 4;  // the left edge dragged past the right one
    // The left edge goes to 120 + 280 = 400, past the right one at 300, so the two change places
    // and the box spans 300 to 400.
    box.BeginTrack(120, 200);
    box.Track(400, 200);
    box.EndTrack();
    EXPECT_EQ(box.Rect, (TDocRect{300, 95, 400, 300}));
    box.HitCode = 2;  // the top edge onto the bottom one: no area left
    // The top goes to 95 + 205 = 300, equal to the bottom, and EndTrack leaves Rect as the
    // previous drag left it.
    box.BeginTrack(350, 95);
    box.Track(350, 300);
    box.EndTrack();
    EXPECT_EQ(box.Rect, (TDocRect{300, 95, 400, 300}));
}

TEST(DocElement, DrawRectFollowsParentAndView) {
    TSvDocSheet sheet;
    TSvDocInput input(&sheet, 4, {100, 200, 400, 260}, 0, 0, "", 0, 0);
    TSvDocEdit edit(&input, 4, {10, 10, 50, 30}, {});
    TDocViewStatus view;
    view.PosX = 40;
    // A child's rectangle counts from its parent's corner, and the view's position is taken off:
    // 100 + 10 - 40 = 70 across, 200 + 10 = 210 down.
    EXPECT_EQ(edit.GetDrawRect(&view), (TDocRect{70, 210, 110, 230}));
}

TEST(DocElement, ElementAtTakesTheNearerCentreAndTiesGoFirst) {
    TSvDocSheet sheet;
    sheet.Append(std::make_unique<TSvDocBox>(&sheet, 0, TDocRect{0, 0, 100, 100}, 1));
    sheet.Append(std::make_unique<TSvDocBox>(&sheet, 0, TDocRect{40, 40, 80, 80}, 1));
    sheet.Append(std::make_unique<TSvDocBox>(&sheet, 0, TDocRect{40, 40, 80, 80}, 1));
    // The centres are (50, 50) for the large box and (60, 60) for the two equal ones. Both equal
    // boxes are at distance 0, so the earlier in the list wins.
    EXPECT_EQ(sheet.ElementAt({60, 60}), sheet.Elements[1].get());
    EXPECT_EQ(sheet.ElementAt({5, 5}), sheet.Elements[0].get());
    EXPECT_EQ(sheet.ElementAt({500, 5}), nullptr);
}

// Values are typed with either decimal separator and kept with '.'; they
// are shown in the user's number form.
TEST(DocElement, EnteredValuesAndNumberTexts) {
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        const testsupport::TScopedLocale scope(locale);
        EXPECT_EQ(ordersheet::EnteredValue("3.14159", 2), "3.14");
        EXPECT_EQ(ordersheet::EnteredValue("3,14159", 2), "3.14");
        // Entered values are rounded, while NumberText below cuts: with no decimals 2.7 is entered
        // as "3" but shown as "2".
        EXPECT_EQ(ordersheet::EnteredValue("2.346", 2), "2.35");
        EXPECT_EQ(ordersheet::EnteredValue("2.7", 0), "3");
        // Text that does not read as one number comes back unchanged, not emptied.
        EXPECT_EQ(ordersheet::EnteredValue("1,2,3", 2), "1,2,3");
        EXPECT_EQ(ordersheet::EnteredValue("abc", 2), "abc");
        EXPECT_EQ(ordersheet::EnteredValue("", 2), "");
        // The expected texts are written with '.', which is swapped for the locale's own decimal
        // point, so one table serves both locales.
        const QByteArray point = locale.decimalPoint().toLatin1();
        // Without decimal mode the part after the point becomes a reduced fraction: 12.375 gives
        // 375/1000 = 3/8. One third is taken to nine digits, hence 333333333/1000000000, and 1e300
        // is held at 2000000000, which fits an int32.
        const struct { bool decimal; int decimals; double value; const char* text; } cases[] = {
            {false, 0, 1.5, "1 1/2"}, {false, 0, 0.25, "1/4"}, {false, 0, 12.375, "12 3/8"}, {false, 0, -0.75, "-3/4"},
            {false, 0, -2.5, "-2 1/2"}, {false, 0, 3.0, "3"}, {false, 0, 0.1, "1/10"},
            {false, 0, 1.0 / 3, "333333333/1000000000"}, {true, 2, 3.14159, "3.14"}, {true, 2, 31415.9, "31415.90"},
            {true, 0, 2.7, "2"}, {true, 0, -2.7, "-2"}, {false, 0, 1e300, "2000000000"}};
        for (const auto& c : cases)
            EXPECT_EQ(ordersheet::NumberText(c.decimal, c.decimals, c.value), QByteArray(c.text).replace(".", point))
                << c.value << " under " << locale.name().toStdString();
    }
}

TEST(DocElement, SetTextEmptiesAllOnlyWhenEmpty) {
    TSvDocSheet sheet;
    TSvDocEdit edit(&sheet, 4, {}, {});
    edit.SetTexts({"a", "b", "c", "d", "e"});
    // A text that is not empty replaces the first language and leaves the other four, while an
    // empty one clears all five.
    edit.SetText("x");
    EXPECT_EQ(edit.GetTexts(), (ordersheet::TLanguageTexts{"x", "b", "c", "d", "e"}));
    edit.SetText("");
    EXPECT_EQ(edit.GetTexts(), ordersheet::TLanguageTexts{});
}

TEST(DocElement, InputDividerDrags) {
    TSvDocSheet sheet;
    TSvDocInput input(&sheet, 4, {100, 100, 400, 130}, 0, 0, "Size", 80, 0);
    // The field counts from the input's own corner, so the divider at 80 lies at 100 + 80 = 180 on
    // the sheet. Code 10 reaches two units from it, to 182.
    EXPECT_EQ(input.Field->Rect, (TDocRect{80, 0, 300, 30}));
    EXPECT_EQ(input.HitTest(182, 117), 10);
    EXPECT_EQ(input.HitTest(183, 115), 9);
    // The caption size comes from where the pointer ends, not from the distance dragged: 500 - 100
    // = 400 is held to the input's width of 300, and 50 - 100 = -50 is held to 0. The second drag
    // starts with the size at 300 and still ends at 0.
    for (auto [x, size] : {std::pair{500, 300}, std::pair{50, 0}}) {
        input.HitCode = 10;
        input.BeginTrack(180, 115);
        input.Track(x, 115);
        input.EndTrack();
        EXPECT_EQ(input.CaptionSize, size);
        EXPECT_EQ(input.Field->Rect, (TDocRect{size, 0, 300, 30}));
    }
}

TEST(DocElement, ChartEdgesAndGrading) {
    TSvDocSheet sheet;
    TSvDocChart small(&sheet, 4, {0, 0, 50, 30}, 3, 1, 0, false, 5);
    // 50 / 3 gives 16 per column, and the last column takes the remainder, 32 to 50.
    EXPECT_EQ(small.ColumnEdges, (std::vector<std::int32_t>{0, 16, 32, 50}));

    // Headings in row 1, the base name at row 2 column 1, steps in column 2.
    TSvDocChart chart(&sheet, 4, {0, 0, 400, 60}, 4, 2, 0, true, 6);
    // Cells lie row by row, so with four columns index 4 is the first cell of the second row. The
    // old cell's rectangle is read before the new cell replaces and destroys it.
    auto edit = [&chart](int index, const QByteArray& text) {
        auto cell = std::make_unique<TSvDocEdit>(&chart, 4, chart.Cells[index]->Rect, QByteArray());
        cell->SetText(text);
        chart.Cells[std::size_t(index)] = std::move(cell);
    };
    edit(2, "M");
    edit(3, "L");
    edit(4, "M");
    auto step = std::make_unique<TSvDocNumber>(&chart, 5, chart.Cells[5]->Rect, 0, false, QByteArray());
    step->ValueText = "1.5";
    chart.Cells[5] = std::move(step);
    // The cast needs a formula in this cell. Index 6 is the second row under heading "M", the
    // column that the base name points to.
    auto& base = static_cast<TSvDocFormula&>(*chart.Cells[6]);
    base.ValueText = "40";
    EXPECT_EQ(chart.FindColumn("M"), 2);
    EXPECT_EQ(chart.FindColumn("XL"), -1);
    // Contains also records the cell under the point, and the grading depends on it. Rows are 30
    // high, so y = 40 falls into row 1.
    chart.Contains(QPoint(10, 40));  // the base name's cell is current: every row is graded
    EXPECT_EQ(chart.CurrentColumn, 0);
    EXPECT_EQ(chart.CurrentRow, 1);
    QImage image(400, 60, QImage::Format_RGB888);
    QPainter dc(&image);
    // Drawing is what writes the graded expressions. Column "L" is one to the right of "M", so its
    // formula is the base cell plus 1 times the step 1.5.
    chart.DrawValue(sheet, dc, TDocViewStatus(), false, false, 0);
    EXPECT_EQ(static_cast<TSvDocFormula&>(*chart.Cells[7]).Expression, "F" + QByteArray::number(base.Serial) + "+I1*I1.5");
}

TEST(DocElement, SignatureStrokesStayInsideTheWritingArea) {
    TSvDocSheet sheet;
    TSvDocSignature signature(&sheet, {100, 100, 200, 150});
    signature.BorderStyle = 2;
    ASSERT_TRUE(signature.NewPad());
    // The pad is smaller than the element's rectangle: 100 - 9 = 91 wide and 50 - 9 = 41 high.
    EXPECT_EQ(signature.Pad->Handle.Width, 91);
    EXPECT_EQ(signature.Pad->Handle.Height, 41);
    signature.DrawStroke({90, 120}, {150, 120});  // one end outside: nothing
    // Counts zero bytes, three to a pixel, so one black pixel adds 3. The tests need just zero or
    // more than zero.
    auto blackPixels = [&signature] {
        int count = 0;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 91 * 3; ++x) count += signature.Pad->PixelRow(y)[x] == 0;
        return count;
    };
    EXPECT_EQ(blackPixels(), 0);
    signature.DrawStroke({110, 120}, {150, 120});
    EXPECT_GT(blackPixels(), 0);
}

TEST(DocElement, PrintImageShowsLiveValuesOverTheForm) {
    TSvDocSheet sheet;
    auto chip = std::make_unique<TSvDocColorChip>(&sheet, 3, TDocRect{0, 0, 20, 20}, "", 0x0000FF);
    sheet.Append(std::move(chip));
    ASSERT_TRUE(sheet.RenderForm());
    // The form leaves the chip out, since its colour is a live value that is added when printing.
    EXPECT_EQ(sheet.FormBitmap.pixelColor(10, 10), QColor(Qt::white));
    // The page is not filled, so the white found outside the chip below has to come from
    // DrawPrintContent.
    QImage page(sheet.FormBitmap.size(), QImage::Format_RGB888);
    {
        QPainter dc(&page);
        ASSERT_TRUE(sheet.DrawPrintContent(dc, 1));
    }
    // The colour 0x0000FF has red in its low byte, so the chip prints red, not blue.
    EXPECT_EQ(page.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(3, 3), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(17, 17), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(18, 18), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::white));
}

TEST(DocElement, TilesOfAPrintout) {
    const auto one = ordersheet::PlanTiles(1216, 1728, 1280, 1813);
    EXPECT_EQ(one.Columns, 1);
    EXPECT_EQ(one.Rows, 1);
    // A page as wide as the tile still takes one column, and 1728 / 864 = 2 fills exactly two rows
    // without a third, empty one.
    const auto four = ordersheet::PlanTiles(1216, 1728, 1216, 864);
    EXPECT_EQ(four.Columns, 1);
    EXPECT_EQ(four.Rows, 2);
}

} // namespace

// Text boxes made in code at the int32 ends draw without overflowing their
// centres (a sanitizer build reports any overflow here).
TEST(DocElement, TextBoxesAtTheInt32EndsDraw) {
    TSvDocSheet sheet;
    // The width, 2147483647 + 2147483647 = 4294967294, does not fit an int32, though both edges
    // do.
    const TDocRect ends{INT32_MIN + 1, INT32_MIN + 1, INT32_MAX, INT32_MAX};
    for (const std::uint8_t align : {0, 4, 8, 9}) {
        sheet.Append(std::make_unique<TSvDocLabel>(&sheet, align, ends, "Wide"));
        sheet.Append(std::make_unique<TSvDocNumber>(&sheet, align, ends, 1, false, "n"));
    }
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter dc(&picture);
    const TDocViewStatus view;
    for (const auto& e : sheet.Elements) {
        e->DrawForm(dc);
        e->DrawEdit(dc, view, true);
        e->DrawValue(sheet, dc, view, true, false, 1);
        EXPECT_EQ(e->HitTest(0, 0), 9);
    }
}

namespace {

// Elements of every kind, and lines of every direction and type, made in code
// across the whole int32 range or at its far end, draw and hit-test without
// overflowing their offsets (a sanitizer build reports any overflow here).
TEST(DocElement, EveryKindAtTheInt32EndsDraws) {
    // The whole range, then a small box at the top end and one at the bottom end. The last starts
    // at INT32_MIN itself, whose negative has no int32 value.
    const TDocRect places[] = {{INT32_MIN + 1, INT32_MIN + 1, INT32_MAX, INT32_MAX},
                               {INT32_MAX - 5, INT32_MAX - 5, INT32_MAX, INT32_MAX},
                               {INT32_MIN, INT32_MIN, INT32_MIN + 5, INT32_MIN + 5}};
    for (const TDocRect& place : places) {
        auto sheet = sheetfixture::EveryKindSheet();
        for (std::uint8_t direction = 0; direction < 3; ++direction)
            for (std::uint8_t type = 1; type <= 3; ++type)
                sheet->Append(std::make_unique<TSvDocLine>(sheet.get(), direction, TDocRect{}, 0, type));
        // Rect is replaced after the elements are built, so their inner points and cells keep the
        // places they were made with.
        for (auto& e : sheet->Elements)
            e->Rect = place;
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter dc(&picture);
        const TDocViewStatus view(2, 1, QPoint(100, 100));
        for (const auto& e : sheet->Elements) {
            e->DrawForm(dc);
            e->DrawEdit(dc, view, true);
            e->DrawValue(*sheet, dc, view, true, false, 1);
            // The result is not needed. The call is made because a chart works out its current
            // cell here, from offsets into its rectangle.
            e->Contains(QPoint(0, 0));
            EXPECT_LE(e->HitTest(place.left, place.top), 11) << int(e->Kind);
        }
    }
}

} // namespace
