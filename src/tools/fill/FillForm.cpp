// The fill tool window: its controls, the modes they choose, the settings
// file and the tool's descriptor.
#include "tools/fill/FillForm.h"
#include "foundation/ToolWindow.h"
#include "tools/fill/FillLibraryPick.h"
#include "files/LibraryForm.h"

#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/OffHint.h"
#include "foundation/ProgramIcons.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/Paths.h"
#include "platform/ScreenCursors.h"
#include "shell/core/CaptureList.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/fill/core/FillSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {


QToolButton* Toggle(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QToolButton(parent);
    // The object name lets the control be found by name through Qt. The button comes out
    // checkable, so one that acts at once has to switch that off afterwards, as sbNew, sbAll and
    // sbBefore do.
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QFrame* Swatch(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::Box);
    f->setFixedSize(40, 24);
    f->setAutoFillBackground(true);
    return f;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& text)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// The list of captured patterns, brought up to date as it drops down.
class TPatternBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> BeforeDrop;
    void showPopup() override
    {
        // The callback runs before the base call, so the popup opens on the refreshed items. It
        // may be left unset.
        if (BeforeDrop) BeforeDrop();
        QComboBox::showPopup();
    }
};

QSpinBox* Spin(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // The range has to come before the value, because a spin box clips a value to its present
    // range. A new one ends at 99, so the 100 of spExp would be stored as 99 in the other order.
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

} // namespace

TFillForm::TFillForm(QWidget* owner) : QWidget(owner, Qt::Tool)
{
    LOG_SCOPE("");
    setObjectName(QStringLiteral("FillForm"));
    // The strings are loaded before the title and the controls, which take their captions from
    // them through T().
    LoadLayerSection(strings_, "Fill");
    setWindowTitle(T(21, "Fill"));
    BuildControls();
    // The library window hands this window the bitmap items picked while it exists.
    if (LibraryForm)
        LibraryForm->SetPickHandler(this, [this](TLibraryForm* library) {
            // The pick object is made at the first pick and then reused. LibraryPattern just
            // points to it, so libraryPick_ stays the owner.
            if (!libraryPick_) libraryPick_ = std::make_unique<TFillLibraryPick>();
            libraryPick_->Take(*library);
            LibraryPattern = libraryPick_.get();
            LibraryPatternPicked();
        });
}

TFillForm::~TFillForm()
{
    // The handler captured `this`, so it is withdrawn before the window goes. The library window
    // may be gone already by then.
    if (LibraryForm) LibraryForm->ClearPickHandler(this);
}

QString TFillForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

QString TFillForm::NeedsWorkArea() const { return T(24, "it needs a work area: choose an area with the work-area tool first."); }

