// The pen manager's option panels: the colour panel (colour select and the
// two-colour spread), the crayon and bristle settings, the water functions,
// the airbrush colours with their bar and preview, and the mask pen's buttons.
#include "tools/pens/PenManagerForm.h"

#include "colour/ColorSelector.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "controls/SvStretchImage.h"
#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/ProgramIcons.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "platform/Paths.h"
#include "tools/pens/PenManagerWidgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// The index has to follow the order of the string table, as nothing here checks that a caption
// belongs to its control. The fallback is the English text handed to FormText along with it.
QString PanelText(const TStringTable& table, int index, const char* fallback) {
    return FormText(table, index, QString::fromUtf8(fallback));
}

// The range goes in before the value: a new spin box allows only 0 to 99, so a start of 100 would
// be cut to 99 if it were set first. The value is also in place before the callers connect their
// handlers, so building a box sends nothing to the painter.
QSpinBox* NumberBox(QWidget* parent, const char* name, int lo, int hi, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(lo, hi);
    box->setValue(value);
    return box;
}

// A typed number box held within lo .. hi: Enter or leaving it sets a value
// past either end back to that end; an empty box stands for the low end.
TNumEdit* RangeEdit(QWidget* parent, const char* name, double lo, double hi, double value, bool decimals) {
    auto* edit = new TNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetIntegerOnly(!decimals);
    edit->SetDecimals(decimals ? 1 : 0);
    edit->SetMin(lo);
    edit->SetMax(hi);
    edit->SetCheckRange(true);
    edit->SetBlankValue(lo);
    edit->SetValue(value);
    edit->setMaximumWidth(48);
    return edit;
}

QSlider* Bar(QWidget* parent, const char* name, int lo, int hi, int value) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    // Range before value, as in NumberBox: a new slider also ends at 99.
    bar->setRange(lo, hi);
    bar->setValue(value);
    return bar;
}

QToolButton* Button(QWidget* parent, const char* name, const QString& text, bool toggle = false) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCheckable(toggle);
    return button;
}

// A spin box and its track bar move together.
void Couple(QSpinBox* box, QSlider* bar) {
    // Each side writes to the other only when the two differ, so a change crosses over, comes back
    // equal and ends there. Passing the other widget as the context drops the connection when
    // either of them is destroyed.
    QObject::connect(box, &QSpinBox::valueChanged, bar, [bar](int v) {
        if (bar->value() != v) bar->setValue(v);
    });
    QObject::connect(bar, &QSlider::valueChanged, box, [box](int v) {
        if (box->value() != v) box->setValue(v);
    });
}

// The box of one drop of the spray preview, its right and bottom edges
// excluded: the small sizes lean by the column's parity.
QRect DropBox(int size, int x, int y) {
    // Takes edges, where QRect wants a width and height. Size 2 covers two pixels, side by side on
    // an odd column and one above the other on an even one: x = 7 gives columns 6 and 7 of row y,
    // x = 8 gives rows y - 1 and y of column 8 less one and itself only in height, one column
    // wide. Sizes 3, 4 and 5 give squares 2, 3 and 4 pixels wide.
    const auto box = [](int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); };
    switch (size) {
    case 1: return box(x, y, x + 1, y + 1);
    case 2: return x & 1 ? box(x - 1, y, x + 1, y + 1) : box(x, y - 1, x + 1, y + 1);
    case 3: return box(x - 1, y - 1, x + 1, y + 1);
    case 4: return x & 1 ? box(x - 1, y - 2, x + 2, y + 1) : box(x - 2, y - 1, x + 1, y + 2);
    case 5: return box(x - 2, y - 2, x + 2, y + 2);
    // From 6 up the side is 2 * (size - 3): 6 gives 6 pixels, 10 gives 14 and 20 gives 34, so the
    // drop grows by two pixels for each step in size.
    default: return box(x - (size - 3), y - (size - 3), x + (size - 3), y + (size - 3));
    }
}

} // namespace

// --- colour panel ---

