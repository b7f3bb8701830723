// The palette window's colour editor: CMY, HLS and RGB sliders and fields that
// change the chosen palette entry at once.
#include "colour/PaletteForm.h"

#include "colour/ColorRefQt.h"
#include "colour/DIB256Palette.h"
#include "colour/HlsPicker.h"
#include "colour/core/ColorConvert.h"
#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "foundation/Gauge.h"
#include "foundation/ShapeControls.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QBoxLayout>
#include <QToolButton>
#include <array>
#include <cmath>

namespace {
constexpr int kGaugeHeight = 139;

// The 0 to 255 range matches a colour byte, so a gauge's progress goes to the apply routines
// without scaling.
TSvGauge* MakeGauge(QWidget* parent, const char* name, const QColor& colour) {
    auto* gauge = new TSvGauge(parent);
    gauge->setObjectName(QLatin1String(name));
    // The bar's height is its scale: a pixel a step of 255 / 139.
    gauge->setFixedSize(30, kGaugeHeight);
    gauge->SetGaugeKind(gkVerticalBar);
    gauge->SetMinValue(0);
    gauge->SetMaxValue(255);
    gauge->SetProgress(0);
    gauge->SetForeColor(colour);
    return gauge;
}

// Three gauges at the left, middle and right of their panel.
QWidget* GaugePanel(QWidget* parent, const char* name, std::initializer_list<TSvGauge*> gauges) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 8, 16, 4);
    for (TSvGauge* gauge : gauges) {
        gauge->setParent(panel);
        // The count is zero just for the first gauge, so the row becomes gauge, stretch, gauge,
        // stretch, gauge, which spreads three of them to the left, middle and right.
        if (row->count())
            row->addStretch(1);
        row->addWidget(gauge);
    }
    return panel;
}

// The parent may be null: BuildEditorPanel makes its fields that way, and FieldRow then gives them
// to their panel.
QSpinBox* MakeSpin(QWidget* parent, const char* name, int maximum) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(0, maximum);
    SelectAllOnClick(spin);
    return spin;
}

// A row of three fields, each after its one-letter label.
QWidget* FieldRow(QWidget* parent, const char* name, const std::array<QLabel*, 3>& labels,
                  const std::array<QSpinBox*, 3>& spins) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        // The panel becomes the Qt owner of labels and fields that were made without a parent, so
        // they are deleted with it.
        labels[i]->setParent(panel);
        spins[i]->setParent(panel);
        row->addWidget(labels[i]);
        row->addWidget(spins[i], 1);
    }
    return panel;
}

void ShowPage(QStackedWidget* stack, QWidget* page) {
    stack->setCurrentWidget(page);
    // A page the window hid when it closed the editor comes back with it.
    page->setVisible(true);
}
} // namespace

