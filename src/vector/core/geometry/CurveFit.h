#pragma once
// Fits a chain of cubic Bezier segments to a run of points: the cursor
// positions of a free-hand stroke, or a contour traced in a raster image.
// Each segment is a least-squares cubic in x and y over a chord-length
// parameter; its end points are fitted like the others, not pinned.
//
// The fitter holds no shared state, so a long fit may run on a worker thread;
// on the window's thread, the pause hook lets the caller process pending
// events (or show progress) now and then during a contour fit.
#include "vector/core/objects/DPoint.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct BezierCurvePoints {
    tagDPOINT P0{0, 0}, P1{0, 0}, P2{0, 0}, P3{0, 0};
    // Measures of a contour fit's run; zero and false from the free-hand fit.
    double StartBend = 0.0;       // bend at the run's second point
    double EndBend = 0.0;         // bend at the run's second-last point
    bool StartStraight = false;   // the run starts nearly straight
    bool EndStraight = false;     // the run ends nearly straight
    double JoinBend = 0.0;        // bend from the run's end into the point after it
};

class BezierCurveApproximator {
public:
    using TPause = std::function<void()>;

    // Appends p unless it equals the last point collected.
    void AddPoint(const tagDPOINT& p);
    void Clear();

    // Fits the points first .. end - 1: a run that does not fit is split in
    // two halves (sharing no point) and each fitted on its own. False when
    // any part had to be split or could not be fitted.
    bool ApproximateRecursive(int first, int end);
    // Fits the points first .. end - 1 as segments sharing their joints: a run
    // that does not fit is cut back by half its length until it does, and
    // the next segment starts at its last point. A point at `end`, when there
    // is one, only measures the last segment's JoinBend.
    void ApproximateContour(int first, int end);

    // Called at the second attempt of a contour fit and every 100 after.
    void SetPause(TPause pause) { pause_ = std::move(pause); }

    const std::vector<tagDPOINT>& Points() const { return points_; }
    const std::vector<BezierCurvePoints>& Curves() const { return curves_; }
    std::int16_t Tolerance() const { return tolerance_; }

private:
    enum class TFitResult { Accepted, Rejected, Singular };
    // The least-squares fit of the points s .. e - 1 (four or more) into
    // `out`, accepted when both errors are below `limit`; a rejected fit
    // leaves `out` as it was.
    TFitResult FitRun(int s, int e, int limit, BezierCurvePoints& out);
    // Runs of two or three points are joined without fitting.
    void JoinShortRun(int s, int e, BezierCurvePoints& out) const;
    // One attempt of the contour fit, with the run's measures.
    bool ApproximateSpan(int s, int e, BezierCurvePoints* out);
    void MeasureContourRun(int s, int e, BezierCurvePoints& out) const;
    // first and end brought inside the points collected.
    std::pair<int, int> ClampRun(int first, int end) const;

    std::vector<tagDPOINT> points_;
    std::vector<BezierCurvePoints> curves_;
    std::int16_t tolerance_ = 1;
    TPause pause_;
    std::vector<double> parameters_;   // scratch of one fit, kept between fits
};

// The 4 x 4 algebra of the fit, exposed for its tests.
using TMatrix4 = double[4][4];
double Determinant4(const TMatrix4& m);
// The inverse by the adjugate; false (and `out` untouched) when the
// determinant is exactly 0.
bool InvertMatrix4(const TMatrix4& m, TMatrix4& out);
// Power-basis coefficients (cubic first, constant last) to Bezier control
// values, in place: afterwards a[3] is the start, a[2] the first control,
// a[1] the second control and a[0] the end.
void PowerToBezier(double a[4]);
