// The width spin buttons and the dash lengths of the draw panel: the
// lengths a dash style shows for the width, and typed lengths making a dash
// of the user's own for the next objects.
#include "tools/vector/VectorForm.h"
#include "foundation/core/NumberText.h"
#include "tools/vector/VectorPanelStack.h"

#include "tools/vector/core/VectorLineWidths.h"
#include "vector/VectorServices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Makes two widgets under the draw panel: the spin buttons are returned, while the row of dash
// boxes is handed over through pnDashDot.
QWidget* TVectorForm::BuildDashInputs(QWidget* drawPanel) {
    auto* spin = new QWidget(drawPanel);
    auto* arrows = new QVBoxLayout(spin);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QToolButton(spin);
        b->setObjectName(i == 0 ? QStringLiteral("PenThickUp") : QStringLiteral("PenThickDown"));
        b->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setToolTip(i == 0 ? T(253, "Thicker") : T(254, "Thinner"));
        // Ignoring the height hint lets the two buttons share whatever height the column gets.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        arrows->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, up = i == 0] { PenThickSpin(up); });
    }
    pnDashDot = new QWidget(drawPanel);
    pnDashDot->setObjectName(QStringLiteral("pnDashDot"));
    auto* row = new QHBoxLayout(pnDashDot);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < 6; ++i) {
        auto* e = new QLineEdit(pnDashDot);
        e->setObjectName(QStringLiteral("eSetD_%1").arg(i));
        // Hidden until ShowDrawDashValues finds a length for the box.
        e->hide();
        FitToDigits(e, 5);
        row->addWidget(e);
        connect(e, &QLineEdit::returnPressed, this, [this, i] { DashEntered(i); });
        DashEdits[std::size_t(i)] = e;
    }
    return spin;
}

void TVectorForm::PenThickSpin(bool up) {
    // Steps from the typed text, even if it was not yet confirmed; text that is not a number falls
    // back to the last PenWidth.
    const double width = VectorWidthStep(TypedNumber(PenComboBox->currentText()).value_or(PenWidth), up);
    PenComboBox->setEditText(QString::number(width));
    PenWidth = width;
    ShowDrawDashValues(width);
}

void TVectorForm::ShowDrawDashValues(double width) {
    // Returns quietly when called before BuildDashInputs has made the boxes.
    if (!DashEdits[0]) return;
    const std::vector<double> values = VectorDashValues(PenStyleComboBox->currentIndex(), width);
    for (std::size_t i = 0; i < DashEdits.size(); ++i) {
        // A style with four lengths shows boxes 0 to 3, and hides and empties 4 and 5.
        DashEdits[i]->setVisible(i < values.size());
        DashEdits[i]->setText(i < values.size() ? QString::number(values[i]) + QStringLiteral(" pt") : QString());
    }
}

// Enter in one box reads all the boxes in use, so lengths typed elsewhere without Enter count too.
void TVectorForm::DashEntered(int index) {
    int count = 0;
    bool changed = false;
    for (std::size_t i = 0; i < DashEdits.size(); ++i) {
        QLineEdit* e = DashEdits[i];
        // isHidden looks at the box's own flag, so the box counts even if a parent is not on
        // screen.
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
        // The boxes in use are the first ones, so their count is also the number of valid entries
        // in UserDash.
        UserDashCount = count;
    }
    // Another dash cannot continue the object being drawn.
    if (changed)
        if (TNVector* layer = NVector()) layer->Begin2 = true;
    // With four boxes shown, Enter in box 1 moves to box 2, and Enter in box 3 moves to btTemp.
    // The size test comes first because box 5 would give index 6, past the array.
    const std::size_t next = std::size_t(index) + 1;
    if (next < DashEdits.size() && DashEdits[next]->isVisible()) DashEdits[next]->setFocus();
    else btTemp->setFocus();
}
