#pragma once
// The undo step a tool holds open over several gestures (a chain of
// segments, a continuous stroke, the styles put down until Fix, a preview
// drawn again): remembered by its record, the tool goes on in it only while
// it is still the history's latest step. After another step came between (a
// colour picked past the used ones, a command, the selection dropped, an
// undo) the tool's open step is over: its next change takes a step of its
// own, so Ctrl+Z never takes back the other step and leaves the tool's
// pixels behind, nor a tool's revert take back the other step's change.
#include "image/UndoHistory.h"

#include <cstdint>
#include <memory>

class TRunStep {
public:
    // The step just recorded in `history` is the run's.
    void Took(const std::unique_ptr<TUndo>& history) { serial_ = history ? history->LatestSerial() : 0; }
    void Forget() { serial_ = 0; }
    // The run's step is the history's latest.
    bool Open(const std::unique_ptr<TUndo>& history) const {
        return serial_ != 0 && history && history->LatestSerial() == serial_;
    }
    // The run took a step and another came between since (or it was taken
    // back): what the run drew lies in a step it can no longer go on in.
    bool Overtaken(const std::unique_ptr<TUndo>& history) const { return serial_ != 0 && !Open(history); }

private:
    std::uint64_t serial_ = 0;
};
