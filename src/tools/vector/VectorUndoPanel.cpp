// The undo and redo panel: the active design's vector undo a step at a time.
#include "tools/vector/VectorForm.h"
#include "tools/vector/VectorPanelStack.h"

#include "shell/core/TexActionManager.h"
#include "vector/VectorServices.h"

#include <QPushButton>
#include <QGridLayout>

// The spaced letters of the caption in words, with the key of the hot-key table.
QString TVectorForm::StepHint(bool undo) const {
    const QString command = undo ? QStringLiteral("Undo") : QStringLiteral("Redo");
    const QString keyed = TexActionManager ? TexActionManager->GetShortCutHint(QStringLiteral("Vector"), command) : QString();
    // Only the part from " (" on is taken from the manager's hint: "Undo (Ctrl+Z)" gives "
    // (Ctrl+Z)", which is put after the longer words. Without a manager or a key the search gives
    // -1 and the words stand alone.
    const qsizetype key = keyed.indexOf(QStringLiteral(" ("));
    const QString words = undo ? T(270, "Undo the last step of the vector layer") : T(271, "Redo the step undone");
    return words + (key >= 0 ? keyed.mid(key) : QString());
}

QWidget* TVectorForm::BuildUndoRedoPanel() {
    auto* p = new QWidget(this);
    btUndo = new QPushButton(T(20, "U N D O"), p);
    btUndo->setObjectName(QStringLiteral("btUndo"));
    btRedo = new QPushButton(T(21, "R E D O"), p);
    btRedo->setObjectName(QStringLiteral("btRedo"));
    // MakeMenuHintByShortcut sets both hints again, so that they follow the hot-key table.
    btUndo->setToolTip(StepHint(true));
    btRedo->setToolTip(StepHint(false));
    QGridLayout* grid = PanelGrid(p);
    grid->addWidget(btUndo, 0, 0);
    grid->addWidget(btRedo, 0, 1);
    connect(btUndo, &QPushButton::clicked, this, [this] {
        if (TVecDraw* engine = Engine()) engine->UndoRead();
        // Undo also gives up an object still being drawn, whose state would otherwise remain over
        // the restored design; redo leaves the drawing state alone.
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
