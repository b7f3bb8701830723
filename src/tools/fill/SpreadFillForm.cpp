// The spread fill tool window: its controls, the drawing types, the grade
// bar and preview, the colour panel, the settings file and the descriptor.
#include "tools/fill/SpreadFillForm.h"
#include "foundation/KeyFocus.h"

#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/ProgramIcons.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/Paths.h"
#include "tools/fill/core/SpreadSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace spreadform {

QToolButton* Button(QWidget* parent, const char* name, const QString& text, bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setCheckable(checkable);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The range goes in before the value, because setValue clamps to the range in force and a new
// QSpinBox runs from 0 to 99.
QSpinBox* SpinEdit(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

// Red sits in the lowest byte and blue in the third, the reverse of QRgb. 0x00FF8040 gives red
// 0x40, green 0x80 and blue 0xFF.
QColor FromColorRef(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

constexpr int kGradeWidth = 140, kGradeHeight = 22, kViewWidth = 90, kViewHeight = 60;

} // namespace spreadform

using namespace spreadform;

TSpreadFillForm::TSpreadFillForm(QWidget* owner) : QWidget(owner, Qt::Tool)
{
    LOG_SCOPE("");
    setObjectName(QStringLiteral("SpreadFillForm"));
    // The strings must be loaded before the title and the controls are made, since both take their
    // texts through T().
    LoadLayerSection(strings_, "SpreadFill");
    setWindowTitle(T(9, "Spread Fill"));
    BuildControls();
}

TSpreadFillForm::~TSpreadFillForm() = default;

// The fallback is the English text handed on to SectionText along with the index.
QString TSpreadFillForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

void TSpreadFillForm::BuildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(2);

    // Upper part: the preview, the type buttons and the panel of the design's kind.
    auto* top = new QHBoxLayout;
    ImageView = Button(this, "ImageView", QString(), false);
    // Four pixels more than the icon each way leave room for the button's frame.
    ImageView->setFixedSize(kViewWidth + 4, kViewHeight + 4);
    ImageView->setIconSize(QSize(kViewWidth, kViewHeight));
    ImageView->setToolButtonStyle(Qt::ToolButtonIconOnly);
    top->addWidget(ImageView);
    auto* types = new QGridLayout;
    rzmtbtLinear = Button(this, "rzmtbtLinear", QString(), true);
    rzmtbtCirculate = Button(this, "rzmtbtCirculate", QString(), true);
    rzmtbtSingleLinear = Button(this, "rzmtbtSingleLinear", QString(), true);
    rzmtbtSingleCirculate = Button(this, "rzmtbtSingleCirculate", QString(), true);
    // Auto-exclusive buttons with the same parent form one group, so checking one type releases
    // the other three. sbAutoRep shares the parent but is not auto-exclusive, so it toggles by
    // itself.
    for (QToolButton* b : {rzmtbtLinear, rzmtbtCirculate, rzmtbtSingleLinear, rzmtbtSingleCirculate}) b->setAutoExclusive(true);
    rzmtbtCirculate->setChecked(true);
    const auto face = [](QToolButton* b, const char* icon, const QString& hint) { SetButtonFace(*b, QLatin1String(icon), hint, hint); };
    face(rzmtbtLinear, "spread-linear-multi", T(0, "Multi colour") + QLatin1Char(' ') + T(4, "Linear"));
    face(rzmtbtCirculate, "spread-circular-multi", T(0, "Multi colour") + QLatin1Char(' ') + T(5, "Circular"));
    face(rzmtbtSingleLinear, "spread-linear-single", T(1, "Single colour") + QLatin1Char(' ') + T(4, "Linear"));
    face(rzmtbtSingleCirculate, "spread-circular-single", T(1, "Single colour") + QLatin1Char(' ') + T(5, "Circular"));
    sbAutoRep = Button(this, "sbAutoRep", QString(), true);
    face(sbAutoRep, "spread-repeat", T(8, "Keep to the repeat"));
    types->addWidget(rzmtbtLinear, 0, 0);
    types->addWidget(rzmtbtCirculate, 0, 1);
    types->addWidget(rzmtbtSingleLinear, 1, 0);
    types->addWidget(rzmtbtSingleCirculate, 1, 1);
    types->addWidget(sbAutoRep, 2, 0);
    top->addLayout(types);
    outer->addLayout(top);

    rzcbSelectColor = new QCheckBox(T(7, "Select Color"), this);
    rzcbSelectColor->setObjectName(QStringLiteral("rzcbSelectColor"));
    outer->addWidget(rzcbSelectColor);

    rzpnPanels = new QStackedWidget(this);
    rzpn256 = new QWidget;
    rzpn256->setObjectName(QStringLiteral("rzpn256"));
    auto* p256 = new QGridLayout(rzpn256);
    p256->setContentsMargins(0, 0, 0, 0);
    SpeedButtonNew = Button(rzpn256, "SpeedButtonNew", QStringLiteral("N"), false);
    SpeedButtonAll = Button(rzpn256, "SpeedButtonAll", QStringLiteral("A"), false);
    SpeedButtonOne = Button(rzpn256, "SpeedButtonOne", QStringLiteral("1"), true);
    SpeedButtonDelete = Button(rzpn256, "SpeedButtonDelete", QStringLiteral("D"), true);
    SpeedButtonBefore = Button(rzpn256, "SpeedButtonBefore", QStringLiteral("B"), false);
    SetColourPickFaces({SpeedButtonNew, SpeedButtonAll, SpeedButtonOne, SpeedButtonDelete, SpeedButtonBefore});
    ColorSelector = new TColorSelector(rzpn256);
    ColorSelector->setObjectName(QStringLiteral("ColorSelector"));
    ColorSelector->setMinimumSize(100, 30);
    int column = 0;
    // The pick buttons and the selector start disabled, and rzcbSelectColorClick enables them
    // together when the box is ticked.
    for (QToolButton* b : {SpeedButtonNew, SpeedButtonAll, SpeedButtonOne, SpeedButtonDelete, SpeedButtonBefore}) {
        b->setEnabled(false);
        p256->addWidget(b, 0, column++);
    }
    ColorSelector->setEnabled(false);
    p256->addWidget(ColorSelector, 1, 0, 1, 5);
    rzpnFull = new QWidget;
    rzpnFull->setObjectName(QStringLiteral("rzpnFull"));
    auto* pFull = new QGridLayout(rzpnFull);
    pFull->setContentsMargins(0, 0, 0, 0);
    spEditWlength = SpinEdit(rzpnFull, "spEditWlength", 1, 100, 8);
    spEditWheight = SpinEdit(rzpnFull, "spEditWheight", 0, 100, 50);
    pFull->addWidget(new QLabel(T(2, "Frequency"), rzpnFull), 0, 0);
    pFull->addWidget(spEditWlength, 0, 1);
    pFull->addWidget(new QLabel(T(3, "Height"), rzpnFull), 1, 0);
    pFull->addWidget(spEditWheight, 1, 1);
    rzpnPanels->addWidget(rzpn256);
    rzpnPanels->addWidget(rzpnFull);
    outer->addWidget(rzpnPanels);

    // Lower part: the grade bar, its track bar and the gap of the segment.
    rzpnGrade = new QWidget(this);
    rzpnGrade->setObjectName(QStringLiteral("rzpnGrade"));
    auto* grade = new QGridLayout(rzpnGrade);
    grade->setContentsMargins(0, 0, 0, 0);
    TrackBar = new QSlider(Qt::Horizontal, rzpnGrade);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    // A provisional range; ShowTrackBar sets the maximum to the number of marks once a grade is
    // loaded.
    TrackBar->setRange(0, 2);
    TrackBar->setFixedWidth(kGradeWidth);
    ImageGrade2 = new QLabel(rzpnGrade);
    ImageGrade2->setObjectName(QStringLiteral("ImageGrade2"));
    ImageGrade2->setFixedSize(kGradeWidth, kGradeHeight);
    // A QLabel has no click signal, so presses on the grade bar are caught in eventFilter.
    ImageGrade2->installEventFilter(this);
    seGap = SpinEdit(rzpnGrade, "seGap", 0, 100, 2);
    seGap->setEnabled(false);
    grade->addWidget(TrackBar, 0, 0);
    grade->addWidget(ImageGrade2, 1, 0);
    grade->addWidget(seGap, 1, 1);
    outer->addWidget(rzpnGrade);

    PopupGrade = new QMenu(this);
    PopupGrade->setObjectName(QStringLiteral("PopupGrade"));
    miDelete = PopupGrade->addAction(SectionText(CommonStrings(), 22, "Delete"), this, &TSpreadFillForm::miDeleteClick);
    miDelete->setObjectName(QStringLiteral("miDelete"));
    miDeleteAll = PopupGrade->addAction(T(10, "Delete All"), this, &TSpreadFillForm::miDeleteAllClick);
    miDeleteAll->setObjectName(QStringLiteral("miDeleteAll"));
    // The state is worked out each time the menu opens, as the number of marks changes between
    // openings. With two marks left both entries are greyed, so the menu cannot take a grade below
    // two.
    connect(PopupGrade, &QMenu::aboutToShow, this, [this] {
        miDelete->setEnabled(Grade.Marks > 2);
        miDeleteAll->setEnabled(Grade.Marks > 2);
    });

    // A click into a number box selects its whole text, ready to be typed over.
    for (QSpinBox* s : {seGap, spEditWlength, spEditWheight})
        if (auto* edit = s->findChild<QLineEdit*>()) edit->installEventFilter(this);

    // The type buttons are wired to clicked, which setChecked does not emit. InitItem and
    // SingleClick can therefore check a button from code without starting its handler again.
    connect(ImageView, &QToolButton::clicked, this, &TSpreadFillForm::ImageViewClick);
    connect(rzmtbtLinear, &QToolButton::clicked, this, &TSpreadFillForm::rzmtbtLinearClick);
    connect(rzmtbtCirculate, &QToolButton::clicked, this, &TSpreadFillForm::rzmtbtCirculateClick);
    connect(rzmtbtSingleLinear, &QToolButton::clicked, this, &TSpreadFillForm::rzmtbtSingleLinearClick);
    connect(rzmtbtSingleCirculate, &QToolButton::clicked, this, &TSpreadFillForm::rzmtbtSingleCirculateClick);
    connect(rzcbSelectColor, &QCheckBox::clicked, this, &TSpreadFillForm::rzcbSelectColorClick);
    connect(SpeedButtonNew, &QToolButton::clicked, this, [this] { ColorSelector->Initial(); });
    connect(SpeedButtonAll, &QToolButton::clicked, this, &TSpreadFillForm::SpeedButtonAllClick);
    connect(SpeedButtonBefore, &QToolButton::clicked, this, &TSpreadFillForm::SpeedButtonBeforeClick);
    // Here toggled is the right signal, so that the hint follows the button even when code changes
    // its state.
    connect(SpeedButtonOne, &QToolButton::toggled, this, [this](bool down) {
        SpeedButtonOne->setToolTip(SectionText(CommonStrings(), down ? 13 : 14, down ? "Pick one colour" : "Pick by rectangle"));
    });
    connect(SpeedButtonDelete, &QToolButton::toggled, this, [this](bool down) {
        SpeedButtonDelete->setToolTip(
            SectionText(CommonStrings(), down ? 15 : 16, down ? "Remove picked colours" : "Add picked colours"));
    });
    connect(TrackBar, &QSlider::valueChanged, this, &TSpreadFillForm::TrackBarChange);
    connect(seGap, &QSpinBox::valueChanged, this, &TSpreadFillForm::seGapChange);
}

void TSpreadFillForm::closeEvent(QCloseEvent* event)
{
    // The palette ends the tool once this event is done.
    PostExitMessage();
    event->accept();
}

// Handles two kinds of watched object: the grade bar, whose presses are consumed here, and the
// line edits inside the number boxes, whose releases are acted on and then passed on as usual.
bool TSpreadFillForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImageGrade2 && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // The mark under the pointer is stored before the menu opens, because miDeleteClick later
        // deletes the mark held in GradeMark. A left click stores it too, without a menu.
        ImageGrade2MouseDown(int(press->position().x()));
        if (press->button() == Qt::RightButton) PopupGrade->popup(press->globalPosition().toPoint());
        return true;
    }
    // The text is selected on release, not on press, because the line edit's own handling of a
    // press places the cursor and would drop the selection again.
    if (event->type() == QEvent::MouseButtonRelease)
        for (QSpinBox* s : {seGap, spEditWlength, spEditWheight})
            if (watched == s->findChild<QLineEdit*>()) SpinEditClick(s);
    return QWidget::eventFilter(watched, event);
}

