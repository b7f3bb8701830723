// The HLS/CMY pages of the colour change window. 256 colours: Next gives the
// chosen colours copies behind the used colours and points the layer's
// pixels at them; every edit recomputes only the copies, so the design
// previews the change without a pixel written; Run commits, Back returns.
// Full colour: every edit recomputes the pixels of the selection from the
// state at the start of the open undo step, shifted by the edits' colour
// minus the average (or one) colour.
#include "tools/colourchange/ColorChangeForm.h"

#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/HlsPicker.h"
#include "colour/PaletteForm.h"
#include "colour/core/ColorConvert.h"
#include "foundation/Gauge.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Both codes go to ShowErrorMessage and nowhere else here. kNoUndoStep is CRun24's answer when no
// step stands open to start the pixels from; kNoRoomInPalette is NextClick's, given before
// anything in the design has changed.
constexpr std::uint32_t kNoUndoStep = 0x80000001;
constexpr std::uint32_t kNoRoomInPalette = 0xC0000001;

// The range also holds values written by code: setValue above `high` is cut to `high` and below 0
// to 0, so the setters further down need no checks of their own.
QSpinBox* Spin(QWidget* parent, const char* name, int high)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, high);
    return s;
}

// Three spin edits in a panel of their own, beside the picker or the bars.
QWidget* EditPanel(QWidget* parent, const char* name, const char* labels[3], QSpinBox* edits[3], QWidget* beside)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // `beside` may come without a parent (a picker) or as a child of the form (a bar panel); from
    // here on the new panel owns it, so hiding the panel hides the picker or bars together with
    // the edits.
    beside->setParent(panel);
    row->addWidget(beside);
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) form->addRow(QLatin1String(labels[i]), edits[i]);
    row->addLayout(form);
    return panel;
}

// Made without a parent on purpose of ownership: EditPanel has to take it in, or nothing would
// delete it.
TSvHLS* Picker(const char* name)
{
    auto* picker = new TSvHLS;
    picker->setObjectName(QLatin1String(name));
    picker->SetHLSKind(Union);
    picker->setFixedSize(104, 104);
    return picker;
}

// The scale 0 to 255 is what SetFromGauge relies on: it lets the bar limit a level before the edit
// gets it.
TSvGauge* Gauge(QWidget* parent, const char* name, const QColor& colour)
{
    auto* gauge = new TSvGauge(parent);
    gauge->setObjectName(QLatin1String(name));
    gauge->SetGaugeKind(gkVerticalBar);
    gauge->SetShowText(false);
    gauge->SetMinValue(0);
    gauge->SetMaxValue(255);
    gauge->SetProgress(0);
    gauge->SetForeColor(colour);
    gauge->setFixedSize(22, 100);
    return gauge;
}

// The palette's used colours: the design's palette and the palette window showing it.
void SetUsedColours(TMainImageForm* w, int used) { w->UsedColoursGrew(used); }

} // namespace

