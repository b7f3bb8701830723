/*
 * Turns stored object points into sink commands and gathers sink commands back into point lists.
 * JoinFigures packs several figures into one list with crossed-handle jumps, and EmitObjectOutline
 * takes those jumps apart again through IsFigureBreak, so the two must agree on the jump's layout.
 * TSubpathCollector keeps one open subpath and files it on a move, a close or Take, while
 * TPainterPathSink passes each command straight to Qt.
 */
#include "vector/core/geometry/PathSink.h"

#include "vector/core/objects/VecData.h"

void EmitObjectOutline(const TVecData& o, TPathSink& sink, bool close) {
    const std::size_t held = o.PathPointsHeld();
    if (held == 0 || (o.Kind != 0 && o.Kind != 1)) return;
    const auto& pt = o.Points;
    sink.MoveTo(pt[0]);
    if (o.Kind == 0) {
        for (std::size_t i = 1; i < held; ++i) sink.LineTo(pt[i]);
        sink.ClosePath();
        return;
    }
    tagDPOINT start = pt[0];
    for (std::size_t i = 1; i + 2 < held; i += 3) {
        if (!IsFigureBreak(&pt[i - 1])) {
            sink.CurveTo(pt[i], pt[i + 1], pt[i + 2]);
            continue;
        }
        // The point before the break is where the figure ended; only a figure that came back to
        // its start is closed.
        if (pt[i - 1] == start) sink.ClosePath();
        start = pt[i + 2];
        sink.MoveTo(start);
    }
    if (close) sink.ClosePath();
}

// The last test keeps a segment whose four points coincide from counting as a jump.
bool IsFigureBreak(const tagDPOINT* s) { return s[1] == s[3] && s[2] == s[0] && !(s[0] == s[3]); }

TSinkSubpath JoinFigures(const std::vector<TSinkSubpath>& figures) {
    TSinkSubpath joined;
    const auto jump = [&](const tagDPOINT& to) {
        const tagDPOINT from = joined.Points.back();
        // Three points a jump keep the list at 3n + 1. `to` may refer to the list's own first
        // point; the braces copy it before the insertion can move the block.
        if (!(from == to)) joined.Points.insert(joined.Points.end(), {to, from, to});
    };
    bool allClosed = true;
    for (const TSinkSubpath& f : figures) {
        if (f.Points.size() < 4) continue;
        const bool first = joined.Points.empty();
        if (!first) jump(f.Points.front());
        // A later figure's first point is skipped because the list already ends on it, by the jump
        // or because the two points were equal.
        joined.Points.insert(joined.Points.end(), f.Points.begin() + (first ? 0 : 1), f.Points.end());
        jump(f.Points.front());
        if (!first) jump(joined.Points.front());
        allClosed = allClosed && f.Closed;
    }
    joined.Closed = allClosed && !joined.Points.empty();
    return joined;
}

void TSubpathCollector::Finish() {
    // Four points make one segment. A shorter subpath is dropped and its points taken off the
    // count, so PointCount reports only what is held.
    if (hasOpen_ && open_.Points.size() >= 4) done_.push_back(std::move(open_));
    else if (hasOpen_) points_ -= open_.Points.size();
    open_ = TSinkSubpath{};
    hasOpen_ = false;
}

void TSubpathCollector::EnsureOpen() {
    if (hasOpen_) return;
    // Drawing without a MoveTo starts at the current point, which after ClosePath is the closed
    // subpath's start.
    open_.Points.push_back(current_);
    ++points_;
    start_ = current_;
    hasOpen_ = true;
}

void TSubpathCollector::MoveTo(tagDPOINT p) {
    Finish();
    current_ = p;
    EnsureOpen();
}

void TSubpathCollector::LineTo(tagDPOINT p) {
    CurveTo(current_, p, p);
}

void TSubpathCollector::CurveTo(tagDPOINT c1, tagDPOINT c2, tagDPOINT end) {
    EnsureOpen();
    open_.Points.insert(open_.Points.end(), {c1, c2, end});
    points_ += 3;
    current_ = end;
}

void TSubpathCollector::ClosePath() {
    if (!hasOpen_) return;
    if (!(current_ == start_)) LineTo(start_);
    open_.Closed = true;
    const tagDPOINT start = start_;
    Finish();
    current_ = start;
}

std::vector<TSinkSubpath> TSubpathCollector::Take() {
    Finish();
    points_ = 0;
    std::vector<TSinkSubpath> taken = std::move(done_);
    done_.clear();
    return taken;
}

void TPainterPathSink::MoveTo(tagDPOINT p) { path_.moveTo(p.ToPointF()); }
void TPainterPathSink::LineTo(tagDPOINT p) { path_.lineTo(p.ToPointF()); }
void TPainterPathSink::CurveTo(tagDPOINT c1, tagDPOINT c2, tagDPOINT end) {
    path_.cubicTo(c1.ToPointF(), c2.ToPointF(), end.ToPointF());
}
void TPainterPathSink::ClosePath() { path_.closeSubpath(); }
