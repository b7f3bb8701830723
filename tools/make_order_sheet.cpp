// Writes the order-sheet form delivered with the program, so a fresh
// installation has a sheet to fill in (View > TexWork opens it; New offers
// it): an A4-sized page at 160 units per inch with the order's heading, its
// fields in typing order, a picture field for the design and a signature.
//   <build>/tools/make_order_sheet data/Bin/OrderSheet.fst
#include "print/ordersheet/core/DocPictures.h"
#include "print/ordersheet/core/DocShapes.h"
#include "print/ordersheet/core/DocSheet.h"
#include "print/ordersheet/core/DocValues.h"
#include "print/ordersheet/core/DocWords.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

namespace {

constexpr int kLeft = 64, kRight = 1152, kCaption = 200, kRow = 48;

// A caption on the left and its field beside it, in typing order.
template <class TField, class... A>
TField* Row(TSvDocSheet& sheet, int top, const char* caption, int entry, A... args) {
    sheet.Append(std::make_unique<TSvDocLabel>(&sheet, 3, TDocRect{kLeft, top, kLeft + kCaption, top + kRow - 8}, caption));
    auto field = std::make_unique<TField>(&sheet, 3, TDocRect{kLeft + kCaption, top, 640, top + kRow - 8}, args...);
    field->EntryIndex = entry;
    field->BorderStyle = 1;
    TField* made = field.get();
    sheet.Append(std::move(field));
    return made;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_order_sheet <file.fst>\n");
        return 2;
    }
    TSvDocSheet sheet;
    sheet.Title = "Order sheet";
    sheet.Append(std::make_unique<TSvDocBox>(&sheet, 0x000000, TDocRect{48, 48, 1168, 1680}, 1));
    sheet.Append(std::make_unique<TSvDocLabel>(&sheet, 4, TDocRect{kLeft, 72, kRight, 128}, "ORDER SHEET"));
    sheet.Append(std::make_unique<TSvDocLine>(&sheet, 0, TDocRect{kLeft, 144, kRight, 146}, 0x000000, 2));
    int top = 176, entry = 0;
    Row<TSvDocEdit>(sheet, top, "Customer", entry++, "customer");
    Row<TSvDocEdit>(sheet, top += kRow, "Order no.", entry++, "order");
    Row<TSvDocDate>(sheet, top += kRow, "Date", entry++, "date");
    Row<TSvDocEdit>(sheet, top += kRow, "Article", entry++, "article");
    Row<TSvDocEdit>(sheet, top += kRow, "Fabric", entry++, "fabric");
    Row<TSvDocNumber>(sheet, top += kRow, "Quantity (m)", entry++, 1, false, "quantity");
    Row<TSvDocEdit>(sheet, top += kRow, "Delivery", entry++, "delivery");
    auto picture = std::make_unique<TSvDocImage>(&sheet, 4, TDocRect{672, 176, kRight, 512}, "Design");
    picture->BorderStyle = 1;
    sheet.Append(std::move(picture));
    top += kRow + 32;
    sheet.Append(std::make_unique<TSvDocLabel>(&sheet, 3, TDocRect{kLeft, top, kLeft + kCaption, top + 40}, "Notes"));
    auto notes = std::make_unique<TSvDocMemo>(&sheet, 0, TDocRect{kLeft, top + 40, kRight, top + 440}, "");
    notes->EntryIndex = entry++;
    notes->BorderStyle = 1;
    sheet.Append(std::move(notes));
    top += 472;
    sheet.Append(std::make_unique<TSvDocLabel>(&sheet, 3, TDocRect{672, top, 872, top + 40}, "Approved"));
    auto signature = std::make_unique<TSvDocSignature>(&sheet, TDocRect{872, top, kRight, top + 120});
    signature->BorderStyle = 1;
    sheet.Append(std::move(signature));
    sheet.ItemCount = entry;
    if (!sheet.SaveToFile(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
