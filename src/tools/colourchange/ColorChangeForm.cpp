// The colour change tool window: construction, the three pages, the option
// lists, the Source and Target radios, keys, hot keys, menus, the start and
// the end of the tool, and its descriptor.
#include "tools/colourchange/ColorChangeForm.h"

#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/ColorConvert.h"
#include "foundation/ProgramIcons.h"
#include "foundation/ScreenPlace.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/ScreenCursors.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/ToolDescriptor.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

// Points to the window most recently built; the constructor sets it and the destructor clears it.
TColorChangeForm* ColorChangeForm = nullptr;

namespace {

QRadioButton* Radio(QWidget* parent, const char* name, const QString& text)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}

QFrame* Swatch(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::Box);
    f->setFixedSize(48, 32);
    // The colour is set by ShowSwatch as the palette's window role, which a plain frame paints
    // only with this switched on.
    f->setAutoFillBackground(true);
    return f;
}

QToolButton* ListButton(QWidget* parent, const char* name, const char* caption, bool toggle)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(caption));
    b->setCheckable(toggle);
    return b;
}

// A picture of the program's (Icons/<icon>.svg) in a label of its own.
QLabel* Picture(QWidget* parent, const char* name, const char* icon)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(ProgramIcon(QLatin1String(icon)).pixmap(16, 16));
    label->setFixedSize(16, 16);
    return label;
}

QWidget* Panel(QWidget* parent, const char* name)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QLatin1String(name));
    return p;
}

} // namespace

TColorChangeForm::TColorChangeForm(QWidget* owner) : QWidget(owner, Qt::Tool)
{
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ColorChangeForm"));
    // The texts are loaded before BuildPages, which takes its captions and hints from them through
    // T.
    LoadLayerSection(strings_, "ColorChange");
    setWindowTitle(QStringLiteral("Color Change"));
    BuildPages();
    MakeMenuHintByShortcut();
    setFixedWidth(204);
    ColorChangeForm = this;
}

TColorChangeForm::~TColorChangeForm()
{
    // A newer window may have taken the pointer over, so it is cleared only while it still points
    // here.
    if (ColorChangeForm == this) ColorChangeForm = nullptr;
}

QString TColorChangeForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

