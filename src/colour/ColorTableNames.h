#pragma once
// Names of table colours in the program-wide colour tables, and the texts the
// chart and the guides show for a palette colour's kind.
#include "foundation/core/ColourChips.h"

#include <QString>

class TColorData;

// The code text of (page, number) in one of the tables; empty when the table
// is not loaded or holds no such colour.
QString ProgramTableName(TColorTableKind table, int page, int number);

// The kind of a palette colour as the colour chart names it ("Printer Color",
// "Normal Color"...; "User Color" for a user colour) and the detail after it
// (a table name, a code, or the colour's cyan, magenta and yellow).
void ChartColorTexts(const TColorData& colour, QString& kind, QString& detail);
