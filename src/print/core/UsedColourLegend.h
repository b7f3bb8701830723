#pragma once
// The legend of the colours a design uses: a chip per colour with a short
// label under it, laid out in 1/160 inch units across the printable width,
// its rows wrapped within it however wide the design. Measured alone for the
// print layout, drawn as a picture for the sheet.
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class TColorData;

struct TLegendColour {
    std::uint32_t rgb = 0;   // 0xRRGGBB
    QString label;           // empty: the band stays white
};

struct TLegendRequest {
    bool header = true;          // the "Image/ColorChip" form; false: the legend alone
    double colourZoom = 100.0;   // percent
    double dpi = 0;              // the resolution the sheet prints at
    int printableDots = 0;       // printable width in printer dots
    int printerDpi = 0;          // printer dots per inch across
};

struct TLegendLayout {
    bool valid = false;          // false: not even one column fits
    int columns = 0, rows = 0;
    QSize size;                  // sheet pixels
};

TLegendLayout MeasureLegend(const TLegendRequest& request, int count);
// A white picture of the measured size with the chips and labels; null when
// the legend does not fit or the picture cannot be made.
QImage DrawLegend(const TLegendRequest& request, const std::vector<TLegendColour>& colours);

// A label's lines under a chip `width` wide: broken at spaces, so no number
// or word is cut in two; a word wider than the chip alone is broken by characters.
class QFontMetricsF;
QStringList BreakLegendLabel(const QString& text, const QFontMetricsF& metrics, double width);

// The label of a colour: its numbers in "RGB" mode, else what its kind names.
// `tableName` answers the names the colour tables hold for (kind, page, number).
using TColourTableName = std::function<QString(int kind, int page, int number)>;
QString LegendLabel(const TColorData& colour, bool showRgb, const TColourTableName& tableName = {});

// The palette indices of an 8-bit design that occur in its rows, in index order.
class IPrintImageSource;
struct TSheetSelection;
bool UsedIndices(IPrintImageSource& design, const TSheetSelection* selection, std::vector<int>& used);
