/*
 * Keeps a grid of cell elements in step with two lists of edge offsets, and draws, drags, loads
 * and saves them as one element. Edges and cell rectangles are relative to the chart's top left
 * corner, so moving the chart leaves them alone, while a changed edge needs LayoutCells. Contains
 * records the cell under a point, and DrawValue later uses that cell to decide which grading
 * formulas to write. Dragging a divider runs through HitTest, BeginTrack, Track and EndTrack,
 * which share HitCode, DividerIndex and DividerPos.
 */
#include "print/ordersheet/core/DocChart.h"

#include "print/ordersheet/core/DocCounters.h"
#include "print/ordersheet/core/DocKinds.h"
#include "print/ordersheet/core/DocShapes.h"
#include "print/ordersheet/core/DocStream.h"
#include "print/ordersheet/core/DocValues.h"
#include "print/ordersheet/core/DocWords.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Returns count + 1 offsets from 0 to length. The division rounds down and the last part takes the
// remainder: length 100 in 3 parts gives 0, 33, 66, 100. The count must be at least 1, which the
// constructor ensures by raising smaller counts.
std::vector<std::int32_t> EvenEdges(std::int32_t length, std::int32_t count) {
    std::vector<std::int32_t> edges(std::size_t(count) + 1);
    const std::int32_t step = length / count;
    for (std::int32_t i = 0; i < count; ++i)
        edges[std::size_t(i)] = i * step;
    edges[std::size_t(count)] = length;
    return edges;
}

// Makes an empty cell of one of four kinds and returns null for the rest. The constructor skips
// nulls, so a chart of another kind starts with no cells and Cell returns null throughout.
std::unique_ptr<TSvDocElement> NewCell(TSvDocObject* chart, std::uint8_t kind, TDocRect rect) {
    switch (kind) {
    case dkColorChip: return std::make_unique<TSvDocColorChip>(chart, 0, rect, QByteArray(), 0xFFFFFF);
    case dkNumber: return std::make_unique<TSvDocNumber>(chart, 5, rect, 0, false, QByteArray());
    case dkFormula: return std::make_unique<TSvDocFormula>(chart, 5, rect, 0, false, QByteArray(), QByteArray());
    case dkEdit: return std::make_unique<TSvDocEdit>(chart, 4, rect, QByteArray());
    default: return nullptr;
    }
}

// Gives an empty text for a null cell or one of another kind, so callers can compare or test the
// result without checking the cell first.
QByteArray EditText(const TSvDocElement* cell) {
    return cell && cell->Kind == dkEdit ? static_cast<const TSvDocEdit*>(cell)->GetText() : QByteArray();
}

} // namespace

// Takes the next chart serial at once, so even a chart that is about to be loaded uses one up;
// ReadFrom then replaces it with the stored serial.
TSvDocChart::TSvDocChart(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, std::int32_t columns,
                         std::int32_t rows, std::int32_t gridColor, bool grading, std::uint8_t cellKind)
    : TSvDocText(parent, dkChart, rect, textAlign), Columns(std::max(1, columns)), Rows(std::max(1, rows)),
      Serial(++ordersheet::ChartCounter), GridColor(gridColor), Grading(grading) {
    ColumnEdges = EvenEdges(Rect.Width(), Columns);
    RowEdges = EvenEdges(Rect.Height(), Rows);
    for (std::int32_t r = 0; r < Rows; ++r)
        for (std::int32_t c = 0; c < Columns; ++c) {
            auto cell = NewCell(this, cellKind, {ColumnEdges[c], RowEdges[r], ColumnEdges[c + 1], RowEdges[r + 1]});
            if (cell)
                Cells.push_back(std::move(cell));
        }
}

TSvDocChart::~TSvDocChart() { Clear(); }

void TSvDocChart::Clear() {
    Cells.clear();
    ColumnEdges.clear();
    RowEdges.clear();
}

// Cells lie row by row: with 4 columns, row 2 and column 1 give index 9. The column needs its own
// upper check, since column 4 of row 0 would otherwise land on the first cell of row 1. A row that
// is too large is caught by the size check, and the 64-bit product cannot overflow.
TSvDocElement* TSvDocChart::Cell(std::int32_t row, std::int32_t column) const {
    const std::int64_t index = std::int64_t(row) * Columns + column;
    return row >= 0 && column >= 0 && column < Columns && index < std::int64_t(Cells.size())
               ? Cells[std::size_t(index)].get() : nullptr;
}

