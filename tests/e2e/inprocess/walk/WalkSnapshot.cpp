/*
 * Copies the state of a design window into plain values and compares such shots in words. TakeShot
 * reads layers, masks, palette, vector objects and selection, and shares pixels with an earlier
 * shot where a plane is unchanged. Differences names what differs between two shots in the parts
 * asked for, with an empty text meaning no difference. ChangedOutside, ChangedOffLayer and
 * ChangedBounds all rest on ForEachChange, which visits the differing pixels and tells a changed
 * size by the position (-1,-1).
 */
#include "walk/WalkSnapshot.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/WordList.h"

#include <QRect>
#include <algorithm>
#include <map>

namespace walk {

namespace {

// One row of `bits` per pixel as the plane keeps it, one value a pixel.
void UnpackRow(const std::uint8_t* row, int bits, int width, std::uint32_t* out) {
    // At 1 bit the leftmost pixel is the highest bit of its byte: pixel 10 is bit 5 of byte 1. At
    // 24 bits the first byte becomes the lowest: bytes 10 20 30 in hex give 302010.
    switch (bits) {
    case 1:
        for (int x = 0; x < width; ++x) out[x] = (row[x / 8] >> (7 - x % 8)) & 1;
        break;
    case 8: std::copy(row, row + width, out); break;
    case 24:
        for (int x = 0; x < width; ++x)
            out[x] = std::uint32_t(row[3 * x]) | std::uint32_t(row[3 * x + 1]) << 8 | std::uint32_t(row[3 * x + 2]) << 16;
        break;
    default:
        for (int x = 0; x < width; ++x) out[x] = row[x * bits / 8];
        break;
    }
}

} // namespace

// `like` may be null. When it is a plane of the same size and depth, the result takes over its
// pixels as far as the rows agree, and the whole of them when no row differs.
TPlane TakePlane(TUnionBitmap& bitmap, const TPlane* like) {
    TPlane plane;
    plane.width = bitmap.Width;
    plane.height = bitmap.Height;
    plane.bits = bitmap.BitsPerPixel;
    // An empty bitmap gives a plane with its size and depth but no pixels, and nothing is read.
    if (plane.width <= 0 || plane.height <= 0) return plane;
    const int bits = plane.bits;
    const std::size_t width = std::size_t(plane.width), count = width * std::size_t(plane.height);
    // The bits of a row are rounded up to whole bytes: 10 pixels at 1 bit take (10 + 7) / 8 = 2
    // bytes. The product is taken in 64 bits so that a wide row does not overflow before the
    // division.
    const std::int32_t stride = std::int32_t((std::int64_t(plane.width) * bits + 7) / 8);
    // The rows are read into memory kept from shot to shot: a design of
    // many tiles is shot after every step, and fresh memory each time costs
    // more than the reading.
    static thread_local std::vector<std::uint8_t> rows;
    rows.resize(std::size_t(stride) * std::size_t(plane.height));
    // On failure the pixels stay empty. A later shot given this plane as `like` then finds neither
    // its depth nor its pixel count matching, and reads its own pixels in full.
    if (!bitmap.ReadRowSegment(rows.data(), stride, {0, 0, plane.width, plane.height})) {
        plane.bits = -1;  // unreadable: never equal to a readable plane
        return plane;
    }
    // While the rows are those of `like`, its pixels are shared, not copied:
    // most steps change one plane of several, or none.
    const bool comparable = like && like->width == plane.width && like->height == plane.height &&
                            like->bits == bits && like->pixels.size() == count;
    // Holds one unpacked row for comparing, used until the first row that differs. From then on
    // rows are unpacked straight into the plane.
    std::vector<std::uint32_t> line(width);
    std::uint32_t* out = nullptr;
    // Two phases, told apart by `out`. If row 40 of 100 is the first to differ, rows 0 to 39 are
    // only compared, row 40 creates the plane's own pixels and copies the 40 rows before it from
    // `like`, and rows 41 to 99 are unpacked without comparing. Without a comparable `like`, row 0
    // already starts the second phase.
    for (int y = 0; y < plane.height; ++y) {
        const std::size_t at = std::size_t(y) * width;
        if (out) {
            UnpackRow(rows.data() + std::size_t(y) * std::size_t(stride), bits, plane.width, out + at);
            continue;
        }
        UnpackRow(rows.data() + std::size_t(y) * std::size_t(stride), bits, plane.width, line.data());
        if (comparable && std::equal(line.begin(), line.end(), like->pixels.begin() + std::ptrdiff_t(at))) continue;
        // The first row of its own: the rows before it are those of `like`.
        plane.pixels.assign(count, 0);
        // The pointer is used for the rest of the loop, so the pixels must not be resized before
        // the loop ends.
        out = plane.pixels.Edit().data();
        if (comparable) std::copy(like->pixels.begin(), like->pixels.begin() + std::ptrdiff_t(at), out);
        std::copy(line.begin(), line.end(), out + at);
    }
    // `out` is still null only when every row matched, which needs a comparable `like`, so `like`
    // is not null here.
    if (!out) plane.pixels = like->pixels;
    return plane;
}

namespace {

// A readable line for messages, not a full record: the text is cut to 20 characters, and the text
// and lock parts vanish when they do not apply. OpenedAsWritten decides by the fields and only
// prints this.
QString Summary(const TVecData& o) {
    return QStringLiteral("kind %1 (%2,%3)-(%4,%5) segments %6 pen %7 width %8 fill %9%10%11")
        .arg(o.Kind)
        .arg(o.Bounds.left)
        .arg(o.Bounds.top)
        .arg(o.Bounds.right)
        .arg(o.Bounds.bottom)
        .arg(o.Count)
        .arg(o.PenColor, 6, 16, QLatin1Char('0'))
        .arg(o.PenWidth)
        .arg(o.Fill ? QStringLiteral("%1").arg(o.FillColor, 6, 16, QLatin1Char('0')) : QStringLiteral("none"))
        .arg(o.Text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(o.Text.left(20)))
        .arg(o.Locked ? QStringLiteral(" locked") : QString());
}

// `index` gives the places of the objects kept in this shot. `groups` is one map handed on from
// object to object within a shot, so ObjectFields must be given the same one for all of them, and
// each shot starts with an empty one.
TObjectShot ShotOf(const TVecData& o, std::int32_t window, const std::map<const TVecData*, int>& index,
                   std::map<std::int32_t, std::int32_t>& groups) {
    TObjectShot shot;
    shot.own = o.BelongsTo(window);
    shot.summary = Summary(o);
    shot.fields = ObjectFields(o, groups);
    // The link is stored as a place in the list, because an address would differ between two
    // windows showing the same design. The pointer is only looked up, not followed, and a path
    // that is not among the kept objects leaves the link at its default.
    const TVecData* path = o.Kind == 5 && o.Lines ? o.Lines->Path : nullptr;
    if (const auto at = index.find(path); path && at != index.end()) shot.textLink = at->second;
    return shot;
}

} // namespace

namespace {

// The pixels of `unit` in `view` written into `own` at `target`.
void CopyUnit(TPlane& own, const TPlane& view, const QRect& unit, QPoint target) {
    // Pixel values of different depths do not mean the same, so nothing is copied between them.
    if (own.bits != view.bits) return;
    for (int y = 0; y < unit.height(); ++y)
        for (int x = 0; x < unit.width(); ++x) {
            const int vx = unit.left() + x, vy = unit.top() + y, ox = target.x() + x, oy = target.y() + y;
            // The unit may reach over the edge of the view or of the design. Each pixel is checked
            // on both sides, and those outside either plane are skipped.
            if (vx < 0 || vy < 0 || vx >= view.width || vy >= view.height) continue;
            if (ox < 0 || oy < 0 || ox >= own.width || oy >= own.height) continue;
            // This plane may share its pixels with an earlier shot, so the write goes through
            // Edit.
            own.pixels.Edit()[std::size_t(oy) * std::size_t(own.width) + std::size_t(ox)] = view.At(vx, vy);
        }
}

// While the repeat view runs, the design is the layers' own bitmaps with
// the unit, as painted in the view, back where it came from.
void PutRepeatUnitHome(TMainImageForm& window, TSvLayerImage& image, TDesignShot& shot) {
    // Must run after TakeShot has stored the layers and the image mask, since it corrects those
    // planes in place. Outside the repeat view they are already right.
    if (!window.AutoRepeatMode) return;
    const TRepeatHome home = window.RepeatHome();
    TSvLayer* layer = image.Layer(home.layer);
    // Without a SavedImage nothing was put aside, and TakeShot has already read the layer's Image
    // itself.
    if (!layer || !layer->SavedImage || home.layer >= int(shot.layers.size())) return;
    const QRect unit(home.unit.left, home.unit.top, home.unit.Width(), home.unit.Height());
    TLayerShot& own = shot.layers[std::size_t(home.layer)];
    // The two bitmaps differ here: own.image was read from SavedImage, while layer->Image is the
    // one painted in the view. The view's plane is only a source and is not kept in the shot, so
    // no `like` is passed.
    CopyUnit(own.image, TakePlane(*layer->Image), unit, home.target);
    if (own.mask && layer->SavedMask && layer->LayerMask) CopyUnit(*own.mask, TakePlane(*layer->LayerMask), unit, home.target);
    if (!image.Mask || !shot.imageMask) return;
    if (!image.SavedDisplayMask) {
        // A mask made while the view is up has no mask of the design waiting
        // aside: Stop gives the design a clear one with the unit's part.
        TPlane& mask = *shot.imageMask;
        // TakeShot had only the view's mask to read here, so its size and pixels are replaced by a
        // clear mask of the layer's size. The depth is left as it was read, which lets CopyUnit
        // accept the same mask as its source below.
        mask.width = own.image.width;
        mask.height = own.image.height;
        mask.pixels.assign(std::size_t(mask.width) * std::size_t(mask.height), 0);
    }
    CopyUnit(*shot.imageMask, TakePlane(*image.Mask), unit, home.target);
}

} // namespace

// `like` is normally an earlier shot of the same window and only saves memory and time: the values
// in the result are the same without it. Parts the window does not have keep their defaults.
TDesignShot TakeShot(TMainImageForm& window, const TDesignShot* like) {
    TDesignShot shot;
    // The plane of `like` at the same place, to share where it is the same.
    const auto likeLayer = [like](int i) -> const TLayerShot* {
        // A layer past the end of the earlier shot's list has nothing to share with and is read
        // afresh.
        return like && i < int(like->layers.size()) ? &like->layers[std::size_t(i)] : nullptr;
    };
    if (TSvLayerImage* image = window.iMainImage) {
        for (int i = 0; i < image->LayerCount(); ++i) {
            TSvLayer* layer = image->Layer(i);
            TLayerShot l;
            l.name = layer->Name;
            l.visible = layer->Visible;
            l.number = layer->Image ? layer->Image->GetLayerNumber() : 0;
            // While the repeat display shows enlarged bitmaps, the layer's own are put aside.
            TUnionBitmap* own = layer->SavedImage ? layer->SavedImage.get() : layer->Image.get();
            // The mask is chosen apart from the image, as either can have been put aside without
            // the other.
            TUnionBitmap* mask = layer->SavedMask ? layer->SavedMask.get() : layer->LayerMask.get();
            const TLayerShot* was = likeLayer(i);
            if (own) l.image = TakePlane(*own, was ? &was->image : nullptr);
            if (mask) l.mask = TakePlane(*mask, was && was->mask ? &*was->mask : nullptr);
            shot.layers.push_back(std::move(l));
        }
        TUnionBitmap* mask = image->SavedDisplayMask ? image->SavedDisplayMask.get() : image->Mask.get();
        // A mask of no width counts as no mask, so it compares equal to a design without one.
        if (mask && mask->Width > 0) shot.imageMask = TakePlane(*mask, like && like->imageMask ? &*like->imageMask : nullptr);
        PutRepeatUnitHome(window, *image, shot);
    }
    // A full-colour design's palette only holds the colours offered for
    // drawing (a colour picked from the design goes into it): no part of the design.
    // The entries past the used colours are free places a tool prepares
    // (the style's line colour, a preview's mixes): the used ones are the design's.
    if (window.Palette && window.BitsPerPixel() == 8) {
        // The used count is itself the index of the last used entry: with 15, entries 0 to 15 go
        // to `palette` and 16 to 255 to `prepared`. Both arrays keep full length and leave the
        // other's places at their default, so an index means the same entry in both.
        shot.usedColours = window.Palette->GetUseColor();
        for (int i = 0; i <= std::min(shot.usedColours, 255); ++i) shot.palette[std::size_t(i)] = window.Palette->GetColor(i);
        for (int i = shot.usedColours + 1; i < 256; ++i) shot.prepared[std::size_t(i)] = window.Palette->GetColor(i);
    }
    if (window.NVector) {
        // Numbers all objects present, also those without segments. With A, an empty B and C
        // listed, this gives 0, 1, 2, while `kept` below gives A 0 and C 1.
        std::map<const TVecData*, int> index;
        int n = 0;
        for (const auto& o : window.NVector->ObjectList)
            if (o) index[o.get()] = n++;
        shot.listed = std::size_t(n);
        std::map<std::int32_t, std::int32_t> groups;
        // An object without a segment draws nothing and is not kept in a
        // file (a path whose only segment was taken back, an empty text):
        // a text names its path by its place among the objects kept.
        std::map<const TVecData*, int> kept;
        // A pass of its own, finished before any ShotOf call, because a text may stand in the list
        // before the path it refers to.
        for (const auto& o : window.NVector->ObjectList)
            if (o && o->Count > 0) kept.emplace(o.get(), int(kept.size()));
        for (const auto& o : window.NVector->ObjectList)
            if (o && o->Count > 0) {
                shot.objects.push_back(ShotOf(*o, window.WindowNumber, kept, groups));
                // `place` is the number in the full list, which can be higher than the object's
                // index in shot.objects when objects without segments come before it.
                shot.objects.back().place = index[o.get()];
            }
    }
    shot.selection = window.SelectionRegion();
    if (window.iMainImage) shot.currentLayer = window.iMainImage->LayerIndex;
    shot.maskMode = window.MaskMode;
    return shot;
}

namespace {

// At least six digits, filled with zeros: 255 reads 0000ff.
QString Hex(std::uint32_t v) { return QStringLiteral("%1").arg(v, 6, 16, QLatin1Char('0')); }

// "name: n pixels differ, first (x, y) want -> got"; empty when equal.
QString PlaneDifference(const QString& name, const TPlane& want, const TPlane& got) {
    // With another size the same index would be another pixel, and with another depth another
    // meaning, so only the shapes are reported. The shape found comes first in the text, the one
    // wanted last.
    if (want.width != got.width || want.height != got.height || want.bits != got.bits)
        return QStringLiteral("%1: %2 x %3 at %4 bits, not %5 x %6 at %7 bits")
            .arg(name)
            .arg(got.width)
            .arg(got.height)
            .arg(got.bits)
            .arg(want.width)
            .arg(want.height)
            .arg(want.bits);
    if (want.pixels == got.pixels) return {};
    int count = 0;
    std::size_t first = 0;
    // Starts null, so the first united pixel sets it. Its right and bottom are inclusive: a single
    // pixel at (5,7) reads (5,7)-(5,7).
    QRect box;
    for (std::size_t i = 0; i < want.pixels.size(); ++i)
        if (want.pixels[i] != got.pixels[i]) {
            // Pixels are stored row by row, so the index gives the place: at width 10, index 25 is
            // (5,2).
            if (count++ == 0) first = i;
            box |= QRect(int(i % std::size_t(want.width)), int(i / std::size_t(want.width)), 1, 1);
        }
    if (count == 0) return {};
    return QStringLiteral("%1: %2 pixels differ within (%3,%4)-(%5,%6), first (%7,%8) %9 where %10 was wanted")
        .arg(name)
        .arg(count)
        .arg(box.left())
        .arg(box.top())
        .arg(box.right())
        .arg(box.bottom())
        .arg(int(first % std::size_t(want.width)))
        .arg(int(first / std::size_t(want.width)))
        .arg(Hex(got.pixels[first]))
        .arg(Hex(want.pixels[first]));
}

QString RegionText(const QRegion& r) {
    if (r.isEmpty()) return QStringLiteral("none");
    const QRect b = r.boundingRect();
    return QStringLiteral("(%1,%2)-(%3,%4) in %5 rectangles").arg(b.left()).arg(b.top()).arg(b.right()).arg(b.bottom()).arg(r.rectCount());
}

// Which of the fields the shots keep differs first.
QString FieldDifference(const TObjectShot& w, const TObjectShot& g) {
    // Ownership and the text's path are kept beside the fields, so FirstFieldDifference would not
    // see them. They are looked at first.
    if (w.own != g.own) return g.own ? QStringLiteral("the design's own") : QStringLiteral("another window's");
    if (w.textLink != g.textLink) return QStringLiteral("on path %1, not %2").arg(g.textLink).arg(w.textLink);
    return FirstFieldDifference(w.fields, g.fields);
}

} // namespace

// Compares objects in memory with the shot of the file opened from them. Objects without segments
// are left out as in TakeShot, or the counts and indexes would not match.
QString OpenedAsWritten(const std::vector<std::unique_ptr<TVecData>>& written, const TDesignShot& opened) {
    std::map<std::int32_t, std::int32_t> groups;
    std::vector<TObjectShot> want;
    // Only the fields and the summary are used below. The other members get fixed values, so a
    // text's path link and the ownership are not compared here.
    for (const auto& o : written)
        if (o && o->Count > 0) want.push_back(TObjectShot{ObjectFields(*o, groups), -1, true, Summary(*o), -1});
    if (want.size() != opened.objects.size())
        return QStringLiteral("%1 vector objects where %2 were written").arg(opened.objects.size()).arg(want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        if (want[i].fields != opened.objects[i].fields)
            return QStringLiteral("vector object %1 differs (%2): %3 where %4 was written")
                .arg(i)
                .arg(FirstFieldDifference(want[i].fields, opened.objects[i].fields), opened.objects[i].summary, want[i].summary);
    return {};
}

// Each part is checked even when an earlier one differs, so one text can name several. Within the
// palette and the vector objects only the first difference is given, to keep the message short.
QString Differences(const TDesignShot& want, const TDesignShot& got, unsigned parts) {
    QStringList lines;
    if (parts & (kPixels | kLayerList)) {
        if (want.layers.size() != got.layers.size())
            lines << QStringLiteral("%1 layers where %2 were wanted").arg(got.layers.size()).arg(want.layers.size());
        // When the counts differ, the layers both shots have are still compared by index.
        for (std::size_t i = 0; i < std::min(want.layers.size(), got.layers.size()); ++i) {
            const TLayerShot &w = want.layers[i], &g = got.layers[i];
            const QString name = QStringLiteral("layer %1").arg(i);
            if (parts & kLayerList) {
                if (w.name != g.name) lines << QStringLiteral("%1 is named \"%2\", not \"%3\"").arg(name, g.name, w.name);
                if (w.visible != g.visible) lines << QStringLiteral("%1 is %2").arg(name, g.visible ? "shown" : "hidden");
            }
            if (!(parts & kPixels)) continue;
            if (const QString d = PlaneDifference(name, w.image, g.image); !d.isEmpty()) lines << d;
            // A mask on one side only is a difference by itself, and the pixels are compared only
            // when both have one.
            if (w.mask.has_value() != g.mask.has_value())
                lines << QStringLiteral("%1 %2 a mask").arg(name, g.mask ? "has" : "has no");
            else if (w.mask)
                if (const QString d = PlaneDifference(name + " mask", *w.mask, *g.mask); !d.isEmpty()) lines << d;
        }
    }
    if (parts & kImageMask) {
        if (want.imageMask.has_value() != got.imageMask.has_value())
            lines << QStringLiteral("the design %1 an image mask").arg(got.imageMask ? "has" : "has no");
        else if (want.imageMask)
            if (const QString d = PlaneDifference(QStringLiteral("image mask"), *want.imageMask, *got.imageMask); !d.isEmpty())
                lines << d;
    }
    if (parts & kPalette) {
        // An entry used in one shot only is compared with the default in the other, so a changed
        // count can give a line here as well as the one below.
        for (int i = 0; i < 256; ++i)
            if (want.palette[std::size_t(i)] != got.palette[std::size_t(i)]) {
                lines << QStringLiteral("palette entry %1 is %2, not %3").arg(i).arg(Hex(got.palette[std::size_t(i)])).arg(Hex(want.palette[std::size_t(i)]));
                break;
            }
        if (want.usedColours != got.usedColours)
            lines << QStringLiteral("the palette uses %1 entries, not %2").arg(got.usedColours).arg(want.usedColours);
    }
    if (parts & kPrepared) {
        // Starts past the larger count, since a place used in either shot holds no prepared colour
        // there: with 10 and 12 used, the comparison runs from 13.
        for (int i = std::max(want.usedColours, got.usedColours) + 1; i < 256; ++i)
            if (want.prepared[std::size_t(i)] != got.prepared[std::size_t(i)]) {
                lines << QStringLiteral("prepared palette entry %1 is %2, not %3").arg(i).arg(Hex(got.prepared[std::size_t(i)])).arg(Hex(want.prepared[std::size_t(i)]));
                break;
            }
    }
    if (parts & kObjects) {
        // After an object is added or removed the indexes no longer pair up, so both lists are
        // printed whole and not compared one by one.
        if (want.objects.size() != got.objects.size()) {
            QStringList w, g;
            for (const TObjectShot& o : want.objects) w << o.summary;
            for (const TObjectShot& o : got.objects) g << o.summary;
            lines << QStringLiteral("%1 vector objects where %2 were wanted:\n    wanted: %3\n    got:    %4")
                         .arg(got.objects.size())
                         .arg(want.objects.size())
                         .arg(w.join("; "), g.join("; "));
        } else {
            for (std::size_t i = 0; i < want.objects.size(); ++i)
                if (!(want.objects[i] == got.objects[i])) {
                    lines << QStringLiteral("vector object %1 differs (%2): %3 where %4 was wanted")
                                 .arg(i)
                                 .arg(FieldDifference(want.objects[i], got.objects[i]), got.objects[i].summary,
                                      want.objects[i].summary);
                    break;
                }
        }
    }
    if ((parts & kCurrentLayer) && want.currentLayer != got.currentLayer)
        lines << QStringLiteral("layer %1 is current, not layer %2").arg(got.currentLayer).arg(want.currentLayer);
    if ((parts & kSelection) && want.selection != got.selection)
        lines << QStringLiteral("the selection is %1, not %2").arg(RegionText(got.selection), RegionText(want.selection));
    return lines.join(QLatin1Char('\n'));
}

namespace {

// Calls `changed(x, y, name)` for every pixel of the pixel parts that differs.
template <class F>
void ForEachChange(const TDesignShot& a, const TDesignShot& b, F changed) {
    // Planes of another size, or one without pixels against one with them, give a single call at
    // (-1,-1) in place of one for each pixel. The functions below must therefore test x before
    // using the position.
    const auto planes = [&](const TPlane& p, const TPlane& q, const QString& name) {
        if (p.width != q.width || p.height != q.height || p.pixels.size() != q.pixels.size()) {
            changed(-1, -1, name);
            return;
        }
        if (p.pixels == q.pixels) return;
        for (std::size_t i = 0; i < p.pixels.size(); ++i)
            if (p.pixels[i] != q.pixels[i]) changed(int(i % std::size_t(p.width)), int(i / std::size_t(p.width)), name);
    };
    // Layers are paired by index. One without a partner in the other shot gets no call, and
    // neither does a layer mask that only one shot has, so Differences is the one to ask about
    // those.
    for (std::size_t i = 0; i < std::min(a.layers.size(), b.layers.size()); ++i) {
        planes(a.layers[i].image, b.layers[i].image, QStringLiteral("layer %1").arg(i));
        if (a.layers[i].mask && b.layers[i].mask)
            planes(*a.layers[i].mask, *b.layers[i].mask, QStringLiteral("layer %1 mask").arg(i));
    }
    // An image mask that appears or goes away is told like a changed size, under a name of its
    // own.
    if (a.imageMask && b.imageMask) planes(*a.imageMask, *b.imageMask, QStringLiteral("image mask"));
    else if (a.imageMask || b.imageMask) changed(-1, -1, QStringLiteral("the image mask"));
}

} // namespace

// Empty when every change lies in `reach`. The count takes a changed size as one, wherever the
// reach is, because it has no position to look up.
QString ChangedOutside(const TDesignShot& before, const TDesignShot& after, const QRegion& reach) {
    int count = 0;
    QString first;
    ForEachChange(before, after, [&](int x, int y, const QString& name) {
        if (x >= 0 && reach.contains(QPoint(x, y))) return;
        if (count++ == 0) first = x < 0 ? name + QStringLiteral(" changed its size") : QStringLiteral("%1 at (%2,%3)").arg(name).arg(x).arg(y);
    });
    if (count == 0) return {};
    return QStringLiteral("%1 pixels changed outside the gesture's reach %2, first %3").arg(count).arg(RegionText(reach), first);
}

QString ChangedOffLayer(const TDesignShot& before, const TDesignShot& after) {
    // The layer current before the step counts, even if the step has chosen another.
    const int layer = before.currentLayer;
    const QString own = QStringLiteral("layer %1").arg(layer);
    int count = 0;
    QString first;
    ForEachChange(before, after, [&](int x, int y, const QString& name) {
        // Layers are recognised by the names ForEachChange builds, such as "layer 2" and "layer 2
        // mask". If the wording changes there, it must change here too.
        if (name == own || name == own + QStringLiteral(" mask")) return;
        // In mask mode pixel changes of the image mask are allowed as well, but not a change of
        // its size or its coming and going, which arrive with x at -1.
        if (before.maskMode && x >= 0 && name == QStringLiteral("image mask")) return;
        if (count++ == 0) first = x < 0 ? name + QStringLiteral(" changed its size") : QStringLiteral("%1 at (%2,%3)").arg(name).arg(x).arg(y);
    });
    if (count == 0) return {};
    return QStringLiteral("%1 pixels changed off the layer drawn on (layer %2), first %3").arg(count).arg(layer).arg(first);
}

// The smallest rectangle round the changed pixels of all layers and masks compared. It is null
// when none changed, and also when the only change was one of size, which has no position.
QRect ChangedBounds(const TDesignShot& before, const TDesignShot& after) {
    QRect box;
    ForEachChange(before, after, [&](int x, int y, const QString&) {
        if (x >= 0) box |= QRect(x, y, 1, 1);
    });
    return box;
}

} // namespace walk
