#include "walk/WalkLaws.h"

#include "image/UndoHistory.h"

#include <QStringList>

#include <algorithm>

namespace walk {

namespace {

QString Indent(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\n'), QStringLiteral("\n  "));
    return QStringLiteral("  ") + out;
}

QString RegionWords(const QRegion& r) {
    if (r.isEmpty()) return QStringLiteral("none");
    const QRect b = r.boundingRect();
    return QStringLiteral("(%1,%2)-(%3,%4)").arg(b.left()).arg(b.top()).arg(b.right()).arg(b.bottom());
}

// Whether the change is one the tool may make within its latest step: on
// the raster side its pixels; on the vector side only the objects that step
// added (the path being drawn grows or shrinks away, the copies placed move
// on), the objects from before it as they were. An object the step added
// may have no segment yet (a text on a path before its first letter, a line
// whose only segment went back), so the step is known to have added one by
// the list's own count.
bool MayEditLatest(TLatestStep what, bool vector, std::size_t objectsBefore, std::size_t listedBefore,
                   const TDesignShot& before, const TDesignShot& after) {
    if (what == TLatestStep::Pixels) return !vector;
    if (what != TLatestStep::LastObject || !vector) return false;
    if (before.listed <= listedBefore || after.objects.size() < objectsBefore) return false;
    for (std::size_t i = 0; i < objectsBefore; ++i)
        if (!(before.objects[i] == after.objects[i])) return false;
    return true;
}

// Whether only objects the latest step recorded changed (by their places in
// the list), the list as long as it was. A recorded object may also come
// into the shot or leave it, as it gains its first segment or loses its last
// (a text on a path emptied by Backspace and typed into again): the step
// holds it whole either way.
bool OnlyRecordedChanged(const std::vector<int>& recorded, const TDesignShot& before, const TDesignShot& after) {
    if (before.listed != after.listed) return false;
    const auto others = [&](const TDesignShot& shot) {
        std::vector<const TObjectShot*> kept;
        for (const TObjectShot& o : shot.objects)
            if (std::find(recorded.begin(), recorded.end(), o.place) == recorded.end()) kept.push_back(&o);
        return kept;
    };
    const std::vector<const TObjectShot*> was = others(before), now = others(after);
    return std::equal(was.begin(), was.end(), now.begin(), now.end(),
                      [](const TObjectShot* a, const TObjectShot* b) { return a->place == b->place && *a == *b; });
}

// How many records the history dropped from below between two looks: the
// places the oldest record still held moved down by. A full history that
// holds only records newer than all it held before dropped them all (an undo
// count of 1); otherwise records all gone were taken back, not dropped.
int CutFromBelow(const std::vector<std::uint64_t>& was, const std::vector<std::uint64_t>& now, int maxCount) {
    for (std::size_t i = 0; i < was.size(); ++i) {
        const auto at = std::find(now.begin(), now.end(), was[i]);
        if (at != now.end()) return int(i) - int(at - now.begin());
    }
    const bool allNewer = !was.empty() && !now.empty() && now.front() > was.back();
    return allNewer && int(now.size()) == maxCount ? int(was.size()) : 0;
}

// What a fold must leave: the design as it stood before the gesture (the
// repeat view's shot already holds the unit as painted in the view back in
// its home); the palette's prepared entries the design now uses (the copies
// the colour change's Run made) as they were prepared, or as `copies` holds them.
TDesignShot FoldLeaves(const TDesignShot& shown, const TDesignShot& after,
                       const std::optional<std::array<std::uint32_t, 256>>& copies = std::nullopt) {
    TDesignShot model = shown;
    if (after.usedColours > shown.usedColours) {
        for (int i = shown.usedColours + 1; i <= std::min(after.usedColours, 255); ++i)
            model.palette[std::size_t(i)] = (copies ? *copies : shown.prepared)[std::size_t(i)];
        model.usedColours = after.usedColours;
    }
    return model;
}

// Ctrl+Z or Ctrl+Y over a raster step makes the layer it was made on current:
// what is wrong, else empty.
QString LayerLeft(bool vector, const std::optional<int>& layer, const TDesignShot& after, const char* what) {
    if (vector || !layer || *layer == after.currentLayer) return {};
    return QStringLiteral("%1 left layer %2 current, not layer %3, the one its step was made on")
        .arg(what)
        .arg(after.currentLayer)
        .arg(*layer);
}

} // namespace

void TLawBook::Begin(const TDesignShot& start, const TPositions& positions) {
    actions_.clear();
    runCopies_.reset();
    for (THistory* h : {&raster_, &vector_}) {
        h->vector = h == &vector_;
        h->parts = h->vector ? unsigned(kObjects) : unsigned(kRaster);
        h->base = h->position = h->vector ? positions.vector : positions.raster;
        h->done.assign(1, TEntry{start, start.selection, start.selection, start.objects.size(), start.listed});
        h->redo.clear();
        h->touched.clear();
    }
}

void TLawBook::BeginAfterDeletion(const TDesignShot& start, const TPositions& positions) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> kept;
    const auto holds = [](const std::vector<std::uint64_t>& steps, std::uint64_t id) {
        return std::find(steps.begin(), steps.end(), id) != steps.end();
    };
    for (const auto& action : actions_)
        if (holds(positions.rasterSerials, action.first) && holds(positions.vectorSteps, action.second))
            kept.push_back(action);
    Begin(start, positions);
    actions_ = std::move(kept);
}

