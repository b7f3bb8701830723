/*
 * Shows a palette as a scrollable grid of cells and lets the user choose an entry with the mouse.
 * FirstIndex ties the parts together: scrolling moves it, drawing adds the cell number to it, and
 * MouseCoord reverses that to find the entry under the pointer. Edits go to the attached TPalette
 * and then through ColorChange, which tells the host and schedules a repaint. Without a palette
 * the edits do nothing and the cells stay blank. The host follows events through optional
 * callbacks, each tested before it is called.
 */
#include "colour/DIB256Palette.h"

#include "colour/ColorRefQt.h"
#include "colour/EdgeScrollBar.h"
#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QScopedValueRollback>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {
// The grid shows entries 2 to 251, which makes 250. Entry 1 is read as the background colour and
// has no cell.
constexpr int kFirstEntry = 2;
constexpr int kLastEntry = 251;
constexpr int kShownEntries = 250;
constexpr int kMargin = 2;
} // namespace

TDIB256Palette::TDIB256Palette(QWidget* parent) : QWidget(parent) {
    // This tells Qt not to clear the background, so paintEvent has to cover the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held, and the cursor index would not
    // follow a hovering pointer.
    setMouseTracking(true);
    setAcceptDrops(true);
    resize(sizeHint());
    ScrollBar = AddEdgeScrollBar(this, 15);
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this](int v) { SBScroll(v); });
    UpdateCellSizes(false);
    UpdateScrollBar(false);
}

TDIB256Palette::~TDIB256Palette() = default;

// Sets the cells across or down (1 to `most`) and lays the grid out again.
void TDIB256Palette::SetSquares(int& squares, int n, int most) {
    // A value out of range is ignored, not clamped, so the old grid stays.
    if (n < 1 || n > most || n == squares)
        return;
    squares = n;
    UpdateCellSizes(true);
    UpdateScrollBar(true);
}

// Up to 25 across, so that ten rows show all 250 entries at once; up to 16 down.
void TDIB256Palette::SetNumXSquares(int n) { SetSquares(XSquares, n, 25); }

void TDIB256Palette::SetNumYSquares(int n) { SetSquares(YSquares, n, 16); }

void TDIB256Palette::SetTab(int n) {
    if (n < 1 || n > 6 || n == Tab)
        return;
    Tab = n;
    update();
}

// No size is stored here: drawing and hit testing ask for the cell width and height each time.
void TDIB256Palette::UpdateCellSizes(bool repaint) {
    if (repaint)
        update();
}

void TDIB256Palette::UpdateScrollBar(bool setRange) {
    ScrollBar->setVisible(true);
    if (setRange) {
        // Rows are rounded up: 16 across gives 15 full rows and 10 entries over, so 16 rows. With
        // 10 rows visible the bar then runs from 0 to 6.
        const int rows = kShownEntries / XSquares + (kShownEntries % XSquares ? 1 : 0);
        // A new range can clamp the bar's value and emit valueChanged, which would run SBScroll
        // and move FirstIndex.
        const QSignalBlocker block(ScrollBar);
        ScrollBar->setRange(0, std::max(0, rows - YSquares));
        ScrollBar->setPageStep(YSquares);
        ScrollBar->setSingleStep(1);
    } else {
        const QSignalBlocker block(ScrollBar);
        ScrollBar->setRange(0, 0);
    }
}

void TDIB256Palette::SBScroll(int position) {
    // The bar counts rows while FirstIndex counts entries: row 3 with 25 across starts at 2 + 75 =
    // 77.
    FirstIndex = std::uint8_t(kFirstEntry + position * XSquares);
    update();
}

void TDIB256Palette::SetPosition(int delta) {
    const int position = std::clamp(ScrollBar->value() + delta, 0, ScrollBar->maximum());
    {
        // The signal is held back and SBScroll called directly, so it runs exactly once, even when
        // the clamped position equals the old one.
        const QSignalBlocker block(ScrollBar);
        ScrollBar->setValue(position);
    }
    SBScroll(position);
}