// Builds the two pages, the shared rows below them and the popup menu. Start values are set before
// the connections at the end, so they run none of the handlers connected there on a half-built
// window.
void TFillForm::BuildControls()
{
    ApplyDefaultFont(this);  // before the controls, which take it and measure by it
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    rzpgctrlFill = new QTabWidget(this);
    rzpgctrlFill->setObjectName(QStringLiteral("rzpgctrlFill"));
    outer->addWidget(rzpgctrlFill);

    // Single page: one colour to one colour or to a pattern.
    auto* single = new QWidget;
    single->setObjectName(QStringLiteral("TabSheetSingle"));
    auto* sg = new QGridLayout(single);
    rzbitbtnSingleSingle = Toggle(single, "rzbitbtnSingleSingle", T(0, "Single"));
    rzbitbtnSinglePattern = Toggle(single, "rzbitbtnSinglePattern", T(3, "Pattern"));
    // Auto-exclusive buttons form a group through their common parent. The mode buttons of the two
    // pages have different parents, so each page keeps its own choice.
    rzbitbtnSingleSingle->setAutoExclusive(true);
    rzbitbtnSinglePattern->setAutoExclusive(true);
    SSColor = Swatch(single, "SSColor");
    TSColor = Swatch(single, "TSColor");
    rzckAllArea = Check(single, "rzckAllArea", T(20, "All area"));
    PatternImage = new QLabel(single);
    PatternImage->setObjectName(QStringLiteral("PatternImage"));
    PatternImage->setFixedSize(80, 50);
    PatternImage->setScaledContents(true);
    sg->addWidget(rzbitbtnSingleSingle, 0, 0);
    sg->addWidget(rzbitbtnSinglePattern, 0, 1);
    sg->addWidget(SSColor, 1, 0);
    sg->addWidget(TSColor, 1, 1);
    auto* patternBox = new TPatternBox(single);
    // BeforeDrop belongs to the derived box, so it is set through the local pointer before the box
    // is kept as a plain QComboBox.
    patternBox->BeforeDrop = [this] { RefreshPatternList(); };
    cbPattern = patternBox;
    cbPattern->setObjectName(QStringLiteral("cbPattern"));
    cbPattern->setEnabled(false);
    cbPattern->hide();
    sg->addWidget(PatternImage, 1, 2);
    sg->addWidget(cbPattern, 2, 2);
    sg->addWidget(rzckAllArea, 2, 0, 1, 2);
    rzpgctrlFill->addTab(single, T(0, "Single"));

    // Multi page: chosen colours to one colour, to new colours or to a pattern.
    auto* multi = new QWidget;
    multi->setObjectName(QStringLiteral("TabSheetMulti"));
    auto* mg = new QGridLayout(multi);
    rzbitbtnMultiSingle = Toggle(multi, "rzbitbtnMultiSingle", T(0, "Single"));
    rzbitbtnMultiPattern = Toggle(multi, "rzbitbtnMultiPattern", T(3, "Pattern"));
    rzbitbtnMultiMulti = Toggle(multi, "rzbitbtnMultiMulti", T(2, "Multi"));
    for (QToolButton* b : {rzbitbtnMultiSingle, rzbitbtnMultiPattern, rzbitbtnMultiMulti}) b->setAutoExclusive(true);
    rzbitbtnMultiSingle->setChecked(true);
    rzcbSelectColor = Check(multi, "rzcbSelectColor", T(19, "Select Color"));
    rzcbSelectColor->setChecked(true);
    Selector = new TColorSelector(multi);
    Selector->setObjectName(QStringLiteral("Selector"));
    Selector->setMinimumSize(120, 60);
    sbNew = Toggle(multi, "sbNew", SectionText(CommonStrings(), 11, "New selection"));
    sbAll = Toggle(multi, "sbAll", SectionText(CommonStrings(), 12, "All colours of the design"));
    sbBlock = Toggle(multi, "sbBlock", SectionText(CommonStrings(), 14, "Pick by rectangle"));
    sbDelete = Toggle(multi, "sbDelete", SectionText(CommonStrings(), 16, "Add picked colours"));
    sbBefore = Toggle(multi, "sbBefore", SectionText(CommonStrings(), 57, "Previous selection"));
    sbNew->setCheckable(false);
    sbAll->setCheckable(false);
    sbBefore->setCheckable(false);
    TMColor = Swatch(multi, "TMColor");
    MPatternImage = new QLabel(multi);
    MPatternImage->setObjectName(QStringLiteral("MPatternImage"));
    MPatternImage->setFixedSize(80, 60);
    MPatternImage->setScaledContents(true);
    rzckMAllArea = Check(multi, "rzckMAllArea", T(20, "All area"));
    // The chosen colours, four cells a row and three rows, beside their
    // five pick buttons and the fill colour.
    Selector->SetNumXSquares(4);
    Selector->SetNumYSquares(3);
    // The factors 4 and 3 repeat the cell counts set above and have to change with them; the
    // result is 120 x 66 pixels.
    Selector->setFixedSize(16 + 4 * 26, 3 * 22);
    SetColourPickFaces({sbNew, sbAll, sbBlock, sbDelete, sbBefore});
    auto* modes = new QHBoxLayout;
    for (QToolButton* b : {rzbitbtnMultiSingle, rzbitbtnMultiPattern, rzbitbtnMultiMulti}) modes->addWidget(b);
    mg->addLayout(modes, 0, 0, 1, 2);
    mg->addWidget(rzcbSelectColor, 1, 0);
    mg->addWidget(rzckMAllArea, 1, 1);
    mg->addWidget(Selector, 2, 0, Qt::AlignTop);
    auto* beside = new QVBoxLayout;
    auto* listButtons = new QHBoxLayout;
    listButtons->setSpacing(2);
    for (QToolButton* b : {sbNew, sbAll, sbBlock, sbDelete, sbBefore}) listButtons->addWidget(b);
    listButtons->addStretch();
    beside->addLayout(listButtons);
    auto* colours = new QHBoxLayout;
    colours->addWidget(TMColor);
    colours->addWidget(MPatternImage);
    colours->addStretch();
    beside->addLayout(colours);
    beside->addStretch();
    mg->addLayout(beside, 2, 1);
    rzpgctrlFill->addTab(multi, T(2, "Multi"));

    // Airbrush and repeat.
    auto* air = new QHBoxLayout;
    rzcbAir = Check(this, "rzcbAir", T(6, "Airbrush"));
    spDensity = Spin(this, "spDensity", 1, 5, 3);
    spNozzle = Spin(this, "spNozzle", 1, 5, 1);
    spDensity->setEnabled(false);
    spNozzle->setEnabled(false);
    sbAutoRep = Toggle(this, "sbAutoRep", T(12, "Before Color"));
    SetButtonFace(*sbAutoRep, QStringLiteral("spread-repeat"), T(12, "Before Color"), T(12, "Before Color"));
    air->addWidget(rzcbAir);
    air->addWidget(new QLabel(T(7, "Density"), this));
    air->addWidget(spDensity);
    air->addWidget(new QLabel(T(8, "Nozzle"), this));
    air->addWidget(spNozzle);
    air->addStretch();
    air->addWidget(sbAutoRep);
    outer->addLayout(air);

    // Pattern options.
    rzpnPattern = new QWidget(this);
    rzpnPattern->setObjectName(QStringLiteral("rzpnPattern"));
    auto* pg = new QGridLayout(rzpnPattern);
    pg->setContentsMargins(0, 0, 0, 0);
    rzcbRotate = Check(rzpnPattern, "rzcbRotate", T(14, "Rotate"));
    spDeg = Spin(rzpnPattern, "spDeg", 0, 360, 0);
    spDeg->setEnabled(false);
    sbBeforeDeg = Toggle(rzpnPattern, "sbBeforeDeg", T(10, "Before Degree"));
    sbBeforeDeg->setEnabled(false);
    sbExp = Toggle(rzpnPattern, "sbExp", T(11, "Expansion"));
    spExp = Spin(rzpnPattern, "spExp", 1, 999, 100);
    // Enter in this box is caught in eventFilter, which applies the typed magnification.
    spExp->installEventFilter(this);
    sbBeforeShape = Toggle(rzpnPattern, "sbBeforeShape", T(13, "Before Shape"));
    sbBeforeShape->setCheckable(false);
    sbBeforeShape->setEnabled(false);
    cbRepeatType = new QComboBox(rzpnPattern);
    cbRepeatType->setObjectName(QStringLiteral("cbRepeatType"));
    cbRepeatType->addItems({QStringLiteral("Normal"), QStringLiteral("Half Drop Horizontal"),
                            QStringLiteral("Half Drop Vertical")});
    spRange = Spin(rzpnPattern, "spRange", 0, 100, 0);
    spRange->setEnabled(false);
    // Two rows: the turn, then the magnification and the repeat. The
    // buttons keep their captions whole; the repeat list gives way.
    for (QToolButton* b : {sbBeforeDeg, sbExp, sbBeforeShape}) b->setMinimumWidth(b->sizeHint().width());
    cbRepeatType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbRepeatType->setMinimumContentsLength(6);
    pg->addWidget(rzcbRotate, 0, 0);
    pg->addWidget(spDeg, 0, 1);
    pg->addWidget(sbBeforeDeg, 0, 2);
    pg->addWidget(cbRepeatType, 0, 3, 1, 2);
    pg->addWidget(sbExp, 1, 0);
    pg->addWidget(spExp, 1, 1);
    pg->addWidget(sbBeforeShape, 1, 2);
    pg->addWidget(spRange, 1, 3);
    pg->setColumnStretch(4, 1);
    // A QLabel has no click signal, so presses on the two pattern pictures are taken in
    // eventFilter.
    PatternImage->installEventFilter(this);
    MPatternImage->installEventFilter(this);
    MouseStop = new QTimer(this);
    MouseStop->setObjectName(QStringLiteral("MouseStop"));
    MouseStop->setInterval(500);
    connect(MouseStop, &QTimer::timeout, this, &TFillForm::MouseStopTimer);
    outer->addWidget(rzpnPattern);
    rzpnPattern->hide();

    FillPopupMenu = new QMenu(this);
    // The position in this table plus one is the tag given to StoS1Click, so the order has to
    // match its cases: "M to M" stands fifth and gets tag 5.
    const char* items[7][2] = {{"StoS1", "S to S"},         {"StoP1", "S to Pattern"}, {"StoR1", "S to Rotate"},
                               {"MtoS1", "M to S"},         {"MtoM1", "M to M"},       {"MtoP1", "M to Pattern"},
                               {"MtoR1", "M to Rotate"}};
    for (int i = 0; i < 7; ++i)
        FillPopupMenu->addAction(QLatin1String(items[i][1]), this, [this, i] { StoS1Click(i + 1); })
            ->setObjectName(QLatin1String(items[i][0]));
    connect(FillPopupMenu, &QMenu::aboutToShow, this, [this] {
        if (Bits() != 24) return;
        const QList<QAction*> a = FillPopupMenu->actions();
        // In a 24-bit design the four "M" entries are off, as InitForm hides the Multi page there,
        // and the two entries from a single colour to a pattern need at least one capture.
        for (int i = 1; i < 7; ++i) a[i]->setEnabled(i < 3 && CaptureList().Count() > 0);
    });

    // `clicked` comes from the user's press and not from setChecked(). Code that checks one of
    // these buttons therefore has to call the handler itself, as ShowPageWith's callers do.
    connect(rzbitbtnSingleSingle, &QToolButton::clicked, this, &TFillForm::rzbitbtnSingleSingleClick);
    connect(rzbitbtnSinglePattern, &QToolButton::clicked, this, &TFillForm::rzbitbtnSinglePatternClick);
    connect(rzbitbtnMultiSingle, &QToolButton::clicked, this, &TFillForm::rzbitbtnMultiSingleClick);
    connect(rzbitbtnMultiPattern, &QToolButton::clicked, this, &TFillForm::rzbitbtnMultiPatternClick);
    connect(rzbitbtnMultiMulti, &QToolButton::clicked, this, &TFillForm::rzbitbtnMultiMultiClick);
    connect(rzcbSelectColor, &QCheckBox::clicked, this, &TFillForm::rzcbSelectColorClick);
    connect(rzcbRotate, &QCheckBox::clicked, this, &TFillForm::rzcbRotateClick);
    connect(rzpgctrlFill, &QTabWidget::currentChanged, this, &TFillForm::rzpgctrlFillChange);
    connect(sbNew, &QToolButton::clicked, this, &TFillForm::sbNewClick);
    connect(sbAll, &QToolButton::clicked, this, &TFillForm::sbAllClick);
    connect(sbBefore, &QToolButton::clicked, this, &TFillForm::sbBeforeClick);
    connect(cbPattern, &QComboBox::currentIndexChanged, this, &TFillForm::cbPatternChange);
    connect(sbExp, &QToolButton::clicked, this, &TFillForm::sbExpClick);
    connect(sbBeforeShape, &QToolButton::clicked, this, &TFillForm::sbBeforeShapeClick);
    // `toggled` also follows setChecked(), so a reset from code switches the two spin boxes off as
    // well.
    connect(rzcbAir, &QCheckBox::toggled, this, [this](bool on) {
        AirOn = on;
        spDensity->setEnabled(on);
        spNozzle->setEnabled(on);
    });
    connect(spDensity, &QSpinBox::valueChanged, this, [this](int v) { AirDensity = v; });
    connect(spNozzle, &QSpinBox::valueChanged, this, [this](int v) { AirNozzle = v; });
    connect(sbAutoRep, &QToolButton::toggled, this, [this](bool on) { AutoRepeatColor = on; });
    connect(spDeg, &QSpinBox::valueChanged, this, [this](int v) {
        // The angle is kept in radians whatever the mode, so 90 becomes about 1.571.
        RotateAngle = v * kFillPi / 180;
        // The rebuild is for the rotated pattern alone. The bitmap exists between InitForm and
        // ExitForm, so a value set outside that time just updates the angle.
        if (FillKind != TFillKind::RotatedPattern || !PatternImageBitmap) return;
        // A typed angle fixes the turn: the pattern is rebuilt at it.
        TWaitCursor wait;
        HideFloating();
        // Below stage 2 the turn's centre is taken from PlacePoint; from stage 2 on the centre
        // already set is kept, so typing another angle turns about the same point.
        if (RotateStage < 2) RotCenter = PlacePoint;
        RotateStage = 2;
        // The flag is up just while the pattern is rebuilt and has to drop again afterwards, or
        // later calls would still see the angle as fixed.
        AngleFixed = true;
        if (sbExp->isChecked()) ExpMakeBitmap();
        if (patternfill_image_rotate(0, 0)) MakeFillImage(v);
        AngleFixed = false;
        if (TSvLayerImage* view = View()) view->Repaint();
    });
    connect(sbBeforeDeg, &QToolButton::toggled, this, [this](bool down) {
        if (!down) return;
        const int degrees = Degrees(BeforeAngle);
        // setValue() sends no signal when the value stays the same, so the signal is sent by hand
        // in that case; otherwise pressing the button would not rebuild the pattern.
        if (spDeg->value() != degrees) spDeg->setValue(degrees);
        else emit spDeg->valueChanged(degrees);
    });
    connect(cbRepeatType, &QComboBox::currentIndexChanged, this, [this](int type) {
        // The index is -1 when the list has no current entry; that counts as type 0.
        RepeatType = std::max(type, 0);
        // RepeatView has to come first, as it sets the new maximum. For a pattern 300 high the
        // half drop is 150, which a maximum still at 100 would clip.
        RepeatView();
        if (RepeatType == 1) spRange->setValue(PatternSize.height() / 2);
        else if (RepeatType == 2) spRange->setValue(PatternSize.width() / 2);
    });
    // The modes set the height.
    FitWindowHeight(*this);
}

