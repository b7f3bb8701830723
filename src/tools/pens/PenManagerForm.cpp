// The pen manager window: its layout, the pen kinds and what choosing one
// sets up, the pen size, shape and pressure, and the free pen's stroke
// handed on to the painting engine.
#include "tools/pens/PenManagerForm.h"
#include "foundation/KeyFocus.h"

#include "colour/ColorSelector.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "controls/SvStretchImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/Tablet.h"
#include "image/UnionBitmap.h"
#include "platform/Registry.h"
#include "tools/pens/KasuriForm.h"
#include "tools/pens/PenAndNaviTabForm.h"
#include "tools/pens/PenManagerWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

// Shows the free pen's controls and turns a choice of pen kind, size, shape or colour into
// settings on the painter, which does the drawing. Clicks on the pen buttons set the painter's
// PenKind, and InitType then fits the controls, the option page and the design window to it. Mouse
// presses, moves and releases from the design window go to the painter and, for the kasuri kind,
// to the kasuri page as well. ShowPanels and FitHeight keep expanded_, the arrow and the window
// height in step. PenKind has to be set before InitType runs, because everything there is chosen
// from it.
TPenManagerForm* PenManagerForm = nullptr;

namespace {

constexpr int kPenLeftButton = 0;  // the button numbers the design window passes

// Auto-exclusive buttons under one parent form a group, so checking one unchecks its siblings.
// InitType relies on this when it marks the current pen. Checking a button from code emits no
// clicked signal, so that does not start a pen choice over again.
QToolButton* PenButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    return button;
}

QString Text(const TStringTable& table, int index, const char* fallback) {
    return FormText(table, index, QString::fromUtf8(fallback));
}

} // namespace

TPenManagerForm::TPenManagerForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("PenManagerForm"));
    setProperty(kClosesOnEscapeProperty, true);
    LoadProgramTexts(texts_, QStringLiteral("PenManager"));
    // The painter is given host_ and tablet_, which it uses for as long as it lives. Both are
    // declared before painter_ in the class and so are destroyed after it; keep that order of
    // declaration.
    painter_ = std::make_unique<TPenPainter>(host_, &tablet_);
    painter_->Seed(std::uint32_t(QDateTime::currentMSecsSinceEpoch()));
    OpenMovie = [](const QString& movie) { return QDesktopServices::openUrl(QUrl::fromLocalFile(movie)); };
    // A selector entry of 255 holds no colour, so an index counts as held only below that. Both
    // callbacks look up Selector when they are called, since the control does not exist yet at
    // this point.
    host_.OnSelectorHolds = [this](int index) { return Selector->GetNumber(std::uint8_t(index)) < 255; };
    host_.OnSelectorPick = [this](int index, bool remove) {
        remove ? Selector->DeleteColor(std::uint8_t(index)) : Selector->AddColor(std::uint8_t(index));
        Selector->Invalid();
    };
    selectorPalette_ = std::make_unique<TPalette>();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // The main panel goes first because it adds itself to the window's layout and has to stand
    // above Panels. SetTexts comes after all the Build calls, since it writes to controls and menu
    // items they make.
    BuildMainPanel();
    Panels = new QStackedWidget(this);
    Panels->setObjectName(QStringLiteral("Panels"));
    BuildEtcPanel();
    BuildWaterPanel();
    BuildAirBrushPanel();
    BuildMaskPanel();
    layout->addWidget(Panels);
    Panels->hide();
    layout->addStretch(1);
    SetTexts();
    // A click into a number box selects its whole text, ready to be typed over
    // (the grade box only while the spread is not built: its own filter).
    for (QSpinBox* box : findChildren<QSpinBox*>()) SelectAllOnClick(box);
    SelectAllOnClick(numedEScale);

    // Without a tablet the pressure switch has nothing to follow.
    rzcbPressure->setEnabled(Tablet != nullptr);
    // The size box and the slider got their 12 before their signals were connected, so no handler
    // has passed it to the pen. It is set here by hand, and the two places must agree.
    PenObject().SetWidth(12);
    PenObject().Pressure = false;
    sbNormal->setChecked(true);
    SetWaterFunction(0);
    // The narrow tool-window width, or wider where a panel's texts need it
    // (the panels are hidden now, so they are asked one by one).
    int width = std::max(210, layout->minimumSize().width());
    // The 4 added stands for the layout's margins of 2 on the left and on the right. A panel
    // asking for 230 gives a window 234 wide, while one asking for 180 leaves the width at 210 or
    // more.
    for (int i = 0; i < Panels->count(); ++i)
        width = std::max(width, Panels->widget(i)->minimumSizeHint().width() + 4);
    setFixedWidth(width);
    adjustSize();
}

