#pragma once
// Grid gaps as the grid dialogs edit them: gap boxes read and written as
// numbers, gaps moved between dots, inches and centimetres at a resolution,
// and the small preview of grid and section lines.
#include <QColor>
#include <QSize>
#include <QString>
#include <cstdint>

class QPainter;

// A gap box's text as a number; either decimal separator is accepted.
bool ParseGridGap(const QString& text, double* value);
// The shortest decimal text of at most 15 significant digits.
QString GridGapText(double value);

// The resolution the conversions use: clamped to 50 .. 1000 dots per inch,
// so a missing or damaged resolution cannot divide by 0 or overflow.
int GridGapResolution(int dpi);
// A gap in unit 0 dot, 1 inch, 2 cm to dots and back (another unit: dots).
double GridGapToDots(double value, int unit, int dpi);
double GridGapFromDots(double dots, int unit, int dpi);

// The preview: grid lines every 5 pixels in `grid`, then every
// linesPerSection x 5 pixels in `section` over them.
void PaintGridPreview(QPainter& painter, QSize size, const QColor& grid, const QColor& section, int linesPerSection);

class QLineEdit;
class QListWidget;

// The two gap boxes of a grid dialog converted from one unit to another;
// false, with the boxes unchanged, when either does not hold a number.
bool ConvertGridGapBoxes(QLineEdit* gapX, QLineEdit* gapY, int fromUnit, int toUnit, int dpi);
// Appends the boxes' gaps as a catalogue entry in `unit`; false when either
// box does not hold a number.
bool AddGridCatalogEntry(QListWidget* catalogue, const QLineEdit* gapX, const QLineEdit* gapY, std::uint8_t unit);
// Deletes the selected catalogue entry, if any.
void DeleteSelectedGridCatalogEntry(QListWidget* catalogue);