void TColorChangeForm::BuildPages()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    // Ties the window's size to the layout's size hint, so it follows the panels as they are shown
    // and hidden.
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto* top = Panel(this, "RzPanelTop");
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(2, 2, 2, 2);
    rzrbWindow = Radio(top, "rzrbWindow", QStringLiteral("Area"));
    rzrbPen = Radio(top, "rzrbPen", QStringLiteral("Pen"));
    rzrbHLSCMY = Radio(top, "rzrbHLSCMY", QStringLiteral("HLS"));
    rzrbWindow->setToolTip(T(0, "Change colours inside the selection"));
    rzrbPen->setToolTip(T(4, "Change colours under the pen"));
    rzrbHLSCMY->setToolTip(T(16, "Adjust hue, lightness and saturation or cyan, magenta and yellow"));
    ImageWindow = Picture(top, "ImageWindow", "colour-change-area");
    ImagePen = Picture(top, "ImagePen", "colour-change-pen");
    ImageHLSCMY = Picture(top, "ImageHLSCMY", "colour-change-hls");
    topRow->setSpacing(2);
    const std::pair<QRadioButton*, QLabel*> pages[] = {{rzrbWindow, ImageWindow}, {rzrbPen, ImagePen}, {rzrbHLSCMY, ImageHLSCMY}};
    for (const auto& page : pages) {
        QRadioButton* r = page.first;
        topRow->addWidget(r);
        topRow->addWidget(page.second);
        // Listens to toggled and not clicked, so that setChecked from a hot key, a menu or
        // InitForm changes the page as well. A change also switches another radio off; that signal
        // is ignored, so the handler runs once for a change.
        connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
            if (on) rzrbWindowClick(r);
        });
    }
    column->addWidget(top);

    RzPanelWindow = Panel(this, "RzPanelWindow");
    rzcbobxWindowOption = new QComboBox(RzPanelWindow);
    rzcbobxWindowOption->setObjectName(QStringLiteral("rzcbobxWindowOption"));
    rzcbobxWindowOption->addItems({T(1, "Swap"), T(2, "Single To Single"), T(3, "Multi To Single")});
    (new QHBoxLayout(RzPanelWindow))->addWidget(rzcbobxWindowOption);
    // The activated signal comes from the user's choice alone. Code that sets the index itself
    // must call the handler afterwards, as SubByWindowClick does.
    connect(rzcbobxWindowOption, &QComboBox::activated, this, [this] { rzcbobxWindowOptionChange(); });
    column->addWidget(RzPanelWindow);

    RzPanelPen = Panel(this, "RzPanelPen");
    rzcbobxPenOption = new QComboBox(RzPanelPen);
    rzcbobxPenOption->setObjectName(QStringLiteral("rzcbobxPenOption"));
    rzcbobxPenOption->addItems({T(2, "Single To Single"), T(3, "Multi To Single")});
    (new QHBoxLayout(RzPanelPen))->addWidget(rzcbobxPenOption);
    connect(rzcbobxPenOption, &QComboBox::activated, this, [this] { rzcbobxPenOptionChange(); });
    column->addWidget(RzPanelPen);

    const QString source = T(9, "Source"), target = T(10, "Target");
    // Radio buttons exclude each other within their parent, so the separate panels keep this
    // Source and Target pair apart from the one on PanelMulti.
    PanelSingle = Panel(this, "PanelSingle");
    auto* single = new QGridLayout(PanelSingle);
    spSingleSource = Swatch(PanelSingle, "spSingleSource");
    spSingleTarget = Swatch(PanelSingle, "spSingleTarget");
    imgSwap = Picture(PanelSingle, "imgSwap", "colour-change-swap");
    imgToRight = Picture(PanelSingle, "imgToRight", "colour-change-to-right");
    rbSingleSource = Radio(PanelSingle, "rbSingleSource", source);
    rbSingleTarget = Radio(PanelSingle, "rbSingleTarget", target);
    rbSingleSource->setChecked(true);
    single->addWidget(spSingleSource, 0, 0);
    // Both pictures share one grid cell; on the Area page View shows the swap picture for option 0
    // and the arrow for the others.
    single->addWidget(imgSwap, 0, 1, Qt::AlignCenter);
    single->addWidget(imgToRight, 0, 1, Qt::AlignCenter);
    single->addWidget(spSingleTarget, 0, 2);
    single->addWidget(rbSingleSource, 1, 0);
    single->addWidget(rbSingleTarget, 1, 2);
    // The clicked signal is not sent by setChecked, so resetting the radios from code does not run
    // rbSourceClick and takes nothing back.
    connect(rbSingleSource, &QRadioButton::clicked, this, [this] { rbSourceClick(); });
    connect(rbSingleTarget, &QRadioButton::clicked, this, [this] { View(); });
    column->addWidget(PanelSingle);

    PanelMulti = Panel(this, "PanelMulti");
    auto* multi = new QGridLayout(PanelMulti);
    csMulti = new TColorSelector(PanelMulti);
    csMulti->setObjectName(QStringLiteral("csMulti"));
    csMulti->SetNumXSquares(4);
    csMulti->SetNumYSquares(3);
    csMulti->setFixedSize(116, 54);
    csMulti->OnMouseDown = [this](TColorSelector*, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        csMulti_MouseDown(x, y);
    };
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    sbMultiNew = ListButton(PanelMulti, "sbMultiNew", "-", false);
    sbMultiAll = ListButton(PanelMulti, "sbMultiAll", "+", false);
    sbMultiOne = ListButton(PanelMulti, "sbMultiOne", "one", true);
    sbMultiDelete = ListButton(PanelMulti, "sbMultiDelete", "del", true);
    spMultiBefore = ListButton(PanelMulti, "spMultiBefore", "bef", false);
    for (QToolButton* b : {sbMultiNew, sbMultiAll, sbMultiOne, sbMultiDelete, spMultiBefore}) buttons->addWidget(b);
    spMultiTarget = Swatch(PanelMulti, "spMultiTarget");
    rbMultiSource = Radio(PanelMulti, "rbMultiSource", source);
    rbMultiTarget = Radio(PanelMulti, "rbMultiTarget", target);
    rbMultiSource->setChecked(true);
    multi->addWidget(csMulti, 0, 0);
    multi->addWidget(Picture(PanelMulti, "Image1", "colour-change-to-right"), 0, 1, Qt::AlignCenter);
    multi->addWidget(spMultiTarget, 0, 2);
    multi->addLayout(buttons, 1, 0, 1, 3);
    multi->addWidget(rbMultiSource, 2, 0);
    multi->addWidget(rbMultiTarget, 2, 2);
    connect(rbMultiSource, &QRadioButton::clicked, this, [this] { rbSourceClick(); });
    connect(rbMultiTarget, &QRadioButton::clicked, this, [this] { rbMultiTargetClick(); });
    connect(sbMultiNew, &QToolButton::clicked, this, [this] { sbHLSNewClick(); });
    connect(sbMultiAll, &QToolButton::clicked, this, [this] { sbHLSAllClick(); });
    connect(spMultiBefore, &QToolButton::clicked, this, [this] { spMultiBeforeClick(); });
    column->addWidget(PanelMulti);

    // The toggles' hints tell what a press does next.
    TStringTable& common = CommonStrings();
    const auto hints = [&common](QToolButton* pressNew, QToolButton* all, QToolButton* one, QToolButton* del,
                                 QToolButton* before) {
        pressNew->setToolTip(SectionText(common, 11, "New selection"));
        all->setToolTip(SectionText(common, 12, "All colours of the design"));
        before->setToolTip(SectionText(common, 57, "Previous selection"));
        const auto toggleHint = [&common](QToolButton* b, int down, const char* downText, int up, const char* upText) {
            const QString d = SectionText(common, down, downText), u = SectionText(common, up, upText);
            // The buttons start unpressed, so the hint begins with the text for the raised state.
            // The handler holds both texts by value, as it outlives this function.
            b->setToolTip(u);
            QObject::connect(b, &QToolButton::toggled, b, [b, d, u](bool on) { b->setToolTip(on ? d : u); });
        };
        toggleHint(one, 13, "Pick one colour", 14, "Pick by rectangle");
        toggleHint(del, 15, "Remove picked colours", 16, "Add picked colours");
    };
    hints(sbMultiNew, sbMultiAll, sbMultiOne, sbMultiDelete, spMultiBefore);
    // Must run before the second call of hints, which uses the HLS page's buttons.
    BuildHlsPages();
    hints(sbHLSNew, sbHLSAll, sbHLSOne, sbHLSDelete, sbHLSBefore);
}

