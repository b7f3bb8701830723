#pragma once
// The textile print dialog: how the active design is printed (method,
// copies, what the sheet carries, repeat, zoom, fitting, grid, position,
// one page only) with the page count the printer's page gives.
#include "foundation/core/StringTable.h"
#include "print/PrintPreviewPane.h"
#include "print/core/PrintLayout.h"

#include <QDialog>
#include <QRect>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QBoxLayout;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

// What the dialog reads of the design it prints.
struct TTextilePrintDesign {
    int bitsPerPixel = 8;
    int width = 0, height = 0;
    QRect selection;                 // bounds of the selection, empty: none
    int dpi = 0;
    // Size of the legend of used colours for a print at `zoom` percent, its
    // chips at `colourZoom` (kind 1 layout), in the printed sheet's pixels;
    // false: no legend fits.
    std::function<bool(int zoom, double colourZoom, int& width, int& height)> measureLegend;
    // Where LegendShowsRGB of the design window lives.
    bool* legendShowsRgb = nullptr;
    QRect Area() const { return selection.isEmpty() ? QRect(0, 0, width, height) : selection; }
};

// The settings the print command reads after OK.
struct TTextilePrintSettings {
    int method = 0;
    int copies = 1;
    int headerKind = 0;       // 0 Image, 1 Image/ColorChip, 2 Only Used Color, 3 Mosaic
    bool legendRgb = false;
    int repeatKind = 0;       // 0 Normal, 1 half drop horizontal, 2 half drop vertical
    int dropOffset = 0;
    int repeatX = 1, repeatY = 1;
    int zoom = 100;
    double colourZoom = 100;
    bool fitSize = false;
    bool printGrid = false;
    int mosaicX = 1, mosaicY = 1;
    int position = 1;         // 0 none, 1..9 the anchors
    // A placement dragged in the preview (position code 10): the part's
    // offset in ten-thousandths of the page.
    bool customPosition = false;
    float customX = 0, customY = 0;
    bool currentPageOnly = false;
    int pageNumber = 1;
};

class TTPrintForm : public QDialog {
    Q_OBJECT
public:
    TTPrintForm(QWidget* owner, QPrinter& printer, const TTextilePrintDesign& design);
    ~TTPrintForm() override;

    void InitPrint();
    bool CalcPageLayout();
    void EnableRepeatControls(int mode);
    TTextilePrintSettings Settings() const;
    int HeaderKind() const { return HeaderKind_; }
    const TPrintLayout& Layout() const { return layout_; }
    QPrinter& Printer() { return printer_; }
    int MosaicMaxX = 0, MosaicMaxY = 0;

    // The printer's page as the layout reads it (printable dots and resolution).
    static TPrinterPage PrinterPageOf(const QPrinter& printer);
    // Replaceable for tests: the printer choice behind "Setup..."; true when the printer changed.
    static std::function<bool(QWidget* owner, QPrinter& printer)>& ChoosePrinter();
    // The pages a print with these settings gives, drawn into pictures by
    // the page composer; set by the print command. The preview ("View")
    // shows them.
    std::function<bool(const TTextilePrintSettings&, TPreviewPages&)> PreviewPages;
    // The preview switch: on, the preview column shows beside the settings
    // and follows every change of them; off, the dialog is the settings alone.
    void ViewClick();
    // The preview column while it is on, or null.
    TPrintPreviewPane* Preview() const;
    bool CustomPosition = false;
    float CustomX = 0, CustomY = 0;

    QLabel* lbPrinter = nullptr;
    QComboBox* cbMethod = nullptr;
    QSpinBox* SpinEditPage = nullptr;
    QComboBox* ComboBoxHeader = nullptr;
    QCheckBox* CheckRGB = nullptr;
    QGroupBox* NoPanel = nullptr;
    QLabel* OkLabel = nullptr;
    QCheckBox* cbFitSize = nullptr;
    QCheckBox* GridCheck = nullptr;
    QSpinBox* EditZoom = nullptr;
    QDoubleSpinBox* NumEdColorZoom = nullptr;
    QComboBox* ComboBoxRepeat = nullptr;
    QSpinBox* SpinEditRepeatX = nullptr;
    QSpinBox* SpinEditRepeatY = nullptr;
    QLabel* Label9 = nullptr;
    QSpinBox* EditRepeat = nullptr;
    QGroupBox* MosaicPanel = nullptr;
    QSpinBox* MosaicXEdit = nullptr;
    QSpinBox* MosaicYEdit = nullptr;
    QLabel* MaxLabel = nullptr;
    QRadioButton* Positions[9] = {};
    QSpinBox* PageNUM = nullptr;
    QLabel* RPageNUM = nullptr;
    QCheckBox* cbCurrentPage = nullptr;
    QPushButton* ButtonSetup = nullptr;
    QPushButton* View = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QWidget* rzpnlMain = nullptr;
    TPrintPreviewPane* rzpnlPreview = nullptr;

public Q_SLOTS:
    void ComboBoxHeaderChange();
    void ComboBoxRepeatCloseUp();
    void GridCheckClick();
    void MosaicEditChange();
    void CheckRGBClick();
    void ButtonSetupClick();

protected:
    void done(int result) override;
    // Page Up and Page Down reach the preview's pages from any control.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void BuildPrinterRow(QBoxLayout& column);
    void BuildSheetRows(QBoxLayout& column);
    void BuildRepeatPanel(QBoxLayout& column);
    void BuildMosaicPanel(QBoxLayout& column);
    void BuildChecks(QBoxLayout& column);
    void BuildPositions(QBoxLayout& column);
    void BuildPageRow(QBoxLayout& column);
    void BuildButtons(QBoxLayout& column);
    void ConnectControls();
    // The preview made again from the settings as they are now; false (the
    // preview switched off, the failure said) when its pages cannot be made.
    bool RefreshPreview();
    void ShowPreview(bool on);
    // A placement chosen in the preview becomes the dialog's position setting.
    void TakePlacement(int placement, float fx, float fy);
    void SetPrinterLine();

    QPrinter& printer_;
    TTextilePrintDesign design_;
    TStringTable Texts;
    int HeaderKind_ = 0;
    TPrintLayout layout_;
};