// Builds both HLS/CMY pages once and leaves them hidden. Controls are made first, then the panels
// that adopt them, and the signals that run adjustments are connected last, because the handlers
// keep the control pointers as they are at that moment.
void TColorChangeForm::BuildHlsPages()
{
    // The cast is unchecked: the form must already have its QVBoxLayout when this is called.
    auto* column = static_cast<QVBoxLayout*>(layout());
    popupmenuHLSCMY = new QMenu(this);
    popupmenuHLSCMY->setObjectName(QStringLiteral("popupmenuHLSCMY"));
    miHLS = popupmenuHLSCMY->addAction(QStringLiteral("HLS"), this, [this] { miHLSClick(); });
    miCMY = popupmenuHLSCMY->addAction(QStringLiteral("CMY"), this, [this] { miCMYClick(); });
    miHLS->setObjectName(QStringLiteral("miHLS"));
    miCMY->setObjectName(QStringLiteral("miCMY"));
    // The two actions are in no exclusive group, so miHLSClick and miCMYClick each set both check
    // marks themselves.
    for (QAction* a : {miHLS, miCMY}) a->setCheckable(true);
    miHLS->setChecked(true);
    const char* hls[3] = {"H", "L", "S"};
    const char* cmy[3] = {"C", "M", "Y"};
    const QString run = SectionText(CommonStrings(), 26, "Run");

    // 256 colours.
    rzpnlHLSCMY256 = new QWidget(this);
    rzpnlHLSCMY256->setObjectName(QStringLiteral("rzpnlHLSCMY256"));
    auto* page = new QVBoxLayout(rzpnlHLSCMY256);
    page->setContentsMargins(0, 0, 0, 0);
    rzpnlHLSCMY256Src = new QWidget(rzpnlHLSCMY256);
    rzpnlHLSCMY256Src->setObjectName(QStringLiteral("rzpnlHLSCMY256Src"));
    auto* src = new QGridLayout(rzpnlHLSCMY256Src);
    csHLS = new TColorSelector(rzpnlHLSCMY256Src);
    csHLS->setObjectName(QStringLiteral("csHLS"));
    csHLS->SetNumXSquares(6);
    csHLS->SetNumYSquares(4);
    csHLS->setFixedSize(176, 72);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    const auto button = [this](const char* name, const char* caption, bool toggle) {
        auto* b = new QToolButton(rzpnlHLSCMY256Src);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(caption));
        b->setCheckable(toggle);
        return b;
    };
    sbHLSNew = button("sbHLSNew", "-", false);
    sbHLSAll = button("sbHLSAll", "+", false);
    sbHLSOne = button("sbHLSOne", "one", true);
    sbHLSDelete = button("sbHLSDelete", "del", true);
    sbHLSBefore = button("sbHLSBefore", "bef", false);
    for (QToolButton* b : {sbHLSNew, sbHLSAll, sbHLSOne, sbHLSDelete, sbHLSBefore}) buttons->addWidget(b);
    sbHLSCMYNext = new QPushButton(QStringLiteral("Next >"), rzpnlHLSCMY256Src);
    sbHLSCMYNext->setObjectName(QStringLiteral("sbHLSCMYNext"));
    src->addWidget(csHLS, 0, 0);
    src->addLayout(buttons, 1, 0);
    src->addWidget(sbHLSCMYNext, 2, 0, Qt::AlignRight);
    connect(sbHLSNew, &QToolButton::clicked, this, [this] { sbHLSNew_Click(); });
    connect(sbHLSAll, &QToolButton::clicked, this, [this] { sbHLSAll_Click(); });
    connect(sbHLSBefore, &QToolButton::clicked, this, [this] { sbHLSBefore_Click(); });
    connect(sbHLSCMYNext, &QPushButton::clicked, this, [this] { NextClick(); });

    rzpnlHLSCMY256Trg = new QWidget(rzpnlHLSCMY256);
    rzpnlHLSCMY256Trg->setObjectName(QStringLiteral("rzpnlHLSCMY256Trg"));
    auto* trg = new QGridLayout(rzpnlHLSCMY256Trg);
    sbHLSCMYPrev = new QPushButton(QStringLiteral("< Back"), rzpnlHLSCMY256Trg);
    sbHLSCMYPrev->setObjectName(QStringLiteral("sbHLSCMYPrev"));
    // The caption is more than a label: HlsCaption256 compares it with "HLS" to decide which edits
    // count. Translating or decorating this text would make the page calculate from the CMY edits.
    // The full-colour button works the same way.
    rzmnbtnHLSCMY256 = new QPushButton(QStringLiteral("HLS"), rzpnlHLSCMY256Trg);
    rzmnbtnHLSCMY256->setObjectName(QStringLiteral("rzmnbtnHLSCMY256"));
    rzmnbtnHLSCMY256->setMenu(popupmenuHLSCMY);
    // Each initialiser sets the member and the array slot in one go. The arrays must keep the
    // order of the labels, H L S and C M Y, since EditPanel and GaugePanel pair them by position.
    QSpinBox* hls256[3] = {rzspedHue256 = Spin(this, "rzspedHue256", 359), rzspedLig256 = Spin(this, "rzspedLig256", 359),
                           rzspedSat256 = Spin(this, "rzspedSat256", 359)};
    QSpinBox* cmy256[3] = {rzspedCyan256 = Spin(this, "rzspedCyan256", 359),
                           rzspedMagenta256 = Spin(this, "rzspedMagenta256", 359),
                           rzspedYellow256 = Spin(this, "rzspedYellow256", 359)};
    HLS256 = Picker("HLS256");
    rzpnlHLS256Edit = EditPanel(rzpnlHLSCMY256Trg, "rzpnlHLS256Edit", hls, hls256, HLS256);
    TSvGauge* gauges256[3] = {Sv256GaugeCyan = Gauge(this, "Sv256GaugeCyan", Qt::cyan),
                              Sv256GaugeMagenta = Gauge(this, "Sv256GaugeMagenta", Qt::magenta),
                              Sv256GaugeYellow = Gauge(this, "Sv256GaugeYellow", Qt::yellow)};
    rzpnlCMY256 = GaugePanel("rzpnlCMY256", gauges256, cmy256);
    rzpnlCMY256Edit = EditPanel(rzpnlHLSCMY256Trg, "rzpnlCMY256Edit", cmy, cmy256, rzpnlCMY256);
    rzbtnRun256 = new QPushButton(run, rzpnlHLSCMY256Trg);
    rzbtnRun256->setObjectName(QStringLiteral("rzbtnRun256"));
    trg->addWidget(sbHLSCMYPrev, 0, 0);
    trg->addWidget(rzmnbtnHLSCMY256, 0, 1);
    trg->addWidget(rzpnlHLS256Edit, 1, 0, 1, 2);
    trg->addWidget(rzpnlCMY256Edit, 2, 0, 1, 2);
    trg->addWidget(rzbtnRun256, 3, 1);
    connect(sbHLSCMYPrev, &QPushButton::clicked, this, [this] { BackClick(); });
    connect(rzbtnRun256, &QPushButton::clicked, this, [this] { btRunClick(); });
    page->addWidget(rzpnlHLSCMY256Src);
    page->addWidget(rzpnlHLSCMY256Trg);
    column->addWidget(rzpnlHLSCMY256);

    // Full colour.
    rzpnlHLSCMYFull = new QWidget(this);
    rzpnlHLSCMYFull->setObjectName(QStringLiteral("rzpnlHLSCMYFull"));
    auto* full = new QGridLayout(rzpnlHLSCMYFull);
    rzmenubtnHLSCMY = new QPushButton(QStringLiteral("HLS"), rzpnlHLSCMYFull);
    rzmenubtnHLSCMY->setObjectName(QStringLiteral("rzmenubtnHLSCMY"));
    // One menu serves both pages; the click handlers tell by IsFullColor which page's button and
    // panels to switch.
    rzmenubtnHLSCMY->setMenu(popupmenuHLSCMY);
    QSpinBox* hlsFull[3] = {rzspedHueFull = Spin(this, "rzspedHueFull", 359), rzspedLigFull = Spin(this, "rzspedLigFull", 100),
                            rzspedSatFull = Spin(this, "rzspedSatFull", 100)};
    QSpinBox* cmyFull[3] = {rzspedCyanFull = Spin(this, "rzspedCyanFull", 255),
                            rzspedMagentaFull = Spin(this, "rzspedMagentaFull", 255),
                            rzspedYellowFull = Spin(this, "rzspedYellowFull", 255)};
    SvHLS = Picker("SvHLS");
    rzpnlHLSFullEdit = EditPanel(rzpnlHLSCMYFull, "rzpnlHLSFullEdit", hls, hlsFull, SvHLS);
    TSvGauge* gaugesFull[3] = {SvGaugeCyan = Gauge(this, "SvGaugeCyan", Qt::cyan),
                               SvGaugeMagenta = Gauge(this, "SvGaugeMagenta", Qt::magenta),
                               SvGaugeYellow = Gauge(this, "SvGaugeYellow", Qt::yellow)};
    rzpnlCMYFull = GaugePanel("rzpnlCMYFull", gaugesFull, cmyFull);
    rzpnlCMYFullEdit = EditPanel(rzpnlHLSCMYFull, "rzpnlCMYFullEdit", cmy, cmyFull, rzpnlCMYFull);
    cbOneColor = new QCheckBox(QStringLiteral("One colour"), rzpnlHLSCMYFull);
    cbOneColor->setObjectName(QStringLiteral("cbOneColor"));
    cbOneColor->setToolTip(T(14, "Change one colour only"));
    btRun = new QPushButton(run, rzpnlHLSCMYFull);
    btRun->setObjectName(QStringLiteral("btRun"));
    full->addWidget(rzmenubtnHLSCMY, 0, 0);
    full->addWidget(rzpnlHLSFullEdit, 1, 0, 1, 2);
    full->addWidget(rzpnlCMYFullEdit, 2, 0, 1, 2);
    full->addWidget(cbOneColor, 3, 0);
    full->addWidget(btRun, 3, 1);
    connect(cbOneColor, &QCheckBox::clicked, this, [this] { cbOneColorClick(); });
    connect(btRun, &QPushButton::clicked, this, [this] { btRunClick(); });
    column->addWidget(rzpnlHLSCMYFull);

    // The HLS edits get their run through BindPicker, as the picker has to follow them first. The
    // CMY edits below are connected directly; their bars already follow through GaugePanel's
    // connections, which were made earlier and so are called first.
    BindPicker(HLS256, rzspedHue256, rzspedLig256, rzspedSat256, false);
    BindPicker(SvHLS, rzspedHueFull, rzspedLigFull, rzspedSatFull, true);
    for (QSpinBox* s : {rzspedCyan256, rzspedMagenta256, rzspedYellow256})
        connect(s, &QSpinBox::valueChanged, this, [this] { RunHLSCMY256(); });
    for (QSpinBox* s : {rzspedCyanFull, rzspedMagentaFull, rzspedYellowFull})
        connect(s, &QSpinBox::valueChanged, this, [this] { CRun24(); });
    rzpnlHLSCMY256->hide();
    rzpnlHLSCMYFull->hide();
}