TPenManagerForm::~TPenManagerForm() {
    // The program is closing: its palette is not told.
    OnToolButtonEnabled = nullptr;
    // This runs in the destructor's body, while the child controls still exist: FreeKasuri takes
    // the page out of Panels and sets rzcbPressure.
    FreeKasuri();
    if (Image1)
        Image1->SetBitmap(nullptr);  // pattern_ goes before the child controls
    // Each global pointer is cleared only if it names this window, so destroying one pen manager
    // does not unregister another that has taken its place.
    if (PenManager() == this)
        PenManager() = nullptr;
    if (PenManagerForm == this)
        PenManagerForm = nullptr;
}

void TPenManagerForm::BuildMainPanel() {
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("MainPanel"));
    auto* grid = new QGridLayout(main);
    grid->setContentsMargins(0, 0, 0, 0);
    PenWidthPanel = new TPenShapePreview(main);
    PenWidthPanel->OnClick = [this] { PenShapeToggle(); };
    grid->addWidget(PenWidthPanel, 0, 0, 3, 1);
    // The label has a row of its own: beside the size box it was cut short
    // in the window's narrow width.
    auto* lbDiameter = new QLabel(main);
    lbDiameter->setObjectName(QStringLiteral("lbDiameter"));
    grid->addWidget(lbDiameter, 0, 1);
    auto* sizeRow = new QHBoxLayout;
    tbDiameter = new QSlider(Qt::Horizontal, main);
    tbDiameter->setObjectName(QStringLiteral("tbDiameter"));
    tbDiameter->setRange(1, 50);
    tbDiameter->setValue(12);
    sizeRow->addWidget(tbDiameter, 1);
    rzsePenSize = new QSpinBox(main);
    rzsePenSize->setObjectName(QStringLiteral("rzsePenSize"));
    rzsePenSize->setRange(1, 50);
    rzsePenSize->setValue(12);
    sizeRow->addWidget(rzsePenSize);
    sizeRow->addWidget(new QLabel(QStringLiteral("px"), main));
    grid->addLayout(sizeRow, 1, 1);
    rzcbPressure = new QCheckBox(main);
    rzcbPressure->setObjectName(QStringLiteral("rzcbPressure"));
    grid->addWidget(rzcbPressure, 2, 1);

    auto* buttons = new QHBoxLayout;
    sbNormal = PenButton(main, "sbNormal", QStringLiteral("N"));
    sbAirBrush = PenButton(main, "sbAirBrush", QStringLiteral("A"));
    sbCrayon = PenButton(main, "sbCrayon", QStringLiteral("C"));
    sbWater = PenButton(main, "sbWater", QStringLiteral("W"));
    sbScratch = PenButton(main, "sbScratch", QStringLiteral("S"));
    sbMask = PenButton(main, "sbMask", QStringLiteral("M"));
    // The order of the two items matters: specialItem_ is an index into the menu's actions, and
    // SetTexts names them by position, 0 for scratch and 1 for kasuri. An item put in between
    // would shift both uses.
    PopupPen = new QMenu(sbScratch);
    QAction* subScratchItem = PopupPen->addAction(QString());
    subScratchItem->setObjectName(QStringLiteral("subScratchItem"));
    // The item is remembered first, so that a later click on the button itself triggers the same
    // one. OnPenKindChange is called after InitType, so its receiver finds the controls already
    // set for the new kind.
    connect(subScratchItem, &QAction::triggered, this, [this] {
        specialItem_ = 0;
        painter_->PenKind = pkSubScratch;
        SetSpecialPenGlyph(0);
        sbScratch->setChecked(true);
        InitType();
        if (OnPenKindChange)
            OnPenKindChange();
    });
    QAction* subKasuriItem = PopupPen->addAction(QString());
    subKasuriItem->setObjectName(QStringLiteral("subKasuriItem"));
    connect(subKasuriItem, &QAction::triggered, this, [this] {
        specialItem_ = 1;
        painter_->PenKind = pkKasuri;
        SetSpecialPenGlyph(1);
        sbScratch->setChecked(true);
        InitType();
        if (OnPenKindChange)
            OnPenKindChange();
    });
    sbScratch->setMenu(PopupPen);
    sbScratch->setPopupMode(QToolButton::MenuButtonPopup);
    for (QToolButton* b : {sbNormal, sbAirBrush, sbCrayon, sbWater, sbScratch, sbMask}) {
        buttons->addWidget(b);
        // The special-pen button itself repeats the item last chosen from its pop-up.
        if (b == sbScratch)
            connect(b, &QToolButton::clicked, this, [this] { PopupPen->actions().at(specialItem_)->trigger(); });
        else
            connect(b, &QToolButton::clicked, this, [this, b] { PenSelectClick(b); });
        b->installEventFilter(this);  // Shift + right click: the help movie
    }
    grid->addLayout(buttons, 3, 0, 1, 2);
    sbBtnUp = new QToolButton(main);
    sbBtnUp->setObjectName(QStringLiteral("sbBtnUp"));
    sbBtnUp->setArrowType(Qt::DownArrow);
    sbBtnUp->setFixedHeight(10);
    sbBtnUp->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(sbBtnUp, 4, 0, 1, 2);
    // The cast holds because the constructor gives the window a QVBoxLayout before it calls this
    // method.
    static_cast<QVBoxLayout*>(layout())->addWidget(main);

    connect(rzsePenSize, &QSpinBox::valueChanged, this, [this] { rzsePenSizeChange(); });
    // The slider and the box write to each other, and each writes only when the values differ,
    // which ends the exchange. Dragging the slider from 12 to 20 sets the box to 20; its handler
    // sets the pen's width, finds the slider at 20 already and stops.
    connect(tbDiameter, &QSlider::valueChanged, this, [this](int position) {
        if (position != rzsePenSize->value())
            rzsePenSize->setValue(position);
    });
    connect(rzcbPressure, &QCheckBox::toggled, this, [this](bool on) { PenObject().Pressure = on; });
    connect(sbBtnUp, &QToolButton::clicked, this, [this] {
        if (expanded_)
            ClosePanels();
        else
            ShowPanels(false);
    });
}

