#pragma once
// The undo step a run of gestures draws into (a chain of segments, a
// continuous stroke): the run goes on in it only while it is still the
// history's latest step. After another step came between (the selection
// dropped, an undo) the run's next part takes a step of its own, so Ctrl+Z
// never takes back the other step and leaves the run's pixels behind.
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

private:
    std::uint64_t serial_ = 0;
};
