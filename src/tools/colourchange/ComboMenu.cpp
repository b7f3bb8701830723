// The colour combination tool window: its two modes, the chosen colours, the
// run through the combinations and its play controls, the hue pickers, the
// keys and the wheel, and the end of the tool with the colourway written back.
#include "tools/colourchange/ComboMenu.h"
#include "foundation/ScreenPlace.h"

#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "foundation/PlayBar.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/MessagePresenter.h"
#include "platform/ScreenCursors.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/colourchange/ComboForms.h"
#include "tools/colourchange/ComboSelector.h"
#include "tools/colourchange/NewColorWayForm.h"

#include <QButtonGroup>
#include <QScopeGuard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <map>
#include <utility>

// Takes one choice of palette codes, held in Selector, through whichever of two views is open: the
// four pages of ComboForms or the single view of ColorWayView. Opening one view closes the other
// first, so helpers such as CurrentColourway and RunTotal ask ComboForms first and fall back to
// ColorWayView. An enabled rzbitbtnExit means that a run is on, and the handlers test it as their
// run flag. The hue side recolours the open view's palette from WorkPalette, a copy taken
// beforehand. Closing a window only posts the end; ExitForm then asks, stores the choice and
// writes the design or restores it.
TComboMenu* ComboMenuForm = nullptr;

namespace {


// Checkable, since its pressed state shows which view or mode is on. A click toggles the button
// before the handler runs, so the handler must put the state right when nothing was opened.
QToolButton* ComboModeButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setCheckable(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

QPushButton* ComboButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The range includes both ends, and a value set from code is clamped to it: 360 given to a box
// with high 359 would show 359.
QSpinBox* ComboSpin(QWidget* parent, const char* name, int high)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, high);
    return s;
}

} // namespace

// Offers OK alone, so it suits notes that need no answer from the user.
void ComboInform(const QString& text)
{
    platform::TMessageRequest note;
    note.type = platform::mtInformation;
    note.caption = QStringLiteral("Information");
    note.text = text;
    note.buttons = platform::mbOKOnly;
    platform::PresentMessage(note);
}

// Opens no view: that is InitForm's work, which needs the design. ComboMenuForm is set last, so
// the global pointer leads to a window whose widgets exist.
TComboMenu::TComboMenu(QWidget* owner) : QWidget(owner, Qt::Tool)
{
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ComboMenu"));
    LoadLayerSection(strings_, "ComboMenu");
    setWindowTitle(T(24, "Combo Menu"));
    // The captions come from strings_ through T, so the section has to be loaded before this call.
    Build();
    adjustSize();
    ComboMenuForm = this;
}

// The body runs before QWidget deletes its children, so ReleaseMultiColourway can still use
// Selector and the buttons.
TComboMenu::~TComboMenu()
{
    // The palette window never keeps showing the view's palette once it is gone.
    if (ColorWayView) ReleaseMultiColourway();
    // Cleared only while it still points here: a window built later may have put itself in the
    // global already.
    if (ComboMenuForm == this) ComboMenuForm = nullptr;
}

QString TComboMenu::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

// An empty SettingsDir gives an empty name, which StoredChoice and KeepChoice take as "no
// settings": nothing is read or written.
QString TComboMenu::SettingsFile()
{
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("Combo.ini"));
}

