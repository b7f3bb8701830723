/*
 * Runs the print dialog: it collects how a design is laid on paper, works out how many pages that
 * takes and feeds an optional preview. The constructor builds and connects the controls; InitPrint
 * must follow, since it fills the header list and makes the first page count. Changes that affect
 * the layout go through CalcPageLayout, which sets the page range and refreshes an open preview,
 * while other changes call RefreshPreview directly. Settings turns the controls into the plain
 * record given to the PreviewPages callback. HeaderKind_ steers it all: 0 image, 1 image with
 * legend, 2 used colours, 3 mosaic.
 */
#include "print/TPrintForm.h"

#include "foundation/CommonPrintForm.h"
#include "foundation/PagePrint.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StatusSettings.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "foundation/core/ErrorLog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The hints of the three printing methods: entries 43 to 45 of the dialog's texts.
constexpr int kMethodHintText = 43;

QString StatusIniPath() { return status::FileName(); }
// Per user: the dialog's last position is the user's, never the machine's.
QString TextilePrintIniPath() { return SettingsDir + QStringLiteral("/TextilePrint.ini"); }

QString TextOr(const TStringTable& table, int index, const char* fallback) {
    // An empty table entry gives way to the built-in English, so a control is not left without
    // words.
    const QString text = table.GetString(index);
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

QSpinBox* Spin(QWidget* owner, const char* name, int low, int high, int value) {
    auto* spin = new QSpinBox(owner);
    spin->setObjectName(QString::fromLatin1(name));
    // The range goes in before the value, because a spin box cuts a value to its current range. A
    // new box ends at 99, so a zoom of 100 set first would become 99.
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

} // namespace

// Hands out the stored function by reference, so a caller can put another way of choosing in its
// place. The default one touches the printer only when its form is accepted.
std::function<bool(QWidget*, QPrinter&)>& TTPrintForm::ChoosePrinter() {
    static std::function<bool(QWidget*, QPrinter&)> choose = [](QWidget* owner, QPrinter& printer) {
        TCommonPrintForm form(owner);
        if (form.exec() != QDialog::Accepted)
            return false;
        form.ApplyTo(printer);
        return true;
    };
    return choose;
}

TPrinterPage TTPrintForm::PrinterPageOf(const QPrinter& printer) {
    const int resolution = printer.resolution();
    // The paint rectangle leaves out the page margins: 8 by 11 inches of printable area at 300 dpi
    // gives 2400 by 3300 pixels. The lower bound of 1 keeps a zero resolution out of the
    // conversion.
    const QRect area = printer.pageLayout().paintRectPixels(std::max(resolution, 1));
    return {area.width(), area.height(), resolution, resolution};
}

TTPrintForm::TTPrintForm(QWidget* owner, QPrinter& printer, const TTextilePrintDesign& design)
    : QDialog(owner), printer_(printer), design_(design) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("TPrintForm"));
    // The texts must be loaded before the controls are built, as the labels are read from them
    // during building.
    LoadProgramTexts(Texts, QStringLiteral("TPrint"));
    BuildControls();
    cbMethod->setCurrentIndex(0);
    const int method = platform::TIniFile(StatusIniPath()).ReadInteger(QStringLiteral("Printer"), QStringLiteral("Method"), 0);
    // A stored method outside the list falls back to the first: with three entries 0 to 2 are
    // taken, and -1 or 3 becomes 0.
    cbMethod->setCurrentIndex(method >= 0 && method < cbMethod->count() ? method : 0);
    ComboBoxRepeat->setCurrentIndex(0);
    NoPanel->setEnabled(true);
    NoPanel->show();
    cbFitSize->setEnabled(true);
    MosaicPanel->setEnabled(false);
    MosaicPanel->hide();
    if (design_.legendShowsRgb)
        *design_.legendShowsRgb = false;
    // The list starts at the normal repeat, which has no drop offset, so the offset and its label
    // start disabled.
    Label9->setEnabled(false);
    EditRepeat->setEnabled(false);
}

TTPrintForm::~TTPrintForm() = default;