void TPenManagerForm::BuildEtcPanel() {
    // The controls are created with their starting values first, and the connections that write to
    // painter_ come last, so building the panel changes nothing in the painter. The widgets hang
    // below EtcPanel, which belongs to Panels, so Qt deletes them together with it.
    EtcPanel = new QWidget(Panels);
    EtcPanel->setObjectName(QStringLiteral("EtcPanel"));
    auto* grid = new QGridLayout(EtcPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    rzckColorSelect = new QCheckBox(PanelText(texts_, 15, "Color"), EtcPanel);
    rzckColorSelect->setObjectName(QStringLiteral("rzckColorSelect"));
    grid->addWidget(rzckColorSelect, 0, 0, 1, 5);
    Selector = new TColorSelector(EtcPanel);
    Selector->setObjectName(QStringLiteral("Selector"));
    Selector->SetNumXSquares(4);
    Selector->SetNumYSquares(2);
    Selector->setFixedHeight(40);
    grid->addWidget(Selector, 1, 0, 1, 5);
    sbNew = Button(EtcPanel, "sbNew", QString());
    sbAll = Button(EtcPanel, "sbAll", QString());
    sbBlock = Button(EtcPanel, "sbBlock", QString(), true);
    sbDelete = Button(EtcPanel, "sbDelete", QString(), true);
    sbBefore = Button(EtcPanel, "sbBefore", QString());
    SetColourPickFaces({sbNew, sbAll, sbBlock, sbDelete, sbBefore});
    auto* picks = new QHBoxLayout;
    for (QToolButton* b : {sbNew, sbAll, sbBlock, sbDelete, sbBefore}) picks->addWidget(b);
    picks->addStretch(1);
    grid->addLayout(picks, 2, 0, 1, 5);
    // sbNewClick serves four of the buttons and tells them apart by the sender; sbBefore has a
    // handler of its own.
    for (QToolButton* b : {sbNew, sbAll, sbBlock, sbDelete, sbBefore}) {
        if (b != sbBefore)
            connect(b, &QToolButton::clicked, this, [this, b] { sbNewClick(b); });
    }
    connect(sbBefore, &QToolButton::clicked, this, [this] { sbBeforeClick(); });
    rzckColorSpread = new QCheckBox(EtcPanel);
    rzckColorSpread->setObjectName(QStringLiteral("rzckColorSpread"));
    rzckColorSpread->setToolTip(PanelText(texts_, 14, "Colour spread"));
    grid->addWidget(rzckColorSpread, 4, 0);
    shFirst = new TSpreadSwatch(EtcPanel);
    shSecond = new TSpreadSwatch(EtcPanel);
    shFirst->setObjectName(QStringLiteral("shFirst"));
    shSecond->setObjectName(QStringLiteral("shSecond"));
    shFirst->OnClick = [this] { ShapeMouseDown(0); };
    shSecond->OnClick = [this] { ShapeMouseDown(1); };
    grid->addWidget(shFirst, 4, 1);
    grid->addWidget(shSecond, 4, 2);
    // A typed grade keeps its whole part (2.7 gives 2 steps).
    numedEGrade = RangeEdit(EtcPanel, "numedEGrade", 2, 70, 2, true);
    numedEGrade->installEventFilter(this);  // no focus while the spread is built
    grid->addWidget(numedEGrade, 4, 3);
    lGrade = new QLabel(QStringLiteral("(2 - 70)"), EtcPanel);
    lGrade->setObjectName(QStringLiteral("lGrade"));
    grid->addWidget(lGrade, 4, 4);
    DensPanel = new QWidget(EtcPanel);
    auto* dens = new QHBoxLayout(DensPanel);
    dens->setContentsMargins(0, 0, 0, 0);
    dens->addWidget(new QLabel(PanelText(texts_, 12, "Density"), DensPanel));
    seDensity = NumberBox(DensPanel, "seDensity", 1, 5, 3);
    dens->addWidget(seDensity);
    grid->addWidget(DensPanel, 5, 0, 1, 5);
    ScrapePanel = new QWidget(EtcPanel);
    auto* scrape = new QHBoxLayout(ScrapePanel);
    scrape->setContentsMargins(0, 0, 0, 0);
    scrape->addWidget(new QLabel(PanelText(texts_, 16, "Bristles"), ScrapePanel));
    seBristles = NumberBox(ScrapePanel, "seBristles", 1, 8, 4);
    scrape->addWidget(seBristles);
    scrape->addWidget(new QLabel(PanelText(texts_, 17, "Scale"), ScrapePanel));
    numedEScale = RangeEdit(ScrapePanel, "numedEScale", 0, 1000, 150, false);
    scrape->addWidget(numedEScale);
    grid->addWidget(ScrapePanel, 6, 0, 1, 5);
    Panels->addWidget(EtcPanel);

    connect(rzckColorSpread, &QCheckBox::toggled, this, [this] { rzckColorSpreadClick(); });
    connect(rzckColorSelect, &QCheckBox::toggled, this, [this] { rzckColorSelectClick(); });
    connect(numedEGrade, &TNumEdit::OnChange, this, [this] { painter_->SpreadGrade = numedEGrade->IntValue(); });
    connect(numedEGrade, &TNumEdit::OnKeyDown, this, [this](QObject*, int key) { EditKeyDown(numedEGrade, key); });
    connect(seDensity, &QSpinBox::valueChanged, this, [this](int v) { painter_->CrayonDensity = v; });
    connect(seBristles, &QSpinBox::valueChanged, this, [this](int v) { painter_->Bristles = v; });
    connect(numedEScale, &TNumEdit::OnChange, this, [this] { painter_->Scale = numedEScale->IntValue(); });
    connect(numedEScale, &TNumEdit::OnKeyDown, this, [this](QObject*, int key) { EditKeyDown(numedEScale, key); });
    // Qt emits toggled before clicked, so when sbNewClick runs for sbBlock or sbDelete the painter
    // already has the new mode and isChecked gives the new state.
    connect(sbBlock, &QToolButton::toggled, this, [this](bool on) { painter_->BlockMode = on; });
    connect(sbDelete, &QToolButton::toggled, this, [this](bool on) { painter_->BlockRemove = on; });
}

// The painter keeps which end the next picked colour goes to, 0 for the first and 1 for the
// second; the swatches just show it. SelectColor reads SpreadShape and then calls this with the
// other end, so picks alternate between the two.
void TPenManagerForm::SetSpreadTarget(int end) {
    painter_->SpreadShape = std::uint8_t(end);
    shFirst->SetTargeted(end == 0);
    shSecond->SetTargeted(end == 1);
}

void TPenManagerForm::ShapeMouseDown(int end) { SetSpreadTarget(end); }

void TPenManagerForm::EditKeyDown(TNumEdit* edit, int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // The box has already set a value past its range back to the range's end.
    if (edit == numedEGrade)
        painter_->SpreadGrade = numedEGrade->IntValue();
    // Giving up the focus ends the entry, so further keys no longer go into the box.
    edit->clearFocus();
}

void TPenManagerForm::ShowGradeBound() {
    lGrade->setText(QStringLiteral("(2 - %1)").arg(painter_->SpreadGradeMax));
}

// The box reads "checked: spread off". Unchecking it starts the spread from
// the two chosen ends; with the panels closed or equal ends it is refused.
void TPenManagerForm::rzckColorSpreadClick() {
    // busy_ is set while RestoreSpread moves the box from code. Going on in that case would start
    // a new spread in the palette, where the saved state is only to be shown again.
    if (busy_)
        return;
    TPenPainter& p = *painter_;
    if (rzckColorSpread->isChecked()) {
        p.SpreadOn = false;
        return;
    }
    TPalette* palette = penWindow_ ? penWindow_->Palette.get() : nullptr;
    if (!expanded_ || !palette || shFirst->Colour() == shSecond->Colour()) {
        // Setting the box back raises toggled again, so this method runs a second time inside this
        // call and takes the checked branch above, which leaves SpreadOn false.
        rzckColorSpread->setChecked(true);
        return;
    }
    p.ColorOptionOn = true;
    p.SpreadOn = true;
    // A false result is reported but does not end the switch: the palette is still applied below
    // and SpreadOn stays true, with the grade that make_spread left in SpreadGrade.
    if (!p.make_spread(*palette)) {
        numedEGrade->SetValue(p.SpreadGrade);  // the steps the palette had room for
        ShowErrorMessage(0xC0000001);
    }
    penWindow_->ApplyPalette();
    SetColorsFromPalette(*palette);
    p.SpreadGrade = std::max(p.SpreadGrade, 2);
    // The bound is what the use count leaves of 251, at most 70: a count of 100 gives 70, a count
    // of 200 gives 51. SelectColor works it out in the same way when a colour is picked.
    p.SpreadGradeMax = std::min(70, 251 - int(palette->GetUseColor()));
    ShowGradeBound();
    // A run of the drawing tool goes on with the spread, once per switch.
    if (drawSpreadStarted_ == 0 && OnSpreadStart && OnSpreadStart())
        drawSpreadStarted_ = 1;
}

// Shows and stores a saved spread state without building a spread. The box is set to the opposite
// of on, because checked means off, and busy_ keeps its handler out meanwhile. The swatches take
// the colours that the two indices have at this moment, so the palette has to be in place before
// the call.
void TPenManagerForm::RestoreSpread(bool on, std::uint8_t first, std::uint8_t second, int grade) {
    TPenPainter& p = *painter_;
    busy_ = true;
    rzckColorSpread->setChecked(!on);
    busy_ = false;
    p.SpreadOn = on;
    p.SpreadFirst = first, p.SpreadSecond = second;
    shFirst->SetColour(QColor::fromRgb(ColourOf(first)));
    shSecond->SetColour(QColor::fromRgb(ColourOf(second)));
    numedEGrade->SetValue(grade);
    // Reads the grade back from the box, so that the painter and the box hold the same whole
    // number.
    p.SpreadGrade = numedEGrade->IntValue();
}

void TPenManagerForm::rzckColorSelectClick() {
    TPenPainter& p = *painter_;
    p.ColorSelectChecked = rzckColorSelect->isChecked();
    if (p.ColorSelectChecked) {
        p.ColorSelectMode = 2;
        if (rzckColorSpread->isChecked())
            rzckColorSpread->setChecked(false);
    } else {
        p.ColorSelectMode = 0;
        // Stores the colours where sbBeforeClick looks for them: the same file and the same name
        // "Color". The chosen set can thus be brought back after the mode was switched off.
        Selector->SaveToFile(PenIniPath(), QStringLiteral("Color"));
    }
    if (penWindow_)
        penWindow_->PenChange();
}

// An empty result stands for no settings folder; sbBeforeClick and InitColorPen test for it and
// then leave the file alone.
QString TPenManagerForm::PenIniPath() const {
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("Pen.ini"));
}

