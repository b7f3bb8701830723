// The edit panel: the attributes of the selected objects.
#include "tools/vector/VectorForm.h"
#include "foundation/core/NumberText.h"
#include "tools/vector/VectorPanelStack.h"
#include "tools/vector/ZigZagDialog.h"

#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {
// The line-type entry that turns the selected paths into zigzags.
constexpr int kZigZagItem = 6;
} // namespace

// The width and line type boxes are connected by activated and the smoothing box by clicked, which
// Qt sends for the designer's actions and not for changes made by the program. VecObjectPicked can
// therefore show a picked object's values here without writing them back to the selection.
QWidget* TVectorForm::BuildEditPanel() {
    auto* p = new QWidget(this);
    auto* thick = new QLabel(T(1, "Thick"), p);
    thick->setObjectName(QStringLiteral("lblPenThick"));
    EditPenComboBox = new QComboBox(p);
    EditPenComboBox->setObjectName(QStringLiteral("EditPenComboBox"));
    EditPenComboBox->setEditable(true);
    // The width 1 stands twice, first as the entry shown at the start. A search by text finds the
    // first match, so a picked width of 1 lands on entry 0 and not on entry 6.
    for (const char* w : {"1", "--------", "0", "0.25", "0.5", "0.75", "1", "1.5", "2", "3", "4", "5", "6", "8", "10"})
        EditPenComboBox->addItem(QLatin1String(w));
    auto* type = new QLabel(T(2, "Type"), p);
    type->setObjectName(QStringLiteral("lbPenType"));
    auto* style = new QComboBox(p);
    style->setObjectName(QStringLiteral("EditPenStyleBox"));
    // The handler below passes the index on as the pen style, so the order counts: entries 0 to 5
    // take texts 3 to 8, and the zigzag entry must follow as 6 to match kZigZagItem.
    for (int i = 0; i < 6; ++i) style->addItem(T(3 + i, "—"));
    style->addItem(T(247, "Zig Zag"));
    cbObjAntialiasing2 = new QCheckBox(T(10, "Anti-Alias"), p);
    cbObjAntialiasing2->setObjectName(QStringLiteral("cbObjAntialiasing2"));
    cbObjAntialiasing2->setChecked(true);
    QToolButton* penShape = BuildPenShapeButton(p);
    // The width and line type chosen here go to the selection, one undo step each.
    connect(EditPenComboBox, &QComboBox::activated, this, [this] {
        // The text is read, not the index, because the box also takes typed widths. Zero is let
        // through; text that is no number, or a negative one, leaves the objects unchanged.
        const std::optional<double> width = TypedNumber(EditPenComboBox->currentText());
        TVecDraw* engine = Engine();
        if (!width || *width < 0 || !engine) return;
        engine->ChangeObjectThick(true, *width);
        RepaintDesign();
    });
    connect(style, &QComboBox::activated, this, [this](int index) {
        TVecDraw* engine = Engine();
        if (!engine) return;
        // This entry is a command and not a pen style, so it leaves before its index can reach
        // ChangeObjectPenStyle.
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
    QWidget* dashes = AddUserDashEdits(p);
    QToolButton* curveText = AddCurveTextButton(p, true);
    QWidget* arrows = BuildArrowEditPanel(p);
    FitToDigits(EditPenComboBox, 5);
    QGridLayout* grid = PanelGrid(p);
    grid->addWidget(thick, 0, 0);
    grid->addWidget(EditPenComboBox, 0, 1);
    grid->addWidget(type, 0, 2);
    grid->addWidget(style, 0, 3);
    grid->addWidget(cbObjAntialiasing2, 1, 0, 1, 2);
    grid->addWidget(penShape, 1, 2);
    grid->addWidget(curveText, 1, 3);
    grid->addWidget(dashes, 2, 0, 1, 4);
    grid->addWidget(arrows, 3, 0, 1, 4);
    return p;
}

void TVectorForm::RunZigZag() {
    // The teeth stay below half the image's smaller side.
    const QSize image = VecImageSize();
    // An image of 800 by 601 gives 300.5: dividing by 2.0 keeps the half that whole numbers would
    // drop.
    ZigZagDialogFunc(*this, std::min(image.width(), image.height()) / 2.0);
}