TMainImageForm* TColorChangeForm::Active() const
{
    return ActiveDesignWindow();
}

// The window grows with the step shown; grown, it stays inside the screen.
void TColorChangeForm::FitHeight() {
    adjustSize();
    KeepInside();
}

void TColorChangeForm::KeepInside() {
    KeepInsideScreen(*this);
    // Laid in the main window, it grows upwards once its bottom would leave it.
    const QWidget* parent = isWindow() ? nullptr : parentWidget();
    // In a parent 600 high, a window at y = 500 that grows to 150 moves up to 450. One taller than
    // its parent stops at 0, so its top stays in reach.
    if (parent && y() + height() > parent->height()) move(x(), std::max(0, parent->height() - height()));
}

void TColorChangeForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible()) KeepInside();
}

std::uint32_t TColorChangeForm::DisplayColour(std::uint32_t c) const
{
    // A colour is a 24-bit value in full-colour designs and a palette index in the low byte in
    // 8-bit ones. Without a window or its palette an index shows as black.
    if (IsFullColor) return c & 0xFFFFFF;
    TMainImageForm* w = Active();
    return w && w->Palette ? w->Palette->GetColor(int(c & 0xFF)) : 0;
}

void TColorChangeForm::ShowSwatch(QFrame* swatch, std::uint32_t c) const
{
    const std::uint32_t ref = DisplayColour(c);
    QPalette p = swatch->palette();
    // Red is in the low byte and blue in the third, so 0x0000FF paints red.
    p.setColor(QPalette::Window, QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF)));
    swatch->setPalette(p);
    swatch->update();
}