void TTPrintForm::BuildControls() {
    setWindowTitle(TextOr(Texts, 10, "Print Selection"));
    // The settings column, and the preview column beside it while the preview is on.
    auto* root = new QHBoxLayout(this);
    // Ties the dialog to its layout's size hint, so it grows when the preview column is shown and
    // shrinks again when it is hidden.
    root->setSizeConstraint(QLayout::SetFixedSize);
    rzpnlMain = new QWidget(this);
    rzpnlMain->setObjectName(QStringLiteral("rzpnlMain"));
    auto* column = new QVBoxLayout(rzpnlMain);
    column->setContentsMargins(0, 0, 0, 0);
    BuildPrinterRow(*column);
    BuildSheetRows(*column);
    BuildRepeatPanel(*column);
    BuildMosaicPanel(*column);
    BuildChecks(*column);
    BuildPositions(*column);
    BuildPageRow(*column);
    BuildButtons(*column);
    root->addWidget(rzpnlMain, 0, Qt::AlignTop);
    rzpnlPreview = new TPrintPreviewPane(this);
    rzpnlPreview->OfferPartView(true);
    rzpnlPreview->hide();
    root->addWidget(rzpnlPreview, 0, Qt::AlignTop);
    // Connected last: the preview pane and the buttons must exist by now, and the starting values
    // set during building do not run the handlers.
    ConnectControls();
}

void TTPrintForm::BuildPrinterRow(QBoxLayout& column) {
    lbPrinter = new QLabel(this);
    ButtonSetup = new QPushButton(TextOr(Texts, 32, "Setup..."), this);
    ButtonSetup->setObjectName(QStringLiteral("ButtonSetup"));
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(lbPrinter, 1);
    printerRow->addWidget(ButtonSetup);
    column.addLayout(printerRow);
    SetPrinterLine();
}

void TTPrintForm::BuildSheetRows(QBoxLayout& column) {
    auto* top = new QGridLayout;
    cbMethod = new QComboBox(this);
    cbMethod->setObjectName(QStringLiteral("cbMethod"));
    // What each method does, as the pointer rests on it and on the list.
    const char* const kMethodHints[] = {
        "the design drawn straight onto the page at the printer's resolution, inside the page margins",
        "the design drawn straight onto the page, as Method - 1",
        ("each page made into one picture first, then printed from the page corner: slower, for printers "
         "that print the other methods wrongly")};
    for (int i = 1; i <= 3; ++i) {
        cbMethod->addItem(TextOr(Texts, 12, "Method") + QStringLiteral(" - ") + QString::number(i));
        cbMethod->setItemData(i - 1, TextOr(Texts, kMethodHintText + i - 1, kMethodHints[i - 1]), Qt::ToolTipRole);
    }
    const auto showHint = [this] { cbMethod->setToolTip(cbMethod->currentData(Qt::ToolTipRole).toString()); };
    connect(cbMethod, &QComboBox::currentIndexChanged, this, showHint);
    // The items were added before the connection was made, so the first hint has to be set by
    // hand.
    showHint();
    SpinEditPage = Spin(this, "SpinEditPage", 1, 100, 1);
    ComboBoxHeader = new QComboBox(this);
    ComboBoxHeader->setObjectName(QStringLiteral("ComboBoxHeader"));
    CheckRGB = new QCheckBox(QStringLiteral("RGB"), this);
    CheckRGB->setObjectName(QStringLiteral("CheckRGB"));
    CheckRGB->setEnabled(false);
    top->addWidget(new QLabel(TextOr(Texts, 12, "Method"), this), 0, 0);
    top->addWidget(cbMethod, 0, 1);
    top->addWidget(new QLabel(TextOr(Texts, 30, "Copies"), this), 1, 0);
    top->addWidget(SpinEditPage, 1, 1);
    top->addWidget(new QLabel(TextOr(Texts, 0, "Header"), this), 2, 0);
    top->addWidget(ComboBoxHeader, 2, 1);
    top->addWidget(CheckRGB, 2, 2);
    column.addLayout(top);
}

