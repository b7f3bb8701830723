#pragma once
// The anchor picker of the tool windows (drawing, fill, move and copy): a
// small picture whose corners and middle choose where a pen or a floating
// image hangs on the pointer: 1 top left, 2 top right, 3 bottom left,
// 4 bottom right, 5 the centre.
#include <QRect>
#include <QSize>

class QPainter;

// The anchor a press at (x, y) of the picture chooses, by the first rule
// that holds (quarters and halves are integer divisions): the middle half,
// then the four quadrants with their borders; `current` off the picture.
int AnchorAt(QSize picture, int x, int y, int current);

// The square that marks `anchor`: `side` pixels, `inset` in from the
// picture's edges at a corner, or about the picture's middle for any other
// value.
QRect AnchorMarkRect(int anchor, QSize picture, int side, int inset);

// The mark over the picture: a black one-pixel outline, white inside,
// covering exactly the square.
void DrawAnchorMark(QPainter& painter, int anchor, QSize picture, int side, int inset);