void TSpreadFillForm::SpinEditClick(QSpinBox* edit)
{
    FocusInItsWindow(edit);
    edit->selectAll();
}

// --- the design ---

TMainImageForm* TSpreadFillForm::Active() const
{
    // The window is asked for afresh on each call and never stored, so a change of active design
    // is picked up. Callers test the result for null.
    return ActiveDesignWindow();
}

// Gives 0 when there is no design or it has no palette, so the room checks can be called without
// testing for a window first.
int TSpreadFillForm::UsedColours() const
{
    TMainImageForm* w = Active();
    return w && w->Palette ? w->Palette->GetUseColor() : 0;
}

// An empty path means that no settings folder is set. Callers then skip reading and writing and
// work with defaults.
QString TSpreadFillForm::IniPath() const
{
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("SpreadFill.ini"));
}

std::uint32_t TSpreadFillForm::NextSeed()
{
    // Two draws are joined, the first shifted up by 15 bits, for a wider seed than one draw gives.
    // Draws of 3 and 5 make 3 * 32768 + 5 = 98309.
    return std::uint32_t(random_.Random(32768)) << 15 | std::uint32_t(random_.Random(32768));
}

// The window's height for the type (the grade bar shown or not), never
// below what its controls need.
void TSpreadFillForm::SetClientHeight(int height) { resize(width(), std::max(height, minimumSizeHint().height())); }