// Puts three bars in a row and ties each to the edit at the same position. The tie here goes from
// edit to bar only; the way back, from the mouse to the edit, runs through the event filter and
// SetFromGauge.
QWidget* TColorChangeForm::GaugePanel(const char* name, TSvGauge* gauges[3], QSpinBox* edits[3])
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (int i = 0; i < 3; ++i) {
        TSvGauge* gauge = gauges[i];
        gauge->setParent(panel);
        // The form's eventFilter turns mouse events on the bar into levels; without this line the
        // bars would only display.
        gauge->installEventFilter(this);
        row->addWidget(gauge);
        // The bar shows its edit (held to its range), whoever wrote the edit.
        connect(edits[i], &QSpinBox::valueChanged, gauge, [gauge](int value) { gauge->SetProgress(value); });
    }
    return panel;
}

// Returns a reference so that callers can set the flag in place. The two pages share the three
// flags, a bar and its counterpart on the other page using the same one. Whatever is not cyan or
// magenta counts as yellow, so call it only with a bar that GaugeEdit knows.
bool& TColorChangeForm::GaugeDragFlag(TSvGauge* gauge)
{
    if (gauge == Sv256GaugeCyan || gauge == SvGaugeCyan) return CyanDragging;
    if (gauge == Sv256GaugeMagenta || gauge == SvGaugeMagenta) return MagentaDragging;
    return YellowDragging;
}

