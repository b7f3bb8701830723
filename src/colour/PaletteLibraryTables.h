#pragma once
// The palette window's view of the program-wide colour tables and printer
// colour guide (the globals made at start); an absent table finds nothing.
#include "colour/PaletteHost.h"

class TProgramLibraryTables : public TLibraryTables {
public:
    bool PrinterFindCode(const QString& code, int& page, int& light, int& column) override;
    bool PrinterFindColor(std::uint32_t quad, int& page, int& light, int& column) override;
    bool PrinterColorAt(int page, int light, int column, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b,
                        int& number, int& lightCode) override;
    QString PrinterCodeText(int page, int number) override;
    bool TableFindCode(int table, const QString& code, int& pageIndex, int& position) override;
    bool TableFindColor(int table, std::uint32_t quad, int& pageIndex, int& position) override;
    int TablePageCount(int table) override;
    bool TablePageColor(int table, int pageIndex, int position, TColorData& out, int& pageNumber) override;
    QString TableCodeText(int table, int pageIndex, int position) override;
    QString ColorName(int kind, int page, int number) override;
};