// --- start and end ---

void TSpreadFillForm::InitForm()
{
    // The order matters: the kind of design picks the controls, then the stored grade is loaded
    // and checked for room, and last the drawing type is started, which draws the grade bar and
    // preview from that grade.
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    // With no design open the tool behaves as for full colour. Anything other than 8 bits per
    // pixel counts as full colour.
    FullColor = !w || w->Bitmap()->BitsPerPixel != 8;
    rzcbSelectColor->setVisible(!FullColor);
    rzmtbtSingleLinear->setVisible(FullColor);
    rzmtbtSingleCirculate->setVisible(FullColor);
    rzpnPanels->setCurrentWidget(FullColor ? rzpnFull : rzpn256);
    if (w && w->Palette) ColorSelector->SetPalette(w->Palette.get());

    MouseState = 0;
    // The grade starts afresh, and just the marks, colours and gaps come from the settings. The
    // ramp is built later by View().
    Grade = TSpreadGrade();
    const TSpreadSettings s = IniPath().isEmpty() ? TSpreadSettings() : TSpreadSettings::Read(IniPath());
    DrawType = s.DrawType;
    Grade.Marks = s.Grade.Marks;
    Grade.Colour = s.Grade.Colour;
    Grade.Gap = s.Grade.Gap;
    // If the stored grade does not fit the palette of this design, every gap shrinks to 1. There
    // is one gap fewer than marks: four marks use Gap[0] to Gap[2].
    if (!Grade.CheckPaletteRoom(FullColor, UsedColours()))
        for (int i = 0; i < Grade.Marks - 1; ++i) Grade.Gap[std::size_t(i)] = 1;
    ShowTrackBar();
    TrackBar->setValue(0);
    // Called directly because setValue(0) emits nothing when the slider already stands at 0, and
    // the gap box would then keep its old state.
    TrackBarChange(0);

    // A single-colour type belongs to full-colour designs only; on a
    // 256-colour design the tool starts with the linear ramp instead.
    if (!FullColor && DrawType > 1) DrawType = 0;
    if (s.Single && FullColor) {
        TPaletteForm* palette = PaletteForm();
        // The stored foreground is put back before InitItem, because SingleClick reads the
        // foreground colour for the preview.
        if (palette && palette->DIB256Palette) palette->DIB256Palette->SetChoiceIndex(std::uint8_t(s.Foreground));
        SingleKind = s.SingleKind;
        InitItem(DrawType);
    } else {
        InitItem(DrawType);
        ZKeyDown = false;
        // The lower height is for the single-colour types, which hide the grade bar; the
        // multi-colour types need 163 for it.
        SetClientHeight(DrawType > 1 ? 100 : 163);
    }
}

