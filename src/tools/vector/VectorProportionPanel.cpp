// The proportion panel: the selection scaled by two typed percentages or
// lengths of the design's unit.
#include "tools/vector/VectorForm.h"
#include "foundation/core/NumberText.h"
#include "tools/vector/VectorPanelStack.h"

#include "vector/VectorServices.h"

#include <QLineEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// The fields hold bare numbers. Whether they are percentages or lengths is kept apart from them,
// in the engine's Transform.RatioMode, so the handlers below need the engine at the moment of the
// click and look it up each time.
QWidget* TVectorForm::BuildProportionPanel() {
    auto* p = new QWidget(this);
    const auto edit = [p](const char* name) {
        auto* e = new QLineEdit(QStringLiteral("100"), p);
        e->setObjectName(QLatin1String(name));
        FitToDigits(e, 6);
        return e;
    };
    eXSize = edit("eXSize");
    eYSize = edit("eYSize");
    auto* width = new QLabel(T(125, "Width"), p);
    width->setBuddy(eXSize);
    auto* height = new QLabel(T(126, "Height"), p);
    height->setBuddy(eYSize);
    sbRatio = new QPushButton(T(110, "Ratio"), p);
    sbRatio->setObjectName(QStringLiteral("sbRatio"));
    sbRatio->setToolTip(T(257, "Percentages or lengths"));
    auto* reset = new QPushButton(T(111, "Reset"), p);
    reset->setObjectName(QStringLiteral("btProportionReset"));
    auto* run = new QPushButton(T(112, "Run"), p);
    run->setObjectName(QStringLiteral("btProportionRun"));
    QGridLayout* grid = PanelGrid(p);
    grid->addWidget(width, 0, 0);
    grid->addWidget(eXSize, 0, 1);
    grid->addWidget(height, 0, 2);
    grid->addWidget(eYSize, 0, 3);
    grid->addWidget(sbRatio, 1, 0, 1, 2);
    grid->addWidget(reset, 1, 2);
    grid->addWidget(run, 1, 3);
    // The caption names the mode in force and is also what the click reads to find it: on Ratio,
    // RatioMode becomes false and the caption turns to Length; the next click turns both back. The
    // texts compared and set must therefore stay the same string.
    connect(sbRatio, &QPushButton::clicked, this, [this] {
        TVecDraw* engine = Engine();
        if (!engine) return;
        // Percentages, or lengths in the design's unit.
        engine->Transform.RatioMode = sbRatio->text() != T(110, "Ratio");
        sbRatio->setText(engine->Transform.RatioMode ? T(110, "Ratio") : T(97, "Length"));
    });
    // The fields and the engine's scale factors go back together, as setting the text alone would
    // leave ScaleX and ScaleY as they were. RatioMode is not touched.
    connect(reset, &QPushButton::clicked, this, [this] {
        eXSize->setText(QStringLiteral("100"));
        eYSize->setText(QStringLiteral("100"));
        if (TVecDraw* engine = Engine()) engine->Transform.ScaleX = engine->Transform.ScaleY = 1.0;
        RepaintDesign();
    });
    connect(eXSize, &QLineEdit::returnPressed, eYSize, qOverload<>(&QWidget::setFocus));
    connect(eYSize, &QLineEdit::returnPressed, run, qOverload<>(&QWidget::setFocus));
    connect(run, &QPushButton::clicked, this, [this] {
        // Both fields are read only here, at the press. Text that TypedNumber gives no value for
        // goes in as 0.0.
        if (TVecDraw* engine = Engine())
            engine->Transform.ObjectProportion(TypedNumber(eXSize->text()).value_or(0.0),
                                               TypedNumber(eYSize->text()).value_or(0.0));
        RepaintDesign();
        UpdateControls();
    });
    return p;
}
