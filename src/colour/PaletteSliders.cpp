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
#include <QToolButton>
#include <cmath>

namespace {
constexpr int kGaugeHeight = 139;

TSvGauge* MakeGauge(QWidget* parent, const char* name, int left, const QColor& colour) {
    auto* gauge = new TSvGauge(parent);
    gauge->setObjectName(QLatin1String(name));
    gauge->setGeometry(left, 8, 30, kGaugeHeight);
    gauge->SetGaugeKind(gkVerticalBar);
    gauge->SetMinValue(0);
    gauge->SetMaxValue(255);
    gauge->SetProgress(0);
    gauge->SetForeColor(colour);
    return gauge;
}

QSpinBox* MakeSpin(QWidget* parent, const char* name, int left, int maximum) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setGeometry(left, 2, 44, 22);
    spin->setRange(0, maximum);
    SelectAllOnClick(spin);
    return spin;
}
} // namespace

void TPaletteForm::BuildEditorPanel() {
    pnCMYHLS = new QWidget(this);
    pnCMYHLS->setObjectName(QStringLiteral("pnCMYHLS"));
    pnCMYHLS->setGeometry(0, BandHeight + 1, 210, 260);
    pnCMYHLS->setVisible(false);

    lbColorName = new QLabel(pnCMYHLS);
    lbColorName->setObjectName(QStringLiteral("lbColorName"));
    lbColorName->setGeometry(4, 2, 200, 16);
    ShapeColor = new TKShape(pnCMYHLS);
    ShapeColor->setObjectName(QStringLiteral("ShapeColor"));
    ShapeColor->setGeometry(4, 20, 47, 23);
    ShapeOriginColor = new TKShape(pnCMYHLS);
    ShapeOriginColor->setObjectName(QStringLiteral("ShapeOriginColor"));
    ShapeOriginColor->setGeometry(52, 20, 47, 23);
    ShapeOriginColor->installEventFilter(this);

    rzmenubtCMYHLS = new QToolButton(pnCMYHLS);
    rzmenubtCMYHLS->setObjectName(QStringLiteral("rzmenubtCMYHLS"));
    rzmenubtCMYHLS->setGeometry(104, 20, 100, 23);
    rzmenubtCMYHLS->setPopupMode(QToolButton::InstantPopup);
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
    connect(menuitemCMY, &QAction::triggered, this, [this] { ShowCMYEditor(); });
    connect(menuitemHLS, &QAction::triggered, this, [this] { ShowHLSEditor(); });
    connect(menuitemRGB, &QAction::triggered, this, [this] { ShowRGBEditor(); });

    const QRect modelArea(4, 46, 202, 160);
    PanelCMY = new QWidget(pnCMYHLS);
    PanelCMY->setObjectName(QStringLiteral("PanelCMY"));
    PanelCMY->setGeometry(modelArea);
    SvGaugeCyan = MakeGauge(PanelCMY, "SvGaugeCyan", 20, Qt::cyan);
    SvGaugeMagenta = MakeGauge(PanelCMY, "SvGaugeMagenta", 86, Qt::magenta);
    SvGaugeYellow = MakeGauge(PanelCMY, "SvGaugeYellow", 152, Qt::yellow);
    PanelRGB = new QWidget(pnCMYHLS);
    PanelRGB->setObjectName(QStringLiteral("PanelRGB"));
    PanelRGB->setGeometry(modelArea);
    SvGaugeRed = MakeGauge(PanelRGB, "SvGaugeRed", 20, Qt::red);
    SvGaugeGreen = MakeGauge(PanelRGB, "SvGaugeGreen", 86, QColor(0, 0x80, 0));
    SvGaugeBlue = MakeGauge(PanelRGB, "SvGaugeBlue", 152, Qt::blue);
    for (TSvGauge* gauge : {SvGaugeCyan, SvGaugeMagenta, SvGaugeYellow, SvGaugeRed, SvGaugeGreen, SvGaugeBlue})
        gauge->installEventFilter(this);
    PanelHLS = new QWidget(pnCMYHLS);
    PanelHLS->setObjectName(QStringLiteral("PanelHLS"));
    PanelHLS->setGeometry(modelArea);
    SvHLS = new TSvHLS(PanelHLS);
    SvHLS->setObjectName(QStringLiteral("SvHLS"));
    SvHLS->SetHLSKind(Union);
    SvHLS->setGeometry(23, 2, 156, 155);
    SvHLS->OnHueChange = [this](TSvHLS*) { SvHLSChange(); };
    SvHLS->OnLigChange = [this](TSvHLS*) { SvHLSChange(); };
    SvHLS->OnSatChange = [this](TSvHLS*) { SvHLSChange(); };

    const QRect fieldRow(4, 208, 202, 26);
    rzpnlEditCmyHls = new QWidget(pnCMYHLS);
    rzpnlEditCmyHls->setObjectName(QStringLiteral("rzpnlEditCmyHls"));
    rzpnlEditCmyHls->setGeometry(fieldRow);
    rzpnlEditRgb = new QWidget(pnCMYHLS);
    rzpnlEditRgb->setObjectName(QStringLiteral("rzpnlEditRgb"));
    rzpnlEditRgb->setGeometry(fieldRow);
    auto label = [](QWidget* parent, const QString& text, int left) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(left, 4, 14, 18);
        return l;
    };
    lbCHA = label(rzpnlEditCmyHls, QStringLiteral("C"), 2);
    lbCHB = label(rzpnlEditCmyHls, QStringLiteral("M"), 68);
    lbCHC = label(rzpnlEditCmyHls, QStringLiteral("Y"), 134);
    rzSpinEditA = MakeSpin(rzpnlEditCmyHls, "rzSpinEditA", 16, 359);
    rzSpinEditB = MakeSpin(rzpnlEditCmyHls, "rzSpinEditB", 82, 255);
    rzSpinEditC = MakeSpin(rzpnlEditCmyHls, "rzSpinEditC", 148, 255);
    label(rzpnlEditRgb, QStringLiteral("R"), 2);
    label(rzpnlEditRgb, QStringLiteral("G"), 68);
    label(rzpnlEditRgb, QStringLiteral("B"), 134);
    rzSpinEditRed = MakeSpin(rzpnlEditRgb, "rzSpinEditRed", 16, 255);
    rzSpinEditGreen = MakeSpin(rzpnlEditRgb, "rzSpinEditGreen", 82, 255);
    rzSpinEditBlue = MakeSpin(rzpnlEditRgb, "rzSpinEditBlue", 148, 255);
    connect(rzSpinEditA, &QSpinBox::valueChanged, this, [this] { rzSpinEditAChange(); });
    connect(rzSpinEditB, &QSpinBox::valueChanged, this, [this] { rzSpinEditBChange(); });
    connect(rzSpinEditC, &QSpinBox::valueChanged, this, [this] { rzSpinEditCChange(); });
    connect(rzSpinEditRed, &QSpinBox::valueChanged, this, [this] { rzSpinEditRedChange(); });
    connect(rzSpinEditGreen, &QSpinBox::valueChanged, this, [this] { rzSpinEditGreenChange(); });
    connect(rzSpinEditBlue, &QSpinBox::valueChanged, this, [this] { rzSpinEditBlueChange(); });
    rzpnlEditRgb->setVisible(false);

    rzbtToLibrary = new QPushButton(Text(18, "To color in library"), pnCMYHLS);
    rzbtToLibrary->setObjectName(QStringLiteral("rzbtToLibrary"));
    rzbtToLibrary->setGeometry(4, 236, 100, 22);
    rzbtToPantone = new QPushButton(Text(26, "to PT code"), pnCMYHLS);
    rzbtToPantone->setObjectName(QStringLiteral("rzbtToPantone"));
    rzbtToPantone->setGeometry(106, 236, 100, 22);
    connect(rzbtToLibrary, &QPushButton::clicked, this, [this] { rzbtToLibraryClick(); });
    connect(rzbtToPantone, &QPushButton::clicked, this, [this] { rzbtToPantoneClick(); });
}

