#pragma once
// The canvas size of a design: a paper size at an orientation and resolution,
// or a user-defined size in dots. Stored as 12 bytes (bytes 4 to 15 of the
// container header).
#include <QString>
#include <cstdint>

enum TCanvasSizeType : std::int8_t {
    cstA4 = 0, cstA3 = 1, cstA2 = 2, cstA1 = 3, cstA0 = 4,
    cstUser = 5, cstLetter = 6, cstLegal = 7, cstTabloid = 8,
};

#pragma pack(push, 1)
struct TCanvasInfor {
    std::int8_t SizeType = cstA4;
    std::uint8_t Orientation = 0;   // 0 portrait (width is the short side), else landscape
    std::uint16_t DPI = 0;
    std::int32_t Width = 0;         // dots
    std::int32_t Height = 0;
};
#pragma pack(pop)
static_assert(sizeof(TCanvasInfor) == 12);

// The program-wide resolution (rulers, unit conversions); SetCanvasDPIGlobals writes them.
extern int CanvasDPIX;
extern int CanvasDPIY;

// Stores the type; for a user-defined size also the width and height, for a
// paper size the dots computed at the record's orientation and DPI (set those first).
void SetCanvasSizeType(TCanvasInfor& record, int sizeType, int width, int height);
int GetCanvasWidthDots(const TCanvasInfor& record);
int GetCanvasHeightDots(const TCanvasInfor& record);
// A paper's width or height as it is measured, in tenths of a millimetre
// (A4 portrait: 2100 x 2970); any other type counts as A4.
int PaperTenthsOfMillimetre(int sizeType, int orientation, bool width);
void SetCanvasDPIGlobals(const TCanvasInfor& record);
// The paper name, or the given size in dots (unit 0), inches (1) or centimetres (2).
QString CanvasSizeText(const TCanvasInfor& record, int unit, int width, int height);
// "cstA4" ... "cstTabloid" as stored in the settings; -1 for another name.
int CanvasSizeTypeOfName(const QString& name);