// Two pairs of panels share a place. SelectorPanel gives way to PlayPanel during a run, and
// ChangePanel, which holds both of them and the Run row, gives way to HuePanel in hue mode.
// PlayPanel and HuePanel start hidden.
void TComboMenu::Build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(3);
    // Keeps the window at the size its layout asks for, so swapping panels resizes it. resizeEvent
    // then places the open view beside the new size.
    column->setSizeConstraint(QLayout::SetFixedSize);
    HintLabel = new QLabel(this);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    HintLabel->setWordWrap(true);
    HintLabel->setFixedWidth(176);
    // Holds room for three lines even under a short hint, so changing between hints of up to that
    // length does not alter the window's height.
    HintLabel->setMinimumHeight(3 * HintLabel->fontMetrics().lineSpacing());
    HintLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(HintLabel);

    auto* views = new QVBoxLayout;
    views->setSpacing(3);
    rzbitbtnOld = ComboModeButton(this, "rzbitbtnOld", T(0, "Color Way"));
    rzbitbtnNew = ComboModeButton(this, "rzbitbtnNew", T(1, "Multi Color Way"));
    views->addWidget(rzbitbtnOld);
    views->addWidget(rzbitbtnNew);
    column->addLayout(views);
    // These two buttons have no exclusive group, unlike the mode buttons below. Opening a view can
    // fail or be refused, so ShowViewButtons sets both from the views that exist.
    connect(rzbitbtnOld, &QToolButton::clicked, this, [this] { rzbitbtnOldClick(); });
    connect(rzbitbtnNew, &QToolButton::clicked, this, [this] { rzbitbtnNewClick(); });

    auto* modes = new QHBoxLayout;
    modes->setSpacing(3);
    sbChange = ComboModeButton(this, "sbChange", T(2, "Combination"));
    // Checking it does not yet show the pickers: they open when Run is pressed in this mode
    // (rzbitbtnRunClick).
    sbHue = ComboModeButton(this, "sbHue", T(3, "Hue"));
    // One mode at a time.
    auto* modeGroup = new QButtonGroup(this);
    modeGroup->addButton(sbChange);
    modeGroup->addButton(sbHue);
    sbChange->setChecked(true);
    modes->addWidget(sbChange);
    modes->addWidget(sbHue);
    column->addLayout(modes);
    // Leaving hue mode gives the selector its place back.
    connect(sbChange, &QToolButton::clicked, this, [this] {
        HuePanel->hide();
        ChangePanel->show();
    });

    ChangePanel = new QWidget(this);
    ChangePanel->setObjectName(QStringLiteral("ChangePanel"));
    auto* change = new QVBoxLayout(ChangePanel);
    change->setContentsMargins(0, 0, 0, 0);
    change->setSpacing(3);
    SelectorPanel = new QWidget(ChangePanel);
    SelectorPanel->setObjectName(QStringLiteral("SelectorPanel"));
    auto* selector = new QVBoxLayout(SelectorPanel);
    selector->setContentsMargins(0, 0, 0, 0);
    selector->setSpacing(3);
    Selector = new TColorSelector(SelectorPanel);
    Selector->setObjectName(QStringLiteral("Selector"));
    // Six by two makes twelve squares, the number FGChange's message gives as the limit for the
    // Color Way view.
    Selector->SetNumXSquares(6);
    Selector->SetNumYSquares(2);
    Selector->setFixedSize(176, 48);
    auto* listButtons = new QHBoxLayout;
    sbNew = new QToolButton(SelectorPanel);
    sbNew->setObjectName(QStringLiteral("sbNew"));
    sbNew->setText(T(4, "New"));
    sbAll = new QToolButton(SelectorPanel);
    sbAll->setObjectName(QStringLiteral("sbAll"));
    sbAll->setText(T(5, "All"));
    listButtons->setSpacing(3);
    listButtons->addWidget(sbNew);
    listButtons->addWidget(sbAll);
    listButtons->addStretch();
    auto* blockButtons = new QHBoxLayout;
    blockButtons->setSpacing(3);
    sbBlock = new QToolButton(SelectorPanel);
    sbBlock->setObjectName(QStringLiteral("sbBlock"));
    sbBlock->setText(T(10, "Block Colors"));
    sbInsert = new QToolButton(SelectorPanel);
    sbInsert->setObjectName(QStringLiteral("sbInsert"));
    sbInsert->setText(T(11, "Insert Color"));
    for (QToolButton* b : {sbBlock, sbInsert}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        blockButtons->addWidget(b);
    }
    blockButtons->addStretch();
    selector->addWidget(Selector);
    selector->addLayout(listButtons);
    selector->addLayout(blockButtons);
    connect(sbNew, &QToolButton::clicked, this, [this] { sbNewClick(); });
    connect(sbAll, &QToolButton::clicked, this, [this] { sbAllClick(); });
    connect(sbBlock, &QToolButton::clicked, this, [this] { sbBlockClick(); });
    connect(sbInsert, &QToolButton::clicked, this, [this] { sbInsertClick(); });

    PlayPanel = new QWidget(ChangePanel);
    PlayPanel->setObjectName(QStringLiteral("PlayPanel"));
    auto* play = new QVBoxLayout(PlayPanel);
    play->setContentsMargins(0, 0, 0, 0);
    lPageTotal = new QLabel(QStringLiteral("0/0"), PlayPanel);
    lPageTotal->setObjectName(QStringLiteral("lPageTotal"));
    Progress = new QSlider(Qt::Horizontal, PlayPanel);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setTickPosition(QSlider::TicksBelow);
    PlayBar = new TPlayBar(PlayPanel);
    PlayBar->setObjectName(QStringLiteral("PlayBar"));
    PlayBar->setFixedSize(196, 20);  // its buttons are placed by hand: no size of its own to lay out
    // The sender is ignored: PlayStep asks PlayBar for its direction and works out the next
    // combination itself.
    PlayBar->SetOnPlay([this](QObject*) { PlayStep(); });
    play->addWidget(lPageTotal);
    play->addWidget(Progress);
    play->addWidget(PlayBar);
    connect(Progress, &QSlider::valueChanged, this, [this](int v) { ProgressChange(v); });
    PlayPanel->hide();

    auto* runRow = new QHBoxLayout;
    runRow->setSpacing(3);
    rzbitbtnRun = ComboButton(ChangePanel, "rzbitbtnRun", T(9, "Run"));
    // Enter runs it (ComboKeyDown): shown as the window's default.
    rzbitbtnRun->setDefault(true);
    rzbitbtnExit = ComboButton(ChangePanel, "rzbitbtnExit", T(6, "Exit"));
    rzbitbtnAuto = ComboButton(ChangePanel, "rzbitbtnAuto", T(7, "Auto"));
    // Must start disabled, because an enabled Exit reads as a running play: FGChange, sbNewClick
    // and sbAllClick would then refuse to change the choice.
    rzbitbtnExit->setEnabled(false);
    rzbitbtnAuto->setEnabled(false);
    runRow->addWidget(rzbitbtnRun);
    runRow->addWidget(rzbitbtnExit);
    runRow->addWidget(rzbitbtnAuto);
    connect(rzbitbtnRun, &QPushButton::clicked, this, [this] { rzbitbtnRunClick(); });
    connect(rzbitbtnExit, &QPushButton::clicked, this, [this] { rzbitbtnExitClick(); });
    connect(rzbitbtnAuto, &QPushButton::clicked, this, [this] { AutoClick(); });
    change->addWidget(SelectorPanel);
    change->addWidget(PlayPanel);
    change->addLayout(runRow);
    column->addWidget(ChangePanel);

    HuePanel = new QWidget(this);
    HuePanel->setObjectName(QStringLiteral("HuePanel"));
    auto* hue = new QGridLayout(HuePanel);
    hue->setContentsMargins(0, 0, 0, 0);
    ComboImageHS = new QLabel(HuePanel);
    ComboImageHS->setObjectName(QStringLiteral("ComboImageHS"));
    ComboImageL = new QLabel(HuePanel);
    ComboImageL->setObjectName(QStringLiteral("ComboImageL"));
    for (QLabel* picker : {ComboImageHS, ComboImageL}) {
        // 65 pixels run from 0 to 64, which puts the centre at 32 with a radius of 32, the numbers
        // CDrawHSBar draws with.
        picker->setFixedSize(65, 65);
        // A QLabel has no click signal, so presses and drags on the two pictures are caught in
        // eventFilter.
        picker->installEventFilter(this);
    }
    // Hue is in degrees, lightness and saturation in per cent. HueEditChange divides the last two
    // by 100.
    comboseHue = ComboSpin(HuePanel, "comboseHue", 359);
    comboseLig = ComboSpin(HuePanel, "comboseLig", 100);
    comboseSat = ComboSpin(HuePanel, "comboseSat", 100);
    // Hue is a circle: a step up from 359 goes to 0 instead of stopping.
    comboseHue->setWrapping(true);
    hue->addWidget(ComboImageHS, 0, 0, 1, 2);
    hue->addWidget(ComboImageL, 0, 2, 1, 2);
    hue->addWidget(new QLabel(QStringLiteral("H"), HuePanel), 1, 0);
    hue->addWidget(comboseHue, 1, 1);
    hue->addWidget(new QLabel(QStringLiteral("L"), HuePanel), 1, 2);
    hue->addWidget(comboseLig, 1, 3);
    hue->addWidget(new QLabel(QStringLiteral("S"), HuePanel), 2, 0);
    hue->addWidget(comboseSat, 2, 1);
    for (QSpinBox* s : {comboseHue, comboseLig, comboseSat})
        connect(s, &QSpinBox::valueChanged, this, [this] { HueEditChange(); });
    HuePanel->hide();
    column->addWidget(HuePanel);

    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(3);
    sbBefore = ComboButton(this, "sbBefore", T(12, "Before"));
    sbOpen = ComboButton(this, "sbOpen", T(13, "Open"));
    sbSave = ComboButton(this, "sbSave", T(14, "Save"));
    sbPrint = ComboButton(this, "sbPrint", T(15, "Print"));
    for (QPushButton* b : {sbBefore, sbOpen, sbSave, sbPrint}) fileRow->addWidget(b);
    column->addLayout(fileRow);
    connect(sbBefore, &QPushButton::clicked, this, [this] { sbBeforeClick(); });
    connect(sbOpen, &QPushButton::clicked, this, [this] { sbOpenClick(); });
    connect(sbSave, &QPushButton::clicked, this, [this] { sbSaveClick(); });
    connect(sbPrint, &QPushButton::clicked, this, [this] { sbPrintClick(); });
}

