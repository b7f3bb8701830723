/*
 * Shows the palette entries or one of the colour libraries in a single tool window and puts a
 * double-clicked library colour into the palette's chosen entry. TableKind picks the view: 0 a
 * table of palette entries, 1 the printer guide's grid, 2 and 3 the standard and textile tables as
 * side-by-side columns of chips. ChangeItem takes the old view down and InitForm builds the new
 * one. The grid holds no items: its delegate works out each cell from the shared tables while
 * painting, so a repaint is enough to show changed data. Moving through pages also updates the
 * start page on the palette window's Print page.
 */
#include "colour/ColorLibraryForm.h"
#include "foundation/KeyFocus.h"

#include "colour/ChipColumn.h"
#include "colour/ChipPages.h"
#include "colour/ColorGuidePrintPage.h"
#include "colour/ColorTable.h"
#include "colour/ColorTableNames.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/PaletteHost.h"
#include "colour/PrinterColor.h"
#include "colour/core/ColorConvert.h"
#include "colour/core/ColorLibrarySearch.h"
#include "colour/core/Palette.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>

TColorLibraryForm* ColorLibraryForm = nullptr;

namespace {

constexpr int kGuideRows = 251;   // palette entries 1 to 251

// The printer guide's grid shape of a page: colour columns and rows.
QSize PrinterGrid(int page) {
    // Page indexes count from 0: 0 to 35 hold 36 x 15 colours, 36 holds 36 x 7 and later ones 12 x
    // 15. SetPage adds one row and one column for the headings.
    if (page < 36)
        return {36, 15};
    if (page == 36)
        return {36, 7};
    return {12, 15};
}

// The chosen palette entry and the palette of the palette window.
TPaletteForm* Palette() { return PaletteForm(); }

} // namespace


// Guide cells drawn from the window's tables: chips for colours, texts centred.
class TGuideCellPainter : public QStyledItemDelegate {
public:
    explicit TGuideCellPainter(TColorLibraryForm* form) : QStyledItemDelegate(form), form_(form) {}
    // Chooses by table kind and cell between a plain chip, a chip with its values under it, and
    // text. Row 0 holds headings in both kinds and is never given a chip.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r = option.rect;
        const int row = index.row(), column = index.column();
        p->save();
        p->fillRect(r, row == 0 ? option.palette.button() : option.palette.base());
        const TPaletteForm* palette = Palette();
        const TPalette* colours = palette ? palette->DIB256Palette->GetPalette() : nullptr;
        // Grid row and palette entry are the same number here, so row 12 paints entry 12.
        if (form_->TableKind == 0 && row >= 1 && column == 1 && colours) {
            const TColorData& c = colours->GetColorData(row);
            // The chosen entry gets the narrower margin, so its chip stands out as the larger one.
            const int inset = row == palette->DIB256Palette->GetChoiceIndex() ? 1 : 3;
            p->fillRect(r.adjusted(inset, inset, -inset, -inset), QColor(c.Red, c.Green, c.Blue));
        } else if (form_->TableKind == 1 && row >= 1 && column >= 1 && PrinterColorGuide) {
            // SetCode moves a position inside the guide, which is shared. Painting leaves it at
            // the last cell drawn, so other users of the guide must set their own code before
            // reading. The heading row and column are taken off: cell (1, 1) is colour 0, 0.
            PrinterColorGuide->SetCode(std::uint16_t(form_->PrinterPage), std::uint16_t(column - 1), std::uint16_t(row - 1));
            std::uint8_t red = 0, green = 0, blue = 0;
            PrinterColorGuide->GetRGB(red, green, blue);
            // The guide answers in red, green and blue while the text shows the complements: 255,
            // 128, 0 reads "0-127-255".
            const QString text = QString::asprintf("%d-%d-%d", 255 - red, 255 - green, 255 - blue);
            const int y = r.height() - p->fontMetrics().height() - 4;
            p->setPen(option.palette.text().color());
            p->drawText(QRect(r.left() + 2, r.top() + y + 2, r.width() - 5, p->fontMetrics().height()), Qt::AlignHCenter, text);
            p->fillRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.right() - 3, r.top() + y)), QColor(red, green, blue));
        } else {
            p->setPen(option.palette.text().color());
            p->drawText(r, Qt::AlignCenter, form_->CellText(row, column));
        }
        // The base class's paint is not called, so the focus frame has to be drawn here, last, to
        // lie over the chip.
        if (option.state & QStyle::State_HasFocus) {
            p->setPen(QPen(option.palette.highlight().color(), 2));
            p->drawRect(r.adjusted(1, 1, -1, -1));
        }
        p->restore();
    }

