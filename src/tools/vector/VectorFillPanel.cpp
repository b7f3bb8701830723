// The fill panel: the selection filled with the palette's colour, or with a
// gradient of two chosen colours (linear, reflected, rectangle or radial, in
// one of four directions or, radial, about its points or in parts).
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {
constexpr int kSubTop = 30;

QToolButton* FillButton(QWidget* parent, const char* name, const QString& text, int left, int width) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setGeometry(left, 2, width, 24);
    return b;
}

void Paint(QToolButton* swatch, platform::COLORREF c, bool chosen) {
    const QColor colour(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: %2px solid black;")
                              .arg(colour.name())
                              .arg(chosen ? 2 : 1));
}
} // namespace

QWidget* TVectorForm::BuildFillPanel() {
    auto* p = new QWidget(this);
    p->resize(204, 120);
    sbColorFill = FillButton(p, "sbColorFill", T(140, "Color Fill"), 2, 66);
    sbPatternFill = FillButton(p, "sbPatternFill", T(141, "Pattern Fill"), 70, 66);
    sbGradientFill = FillButton(p, "sbGradientFill", T(142, "Gradient Fill"), 138, 64);

    pnColorFill = new QWidget(p);
    pnColorFill->setObjectName(QStringLiteral("pnColorFill"));
    pnColorFill->setGeometry(0, kSubTop, 204, 90);
    auto* run = new QPushButton(T(112, "Run"), pnColorFill);
    run->setObjectName(QStringLiteral("btColorFill"));
    run->setGeometry(4, 4, 196, 24);
    connect(run, &QPushButton::clicked, this, [this] {
        if (TVecDraw* engine = Engine()) engine->ChangeObjectColor(true);
        RepaintDesign();
    });
    BuildGradientPanel(p);
    BuildPatternPanel(p);
    connect(sbColorFill, &QToolButton::clicked, this, [this] {
        pnGradientFill->hide();
        pnPatternFill->hide();
        pnColorFill->show();
        EndPatternPlacing();
    });
    connect(sbPatternFill, &QToolButton::clicked, this, [this] { sbPatternFillClick(); });
    connect(sbGradientFill, &QToolButton::clicked, this, [this] { sbGradientFillClick(); });
    return p;
}

