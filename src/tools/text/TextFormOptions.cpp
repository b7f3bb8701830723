// The units of the size and spacing boxes and the choice boxes of the text
// tool: size type, shape, font and font style, kept compatible.
#include "tools/text/TextForm.h"
#include "foundation/KeyFocus.h"

#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "tools/text/core/TextSettings.h"
#include "tools/text/core/TextUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

// Turns choices made in the tool's boxes into the fields that placing and drawing read. Heights
// and spacings are shown in the current unit but used in dots, converted by UnitKind and Dpi. Size
// type and shape are checked against each other: a refused choice puts its box back to the stored
// field, and accepted or not, both end in AfterChoice, which starts placing over.
double TTextForm::UnitToDots(double value) const { return ::UnitToDots(value, UnitKind, Dpi()); }

void TTextForm::SetHeightFromDots(int dots) { seHeight->setValue(DotsToUnit(dots, UnitKind, Dpi())); }

// UnitKind moves on before ChangeEditValue runs, because the conversion there is given the new
// unit.
void TTextForm::UnitLabelClick() {
    LOG_SCOPE("");
    const int previous = UnitKind;
    UnitKind = NextUnit(UnitKind);
    seHeight->setSingleStep(UnitStep(UnitKind));
    seInterval->setSingleStep(UnitStep(UnitKind));
    ChangeEditValue(previous);
}

void TTextForm::ChangeEditValue(int) {
    LOG_SCOPE("");
    for (QDoubleSpinBox* box : {seHeight, seInterval})
        box->setValue(ChangeUnitValue(box->value(), UnitKind, Dpi()));
    rxHeight->setText(TextUnitName(UnitKind));
    rxInterval->setText(TextUnitName(UnitKind));
}

void TTextForm::seHeightChange() {
    // A negative height becomes about one centimetre.
    if (seHeight->value() < 0)
        SetHeightFromDots(int(Dpi() * kInchPerCm));
    // Read back from the box even after the correction above, since a QDoubleSpinBox rounds to its
    // decimals; the cast drops any fraction of a dot.
    FontPixels = int(UnitToDots(seHeight->value()));
    RewriteTypedText();
}

// Nothing is stored here: IntervalDots reads the box whenever text is written, so this just keeps
// the value from staying below 0.
void TTextForm::seIntervalChange() {
    if (seInterval->value() < 0)
        seInterval->setValue(0);
}

// After a size type or shape was chosen: the curve options follow the
// pair (their panel too when `showCurvePanel`), and placing starts over.
void TTextForm::AfterChoice(bool showCurvePanel) {
    // A refused choice has been put back by now, so the shape box and SizeType hold an allowed
    // pair.
    const bool curveOptions = ComboBoxShape->currentIndex() == tsCurve && SizeType == stFixSize;
    RzCheckBox1->setEnabled(curveOptions);
    RzCheckBox2->setEnabled(curveOptions);
    if (showCurvePanel)
        pnCurveOption->setVisible(curveOptions);
    if (TMainImageForm* w = Window())
        w->ClearFeedback(true);
    UpdateMenu();
    // With step 0 the next click on the design goes to StartPlacement.
    PlaceStep = 0;
    Placed = false;
    IsPosition();
}

void TTextForm::rzcbSizeTypeCloseUp() {
    LOG_SCOPE("");
    // Curve points collected so far go even if the choice is refused, as AfterChoice drops the
    // placement either way.
    CurvePointList.clear();
    const int chosen = rzcbSizeType->currentIndex();
    if (Shape == tsTunnel && chosen == stNormal) {
        ShowMessage(T(24, "The tunnel needs the size type Fix Size or Free."));
        rzcbSizeType->setCurrentIndex(SizeType);
    } else if (Shape == tsCurve && chosen != stFixSize) {
        ShowMessage(T(26, "The curve needs the size type Fix Size."));
        rzcbSizeType->setCurrentIndex(SizeType);
    } else {
        SizeType = chosen;
    }
    // The panel can stay as it is: with the curve chosen only Fix Size gets through.
    AfterChoice(false);
}

void TTextForm::ComboBoxShapeCloseUp() {
    LOG_SCOPE("");
    // AfterChoice(true) shows the curve panel again where it applies.
    pnCurveOption->hide();
    pnTunnelOption->hide();
    CurvePointList.clear();
    const int chosen = ComboBoxShape->currentIndex();
    if (chosen == tsTunnel && !ShapeFitsSizeType(tsTunnel, SizeType)) {
        ShowMessage(T(25, "Choose the size type Fix Size or Free for the tunnel first."));
        ComboBoxShape->setCurrentIndex(Shape);
    } else if (chosen == tsCurve && !ShapeFitsSizeType(tsCurve, SizeType)) {
        ShowMessage(T(26, "The curve needs the size type Fix Size."));
        ComboBoxShape->setCurrentIndex(Shape);
    } else {
        Shape = chosen;
    }
    AfterChoice(true);
}

void TTextForm::FontNameBoxCloseUp() {
    LOG_SCOPE("");
    QString name = FontNameBox->currentFont().family();
    // A name the font list does not hold draws in the system's general font.
    if (name.isEmpty() || FontNameBox->findText(name) < 0)
        name = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    FontFamily = name;
    UpdateMenu();
    if (Edit->isEnabled())
        FocusInItsWindow(Edit);
}

// An empty selection gives index -1, which becomes style 0.
void TTextForm::rzcbFontStyleCloseUp() { FontStyle = std::clamp(rzcbFontStyle->currentIndex(), 0, 3); }
