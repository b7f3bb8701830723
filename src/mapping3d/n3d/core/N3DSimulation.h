#pragma once
// The simulation of an N3D document in three steps, so that the rendering
// runs off the interface thread and a run stopped part-way leaves the
// document as it was: Prepare reads the picture and the sets' masks (and the
// last renderings of the sets not rendered anew) into plain images, on the
// interface thread that owns the layers; Run renders and merges into those
// plain images, on any thread, reading the sets' grids, pattern groups and
// colour maps but writing nothing of the document; Commit, on the interface
// thread again, gives the sets their renderings and the display layer the
// result, and selects the display.
#include "mapping3d/n3d/core/3CP.h"

#include <vector>

class TN3D;
class TProgressSink;

class TN3DSimulation {
public:
    explicit TN3DSimulation(TN3D& doc);
    TN3DSimulation(const TN3DSimulation&) = delete;
    TN3DSimulation& operator=(const TN3DSimulation&) = delete;

    // False when memory ran out (nothing is changed then).
    bool Prepare();
    // The progress units Run reports to its sink.
    int Total() const { return total_; }
    // False when the sink asked to cancel (asked on the running thread).
    bool Run(TProgressSink* sink);
    void Commit();

private:
    struct TSetRun {
        T3CP* set = nullptr;
        bool fresh = false;     // rendered anew (else its last rendering is merged)
        T3CPScratch* plain = nullptr;
    };
    TN3D& doc_;
    TSelvanBitmap& display_;  // the document's, kept from one run to the next
    std::vector<TSetRun> sets_;
    int total_ = 0;
};