private:
    TColorLibraryForm* form_;
};

TColorLibraryForm::TColorLibraryForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("ColorLibraryForm"), QStringLiteral("ColorLibrary"), 5) {
    LOG_SCOPE("");
    ColorLibraryForm = this;
    setProperty(kClosesOnEscapeProperty, true);
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    StringGrid = new QTableWidget(Panel);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->horizontalHeader()->hide();
    StringGrid->verticalHeader()->hide();
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid->setItemDelegate(new TGuideCellPainter(this));
    connect(StringGrid, &QTableWidget::cellDoubleClicked, this, [this] { StringGridDblClick(); });
    PanelPantone = new QWidget(this);
    PanelPantone->setObjectName(QStringLiteral("PanelPantone"));
    for (int i = 0; i < VisiblePages; ++i) {
        Titles[i] = new QLabel(PanelPantone);
        Titles[i]->setAlignment(Qt::AlignCenter);
        Columns[i] = new TChipColumn(PanelPantone);
        Columns[i]->setObjectName(QStringLiteral("Page%1").arg(i));
        // i is the visible column, not a page; ShapeDblClick adds the scroll position to it.
        Columns[i]->OnDoubleClick = [this, i](int place) { ShapeDblClick(i, place); };
    }
    ScrollBarPantone = new QScrollBar(Qt::Horizontal, PanelPantone);
    ScrollBarPantone->setObjectName(QStringLiteral("ScrollBarPantone"));
    // Runs for each change of the scroll value, whether by hand, button or typed page. The Print
    // page gets the number of the leftmost page, while the edit shows the third visible one. The
    // edit is blocked because its textChanged would start another scroll.
    connect(ScrollBarPantone, &QScrollBar::valueChanged, this, [this] {
        View();
        ShowStartPage(TablePageNumber(ScrollBarPantone->value()));
        const QSignalBlocker block(EditPage);
        EditPage->setText(QString::number(TablePageNumber(ScrollBarPantone->value() + 2)));
    });
    LayChipPages(PanelPantone, Titles, Columns, VisiblePages, ScrollBarPantone);
    ButtonPanel = new QWidget(this);
    ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    // Names, captions and buttons share the order of the enum in PageButton, and the index is also
    // the string entry. The order on screen is set apart from it by LayPageRow.
    const char* names[] = {"ButtonFirstPage", "ButtonCenterPage", "ButtonEndPage", "ButtonNextPage", "ButtonBeforePage"};
    const char* captions[] = {"First Page", "Center Page", "End Page", "Next Page", "Before Page"};
    QPushButton** buttons[] = {&ButtonFirstPage, &ButtonCenterPage, &ButtonEndPage, &ButtonNextPage, &ButtonBeforePage};
    for (int i = 0; i < 5; ++i) {
        *buttons[i] = new QPushButton(FormText(StringTable, i, QString::fromLatin1(captions[i])), ButtonPanel);
        (*buttons[i])->setObjectName(QString::fromLatin1(names[i]));
        connect(*buttons[i], &QPushButton::clicked, this, [this, i] { PageButton(i); });
    }
    EditPage = new QLineEdit(ButtonPanel);
    EditPage->setObjectName(QStringLiteral("EditPage"));
    EditPage->setAlignment(Qt::AlignRight);
    // textChanged also fires for setText, which is why code that writes this edit blocks its
    // signals first.
    connect(EditPage, &QLineEdit::textChanged, this, [this] { EditPageChange(); });
    LayPageRow(ButtonPanel, {ButtonFirstPage, ButtonCenterPage, ButtonEndPage, EditPage, ButtonBeforePage, ButtonNextPage});
    auto* grid = new QVBoxLayout(Panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(StringGrid);
    // The guide's grid or the table's pages fill the window; the page buttons under them.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(Panel, 1);
    root->addWidget(PanelPantone, 1);
    root->addWidget(ButtonPanel);
    // All three panels start hidden; InitForm shows those its table kind needs.
    Panel->hide();
    PanelPantone->hide();
    ButtonPanel->hide();
    setWindowTitle(FormText(StringTable, 5, QStringLiteral("Color Library")));
    resize(795, 626);
}

TColorLibraryForm::~TColorLibraryForm() { ForgetGlobal(ColorLibraryForm, this); }

// Zero for the two grid kinds and for a table that is not loaded, which callers turn into a scroll
// range of 0 to 0.
int TColorLibraryForm::TablePageCount() const {
    if (TableKind == 2)
        return StandardColorTable ? StandardColorTable->PageCount() : 0;
    if (TableKind == 3)
        return TextileColorTable ? TextileColorTable->PageCount() : 0;
    return 0;
}

// Turns a page index into the number the table gives that page, read through its first colour.
// Without a table the answer is 0.
int TColorLibraryForm::TablePageNumber(int pageIndex) const {
    std::uint16_t number = 0;
    if (TableKind == 2 && StandardColorTable)
        StandardColorTable->GetPageColor(pageIndex, 0, number);
    else if (TableKind == 3 && TextileColorTable)
        TextileColorTable->GetPageColor(pageIndex, 0, number);
    return number;
}

void TColorLibraryForm::ShowStartPage(int number) {
    if (TPaletteForm* palette = Palette())
        palette->TabSheetLibraryPrint->GetStart()->setText(QString::number(number));
}

// Fills PixelShare with the percentage of the picture's pixels using each palette entry: 50 of
// 2000 pixels give 2.5. The shares are cleared first, so an early return leaves the column blank
// instead of showing the last picture's.
void TColorLibraryForm::CountPixelShares(TPaletteDesign* design) {
    std::fill(std::begin(PixelShare), std::end(PixelShare), 0.0);
    // Only with 8 bits a pixel is the byte read from a scan line a palette index.
    if (!design || design->BitsPerPixel() != 8)
        return;
    long long counts[256] = {};
    // After a successful begin the code must reach EndScanLine, so the loop has no early return.
    // On failure there is nothing to end.
    if (!design->BeginScanLine()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    for (int y = 0; y < design->Height(); ++y) {
        const std::uint8_t* row = design->GetScanLine(y);
        // A line that comes back null is left out of the counts, so the shares are of the pixels
        // really read.
        for (int x = 0; row && x < design->Width(); ++x)
            ++counts[row[x]];
    }
    design->EndScanLine();
    long long total = 0;
    for (long long c : counts)
        total += c;
    // The test on total keeps an empty picture from dividing by zero.
    for (int i = 0; i < 256 && total > 0; ++i)
        PixelShare[i] = counts[i] * 100.0 / double(total);
}

// Builds the view for the current TableKind. On a hidden window it does nothing, so the window has
// to be shown before; the kind is kept and a later call builds it. The design is used by kind 0
// only.
void TColorLibraryForm::InitForm(TPaletteDesign* design) {
    LOG_SCOPE("");
    if (!isVisible())
        return;
    switch (TableKind) {
    case 0: {
        CountPixelShares(design);
        StringGrid->setColumnCount(8);
        StringGrid->setRowCount(kGuideRows + 1);
        Panel->setEnabled(true);
        Panel->show();
        setWindowTitle(FormText(StringTable, 5, QStringLiteral("Color Guide")));
        // Entry 0 has no row of its own, so a choice of 0 puts the cursor on row 1.
        if (TPaletteForm* palette = Palette())
            SetGridCell(std::clamp<int>(palette->DIB256Palette->GetChoiceIndex(), 1, kGuideRows), 1);
        break;
    }
    case 1: {
        Panel->setEnabled(true);
        Panel->show();
        // No page has index -1, so SetPage cannot take its early return and lays the grid out even
        // for the page shown last time.
        ShownPage = -1;
        SetPage(PrinterPage);
        setWindowTitle(FormText(StringTable, 6, QStringLiteral("Printer Color Guide")));
        ButtonPanel->setEnabled(true);
        ButtonPanel->show();
        break;
    }
    case 2:
    case 3: {
        PanelPantone->setEnabled(true);
        PanelPantone->show();
        {
            // Blocked because changing range or value would run the scroll handler while the view
            // is half built; the edit and the chips are filled further down. The range ends where
            // the last page stands in the last column.
            const QSignalBlocker block(ScrollBarPantone);
            ScrollBarPantone->setRange(0, std::max(0, TablePageCount() - VisiblePages));
            ScrollBarPantone->setValue(0);
        }
        setWindowTitle(TableKind == 2 ? QStringLiteral("TSv Standard Color") : QStringLiteral("TSv Textile Color"));
        ButtonPanel->setEnabled(true);
        ButtonPanel->show();
        const QSignalBlocker block(EditPage);
        EditPage->setText(QString::number(TablePageNumber(2)));
        break;
    }
    default: return;
    }
    // Set before ArrangeControls, which returns at once while no view is built.
    ViewBuilt = true;
    ArrangeControls();
    View();
    show();
}

// The old view goes first: DestroyBlock goes by the old TableKind when it decides what to hide.
void TColorLibraryForm::ChangeItem(int kind, TPaletteDesign* design) {
    DestroyBlock();
    TableKind = kind;
    InitForm(design);
}

// Hides and disables the panels but frees nothing; InitForm uses the same widgets again. Calling
// it with no view built is harmless.
void TColorLibraryForm::DestroyBlock() {
    if (!ViewBuilt)
        return;
    Panel->setEnabled(false);
    Panel->hide();
    if (TableKind == 1)
        ShownPage = -1;
    if (TableKind >= 1) {
        ButtonPanel->setEnabled(false);
        ButtonPanel->hide();
    }
    PanelPantone->setEnabled(false);
    PanelPantone->hide();
    ViewBuilt = false;
}

// Brings the shown view up to date. The grid kinds only need a repaint; for the tables every chip
// of the visible columns is set again from the scroll position.
void TColorLibraryForm::View() {
    if (!isVisible())
        return;
    if (TableKind <= 1) {
        StringGrid->viewport()->update();
        return;
    }
    const TPaletteForm* palette = Palette();
    const int P = ScrollBarPantone->value();
    for (int c = 0; c < VisiblePages; ++c) {
        TChipColumn* column = Columns[c];
        Titles[c]->setText(QStringLiteral("< %1 >").arg(TablePageNumber(P + c)));
        // The marked chip may have scrolled out of this column, so the mark is cleared and set
        // again only if the found colour lies on this page.
        column->SetMarked(-1);
        for (int j = 0; j < ChipsPerPage; ++j) {
            std::uint16_t pageNumber = 0;
            bool shown = false;
            if (TableKind == 2 && StandardColorTable) {
                if (const auto* e = StandardColorTable->GetPageColor(P + c, j, pageNumber)) {
                    column->ShowChip(j, QColor(e->Red, e->Green, e->Blue), StandardColorTable->GetCodeText(*e));
                    shown = true;
                }
            } else if (TableKind == 3 && TextileColorTable) {
                if (const auto* e = TextileColorTable->GetPageColor(P + c, j, pageNumber)) {
                    column->ShowChip(j, QColor(e->Red, e->Green, e->Blue), TextileColorTable->GetCodeText(*e));
                    shown = true;
                }
            }
            // A page with fewer colours than places must hide the rest, or chips of the page shown
            // before would stay.
            if (!shown)
                column->HideChip(j);
            else if (palette && palette->FoundPageIndex == P + c && palette->FoundPosition == j)
                column->SetMarked(j);
        }
    }
}

// PrinterPage remembers the page while other views are up; ShownPage tells what the grid is laid
// out for and lets a repeated request return early.
void TColorLibraryForm::SetPage(int page) {
    if (page == ShownPage)
        return;
    const QSize shape = PrinterGrid(page);
    StringGrid->setColumnCount(shape.width() + 1);
    StringGrid->setRowCount(shape.height() + 1);
    PrinterPage = page;
    ShownPage = page;
    StringGrid->viewport()->update();
    // The edit shows the page from 1, so index 36 reads "37". Unblocked, this text would come back
    // through EditPageChange.
    const QSignalBlocker block(EditPage);
    EditPage->setText(QString::number(page + 1));
}

// The printer guide answers its page, the other kinds the index of the leftmost visible page.
int TColorLibraryForm::CurrentPage() const { return TableKind == 1 ? PrinterPage : ScrollBarPantone->value(); }

void TColorLibraryForm::SetPageScroll(int pageIndex) { ScrollBarPantone->setValue(pageIndex); }

// A negative row or column keeps the current one.
void TColorLibraryForm::SetGridCell(int row, int column) {
    StringGrid->setCurrentCell(row < 0 ? StringGrid->currentRow() : row, column < 0 ? StringGrid->currentColumn() : column);
}

// Text of a grid cell for the delegate, worked out anew at each paint. Chip cells and rows without
// a palette give an empty text.
QString TColorLibraryForm::CellText(int row, int column) const {
    if (TableKind == 1) {
        // In the printer guide the corner holds the page number from 1, the top row the column
        // numbers and the left column the row numbers.
        if (row == 0)
            return QString::number(column == 0 ? PrinterPage + 1 : column);
        return column == 0 ? QString::number(row) : QString();
    }
    if (row == 0) {
        const char* headings[] = {"No.", "Colour", "Kind", "Name / Code", "CMY", "HLS", "Share", "Protect"};
        const int entries[] = {7, 8, 9, 10, -1, -1, 11, 13};
        // These two headings have no string entry, only -1, so they must return before the lookup.
        if (column == 4 || column == 5)
            return QString::fromLatin1(headings[column]);
        return FormText(StringTable, entries[column], QString::fromLatin1(headings[column]));
    }
    const TPaletteForm* palette = Palette();
    const TPalette* colours = palette ? palette->DIB256Palette->GetPalette() : nullptr;
    if (!colours || row > kGuideRows)
        return QString();
    const TColorData& c = colours->GetColorData(row);
    switch (column) {
    // The number shown counts from 0 while the rows start at entry 1: entry 1 reads "0".
    case 0: return QString::number(row - 1);
    case 2:
    case 3: {
        QString kind, detail;
        ChartColorTexts(c, kind, detail);
        if (column == 2)
            return kind;
        // The name of a table colour; a plain colour has none.
        return (c.GetKind() == ckNormal && c.GetPage() == 0 && !(c.GetInfor() & COLOR_USER)) ? QString() : detail;
    }
    case 4: return QString::asprintf("%d - %d - %d", 255 - c.Red, 255 - c.Green, 255 - c.Blue);
    case 5: {
        double h = 0, l = 0, s = 0;
        colours->GetHLS(row, h, l, s);
        // A hue above 360 is shown as 0. Lightness and saturation are scaled by 100, so 0.5 reads
        // "50".
        return QString::asprintf("%.0f / %.0f / %.0f", h > 360 ? 0.0 : h, l * 100, s * 100);
    }
    case 6: return PixelShare[row] > 0 ? QString::asprintf("%.3f %%", PixelShare[row]) : QString();
    case 7: return c.GetProtect() ? QStringLiteral("Yes") : QStringLiteral("No");
    default: return QString();
    }
}

// Takes a printer guide colour into the palette's chosen entry. The headings and the palette table
// of kind 0 do not react.
void TColorLibraryForm::StringGridDblClick() {
    LOG_SCOPE("");
    TPaletteForm* palette = Palette();
    const int column = StringGrid->currentColumn(), row = StringGrid->currentRow();
    if (TableKind != 1 || !palette || !palette->DIB256Palette->GetPalette() || !PrinterColorGuide || row < 1 || column < 1)
        return;
    const int choice = palette->DIB256Palette->GetChoiceIndex();
    // Must come before the entry is overwritten, so that the backup holds the old colour.
    palette->SaveColorBackupAt(choice);
    // Set again although the cell was painted before: painting has moved the shared guide on to
    // other cells. The number and light below are read from this position too.
    PrinterColorGuide->SetCode(std::uint16_t(PrinterPage), std::uint16_t(column - 1), std::uint16_t(row - 1));
    std::uint8_t red = 0, green = 0, blue = 0;
    PrinterColorGuide->GetRGB(red, green, blue);
    palette->DIB256Palette->SetPrinterColor(choice, PrinterColorGuide->GetNumber(), PrinterColorGuide->GetLight(), red, green,
                                            blue);
    palette->DIB256Palette->update();
    if (TPaletteDesign* design = palette->ActiveDesign())
        design->RefreshAll();
    if (OnColorTaken)
        OnColorTaken();
}

// Table counterpart of StringGridDblClick: the place in a visible column plus the scroll position
// gives the colour.
void TColorLibraryForm::ShapeDblClick(int column, int place) {
    LOG_SCOPE("");
    TPaletteForm* palette = Palette();
    if (!palette || !palette->DIB256Palette->GetPalette())
        return;
    const int choice = palette->DIB256Palette->GetChoiceIndex();
    std::uint16_t pageNumber = 0;
    const int pageIndex = ScrollBarPantone->value() + column;
    if (TableKind == 2 && StandardColorTable) {
        if (const auto* e = StandardColorTable->GetPageColor(pageIndex, place, pageNumber)) {
            // Saved only once a colour is found, so a double click on a place without one makes no
            // backup.
            palette->SaveColorBackupAt(choice);
            // The entry keeps the table's page number, not the page index used for the lookup.
            palette->DIB256Palette->SetTSvStandardColor(choice, pageNumber, std::uint8_t(e->Number), e->Red, e->Green, e->Blue);
        }
    } else if (TableKind == 3 && TextileColorTable) {
        if (const auto* e = TextileColorTable->GetPageColor(pageIndex, place, pageNumber)) {
            palette->SaveColorBackupAt(choice);
            palette->DIB256Palette->SetTSvTextileColor(choice, pageNumber, std::uint8_t(e->Number), e->Red, e->Green, e->Blue);
        }
    } else {
        return;
    }
    palette->DIB256Palette->update();
    if (TPaletteDesign* design = palette->ActiveDesign())
        design->RefreshAll();
    // Told last, when the palette already holds the new colour; the callback may be empty.
    if (OnColorTaken)
        OnColorTaken();
}

// The index is the button's place in the constructor's arrays. The printer guide steps page by
// page, the tables by a whole window of columns.
void TColorLibraryForm::PageButton(int which) {
    enum { First, Center, End, Next, Before };
    if (TableKind == 1) {
        // The centre button goes to index 36, the one page with a grid shape of its own. Next and
        // before stop at the ends.
        const int to[] = {0, 36, LastPrinterPage, std::min(PrinterPage + 1, LastPrinterPage), std::max(PrinterPage - 1, 0)};
        SetPage(to[which]);
        // SetPage does not touch the Print page, so its start number is passed on here.
        ShowStartPage(PrinterPage + 1);
        return;
    }
    if (TableKind < 2)
        return;
    // Highest scroll position. If 5 columns were visible of 20 pages it would be 15, and the
    // centre button would go to 7.
    const int last = std::max(0, TablePageCount() - VisiblePages);
    const int P = ScrollBarPantone->value();
    const int to[] = {0, last / 2, last, P + VisiblePages, P - VisiblePages};
    // The scroll bar's handler does the redrawing and updates both edits; at a position already
    // reached nothing changes and it does not run.
    ScrollBarPantone->setValue(std::clamp(to[which], 0, last));
}

// Runs at each keystroke, so typing 12 visits page 1 on the way. Empty text, 0 and anything not a
// number are ignored.
void TColorLibraryForm::EditPageChange() {
    bool ok = false;
    const int value = EditPage->text().toInt(&ok);
    if (!ok || value <= 0)
        return;
    if (TableKind == 1) {
        SetPage(value - 1);
    } else if (TableKind == 2 || TableKind == 3) {
        const int index = TableKind == 2 ? (StandardColorTable ? StandardColorTable->FindPage(value) : 0)
                                         : (TextileColorTable ? TextileColorTable->FindPage(value) : 0);
        const QSignalBlocker block(EditPage);
        // Two less puts the page found in the third column: index 7 scrolls to 5, while index 1
        // stops at 0 and stands in the second.
        ScrollBarPantone->setValue(std::clamp(index - 2, 0, std::max(0, TablePageCount() - VisiblePages)));
    }
}

// Sets the grid's column widths and, for the printer guide, its row heights; the chip columns need
// nothing here. Resize events can arrive before a view exists, hence the first test.
void TColorLibraryForm::ArrangeControls() {
    if (!ViewBuilt)
        return;
    if (TableKind == 0) {
        StringGrid->setColumnWidth(0, 50);
        for (int c = 1; c < 8; ++c)
            StringGrid->setColumnWidth(c, c == 3 ? 200 : 100);
    } else if (TableKind == 1) {
        // Wide enough for the cyan, magenta and yellow under each chip.
        for (int c = 0; c < StringGrid->columnCount(); ++c)
            StringGrid->setColumnWidth(c, c == 0 ? 50 : 84);
        for (int r = 0; r < StringGrid->rowCount(); ++r)
            StringGrid->setRowHeight(r, r == 0 ? 22 : 40);
    }
}

void TColorLibraryForm::resizeEvent(QResizeEvent* event) {
    TToolWindow::resizeEvent(event);
    ArrangeControls();
}

// Closing only hides the window. The view and its table kind stay, and the object lives on for the
// next showing.
void TColorLibraryForm::closeEvent(QCloseEvent* event) {
    event->accept();
    hide();
    // The palette's button that showed this window comes up with it.
    if (TPaletteForm* palette = Palette()) {
        // Kind 0 belongs to the colour guide button, all others to the library button. Testing
        // isChecked first leaves a button alone that is already up.
        if (palette->LibraryKind == 0 && palette->sbColorGuide->isChecked())
            palette->SetColorGuide(false);
        else if (palette->LibraryKind != 0 && palette->sbDisplayLibrary->isChecked())
            palette->sbDisplayLibrary->setChecked(false);
    }
}
