// The layer window's commands on the layer drawn on and on the whole list:
// Rename (no step: every design the histories hold takes the name), Delete
// (its question answered OK: the layer and its steps go, and the histories
// start again from what is left), Merge and Flatten (one step, which Ctrl+Z
// takes back whole: the layers merged come back). While the repeat view is
// open Merge and Flatten, and Delete of the layer it shows, are refused with
// a word to the user: the view holds those layers.
#include "walk/WalkLayers.h"
#include "walk/WalkRunner.h"

#include "foundation/DialogForm.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QToolButton>

namespace walk {

namespace {

bool IsWord(const TGesture& g, const char* word) { return g.name == QLatin1String(word); }

// The program refuses the command while the repeat view stands on the layers
// it would take away.
bool RepeatViewRefuses(const TGesture& g) {
    if (!MainImageForm || !MainImageForm->AutoRepeatMode) return false;
    if (IsWord(g, "merge") || IsWord(g, "flatten")) return true;
    return IsWord(g, "delete") && MainImageForm->RepeatShown();
}

// The layers above `first` that the command takes (the visible ones, or
// all), painted onto it bottom up: a layer with a mask through it (its
// pixels of mask 0 are the layer's), that mask ANDed into the lowest's when
// it has one; a layer without a mask over it whole.
TLayerShot Composed(const TDesignShot& before, int first, bool all) {
    TLayerShot merged = before.layers[std::size_t(first)];
    std::vector<std::uint32_t>& pixels = merged.image.pixels.Edit();
    std::vector<std::uint32_t>* mask = merged.mask ? &merged.mask->pixels.Edit() : nullptr;
    for (std::size_t i = std::size_t(first) + 1; i < before.layers.size(); ++i) {
        const TLayerShot& upper = before.layers[i];
        if (!all && !upper.visible) continue;
        const TPlane* through = upper.mask ? &*upper.mask : nullptr;
        for (std::size_t p = 0; p < pixels.size() && p < upper.image.pixels.size(); ++p) {
            const std::uint32_t empty = through && p < through->pixels.size() ? through->pixels[p] : 0;
            if (mask && through && p < mask->size()) (*mask)[p] &= empty;
            if (empty == 0) pixels[p] = upper.image.pixels[p];
        }
    }
    return merged;
}

} // namespace

bool LayerListCommand(const TGesture& g) {
    return g.kind == TGestureKind::Layer &&
           (IsWord(g, "rename") || IsWord(g, "delete") || IsWord(g, "merge") || IsWord(g, "flatten"));
}

TDesignShot LayersAfterCommand(const TDesignShot& before, const TGesture& g) {
    TDesignShot want = before;
    const int current = before.currentLayer, count = int(before.layers.size());
    if (current < 0 || current >= count) return want;
    if (IsWord(g, "rename")) {
        want.layers[std::size_t(current)].name = g.value;
    } else if (IsWord(g, "delete")) {
        // The background is never deleted; the layer below becomes the one drawn on.
        if (current == 0 || count < 2) return want;
        want.layers.erase(want.layers.begin() + current);
        want.currentLayer = current > 1 ? current - 1 : 0;
        // A design of one layer shows it.
        if (want.layers.size() == 1) want.layers.front().visible = true;
    } else if (IsWord(g, "merge") || IsWord(g, "flatten")) {
        // The layers merged go into the lowest (Merge: the visible ones, onto
        // the lowest visible; Flatten: all, onto the background, shown).
        const bool all = IsWord(g, "flatten");
        int first = -1;
        for (int i = 0; i < count && first < 0; ++i)
            if (all || before.layers[std::size_t(i)].visible) first = i;
        if (first < 0) return want;
        TLayerShot merged = Composed(before, first, all);
        merged.visible = true;
        for (int i = count - 1; i > first; --i)
            if (all || before.layers[std::size_t(i)].visible) want.layers.erase(want.layers.begin() + i);
        want.layers[std::size_t(first)] = merged;
        want.currentLayer = first;
    }
    return want;
}

bool TWalker::PerformLayerCommand(TLayerForm& panel, const TGesture& g) {
    if (IsWord(g, "rename")) {
        if (!panel.sbRename->isEnabled()) return false;
        WithModal([&panel] { Click(panel.sbRename); }, [&g](QWidget* dialog) {
            auto* form = qobject_cast<TDialogForm*>(dialog);
            if (!form || !form->EditCopy) return;
            form->EditCopy->setFocus();
            form->EditCopy->selectAll();
            Type(form->EditCopy, g.value);
            KeyTo(dialog, Qt::Key_Return);
        });
        return true;
    }
    QToolButton* button = IsWord(g, "delete") ? panel.sbDelete : IsWord(g, "merge") ? panel.sbMerge : panel.sbFlatten;
    if (!button->isEnabled()) return false;
    // Delete asks first: OK.
    const std::size_t asked = Messages().requests.size();
    Messages().answers.assign(asked, platform::mrNone);
    Messages().answers.push_back(platform::mrOk);
    Click(button);
    Messages().answers.clear();
    return true;
}

QString TWalker::LayerCommandStep(const TGesture& g) {
    const TDesignShot before = shot_;
    const TPositions was = Positions();
    TLayerForm* panel = ShownLayerWindow();
    const bool refused = RepeatViewRefuses(g);
    const std::size_t asked = Messages().requests.size();
    // A disabled window takes no click: the mirror drawing keeps the layers as they are.
    const bool clicked = panel && panel->isEnabled() && PerformLayerCommand(*panel, g);
    const bool performed = clicked && !refused;
    QCoreApplication::processEvents();
    if (!MainImageForm) return QStringLiteral("the design window went away");
    shot_ = TakeShot(*MainImageForm, &shot_);
    const TPositions now = Positions();
    const TDesignShot want = performed ? LayersAfterCommand(before, g) : before;
    if (const QString d = Differences(want, shot_, kEverything); !d.isEmpty())
        return QStringLiteral("the layer window's %1 left the design otherwise than it should:\n%2").arg(ToLine(g), d);
    if (clicked && refused && !SaidSince(Messages(), asked, QStringLiteral("repeat view")))
        return QStringLiteral("the layer window's %1 refused while the repeat view is open, and said nothing of it").arg(ToLine(g));
    if (!performed) return laws_.AfterGesture(before, shot_, was, now, QRegion(), TLatestStep::Nothing);
    if (IsWord(g, "rename")) {
        const std::vector<std::int32_t> numbers = LayerNumbers(before);
        laws_.ChangeUnrecorded([&](TDesignShot& s) {
            if (const int at = HeldPlace(s, numbers, before.currentLayer); at >= 0) s.layers[std::size_t(at)].name = g.value;
        });
        return laws_.AfterGesture(want, shot_, was, now, QRegion(), TLatestStep::Nothing);
    }
    if (IsWord(g, "delete")) {
        // The layer's steps went with it: the histories start again here.
        laws_.BeginAfterDeletion(shot_, now);
        return {};
    }
    return laws_.AfterGesture(before, shot_, was, now, std::nullopt, TLatestStep::Nothing);
}

} // namespace walk