// Null for a gauge that is not one of the six bars, which eventFilter uses as its test for events
// it should handle.
QSpinBox* TColorChangeForm::GaugeEdit(TSvGauge* gauge) const
{
    const std::pair<TSvGauge*, QSpinBox*> pairs[] = {
        {Sv256GaugeCyan, rzspedCyan256}, {Sv256GaugeMagenta, rzspedMagenta256}, {Sv256GaugeYellow, rzspedYellow256},
        {SvGaugeCyan, rzspedCyanFull},   {SvGaugeMagenta, rzspedMagentaFull},   {SvGaugeYellow, rzspedYellowFull}};
    for (const auto& [g, edit] : pairs)
        if (g == gauge) return edit;
    return nullptr;
}

void TColorChangeForm::SetFromGauge(TSvGauge* gauge, int y)
{
    // The bar takes the level first and the edit then reads it back, so the edit gets a value
    // already held to 0 to 255 even when the pointer is dragged past an end. setValue signals only
    // a real change: moving the mouse within one level starts no further adjustment.
    gauge->SetProgress(GaugeLevelAt(gauge->height(), y));
    if (QSpinBox* edit = GaugeEdit(gauge)) edit->setValue(gauge->Progress());
}

void TColorChangeForm::GaugeMouseDown(TSvGauge* gauge, int y)
{
    GaugeDragFlag(gauge) = true;
    SetFromGauge(gauge, y);
}

// Moves count only between a press and its release on the bar.
void TColorChangeForm::GaugeMouseMove(TSvGauge* gauge, int y)
{
    if (GaugeDragFlag(gauge)) SetFromGauge(gauge, y);
}

void TColorChangeForm::GaugeMouseUp(TSvGauge* gauge, int y)
{
    // A reference, not a copy: the last line clears the member. The release position is taken as a
    // final level before the drag ends, and a release with no press before it changes nothing.
    bool& dragging = GaugeDragFlag(gauge);
    if (dragging) SetFromGauge(gauge, y);
    dragging = false;
}

bool TColorChangeForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* gauge = qobject_cast<TSvGauge*>(watched);
    // Everything but the six bars goes to the base class, including events of other objects the
    // form may filter.
    if (!gauge || !GaugeEdit(gauge)) return QWidget::eventFilter(watched, event);
    // Evaluated only in the mouse cases below, where the cast to QMouseEvent holds; calling it for
    // another event type would read the wrong object.
    const auto y = [event] { return int(static_cast<QMouseEvent*>(event)->position().y()); };
    switch (event->type()) {
    case QEvent::MouseButtonPress: GaugeMouseDown(gauge, y()); return true;
    case QEvent::MouseMove: GaugeMouseMove(gauge, y()); return true;
    // Press and move end here, but the release returns false, so the bar still gets its own
    // release event.
    case QEvent::MouseButtonRelease: GaugeMouseUp(gauge, y()); return false;
    default: return QWidget::eventFilter(watched, event);
    }
}

// Connects both directions between a picker and its edits without a loop. Edit to picker:
// editsSetPicker_ is up while the picker is set, so PickerChanged ignores the picker's callback.
// Picker to edit: PickerChanged lowers SpinEventsLive, so the edits' handlers reach CRun24 or
// RunHLSCMY256 but these return at once.
void TColorChangeForm::BindPicker(TSvHLS* picker, QSpinBox* hue, QSpinBox* lightness, QSpinBox* saturation, bool full)
{
    const auto follow = [=, this](QSpinBox* edit, void (TSvHLS::*set)(int)) {
        connect(edit, &QSpinBox::valueChanged, this, [=, this](int value) {
            // The picker shows the edit (held to its range); the edit keeps what was typed.
            editsSetPicker_ = true;
            (picker->*set)(value);
            // Lowered before the run, so the flag covers just the picker's own callbacks.
            editsSetPicker_ = false;
            if (full) CRun24();
            else RunHLSCMY256();
        });
    };
    follow(hue, &TSvHLS::SetHue);
    follow(lightness, &TSvHLS::SetLig);
    follow(saturation, &TSvHLS::SetSat);
    const auto changed = [=, this](TSvHLS*) { PickerChanged(picker, hue, lightness, saturation, full); };
    // The three callbacks share one handler that compares all the values, so it doesn't matter
    // which of them the picker calls, or how many.
    picker->OnHueChange = picker->OnLigChange = picker->OnSatChange = changed;
}