TSvDocElement* TSvDocChart::GetSelectCell() const { return Cell(CurrentRow, CurrentColumn); }

// Has to run after any edge change, because each cell holds its own copy of its bounds. The new
// rectangles stay relative to the chart.
void TSvDocChart::LayoutCells() {
    for (std::int32_t r = 0; r < Rows; ++r)
        for (std::int32_t c = 0; c < Columns; ++c)
            if (TSvDocElement* cell = Cell(r, c))
                cell->Rect = {ColumnEdges[c], RowEdges[r], ColumnEdges[c + 1], RowEdges[r + 1]};
}

// Expects r already placed for the target, as GetDrawRect returns it. Edge 0 and the last edge
// belong to the outline, so the loops cover the inner ones. A chart made smaller keeps its inner
// edges, and those at or past the far side are left out.
void TSvDocChart::DrawGrid(QPainter& dc, const TDocRect& r) const {
    dc.save();
    dc.setPen(QPen(ordersheet::DocColor(GridColor), 1));
    dc.setBrush(Qt::NoBrush);
    dc.drawRect(ordersheet::InclusiveRect(r));
    for (std::int32_t i = 1; i < Columns; ++i)
        if (const std::int32_t x = TDocRect::Sum(r.left, ColumnEdges[i]); x < r.right)
            dc.drawLine(x, r.top, x, r.bottom);
    for (std::int32_t i = 1; i < Rows; ++i)
        if (const std::int32_t y = TDocRect::Sum(r.top, RowEdges[i]); y < r.bottom)
            dc.drawLine(r.left, y, r.right, y);
    dc.restore();
    DrawBorder(dc, r);
}

// Adds one handle per inner divider to the usual eight: column handles halfway down the first row,
// row handles halfway across the first column. HitTest computes the same places, so both must
// change together.
void TSvDocChart::DrawChartHandles(QPainter& dc, const TDocRect& r) const {
    DrawHandles(dc, r);
    for (std::int32_t i = 1; i < Columns; ++i)
        if (const std::int32_t x = TDocRect::Sum(r.left, ColumnEdges[i]); x < r.right)
            DrawHandle(dc, QPoint(x, TDocRect::Sum(r.top, RowEdges[1] / 2)));
    for (std::int32_t i = 1; i < Rows; ++i)
        if (const std::int32_t y = TDocRect::Sum(r.top, RowEdges[i]); y < r.bottom)
            DrawHandle(dc, QPoint(TDocRect::Sum(r.left, ColumnEdges[1] / 2), y));
}

// Draws the inner dividers along with the frame, in the same inverting mode. The divider being
// dragged is taken from DividerPos, the others from their stored edges, so a second call before
// anything changes removes the lines again.
void TSvDocChart::DrawTrackFrame(QPainter& dc, const TDocViewStatus& view) {
    TSvDocElement::DrawTrackFrame(dc, view);
    dc.save();
    dc.setCompositionMode(QPainter::RasterOp_NotDestination);
    dc.setPen(QPen(Qt::black, 1));
    const TDocRect& t = TrackRect;
    for (std::int32_t i = 1; i < Columns; ++i) {
        const std::int32_t x = view.DocToScreenX(t.left + (HitCode == 10 && i == DividerIndex ? DividerPos : ColumnEdges[i]));
        if (x < view.DocToScreenX(t.right))
            dc.drawLine(x, view.DocToScreenY(t.top), x, view.DocToScreenY(t.bottom));
    }
    for (std::int32_t i = 1; i < Rows; ++i) {
        const std::int32_t y = view.DocToScreenY(t.top + (HitCode == 11 && i == DividerIndex ? DividerPos : RowEdges[i]));
        if (y < view.DocToScreenY(t.bottom))
            dc.drawLine(view.DocToScreenX(t.left), y, view.DocToScreenX(t.right), y);
    }
    dc.restore();
}

void TSvDocChart::DrawForm(QPainter& dc) {
    DrawGrid(dc, GetDrawRect(nullptr));
    for (auto& cell : Cells)
        cell->DrawForm(dc);
}