// Leaves the tool: the pending work is dropped, the ramp is freed and the settings are stored. It
// returns true in every case, also when there is no settings path and nothing is written.
bool TSpreadFillForm::ExitForm()
{
    LOG_SCOPE("");
    DropPending();
    // The ramp is derived data, which View() rebuilds from the marks and the palette, so it is not
    // stored.
    Grade.Ramp.clear();
    if (IniPath().isEmpty()) return true;
    TSpreadSettings s;
    s.DrawType = DrawType;
    s.Grade.Marks = Grade.Marks;
    s.Grade.Colour = Grade.Colour;
    s.Grade.Gap = Grade.Gap;
    s.Single = rzmtbtSingleLinear->isChecked() || rzmtbtSingleCirculate->isChecked();
    s.Foreground = TMainImageForm::ForegroundIndex();
    s.SingleKind = SingleKind;
    s.Write(IniPath());
    // The picked colours go into the same file after the settings, under the name that
    // SpeedButtonBeforeClick reads them back with.
    ColorSelector->SaveToFile(IniPath(), QStringLiteral("ColorSelect"));
    return true;
}

// A pending start point or colour block goes, with its rubber band.
void TSpreadFillForm::DropPending()
{
    if (MouseState > 0 || FeedbackShown)
        if (TMainImageForm* w = Active()) w->ClearFeedback(true);
    // The flags are cleared even when no design window is left to wipe the band from, so no stale
    // start point carries over to the next design.
    FeedbackShown = false;
    MouseState = 0;
}