void TPenManagerForm::sbNewClick(QAbstractButton* sender) {
    if (sender == sbNew) {
        Selector->Initial();
    } else if (sender == sbAll && penWindow_) {
        // The search gets the selector's choice by reference, so nothing has to be copied back
        // afterwards. With a selection the work area is searched, without one the whole design.
        TChoiceColor& choice = Selector->GetChoice();
        if (penWindow_->HasSelection())
            penWindow_->SearchWorkAreaColor(choice);
        else
            penWindow_->SearchWholeColor(choice);
    } else if (sender == sbBlock) {
        sbBlock->setToolTip(PanelText(CommonStrings(), sbBlock->isChecked() ? 13 : 14, "Block Colors"));
    } else if (sender == sbDelete) {
        sbDelete->setToolTip(PanelText(CommonStrings(), sbDelete->isChecked() ? 15 : 16, "Insert Color"));
    }
    Selector->Invalid();
}

void TPenManagerForm::sbBeforeClick() {
    if (!PenIniPath().isEmpty())
        Selector->LoadFromFile(PenIniPath(), QStringLiteral("Color"));
    Selector->Invalid();
}

void TPenManagerForm::InitColorPen() {
    // Puts the painter's colour-select mode back to 0, stores the selector's colours for a later
    // sbBeforeClick, and then lets the window react through PenChange.
    painter_->ColorSelectMode = 0;
    rzckColorSelect->setText(PanelText(texts_, 15, "Color"));
    if (!PenIniPath().isEmpty())
        Selector->SaveToFile(PenIniPath(), QStringLiteral("Color"));
    if (penWindow_)
        penWindow_->PenChange();
}

void TPenManagerForm::AddPenSpreadColorForUndo(std::uint8_t first, std::uint8_t second, int last) {
    TPalette* palette = penWindow_ ? penWindow_->Palette.get() : nullptr;
    if (!palette)
        return;
    // Packs a colour as 0x00BBGGRR with red in the low byte: red 10, green 20 and blue 30 give
    // 0x1E140A.
    const auto ref = [](QColor c) { return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16; };
    painter_->AddPenSpreadColorForUndo(*palette, first, second, last, ref(shFirst->Colour()), ref(shSecond->Colour()));
    // The painter was handed just the palette, so the window has to be told separately to take up
    // the change.
    penWindow_->ApplyPalette();
}

// Passes a picked colour on to whatever is collecting colours. The pen itself takes it first;
// then, with the airbrush, it joins the airbrush colours, and with other pens it can become an end
// of the spread or an entry of the selector. The range test also makes the casts to one byte below
// lossless.
void TPenManagerForm::SelectColor(int index) {
    if (index < 0 || index > 255)
        return;
    SetPenColor(index);
    TPenPainter& p = *painter_;
    if (p.PenKind == pkAirBrush) {
        p.AddAirBrushColor(index);
        AirBrushPreview_Driver();
        ShowColorBar();
    } else if (!p.SpreadBuilt) {
        p.SpreadGrade = std::max(p.SpreadGrade, 2);
        if (const TPalette* palette = DesignPalette())
            p.SpreadGradeMax = std::min(70, 251 - int(palette->GetUseColor()));
        ShowGradeBound();
        // The two ends are filled in turn: with the first end targeted, picking 12 and then 40
        // sets SpreadFirst to 12 and SpreadSecond to 40, and the first end is the target again.
        if (p.SpreadOn) {
            if (p.SpreadShape == 0) {
                p.SpreadFirst = std::uint8_t(index);
                shFirst->SetColour(QColor::fromRgb(ColourOf(index)));
                SetSpreadTarget(1);
            } else {
                p.SpreadSecond = std::uint8_t(index);
                shSecond->SetColour(QColor::fromRgb(ColourOf(index)));
                SetSpreadTarget(0);
            }
        }
    } else if (p.ColorSelectMode == 1) {
        Selector->AddColor(std::uint8_t(index));
    }
}

// --- water panel ---

