/*
 * Runs the modal grid dialog, where the user sets the gaps, their unit, the colours and the lines
 * per section, and keeps a catalog of spacings. The constructor builds and connects the widgets,
 * loads the catalog and then puts in the translated captions; the destructor writes the catalog
 * back. The gap boxes hold text in the unit recorded in GridUnit_, and a change of unit converts
 * that text, so code that sets both picks the unit first. Colours live in two integers that feed
 * the swatches and the preview. Callers fill the dialog through its setters and read it through
 * its getters.
 */
#include "controls/GridForm.h"

#include "colour/ColorRefQt.h"
#include "foundation/CalcForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/EnvironmentForm.h"
#include "foundation/GridGap.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StatusSettings.h"

#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Packs red into the lowest byte, then green, then blue, the order FromColorRef reads back. Red
// 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
int ValueOf(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const char* text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QString::fromUtf8(text));
    button->setAutoRaise(true);
    return button;
}

QFrame* MakeSwatch(QWidget* parent, const char* name) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(QLatin1String(name));
    shape->setFrameShape(QFrame::Box);
    shape->setFixedSize(40, 20);
    // Without this the Window colour that ShowColors puts in the palette would not be painted.
    shape->setAutoFillBackground(true);
    shape->setCursor(Qt::PointingHandCursor);
    return shape;
}

void SetCaption(QWidget* w, const QString& text) {
    // An empty string means no translation was found, so the built-in English caption stays.
    if (text.isEmpty())
        return;
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QPushButton*>(w))
        button->setText(text);
}

} // namespace

