#pragma once
// Bands of one job run side by side: the calling thread and up to a number
// of helpers, workers of the shared pool (OrderedTasks' workers), take the
// bands one after another until none is left. A band is a piece of work
// that reads shared input and writes only its own output, so nothing is
// locked; each taker has a slot of its own (0 the calling thread, helpers
// 1 on) for the scratch state it keeps from one band to the next. Nothing
// waits on anything but bands already taken, so a pool busy with other work
// only leaves more of the bands to the calling thread.
#include <functional>
#include <memory>

namespace platform {

using TBandStep = std::function<void(int band, int slot)>;

// Helpers a job of `bands` bands can use: none for one band, else as many
// as the pool's workers and the bands allow beside the calling thread.
int BandHelpers(int bands);

// Helpers kept for a series of rounds of bands, so that a round wakes them
// instead of handing the pool new tasks (each start costs far more than a
// wake-up). Start hands a round's bands out and returns at once, so the
// calling thread can do other work meanwhile; Finish takes the bands still
// left on the calling thread and returns when every band of the round has
// ended, rethrowing the first exception a band threw. One round at a time;
// the destructor finishes the round and lets the helpers go. With
// `oneRound`, each helper leaves once it finds no band of the first round
// left (a later round runs on the calling thread alone).
class TBandCrew {
public:
    explicit TBandCrew(int helpers, bool oneRound = false);
    ~TBandCrew();
    TBandCrew(const TBandCrew&) = delete;
    TBandCrew& operator=(const TBandCrew&) = delete;

    int Slots() const { return helpers_ + 1; }
    void Start(int bands, TBandStep step);
    void Finish();

private:
    struct TRound;
    struct TShared;
    int helpers_;
    std::shared_ptr<TShared> shared_;
    std::shared_ptr<TRound> round_;
};

// One round with `helpers` helpers.
void RunBands(int bands, int helpers, TBandStep step);

} // namespace platform
