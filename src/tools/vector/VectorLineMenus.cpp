// The small menus of the line attributes: how a line or curve joins its
// segments (separate, continuous, continuous tangent) and the round or flat
// ends of the selected objects.
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace {
// A button that opens its menu at once, as wide as its caption and the menu's arrow.
class TMenuButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override {
        return QToolButton::sizeHint() + QSize(style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this), 0);
    }
};

QToolButton* MenuButton(QWidget* parent, const char* name) {
    auto* b = new TMenuButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    b->setMenu(new QMenu(b));
    return b;
}
} // namespace

QToolButton* TVectorForm::BuildLineTypeButton(QWidget* drawPanel) {
    rzbtnLType = MenuButton(drawPanel, "rzbtnLType");
    const struct {
        const char* name;
        int mode, text;
        const char* fallback;
    } entries[] = {{"mnitmSeparate", 2, 150, "Separate Line"},
                   {"mnitmContinuous", 1, 151, "Continuous Line"},
                   {"mnitmTangent", 3, 152, "Continuous Tangent"}};
    for (const auto& e : entries) {
        QAction* a = rzbtnLType->menu()->addAction(T(e.text, e.fallback));
        a->setObjectName(QLatin1String(e.name));
        connect(a, &QAction::triggered, this, [this, mode = e.mode] { LineTypeChosen(mode); });
    }
    ShowLineType();
    return rzbtnLType;
}

void TVectorForm::LineTypeChosen(int mode) {
    // The dimension line draws separate lines only.
    if (mode != 2 && SeparateOnly) return;
    LineMode = mode;
    cbFill->setEnabled(mode != 2 || ToolCode == vtCurve);
    if (TNVector* layer = NVector()) layer->Begin2 = true;
    ShowLineType();
}

void TVectorForm::ShowLineType() {
    const int text = LineMode == 2 ? 150 : LineMode == 3 ? 152 : 151;
    const char* fallback = LineMode == 2 ? "Separate Line" : LineMode == 3 ? "Continuous Tangent" : "Continuous Line";
    rzbtnLType->setToolTip(T(text, fallback));
    rzbtnLType->setText(T(text, fallback));
}

QToolButton* TVectorForm::BuildPenShapeButton(QWidget* editPanel) {
    rzbtnPenShape = MenuButton(editPanel, "rzbtnPenShape");
    rzbtnPenShape->setText(T(153, "Round"));
    for (const bool round : {true, false}) {
        QAction* a = rzbtnPenShape->menu()->addAction(round ? T(153, "Round") : T(154, "Flat"));
        a->setObjectName(QLatin1String(round ? "mnitemRound" : "mnitemFlat"));
        connect(a, &QAction::triggered, this, [this, round, a] {
            if (TVecDraw* engine = Engine()) engine->SetObjectPenShape(true, round, -1);
            rzbtnPenShape->setText(a->text());
            RepaintDesign();
        });
    }
    return rzbtnPenShape;
}