void TPenManagerForm::BuildWaterPanel() {
    WaterPanel = new QWidget(Panels);
    WaterPanel->setObjectName(QStringLiteral("WaterPanel"));
    auto* grid = new QGridLayout(WaterPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    waterGroup = new QButtonGroup(WaterPanel);
    // The three arrays run in parallel, and the position f is also the button's id and the value
    // stored in WaterFunction. A changed order would change what each button does, above all for
    // 4, which the handlers and SetWaterFunction treat apart.
    const char* names[] = {"sbWSimple", "sbWSpatter", "sbWPure", "sbWDiffuse", "BtnAvg"};
    const int hints[] = {4, 22, 23, 24, 35};
    const char* fallbacks[] = {"Simple", "Spatter", "Pure", "Diffuse", "Average"};
    for (int f = 0; f < 5; ++f) {
        QToolButton* b = Button(WaterPanel, names[f], QString::fromUtf8(fallbacks[f]).left(2), true);
        b->setToolTip(PanelText(texts_, hints[f], fallbacks[f]));
        waterGroup->addButton(b, f);
        grid->addWidget(b, 0, f);
    }
    connect(waterGroup, &QButtonGroup::idClicked, this, [this](int f) { SetWaterFunction(f); });
    lbColor = new QLabel(WaterPanel);
    rznumedColor = NumberBox(WaterPanel, "rznumedColor", 0, 100, 14);
    rzmtbColor = Button(WaterPanel, "rzmtbColor", QString());
    lbEffect = new QLabel(WaterPanel);
    rznumedEffect = NumberBox(WaterPanel, "rznumedEffect", 0, 100, 90);
    rzmtbEffect = Button(WaterPanel, "rzmtbEffect", QString());
    // The track bars pop up under their number boxes, over the rest of the window.
    const auto popUp = [this](const char* name, const char* barName, QSlider*& bar, int value) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QLatin1String(name));
        panel->setFrameStyle(QFrame::Box | QFrame::Raised);
        panel->setAutoFillBackground(true);
        auto* box = new QHBoxLayout(panel);
        box->setContentsMargins(2, 2, 2, 2);
        // bar refers to the form's own pointer, so the helper fills trbColor or trbEffect and
        // returns the panel around it.
        bar = Bar(panel, barName, 0, 100, value);
        bar->setFixedWidth(110);
        bar->installEventFilter(this);
        box->addWidget(bar);
        // Gives the hidden panel its real width now. PopUpSlider uses that width to align the
        // panel before it has ever been shown.
        panel->adjustSize();
        panel->hide();
        return panel;
    };
    rzpnColor = popUp("rzpnColor", "trbColor", trbColor, 14);
    rzpnEffect = popUp("rzpnEffect", "trbEffect", trbEffect, 90);
    for (QToolButton* b : {rzmtbColor, rzmtbEffect}) {
        b->setArrowType(Qt::DownArrow);
        // An arrow takes no focus when it is clicked, so the focus stays with the track bar that
        // PopUpSlider gave it to.
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(rzmtbColor, &QToolButton::clicked, this, [this] { rzmtbColorClick(); });
    connect(rzmtbEffect, &QToolButton::clicked, this, [this] { rzmtbEffectClick(); });
    WaterPanel->installEventFilter(this);
    lbDensity = new QLabel(PanelText(texts_, 12, "Density"), WaterPanel);
    spEditDensity = NumberBox(WaterPanel, "spEditDensity", 1, 5, 3);
    grid->addWidget(lbColor, 1, 0, 1, 2);
    grid->addWidget(rznumedColor, 1, 2);
    grid->addWidget(rzmtbColor, 1, 3);
    grid->addWidget(lbEffect, 2, 0, 1, 2);
    grid->addWidget(rznumedEffect, 2, 2);
    grid->addWidget(rzmtbEffect, 2, 3);
    grid->addWidget(lbDensity, 3, 0, 1, 2);
    grid->addWidget(spEditDensity, 3, 2);
    Couple(rznumedColor, trbColor);
    Couple(rznumedEffect, trbEffect);
    // Keeps the percentage as a fraction for the current function: 14 is stored as 0.14. Function
    // 4 keeps no colour share, so nothing is written for it. The number box needs no handler for
    // the painter, since its changes arrive here through the coupled bar.
    connect(trbColor, &QSlider::valueChanged, this, [this](int v) {
        if (painter_->WaterFunction < 4)
            painter_->WaterColor[painter_->WaterFunction] = v * 0.01;
    });
    // In function 4 this bar stands for the density and not for a percentage, so its value goes to
    // the density box, which writes WaterDensity. The box's handler below sets the bar in turn,
    // and the exchange ends once both hold the same number.
    connect(trbEffect, &QSlider::valueChanged, this, [this](int v) {
        if (painter_->WaterFunction == 4)
            spEditDensity->setValue(v);
        else
            painter_->WaterEffect[painter_->WaterFunction] = v * 0.01;
    });
    connect(spEditDensity, &QSpinBox::valueChanged, this, [this](int v) {
        painter_->WaterDensity = v;
        if (painter_->WaterFunction == 4 && trbEffect->value() != v)
            trbEffect->setValue(v);
    });
    Panels->addWidget(WaterPanel);
}

// A pop-up track bar opens under its number box (the effect's right-aligned
// with it) and closes the other; a second click closes it.
void TPenManagerForm::rzmtbColorClick() { PopUpSlider(rzpnColor, rzpnEffect, rznumedColor, false); }
void TPenManagerForm::rzmtbEffectClick() { PopUpSlider(rzpnEffect, rzpnColor, rznumedEffect, true); }

void TPenManagerForm::PopUpSlider(QFrame* panel, QFrame* other, QWidget* under, bool rightAligned) {
    if (panel->isVisible()) {
        panel->hide();
        return;
    }
    // The panel is a child of the form, so the place is worked out in the form's coordinates, one
    // pixel below the number box. Right-aligned, a panel 120 wide under a box 50 wide starts 70
    // pixels to the left of the box; the next line keeps it from starting left of the form's edge.
    const QPoint corner = under->mapTo(this, QPoint(rightAligned ? under->width() - panel->width() : 0, under->height() + 1));
    panel->move(std::max(corner.x(), 0), corner.y());
    panel->raise();
    panel->show();
    other->hide();
    panel->findChild<QSlider*>()->setFocus();
}

void TPenManagerForm::SetWaterFunction(int f) {
    TPenPainter& p = *painter_;
    // The function has to change before the bars are moved: their handlers store into the entry of
    // the current function, so moving them first would overwrite the values of the function being
    // left.
    p.WaterFunction = std::uint8_t(std::clamp(f, 0, 4));
    if (QAbstractButton* b = waterGroup->button(p.WaterFunction))
        b->setChecked(true);
    trbColor->setEnabled(true);
    // Function 4 leaves the bar at 1 to 5, so the percent range has to be back before a stored
    // effect such as 0.9 can be shown as 90.
    trbEffect->setRange(0, 100);
    for (QWidget* w : {static_cast<QWidget*>(lbColor), static_cast<QWidget*>(rznumedColor), static_cast<QWidget*>(rzmtbColor)})
        w->setVisible(f != 4);
    if (f == 4)
        rzpnColor->hide();
    lbDensity->setVisible(f == 1);
    spEditDensity->setVisible(f == 1);
    static constexpr int kColourLabel[] = {15, 28, 15, 15}, kEffectLabel[] = {25, 29, 25, 26};
    if (f == 4) {
        lbEffect->setText(PanelText(texts_, 12, "Density"));
        // Narrowing the range pulls a value such as 90 down to 5 and raises the bar's handler,
        // which passes the 5 on to the density box. The two lines below then settle both on 3.
        trbEffect->setRange(1, 5);
        spEditDensity->setValue(3);
        trbEffect->setValue(3);
    } else {
        lbColor->setText(PanelText(texts_, kColourLabel[f], "Color"));
        lbEffect->setText(PanelText(texts_, kEffectLabel[f], "Effect"));
        const double colour = p.WaterColor[std::size_t(f)], effect = p.WaterEffect[std::size_t(f)];
        // The small addition guards the cut to a whole number: 100 * 0.29 comes out just under 29
        // and would show as 28. Moving the bar also makes its handler store the rounded value, so
        // a stored 0.145 would turn into 0.14 if it were not put back below.
        trbColor->setValue(int(100 * colour + 1e-9));
        trbEffect->setValue(int(100 * effect + 1e-9));
        p.WaterColor[std::size_t(f)] = colour;  // the bars' rounding does not change the stored values
        p.WaterEffect[std::size_t(f)] = effect;
    }
}

