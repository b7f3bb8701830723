// Two walks of no seed, each gesture after a save (when the design changed
// since the last), so that it stands alone between the design saved and
// the saved mark it leaves: a gesture that changes the design without
// marking it breaks the saved mark's law there (walk/WalkSavedMark.cpp).
//  Every kind once: the tool's own (a drag, a click, a double click, a
//  press moved and let go, each action button, each choice of its window
//  and each key), then the program's (a colour, a pen size, a selection,
//  Edit's Copy, Cut and Paste, an Image command over the whole layer, the
//  layer window's every command, Rasterize, Save As; after the end's save
//  and reopen a layer deleted and the canvas enlarged, which let the
//  histories go).
//  On tiles: on the background of a design of three tiles each way, the
//  gestures whose steps span them (the mouse's kinds from one tile to
//  another, the long drag from the first to the last, a click that fills,
//  Edit's Cut of a selection across four tiles, an Image command over the
//  whole layer), so that a step of many tiles is taken back and given
//  again, for every tool on every day.
// Each walk ends as the others do: every step undone and redone, a save and
// a reopen. While a selection stands a save writes that part alone (and
// asks first): the gestures of a tool that starts on one come after no
// save of the whole design, the program's come after Unselect.
#include "walk/WalkRunner.h"

#include "walk/WalkKinds.h"
#include "walk/WalkKindGestures.h"

#include "image/window/MainImageForm.h"

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <vector>

