// The first half of a combine: the crossing points made nodes of working
// copies of both objects, the copies cut into open pieces there, the edges
// both outlines share set apart and every other piece sorted by whether it
// lies inside the other object.
#include "vector/core/edit/VecDraw.h"

#include "foundation/core/CallTrace.h"
#include "platform/Region.h"
#include "vector/core/geometry/PathEdit.h"
#include "vector/core/edit/VecListEdit.h"

#include <cmath>
#include <optional>

namespace {

// The node at a crossing point lies exactly on it; a node whose handles
// coincide (a corner between straight segments) takes them along.
void PinNode(TVecData& copy, std::int32_t k, const tagDPOINT& p) {
    const std::size_t i = std::size_t(3 * k), held = copy.PathPointsHeld();
    if (i >= held) return;
    if (i >= 1 && i + 1 < held && copy.Points[i - 1] == copy.Points[i + 1]) copy.Points[i - 1] = copy.Points[i + 1] = p;
    copy.Points[i] = p;
}


bool EndsMatch(const TVecData& a, const TVecData& b) {
    return (Within1(a.Points[0], b.Points[0]) && Within1(LastPoint(a), LastPoint(b))) ||
           (Within1(a.Points[0], LastPoint(b)) && Within1(LastPoint(a), b.Points[0]));
}

// Two single segments whose control points lie within 2 pixels of each
// other, in the same or the opposite order.
bool SameSingleSegment(const TVecData& a, const TVecData& b) {
    if (a.Count != 1 || b.Count != 1) return false;
    const auto near = [&](bool reversed) {
        for (std::size_t k = 0; k < 4; ++k) {
            const tagDPOINT &p = a.Points[k], &q = b.Points[reversed ? 3 - k : k];
            if (std::abs(std::trunc(p.x - q.x)) > 2 || std::abs(std::trunc(p.y - q.y)) > 2) return false;
        }
        return true;
    };
    return near(false) || near(true);
}

// Cuts the copy at the recorded nodes, highest first so that the lower
// numbers stay valid, into `pieces`.
bool CutAtNodes(std::unique_ptr<TVecData> copy, std::vector<std::int32_t>& nodes, bool closed, TVecDataList& pieces) {
    const std::size_t start = closed ? 1 : 0;
    std::int32_t lastCut = -1;
    for (std::size_t round = start; round < nodes.size(); ++round) {
        std::size_t chosen = nodes.size();
        for (std::size_t i = start; i < nodes.size(); ++i)
            if (nodes[i] >= 0 && (chosen == nodes.size() || nodes[i] > nodes[chosen])) chosen = i;
        if (chosen == nodes.size()) return false;
        const std::int32_t node = nodes[chosen];
        nodes[chosen] = -1;
        // Two crossings on one node: one cut, no piece of no length.
        if (node == lastCut) continue;
        lastCut = node;
        // A cut at an end node would leave a piece of no length.
        if (node < 1 || node >= copy->Count) return false;
        std::unique_ptr<TVecData> tail = TVecPointEdit::KnifeInVecData(*copy, 3 * node);
        if (!tail) return false;
        pieces.push_back(std::move(tail));
    }
    pieces.push_back(std::move(copy));
    return true;
}

void SetApartSharedEdges(TVecDataList& pieces1, TVecDataList& pieces2, const platform::TRegion& overlap,
                         TVecDataList& shared) {
    // Lengths are measured only for pieces whose ends match: the rarer test first.
    const auto length = [](const TVecData& p) { return TVecDraw::ApproxPathLength(p, 5 * p.Count); };
    std::vector<std::optional<double>> lengths2(pieces2.size());
    for (std::size_t i = 0; i < pieces1.size();) {
        const TVecData& p1 = *pieces1[i];
        std::optional<double> l1;
        bool matched = false;
        for (std::size_t j = 0; j < pieces2.size() && !matched; ++j) {
            const TVecData& p2 = *pieces2[j];
            if (!EndsMatch(p1, p2)) continue;
            if (!l1) l1 = length(p1);
            if (!lengths2[j]) lengths2[j] = length(p2);
            if (std::trunc(*l1 - *lengths2[j]) != 0) continue;
            const bool middlesInside =
                TVecDraw::MidpointInRegion(p1, overlap) && TVecDraw::MidpointInRegion(p2, overlap);
            if (!middlesInside && !SameSingleSegment(p1, p2)) continue;
            shared.push_back(TakeAt(pieces2, std::int32_t(j)));
            lengths2.erase(lengths2.begin() + std::ptrdiff_t(j));
            matched = true;
        }
        if (matched)
            TakeAt(pieces1, std::int32_t(i));
        else
            ++i;
    }
}

void SortByArea(TVecDataList& pieces, const platform::TRegion& otherArea, TVecDataList& inner, TVecDataList& outer) {
    for (auto& piece : pieces)
        (TVecDraw::MidpointInRegion(*piece, otherArea) ? inner : outer).push_back(std::move(piece));
    pieces.clear();
}

// Shared edges that meet are chained into one edge.
void ChainSharedEdges(TVecDataList& shared) {
    for (std::size_t i = 0; i < shared.size(); ++i) {
        const tagDPOINT s = shared[i]->Points[0], e = LastPoint(*shared[i]);
        for (std::size_t j = i + 1; j < shared.size();) {
            const TVecData& q = *shared[j];
            const bool atS = TVecDraw::TouchesEnd(s, q), atE = !atS && TVecDraw::TouchesEnd(e, q);
            const tagDPOINT at = atS ? s : e;
            // A refused join keeps the edge.
            if ((atS || atE) && TVecDraw::JoinPieces(*shared[i], q, at.x, at.y))
                TakeAt(shared, std::int32_t(j));
            else
                ++j;
        }
    }
}

} // namespace