// Reads the view pointers, not the last click, so it has to run after they change. setChecked does
// not emit clicked, so no handler is started from here.
void TComboMenu::ShowViewButtons()
{
    rzbitbtnOld->setChecked(ComboForms != nullptr);
    rzbitbtnNew->setChecked(ColorWayView != nullptr);
    // The rubber band is drawn on the Color Combo window's pages.
    sbBlock->setEnabled(ComboForms != nullptr);
    for (QPushButton* b : {sbBefore, sbOpen, sbSave, sbPrint}) b->setEnabled(ComboForms || ColorWayView);
}

// Looks the design window up afresh at each call. The result can be null, and the callers test for
// it before using it.
TMainImageForm* TComboMenu::Active() const
{
    return ActiveDesignWindow();
}

// Fills Selector from the stored choice, then opens the Color Way view. The palette is set and the
// old choice cleared before codes are added, since the count of chosen colours decides which
// further codes fit.
void TComboMenu::InitForm()
{
    LOG_SCOPE("");
    setWindowTitle(T(24, "Combo Menu"));
    TMainImageForm* w = Active();
    Selector->SetPalette(w ? w->Palette.get() : nullptr);
    Selector->Initial();
    // This design's own choice, as far as its palette and a Color Way run can take it.
    if (w)
        for (const std::uint8_t code : StoredChoice(*w)) {
            if (Selector->GetCount() >= kColourwayMaxChosen) break;
            // The base is asked for the count as it would be after adding: with three colours
            // chosen, the fourth must lie below ColourwayBase(4). A code that does not fit is
            // skipped and the later ones are still tried.
            if (code < ColourwayBase(Selector->GetCount() + 1)) Selector->AddColor(code);
        }
    // Colourways are palettes: without a 256-colour design the tool ends again.
    if (!w || w->BitsPerPixel() != 8) {
        PostExitMessage();
        return;
    }
    // setChecked alone emits no clicked signal, so the handler is called by hand on the next line.
    rzbitbtnOld->setChecked(true);
    rzbitbtnOldClick();
    ShowHint();
}

void TComboMenu::rzbitbtnOldClick()
{
    TMainImageForm* w = Active();
    // The user may refuse to give up the other view. ColorWayView then stays set, the test below
    // returns, and the guard sets the buttons back.
    if (ColorWayView) CloseMultiColourway();
    // The buttons show the view that is open.
    const auto shown = qScopeGuard([this] { ShowViewButtons(); });
    if (ComboForms || ColorWayView || !w || w->BitsPerPixel() != 8) return;
    // ExitForm writes a page into the design only while this is false; CloseColorWay sets it when
    // the view is dropped.
    KeepDesign = false;
    // Laid over the main window's client area beside this tool's window (FitComboFormToScreen).
    ComboForms = std::make_unique<TComboForms>(this, this);
    if (!ComboForms->Prepare(w, Selector)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TComboMenu::rzbitbtnOldClick", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        // Has to go before the function returns, because the guard then reads ComboForms to decide
        // whether the button looks pressed.
        ComboForms.reset();
        rzbitbtnOld->setChecked(false);
        return;
    }
    // Closing the window itself leaves the design as it was.
    ComboForms->installEventFilter(this);
    KeepAboveMainWindow(*ComboForms);
    // The pages lie beside this window: placed once it stands (at its first
    // showing, when the tool starts), never before, so neither covers the other.
    if (isVisible()) ShowPages();
    // From here the chips show the first page's colours. CloseColorWay hands Selector the design's
    // palette again.
    Selector->SetPalette(&ComboForms->PagePalette(0));
    Selector->Invalid();
}

