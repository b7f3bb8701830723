/*
 * Declares a table element that owns its cells and places them by two lists of edge offsets. Hit
 * testing and tracking share the divider fields, while Contains sets the current cell that
 * selection and grading use. Whoever changes the edges must call LayoutCells to bring the cells
 * along.
 */
#pragma once
// The table element: columns and rows of cells that are elements of their own,
// optionally a grading table that writes expressions into its formula cells.
#include "print/ordersheet/core/DocText.h"

#include <vector>

class TSvDocChart : public TSvDocText {
public:
    TSvDocChart(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, std::int32_t columns, std::int32_t rows,
                std::int32_t gridColor, bool grading, std::uint8_t cellKind);
    ~TSvDocChart() override;
    void DrawTrackFrame(QPainter& dc, const TDocViewStatus& view) override;
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    bool Contains(QPoint p) override;
    std::uint8_t HitTest(std::int32_t x, std::int32_t y) override;
    void Track(std::int32_t x, std::int32_t y) override;
    void BeginTrack(std::int32_t x, std::int32_t y) override;
    void EndTrack() override;

    void Clear();
    // Null when the current position has no cell, as in a chart without cells.
    TSvDocElement* GetSelectCell() const;
    TSvDocElement* Cell(std::int32_t row, std::int32_t column) const;
    void DrawGrid(QPainter& dc, const TDocRect& r) const;
    void DrawChartHandles(QPainter& dc, const TDocRect& r) const;
    std::int32_t FindColumn(const QByteArray& text) const;
    void ClearExpressions();
    void FillFormula(std::int32_t row, std::int32_t column, std::int32_t baseColumn);
    void LayoutCells();

    std::int32_t Columns;
    std::int32_t Rows;
    // Holds Columns + 1 rising offsets from the chart's left side: 0 first, its width last.
    // RowEdges does the same downwards.
    std::vector<std::int32_t> ColumnEdges;
    std::vector<std::int32_t> RowEdges;
    // Meaningful while HitCode is 10 or 11; DividerPos is the dragged offset, stored into the
    // edges by EndTrack.
    std::int32_t DividerIndex = 0;
    std::int32_t DividerPos = 0;
    std::int32_t CurrentColumn = 0;
    std::int32_t CurrentRow = 0;
    std::int32_t Serial;
    std::int32_t GridColor;
    bool Grading;
    // Row by row, owned by the chart.
    std::vector<std::unique_ptr<TSvDocElement>> Cells;
};
