// The undo and redo panel: the active design's vector undo a step at a time.
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QPushButton>

QWidget* TVectorForm::BuildUndoRedoPanel() {
    auto* p = new QWidget(this);
    p->resize(204, 34);
    btUndo = new QPushButton(T(20, "U N D O"), p);
    btUndo->setObjectName(QStringLiteral("btUndo"));
    btUndo->setGeometry(4, 4, 96, 26);
    btRedo = new QPushButton(T(21, "R E D O"), p);
    btRedo->setObjectName(QStringLiteral("btRedo"));
    btRedo->setGeometry(104, 4, 96, 26);
    connect(btUndo, &QPushButton::clicked, this, [this] {
        if (TVecDraw* engine = Engine()) engine->UndoRead();
        ResetDrawing();
        UpdateControls();
        RepaintDesign();
    });
    connect(btRedo, &QPushButton::clicked, this, [this] {
        if (TVecDraw* engine = Engine()) engine->RedoRead();
        UpdateControls();
        RepaintDesign();
    });
    return p;
}
