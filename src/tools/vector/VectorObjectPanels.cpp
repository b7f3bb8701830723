// The small panels of the object tools: the colour change, the order of
// the selection, the colour fill and the move-copy tool's buttons.
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QPushButton>

namespace {
QPushButton* PanelButton(QWidget* panel, const char* name, const QString& text, int left, int top, int width) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, top, width, 24);
    return b;
}
} // namespace

// The selection takes the palette's current colour as its line colour.
QWidget* TVectorForm::BuildColorChangePanel() {
    auto* p = new QWidget(this);
    p->resize(204, 32);
    auto* run = PanelButton(p, "btColorChange", T(112, "Run"), 4, 4, 196);
    connect(run, &QPushButton::clicked, this, [this] {
        if (TVecDraw* engine = Engine()) engine->ChangeObjectColor(false);
        RepaintDesign();
    });
    return p;
}

QWidget* TVectorForm::BuildArrangePanel() {
    auto* p = new QWidget(this);
    p->resize(204, 60);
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
        auto* button = PanelButton(p, b.name, T(b.text, b.fallback), 4 + (i % 2) * 100, 4 + (i / 2) * 28, 96);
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
    p->resize(204, 60);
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
        auto* button = PanelButton(p, b.name, T(b.text, b.fallback), 4 + (i % 2) * 100, 4 + (i / 2) * 28, 96);
        connect(button, &QPushButton::clicked, this, [this, take = b.take, mirror = b.mirror] {
            MoveCopyClick(take, mirror);
        });
        ++i;
    }
    return p;
}