std::uint32_t TColorChangeForm::ForegroundRgb() const
{
    TMainImageForm* w = Active();
    return w ? SwapRedBlue(w->ForegroundColorRef()) : 0;
}

void TColorChangeForm::InitForm()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    // Set before the page is chosen below, since the page handler and the swatches read it.
    // Without a design window it is false.
    IsFullColor = w && w->BitsPerPixel() != 8;
    rzcbobxWindowOption->setCurrentIndex(1);
    rzcbobxPenOption->setCurrentIndex(0);
    WorkAreaPreview = false;
    // Stands for no page, so the page handler called next finds no open step of an earlier page to
    // give up.
    ChangeMode = -1;
    // Checking a radio that is already checked sends no toggled signal, so the handler is called
    // directly in that case; otherwise setChecked runs it.
    if (rzrbWindow->isChecked()) rzrbWindowClick(rzrbWindow);
    else rzrbWindow->setChecked(true);
    // The same fields hold palette indices here and 24-bit colours in the other branch, so they
    // are all set again for the kind of design now open. The Area and Pen pages each keep their
    // own set.
    if (!IsFullColor) {
        const int fg = TMainImageForm::ForegroundIndex();
        WindowSource = PenSource = 1;
        WindowTarget = PenTarget = WindowMultiTarget = PenMultiTarget = std::uint32_t(fg);
        ShowSwatch(spSingleSource, 1);
        ShowSwatch(spSingleTarget, WindowTarget);
        ShowSwatch(spMultiTarget, WindowMultiTarget);
        csMulti->SetPalette(w ? w->Palette.get() : nullptr);
    } else {
        WindowSource = PenSource = 0xFFFFFF;
        WindowTarget = PenTarget = WindowMultiTarget = PenMultiTarget = 0;
        for (QFrame* s : {spSingleSource, spSingleTarget, spMultiTarget}) ShowSwatch(s, 0xFFFFFF);
        csMulti->SetPalette(&FullColorList);
    }
    csMulti->Initial();
    csHLS->Initial();
    rbSingleSource->setChecked(true);
    rbMultiSource->setChecked(true);
    stroke_.Install(w);
}

// The first step of a window change (the source marked) and an HLS change
// not yet settled are steps held open over the selection they were made in.
void TColorChangeForm::GiveUpOpenStep()
{
    // Mode 0 may hold a preview and mode 2 an unsettled adjustment; the pen page has neither to
    // give up. ChangeMode itself stays, so the page does not change.
    if (ChangeMode == 0) TakeBackPreview();
    if (ChangeMode == 2) rzrbWindowChanging();
}

void TColorChangeForm::SelectionChanging() { GiveUpOpenStep(); }

bool TColorChangeForm::EditCommand(TEditCommand command)
{
    // A paste leaves the preview standing. The other commands take it back first, so that they
    // meet the design without the marked source.
    if (command != ecPaste && ChangeMode == 0) TakeBackPreview();
    return false;
}

bool TColorChangeForm::ExitForm()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    // Comes first, while HLSSourcePalette and RunPalette still exist and the colour lists have not
    // been saved.
    GiveUpOpenStep();
    // The lists of an 8-bit design are saved under a section each, so the Multi and HLS choices do
    // not overwrite one another. Full-colour lists are not stored here.
    if (!IsFullColor) {
        const QString file = SettingsFile();
        // An empty list keeps the list stored before.
        if (!file.isEmpty() && csMulti->GetCount() > 0) csMulti->SaveToFile(file, QStringLiteral("ColorSelector(Multi)"));
        if (!file.isEmpty() && csHLS->GetCount() > 0) csHLS->SaveToFile(file, QStringLiteral("ColorSelector(HLS)"));
    }
    HLSSourcePalette.reset();
    RunPalette.reset();
    // A rectangle pick may be broken off by the exit. Its shown frame is dealt with and the step
    // goes back to 0, so the next opening does not resume it.
    if (RectPickStep > 0 && w) {
        if (RectPickShown) w->SetFeedbackRect(RectPickRect.left(), RectPickRect.top(), RectPickRect.right(),
                                              RectPickRect.bottom(), 0);
        RectPickShown = false;
        RectPickStep = 0;
    }
    TMainImageForm::RefreshAll();
    return true;
}

