// The user dash edits of the edit panel: six lengths (dash, gap, dash, gap,
// dash, gap, in pixels); Enter in any of them gives the selected objects the
// user dash of the valid lengths.
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QLineEdit>

namespace {

constexpr double kLongestDash = 10000.0;

} // namespace

void TVectorForm::AddUserDashEdits(QWidget* editPanel) {
    editPanel->resize(editPanel->width(), editPanel->height() + 28);
    const int top = editPanel->height() - 26;
    for (int i = 0; i < 6; ++i) {
        auto* e = new QLineEdit(editPanel);
        e->setObjectName(QStringLiteral("eUserDash%1").arg(i + 1));
        e->setGeometry(4 + i * 33, top, 31, 22);
        UserDashEdits[std::size_t(i)] = e;
        connect(e, &QLineEdit::returnPressed, this, &TVectorForm::UserDashEntered);
    }
}

void TVectorForm::UserDashEntered() {
    TVecDraw* engine = Engine();
    if (!engine) return;
    std::int32_t count = 0;
    for (QLineEdit* e : UserDashEdits) {
        bool ok = false;
        const double v = e ? e->text().toDouble(&ok) : 0.0;
        if (ok && v > 0 && v <= kLongestDash) engine->DashLengths[std::size_t(count++)] = v;
    }
    if (count == 0) return;
    engine->ApplyUserDashPattern(count);
    RepaintDesign();
}