namespace walk {

namespace {

// A gesture of the program's in its line's words ("layer 2 swap 3").
TGesture Line(const QString& line) {
    const std::vector<TGesture> parsed = ParseGestures(line);
    return parsed.empty() ? TGesture() : parsed.front();
}

QString Point(QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }

// A selection between two points of the design, at tenths of its sides.
QString Selection(QSize s, int from, int to) {
    return QStringLiteral("select ") + Point(At(s, from, from)) + QLatin1Char(' ') + Point(At(s, to, to));
}

// The Image menu's command the walk makes over the whole layer: Posterize,
// which changes the pattern's every tile whatever its levels, where the
// program offers it (on full colour), else the first offered.
QString WholeLayerCommand(const QStringList& offered) {
    if (offered.contains(QLatin1String("IEPosterizeItem"))) return QStringLiteral("image IEPosterizeItem ok 1");
    return offered.isEmpty() ? QString() : QStringLiteral("image %1 ok 1").arg(offered.front());
}

// The mouse's kinds, each from one part of the design to another: the drag
// from its first tenth through the middle to its last, taken back and
// given again at once as well as at the end (where a tool's start that is a
// step of its own, the repeat view's, stops the redos).
std::vector<std::vector<TGesture>> MouseKinds(QSize s) {
    return {
        {Mouse(TGestureKind::Drag, {At(s, 1, 1), At(s, 5, 5), At(s, 9, 9)})},
        {Plain(TGestureKind::Undo)},
        {Plain(TGestureKind::Redo)},
        {Mouse(TGestureKind::Click, {At(s, 9, 9)})},
        {Mouse(TGestureKind::DoubleClick, {At(s, 5, 5)})},
        {Mouse(TGestureKind::Press, {At(s, 1, 9)}), Mouse(TGestureKind::Move, {At(s, 5, 5)}),
         Mouse(TGestureKind::Release, {At(s, 9, 1)})},
    };
}

} // namespace

bool TWalker::SavedFirst(const TWalkTool& tool, TWalkResult& r) {
    return !MainImageForm || !MainImageForm->IsModified() || StepKind(tool, r, Plain(TGestureKind::Save));
}

bool TWalker::AfterASave(const TWalkTool& tool, TWalkResult& r, const std::vector<TGesture>& gestures) {
    return SavedFirst(tool, r) && TakeKinds(tool, r, gestures);
}

bool TWalker::LinesAfterASave(const TWalkTool& tool, TWalkResult& r, const QStringList& lines) {
    for (const QString& line : lines)
        if (!line.isEmpty() && (!SavedFirst(tool, r) || !StepKind(tool, r, Line(line)))) return false;
    return true;
}

TWalkResult TWalker::EveryKindAfterASave(const TWalkTool& tool, int depth) {
    TWalkResult r;
    r.failure = OpenDesign(tool, depth, kSmallDesign);
    const QSize s = kSmallDesign;
    if (r.Failed() || !TakeToolUp(tool, r, {At(s, 1, 1), At(s, 9, 9)})) return r;
    for (const std::vector<TGesture>& gestures : MouseKinds(s))
        if (!AfterASave(tool, r, gestures)) return r;
    // A click after each action puts down what it left floating.
    const auto saved = [&] { return SavedFirst(tool, r); };
    if (!PushEachAction(tool, r, saved, {Mouse(TGestureKind::Click, {At(s, 5, 5)})})) return r;
    for (const TGesture& choice : Choices(tool))
        if (!AfterASave(tool, r, {choice})) return r;
    for (const auto& key : KeysAndEnter(tool))
        if (!AfterASave(tool, r, {KeyOf(key)})) return r;
    // The program's, the tool left ended where one ends it: a colour and a
    // pen size chosen, Edit's commands over a selection (the tool's own,
    // when it starts on one), an Image command over the whole layer.
    const bool select = !tool.wantsSelection;
    if (!LinesAfterASave(tool, r, {QStringLiteral("colour 3"), QStringLiteral("pen rzsePenSize 8"),
                                   select ? Selection(s, 1, 9) : QString()}))
        return r;
    if (tool.editMending.isEmpty() &&
        !LinesAfterASave(tool, r, {QStringLiteral("edit copy"), QStringLiteral("edit cut"), QStringLiteral("edit paste"),
                                   QStringLiteral("click ") + Point(At(s, 6, 6))}))
        return r;
    // The selection let go, the tool's own too: while one stands a save
    // writes the selected part alone, and the design stays unsaved.
    if (!LinesAfterASave(tool, r, {QStringLiteral("unselect")}) ||
        !LinesAfterASave(tool, r, {WholeLayerCommand(ImageCommands())}))
        return r;
    // The layer window's: a layer added until three rows stand, two rows
    // exchanged, one hidden and shown, made current, renamed, merged, the
    // layers flattened.
    const bool layers = tool.layersMending.isEmpty();
    if (layers) {
        for (int added = 0; added < 2 && View(tool).layersShown.size() < 3; ++added)
            if (!LinesAfterASave(tool, r, {QStringLiteral("layer new")})) return r;
        if (!LinesAfterASave(tool, r, {QStringLiteral("layer 2 swap 3"), QStringLiteral("layer 2 hidden"),
                                       QStringLiteral("layer 2 shown"), QStringLiteral("layer 2"),
                                       QStringLiteral("layer rename R1"), QStringLiteral("layer merge"),
                                       QStringLiteral("layer flatten")}))
            return r;
    }
    // Rasterize (without anti-aliasing) and Save As into another kind; then
    // the end takes every step back and gives it again, saves and reopens.
    const QString copy = QStringLiteral("saveas ") + SaveAsSuffixes(depth).back();
    if (!LinesAfterASave(tool, r, {QStringLiteral("rasterize ok 2"), copy}) ||
        !TakeKind(tool, r, Plain(TGestureKind::Tool)) || !FinishKinds(tool, r))
        return r;
    // What lets the histories go comes after that: a layer deleted, and
    // the canvas enlarged, its question answered OK.
    if (layers && !LinesAfterASave(tool, r, {QStringLiteral("layer new"), QStringLiteral("layer delete")})) return r;
    const QPoint larger(s.width() + 20, s.height() + 10);
    LinesAfterASave(tool, r, {QStringLiteral("canvas enlarge %1 clear").arg(Point(larger))});
    return r;
}

TWalkResult TWalker::StepsAcrossTiles(const TWalkTool& tool, int depth) {
    TWalkResult r;
    r.failure = OpenDesign(tool, depth, kTiledDesign);
    // The background drawn on, whose pattern covers every tile: what the
    // gestures change there reaches the last tile too. A tool that starts
    // on a selection gets one across the first tiles' corner, not one
    // nearly as large as the design, which each of its gestures would carry.
    if (r.Failed() || (tool.layers > 1 && !StepKind(tool, r, Line(QStringLiteral("layer 1")))) ||
        !TakeToolUp(tool, r, {At(kTiledDesign, 4, 4), At(kTiledDesign, 6, 6)}))
        return r;
    const QSize s = kTiledDesign;
    for (const std::vector<TGesture>& gestures : MouseKinds(s))
        if (!AfterASave(tool, r, gestures)) return r;
    // Edit's Cut over a selection across the last tiles' corner (in place
    // of the tool's own, when it starts on one) with the tool ended, so that
    // it cuts pixels (not the vector tool's objects, nor held back by a tool
    // that holds the menus), and an Image command over the whole layer.
    if (!LinesAfterASave(tool, r, {tool.wantsSelection ? QStringLiteral("unselect") : QString(), Selection(s, 7, 9),
                                   QStringLiteral("end"),
                                   tool.editMending.isEmpty() ? QStringLiteral("edit cut") : QString(),
                                   QStringLiteral("unselect")}) ||
        !LinesAfterASave(tool, r, {WholeLayerCommand(ImageCommands())}) || !TakeKind(tool, r, Plain(TGestureKind::Tool)))
        return r;
    FinishKinds(tool, r);
    return r;
}

} // namespace walk
