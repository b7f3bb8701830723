// The fill panel: the selection filled with the palette's colour, or with a
// gradient of two chosen colours (linear, reflected, rectangle or radial, in
// one of four directions or, radial, about its points or in parts).
#include "tools/vector/VectorForm.h"
#include "tools/vector/VectorPanelStack.h"

#include "vector/VectorServices.h"

#include <QComboBox>
#include <QGridLayout>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace {

// Auto-exclusive buttons release each other only among siblings, so the three fill choices must
// share one parent. The gradient kinds have pnGradientFill as parent and so form a group of their
// own.
QToolButton* FillButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return b;
}

// A sub-panel's own grid, flush with the panel's.
QGridLayout* SubGrid(QWidget* sub) {
    // Made with the sub-panel as parent, the grid becomes its layout at once. Call this once for
    // each sub-panel and keep the result, since a widget that has a layout does not take a second.
    auto* grid = new QGridLayout(sub);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    return grid;
}

// The colour holds red in its lowest byte, then green, then blue: 0x3366CC gives red 204, green
// 102, blue 51, written as #cc6633 in the style sheet. The thicker border marks the swatch that
// the next palette colour goes to.
void Paint(QToolButton* swatch, platform::COLORREF c, bool chosen) {
    const QColor colour(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: %2px solid black;")
                              .arg(colour.name())
                              .arg(chosen ? 2 : 1));
}
} // namespace

QWidget* TVectorForm::BuildFillPanel() {
    auto* p = new QWidget(this);
    sbColorFill = FillButton(p, "sbColorFill", T(140, "Color Fill"));
    sbPatternFill = FillButton(p, "sbPatternFill", T(141, "Pattern Fill"));
    sbGradientFill = FillButton(p, "sbGradientFill", T(142, "Gradient Fill"));
    pnColorFill = new QWidget(p);
    pnColorFill->setObjectName(QStringLiteral("pnColorFill"));
    auto* run = new QPushButton(T(112, "Run"), pnColorFill);
    run->setObjectName(QStringLiteral("btColorFill"));
    SubGrid(pnColorFill)->addWidget(run, 0, 0);
    connect(run, &QPushButton::clicked, this, [this] {
        if (TVecDraw* engine = Engine()) engine->ChangeObjectColor(true);
        RepaintDesign();
    });
    // Both sub-panels must exist before the loop below puts them into the grid. The gradient panel
    // hides itself at the end of its building, and the colour panel is not hidden here.
    BuildGradientPanel(p);
    BuildPatternPanel(p);
    // The three sub-panels in one place: only the chosen one shows.
    QGridLayout* grid = PanelGrid(p);
    grid->addWidget(sbColorFill, 0, 0);
    grid->addWidget(sbPatternFill, 0, 1);
    grid->addWidget(sbGradientFill, 0, 2);
    for (QWidget* sub : {pnColorFill, pnPatternFill, pnGradientFill}) grid->addWidget(sub, 1, 0, 1, 3);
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
    QGridLayout* grid = SubGrid(pnGradientFill);
    // All four kind buttons share this one menu, so the angle belongs to the panel and not to a
    // kind: it stays when another kind is chosen.
    GradientMenu = new QMenu(this);
    GradientMenu->setObjectName(QStringLiteral("GradientPopupMenu"));
    for (int i = 0; i < 4; ++i) {
        // The entries read 0, 45, 90 and 135, but what is kept is the index: choosing 90 stores 2.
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
        // Only the arrow opens the menu; a click on the button's face chooses the kind.
        b->setPopupMode(QToolButton::MenuButtonPopup);
        b->setToolTip(T(258, "The angle from the arrow's menu"));
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Two kinds to a row, each two columns wide: kind 3 goes to row 1, column 2.
        grid->addWidget(b, kind / 2, 2 * (kind % 2), 1, 2);
        connect(b, &QToolButton::clicked, this, [this, kind] { GradientKindChosen(kind); });
        GradientKindButtons[std::size_t(kind)] = b;
    }
    rgCenter = new QComboBox(pnGradientFill);
    rgCenter->setObjectName(QStringLiteral("rgCenter"));
    rgCenter->addItems({T(147, "Points"), T(148, "Angle")});
    grid->addWidget(rgCenter, 2, 0, 1, 2);
    trbPart = new QSlider(Qt::Horizontal, pnGradientFill);
    trbPart->setObjectName(QStringLiteral("trbPart"));
    trbPart->setRange(3, 36);
    grid->addWidget(trbPart, 2, 2, 1, 2);
    // Connected after the entries are added, so filling the box does not run this. A change of
    // entry puts the slider back to 3 parts, and only the second entry leaves it enabled.
    connect(rgCenter, &QComboBox::currentIndexChanged, this, [this](int item) {
        trbPart->setValue(trbPart->minimum());
        trbPart->setEnabled(item == 1);
    });
    for (int i = 0; i < 2; ++i) {
        auto* swatch = new QToolButton(pnGradientFill);
        swatch->setObjectName(QStringLiteral("shGradientColor%1").arg(i + 1));
        swatch->setToolTip(i == 0 ? T(259, "First colour") : T(260, "Second colour"));
        grid->addWidget(swatch, 3, i);
        connect(swatch, &QToolButton::clicked, this, [this, i] { GradientSwatchClick(i); });
        GradientSwatches[std::size_t(i)] = swatch;
    }
    sbDelete = new QToolButton(pnGradientFill);
    sbDelete->setObjectName(QStringLiteral("sbDelete"));
    sbDelete->setText(T(149, "Clear"));
    // A switch, not a command: it stays down until the next swatch click uses it.
    sbDelete->setCheckable(true);
    grid->addWidget(sbDelete, 3, 2);
    auto* run = new QPushButton(T(112, "Run"), pnGradientFill);
    run->setObjectName(QStringLiteral("sbGradientRun"));
    grid->addWidget(run, 3, 3);
    connect(run, &QPushButton::clicked, this, [this] { sbGradientRunClick(); });
    pnGradientFill->hide();
}

