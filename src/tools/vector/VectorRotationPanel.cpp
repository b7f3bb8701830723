// The rotation panel: the selection turned by a typed angle about the
// centre of its frame (positive counter-clockwise on the screen).
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QLineEdit>
#include <QPushButton>

QWidget* TVectorForm::BuildRotationPanel() {
    auto* p = new QWidget(this);
    p->resize(204, 32);
    eAngle = new QLineEdit(QStringLiteral("0"), p);
    eAngle->setObjectName(QStringLiteral("eAngle"));
    eAngle->setGeometry(4, 4, 96, 22);
    auto* run = new QPushButton(T(112, "Run"), p);
    run->setObjectName(QStringLiteral("btRotationRun"));
    run->setGeometry(104, 4, 96, 24);
    connect(eAngle, &QLineEdit::returnPressed, run, qOverload<>(&QWidget::setFocus));
    connect(run, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const double degrees = eAngle->text().toDouble(&ok);
        if (TVecDraw* engine = Engine(); engine && ok) engine->ObjectRotation(true, true, degrees);
        RepaintDesign();
        UpdateControls();
    });
    return p;
}