// Serves two kinds of watched object: the page window, for its Close event, and the two picker
// labels, for the mouse. Returning true stops the event there, so the page window does not close
// on its own.
bool TComboMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (ComboForms && watched == ComboForms.get() && event->type() == QEvent::Close) {
        // Closed by its title-bar button or Esc, the view ends the tool as
        // the tool's own end does: its question comes before the colourway goes.
        event->ignore();
        // ExitForm holds Busy while its question is open, so a Close that arrives then posts no
        // second end.
        if (!Busy) PostExitMessage();
        return true;
    }
    if ((watched == ComboImageHS || watched == ComboImageL) &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A move counts only with the left button held, so a drag keeps changing the colour while
        // a plain move does nothing.
        if (event->type() == QEvent::MouseButtonPress || (mouse->buttons() & Qt::LeftButton))
            PickerPress(watched == ComboImageHS, int(mouse->position().x()), int(mouse->position().y()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Drops the Color Way view without writing a page. The run is ended and the design area restored
// while ComboForms still exists, and ApplyPalette then puts the design's own colours back in use.
void TComboMenu::CloseColorWay()
{
    if (!ComboForms) return;
    if (rzbitbtnExit->isEnabled()) rzbitbtnExitClick();
    KeepDesign = true;
    ComboForms->RestoreDesignArea();
    if (TMainImageForm* w = Active()) w->ApplyPalette();
    ComboForms->removeEventFilter(this);
    ComboForms->hide();
    // release() empties ComboForms at once, so ShowViewButtons and the helpers already see no
    // view, while the window itself is deleted once control is back in the event loop.
    ComboForms.release()->deleteLater();
    ShowViewButtons();
    if (TMainImageForm* w = Active()) Selector->SetPalette(w->Palette.get());
    Selector->Invalid();
    TMainImageForm::RefreshAll();
}

// Moves from the Color Way view to the multi view, keeping the chosen codes. Nothing happens when
// the multi view is already open or the design is not 8 bits per pixel.
void TComboMenu::rzbitbtnNewClick()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    const auto shown = qScopeGuard([this] { ShowViewButtons(); });
    if (ColorWayView || !w || w->BitsPerPixel() != 8) return;
    if (rzbitbtnExit->isEnabled()) rzbitbtnExitClick();
    // Done before Prepare, so that the new view is made from a design whose area has been
    // restored.
    CloseColorWay();
    // The view belongs to this window's parent when there is one, otherwise to this window. Only
    // in the first case is it laid over the work below.
    QWidget* owner = window()->parentWidget() ? window()->parentWidget() : this;
    ColorWayView = std::make_unique<TNewColorWayForm>(this, owner);
    if (!ColorWayView->Prepare(w)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TComboMenu::rzbitbtnNewClick", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        // The Color Way view is already closed by now, so after a failure neither view is open and
        // the guard clears both buttons.
        ColorWayView.reset();
        return;
    }
    // The colours chosen before are the chips to combine.
    Selector->SetPalette(ColorWayView->Palette());
    // The same flags FGChange passes for a colour that has just been added.
    for (const std::uint8_t code : ChosenCodes()) ColorWayView->SelectShape(code, false, true);
    Selector->Invalid();
    // The palette window edits the view's colours while the mode is open.
    if (TPaletteForm* palette = PaletteForm()) palette->ShowPalette(ColorWayView->Palette());
    // Over the work, beside this window, wherever the tool window stands.
    if (owner != this) CoverFreeWork(*ColorWayView, QRect(), this);
    ColorWayView->show();
}

// Takes the view down without asking; CloseMultiColourway and ExitForm put their questions before
// they come here. Selector and the palette window are given the design's palette before the view
// goes.
void TComboMenu::ReleaseMultiColourway()
{
    if (!ColorWayView) return;
    if (rzbitbtnExit->isEnabled()) rzbitbtnExitClick();
    // This copy belongs to the view being closed. Without it HueEditChange returns at once until a
    // new copy is made.
    WorkPalette.reset();
    TMainImageForm* w = Active();
    TPaletteForm* palette = PaletteForm();
    if (palette && w) palette->ShowPalette(w->Palette.get());
    if (w) Selector->SetPalette(w->Palette.get());
    Selector->Invalid();
    // The view may be closing itself: it goes once its event is done.
    ColorWayView->hide();
    ColorWayView.release()->deleteLater();
    ShowViewButtons();
}

// A refusal leaves everything as it was, and the caller can tell by ColorWayView still being set.
void TComboMenu::CloseMultiColourway()
{
    if (!ColorWayView || !ColorWayView->FormCloseQuery()) return;
    ColorWayView->DeleteAllClick();
    ReleaseMultiColourway();
}

// Asks nothing itself, as ExitForm has done so where a question is due. With no view open it does
// nothing, so ExitForm can call it without a test.
void TComboMenu::NewExitForm()
{
    if (!ColorWayView) return;
    ColorWayView->ExitForm();
    ReleaseMultiColourway();
}

// A separate list in the order of choice, which stays valid when Selector is cleared afterwards,
// as FollowWrittenEntries does.
std::vector<std::uint8_t> TComboMenu::ChosenCodes() const
{
    std::vector<std::uint8_t> codes;
    for (int i = 0; i < Selector->GetCount(); ++i) codes.push_back(Selector->GetCode(std::uint8_t(i)));
    return codes;
}

// Points at a palette of the open view, for ComboForms the one of its current page. Ask again
// after a page change or a closed view rather than keeping the pointer; null means that no view is
// open.
TPalette* TComboMenu::CurrentColourway() const
{
    if (ComboForms) return &ComboForms->PagePalette(ComboForms->CurrentPage);
    return ColorWayView ? ColorWayView->Palette() : nullptr;
}

// Gives 0 with no view open, which PlayStep takes as nothing to step through.
std::int64_t TComboMenu::RunTotal() const
{
    if (ComboForms) return ComboForms->PermutationTotal;
    return ColorWayView ? ColorWayView->PermutationTotal : 0;
}

void TComboMenu::ShowRunCombination(std::int64_t number)
{
    if (ComboForms) ComboForms->ShowCombination(number);
    else if (ColorWayView) ColorWayView->ShowCombination(number);
}

// Puts the widgets in the same state as rzbitbtnExitClick, but does not renew the hint, and leaves
// sbHue as it stands unless hueToo is set.
void TComboMenu::StoppedState(bool hueToo)
{
    rzbitbtnExit->setEnabled(false);
    rzbitbtnRun->setEnabled(true);
    rzbitbtnAuto->setEnabled(false);
    if (hueToo) sbHue->setEnabled(true);
    if (PlayBar) PlayBar->SetInit();
    PlayPanel->hide();
    SelectorPanel->show();
}

// One button with two jobs, chosen by sbChange: it starts the run through the combinations, or
// opens the hue pickers set to the mean of the chosen colours. Both need at least one chosen
// colour.
void TComboMenu::rzbitbtnRunClick()
{
    LOG_SCOPE("");
    // A rubber band still on the page is taken off before the run or the pickers change what is
    // shown.
    if (ComboForms && ComboForms->DragRect.State > 0) ComboForms->HideDragRect();
    if (sbChange->isChecked()) {
        if (!ComboForms && !ColorWayView) return;
        // Nothing chosen to combine: said, as the hue mode says it.
        if (Selector->GetCount() == 0) {
            ComboInform(MessageTable().GetString(14));
            return;
        }
        rzbitbtnRun->setEnabled(false);
        // From this line the other handlers treat the run as on, and ShowHint below picks the play
        // bar's text.
        rzbitbtnExit->setEnabled(true);
        rzbitbtnAuto->setEnabled(true);
        sbHue->setEnabled(false);
        SelectorPanel->hide();
        PlayPanel->show();
        if (ComboForms) {
            // No chip of the page chosen: the run orders all of them.
            TComboSelector* chips = ComboForms->PageSelector(ComboForms->CurrentPage);
            if (chips->SelectedCount == 0) chips->SelectListChips();
            ComboForms->UpdateCombination();
            ComboForms->ShowImages(true);
            ShowRunPosition(ComboForms->RunPosition, ComboForms->PermutationTotal);
        } else {
            ColorWayView->SetData(Selector->GetCount());
            Selector->SetPalette(ColorWayView->Palette());
            Selector->Invalid();
            ShowRunPosition(ColorWayView->RunIndex, ColorWayView->PermutationTotal);
        }
        ShowHint();
        return;
    }
    // Hue mode.
    if (Selector->GetCount() == 0) {
        ComboInform(MessageTable().GetString(14));
        ChangePanel->show();
        HuePanel->hide();
        return;
    }
    ChangePanel->hide();
    HuePanel->show();
    TPalette* colourway = CurrentColourway();
    if (!colourway) return;
    Selector->SetPalette(colourway);
    Selector->Invalid();
    // A copy that stays as it is while the boxes move. Each shift starts from these colours, so
    // turning the hue away and back does not pile up rounding.
    WorkPalette = std::make_unique<TPalette>(*colourway);
    // Keeps the three setValue calls from starting HueEditChange, which would recolour the view
    // with some boxes still holding old values.
    Updating = true;
    const TMeanHls mean = MeanHls(*WorkPalette, ChosenCodes());
    // Despite their names these three hold means, hue in degrees and the others as fractions of 1.
    // They are kept unrounded for ShiftHls.
    HueSum = mean.Hue;
    LigSum = mean.Lightness;
    SatSum = mean.Saturation;
    MeanHue = int(HueSum);
    // The fraction becomes a whole percentage with the rest cut off: 0.437 gives 43.
    MeanLig = int(100 * LigSum);
    MeanSat = int(100 * SatSum);
    comboseHue->setValue(MeanHue);
    comboseLig->setValue(MeanLig);
    comboseSat->setValue(MeanSat);
    MarkHue = MeanHue;
    MarkLig = MeanLig;
    MarkSat = MeanSat;
    // Comes after the boxes and the marks are set: CDrawL takes its hue from comboseHue, and the
    // markers are drawn from MarkHue, MarkSat and MarkLig.
    DrawPickers();
    Updating = false;
}

// Starts the hue work again from the colourway now showing: a fresh copy, its mean, and the boxes
// and markers to match. The panels are left as they are.
void TComboMenu::SetSelectorPalette()
{
    TPalette* colourway = CurrentColourway();
    if (!colourway) return;
    WorkPalette = std::make_unique<TPalette>(*colourway);
    const TMeanHls mean = MeanHls(*WorkPalette, ChosenCodes());
    HueSum = mean.Hue;
    LigSum = mean.Lightness;
    SatSum = mean.Saturation;
    Updating = true;
    // Rounding can reach 360, which the box does not hold: a mean of 359.6 rounds to 360, and the
    // remainder makes it 0, the same hue, where clamping would show 359.
    comboseHue->setValue(int(std::lround(HueSum)) % 360);
    comboseLig->setValue(int(std::lround(100 * LigSum)));
    comboseSat->setValue(int(std::lround(100 * SatSum)));
    // Read back from the boxes, so the markers stand where the shown numbers say, even if a value
    // was clamped.
    MarkHue = comboseHue->value();
    MarkLig = comboseLig->value();
    MarkSat = comboseSat->value();
    DrawPickers();
    Updating = false;
}

// Both pictures are made anew without markers, so each marker is drawn exactly once. The two flags
// record that a marker is there to be taken off by the next change.
void TComboMenu::DrawPickers()
{
    CDrawHS();
    CDrawHSBar(MarkHue, MarkSat);
    HSMarkShown = true;
    CDrawL();
    CDrawLBar(MarkLig);
    LMarkShown = true;
}

// The picture is kept in disc_, because the marker is later drawn into it and taken out again. The
// button colour is passed as background so that the disc blends with the panel.
void TComboMenu::CDrawHS()
{
    disc_ = HueSaturationDisc(palette().color(QPalette::Button).rgb());
    ComboImageHS->setPixmap(QPixmap::fromImage(disc_));
}

// The triangle depends on the hue in the box, so it has to be made again whenever that hue
// changes.
void TComboMenu::CDrawL()
{
    triangle_ = LightnessTriangle(comboseHue->value(), palette().color(QPalette::Button).rgb());
    ComboImageL->setPixmap(QPixmap::fromImage(triangle_));
}

// The angle runs anticlockwise from the right, and pixel rows count downwards, hence the minus on
// the sine. Hue 90 with saturation 50 draws the line from (32, 32) to (32, 0) and centres the
// square on (32, 16).
void TComboMenu::CDrawHSBar(int hue, int sat)
{
    // Drawn in XOR with white: the same marker drawn twice is gone.
    QPainter p(&disc_);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(Qt::white);
    const double a = hue * 3.14159265358979323846 / 180;
    p.drawLine(32, 32, 32 + int(32 * std::cos(a)), 32 - int(32 * std::sin(a)));
    const int px = int(sat * 0.01 * 32 * std::cos(a) + 32), py = int(32 - sat * 0.01 * 32 * std::sin(a));
    p.drawRect(px - 2, py - 2, 4, 4);
    p.end();
    ComboImageHS->setPixmap(QPixmap::fromImage(disc_));
}

void TComboMenu::CDrawLBar(int lig)
{
    QPainter p(&triangle_);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(Qt::white);
    // Full lightness is at the top: 100 gives row 0, 0 gives row 63, and 50 gives 63 - 31 = 32 in
    // whole numbers.
    const int y = 63 - (lig * 63) / 100;
    p.drawLine(0, y, 64, y);
    p.end();
    ComboImageL->setPixmap(QPixmap::fromImage(triangle_));
}

// Answers a change in one of the three boxes, typed or picked: moves the markers, recolours the
// chosen entries in the open view's palette and repaints. MarkHue, MarkLig and MarkSat must hold
// the old values until the old markers are off.
void TComboMenu::HueEditChange()
{
    TPalette* colourway = CurrentColourway();
    // Outside a hue session WorkPalette may be null or the panel hidden, and Updating marks values
    // set by the code itself. In those cases there is nothing to recolour.
    if (Updating || !WorkPalette || !colourway || HuePanel->isHidden()) return;
    // The markers move: the old ones are drawn once more (taking them off), the new ones drawn.
    const int hue = comboseHue->value(), lig = comboseLig->value(), sat = comboseSat->value();
    if (HSMarkShown) CDrawHSBar(MarkHue, MarkSat);
    CDrawHSBar(hue, sat);
    if (hue != MarkHue) {
        // The new triangle carries no marker. Drawing the old one here, as the other branch does,
        // would add a line instead of removing it.
        CDrawL();
    } else if (LMarkShown) {
        CDrawLBar(MarkLig);
    }
    CDrawLBar(lig);
    MarkHue = hue;
    MarkLig = lig;
    MarkSat = sat;
    HSMarkShown = LMarkShown = true;
    // Goes from WorkPalette to the view's palette, measured from the stored means. The percentages
    // become fractions again: 45 is passed as 0.45.
    ShiftHls(*WorkPalette, *colourway, ChosenCodes(), TMeanHls{HueSum, LigSum, SatSum}, hue, lig / 100.0, sat / 100.0);
    if (ComboForms) {
        ComboForms->RefreshPage(ComboForms->CurrentPage);
        ComboForms->WriteDesignArea();
    } else {
        // ColorWayView cannot be null here: a colourway was found and ComboForms is not open.
        ColorWayView->RepaintImage();
    }
    Selector->Invalid();
}

void TComboMenu::PickerPress(bool disc, int x, int y)
{
    if (HuePanel->isHidden()) return;
    if (disc) {
        int hue = 0, sat = 0;
        DiscPoint(x, y, hue, sat);
        Updating = true;
        comboseHue->setValue(hue);
        Updating = false;
        comboseSat->setValue(sat);
    } else {
        // Setting the box is enough: its change signal leads to HueEditChange, which moves the
        // marker and recolours. TrianglePoint needs only the height, as lightness does not depend
        // on x.
        comboseLig->setValue(TrianglePoint(y));
    }
}

// Ends the run, not the tool. It touches only this window's widgets and calls nothing on the view,
// so the closing paths can use it first while a view is still open.
void TComboMenu::rzbitbtnExitClick()
{
    rzbitbtnExit->setEnabled(false);
    rzbitbtnRun->setEnabled(true);
    rzbitbtnAuto->setEnabled(false);
    sbHue->setEnabled(true);
    if (PlayBar) PlayBar->SetInit();
    PlayPanel->hide();
    SelectorPanel->show();
    ShowHint();
}

// Tests the run before the choice, as a run has its own text whatever is chosen. It reads the
// current state, so call it after the buttons or the count have changed.
void TComboMenu::ShowHint()
{
    if (rzbitbtnExit->isEnabled())
        HintLabel->setText(T(22, "The play bar steps through the combinations; Exit ends the run."));
    else if (Selector->GetCount() == 0)
        HintLabel->setText(T(20, "First choose the colors to combine: click them on the design, or All for all of them."));
    else
        HintLabel->setText(T(21, "Click a chip on a page to give it another color, or Run to go through the combinations."));
}

void TComboMenu::ShowRunPosition(std::int64_t position, std::int64_t total)
{
    lPageTotal->setText(QStringLiteral("%1/%2").arg(position).arg(total));
    // setValue would otherwise emit valueChanged, and ProgressChange would ask for a combination
    // again from the slider's coarser value.
    const QSignalBlocker block(Progress);
    // With more than eight colours in the Color Way view the slider counts in thousands: position
    // 12345 sets it to 12, and ProgressChange turns 12 back into 12000.
    const bool thousands = ComboForms && ComboForms->ChosenCount > 8;
    Progress->setValue(int(thousands ? position / 1000 : position));
}

// One step of the play bar, numbered from 1 and going round at both ends. With a total of 24, a
// step back from 1 shows 24 and a step on from 24 shows 1. Direction 0 shows nothing new.
void TComboMenu::PlayStep()
{
    if (!rzbitbtnExit->isEnabled()) return;
    const std::int64_t total = RunTotal();
    const std::int64_t at = ComboForms ? ComboForms->RunPosition : ColorWayView ? ColorWayView->RunIndex : 0;
    // Without this test a step forward with an empty run would ask the view for combination 1.
    if (total <= 0) return;
    if (PlayBar->Direction() == 1) ShowRunCombination(at <= 1 ? total : at - 1);
    else if (PlayBar->Direction() == 2) ShowRunCombination(at >= total ? 1 : at + 1);
}

// Reached when the slider is moved by hand, since ShowRunPosition blocks the signal for its own
// changes. Outside a run the move is ignored.
void TComboMenu::ProgressChange(int value)
{
    if (!rzbitbtnExit->isEnabled()) return;
    ShowRunCombination(ComboForms && ComboForms->ChosenCount > 8 ? std::int64_t(value) * 1000 : value);
}

// Works as a switch: with the bar at rest it presses nbSF, and with a direction set it presses
// nbSP.
void TComboMenu::AutoClick()
{
    if (PlayBar->Direction() == 0) PlayBar->Press(nbSF);
    else PlayBar->Press(nbSP);
}

// Takes a palette code clicked as a colour, in combination mode only. In the multi view it goes to
// Selector and the view together. In the Color Way view it goes to the selected chips of the
// current page if there are some, and otherwise joins the choice.
void TComboMenu::FGChange(int index)
{
    if (!sbChange->isChecked()) return;
    if (ColorWayView) {
        if (rzbitbtnExit->isEnabled()) return;
        if (Selector->GetCount() >= 250) {
            ShowErrorMessage(0xC0000001);
            return;
        }
        // AddColor's effect is read from the count: if it has grown, the code is newly chosen and
        // the view marks it; if not, SelectShape gets the opposite flags.
        const int before = Selector->GetCount();
        Selector->SetPalette(ColorWayView->Palette());
        Selector->AddColor(std::uint8_t(index));
        Selector->Invalid();
        if (Selector->GetCount() > before) ColorWayView->SelectShape(index, false, true);
        else ColorWayView->SelectShape(index, true, false);
        ShowHint();
        return;
    }
    TMainImageForm* w = Active();
    if (!ComboForms || !w) return;
    // With chips of the current page chosen, the colour goes to them, as "Insert Color" gives it.
    if (!rzbitbtnExit->isEnabled() && ComboForms->PageSelector(ComboForms->CurrentPage)->SelectedCount > 0) {
        ComboForms->InsertColour(w->Palette->GetColorData(index));
        Selector->Invalid();
        return;
    }
    const int base = ColourwayBase(Selector->GetCount());
    if (index >= base) {
        ComboInform(QStringLiteral("%1.").arg(base - 2) + MessageTable().GetString(20));
        return;
    }
    if (Selector->GetCount() >= kColourwayMaxChosen) {
        ComboInform(T(8, "At most 12 colours can be combined."));
        return;
    }
    if (rzbitbtnExit->isEnabled()) return;
    // The order matters: the code is added against the design's palette, ChosenColoursChanged then
    // fits the area to the new count, and only after that do the chips show the page's palette.
    Selector->SetPalette(w->Palette.get());
    Selector->AddColor(std::uint8_t(index));
    // The colourway area moves with the number of chosen colours.
    ComboForms->ChosenColoursChanged();
    Selector->SetPalette(&ComboForms->PagePalette(ComboForms->CurrentPage));
    Selector->Invalid();
    ShowHint();
}

void TComboMenu::sbNewClick()
{
    if (rzbitbtnExit->isEnabled()) return;
    // New starts the choice of colours again: with none chosen it has nothing to clear.
    if (Selector->GetCount() == 0) {
        ComboInform(T(23, "No colours are chosen yet, so New has nothing to clear: click the colours to combine on "
                          "the design, or All for all of them."));
        return;
    }
    Selector->Initial();
    if (ComboForms) {
        // The chips selected on the pages belong to the old choice, so all four pages are cleared
        // before the area is laid out for an empty one.
        for (int p = 0; p < 4; ++p) ComboForms->PageSelector(p)->ClearSelection();
        ComboForms->ChosenColoursChanged();
    }
    ShowHint();
}

// Collects the colours the design uses and leaves the limits to AddChosen. It works in the Color
// Way view only, and not during a run.
void TComboMenu::sbAllClick()
{
    TMainImageForm* w = Active();
    if (rzbitbtnExit->isEnabled() || !w || !ComboForms) return;
    TChoiceColor used;
    w->SearchWholeColor(used);
    std::vector<std::uint8_t> codes;
    for (int i = 0; i < used.GetCount(); ++i) codes.push_back(used.GetCode(i));
    AddChosen(codes);
}

// Adds codes in the order given by the same rule as InitForm: one that does not fit under the base
// is skipped. Once kColourwayMaxChosen is reached the rest are dropped without a message, unlike a
// single click in FGChange.
void TComboMenu::AddChosen(const std::vector<std::uint8_t>& codes)
{
    TMainImageForm* w = Active();
    if (!w || !ComboForms) return;
    Selector->SetPalette(w->Palette.get());
    for (std::size_t i = 0; i < codes.size() && Selector->GetCount() < kColourwayMaxChosen; ++i)
        if (codes[i] < ColourwayBase(Selector->GetCount() + 1)) Selector->AddColor(codes[i]);
    ComboForms->ChosenColoursChanged();
    Selector->SetPalette(&ComboForms->PagePalette(ComboForms->CurrentPage));
    Selector->Invalid();
    ShowHint();
}

// The index is not used: the open view is told that a colour changed and takes it from there.
void TComboMenu::ColorChange(int)
{
    if (ComboForms) ComboForms->ApplyPaletteColor();
    else NewColorWayColorChange();
}

void TComboMenu::NewColorWayColorChange()
{
    if (ColorWayView) {
        Selector->SetPalette(ColorWayView->Palette());
        if (ColorWayView->ImageShown) ColorWayView->RepaintImage();
    }
    Selector->Invalid();
}

// The view sees the key first and may change it, since key is a reference. Enter then presses Run
// only while that is enabled, so it does nothing during a run, and 0 marks the key as used.
void TComboMenu::ComboKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (!rzbitbtnOld->isChecked() && !rzbitbtnNew->isChecked()) return;
    if (ColorWayView) ColorWayView->NewColorWayKeyDown(key, shift);
    if (key == 13 && (sbChange->isChecked() || sbHue->isChecked()) && rzbitbtnRun->isEnabled()) {
        rzbitbtnRun->click();
        key = 0;
    }
}

void TComboMenu::ComboKeyUp(int& key, Qt::KeyboardModifiers shift)
{
    if (ColorWayView) ColorWayView->NewColorWayKeyUp(key, shift);
}

void TComboMenu::ComboMouseWheel(Qt::KeyboardModifiers, int delta)
{
    if (ColorWayView) ColorWayView->MouseWheel(delta);
}

// The queued call tests ComboForms and isVisible again, as both may change before it runs. With
// this window as its context, it is dropped if the window is deleted first.
void TComboMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once the show is done and this window stands where it was placed.
    QMetaObject::invokeMethod(this, [this] { if (ComboForms && isVisible()) ShowPages(); }, Qt::QueuedConnection);
    if (ColorWayView) CoverFreeWork(*ColorWayView, QRect(), this);
}

