// The rotation panel: the selection turned by a typed angle about the
// centre of its frame (positive counter-clockwise on the screen).
#include "tools/vector/VectorForm.h"
#include "foundation/core/NumberText.h"
#include "tools/vector/VectorPanelStack.h"

#include "vector/VectorServices.h"

#include <QLineEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// Turns the typed text into a rotation only at the moment Run is clicked. Enter in the box just
// moves the focus to the button, so it never turns anything by itself. The click parses the text
// afresh and calls ObjectRotation() only with an engine present and a text that gives a number;
// the repaint and UpdateControls() follow in either case.
QWidget* TVectorForm::BuildRotationPanel() {
    auto* p = new QWidget(this);
    eAngle = new QLineEdit(QStringLiteral("0"), p);
    eAngle->setObjectName(QStringLiteral("eAngle"));
    FitToDigits(eAngle, 6);
    auto* angle = new QLabel(T(98, "Angle"), p);
    angle->setBuddy(eAngle);
    auto* run = new QPushButton(T(112, "Run"), p);
    run->setObjectName(QStringLiteral("btRotationRun"));
    QGridLayout* grid = PanelGrid(p);
    grid->addWidget(angle, 0, 0);
    grid->addWidget(eAngle, 0, 1);
    grid->addWidget(run, 0, 2);
    connect(eAngle, &QLineEdit::returnPressed, run, qOverload<>(&QWidget::setFocus));
    connect(run, &QPushButton::clicked, this, [this] {
        const std::optional<double> degrees = TypedNumber(eAngle->text());
        if (TVecDraw* engine = Engine(); engine && degrees) engine->Transform.ObjectRotation(true, true, *degrees);
        RepaintDesign();
        UpdateControls();
    });
    return p;
}
