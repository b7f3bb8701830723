/*
 * Answers the palette window's lookups by passing them to the program-wide tables and the printer
 * guide, then handing results back through reference arguments. A selector picks the table: 2 is
 * the standard one and 3 the textile one, and other numbers give false, 0 or an empty string.
 * ColorName counts its kinds differently, so the two numberings can't be swapped. Global pointers
 * are tested before use, while the static TPrinterColor calls need no guide object.
 */
#include "colour/PaletteLibraryTables.h"

#include "colour/ColorTable.h"
#include "colour/PrinterColor.h"
#include "colour/core/ColorData.h"

namespace {
// A template lets one body serve both table pointers. On a null table or a missing entry it
// returns false and leaves out and pageNumber untouched. The caller's pageIndex is a position in
// the table; pageNumber is what the table reports for that page.
template <class Table>
bool EntryOf(const Table* table, int pageIndex, int position, TColorData& out, int& pageNumber) {
    if (!table)
        return false;
    std::uint16_t page = 0;
    const auto* entry = table->GetPageColor(pageIndex, position, page);
    if (!entry)
        return false;
    out.SetNormal(entry->Red, entry->Green, entry->Blue);
    out.Number = std::uint8_t(entry->Number);
    pageNumber = page;
    return true;
}
} // namespace

bool TProgramLibraryTables::PrinterFindCode(const QString& code, int& page, int& light, int& column) {
    return TPrinterColor::FindCode(code, page, light, column);
}

bool TProgramLibraryTables::PrinterFindColor(std::uint32_t quad, int& page, int& light, int& column) {
    // The quad holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, and the casts drop
    // the rest: 0x00FF8040 gives 255, 128, 64.
    return PrinterColorGuide &&
           PrinterColorGuide->FindColor(std::uint8_t(quad >> 16), std::uint8_t(quad >> 8), std::uint8_t(quad), page, light, column);
}

bool TProgramLibraryTables::PrinterColorAt(int page, int light, int column, std::uint8_t& r, std::uint8_t& g,
                                           std::uint8_t& b, int& number, int& lightCode) {
    // Negatives must be refused before the casts below, which would turn -1 into 65535.
    if (!PrinterColorGuide || page < 0 || light < 0 || column < 0)
        return false;
    // SetCode moves the shared guide to this cell and the getters read from there, so it has to
    // come first; the guide stays on that cell afterwards.
    PrinterColorGuide->SetCode(std::uint16_t(page), std::uint16_t(light), std::uint16_t(column));
    PrinterColorGuide->GetRGB(r, g, b);
    number = PrinterColorGuide->GetNumber();
    lightCode = PrinterColorGuide->GetLight();
    return true;
}

QString TProgramLibraryTables::PrinterCodeText(int page, int number) {
    return TPrinterColor::GetCodeText(std::uint16_t(page), std::uint8_t(number));
}

bool TProgramLibraryTables::TableFindCode(int table, const QString& code, int& pageIndex, int& position) {
    if (table == 2)
        return StandardColorTable && StandardColorTable->FindCode(code, pageIndex, position);
    if (table == 3)
        return TextileColorTable && TextileColorTable->FindCode(code, pageIndex, position);
    return false;
}

bool TProgramLibraryTables::TableFindColor(int table, std::uint32_t quad, int& pageIndex, int& position) {
    const std::uint8_t r = std::uint8_t(quad >> 16), g = std::uint8_t(quad >> 8), b = std::uint8_t(quad);
    if (table == 2)
        return StandardColorTable && StandardColorTable->FindColor(r, g, b, pageIndex, position);
    if (table == 3)
        return TextileColorTable && TextileColorTable->FindColor(r, g, b, pageIndex, position);
    return false;
}

int TProgramLibraryTables::TablePageCount(int table) {
    if (table == 2)
        return StandardColorTable ? StandardColorTable->PageCount() : 0;
    if (table == 3)
        return TextileColorTable ? TextileColorTable->PageCount() : 0;
    return 0;
}

bool TProgramLibraryTables::TablePageColor(int table, int pageIndex, int position, TColorData& out, int& pageNumber) {
    if (table == 2)
        return EntryOf(StandardColorTable, pageIndex, position, out, pageNumber);
    if (table == 3)
        return EntryOf(TextileColorTable, pageIndex, position, out, pageNumber);
    return false;
}

QString TProgramLibraryTables::TableCodeText(int table, int pageIndex, int position) {
    // GetPageColor needs somewhere to put the page number, which isn't used here.
    std::uint16_t page = 0;
    if (table == 2 && StandardColorTable)
        if (const auto* e = StandardColorTable->GetPageColor(pageIndex, position, page))
            return GetCodeText(*e);
    if (table == 3 && TextileColorTable)
        if (const auto* e = TextileColorTable->GetPageColor(pageIndex, position, page))
            return GetCodeText(*e);
    return QString();
}

QString TProgramLibraryTables::ColorName(int kind, int page, int number) {
    const auto p = std::uint16_t(page);
    const auto n = std::uint8_t(number);
    // Here 3 is the standard table and 4 the textile one, against 2 and 3 in the Table methods.
    // Kinds 2 and 5 share the Pantone textile names.
    switch (kind) {
    case 1: return Pantone1000Table ? Pantone1000Table->GetColorName(p, n) : QString();
    case 2: case 5: return PantoneTextileTable ? PantoneTextileTable->GetColorName(p, n) : QString();
    case 3: return StandardColorTable ? StandardColorTable->GetColorName(p, n) : QString();
    case 4: return TextileColorTable ? TextileColorTable->GetColorName(p, n) : QString();
    default: return QString();
    }
}
