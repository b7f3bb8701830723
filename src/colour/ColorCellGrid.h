#pragma once
// A graphic control that shows a list of plain colours as square cells on a
// background colour, fits the cells to its size, marks one cell with a thick
// outline and tells its owner which cell lies under a point.
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <vector>

class QPainter;

class TSvColorGrid : public QWidget {
    Q_OBJECT
public:
    explicit TSvColorGrid(QWidget* parent = nullptr);
    ~TSvColorGrid() override;

    static constexpr int SlotMinimum = 18;   // a 14-pixel cell and its 4-pixel gap

    void SetColorCount(int n);
    int GetColorCount() const { return ColorCount; }
    void SetBackColor(std::uint32_t color);
    std::uint32_t GetBackColor() const { return BackColor; }
    // Scrolls by whole rows: Pos is the index of the first colour drawn, a multiple of the columns.
    void SetPos(int value);
    int GetPos() const { return Pos; }
    int GetLargestPos() const { return LargestPos; }
    void SetOutline(bool on);
    bool GetOutline() const { return Outline; }
    void ReDrawCell(int index, std::uint32_t color);
    std::uint32_t GetCellColor(int index) const;
    void DrawNullSquare();
    // The colour index under a point, or -1 (gaps, a control too small to lay out).
    int GetColorIndex(int x, int y);
    void CalculateWidHei();
    QRect CalculatePosition(int slot) const;
    void InitGrid();

    int GetSelectedIndex() const { return SelectedIndex; }
    void SetSelectedIndex(int index) { SelectedIndex = index; update(); }
    int CellWidth() const { return CellW; }
    int CellHeight() const { return CellH; }
    int Columns() const { return Cols; }
    int Rows() const { return RowCount; }
    bool Scrolling() const { return Scroll; }

    // Draws every cell, the selected one with the thick outline.
    void DrawSquare(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int ColorCount = 0;
    int CellW = 0, CellH = 0;
    int Cols = 0, RowCount = 0;
    int Pos = 0;
    int SelectedIndex = -1;
    std::uint32_t BackColor = 0xFFFFFF;
    bool Scroll = false;
    bool Outline = false;
    int LargestPos = 0;
    std::vector<std::uint32_t> Colors;
};