// ---- Model switches ----

void TPaletteForm::ShowEditorModel(int mode) {
    PanelCMY->setVisible(mode == 1);
    PanelHLS->setVisible(mode == 2);
    PanelRGB->setVisible(mode == 7);
    menuitemCMY->setChecked(mode == 1);
    menuitemHLS->setChecked(mode == 2);
    menuitemRGB->setChecked(mode == 7);
    rzmenubtCMYHLS->setText(mode == 1 ? menuitemCMY->text() : mode == 2 ? menuitemHLS->text() : menuitemRGB->text());
    rzpnlEditCmyHls->setVisible(mode != 7);
    rzpnlEditRgb->setVisible(mode == 7);
    const bool cmy = mode == 1;
    lbCHA->setText(cmy ? QStringLiteral("C") : QStringLiteral("H"));
    lbCHB->setText(cmy ? QStringLiteral("M") : QStringLiteral("L"));
    lbCHC->setText(cmy ? QStringLiteral("Y") : QStringLiteral("S"));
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
    OriginCyan = 255 - int((f >> 16) & 0xFF);
    OriginMagenta = 255 - int((f >> 8) & 0xFF);
    OriginYellow = 255 - int(f & 0xFF);
    SettingUp = true;
    ApplyCMY(255 - OriginCyan, 255 - OriginMagenta, 255 - OriginYellow);
    SettingUp = false;
    ShapeOriginColor->SetBrush(QBrush(FromColorRef(MakeColorRef(CurrentRed, CurrentGreen, CurrentBlue))));
}

