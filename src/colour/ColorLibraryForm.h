#pragma once
// The colour table browser: the design's palette as a colour guide (kind 0),
// the printer colour guide a page at a time (kind 1), and the standard and
// textile tables five pages side by side (kinds 2 and 3). The palette window
// chooses the table, shows the window and keeps it in step with its searches;
// a double click on a guide colour or a chip puts that colour into the
// palette's chosen entry.
#include "foundation/ToolWindow.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;
class TPaletteDesign;
class TChipColumn;
class QLabel;

class TColorLibraryForm : public TToolWindow {
    Q_OBJECT
public:
    static constexpr int VisiblePages = 5;
    static constexpr int ChipsPerPage = 7;
    static constexpr int LastPrinterPage = 72;

    explicit TColorLibraryForm(QWidget* owner);
    ~TColorLibraryForm() override;

    // Builds the view of TableKind (nothing while the window is hidden).
    void InitForm(TPaletteDesign* design);
    void ChangeItem(int kind, TPaletteDesign* design);
    void DestroyBlock();
    void View();
    // Shows a printer guide page (0-based).
    void SetPage(int page);
    // The printer page, or the first chip column's page index.
    int CurrentPage() const;
    void SetPageScroll(int pageIndex);
    // The grid's current cell; a negative value keeps that coordinate.
    void SetGridCell(int row, int column);
    // The text of a guide cell (row 0 the headings).
    QString CellText(int row, int column) const;
    void StringGridDblClick();
    void ShapeDblClick(int column, int place);

    std::function<void()> OnColorTaken;

    int TableKind = 0;
    bool ViewBuilt = false;
    double PixelShare[256] = {};
    int ShownPage = -1;
    int PrinterPage = 0;

    QWidget* Panel = nullptr;
    QTableWidget* StringGrid = nullptr;
    QWidget* PanelPantone = nullptr;
    QScrollBar* ScrollBarPantone = nullptr;
    QWidget* ButtonPanel = nullptr;
    QPushButton* ButtonFirstPage = nullptr;
    QPushButton* ButtonCenterPage = nullptr;
    QPushButton* ButtonEndPage = nullptr;
    QPushButton* ButtonBeforePage = nullptr;
    QPushButton* ButtonNextPage = nullptr;
    QLineEdit* EditPage = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ArrangeControls();
    void CountPixelShares(TPaletteDesign* design);
    int TablePageCount() const;
    int TablePageNumber(int pageIndex) const;
    void PageButton(int which);
    void EditPageChange();
    void ShowStartPage(int number);

    TChipColumn* Columns[VisiblePages] = {};
    QLabel* Titles[VisiblePages] = {};
};

extern TColorLibraryForm* ColorLibraryForm;