void TLawBook::Touch(THistory& h, int was, int now, bool replaced) {
    for (int p = was + 1; p <= now; ++p) h.touched[p] = ++moves_;
    for (int p = was; p > now; --p) h.touched[p] = ++moves_;
    if (replaced) h.touched[now] = ++moves_;
}

std::optional<bool> TLawBook::KeyStepsVector(bool redo, const TPositions& at) const {
    // The step the key would take in the history: 0 for one the walk never saw.
    const auto seen = [redo](const THistory& h, bool can, int position) -> std::optional<std::uint64_t> {
        if (!can) return std::nullopt;
        const auto it = h.touched.find(redo ? position + 1 : position);
        return it == h.touched.end() ? 0 : it->second;
    };
    const std::optional<std::uint64_t> raster = seen(raster_, redo ? at.rasterCanRedo : at.rasterCanUndo, at.raster);
    const std::optional<std::uint64_t> vector = seen(vector_, redo ? at.vectorCanRedo : at.vectorCanUndo, at.vector);
    if (!raster || !vector) return vector.has_value();
    if (*raster == 0 && *vector == 0) return std::nullopt;
    return *vector > *raster;
}

void TLawBook::ChangeUnrecorded(const std::function<void(TDesignShot&)>& change,
                                const std::function<int(int)>& layerAfter) {
    for (THistory* h : {&raster_, &vector_}) {
        for (TEntry& e : h->done) {
            if (e.shot) change(*e.shot);
            if (e.layer && layerAfter) e.layer = layerAfter(*e.layer);
        }
        for (TDesignShot& s : h->redo) change(s);
    }
}

int TLawBook::Undoable(bool vector) const {
    const THistory& h = vector ? vector_ : raster_;
    return h.Top(h.position);
}

std::optional<int> TLawBook::StepLayer(const TDesignShot& before, const TDesignShot& after) {
    if (before.currentLayer != after.currentLayer || after.currentLayer < 0) return std::nullopt;
    return after.currentLayer;
}

bool TLawBook::LayerOfRecord(const THistory& h, std::uint64_t serial, std::optional<int>& layer) {
    if (serial == 0) return false;
    for (const TEntry& e : h.done)
        if (e.serial == serial) {
            layer = e.layer;
            return true;
        }
    return false;
}

bool TLawBook::ReplacedBelow(const THistory& h, int position, std::uint64_t serial) {
    const int at = h.Top(position);
    if (at <= 0 || at >= int(h.done.size())) return false;
    const std::uint64_t seen = h.done[std::size_t(at)].serial;
    return seen != 0 && serial != 0 && seen != serial;
}