void TSpreadFillForm::ExitItem() { DropPending(); }

// Switches to a drawing type: 0 and 1 are the multi-colour linear and circular types, higher ones
// the single-colour types. Returns false, with the former type back in force, when View() cannot
// draw the new one.
bool TSpreadFillForm::InitItem(int type)
{
    const int old = DrawType;
    // Set before View() runs, since View() picks the shape of the preview from DrawType.
    DrawType = type;
    switch (type) {
    case 0:
        rzmtbtLinear->setChecked(true);
        ImageView->setToolTip(T(4, "Linear"));
        break;
    case 1:
        rzmtbtCirculate->setChecked(true);
        ImageView->setToolTip(T(5, "Circular"));
        break;
    default:
        // Types 2 and 3 become kinds 0 and 1, and SingleClick adds the 2 again when it sets
        // DrawType. This path does not call View(), so it needs neither a ramp nor palette room.
        SingleClick(type - 2);
        return true;
    }
    if (View()) return true;
    DrawType = old;
    QToolButton* buttons[4] = {rzmtbtLinear, rzmtbtCirculate, rzmtbtSingleLinear, rzmtbtSingleCirculate};
    // The clamp keeps the index inside the four buttons, as the old type may come straight from
    // the settings file.
    buttons[std::clamp(old, 0, 3)]->setChecked(true);
    // MultiClick has cleared SingleMode by now, so falling back to a single-colour type must set
    // it again.
    if (old > 1) SingleMode = true;
    return false;
}

