#pragma once
// The all-on-one-sheet print of the style-combo window's chosen combination
// images: the images in a grid of equal cells filling the page, each scaled
// to fit its cell keeping its proportions, centred in it. Drawn with any
// QPainter (a printer for a queue or a PDF, an image for previews and tests).
// Later this can hand its cells to the printing subsystem's page composer.
#include <QImage>
#include <QRectF>
#include <vector>

class QPainter;

namespace combisheet {

// The cells of `count` images on a page of `page` (device pixels): the
// fewest rows for the columns that give the largest square-ish cells.
std::vector<QRectF> SheetCells(int count, const QRectF& page);
// Draws the images into their cells; false when there is nothing to print.
bool DrawSheet(QPainter& painter, const QRectF& page, const std::vector<QImage>& images);

} // namespace combisheet