QString TLawBook::Follow(THistory& h, const TDesignShot& before, const TDesignShot& after, int was, int now,
                         bool replaced, std::uint64_t serial, TLatestStep editsLatestStep, bool folds,
                         const std::vector<int>& recorded, const std::optional<QRegion>& reach, const char* name) {
    h.position = now;
    const int t = h.Top(was);
    if (t < 0 || t >= int(h.done.size())) {
        // Steps the walk did not see (the history was cut from below): it starts again here.
        h.base = now;
        h.done.assign(1, TEntry{after, after.selection, after.selection, after.objects.size(), after.listed});
        h.redo.clear();
        return {};
    }
    if (now <= was && replaced && h.Top(now) > 0) {
        // The gesture took its latest steps back and recorded another in
        // their place (Cancel of the mirror drawing: its strokes taken back,
        // the source selected in a step of its own).
        h.done.resize(std::size_t(h.Top(now)));
        // A fold that records its result in a step of its own (the repeat
        // view's Stop, a mask made in the view given back whole) must leave
        // the design as the user saw it before the gesture.
        if (folds && !h.vector) {
            if (const QString lost = Differences(FoldLeaves(before, after), after, h.parts); !lost.isEmpty())
                return QStringLiteral("the gesture folded the %1 history's steps into a step of its own, but the design is not "
                                      "as it stood before the gesture:\n%2")
                    .arg(name, Indent(lost));
        }
        // A tool that draws on in its latest step may draw under the new one
        // at once (Delete point draws the figure left again): the undo of the
        // new step is what must give back the design below it.
        const bool drawsOnInNewStep = editsLatestStep == TLatestStep::Pixels && !h.vector;
        // A command that took the tool's open step back first is held to its
        // own change: outside what it changes the design is the one below.
        const bool takenBackFirst = editsLatestStep == TLatestStep::TakenBackFirst && !h.vector;
        if (const std::optional<TDesignShot>& below = h.done.back().shot; below && takenBackFirst && !folds) {
            if (const QString wrong = reach ? ChangedOutside(*below, after, *reach) : QString(); !wrong.isEmpty())
                return QStringLiteral("the command took the %1 history's latest step back, but outside its own change the "
                                      "design is not the one below that step:\n%2")
                    .arg(name, Indent(wrong));
        } else if (below && !drawsOnInNewStep && !folds) {
            if (const QString wrong = Differences(*below, after, h.parts); !wrong.isEmpty())
                return QStringLiteral("the gesture took the %1 history's latest step back, but the design is not as it was before it:\n%2")
                    .arg(name, Indent(wrong));
        }
        // The new step goes on from where the history now stands: the steps
        // taken back took their selections with them.
        const TEntry& stands = h.done.back();
        const std::optional<QRegion> from = stands.shot ? std::optional<QRegion>(stands.shot->selection) : stands.selectionAfter;
        h.done.push_back(TEntry{after, from, after.selection, before.objects.size(), before.listed, serial});
        h.done.back().layer = StepLayer(before, after);
        h.redo.clear();
        return {};
    }
    if (now == was) {
        const QString changed = Differences(before, after, h.parts);
        if (!changed.isEmpty()) {
            const TEntry& latest = h.done[std::size_t(t)];
            // A path being drawn may also be one the step recorded (a path
            // continued from its end grows by the points that follow).
            const bool recordedMay = editsLatestStep == TLatestStep::RecordedObjects || editsLatestStep == TLatestStep::LastObject;
            const bool mayEdit = (recordedMay && h.vector && OnlyRecordedChanged(recorded, before, after)) ||
                                 MayEditLatest(editsLatestStep, h.vector, latest.objectsBefore, latest.listedBefore, before, after);
            if (!(t > 0 && mayEdit))
                return QStringLiteral("the design changed without a step of the %1 undo history (no undo can bring it back):\n%2")
                    .arg(name, Indent(changed));
            if (!h.vector && editsLatestStep == TLatestStep::Pixels)
                if (const QString wrong = PaletteWithinStep(before, after); !wrong.isEmpty()) return wrong;
            h.done[std::size_t(t)].shot = after;
        }
        // A selection made or dropped without a step goes with the step it
        // follows (the work area opens its step at the first press and
        // selects at the last).
        if (!h.vector && before.selection != after.selection) {
            TEntry& latest = h.done[std::size_t(t)];
            if (latest.shot) latest.shot->selection = after.selection;
            if (t > 0) latest.selectionAfter = after.selection;
        }
        return {};
    }
    if (now > was) {
        h.done.resize(std::size_t(t) + 1);
        // Of several steps at once only the first's start and the last's end were seen.
        std::optional<QRegion> from = before.selection;
        for (int k = was + 1; k < now; ++k) {
            h.done.push_back(TEntry{std::nullopt, from, std::nullopt, before.objects.size(), before.listed});
            from.reset();
        }
        h.done.push_back(TEntry{after, from, after.selection, before.objects.size(), before.listed, serial});
        if (now == was + 1) h.done.back().layer = StepLayer(before, after);
        h.redo.clear();
        return {};
    }
    return TookBack(h, before, after, was, now, folds, name);
}

