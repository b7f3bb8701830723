#pragma once
// The gesture walker: a case of the in-process harness that starts the
// program on one of the walker's designs, starts a tool as a user does and
// performs gestures on the design window, taking a shot of the whole design
// after each and holding the four laws (walk/WalkLaws.h) and the saved mark
// (walk/WalkSavedMark.cpp). A walk that breaks one is shrunk
// (walk/WalkShrink.h) and printed as gesture lines (walk/WalkGesture.h) a
// regression case replays with ExpectLawsHold.
//
// Every walk and every replay starts the program afresh (an empty HOME, so no
// settings a tool wrote before), so the same lines do the same on any run.
#include "Harness.h"
#include "walk/WalkDesigns.h"
#include "walk/WalkGenerate.h"
#include "walk/WalkGesture.h"
#include "walk/WalkLaws.h"
#include "walk/WalkSnapshot.h"
#include "walk/WalkTools.h"

#include <QMargins>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class QWidget;
class TLayerForm;

namespace walk {

// Whether a message the program showed after the first `asked` holds those words.
bool SaidSince(const platform::TRecordingPresenter& said, std::size_t asked, const QString& words);

// Something selected that leaves part of the design out: what a save writes
// alone, asking first (a selection of every pixel is the whole design).
bool SelectsAPart(TMainImageForm& design);

struct TWalkResult {
    std::vector<TGesture> gestures;  // those performed, the failing one last
    QString failure;                 // empty when every law held
    bool Failed() const { return !failure.isEmpty(); }
};

class TWalker : public e2e::TProgramTest {
protected:
    // One walk of `count` gestures from `seed` on a fresh design of `depth`, then its end
    // (every step undone and redone, a save and reopen). The large design
    // (walk/WalkDesigns.h) has an image mask besides.
    TWalkResult Walk(const TWalkTool& tool, int depth, std::uint32_t seed, int count, QSize size = kSmallDesign);
    // A walk that first takes the tool to a state random gestures seldom
    // reach: the lines `deep` (after the tool is taken up), then `count`
    // gestures from `seed` with the layer window's background row made
    // current halfway (the steps then stand on two layers), then its end.
    TWalkResult DeepWalk(const TWalkTool& tool, int depth, const QString& deep, std::uint32_t seed, int count,
                         QSize size = kSmallDesign);
    // A walk of no seed on a fresh design of `depth`: each kind of gesture
    // the tool has twice in a row, then one Ctrl+Z (walk/WalkEveryKindTwice.cpp), then its end.
    TWalkResult EveryKindTwice(const TWalkTool& tool, int depth);
    // Walks of no seed on a fresh design of `depth`, each gesture after a
    // save when the design changed since (walk/WalkEveryKindAfterASave.cpp),
    // then their end: each kind of gesture the tool and the program have,
    // once; and on the design of three tiles each way (kTiledDesign) the
    // gestures whose steps span its tiles.
    TWalkResult EveryKindAfterASave(const TWalkTool& tool, int depth);
    TWalkResult StepsAcrossTiles(const TWalkTool& tool, int depth);
    // The choices the tool's windows offer now, each as the gesture that makes it.
    std::vector<TGesture> Choices(const TWalkTool& tool) const;
    // The pushes of the plain buttons of the tool's windows enabled now, but
    // those `pushed` already; those that end or leave the window last.
    std::vector<TGesture> ActionButtons(const TWalkTool& tool, const QStringList& pushed) const;
    // The gestures on a fresh design, the laws checked after each; stops at the first failure.
    TWalkResult Replay(const TWalkTool& tool, int depth, const std::vector<TGesture>& gestures,
                       QSize size = kSmallDesign);
    // A regression case: the lines replayed on the tool's design of that
    // depth and size; the test fails with the law broken and the lines that broke it.
    void ExpectLawsHold(const QString& toolName, int depth, const QString& lines, QSize size = kSmallDesign);
    // One walk of a table of regression cases: a tool on a design of `depth` bits.
    struct TShrunkWalk {
        const char* tool;
        int depth;
        const char* lines;
    };
    // Each walk of the table, after the same first lines, on a design of that size.
    void ExpectEachHolds(std::initializer_list<TShrunkWalk> walks, const QString& first = QString(),
                         QSize size = kSmallDesign);