void TVectorForm::PaintGradientSwatches() {
    for (int i = 0; i < 2; ++i)
        Paint(GradientSwatches[std::size_t(i)], GradientColors[std::size_t(i)], i == GradientColorIndex);
}

// Without a selection nothing is switched, and the sub-panel shown before stays. Otherwise each
// opening starts again with kind 0 and the first swatch, while the two colours and the angle are
// kept.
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
    // Checking a button by program sends no clicked signal, so the radial controls have to be set
    // by this call.
    GradientKindChosen(0);
}

// Sets which controls the kind uses. Kinds 0 to 2 hide both the box and the slider. For kind 3, a
// selection with curves hides the box and leaves the slider enabled; without curves the box shows,
// and its second entry enables the slider.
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
        // With the clear switch down, the clicked swatch turns white and the switch is released,
        // so one press clears one swatch. That swatch is also the chosen one, ready for a palette
        // colour.
        GradientColors[std::size_t(index)] = 0xFFFFFF;
        sbDelete->setChecked(false);
    }
    PaintGradientSwatches();
}

// Text being edited comes first, and the return keeps its colour out of the gradient. The gradient
// takes a colour only while its button is down and its panel is really showing, as the button can
// be down with the panel still hidden.
void TVectorForm::ChoiceColor(int, std::uint32_t colour) {
    // While a text box is edited, the colour goes to its selected characters.
    if (TVecDraw* engine = Engine(); engine && engine->TextEditor.TextEditing && engine->TextEditor.EditedText()) {
        engine->TextEditor.ChangeColorSeletedWordData(colour);
        return;
    }
    // A colour picked in the palette goes to the chosen swatch of the gradient.
    if (ToolCode != vtFill || !sbGradientFill->isChecked() || !pnGradientFill->isVisible()) return;
    // Only the swatch changes here; the objects get the colours when the gradient is run.
    GradientColors[std::size_t(GradientColorIndex)] = colour;
    PaintGradientSwatches();
}

void TVectorForm::sbGradientRunClick() {
    TVecDraw* engine = Engine();
    if (!engine) return;
    // The parameter's meaning depends on the kind. Kinds 0 to 2 send the angle index, so 135
    // degrees goes as 3. The radial kind sends 0 for its points or the number of parts, and the
    // two cannot be confused because the slider starts at 3. The visibility test matters with
    // curves: the hidden box may still stand on its first entry, yet the slider's value must
    // count.
    const int parameter = GradientKind == 3 ? (rgCenter->isVisible() && rgCenter->currentIndex() == 0 ? 0 : trbPart->value())
                                            : GradientAngleIndex;
    engine->SetGradientData(std::int8_t(GradientKind), GradientColorCount, GradientColors.data(), parameter);
    RepaintDesign();
}