// Builds the panel hidden and without a colour in it; ShowEditorModel must run to choose a model
// and load the chosen entry. Pages, gauges and fields for all three models are made once here and
// then switched, not rebuilt.
void TPaletteForm::BuildEditorPanel() {
    pnCMYHLS = new QWidget(this);
    pnCMYHLS->setObjectName(QStringLiteral("pnCMYHLS"));
    pnCMYHLS->setVisible(false);
    auto* column = new QVBoxLayout(pnCMYHLS);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(3);

    lbColorName = new QLabel(pnCMYHLS);
    lbColorName->setObjectName(QStringLiteral("lbColorName"));
    lbColorName->setWordWrap(true);
    column->addWidget(lbColorName);
    ShapeColor = new TKShape(pnCMYHLS);
    ShapeColor->setObjectName(QStringLiteral("ShapeColor"));
    ShapeOriginColor = new TKShape(pnCMYHLS);
    ShapeOriginColor->setObjectName(QStringLiteral("ShapeOriginColor"));
    ShapeOriginColor->installEventFilter(this);
    auto* chips = new QHBoxLayout;
    for (TKShape* chip : {ShapeColor, ShapeOriginColor}) {
        chip->setMinimumSize(47, 23);
        chips->addWidget(chip, 1);
    }

    rzmenubtCMYHLS = new QToolButton(pnCMYHLS);
    rzmenubtCMYHLS->setObjectName(QStringLiteral("rzmenubtCMYHLS"));
    rzmenubtCMYHLS->setPopupMode(QToolButton::InstantPopup);
    rzmenubtCMYHLS->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* menu = new QMenu(rzmenubtCMYHLS);
    menu->setObjectName(QStringLiteral("popmenuCMYHLS"));
    menuitemCMY = menu->addAction(Text(19, "CMY"));
    menuitemHLS = menu->addAction(Text(20, "HLS"));
    menuitemRGB = menu->addAction(Text(28, "RGB"));
    for (QAction* item : {menuitemCMY, menuitemHLS, menuitemRGB})
        item->setCheckable(true);
    menuitemCMY->setChecked(true);
    rzmenubtCMYHLS->setMenu(menu);
    rzmenubtCMYHLS->setText(menuitemCMY->text());
    // QAction emits triggered when the user picks an item, not on setChecked, so ShowEditorModel
    // can set the check marks without calling itself again.
    connect(menuitemCMY, &QAction::triggered, this, [this] { ShowCMYEditor(); });
    connect(menuitemHLS, &QAction::triggered, this, [this] { ShowHLSEditor(); });
    connect(menuitemRGB, &QAction::triggered, this, [this] { ShowRGBEditor(); });
    chips->addWidget(rzmenubtCMYHLS, 2);
    column->addLayout(chips);

    EditorModels = new QStackedWidget(pnCMYHLS);
    EditorModels->setObjectName(QStringLiteral("EditorModels"));
    SvGaugeCyan = MakeGauge(pnCMYHLS, "SvGaugeCyan", Qt::cyan);
    SvGaugeMagenta = MakeGauge(pnCMYHLS, "SvGaugeMagenta", Qt::magenta);
    SvGaugeYellow = MakeGauge(pnCMYHLS, "SvGaugeYellow", Qt::yellow);
    PanelCMY = GaugePanel(EditorModels, "PanelCMY", {SvGaugeCyan, SvGaugeMagenta, SvGaugeYellow});
    SvGaugeRed = MakeGauge(pnCMYHLS, "SvGaugeRed", Qt::red);
    SvGaugeGreen = MakeGauge(pnCMYHLS, "SvGaugeGreen", QColor(0, 0x80, 0));
    SvGaugeBlue = MakeGauge(pnCMYHLS, "SvGaugeBlue", Qt::blue);
    PanelRGB = GaugePanel(EditorModels, "PanelRGB", {SvGaugeRed, SvGaugeGreen, SvGaugeBlue});
    // No gauge signal is connected here; the form sees the mouse events of these bars through its
    // event filter.
    for (TSvGauge* gauge : {SvGaugeCyan, SvGaugeMagenta, SvGaugeYellow, SvGaugeRed, SvGaugeGreen, SvGaugeBlue})
        gauge->installEventFilter(this);
    PanelHLS = new QWidget(EditorModels);
    PanelHLS->setObjectName(QStringLiteral("PanelHLS"));
    SvHLS = new TSvHLS(PanelHLS);
    SvHLS->setObjectName(QStringLiteral("SvHLS"));
    SvHLS->SetHLSKind(Union);
    // The picker's wheel and bars are a picture of this size.
    SvHLS->setFixedSize(156, 155);
    auto* centre = new QHBoxLayout(PanelHLS);
    centre->setContentsMargins(0, 2, 0, 2);
    centre->addWidget(SvHLS, 0, Qt::AlignCenter);
    // Hue, lightness and saturation share one handler, which reads all three values back from the
    // picker.
    SvHLS->OnHueChange = [this](TSvHLS*) { SvHLSChange(); };
    SvHLS->OnLigChange = [this](TSvHLS*) { SvHLSChange(); };
    SvHLS->OnSatChange = [this](TSvHLS*) { SvHLSChange(); };
    for (QWidget* page : {PanelCMY, PanelRGB, PanelHLS})
        EditorModels->addWidget(page);
    column->addWidget(EditorModels);

    lbCHA = new QLabel(QStringLiteral("C"));
    lbCHB = new QLabel(QStringLiteral("M"));
    lbCHC = new QLabel(QStringLiteral("Y"));
    // These three fields serve both CMY and HLS, so each range covers the larger need: 359 for a
    // hue in A, 255 for an ink in B and C. The change handlers cut the value further where the
    // current model allows less.
    rzSpinEditA = MakeSpin(nullptr, "rzSpinEditA", 359);
    rzSpinEditB = MakeSpin(nullptr, "rzSpinEditB", 255);
    rzSpinEditC = MakeSpin(nullptr, "rzSpinEditC", 255);
    rzSpinEditRed = MakeSpin(nullptr, "rzSpinEditRed", 255);
    rzSpinEditGreen = MakeSpin(nullptr, "rzSpinEditGreen", 255);
    rzSpinEditBlue = MakeSpin(nullptr, "rzSpinEditBlue", 255);
    auto* red = new QLabel(QStringLiteral("R"));
    auto* green = new QLabel(QStringLiteral("G"));
    auto* blue = new QLabel(QStringLiteral("B"));
    red->setToolTip(QStringLiteral("Red"));
    green->setToolTip(QStringLiteral("Green"));
    blue->setToolTip(QStringLiteral("Blue"));
    EditorFields = new QStackedWidget(pnCMYHLS);
    EditorFields->setObjectName(QStringLiteral("EditorFields"));
    rzpnlEditCmyHls = FieldRow(EditorFields, "rzpnlEditCmyHls", {lbCHA, lbCHB, lbCHC}, {rzSpinEditA, rzSpinEditB, rzSpinEditC});
    rzpnlEditRgb = FieldRow(EditorFields, "rzpnlEditRgb", {red, green, blue}, {rzSpinEditRed, rzSpinEditGreen, rzSpinEditBlue});
    EditorFields->addWidget(rzpnlEditCmyHls);
    EditorFields->addWidget(rzpnlEditRgb);
    column->addWidget(EditorFields);
    connect(rzSpinEditA, &QSpinBox::valueChanged, this, [this] { rzSpinEditAChange(); });
    connect(rzSpinEditB, &QSpinBox::valueChanged, this, [this] { rzSpinEditBChange(); });
    connect(rzSpinEditC, &QSpinBox::valueChanged, this, [this] { rzSpinEditCChange(); });
    connect(rzSpinEditRed, &QSpinBox::valueChanged, this, [this] { rzSpinEditRedChange(); });
    connect(rzSpinEditGreen, &QSpinBox::valueChanged, this, [this] { rzSpinEditGreenChange(); });
    connect(rzSpinEditBlue, &QSpinBox::valueChanged, this, [this] { rzSpinEditBlueChange(); });

    rzbtToLibrary = new QPushButton(Text(18, "To color in library"), pnCMYHLS);
    rzbtToLibrary->setObjectName(QStringLiteral("rzbtToLibrary"));
    rzbtToPantone = new QPushButton(Text(26, "to PT code"), pnCMYHLS);
    rzbtToPantone->setObjectName(QStringLiteral("rzbtToPantone"));
    auto* transfers = new QHBoxLayout;
    transfers->addWidget(rzbtToLibrary);
    transfers->addWidget(rzbtToPantone);
    column->addLayout(transfers);
    connect(rzbtToLibrary, &QPushButton::clicked, this, [this] { rzbtToLibraryClick(); });
    connect(rzbtToPantone, &QPushButton::clicked, this, [this] { rzbtToPantoneClick(); });
}

