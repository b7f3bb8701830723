#pragma once
// The one path sink between geometry and the formats: readers (SVG, DXF),
// the tracer and the free-hand fitter emit outlines into a TPathSink; the SVG
// writer and the renderer consume the outlines of objects through it. All
// coordinates are document units (image pixels); a reader settles its units
// before it emits.
#include "vector/core/objects/DPoint.h"

#include <QPainterPath>

#include <vector>

class TVecData;

class TPathSink {
public:
    virtual ~TPathSink() = default;
    virtual void MoveTo(tagDPOINT p) = 0;
    virtual void LineTo(tagDPOINT p) = 0;
    virtual void CurveTo(tagDPOINT c1, tagDPOINT c2, tagDPOINT end) = 0;
    // Back to the start of the current subpath; the next command starts a new
    // subpath there unless it is a MoveTo.
    virtual void ClosePath() = 0;
};

// The outline of a polygon (kind 0) or path (kind 1) emitted into `sink`;
// `close` ends a path with ClosePath (a polygon always closes). A figure
// break of a path is a move, a figure that ends on its start before one is
// closed. Other kinds emit nothing.
void EmitObjectOutline(const TVecData& object, TPathSink& sink, bool close);

// One subpath in the point layout of path objects: 3n + 1 points, a line as
// the control points S, S, E, E (start, start, end, end).
struct TSinkSubpath {
    std::vector<tagDPOINT> Points;
    bool Closed = false;
    int SegmentCount() const { return int((Points.size() - 1) / 3); }
};

// A path object may hold several figures (a shape with holes): the jumps
// between them are straight segments whose handles lie crossed on their far
// ends (start, end, start, end). The outline sink takes each as a move, so
// it is neither filled along nor stroked; every other reader of the points
// sees a line out and back along the same way, which adds no area.
bool IsFigureBreak(const tagDPOINT* segment);
// The figures as one point list: an open figure goes back to its start by
// a break, and every figure after the first is reached from the first one's
// start and left for it again by breaks, so the list ends where it began.
TSinkSubpath JoinFigures(const std::vector<TSinkSubpath>& figures);

// Gathers what is emitted as subpaths. A subpath without a segment (a lone
// MoveTo) is dropped; ClosePath adds the straight segment back to the start
// when the last point is elsewhere.
class TSubpathCollector : public TPathSink {
public:
    void MoveTo(tagDPOINT p) override;
    void LineTo(tagDPOINT p) override;
    void CurveTo(tagDPOINT c1, tagDPOINT c2, tagDPOINT end) override;
    void ClosePath() override;

    // The subpaths gathered so far, the open one included; the collector is empty afterwards.
    std::vector<TSinkSubpath> Take();
    // The number of points held, to let a reader bound its input.
    std::size_t PointCount() const { return points_; }
    // The current point (the start after a ClosePath); (0, 0) before the first MoveTo.
    tagDPOINT Current() const { return current_; }

private:
    void Finish();
    void EnsureOpen();

    std::vector<TSinkSubpath> done_;
    TSinkSubpath open_;
    bool hasOpen_ = false;
    tagDPOINT start_{0, 0}, current_{0, 0};
    std::size_t points_ = 0;
};

// Builds a QPainterPath (the renderer's outlines).
class TPainterPathSink : public TPathSink {
public:
    explicit TPainterPathSink(QPainterPath& path) : path_(path) {}
    void MoveTo(tagDPOINT p) override;
    void LineTo(tagDPOINT p) override;
    void CurveTo(tagDPOINT c1, tagDPOINT c2, tagDPOINT end) override;
    void ClosePath() override;

private:
    QPainterPath& path_;
};
