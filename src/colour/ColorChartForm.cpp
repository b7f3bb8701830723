/*
 * Paints a palette as numbered chips, on screen through a child grid widget and on paper through a
 * page image. Both ask ShownPalette for the colours at each use, so a change of palette shows at
 * the next paint and a null palette has to be handled. Resizing the window sets the grid's cell
 * sizes, which painting and hit testing share. A mouse move turns the point into a cell and,
 * through CellText, into the text of the label below. Palette indexes start at 1 on the first
 * chip, while the numbers shown to the user start at 0.
 */
#include "colour/ColorChartForm.h"
#include "foundation/KeyFocus.h"

#include "colour/ColorTableNames.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/ColorLibrarySearch.h"
#include "colour/core/Palette.h"
#include "foundation/CommonPrintForm.h"
#include "foundation/FormText.h"
#include "foundation/PagePrint.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ColourChips.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/SheetImage.h"

#include <QBoxLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>

// Set by the constructor, so it points to the chart built last; the destructor passes it to
// ForgetGlobal.
TColorChartForm* ColorChartForm = nullptr;

namespace {

constexpr int kColumns = 17;      // the label column and 16 chips
constexpr int kRows = 16;
constexpr int kLastIndex = 251;   // the last palette entry shown
constexpr int kLabelWidth = 50;

// Palette index of a chip cell; 0 for the label column and the empty cells.
int CellIndex(int row, int column) {
    // Row 0, column 1 is entry 1 and row 15, column 11 is 240 + 11 = 251, the last one. Column 12
    // of that row gives 252 and counts as empty. No chip has index 0, which leaves 0 free to mean
    // "none".
    const int n = 16 * row + column;
    return column >= 1 && column <= 16 && row >= 0 && row < kRows && n <= kLastIndex ? n : 0;
}

// Labels count from 0, one below the palette index: row 3 reads 48 and 63. The last row ends at
// 250 because its last five cells are empty. The format must take exactly two ints.
QString RowLabel(int row, const char* format) {
    return row == 15 ? QString::asprintf(format, 240, 250) : QString::asprintf(format, 16 * row, 16 * row + 15);
}

QFont ChartFont(const QFont& base, int points) {
    QFont font(base);
    font.setPointSize(points);
    return font;
}

} // namespace

// The chart's cells: the label column at 50 pixels, the rest share the width.
class TColorChartGrid : public QWidget {
public:
    explicit TColorChartGrid(TColorChartForm* form) : QWidget(form), form_(form) {
        setObjectName(QStringLiteral("ColorChartGrid"));
        // Without tracking, Qt sends move events only while a button is held, and the colour text
        // would not follow the pointer.
        setMouseTracking(true);
    }
    // Pixel sizes written by the form's resizeEvent, which keeps them at 1 or more because CellAt
    // divides by both.
    int ColumnWidth = 30, RowHeight = 30;
    int SelectedColumn = 0, SelectedRow = 0;