void TSvDocChart::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    TDocRect r;
    // While a drag is on, this draws the track frame and returns false with r unset, so nothing
    // below may run.
    if (!BeginDrawEdit(dc, view, selected, [this](QPainter& d, const TDocRect& b) { DrawChartHandles(d, b); }, r))
        return;
    DrawGrid(dc, r);
    // Cells are drawn unselected even in a selected chart, so the handles shown belong to the
    // chart itself.
    for (auto& cell : Cells)
        cell->DrawEdit(dc, view, false);
    const TDocFont& font = DrawFont();
    // Labels the first row A1, B1, C1; the next loop starts at 1 and goes on with A2, A3 down the
    // first column, as A1 is already there.
    for (std::int32_t i = 0; i < Columns; ++i)
        if (const std::int32_t x = TDocRect::Sum(r.left, ColumnEdges[i]); x < r.right)
            PaintText(dc, font, false, QByteArray(1, char('A' + i)) + "1", 2,
                      {x, r.top, TDocRect::Sum(r.left, ColumnEdges[i + 1]), TDocRect::Sum(r.top, RowEdges[1])});
    for (std::int32_t i = 1; i < Rows; ++i)
        if (const std::int32_t y = TDocRect::Sum(r.top, RowEdges[i]); y < r.bottom)
            PaintText(dc, font, false, "A" + QByteArray::number(i + 1), 2,
                      {r.left, y, TDocRect::Sum(r.left, ColumnEdges[1]), TDocRect::Sum(r.top, RowEdges[i + 1])});
    // The serial, such as C3, goes into a strip one text height tall that ends at the chart's top
    // edge.
    const std::int32_t h = TextHeight(font);
    PaintText(dc, font, false, "C" + QByteArray::number(Serial), 6, {r.left, TDocRect::Sum(r.top, -h), r.right, r.top});
}

// Searches the heading row from column 2 on, as columns 0 and 1 hold the base name and the step in
// a grading chart. The first match wins, and -1 means none. An empty text is turned away first, so
// a blank name does not match a blank heading.
std::int32_t TSvDocChart::FindColumn(const QByteArray& text) const {
    if (text.isEmpty())
        return -1;
    for (std::int32_t i = 2; i < Columns; ++i) {
        const TSvDocElement* cell = Cell(0, i);
        if (cell && cell->Kind == dkEdit && EditText(cell) == text)
            return i;
    }
    return -1;
}

void TSvDocChart::ClearExpressions() {
    for (auto& cell : Cells)
        if (cell->Kind == dkFormula)
            static_cast<TSvDocFormula&>(*cell).Expression.clear();
}

// Writes an expression that starts from the base column's formula and adds or subtracts the step
// once per column of distance. With base column 3, whose formula has serial 7, and step 1.5,
// column 5 gets "F7+I2*I1.5" and column 2 gets "F7-I1*I1.5". When a needed cell is absent, of
// another kind or empty, the target stays untouched.
void TSvDocChart::FillFormula(std::int32_t row, std::int32_t column, std::int32_t base) {
    if (base == column || base < 0)
        return;
    TSvDocElement* baseCell = Cell(row, base);
    if (!baseCell || baseCell->Kind != dkFormula || static_cast<TSvDocFormula*>(baseCell)->ValueText.isEmpty())
        return;
    // A column without a heading text gets no expression.
    if (EditText(Cell(0, column)).isEmpty())
        return;
    TSvDocElement* target = Cell(row, column);
    TSvDocElement* stepCell = Cell(row, 1);
    if (!target || target->Kind != dkFormula || !stepCell || stepCell->Kind != dkNumber)
        return;
    const QByteArray& stepText = static_cast<TSvDocNumber*>(stepCell)->ValueText;
    double step = 0;
    if (stepText.isEmpty() || !ordersheet::TextToNumber(stepText, step))
        return;  // a step that is no number leaves the expression as it was
    const std::int32_t d = column - base;
    static_cast<TSvDocFormula*>(target)->Expression =
        "F" + QByteArray::number(static_cast<TSvDocFormula*>(baseCell)->Serial) + (d > 0 ? "+I" : "-I") +
        QByteArray::number(std::abs(d)) + "*I" + QByteArray::number(step, 'g', 15);
}