// Copies the picker's values to the edits and runs one adjustment for the lot. A drag that changes
// hue and saturation together would otherwise run twice, the first time with the new hue and the
// old saturation.
void TColorChangeForm::PickerChanged(TSvHLS* picker, QSpinBox* hue, QSpinBox* lightness, QSpinBox* saturation, bool full)
{
    if (editsSetPicker_) return;
    // The earlier state is restored, not simply set to true: when the events were already off, the
    // run at the end must stay without effect too.
    const bool live = SpinEventsLive;
    SpinEventsLive = false;
    bool changed = false;
    // All three values are read from the picker before the first edit is written. That matters
    // because writing an edit sets the picker again through BindPicker's handler.
    for (const auto& [edit, value] : {std::pair{lightness, picker->GetLig()}, std::pair{hue, picker->GetHue()},
                                      std::pair{saturation, picker->GetSat()}}) {
        if (edit->value() == value) continue;
        edit->setValue(value);
        changed = true;
    }
    SpinEventsLive = live;
    // With every edit already at the picker's value there is nothing to recompute, and the design
    // is left alone.
    if (!changed) return;
    if (full) CRun24();
    else RunHLSCMY256();
}

bool TColorChangeForm::HlsCaption256() const { return rzmnbtnHLSCMY256->text() == QLatin1String("HLS"); }
bool TColorChangeForm::HlsCaptionFull() const { return rzmenubtnHLSCMY->text() == QLatin1String("HLS"); }

// Shows a colour, 0x00RRGGBB, in the HLS edits of the current page without changing the design:
// the events are off while the three values go in, so no run sees a half-written colour.
// Afterwards they are on whatever they were before, so a caller that wants them off must switch
// them off again, and one that wants a run must start it itself, as cbOneColorClick does.
void TColorChangeForm::SetHLSEdits(std::uint32_t rgb)
{
    const THlsValues v = HlsEditValues(rgb);
    SpinEventsLive = false;
    (IsFullColor ? rzspedHueFull : rzspedHue256)->setValue(v.Hue);
    (IsFullColor ? rzspedLigFull : rzspedLig256)->setValue(v.Lightness);
    (IsFullColor ? rzspedSatFull : rzspedSat256)->setValue(v.Saturation);
    SpinEventsLive = true;
}

// The CMY counterpart of SetHLSEdits, with the same rule: events off during the writes, on
// afterwards, no adjustment run.
void TColorChangeForm::SetCMYEdits(std::uint32_t rgb)
{
    const TCmyValues v = CmyEditValues(rgb);
    SpinEventsLive = false;
    (IsFullColor ? rzspedCyanFull : rzspedCyan256)->setValue(v.Cyan);
    (IsFullColor ? rzspedMagentaFull : rzspedMagenta256)->setValue(v.Magenta);
    (IsFullColor ? rzspedYellowFull : rzspedYellow256)->setValue(v.Yellow);
    SpinEventsLive = true;
}

namespace {

// The braces fill the fields by position, so the arguments must come as hue, lightness,
// saturation; likewise cyan, magenta, yellow below.
THlsValues HlsOf(QSpinBox* h, QSpinBox* l, QSpinBox* s) { return {h->value(), l->value(), s->value()}; }
TCmyValues CmyOf(QSpinBox* c, QSpinBox* m, QSpinBox* y) { return {c->value(), m->value(), y->value()}; }

} // namespace

// Changes the way the colour is entered, not the colour: the CMY edits are turned into a colour
// and this is shown in the HLS edits. Nothing is recomputed in the design until an edit changes.
// The hidden edits keep old values while the other set is in use, which is why each switch
// converts afresh.
void TColorChangeForm::miHLSClick()
{
    QPushButton* caption = IsFullColor ? rzmenubtnHLSCMY : rzmnbtnHLSCMY256;
    const std::uint32_t colour = IsFullColor ? ColourOfCmy(CmyOf(rzspedCyanFull, rzspedMagentaFull, rzspedYellowFull))
                                             : ColourOfCmy(CmyOf(rzspedCyan256, rzspedMagenta256, rzspedYellow256));
    (IsFullColor ? rzpnlCMYFullEdit : rzpnlCMY256Edit)->hide();
    (IsFullColor ? rzpnlHLSFullEdit : rzpnlHLS256Edit)->show();
    // From here on the page counts as an HLS page, so the next edit is calculated from the HLS
    // edits.
    caption->setText(QStringLiteral("HLS"));
    SetHLSEdits(colour);
    miHLS->setChecked(true);
    miCMY->setChecked(false);
    FitHeight();
}

