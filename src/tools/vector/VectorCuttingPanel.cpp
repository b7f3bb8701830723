// The cutting panel: the four combine buttons on the two selected closed
// objects; each button's tag is the combine mode.
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QPushButton>

QWidget* TVectorForm::BuildCuttingPanel() {
    auto* p = new QWidget(this);
    p->resize(204, 60);
    struct TButton {
        const char* name;
        int text;
        const char* fallback;
    };
    static const TButton buttons[] = {{"sbMerge", 190, "Merge"},
                                      {"sbCutBottom", 191, "Cut bottom"},
                                      {"sbCutFront", 192, "Cut front"},
                                      {"sbMakeIntersection", 193, "Intersection"}};
    for (int tag = 0; tag < 4; ++tag) {
        auto* b = new QPushButton(T(buttons[tag].text, buttons[tag].fallback), p);
        b->setObjectName(QString::fromLatin1(buttons[tag].name));
        b->setGeometry(4 + (tag % 2) * 100, 4 + (tag / 2) * 28, 96, 24);
        connect(b, &QPushButton::clicked, this, [this, tag] { CuttingObjectsClick(tag); });
    }
    return p;
}

void TVectorForm::CuttingObjectsClick(int tag) {
    TVecDraw* engine = Engine();
    if (!engine) return;
    const TVecDraw::TCombineResult result = engine->CuttingObjects(tag);
    if (result.outcome == TVecDraw::TCombineOutcome::Done) VecRepaint(result.repaint);
    UpdateControls();
}