void TSpreadFillForm::ImageViewClick()
{
    // On a 256-colour design a click on the preview swaps linear and circular; on a full-colour
    // design it does nothing.
    if (FullColor) return;
    ExitItem();
    if (DrawType != 0) {
        if (InitItem(0)) rzmtbtLinear->setChecked(true);
    } else if (InitItem(1)) {
        rzmtbtCirculate->setChecked(true);
    }
}

// A multi-colour type: the grade bar back in view.
void TSpreadFillForm::MultiClick(int type)
{
    rzpnGrade->setEnabled(true);
    if (FullColor) rzpnFull->setEnabled(false);
    // A start point set for the former type is dropped before the type changes.
    ExitItem();
    // Must come before InitItem, which sets the flag again if it has to fall back to a
    // single-colour type.
    SingleMode = false;
    rzpnGrade->show();
    InitItem(type);
    // The resize follows show(), because SetClientHeight takes the minimum that the visible
    // controls need.
    SetClientHeight(163);
}

void TSpreadFillForm::rzmtbtLinearClick() { MultiClick(0); }
void TSpreadFillForm::rzmtbtCirculateClick() { MultiClick(1); }

// Takes kind 0 for linear and 1 for circular, stored as drawing types 2 and 3. It is reached both
// from the buttons and from InitItem, so it checks the button itself.
void TSpreadFillForm::SingleClick(int kind)
{
    if (MouseState > 0) {
        DropPending();
        TMainImageForm::RefreshImage();
    }
    SingleMode = true;
    SingleKind = kind;
    DrawType = kind + 2;
    (kind == 0 ? rzmtbtSingleLinear : rzmtbtSingleCirculate)->setChecked(true);
    ShowSingleColour();
    ImageView->setToolTip(kind == 0 ? T(4, "Linear") : T(5, "Circular"));
    rzpnFull->setEnabled(true);
    // Hidden before the resize, or the grade bar would still count towards the minimum height and
    // the window could not shrink.
    rzpnGrade->hide();
    SetClientHeight(100);
}

void TSpreadFillForm::rzmtbtSingleLinearClick() { SingleClick(0); }
void TSpreadFillForm::rzmtbtSingleCirculateClick() { SingleClick(1); }

// The palette window's foreground as the single colour, shown as the preview.
void TSpreadFillForm::ShowSingleColour()
{
    // Without an active design the last colour stays and the preview is filled with that.
    if (TMainImageForm* w = Active()) SingleColor = w->ForegroundColorRef();
    QPixmap plain(kViewWidth, kViewHeight);
    plain.fill(FromColorRef(SingleColor));
    ImageView->setIcon(QIcon(plain));
}

void TSpreadFillForm::rzcbSelectColorClick()
{
    if (MouseState > 0) {
        DropPending();
        TMainImageForm::RefreshImage();
    }
    // Colour picking belongs to 256-colour designs; on a full-colour one the pending work is
    // dropped and nothing else happens.
    if (FullColor) return;
    const bool on = rzcbSelectColor->isChecked();
    // MouseState is already 0 at this point, but a rubber band can still be marked as shown, and
    // ExitItem clears that as well.
    if (!on) ExitItem();
    ColorSelector->setEnabled(on);
    for (QToolButton* b : {SpeedButtonNew, SpeedButtonAll, SpeedButtonOne, SpeedButtonDelete, SpeedButtonBefore}) b->setEnabled(on);
    SelectColorMode = on;
}

