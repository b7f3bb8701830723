#include "vector/core/render/VecOutlineCache.h"

#include "vector/core/render/ByteDigest.h"

#include <QPainterPathStroker>
#include <QPen>

#include <cmath>

namespace {

// Entries of objects long gone are let go all at once past this many.
constexpr std::size_t kMostEntries = std::size_t(1) << 18;
// Qt draws a pen up to a target pixel wide straight onto the pixels; the
// outline is kept only for pens clearly wider, so a rounding of the scale
// cannot put a pen on the other side of that line.
constexpr double kWideDevicePen = 1.0 + 1e-6;

// A path of the same elements that shares nothing with `kept`: the painter
// keeps what it makes of a path in the path's shared data, which bands drawn
// side by side must not write at once.
QPainterPath OwnCopy(const QPainterPath& kept) {
    QPainterPath copy;
    copy.addPath(kept);
    copy.setFillRule(kept.fillRule());
    return copy;
}

} // namespace

std::uint64_t OutlineDigest(const TVecData& o) {
    TByteDigest d;
    d.Add(o.Kind), d.Add(o.Count), d.Add(o.Closed), d.Add(o.Winding), d.Add(o.Round), d.Add(o.PenWidth);
    d.Add(o.DashStyle), d.Add(o.UserDash), d.Add(o.ArrowType), d.Add(o.Points.size());
    d.Bytes(o.Points.data(), o.Points.size() * sizeof(tagDPOINT));
    return d.Value();
}

bool KeepsStrokeOutline(const QPen& pen, const QTransform& world) {
    return pen.style() == Qt::SolidLine && !pen.isCosmetic() && pen.brush().style() == Qt::SolidPattern &&
           world.type() <= QTransform::TxScale && pen.widthF() * std::sqrt(std::abs(world.determinant())) > kWideDevicePen;
}

TVecOutlineCache::TEntry& TVecOutlineCache::EntryOf(const TVecData& object, std::uint64_t digest) {
    if (entries_.size() >= kMostEntries && !entries_.count(&object)) entries_.clear();
    TEntry& e = entries_[&object];
    if (e.digest != digest || (!e.hasPath && !e.hasStroke)) e = TEntry{digest, {}, {}, false, false};
    return e;
}

QPainterPath TVecOutlineCache::Kept(const TVecData& object, QPainterPath TEntry::*outline, bool TEntry::*has,
                                    const std::function<QPainterPath()>& make) {
    const std::uint64_t digest = OutlineDigest(object);
    {
        std::lock_guard<std::mutex> hold(lock_);
        const TEntry& e = EntryOf(object, digest);
        if (e.*has) return OwnCopy(e.*outline);
    }
    // Made outside the lock: the other bands go on meanwhile.
    QPainterPath made = make();
    std::lock_guard<std::mutex> hold(lock_);
    TEntry& e = EntryOf(object, digest);
    e.*outline = made;
    e.*has = true;
    return OwnCopy(made);
}

QPainterPath TVecOutlineCache::Path(const TVecData& object, const std::function<QPainterPath()>& make) {
    return Kept(object, &TEntry::path, &TEntry::hasPath, make);
}

QPainterPath TVecOutlineCache::Stroke(const TVecData& object, const QPainterPath& path, const QPen& pen) {
    // As the painter strokes a non-cosmetic solid pen: in the path's own pixels.
    return Kept(object, &TEntry::stroke, &TEntry::hasStroke,
                [&path, &pen] { return QPainterPathStroker(pen).createStroke(path); });
}

void TVecOutlineCache::Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    entries_.clear();
}
