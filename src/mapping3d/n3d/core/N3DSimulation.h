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
//
// After a committed run the plain images hold what it left; when the next
// run finds the sets as that one read them (order, serials, images stamps,
// densities, exclusions), only the pixels its sets draw again and the rows
// of the picture that changed are composed and committed again.
#include "mapping3d/n3d/core/3CP.h"

#include <QRect>
#include <vector>

class TN3D;
class TProgressSink;

// What the last committed simulation read, kept by the document for the next.
struct TN3DLastRun {
    struct TSetState {
        std::uint64_t serial = 0, imagesStamp = 0;
        std::int32_t density = 0;
        std::uint8_t excluded = 0;
        bool operator==(const TSetState&) const = default;
    };
    static TSetState StateOf(const T3CP& set);
    // Whether the rest holds: from a Commit to the next Prepare.
    bool valid = false;
    // The picture (layer 0) the run merged over.
    TSelvanBitmap picture;
    std::vector<TSetState> sets;
};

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
    // The pixels Run composed again (the whole picture unless the last run's images held the rest).
    const QRect& Composed() const { return composed_; }

private:
    struct TSetRun {
        T3CP* set = nullptr;
        bool fresh = false;     // rendered anew (else its last rendering is merged)
        T3CPScratch* plain = nullptr;
    };
    bool PrepareSets(const T3CP* only);
    TN3D& doc_;
    TSelvanBitmap& display_;  // the document's, kept from one run to the next
    TN3DLastRun& last_;
    std::vector<TSetRun> sets_;
    std::vector<TN3DLastRun::TSetState> read_;  // the sets as Prepare found them
    // The last run's plain images hold all but what this one draws again.
    bool partial_ = false;
    QRect pictureChanged_;  // rows of the picture unlike the last run's (all of it unless partial)
    QRect composed_;
    int total_ = 0;
};