void TFillForm::RepeatView()
{
    const int size = RepeatType == 1 ? PatternSize.height() : PatternSize.width();
    spRange->setEnabled(RepeatType != 0);
    // Lowering the maximum also pulls the present value down to it. An invalid size of -1 counts
    // as 0.
    spRange->setMaximum(std::max(size, 0));
    if (RepeatType == 0) spRange->setValue(0);
}

bool TFillForm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == PatternImage || watched == MPatternImage) && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        PatternImageMouseDown(at.x(), at.y());
        // Returning true ends the event here, so the label does not handle the press as well.
        return true;
    }
    if (watched == spExp && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Text still being typed is not yet the value of the spin box, so it is turned into
            // the value before spExpEnter runs. The key is then used up and does not reach the
            // box.
            spExp->interpretText();
            spExpEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFillForm::closeEvent(QCloseEvent* event)
{
    // The palette ends the tool once this event is done.
    PostExitMessage();
    event->accept();
}

// --- the design and its colours ---

TMainImageForm* TFillForm::Active() const { return ActiveDesignWindow(); }

// Gives 0 without a design window, so tests for 8 and for 24 bits both fail then.
int TFillForm::Bits() const
{
    const TMainImageForm* w = Active();
    return w ? w->Bitmap()->BitsPerPixel : 0;
}

bool TFillForm::HasSelection() const
{
    TMainImageForm* w = Active();
    return w && w->HasSelection();
}

std::uint32_t TFillForm::PanelColour(std::uint32_t colour) const
{
    TMainImageForm* w = Active();
    // In an 8-bit design the low byte is an index to look up in the palette. Otherwise the value
    // is a colour already and just loses its top byte.
    if (w && Bits() == 8 && w->Palette) return w->Palette->GetColor(int(colour & 0xFF));
    return colour & 0xFFFFFF;
}

void TFillForm::ShowColour(QFrame* panel, std::uint32_t colour)
{
    const std::uint32_t c = PanelColour(colour);
    QPalette p = panel->palette();
    // Red is the lowest byte of the colour, so 0x0000FF shows as red. The Window role is visible
    // because Swatch turned on the automatic background.
    p.setColor(QPalette::Window, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    panel->setPalette(p);
}

// The palette window's foreground becomes the fill colour, shown in `panel`.
void TFillForm::TakeFillColour(QFrame* panel)
{
    const int index = TMainImageForm::ForegroundIndex();
    TMainImageForm* w = Active();
    // FillColor holds a palette index in an 8-bit design and a colour value in others, so it has
    // meaning together with Bits(). Without a design window it keeps its value.
    FillColor = Bits() == 8 ? std::uint32_t(index) : w ? w->ForegroundColorRef() : FillColor;
    ShowColour(panel, FillColor);
}

// The mode decides where a picked colour goes: the two colour modes make it the fill colour, while
// choosing colours on the Multi page adds it to the list. The pattern modes ignore it.
void TFillForm::SelectColor(int index)
{
    if (FillKind == TFillKind::OneColour || FillKind == TFillKind::SeveralColours) {
        TMainImageForm* w = Active();
        FillColor = Bits() == 8 ? std::uint32_t(index & 0xFF) : (w && w->Palette ? w->Palette->GetColor(index & 0xFF) : 0);
        ShowColour(FillPage == 0 ? TSColor : TMColor, FillColor);
    } else if (FillKind == TFillKind::SelectColour && FillPage == 1) {
        Selector->AddColor(std::uint8_t(index));
    }
}

// The index alone is used; the colour passed with it is ignored.
void TFillForm::ChoiceColor(int index, std::uint32_t) { SelectColor(index); }

// --- start and end ---

void TFillForm::InitForm()
{
    LOG_SCOPE("");
    FitWindowHeight(*this);
    TMainImageForm* w = Active();
    // The pattern starts as the bounding rectangle of the selection, or as the whole bitmap when
    // nothing is selected. Without a design window it is empty.
    const QRect bounds = w && w->HasSelection() ? w->SelectionRegion().boundingRect()
                                                : (w ? QRect(0, 0, w->Bitmap()->Width, w->Bitmap()->Height) : QRect());
    PatternRect = bounds;
    PatternSize = bounds.size();
    // Right and bottom are excluded here, so they come from the size: left 10 and width 5 give 15,
    // where QRect::right() would give 14.
    PatternRect2 = ExpansionRect = TTileRect{bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                                             bounds.top() + bounds.height()};
    BeforeShape = ExpansionTarget = ExpansionRect;
    ExpansionOn = false;
    ExpansionStage = 0;
    PatternIndex = 0;
    FillPage = 0;
    // The mode is set before the controls are reset, so the spDeg handler sees a colour mode and
    // leaves the pattern alone.
    FillKind = TFillKind::OneColour;
    rzcbAir->setChecked(false);
    // `toggled` is not sent when the box was already off, so the flag is cleared directly too.
    AirOn = false;
    spDensity->setValue(3);
    spNozzle->setValue(1);
    AutoRepeatColor = false;
    sbAutoRep->setChecked(false);
    const bool eight = Bits() == 8;
    // The selection of a full-colour design is its first pattern, "Window".
    if (!eight && w && w->HasSelection()) CaptureList().InsertFront(w->MakeCapture(ckFill));
    if (eight && w) Selector->SetPalette(w->Palette.get());
    if (eight && w && w->Palette) w->Palette->GetRGBQuads(ImagePalette, 256);
    rzpgctrlFill->setTabVisible(1, eight);
    // An 8-bit design needs a selection for its pattern, a full-colour one any capture. The
    // capture of the selection is therefore inserted before this count.
    SetEnabledSayingWhy(*rzbitbtnSinglePattern, eight ? HasSelection() : CaptureList().Count() > 0,
                        eight ? NeedsWorkArea() : T(25, "it needs a work area or a capture: choose an area with the work-area tool first."));
    SetEnabledSayingWhy(*rzbitbtnMultiPattern, HasSelection(), NeedsWorkArea());
    // Each start gets four new bitmaps, which ExitForm releases.
    PreviewImage = std::make_unique<TUnionBitmap>();
    PreviewMask = std::make_unique<TUnionBitmap>();
    PreviewBitmap = std::make_unique<TUnionBitmap>();
    PatternImageBitmap = std::make_unique<TUnionBitmap>();
    ImageRect = w ? TTileRect{0, 0, w->Bitmap()->Width, w->Bitmap()->Height} : TTileRect{};
    // With signals on, a return from the Multi page would run rzpgctrlFillChange and its mode
    // handlers in the middle of this set-up.
    rzpgctrlFill->blockSignals(true);
    rzpgctrlFill->setCurrentIndex(0);
    rzpgctrlFill->blockSignals(false);
    rzbitbtnSingleSingle->setChecked(true);
    TakeFillColour(TSColor);
    RepeatType = 0;
    cbRepeatType->setCurrentIndex(0);
    sbBeforeDeg->setChecked(false);
    spDeg->setValue(0);
    RotateShown = false;
    rzpnPattern->hide();
    // Read last, so the stored density, nozzle and angle replace the start values above. Without a
    // settings folder the start values stand.
    ReadIni();
}

bool TFillForm::ExitForm()
{
    LOG_SCOPE("");
    // The timer stops before the preview bitmaps are released, so no later tick comes to a window
    // without them.
    MouseStop->stop();
    // The captures the tool made go; the Capture menu's stay.
    if (Bits() == 24) CaptureList().DeleteKind(ckFill);
    PreviewImage.reset();
    PreviewMask.reset();
    PreviewBitmap.reset();
    PatternImageBitmap.reset();
    if (TSvLayerImage* view = View()) {
        view->SetSubVisible(false);
        view->SetSubEnabled(false);
    }
    if (TMainImageForm* w = Active()) {
        w->ClearFeedback(true);
        RotateShown = false;
        // The chosen colours share Fill.ini with the other settings, under "Multi"; sbBeforeClick
        // loads them back from there.
        if (Bits() == 8 && !IniPath().isEmpty()) Selector->SaveToFile(IniPath(), QStringLiteral("Multi"));
    }
    WriteIni();
    return true;
}

bool TFillForm::ViewChange()
{
    // Just forgets that feedback and a turned pattern are on screen; nothing is drawn or cleared
    // here.
    FeedbackShown = false;
    RotateShown = false;
    return false;
}

QString TFillForm::IniPath() const
{
    // An empty path stands for "no settings folder". The methods that read or write the file test
    // for it first and then do nothing with the file.
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("Fill.ini"));
}

void TFillForm::ReadIni()
{
    if (IniPath().isEmpty()) return;
    const TFillSettings s = TFillSettings::Read(IniPath());
    // The file holds degrees while the window works in radians; WriteIni converts back.
    BeforeAngle = s.BeforeDeg * kFillPi / 180;
    spDensity->setValue(s.Density);
    spNozzle->setValue(s.Nozzle);
    spDeg->setValue(s.Deg);
    // The button only: the pattern modes take it over when entered.
    sbExp->setChecked(s.Expansion);
}

void TFillForm::WriteIni()
{
    if (IniPath().isEmpty()) return;
    TFillSettings s;
    s.BeforeDeg = int(BeforeAngle * 180 / kFillPi);
    s.Density = spDensity->value();
    s.Nozzle = spNozzle->value();
    s.Deg = spDeg->value();
    s.Expansion = sbExp->isChecked();
    s.Write(IniPath());
}

// --- modes ---

void TFillForm::ResetFillState()
{
    HideFloating();
    BlockPickStage = 0;
    RotateStage = 0;
    ExpansionStage = 0;
    RotateShown = false;
    // This reads FillKind as it stands at the call. A handler that has already set a colour mode
    // skips the anchor, while ReselectFillMode calls with the old mode still set, so the anchor of
    // a pattern mode being left goes through DrawMousePoint.
    if (FillKind == TFillKind::Pattern || FillKind == TFillKind::RotatedPattern) DrawMousePoint(PatternAnchor);
    if (TMainImageForm* w = Active()) w->ClearFeedback(true);
}

void TFillForm::rzbitbtnSingleSingleClick()
{
    FitWindowHeight(*this);
    FillKind = TFillKind::OneColour;
    if (TSvLayerImage* view = View()) view->SetSubEnabled(false);
    rzpnPattern->hide();
    // Entering the mode takes the palette window's foreground again, so a colour set earlier
    // through SelectColor is replaced.
    TakeFillColour(TSColor);
    ResetFillState();
}

void TFillForm::rzbitbtnSinglePatternClick()
{
    FitWindowHeight(*this);
    FillKind = TFillKind::Pattern;
    // ReadIni checks sbExp without a click, so the stored choice reaches ExpansionOn when a
    // pattern mode is entered.
    ExpansionOn = sbExp->isChecked();
    RunPatternFor(rzcbRotate->isChecked());
}

void TFillForm::rzbitbtnMultiSingleClick()
{
    FillKind = TFillKind::OneColour;
    if (TSvLayerImage* view = View()) view->SetSubEnabled(false);
    rzpnPattern->hide();
    TakeFillColour(TMColor);
    ResetFillState();
    FitWindowHeight(*this);
}

void TFillForm::rzbitbtnMultiPatternClick()
{
    FitWindowHeight(*this);
    ExpansionOn = sbExp->isChecked();
    RunPatternFor(rzcbRotate->isChecked());
}

void TFillForm::rzbitbtnMultiMultiClick()
{
    FillKind = TFillKind::SeveralColours;
    if (TSvLayerImage* view = View()) view->SetSubEnabled(false);
    rzpnPattern->hide();
    TakeFillColour(TMColor);
    if (Bits() == 8) {
        // Each entry into this mode starts with an empty colour map.
        MultiColorMap.fill(0);
        TMainImageForm* w = Active();
        UsedColorCount = w ? w->UsedColourCount() : 0;
        // Chosen and used colours together may reach 252: 12 chosen with 240 in use still allow
        // new ones, 13 do not. The count is taken on entry and not here again until the mode is
        // entered anew.
        MultiCanAddColors = Selector->GetCount() + UsedColorCount <= 252;
    }
    ResetFillState();
    FitWindowHeight(*this);
}

// Switches the Multi page between choosing colours and filling. The list and its pick buttons work
// while the box is ticked, the mode buttons while it is not.
void TFillForm::rzcbSelectColorClick()
{
    const bool select = rzcbSelectColor->isChecked();
    rzbitbtnMultiSingle->setEnabled(!select);
    rzbitbtnMultiMulti->setEnabled(!select);
    // The pattern button also needs a selection or a library bitmap. While colours are being
    // chosen no reason is given, as a missing work area is not what keeps it off.
    SetEnabledSayingWhy(*rzbitbtnMultiPattern, !select && (HasSelection() || LibraryBitmap), select ? QString() : NeedsWorkArea());
    for (QWidget* b : std::initializer_list<QWidget*>{sbNew, sbAll, sbBlock, sbDelete, sbBefore, Selector})
        b->setEnabled(select);
    if (select) {
        FillKind = TFillKind::SelectColour;
        return;
    }
    // Unticking enters the mode whose button is down by running its handler, which also replaces
    // the SelectColour kind.
    if (rzbitbtnMultiSingle->isChecked()) {
        rzbitbtnMultiSingleClick();
    } else if (rzbitbtnMultiPattern->isChecked()) {
        rzbitbtnMultiPatternClick();
    } else if (rzbitbtnMultiMulti->isChecked()) {
        rzbitbtnMultiMultiClick();
    }
}

void TFillForm::rzcbRotateClick() { RunPatternFor(rzcbRotate->isChecked()); }

void TFillForm::rzpgctrlFillChange(int page)
{
    FillPage = page;
    if (page == 0) {
        rzbitbtnSingleSingle->setChecked(true);
        rzbitbtnSingleSingleClick();
    } else {
        // The Multi page opens with choosing colours, not with a fill mode. The box is ticked from
        // code, which sends no click, so its handler is called directly.
        FillKind = TFillKind::SelectColour;
        if (Bits() == 8) Selector->Initial();
        rzcbSelectColor->setChecked(true);
        rzcbSelectColorClick();
        TakeFillColour(TMColor);
        rzpnPattern->hide();
        FitWindowHeight(*this);
    }
    ResetFillState();
}

// The page shown from outside the window, and its mode button pressed.
void TFillForm::ShowPageWith(int page, QToolButton* button)
{
    rzpgctrlFill->setCurrentIndex(page);
    FillPage = page;
    button->setChecked(true);
}

void TFillForm::SelectSingleToSingle()
{
    ShowPageWith(0, rzbitbtnSingleSingle);
    rzbitbtnSingleSingleClick();
}

void TFillForm::SelectSingleToPattern(bool rotate)
{
    if (!HasSelection()) return;
    ShowPageWith(0, rzbitbtnSinglePattern);
    // The box is set before the click handler, which reads it to choose between the plain and the
    // turned pattern.
    rzcbRotate->setChecked(rotate);
    rzbitbtnSinglePatternClick();
}

void TFillForm::SelectMultiToSingle()
{
    ShowPageWith(1, rzbitbtnMultiSingle);
    rzbitbtnMultiSingleClick();
    // The handler above prepares the mode, then the kind goes back to choosing, so palette picks
    // are added to the list. Unticking rzcbSelectColor later runs the handler of the checked
    // button. The other two Multi choices end the same way.
    FillKind = TFillKind::SelectColour;
}

void TFillForm::SelectMultiToPattern(bool rotate)
{
    if (!HasSelection()) return;
    ShowPageWith(1, rzbitbtnMultiPattern);
    rzcbRotate->setChecked(rotate);
    rzbitbtnMultiPatternClick();
    FillKind = TFillKind::SelectColour;
}

void TFillForm::SelectMultiToMulti()
{
    ShowPageWith(1, rzbitbtnMultiMulti);
    rzbitbtnMultiMultiClick();
    FillKind = TFillKind::SelectColour;
}

void TFillForm::StoS1Click(int tag)
{
    switch (tag) {
    case 1: SelectSingleToSingle(); break;
    case 2: SelectSingleToPattern(false); break;
    case 3: SelectSingleToPattern(true); break;
    case 4: SelectMultiToSingle(); break;
    case 5: SelectMultiToMulti(); break;
    case 6: SelectMultiToPattern(false); break;
    case 7: SelectMultiToPattern(true); break;
    default: break;
    }
}

void TFillForm::PaletteMenuCommand(const QString&, int tag)
{
    // The palette's Fill entries carry the tags 0, 2 .. 7; 0 is "S to S".
    StoS1Click(tag == 0 ? 1 : tag);
}

void TFillForm::ExecuteHotKey(const QString& command)
{
    // The first command also enters the single colour mode by itself. The other two just turn the
    // page and leave the mode to rzpgctrlFillChange, so they do nothing when that page is already
    // shown; "FromMulti" is ignored while its tab is hidden.
    if (command == QLatin1String("FromSingleToSingle")) SelectSingleToSingle();
    else if (command == QLatin1String("FromSingle")) rzpgctrlFill->setCurrentIndex(0);
    else if (command == QLatin1String("FromMulti") && rzpgctrlFill->isTabVisible(1)) rzpgctrlFill->setCurrentIndex(1);
}

void TFillForm::ReselectFillMode()
{
    // Acts when the selection has gone: the pattern buttons lose their work area, so the page in
    // view falls back to filling with one colour.
    if (HasSelection()) return;
    ResetFillState();
    SetEnabledSayingWhy(*rzbitbtnSinglePattern, false, NeedsWorkArea());
    SetEnabledSayingWhy(*rzbitbtnMultiPattern, false, NeedsWorkArea());
    if (FillPage == 0) {
        rzbitbtnSingleSingle->setChecked(true);
        rzbitbtnSingleSingleClick();
    } else {
        rzbitbtnMultiSingle->setChecked(true);
        rzbitbtnMultiSingleClick();
    }
}

void TFillForm::sbNewClick() { Selector->Initial(); }

void TFillForm::sbAllClick()
{
    TMainImageForm* w = Active();
    if (!w) return;
    TWaitCursor wait;
    // With a selection, the colours inside it are searched, otherwise those of the whole design.
    // Both searches are handed the list's own choice, so Invalid() has to follow them.
    if (w->HasSelection()) w->SearchWorkAreaColor(Selector->GetChoice());
    else w->SearchWholeColor(Selector->GetChoice());
    Selector->Invalid();
}

void TFillForm::sbBeforeClick()
{
    if (!IniPath().isEmpty()) Selector->LoadFromFile(IniPath(), QStringLiteral("Multi"));
}

TToolDescriptor FillTool()
{
    TToolDescriptor tool;
    tool.number = toolFill;
    tool.name = "Fill";
    tool.button = "sbFill";
    tool.windowClass = "TFillForm";
    tool.shownFlag = sfFill;
    tool.width = 332;
    tool.hotKeyCategory = tool.hotKeyName = "Fill";
    // The window is built when the maker is called, not when the descriptor is made.
    tool.maker = [] { return std::make_unique<TFillForm>(); };
    return tool;
}