TGridForm::TGridForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("GridForm"));
    setWindowTitle(QStringLiteral("Grid"));
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setModal(true);

    Label1 = MakeLabel(this, "Label1", "Horizental");
    rceGapX = new QLineEdit(QStringLiteral("1"), this);
    rceGapX->setObjectName(QStringLiteral("rceGapX"));
    CalcButtonX = MakeToolButton(this, "CalcButtonX", "...");
    Label2 = MakeLabel(this, "Label2", "Vertical");
    rceGapY = new QLineEdit(QStringLiteral("1"), this);
    rceGapY->setObjectName(QStringLiteral("rceGapY"));
    CalcButtonY = MakeToolButton(this, "CalcButtonY", "...");
    sbCatalogAdd = MakeToolButton(this, "sbCatalogAdd", "+");
    sbCatalogDelete = MakeToolButton(this, "sbCatalogDelete", "-");
    Label3 = MakeLabel(this, "Label3", "Catalog");
    lbGrid = new QListWidget(this);
    lbGrid->setObjectName(QStringLiteral("lbGrid"));
    Label4 = MakeLabel(this, "Label4", "Grid  color :");
    shGridColor = MakeSwatch(this, "shGridColor");
    Image = new QLabel(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFixedSize(100, 100);
    Label5 = MakeLabel(this, "Label5", "Lines per section :");
    Label6 = MakeLabel(this, "Label6", "Section color :");
    shSectionColor = MakeSwatch(this, "shSectionColor");
    seSectionNumber = new QSpinBox(this);
    seSectionNumber->setObjectName(QStringLiteral("seSectionNumber"));
    // The range is set before any value: a spin box stops at 99 by default and would cut larger
    // numbers down. 0 is allowed.
    seSectionNumber->setRange(0, 1000);
    rgUnit = new TRadioGroup(QStringLiteral("  Unit  "),
                             {QStringLiteral("Dot"), QStringLiteral("Inch"), QStringLiteral("Cm")}, this);
    rgUnit->setObjectName(QStringLiteral("rgUnit"));
    // Chosen before the Click signal is connected, and it matches the GridUnit_ of 0 that
    // FormCreate sets.
    rgUnit->SetItemIndex(0);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    btnDefault = new QPushButton(QStringLiteral("Default"), this);
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    // A push button in a dialog otherwise takes over Enter while it has the focus. With this off,
    // Enter still means OK.
    btnDefault->setAutoDefault(false);

    auto* gaps = new QGridLayout;
    gaps->addWidget(Label1, 0, 0);
    gaps->addWidget(rceGapX, 0, 1);
    gaps->addWidget(CalcButtonX, 0, 2);
    gaps->addWidget(Label2, 1, 0);
    gaps->addWidget(rceGapY, 1, 1);
    gaps->addWidget(CalcButtonY, 1, 2);
    auto* catalogButtons = new QHBoxLayout;
    catalogButtons->addWidget(Label3);
    catalogButtons->addStretch();
    catalogButtons->addWidget(sbCatalogAdd);
    catalogButtons->addWidget(sbCatalogDelete);
    auto* left = new QVBoxLayout;
    left->addLayout(gaps);
    left->addWidget(rgUnit);
    left->addLayout(catalogButtons);
    left->addWidget(lbGrid);
    auto* colours = new QGridLayout;
    colours->addWidget(Label4, 0, 0);
    colours->addWidget(shGridColor, 0, 1);
    colours->addWidget(Label5, 1, 0);
    colours->addWidget(seSectionNumber, 1, 1);
    colours->addWidget(Label6, 2, 0);
    colours->addWidget(shSectionColor, 2, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(colours);
    right->addWidget(Image, 0, Qt::AlignHCenter);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDefault);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);

    connect(rceGapX, &QLineEdit::textChanged, this, &TGridForm::View);
    connect(rceGapY, &QLineEdit::textChanged, this, &TGridForm::View);
    connect(CalcButtonX, &QToolButton::clicked, this, [this] { CalcButtonClick(rceGapX); });
    connect(CalcButtonY, &QToolButton::clicked, this, [this] { CalcButtonClick(rceGapY); });
    connect(sbCatalogAdd, &QToolButton::clicked, this, &TGridForm::sbCatalogAddClick);
    connect(sbCatalogDelete, &QToolButton::clicked, this, &TGridForm::sbCatalogDeleteClick);
    connect(lbGrid, &QListWidget::itemDoubleClicked, this, &TGridForm::lbGridDblClick);
    // The text signal also reports an emptied box, which seSectionNumberChange then has to skip.
    connect(seSectionNumber, &QSpinBox::textChanged, this, &TGridForm::seSectionNumberChange);
    connect(rgUnit, &TRadioGroup::Click, this, &TGridForm::rgUnitClick);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDefault, &QPushButton::clicked, this, &TGridForm::btnDefaultClick);
    // Frames have no clicked signal, so eventFilter catches mouse presses on the swatches.
    shGridColor->installEventFilter(this);
    shSectionColor->installEventFilter(this);
    seSectionNumber->installEventFilter(this);

    ChooseColor = [this](const QColor& start) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(start, this);
        // Cancelling the colour dialog gives an invalid colour, which is passed on as no choice.
        if (!c.isValid())
            return std::nullopt;
        return c;
    };

    // Needs the widgets above, since it fills the list, paints the swatches and draws the preview.
    FormCreate();

    Strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("Grid"));
    const TStringTable& common = CommonStrings();
    if (!Strings.GetString(0).isEmpty())
        setWindowTitle(Strings.GetString(0));
    if (!common.GetString(58).isEmpty())
        rgUnit->setTitle(common.GetString(58));
    SetCaption(Label1, common.GetString(4));
    SetCaption(Label2, common.GetString(5));
    SetCaption(Label3, Strings.GetString(3));
    SetCaption(Label4, Strings.GetString(2));
    SetCaption(Label5, Strings.GetString(6));
    SetCaption(Label6, Strings.GetString(7));
    SetCaption(OKBtn, common.GetString(7));
    SetCaption(CancelBtn, common.GetString(8));
    SetCaption(btnDefault, Strings.GetString(5));
}

// The child widgets are still alive here, because Qt deletes them only in the base class
// destructor. FormDestroy can therefore still read the list.
TGridForm::~TGridForm() {
    FormDestroy();
}

