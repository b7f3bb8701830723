#include "walk/WalkGenerate.h"

#include "platform/MessagePresenter.h"

#include "walk/WalkKinds.h"
#include "walk/WalkTools.h"

#include <functional>

namespace walk {

namespace {

TGesture Simple(TGestureKind kind) {
    TGesture g;
    g.kind = kind;
    return g;
}

} // namespace

TGestureSource::TGestureSource(const TWalkTool& tool, std::uint32_t seed) : tool_(tool), random_(seed) {}

int TGestureSource::Pick(int low, int high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high)(random_);
}

QPoint TGestureSource::Point(const TWalkView& view) {
    // Now and then just outside the design, where a gesture must be clipped.
    if (Chance(5)) return {Pick(-4, view.design.width() + 3), Pick(-4, view.design.height() + 3)};
    return {Pick(0, view.design.width() - 1), Pick(0, view.design.height() - 1)};
}

Qt::KeyboardModifiers TGestureSource::Modifiers() {
    if (Chance(75)) return Qt::NoModifier;
    static constexpr Qt::KeyboardModifier kinds[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    Qt::KeyboardModifiers m;
    for (Qt::KeyboardModifier k : kinds)
        if (Chance(40)) m |= k;
    return m ? m : Qt::ShiftModifier;
}

TGesture TGestureSource::Mouse(const TWalkView& view) {
    TGesture g;
    if (view.held) {
        // A held button: the pointer moves on, or lets go.
        g.kind = Chance(60) ? TGestureKind::Move : TGestureKind::Release;
        g.points = {Point(view)};
        return g;
    }
    const int roll = Pick(0, tool_.drags + tool_.clicks - 1);
    if (roll < tool_.drags) {
        if (Chance(15)) {
            // A press whose moves and release come as gestures of their own.
            g.kind = TGestureKind::Press;
            g.points = {Point(view)};
        } else {
            g.kind = TGestureKind::Drag;
            const int points = Chance(70) ? 2 : Pick(3, 4);
            for (int i = 0; i < points; ++i) g.points.push_back(Point(view));
        }
    } else {
        g.kind = Chance(90) ? TGestureKind::Click : TGestureKind::DoubleClick;
        g.points = {Point(view)};
    }
    if (Chance(10)) g.button = Chance(80) ? Qt::RightButton : Qt::MiddleButton;
    g.modifiers = Modifiers();
    return g;
}

TGesture TGestureSource::KeyGesture() {
    TGesture g;
    g.kind = TGestureKind::Key;
    const int common = 2;  // Esc and Enter
    const int roll = Pick(0, int(tool_.keys.size()) + common - 1);
    if (roll < int(tool_.keys.size())) {
        g.key = tool_.keys[std::size_t(roll)].first;
        g.modifiers = tool_.keys[std::size_t(roll)].second;
    } else {
        g.key = roll == int(tool_.keys.size()) ? Qt::Key_Escape : Qt::Key_Return;
    }
    // Esc may ask what becomes of the tool's work: each answer in turn, and
    // now and then the default.
    if (g.key == Qt::Key_Escape && tool_.escapeAsks) {
        static constexpr int kAnswers[] = {0, platform::mrYes, platform::mrNo, platform::mrCancel};
        g.answer = kAnswers[Pick(0, 3)];
    }
    MayAccept(g, 30);
    return g;
}

bool TGestureSource::Setting(const TWalkView& view, TGesture& g) {
    if (view.controls.empty()) return false;
    const TControl& c = view.controls[std::size_t(Pick(0, int(view.controls.size()) - 1))];
    g.name = c.name;
    switch (c.kind) {
    case TControl::Check: g.kind = TGestureKind::Set; g.value = Chance(50) ? "on" : "off"; break;
    case TControl::Radio: g.kind = TGestureKind::Set; g.value = "on"; break;
    case TControl::List: case TControl::Number: case TControl::Slider: case TControl::Cell:
        g.kind = TGestureKind::Set;
        g.value = QString::number(Pick(c.low, c.high));
        break;
    case TControl::Text: {
        // A short word, or a number, as a user types one.
        static const char kLetters[] = "ABXYZ0157";
        g.kind = TGestureKind::Set;
        for (int i = 0, n = Pick(1, 4); i < n; ++i) g.value += QLatin1Char(kLetters[Pick(0, int(sizeof kLetters) - 2)]);
        break;
    }
    case TControl::Typed:
        // A number of the list's range typed, or one of its words.
        g.kind = TGestureKind::Set;
        if (!c.words.isEmpty()) g.value = c.words[Pick(0, int(c.words.size()) - 1)];
        else g.value = QString::number(Pick(c.low, c.high));
        break;
    case TControl::Button:
        g.kind = TGestureKind::Push;
        if (c.high > 0) g.value = QString::number(Pick(0, c.high));
        break;
    }
    MayAccept(g, 30);
    return true;
}

void TGestureSource::QueueHistory(const TWalkView& view) {
    if (Chance(15)) {
        // A save, after letting the selection go now and then (a save of a
        // selection writes that part alone, and asks first), and the file
        // opened again, or else the tool going on over the design saved.
        bool selected = view.selection;
        if (selected && Chance(60)) {
            queued_.push_back(Simple(TGestureKind::Unselect));
            selected = false;
        }
        queued_.push_back(Simple(TGestureKind::Save));
        if (!selected && Chance(50)) queued_.push_back(Simple(TGestureKind::Reopen));
        return;
    }
    const int back = Pick(1, std::max(1, std::min(3, view.undoable + 1)));
    for (int i = 0; i < back; ++i) queued_.push_back(Simple(TGestureKind::Undo));
    for (int i = 0, forth = Pick(0, back); i < forth; ++i) queued_.push_back(Simple(TGestureKind::Redo));
}

void TGestureSource::MayAccept(TGesture& g, int percent) {
    if (Chance(percent)) g.accept = std::uint32_t(Pick(1, 999999));
}

TGesture TGestureSource::CommandGesture(const TWalkView& view) {
    TGesture g;
    const int roll = Pick(tool_.editMending.isEmpty() ? 0 : 4, 9);
    if (roll < 4) {
        static const char* const kEdit[] = {"cut", "copy", "paste"};
        g.kind = TGestureKind::Edit;
        g.name = QLatin1String(kEdit[Pick(0, 2)]);
        // The paste floats until a press places it; the tool taken up gives it up.
        if (g.name == QLatin1String("paste") && Chance(70)) {
            TGesture place;
            place.kind = TGestureKind::Click;
            place.points = {Point(view)};
            queued_.push_back(place);
        }
    } else if (roll < 7) {
        // The pen kinds the pen manager offers (the special pen's two from
        // its button's menu), and its sizes up to the one the tools' reaches
        // are reckoned for (walk/WalkToolsPaint.cpp).
        static const char* const kKinds[] = {"sbNormal", "sbAirBrush", "sbCrayon", "sbWater", "sbScratch", "sbMask"};
        g.kind = TGestureKind::Pen;
        const int kind = Pick(0, 6);
        if (kind == 6) {
            g.name = QStringLiteral("rzsePenSize");
            g.value = QString::number(Pick(1, 12));
        } else {
            g.name = QLatin1String(kKinds[kind]);
            if (g.name == QLatin1String("sbScratch")) g.value = QString::number(Pick(0, 1));
        }
    } else if (roll < 9 && !view.imageCommands.isEmpty()) {
        g.kind = TGestureKind::Image;
        g.name = view.imageCommands[Pick(0, int(view.imageCommands.size()) - 1)];
    } else if (Chance(30)) {
        return CanvasGesture(view);
    } else {
        // Rasterize, its question cancelled or answered: its step is one of
        // both histories at once (the pixels' and the objects' removal),
        // which the laws hold as one.
        g.kind = TGestureKind::Rasterize;
    }
    MayAccept(g, 50);
    return g;
}

TGesture TGestureSource::CanvasGesture(const TWalkView& view) {
    // The size from half the design's to half as large again, so that later
    // gestures still land on it; the corner's click lies on the design.
    static const char* const kCommands[] = {"resize", "enlarge", "corner"};
    TGesture g;
    g.kind = TGestureKind::Canvas;
    g.name = QLatin1String(kCommands[Pick(0, 2)]);
    const bool inside = g.name == QLatin1String("corner");
    const int w = view.design.width(), h = view.design.height();
    g.points = {QPoint(Pick(std::max(1, w / 2), inside ? w - 1 : w * 3 / 2), Pick(std::max(1, h / 2), inside ? h - 1 : h * 3 / 2))};
    g.value = Chance(40) ? QStringLiteral("keep") : QStringLiteral("clear");
    return g;
}

namespace {

// Two rows above the background of `rows` exchanged.
TGesture LayerSwap(int rows, const std::function<int(int, int)>& pick) {
    TGesture g;
    g.kind = TGestureKind::Layer;
    g.number = pick(2, rows);
    g.name = QStringLiteral("swap");
    int to = pick(2, rows - 1);
    if (to >= g.number) ++to;
    g.value = QString::number(to);
    return g;
}

} // namespace

TGesture TGestureSource::LayerGesture(const TWalkView& view) {
    TGesture g;
    g.kind = TGestureKind::Layer;
    const int rows = int(view.layersShown.size());
    const auto pick = [this](int low, int high) { return Pick(low, high); };
    if (Chance(15)) {
        // Rows exchanged as often as a layer is added: with one row above
        // the background, a layer is added first to change places with.
        if (rows >= 3) return LayerSwap(rows, pick);
        g.name = QStringLiteral("new");
        queued_.push_back(LayerSwap(rows + 1, pick));
        return g;
    }
    if (rows < 4 && Chance(15)) {
        // A layer added, so that rows above the background can change places.
        g.name = QStringLiteral("new");
        return g;
    }
    if (Chance(15)) {
        // The layer drawn on renamed or deleted, the layers merged or flattened.
        static const char* const kCommands[] = {"rename", "rename", "delete", "merge", "flatten"};
        g.name = QLatin1String(kCommands[Pick(0, 4)]);
        if (g.name == QLatin1String("rename")) g.value = QStringLiteral("R%1").arg(Pick(0, 99));
        return g;
    }
    g.number = Pick(1, rows);
    const int roll = Pick(0, 9);
    if (roll < 4) return g;  // the row made current
    if (roll < 8 || rows < 3) {
        g.name = view.layersShown[std::size_t(g.number - 1)] ? QStringLiteral("hidden") : QStringLiteral("shown");
        return g;
    }
    return LayerSwap(rows, pick);
}

bool TGestureSource::ProgramGesture(const TWalkView& view, TGesture& g) {
    if (Chance(50)) {
        g = CommandGesture(view);
        return true;
    }
    if (view.layersShown.size() >= 2 && tool_.layersMending.isEmpty() && Chance(85)) {
        g = LayerGesture(view);
        return true;
    }
    // Save As into one of the kinds offered, after letting the selection go
    // now and then (with one Save As asks first, and the walk cancels).
    g = Simple(TGestureKind::SaveAs);
    const QStringList kinds = SaveAsSuffixes(view.depth);
    g.name = kinds[Pick(0, int(kinds.size()) - 1)];
    if (view.selection && Chance(60)) {
        queued_.push_back(g);
        g = Simple(TGestureKind::Unselect);
    }
    return true;
}

TGesture TGestureSource::Selection(const TWalkView& view) {
    TGesture g;
    g.kind = TGestureKind::Select;
    const int w = view.design.width(), h = view.design.height();
    const int x0 = Pick(0, w - 12), y0 = Pick(0, h - 10);
    g.points = {QPoint(x0, y0), QPoint(Pick(x0 + 8, w - 1), Pick(y0 + 6, h - 1))};
    return g;
}

TGesture TGestureSource::Next(const TWalkView& view) {
    if (!queued_.empty()) {
        TGesture g = queued_.front();
        queued_.pop_front();
        return g;
    }
    if (view.held) {
        if (Chance(8)) return KeyGesture();
        return Mouse(view);
    }
    // The user takes the tool up again.
    if (view.toolEnded) return Simple(TGestureKind::Tool);
    const int design = tool_.drags + tool_.clicks, keys = tool_.keyWeight, settings = tool_.settings;
    const int history = 2, selection = 1, colour = 1, program = 2;
    if (!tool_.otherTools.isEmpty() && Chance(8)) {
        // Another sub-tool for a gesture or two, then the walk's own again.
        TGesture g = Simple(TGestureKind::Tool);
        if (Chance(60)) g.name = tool_.otherTools[Pick(0, int(tool_.otherTools.size()) - 1)];
        return g;
    }
    const int roll = Pick(0, design + keys + settings + history + selection + colour + program - 1);
    if (roll < design) return Mouse(view);
    if (roll < design + keys) return KeyGesture();
    if (roll < design + keys + settings) {
        TGesture g;
        if (Setting(view, g)) return g;
        return Mouse(view);
    }
    if (roll < design + keys + settings + history) {
        QueueHistory(view);
        return Next(view);
    }
    if (roll < design + keys + settings + history + selection) {
        if (view.selection && Chance(30)) return Simple(TGestureKind::Unselect);
        return Selection(view);
    }
    if (roll < design + keys + settings + history + selection + colour) {
        TGesture g;
        g.kind = TGestureKind::Colour;
        g.number = view.depth == 8 ? Pick(0, 11) : Pick(0, 40);
        return g;
    }
    TGesture g;
    if (ProgramGesture(view, g)) return g;
    return Mouse(view);
}

bool TGestureSource::Finish(const TWalkView& view, TGesture& next) {
    if (view.held) {
        next = Simple(TGestureKind::Release);
        next.points = {QPoint(view.design.width() / 2, view.design.height() / 2)};
        return true;
    }
    if (finishing_ == 0) {
        // The tool is left first: what it holds open is placed or given up,
        // and Ctrl+Z reaches the design's histories (not a tool's own undo).
        finishing_ = 1;
        next = Simple(TGestureKind::End);
        return true;
    }
    // A history that does not go back or forth bounds the end all the same.
    if (++finishSteps_ > 300) return false;
    const bool stuck = finishFrom_ && *finishFrom_ == view.position;
    if (finishing_ == 1) {
        if (view.undoable > 0 && !stuck) {
            finishFrom_ = view.position;
            next = Simple(TGestureKind::Undo);
            return true;
        }
        finishing_ = 2;
        finishFrom_.reset();
    }
    if (finishing_ == 2) {
        if (view.redoable > 0 && !(finishFrom_ && *finishFrom_ == view.position)) {
            finishFrom_ = view.position;
            next = Simple(TGestureKind::Redo);
            return true;
        }
        finishing_ = 3;
        if (view.selection) {
            next = Simple(TGestureKind::Unselect);
            return true;
        }
    }
    if (finishing_ == 3) {
        finishing_ = 4;
        next = Simple(TGestureKind::Save);
        return true;
    }
    if (finishing_ == 4) {
        finishing_ = 5;
        next = Simple(TGestureKind::Reopen);
        return true;
    }
    return false;
}

} // namespace walk