// Only a plain Esc with the panels open is used up here. Esc with a modifier, or with the panels
// closed, goes on to the base class like other keys. The kasuri page is left through its own
// Cancel instead of ClosePanels.
void TPenManagerForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier || !expanded_) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (kasuri_ && Panels->currentWidget() == kasuri_)
        kasuri_->Cancel();
    else
        ClosePanels();
    event->accept();
}

void TPenManagerForm::ClosePanels() {
    if (!expanded_)
        return;
    // Closing the panels leaves the kasuri pen for the scratch pen.
    if (painter_->PenKind == pkKasuri || painter_->PenKind == pkSubScratch) {
        // The kind is changed before the page is freed, so nothing that runs meanwhile still takes
        // kasuri for the current pen. For the sub-scratch kind there is normally no page, and
        // FreeKasuri returns at once.
        painter_->PenKind = pkScratch;
        FreeKasuri();
    }
    ShowPanels(true);
}

// The special-pen button shows which of its pens its click repeats.
void TPenManagerForm::SetSpecialPenGlyph(int n) { sbScratch->setText(n == 0 ? QStringLiteral("S") : QStringLiteral("K")); }

void TPenManagerForm::SetTexts() {
    const TStringTable& common = CommonStrings();
    setWindowTitle(Text(texts_, 0, "Pen Manager"));
    // The label has no member of its own and is found by its object name. The result is used
    // without a test, so the name has to match the one given in BuildMainPanel.
    findChild<QLabel*>(QStringLiteral("lbDiameter"))->setText(Text(texts_, 44, "Master Diameter"));
    sbNormal->setToolTip(Text(common, 43, "Normal"));
    sbAirBrush->setToolTip(Text(texts_, 2, "Airbrush"));
    sbCrayon->setToolTip(Text(texts_, 3, "Crayon"));
    sbWater->setToolTip(Text(texts_, 4, "Water"));
    sbScratch->setToolTip(Text(texts_, 5, "Scratch"));
    sbMask->setToolTip(Text(texts_, 6, "Mask"));
    rzcbPressure->setToolTip(Text(texts_, 7, "Pressure"));
    rzcbPressure->setText(Text(texts_, 7, "Pressure"));
    PopupPen->actions().at(0)->setText(Text(texts_, 43, "Scratch"));
    PopupPen->actions().at(1)->setText(Text(texts_, 42, "Kasuri"));
    PenWidthPanel->setToolTip(Text(texts_, 1, "Pen") + QStringLiteral(" : ") + Text(common, 62, "Round"));
}