// ---- Model switches ----

void TPaletteForm::ShowEditorModel(int mode) {
    // The modes are 1 for CMY, 2 for HLS and 7 for RGB.
    ShowPage(EditorModels, mode == 1 ? PanelCMY : mode == 2 ? PanelHLS : PanelRGB);
    // The items are in no exclusive group, so all three marks are set here. Picking the item
    // already checked switches its mark off first, and this puts it back.
    menuitemCMY->setChecked(mode == 1);
    menuitemHLS->setChecked(mode == 2);
    menuitemRGB->setChecked(mode == 7);
    rzmenubtCMYHLS->setText(mode == 1 ? menuitemCMY->text() : mode == 2 ? menuitemHLS->text() : menuitemRGB->text());
    // There are two field rows for three models, since CMY and HLS share the A, B and C fields and
    // differ in their labels.
    ShowPage(EditorFields, mode == 7 ? rzpnlEditRgb : rzpnlEditCmyHls);
    // The one-letter labels say their channel in full in their hints.
    const bool cmy = mode == 1;
    const struct {
        QLabel* label;
        const char* letter[2];
        const char* channel[2];
    } channels[] = {{lbCHA, {"C", "H"}, {"Cyan", "Hue"}},
                    {lbCHB, {"M", "L"}, {"Magenta", "Lightness"}},
                    {lbCHC, {"Y", "S"}, {"Yellow", "Saturation"}}};
    // Index 0 holds the CMY wording and index 1 the HLS wording. RGB mode also takes the HLS
    // wording, but that row is not the one on show then.
    for (const auto& c : channels) {
        c.label->setText(QLatin1String(c.letter[cmy ? 0 : 1]));
        c.label->setToolTip(QLatin1String(c.channel[cmy ? 0 : 1]));
    }
    // The mode must be stored before the fields are filled, because their change handlers use it
    // to choose a limit. With mode 1 still set, writing a hue of 300 into field A would be cut to
    // 255.
    EditMode = mode;
    if (mode == 1)
        SetCMY();
    else if (mode == 2)
        SetHLS();
    else
        SetRGB();
    ShowForm();
}

