#pragma once
// Colour libraries laid out on printed sheets: a colour book's pages of seven
// chips side by side, and a user library's chips row by row. Every sheet is
// the printer's page at 160 dots per inch; all sheets of a run are drawn into
// one picture, the first sheet lowest and the last at the top, so the page
// printer, which prints from the top, hands the last sheet out first.
#include "colour/core/ColorLibraryFile.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <vector>

namespace platform { class TFile; }

// Layout of a colour book sheet: chips across and down, and the gap between columns.
struct TBookSheetLayout {
    int Columns = 10, Rows = 14, Gap = 10;
    bool AllTexts = false;   // one text line per tag under each chip, else the chosen tag's only
};
// Size 0 "Small", 1 "Large"; any other is Small.
TBookSheetLayout BookSheetLayout(int sizeIndex);

struct TBookSheetRequest {
    int SizeIndex = 0;
    int StartPage = 1;                   // 1-based book page
    int PageCount = 1;                   // sheets wanted at most
    QSize Sheet;                         // one sheet, in dots
    std::vector<std::uint16_t> TagIds;   // the tag list's items, in order
    int SelectedItem = 0;                // the item the "Small" sheets and the title use
    QString TagCaption;                  // caption of the chosen tag, for the title
    QString BookName;                    // for the footer
};
// Sheets a request fills: none when the start page lies past the book's end or
// fewer than one page is asked for.
int BookSheetCount(const TBookHead& head, const TBookSheetRequest& request);
// Draws the sheets, reading the book's records from the file (at its first
// record). A null picture when there is nothing to draw, the sheet is too
// small for its chips, the picture cannot be made, or a record cannot be read.
QImage PaintBookSheets(platform::TFile& file, const TBookHead& head, const TBookSheetRequest& request);

// User library sheets: layout 1 (10 x 10), 2 (5 x 7) or any other (10 x 14).
struct TUserSheetLayout {
    int Columns = 10, Rows = 14;
    int ColumnPitch = 115, RowPitch = 114;
    int ChipLeft = 24, ChipTop = 65, ChipRight = 124, ChipBottom = 149;
    int PerSheet() const { return Columns * Rows; }
};
TUserSheetLayout UserSheetLayout(int layoutIndex);
// Sheets of a library of `count` colours; a library without colours still
// gives one sheet with its title and footer.
int UserSheetCount(int count, int layoutIndex);
QImage PaintUserLibrarySheets(const TColorList& colours, int layoutIndex, QSize sheet, const QString& libraryPath);

// Picture files the sheets can be saved as, by the save dialog's filter index
// (1-based): extension, imaging-library format and quality. Index 0 or past
// the table: none (an empty extension).
struct TSheetPictureFormat {
    const char* Extension = "";
    std::int32_t Format = 0;
    std::int32_t Quality = 0;
};
TSheetPictureFormat SheetPictureFormat(int filterIndex);
// The file a picture goes to: the typed name with the filter's extension,
// unless the name already ends in it (letter case ignored).
QString SheetPicturePath(const QString& typedName, int filterIndex);

class QPrinter;
// Where a run of library sheets goes.
struct TSheetOutput {
    QPrinter* Printer = nullptr;   // methods 0 and 1
    int Copies = 1;
    int Method = 0;                // 0, 1: printed; 2: a picture file
    QString PictureName;           // method 2: the name typed or chosen
    int FilterIndex = 0;           // method 2: the save dialog's filter, from 1
};