// Brings the grading expressions up to date before any cell is drawn, so the cells draw with the
// new ones. Grading needs a second row, at least 4 columns and an edit cell at row 1, column 0
// that names the base column.
void TSvDocChart::DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing,
                            bool selected, std::int32_t language) {
    const TSvDocElement* baseName = Cell(1, 0);
    if (Grading && Rows != 1 && Columns >= 4 && baseName && baseName->Kind == dkEdit) {
        const std::int32_t k = FindColumn(EditText(baseName));
        // Clearing comes first, so a cell that FillFormula then passes over is left with an empty
        // expression instead of an outdated one.
        ClearExpressions();
        const bool inGrid = 0 <= CurrentRow && CurrentRow < Rows && 0 <= CurrentColumn && CurrentColumn < Columns;
        for (std::int32_t r = 1; r < Rows; ++r)
            for (std::int32_t c = 2; c < Columns; ++c) {
                TSvDocElement* cell = Cell(r, c);
                if (!cell || cell->Kind != dkFormula || !inGrid)
                    continue;
                auto& formula = static_cast<TSvDocFormula&>(*cell);
                // A formula is refilled when the current cell is one of its inputs. With k = 3, a
                // current cell at row 2, column 1 refills row 2 alone, while the name cell at row
                // 1, column 0 refills all rows, since the base column applies to each of them.
                formula.KeepExpression = !((CurrentColumn == 0 && CurrentRow == 1) ||
                                           (CurrentRow == r && (CurrentColumn == k || CurrentColumn == 1)));
                if (!formula.KeepExpression)
                    FillFormula(r, c, k);
            }
    }
    for (auto& cell : Cells)
        cell->DrawValue(sheet, dc, view, printing, selected, language);
}

// Besides answering, this moves the current cell, which GetSelectCell and DrawValue read
// afterwards. With Rect.left 10 and edges 0, 33, 66, 100, x = 50 is not below 43 but is below 76,
// so the column is 1. A point exactly on the right or bottom edge counts as inside but leaves that
// index as it was; a point outside changes neither.
bool TSvDocChart::Contains(QPoint p) {
    const bool inside = TSvDocElement::Contains(p);
    if (inside) {
        for (std::int32_t i = 1; i <= Columns; ++i)
            if (p.x() < TDocRect::Sum(Rect.left, ColumnEdges[i])) { CurrentColumn = i - 1; break; }
        for (std::int32_t i = 1; i <= Rows; ++i)
            if (p.y() < TDocRect::Sum(Rect.top, RowEdges[i])) { CurrentRow = i - 1; break; }
    }
    return inside;
}

// Tries the divider handles before the base codes, so a divider wins where handles overlap. Code
// 10 means a column divider and 11 a row divider, and DividerIndex remembers which one for the
// tracking calls. Dividers past the far side are skipped, as they are in drawing.
std::uint8_t TSvDocChart::HitTest(std::int32_t x, std::int32_t y) {
    using ordersheet::Near;
    for (std::int32_t i = 1; i < Columns; ++i) {
        const std::int32_t bx = TDocRect::Sum(Rect.left, ColumnEdges[i]), my = TDocRect::Sum(Rect.top, RowEdges[1] / 2);
        if (bx < Rect.right && Near(x, bx) && Near(y, my)) { DividerIndex = i; return 10; }
    }
    for (std::int32_t i = 1; i < Rows; ++i) {
        const std::int32_t by = TDocRect::Sum(Rect.top, RowEdges[i]), mx = TDocRect::Sum(Rect.left, ColumnEdges[1] / 2);
        if (by < Rect.bottom && Near(x, mx) && Near(y, by)) { DividerIndex = i; return 11; }
    }
    return TSvDocElement::HitTest(x, y);
}

// HitCode must already be set here. Starting DividerPos at the stored edge makes the first track
// frame match the grid before the pointer moves.
void TSvDocChart::BeginTrack(std::int32_t x, std::int32_t y) {
    if (HitCode == 10) DividerPos = ColumnEdges[DividerIndex];
    if (HitCode == 11) DividerPos = RowEdges[DividerIndex];
    TSvDocElement::BeginTrack(x, y);
}