std::uint16_t TDIB256Palette::GetUseColor() const { return Palette ? Palette->GetUseColor() : 0; }
std::uint16_t TDIB256Palette::GetColorCount() const { return Palette ? Palette->GetColorCount() : 0; }
std::uint32_t TDIB256Palette::GetFGColor() const { return Palette ? Palette->GetColor(ChoiceIndex) : 0; }
std::uint32_t TDIB256Palette::GetBGColor() const { return Palette ? Palette->GetColor(1) : 0; }
std::uint32_t TDIB256Palette::GetCursorColor() const { return Palette ? Palette->GetColor(CursorIndex) : 0; }
std::uint32_t TDIB256Palette::GetForegroundRgb() const { return Palette ? Palette->GetColorData(ChoiceIndex).GetRGBQuad() : 0; }
std::uint32_t TDIB256Palette::GetBackgroundRgb() const { return Palette ? Palette->GetColorData(1).GetRGBQuad() : 0; }

std::uint32_t TDIB256Palette::GetFGCOLORREF(int bitsPerPixel) const {
    // At 8 bits per pixel the result is a palette index marked by the high byte, not a colour:
    // choice 37 gives 0x01000025. This form needs no palette.
    if (bitsPerPixel == 8)
        return 0x01000000u | ChoiceIndex;
    return GetFGColor();
}

std::uint32_t TDIB256Palette::GetBGCOLORREF(int bitsPerPixel) const {
    if (bitsPerPixel == 8)
        return 0x01000001u;
    return GetBGColor();
}

// Makes index the chosen entry, growing the palette's counts to include it and scrolling it into
// view. It does nothing without a palette or when the index is already chosen. The callback comes
// after all state is updated, so a handler reads the new choice, counts and scroll position.
void TDIB256Palette::SetChoiceIndex(std::uint8_t index) {
    if (!Palette || index == ChoiceIndex)
        return;
    // The count is one more than the highest index: choosing 40 with a count of 30 makes it 41.
    if (Palette->GetColorCount() <= index)
        Palette->SetColorCount(std::uint16_t(index + 1));
    ChoiceIndex = index;
    const int shown = XSquares * YSquares;
    if (ChoiceIndex < FirstIndex || ChoiceIndex >= FirstIndex + shown) {
        // Aims to put the choice near the middle row. With 25 across, 4 down and index 200, the
        // row is 8 - 2 = 6 and FirstIndex becomes 152, so entries 152 to 251 show.
        int row = ChoiceIndex / XSquares - YSquares / 2;
        row = std::clamp(row, 0, ScrollBar->maximum());
        FirstIndex = std::uint8_t(row * XSquares + kFirstEntry);
        const QSignalBlocker block(ScrollBar);
        ScrollBar->setValue(row);
    }
    if (Palette->GetUseColor() < index)
        Palette->SetUseColor(index);
    if (OnChoiceIndexChange)
        OnChoiceIndexChange(this);
    update();
}

bool TDIB256Palette::ChooseIndex(std::uint8_t index) {
    // This must be worked out before SetChoiceIndex, which raises the use count itself. With a use
    // count of 10, choosing 14 gives true and choosing 8 gives false.
    const bool raises = Palette && index != ChoiceIndex && Palette->GetUseColor() < index;
    // The host is called while the old choice and use count are still in place.
    if (raises && OnChoiceRaisesUse)
        OnChoiceRaisesUse(this);
    // ChoiceRaising holds only while SetChoiceIndex runs, so its callback can tell a raising
    // choice from a plain one; the old value returns on leaving.
    const QScopedValueRollback<bool> told(ChoiceRaising, raises);
    SetChoiceIndex(index);
    return raises;
}

void TDIB256Palette::PresetChoiceIndex(std::uint8_t index) {
    if (Palette)
        SetChoiceIndex(index);
    else
        ChoiceIndex = index;
}

