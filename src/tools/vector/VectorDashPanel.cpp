// The width spin buttons and the dash lengths of the draw panel: the
// lengths a dash style shows for the width, and typed lengths making a dash
// of the user's own for the next objects.
#include "tools/vector/VectorForm.h"

#include "tools/vector/core/VectorLineWidths.h"
#include "vector/VectorServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

void TVectorForm::BuildDashInputs(QWidget* drawPanel) {
    for (int i = 0; i < 2; ++i) {
        auto* b = new QToolButton(drawPanel);
        b->setObjectName(i == 0 ? QStringLiteral("PenThickUp") : QStringLiteral("PenThickDown"));
        b->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setGeometry(118, 4 + i * 11, 16, 11);
        connect(b, &QToolButton::clicked, this, [this, up = i == 0] { PenThickSpin(up); });
    }
    pnDashDot = new QWidget(drawPanel);
    pnDashDot->setObjectName(QStringLiteral("pnDashDot"));
    pnDashDot->setGeometry(0, 112, 204, 26);
    for (int i = 0; i < 6; ++i) {
        auto* e = new QLineEdit(pnDashDot);
        e->setObjectName(QStringLiteral("eSetD_%1").arg(i));
        e->setGeometry(2 + i * 34, 2, 32, 22);
        e->hide();
        connect(e, &QLineEdit::returnPressed, this, [this, i] { DashEntered(i); });
        DashEdits[std::size_t(i)] = e;
    }
}

void TVectorForm::PenThickSpin(bool up) {
    bool ok = false;
    const double typed = PenComboBox->currentText().toDouble(&ok);
    const double width = VectorWidthStep(ok ? typed : PenWidth, up);
    PenComboBox->setEditText(QString::number(width));
    PenWidth = width;
    ShowDrawDashValues(width);
}

void TVectorForm::ShowDrawDashValues(double width) {
    if (!DashEdits[0]) return;
    const std::vector<double> values = VectorDashValues(PenStyleComboBox->currentIndex(), width);
    for (std::size_t i = 0; i < DashEdits.size(); ++i) {
        DashEdits[i]->setVisible(i < values.size());
        DashEdits[i]->setText(i < values.size() ? QString::number(values[i]) + QStringLiteral(" pt") : QString());
    }
    if (pnArrow) FitDrawPanel();
}

void TVectorForm::DashEntered(int index) {
    int count = 0;
    bool changed = false;
    for (std::size_t i = 0; i < DashEdits.size(); ++i) {
        QLineEdit* e = DashEdits[i];
        if (e->isHidden()) continue;
        ++count;
        const std::optional<double> v = ReadDashValue(e->text());
        if (!v) {
            e->setText(QStringLiteral("0 pt"));
            continue;
        }
        changed |= UserDash[i] != *v;
        UserDash[i] = *v;
        e->setText(QString::number(*v) + QStringLiteral(" pt"));
    }
    if (count > 0) {
        PenStyle = 5;
        UserDashCount = count;
    }
    // Another dash cannot continue the object being drawn.
    if (changed)
        if (TNVector* layer = NVector()) layer->Begin2 = true;
    const std::size_t next = std::size_t(index) + 1;
    if (next < DashEdits.size() && DashEdits[next]->isVisible()) DashEdits[next]->setFocus();
    else btTemp->setFocus();
}
