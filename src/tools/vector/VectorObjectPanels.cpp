// The panels of the object tools that run engine commands on the selection:
// colour change and fill ("Run"), proportion (X, Y, "Run"), rotation (Angle,
// "Run") and arrange (front, forward, backward, back); and the pop-up menu of
// the object tools on the design (clipboard, groups, locks, order, delete).
#include "tools/vector/VectorForm.h"

#include "vector/VectorServices.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

QPushButton* Button(QWidget* panel, const char* name, const QString& text, int left, int top, int width) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, top, width, 26);
    return b;
}

QLineEdit* Entry(QWidget* panel, const char* name, const QString& label, const QString& value, int top) {
    auto* l = new QLabel(label, panel);
    l->setGeometry(4, top + 2, 50, 20);
    auto* e = new QLineEdit(value, panel);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(56, top, 80, 22);
    return e;
}

} // namespace

// Runs an engine command on the selection, then the window follows.
void TVectorForm::RunOnSelection(const std::function<void(TVecDraw&)>& command) {
    TVecDraw* engine = Engine();
    if (!engine || !NVector()) return;
    // Commands act on the real objects: a running placement ends first.
    engine->ExitMerge();
    command(*engine);
    if (TNVector* layer = NVector()) layer->UndoPending = true;
    UpdateControls();
    RepaintDesign();
}

QWidget* TVectorForm::BuildObjectPanel(TVectorPanel kind) {
    auto* p = new QWidget(this);
    p->resize(204, 64);
    switch (kind) {
    case TVectorPanel::ColorChange:
        connect(Button(p, "btColorChange", T(155, "Run"), 4, 4, 96), &QPushButton::clicked, this,
                [this] { RunOnSelection([](TVecDraw& e) { e.ChangeObjectColor(false); }); });
        return p;
    case TVectorPanel::Pattern:
        connect(Button(p, "btColorFill", T(155, "Run"), 4, 4, 96), &QPushButton::clicked, this,
                [this] { RunOnSelection([](TVecDraw& e) { e.ChangeObjectColor(true); }); });
        return p;
    case TVectorPanel::Proportion: {
        eXSize = Entry(p, "eXSize", T(157, "X :"), QStringLiteral("100"), 4);
        eYSize = Entry(p, "eYSize", T(158, "Y :"), QStringLiteral("100"), 32);
        connect(Button(p, "btProportionRun", T(155, "Run"), 140, 4, 60), &QPushButton::clicked, this, [this] {
            RunOnSelection([this](TVecDraw& e) {
                e.InitProportion();
                e.ObjectProportion(eXSize->text().toDouble(), eYSize->text().toDouble());
            });
        });
        return p;
    }
    case TVectorPanel::Rotation: {
        eAngle = Entry(p, "eAngle", T(156, "Angle :"), QStringLiteral("0"), 4);
        connect(Button(p, "btRotationRun", T(155, "Run"), 140, 4, 60), &QPushButton::clicked, this, [this] {
            RotationDegrees = eAngle->text().toDouble();
            RunOnSelection([this](TVecDraw& e) {
                e.InitProportion();
                e.ObjectRotation(true, true, RotationDegrees);
            });
        });
        return p;
    }
    case TVectorPanel::Arrange: {
        const struct {
            const char* name;
            int text;
            const char* fallback;
            bool front, oneStep;
        } kButtons[] = {{"btFront", 160, "BringToFront", true, false},
                        {"btFoward", 161, "Bring Foward", true, true},
                        {"btBackword", 162, "Send Backword", false, true},
                        {"btBack", 163, "SendToBack", false, false}};
        int left = 4;
        for (const auto& b : kButtons) {
            connect(Button(p, b.name, T(b.text, b.fallback), left, 4, 48), &QPushButton::clicked, this,
                    [this, front = b.front, oneStep = b.oneStep] {
                        RunOnSelection([=](TVecDraw& e) { e.ChangeObjectOrder(front, oneStep); });
                    });
            left += 50;
        }
        return p;
    }
    default:
        delete p;
        return nullptr;
    }
}

void TVectorForm::ShowObjectPopup() {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("VectorPopup"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto item = [&](const char* name, const QString& text, bool enabled, auto&& run) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, [this, run] { RunOnSelection(run); });
    };
    const bool selected = layer->HasSelection;
    item("PopupCopy", T(140, "Copy"), selected, [](TVecDraw& e) { e.InitCopy(false); });
    item("PopupCut", T(141, "Cut"), selected, [](TVecDraw& e) { e.InitCopy(true); });
    QAction* paste = menu->addAction(T(142, "Paste"));
    paste->setObjectName(QStringLiteral("PopupPaste"));
    connect(paste, &QAction::triggered, this, [this] {
        // The pasted objects float with the mouse until a click puts them down.
        if (TVecDraw* e = Engine()) e->InitPaste();
        UpdateControls();
        RepaintDesign();
    });
    menu->addSeparator();
    const bool grouped = engine->GroupUpdate();
    item("PopupGroup", grouped ? T(144, "Ungroup") : T(143, "Group"), selected,
         [grouped](TVecDraw& e) { grouped ? e.UnGroup() : e.MakeGroup(); });
    const bool unlock = !selected && layer->LockDone;
    item("PopupLock", unlock ? T(146, "Unlock") : T(145, "Lock"), selected || unlock,
         [unlock](TVecDraw& e) { e.ObjectLock(unlock); });
    for (const auto& [name, text, fallback, select] :
         {std::tuple{"PopupMakeGroup", 147, "Make Group", false}, std::tuple{"PopupSelectGroup", 148, "Select Group", true}}) {
        QMenu* sub = menu->addMenu(T(text, fallback));
        sub->setObjectName(QLatin1String(name));
        sub->setEnabled(select || selected);
        for (int k = 1; k <= 9; ++k) {
            QAction* a = sub->addAction(T(149, "Group") + QString::number(k));
            a->setObjectName(QStringLiteral("Group%1").arg(k));
            connect(a, &QAction::triggered, this, [this, k, select = select] {
                RunOnSelection([=](TVecDraw& e) { select ? e.SelectGroupNumber(k) : e.SetGroupNumber(k); });
            });
        }
    }
    menu->addSeparator();
    item("PopupToFront", T(150, "Bring To Front"), selected, [](TVecDraw& e) { e.ChangeObjectOrder(true, false); });
    item("PopupForward", T(151, "Bring Forward"), selected, [](TVecDraw& e) { e.ChangeObjectOrder(true, true); });
    item("PopupBackward", T(152, "Send Backward"), selected, [](TVecDraw& e) { e.ChangeObjectOrder(false, true); });
    item("PopupToBack", T(153, "Send To Back"), selected, [](TVecDraw& e) { e.ChangeObjectOrder(false, false); });
    item("PopupDelete", T(154, "Delete"), selected, [](TVecDraw& e) { e.DeleteVectorObject(true); });
    menu->popup(QCursor::pos());
}