void TColorChangeForm::TakeBackPreview()
{
    // Lets callers call this without first asking whether a preview is shown.
    if (!WorkAreaPreview) return;
    // Cleared before the step is taken back, so a call that comes in during the refresh finds
    // nothing more to do.
    WorkAreaPreview = false;
    if (TMainImageForm* w = Active()) {
        w->TakeBackStep(PreviewStep);
        RefreshDesign(w);
    }
    // Reached without a design window too: the step is then forgotten without being taken back.
    PreviewStep.Forget();
}

void TColorChangeForm::rzrbWindowChanging()
{
    TMainImageForm* w = Active();
    // ChangeMode still names the page being left, so this must run before a new mode is assigned.
    if (ChangeMode == 0) {
        TakeBackPreview();
    } else if (ChangeMode == 2) {
        if (RunColorsPending && w && w->Palette) {
            // Adjustments made after the last Run go with the page.
            PutBackRunColours(w);
            // The count is read before Initial empties the list. The colours are then listed again
            // behind the used ones: with 20 used and 3 in the list they become entries 21, 22 and
            // 23, and the design is told of 23.
            const int n = csHLS->GetCount(), used = w->Palette->GetUseColor();
            if (n > 0) {
                csHLS->Initial();
                for (int k = 0; k < n; ++k) csHLS->AddColor(std::uint8_t(used + 1 + k));
            }
            w->UsedColoursGrew(used + n);
            RunColorsPending = false;
        }
        // False while a full-colour adjustment is held open over HlsStep. Leaving the page without
        // settling it takes that step back, and setting the flag first keeps this from happening
        // twice.
        if (!HLSCMYSettled) {
            HLSCMYSettled = true;
            if (w) w->TakeBackStep(HlsStep);
            if (w) RefreshDesign(w);
        }
        // Off once the page is left, until the full-colour page has filled its edits again.
        SpinEventsLive = false;
    }
}

