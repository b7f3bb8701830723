#pragma once
// The vector layer over a printed page: drawn once per repeat tile of the
// design on the page, each copy clipped to its tile within the painter's own
// clip (the page's picture), at the printer's scale.
#include "vector/core/objects/VecData.h"

#include <QRect>

class QPainter;

struct TVecPrintPage {
    double originX = 0.0, originY = 0.0;  // image point of the page's left and top edge
    int dotsX = 0, dotsY = 0;             // printer dots per inch
    double imageDpi = 0.0;                // image pixels per inch
    int rows = 1, columns = 1;            // repeat tiles on the page
    int firstRow = 0, firstColumn = 0;    // the sheet's tile of the page's first row and column
    // 0 plain grid; 1 each row of tiles shifted across by `drop` pixels more
    // than the row above it, 2 each column shifted down so; a shifted tile
    // wraps round inside its cell, as the printed pixels do.
    int repeatKind = 0;
    int drop = 0;
    QRect tile;                           // the repeated area in image pixels
    bool workArea = false;                // the tile is the work area, not the whole image
};

// False, drawing nothing, when the painter cannot draw or the page's numbers
// give no scale: the caller must not send the page as if it were complete.
bool DrawLayerToPrinter(QPainter& painter, TVecDataList& objects, std::int32_t windowNumber,
                        const TVecPrintPage& page);
