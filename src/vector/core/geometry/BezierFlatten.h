#pragma once
// The Bezier path of one object sampled into a polyline, measured along it,
// and points placed along the curve (at given spacings or in equal steps),
// each with its segment, parameter, position, unit tangent and unit normal.
//
// A path of n cubic segments has 3n + 1 control points; segment i runs from
// point 3i through 3i + 1 and 3i + 2 to 3i + 3. A list is made for one job:
// the control points are borrowed and must stay unchanged until the last
// calculation on them has returned, since placing a point evaluates them again.
#include "vector/core/geometry/SegmentSampling.h"
#include "vector/core/objects/DPoint.h"
#include "vector/core/objects/PointList.h"

#include <span>
#include <vector>

class TVecData;

class TBezierPointList {
public:
    using TSegmentLists = std::vector<TPointList>;

    // Samples `segments` cubics of `points` (121 samples each, the three legs
    // of the control polygon taking 40 steps each in proportion to their
    // lengths); fewer when `points` holds fewer. Replaces every earlier result.
    void CalculateCurvePoints(std::span<const tagDPOINT> points, int segments);
    // Length of the sampled polyline; 0.0 without samples.
    double GetCurveLength();
    // Places one point per spacing: entry k lies spacings[k] along the curve
    // from the point of entry k - 1 (from the start for entry 0). Points
    // beyond the end are missing. Entry i of the result holds the points of
    // segment i; the result stays valid until the next sampling or Clear.
    TSegmentLists& Calculate(std::span<const tagDPOINT> points, int segments,
                             std::span<const double> spacings);
    // Places `count` points at L/count, 2L/count ... L; null when the curve
    // has no length or count is below 1.
    TSegmentLists* Calculate(std::span<const tagDPOINT> points, int segments, int count);
    // The same on the path of an object (its Count and Points).
    void CalculateCurvePoints(const TVecData* source);
    TSegmentLists& Calculate(const TVecData* source, std::span<const double> spacings);
    TSegmentLists* Calculate(const TVecData* source, int count);
    // Appends the point of `segment` at `t`; a segment the path lacks is ignored.
    void ResultAdd(int segment, double t);
    void Clear();

    // Walks over all sampled points, segment after segment.
    void InFirst();
    void InNext();
    bool InIsDone() const;
    double InCurrentItem() const;
    const TCurvePoint* InCurrentPt() const;
    // The same over the placed points.
    void ReFirst();
    void ReNext();
    bool ReIsDone() const;
    double ReCurrentItem() const;
    const TCurvePoint* ReCurrentPt() const;

    const TSegmentLists& Samples() const { return input_; }
    const TSegmentLists& Results() const { return result_; }

private:
    template <typename Step>
    void WalkSamples(Step&& step);
    void PlaceInStep(const TCurvePoint& previous, const TCurvePoint& current, double step,
                     double overshoot);
    TPointList TakeSpareList();


    TSegmentLists input_;
    TSegmentLists result_;
    // Emptied lists kept with their storage: a list that flattens one path
    // after another reuses its memory instead of faulting in fresh pages.
    TSegmentLists spare_;
    int inCursor_ = 0;
    int reCursor_ = 0;
    std::span<const tagDPOINT> points_;
    int segments_ = 0;
};

// The derivative of the cubic p[0..3] at t (its point: BezierPoint).
tagDPOINT BezierDerivative(const tagDPOINT* p, double t);
// Unit tangent at t. Where the derivative vanishes, a nearby parameter's
// tangent serves; a cubic without any direction gets (1, 0).
tagDPOINT BezierUnitTangent(const tagDPOINT* p, double t);
// Angle of the tangent at t (clamped into 0.001 .. 0.999), in radians.
double GetBezierAngle(const tagDPOINT* p, double t);
// The point at t (clamped as above) moved `distance` along the normal, to
// one side or the other. Where the derivative vanishes, the unit tangent's
// fallback gives the direction.
tagDPOINT GetBezierOffsetPoint(const tagDPOINT* p, bool side, double t, double distance);
