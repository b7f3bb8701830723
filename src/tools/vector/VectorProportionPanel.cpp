// The proportion panel: the selection scaled by two typed percentages or
// lengths of the design's unit.
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QLineEdit>
#include <QPushButton>

QWidget* TVectorForm::BuildProportionPanel() {
    auto* p = new QWidget(this);
    p->resize(204, 60);
    const auto edit = [p](const char* name, int left) {
        auto* e = new QLineEdit(QStringLiteral("100"), p);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(left, 4, 60, 22);
        return e;
    };
    eXSize = edit("eXSize", 4);
    eYSize = edit("eYSize", 70);
    sbRatio = new QPushButton(T(110, "Ratio"), p);
    sbRatio->setObjectName(QStringLiteral("sbRatio"));
    sbRatio->setGeometry(136, 4, 64, 22);
    auto* reset = new QPushButton(T(111, "Reset"), p);
    reset->setObjectName(QStringLiteral("btProportionReset"));
    reset->setGeometry(4, 32, 96, 24);
    auto* run = new QPushButton(T(112, "Run"), p);
    run->setObjectName(QStringLiteral("btProportionRun"));
    run->setGeometry(104, 32, 96, 24);
    connect(sbRatio, &QPushButton::clicked, this, [this] {
        TVecDraw* engine = Engine();
        if (!engine) return;
        // Percentages, or lengths in the design's unit.
        engine->RatioMode = sbRatio->text() != T(110, "Ratio");
        sbRatio->setText(engine->RatioMode ? T(110, "Ratio") : T(97, "Length"));
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        eXSize->setText(QStringLiteral("100"));
        eYSize->setText(QStringLiteral("100"));
        if (TVecDraw* engine = Engine()) engine->ScaleX = engine->ScaleY = 1.0;
        RepaintDesign();
    });
    connect(eXSize, &QLineEdit::returnPressed, eYSize, qOverload<>(&QWidget::setFocus));
    connect(eYSize, &QLineEdit::returnPressed, run, qOverload<>(&QWidget::setFocus));
    connect(run, &QPushButton::clicked, this, [this] {
        if (TVecDraw* engine = Engine()) engine->ObjectProportion(eXSize->text().toDouble(), eYSize->text().toDouble());
        RepaintDesign();
        UpdateControls();
    });
    return p;
}