void TTPrintForm::BuildRepeatPanel(QBoxLayout& column) {
    NoPanel = new QGroupBox(TextOr(Texts, 28, "Repeat"), this);
    auto* repeat = new QGridLayout(NoPanel);
    OkLabel = new QLabel(TextOr(Texts, 27, "O.K"), NoPanel);
    EditZoom = Spin(NoPanel, "EditZoom", 10, 500, 100);
    NumEdColorZoom = new QDoubleSpinBox(NoPanel);
    NumEdColorZoom->setObjectName(QStringLiteral("NumEdColorZoom"));
    NumEdColorZoom->setRange(10, 200);
    NumEdColorZoom->setValue(100);
    NumEdColorZoom->hide();
    ComboBoxRepeat = new QComboBox(NoPanel);
    ComboBoxRepeat->setObjectName(QStringLiteral("ComboBoxRepeat"));
    ComboBoxRepeat->addItems({TextOr(Texts, 40, "Normal"), TextOr(Texts, 41, "Half Drop Horizontal"),
                              TextOr(Texts, 42, "Half Drop Vertical")});
    SpinEditRepeatX = Spin(NoPanel, "SpinEditRepeatX", 1, 9999, 1);
    SpinEditRepeatY = Spin(NoPanel, "SpinEditRepeatY", 1, 9999, 1);
    Label9 = new QLabel(TextOr(Texts, 29, "Position"), NoPanel);
    EditRepeat = Spin(NoPanel, "EditRepeat", -1000000, 1000000, 0);
    repeat->addWidget(OkLabel, 0, 0, 1, 3);
    repeat->addWidget(new QLabel(TextOr(Texts, 31, "Zoom"), NoPanel), 1, 0);
    repeat->addWidget(EditZoom, 1, 1);
    repeat->addWidget(NumEdColorZoom, 1, 2);
    repeat->addWidget(new QLabel(TextOr(Texts, 12, "Method"), NoPanel), 2, 0);
    repeat->addWidget(ComboBoxRepeat, 2, 1, 1, 2);
    repeat->addWidget(new QLabel(TextOr(Texts, 3, "Count"), NoPanel), 3, 0);
    repeat->addWidget(SpinEditRepeatX, 3, 1);
    repeat->addWidget(SpinEditRepeatY, 3, 2);
    repeat->addWidget(Label9, 4, 0);
    repeat->addWidget(EditRepeat, 4, 1);
    column.addWidget(NoPanel);
}

void TTPrintForm::BuildMosaicPanel(QBoxLayout& column) {
    MosaicPanel = new QGroupBox(TextOr(Texts, 6, "Mosaic Option"), this);
    auto* mosaic = new QGridLayout(MosaicPanel);
    // The wide range is only a first bound; MosaicEditChange holds the value to what the design
    // allows.
    MosaicXEdit = Spin(MosaicPanel, "MosaicXEdit", 1, 99999, 1);
    MosaicYEdit = Spin(MosaicPanel, "MosaicYEdit", 1, 99999, 1);
    MaxLabel = new QLabel(MosaicPanel);
    mosaic->addWidget(new QLabel(TextOr(Texts, 7, "X axis"), MosaicPanel), 0, 0);
    mosaic->addWidget(MosaicXEdit, 0, 1);
    mosaic->addWidget(new QLabel(TextOr(Texts, 8, "Y axis"), MosaicPanel), 1, 0);
    mosaic->addWidget(MosaicYEdit, 1, 1);
    mosaic->addWidget(new QLabel(TextOr(Texts, 33, "Max "), MosaicPanel), 2, 0);
    mosaic->addWidget(MaxLabel, 2, 1);
    column.addWidget(MosaicPanel);
}

void TTPrintForm::BuildChecks(QBoxLayout& column) {
    cbFitSize = new QCheckBox(TextOr(Texts, 11, "Fitted Size Print"), this);
    cbFitSize->setObjectName(QStringLiteral("cbFitSize"));
    GridCheck = new QCheckBox(TextOr(Texts, 13, "Print Grid"), this);
    GridCheck->setObjectName(QStringLiteral("GridCheck"));
    auto* checks = new QHBoxLayout;
    checks->addWidget(cbFitSize);
    checks->addWidget(GridCheck);
    column.addLayout(checks);
}

void TTPrintForm::BuildPositions(QBoxLayout& column) {
    auto* positions = new QGridLayout;
    const char* fallbacks[9] = {"LeftTop", "MiddleTop", "RightTop", "LeftCenter", "MiddleCenter", "RightCenter",
                                "LeftBottom", "MiddleBottom", "RightBottom"};
    const char* names[9] = {"LT", "MT", "RT", "LM", "MM", "RM", "LB", "MB", "RB"};
    // The index fixes text, name and cell together: 5 is RightCenter, text 22, in row 1, column 2.
    // Settings reports it as position 6, so the order of both arrays must stay as it is.
    for (int i = 0; i < 9; ++i) {
        Positions[i] = new QRadioButton(TextOr(Texts, 17 + i, fallbacks[i]), this);
        Positions[i]->setObjectName(QString::fromLatin1(names[i]));
        positions->addWidget(Positions[i], i / 3, i % 3);
    }
    Positions[0]->setChecked(true);
    column.addLayout(positions);
}