void TGridForm::FormCreate() {
    LOG_SCOPE("");
    lbGrid->addItems(status::ReadGridCatalog());
    GridUnit_ = 0;
    ShowColors();
    View();
}

void TGridForm::FormDestroy() {
    LOG_SCOPE("");
    QStringList entries;
    for (int i = 0; i < lbGrid->count(); ++i)
        entries << lbGrid->item(i)->text();
    // The list is written in its shown order, whether the dialog ended with OK or Cancel.
    status::WriteGridCatalog(entries);
}

// Shows the two stored colours in the swatches only; the preview is drawn by View.
void TGridForm::ShowColors() {
    auto paint = [](QFrame* swatch, int color) {
        QPalette pal = swatch->palette();
        pal.setColor(QPalette::Window, FromColorRef(std::uint32_t(color)));
        swatch->setPalette(pal);
    };
    paint(shGridColor, lineColor_);
    paint(shSectionColor, sectionColor_);
}

void TGridForm::SetLineColor(int color) {
    if (color != lineColor_) {
        lineColor_ = color;
        ShowColors();
    }
}

void TGridForm::SetSectionColor(int color) {
    if (color != sectionColor_) {
        sectionColor_ = color;
        ShowColors();
    }
}

void TGridForm::SetLinesPerSection(int lines) {
    // A changed number reaches View through the spin box's text signal.
    if (lines != seSectionNumber->value())
        seSectionNumber->setValue(lines);
}

// Values outside 0 to 2 are moved to the nearest end, so 5 selects unit 2. Choosing the unit
// already selected does nothing; a real change goes on to rgUnitClick, which converts the gap
// boxes.
void TGridForm::SelectUnit(int unit) {
    unit = std::clamp(unit, 0, 2);
    if (unit == rgUnit->ItemIndex())
        return;
    rgUnit->SetItemIndex(unit);
    rgUnitClick();
}

void TGridForm::SetGridSpacing(TGridSpacing spacing) {
    // The unit comes first because the switch converts whatever the boxes hold. The given gaps are
    // already in the new unit and then overwrite the result; in the other order they would be
    // converted by mistake.
    SelectUnit(spacing.Unit);
    rceGapX->setText(GridGapText(spacing.GapX));
    rceGapY->setText(GridGapText(spacing.GapY));
}

void TGridForm::SetGridUnit(std::uint8_t unit) {
    // An unknown unit is ignored here, whereas SelectUnit would clamp it.
    if (unit > 2 || unit == GridUnit_)
        return;
    SelectUnit(unit);
}

int TGridForm::GetLinesPerSection() const { return seSectionNumber->value(); }

// A gap that cannot be parsed comes back as 0.0, so callers must be ready for zero. With no unit
// selected, a negative index becomes unit 0.
void TGridForm::GetGridSpacing(TGridSpacing& spacing) const {
    spacing.Unit = std::uint8_t(std::max(0, rgUnit->ItemIndex()));
    double x = 0, y = 0;
    spacing.GapX = ParseGridGap(rceGapX->text(), &x) ? x : 0.0;
    spacing.GapY = ParseGridGap(rceGapY->text(), &y) ? y : 0.0;
}

void TGridForm::rgUnitClick() {
    LOG_SCOPE("");
    const int unit = std::clamp(rgUnit->ItemIndex(), 0, 2);
    // GridUnit_ names the unit the box texts are written in, so it moves on only when the
    // conversion reports success. Otherwise the next conversion would start from the wrong unit.
    if (ConvertGridGapBoxes(rceGapX, rceGapY, GridUnit_, unit, ImageDPI))
        GridUnit_ = std::uint8_t(unit);
}

void TGridForm::sbCatalogAddClick() {
    LOG_SCOPE("");
    // Passes GridUnit_, the unit the box texts are in, rather than the index of the radio group.
    AddGridCatalogEntry(lbGrid, rceGapX, rceGapY, GridUnit_);
}

