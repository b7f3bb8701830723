/*
 * Lets the user enter a new canvas size and keeps it in dots, in NewWidth and NewHeight, which are
 * valid for the resolution in NewDPI. The caller fills CurrentSize before showing the dialog,
 * because the show event copies it into the working fields. Typing in a size box goes through
 * SideChange, which converts the length back to dots, while leaving the resolution box rescales
 * both dot counts. Changing the unit refills the boxes from the dots. After OK the result is read
 * from the three New fields.
 */
#include "image/window/ResizeCanvasForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/CanvasDialogSupport.h"
#include "foundation/EnvironmentForm.h"
#include "image/window/core/CanvasUnits.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

TResizeCanvasForm::TResizeCanvasForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ResizeCanvasForm"));
    Strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("ResizeCanvas"));
    ApplyDefaultFont(this);
    setWindowTitle(FormText(Strings, 10, QStringLiteral("Resize Canvas")));
    const QString resolution = FormText(Strings, 1, QStringLiteral("Resolution")) + QStringLiteral(" :");
    const TCanvasDialogColumns columns = CanvasDialogColumns(this);

    GroupBox1 = new QGroupBox(FormText(Strings, 0, QStringLiteral(" Current Size ")), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* current = new QVBoxLayout(GroupBox1);
    lbCSWidth = MakeDialogLabel(GroupBox1, "lbCSWidth", CaptionWithColon(42, QStringLiteral("Width")));
    lbCSHeight = MakeDialogLabel(GroupBox1, "lbCSHeight", CaptionWithColon(41, QStringLiteral("Height")));
    lbCSResolution = MakeDialogLabel(GroupBox1, "lbCSResolution", resolution);
    for (QLabel* l : {lbCSWidth, lbCSHeight, lbCSResolution})
        current->addWidget(l);
    columns.left->addWidget(GroupBox1);

    gbNewSize = new QGroupBox(FormText(Strings, 2, QStringLiteral(" New Size ")), this);
    gbNewSize->setObjectName(QStringLiteral("gbNewSize"));
    auto* sizes = new QGridLayout(gbNewSize);
    Label1 = MakeDialogLabel(gbNewSize, "Label1", CaptionWithColon(42, QStringLiteral("Width")));
    Label2 = MakeDialogLabel(gbNewSize, "Label2", CaptionWithColon(41, QStringLiteral("Height")));
    Label3 = MakeDialogLabel(gbNewSize, "Label3", resolution);
    edNSWidth = MakeLengthEdit(gbNewSize, "edNSWidth");
    edNSHeight = MakeLengthEdit(gbNewSize, "edNSHeight");
    edNSResolution = MakeSizeEdit(gbNewSize, "edNSResolution", 0);
    edNSResolution->SetIntegerOnly(true);
    const QString cm = FormText(Strings, 6, QStringLiteral("Cm"));
    lbNSWidthUnit = MakeDialogLabel(gbNewSize, "lbNSWidthUnit", cm);
    lbNSHeightUnit = MakeDialogLabel(gbNewSize, "lbNSHeightUnit", cm);
    lbNSResolutionUnit = MakeDialogLabel(gbNewSize, "lbNSResolutionUnit", FormText(Strings, 9, QStringLiteral("Dots/Inch")));
    AddSizeRow(sizes, 0, Label1, edNSWidth, lbNSWidthUnit);
    AddSizeRow(sizes, 1, Label2, edNSHeight, lbNSHeightUnit);
    AddSizeRow(sizes, 2, Label3, edNSResolution, lbNSResolutionUnit);
    columns.left->addWidget(gbNewSize);
    columns.left->addStretch();

    OKBtn = new QPushButton(FormText(Strings, 3, QStringLiteral("OK")), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(FormText(Strings, 4, QStringLiteral("Cancel")), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // The order of the items is what rgUnitClick decodes: 0 Cm, 1 Inch, 2 Dot.
    rgUnit = new TRadioGroup(FormText(Strings, 5, QStringLiteral(" Unit ")),
                             {cm, FormText(Strings, 7, QStringLiteral("Inch")), FormText(Strings, 8, QStringLiteral("Dot"))},
                             this);
    rgUnit->setObjectName(QStringLiteral("rgUnit"));
    // Set before Click is connected, so rgUnitClick does not run on a form that has no size yet.
    // Cm is also the unit FormActivate starts with.
    rgUnit->SetItemIndex(0);
    proportion = new QCheckBox(FormText(Strings, 11, QStringLiteral("constrain proportions")), this);
    proportion->setObjectName(QStringLiteral("proportion"));
    for (QWidget* w : {static_cast<QWidget*>(OKBtn), static_cast<QWidget*>(CancelBtn)})
        columns.right->addWidget(w);
    columns.right->addStretch();
    columns.right->addWidget(rgUnit);
    columns.right->addWidget(proportion);

    connect(edNSWidth, &TNumEdit::OnChange, this, &TResizeCanvasForm::edNSWidthChange);
    connect(edNSHeight, &TNumEdit::OnChange, this, &TResizeCanvasForm::edNSHeightChange);
    // Taken on exit rather than on change: the first "3" of a typed 300 would otherwise be raised
    // to 50 and rescale the size at once.
    connect(edNSResolution, &TNumEdit::OnExit, this, &TResizeCanvasForm::edNSResolutionExit);
    for (TNumEdit* box : {edNSWidth, edNSHeight, edNSResolution}) {
        connect(box, &TNumEdit::OnKeyDown, this, &TResizeCanvasForm::edNSWHRKeyDown);
        SelectAllOnClick(box);
    }
    connect(rgUnit, &TRadioGroup::Click, this, &TResizeCanvasForm::rgUnitClick);
    connect(OKBtn, &QPushButton::clicked, this, &TResizeCanvasForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Edits from an earlier showing are dropped, as the fields are loaded from CurrentSize again.
void TResizeCanvasForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

void TResizeCanvasForm::FormActivate() {
    LOG_SCOPE("");
    // The Base sides stay at the current size while the New ones change, so repeated edits keep
    // the original proportions and do not add up rounding.
    NewWidth = BaseWidth = CurrentSize.Width;
    NewHeight = BaseHeight = CurrentSize.Height;
    // Clamped, so NewDPI is not 0 when later conversions divide by it.
    NewDPI = std::uint16_t(ClampCanvasDPI(CurrentSize.DPI));
    SizeUnit = suCm;
    UpdateControls();
}

// The current size is converted with its own resolution c and the new size with n. NewWidth and
// NewHeight must already be in dots of NewDPI when this runs, or the boxes show wrong lengths.
void TResizeCanvasForm::UpdateControls() {
    const int c = ClampCanvasDPI(CurrentSize.DPI), n = NewDPI;
    const QString width = FormText(CommonStrings(), 42, QStringLiteral("Width"));
    const QString height = FormText(CommonStrings(), 41, QStringLiteral("Height"));
    if (SizeUnit == suDot) {
        lbCSWidth->setText(width + QStringLiteral(" : %1").arg(CurrentSize.Width));
        lbCSHeight->setText(height + QStringLiteral(" : %1").arg(CurrentSize.Height));
    } else if (SizeUnit <= suCm) {
        lbCSWidth->setText(width + QStringLiteral(" : ") + TwoDecimals(LengthOfDots(CurrentSize.Width, SizeUnit, c)));
        lbCSHeight->setText(height + QStringLiteral(" : ") + TwoDecimals(LengthOfDots(CurrentSize.Height, SizeUnit, c)));
    }
    if (SizeUnit <= suCm) {
        // Filled by program: no proportional follow-up.
        KeyPressed = false;
        edNSWidth->SetValue(LengthOfDots(NewWidth, SizeUnit, n));
        edNSHeight->SetValue(LengthOfDots(NewHeight, SizeUnit, n));
    }
    lbCSResolution->setText(FormText(Strings, 1, QStringLiteral("Resolution")) + QStringLiteral(" : %1 Dots/Inch").arg(c));
    edNSResolution->SetValue(n);
}

// Takes over a typed side. With proportions kept, the other box gets v * otherBase / base: for a
// current size of 800 x 600, typing 10 as the width puts 7.5 in the height box. The ratio has no
// unit, so this works for cm, inches and dots alike.
void TResizeCanvasForm::SideChange(TNumEdit* box, TNumEdit* other, std::int32_t& result, std::int32_t base,
                                   std::int32_t otherBase) {
    const double v = box->Value();
    // Written this way round so that NaN is turned away together with zero and negatives. The last
    // good result then stays.
    if (!(v > 0)) return;
    if (proportion->isChecked() && KeyPressed) {
        // Lowered before the other box is set: should that box report its change, its handler
        // finds no key pressed and does not set this box in turn.
        KeyPressed = false;
        // v is a double and is multiplied first, so the two integer sides are not divided as
        // integers.
        if (base > 0) other->SetValue(v * otherBase / base);
    }
    result = DotsOfLength(v, SizeUnit, NewDPI, true);
}

void TResizeCanvasForm::edNSWidthChange() { SideChange(edNSWidth, edNSHeight, NewWidth, BaseWidth, BaseHeight); }

void TResizeCanvasForm::edNSHeightChange() { SideChange(edNSHeight, edNSWidth, NewHeight, BaseHeight, BaseWidth); }

// Keeps the printed size and changes the dots: 1000 dots at 200 DPI become 1500 at 300 DPI.
// Leaving the box with the same number changes nothing.
void TResizeCanvasForm::edNSResolutionExit() {
    LOG_SCOPE("");
    // Held to 50..1000 DPI: a resolution of 0 would divide by zero on the next exit.
    const int r = ClampCanvasDPI(static_cast<long long>(std::trunc(edNSResolution->Value())));
    if (NewDPI > 0) {
        // NewDPI still holds the old resolution here; it may be replaced only after both sides are
        // rescaled.
        NewWidth = RescaleDots(NewWidth, r, NewDPI);
        NewHeight = RescaleDots(NewHeight, r, NewDPI);
    }
    NewDPI = std::uint16_t(r);
    // Shows the value really used, for example 50 after 20 was typed, or 1000 after 2000.
    if (edNSResolution->Value() != r) edNSResolution->SetValue(r);
}

void TResizeCanvasForm::SetUnitLabels(const QString& text) {
    lbNSWidthUnit->setText(text);
    lbNSHeightUnit->setText(text);
}

void TResizeCanvasForm::rgUnitClick() {
    LOG_SCOPE("");
    switch (rgUnit->ItemIndex()) {
    case 0: SizeUnit = suCm; SetUnitLabels(QStringLiteral("Cm")); break;
    case 1: SizeUnit = suInch; SetUnitLabels(QStringLiteral("Inch")); break;
    case 2: SizeUnit = suDot; SetUnitLabels(QStringLiteral("Dots")); break;
    // An index outside 0 to 2 keeps the unit as it was.
    default: break;
    }
    // Switched before UpdateControls refills the boxes, so that a length such as 12.70 does not
    // meet a box that still takes whole numbers only.
    edNSWidth->SetIntegerOnly(SizeUnit == suDot);
    edNSHeight->SetIntegerOnly(SizeUnit == suDot);
    UpdateControls();
}

void TResizeCanvasForm::edNSWHRKeyDown(QObject*, int key, Qt::KeyboardModifiers) {
    // Marks the next change as typed by the user, which SideChange needs before it moves the other
    // side. Any key sets it, even one that alters no text.
    KeyPressed = true;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) focusNextChild();
}

void TResizeCanvasForm::OKBtnClick() {
    // OK can be pressed while the focus is still in the resolution box, so its exit step is run
    // here. If it has already run, a second pass has no effect.
    edNSResolutionExit();
    // SideChange ignores a side that is not positive and keeps the older dots. Without this test
    // the dialog could close with a size other than the one in the boxes.
    if (SizeBoxesArePositive(edNSWidth, edNSHeight)) accept();
}
