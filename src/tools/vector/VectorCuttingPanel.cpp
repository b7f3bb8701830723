// The cutting panel: the four combine buttons on the two selected closed
// objects; each button's tag is the combine mode.
#include "tools/vector/VectorForm.h"
#include "tools/vector/VectorPanelStack.h"

#include "vector/VectorServices.h"

#include <QPushButton>
#include <QGridLayout>

QWidget* TVectorForm::BuildCuttingPanel() {
    auto* p = new QWidget(this);
    QGridLayout* grid = PanelGrid(p);
    struct TButton {
        const char* name;
        int text;
        const char* fallback;
    };
    // The position in this table is the mode given to the engine, so reordering the rows would
    // change what the buttons do.
    static const TButton buttons[] = {{"sbMerge", 190, "Merge"},
                                      {"sbCutBottom", 191, "Cut bottom"},
                                      {"sbCutFront", 192, "Cut front"},
                                      {"sbMakeIntersection", 193, "Intersection"}};
    for (int tag = 0; tag < 4; ++tag) {
        auto* b = new QPushButton(T(buttons[tag].text, buttons[tag].fallback), p);
        b->setObjectName(QString::fromLatin1(buttons[tag].name));
        // Two per row: tag 2 goes to row 1, column 0.
        grid->addWidget(b, tag / 2, tag % 2);
        // `tag` is captured by value, as the loop variable is gone by the time of a click.
        connect(b, &QPushButton::clicked, this, [this, tag] { CuttingObjectsClick(tag); });
    }
    return p;
}

void TVectorForm::CuttingObjectsClick(int tag) {
    TVecDraw* engine = Engine();
    if (!engine) return;
    // The drawing is repainted only when the engine reports Done, over the area it returns. The
    // controls are updated after any outcome.
    const TVecDraw::TCombineResult result = engine->CuttingObjects(tag);
    if (result.outcome == TVecDraw::TCombineOutcome::Done) VecRepaint(result.repaint);
    UpdateControls();
}
