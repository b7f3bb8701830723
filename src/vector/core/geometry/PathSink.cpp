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
    for (std::size_t i = 1; i + 2 < held; i += 3) sink.CurveTo(pt[i], pt[i + 1], pt[i + 2]);
    if (close) sink.ClosePath();
}

void TSubpathCollector::Finish() {
    if (hasOpen_ && open_.Points.size() >= 4) done_.push_back(std::move(open_));
    else if (hasOpen_) points_ -= open_.Points.size();
    open_ = TSinkSubpath{};
    hasOpen_ = false;
}

void TSubpathCollector::EnsureOpen() {
    if (hasOpen_) return;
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