void TPaletteForm::ShowCMYEditor() { ShowEditorModel(1); }
void TPaletteForm::ShowHLSEditor() { ShowEditorModel(2); }
void TPaletteForm::ShowRGBEditor() { ShowEditorModel(7); }

// ---- Setting up from the chosen colour ----

void TPaletteForm::SetCMY() {
    const std::uint32_t f = DIB256Palette->GetForegroundRgb();
    // The origin is kept as ink, the complement of light: a foreground of 0x00FF8000 gives cyan 0,
    // magenta 127 and yellow 255.
    OriginCyan = 255 - int((f >> 16) & 0xFF);
    OriginMagenta = 255 - int((f >> 8) & 0xFF);
    OriginYellow = 255 - int(f & 0xFF);
    // While this is set, FinishApply neither writes the palette entry nor takes a backup, so
    // opening the editor or switching models doesn't count as a change.
    SettingUp = true;
    // ApplyCMY expects red, green and blue, so the inks are turned back into light.
    ApplyCMY(255 - OriginCyan, 255 - OriginMagenta, 255 - OriginYellow);
    SettingUp = false;
    ShapeOriginColor->SetBrush(QBrush(FromColorRef(MakeColorRef(CurrentRed, CurrentGreen, CurrentBlue))));
}

void TPaletteForm::SetRGB() {
    const std::uint32_t f = DIB256Palette->GetForegroundRgb();
    // Each model keeps its own origin values, and ShapeOriginColorMouseDown reads the set that
    // belongs to the current mode.
    OriginRed = int((f >> 16) & 0xFF);
    OriginGreen = int((f >> 8) & 0xFF);
    OriginBlue = int(f & 0xFF);
    SettingUp = true;
    ApplyRGB(OriginRed, OriginGreen, OriginBlue);
    SettingUp = false;
    ShapeOriginColor->SetBrush(QBrush(FromColorRef(MakeColorRef(CurrentRed, CurrentGreen, CurrentBlue))));
}

void TPaletteForm::SetHLS() {
    const std::uint32_t f = DIB256Palette->GetForegroundRgb();
    double h, l, s;
    ColorRefToHLS(RGBQuadToColorRef(f), h, l, s);
    int H = 0, L = 0, S = 0;
    // Black has neither hue nor saturation, so all three stay 0, and a grey keeps its lightness
    // alone. Adding 0.5 rounds to the nearest whole: a lightness of 0.506 becomes 51.
    if (l != 0.0 && s != 0.0) {
        H = int(h + 0.5);
        L = int(l * 100 + 0.5);
        S = int(s * 100 + 0.5);
    } else if (l != 0.0) {
        L = int(l * 100 + 0.5);
    }
    SettingUp = true;
    ApplyHLS(H, L, S);
    SettingUp = false;
    OriginHue = CurrentHue;
    OriginLig = CurrentLig;
    OriginSat = CurrentSat;
    // The chip is painted from the rounded numbers, which are the ones a click on it restores.
    // They can differ slightly from the entry: a grey of 128 has a lightness near 0.502 and is
    // held as 50.
    ShapeOriginColor->SetBrush(QBrush(FromColorRef(HLSToColorRef(H, L * 0.01, S * 0.01))));
}

// ---- Apply routines ----

void TPaletteForm::SetSpin(QSpinBox* spin, int value) {
    // The field the user is typing in already holds its new value, so it is left alone while the
    // others catch up.
    if (spin->value() != value)
        spin->setValue(value);
}

void TPaletteForm::SetGauge(TSvGauge* gauge, int value) {
    if (gauge->Progress() != value)
        gauge->SetProgress(value);
}

