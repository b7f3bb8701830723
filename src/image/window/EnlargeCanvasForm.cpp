/*
 * Builds the canvas size dialog and keeps the new size in dots while the user types it in
 * centimetres, inches or dots. Showing it runs FormActivate, which starts from CurrentSize, and
 * UpdateControls then writes the labels and boxes in SizeUnit. The change handlers turn each
 * positive entry back into dots, so NewWidth and NewHeight follow the typing, and a change of unit
 * starts from them.
 */
#include "image/window/EnlargeCanvasForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/CanvasDialogSupport.h"
#include "foundation/EnvironmentForm.h"
#include "image/window/core/CanvasUnits.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TEnlargeCanvasForm::TEnlargeCanvasForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("EnlargeCanvasForm"));
    // Loaded before the first group is made, because the titles and unit names below are looked up
    // in Strings.
    Strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("EnlargeCanvas"));
    ApplyDefaultFont(this);
    setWindowTitle(FormText(Strings, 2, QStringLiteral("Enlarge Canvas")));
    const TCanvasDialogColumns columns = CanvasDialogColumns(this);

    GroupBox1 = new QGroupBox(FormText(Strings, 0, QStringLiteral(" Current Size ")), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* current = new QVBoxLayout(GroupBox1);
    // Only a caption for now: UpdateControls replaces the whole text with caption, size and unit
    // once the dialog is shown.
    lbCSWidth = MakeDialogLabel(GroupBox1, "lbCSWidth", CaptionWithColon(42, QStringLiteral("Width")));
    lbCSHeight = MakeDialogLabel(GroupBox1, "lbCSHeight", CaptionWithColon(41, QStringLiteral("Height")));
    current->addWidget(lbCSWidth);
    current->addWidget(lbCSHeight);
    columns.left->addWidget(GroupBox1);

    gbNewSize = new QGroupBox(FormText(Strings, 1, QStringLiteral(" New Size ")), this);
    gbNewSize->setObjectName(QStringLiteral("gbNewSize"));
    auto* sizes = new QGridLayout(gbNewSize);
    Label1 = MakeDialogLabel(gbNewSize, "Label1", CaptionWithColon(42, QStringLiteral("Width")));
    Label2 = MakeDialogLabel(gbNewSize, "Label2", CaptionWithColon(41, QStringLiteral("Height")));
    edNSWidth = MakeLengthEdit(gbNewSize, "edNSWidth");
    edNSHeight = MakeLengthEdit(gbNewSize, "edNSHeight");
    const QString cm = FormText(Strings, 3, QStringLiteral("Cm"));
    lbNSWidthUnit = MakeDialogLabel(gbNewSize, "lbNSWidthUnit", cm);
    lbNSHeightUnit = MakeDialogLabel(gbNewSize, "lbNSHeightUnit", cm);
    AddSizeRow(sizes, 0, Label1, edNSWidth, lbNSWidthUnit);
    AddSizeRow(sizes, 1, Label2, edNSHeight, lbNSHeightUnit);
    columns.left->addWidget(gbNewSize);
    columns.left->addStretch();

    OKBtn = new QPushButton(FormText(CommonStrings(), 7, QStringLiteral("OK")), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(FormText(CommonStrings(), 8, QStringLiteral("Cancel")), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    // The order of the items is fixed by rgUnitClick, which maps index 0 to cm, 1 to inch and 2 to
    // dots.
    rgUnit = new TRadioGroup(FormText(CommonStrings(), 58, QStringLiteral("Unit")),
                             {cm, FormText(Strings, 4, QStringLiteral("Inch")), FormText(Strings, 5, QStringLiteral("Dot"))},
                             this);
    rgUnit->setObjectName(QStringLiteral("rgUnit"));
    // Selected before Click is connected below, so rgUnitClick cannot run while the dialog is
    // still being built.
    rgUnit->SetItemIndex(0);
    columns.right->addWidget(OKBtn);
    columns.right->addWidget(CancelBtn);
    columns.right->addStretch();
    columns.right->addWidget(rgUnit);

    connect(edNSWidth, &TNumEdit::OnChange, this, &TEnlargeCanvasForm::edNSWidthChange);
    connect(edNSHeight, &TNumEdit::OnChange, this, &TEnlargeCanvasForm::edNSHeightChange);
    connect(edNSWidth, &TNumEdit::OnKeyDown, this, &TEnlargeCanvasForm::edNSWHKeyDown);
    connect(edNSHeight, &TNumEdit::OnKeyDown, this, &TEnlargeCanvasForm::edNSWHKeyDown);
    SelectAllOnClick(edNSWidth);
    SelectAllOnClick(edNSHeight);
    connect(rgUnit, &TRadioGroup::Click, this, &TEnlargeCanvasForm::rgUnitClick);
    connect(OKBtn, &QPushButton::clicked, this, &TEnlargeCanvasForm::OKBtnClick);
    // Cancel does not put NewWidth and NewHeight back, and typing may have changed them already,
    // so they count only when the dialog was accepted.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TEnlargeCanvasForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

int TEnlargeCanvasForm::Dpi() const { return ClampCanvasDPI(CurrentSize.DPI); }

// Runs from showEvent, so CurrentSize must be filled before the dialog is shown; a size typed at
// an earlier showing is dropped.
void TEnlargeCanvasForm::FormActivate() {
    LOG_SCOPE("");
    NewWidth = CurrentSize.Width;
    NewHeight = CurrentSize.Height;
    SizeUnit = suCm;
    UpdateControls();
}

void TEnlargeCanvasForm::UpdateControls() {
    // A unit numbered above suCm leaves labels and boxes as they are.
    if (SizeUnit > suCm) return;
    const int d = Dpi();
    const QString width = FormText(CommonStrings(), 42, QStringLiteral("Width"));
    const QString height = FormText(CommonStrings(), 41, QStringLiteral("Height"));
    if (SizeUnit == suDot) {
        lbCSWidth->setText(width + QStringLiteral(" : %1 Dots").arg(CurrentSize.Width));
        lbCSHeight->setText(height + QStringLiteral(" : %1 Dots").arg(CurrentSize.Height));
    } else {
        // The current size is always worked out from CurrentSize, so switching units back and
        // forth cannot make it drift.
        const QString unit = SizeUnit == suCm ? QStringLiteral(" Cm") : QStringLiteral(" Inch");
        lbCSWidth->setText(width + QStringLiteral(" : ") + TwoDecimals(LengthOfDots(CurrentSize.Width, SizeUnit, d)) + unit);
        lbCSHeight->setText(height + QStringLiteral(" : ") + TwoDecimals(LengthOfDots(CurrentSize.Height, SizeUnit, d)) + unit);
    }
    // Each box's change handler recomputes the result from the value as shown.
    edNSWidth->SetValue(LengthOfDots(NewWidth, SizeUnit, d));
    // The boxes are filled from dots, not from the text they held in the former unit. At a Dpi()
    // of 300, a NewHeight of 300 shows as 2.54 in cm, 1 in inches and 300 in dots.
    edNSHeight->SetValue(LengthOfDots(NewHeight, SizeUnit, d));
}

void TEnlargeCanvasForm::edNSWidthChange() {
    const double v = edNSWidth->Value();
    // A box at 0 or below, as can happen halfway through typing, keeps the last positive result;
    // OKBtnClick refuses such a box, so that older size is not accepted in its place.
    if (v > 0) NewWidth = DotsOfLength(v, SizeUnit, Dpi(), true);
}

void TEnlargeCanvasForm::edNSHeightChange() {
    const double v = edNSHeight->Value();
    if (v > 0) NewHeight = DotsOfLength(v, SizeUnit, Dpi(), true);
}

void TEnlargeCanvasForm::SetUnitLabels(const QString& text) {
    lbNSWidthUnit->setText(text);
    lbNSHeightUnit->setText(text);
}

void TEnlargeCanvasForm::rgUnitClick() {
    LOG_SCOPE("");
    // SizeUnit has to change before UpdateControls runs, since the labels, the box values and the
    // change handlers all convert with it. Another index keeps the unit and only refreshes the
    // display.
    switch (rgUnit->ItemIndex()) {
    case 0: SizeUnit = suCm; SetUnitLabels(QStringLiteral("Cm")); break;
    case 1: SizeUnit = suInch; SetUnitLabels(QStringLiteral("Inch")); break;
    case 2: SizeUnit = suDot; SetUnitLabels(QStringLiteral("Dots")); break;
    default: break;
    }
    UpdateControls();
}

void TEnlargeCanvasForm::edNSWHKeyDown(QObject*, int key, Qt::KeyboardModifiers) {
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; both move on to
    // the next control in the tab order.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) focusNextChild();
}

void TEnlargeCanvasForm::OKBtnClick() {
    // A refused size leaves the dialog open with the focus on the box to correct.
    if (SizeBoxesArePositive(edNSWidth, edNSHeight)) accept();
}