QString TLawBook::JoinedPicks(THistory& h, const TDesignShot& after, int now, std::uint64_t serial) {
    h.position = now;
    const int at = h.Top(now);
    h.done.resize(std::size_t(at) + 1);
    h.redo.clear();
    TEntry& joined = h.done.back();
    joined.serial = serial;
    joined.shot = after;
    joined.selectionAfter = after.selection;
    const std::optional<TDesignShot>& below = h.done[std::size_t(at) - 1].shot;
    if (!below) return {};
    const QString wrong = Differences(*below, after, h.parts & ~unsigned(kPalette));
    if (!wrong.isEmpty())
        return QStringLiteral("the selection's step took the colours picked on the way, but the design changed besides:\n%1")
            .arg(Indent(wrong));
    if (after.usedColours <= below->usedColours)
        return QStringLiteral("the selection's step took a palette step that picked no colour past the used ones:\n%1")
            .arg(Indent(Differences(*below, after, kPalette)));
    return {};
}

QString TLawBook::PaletteWithinStep(const TDesignShot& before, const TDesignShot& after) {
    if (Differences(before, after, kPalette).isEmpty()) return {};
    if (after.usedColours <= before.usedColours)
        return QStringLiteral("the palette changed within the latest step, which draws pixels only (no undo can bring it back):\n%1")
            .arg(Indent(Differences(before, after, kPalette)));
    const QString wrong = Differences(FoldLeaves(before, after, runCopies_), after, kPalette);
    const bool run = runCopies_.has_value();
    runCopies_.reset();
    if (wrong.isEmpty()) return {};
    return QStringLiteral("the palette's prepared entries became used colours otherwise than %1:\n%2")
        .arg(run ? "the last Run left them" : "they were shown", Indent(wrong));
}

QString TLawBook::TookBack(THistory& h, const TDesignShot& before, const TDesignShot& after, int was, int now,
                           bool folds, const char* name) {
    h.position = now;
    const int back = h.Top(now);
    // The designs of the steps taken back, the lowest last: a Ctrl+Y after
    // them (past the undo panel's button) must give each back.
    h.redo.clear();
    for (int k = was; k > now; --k) {
        const int i = h.Top(k);
        if (i < 0 || i >= int(h.done.size()) || !h.done[std::size_t(i)].shot) {
            h.redo.clear();  // one unknown and the walk knows none of them
            break;
        }
        h.redo.push_back(*h.done[std::size_t(i)].shot);
    }
    if (back < 0) {
        h.base = now;
        h.done.assign(1, TEntry{after, after.selection, after.selection, after.objects.size(), after.listed});
        return {};
    }
    h.done.resize(std::size_t(back) + 1);
    const std::optional<TDesignShot>& want = h.done[std::size_t(back)].shot;
    if (!want) {
        // The design now stands where the step left it, its selection too
        // (a fold may have forgotten the shot the step's selection came with).
        h.done[std::size_t(back)].shot = after;
        if (back > 0) h.done[std::size_t(back)].selectionAfter = after.selection;
        return {};
    }
    if (folds && !h.vector) {
        // The step now ends where the fold left the design, its selection
        // too; and that is the design as the user saw it before the fold.
        const QString lost = Differences(FoldLeaves(before, after), after, h.parts);
        h.done[std::size_t(back)].shot = after;
        if (back > 0) h.done[std::size_t(back)].selectionAfter = after.selection;
        if (lost.isEmpty()) return {};
        return QStringLiteral("the gesture folded the %1 history's steps %2 to %3 into step %4, but the design is not "
                              "as it stood before the gesture:\n%5")
            .arg(name)
            .arg(now + 1)
            .arg(was)
            .arg(now)
            .arg(Indent(lost));
    }
    const QString wrong = Differences(*want, after, h.parts);
    h.done[std::size_t(back)].shot = after;
    if (wrong.isEmpty()) return {};
    return QStringLiteral("the gesture took the %1 history back %2 steps, but the design is not as it was before them:\n%3")
        .arg(name)
        .arg(was - now)
        .arg(Indent(wrong));
}