void TColorChangeForm::rzrbWindowClick(QRadioButton* sender)
{
    LOG_SCOPE("");
    // Must come before ChangeMode changes below, as it uses the old mode to choose what to take
    // back.
    rzrbWindowChanging();
    rbSingleTarget->setEnabled(true);
    TMainImageForm* w = Active();
    if (sender == rzrbHLSCMY) {
        if (ChangeMode == 2) return;
        ChangeMode = 2;
        RzPanelWindow->hide();
        RzPanelPen->hide();
        PanelSingle->hide();
        PanelMulti->hide();
        if (IsFullColor) {
            rzpnlHLSCMY256->hide();
            rzpnlHLSCMYFull->show();
            const bool hls = HlsCaptionFull();
            // Must run before the edits are filled, as both fillers take AverageColor.
            GetAvgRgb();
            rzpnlHLSFullEdit->setVisible(hls);
            rzpnlCMYFullEdit->setVisible(!hls);
            if (hls) SetHLSEdits(AverageColor);
            else SetCMYEdits(AverageColor);
            // The live adjustments are taken back through this step.
            HLSCMYSettled = !AreaUndoSave(UNDO_ALL);
            // When no undo step could be saved, HLSCMYSettled stays true and leaving the page
            // takes nothing back. Otherwise HlsStep remembers the step that rzrbWindowChanging
            // returns to.
            if (!HLSCMYSettled) HlsStep.Took(w->Undo);
            // Switched on after the edits are filled, so that filling them does not count as an
            // adjustment by the user.
            SpinEventsLive = true;
        } else {
            HLSCMYSettled = true;
            SpinEventsLive = false;
            // The 8-bit page begins with its source panel. Run and the edits are disabled at this
            // step, and ColorChangeKeyDown ignores Enter as long as Run is.
            HLSStep = 1;
            rzbtnRun256->setEnabled(false);
            rzpnlHLSCMYFull->hide();
            rzpnlHLSCMY256->show();
            rzpnlHLSCMY256Src->show();
            rzpnlHLSCMY256Trg->hide();
            const bool hls = HlsCaption256();
            rzpnlHLS256Edit->setVisible(hls);
            rzpnlCMY256Edit->setVisible(!hls);
            rzpnlHLS256Edit->setEnabled(false);
            rzpnlCMY256Edit->setEnabled(false);
            csHLS->SetPalette(w ? w->Palette.get() : nullptr);
            // Made at the first visit and kept while the user moves between pages; ExitForm drops
            // it.
            if (!HLSSourcePalette) HLSSourcePalette = std::make_unique<TPalette>();
        }
        FitHeight();
        return;
    }
    HLSCMYSettled = true;
    HLSStep = 0;
    rzpnlHLSCMY256->hide();
    rzpnlHLSCMYFull->hide();
    if (sender == rzrbPen) {
        ChangeMode = 1;
        PenStage = 0;
        // The two pages share these swatches but not their colours, so each switch paints them
        // from the page's own fields.
        ShowSwatch(spSingleSource, PenSource);
        ShowSwatch(spSingleTarget, PenTarget);
        ShowSwatch(spMultiTarget, PenMultiTarget);
    } else {
        ChangeMode = 0;
        ShowSwatch(spSingleSource, WindowSource);
        ShowSwatch(spSingleTarget, WindowTarget);
        ShowSwatch(spMultiTarget, WindowMultiTarget);
    }
    // Each page change starts again at Source. View comes after this, when ChangeMode and the
    // radios already agree.
    rbSingleSource->setChecked(true);
    rbMultiSource->setChecked(true);
    View();
}

void TColorChangeForm::View()
{
    // The HLS page shows and hides its own panels in rzrbWindowClick, so this must not bring the
    // others back.
    if (ChangeMode == 2) return;
    const bool pen = ChangeMode == 1;
    RzPanelWindow->setVisible(!pen);
    RzPanelPen->setVisible(pen);
    const int option = pen ? rzcbobxPenOption->currentIndex() : rzcbobxWindowOption->currentIndex();
    // The pen list has no Swap entry, so Multi To Single is item 1 there and item 2 in the Area
    // list.
    const bool many = pen ? option == 1 : option == 2;
    PanelSingle->setVisible(!many);
    PanelMulti->setVisible(many);
    if (!pen) {
        imgSwap->setVisible(option == 0);
        imgToRight->setVisible(option != 0);
    } else {
        // Repeated each time the pen page is shown, for the design window active at that moment.
        stroke_.Install(Active());
    }
    FitHeight();
}

void TColorChangeForm::rzcbobxWindowOptionChange()
{
    // The preview was made for the option just left, so it is taken back before the panels change.
    TakeBackPreview();
    if (TMainImageForm* w = Active()) RefreshDesign(w);
    if (rzcbobxWindowOption->currentIndex() == 2) rbMultiSource->setChecked(true);
    else rbSingleSource->setChecked(true);
    TMainImageForm* w = Active();
    // An 8-bit design shows its own palette in the list, so the palette is taken again from the
    // window active now; a full-colour design uses the tool's own list.
    csMulti->SetPalette(IsFullColor ? &FullColorList : w ? w->Palette.get() : nullptr);
    View();
}

void TColorChangeForm::rzcbobxPenOptionChange()
{
    PenStage = 0;
    TMainImageForm* w = Active();
    csMulti->SetPalette(IsFullColor ? &FullColorList : w ? w->Palette.get() : nullptr);
    View();
}

void TColorChangeForm::rbSourceClick()
{
    // Going back to Source drops the half-done change: the marked preview on the Area page, the
    // stage reached on the pen page.
    if (ChangeMode == 0) TakeBackPreview();
    else if (ChangeMode == 1) PenStage = 0;
    rbSingleTarget->setEnabled(true);
}

