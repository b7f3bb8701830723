/*
 * Gives tests order sheets in two forms, as raw file bytes and as a sheet object in memory. The
 * byte writer appends one field at a time and returns itself, so a record is a chain of calls in
 * file order. The object form fills in the page fields, then builds one element after another with
 * the sheet as parent and hands each over to it. Bitmaps for the elements come from a small
 * generator whose pixel bytes follow a formula, so a test can predict them.
 */
#pragma once
// Order-sheet files built byte by byte from the file layout, and a sheet that
// holds every element kind with values unlike the defaults.
#include "image/SelvanBitmap.h"
#include "print/ordersheet/core/DocArrow.h"
#include "print/ordersheet/core/DocChart.h"
#include "print/ordersheet/core/DocInput.h"
#include "print/ordersheet/core/DocPictures.h"
#include "print/ordersheet/core/DocShapes.h"
#include "print/ordersheet/core/DocSheet.h"
#include "print/ordersheet/core/DocValues.h"
#include "print/ordersheet/core/DocWords.h"

#include <QByteArray>
#include <memory>

namespace sheetfixture {

// The element count and the kinds are written as given, unchecked, so a well-formed file needs the
// caller to append as many elements as the count promises.
struct TBytes {
    QByteArray data;
    TBytes& u8(int v) { data.append(char(v)); return *this; }
    // Low byte first, as in i32: 0x1234 is written as 34 12.
    TBytes& u16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    TBytes& i32(std::int32_t v) {
        // The shifts work on the unsigned value, so a negative number comes out as its two's
        // complement bytes: -4 gives FC FF FF FF. The last shift leaves eight bits and needs no
        // mask.
        const auto u = std::uint32_t(v);
        return u8(u & 0xFF).u8((u >> 8) & 0xFF).u8((u >> 16) & 0xFF).u8(u >> 24);
    }
    // The length in front counts bytes, not characters, and no terminator follows; an empty text
    // is four zero bytes.
    TBytes& text(const QByteArray& t) { i32(std::int32_t(t.size())); data.append(t); return *this; }
    TBytes& rect(int l, int t, int r, int b) { return i32(l).i32(t).i32(r).i32(b); }
    TBytes& header(int kind, int l, int t, int r, int b, int border = 0, std::int32_t colour = 0) {
        u8(kind).rect(l, t, r, b).u8(border);
        // The colour is written only with a border, so the header takes 1 + 16 + 1 = 18 bytes
        // without one and 22 with one.
        if (border) i32(colour);
        return *this;
    }
    // The sheet record of a version, with `count` elements.
    TBytes& sheet(int version, int count, const QByteArray& title = "Order") {
        return sheetOf(version, count, 160, 1216, 1728, title);
    }
    // The same with the resolution and the page's right and bottom given.
    TBytes& sheetOf(int version, int count, std::int32_t resolution, std::int32_t right, std::int32_t bottom,
                    const QByteArray& title = "Order") {
        // With the title "Order" this is 4 + 9 + 4 + 16 + 2 + 4 = 39 bytes, the count last.
        i32(version).text(title).i32(resolution).rect(0, 0, right, bottom).u8(0).u8(0).i32(count);
        // From version 5 on another 32-bit value stands between the count and the first element,
        // which makes 43 bytes in the example; an older version must not have it.
        if (version >= 5) i32(3);
        return *this;
    }
};

inline std::unique_ptr<TSelvanBitmap> Picture(int width, int height, int depth, std::uint8_t seed) {
    auto picture = std::make_unique<TSelvanBitmap>();
    platform::RGBQUAD palette[256];
    for (int i = 0; i < 256; ++i) palette[i].rgbRed = std::uint8_t(i), palette[i].rgbBlue = std::uint8_t(255 - i);
    picture->Create(width, height, depth, depth == 8 ? palette : nullptr);
    // Counts the bytes the pixels use and no row padding: 9 for nine pixels at 8 bits, 18 for six
    // at 24.
    const int bytes = width * depth / 8;
    // Here x runs over bytes, not pixels, so the three channels of a 24-bit pixel differ too. With
    // seed 9 the first row starts 9, 16, 23 and the second 22; sums above 255 wrap.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < bytes; ++x) picture->PixelRow(y)[x] = std::uint8_t(seed + x * 7 + y * 13);
    return picture;
}

// Every kind once, each field away from its default where the file keeps it.
inline std::unique_ptr<TSvDocSheet> EveryKindSheet() {
    auto sheet = std::make_unique<TSvDocSheet>();
    // The elements are given this plain pointer as their parent. It stays valid after the return,
    // because moving the unique_ptr does not move the sheet it owns.
    TSvDocSheet* s = sheet.get();
    s->Title = "Spring order";
    s->Resolution = 200;
    s->Rect = {0, 0, 1300, 1800};
    s->Orientation = 1;
    s->SheetFlag = 7;
    s->ItemCount = 4;
    TDocFont font;
    font.Name = "DejaVu Serif";
    font.Size = 14;
    font.Style = 5;
    font.Color = 0x0000FF;
    font.Charset = 0;

    auto line = std::make_unique<TSvDocLine>(s, 1, TDocRect{10, 20, 110, 40}, 0x112233, 2);
    line->BorderStyle = 1;
    line->BorderColor = 0x445566;
    // The move leaves the local pointer empty, so every field has to be set before this call.
    s->Append(std::move(line));
    s->Append(std::make_unique<TSvDocBox>(s, 0xFF0000, TDocRect{5, 5, 300, 200}, 3));
    s->Append(std::make_unique<TSvDocColorChip>(s, 3, TDocRect{0, 0, 20, 20}, "Red", 0x0000FF));
    auto signature = std::make_unique<TSvDocSignature>(s, TDocRect{400, 400, 500, 450});
    signature->BorderStyle = 2;
    signature->BorderColor = 0;
    signature->NewPad();
    // The points are in sheet coordinates and lie inside the signature's rectangle of 400 to 500
    // by 400 to 450.
    signature->DrawStroke(QPoint(410, 410), QPoint(480, 440));
    s->Append(std::move(signature));
    auto number = std::make_unique<TSvDocNumber>(s, 3, TDocRect{20, 300, 120, 330}, 2, true, "Qty");
    number->SetFont(&font);
    number->DecimalMode = false;
    number->ValueText = "12.5";
    number->EntryIndex = 0;
    s->Append(std::move(number));
    auto formula = std::make_unique<TSvDocFormula>(s, 4, TDocRect{130, 300, 230, 330}, 1, false, "Sum", "F1+F2");
    formula->ValueText = "3.0";
    formula->EntryIndex = 1;
    formula->KeepExpression = true;
    s->Append(std::move(formula));
    auto date = std::make_unique<TSvDocDate>(s, 0, TDocRect{240, 300, 340, 330}, "When");
    date->ValueText = "2026-12-27";
    date->EntryIndex = 2;
    s->Append(std::move(date));
    s->Append(std::make_unique<TSvDocLabel>(s, 1, TDocRect{20, 340, 200, 360}, "Article"));
    auto edit = std::make_unique<TSvDocEdit>(s, 5, TDocRect{20, 370, 300, 390}, "Article no");
    // Five different texts, so that two of them stored in each other's place would show.
    edit->SetTexts({"KR", "EN", "ID", "ZH", "JA"});
    edit->EntryIndex = 3;
    s->Append(std::move(edit));
    auto memo = std::make_unique<TSvDocMemo>(s, 2, TDocRect{20, 400, 300, 500}, "Notes");
    memo->ValueText = "first\r\nsecond";
    memo->CaptionHeight = 17;
    memo->EntryIndex = 5;
    memo->SetValueFont(font);
    s->Append(std::move(memo));
    auto image = std::make_unique<TSvDocImage>(s, 7, TDocRect{600, 20, 900, 300}, "Design");
    image->StoredValue = 99;
    image->FileName = "/tmp/design.bmp";
    image->Picture = Picture(9, 5, 8, 3);
    s->Append(std::move(image));
    auto input = std::make_unique<TSvDocInput>(s, 3, TDocRect{100, 600, 400, 630}, 0x00FF00, 1, "Colour", 12, 2);
    // The inner field has the input as its parent, and its rectangle counts from the input's
    // corner: 300 is 400 - 100, 30 is 630 - 600, and the top of 12 matches the 12 given to the
    // input.
    auto inner = std::make_unique<TSvDocNumber>(input.get(), 5, TDocRect{0, 12, 300, 30}, 0, false, "n");
    inner->ValueText = "7";
    input->Field = std::move(inner);
    s->Append(std::move(input));
    auto chart = std::make_unique<TSvDocChart>(s, 4, TDocRect{100, 700, 500, 800}, 4, 3, 0x808080, true, 6);
    chart->ColumnEdges[1] = 90;
    // The cast is unchecked, so cell 5 has to be a formula cell in a chart built with these
    // arguments.
    static_cast<TSvDocFormula*>(chart->Cells[5].get())->ValueText = "10";
    s->Append(std::move(chart));
    // The Add calls build the element inside the sheet and return a plain pointer to it, so its
    // fields are set afterwards and no Append follows.
    TSvDocArrow* arrow = s->AddArrow(6, 4, TDocRect{50, 50, 150, 150}, QPoint(50, 50), QPoint(100, 150),
                                     QPoint(150, 150), "Hem", 0x00AA00);
    arrow->SetTexts({"a", "b", "c", "d", "e"});
    auto* sheafImage = static_cast<TSvDocSheafImage*>(s->AddSheafImage(TDocRect{700, 700, 800, 800}));
    sheafImage->StoredValue = -4;
    sheafImage->FileName = "pattern.tfc";
    sheafImage->Picture = Picture(6, 4, 24, 9);
    auto* sheafLabel = static_cast<TSvDocSheafLabel*>(s->AddSheafLabel(8, "Lining", TDocRect{10, 900, 200, 950}));
    // The gaps in the middle and at the end show whether empty texts keep their places: "L-zh"
    // must stay fourth.
    sheafLabel->SetTexts({"Lining", "L-en", "", "L-zh", ""});
    auto textImage = std::make_unique<TSvDocTextImage>(s, TDocRect{800, 900, 900, 950});
    textImage->StoredValue = 3;
    textImage->Picture = Picture(40, 30, 24, 0);
    s->Append(std::move(textImage));
    s->AddSheafLine(1, TDocRect{10, 1000, 300, 1010}, QPoint(10, 1005), QPoint(300, 1005), 0x123456);
    return sheet;
}

} // namespace sheetfixture
