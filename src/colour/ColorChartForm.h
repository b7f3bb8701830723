#pragma once
// The colour chart: palette entries 1 to 251 of the palette the palette window
// shows, 16 chips a row numbered 0 to 250; the kind and name of the colour
// under the mouse, the palette's chosen colour selected, and the whole chart
// printed as one page of chips with their numbers and names.
#include "foundation/ToolWindow.h"

#include <QImage>
#include <functional>

class QLabel;
class QPainter;
class QPrinter;
class QPushButton;
class TColorChartGrid;
class TPalette;

class TColorChartForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TColorChartForm(QWidget* owner);
    ~TColorChartForm() override;

    // Selects the chip of a palette index (index 0: the first row's label).
    void SelectColorIndex(std::uint8_t index);
    // The selected cell: column 0 is the row labels.
    int SelectedColumn() const;
    int SelectedRow() const;
    // The information text of the cell (row, column); empty outside the chips.
    QString CellText(int row, int column) const;
    // The printed page of the chart, `width` x `height` dots at 160 dots an inch.
    QImage PaintChartPage(int width, int height) const;
    // Draws a text into a rectangle, wrapped greedily into lines of its width.
    static void DrawTextInRect(QPainter& canvas, const QString& text, QRect rect);

    // The printer choice (false: cancelled); without it the common printer dialog shows.
    std::function<bool(QPrinter& printer, int& copies, int& method)> ChoosePrinter;

    TColorChartGrid* ColorChartGrid = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* stText = nullptr;
    QPushButton* PrintButton = nullptr;

public Q_SLOTS:
    void PrintButtonClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TColorChartGrid;
    const TPalette* ShownPalette() const;
};

extern TColorChartForm* ColorChartForm;