void TColorChangeForm::rbMultiTargetClick()
{
    // On the Area page choosing Target runs the change at once; on the pen page it merely lets
    // strokes begin.
    if (ChangeMode == 0) RunWindowMulti();
    View();
}

bool TColorChangeForm::WantsImageMouse() const
{
    // Strokes belong to the pen page with Target chosen. The radio asked is the one on the panel
    // that View shows for the option, since the other panel's pair may stand differently.
    if (ChangeMode != 1) return false;
    return rzcbobxPenOption->currentIndex() == 1 ? rbMultiTarget->isChecked() : rbSingleTarget->isChecked();
}

void TColorChangeForm::SubByWindowClick(int tag)
{
    // The page is switched first, because its handler sets the ChangeMode that View reads. The
    // handler of the list is called by hand, as setting the index does not send activated.
    rzrbWindow->setChecked(true);
    // Tags count from 1: tag 3 selects item 2, and a tag outside 1 to 3 goes to the nearest end.
    rzcbobxWindowOption->setCurrentIndex(std::clamp(tag - 1, 0, 2));
    rzcbobxWindowOptionChange();
}

void TColorChangeForm::SubByPenClick(int tag)
{
    // Same order as in SubByWindowClick: page, then list, then handler; tags 1 and 2 select items
    // 0 and 1.
    rzrbPen->setChecked(true);
    rzcbobxPenOption->setCurrentIndex(std::clamp(tag - 1, 0, 1));
    rzcbobxPenOptionChange();
}

void TColorChangeForm::HLSClick()
{
    rzrbHLSCMY->setChecked(true);
    // A mode already ticked is left alone, so choosing it again does not run its handler a second
    // time.
    if (!miHLS->isChecked()) miHLSClick();
}

void TColorChangeForm::CMYClick()
{
    rzrbHLSCMY->setChecked(true);
    if (!miCMY->isChecked()) miCMYClick();
}

void TColorChangeForm::PaletteMenuCommand(const QString& entry, int tag)
{
    // The prefixes are tested before the ending: names starting with HLS or CMY go to that page,
    // others ending in 2 to the pen page, and the rest to the Area page.
    if (entry.startsWith(QLatin1String("HLS"))) HLSClick();
    else if (entry.startsWith(QLatin1String("CMY"))) CMYClick();
    else if (entry.endsWith(QLatin1Char('2'))) SubByPenClick(tag);
    else SubByWindowClick(tag);
}

void TColorChangeForm::ExecuteHotKey(const QString& command)
{
    const auto windowOption = [this](int option) {
        rzrbWindow->setChecked(true);
        // Unlike SubByWindowClick, a key for the option already set stops here, so pressing it
        // again on the same page keeps the preview.
        if (rzcbobxWindowOption->currentIndex() == option) return;
        rzcbobxWindowOption->setCurrentIndex(option);
        rzcbobxWindowOptionChange();
    };
    const auto penOption = [this](int option) {
        rzrbPen->setChecked(true);
        if (rzcbobxPenOption->currentIndex() == option) return;
        rzcbobxPenOption->setCurrentIndex(option);
        rzcbobxPenOptionChange();
    };
    if (command == QLatin1String("SwapByWorkArea")) windowOption(0);
    else if (command == QLatin1String("FromSingleToSingleByWorkArea")) windowOption(1);
    else if (command == QLatin1String("FromMultiToSingleByWorkArea")) windowOption(2);
    else if (command == QLatin1String("FromSingleToSingleByPen")) penOption(0);
    else if (command == QLatin1String("FromMultiToSingleByPen")) penOption(1);
    else if (command == QLatin1String("HLS")) HLSClick();
    else if (command == QLatin1String("CMY")) CMYClick();
}

void TColorChangeForm::MakeMenuHintByShortcut()
{
    // Does nothing while the menu entries or the action manager do not exist, so the constructor
    // calls it after BuildPages.
    if (!miHLS || !TexActionManager) return;
    miHLS->setText(TexActionManager->GetShortCutHint(QStringLiteral("ColorChange"), QStringLiteral("HLS")));
    miCMY->setText(TexActionManager->GetShortCutHint(QStringLiteral("ColorChange"), QStringLiteral("CMY")));
}

