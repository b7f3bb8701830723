// The move-copy tool: its panel's Copy, Move and Reverse Copy float the
// selection (copies, the objects themselves, or mirrored copies) to be put
// down with a click; afterwards Alt stamps the prepared copies, one set at a
// click and a series along a drag, previewed while the pointer moves (Ctrl
// stays the design window's pan).
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QPushButton>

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
        auto* button = new QPushButton(T(b.text, b.fallback), p);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(4 + (i % 2) * 100, 4 + (i / 2) * 28, 96, 24);
        connect(button, &QPushButton::clicked, this, [this, take = b.take, mirror = b.mirror] {
            MoveCopyClick(take, mirror);
        });
        ++i;
    }
    return p;
}

void TVectorForm::MoveCopyClick(bool take, int mirror) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    // A running placement is put down first; nothing to float without a selection.
    if (!engine || !layer || layer->MergeActive || !layer->HasSelection) return;
    engine->PlacePhase = 0;
    engine->MoveCopyVectorObject(take, mirror);
    RepaintDesign();
}

bool TVectorForm::StampMouseDown(Qt::KeyboardModifiers shift, int x, int y) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer || layer->MergeActive || !(shift & Qt::AltModifier) || engine->MovingList.empty())
        return false;
    engine->PlacePhase = 2;
    engine->PlaceStart = engine->PlaceMouse = QPoint(x, y);
    RepaintDesign();
    return true;
}

bool TVectorForm::StampMouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return false;
    const bool ready = !layer->MergeActive && !engine->MovingList.empty();
    const int phase = engine->PlacePhase == 2 ? 2 : ready && (shift & Qt::AltModifier) ? 1 : 0;
    const bool shown = engine->PlacePhase != 0 || phase != 0;
    engine->PlacePhase = phase;
    engine->PlaceMouse = QPoint(x, y);
    if (shown) RepaintDesign();
    return phase != 0;
}

bool TVectorForm::StampMouseUp(int x, int y) {
    TVecDraw* engine = Engine();
    if (!engine || engine->PlacePhase != 2) return false;
    engine->PlaceMouse = QPoint(x, y);
    engine->PutMovingObjects();
    engine->PlacePhase = 0;
    RepaintDesign();
    return true;
}
