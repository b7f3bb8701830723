// The draw panel: width, dash style, fill and smoothing of new objects and
// the boxes of the numeric drawing entry.
#include "tools/vector/VectorForm.h"
#include "foundation/core/NumberText.h"
#include "tools/vector/VectorPanelStack.h"

#include "image/window/MainImageForm.h"
#include "shell/core/PenServices.h"
#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace {
// The width list: entry 0 holds the width typed or chosen, 1 is a
// separator, 2 draws no outline; the widths follow.
const char* const kWidths[] = {"2", "--------", "0", "0.25", "0.5", "0.75", "1", "1.5", "2", "3", "4",
                               "5", "6", "8", "10", "15", "20"};
constexpr double kMinWidth = 0.001, kMaxWidth = 1000.0;
} // namespace

QWidget* TVectorForm::BuildDrawPanel() {
    auto* p = new QWidget(this);
    auto* thick = new QLabel(T(1, "Thick"), p);
    thick->setObjectName(QStringLiteral("lbDrawThick"));
    PenComboBox = new QComboBox(p);
    PenComboBox->setObjectName(QStringLiteral("PenComboBox"));
    PenComboBox->setEditable(true);
    for (const char* w : kWidths) PenComboBox->addItem(QLatin1String(w));
    connect(PenComboBox, &QComboBox::currentTextChanged, this, [this] { PenComboBoxChange(); });
    // Made beside the width box, so that Tab reaches its arrows next.
    QWidget* spin = BuildDashInputs(p);

    auto* type = new QLabel(T(2, "Type"), p);
    type->setObjectName(QStringLiteral("stLinetype"));
    PenStyleComboBox = new QComboBox(p);
    PenStyleComboBox->setObjectName(QStringLiteral("PenStyleComboBox"));
    for (int i = 0; i < 7; ++i) PenStyleComboBox->addItem(T(3 + i, "—"));
    for (int i = 0; i < 7; ++i) PenStyleComboBox->setItemData(i, T(3 + i, "—"), Qt::ToolTipRole);
    connect(PenStyleComboBox, &QComboBox::currentIndexChanged, this, [this] { PenStyleComboBoxChange(); });

    cbObjAntialiasing = new QCheckBox(T(10, "Anti-Alias"), p);
    cbObjAntialiasing->setObjectName(QStringLiteral("cbObjAntialiasing"));
    cbObjAntialiasing->setChecked(true);
    cbFill = new QCheckBox(T(11, "Fill"), p);
    cbFill->setObjectName(QStringLiteral("cbFill"));

    lbData1 = new QLabel(T(97, "Length"), p);
    lbData1->setObjectName(QStringLiteral("lbData1"));
    eData1 = new QLineEdit(QStringLiteral("0"), p);
    eData1->setObjectName(QStringLiteral("eData1"));
    lbData2 = new QLabel(T(98, "Angle"), p);
    lbData2->setObjectName(QStringLiteral("lbData2"));
    eData2 = new QLineEdit(QStringLiteral("0"), p);
    eData2->setObjectName(QStringLiteral("eData2"));
    QWidget* arrows = BuildArrowPanel(p);
    QToolButton* lineType = BuildLineTypeButton(p);
    ConnectNumericEntry();
    const auto [firstPoint, back] = AddFirstPointButtons(p);
    QToolButton* curveText = AddCurveTextButton(p, false);

    auto* width = new QHBoxLayout;
    width->setSpacing(0);
    width->addWidget(PenComboBox, 1);
    width->addWidget(spin);
    FitToDigits(PenComboBox, 5);
    for (QWidget* field : {eData1, eData2}) FitToDigits(field, 7);
    QGridLayout* grid = PanelGrid(p);
    grid->addWidget(thick, 0, 0);
    grid->addLayout(width, 0, 1);
    grid->addWidget(curveText, 0, 2, 1, 2);
    grid->addWidget(type, 1, 0);
    grid->addWidget(PenStyleComboBox, 1, 1);
    grid->addWidget(lineType, 1, 2, 1, 2);
    grid->addWidget(cbObjAntialiasing, 2, 0, 1, 2);
    grid->addWidget(cbFill, 2, 2, 1, 2);
    grid->addWidget(lbData1, 3, 0);
    grid->addWidget(eData1, 3, 1);
    grid->addWidget(lbData2, 3, 2);
    grid->addWidget(eData2, 3, 3);
    grid->addWidget(firstPoint, 4, 0, 1, 2);
    grid->addWidget(back, 4, 2, 1, 2);
    grid->addWidget(pnDashDot, 5, 0, 1, 4);
    grid->addWidget(arrows, 6, 0, 1, 4);
    return p;
}

