// The user dash edits of the edit panel: six lengths (dash, gap, dash, gap,
// dash, gap, in pixels); Enter in any of them gives the selected objects the
// user dash of the valid lengths.
#include "tools/vector/VectorForm.h"
#include "foundation/core/NumberText.h"
#include "tools/vector/VectorPanelStack.h"

#include "vector/VectorServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr double kLongestDash = 10000.0;

} // namespace

QWidget* TVectorForm::AddUserDashEdits(QWidget* editPanel) {
    auto* box = new QWidget(editPanel);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto* caption = new QLabel(T(251, "Dash"), box);
    caption->setObjectName(QStringLiteral("lbUserDash"));
    caption->setToolTip(T(256, "Dash, gap, dash, gap, dash, gap (pixels); Enter gives the selection this dash"));
    row->addWidget(caption);
    for (int i = 0; i < 6; ++i) {
        auto* e = new QLineEdit(box);
        e->setObjectName(QStringLiteral("eUserDash%1").arg(i + 1));
        FitToDigits(e, 4);
        row->addWidget(e);
        UserDashEdits[std::size_t(i)] = e;
        connect(e, &QLineEdit::returnPressed, this, &TVectorForm::UserDashEntered);
    }
    return box;
}

void TVectorForm::UserDashEntered() {
    TVecDraw* engine = Engine();
    if (!engine) return;
    std::int32_t count = 0;
    for (QLineEdit* e : UserDashEdits) {
        const double v = e ? TypedNumber(e->text()).value_or(0.0) : 0.0;
        if (v > 0 && v <= kLongestDash) engine->DashLengths[std::size_t(count++)] = v;
    }
    if (count == 0) return;
    engine->ApplyUserDashPattern(count);
    RepaintDesign();
}