// No repaint is asked for, since DrawSquare does not mark the cursor entry.
void TDIB256Palette::SetCursorIndex(std::uint8_t index) {
    if (index == CursorIndex)
        return;
    CursorIndex = index;
    if (OnCursorIndexChange)
        OnCursorIndexChange(this);
}

// Returns the palette index under a widget point, or -1 when there is none. With cells of 10 by
// 10, 25 across and FirstIndex 2, point (37, 15) lies in row 1, column 3 and gives 25 + 3 + 2 =
// 30.
int TDIB256Palette::MouseCoord(int x, int y) const {
    const int CellWidth = GetCellWidth();
    const int CellHeight = GetCellHeight();
    if (CellWidth <= 0 || CellHeight <= 0)
        return -1;
    const int cx = x - kMargin;
    const int cy = y - kMargin;
    // Negative offsets must be refused before dividing, as -1 / 10 is 0 and would hit the first
    // cell.
    if (cx < 0 || cy < 0 || cx >= XSquares * CellWidth || cy >= YSquares * CellHeight)
        return -1;
    const int index = (cy / CellHeight) * XSquares + cx / CellWidth + FirstIndex;
    // The last row may have cells past the final entry; these count as no hit.
    return index > kLastEntry ? -1 : index;
}

void TDIB256Palette::SetPalette(TPalette* palette) {
    LOG_SCOPE("");
    // Only shown: the entries past the colour count keep their colours, as
    // a design's pixels may use them (whitening them here turned those
    // pixels white whenever the palette window showed the design).
    Palette = palette;
    UpdateCellSizes(true);
    UpdateScrollBar(true);
    {
        // The scroll bar follows the first shown index, which stays as it was.
        const QSignalBlocker block(ScrollBar);
        // The range has to be set before this, or the value would be clamped to the old one. A
        // FirstIndex of 77 with 25 across gives row 3.
        ScrollBar->setValue((FirstIndex - kFirstEntry) / XSquares);
    }
    if (Palette) {
        ColorChange();
        if (OnCursorIndexChange)
            OnCursorIndexChange(this);
        if (OnUseColorChange)
            OnUseColorChange(this);
    }
}

bool TDIB256Palette::LoadFromFile(const QString& fileName) {
    LOG_SCOPE("");
    if (!Palette)
        return false;
    const bool ok = Palette->LoadFromFile(fileName);
    UpdateCellSizes(true);
    UpdateScrollBar(true);
    // The host is told even when loading failed; only the return value shows the failure.
    ColorChange();
    if (OnCursorIndexChange)
        OnCursorIndexChange(this);
    if (OnUseColorChange)
        OnUseColorChange(this);
    return ok;
}

bool TDIB256Palette::SaveToFile(const QString& fileName, QString* errorText) {
    // Without a palette this returns false and leaves errorText untouched.
    return Palette && Palette->SaveToFile(fileName, errorText);
}

void TDIB256Palette::SetUseColor(std::uint16_t count) {
    if (!Palette || Palette->GetUseColor() == 0)
        return;
    Palette->SetUseColor(count);
    if (OnUseColorChange)
        OnUseColorChange(this);
}

// Shared last step of the entry setters. Palette must not be null here, so callers test it first.
// OnColorChange runs before the count grows, so a handler still reads the old count.
void TDIB256Palette::AfterEntrySet(int index) {
    ColorChange();
    if (Palette->GetColorCount() <= index)
        Palette->SetColorCount(std::uint16_t(Palette->GetColorCount() + 1));
}

void TDIB256Palette::SetNormal(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    // A grid showing no palette (its window hidden, or no design) has no entry to set.
    if (!Palette)
        return;
    Palette->SetNormal(index, red, green, blue);
    AfterEntrySet(index);
}