void TComboMenu::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    FollowWithPages();
}

void TComboMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FollowWithPages();
}

void TComboMenu::FollowWithPages()
{
    // The manager frames this window a while after it shows (and may move
    // it then); the pages and the views beside it follow wherever it comes to stand.
    if (!isVisible()) return;
    // Pages that are not yet visible are left alone here: ShowPages fits them when it shows them.
    if (ComboForms && ComboForms->isVisible()) ComboForms->FitComboFormToScreen();
    if (ColorWayView && ColorWayView->isVisible()) CoverFreeWork(*ColorWayView, QRect(), this);
}

// Needs ComboForms to be set, which both callers make sure of. The pages are fitted before show(),
// so they do not appear first in the wrong place.
void TComboMenu::ShowPages()
{
    // Fitted at the least size it will have shown (its style's, which it takes at its polish).
    ComboForms->ensurePolished();
    ComboForms->FitComboFormToScreen();
    ComboForms->show();
}

void TComboMenu::DisplayChange()
{
    if (ComboForms) ComboForms->FitComboFormToScreen();
}

void TComboMenu::ExecuteHotKey(const QString& command)
{
    if (command == u"Undo" || command == u"Redo") {
        // Only leaves a note for ExitForm, which then ends the tool as if forced, without its
        // question.
        EndedByHistoryKey = true;
        return;
    }
    if (rzbitbtnNew->isChecked() && ColorWayView) ColorWayView->ExecuteHotKey(command);
}

