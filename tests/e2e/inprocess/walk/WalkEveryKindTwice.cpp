// A walk of no seed: each kind of gesture the tool has made twice in a row,
// at two places apart, then one Ctrl+Z and one Ctrl+Y. A shape that goes
// into the step of the one before it (rather than a step of its own)
// changes the design without a step, which the laws see at once; the Ctrl+Z
// after the pair must give back the design as it stood between the two.
// The steps stay (the Ctrl+Y), so a shape drawn in two gestures (a first
// point, then the rest) comes after another shape's step too. The mouse's kinds
// are made as the tool starts, then again under each of its window's choices
// (a radio button or a button of an exclusive row: a shape, a page; each
// entry of a button's own menu: a shape's kinds) and after each of its keys
// (which choose shapes too), so every shape it draws comes twice whatever the day.
// After the mouse's kinds (and a double click on the first cell of each of
// its tables: a stripe in each list) each action button of its window then
// enabled (Run, Apply, Fix, OK and the like) is pushed once, then a click
// (which puts down what the action left floating), a Ctrl+Z and a Ctrl+Y: a
// tool's main action comes under the laws on every day.
#include "walk/WalkRunner.h"

#include "walk/WalkControls.h"
#include "walk/WalkKindGestures.h"

#include "app/MainMenuForm.h"

#include <QAbstractButton>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace walk {

