// The small panels of the object tools: the colour change, the order of
// the selection, the colour fill and the move-copy tool's buttons.
#include "tools/vector/VectorForm.h"
#include "tools/vector/VectorPanelStack.h"

#include "vector/VectorServices.h"

#include <QPushButton>
#include <QGridLayout>

namespace {
// A button of a panel, in the panel's grid at row and column.
QPushButton* PanelButton(QWidget* panel, const char* name, const QString& text, int row, int column, int span = 1) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(QLatin1String(name));
    static_cast<QGridLayout*>(panel->layout())->addWidget(b, row, column, 1, span);
    return b;
}
} // namespace

// The selection takes the palette's current colour as its line colour.
QWidget* TVectorForm::BuildColorChangePanel() {
    auto* p = new QWidget(this);
    PanelGrid(p);
    auto* run = PanelButton(p, "btColorChange", T(112, "Run"), 0, 0);
    connect(run, &QPushButton::clicked, this, [this] {
        if (TVecDraw* engine = Engine()) engine->ChangeObjectColor(false);
        RepaintDesign();
    });
    return p;
}

QWidget* TVectorForm::BuildArrangePanel() {
    auto* p = new QWidget(this);
    PanelGrid(p);
    const struct {
        const char* name;
        int text;
        const char* fallback;
        bool front, oneStep;
    } buttons[] = {
        {"btFront", 113, "Bring To Front", true, false},
        {"btBack", 114, "Send To Back", false, false},
        {"btFoward", 115, "Bring Forward", true, true},
        {"btBackword", 116, "Send Backward", false, true},
    };
    int i = 0;
    for (const auto& b : buttons) {
        auto* button = PanelButton(p, b.name, T(b.text, b.fallback), i / 2, i % 2);
        connect(button, &QPushButton::clicked, this, [this, front = b.front, oneStep = b.oneStep] {
            if (TVecDraw* engine = Engine()) engine->ChangeObjectOrder(front, oneStep);
            RepaintDesign();
        });
        ++i;
    }
    return p;
}

// Copy, Move and Reverse Copy float the selection (VectorMoveCopy.cpp).
QWidget* TVectorForm::BuildMoveCopyPanel() {
    auto* p = new QWidget(this);
    PanelGrid(p);
    const struct {
        const char* name;
        int text;
        const char* fallback;
        bool take;
        int mirror;
    } buttons[] = {
        {"btCopy", 131, "Copy", false, 0},
        {"btCut", 249, "Move", true, 0},
        {"btReverseCopy", 250, "Reverse Copy", false, 1},
    };
    int i = 0;
    for (const auto& b : buttons) {
        auto* button = PanelButton(p, b.name, T(b.text, b.fallback), i / 2, i % 2);
        connect(button, &QPushButton::clicked, this, [this, take = b.take, mirror = b.mirror] {
            MoveCopyClick(take, mirror);
        });
        ++i;
    }
    return p;
}