// --- services of the design windows ---

void TPenManagerForm::AbandonStroke() {
    painter_->ReleaseRows();
    painter_->Drawing = false;
}

// The old stroke is dropped before the host gets another window, so the painter does not carry it
// over into the new design. The panels are closed before the spread is reset, because closing them
// runs the spread box's handler. A null window is accepted: the palette steps are left out and
// colours come from the last copy in colors_.
void TPenManagerForm::InitPenForm(TMainImageForm* window) {
    LOG_SCOPE("");
    AbandonStroke();
    penWindow_ = window;
    host_.SetWindow(window);
    if (window && window->Palette)
        SetColorsFromPalette(*window->Palette);
    painter_->PenKind = pkNormal;
    sbNormal->setChecked(true);
    InitType();
    ShowPanels(true);
    if (window && window->Palette) {
        painter_->ResetSpread(*window->Palette);
        Selector->Initial();
        shFirst->SetColour(QColor::fromRgb(ColourOf(0)));
        shSecond->SetColour(QColor::fromRgb(ColourOf(0)));
        SetSpreadTarget(0);
        ShowGradeBound();
    }
    if (painter_->ColorSelectMode != 0)
        InitColorPen();
}

void TPenManagerForm::SpecialMouseDown(int button, unsigned shift, int x, int y) {
    if (!isVisible() && !(PenAndNaviTabForm && PenAndNaviTabForm->isVisible())) {
        platform::MessageDlg(FormText(MessageTable(), 95, QStringLiteral("Please open the pen manager first.")),
                             platform::mtInformation, platform::mbOKOnly);
        return;
    }
    // This has to come before SetWindow, since the host still answers with the bitmap of the
    // previous stroke. When the active design now has a different one, the rows held for the old
    // bitmap are let go before painting begins.
    if (host_.CurrentBitmap() != (MainImageForm ? MainImageForm->Bitmap() : nullptr))
        painter_->ReleaseRows();
    host_.SetWindow(MainImageForm);
    painter_->SpecialMouseDown(button, (shift & ssShift) != 0, x, y);
    // The kasuri pen takes the left button's strokes (the colour pick stays the painter's).
    if (kasuri_ && painter_->PenKind == pkKasuri && button == kPenLeftButton && !(shift & ssShift) &&
        painter_->ColorSelectMode != 1)
        kasuri_->MouseDown(x, y);
}

void TPenManagerForm::SpecialMouseMove(unsigned, int x, int y) {
    if (kasuri_ && painter_->PenKind == pkKasuri)
        kasuri_->MouseMove(x, y);
    painter_->SpecialMouseMove(x, y);
}

void TPenManagerForm::SpecialMouseUp(int, unsigned, int x, int y) {
    if (kasuri_ && painter_->PenKind == pkKasuri)
        kasuri_->MouseUp(x, y);
    painter_->SpecialMouseUp(x, y);
}

// The key comes by reference: it is returned as 0 when the kasuri page has used it, and unchanged
// otherwise.
void TPenManagerForm::ImageKeyDown(int& key, unsigned) {
    if (kasuri_ && painter_->PenKind == pkKasuri && kasuri_->iMainImageKeyDown(key))
        key = 0;
}

// The width reported is at least 1, even when the pen's current width is 0.
int TPenManagerForm::PenWidth() const { return std::max(painter_->PenObject.GetCurrentWidth(), 1); }

// When it returns false, first and second are left untouched, so a caller must check the result
// before reading them.
bool TPenManagerForm::GetPenSpread(std::uint8_t& first, std::uint8_t& second) const {
    if (!painter_->ColorOptionOn)
        return false;
    first = painter_->SpreadFirst;
    second = painter_->SpreadSecond;
    return true;
}

bool TPenManagerForm::DeleteChecked() const { return rzckDelete->isChecked(); }