namespace {

// A gesture twice, each time somewhere else, then one Ctrl+Z and one Ctrl+Y:
// the history keeps its steps, so the next kind's shapes come after others.
using TPair = std::vector<TGesture>;

TPair Twice(TGesture first, TGesture second) {
    return {std::move(first), std::move(second), Plain(TGestureKind::Undo), Plain(TGestureKind::Redo)};
}

// The mouse's kinds in pairs: drags and clicks always; with `all`, double
// clicks and a press whose move and release come apart too.
std::vector<TPair> MousePairs(QSize s, bool all) {
    std::vector<TPair> pairs{
        Twice(Mouse(TGestureKind::Drag, {At(s, 2, 2), At(s, 4, 6)}), Mouse(TGestureKind::Drag, {At(s, 6, 3), At(s, 8, 7)})),
        Twice(Mouse(TGestureKind::Click, {At(s, 3, 5)}), Mouse(TGestureKind::Click, {At(s, 7, 4)})),
    };
    if (!all) return pairs;
    pairs.push_back(Twice(Mouse(TGestureKind::DoubleClick, {At(s, 4, 3)}), Mouse(TGestureKind::DoubleClick, {At(s, 6, 7)})));
    TPair held;
    for (const int x : {1, 5}) {
        held.push_back(Mouse(TGestureKind::Press, {At(s, x, 2)}));
        held.push_back(Mouse(TGestureKind::Move, {At(s, x + 2, 4)}));
        held.push_back(Mouse(TGestureKind::Release, {At(s, x + 3, 8)}));
    }
    held.push_back(Plain(TGestureKind::Undo));
    held.push_back(Plain(TGestureKind::Redo));
    pairs.push_back(held);
    return pairs;
}

bool Says(const QAbstractButton& button, std::initializer_list<const char*> words) {
    const QString text = button.text().remove(QLatin1Char('&')).trimmed();
    for (const char* word : words)
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The tool's main actions come first, before another button (a list
// emptied) can disable them; the buttons that end or leave the window
// last, as the window's end would take the others away.
int PushOrder(const QAbstractButton& button) {
    if (Says(button, {"Run", "Apply", "Fix", "OK", "Start", "Execute", "Draw"})) return 0;
    if (Says(button, {"Close", "Cancel", "Exit", "Quit", "Help", "Back"})) return 2;
    return 1;
}

} // namespace

std::vector<TGesture> TWalker::ActionButtons(const TWalkTool& tool, const QStringList& pushed) const {
    std::vector<std::pair<int, TGesture>> pushes;
    for (const TControl& c : View(tool).controls) {
        if (c.kind != TControl::Button || pushed.contains(c.name)) continue;
        QWidget* window = ControlWindow(tool, c.name);
        auto* button = window ? window->findChild<QAbstractButton*>(c.name) : nullptr;
        if (!button || OwnsMenu(window, c.name)) continue;
        TGesture push = Plain(TGestureKind::Push);
        push.name = c.name;
        pushes.emplace_back(PushOrder(*button), push);
    }
    std::stable_sort(pushes.begin(), pushes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TGesture> ordered;
    for (auto& [order, push] : pushes) ordered.push_back(std::move(push));
    return ordered;
}

std::vector<TGesture> TWalker::Choices(const TWalkTool& tool) const {
    std::vector<TGesture> choices;
    for (const TControl& c : View(tool).controls) {
        QWidget* window = ControlWindow(tool, c.name);
        auto* button = window ? window->findChild<QAbstractButton*>(c.name) : nullptr;
        const bool exclusive = c.kind == TControl::Radio || (c.kind == TControl::Check && button && button->autoExclusive());
        if (exclusive) {
            TGesture set = Plain(TGestureKind::Set);
            set.name = c.name;
            set.value = QStringLiteral("on");
            choices.push_back(set);
        } else if (c.kind == TControl::Button && window && OwnsMenu(window, c.name)) {
            // A button with a menu of its own (a shape's kinds): each of its entries.
            for (int entry = 0; entry <= c.high; ++entry) {
                TGesture push = Plain(TGestureKind::Push);
                push.name = c.name;
                push.value = QString::number(entry);
                choices.push_back(push);
            }
        }
    }
    return choices;
}

bool TWalker::StepKind(const TWalkTool& tool, TWalkResult& r, const TGesture& g) {
    r.gestures.push_back(g);
    r.failure = Step(tool, g);
    return !r.Failed() && !HasFatalFailure();
}

bool TWalker::TakeKind(const TWalkTool& tool, TWalkResult& r, const TGesture& g) {
    // A gesture that ended the tool (its window's Close, Esc): the user takes it up again.
    return StepKind(tool, r, g) && (!View(tool).toolEnded || StepKind(tool, r, Plain(TGestureKind::Tool)));
}

bool TWalker::TakeKinds(const TWalkTool& tool, TWalkResult& r, const std::vector<TGesture>& gestures) {
    for (const TGesture& g : gestures)
        if (!TakeKind(tool, r, g)) return false;
    return true;
}

bool TWalker::TakeToolUp(const TWalkTool& tool, TWalkResult& r, std::vector<QPoint> selection) {
    if (tool.wantsSelection && !TakeKind(tool, r, Mouse(TGestureKind::Select, std::move(selection)))) return false;
    if (!TakeKinds(tool, r, ParseGestures(tool.opening.join(QLatin1Char('\n')))) ||
        !TakeKind(tool, r, Plain(TGestureKind::Tool)))
        return false;
    if (Palette().CurrentTool() == tool.number) return true;
    r.failure = QStringLiteral("the tool did not start");
    return false;
}

bool TWalker::PushEachAction(const TWalkTool& tool, TWalkResult& r, const std::function<bool()>& before,
                             const std::vector<TGesture>& after) {
    // The first cell of each of its tables double-clicked (a stripe in each
    // list), which enables what works on them.
    const auto firstCells = [&] {
        for (const TControl& c : View(tool).controls) {
            if (c.kind != TControl::Cell) continue;
            TGesture set = Plain(TGestureKind::Set);
            set.name = c.name;
            set.value = QStringLiteral("0");
            if (!TakeKind(tool, r, set)) return false;
        }
        return true;
    };
    // The action buttons enabled now, those not pushed yet, one at a time,
    // the tables' first cells clicked again before each: a push may end the
    // window, empty its lists or enable other buttons.
    QStringList pushed;
    const auto nextActions = [&] { return firstCells() ? ActionButtons(tool, pushed) : std::vector<TGesture>{}; };
    for (std::vector<TGesture> next = nextActions(); !next.empty(); next = nextActions()) {
        pushed << next.front().name;
        if (!before() || !TakeKind(tool, r, next.front()) || !TakeKinds(tool, r, after)) return false;
    }
    return !r.Failed() && !HasFatalFailure();
}

bool TWalker::FinishKinds(const TWalkTool& tool, TWalkResult& r) {
    TGestureSource end(tool, 0);
    TGesture g;
    while (end.Finish(View(tool), g))
        if (!StepKind(tool, r, g)) return false;
    return true;
}

TWalkResult TWalker::EveryKindTwice(const TWalkTool& tool, int depth) {
    TWalkResult r;
    r.failure = OpenDesign(tool, depth, kSmallDesign);
    if (r.Failed() || !TakeToolUp(tool, r, {At(kSmallDesign, 1, 1), At(kSmallDesign, 9, 9)})) return r;
    const auto takeAll = [&](const std::vector<TPair>& pairs) {
        for (const TPair& pair : pairs)
            if (!TakeKinds(tool, r, pair)) return false;
        return true;
    };
    // A click after each action puts down what it left floating (the stripe run).
    const TPair afterAction{Mouse(TGestureKind::Click, {At(kSmallDesign, 5, 5)}), Plain(TGestureKind::Undo),
                            Plain(TGestureKind::Redo)};
    const auto pushActions = [&] { return PushEachAction(tool, r, [] { return true; }, afterAction); };
    if (!takeAll(MousePairs(kSmallDesign, true)) || !pushActions()) return r;
    // The choices its window offers as it starts, each made once and the mouse's kinds under it.
    for (const TGesture& choice : Choices(tool))
        if (!TakeKind(tool, r, choice) || !takeAll(MousePairs(kSmallDesign, false)) || !pushActions()) return r;
    // Its keys twice each, the mouse's kinds after each; Enter as any tool takes it.
    for (const auto& key : KeysAndEnter(tool))
        if (!takeAll({Twice(KeyOf(key), KeyOf(key))}) || !takeAll(MousePairs(kSmallDesign, false))) return r;
    FinishKinds(tool, r);
    return r;
}

} // namespace walk
