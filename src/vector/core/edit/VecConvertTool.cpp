// The Convert tool on the selected paths: a press on an anchor makes it a
// corner (both handles onto it); a drag from it pulls out two handles that
// mirror each other through it, and back within 5 pixels makes it a corner
// again; a drag of a chosen handle moves that handle alone.
#include "vector/core/edit/VecPointEdit.h"

#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/objects/VecLayerHost.h"

#include <algorithm>
#include <cmath>

using namespace vecedit;

namespace {

// Both handles of anchor j onto it; a closed path's first anchor has its
// in-handle at the end of the points.
void RetractHandles(TVecData& o, std::size_t j) {
    const std::size_t n3 = o.PathPointsHeld() - 1;
    const tagDPOINT a = o.Points[j];
    if (j == 0) {
        if (o.Closed) o.Points[n3 - 1] = a;
        o.Points[1] = a;
    } else if (j == n3) {
        o.Points[n3 - 1] = a;
    } else {
        o.Points[j - 1] = o.Points[j + 1] = a;
    }
}

// Handles of anchor j pulled towards m, the opposite one its reflection.
void PullHandles(TVecData& o, std::size_t j, const tagDPOINT& m) {
    const std::size_t n3 = o.PathPointsHeld() - 1;
    const tagDPOINT& a = o.Points[j];
    const tagDPOINT mirrored{2 * a.x - m.x, 2 * a.y - m.y};
    if (j == 0) {
        o.Points[1] = m;
        if (o.Closed) o.Points[n3 - 1] = mirrored;
    } else if (j == n3) {
        o.Points[n3 - 1] = mirrored;
    } else {
        o.Points[j + 1] = m;
        o.Points[j - 1] = mirrored;
    }
}

// The anchors a press may convert: a closed path's last point repeats its first.
std::size_t AnchorLimit(const TVecData& o) { return o.PathPointsHeld() - (o.Closed ? 1 : 0); }

TVecRect Outer(const TVecData& o) { return Widened(o.Bounds, o.PenWidth + 5.0); }

} // namespace

void TVecPointEdit::OnMouseConvertDown(std::int32_t&, std::int32_t&, std::int32_t x, std::int32_t y) {
    TNVector* const layer = engine_.CurrentNVector();
    if (!layer) return;
    const TVecViewMapping view = layer->Host().VecView();
    const double tol = 3.0 * view.ZoomOut / std::max(1, view.ZoomIn);
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecDataList& list = layer->ObjectList;
    for (std::int32_t i = 0; i < std::int32_t(list.size()); ++i) {
        if (!IsSelectedIn(list[std::size_t(i)], window)) continue;
        TVecData& o = *list[std::size_t(i)];
        if (!(o.Bounds.left - 1.0 <= x && x <= o.Bounds.right + 1.0 && o.Bounds.top - 1.0 <= y &&
              y <= o.Bounds.bottom + 1.0))
            continue;
        o.Modified = true;
        if (!IsPath(o) || o.PathPointsHeld() < 4) continue;
        for (std::size_t j = 0; j < AnchorLimit(o); j += 3) {
            const tagDPOINT& p = o.Points[j];
            if (std::abs(p.x - x) > tol || std::abs(p.y - y) > tol) continue;
            ClearPointBits(o);
            SetPointBit(o, j, true);
            engine_.UndoSave(vuModify, i, true, 0);
            RetractHandles(o, j);
            o.Bounds = PointBounds(o, o.PathPointsHeld());
            layer->UndoPending = false;
            return;
        }
    }
}

void TVecPointEdit::OnMouseConvert(std::int32_t& lastX, std::int32_t& lastY, std::int32_t x, std::int32_t y) {
    TNVector* const layer = engine_.CurrentNVector();
    lastX = x, lastY = y;
    if (!layer) return;
    const std::int32_t window = engine_.ActiveWindowNumber();
    TVecDataList& list = layer->ObjectList;
    const auto first = std::find_if(list.begin(), list.end(), [&](const auto& o) { return IsSelectedIn(o, window); });
    if (first == list.end() || !IsPath(**first) || (*first)->PathPointsHeld() < 4) return;
    TVecData& o = **first;
    o.Modified = true;
    if (layer->UndoPending) engine_.UndoSave(vuModify, std::int32_t(first - list.begin()), true, 0);
    std::size_t j = 0;
    while (j < AnchorLimit(o) && !PointBit(o, j)) ++j;
    if (j < AnchorLimit(o)) {
        const tagDPOINT m{double(x), double(y)};
        const tagDPOINT& a = o.Points[j];
        if (j % 3 != 0) o.Points[j] = m;
        else if (std::abs(a.x - x) <= 5.0 && std::abs(a.y - y) <= 5.0) RetractHandles(o, j);
        else PullHandles(o, j, m);
    }
    if (o.TextLink) engine_.LayOutTextBox(*o.TextLink);
    TVecRect r = Outer(o);
    o.Bounds = PointBounds(o, o.PathPointsHeld());
    Join(r, Outer(o));
    if (o.IsMotive) r = Inflated(r, Trunc(std::max(o.MotiveWidth, o.MotiveHeight) * 0.5));
    engine_.RepaintRect(r);
    layer->UndoPending = false;
}
