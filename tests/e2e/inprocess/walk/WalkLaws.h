#pragma once
// The four laws the walker holds after every step, over what it saw of the
// design and of the program's two undo histories (the raster one and the
// vector one, each a position in a list of steps):
//  1. undo is exact: Ctrl+Z gives the design as it stood before the step;
//  2. redo is exact: Ctrl+Y gives the design as it stood before the undo;
//  3. save and reopen are exact: the design read back is the one saved;
//  4. nothing outside the gesture's reach changes.
// A change of the design without a step of its history breaks the first law
// at once (no undo could bring it back), unless the tool is still editing its
// latest step (a preview it draws over what that step saved).
#include "walk/WalkSnapshot.h"
#include "walk/WalkTools.h"

#include <QRegion>
#include <array>
#include <cstdint>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace walk {

// Where the program's undo histories stand.
struct TPositions {
    int raster = -1, vector = -1;
    // The raster history's latest step (its record's serial and kind): a
    // gesture that takes its steps back and records another leaves a record
    // the walk did not see at that position, the position as it was or lower.
    // The serial, not the record's address: the new record may take the
    // dropped one's memory.
    std::uint64_t rasterTopSerial = 0;
    int rasterTopKind = -1;
    // The serials of the raster history's records, oldest first: a step past
    // the undo count drops the oldest, and the others stand one place lower.
    std::vector<std::uint64_t> rasterSerials;
    int rasterMaxCount = 0;  // the undo count it is held to
    // Where the newest repeat view's start step stands, -1 with none: its
    // Stop keeps the steps of other layers above it.
    int rasterRepeatStart = -1;
    bool rasterCanUndo = false, rasterCanRedo = false;
    bool vectorCanUndo = false, vectorCanRedo = false;
    // The list positions of the objects the vector history's latest step
    // recorded whole (a copy its undo puts back, or an object it takes out).
    std::vector<int> vectorRecorded;
    // The vector history's steps, oldest first, each named by the program's record.
    std::vector<std::uint64_t> vectorSteps;
};

class TLawBook {
public:
    // A design opened: both histories start from it.
    void Begin(const TDesignShot& start, const TPositions& positions);
    // A layer deleted: its steps went, and the histories start again from
    // the design it left; an action over both histories whose two steps are
    // still there is one action still.
    void BeginAfterDeletion(const TDesignShot& start, const TPositions& positions);

