/*
 * Reads and writes grid gaps as text, converts them between units by way of dots, and draws a grid
 * preview. The functions working on edit boxes parse both texts before changing anything, so one
 * unreadable gap leaves boxes and catalogue as they were.
 */
#include "foundation/GridGap.h"
#include "foundation/TextUtils.h"
#include "foundation/core/NumberText.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <algorithm>

namespace {
// 1/2.54 in extended precision, as the conversions compute.
constexpr long double kInchPerCm = 1.0L / 2.54L;
}

// On failure the target keeps its old value.
bool ParseGridGap(const QString& text, double* value) {
    const std::optional<double> v = TypedNumber(text);
    if (v)
        *value = *v;
    return v.has_value();
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
QString GridGapText(double value) { return QString::number(value, 'g', 15); }

// The lower limit also keeps GridGapFromDots from dividing by zero.
int GridGapResolution(int dpi) { return std::clamp(dpi, 50, 1000); }

double GridGapToDots(double value, int unit, int dpi) {
    const long double d = GridGapResolution(dpi);
    // At 300 dpi, 1 in unit 1 and 2.54 in unit 2 both make 300 dots; other units pass unchanged.
    switch (unit) {
    case 1: return double(value * d);
    case 2: return double(value * d * kInchPerCm);
    default: return value;
    }
}

double GridGapFromDots(double dots, int unit, int dpi) {
    const long double d = GridGapResolution(dpi);
    switch (unit) {
    case 1: return double(dots / d);
    case 2: return double(dots / (d * kInchPerCm));
    default: return dots;
    }
}

void PaintGridPreview(QPainter& painter, QSize size, const QColor& grid, const QColor& section, int linesPerSection) {
    const int width = size.width(), height = size.height();
    auto pass = [&](const QColor& color, long long step) {
        painter.setPen(color);
        for (long long x = 0; x < width; x += step)
            painter.drawLine(int(x), 0, int(x), height);
        for (long long y = 0; y < height; y += step)
            painter.drawLine(0, int(y), width, int(y));
    };
    // Section lines come second to cover the grid lines they share: 10 lines per section puts one
    // every 50 pixels.
    pass(grid, 5);
    // A step of zero would never end the loops.
    if (linesPerSection > 0)
        pass(section, static_cast<long long>(linesPerSection) * 5);
}

bool ConvertGridGapBoxes(QLineEdit* gapX, QLineEdit* gapY, int fromUnit, int toUnit, int dpi) {
    double x = 0, y = 0;
    if (!ParseGridGap(gapX->text(), &x) || !ParseGridGap(gapY->text(), &y))
        return false;
    gapX->setText(GridGapText(GridGapFromDots(GridGapToDots(x, fromUnit, dpi), toUnit, dpi)));
    gapY->setText(GridGapText(GridGapFromDots(GridGapToDots(y, fromUnit, dpi), toUnit, dpi)));
    return true;
}

bool AddGridCatalogEntry(QListWidget* catalogue, const QLineEdit* gapX, const QLineEdit* gapY, std::uint8_t unit) {
    double x = 0, y = 0;
    if (!ParseGridGap(gapX->text(), &x) || !ParseGridGap(gapY->text(), &y))
        return false;
    catalogue->addItem(MakeGridCatalogText(unit, x, y));
    return true;
}

void DeleteSelectedGridCatalogEntry(QListWidget* catalogue) {
    // The row is -1 when there is no current entry. A taken item no longer belongs to the list, so
    // it is deleted here.
    const int row = catalogue->currentRow();
    if (row >= 0)
        delete catalogue->takeItem(row);
}