QString TLawBook::AfterGesture(const TDesignShot& before, const TDesignShot& after, const TPositions& was,
                               const TPositions& now, const std::optional<QRegion>& reach, TLatestStep editsLatestStep,
                               bool folds, bool ties, bool picksJoin) {
    QStringList failures;
    // A gesture that undoes or redoes an action over both histories (the
    // vector undo window's buttons over a rasterize) reaches where that action did.
    const auto id = [](const std::vector<std::uint64_t>& steps, int at) {
        return at >= 0 && at < int(steps.size()) ? steps[std::size_t(at)] : std::uint64_t(0);
    };
    if (reach && !MovedAsOneAction(was, now)) {
        const QString outside = ChangedOutside(before, after, *reach);
        if (!outside.isEmpty()) failures << outside;
    }
    // Steps dropped from below leave each step the walk saw one place lower.
    const int cut = CutFromBelow(was.rasterSerials, now.rasterSerials, now.rasterMaxCount);
    raster_.base -= cut;
    if (cut > 0) {
        std::map<int, std::uint64_t> moved;
        for (const auto& [p, when] : raster_.touched)
            if (p - cut >= 0) moved[p - cut] = when;
        raster_.touched = std::move(moved);
    }
    const int wasRaster = was.raster - cut;
    const bool replaced = now.raster == wasRaster
                              ? was.rasterTopSerial != now.rasterTopSerial || was.rasterTopKind != now.rasterTopKind
                              : now.raster < wasRaster && ReplacedBelow(raster_, now.raster, now.rasterTopSerial);
    Touch(raster_, wasRaster, now.raster, replaced);
    // The layer the record now latest was made on, when the walk saw it made
    // before this gesture: a fold that kept it above its start moved it
    // down, not made it anew.
    std::optional<int> topLayer;
    const bool topSeen = LayerOfRecord(raster_, now.rasterTopSerial, topLayer);
    const bool joined = picksJoin && replaced && now.raster <= wasRaster && now.rasterTopKind == UNDO_PALETTE &&
                        raster_.Top(now.raster) > 0 && raster_.Top(now.raster) < int(raster_.done.size());
    const QString r = joined ? JoinedPicks(raster_, after, now.raster, now.rasterTopSerial)
                             : Follow(raster_, before, after, wasRaster, now.raster, replaced, now.rasterTopSerial,
                                      editsLatestStep, folds, {}, reach, "raster");
    if (!r.isEmpty()) failures << r;
    // A fold that kept steps above its start (a stroke on another layer
    // while the repeat view was up): the designs the walk saw after the
    // start did not hold what the fold put into it, nor the selections they
    // stood with (but the one before the start), nor the layers they were
    // made on (the view's own steps went into the start's, the kept ones
    // moved down in their place); the undos learn them. The latest of them
    // stands as the gesture left the design, where the fold's own would
    // stand, and keeps the layer it was made on.
    if (folds && now.rasterRepeatStart >= 0 && now.rasterRepeatStart < now.raster)
        for (int p = now.rasterRepeatStart; p <= now.raster; ++p)
            if (const int i = raster_.Top(p); i > 0 && i < int(raster_.done.size())) {
                TEntry& kept = raster_.done[std::size_t(i)];
                if (p == now.raster) {
                    // A step this gesture made keeps the layer it was made on as Follow found it.
                    if (topSeen) kept.layer = topLayer;
                    continue;
                }
                kept.layer.reset();
                kept.shot.reset();
                kept.selectionAfter.reset();
                // The start's own selection before the view stands as it was.
                if (p > now.rasterRepeatStart) kept.selectionBefore.reset();
            }
    const std::uint64_t vectorTop =
        now.vector >= 0 && now.vector < int(now.vectorSteps.size()) ? now.vectorSteps[std::size_t(now.vector)] : 0;
    const std::uint64_t vectorWasTop =
        was.vector >= 0 && was.vector < int(was.vectorSteps.size()) ? was.vectorSteps[std::size_t(was.vector)] : 0;
    Touch(vector_, was.vector, now.vector, now.vector == was.vector && vectorTop != vectorWasTop);
    const QString v = Follow(vector_, before, after, was.vector, now.vector, false, vectorTop, editsLatestStep, folds,
                             now.vectorRecorded, reach, "vector");
    if (!v.isEmpty()) failures << v;
    // One action over both histories: a step of each, which the walk holds as one.
    if (ties && now.raster == wasRaster + 1 && now.vector == was.vector + 1)
        actions_.emplace_back(id(now.rasterSerials, now.raster), id(now.vectorSteps, now.vector));
    if (now.vector > was.vector) Retie(vector_, raster_, now.vector, id(now.vectorSteps, now.vector));
    if (now.raster > wasRaster) Retie(raster_, vector_, now.raster, id(now.rasterSerials, now.raster));
    return failures.join(QLatin1Char('\n'));
}