void TSvDocChart::Track(std::int32_t x, std::int32_t y) {
    // Keeps the dragged divider 3 away from both neighbours: between edges 33 and 100 it may go
    // from 36 to 97. DividerIndex is an inner edge, so both neighbours exist.
    auto limit = [this](std::int32_t v, const std::vector<std::int32_t>& edges) {
        const std::int32_t lo = edges[DividerIndex - 1] + 3, hi = edges[DividerIndex + 1] - 3;
        DividerPos = v < lo ? lo : v >= hi ? hi : v;
    };
    if (HitCode == 10)
        limit(x - Rect.left, ColumnEdges);
    else if (HitCode == 11)
        limit(y - Rect.top, RowEdges);
    else
        TSvDocElement::Track(x, y);
}

// A divider drag changes one edge. Any other drag goes to the base, and then only the last edges
// follow the new size, so the last column and row take up the whole difference.
void TSvDocChart::EndTrack() {
    if (HitCode == 10) {
        ColumnEdges[DividerIndex] = DividerPos;
    } else if (HitCode == 11) {
        RowEdges[DividerIndex] = DividerPos;
    } else {
        TSvDocElement::EndTrack();
        ColumnEdges[Columns] = Rect.Width();
        RowEdges[Rows] = Rect.Height();
    }
    LayoutCells();
}

// Reads in the order WriteTo writes. A false return can leave the chart partly filled, as the old
// contents are dropped at the start.
bool TSvDocChart::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    Clear();
    std::uint8_t grading = 0;
    if (!TSvDocText::ReadFrom(in, version) || !in.I32(Serial) || !in.I32(Columns) || !in.I32(Rows) ||
        !in.I32(GridColor) || !in.U8(grading))
        return false;
    Grading = grading;
    // Counts against the bytes left: every cell record takes at least 17 bytes.
    constexpr std::int64_t kCellHeader = 17;
    // Checked before anything is allocated from these counts. For 3 columns and 4 rows, 5 inner
    // edges need 20 bytes and 12 cells at least 204.
    if (Columns < 1 || Rows < 1 || (std::int64_t(Columns) + Rows - 2) * 4 > in.Left() ||
        std::int64_t(Columns) * Rows * kCellHeader > in.Left())
        return false;
    // Only inner edges are stored; the first is 0 and the last comes from Rect, which the base
    // must therefore have read before.
    auto readEdges = [&in](std::vector<std::int32_t>& edges, std::int32_t count, std::int32_t length) {
        edges.assign(std::size_t(count) + 1, 0);
        for (std::int32_t i = 1; i < count; ++i)
            if (!in.I32(edges[std::size_t(i)]))
                return false;
        edges[std::size_t(count)] = length;
        return true;
    };
    if (!readEdges(ColumnEdges, Columns, Rect.Width()) || !readEdges(RowEdges, Rows, Rect.Height()))
        return false;
    const std::int64_t count = std::int64_t(Columns) * Rows;
    Cells.reserve(std::size_t(count));
    for (std::int64_t i = 0; i < count; ++i) {
        // Labels and images are accepted here too, although NewCell does not create them.
        auto cell = ordersheet::ReadInnerElement(in, version, this,
                                                 {dkColorChip, dkNumber, dkFormula, dkLabel, dkEdit, dkImage});
        if (!cell)
            return false;
        Cells.push_back(std::move(cell));
    }
    return true;
}

// Refuses a chart whose cell count differs from columns times rows, because no count is stored and
// the reader works it out from these two. Nothing is written in that case.
bool TSvDocChart::WriteTo(ordersheet::TDocWriter& out) const {
    if (std::int64_t(Cells.size()) != std::int64_t(Columns) * Rows || !TSvDocText::WriteTo(out) ||
        !out.I32(Serial) || !out.I32(Columns) || !out.I32(Rows) || !out.I32(GridColor) || !out.U8(Grading))
        return false;
    for (std::int32_t i = 1; i < Columns; ++i)
        if (!out.I32(ColumnEdges[std::size_t(i)])) return false;
    for (std::int32_t i = 1; i < Rows; ++i)
        if (!out.I32(RowEdges[std::size_t(i)])) return false;
    for (const auto& cell : Cells)
        if (!ordersheet::WriteInnerElement(out, *cell))
            return false;
    return true;
}
