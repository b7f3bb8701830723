/*
 * Draws a chosen-colour list as a grid of cells and turns mouse presses back into list positions.
 * Choice holds the list and Palette supplies the colour for each code, while the scroll bar counts
 * whole rows. Painting and hit testing both map a cell to scroll row times XSquares_ plus the
 * cell's place, so the two must change together. Methods that change the list or the number of
 * cells call UpdateScrollBar afterwards to keep the scroll range in step.
 */
#include "colour/ColorSelector.h"

#include "colour/ColorRefQt.h"
#include "colour/EdgeScrollBar.h"
#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {
// Must stay within the 16 pixels that CellWidth leaves free, or the cells would run under the bar.
constexpr int kScrollBarWidth = 15;
} // namespace

TColorSelector::TColorSelector(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so paintEvent has to cover the whole control itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
    ScrollBar = AddEdgeScrollBar(this, kScrollBarWidth);
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this] { update(); });
    UpdateCellSizes(false);
    Initial();
}

TColorSelector::~TColorSelector() = default;

void TColorSelector::SetPalette(TPalette* palette) {
    Palette = palette;
    // A null palette leaves the list as it is; paintEvent then shows blank cells.
    if (Palette)
        Choice.RefreshFrom(*Palette);
    UpdateCellSizes(true);
    UpdateScrollBar();
    // Calls OnChange, unlike AddColor, DeleteColor, Initial and LoadFromFile, which only repaint.
    Change();
}

void TColorSelector::AddColor(std::uint8_t index) {
    if (!Palette)
        return;
    if (Choice.AddColor(*Palette, index)) {
        UpdateScrollBar();
        update();
    }
}

void TColorSelector::DeleteColor(std::uint8_t index) {
    if (Choice.DeleteColor(index)) {
        UpdateScrollBar();
        update();
    }
}

void TColorSelector::Initial() {
    Choice.Clear();
    UpdateScrollBar();
    update();
}

void TColorSelector::LoadFromFile(const QString& iniPath, const QString& section) {
    Choice.LoadFromFile(iniPath, section);
    UpdateScrollBar();
    update();
}

void TColorSelector::SaveToFile(const QString& iniPath, const QString& section) const {
    Choice.SaveToFile(iniPath, section);
}

// At 96 by 96 with 5 by 4 cells, a cell is 16 by 24. The point (35, 50) is in column 2 of row 2,
// which gives 12, or 17 when scrolled down one row. The answer can lie past the end of the list,
// so callers compare it with GetCount.
int TColorSelector::SquareFromPos(int x, int y) const {
    const int CellWidth_ = CellWidth();
    const int CellHeight_ = CellHeight();
    if (CellWidth_ <= 0 || CellHeight_ <= 0)
        return -1;
    if (x < 0 || y < 0 || x >= XSquares_ * CellWidth_ || y >= YSquares_ * CellHeight_)
        return -1;
    return (y / CellHeight_) * XSquares_ + x / CellWidth_ + ScrollPosition() * XSquares_;
}

// Sets the cells across or down (1 to 16) and lays the grid out again.
void TColorSelector::SetSquares(int& squares, int n) {
    // The lower limit also keeps CellWidth and CellHeight from dividing by zero.
    if (n < 1 || n > 16 || n == squares)
        return;
    squares = n;
    UpdateCellSizes(true);
    UpdateScrollBar();
}

void TColorSelector::SetNumXSquares(int n) { SetSquares(XSquares_, n); }

void TColorSelector::SetNumYSquares(int n) { SetSquares(YSquares_, n); }

void TColorSelector::SetTab(int n) {
    if (n < 1 || n > 6 || n == Tab_)
        return;
    Tab_ = n;
    // The inset alters only the drawing inside a cell, so the scroll range stays valid.
    UpdateCellSizes(true);
}

int TColorSelector::ScrollPosition() const { return ScrollBar->value(); }

void TColorSelector::Change() {
    if (OnChange)
        OnChange(this);
    update();
}

// No sizes are stored: CellWidth and CellHeight work them out at each call, and only a repaint may
// be due here.
void TColorSelector::UpdateCellSizes(bool repaint) {
    if (repaint)
        update();
}

void TColorSelector::UpdateScrollBar() {
    if (!ScrollBar)
        return;
    ScrollBar->setVisible(true);
    ScrollBar->setSingleStep(1);
    ScrollBar->setPageStep(YSquares_);
    const int count = Choice.GetCount();
    // Rows needed less rows visible. With 5 by 4 cells, 20 colours give 4 - 4 = 0 and 23 give 5 -
    // 4 = 1.
    const int maximum = count < XSquares_ * YSquares_ ? 0 : (count - 1) / XSquares_ + 1 - YSquares_;
    // Qt pulls the current value into the new range, so a shrinking list cannot stay scrolled past
    // its end.
    ScrollBar->setRange(0, std::max(0, maximum));
}

void TColorSelector::paintEvent(QPaintEvent*) {
    const int CellWidth_ = CellWidth();
    const int CellHeight_ = CellHeight();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (CellWidth_ <= 0 || CellHeight_ <= 0)
        return;
    const int first = ScrollPosition() * XSquares_;
    for (int k = 0; k < XSquares_ * YSquares_; ++k) {
        const int p = first + k;
        const QRect r((k % XSquares_) * CellWidth_ + Tab_, (k / XSquares_) * CellHeight_ + Tab_,
                      CellWidth_ - 2 * Tab_, CellHeight_ - 2 * Tab_);
        // GetCode takes a one-byte position, so from 256 on it would wrap round to the start of
        // the list.
        if (p < 256 && p < Choice.GetCount() && Palette) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(FromColorRef(Palette->GetColor(Choice.GetCode(p))));
            // A one-pixel outline reaches one pixel beyond the rectangle at the right and bottom;
            // the adjustment keeps it inside r.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        } else {
            painter.fillRect(r.adjusted(0, 0, 1, 1), Qt::white);
        }
    }
}

void TColorSelector::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateCellSizes(false);
    UpdateScrollBar();
}

void TColorSelector::mousePressEvent(QMouseEvent* event) {
    LOG_SCOPE("");
    const QPoint pt = event->position().toPoint();
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), pt.x(), pt.y());
    // Worked out after the callback, so a list or scroll position changed there is taken into
    // account. The button is not tested: any of them removes the colour.
    const int position = SquareFromPos(pt.x(), pt.y());
    // Blank cells also have positions, hence the check against the count. DeleteColor wants the
    // colour's code, not its place in the list.
    if (position >= 0 && position < Choice.GetCount())
        DeleteColor(Choice.GetCode(position));
    if (focusPolicy() & Qt::TabFocus)
        setFocus();
}