void TGridForm::sbCatalogDeleteClick() { DeleteSelectedGridCatalogEntry(lbGrid); }

void TGridForm::lbGridDblClick() {
    LOG_SCOPE("");
    QListWidgetItem* item = lbGrid->currentItem();
    if (!item)
        return;
    // An entry without unit and two gaps (a key lost from the file) is left alone.
    const QStringList parts = item->text().split(QRegularExpression(QStringLiteral("[)x\\s]+")), Qt::SkipEmptyParts);
    // The split is at brackets, the letter x and white space. A text like "Cm) 2 x 3" gives three
    // parts and goes on, while "2 x 3" gives two and stops here.
    if (parts.size() < 3)
        return;
    const TGridCatalog entry = ParseGridCatalog(item->text());
    // As in SetGridSpacing, the unit is picked before the gaps are written.
    SelectUnit(entry.Unit);
    rceGapX->setText(GridGapText(entry.GapX));
    rceGapY->setText(GridGapText(entry.GapY));
}

void TGridForm::seSectionNumberChange() {
    // The box is empty for a moment while a number is retyped; the last preview stays until there
    // is a digit again.
    if (!seSectionNumber->text().isEmpty())
        View();
}

void TGridForm::btnDefaultClick() {
    LOG_SCOPE("");
    // Switching to unit 0 converts the old gaps first, and the two lines below then replace them
    // with 1.
    SelectUnit(0);
    rceGapX->setText(QStringLiteral("1"));
    rceGapY->setText(QStringLiteral("1"));
    lineColor_ = status::Read(status::GridColor);
    SetLinesPerSection(status::Read(status::GridLinesPerSection));
    sectionColor_ = status::Read(status::GridSectionColor);
    ShowColors();
    lbGrid->addItem(MakeGridCatalogText(0, 1.0, 1.0));
    // Needed even though the boxes have their own signals: setting a text or number that is
    // already there sends none, and the colours may have changed.
    View();
}

// Redraws the preview from the two colours and the lines per section; the gap values are not used
// in the drawing.
void TGridForm::View() {
    if (!Image)
        return;
    // On the first call the pixmap is still empty, so its size differs and a white one is made.
    // Later calls reuse it.
    if (preview_.size() != Image->size()) {
        preview_ = QPixmap(Image->size());
        preview_.fill(Qt::white);
    }
    // Drawn over the last preview: every line lies on the 5-pixel lattice.
    QPainter painter(&preview_);
    PaintGridPreview(painter, preview_.size(), FromColorRef(std::uint32_t(lineColor_)),
                     FromColorRef(std::uint32_t(sectionColor_)), seSectionNumber->value());
    // Painting has to end before the pixmap is handed to the label, since a pixmap should not be
    // copied while a painter is active on it.
    painter.end();
    Image->setPixmap(preview_);
}

void TGridForm::CalcButtonClick(QLineEdit* target) {
    if (target)
        RunCalculator(target, this);
}

void TGridForm::EditorSelectAll() {
    seSectionNumber->setFocus();
    seSectionNumber->selectAll();
}

// Works directly on the member passed in, either line or section colour. No chooser, or a
// cancelled choice, leaves it unchanged.
void TGridForm::ChooseInto(int& color) {
    if (!ChooseColor)
        return;
    if (const std::optional<QColor> c = ChooseColor(FromColorRef(std::uint32_t(color)))) {
        color = ValueOf(*c);
        ShowColors();
        View();
    }
}

void TGridForm::sbGridColorClick() { ChooseInto(lineColor_); }
void TGridForm::sbSectionColorClick() { ChooseInto(sectionColor_); }

bool TGridForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == shGridColor) {
            sbGridColorClick();
            // The press is used up here. A press on the spin box instead selects its text and
            // still goes on to normal handling.
            return true;
        }
        if (watched == shSectionColor) {
            sbSectionColorClick();
            return true;
        }
        if (watched == seSectionNumber)
            EditorSelectAll();
    }
    return QDialog::eventFilter(watched, event);
}