    QRect CellRect(int row, int column) const {
        const int left = column == 0 ? 0 : kLabelWidth + (column - 1) * ColumnWidth;
        return QRect(left, row * RowHeight, column == 0 ? kLabelWidth : ColumnWidth, RowHeight);
    }
    // The cell under a point: false outside every cell.
    bool CellAt(QPoint p, int& row, int& column) const {
        // Negative coordinates are refused before the division, which truncates toward zero and
        // would put y = -5 in row 0.
        if (p.x() < 0 || p.y() < 0 || ColumnWidth <= 0 || RowHeight <= 0)
            return false;
        // With columns 30 wide, x = 49 is the label column, x = 50 is column 1 and x = 110 is
        // column 3. Row and column are written even when the result is false, so callers must test
        // the result first.
        column = p.x() < kLabelWidth ? 0 : (p.x() - kLabelWidth) / ColumnWidth + 1;
        row = p.y() / RowHeight;
        return column < kColumns && row < kRows;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter canvas(this);
        canvas.fillRect(rect(), palette().window());
        const TPalette* colours = form_->ShownPalette();
        for (int row = 0; row < kRows; ++row) {
            const QRect label = CellRect(row, 0);
            canvas.setPen(palette().windowText().color());
            canvas.drawText(label, Qt::AlignCenter, RowLabel(row, "%d-%d"));
            for (int column = 1; column < kColumns; ++column) {
                const int n = CellIndex(row, column);
                if (n == 0)
                    continue;
                const QRect cell = CellRect(row, column);
                // Without a palette the default TColorData is a temporary, which the const
                // reference keeps alive to the end of this pass; the brush below is then white.
                const TColorData& c = colours ? colours->GetColorData(n) : TColorData();
                canvas.setPen(Qt::black);
                canvas.setBrush(colours ? QColor(c.Red, c.Green, c.Blue) : QColor(Qt::white));
                // A one-pixel pen draws one pixel beyond the rectangle's width and height, so the
                // uneven insets leave an even margin of 2 pixels on all four sides.
                canvas.drawRect(cell.adjusted(2, 2, -3, -3));
            }
        }
        // The selected cell carries the focus frame.
        canvas.setBrush(Qt::NoBrush);
        canvas.setPen(QPen(palette().highlight().color(), 2));
        canvas.drawRect(CellRect(SelectedRow, SelectedColumn).adjusted(1, 1, -1, -1));
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        int row = 0, column = 0;
        // Cells without a chip give an empty string, so the text of the last chip does not linger.
        form_->stText->setText(CellAt(event->position().toPoint(), row, column) ? form_->CellText(row, column) : QString());
    }
    void leaveEvent(QEvent*) override { form_->stText->clear(); }

private:
    TColorChartForm* form_;
};