    // A failed walk shrunk to its shortest failing prefix: the law broken
    // and the lines of a regression case that replays it.
    QString ShrunkFailure(const TWalkTool& tool, int depth, QSize size, const TWalkResult& failed);

    // A walk begins with the gestures that reach the tool (a selection, the
    // tool's opening lines) and "tool", which takes it up: how many they
    // are (a shrunk walk keeps them).
    static std::size_t OpeningLength(const TWalkTool& tool);

    // The tool's window, null when it has none shown.
    QWidget* ToolWindow(const TWalkTool& tool) const;
    // Whether the gesture, made now, may go on in the tool's run
    // (TWalkTool::runGoesOn, runInItsOwnStep).
    bool RunGoesOn(const TWalkTool& tool, const TGesture& g) const;
    // The tool's window or the side window shown that holds the control
    // `name`; null when none does.
    QWidget* ControlWindow(const TWalkTool& tool, const QString& name) const;

private:
    // The steps of the walks of no seed (walk/WalkEveryKindTwice.cpp): the
    // gesture held to the laws (with TakeKind the tool taken up again after
    // one that ended it); false once `r` failed.
    bool StepKind(const TWalkTool& tool, TWalkResult& r, const TGesture& g);
    bool TakeKind(const TWalkTool& tool, TWalkResult& r, const TGesture& g);
    bool TakeKinds(const TWalkTool& tool, TWalkResult& r, const std::vector<TGesture>& gestures);
    // The tool reached (the selection between those corners, when it
    // starts on one; its opening lines) and taken up on the design open.
    bool TakeToolUp(const TWalkTool& tool, TWalkResult& r, std::vector<QPoint> selection);
    // Each action button of the tool's windows enabled, pushed once between
    // `before` and `after`.
    bool PushEachAction(const TWalkTool& tool, TWalkResult& r, const std::function<bool()>& before,
                        const std::vector<TGesture>& after);
    // The walk's end: every step undone and redone, a save and a reopen.
    bool FinishKinds(const TWalkTool& tool, TWalkResult& r);
    // A save when the design changed since the last, so that it reads as
    // saved; then the gestures (the lines, the tool left ended where one
    // ends it; each after a save).
    bool SavedFirst(const TWalkTool& tool, TWalkResult& r);
    bool AfterASave(const TWalkTool& tool, TWalkResult& r, const std::vector<TGesture>& gestures);
    bool LinesAfterASave(const TWalkTool& tool, TWalkResult& r, const QStringList& lines);
    // A walk's gestures: the tool reached and taken up, `deep`, `count`
    // gestures from `seed` (the background made current after `switchAt`
    // of them, when the design has layers), the end.
    TWalkResult WalkWith(const TWalkTool& tool, int depth, const QString& deep, std::uint32_t seed, int count,
                         int switchAt, QSize size);
    // Opens a fresh design: the failure, empty when it opened as written.
    QString OpenDesign(const TWalkTool& tool, int depth, QSize size);
    QString StartOn(const TWalkTool& tool, int depth, QSize size);
    // The image mask a user paints with the pen manager's mask pen: a block
    // across the tiles' corner, the mask mode on.
    void GiveImageMask();
    bool StartTool(const TWalkTool& tool, const QString& subTool = {});
    // Ends the current tool; a question whether its work may go is answered
    // with its first button (Yes or OK), as a walk goes on past it.
    void EndTool();
    // Performs the gesture; false when it could not be made now (its control
    // gone, its button off), which is no failure.
    bool Perform(const TWalkTool& tool, const TGesture& g);
    // Performs the gesture and checks the laws: the failure, or empty.
    QString Step(const TWalkTool& tool, const TGesture& g);
    QString StepAndCheck(const TWalkTool& tool, const TGesture& g);
    QString SaveStep();
    QString ReopenStep(const TWalkTool& tool);
    // After gesture `g`: the design read as saved while it is not the one
    // last saved (walk/WalkSavedMark.cpp); the failure, else empty.
    QString SavedMarkWrong(const TGesture& g) const;
    TPositions Positions() const;
    TWalkView View(const TWalkTool& tool) const;
    // Where the gesture may change pixels, from the points gathered since the tool's latest step.
    std::optional<QRegion> Reach(const TWalkTool& tool, const TGesture& g, const TDesignShot& before);
    std::optional<QRegion> ToolReach(const TWalkTool& tool, const TDesignShot& before);
    // The points since the tool's latest step grown by its stroke's size.
    QRegion StrokeReach(const TWalkTool& tool) const;
    // Where the motif laid along the path being drawn may reach; none: anywhere.
    std::optional<QRegion> StampReach(const TWalkTool& tool, const TDesignShot& before) const;
    // How far a stroke's pixels may lie from its points, on each side.
    QMargins StrokeMargins(const TWalkTool& tool) const;
    // After a gesture that opened a step: the points that step's shape may still use.
    void KeepStepPoints();
    // A move of the lifted piece by gesture `g` that left a selection of
    // another size than the piece, or elsewhere than where it was placed: the failure, else empty.
    QString MovedPieceSelection(const TGesture& g, const TDesignShot& before, const TPositions& was,
                                const TPositions& now) const;
    // A gesture of the user's that made more than one step of a history: the failure, else empty.
    QString OneActionOneStep(const TWalkTool& tool, const TGesture& g, const TPositions& was,
                             const TPositions& now) const;
    // After a gesture: when the histories moved, the points kept for the next step.
    void AfterStepTaken(const TPositions& was, const TPositions& now);
    // A key made while the button is held took a step: the laws over what the
    // press did until the key, then over the key (which may fold the tool's steps).
    QString CheckKeyWhileHeld(const TWalkTool& tool, const TDesignShot& beforeKey, const TPositions& wasKey,
                              const std::optional<QRegion>& keyReach, TLatestStep latest, bool keyFolds);
    // The tool's gesture from `before` to the design as it stands folds the
    // steps it takes back into one of its own (TWalkTool::folds).
    bool Folds(const TWalkTool& tool, const TDesignShot& before) const;
    // The mouse paints the free pen's strokes now (TWalkTool::penStrokes, penStrokeControls).
    bool PenStrokes(const TWalkTool& tool) const;
    // The gesture presses the tool's commit button (TWalkTool::commitButton), shown and enabled now.
    bool Commits(const TWalkTool& tool, const TGesture& g) const;
    // One of the tool window's buttons of those names is checked.
    bool AnyChecked(const TWalkTool& tool, const QStringList& names) const;
    // One of the tool window's controls of those names is shown.
    bool AnyShown(const TWalkTool& tool, const QStringList& names) const;
    // Ctrl+Z and Ctrl+Y go to the vector tool's own undo of the vector history.
    bool VectorHistory() const;
    // The history Ctrl+Z (Ctrl+Y with `redo`) steps as the walk expects it, from
    // where the histories stand: the vector one when true; unknown when the
    // walk cannot tell (see TLawBook::KeyStepsVector).
    std::optional<bool> KeyStepsVector(bool redo, const TPositions& at) const;
    // Objects float on the current vector layer until a press puts them down.
    bool VectorObjectsFloat() const;
    // Follows the objects floating on the vector layer: where the history
    // stood before they floated, and whether the gesture that gave them up
    // (not a press, which puts them down) took the history back there.
    QString FollowPlacement(const TGesture& g, bool floatedBefore, const TPositions& was, const TPositions& now);
    // What a press that puts the floating objects down may change within
    // the latest step: the objects recorded, while the history stands at the
    // step that floated them. After steps made on them while they floated (a
    // width, a nudge) nothing: the put-down is a step of its own, or its
    // Ctrl+Z would take back the newest change with it.
    TLatestStep PutDownStep(const TPositions& at) const;
    // The walk's tool has the mouse (for a vector sub-tool: it is the one chosen).
    bool OwnToolCurrent(const TWalkTool& tool) const;
    // The palette window's cell of the entry clicked; false when the window shows none.
    bool ChooseColour(int index);
    // The layer window (walk/WalkLayers.cpp): shown from the View menu when
    // it is not; a layer gesture made in it, and held to the laws.
    TLayerForm* ShownLayerWindow();
    bool PerformLayer(const TGesture& g);
    // Rename, Delete, Merge or Flatten of the layer window, held to its laws.
    bool PerformLayerCommand(TLayerForm& panel, const TGesture& g);
    QString LayerCommandStep(const TGesture& g);
    QString LayerStep(const TWalkTool& tool, const TGesture& g);
    // File > Save As into the gesture's kind, held to its laws (walk/WalkSaveAs.cpp);
    // a copy of a kind that holds less opened again: what it lacks of what
    // its kind keeps of `written`, or empty.
    QString SaveAsStep(const TWalkTool& tool, const TGesture& g);
    QString CopyHolds(const QString& suffix, const QString& path, const TDesignShot& written);
    // The program's menu commands and the pen manager's choices (walk/WalkCommands.cpp):
    // the Image menu's items offered now, each with the path of menus to it;
    // whether the command ends the current tool first; where it may change
    // pixels; the command made (false when it is not offered now).
    bool MenuOffered(const QStringList& path) const;
    QList<QStringList> ImageItems() const;
    QStringList ImageCommands() const;
    bool CommandEndsTool(const TGesture& g) const;
    std::optional<QRegion> CommandReach(const TGesture& g, const TDesignShot& before) const;
    bool PerformCommand(const TGesture& g);
    // The canvas's size changed (walk/WalkCanvas.cpp): the command made
    // (false when it is not offered now); the step held to its question's
    // answer; after OK (or no question), the design and history it leaves.
    bool PerformCanvas(const TGesture& g);
    QString CanvasStep(const TGesture& g);
    QString CanvasChanged(const TGesture& g, const TDesignShot& before, const TPositions& now);
    // A pen kind or size chosen in the pen manager, held to its laws: no step, no pixel.
    QString PenStep(const TGesture& g);
    static void ClearClipboard();
    // Whether a history took a step between the two positions.
    static bool StepTaken(const TPositions& was, const TPositions& now);