// --- airbrush panel ---

void TPenManagerForm::BuildAirBrushPanel() {
    AirBrushPanel = new QWidget(Panels);
    AirBrushPanel->setObjectName(QStringLiteral("AirBrushPanel"));
    // Rows from the top: the spray size, the three colour modes, the colour bar
    // with the preview beside it, then the four spray settings, each a label,
    // its number box and its track bar: every text whole in the narrow window.
    auto* column = new QVBoxLayout(AirBrushPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* sizeRow = new QHBoxLayout;
    seSpraySize = NumberBox(AirBrushPanel, "seSpraySize", 1, 500, 50);
    sizeRow->addWidget(seSpraySize);
    sizeRow->addWidget(new QLabel(QStringLiteral("px"), AirBrushPanel));
    sizeRow->addStretch(1);
    column->addLayout(sizeRow);
    auto* modes = new QHBoxLayout;
    rbSingle = new QRadioButton(QStringLiteral("Single"), AirBrushPanel);
    rbMulti = new QRadioButton(QStringLiteral("Multi"), AirBrushPanel);
    rbPattern = new QRadioButton(QStringLiteral("Pattern"), AirBrushPanel);
    rbSingle->setToolTip(PanelText(texts_, 9, "Single"));
    rbMulti->setToolTip(PanelText(texts_, 10, "Multi"));
    rbPattern->setToolTip(PanelText(texts_, 11, "Pattern"));
    rbSingle->setObjectName(QStringLiteral("rbSingle"));
    rbMulti->setObjectName(QStringLiteral("rbMulti"));
    rbPattern->setObjectName(QStringLiteral("rbPattern"));
    rbSingle->setChecked(true);
    for (QRadioButton* rb : {rbSingle, rbMulti, rbPattern}) modes->addWidget(rb);
    modes->addStretch(1);
    column->addLayout(modes);
    auto* colours = new QGridLayout;
    Image2 = new TAirColourBar(AirBrushPanel);
    Image2->setObjectName(QStringLiteral("Image2"));
    colours->addWidget(Image2, 0, 0, 1, 2);
    Image3 = new TAirPreview(AirBrushPanel);
    Image3->setObjectName(QStringLiteral("Image3"));
    colours->addWidget(Image3, 0, 2, 2, 1);
    // Lies in the same grid cell as Image3. rbSingleClick shows one and hides the other, so the
    // pattern takes the place of the spray preview.
    Image1 = new TSvStretchImage(AirBrushPanel);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(43, 43);
    Image1->hide();
    colours->addWidget(Image1, 0, 2, 2, 1, Qt::AlignCenter);
    tbColorBar = Bar(AirBrushPanel, "tbColorBar", 0, 100, 1);
    colours->addWidget(tbColorBar, 1, 0);
    edPercent = NumberBox(AirBrushPanel, "edPercent", 0, 100, 100);
    colours->addWidget(edPercent, 1, 1);
    colours->setColumnStretch(3, 1);
    column->addLayout(colours);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    connect(tbColorBar, &QSlider::valueChanged, this, [this] { tbColorBarChange(); });
    // Listens for the end of an entry and not for value changes, because a click on the colour bar
    // also sets this box and must not count as a typed share. PercentTag is the colour that click
    // chose; the test against the list's size covers a list that has become shorter since.
    connect(edPercent, &QSpinBox::editingFinished, this, [this] {
        TPenPainter& p = *painter_;
        if (p.AirBrushMode != 1 || PercentTag >= int(p.AirColors.size()))
            return;
        p.InputPercent(PercentTag, edPercent->value());
        AirBrushPreview_Driver();
        ShowColorBar();
    });
    // Holds the addresses of the form's pointers, so that the loop below can create each pair of
    // controls and store it in the form in one go.
    struct Setting { QSpinBox** box; QSlider** bar; const char* boxName; const char* barName; int lo, hi, value, text; const char* label; };
    const Setting settings[] = {
        {&rzspedSprayDensity, &tbSprayDensity, "rzspedSprayDensity", "tbSprayDensity", 1, 20, 20, 12, "Density"},
        {&rzspedConcentration, &tbConcentration, "rzspedConcentration", "tbConcentration", 0, 9, 3, 36, "Concentration"},
        {&rzspedIrregularity, &tbIrregularity, "rzspedIrregularity", "tbIrregularity", 0, 20, 1, 37, "Irregularity"},
        {&rzspedDropSize, &tbDropSize, "rzspedDropSize", "tbDropSize", 1, 20, 1, 13, "Drop Size"},
    };
    int row = 0;
    for (const Setting& s : settings) {
        grid->addWidget(new QLabel(PanelText(texts_, s.text, s.label), AirBrushPanel), row, 0);
        *s.box = NumberBox(AirBrushPanel, s.boxName, s.lo, s.hi, s.value);
        *s.bar = Bar(AirBrushPanel, s.barName, s.lo, s.hi, s.value);
        grid->addWidget(*s.box, row, 1);
        grid->addWidget(*s.bar, row, 2);
        Couple(*s.box, *s.bar);
        // One handler reads all four boxes, whichever of them changed. That works because the
        // boxes got their values before being connected, so nothing calls it while later rows
        // still have no box. The track bars reach the painter through their boxes.
        connect(*s.box, &QSpinBox::valueChanged, this, [this] {
            TPenPainter& p = *painter_;
            p.SprayDensity = rzspedSprayDensity->value();
            p.Concentration = rzspedConcentration->value();
            p.Irregularity = rzspedIrregularity->value();
            p.DropSize = rzspedDropSize->value();
            AirBrushPreview_Driver();
        });
        ++row;
    }
    connect(seSpraySize, &QSpinBox::valueChanged, this, [this] { seSpraySizeChange(); });
    for (QRadioButton* rb : {rbSingle, rbMulti, rbPattern})
        connect(rb, &QRadioButton::clicked, this, [this] { rbSingleClick(); });
    auto* popup = new QMenu(Image2);
    popup->addAction(PanelText(texts_, 38, "Delete"), this, [this] {
        TPenPainter& p = *painter_;
        // ColorBarLastX is where the right button went down on the bar. The pointer itself has
        // moved on to the menu by now and no longer tells which colour was meant.
        if (ColorBarLastX < 0 || ColorBarLastX > Image2->width() || p.AirColors.empty())
            return;
        const int i = ColorBarIndexAt(ColorBarLastX);
        p.DeleteAirColorPalette(i);
        p.ChangeAirColorPalette(i, true);
        // The boundary is deselected before the thumb moves: with SelectedBound at 0,
        // tbColorBarChange returns at once. With a boundary still selected, the move to 0 would be
        // taken for a drag and change the shares.
        SelectedBound = SelectedBoundRate = 0;
        tbColorBar->setValue(0);
        AirBrushPreview_Driver();
        ShowColorBar();
    });
    const auto deleteAll = [this] {
        painter_->AirColors.clear();
        SelectedBound = SelectedBoundRate = 0;
        tbColorBar->setValue(0);
    };
    popup->addAction(PanelText(texts_, 39, "Delete All"), this, [this, deleteAll] {
        deleteAll();
        AirBrushPreview_Driver();
        ShowColorBar();
    });
    // The colours again in their order, their shares equal and none fixed.
    popup->addAction(PanelText(texts_, 40, "Reset"), this, [this, deleteAll] {
        TPenPainter& p = *painter_;
        // The copy has to be made before deleteAll empties the list it is taken from.
        const std::vector<TAirColor> kept = p.AirColors;
        deleteAll();
        for (const TAirColor& c : kept) p.AddAirBrushColor(c.ColorIndex);
        AirBrushPreview_Driver();
        ShowColorBar();
    });
    Image2->OnPress = [this, popup](QMouseEvent* event) {
        ColorBarLastX = int(event->position().x());
        if (event->button() == Qt::RightButton) {
            popup->popup(event->globalPosition().toPoint());
            return;
        }
        TPenPainter& p = *painter_;
        const int count = int(p.AirColors.size());
        if (p.AirBrushMode != 1 || count == 0)
            return;
        // A left click picks the colour (its percentage shows) and the nearer inner boundary.
        const int i = ColorBarIndexAt(ColorBarLastX);
        PercentTag = i;  // the box stands for this colour until the next click
        edPercent->setValue(p.AirColors[std::size_t(i)].Rate);
        // The outer ends (0 and count) select no boundary: the track bar then moves nothing.
        const int left = ColorBarBounds[std::size_t(i)], right = ColorBarBounds[std::size_t(i) + 1];
        const int bound = ColorBarLastX - left < right - ColorBarLastX ? i : i + 1;
        SelectedBound = bound;
        SelectedBoundRate = 0;
        for (int k = 0; k < bound; ++k) SelectedBoundRate += p.AirColors[std::size_t(k)].Rate;
        // The thumb only follows the selection here; busy_ stops tbColorBarChange from taking the
        // move for a drag.
        busy_ = true;
        tbColorBar->setValue(SelectedBoundRate);
        busy_ = false;
        ShowColorBar();
    };
    // The hint of the bar: the share of the colour under the pointer.
    Image2->setMouseTracking(true);
    Image2->OnMove = [this](QMouseEvent* event) {
        const TPenPainter& p = *painter_;
        if (p.AirColors.empty())
            return;
        const int i = ColorBarIndexAt(int(event->position().x()));
        Image2->setToolTip(QStringLiteral("%1%").arg(p.AirColors[std::size_t(i)].Rate));
    };
    Panels->addWidget(AirBrushPanel);
}

void TPenManagerForm::rbSingleClick() {
    TPenPainter& p = *painter_;
    // The mode is read from the buttons, 0 for single, 1 for multi and 2 for pattern, so
    // WorkAreaChange can set a button from code and then call this method to bring the painter and
    // the controls into line.
    p.AirBrushMode = rbSingle->isChecked() ? 0 : rbMulti->isChecked() ? 1 : 2;
    Image3->setVisible(p.AirBrushMode != 2);
    Image1->setVisible(p.AirBrushMode == 2);
    tbColorBar->setEnabled(p.AirBrushMode == 1);
    if (p.AirBrushMode == 2 && penWindow_ && penWindow_->HasSelection()) {
        const auto& area = penWindow_->WorkArea->Bounds;
        const TTileRect bounds{area.left, area.top, area.right, area.bottom};
        // An empty area is passed over without an error. Otherwise the picture is shown first and
        // the painter captures the pattern after it; if either step fails, the error is logged and
        // shown, and the preview and the colour bar stay as they were.
        if (bounds.Width() > 0 && bounds.Height() > 0 && (!ShowPatternImage(bounds) || !p.CapturePattern(bounds))) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            ShowErrorMessage(ERR_MEMORY);
            return;
        }
    }
    AirBrushPreview_Driver();
    ShowColorBar();
}