// The order of construction matters: SelectColorIndex and resizeEvent write to the grid without a
// check, and the grid's mouse handlers write to stText.
TColorChartForm::TColorChartForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("ColorChartForm"), QStringLiteral("ColorChart"), 0) {
    LOG_SCOPE("");
    ColorChartForm = this;
    setProperty(kClosesOnEscapeProperty, true);
    setWindowTitle(FormText(StringTable, 0, QStringLiteral("Color Chart")));
    ColorChartGrid = new TColorChartGrid(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = new QLabel(FormText(StringTable, 1, QStringLiteral("Color")) + QStringLiteral(" : "), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: blue"));
    stText = new QLabel(Panel1);
    stText->setObjectName(QStringLiteral("stText"));
    stText->setStyleSheet(QStringLiteral("color: red"));
    PrintButton = new QPushButton(FormText(CommonStrings(), 27, QStringLiteral("Print")), Panel1);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    connect(PrintButton, &QPushButton::clicked, this, &TColorChartForm::PrintButtonClick);
    auto* status = new QHBoxLayout(Panel1);
    status->setContentsMargins(30, 8, 30, 8);
    status->addWidget(Label1);
    status->addWidget(stText, 1);
    status->addWidget(PrintButton);
    // The chart fills the window over the line naming the colour under the pointer.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(ColorChartGrid, 1);
    root->addWidget(Panel1);
    // Without a palette window the selection stays on row 0, column 0, the first label.
    if (TPaletteForm* palette = PaletteForm())
        SelectColorIndex(palette->DIB256Palette->GetChoiceIndex());
    // At this size resizeEvent makes columns of (535 - 55) / 16 = 30 pixels and rows of (557 - 50)
    // / 16 = 31.
    resize(535, 557);
}

TColorChartForm::~TColorChartForm() { ForgetGlobal(ColorChartForm, this); }

const TPalette* TColorChartForm::ShownPalette() const {
    TPaletteForm* palette = PaletteForm();
    return palette ? palette->DIB256Palette->GetPalette() : nullptr;
}

void TColorChartForm::resizeEvent(QResizeEvent* event) {
    TToolWindow::resizeEvent(event);
    // The chart's cells share the window's size.
    ColorChartGrid->ColumnWidth = std::max(1, (width() - 55) / 16);
    ColorChartGrid->RowHeight = std::max(1, (height() - 50) / 16);
}

void TColorChartForm::closeEvent(QCloseEvent* event) {
    event->accept();
    hide();
    // The palette window ends the chart as its current item and releases its button.
    if (TPaletteForm* palette = PaletteForm(); palette && palette->sbChart->isChecked())
        palette->sbChartClick();
}

void TColorChartForm::SelectColorIndex(std::uint8_t index) {
    // Division truncating toward zero: index 0 gives remainder -1, so the
    // label column of row 0.
    const int n = int(index) - 1;
    // Index 17 gives n = 16, so column 1 of row 1; index 251 gives column 11 of row 15. Indexes
    // 252 to 255 fall on the empty cells of row 15.
    ColorChartGrid->SelectedColumn = n % 16 + 1;
    ColorChartGrid->SelectedRow = n / 16;
    ColorChartGrid->update();
}

int TColorChartForm::SelectedColumn() const { return ColorChartGrid->SelectedColumn; }
int TColorChartForm::SelectedRow() const { return ColorChartGrid->SelectedRow; }

QString TColorChartForm::CellText(int row, int column) const {
    const int n = CellIndex(row, column);
    const TPalette* colours = ShownPalette();
    if (n == 0 || !colours)
        return QString();
    QString kind, detail;
    ChartColorTexts(colours->GetColorData(n), kind, detail);
    // The %s of asprintf reads UTF-8, which is why both texts pass through qUtf8Printable.
    return QString::asprintf(" %d : (%s) : %s", n - 1, qUtf8Printable(kind), qUtf8Printable(detail));
}

// Measures with the font set on the canvas, so the caller sets it first. The pen is left black on
// return.
void TColorChartForm::DrawTextInRect(QPainter& canvas, const QString& text, QRect rect) {
    const QFontMetrics metrics(canvas.font());
    const int w = rect.width();
    canvas.setPen(Qt::black);
    auto draw = [&](const QString& line, int x, int y) {
        canvas.save();
        // The lambda holds rect by reference, so the clip moves along with each translate below.
        canvas.setClipRect(rect);
        canvas.drawText(x, y + metrics.ascent(), line);
        canvas.restore();
    };
    if (w <= 0)
        return;
    // An estimate from the whole text's width: 250 pixels of text in a width of 100 count as 3
    // lines. A single line is centred, 10 below the top.
    const int lines = metrics.horizontalAdvance(text) / w + 1;
    if (lines == 1) {
        draw(text, rect.left() + (w - metrics.horizontalAdvance(text)) / 2, rect.top() + 10);
        return;
    }
    // Longer texts start higher to make room: two lines move up by 10, three by 30. With two lines
    // and an original top of T, the first is drawn at T and the last at T + 12.
    rect.translate(0, -((lines - 1) * 20 - 10));
    QString line;
    for (int i = 0; i + 1 < text.size(); ++i) {
        // Lines break between any two characters, not at words. The test for an empty line lets a
        // character wider than the rectangle through instead of drawing a blank line.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + text[i]) > w) {
            draw(line, rect.left(), rect.top() + 10);
            rect.translate(0, 20);
            line.clear();
        }
        line += text[i];
    }
    // The loop stops before the last character, which joins the current line without a width test,
    // so there is always a final line to draw.
    line += text.right(1);
    draw(line, rect.left(), rect.top() + 2);
}

QImage TColorChartForm::PaintChartPage(int PW, int PH) const {
    LOG_SCOPE("");
    QImage page = MakeSheetImage(PW, PH);
    const TPalette* colours = ShownPalette();
    if (page.isNull() || !colours)
        return QImage();
    QPainter canvas(&page);
    const QFont base = font();
    canvas.setFont(ChartFont(base, 15));
    canvas.setPen(QColor(0, 0, 255));
    const QString title = QStringLiteral("<<   COLOR   CHART   GUIDE   >>");
    canvas.drawText(std::max(0, (PW - canvas.fontMetrics().horizontalAdvance(title)) / 2), 15 + canvas.fontMetrics().ascent(),
                    title);
    const int pw = PW - 20, ph = PH - 80;
    // Cells of at most 255 dots, as the page layout holds them.
    const int cw = std::clamp(pw / 17, 0, 255), ch = std::clamp(ph / 16, 0, 255);
    // A chip is cw - 8 wide and ch - 30 high, the 30 being the text band below it. Smaller cells
    // would leave no chip, so the caller gets a null image, as it does without a palette.
    if (cw <= 8 || ch <= 30)
        return QImage();
    canvas.setFont(ChartFont(base, 10));
    canvas.setPen(QColor(255, 0, 0));
    for (int r = 0; r < kRows; ++r) {
        const QString label = RowLabel(r, "%d -> %d");
        const int x = 16 * cw + 10 + std::max(0, (pw - (16 * cw + 10) - canvas.fontMetrics().horizontalAdvance(label)) / 2);
        canvas.drawText(x, 70 + r * ch + (ch - 30) / 2 + canvas.fontMetrics().ascent(), label);
    }
    TSheetChipTarget chips(page);
    const auto tables = [](TColorTableKind kind, int p, int n) { return ProgramTableName(kind, p, n); };
    for (int c = 0; c < 16; ++c) {
        for (int r = 0; r < kRows; ++r) {
            // Column 10 of row 15 is entry 251, the last; the five cells after it stay blank.
            if (r == 15 && c > 10)
                continue;
            const int n = 16 * r + c + 1;
            const TColorData& colour = colours->GetColorData(n);
            // QRect takes inclusive corners, hence the -1 here, while TChipRect gets exclusive
            // right and bottom edges, hence the +1 below.
            const QRect chip(QPoint(10 + c * cw, 80 + r * ch), QPoint(10 + c * cw + cw - 8 - 1, 50 + (r + 1) * ch - 1));
            PrintColorChip24TSv(chips, colour.Red, colour.Green, colour.Blue, nullptr,
                                TChipRect{chip.left(), chip.top(), chip.right() + 1, chip.bottom() + 1});
            const QRect textRect(QPoint(chip.left(), chip.bottom() + 1), QPoint(chip.right(), 80 + (r + 1) * ch - 1));
            canvas.setFont(ChartFont(base, 8));
            // The number is drawn in the chip's complement, so a black chip carries a white
            // number.
            canvas.setPen(QColor(255 - colour.Red, 255 - colour.Green, 255 - colour.Blue));
            canvas.drawText(chip.left() + 5, chip.top() + 5 + canvas.fontMetrics().ascent(), QString::number(n - 1));
            TChipColorInfo info;
            info.infor = colour.GetInfor();
            info.page = colour.GetPage();
            info.number = colour.GetNumber();
            info.red = colour.Red;
            info.green = colour.Green;
            info.blue = colour.Blue;
            info.name = colour.GetColorName() ? *colour.GetColorName() : QString();
            info.tag101 = BookColorText(colour, TAG_COLOR_BOOK_NAME);
            QString text = GetColorChipText(info, tables);
            if ((colour.GetInfor() & 0xFFF) == ckColorBook) {
                // Cuts the text right after "TPX": found at index 8, p is 9 and left(11) ends with
                // the X.
                const int p = int(text.indexOf(QStringLiteral("TPX"))) + 1;
                DrawTextInRect(canvas, text.left(p + 2), textRect);
            } else {
                canvas.setPen(Qt::black);
                canvas.save();
                canvas.setClipRect(textRect);
                const int x = 10 + c * cw + std::max(0, (cw - 8 - canvas.fontMetrics().horizontalAdvance(text)) / 2);
                canvas.drawText(x, textRect.top() + 10 + canvas.fontMetrics().ascent(), text);
                canvas.restore();
            }
        }
    }
    return page;
}

void TColorChartForm::PrintButtonClick() {
    LOG_SCOPE("");
    QPrinter printer(QPrinter::HighResolution);
    int copies = 1, method = 0;
    // ChoosePrinter, when set, replaces the dialog; false from either one ends the run without a
    // message.
    if (!(ChoosePrinter ? ChoosePrinter(printer, copies, method) : TCommonPrintForm::Choose(this, printer, copies, method)))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QSize size = PrintableSizeAt(printer, SheetDpi);
    const QImage page = PaintChartPage(size.width(), size.height());
    // A null page skips the sending and ends in the same error as a failed one.
    const bool printed = !page.isNull() && SendSheetsToPrinter(printer, page, QStringLiteral("Color Chart Library"), copies,
                                                               method, SheetDpi);
    // Qt stacks override cursors, so this restore pairs with the set above; it comes before the
    // message so the wait cursor is gone while that shows.
    QApplication::restoreOverrideCursor();
    if (!printed) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
    }
}