std::optional<QRegion> TLawBook::SelectionOfStep(const TEntry& step, bool undo, const TDesignShot& before) {
    const std::optional<QRegion>& leaves = undo ? step.selectionBefore : step.selectionAfter;
    const std::optional<QRegion>& other = undo ? step.selectionAfter : step.selectionBefore;
    if (leaves && other && *leaves == *other) return before.selection;
    return leaves;
}

void TLawBook::LearnSelections(TEntry& step, bool undo, const TDesignShot& before, const TDesignShot& after) {
    const QRegion& below = undo ? after.selection : before.selection;
    const QRegion& above = undo ? before.selection : after.selection;
    if (!step.selectionBefore) step.selectionBefore = below;
    if (!step.selectionAfter) step.selectionAfter = above;
}

QString TLawBook::Compare(const THistory& h, const TDesignShot& want, const TDesignShot& before,
                          const TDesignShot& after, const std::optional<QRegion>& selection,
                          const std::optional<int>& layer, const char* what) const {
    QStringList wrong;
    const TDesignShot model = commitsCopies_ && !h.vector ? FoldLeaves(want, after) : want;
    if (const QString d = Differences(model, after, h.parts); !d.isEmpty())
        wrong << QStringLiteral("%1 did not give back the design:\n%2").arg(what, Indent(d));
    // The vector history keeps no layer: its steps leave the current one as it is.
    const unsigned others = (h.vector ? unsigned(kRaster | kCurrentLayer) : unsigned(kObjects)) & ~h.alsoMoves;
    if (const QString d = Differences(before, after, others); others && !d.isEmpty())
        wrong << QStringLiteral("%1 in the %2 history changed what it does not keep:\n%3").arg(what, Name(h.vector), Indent(d));
    if (!h.vector && selection && *selection != after.selection)
        wrong << QStringLiteral("%1 left the selection %2, not %3").arg(what, RegionWords(after.selection), RegionWords(*selection));
    if (const QString d = LayerLeft(h.vector, layer, after, what); !d.isEmpty()) wrong << d;
    return wrong.join(QLatin1Char('\n'));
}

QString TLawBook::Undone(THistory& h, const TDesignShot& before, const TDesignShot& after, int was, int now,
                         bool couldUndo) {
    h.position = now;
    if (now == was) {
        if (couldUndo) return QStringLiteral("Ctrl+Z took no step back although the %1 history had one").arg(Name(h.vector));
        const QString d = Differences(before, after, kEverything);
        return d.isEmpty() ? QString() : QStringLiteral("Ctrl+Z with nothing to undo changed the design:\n%1").arg(Indent(d));
    }
    if (now != was - 1)
        return QStringLiteral("Ctrl+Z moved the %1 history from step %2 to %3").arg(Name(h.vector)).arg(was).arg(now);
    const int t = h.Top(now);
    h.redo.push_back(before);
    if (t < 0) {
        // Below the walk's start: what it gives back is not known to the walk,
        // but the step taken back went from this selection to the one before the key.
        h.base = now;
        h.done.insert(h.done.begin(), TEntry{after, after.selection, after.selection, after.objects.size(), after.listed});
        h.done[1].selectionBefore = after.selection;
        h.done[1].selectionAfter = before.selection;
        return {};
    }
    if (t + 1 >= int(h.done.size())) return {};
    TEntry& back = h.done[std::size_t(t)];
    TEntry& undone = h.done[std::size_t(t) + 1];
    const std::optional<QRegion> selection = SelectionOfStep(undone, true, before);
    LearnSelections(undone, true, before, after);
    if (!back.shot) {
        back.shot = after;
        return LayerLeft(h.vector, undone.layer, after, "Ctrl+Z");
    }
    const QString wrong = Compare(h, *back.shot, before, after, selection, undone.layer, "Ctrl+Z");
    back.shot->selection = after.selection;
    return wrong;
}