bool TPenManagerForm::ShowPatternImage(const TTileRect& bounds) {
    TUnionBitmap* bitmap = penWindow_ ? penWindow_->Bitmap() : nullptr;
    if (!bitmap)
        return false;
    // Cuts the area to the bitmap, so that the copy below reads inside it: left -5 and right 20
    // become 0 and 20. An area wholly outside leaves no width or height, and the method returns
    // false.
    const TTileRect b{std::max(bounds.left, 0), std::max(bounds.top, 0), std::min(bounds.right, bitmap->Width),
                      std::min(bounds.bottom, bitmap->Height)};
    if (b.Width() <= 0 || b.Height() <= 0)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto picture = std::make_unique<TSelvanBitmap>();
    bool made = false;
    if (bitmap->BitsPerPixel == 8) {
        // The pixels of an 8-bit design are indices, so the picture needs the design's colour
        // table to look the same; other depths are copied into 24 bits and need none. The table
        // starts zeroed, so without a palette its entries are black.
        std::array<platform::RGBQUAD, 256> colours{};
        if (const TPalette* palette = DesignPalette())
            palette->GetRGBQuads(colours.data(), 256);
        made = picture->Create(b.Width(), b.Height(), 8, colours.data());
    } else {
        made = picture->Create(b.Width(), b.Height(), 24, nullptr);
    }
    made = made && bitmap->PutSelvanBitmap(*picture, 0, 0, b.Width(), b.Height(), b.left, b.top, platform::SRCCOPY);
    QApplication::restoreOverrideCursor();
    if (!made)
        return false;
    // Image1 is given the new picture before pattern_ takes it over, because that assignment lets
    // go of the previous one. The reverse order would drop the old picture while Image1 had not
    // yet been given another.
    Image1->SetBitmap(picture.get());
    pattern_ = std::move(picture);
    return true;
}