// Despite its name this takes red, green and blue and shows their complements: a red of 200 puts
// 55 in field A and on the cyan bar. The RGB bars and the current hue, lightness and saturation
// are not updated; SetRGB and SetHLS refresh them when the model is switched.
void TPaletteForm::ApplyCMY(int red, int green, int blue) {
    // setValue emits valueChanged at once, and with edits accepted the handler would start another
    // apply from a half-updated colour, the new red with the old green and blue. FinishApply turns
    // edits on again, so every apply routine has to end with it.
    AcceptEdits = false;
    CurrentRed = std::uint8_t(red);
    SetSpin(rzSpinEditA, 255 - CurrentRed);
    SetSpin(rzSpinEditRed, CurrentRed);
    SetGauge(SvGaugeCyan, 255 - CurrentRed);
    CurrentGreen = std::uint8_t(green);
    SetSpin(rzSpinEditB, 255 - CurrentGreen);
    SetSpin(rzSpinEditGreen, CurrentGreen);
    SetGauge(SvGaugeMagenta, 255 - CurrentGreen);
    CurrentBlue = std::uint8_t(blue);
    SetSpin(rzSpinEditC, 255 - CurrentBlue);
    SetSpin(rzSpinEditBlue, CurrentBlue);
    SetGauge(SvGaugeYellow, 255 - CurrentBlue);
    FinishApply(false);
}

void TPaletteForm::ApplyRGB(int red, int green, int blue) {
    AcceptEdits = false;
    CurrentRed = std::uint8_t(red);
    SetSpin(rzSpinEditRed, CurrentRed);
    SetGauge(SvGaugeRed, CurrentRed);
    CurrentGreen = std::uint8_t(green);
    SetSpin(rzSpinEditGreen, CurrentGreen);
    SetGauge(SvGaugeGreen, CurrentGreen);
    CurrentBlue = std::uint8_t(blue);
    SetSpin(rzSpinEditBlue, CurrentBlue);
    SetGauge(SvGaugeBlue, CurrentBlue);
    double h, l, s;
    RGBToHLS(CurrentRed, CurrentGreen, CurrentBlue, h, l, s);
    // These are cut, not rounded as in SetHLS: a lightness of 0.508 gives 50 here and 51 there.
    // They are mirrored into the A, B and C fields, which are not on show in RGB mode, and SetHLS
    // works them out afresh from the foreground colour.
    CurrentHue = int(h);
    CurrentLig = int(l * 100);
    CurrentSat = int(s * 100);
    SetSpin(rzSpinEditA, CurrentHue);
    SetSpin(rzSpinEditB, CurrentLig);
    SetSpin(rzSpinEditC, CurrentSat);
    FinishApply(false);
}

// Takes the hue in degrees and the other two in percent, the same units as the fields and the
// picker. The hue is stored as given and not worked back from RGB, so it survives a saturation of
// 0: the colour turns grey, and raising the saturation again brings back the same hue.
void TPaletteForm::ApplyHLS(int hue, int lightness, int saturation) {
    AcceptEdits = false;
    CurrentHue = hue;
    SetSpin(rzSpinEditA, hue);
    // Should a picker setter call its change callback, SvHLSChange does nothing, as edits are off.
    if (SvHLS->GetHue() != hue)
        SvHLS->SetHue(hue);
    CurrentLig = lightness;
    SetSpin(rzSpinEditB, lightness);
    if (SvHLS->GetLig() != lightness)
        SvHLS->SetLig(lightness);
    CurrentSat = saturation;
    SetSpin(rzSpinEditC, saturation);
    if (SvHLS->GetSat() != saturation)
        SvHLS->SetSat(saturation);
    // The percentages become fractions for the conversion: hue 0, lightness 50 and saturation 100
    // give 0.5 and 1.0, which is pure red.
    const std::uint32_t quad = HLSToRGBQuad(CurrentHue, CurrentLig * 0.01, CurrentSat * 0.01);
    CurrentRed = std::uint8_t(quad >> 16);
    CurrentGreen = std::uint8_t(quad >> 8);
    CurrentBlue = std::uint8_t(quad);
    SetSpin(rzSpinEditRed, CurrentRed);
    SetSpin(rzSpinEditGreen, CurrentGreen);
    SetSpin(rzSpinEditBlue, CurrentBlue);
    FinishApply(true);
}