    TLawBook laws_;
    TDesignShot shot_;
    std::optional<TDesignShot> saved_;  // the design as last saved whole
    QString path_;
    int depth_ = 24;
    QSize size_ = kSmallDesign;
    int walks_ = 0;
    int copies_ = 0;  // the files Save As wrote
    bool held_ = false;
    Qt::MouseButton heldButton_ = Qt::LeftButton;
    QPoint last_;
    // While a button is held the gesture is not over: the laws wait for the
    // release, from the design and histories as they stood at the press.
    std::optional<TDesignShot> pressShot_;
    TPositions pressPositions_;
    std::optional<QRegion> heldReach_;  // where the gestures since the press reach; none: anywhere
    std::optional<bool> pressRunGoesOn_;  // whether the press went on in the tool's run (runGoesOn)
    // The raster step the walked tool's own gesture last took (its record's
    // serial; 0 with none on the design open now): TWalkTool::runInItsOwnStep.
    std::uint64_t toolStep_ = 0;
    std::optional<bool> pressFloats_;  // whether the press put floating vector objects down
    std::optional<TLatestStep> pressPutDown_;  // what putting them down may change within the latest step
    // While vector objects float: the vector history's position below the
    // step that floated them (the one before it, where a move took none).
    std::optional<int> placementBelow_;
    // While they float: the position of the step that floated them (where
    // the history stood when they began to float, if none did).
    std::optional<int> placementStep_;
    std::vector<QPoint> reachPoints_;
    std::vector<QPoint> pressPoints_;  // where buttons went down, the latest few
    std::vector<QPoint> toolPresses_;  // where buttons went down since the tool was taken up
    std::size_t gestureFrom_ = 0;  // where the current gesture's points begin in reachPoints_
    std::vector<QPoint> placePoints_;  // where buttons came up since the latest step
    int floatingSpan_ = 0;
    // The tool's source control (the move function) was checked as the
    // gesture began: a placement clears its source then, even one that ends
    // the tool and leaves no window to ask.
    bool sourceBefore_ = false;
    // Of those, a move of the piece as it was lifted (no control reshaping it checked).
    bool liftedPieceMoves_ = false;
    // The motif a tool cut from the selection as it started; empty: the
    // whole layer, there being no selection.
    QSize motifSize_;
    bool commandCancelled_ = false;  // the latest menu command's dialog or question was rejected
    bool secondClick_ = false;  // the second press of a double click is being made  // the largest side of the selections since the tool started
};

} // namespace walk