int TPenManagerForm::ColorBarIndexAt(int x) const {
    const int count = int(painter_->AirColors.size());
    // Steps right for as long as x has reached the next colour's left edge. A colour without width
    // is passed over: with bounds 0, 60, 60 and 200, x = 60 gives colour 2. Past the last edge the
    // last colour is returned. An empty list gives 0, which is no valid index, so callers test for
    // that first.
    int i = 0;
    while (i + 1 < count && x >= ColorBarBounds[std::size_t(i) + 1]) ++i;
    return i;
}

// Moving the selected boundary: the colour on the side it moves into gives up
// the difference (down to 0, where the thumb stops); the other stays free.
void TPenManagerForm::tbColorBarChange() {
    TPenPainter& p = *painter_;
    const int count = int(p.AirColors.size());
    // An outer end has a colour on one side only, so there is nothing to trade and the thumb's
    // move is ignored.
    if (busy_ || SelectedBound < 1 || SelectedBound >= count)
        return;
    const int position = tbColorBar->value(), q = SelectedBoundRate;
    if (position == q)
        return;
    const bool left = position < q;
    // With rates 30, 40 and 30 and boundary 1 at 30, moving the thumb to 20 makes colour 0 the
    // giver: its rate drops to 20, and colour 1 is the one left unfixed when ChangeAirColorPalette
    // is called. Moving it to 45 instead makes colour 1 the giver and leaves colour 0 unfixed.
    const std::size_t giver = std::size_t(left ? SelectedBound - 1 : SelectedBound);
    for (TAirColor& c : p.AirColors) c.Fixed = true;
    p.AirColors[left ? giver + 1 : giver - 1].Fixed = false;
    p.AirColors[giver].Rate -= std::abs(position - q);
    if (p.AirColors[giver].Rate <= 0) {
        busy_ = true;
        // The rate is 0 or below here and tells how far the thumb went too far. With rates 30, 40
        // and 30, dragging boundary 1 from 30 to 75 leaves colour 1 at -5, so the thumb goes back
        // to 70, where that colour has just run out.
        tbColorBar->setValue(left ? position - p.AirColors[giver].Rate : position + p.AirColors[giver].Rate);
        busy_ = false;
        p.AirColors[giver].Rate = 0;
    }
    p.ChangeAirColorPalette(int(giver), false);
    // The next move is measured from this position. Without the update the same difference would
    // be taken from the giver again.
    SelectedBoundRate = tbColorBar->value();
    AirBrushPreview_Driver();
    ShowColorBar();
}

void TPenManagerForm::WorkAreaChange() {
    if (painter_->PenKind != pkAirBrush)
        return;
    const bool selection = penWindow_ && penWindow_->HasSelection();
    rbPattern->setEnabled(selection);
    if (!selection && rbPattern->isChecked())
        rbSingle->setChecked(true);
    // setChecked raises toggled but not clicked, which is the signal the buttons are connected by,
    // so the new mode has to be taken over by this call. It also runs when pattern stays chosen,
    // and so captures the pattern anew from the changed selection.
    rbSingleClick();
}

void TPenManagerForm::AirBrushPreview_Driver() {
    TPenPainter& p = *painter_;
    QImage& picture = Image3->Picture;
    picture.fill(Qt::white);
    QPainter painter(&picture);
    const int cx = picture.width() / 2, cy = picture.height() / 2;
    // 150 / 3.4 is 44.1, so R is 45: the radius around the centre that the middle of a drop has to
    // stay inside.
    const int R = int(150 / 3.4) + 1;
    const auto spray = [&](double density, int index) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(ColourOf(index)));
        const int drop = std::max(p.DropSize, 1);
        // The number of drops falls with the square of their size, much as the area of a drop
        // grows: density 20 gives 671 drops at size 1 and 27 at size 5. A colour with a share of 0
        // gives a limit of 0 and no drops.
        const double limit = std::sqrt(density) * 150 / (drop * drop);
        for (int n = 0; n < limit; ++n) {
            int dx = 0, dy = 0;
            do {
                // A higher concentration draws the drops towards the middle: 0 divides the spread
                // by 1, 3 by 2.2 and 9 by 4.6. A place at R or beyond is drawn again and not moved
                // to the rim, so no ring of drops builds up there.
                dx = int(p.NormalRandom() * R / (p.Concentration * 0.4 + 1));
                dy = int(p.NormalRandom() * R / (p.Concentration * 0.4 + 1));
            } while (std::abs(dx) >= R || std::abs(dy) >= R || std::sqrt(double(dx * dx + dy * dy)) >= R);
            const int r = p.Random.Random(2), k = p.Random.Random(p.Irregularity + 1);
            // The irregularity may take away more than the drop has: a drop of 1 less 3 would be
            // -2, and is held at 1.
            const int size = std::max(r == 0 ? drop + k : drop - k, 1);
            if (size <= 2)
                painter.fillRect(DropBox(size, cx + dx, cy + dy), painter.brush());  // too small to round
            else
                painter.drawEllipse(DropBox(size, cx + dx, cy + dy));
        }
    };
    if (p.AirBrushMode == 0) {
        spray(p.SprayDensity, p.AirColorSingle.ColorIndex);
    } else if (!p.AirColors.empty()) {
        // Spraying the colours in five rounds mixes them; in a single round the last colour would
        // lie on top of the others. The share scales the density, so 20 at 50 percent counts as 10
        // and gives 475 drops per round at size 1.
        for (int round = 0; round < 5; ++round)
            for (const TAirColor& c : p.AirColors) spray(p.SprayDensity * c.Rate * 0.01, c.ColorIndex);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    Image3->update();
}