void TVectorForm::PenComboBoxChange() {
    const QString text = PenComboBox->currentText();
    if (text.isEmpty()) return;
    if (PenComboBox->currentIndex() == 2 && text == PenComboBox->itemText(2)) {
        PenWidth = PenStyleComboBox->currentIndex() == 0 ? 0.0 : 2.0;
        return;
    }
    const std::optional<double> v = TypedNumber(text);
    if (!v) {
        const QSignalBlocker block(PenComboBox);
        PenComboBox->setCurrentIndex(0);
        return;
    }
    if (*v <= 0) return;
    // Widths beyond what a line can draw are taken at the nearest bound.
    const double width = std::clamp(*v, kMinWidth, kMaxWidth);
    if (width != v) {
        const QSignalBlocker block(PenComboBox);
        PenComboBox->setEditText(QString::number(width));
    }
    PenComboBox->setItemText(0, QString::number(width));
    PenWidth = width;
    ShowDrawDashValues(width);
    // Another width ends the object being drawn: it cannot take two widths.
    if (TNVector* layer = NVector()) layer->Begin2 = layer->Begin2 || CreateStep == 0;
}

void TVectorForm::PenStyleComboBoxChange() {
    int index = PenStyleComboBox->currentIndex();
    // An outline that is not drawn cannot be dashed.
    if (PenWidth == 0 && index >= 1 && index <= 4) {
        const QSignalBlocker block(PenStyleComboBox);
        PenStyleComboBox->setCurrentIndex(index = 0);
    }
    // Another style starts a new object with the next press.
    if (index != PenStyle || index >= 5)
        if (TNVector* layer = NVector()) layer->Begin2 = true;
    StartCapType = EndCapType = 0;
    CapLine = false;
    SeparateOnly = false;
    if (index == 5) {
        StartCapType = 1;  // an arrow at the start
        PenStyle = 0;
    } else if (index == 6) {
        CapLine = true;    // a dimension line: caps at both ends, separate lines
        SeparateOnly = true;
        StartCapType = EndCapType = 2;
        LineMode = 2;
        cbFill->setEnabled(false);
        ShowLineType();
        PenStyle = 0;
    } else {
        PenStyle = index;
    }
    ShowDrawDashValues(PenWidth);
    // The arrow's own fill has no meaning for the dimension line, its line width none for the arrow.
    cbArrowFill->setEnabled(index == 5);
    rzspCapLine->setEnabled(index == 6);
    ShowArrowPanel(index == 5 || index == 6);
}

void TVectorForm::PreparePen() {
    TVecDraw* engine = Engine();
    if (!engine) return;
    TVecPenSettings& pen = engine->Pen;
    pen.LineType = LineMode;
    pen.PenWidth = PenWidth;
    pen.PenStyle = PenStyle;
    pen.StartArrowType = StartCapType;
    pen.EndArrowType = EndCapType;
    pen.Cap = NewArrowCap;
    pen.UserDash = UserDash;
    pen.UserDashCount = UserDashCount;
    pen.FillChecked = cbFill->isChecked();
    pen.FillEnabled = cbFill->isEnabled();
    pen.Antialias = cbObjAntialiasing->isChecked();
    if (const TMainImageForm* w = Window()) pen.PenColor = w->ForegroundColorRef();
    if (const TPenManagerServices* pens = PenManager()) pen.RoundPen = pens->PenShape() == 0;
}
