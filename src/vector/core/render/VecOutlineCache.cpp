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

QPainterPath TVecOutlineCache::Path(const TVecData& object, const std::function<QPainterPath()>& make) {
    const std::uint64_t digest = OutlineDigest(object);
    {
        std::lock_guard<std::mutex> hold(lock_);
        const TEntry& e = EntryOf(object, digest);
        if (e.hasPath) return e.path;
    }
    // Made outside the lock: the other bands go on meanwhile.
    QPainterPath path = make();
    std::lock_guard<std::mutex> hold(lock_);
    TEntry& e = EntryOf(object, digest);
    e.path = path;
    e.hasPath = true;
    ++made_;
    return path;
}

QPainterPath TVecOutlineCache::Stroke(const TVecData& object, const QPainterPath& path, const QPen& pen) {
    const std::uint64_t digest = OutlineDigest(object);
    {
        std::lock_guard<std::mutex> hold(lock_);
        const TEntry& e = EntryOf(object, digest);
        if (e.hasStroke) return e.stroke;
    }
    // As the painter strokes a non-cosmetic solid pen: in the path's own pixels.
    QPainterPathStroker stroker(pen);
    QPainterPath stroke = stroker.createStroke(path);
    std::lock_guard<std::mutex> hold(lock_);
    TEntry& e = EntryOf(object, digest);
    e.stroke = stroke;
    e.hasStroke = true;
    ++made_;
    return stroke;
}

void TVecOutlineCache::Clear() {
    std::lock_guard<std::mutex> hold(lock_);
    entries_.clear();
}

int TVecOutlineCache::Made() const {
    std::lock_guard<std::mutex> hold(lock_);
    return made_;
}