namespace {

// The chosen colours of each design this run of the program, by its file name.
std::map<QString, std::vector<std::uint8_t>>& ChoicesByDesign()
{
    // Made at the first call and kept until the program ends, so a choice outlives the tool window
    // it was made in.
    static std::map<QString, std::vector<std::uint8_t>> choices;
    return choices;
}

const QString kChoiceDesignSection = QStringLiteral("Design"), kChoiceDesignKey = QStringLiteral("FileName");

} // namespace

// What is remembered in memory wins over the file, even when it is an empty choice. The file is
// used only when the design named in it is this one. The limits are not checked here; InitForm
// does that as it adds the codes.
std::vector<std::uint8_t> TComboMenu::StoredChoice(TMainImageForm& design) const
{
    const QString name = design.FullFileName();
    const auto known = ChoicesByDesign().find(name);
    if (known != ChoicesByDesign().end()) return known->second;
    // The settings file holds the choice of the design the tool last ended on.
    const QString file = SettingsFile();
    if (file.isEmpty() || platform::TIniFile(file).ReadString(kChoiceDesignSection, kChoiceDesignKey, QString()) != name)
        return {};
    // A selector of its own reads the file, so the one on show is not disturbed.
    TColorSelector stored;
    stored.SetPalette(design.Palette.get());
    stored.LoadFromFile(file, QStringLiteral("Color"));
    std::vector<std::uint8_t> codes;
    for (int i = 0; i < stored.GetCount(); ++i) codes.push_back(stored.GetCode(std::uint8_t(i)));
    return codes;
}