void TTPrintForm::BuildPageRow(QBoxLayout& column) {
    auto* pages = new QHBoxLayout;
    // The range is a single page until CalcPageLayout knows the real count.
    PageNUM = Spin(this, "PageNUM", 1, 1, 1);
    RPageNUM = new QLabel(this);
    RPageNUM->setObjectName(QStringLiteral("RPageNUM"));
    cbCurrentPage = new QCheckBox(TextOr(Texts, 26, "CurrentPage"), this);
    cbCurrentPage->setObjectName(QStringLiteral("cbCurrentPage"));
    pages->addWidget(PageNUM);
    pages->addWidget(RPageNUM);
    pages->addWidget(cbCurrentPage);
    column.addLayout(pages);
}

void TTPrintForm::BuildButtons(QBoxLayout& column) {
    View = new QPushButton(TextOr(Texts, 38, "Preview"), this);
    View->setObjectName(QStringLiteral("View"));
    View->setCheckable(true);
    OKBtn = new QPushButton(TextOr(Texts, 34, "O. K"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(TextOr(Texts, 35, "Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(View);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    column.addLayout(buttons);
}

void TTPrintForm::ConnectControls() {
    connect(View, &QPushButton::clicked, this, &TTPrintForm::ViewClick);
    // A position button takes over from a dragged placement.
    for (QRadioButton* b : Positions)
        connect(b, &QRadioButton::clicked, this, [this] {
            // This runs on a user's click. TakePlacement checks a button from code, which does not
            // emit clicked, so a placement from the preview does not come back through here.
            CustomPosition = false;
            RefreshPreview();
        });
    // Settings that change the pages but not their count.
    connect(GridCheck, &QCheckBox::clicked, this, [this] { RefreshPreview(); });
    connect(CheckRGB, &QCheckBox::clicked, this, [this] { RefreshPreview(); });
    connect(EditRepeat, &QSpinBox::valueChanged, this, [this] { RefreshPreview(); });
    connect(NumEdColorZoom, &QDoubleSpinBox::valueChanged, this, [this] { CalcPageLayout(); });
    connect(cbMethod, &QComboBox::activated, this, [this] { RefreshPreview(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonSetup, &QPushButton::clicked, this, &TTPrintForm::ButtonSetupClick);
    connect(ComboBoxHeader, &QComboBox::activated, this, &TTPrintForm::ComboBoxHeaderChange);
    connect(ComboBoxRepeat, &QComboBox::activated, this, &TTPrintForm::ComboBoxRepeatCloseUp);
    connect(GridCheck, &QCheckBox::clicked, this, &TTPrintForm::GridCheckClick);
    connect(CheckRGB, &QCheckBox::clicked, this, &TTPrintForm::CheckRGBClick);
    connect(MosaicXEdit, &QSpinBox::valueChanged, this, &TTPrintForm::MosaicEditChange);
    connect(MosaicYEdit, &QSpinBox::valueChanged, this, &TTPrintForm::MosaicEditChange);
    // Every change that alters the page count recomputes it.
    for (QSpinBox* spin : {EditZoom, SpinEditRepeatX, SpinEditRepeatY})
        connect(spin, &QSpinBox::valueChanged, this, [this] { CalcPageLayout(); });
    connect(cbFitSize, &QCheckBox::clicked, this, [this] { CalcPageLayout(); });
    // The page shown in the preview is the page "CurrentPage" prints, and back.
    connect(rzpnlPreview->UpDown1, &QSpinBox::valueChanged, PageNUM, &QSpinBox::setValue);
    // The two connections form no endless loop, because a spin box emits valueChanged only when
    // its value really changes.
    connect(PageNUM, &QSpinBox::valueChanged, this, [this](int page) { rzpnlPreview->ShowPage(page); });
}

void TTPrintForm::SetPrinterLine() {
    lbPrinter->setText(TextOr(Texts, 36, "Printer") + QStringLiteral(" : ") + printer_.printerName());
}

void TTPrintForm::InitPrint() {
    LOG_SCOPE("");
    // Emptied first, so that a second call does not add the entries twice.
    ComboBoxHeader->clear();
    if (design_.bitsPerPixel == 8)
        ComboBoxHeader->addItems({TextOr(Texts, 15, "Image"), TextOr(Texts, 16, "Image/ColorChip"),
                                  TextOr(Texts, 1, "Only Used Color"), TextOr(Texts, 2, "Mosaic")});
    else
        ComboBoxHeader->addItems({TextOr(Texts, 15, "Image"), TextOr(Texts, 2, "Mosaic")});
    ComboBoxHeader->setCurrentIndex(0);
    // Setting the index from code does not emit activated, so ComboBoxHeaderChange does not run
    // and the kind has to be set here as well.
    HeaderKind_ = 0;
    CalcPageLayout();
}

void TTPrintForm::EnableRepeatControls(int mode) {
    // Only mode 0 enables the repeat inputs. Disabled ones keep their values, and Settings still
    // reads them.
    const bool on = mode == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{EditZoom, ComboBoxRepeat, SpinEditRepeatX, SpinEditRepeatY, EditRepeat})
        w->setEnabled(on);
}

void TTPrintForm::ComboBoxHeaderChange() {
    const int index = std::max(ComboBoxHeader->currentIndex(), 0);
    // An 8-bit design lists all four kinds, so index and kind agree. Other designs list two
    // entries, and there index 1 is the mosaic, kind 3.
    HeaderKind_ = design_.bitsPerPixel == 8 ? index : (index == 1 ? 3 : 0);
    NumEdColorZoom->hide();
    const bool mosaic = HeaderKind_ == 3;
    NoPanel->setVisible(!mosaic);
    NoPanel->setEnabled(!mosaic);
    MosaicPanel->setVisible(mosaic);
    MosaicPanel->setEnabled(mosaic);
    if (HeaderKind_ > 1) {
        Label9->setEnabled(false);
        EditRepeat->setEnabled(false);
    }
    switch (HeaderKind_) {
    case 0:
    case 1:
        // The design prints in its repeat, with the legend of its colours below it for kind 1.
        OkLabel->setText(TextOr(Texts, 27, "O.K"));
        // Asks the grid box again, so the repeat inputs stay disabled when the user returns to an
        // image kind with the grid still checked.
        GridCheckClick();
        NumEdColorZoom->setVisible(HeaderKind_ == 1);
        break;
    case 2:
        OkLabel->setText(TextOr(Texts, 9, "N.G"));
        EnableRepeatControls(1);
        break;
    default:
        EnableRepeatControls(0);
        break;
    }
    cbFitSize->setEnabled(HeaderKind_ <= 1);
    GridCheck->setEnabled(HeaderKind_ <= 1);
    CheckRGB->setEnabled(HeaderKind_ == 1 || HeaderKind_ == 2);
    if (mosaic) {
        const QRect area = design_.Area();
        // The limit is a tenth of the design's area on each axis with the remainder dropped: 645
        // by 480 allows 64 by 48 cells.
        MosaicMaxX = area.width() / 10;
        MosaicMaxY = area.height() / 10;
        MaxLabel->setText(QString::asprintf("%d  X  %d", MosaicMaxX, MosaicMaxY));
    }
    CalcPageLayout();
    // CalcPageLayout refreshes the preview only for a valid layout; this call reaches it in the
    // other cases too.
    RefreshPreview();
}

void TTPrintForm::GridCheckClick() {
    EnableRepeatControls(GridCheck->isChecked() ? 1 : 0);
}

void TTPrintForm::ComboBoxRepeatCloseUp() {
    const int kind = ComboBoxRepeat->currentIndex();
    if (kind < 0)
        return;
    const QRect area = design_.Area();
    // Half the area's width for the horizontal drop, half its height for the vertical one, and 0
    // for the normal repeat. An area of 300 by 200 gives 150 or 100. Choosing a kind overwrites an
    // offset typed earlier.
    const int offset = kind == 1 ? area.width() / 2 : kind == 2 ? area.height() / 2 : 0;
    Label9->setEnabled(kind != 0);
    EditRepeat->setEnabled(kind != 0);
    EditRepeat->setValue(offset);
    CalcPageLayout();
}

void TTPrintForm::MosaicEditChange() {
    // The sender tells the two axes apart, so this works only as a slot; called directly it finds
    // no spin box and returns.
    auto* edit = qobject_cast<QSpinBox*>(sender());
    if (!edit)
        return;
    const int max = edit == MosaicYEdit ? MosaicMaxY : MosaicMaxX;
    // With a limit of 64, an entry of 100 is set to 64, and that change runs this handler once
    // more with a value that passes. If the area is under 10 the limit is 0; the value then stops
    // at 1, and setting 1 again emits nothing, so the calls end.
    if (edit->value() > max)
        edit->setValue(std::max(max, 1));
    RefreshPreview();
}

void TTPrintForm::CheckRGBClick() {
    // The flag belongs to whoever opened the dialog and may be absent.
    if (design_.legendShowsRgb)
        *design_.legendShowsRgb = CheckRGB->isChecked();
}

void TTPrintForm::ButtonSetupClick() {
    if (!IsPrinterReady()) {
        platform::TMessageRequest request;
        request.type = platform::mtWarning;
        request.caption = QStringLiteral("Warning");
        request.text = MessageTable().GetString(104);
        platform::PresentMessage(request);
        return;
    }
    // The first test asks whether a chooser is set at all, the second call runs it. Another
    // printer can have other paper and resolution, so the page count is worked out again. The
    // printer is the caller's own object, so the choice remains after the dialog closes.
    if (ChoosePrinter() && ChoosePrinter()(this, printer_)) {
        SetPrinterLine();
        CalcPageLayout();
    }
}

bool TTPrintForm::CalcPageLayout() {
    TPrintLayoutInput in;
    in.designDpi = design_.dpi;
    in.zoom = EditZoom->value();
    const QRect area = design_.Area();
    in.areaW = area.width();
    in.areaH = area.height();
    in.repeatX = SpinEditRepeatX->value();
    in.repeatY = SpinEditRepeatY->value();
    in.headerKind = HeaderKind_;
    in.fitSize = cbFitSize->isChecked();
    // Only an unfitted print with a legend needs the legend's size. When it cannot be measured the
    // function returns early, and the earlier layout, page range and preview stay as they were.
    if (HeaderKind_ == 1 && !in.fitSize) {
        if (!design_.measureLegend || !design_.measureLegend(in.zoom, NumEdColorZoom->value(), in.legendW, in.legendH))
            return false;
    }
    const TPrintLayout layout = ComputePrintLayout(in, PrinterPageOf(printer_));
    layout_ = layout;
    const int pages = layout.valid ? layout.PageCount() : 0;
    // Lowering the maximum also pulls the current page down, so the label must be written after
    // it: page 6 of a print that shrinks to 4 pages reads "4 / 4". An invalid layout reads "1 /
    // 0", since the spin box keeps at least one page.
    PageNUM->setMaximum(std::max(pages, 1));
    RPageNUM->setText(QStringLiteral("%1 / %2").arg(PageNUM->value()).arg(pages));
    // With several pages (or one fitted page) the anchors have no free room to place the print in.
    const bool anchors = layout.valid && !in.fitSize && pages == 1;
    for (QRadioButton* b : Positions)
        b->setEnabled(anchors);
    // Every setting that changes the layout reaches an open preview.
    if (layout.valid)
        RefreshPreview();
    return layout.valid;
}

TTextilePrintSettings TTPrintForm::Settings() const {
    TTextilePrintSettings s;
    s.method = std::max(cbMethod->currentIndex(), 0);
    s.copies = SpinEditPage->value();
    s.headerKind = HeaderKind();
    s.legendRgb = CheckRGB->isChecked();
    s.repeatKind = std::max(ComboBoxRepeat->currentIndex(), 0);
    s.dropOffset = EditRepeat->value();
    s.repeatX = SpinEditRepeatX->value();
    s.repeatY = SpinEditRepeatY->value();
    s.zoom = EditZoom->value();
    s.colourZoom = NumEdColorZoom->value();
    s.fitSize = cbFitSize->isChecked();
    s.printGrid = GridCheck->isChecked();
    s.mosaicX = MosaicXEdit->value();
    s.mosaicY = MosaicYEdit->value();
    // 0 means that no button is checked, as after a free drag; the buttons count from 1, so
    // MiddleCenter, index 4, gives 5.
    s.position = 0;
    for (int i = 0; i < 9; ++i)
        if (Positions[i]->isChecked()) {
            s.position = i + 1;
            break;
        }
    s.customPosition = CustomPosition;
    s.customX = CustomX;
    s.customY = CustomY;
    s.currentPageOnly = cbCurrentPage->isChecked();
    s.pageNumber = PageNUM->value();
    return s;
}

// Asks whether the pane was hidden on purpose rather than whether it is on screen, so a preview
// switched on before the dialog appears already counts as open.
TPrintPreviewPane* TTPrintForm::Preview() const { return rzpnlPreview->isHidden() ? nullptr : rzpnlPreview; }

void TTPrintForm::ShowPreview(bool on) {
    rzpnlPreview->setVisible(on);
    View->setChecked(on);
}

void TTPrintForm::ViewClick() {
    // The button is checkable and has already flipped itself by now. ShowPreview sets its state
    // again, so without a page source it springs back to unchecked.
    if (Preview() || !PreviewPages) {
        ShowPreview(false);
        return;
    }
    ShowPreview(true);
    RefreshPreview();
}

bool TTPrintForm::RefreshPreview() {
    // With the preview closed nothing is drawn, so handlers may call this freely; false then means
    // no preview, not a failure.
    if (!Preview() || !PreviewPages)
        return false;
    const TTextilePrintSettings settings = Settings();
    TPreviewPages pages;
    // No pages counts as a failure too. The pane is closed after the message, so it does not go on
    // showing pages of older settings.
    if (!PreviewPages(settings, pages) || pages.pages.empty()) {
        platform::MessageDlg(TextOr(Texts, 37, "Fail to creat pattern."), platform::mtInformation, platform::mbOKOnly);
        ShowPreview(false);
        return false;
    }
    rzpnlPreview->SetPages(std::move(pages));
    rzpnlPreview->ShowPage(PageNUM->value());
    // One page of the design itself: its part is placed on the sheet by the
    // nine positions or by dragging it; each placement is the dialog's at once.
    if (rzpnlPreview->PageCount() == 1 && settings.headerKind != 1 && !settings.fitSize) {
        rzpnlPreview->EnablePlacement([this](int placement, float fx, float fy, TPreviewPages& again) {
            // The placement is stored before Settings is read again, so the new pages carry it.
            // The settings copy made above would still hold the old position.
            TakePlacement(placement, fx, fy);
            return PreviewPages(Settings(), again);
        });
    } else {
        rzpnlPreview->DisablePlacement();
    }
    return true;
}

void TTPrintForm::keyPressEvent(QKeyEvent* event) {
    // The preview gets the key first. Keys it does not take go on to QDialog, which handles Escape
    // and Enter.
    if (Preview() && rzpnlPreview->PageKey(event))
        return;
    QDialog::keyPressEvent(event);
}

void TTPrintForm::TakePlacement(int placement, float fx, float fy) {
    // 10 stands for a free drag and 1 to 9 for the position buttons; other values change nothing.
    if (placement == 10) {
        CustomPosition = true;
        CustomX = fx;
        CustomY = fy;
        for (QRadioButton* b : Positions) {
            // An exclusive radio button cannot be unchecked while it is the checked one, so
            // exclusiveness is lifted for the moment and then restored. Afterwards no button is
            // checked and Settings gives position 0 with the custom point.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    } else if (placement >= 1 && placement <= 9) {
        CustomPosition = false;
        Positions[placement - 1]->setChecked(true);
    }
}

// Both accept and reject end here, so the dialog's place and the chosen method are stored after
// Cancel as well.
void TTPrintForm::done(int result) {
    platform::TIniFile form(TextilePrintIniPath());
    form.WriteInteger(QStringLiteral("Form"), QStringLiteral("Left"), x());
    form.WriteInteger(QStringLiteral("Form"), QStringLiteral("Top"), y());
    platform::TIniFile(StatusIniPath()).WriteInteger(QStringLiteral("Printer"), QStringLiteral("Method"),
                                                     std::max(cbMethod->currentIndex(), 0));
    QDialog::done(result);
}
