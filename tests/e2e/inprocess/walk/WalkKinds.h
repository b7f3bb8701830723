#pragma once
// The kinds of file the design window's Save As offers a design, and what
// each keeps of it: the walk's own reckoning, so a copy opened again is
// compared only in what its kind can hold.
#include "walk/WalkSnapshot.h"

#include <QString>
#include <QStringList>

namespace walk {

// The suffixes Save As offers a design of that depth (8 or 24), its own kind first.
QStringList SaveAsSuffixes(int depth);
// The design's own kinds hold every layer, the palette and the vector
// objects; a vector file holds no pixels, a picture one flattened layer.
bool HoldsWholeDesign(const QString& suffix);
// Whether a file of that kind leaves out part of `design` (and Save As asks
// first): a vector file its pixels, a picture its layers past the first and
// its objects; a design of one layer without objects a picture holds whole.
bool KindLeavesOut(const QString& suffix, const TDesignShot& design);

// What `reopened` (the copy written as `suffix` of `design`, opened again)
// lacks of what that kind keeps; empty when it holds all of it.
QString KeptByKind(const QString& suffix, const TDesignShot& design, const TDesignShot& reopened);

} // namespace walk