void TSpreadFillForm::SpeedButtonAllClick()
{
    TMainImageForm* w = Active();
    if (!w) return;
    TWaitCursor wait;
    // A selection confines the search to the work area; otherwise the whole design is searched.
    if (w->HasSelection()) w->SearchWorkAreaColor(ColorSelector->GetChoice());
    else w->SearchWholeColor(ColorSelector->GetChoice());
    ColorSelector->Invalid();
}

void TSpreadFillForm::SpeedButtonBeforeClick()
{
    if (!IniPath().isEmpty()) ColorSelector->LoadFromFile(IniPath(), QStringLiteral("ColorSelect"));
}

// --- the grade ---

void TSpreadFillForm::ShowTrackBar()
{
    // Lowering the maximum can move the slider, and its signal would make TrackBarChange overwrite
    // Grade.Position before the next line reads it. As the signal is blocked, callers follow up
    // with TrackBarChange themselves.
    const QSignalBlocker quiet(TrackBar);
    // The slider has one position more than there are marks: three marks give positions 0 to 3.
    TrackBar->setMaximum(Grade.Marks);
    TrackBar->setValue(Grade.Position);
}

// Rebuilds the ramp and redraws the grade bar and the preview. Returns false without a message
// when there is no design or palette, and with one when the ramp does not fit; the old pictures
// then stay.
bool TSpreadFillForm::View()
{
    TMainImageForm* w = Active();
    if (!w || !w->Palette) return false;
    // The ramp must be built first, since the fit test, the preview and its colours all work on
    // it.
    Grade.BuildRamp(*w->Palette);
    if (!Grade.RampFits(FullColor, UsedColours())) {
        ShowErrorMessage(kSpreadPaletteFull);
        return false;
    }
    // The grade bar: one block per mark in its colour.
    QImage bar(kGradeWidth, kGradeHeight, QImage::Format_RGB32);
    // Needs at least one mark. Three marks give blocks of 140 / 3 = 46 pixels, so columns 138 and
    // 139 would fall to a fourth mark; the min() below gives them to the last one. The max()
    // avoids dividing by 0 with more than 140 marks.
    const int block = kGradeWidth / Grade.Marks;
    for (int x = 0; x < kGradeWidth; ++x) {
        const int mark = std::min(x / std::max(block, 1), Grade.Marks - 1);
        const QRgb c = FromColorRef(w->Palette->GetColor(Grade.Colour[std::size_t(mark)])).rgb();
        for (int y = 0; y < kGradeHeight; ++y) bar.setPixel(x, y, c);
    }
    ImageGrade2->setPixmap(QPixmap::fromImage(bar));
    // The preview, dithered as the spread will be.
    if (DrawType <= 1) {
        // A new seed for each redraw, so the grain of the dither differs from one preview to the
        // next.
        TSpreadRandom random(NextSeed());
        const std::vector<std::uint16_t> entries =
            SpreadPreview(kViewWidth, kViewHeight, Grade.RampCount(), DrawType == 1, random);
        QImage view(kViewWidth, kViewHeight, QImage::Format_RGB32);
        // The entries are ramp indices stored row by row: the pixel at x = 5, y = 2 is entry 2 *
        // 90 + 5 = 185.
        for (int y = 0; y < kViewHeight; ++y)
            for (int x = 0; x < kViewWidth; ++x)
                view.setPixel(x, y, FromColorRef(Grade.Ramp[entries[std::size_t(y * kViewWidth + x)]]).rgb());
        ImageView->setIcon(QIcon(QPixmap::fromImage(view)));
    }
    return true;
}