// The shared end of the apply routines: it writes the entry if its colour changed, repaints the
// chips and the image, and lets the fields take edits again. It relies on the current red, green
// and blue being final by now.
void TPaletteForm::FinishApply(bool shapeFirst) {
    // A change is real when the entry's colour differs from the edited one;
    // setting the editor up never writes the entry.
    bool changed = false;
    // Without a grid palette there is no entry to compare, so nothing is written, but the chips
    // are still painted.
    if (!SettingUp && GridPalette()) {
        const TColorData& entry = GridPalette()->GetColorData(DIB256Palette->GetChoiceIndex());
        changed = entry.Red != CurrentRed || entry.Green != CurrentGreen || entry.Blue != CurrentBlue;
    }
    // The backup must come before SetNormal, while the entry still has its old colour. BackupTaken
    // lets one backup cover a run of changes, so a drag with fifty moves saves once, and a running
    // undo saves none.
    if (changed && EditorOpen && !BackupTaken && !UndoRunning) {
        SaveColorBackup();
        BackupTaken = true;
    }
    if (changed)
        DIB256Palette->SetNormal(DIB256Palette->GetChoiceIndex(), CurrentRed, CurrentGreen, CurrentBlue);
    const QBrush brush(FromColorRef(MakeColorRef(CurrentRed, CurrentGreen, CurrentBlue)));
    CursorColor->SetBrush(brush);
    // The flag changes just the order of painting; both chips end with the same brush.
    if (shapeFirst) {
        ShapeColor->SetBrush(brush);
        FGColor->SetBrush(brush);
    } else {
        FGColor->SetBrush(brush);
        ShapeColor->SetBrush(brush);
    }
    RepaintImage();
    // Both hooks are optional, so each is tested before it is called.
    if (Services.PenKind && Services.PenKind() == 1 && Services.PenShowColorBar)
        Services.PenShowColorBar();
    // Comes last so that field changes made during the repaint or the hook are still ignored.
    AcceptEdits = true;
}

// ---- Gauges ----

int TPaletteForm::GaugeValueAt(TSvGauge* gauge, int y) const {
    return GaugeLevelAt(gauge->height(), y);
}

void TPaletteForm::ApplyFromGauge(TSvGauge* gauge) {
    // Reads the gauge's progress, so the caller has to set that first. The other two channels come
    // from the current colour. An ink bar is turned into light: cyan at 100 means a red of 155.
    const int v = gauge->Progress();
    if (gauge == SvGaugeCyan)
        ApplyCMY(255 - v, CurrentGreen, CurrentBlue);
    else if (gauge == SvGaugeMagenta)
        ApplyCMY(CurrentRed, 255 - v, CurrentBlue);
    else if (gauge == SvGaugeYellow)
        ApplyCMY(CurrentRed, CurrentGreen, 255 - v);
    else if (gauge == SvGaugeRed)
        ApplyRGB(v, CurrentGreen, CurrentBlue);
    else if (gauge == SvGaugeGreen)
        ApplyRGB(CurrentRed, v, CurrentBlue);
    else if (gauge == SvGaugeBlue)
        ApplyRGB(CurrentRed, CurrentGreen, v);
}

namespace {
// Returns a reference so that the mouse methods can both test and set the flag. Each ink bar has
// its own, while the three RGB bars share the one at the end.
bool& DragFlag(TPaletteForm& form, TSvGauge* gauge) {
    if (gauge == form.SvGaugeCyan)
        return form.CyanDragging;
    if (gauge == form.SvGaugeMagenta)
        return form.MagentaDragging;
    if (gauge == form.SvGaugeYellow)
        return form.YellowDragging;
    return form.RGBDragging;
}
} // namespace

void TPaletteForm::GaugeMouseDown(TSvGauge* gauge, int y) {
    DragFlag(*this, gauge) = true;
    ColorEdited = true;
    // A press alone already changes the colour: the bar jumps to the pointer, and ApplyFromGauge
    // then reads the level from it.
    gauge->SetProgress(GaugeValueAt(gauge, y));
    ApplyFromGauge(gauge);
}

void TPaletteForm::GaugeMouseMove(TSvGauge* gauge, int y) {
    // Moves without a press are dropped, so passing over a bar changes nothing.
    if (!DragFlag(*this, gauge))
        return;
    gauge->SetProgress(GaugeValueAt(gauge, y));
    ApplyFromGauge(gauge);
}

void TPaletteForm::GaugeMouseUp(TSvGauge* gauge, int y) {
    bool& dragging = DragFlag(*this, gauge);
    // The release point is applied as the last step of a drag, before the flag is cleared. A
    // release with no press before it leaves the colour as it was.
    if (dragging) {
        gauge->SetProgress(GaugeValueAt(gauge, y));
        ApplyFromGauge(gauge);
    }
    dragging = false;
}