// Each generated setter forwards to the palette method of the same name, then finishes through
// AfterEntrySet.
#define DS_KIND_SETTER(Name)                                                                          \
    void TDIB256Palette::Name(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red,   \
                              std::uint8_t green, std::uint8_t blue) {                                \
        if (!Palette)                                                                                 \
            return;                                                                                   \
        Palette->Name(index, page, number, red, green, blue);                                         \
        AfterEntrySet(index);                                                                         \
    }
DS_KIND_SETTER(SetPrinterColor)
DS_KIND_SETTER(SetPantone1000)
DS_KIND_SETTER(SetPantoneTextile)
DS_KIND_SETTER(SetTSvStandardColor)
DS_KIND_SETTER(SetTSvTextileColor)
DS_KIND_SETTER(SetPantoneColor)
#undef DS_KIND_SETTER

void TDIB256Palette::SetUserColor(int index, std::uint16_t value, std::uint16_t page, std::uint8_t number,
                                  std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                  const std::optional<QString>& fileName, const std::optional<QString>& colorName,
                                  const std::optional<QString>& text3, const std::optional<QString>& text4) {
    if (!Palette)
        return;
    Palette->SetUserColor(index, value, page, number, red, green, blue, fileName, colorName, text3, text4);
    AfterEntrySet(index);
}

void TDIB256Palette::SetUserColor(int index, const TColorData& color) {
    if (!Palette)
        return;
    Palette->SetUserColor(index, color);
    AfterEntrySet(index);
}

void TDIB256Palette::SetPantoneColor2(int index, const TColorData& color) {
    if (!Palette)
        return;
    Palette->SetPantoneColor2(index, color);
    AfterEntrySet(index);
}

void TDIB256Palette::Copy(int index, const TColorData& color) {
    if (!Palette)
        return;
    Palette->Copy(index, color);
    ColorChange();
    // The count jumps straight to cover the entry: index 50 with a count of 30 gives 51.
    if (Palette->GetColorCount() <= index)
        Palette->SetColorCount(std::uint16_t(index + 1));
}

void TDIB256Palette::LeaveUseColorOnly() {
    if (!Palette)
        return;
    for (int i = Palette->GetUseColor() + 1; i <= 255; ++i)
        SetNormal(i, 255, 255, 255);
    // This has to follow the loop, because SetNormal can raise the count through AfterEntrySet.
    // With a use count of 10, entries 11 to 255 turn white and the count becomes 11.
    Palette->SetColorCount(std::uint16_t(Palette->GetUseColor() + 1));
    update();
}

void TDIB256Palette::ClearAll() {
    if (!Palette)
        return;
    // This whitens all 256 entries, including those with no cell, and calls OnColorChange for each
    // one.
    for (int i = 0; i <= 255; ++i)
        SetNormal(i, 255, 255, 255);
    update();
}

void TDIB256Palette::ColorChange() {
    if (OnColorChange)
        OnColorChange(this);
    // update only schedules a paint, so many changes in a row are merged into one redraw.
    update();
}

// Takes a cell number on screen, not a palette index. The corners are inclusive: with 20 by 20
// cells, Tab 2 and 25 across, cell 26 spans 24 to 40 both ways, and the next cell starts at 44.
QRect TDIB256Palette::CellRect(int n) const {
    const int CellWidth = GetCellWidth();
    const int CellHeight = GetCellHeight();
    const int left = (n % XSquares) * CellWidth + kMargin + Tab;
    const int top = (n / XSquares) * CellHeight + kMargin + Tab;
    return QRect(QPoint(left, top), QPoint(left + CellWidth - 2 * Tab, top + CellHeight - 2 * Tab));
}