QString TLawBook::Redone(THistory& h, const TDesignShot& before, const TDesignShot& after, int was, int now,
                         bool couldRedo) {
    h.position = now;
    if (now == was) {
        if (couldRedo) return QStringLiteral("Ctrl+Y took no step forward although the %1 history had one").arg(Name(h.vector));
        const QString d = Differences(before, after, kEverything);
        return d.isEmpty() ? QString() : QStringLiteral("Ctrl+Y with nothing to redo changed the design:\n%1").arg(Indent(d));
    }
    // Ctrl+Y ended the tool, and the tool took back the step it held open
    // (a paste given up): nothing is left to redo.
    if (now < was && !couldRedo) return TookBack(h, before, after, was, now, false, Name(h.vector));
    if (now != was + 1)
        return QStringLiteral("Ctrl+Y moved the %1 history from step %2 to %3").arg(Name(h.vector)).arg(was).arg(now);
    const int t = h.Top(now);
    if (t > 0 && t == int(h.done.size())) {
        // A step a gesture took back (the undo panel's button) comes again:
        // the walk goes on from it, as from a step just made, so what is
        // drawn on it next has a step that the walk knows to undo.
        h.done.push_back(TEntry{after, before.selection, after.selection, before.objects.size(), before.listed});
        if (h.redo.empty()) return {};
        const TDesignShot want = h.redo.back();
        h.redo.pop_back();
        return Compare(h, want, before, after, want.selection, std::nullopt, "Ctrl+Y");
    }
    if (t < 0 || t >= int(h.done.size())) {
        h.redo.clear();
        return {};
    }
    TEntry& step = h.done[std::size_t(t)];
    std::optional<TDesignShot> want = step.shot;
    if (!h.redo.empty()) {
        want = h.redo.back();
        h.redo.pop_back();
    }
    const std::optional<QRegion> selection = SelectionOfStep(step, false, before);
    LearnSelections(step, false, before, after);
    if (!want) {
        step.shot = after;
        return LayerLeft(h.vector, step.layer, after, "Ctrl+Y");
    }
    const QString wrong = Compare(h, *want, before, after, selection, step.layer, "Ctrl+Y");
    step.shot = after;
    return wrong;
}

QString TLawBook::AfterUndo(const TDesignShot& before, const TDesignShot& after, const TPositions& was,
                            const TPositions& now, bool vector) {
    return AfterHistoryKey(false, before, after, was, now, vector);
}

QString TLawBook::AfterRedo(const TDesignShot& before, const TDesignShot& after, const TPositions& was,
                            const TPositions& now, bool vector) {
    return AfterHistoryKey(true, before, after, was, now, vector);
}

TLawBook::TEntry* TLawBook::TiedStep(THistory& h, const std::vector<std::uint64_t>& otherSteps, bool redo, int from,
                                     int to) {
    if (to != (redo ? from + 1 : from - 1)) return nullptr;
    const int at = h.Top(redo ? to : from);
    if (at <= 0 || at >= int(h.done.size()) || h.done[std::size_t(at)].tiedTo < 0) return nullptr;
    // The other history still holds its step of the action (not a step made
    // in its place after an undo).
    TEntry& step = h.done[std::size_t(at)];
    if (step.tiedTo >= int(otherSteps.size()) || otherSteps[std::size_t(step.tiedTo)] != step.tiedId) return nullptr;
    return &step;
}

bool TLawBook::MovedAsOneAction(const TPositions& was, const TPositions& now) const {
    const int rasterMoved = now.raster - was.raster, vectorMoved = now.vector - was.vector;
    if ((rasterMoved != 1 && rasterMoved != -1) || vectorMoved != rasterMoved) return false;
    // The records stepped over: those now standing after a redo, those that stood before an undo.
    const TPositions& over = rasterMoved > 0 ? now : was;
    if (over.raster < 0 || over.raster >= int(over.rasterSerials.size()) || over.vector < 0 ||
        over.vector >= int(over.vectorSteps.size()))
        return false;
    const std::uint64_t raster = over.rasterSerials[std::size_t(over.raster)];
    return raster != 0 && PartnerOf(false, raster) == over.vectorSteps[std::size_t(over.vector)];
}