// The reverse of miHLSClick: the colour is read from the HLS edits, then the caption changes and
// the CMY edits take it over, again without a run.
void TColorChangeForm::miCMYClick()
{
    QPushButton* caption = IsFullColor ? rzmenubtnHLSCMY : rzmnbtnHLSCMY256;
    const std::uint32_t colour = IsFullColor ? ColourOfHls(HlsOf(rzspedHueFull, rzspedLigFull, rzspedSatFull))
                                             : ColourOfHls(HlsOf(rzspedHue256, rzspedLig256, rzspedSat256));
    (IsFullColor ? rzpnlHLSFullEdit : rzpnlHLS256Edit)->hide();
    (IsFullColor ? rzpnlCMYFullEdit : rzpnlCMY256Edit)->show();
    caption->setText(QStringLiteral("CMY"));
    SetCMYEdits(colour);
    miCMY->setChecked(true);
    miHLS->setChecked(false);
    FitHeight();
}

// Averages the pixels of the change target, that is, those the full-colour adjustment would
// change. The result is the reference CRun24 shifts from; false means that there was no pixel and
// AverageColor is still the earlier one.
bool TColorChangeForm::GetAvgRgb()
{
    TSelectionMask selection;
    const std::optional<std::uint32_t> average = AverageColour(Target(selection));
    // An area without a pixel keeps the average it had.
    if (average) AverageColor = *average;
    return average.has_value();
}

// Moves the 256-colour page from choosing to adjusting. The order is fixed: check the room, open
// the undo step, redirect the pixels, fill the copies, then take the snapshot that later
// adjustments read. The number of used colours is not raised here; RunHLSCMY256, CopiesAsRun and
// the others find the copies at used + 1 because it stays put until BackClick.
void TColorChangeForm::NextClick()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    const int n = csHLS->GetCount();
    if (!w || !w->Palette || n == 0 || HLSStep != 1) return;
    const int used = w->Palette->GetUseColor();
    // Without room for the copies the page stays on the choice.
    if (!CopiesFit(used, n, w->HasSelection())) {
        ShowErrorMessage(kNoRoomInPalette);
        return;
    }
    TWaitCursor wait;
    // The argument says whether a step exists to be dropped. When AreaUndoSave fails there is
    // none, and an Undo would take back an earlier change of the user's; when ChangeArea fails,
    // the new step has to go with whatever was changed.
    const auto fail = [&](bool dropStep) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TColorChangeForm::NextClick", __LINE__);
        if (dropStep && w->Undo) w->Undo->Undo(true);
        RefreshDesign(w);
        ShowErrorMessage(ERR_MEMORY);
        PostExitMessage();
    };
    if (!AreaUndoSave(UNDO_ALL)) return fail(false);
    // Remembered so that BackClick can take back exactly this step.
    HlsStep.Took(w->Undo);
    TColourRule redirect;
    // The k-th chosen colour goes to the k-th entry behind the used ones. With 10 used colours and
    // the choice 2, 5, 7, pixels of 2 become 11, those of 5 become 12 and those of 7 become 13.
    // Entries 2, 5 and 7 themselves stay unchanged, so pixels outside the target keep their look.
    for (int k = 0; k < n; ++k) redirect.Index[csHLS->GetCode(std::uint8_t(k))] = std::uint8_t(used + 1 + k);
    TSelectionMask selection;
    if (!ChangeArea(Target(selection), redirect)) return fail(true);
    for (int k = 0; k < n; ++k)
        if (const TColorData* c = csHLS->GetColorMap(k)) w->Palette->Copy(used + 1 + k, *c);
    // Taken after the copies are in, so it holds them unadjusted. Each later adjustment reads from
    // here and writes to the design's palette; a snapshot taken earlier would lack the copies.
    HLSSourcePalette = std::make_unique<TPalette>(*w->Palette);
    Base = BaseColour(*HLSSourcePalette, used + 1, n);
    // The edits start at the base colour of the copies. Their events stay off until the page is
    // fully set up, since a run now would adjust from half-filled edits.
    SpinEventsLive = false;
    // Rounding can reach 360, one more than the edit allows: a hue of 359.7 rounds to 360 and the
    // remainder makes it 0, the same hue, where the edit alone would have cut it to 359.
    rzspedHue256->setValue(int(std::lround(Base.Hue)) % 360);
    rzspedLig256->setValue(int(std::lround(100 * Base.Lightness)));
    rzspedSat256->setValue(int(std::lround(100 * Base.Saturation)));
    const std::uint32_t q = HLSToRGBQuad(Base.Hue, Base.Lightness, Base.Saturation);
    // Each CMY value is the complement of a channel: for 0x00C86432, red 200 gives cyan 55, green
    // 100 gives magenta 155 and blue 50 gives yellow 205. Both sets of edits are filled, as either
    // may be the one shown.
    rzspedCyan256->setValue(255 - int((q >> 16) & 0xFF));
    rzspedMagenta256->setValue(255 - int((q >> 8) & 0xFF));
    rzspedYellow256->setValue(255 - int(q & 0xFF));
    rzpnlHLSCMY256Src->hide();
    rzpnlHLSCMY256Trg->show();
    HLSStep = 2;
    for (QWidget* c : {static_cast<QWidget*>(rzbtnRun256), rzpnlHLS256Edit, rzpnlCMY256Edit}) c->setEnabled(true);
    RunColorsPending = false;
    // Unsettled means that the step is still a preview: BackClick takes it back unless Run settles
    // it first.
    HLSCMYSettled = false;
    SpinEventsLive = true;
    FitHeight();
    AfterAreaChange();
}