void TDIB256Palette::DrawSquare(QPainter& painter, int n) const {
    if (n < 0 || n >= XSquares * YSquares || !Palette)
        return;
    const int i = FirstIndex + n;
    const QRect r = CellRect(n);
    // Cells after entry 251 stay blank; a grid of 16 by 16 has 256 cells for 250 entries.
    if (i >= 252) {
        painter.fillRect(r, Qt::white);
        return;
    }
    // Entries past the colour count are hatched. The white fill comes first because the pattern
    // brush paints only its lines.
    if (i >= Palette->GetColorCount()) {
        painter.setPen(QPen(FromColorRef(DiagonalBorderColor), 1));
        painter.setBrush(QBrush(FromColorRef(DiagonalColor), Qt::FDiagPattern));
        painter.fillRect(r, Qt::white);
        painter.drawRect(r);
        return;
    }
    const std::uint32_t colour = Palette->GetColor(i);
    const QColor fill = FromColorRef(colour);
    // A white cell would vanish on the white background, so it gets a visible border.
    QColor pen = colour == 0xFFFFFF ? FromColorRef(DiagonalBorderColor) : fill;
    painter.setBrush(fill);
    // The chosen cell is drawn larger, into the gap around it. With UseSelectionColor off the
    // frame keeps the cell's own pen colour, so size alone marks it.
    if (i == ChoiceIndex) {
        if (UseSelectionColor)
            pen = FromColorRef(SelectionColor);
        painter.setPen(QPen(pen, SelectionWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRect(QPoint(r.left() - SelectionWidth, r.top() - SelectionWidth),
                               QPoint(r.right() + Tab, r.bottom() + Tab)));
    } else {
        painter.setPen(QPen(pen, 1));
        painter.drawRect(r);
    }
}

void TDIB256Palette::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
    painter.setBrush(Qt::NoBrush);
    const QPoint frame[] = {QPoint(width() - 2, 0), QPoint(width() - 2, height() - 1), QPoint(0, height() - 1),
                            QPoint(0, 0), QPoint(width() - 2, 0)};
    painter.drawPolyline(frame, 5);
    // Cells without a size cannot be drawn, so only the background and frame appear.
    if (GetCellWidth() <= 0 || GetCellHeight() <= 0)
        return;
    for (int n = 0; n < XSquares * YSquares; ++n)
        DrawSquare(painter, n);
}

void TDIB256Palette::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateCellSizes(false);
    UpdateScrollBar(false);
}

void TDIB256Palette::mousePressEvent(QMouseEvent* event) {
    LOG_SCOPE("");
    const QPoint pt = event->position().toPoint();
    // ChooseIndex has reset ChoiceRaising by the time OnMouseDown runs, so its result is kept here
    // and the flag is set again for that call.
    bool raised = false;
    if (event->button() == Qt::LeftButton) {
        const int index = MouseCoord(pt.x(), pt.y());
        if (index >= 0)
            raised = ChooseIndex(std::uint8_t(index));
    }
    if (focusPolicy() & Qt::TabFocus)
        setFocus();
    update();
    // The press tells the host of the choice too (the tool's source or target).
    const QScopedValueRollback<bool> told(ChoiceRaising, raised);
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), pt.x(), pt.y());
}

void TDIB256Palette::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    const int index = MouseCoord(pt.x(), pt.y());
    // Off the cells the last cursor index stays. On a cell the callback runs at each move, even
    // when the index is unchanged.
    if (index >= 0) {
        CursorIndex = std::uint8_t(index);
        if (OnCursorIndexChange)
            OnCursorIndexChange(this);
    }
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), pt.x(), pt.y());
}

void TDIB256Palette::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's base handler passes a double click on as a press, so mousePressEvent runs before
    // OnDblClick.
    QWidget::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}

void TDIB256Palette::dragEnterEvent(QDragEnterEvent* event) {
    // Without a handler the drag is refused. The source is null when the drag comes from another
    // application.
    if (OnDragOver && OnDragOver(this, event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDIB256Palette::dragMoveEvent(QDragMoveEvent* event) {
    if (OnDragOver && OnDragOver(this, event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDIB256Palette::dropEvent(QDropEvent* event) {
    const QPoint pt = event->position().toPoint();
    // The handler gets widget pixels, which MouseCoord can turn into an entry.
    if (OnDragDrop)
        OnDragDrop(this, event->source(), pt.x(), pt.y());
    event->acceptProposedAction();
}
