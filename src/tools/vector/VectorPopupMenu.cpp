// The design's pop-up menu in vector mode: clipboard, groups, locks, the
// whole selection and the marked points. Paste is offered only while the clipboard holds
// vector objects and no frame or text is being worked on.
#include "tools/vector/VectorForm.h"

#include "foundation/core/ToolNumbers.h"
#include "image/layers/LayerServices.h"
#include "shell/core/ToolSwitch.h"
#include "vector/VectorServices.h"
#include "vector/core/files/VecClipBlock.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <tuple>

void TVectorForm::RunEditCommand(TVecDraw& engine, TEditCommand command) {
    // The menu's commands work on objects: a text being typed ends first, as
    // at a press elsewhere, so that what is typed after them is a step of its
    // own rather than part of a step they have passed.
    engine.TextEditor.TextEditing = false;
    if (command == ecPaste) {
        // The pasted objects float as a placement, which object editing moves.
        ChooseTool(vtObjectEdit);
        engine.InitPaste();
        return;
    }
    engine.ExitMerge();
    // A cut is a step of its own: a line or curve being drawn ends before it,
    // or its next segment would go on in the step the cut has passed.
    if (command == ecCut) EndLineOrCurve();
    engine.InitCopy(command == ecCut);
}

bool TVectorForm::EditCommand(TEditCommand command) {
    TVecDraw* engine = Engine();
    if (!engine) return false;
    RunEditCommand(*engine, command);
    RepaintDesign();
    UpdateControls();
    return true;
}

void TVectorForm::BuildPopupMenu() {
    VectorPopupMenu = new QMenu(this);
    VectorPopupMenu->setObjectName(QStringLiteral("VectorPopupMenu"));
    const auto entry = [this](const char* name, int text, const char* fallback, auto&& run) {
        QAction* a = VectorPopupMenu->addAction(T(text, fallback));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, run] {
            if (TVecDraw* engine = Engine()) run(*engine);
            RepaintDesign();
            UpdateControls();
        });
        return a;
    };
    entry("PopupCut", 130, "Cut", [this](TVecDraw& e) { RunEditCommand(e, ecCut); });
    entry("PopupCopy", 131, "Copy", [this](TVecDraw& e) { RunEditCommand(e, ecCopy); });
    entry("PopupPaste", 132, "Paste", [this](TVecDraw& e) { RunEditCommand(e, ecPaste); });
    entry("PopupDelete", 133, "Delete", [](TVecDraw& e) {
        e.ExitMerge();
        e.DeleteVectorObject(true);
    });
    VectorPopupMenu->addSeparator();
    // Group and lock switch between their two commands with the selection (their Tag).
    PopupGroup = entry("PopupGroup", 43, "Group", [this](TVecDraw& e) {
        PopupGroup->property("Tag").toInt() == 1 ? e.UnGroup() : e.MakeGroup();
    });
    PopupLock = entry("PopupLock", 45, "Lock", [this](TVecDraw& e) {
        e.ObjectLock(PopupLock->property("Tag").toInt() == 1);
    });
    // The numbered groups 1 to 9: made of the selection, or selected.
    for (const bool select : {false, true}) {
        QMenu* sub = VectorPopupMenu->addMenu(select ? T(241, "Select Group") : T(240, "Make Group"));
        sub->setObjectName(select ? QStringLiteral("PopupSelectGroup") : QStringLiteral("PopupMakeGroup"));
        for (int k = 1; k <= 9; ++k) {
            QAction* a = sub->addAction(T(242, "Group") + QString::number(k));
            a->setObjectName(QStringLiteral("Group%1").arg(k));
            connect(a, &QAction::triggered, this, [this, select, k] {
                TVecDraw* engine = Engine();
                if (!engine) return;
                engine->ExitMerge();
                select ? engine->SelectGroupNumber(k) : engine->SetGroupNumber(k);
                RepaintDesign();
                UpdateControls();
            });
        }
    }
    entry("PopupSelectAll", 134, "Select All", [](TVecDraw& e) { e.Selection.SelectAllObjects(); });
    // A mirrored copy of the selection; the marked points joined, or averaged
    // onto a line or a point.
    entry("ReverseCopy", 48, "&Reverse Copy", [](TVecDraw& e) { e.InitReverse(); });
    entry("PopupJoin", 47, "&Join Object(s)", [](TVecDraw& e) { e.PointEdit.InitJoin(); });
    QMenu* average = VectorPopupMenu->addMenu(T(49, "Average"));
    average->setObjectName(QStringLiteral("PopupAverage"));
    for (const auto& [name, text, fallback, horizontal, vertical] :
         {std::tuple{"AverageHorz", 50, "Horizontal", true, false}, std::tuple{"AverageVert", 51, "Vertical", false, true},
          std::tuple{"AverageBoth", 52, "Both", true, true}}) {
        QAction* a = average->addAction(T(text, fallback));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, h = horizontal, v = vertical] {
            if (TVecDraw* engine = Engine()) engine->PointEdit.InitAverage(h, v);
            RepaintDesign();
        });
    }
    // The garment detail library for one part; with a selection each
    // placement replaces it (the entry's Tag 1).
    PopupAttach = VectorPopupMenu->addMenu(T(53, "Attach"));
    PopupAttach->setObjectName(QStringLiteral("PopupAttach"));
    for (const auto& [name, part, fallback] :
         {std::tuple{"SubSleeve", 1, "Sleeve"}, std::tuple{"SubCollar", 2, "Collar"}, std::tuple{"SubPocket", 3, "Pocket"},
          std::tuple{"SubButton", 4, "Button"}, std::tuple{"SubCenter", 5, "Center"}, std::tuple{"SubBelt", 6, "Belt"},
          std::tuple{"SubEtc", 7, "Etc"}}) {
        QAction* a = PopupAttach->addAction(QLatin1String(fallback));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, p = part] { SubPocketClick(p); });
    }
    VectorPopupMenu->addSeparator();
    // The image vectorizer takes over from this tool: started once the menu's
    // event is done, as starting it ends (and frees) this window.
    QAction* trace = VectorPopupMenu->addAction(T(135, "Image Vectorizer..."));
    trace->setObjectName(QStringLiteral("PopupImageVectorizer"));
    connect(trace, &QAction::triggered, this, [] {
        QMetaObject::invokeMethod(qApp, [] { if (TToolSwitch* tools = LayerToolSwitch()) tools->StartTool(toolVectorizer); },
                                  Qt::QueuedConnection);
    });
    connect(VectorPopupMenu, &QMenu::aboutToShow, this, [this] { VectorPopupMenuPopup(); });
}

