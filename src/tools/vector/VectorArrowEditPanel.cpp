// The arrow caps of the selected arrowed lines, under the edit panel's
// boxes: the controls show the caps of the first selected arrowed line, and
// a change of any of them gives all six values to the selection's arrows
// (one undo step).
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

QSpinBox* EditCapBox(QWidget* parent, const char* name, int high) {
    auto* b = new QSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setRange(1, high);
    return b;
}

// The first selected object of the window whose start carries an arrow head.
const TVecData* SelectedArrow(const TNVector& layer, std::int32_t window) {
    for (const auto& o : layer.ObjectList)
        if (o && o->Selected && o->BelongsTo(window) && o->StartCap && (o->ArrowType[0] == 1 || o->ArrowType[0] == 2))
            return o.get();
    return nullptr;
}

} // namespace

QWidget* TVectorForm::BuildArrowEditPanel(QWidget* editPanel) {
    pnArrowEdit = new QWidget(editPanel);
    pnArrowEdit->setObjectName(QStringLiteral("pnArrowEdit"));
    cbArrowFillEdit = new QCheckBox(T(11, "Fill"), pnArrowEdit);
    cbArrowFillEdit->setObjectName(QStringLiteral("cbArrowFillEdit"));
    cbArrowFillEdit->setChecked(true);
    cbArrowBothEdit = new QCheckBox(T(12, "Both"), pnArrowEdit);
    cbArrowBothEdit->setObjectName(QStringLiteral("cbArrowBothEdit"));
    cbArrowBothEdit->setChecked(true);
    rzspCapWidthScaleEdit = EditCapBox(pnArrowEdit, "rzspCapWidthScaleEdit", 30);
    rzspCapWidthScaleEdit->setValue(2);
    rzspCapWidthEdit = EditCapBox(pnArrowEdit, "rzspCapWidthEdit", 50);
    rzspCapHeightEdit = EditCapBox(pnArrowEdit, "rzspCapHeightEdit", 50);
    rzspCapLineEdit = EditCapBox(pnArrowEdit, "rzspCapLineEdit", 50);
    LayOutArrowCaps(pnArrowEdit, cbArrowFillEdit, cbArrowBothEdit,
                    {rzspCapWidthScaleEdit, rzspCapWidthEdit, rzspCapHeightEdit, rzspCapLineEdit});
    for (QCheckBox* b : {cbArrowFillEdit, cbArrowBothEdit})
        connect(b, &QCheckBox::clicked, this, [this] { ArrowCapEdited(); });
    for (QSpinBox* b : {rzspCapWidthScaleEdit, rzspCapWidthEdit, rzspCapHeightEdit, rzspCapLineEdit})
        connect(b, &QSpinBox::valueChanged, this, [this] { ArrowCapEdited(); });
    pnArrowEdit->setEnabled(false);
    return pnArrowEdit;
}

void TVectorForm::ArrowCapEdited() {
    TVecDraw* engine = Engine();
    if (!ApplyCapEdits || !engine) return;
    TArrowCap cap;
    cap.Filled = cbArrowFillEdit->isChecked();
    cap.Both = cbArrowBothEdit->isChecked();
    cap.WidthScale = rzspCapWidthScaleEdit->value();
    cap.Width = rzspCapWidthEdit->value();
    cap.Height = rzspCapHeightEdit->value();
    cap.Inset = rzspCapLineEdit->value();
    engine->ChangeObjectPenCapStyle(cap);
    RepaintDesign();
}

void TVectorForm::LoadArrowEdits() {
    const TNVector* layer = NVector();
    TVecDraw* engine = Engine();
    const TVecData* arrow = layer && engine ? SelectedArrow(*layer, engine->ActiveWindowNumber()) : nullptr;
    pnArrowEdit->setEnabled(arrow != nullptr);
    if (!arrow) return;
    // Showing the caps of the selection is not an edit of them.
    ApplyCapEdits = false;
    const TArrowCap& cap = *arrow->StartCap;
    cbArrowFillEdit->setChecked(cap.Filled);
    cbArrowBothEdit->setChecked(cap.Both);
    rzspCapWidthScaleEdit->setValue(int(cap.WidthScale));
    rzspCapWidthEdit->setValue(int(cap.Width));
    rzspCapHeightEdit->setValue(int(cap.Height));
    rzspCapLineEdit->setValue(int(cap.Inset));
    ApplyCapEdits = true;
}