std::uint8_t TPenManagerForm::SelectorNumber(int index) const {
    // An index out of range gives 0xFF, the same value as an entry without a colour. Without the
    // test the cast would wrap, and 256 would read entry 0.
    return index < 0 || index > 255 ? 0xFF : Selector->GetNumber(std::uint8_t(index));
}

void TPenManagerForm::EnableColourControls(bool enabled) {
    rzckColorSpread->setEnabled(enabled);
    rzckColorSelect->setEnabled(enabled);
}

void TPenManagerForm::EnableWaterPen(bool enabled) { sbWater->setEnabled(enabled); }

// Neither InitType nor OnPenKindChange runs here, so the option page, the mask display and the
// size controls stay as they are.
void TPenManagerForm::ChooseNormalPen() {
    painter_->PenKind = pkNormal;
    sbNormal->setChecked(true);
}

// penWindow_ is a QPointer and turns null when the design window is destroyed. The palette belongs
// to that window, so the pointer returned is for immediate use and must not be kept.
const TPalette* TPenManagerForm::DesignPalette() const { return penWindow_ ? penWindow_->Palette.get() : nullptr; }

// The index is cut to 0..255, so 256 reads entry 0. Palette colours hold red in the lowest byte
// and QRgb holds blue there, so the bytes are swapped: 0x00FF8000 has red 0x00, green 0x80 and
// blue 0xFF, and becomes 0xFF0080FF.
std::uint32_t TPenManagerForm::ColourOf(int index) const {
    const TPalette* palette = DesignPalette();
    const std::uint32_t ref = palette ? palette->GetColor(index & 0xFF) : colors_[std::size_t(index & 0xFF)];
    return qRgb(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

// An index outside 0..255 is ignored and the previous colour stays. The size and shape handlers
// also call this with the index unchanged, just to redraw the preview from the pen's new width and
// shape.
void TPenManagerForm::SetPenColor(int index) {
    if (index < 0 || index > 255)
        return;
    penIndex_ = index;
    PenWidthPanel->SetPen(PenObject().Width, PenObject().Shape != 0, QColor::fromRgb(ColourOf(index)),
                          QColor::fromRgb(ColourOf(1)));
    if (kasuri_) {
        kasuri_->SetPenColor();
        if (penWindow_ && penWindow_->iMainImage)
            penWindow_->iMainImage->Repaint();
    }
}

// The palette is copied twice. colors_ serves ColourOf when there is no design palette, and
// selectorPalette_ gives the selector a palette this window owns, so the pointer it was handed
// does not depend on the caller's object.
void TPenManagerForm::SetColorsFromPalette(const TPalette& palette) {
    for (int i = 0; i < 256; ++i)
        colors_[std::size_t(i)] = palette.GetColor(i);
    *selectorPalette_ = palette;
    Selector->SetPalette(selectorPalette_.get());
    // The preview shows the palette window's pen colour.
    if (PaletteForm())
        penIndex_ = host_.ForegroundIndex();
    Selector->Invalid();
    shFirst->SetColour(QColor::fromRgb(ColourOf(painter_->SpreadFirst)));
    shSecond->SetColour(QColor::fromRgb(ColourOf(painter_->SpreadSecond)));
    SetPenColor(penIndex_);
}

// --- sizes, shape, kinds ---

int TPenManagerForm::GetPenSize() const {
    return painter_->PenKind == pkAirBrush ? seSpraySize->value() : rzsePenSize->value();
}

void TPenManagerForm::SetPenSize(int size) {
    (painter_->PenKind == pkAirBrush ? seSpraySize : rzsePenSize)->setValue(size);
}

// InitType also calls this for each kind but the airbrush, to put the box's size back on the pen
// after the airbrush has set its own width. OnPenSizeChange is therefore called on a change of
// kind too, not only when the number changes.
void TPenManagerForm::rzsePenSizeChange() {
    if (penWindow_)
        penWindow_->NotifyImageChanged();
    if (OnPenSizeChange)
        OnPenSizeChange(rzsePenSize->value());
    PenObject().SetWidth(rzsePenSize->value());
    SetPenColor(penIndex_);
    if (tbDiameter->value() != rzsePenSize->value())
        tbDiameter->setValue(rzsePenSize->value());
}

// The spray size is stored for any kind, but the pen takes it as its width only while the airbrush
// is current. With a normal pen of 12, a spray size of 30 leaves the width at 12; choosing the
// airbrush then runs this again and makes it 30.
void TPenManagerForm::seSpraySizeChange() {
    if (penWindow_)
        penWindow_->NotifyImageChanged();
    painter_->SpraySize = seSpraySize->value();
    if (painter_->PenKind == pkAirBrush) {
        PenObject().SetWidth(seSpraySize->value());
        SetPenColor(penIndex_);
    }
    AirBrushPreview_Driver();
}

void TPenManagerForm::PenShapeToggle() {
    if (penWindow_)
        penWindow_->NotifyImageChanged();
    const TStringTable& common = CommonStrings();
    // This is the shape being switched to, not the present one: shape 0 is round and 1 is square.
    // The tool tip below follows the new shape.
    const bool square = PenObject().Shape == 0;
    PenObject().SetShape(square ? 1 : 0);
    PenWidthPanel->setToolTip(square ? Text(texts_, 33, "Square pen") + QStringLiteral(" :  ") + Text(common, 68, "Square")
                                     : Text(texts_, 1, "Pen") + QStringLiteral(" : ") + Text(common, 62, "Round"));
    SetPenColor(penIndex_);
}

void TPenManagerForm::PenSelectClick(QAbstractButton* sender) {
    const std::uint8_t kind = sender == sbNormal     ? pkNormal
                              : sender == sbAirBrush ? pkAirBrush
                              : sender == sbCrayon   ? pkCrayon
                              : sender == sbWater    ? pkWater
                              : sender == sbScratch  ? pkScratch
                              : sender == sbMask     ? pkMask
                                                     : TPenKind(painter_->PenKind);
    painter_->PenKind = kind;
    InitType();
    if (OnPenKindChange)
        OnPenKindChange();
}

// Brings the controls and the design window into line with PenKind, which the caller has already
// set. The order is the pen's width, the option page, the design window, the height and last the
// colour options, which are touched only while the panels are open.
void TPenManagerForm::InitType() {
    LOG_SCOPE("");
    TPenPainter& p = *painter_;
    if (p.PenKind == pkAirBrush) {
        seSpraySizeChange();
        // Colours once added to the airbrush stay among the palette's used colours.
        if (penWindow_ && penWindow_->Palette && int(penWindow_->Palette->GetUseColor()) < p.AirColorMaxIndex)
            penWindow_->Palette->SetUseColor(std::uint16_t(p.AirColorMaxIndex));
        PenWidthPanel->setEnabled(false);
        PenWidthPanel->hide();
        rzsePenSize->setEnabled(false);
    } else {
        rzsePenSizeChange();
        PenWidthPanel->setEnabled(true);
        PenWidthPanel->show();
        rzsePenSize->setEnabled(true);
    }
    TMainImageForm* window = penWindow_;
    const auto maskDisplay = [window](bool on) {
        if (window)
            window->SetMaskShow(on);
    };
    if (p.PenKind != pkKasuri)
        FreeKasuri();
    switch (p.PenKind) {
    case pkKasuri:
        sbScratch->setChecked(true);
        DensPanel->setVisible(false);
        ScrapePanel->setVisible(true);
        maskDisplay(false);
        ShowKasuri();
        break;
    case pkNormal:
    case pkCrayon:
    case pkScratch:
    case pkSubScratch:
        (p.PenKind == pkNormal ? sbNormal : p.PenKind == pkCrayon ? sbCrayon : sbScratch)->setChecked(true);
        DensPanel->setVisible(p.PenKind == pkCrayon);
        ScrapePanel->setVisible(p.PenKind == pkScratch || p.PenKind == pkSubScratch);
        Panels->setCurrentWidget(EtcPanel);
        maskDisplay(false);
        break;
    case pkAirBrush:
        sbAirBrush->setChecked(true);
        // The pattern is taken from the selection, so without one the choice is disabled, and if
        // it was checked the single colour takes its place.
        rbPattern->setEnabled(window && window->HasSelection());
        if (!rbPattern->isEnabled() && rbPattern->isChecked())
            rbSingle->setChecked(true);
        Panels->setCurrentWidget(AirBrushPanel);
        rbSingleClick();
        maskDisplay(false);
        break;
    case pkWater:
        sbWater->setChecked(true);
        Panels->setCurrentWidget(WaterPanel);
        maskDisplay(false);
        break;
    case pkMask: {
        sbMask->setChecked(true);
        rzckDelete->setChecked(false);
        Panels->setCurrentWidget(MaskPanel);
        TUnionBitmap* bitmap = window ? window->Bitmap() : nullptr;
        // A mask is made only when the layer image has none, so returning to the mask pen keeps
        // what was drawn before. It has the design's size, with 8 bits per pixel for an 8-bit
        // design and 1 bit for any other. A design without a created bitmap is treated as a
        // failure, like a mask that cannot be made.
        if (window && window->iMainImage && !window->iMainImage->Mask) {
            auto mask = std::make_unique<TUnionBitmap>();
            const bool made = bitmap && bitmap->IsCreated() &&
                              mask->Create(bitmap->Width, bitmap->Height, bitmap->BitsPerPixel == 8 ? 8 : 1, nullptr);
            if (!made) {
                WRITE_EXCEPTION_LOG(ERR_MEMORY);
                ShowErrorMessage(ERR_MEMORY);
                return;
            }
            if (mask->BeginScanLine()) {
                for (int y = 0; y < mask->Height; ++y) mask->FillSpan(y, 0, mask->Width, 0);
                mask->EndScanLine();
            }
            // The image owns the mask from here on, and the local pointer is empty afterwards.
            window->iMainImage->SetMask(std::move(mask));
        }
        if (window) {
            window->SetMaskMode(true);
            maskDisplay(true);
        }
        break;
    }
    default:
        break;
    }
    if (window) {
        window->PenChange();
        // The water pen reads the picture under the current layer where the layer is empty.
        if (TSvLayerImage* image = window->iMainImage) {
            if (p.PenKind == pkWater)
                image->InitBackGround(BACK_PEN);
            else
                image->ExitBackGround(BACK_PEN);
        }
        window->RefreshImage();
    }
    FitHeight();
    if (expanded_) {
        if (p.PenKind == pkNormal || p.PenKind == pkCrayon || p.PenKind == pkScratch || p.PenKind == pkSubScratch) {
            // busy_ marks the check below as made by the program, not by the user, for the box's
            // handler. SpreadOn is then set by hand: a spread not built yet is switched on, and a
            // built one keeps its state.
            busy_ = true;
            rzckColorSpread->setChecked(true);
            busy_ = false;
            p.SpreadOn = !p.SpreadBuilt ? true : p.SpreadOn;
        }
        p.ColorSelectMode = rzckColorSelect->isChecked() ? 2 : 0;
    }
}

void TPenManagerForm::ShowKasuri() {
    if (!kasuri_) {
        // The page is made for the window that the pen is working on, or for the active design
        // when there is none. An existing page is kept, so choosing kasuri again does not restart
        // its settings.
        kasuri_ = new TKasuriForm(this, penWindow_ ? penWindow_.data() : MainImageForm);
        Panels->addWidget(kasuri_);
        kasuri_->InitForm(KasuriPointCount, KasuriBranchCount);
    }
    rzcbPressure->setChecked(false);
    rzcbPressure->setEnabled(false);
    // The panels are opened here directly. ShowPanels(false) would call InitType, which calls this
    // method for the kasuri kind, and the two would go round without end.
    expanded_ = true;
    sbBtnUp->setArrowType(Qt::UpArrow);
    Panels->setCurrentWidget(kasuri_);
    Panels->show();
}

void TPenManagerForm::FreeKasuri() {
    if (!kasuri_)
        return;
    TKasuriForm* dialog = kasuri_;
    // The member is cleared before the page is deleted, so code reached during the deletion finds
    // no page instead of one half destroyed. Removing a page from a QStackedWidget does not delete
    // it, hence the explicit delete. The pressure switch can be used again afterwards but stays
    // unchecked, as ShowKasuri left it.
    kasuri_ = nullptr;
    if (Panels)
        Panels->removeWidget(dialog);
    delete dialog;
    rzcbPressure->setEnabled(Tablet != nullptr);
}

// The argument is the state before the call: false opens the panels and true closes them. On
// opening, expanded_ is set before InitType, whose colour options depend on it; without a design
// window only the page is shown.
void TPenManagerForm::ShowPanels(bool currentlyOpen) {
    TPenPainter& p = *painter_;
    if (!currentlyOpen) {
        expanded_ = true;
        sbBtnUp->setArrowType(Qt::UpArrow);
        Panels->show();
        if (penWindow_)
            InitType();
    } else {
        // This has to be false before the boxes are unchecked below, because the spread box's
        // handler looks at it to tell closing from a click.
        expanded_ = false;
        sbBtnUp->setArrowType(Qt::DownArrow);
        // The colour options end with their panels, whatever pen is current:
        // a spread still waiting for its two colours, left on after the mask
        // or airbrush panel closed, would keep a later crayon or bristle
        // stroke from painting. The spread box, checked while the spread
        // waits, is unchecked and its handler, finding the panels closed,
        // checks it again and stops the spread; a spread already running
        // (its box unchecked) goes on.
        rzckColorSpread->setChecked(false);
        rzckColorSelect->setChecked(false);  // saves the selector's colours when it was checked
        p.ColorOptionOn = false;
        p.ColorSelectMode = 0;
        if (penWindow_)
            penWindow_->PenChange();
        Panels->hide();
    }
    FitHeight();
}

void TPenManagerForm::FitHeight() {
    // The window is as tall as the panel on show, not as the tallest panel.
    for (int i = 0; i < Panels->count(); ++i) {
        // A stacked widget asks for the height of its tallest page but leaves out pages whose
        // policy is Ignored. With pages of 120, 200 and 90 and the first one showing, the height
        // becomes 120. The layout is then activated so that adjustSize works with the new hints.
        QWidget* page = Panels->widget(i);
        page->setSizePolicy(QSizePolicy::Preferred,
                            page == Panels->currentWidget() ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    layout()->activate();
    adjustSize();
    if (PenAndNaviTabForm && PenAndNaviTabForm->isVisible())
        PenAndNaviTabForm->FitHeight();
}

bool TPenManagerForm::eventFilter(QObject* watched, QEvent* event) {
    // A pop-up track bar closes when it loses the focus; a click on the water panel closes both.
    if (event->type() == QEvent::FocusOut && (watched == trbColor || watched == trbEffect))
        (watched == trbColor ? rzpnColor : rzpnEffect)->hide();
    // The grade box takes the focus, its text selected, only while the spread is not built.
    if (event->type() == QEvent::MouseButtonPress && watched == numedEGrade) {
        if (!painter_->SpreadBuilt) {
            numedEGrade->setFocus(Qt::MouseFocusReason);
            numedEGrade->selectAll();
        }
        // The press is used up in both cases. Passed on, it would place the caret and lose the
        // selection just made, and with a built spread it would let the user into the box.
        return true;
    }
    // The press is not used up here, so the water panel still gets it after the pop-ups have
    // closed.
    if (event->type() == QEvent::MouseButtonPress && watched == WaterPanel) {
        rzpnColor->hide();
        rzpnEffect->hide();
    }
    if (event->type() == QEvent::MouseButtonPress)
        if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton && (mouse->modifiers() & Qt::ShiftModifier)) {
                sbNormalMouseDown(button, mouse->button(), mouse->modifiers());
                return true;
            }
        }
    return QWidget::eventFilter(watched, event);
}

// Shift and right click on a pen button opens its help movie, when the user
// has set a help folder; no program named by a setting is started.
void TPenManagerForm::sbNormalMouseDown(QAbstractButton*, Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    if (button != Qt::RightButton || !(shift & Qt::ShiftModifier))
        return;
    const platform::TRegIniFile settings(ProductKey, platform::THive::CurrentUser);
    const QString folder = settings.ReadString(QStringLiteral("Directory"), QStringLiteral("screencam"), QString());
    const QString movie = folder + QStringLiteral("/Drapesmith/pen2.scm");
    // The folder is tested by itself because a path built from an unset one would start at the
    // root. Without a folder or the file, the click does nothing.
    if (!folder.isEmpty() && QFileInfo(movie).isFile() && OpenMovie)
        OpenMovie(movie);
}

void TPenManagerForm::closeEvent(QCloseEvent* event) {
    // The window is hidden before OnMenuRefresh is called, so menus that read its visibility find
    // it closed.
    hide();
    event->accept();
    if (OnMenuRefresh)
        OnMenuRefresh(this);
}