void TPaletteForm::SetRGB() {
    const std::uint32_t f = DIB256Palette->GetForegroundRgb();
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
    ShapeOriginColor->SetBrush(QBrush(FromColorRef(HLSToColorRef(H, L * 0.01, S * 0.01))));
}

// ---- Apply routines ----

void TPaletteForm::SetSpin(QSpinBox* spin, int value) {
    if (spin->value() != value)
        spin->setValue(value);
}

void TPaletteForm::SetGauge(TSvGauge* gauge, int value) {
    if (gauge->Progress() != value)
        gauge->SetProgress(value);
}

void TPaletteForm::ApplyCMY(int red, int green, int blue) {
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
    CurrentHue = int(h);
    CurrentLig = int(l * 100);
    CurrentSat = int(s * 100);
    SetSpin(rzSpinEditA, CurrentHue);
    SetSpin(rzSpinEditB, CurrentLig);
    SetSpin(rzSpinEditC, CurrentSat);
    FinishApply(false);
}

void TPaletteForm::ApplyHLS(int hue, int lightness, int saturation) {
    AcceptEdits = false;
    CurrentHue = hue;
    SetSpin(rzSpinEditA, hue);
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
    const std::uint32_t quad = HLSToRGBQuad(CurrentHue, CurrentLig * 0.01, CurrentSat * 0.01);
    CurrentRed = std::uint8_t(quad >> 16);
    CurrentGreen = std::uint8_t(quad >> 8);
    CurrentBlue = std::uint8_t(quad);
    SetSpin(rzSpinEditRed, CurrentRed);
    SetSpin(rzSpinEditGreen, CurrentGreen);
    SetSpin(rzSpinEditBlue, CurrentBlue);
    FinishApply(true);
}

void TPaletteForm::FinishApply(bool shapeFirst) {
    // A change is real when the entry's colour differs from the edited one;
    // setting the editor up never writes the entry.
    bool changed = false;
    if (!SettingUp && GridPalette()) {
        const TColorData& entry = GridPalette()->GetColorData(DIB256Palette->GetChoiceIndex());
        changed = entry.Red != CurrentRed || entry.Green != CurrentGreen || entry.Blue != CurrentBlue;
    }
    if (changed && EditorOpen && !BackupTaken && !UndoRunning) {
        SaveColorBackup();
        BackupTaken = true;
    }
    if (changed)
        DIB256Palette->SetNormal(DIB256Palette->GetChoiceIndex(), CurrentRed, CurrentGreen, CurrentBlue);
    const QBrush brush(FromColorRef(MakeColorRef(CurrentRed, CurrentGreen, CurrentBlue)));
    CursorColor->SetBrush(brush);
    if (shapeFirst) {
        ShapeColor->SetBrush(brush);
        FGColor->SetBrush(brush);
    } else {
        FGColor->SetBrush(brush);
        ShapeColor->SetBrush(brush);
    }
    RepaintImage();
    if (Services.PenKind && Services.PenKind() == 1 && Services.PenShowColorBar)
        Services.PenShowColorBar();
    AcceptEdits = true;
}

// ---- Gauges ----

int TPaletteForm::GaugeValueAt(TSvGauge* gauge, int y) const {
    return GaugeLevelAt(gauge->height(), y);
}

void TPaletteForm::ApplyFromGauge(TSvGauge* gauge) {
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
    gauge->SetProgress(GaugeValueAt(gauge, y));
    ApplyFromGauge(gauge);
}

void TPaletteForm::GaugeMouseMove(TSvGauge* gauge, int y) {
    if (!DragFlag(*this, gauge))
        return;
    gauge->SetProgress(GaugeValueAt(gauge, y));
    ApplyFromGauge(gauge);
}

void TPaletteForm::GaugeMouseUp(TSvGauge* gauge, int y) {
    bool& dragging = DragFlag(*this, gauge);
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
    if (AcceptEdits)
        ApplyHLS(SvHLS->GetHue(), SvHLS->GetLig(), SvHLS->GetSat());
}

void TPaletteForm::ShapeOriginColorMouseDown(Qt::MouseButton button) {
    if (button != Qt::LeftButton)
        return;
    if (EditMode == 1)
        ApplyCMY(255 - OriginCyan, 255 - OriginMagenta, 255 - OriginYellow);
    else if (EditMode == 2)
        ApplyHLS(OriginHue, OriginLig, OriginSat);
    else if (EditMode == 7)
        ApplyRGB(OriginRed, OriginGreen, OriginBlue);
}