// Returns to the choice. What happens to the copies depends on Run: without it Next's step is
// taken back, and after it the copies stay for good and are counted as used colours. When the
// change was settled some other way, neither applies.
void TColorChangeForm::BackClick()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    SpinEventsLive = false;
    rzpnlHLSCMY256Trg->hide();
    rzpnlHLSCMY256Src->show();
    HLSStep = 1;
    for (QWidget* c : {static_cast<QWidget*>(rzbtnRun256), rzpnlHLS256Edit, rzpnlCMY256Edit}) c->setEnabled(false);
    // Before Run, Next's step goes with the copies and the redirected pixels.
    if (w && csHLS->GetCount() > 0 && !RunColorsPending && !HLSCMYSettled) w->TakeBackStep(HlsStep);
    // Set only after the test above, which needs the old value.
    HLSCMYSettled = true;
    if (w && RunColorsPending && w->Palette) {
        // After Run the copies become used colours and the new choice, as
        // they are shown: adjusted since the last Run, they take a step.
        if (!CopiesAsRun(w) && !SaveLastRunStep(w)) PutBackRunColours(w);
        // With 10 used colours and 3 copies, the list becomes 11, 12, 13 and the used count 13, so
        // another Next places its copies from 14 on. The list must be rebuilt before the count is
        // raised, because `used` is the base of both.
        const int n = csHLS->GetCount(), used = w->Palette->GetUseColor();
        if (n > 0) {
            csHLS->Initial();
            for (int k = 0; k < n; ++k) csHLS->AddColor(std::uint8_t(used + 1 + k));
        }
        SetUsedColours(w, used + n);
        RunColorsPending = false;
    }
    if (w) RefreshDesign(w);
    csHLS->Invalid();
    FitHeight();
}

// Commits the adjustment. In full colour the pixels already show the result, so Run merely opens a
// new step on top; with 256 colours it records the palette and keeps the page open for more
// adjusting.
void TColorChangeForm::btRunClick()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    if (IsFullColor) {
        // The step holding the committed result is the one later edits start from.
        if (!AreaUndoSave(UNDO_ALL)) return ShowErrorMessage(ERR_MEMORY), void();
        // CRun24 reverts to the start of this step, so from now on edits build on the committed
        // pixels and can't undo them. The change stays unsettled because CRun24 refuses to work on
        // a settled one.
        HlsStep.Took(w->Undo);
        HLSCMYSettled = false;
        return;
    }
    if (HLSStep != 2 || !w->Palette) return;
    // The first Run commits Next's step: its undo takes the whole change
    // back. A further Run is a step of its own, back to what the one before
    // left. Either way the history stands where the next Ctrl+Z finds it,
    // with nothing left for the tool's end to fold.
    if (RunColorsPending && !CopiesAsRun(w) && !SaveLastRunStep(w)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TColorChangeForm::btRunClick", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    // The state against which CopiesAsRun compares. It is replaced only after the step above was
    // saved, since SaveLastRunStep needs the previous Run's colours.
    RunPalette = std::make_unique<TPalette>(*w->Palette);
    RunColorsPending = true;
    HLSCMYSettled = true;
    AfterAreaChange();
}

// Tells whether the copies were adjusted since the last Run. True also when there has been no Run
// or there is no palette, as there is then nothing to save.
bool TColorChangeForm::CopiesAsRun(const TMainImageForm* w) const
{
    if (!RunPalette || !w->Palette) return true;
    const int first = w->Palette->GetUseColor() + 1, n = csHLS->GetCount();
    // The adjustments write plain colours: their colour and kind tell them apart.
    for (int e = first; e < first + n && e < 256; ++e) {
        const TColorData &shown = w->Palette->GetColorData(e), &run = RunPalette->GetColorData(e);
        if (shown.GetRGBQuad() != run.GetRGBQuad() || shown.GetInforWord() != run.GetInforWord()) return false;
    }
    return true;
}

