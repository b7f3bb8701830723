#pragma once
// The kinds of file the design window's Save As offers a design, and
// whether each holds all of it.
#include <QString>
#include <QStringList>

namespace walk {

// The suffixes Save As offers a design of that depth (8 or 24), its own kind first.
QStringList SaveAsSuffixes(int depth);
// The design's own kinds hold every layer, the palette and the vector
// objects; a vector file holds no pixels, a picture one flattened layer.
bool HoldsWholeDesign(const QString& suffix);

} // namespace walk
