/*
 * Shows a list of colours as framed cells laid out for the widget's size, and finds the cell under
 * a point. Changing the count recomputes columns, rows and cell size; when cells of the minimum
 * size do not all fit, the grid scrolls by whole rows, with Pos the index of the first colour in
 * view. Drawing and hit testing both place colour i with CalculatePosition(i - Pos), so they
 * agree.
 */
#include "colour/ColorCellGrid.h"

#include "colour/ColorRefQt.h"

#include <QPainter>
#include <cmath>

namespace {
// Lays count cells out with the long side taking the most: along counts the cells on the long side,
// across those on the short side; s is the side of the square that would hold them all.
void SplitCells(int count, int s, int longSide, int shortSide, int slotMinimum, int& along, int& across) {
    const int r = longSide / shortSide;
    if (count <= r) {
        along = count;
        across = 1;
        return;
    }
    // For 20 cells in 200 by 100, r is 2 and s is 5, so 10 go along the long side and 2 across,
    // provided slotMinimum is at most 20.
    along = r * s;
    if (longSide / along < slotMinimum)
        along = longSide / slotMinimum;
    across = count / along + (count % along ? 1 : 0);
}
} // namespace

TSvColorGrid::TSvColorGrid(QWidget* parent) : QWidget(parent) { resize(200, 100); }

TSvColorGrid::~TSvColorGrid() = default;

void TSvColorGrid::SetColorCount(int n) {
    if (n == ColorCount || n < 0)
        return;
    Colors.resize(std::size_t(n), BackColor);
    ColorCount = n;
    if (n > 0)
        CalculateWidHei();
    else
        InitGrid();   // an empty grid shows nothing outlined
    update();
}

void TSvColorGrid::SetBackColor(std::uint32_t color) {
    BackColor = color;
    update();
}

void TSvColorGrid::SetPos(int value) {
    // Only multiples of Cols pass, so a row is never split; other values are ignored, not rounded.
    // Cols is tested before it divides.
    if (!Scroll || value < 0 || value > LargestPos || value == Pos || Cols <= 0 || value % Cols)
        return;
    Pos = value;
    update();
}

void TSvColorGrid::SetOutline(bool on) {
    if (on == Outline)
        return;
    Outline = on;
    update();
}

void TSvColorGrid::ReDrawCell(int index, std::uint32_t color) {
    if (index < 0 || index >= ColorCount)
        return;
    Colors[std::size_t(index)] = color;
    update();
}

std::uint32_t TSvColorGrid::GetCellColor(int index) const {
    return index >= 0 && index < ColorCount ? Colors[std::size_t(index)] : BackColor;
}

void TSvColorGrid::DrawNullSquare() {
    std::fill(Colors.begin(), Colors.end(), BackColor);
    update();
}

void TSvColorGrid::CalculateWidHei() {
    const int W = width();
    const int H = height();
    Pos = 0;
    LargestPos = 0;
    Scroll = false;
    if (W < SlotMinimum || H < SlotMinimum || ColorCount <= 0) {
        // Too small to hold one cell: only the background shows and nothing is hit.
        Cols = RowCount = CellW = CellH = 0;
        return;
    }
    const int capacity = (W / SlotMinimum) * (H / SlotMinimum);
    if (capacity < ColorCount) {
        CellW = CellH = SlotMinimum - 4;
        Cols = W / SlotMinimum;
        RowCount = H / SlotMinimum;
        if (Cols == 1)
            CellW = W - 4;
        if (RowCount == 1)
            CellH = H - 4;
        Scroll = true;
        // Whole rows scroll, so every colour can be brought into view.
        const int totalRows = ColorCount / Cols + (ColorCount % Cols ? 1 : 0);
        // If SlotMinimum were 20, 256 colours in 200 by 100 would give 10 columns, 5 visible rows
        // and 26 in all, so LargestPos would be (26 - 5) * 10 = 210.
        LargestPos = (totalRows - RowCount) * Cols;
        return;
    }
    const int s = int(std::ceil(std::sqrt(double(ColorCount))));
    if (W > H)
        SplitCells(ColorCount, s, W, H, SlotMinimum, Cols, RowCount);
    else
        SplitCells(ColorCount, s, H, W, SlotMinimum, RowCount, Cols);
    // The 4 taken off each slot leaves the 2 pixels on either side of a cell that
    // CalculatePosition counts on.
    CellW = W / Cols - 4;
    CellH = H / RowCount - 4;
}

QRect TSvColorGrid::CalculatePosition(int k) const {
    int left, top;
    if (RowCount < 2) {
        left = (CellW + 4) * k + 2;
        top = 2;
    } else {
        // k is negative for cells scrolled off above. Plain division would put k = -3 in row 0;
        // with 10 columns this gives column 7, row -1, above the widget.
        const int col = ((k % Cols) + Cols) % Cols;
        const int row = (k - col) / Cols;
        left = (CellW + 4) * col + 2;
        top = (CellH + 4) * row + 2;
    }
    return QRect(left, top, CellW, CellH);
}

int TSvColorGrid::GetColorIndex(int x, int y) {
    if (Cols <= 0 || RowCount <= 0 || CellW <= 0 || CellH <= 0)
        return -1;
    for (int i = 0; i < ColorCount; ++i) {
        // The gaps between cells belong to none, so a point there ends at -1. With Outline on, a
        // hit also selects the cell.
        if (CalculatePosition(i - Pos).contains(x, y)) {
            if (Outline) {
                SelectedIndex = i;
                update();
            }
            return i;
        }
    }
    return -1;
}

// SetColorCount calls this with ColorCount already 0, so the emptied list is not read by an old
// count.
void TSvColorGrid::InitGrid() {
    Colors.clear();
    SelectedIndex = -1;
    update();
}

void TSvColorGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), FromColorRef(BackColor));
    DrawSquare(painter);
}

void TSvColorGrid::DrawSquare(QPainter& painter) const {
    if (ColorCount == 0 || Cols <= 0 || RowCount <= 0)
        return;
    for (int i = 0; i < ColorCount; ++i) {
        const QRect r = CalculatePosition(i - Pos);
        painter.setBrush(FromColorRef(Colors[std::size_t(i)]));
        if (i == SelectedIndex) {
            painter.setPen(QPen(Qt::black, 3));
            // The 3-pixel frame is inset one pixel more than the plain one, so it grows inward and
            // not into the gap.
            painter.drawRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.right() - 2, r.bottom() - 2)));
        } else {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 1, r.bottom() - 1)));
        }
    }
}