// ComboForms must still exist, since it knows the entry each code was written to. The codes are
// copied first because Initial clears the choice.
void TComboMenu::FollowWrittenEntries(TMainImageForm& design)
{
    // The next run combines the same squares, in the entries the page moved them to.
    const std::vector<std::uint8_t> codes = ChosenCodes();
    Selector->SetPalette(design.Palette.get());
    Selector->Initial();
    for (const std::uint8_t code : codes) Selector->AddColor(ComboForms->EntryWrittenFor(code));
    KeepChoice();
}

void TComboMenu::KeepChoice()
{
    TMainImageForm* w = Active();
    if (!w) return;
    // Kept in memory even when there is no settings file, so the choice still returns while the
    // program runs.
    ChoicesByDesign()[w->FullFileName()] = ChosenCodes();
    const QString file = SettingsFile();
    if (file.isEmpty()) return;
    Selector->SaveToFile(file, QStringLiteral("Color"));
    // The name is stored beside the colours so that StoredChoice can tell whose they are. The next
    // design to be kept replaces both.
    platform::TIniFile(file).WriteString(kChoiceDesignSection, kChoiceDesignKey, w->FullFileName());
}

// Returns true when the tool has ended, and false when the user keeps it open, an end is already
// under way or the page could not be written. A forced end skips the questions but still closes
// the views.
bool TComboMenu::ExitForm(bool forced)
{
    LOG_SCOPE("");
    // std::exchange clears the flag as it reads it, so one Undo or Redo key spares the question
    // for one end.
    forced = forced || std::exchange(EndedByHistoryKey, false);
    // Done first, while Selector still holds the choice, so it is kept even if the user then
    // decides to stay.
    KeepChoice();
    if (Busy) return false;
    // While the question is open or the page is being written, a second end is refused.
    struct TBusy {
        bool& flag;
        explicit TBusy(bool& f) : flag(f) { flag = true; }
        // Runs on every way out, the early returns included, so an end that was refused can be
        // tried again.
        ~TBusy() { flag = false; }
    } busy{Busy};
    if (!forced) {
        if (rzbitbtnExit->isEnabled()) rzbitbtnExitClick();
        if (ColorWayView) {
            if (ColorWayView->isVisible() && !ColorWayView->AskClose()) return false;
            NewExitForm();
            Finished = true;
            return true;
        }
        if (ComboForms && ComboForms->isVisible()) {
            // Keep leaves the tool open, Write has the page written below, and any other answer
            // leads to the design being restored.
            const TComboForms::TEnd end = ComboForms->FormCloseQuery();
            if (end == TComboForms::TEnd::Keep) return false;
            ApplyOnExit = end == TComboForms::TEnd::Write;
        }
    }
    // Closes the multi view on a forced end. ApplyOnExit is not changed on that path, as no
    // question was asked.
    NewExitForm();
    TMainImageForm* w = Active();
    if (ComboForms) {
        if (!KeepDesign && ApplyOnExit && w) {
            if (!ComboForms->WriteAnsweredPage(w)) {
                ComboForms.reset();
                WorkPalette.reset();
                return false;
            }
            // Must come before ComboForms is reset. It calls KeepChoice again, so the codes saved
            // at the start of this function are replaced by the entries the page was written to.
            FollowWrittenEntries(*w);
        } else {
            // The page is not wanted: the design area goes back first, and the design's palette is
            // then applied again.
            ComboForms->RestoreDesignArea();
            if (w) w->ApplyPalette();
        }
        ComboForms.reset();
    }
    WorkPalette.reset();
    Finished = true;
    TMainImageForm::RefreshAll();
    return true;
}