// Writes only the copies' entries; the rest of the palette and the used count stay as they are.
// Used on its own by BackClick when the step can't be saved, it gives up the adjustments made
// since the last Run.
void TColorChangeForm::PutBackRunColours(TMainImageForm* w)
{
    if (!RunPalette || !w->Palette) return;
    const int first = w->Palette->GetUseColor() + 1, n = csHLS->GetCount();
    for (int e = first; e < first + n && e < 256; ++e) w->Palette->Copy(e, RunPalette->GetColorData(e));
}

// Makes an undo step whose starting state is the last Run's result. For that the palette is
// briefly put into that state, saved, and then set back to what is shown. False also when no Run
// has been recorded.
bool TColorChangeForm::SaveLastRunStep(TMainImageForm* w)
{
    if (!RunPalette || !w->Palette) return false;
    // The step keeps the last Run's copies as used colours; the copies shown
    // now come back above it.
    const TPalette shown = *w->Palette;
    const int used = shown.GetUseColor();
    PutBackRunColours(w);
    // Counted as used for the save only; BackClick and the adjustments rely on the lower count
    // that comes back with `shown`.
    w->Palette->SetUseColor(std::uint16_t(used + csHLS->GetCount()));
    const bool saved = AreaUndoSave(UNDO_ALL);
    // Done whether or not the save worked, so that a failure leaves the palette as the user sees
    // it.
    w->Palette->Assign(shown);
    return saved;
}

// Runs on every change of a 256-colour edit. It always calculates from HLSSourcePalette and Base,
// never from the colours shown, so repeated edits don't add up and returning the edits to an
// earlier value gives the earlier colours. No step is opened: the change belongs to Next's step
// or, after Run, to the one the next Run or Back saves.
void TColorChangeForm::RunHLSCMY256()
{
    TMainImageForm* w = Active();
    if (!SpinEventsLive || HLSStep != 2 || !w || !w->Palette || !HLSSourcePalette) return;
    const int first = w->Palette->GetUseColor() + 1, n = csHLS->GetCount();
    if (HlsCaption256())
        AdjustByHls(*HLSSourcePalette, *w->Palette, first, n, Base, HlsOf(rzspedHue256, rzspedLig256, rzspedSat256));
    else
        AdjustByCmy(*HLSSourcePalette, *w->Palette, first, n, Base, CmyOf(rzspedCyan256, rzspedMagenta256, rzspedYellow256));
    AfterAreaChange();
}

// The full-colour adjustment: goes back to the start of the open step and applies the difference
// between the reference and the edits' colour to the target pixels.
void TColorChangeForm::CRun24()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!SpinEventsLive || !IsFullColor || ChangeMode != 2 || !w) return;
    const std::uint32_t target = HlsCaptionFull() ? ColourOfHls(HlsOf(rzspedHueFull, rzspedLigFull, rzspedSatFull))
                                                  : ColourOfCmy(CmyOf(rzspedCyanFull, rzspedMagentaFull, rzspedYellowFull));
    // Must be the colour the edits were last set from, or the first small change of an edit would
    // make the pixels jump. cbOneColorClick keeps the two in line.
    const std::uint32_t reference = cbOneColor->isChecked() ? OneColorRgb : AverageColor;
    if (!w->Undo || w->Undo->Count() == 0 || HLSCMYSettled) {
        ShowErrorMessage(kNoUndoStep);
        return;
    }
    // The adjustment goes on in the page's step while that is the latest;
    // after another came between, the design as it stands is the start of a
    // step of its own.
    if (!w->GoOnInStep(HlsStep)) {
        if (!AreaUndoSave(UNDO_ALL)) {
            ShowErrorMessage(ERR_MEMORY);
            return;
        }
        HlsStep.Took(w->Undo);
    }
    TUnionBitmap* layer = w->Bitmap();
    // Every run starts from the state at the start of the step: nothing piles up.
    layer->RevertStep(nullptr);
    TColourRule rule;
    // The edits' colours are 0x00RRGGBB while the rule takes red in the low byte, so 0x00FF8000 is
    // passed as 0x000080FF. For a shift, a reference of (100, 100, 100) and a target of (120, 90,
    // 100) move the pixels by +20, -10 and 0.
    rule.Rgb = {cbOneColor->isChecked() ? TRgbRule::TKind::One : TRgbRule::TKind::Shift, SwapRedBlue(reference),
                SwapRedBlue(target), nullptr};
    TSelectionMask selection;
    if (!ChangeArea(Target(selection), rule)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TColorChangeForm::CRun24", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    AfterAreaChange();
}

// Switches the reference between the foreground colour and the average, and sets the edits to the
// new one. Reference and target then agree except for rounding in the edits.
void TColorChangeForm::cbOneColorClick()
{
    OneColorRgb = ForegroundRgb();
    const std::uint32_t colour = cbOneColor->isChecked() ? OneColorRgb : AverageColor;
    if (HlsCaptionFull()) SetHLSEdits(colour);
    else SetCMYEdits(colour);
    // Needed because the edits were written with their events off: this run removes the adjustment
    // made with the other reference.
    CRun24();
}