// Takes a new foreground colour. In single-colour mode the index is not used, as ShowSingleColour
// reads the colour from the window; otherwise the colour goes into the grade at the current
// position.
void TSpreadFillForm::FGChange(int index)
{
    if (SingleMode) {
        ShowSingleColour();
        return;
    }
    // Room is checked before the colour is taken, so a refusal leaves the grade as it was.
    if (!Grade.CheckPaletteRoom(FullColor, UsedColours())) {
        ShowErrorMessage(kSpreadPaletteFull);
        return;
    }
    Grade.TakeColour(std::uint8_t(index));
    ShowTrackBar();
    // ShowTrackBar moves the slider silently, so the gap box is brought up to date here.
    TrackBarChange(Grade.Position);
    View();
}

void TSpreadFillForm::TrackBarChange(int position)
{
    // Stored first, because GapField() answers for the current position. A negative answer means
    // there is no gap to edit here, and the box is disabled.
    Grade.Position = position;
    const int field = Grade.GapField();
    seGap->setEnabled(field >= 0);
    // Setting the box runs seGapChange in turn, which stops early when the stored gap comes out
    // the same.
    if (field >= 0) seGap->setValue(std::min(field, seGap->maximum()));
}

void TSpreadFillForm::seGapChange(int value)
{
    if (Grade.GapField() < 0) return;
    if (value < 1) {
        // The box is emptied of values below 1 by setting it to 1. That change calls this handler
        // again with 1, and the inner call does the work, so this one returns.
        seGap->setValue(1);
        return;
    }
    // The gaps count from 0 and the positions from 1: position 2 edits Gap[1]. The GapField() test
    // above has to come first, as position 0 would index below the array.
    const int before = Grade.Gap[std::size_t(Grade.Position - 1)];
    Grade.SetGapField(value);
    // An unchanged gap ends here, which also stops the echo when TrackBarChange fills the box.
    if (Grade.Gap[std::size_t(Grade.Position - 1)] == before) return;
    // The room can be judged only with the new gap in place, so the change is made first and taken
    // down to 1 if the palette is too full.
    if (Grade.CheckPaletteRoom(FullColor, UsedColours())) {
        View();
        return;
    }
    Grade.Gap[std::size_t(Grade.Position - 1)] = 1;
    {
        // Blocked so that correcting the box does not run this handler again on the gap just
        // reset.
        const QSignalBlocker quiet(seGap);
        seGap->setValue(2);
    }
    ShowErrorMessage(kSpreadPaletteFull);
}

// Scales by the label's width and remembers the mark for the Delete entry of the menu.
void TSpreadFillForm::ImageGrade2MouseDown(int x) { GradeMark = Grade.MarkAt(x, ImageGrade2->width()); }

void TSpreadFillForm::miDeleteClick()
{
    // When the mark cannot be deleted nothing has changed, so nothing is redrawn.
    if (!Grade.DeleteMark(GradeMark)) return;
    ShowTrackBar();
    // The slider's value is used instead of Grade.Position, because the slider has been clamped to
    // the new maximum. With two marks left, a position of 3 would become 2.
    TrackBarChange(TrackBar->value());
    View();
}

void TSpreadFillForm::miDeleteAllClick()
{
    Grade.DeleteAll();
    ShowTrackBar();
    // Puts the position back to 0 and sets the gap box to match, before View() redraws from the
    // reduced grade.
    TrackBarChange(0);
    View();
}

// Describes the tool for registration. No window is made here: each call of the maker builds a new
// one and passes its ownership to the caller.
TToolDescriptor SpreadFillTool()
{
    TToolDescriptor tool;
    tool.number = toolSpreadFill;
    tool.name = "Spread Fill";
    tool.button = "sbSpreadFill";
    tool.windowClass = "TSpreadFillForm";
    tool.shownFlag = sfFill;
    tool.width = 207;
    tool.maker = [] { return std::make_unique<TSpreadFillForm>(); };
    return tool;
}