void TComboMenu::closeEvent(QCloseEvent* event)
{
    // The tool's end closes it: its question may keep the window.
    event->ignore();
    if (!Busy) PostExitMessage();
}

// Describes the tool to the shell. Its enabled test, 8 bits per pixel, is the one InitForm and the
// two view buttons make again, as they can be reached with another design in front.
TToolDescriptor ColourwayTool()
{
    TToolDescriptor tool;
    tool.number = toolColourway;
    tool.name = "Colourway";
    tool.button = "SpeedButton1";
    tool.icon = "colourway";
    tool.buttonHint = "Color Way Combination";
    tool.windowClass = "TComboMenu";
    tool.cursor = platform::crCross;
    // Its button lies in the palette's rows below the two it shows: the last
    // entry of the pop-up's Color Change menu reaches the tool, named as the
    // button is (the style tool's entry is "Color Combo").
    tool.popupEntries = {{"ColorCombination1", "ColorChange1", "Color Way Combination", -1, 0, TPaletteMenuKind::Button,
                          toolColourway, -1, false, "SpeedButton1"}};
    // Colourways are palettes of a 256-colour design.
    tool.enabled = [](const TPaletteItemContext& context) { return context.BitsPerPixel == 8; };
    // Only builds the window; the stored choice and the first view come with InitForm.
    tool.maker = [] { return std::make_unique<TComboMenu>(); };
    return tool;
}