void TVectorForm::BuildGradientPanel(QWidget* fillPanel) {
    pnGradientFill = new QWidget(fillPanel);
    pnGradientFill->setObjectName(QStringLiteral("pnGradientFill"));
    pnGradientFill->setGeometry(0, kSubTop, 204, 90);
    GradientMenu = new QMenu(this);
    GradientMenu->setObjectName(QStringLiteral("GradientPopupMenu"));
    for (int i = 0; i < 4; ++i) {
        QAction* a = GradientMenu->addAction(QString::number(45 * i));
        a->setObjectName(QStringLiteral("miGradient%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { GradientAngleIndex = i; });
    }
    for (int kind = 0; kind < 4; ++kind) {
        auto* b = new QToolButton(pnGradientFill);
        b->setObjectName(QStringLiteral("mbtG%1").arg(kind));
        b->setText(T(143 + kind, "G"));
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setMenu(GradientMenu);
        b->setPopupMode(QToolButton::MenuButtonPopup);
        b->setGeometry(2 + kind * 50, 2, 48, 24);
        connect(b, &QToolButton::clicked, this, [this, kind] { GradientKindChosen(kind); });
        GradientKindButtons[std::size_t(kind)] = b;
    }
    rgCenter = new QComboBox(pnGradientFill);
    rgCenter->setObjectName(QStringLiteral("rgCenter"));
    rgCenter->addItems({T(147, "Points"), T(148, "Angle")});
    rgCenter->setGeometry(2, 30, 98, 22);
    trbPart = new QSlider(Qt::Horizontal, pnGradientFill);
    trbPart->setObjectName(QStringLiteral("trbPart"));
    trbPart->setRange(3, 36);
    trbPart->setGeometry(104, 30, 96, 22);
    connect(rgCenter, &QComboBox::currentIndexChanged, this, [this](int item) {
        trbPart->setValue(trbPart->minimum());
        trbPart->setEnabled(item == 1);
    });
    for (int i = 0; i < 2; ++i) {
        auto* swatch = new QToolButton(pnGradientFill);
        swatch->setObjectName(QStringLiteral("shGradientColor%1").arg(i + 1));
        swatch->setGeometry(2 + i * 34, 58, 30, 26);
        connect(swatch, &QToolButton::clicked, this, [this, i] { GradientSwatchClick(i); });
        GradientSwatches[std::size_t(i)] = swatch;
    }
    sbDelete = new QToolButton(pnGradientFill);
    sbDelete->setObjectName(QStringLiteral("sbDelete"));
    sbDelete->setText(T(149, "Clear"));
    sbDelete->setCheckable(true);
    sbDelete->setGeometry(72, 58, 56, 26);
    auto* run = new QPushButton(T(112, "Run"), pnGradientFill);
    run->setObjectName(QStringLiteral("sbGradientRun"));
    run->setGeometry(132, 58, 68, 26);
    connect(run, &QPushButton::clicked, this, [this] { sbGradientRunClick(); });
    pnGradientFill->hide();
}

void TVectorForm::PaintGradientSwatches() {
    for (int i = 0; i < 2; ++i)
        Paint(GradientSwatches[std::size_t(i)], GradientColors[std::size_t(i)], i == GradientColorIndex);
}

void TVectorForm::sbGradientFillClick() {
    TNVector* layer = NVector();
    if (!layer || !layer->HasSelection) return;
    EndPatternPlacing();
    pnColorFill->hide();
    pnPatternFill->hide();
    pnGradientFill->show();
    pnGradientFill->raise();
    GradientKind = 0;
    GradientColorCount = 2;
    GradientColorIndex = 0;
    PaintGradientSwatches();
    GradientKindButtons[0]->setChecked(true);
    GradientKindChosen(0);
}

void TVectorForm::GradientKindChosen(int kind) {
    GradientKind = kind;
    // The radial kind turns about its points or in a number of parts.
    const bool radial = kind == 3;
    const bool curved = radial && Engine() && Engine()->HasCurveInSelectedObject();
    rgCenter->setVisible(radial && !curved);
    trbPart->setVisible(radial);
    trbPart->setEnabled(radial && (curved || rgCenter->currentIndex() == 1));
}

void TVectorForm::GradientSwatchClick(int index) {
    GradientColorIndex = index;
    if (sbDelete->isChecked()) {
        GradientColors[std::size_t(index)] = 0xFFFFFF;
        sbDelete->setChecked(false);
    }
    PaintGradientSwatches();
}

void TVectorForm::ChoiceColor(int, std::uint32_t colour) {
    // While a text box is edited, the colour goes to its selected characters.
    if (TVecDraw* engine = Engine(); engine && engine->TextEditor.TextEditing && engine->TextEditor.EditedText()) {
        engine->TextEditor.ChangeColorSeletedWordData(colour);
        return;
    }
    // A colour picked in the palette goes to the chosen swatch of the gradient.
    if (ToolCode != vtFill || !sbGradientFill->isChecked() || !pnGradientFill->isVisible()) return;
    GradientColors[std::size_t(GradientColorIndex)] = colour;
    PaintGradientSwatches();
}

void TVectorForm::sbGradientRunClick() {
    TVecDraw* engine = Engine();
    if (!engine) return;
    const int parameter = GradientKind == 3 ? (rgCenter->isVisible() && rgCenter->currentIndex() == 0 ? 0 : trbPart->value())
                                            : GradientAngleIndex;
    engine->SetGradientData(std::int8_t(GradientKind), GradientColorCount, GradientColors.data(), parameter);
    RepaintDesign();
}