void TColorChangeForm::KeyDown(int& key, Qt::KeyboardModifiers)
{
    const int before = key;
    ColorChangeKeyDown(key);
    // Enter and the digits 1 to 3 are cleared even when they changed nothing, such as Enter on the
    // Area page. The old value is kept in `before`, so the test does not depend on what the
    // handler did.
    if (before == 13 || (before >= 0x31 && before <= 0x33)) key = 0;
}

void TColorChangeForm::ColorChangeKeyDown(int key)
{
    if (key == 13) {
        if (!rzrbHLSCMY->isChecked()) return;
        // A full-colour design can run at once; an 8-bit one needs the Run button enabled first.
        if (IsFullColor || rzbtnRun256->isEnabled()) btRunClick();
        return;
    }
    QRadioButton* pages[] = {rzrbWindow, rzrbPen, rzrbHLSCMY};
    // Key 0x32, the digit 2, is pages[1], the pen page. The page already shown is skipped.
    if (key >= 0x31 && key <= 0x33 && !pages[key - 0x31]->isChecked()) pages[key - 0x31]->setChecked(true);
}

bool TColorChangeForm::MouseDown(const TToolMouse& mouse)
{
    const bool pick = mouse.button == mbMiddleButton || (mouse.button == mbLeftButton && (mouse.shift & Qt::ShiftModifier));
    // Runs for each press, before the stroke is considered, so WantsImageMouse below sees the
    // state this call leaves.
    ColorChangeMouseDown(mouse);
    // A pick never paints: only a plain press starts a stroke of the pen page.
    TMainImageForm* w = Active();
    if (pick || mouse.button != mbLeftButton || !w || !WantsImageMouse()) return false;
    const TUnionBitmap* layer = w->Bitmap();
    // The whole layer is saved because the stroke's extent is not known at its start. If that
    // fails no stroke begins, and MouseMove and MouseUp then find stroking_ false.
    if (!w->UndoSave(UNDO_LAYER, TBox{0, 0, layer->Width, layer->Height})) return false;
    stroke_.Start(w, mouse.x, mouse.y);
    stroking_ = true;
    return false;
}

bool TColorChangeForm::MouseMove(const TToolMouse& mouse)
{
    ColorChangeMouseMove(mouse);
    // Segments are added only after MouseDown has started a stroke, so moving the mouse without
    // one paints nothing.
    if (stroking_)
        if (TMainImageForm* w = Active()) stroke_.Segment(w, mouse.x, mouse.y);
    return false;
}

bool TColorChangeForm::MouseUp(const TToolMouse&)
{
    if (!stroking_) return false;
    // Cleared before the stroke is ended, so a mouse event arriving during the work below adds no
    // segment to it.
    stroking_ = false;
    stroke_.End();
    AfterAreaChange();
    return false;
}

std::optional<int> TColorChangeForm::ImageCursor() const
{
    // Follows the same test as MouseDown, so the pen cursor appears just where a plain left press
    // can start a stroke.
    return WantsImageMouse() ? platform::crPen : platform::crCross;
}

void TColorChangeForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    PostExitMessage();
}

TToolDescriptor ColorChangeTool()
{
    TToolDescriptor tool;
    tool.number = toolColorChange;
    tool.name = "ColorChange";
    tool.button = "sbColorChange";
    tool.windowClass = "TColorChangeForm";
    tool.shownFlag = sfColorChange;
    tool.cursor = platform::crCross;
    // The same category name is passed to GetShortCutHint in MakeMenuHintByShortcut; the two must
    // agree for the menu to show the tool's own shortcuts.
    tool.hotKeyCategory = tool.hotKeyName = "ColorChange";
    // Each call builds a new window with no owner, and its constructor points ColorChangeForm at
    // it.
    tool.maker = [] { return std::make_unique<TColorChangeForm>(); };
    return tool;
}
