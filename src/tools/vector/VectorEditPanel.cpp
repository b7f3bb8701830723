// The edit panel: the attributes of the selected objects.
#include "tools/vector/VectorForm.h"
#include "tools/vector/ZigZagDialog.h"

#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {
// The line-type entry that turns the selected paths into zigzags.
constexpr int kZigZagItem = 6;
} // namespace

QWidget* TVectorForm::BuildEditPanel() {
    auto* p = new QWidget(this);
    p->resize(204, 60);
    auto* thick = new QLabel(T(1, "Thick"), p);
    thick->setObjectName(QStringLiteral("lblPenThick"));
    thick->setGeometry(4, 6, 40, 20);
    EditPenComboBox = new QComboBox(p);
    EditPenComboBox->setObjectName(QStringLiteral("EditPenComboBox"));
    EditPenComboBox->setEditable(true);
    for (const char* w : {"1", "--------", "0", "0.25", "0.5", "0.75", "1", "1.5", "2", "3", "4", "5", "6", "8", "10"})
        EditPenComboBox->addItem(QLatin1String(w));
    EditPenComboBox->setGeometry(46, 4, 70, 22);
    auto* type = new QLabel(T(2, "Type"), p);
    type->setObjectName(QStringLiteral("lbPenType"));
    type->setGeometry(120, 6, 30, 20);
    auto* style = new QComboBox(p);
    style->setObjectName(QStringLiteral("EditPenStyleBox"));
    for (int i = 0; i < 6; ++i) style->addItem(T(3 + i, "—"));
    style->addItem(T(247, "Zig Zag"));
    style->setGeometry(150, 4, 50, 22);
    cbObjAntialiasing2 = new QCheckBox(T(10, "Anti-Alias"), p);
    cbObjAntialiasing2->setObjectName(QStringLiteral("cbObjAntialiasing2"));
    cbObjAntialiasing2->setChecked(true);
    cbObjAntialiasing2->setGeometry(4, 32, 120, 20);
    style->setGeometry(150, 4, 50, 22);
    BuildPenShapeButton(p);
    // The width and line type chosen here go to the selection, one undo step each.
    connect(EditPenComboBox, &QComboBox::activated, this, [this] {
        bool ok = false;
        const double width = EditPenComboBox->currentText().toDouble(&ok);
        TVecDraw* engine = Engine();
        if (!ok || width < 0 || !engine) return;
        engine->ChangeObjectThick(true, width);
        RepaintDesign();
    });
    connect(style, &QComboBox::activated, this, [this](int index) {
        TVecDraw* engine = Engine();
        if (!engine) return;
        if (index == kZigZagItem) return RunZigZag();
        engine->ChangeObjectPenStyle(index, NewArrowCap);
        LoadArrowEdits();
        RepaintDesign();
    });
    connect(cbObjAntialiasing2, &QCheckBox::clicked, this, [this](bool on) {
        ObjAntialiasing = on;
        if (TVecDraw* engine = Engine()) engine->SetObjectAntialiasing(on);
        RepaintDesign();
    });
    AddUserDashEdits(p);
    AddCurveTextButtons(nullptr, p);
    BuildArrowEditPanel(p);
    return p;
}

void TVectorForm::RunZigZag() {
    // The teeth stay below half the image's smaller side.
    const QSize image = VecImageSize();
    ZigZagDialogFunc(*this, std::min(image.width(), image.height()) / 2.0);
}