    // After a gesture on the design. `reach`: where it may change pixels
    // (nullopt: anywhere); `editsLatestStep`: what the tool may still
    // change within its latest step. The failure in words, empty when the laws hold.
    // `folds`: steps the gesture takes back are folded (TWalkTool::folds).
    // `ties`: the gesture is one action over both histories (a rasterize:
    // the pixels' step and the objects' removal), which one Ctrl+Z or
    // Ctrl+Y in either takes back or gives again whole.
    // `picksJoin`: the tool's selection made over several presses takes the
    // colours picked on the way into its step (TWalkTool::picksJoinOpenStep).
    QString AfterGesture(const TDesignShot& before, const TDesignShot& after, const TPositions& was,
                         const TPositions& now, const std::optional<QRegion>& reach, TLatestStep editsLatestStep,
                         bool folds = false, bool ties = false, bool picksJoin = false);
    // After Ctrl+Z or Ctrl+Y, which went to the vector history when `vector`.
    QString AfterUndo(const TDesignShot& before, const TDesignShot& after, const TPositions& was,
                      const TPositions& now, bool vector);
    QString AfterRedo(const TDesignShot& before, const TDesignShot& after, const TPositions& was,
                      const TPositions& now, bool vector);
    // After a save and the saved file opened again: the design read back
    // against the one saved. Both histories start again from it.
    QString AfterReopen(const TDesignShot& saved, const TDesignShot& reopened, const TPositions& positions);
    // A change no history records (a layer shown or hidden, the layers
    // reordered): every design the histories hold takes it too, so an undo
    // or redo after it is held to the layers as they now stand.
    // `layerAfter`: where the layer at an index stands after the change (two
    // rows exchanged), so each step still names the layer it was made on.
    void ChangeUnrecorded(const std::function<void(TDesignShot&)>& change,
                          const std::function<int(int)>& layerAfter = {});
    // Whether Ctrl+Z and Ctrl+Y end a run of the tool that left copies of
    // colours in the palette's prepared entries (the colour change's Run):
    // the design they give back counts those copies as used colours.
    void HistoryKeysCommitCopies(bool on) { commitsCopies_ = on; }
    // The colour change's Run committed the copies the palette's prepared
    // entries of `shown` hold: a later gesture that makes them used colours
    // without a step of its own (a change of the page) must give them as
    // that Run left them, whatever was adjusted since.
    void CopiesRun(const TDesignShot& shown) { runCopies_ = shown.prepared; }
    // The number of steps the walk can still undo in the history.
    int Undoable(bool vector) const;
    // Which history Ctrl+Z (with `redo`, Ctrl+Y) in the design window steps,
    // by the order in which the walk saw the steps made, taken back and given
    // again: the one whose step was touched last (true for the vector one).
    // Unknown when the walk saw neither step (both from before its start).
    std::optional<bool> KeyStepsVector(bool redo, const TPositions& at) const;
    // A history the walk follows no longer (a design without one).
    static const char* Name(bool vector) { return vector ? "vector" : "raster"; }

private:
    struct TEntry {
        std::optional<TDesignShot> shot;  // the design after the step; unknown when steps came several at once
        // The selection before and after the step. Steps that came several
        // at once (a press held over a key that placed) show neither the
        // selection between them nor the design: the first undo or redo
        // over such a step tells the walk what it left.
        std::optional<QRegion> selectionBefore, selectionAfter;
        std::size_t objectsBefore = 0;  // objects the design had before the step
        std::size_t listedBefore = 0;   // the list's objects then, those without segments too
        std::uint64_t serial = 0;       // the program's record of the step; 0 when the walk did not see it
        // The other history's position after the step made in the same
        // action, the two one step; -1 when the step is this history's alone.
        int tiedTo = -1;
        std::uint64_t tiedId = 0;  // the program's record of that other step
        // The layer the step was made on (current before and after its
        // gesture), which Ctrl+Z and Ctrl+Y over it make current; unknown
        // for a gesture that changed the current layer, or steps that came
        // several at once.
        std::optional<int> layer = std::nullopt;
    };
    struct THistory {
        unsigned parts = 0;       // the parts of the design it keeps
        int base = -1;            // the program's position when the walk began it
        std::vector<TEntry> done; // done[0]: the start; done[i]: after the step at position base + i
        std::vector<TDesignShot> redo;  // the design before each undo, the latest last
        int position = -1;        // where the program's history stood after the last step
        // By the program's position of a step: when the walk last saw it
        // made, taken back or given again (the walk's count of such moves).
        std::map<int, std::uint64_t> touched;
        bool vector = false;
        unsigned alsoMoves = 0;   // the other history's parts, while a step of both goes back or forth
        int Top(int p) const { return p - base; }
    };
    // The steps between the history's positions `was` and `now` were made or
    // given again (now above), or taken back (below, the lowest last);
    // `replaced`: the step at `now` is another than before.
    void Touch(THistory& h, int was, int now, bool replaced);
    // The selection step open at `now` and the palette steps of the colours
    // picked above it became one step, the program's record `serial` (a
    // pick's): the design is the one below that step but for the picks, and
    // the step now ends where the gesture left the design.
    QString JoinedPicks(THistory& h, const TDesignShot& after, int now, std::uint64_t serial);
    // The step-less change check and the history's bookkeeping for one history.
    // `reach`: where the gesture may change pixels (nullopt: anywhere).
    QString Follow(THistory& h, const TDesignShot& before, const TDesignShot& after, int was, int now,
                   bool replaced, std::uint64_t serial, TLatestStep editsLatestStep, bool folds,
                   const std::vector<int>& recorded, const std::optional<QRegion>& reach, const char* name);
    // Whether the record standing at `position` (its serial) is another than
    // the one the walk saw there: the steps from it up were taken back and
    // a new one recorded in their place.
    static bool ReplacedBelow(const THistory& h, int position, std::uint64_t serial);
    // Whether the walk holds the record `serial`; `layer` then the layer it
    // saw it made on (unknown when the gesture did not keep one layer current).
    static bool LayerOfRecord(const THistory& h, std::uint64_t serial, std::optional<int>& layer);
    // Ctrl+Z or Ctrl+Y: its history moved one step, exactly, and the other stood.
    // The history taken back from `was` to `now` by what the gesture ended
    // (a tool dropping the step it held open): the design must be as it was there.
    // `before`: the design as it stood before the gesture; with `folds` the
    // steps taken back were folded into the one below, which must hold it.
    QString TookBack(THistory& h, const TDesignShot& before, const TDesignShot& after, int was, int now, bool folds,
                     const char* name);
    // The step an undo (from `from`) or redo (to `to`) goes over, when it is
    // tied to a step of the other history; else null.
    TEntry* TiedStep(THistory& h, const std::vector<std::uint64_t>& otherSteps, bool redo, int from, int to);
    // The step at `now` (the program's record `id`), when it is one of an
    // action over both histories whose other step the walk holds: the two
    // tied (again, after a tool's own Redo button made it once more).
    void Retie(THistory& h, THistory& other, int now, std::uint64_t id);
    // Whether both histories moved one step the same way, over the two records of one action.
    bool MovedAsOneAction(const TPositions& was, const TPositions& now) const;
    // The other record of the action over both histories `id` is one of; 0 for none.
    std::uint64_t PartnerOf(bool vector, std::uint64_t id) const;
    // Ctrl+Z or Ctrl+Y over a step tied across both histories: each moved
    // one step, and the design is as each history stood there.
    QString AcrossBoth(bool redo, THistory& h, THistory& other, const TDesignShot& before, const TDesignShot& after,
                       int from, int to, int otherFrom, int otherTo);
    QString AfterHistoryKey(bool redo, const TDesignShot& before, const TDesignShot& after, const TPositions& was,
                            const TPositions& now, bool vector);
    QString Undone(THistory& h, const TDesignShot& before, const TDesignShot& after, int was, int now,
                   bool couldUndo);
    QString Redone(THistory& h, const TDesignShot& before, const TDesignShot& after, int was, int now,
                   bool couldRedo);
    // What the step taken back or forth left wrong, the other history's parts
    // included; the selection only where the walk knows it.
    // `layer`: the layer the step was made on, which must now be current.
    QString Compare(const THistory& h, const TDesignShot& want, const TDesignShot& before, const TDesignShot& after,
                    const std::optional<QRegion>& selection, const std::optional<int>& layer, const char* what) const;
    // The layer a step made from `before` to `after` was made on, when the gesture kept it current.
    static std::optional<int> StepLayer(const TDesignShot& before, const TDesignShot& after);
    // The selection a step taken back or forth leaves: its own when it changed
    // it, else the one before; unknown when the walk never saw it.
    static std::optional<QRegion> SelectionOfStep(const TEntry& step, bool undo, const TDesignShot& before);
    // What an undo or redo over the step showed of the selections the walk did not see.
    static void LearnSelections(TEntry& step, bool undo, const TDesignShot& before, const TDesignShot& after);

    // A change of the palette a tool made within its latest step: only the
    // copies Run committed (or, before any Run, the prepared entries shown)
    // may become used colours so; the failure, else empty.
    QString PaletteWithinStep(const TDesignShot& before, const TDesignShot& after);

    THistory raster_, vector_;
    std::uint64_t moves_ = 0;  // the steps made, taken back and given again so far
    // The actions over both histories: the raster record and the vector step of each.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> actions_;
    bool commitsCopies_ = false;
    std::optional<std::array<std::uint32_t, 256>> runCopies_;
};

} // namespace walk
