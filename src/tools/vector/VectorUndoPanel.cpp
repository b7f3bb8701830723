// The undo and redo panel: the active design's vector undo a step at a time.
#include "tools/vector/VectorForm.h"
#include "tools/vector/VectorPanelStack.h"

#include "vector/VectorServices.h"

#include <QPushButton>
#include <QGridLayout>

QWidget* TVectorForm::BuildUndoRedoPanel() {
    auto* p = new QWidget(this);
    btUndo = new QPushButton(T(20, "U N D O"), p);
    btUndo->setObjectName(QStringLiteral("btUndo"));
    btRedo = new QPushButton(T(21, "R E D O"), p);
    btRedo->setObjectName(QStringLiteral("btRedo"));
    QGridLayout* grid = PanelGrid(p);
    grid->addWidget(btUndo, 0, 0);
    grid->addWidget(btRedo, 0, 1);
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