bool TVecDraw::AddPointObjects(TVecData& first, TVecData& second, const TPointVector& points,
                               std::vector<std::int32_t>& nodes1, std::vector<std::int32_t>& nodes2) {
    LOG_SCOPE("");
    nodes1.assign(points.size(), -1);
    nodes2.assign(points.size(), -1);
    TVecData* copies[2] = {&first, &second};
    std::vector<std::int32_t>* nodes[2] = {&nodes1, &nodes2};
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (int c = 0; c < 2; ++c) {
            TVecData& copy = *copies[c];
            const std::int32_t before = copy.Count;
            const std::int32_t k = TVecPointEdit::AddPointInVecData(copy, points[i].x, points[i].y);
            if (k < 0) return false;
            (*nodes[c])[i] = k;
            if (i == 0) {
                if (copy.Closed) TVecPointEdit::KnifeInVecData(copy, 3 * k);
                continue;
            }
            PinNode(copy, k, points[i]);
            // Only a node that was inserted moves the ones after it.
            if (copy.Count == before) continue;
            for (std::size_t j = 0; j < i; ++j)
                if ((*nodes[c])[j] >= k) ++(*nodes[c])[j];
        }
    }
    return true;
}

bool TVecDraw::MakeSegments(std::unique_ptr<TVecData> first, std::unique_ptr<TVecData> second, std::int32_t count,
                            std::vector<std::int32_t>& nodes1, std::vector<std::int32_t>& nodes2,
                            const platform::TRegion& area1, const platform::TRegion& area2,
                            const platform::TRegion& overlap, TVecDataList& inner1, TVecDataList& outer1,
                            TVecDataList& inner2, TVecDataList& outer2, TVecDataList& shared, bool closed1,
                            bool closed2) {
    LOG_SCOPE("");
    if (count < 0 || std::size_t(count) > nodes1.size() || std::size_t(count) > nodes2.size()) return false;
    nodes1.resize(std::size_t(count));
    nodes2.resize(std::size_t(count));
    TVecDataList pieces1, pieces2;
    if (!CutAtNodes(std::move(first), nodes1, closed1, pieces1)) return false;
    if (!CutAtNodes(std::move(second), nodes2, closed2, pieces2)) return false;
    if (!overlap.IsEmpty()) SetApartSharedEdges(pieces1, pieces2, overlap, shared);
    SortByArea(pieces1, area2, inner1, outer1);
    SortByArea(pieces2, area1, inner2, outer2);
    ChainSharedEdges(shared);
    return true;
}