std::uint64_t TLawBook::PartnerOf(bool vector, std::uint64_t id) const {
    for (const auto& [raster, vectorStep] : actions_) {
        if (!vector && raster == id) return vectorStep;
        if (vector && vectorStep == id) return raster;
    }
    return 0;
}

void TLawBook::Retie(THistory& h, THistory& other, int now, std::uint64_t id) {
    const int at = h.Top(now);
    const std::uint64_t partner = id ? PartnerOf(h.vector, id) : 0;
    if (partner == 0 || at <= 0 || at >= int(h.done.size())) return;
    for (std::size_t i = 1; i < other.done.size(); ++i)
        if (other.done[i].serial == partner) {
            h.done[std::size_t(at)].tiedTo = other.base + int(i);
            h.done[std::size_t(at)].tiedId = partner;
            other.done[i].tiedTo = now;
            other.done[i].tiedId = id;
        }
}

QString TLawBook::AcrossBoth(bool redo, THistory& h, THistory& other, const TDesignShot& before,
                             const TDesignShot& after, int from, int to, int otherFrom, int otherTo) {
    // Each history is held to its own parts of the design, the other's
    // moving with it.
    const auto step = [&](THistory& one, const THistory& with, int was, int now) {
        // The raster step makes its layer current as it goes.
        one.alsoMoves = with.parts | (with.vector ? 0u : unsigned(kCurrentLayer));
        const QString d = redo ? Redone(one, before, after, was, now, true) : Undone(one, before, after, was, now, true);
        one.alsoMoves = 0;
        return d;
    };
    QStringList wrong;
    if (const QString d = step(h, other, from, to); !d.isEmpty()) wrong << d;
    if (const QString d = step(other, h, otherFrom, otherTo); !d.isEmpty())
        wrong << QStringLiteral("%1 over a step of both histories, in the %2 history: %3")
                     .arg(redo ? "Ctrl+Y" : "Ctrl+Z", Name(other.vector), d);
    return wrong.join(QLatin1Char('\n'));
}

QString TLawBook::AfterHistoryKey(bool redo, const TDesignShot& before, const TDesignShot& after,
                                  const TPositions& was, const TPositions& now, bool vector) {
    THistory& h = vector ? vector_ : raster_;
    THistory& other = vector ? raster_ : vector_;
    Touch(raster_, was.raster, now.raster, false);
    Touch(vector_, was.vector, now.vector, false);
    const int from = vector ? was.vector : was.raster, to = vector ? now.vector : now.raster;
    const int otherFrom = vector ? was.raster : was.vector, otherTo = vector ? now.raster : now.vector;
    // A step of one action over both histories goes with the other's step
    // while that history stands at it; where the other went on past it (or
    // back below it) each history's step goes alone.
    const TEntry* tied = TiedStep(h, vector ? was.rasterSerials : was.vectorSteps, redo, from, to);
    if ((tied && otherFrom == (redo ? tied->tiedTo - 1 : tied->tiedTo)) || MovedAsOneAction(was, now))
        return AcrossBoth(redo, h, other, before, after, from, to, otherFrom, otherTo);
    QString wrong = redo ? Redone(h, before, after, from, to, vector ? was.vectorCanRedo : was.rasterCanRedo)
                         : Undone(h, before, after, from, to, vector ? was.vectorCanUndo : was.rasterCanUndo);
    const int otherWas = vector ? was.raster : was.vector, otherNow = vector ? now.raster : now.vector;
    if (otherWas != otherNow)
        wrong += QStringLiteral("%1%2 in the %3 history moved the %4 history too")
                     .arg(wrong.isEmpty() ? "" : "\n", redo ? "Ctrl+Y" : "Ctrl+Z", Name(vector), Name(!vector));
    other.position = otherNow;
    return wrong;
}

QString TLawBook::AfterReopen(const TDesignShot& saved, const TDesignShot& reopened, const TPositions& positions) {
    const QString d = Differences(saved, reopened, kPixels | kLayerList | kPalette | kObjects | kCurrentLayer);
    Begin(reopened, positions);
    if (d.isEmpty()) return {};
    return QStringLiteral("the design saved and opened again is not the one saved:\n%1").arg(Indent(d));
}

} // namespace walk