// ---- Fields ----

void TPaletteForm::rzSpinEditAChange() {
    const int value = rzSpinEditA->value();
    ColorEdited = true;
    if (EditMode == 1) {
        // The field's range reaches 359 for hues, so ink needs its own limit. Typing 300 sets 255,
        // which runs this handler again; that inner call applies cyan 255 as red 0, and the outer
        // one just returns.
        if (value > 255)
            return rzSpinEditA->setValue(255);
        if (AcceptEdits)
            ApplyCMY(255 - value, CurrentGreen, CurrentBlue);
    } else if (EditMode == 2) {
        if (value > 359)
            return rzSpinEditA->setValue(359);
        if (AcceptEdits)
            ApplyHLS(value, CurrentLig, CurrentSat);
    }
}

void TPaletteForm::rzSpinEditBChange() {
    const int value = rzSpinEditB->value();
    ColorEdited = true;
    if (EditMode == 1) {
        if (AcceptEdits)
            ApplyCMY(CurrentRed, 255 - value, CurrentBlue);
    } else if (EditMode == 2 || EditMode == 7) {
        // Lightness is a percentage, though the field allows 255 for ink. Typing 120 sets 100, and
        // the call this causes does the applying. In RGB mode the limit holds too, but nothing is
        // applied, since there the field only mirrors the colour.
        if (value > 100)
            return rzSpinEditB->setValue(100);
        if (EditMode == 2 && AcceptEdits)
            ApplyHLS(CurrentHue, value, CurrentSat);
    }
}

void TPaletteForm::rzSpinEditCChange() {
    const int value = rzSpinEditC->value();
    ColorEdited = true;
    if (EditMode == 1) {
        // Yellow is the complement of blue, so 150 here gives a blue of 105. In the other two
        // modes the field is a saturation, held to 100 just as lightness is in field B.
        if (AcceptEdits)
            ApplyCMY(CurrentRed, CurrentGreen, 255 - value);
    } else if (EditMode == 2 || EditMode == 7) {
        if (value > 100)
            return rzSpinEditC->setValue(100);
        if (EditMode == 2 && AcceptEdits)
            ApplyHLS(CurrentHue, CurrentLig, value);
    }
}

void TPaletteForm::rzSpinEditRedChange() {
    // The CMY and HLS routines write this field too, so a change counts only in RGB mode and while
    // edits are accepted. The test comes before ColorEdited is set, so those writes don't mark the
    // colour as edited.
    if (!AcceptEdits || EditMode != 7)
        return;
    ColorEdited = true;
    ApplyRGB(std::clamp(rzSpinEditRed->value(), 0, 255), CurrentGreen, CurrentBlue);
}

void TPaletteForm::rzSpinEditGreenChange() {
    if (!AcceptEdits || EditMode != 7)
        return;
    ColorEdited = true;
    ApplyRGB(CurrentRed, std::clamp(rzSpinEditGreen->value(), 0, 255), CurrentBlue);
}

void TPaletteForm::rzSpinEditBlueChange() {
    if (!AcceptEdits || EditMode != 7)
        return;
    ColorEdited = true;
    ApplyRGB(CurrentRed, CurrentGreen, std::clamp(rzSpinEditBlue->value(), 0, 255));
}

void TPaletteForm::SvHLSChange() {
    // ApplyHLS sets the picker's three values one after another; without this test a callback in
    // between would apply a mix of old and new ones.
    if (AcceptEdits)
        ApplyHLS(SvHLS->GetHue(), SvHLS->GetLig(), SvHLS->GetSat());
}

void TPaletteForm::ShapeOriginColorMouseDown(Qt::MouseButton button) {
    if (button != Qt::LeftButton)
        return;
    // Puts back the colour the editor was set up with. This is an ordinary apply, not a setup, so
    // a changed entry is written and may be backed up first. The CMY origins are inks and are
    // turned back into light: cyan 55 gives a red of 200.
    if (EditMode == 1)
        ApplyCMY(255 - OriginCyan, 255 - OriginMagenta, 255 - OriginYellow);
    else if (EditMode == 2)
        ApplyHLS(OriginHue, OriginLig, OriginSat);
    else if (EditMode == 7)
        ApplyRGB(OriginRed, OriginGreen, OriginBlue);
}