void TPenManagerForm::ShowColorBar() {
    TPenPainter& p = *painter_;
    QImage& picture = Image2->Picture;
    const int W = picture.width(), H = picture.height();
    picture.fill(Qt::white);
    QPainter painter(&picture);
    int x = 0;
    if (p.AirBrushMode == 1) {
        // These bounds are what ColorBarIndexAt and the click on the bar go by, so the bar has to
        // be drawn again after each change to the colours or their rates. Clearing them first
        // removes the edges of colours that are gone.
        ColorBarBounds.fill(0);
        int left = 0;
        for (std::size_t i = 0; i < p.AirColors.size(); ++i) {
            // Widths are cut to whole pixels: on a bar 130 wide, three rates of 33 give 42 columns
            // each and edges at 42, 84 and 126. The 4 columns left over get the button colour
            // below. The limit W keeps rates that add up to more than 100 from running past the
            // bar.
            const int right = std::min(int(W * p.AirColors[i].Rate * 0.01) + left, W);
            ColorBarBounds[i + 1] = right;
            painter.fillRect(QRect(left, 0, right - left, H), QColor::fromRgb(ColourOf(p.AirColors[i].ColorIndex)));
            left = right;
        }
        painter.fillRect(QRect(left, 0, W - left, H), palette().button());
        x = left;
        ShowSelectedBar(painter);
    } else if (p.AirBrushMode == 0) {
        painter.fillRect(QRect(0, 0, W, H), QColor::fromRgb(ColourOf(p.AirColorSingle.ColorIndex)));
        x = W;
    }
    painter.setPen(Qt::black);
    // x is still 0 in pattern mode, or when no colour took up any width, and the frame then goes
    // round the whole bar; otherwise it ends with the last colour. The 1 is taken off because
    // drawRect's outline reaches one pixel past the given width and height.
    painter.drawRect(0, 0, (x == 0 ? W : x) - 1, H - 1);
    Image2->update();
}

// The selected boundary: the columns either side of it in the inverse of the
// colour on that side; the boundary's own column stays as it is.
void TPenManagerForm::ShowSelectedBar(QPainter& painter) {
    const TPenPainter& p = *painter_;
    const int count = int(p.AirColors.size());
    // The same limits as in tbColorBarChange: an inner boundary has a colour on either side, so
    // both look-ups below stay inside the list.
    if (p.AirBrushMode != 1 || SelectedBound < 1 || SelectedBound >= count)
        return;
    const int b = ColorBarBounds[std::size_t(SelectedBound)];
    const auto column = [&](int x, const TAirColor& colour) {
        const QRgb c = ColourOf(colour.ColorIndex);
        painter.fillRect(QRect(x, 0, 1, 40), QColor(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)));
    };
    column(b - 1, p.AirColors[std::size_t(SelectedBound) - 1]);
    column(b + 1, p.AirColors[std::size_t(SelectedBound)]);
}

// --- mask panel ---

void TPenManagerForm::BuildMaskPanel() {
    MaskPanel = new QWidget(Panels);
    MaskPanel->setObjectName(QStringLiteral("MaskPanel"));
    auto* grid = new QGridLayout(MaskPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    rzrbDraw = new QRadioButton(PanelText(texts_, 45, "Draw"), MaskPanel);
    rzrbFill = new QRadioButton(PanelText(texts_, 32, "Fill"), MaskPanel);
    rzrbDraw->setObjectName(QStringLiteral("rzrbDraw"));
    rzrbFill->setObjectName(QStringLiteral("rzrbFill"));
    rzrbDraw->setChecked(true);
    rzckDelete = new QCheckBox(PanelText(texts_, 31, "Delete"), MaskPanel);
    rzckDelete->setObjectName(QStringLiteral("rzckDelete"));
    rzbitbtnReverse = Button(MaskPanel, "rzbitbtnReverse", PanelText(texts_, 34, "Reverse"));
    rzbitbtnDelAll = Button(MaskPanel, "rzbitbtnDelAll", PanelText(texts_, 30, "Delete All"));
    // Each row lays its controls side by side at their own widths.
    auto* choices = new QHBoxLayout;
    auto* commands = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(rzrbDraw), static_cast<QWidget*>(rzrbFill), static_cast<QWidget*>(rzckDelete)})
        choices->addWidget(w);
    commands->addWidget(rzbitbtnReverse);
    commands->addWidget(rzbitbtnDelAll);
    choices->addStretch(1);
    commands->addStretch(1);
    grid->addLayout(choices, 0, 0);
    grid->addLayout(commands, 1, 0);
    // Copies both settings whichever control changed, then lets the window react. rzrbDraw needs
    // no connection: the two radio buttons exclude each other, so rzrbFill toggles on each change
    // between them.
    const auto options = [this] {
        painter_->DeleteChecked = rzckDelete->isChecked();
        painter_->MaskFill = rzrbFill->isChecked();
        if (penWindow_)
            penWindow_->PenChange();
    };
    connect(rzckDelete, &QCheckBox::toggled, this, options);
    connect(rzrbFill, &QRadioButton::toggled, this, options);
    connect(rzbitbtnReverse, &QToolButton::clicked, this, [this] { rzbitbtnReverseClick(); });
    connect(rzbitbtnDelAll, &QToolButton::clicked, this, [this] { rzbitbtnDelAllClick(); });
    Panels->addWidget(MaskPanel);
}

void TPenManagerForm::rzbitbtnReverseClick() {
    TMainImageForm* window = penWindow_;
    TUnionBitmap* mask = window && window->iMainImage ? window->iMainImage->Mask.get() : nullptr;
    if (!mask)
        return;
    // Saved before a pixel changes, so that the undo step holds the old marks.
    window->UndoSave(4);
    if (!mask->BeginScanLine()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    // In an 8-bit mask the flip swaps 0 and 15, the two values FillMask writes. In a 1-bit mask
    // pixel 10 is bit 0x20 of byte 1. Going pixel by pixel leaves the spare bits after the last
    // column as they are when the width is no multiple of 8.
    const bool indexed = mask->BitsPerPixel == 8;
    for (int y = 0; y < mask->Height; ++y) {
        std::uint8_t* row = mask->GetScanLineSpan(y, 0, mask->Width);
        if (indexed)
            for (int x = 0; x < mask->Width; ++x) row[x] ^= 0x0F;
        else
            for (int x = 0; x < mask->Width; ++x) row[x >> 3] ^= std::uint8_t(0x80 >> (x & 7));
        mask->SetScanLineSpan(y, 0, mask->Width);
    }
    mask->EndScanLine();
    window->iMainImage->Repaint();
}

void TPenManagerForm::rzbitbtnDelAllClick() {
    TMainImageForm* window = penWindow_;
    TUnionBitmap* mask = window && window->iMainImage ? window->iMainImage->Mask.get() : nullptr;
    if (!mask)
        return;
    window->UndoSave(4);
    if (mask->BeginScanLine()) {
        // 0 means unmarked at both depths, so the fill needs no separate case for 8-bit and 1-bit
        // masks.
        for (int y = 0; y < mask->Height; ++y) mask->FillSpan(y, 0, mask->Width, 0);
        mask->EndScanLine();
    }
    TMainImageForm::RefreshImage();
}