void TVectorForm::VectorPopupMenuPopup() {
    const TNVector* layer = NVector();
    const bool framed = layer && (layer->ProportionMode || layer->RotationMode);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const bool offered = clip && clip->hasFormat(QLatin1String(kVecClipMime));
    if (QAction* paste = VectorPopupMenu->findChild<QAction*>(QStringLiteral("PopupPaste")))
        paste->setEnabled(ToolCode != vtText && !framed && offered);
}

// The captions of the group and lock entries follow the selection.
void TVectorForm::UpdatePopupCaptions() {
    TVecDraw* engine = Engine();
    const TNVector* layer = NVector();
    if (!engine || !layer) return;
    const bool ungroup = engine->GroupUpdate();
    PopupGroup->setText(ungroup ? UngroupCaption : GroupCaption);
    PopupGroup->setProperty("Tag", ungroup ? 1 : 0);
    bool locked = false;
    for (const auto& o : layer->ObjectList) locked |= o && o->Locked;
    const bool unlock = !layer->HasSelection && locked;
    PopupLock->setText(unlock ? UnlockCaption : LockCaption);
    PopupLock->setProperty("Tag", unlock ? 1 : 0);
    const bool selected = layer->HasSelection;
    PopupAttach->setTitle(selected ? T(54, "Attach (Replace)") : T(53, "Attach"));
    PopupAttach->setProperty("Tag", selected ? 1 : 0);
    for (const char* name : {"SubSleeve", "SubCollar"})
        if (QAction* a = PopupAttach->findChild<QAction*>(QLatin1String(name))) a->setVisible(selected);
}

// An attach entry: object editing, a fresh drawing state, and the garment
// detail library opened on the part.
void TVectorForm::SubPocketClick(int part) {
    ChooseTool(vtObjectEdit);
    ResetDrawing();
    UpdatePopupCaptions();
    const bool replace = PopupAttach->property("Tag").toInt() != 0;
    if (GarmentDetailHooks().open) GarmentDetailHooks().open(part, replace);
}
