#pragma once
// The jacquard print: the design (or its selected part) repeated across and
// down, or the design with a chart below it: chips of its colours with their
// labels, then a box for every weave a fill laid, with its caption and size.
// The chart is drawn at 160 units an inch and scaled to the design's
// resolution when it is put below the design.
#include "foundation/core/ColourChips.h"
#include "textile/core/Texture.h"

#include <QImage>
#include <QString>
#include <vector>

class TPalette;
class TUnionBitmap;

constexpr int kChartUnitsPerInch = 160;

struct TChartColour {
    QRgb Rgb = 0;
    QString Label;
    bool Tagged = false;  // a tagged colour's row is followed by 20 more units
};

struct TChartWeave {
    const TTexBitData* Weave = nullptr;
    QString Caption;   // "< 4 x 4 >" or "< name >"
    QString SizeLine;  // "< 1: 2 x 2 >"
    int Zoom = 1;
};

// The indices used in `part` of the layer (inside `area` when given, a mask over the part).
std::vector<int> UsedChartIndices(TUnionBitmap& layer, const QRect& part, const std::vector<std::uint8_t>* area);
// A palette entry as a chip: its colour and the label its kind gives (a
// table colour's code comes from the program's colour tables through `tables`).
TChartColour ChartColourOf(const TPalette& palette, int index, const TColorTableLookup& tables);
// Captions of an entry's box.
QString ChartCaption(int kind, const TTextureItem& texture);

// The chart on a page of `pageWidth` x `pageHeight` units.
QImage DrawJacquardChart(int pageWidth, int pageHeight, bool workArea, const std::vector<TChartColour>& colours,
                         const std::vector<TChartWeave>& weaves);
// The design part with the chart below it, scaled by dpi / 160.
QImage ChartPrintPicture(const QImage& part, const QImage& chart, int dpi);
// The design part repeated nx x ny times.
QImage RepeatPrintPicture(const QImage& part, int nx, int ny);
// The layer's part as a picture through the palette; pixels outside `area` take `outside`.
QImage DesignPartPicture(TUnionBitmap& layer, const TPalette& palette, const QRect& part, const std::vector<std::uint8_t>* area,
                         QRgb outside);
