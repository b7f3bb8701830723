/*
 * Copies, measures, recolours and draws the vector objects of a style for one cell.
 * CopyStyleObjects moves chosen objects to the origin of their joint box, and FitCell derives a
 * scale and centre that RenderCell uses through TCellFit::View. PickArrangement gives pattern and
 * colour groups their entries from the pattern library and lists one small image per group;
 * ApplyGroupEntry swaps the entry of a single group. Copying measures paths by their control
 * points, while fitting measures what is drawn. Pictures handed out as plain pointers are borrowed
 * from the library or from an object.
 */
#include "style/core/CombinationCells.h"

#include "image/SelvanBitmap.h"
#include "style/core/PatternLibrary.h"
#include "vector/core/geometry/TextLayout.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace combi {

namespace {

TVecRect Ordered(const TVecRect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// A path's box from its control points: right and bottom never below 0.
TVecRect PointBox(const TVecData& o) {
    // Starting from INT_MAX and 0, a path without points comes out with left greater than right.
    TVecRect box{INT_MAX, INT_MAX, 0, 0};
    const std::size_t held = std::min(o.Points.size(), std::size_t(TVecData::PathPointCount(std::max(0, o.Count))));
    for (std::size_t i = 0; i < held; ++i) {
        const tagDPOINT& p = o.Points[i];
        // Converting a double outside the int32 range is undefined, so the value is clamped first.
        // Truncation goes towards zero: -3.7 becomes -3.
        const auto x = std::int32_t(std::trunc(std::clamp(p.x, -2e9, 2e9)));
        const auto y = std::int32_t(std::trunc(std::clamp(p.y, -2e9, 2e9)));
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    return box;
}

// Moves a copy as the combination does: points of paths and text boxes, the
// box and a text box's origin; a motif's children stay about its centre.
void MoveCopy(TVecData& o, std::int32_t dx, std::int32_t dy) {
    if (o.Kind == 0 || o.Kind == 1 || o.Kind == 5) {
        const std::size_t n = o.Kind == 5 ? std::min<std::size_t>(5, o.Points.size()) : o.PathPointsHeld();
        for (std::size_t i = 0; i < n; ++i) o.Points[i] = {o.Points[i].x + dx, o.Points[i].y + dy};
    }
    o.Bounds = {o.Bounds.left + dx, o.Bounds.top + dy, o.Bounds.right + dx, o.Bounds.bottom + dy};
    if (o.Kind == 5) {
        o.BoxLeft += dx;
        o.BoxTop += dy;
        o.CentreX = (o.Bounds.left + o.Bounds.right) / 2;
        o.CentreY = (o.Bounds.top + o.Bounds.bottom) / 2;
    }
}

bool TakesPick(const TVecData& o) { return o.Kind >= 0 && o.Kind <= 3; }

}  // namespace

std::unique_ptr<TSelvanBitmap> TiledPicture(const TSelvanBitmap& tile, std::int32_t width, std::int32_t height) {
    // The area is computed in 64 bits, because 60000 x 60000 would overflow an int32 before the
    // comparison.
    if (!tile.IsAllocated() || tile.Width <= 0 || tile.Height <= 0 || width <= 0 || height <= 0 ||
        std::int64_t(width) * height > kMaxTiledPixels)
        return nullptr;
    TSelvanBitmap source;
    if (!source.Create(tile.Width, tile.Height, 24, nullptr)) return nullptr;
    tile.CopyTo(source);  // 24 bits whatever the tile's depth
    auto picture = std::make_unique<TSelvanBitmap>();
    if (!picture->Create(width, height, 24, nullptr)) return nullptr;
    const std::size_t tileBytes = std::size_t(tile.Width) * 3;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* from = source.PixelRow(y % tile.Height);
        std::uint8_t* to = picture->PixelRow(y);
        // Each copy takes a whole tile row or what is left of the picture row. A tile 4 pixels
        // wide has 12 bytes; a row of 10 pixels (30 bytes) gets 12, 12 and 6.
        for (std::size_t x = 0; x < std::size_t(width) * 3; x += tileBytes)
            std::memcpy(to + x, from, std::min(tileBytes, std::size_t(width) * 3 - x));
    }
    return picture;
}

namespace {

// The object's pattern picture made from a library picture: the tile repeated over its box.
std::unique_ptr<TSelvanBitmap> PatternFor(const TVecData& o, const TSelvanBitmap& tile) {
    // Subtracted in 64 bits, as the edges may lie far apart on both sides of zero. An empty or
    // reversed box is raised to 1 pixel; an area above kMaxTiledPixels yields null, and the
    // callers then keep the old picture.
    const std::int64_t w = std::int64_t(o.Bounds.right) - o.Bounds.left, h = std::int64_t(o.Bounds.bottom) - o.Bounds.top;
    return TiledPicture(tile, std::int32_t(std::clamp<std::int64_t>(w, 1, INT32_MAX)),
                        std::int32_t(std::clamp<std::int64_t>(h, 1, INT32_MAX)));
}

const TSelvanBitmap* EntryPicture(const TPatternLibraryModel& library, std::int32_t position) {
    if (position < 0 || position >= library.Count()) return nullptr;
    const TPatternItem& item = library.Item(position);
    return item.Kind == 0 ? item.Bitmap.get() : nullptr;
}

std::optional<platform::COLORREF> EntryColour(const TPatternLibraryModel& library, std::int32_t position) {
    if (position < 0 || position >= library.Count() || library.Item(position).Kind != 1) return std::nullopt;
    return platform::COLORREF(library.Item(position).Color);
}

// -1 means no entry, which EntryPicture and EntryColour both refuse, so a group without a place in
// the row falls back to its own look.
std::int32_t RowElement(const std::vector<std::int32_t>& row, std::int32_t g) {
    return g >= 0 && std::size_t(g) < row.size() ? row[std::size_t(g)] : -1;
}

} // namespace

namespace {

// A straight text box by its text as laid out in this machine's fonts (its
// stored box may not cover it); a text along a path, or a turned box, as the
// engine frames what it draws.
TVecRect TextBoxExtent(const TVecData& o) {
    if (o.Lines && o.Lines->Path)
        return GetVecDataRect(o);
    // Layout works on a copy, so the measured object stays untouched; if copying fails, the frame
    // of the object as stored is used.
    TVecData laid(0);
    if (!laid.Copy(o))
        return GetVecDataRect(o);
    LayOutTextBox(laid);
    return Ordered(GetVecDataRect(laid));
}

TVecRect WithMargin(const TVecRect& box, double penWidth) {
    // Applied on every side: a pen of 3 gives (3 + 1) * 2 = 8, so a box from 10 to 20 becomes 2 to
    // 28.
    const double m = (penWidth + 1.0) * 2.0;
    const auto grow = [m](std::int32_t v, double sign) {
        return std::int32_t(std::trunc(std::clamp(double(v) + sign * m, -2e9, 2e9)));
    };
    return {grow(box.left, -1), grow(box.top, -1), grow(box.right, 1), grow(box.bottom, 1)};
}

// The box a picture of the style frames an object by: what it draws (a
// path by its curves, not its handles), a text box by its laid-out text.
TVecRect DrawnBox(const TVecData& o, bool withMargin) {
    if (o.Children) return o.DrawnRect(true);
    if (o.Kind == 5) return TextBoxExtent(o);
    return withMargin ? WithMargin(o.DrawnRect(false), o.PenWidth) : o.DrawnRect(false);
}

} // namespace

// Measures by stored data, unlike DrawnBox: after children and text, kinds 3 and 4 go by their box
// and the remaining kinds by control points, so a curve's handles can widen the result.
TVecRect MeasureObject(const TVecData& o, bool withMargin) {
    if (o.Children) return o.BoundRect(true);
    if (o.Kind == 5) return TextBoxExtent(o);
    const TVecRect box = o.Kind == 3 || o.Kind == 4 ? Ordered(o.Bounds) : Ordered(PointBox(o));
    return withMargin ? WithMargin(box, o.PenWidth) : box;
}

namespace {

template <class TObjects, class TMeasure>
TVecRect JointBox(const TObjects& objects, bool withMargin, TVecRect box, TMeasure measure) {
    // The box passed in only grows, and a list without objects returns it unchanged. Both edges of
    // each rectangle enter the minimum and the maximum, so a reversed one still counts in full.
    for (const auto& o : objects)
        if (o) {
            const TVecRect r = measure(*o, withMargin);
            box = {std::min({box.left, r.left, r.right}), std::min({box.top, r.top, r.bottom}),
                   std::max({box.right, r.left, r.right}), std::max({box.bottom, r.top, r.bottom})};
        }
    return box;
}

bool TakesPointBox(const TVecData& o) { return !o.Children && o.Kind != 3 && o.Kind != 4 && o.Kind != 5; }

} // namespace

TVecRect StyleExtent(const TVecDataList& objects, bool withMargin, TVecRect start) {
    return JointBox(objects, withMargin, start, DrawnBox);
}

TVecRect MeasureStyle(const std::vector<TVecData*>& objects) {
    // With this start, left and top come from the objects as long as they lie under 50000, while
    // right and bottom never fall below 0: boxes spanning x from -300 to -100 give -300 to 0.
    return JointBox(objects, true, {50000, 50000, 0, 0}, MeasureObject);
}

void TakeBoxesFromPoints(TVecDataList& objects) {
    for (auto& o : objects)
        if (o && TakesPointBox(*o)) o->Bounds = PointBox(*o);
}

// Adds all copies or none: they gather in a local list and reach out only when the last has
// succeeded. The returned box is that of the sources in their old place, on failure too.
TVecRect CopyStyleObjects(const std::vector<TVecData*>& sources, TVecDataList& out, bool* ok) {
    const TVecRect box = MeasureStyle(sources);
    TVecDataList copies;
    for (TVecData* source : sources) {
        auto copy = std::make_unique<TVecData>(0);
        if (!copy->Copy(*source)) {
            if (ok) *ok = false;
            return box;
        }
        copy->Selected = false;
        copy->GroupNumber = 0;
        // Has to come before the move, which shifts the stored box as well. With the joint box
        // starting at (120, 80), a path point at (150, 100) ends at (30, 20).
        if (TakesPointBox(*copy)) copy->Bounds = PointBox(*copy);
        MoveCopy(*copy, -box.left, -box.top);
        copies.push_back(std::move(copy));
    }
    for (auto& copy : copies) out.push_back(std::move(copy));
    if (ok) *ok = true;
    return box;
}

std::vector<TVecData*> SelectedOf(TVecDataList& objects, std::int32_t window) {
    std::vector<TVecData*> chosen;
    for (auto& o : objects)
        if (o && o->BelongsTo(window) && o->Selected) chosen.push_back(o.get());
    return chosen;
}

std::vector<TVecData*> AllOf(TVecDataList& objects) {
    std::vector<TVecData*> all;
    for (auto& o : objects)
        if (o) all.push_back(o.get());
    return all;
}

// The first selected object with a link decides; selected objects whose LinkNumber is 0 are passed
// over.
std::int32_t SelectedObjectLink(const TVecDataList& objects, std::int32_t window) {
    for (const auto& o : objects)
        if (o && o->BelongsTo(window) && o->Selected && o->LinkNumber != 0) return o->LinkNumber;
    return 0;
}

TVecView TCellFit::View() const {
    TVecView view;
    view.scale = scale;
    view.offsetX = centreX;
    view.offsetY = centreY;
    // The style's centre lands on the cell's centre.
    view.originX = -width * 0.5;
    view.originY = -height * 0.5;
    return view;
}

TCellFit FitCell(const TVecDataList& objects, double width, double height, double requestedScale) {
    const TVecRect extent = StyleExtent(objects, false);
    TCellFit fit;
    fit.width = width;
    fit.height = height;
    if (extent.left > extent.right || extent.top > extent.bottom) return fit;
    fit.centreX = std::int32_t((std::int64_t(extent.left) + extent.right) / 2);
    fit.centreY = std::int32_t((std::int64_t(extent.top) + extent.bottom) / 2);
    const double w = double(extent.right) - extent.left, h = double(extent.bottom) - extent.top;
    if (requestedScale != 0.0) {
        fit.scale = requestedScale * 0.95;
    } else {
        const double sx = w > 0 ? width / w : 1.0, sy = h > 0 ? height / h : 1.0;
        // Leaves a 5 percent border, then limits the scale. Objects of 400 x 800 in a 200 x 300
        // cell give min(0.5, 0.375) * 0.95 = 0.356, raised to 0.5, so they overrun the cell; 100 x
        // 100 in 200 x 200 gives 1.9, cut to 1. A requested scale skips these limits.
        fit.scale = std::clamp(std::min(sx, sy) * 0.95, 0.5, 1.0);
    }
    return fit;
}

std::vector<TSmallImage> PickArrangement(TVecDataList& cell, const TPatternLibraryModel& library,
                                         const std::vector<std::int32_t>& patternRow,
                                         const std::vector<std::int32_t>& colorRow) {
    std::vector<TSmallImage> smalls;
    std::vector<std::pair<std::int32_t, std::int32_t>> patternsMet;   // group, library position (-1 own)
    std::vector<std::pair<std::int32_t, platform::COLORREF>> coloursMet;  // group, colour
    for (auto& o : cell) {
        if (!o || !TakesPick(*o)) continue;
        if (o->PatternFill) {
            const std::int32_t g = o->PatternGroupIndex;
            auto met = std::find_if(patternsMet.begin(), patternsMet.end(), [g](const auto& e) { return e.first == g; });
            // The first object of a group settles the library position for the rest; later ones
            // reuse it and add no small image. An unusable entry is remembered as -1, so the
            // objects of that group keep their own pictures.
            std::int32_t position = met != patternsMet.end() ? met->second : RowElement(patternRow, g);
            const TSelvanBitmap* entry = EntryPicture(library, position);
            if (met == patternsMet.end()) {
                patternsMet.emplace_back(g, entry ? position : -1);
                smalls.push_back({0, g, 0, entry ? entry : o->PatternImage.get()});
            }
            if (entry)
                if (auto made = PatternFor(*o, *entry)) o->PatternImage = std::move(made);
        } else if (o->Fill) {
            const std::int32_t g = o->ColorGroupIndex;
            auto met = std::find_if(coloursMet.begin(), coloursMet.end(), [g](const auto& e) { return e.first == g; });
            if (met == coloursMet.end()) {
                // Without a library colour the first object's own colour becomes the group's, and
                // the others are painted with it; in a pattern group each object would keep its
                // own picture instead.
                const platform::COLORREF colour = EntryColour(library, RowElement(colorRow, g)).value_or(o->FillColor);
                coloursMet.emplace_back(g, colour);
                smalls.push_back({1, g, colour, nullptr});
                o->FillColor = colour;
            } else {
                o->FillColor = met->second;
            }
        }
    }
    return smalls;
}

// Sets one library entry on a whole group. False means the entry is missing or of the other kind;
// true says only that the entry was usable, even if no object belongs to the group. As in
// PickArrangement, an object with a pattern fill does not count as a colour object.
bool ApplyGroupEntry(TVecDataList& cell, std::int32_t groupKind, std::int32_t group,
                     const TPatternLibraryModel& library, int position) {
    const TSelvanBitmap* picture = groupKind == 0 ? EntryPicture(library, position) : nullptr;
    const std::optional<platform::COLORREF> colour = groupKind == 1 ? EntryColour(library, position) : std::nullopt;
    if (!picture && !colour) return false;
    for (auto& o : cell) {
        if (!o || !TakesPick(*o)) continue;
        if (picture && o->PatternFill && o->PatternGroupIndex == group) {
            if (auto made = PatternFor(*o, *picture)) o->PatternImage = std::move(made);
        } else if (colour && o->Fill && !o->PatternFill && o->ColorGroupIndex == group) {
            o->FillColor = *colour;
        }
    }
    return true;
}

void DrawCell(QPainter& painter, TVecDataList& cell, const TVecView& view) {
    TVecRenderer renderer(painter, view, TVecRenderSwitches{});
    renderer.DrawList(cell);
}

QImage RenderCell(TVecDataList& cell, const TCellFit& fit) {
    // Sizes under 1 pixel are raised to 1, since a QImage of zero size is null and cannot be
    // painted on.
    QImage picture(std::max(1, int(fit.width)), std::max(1, int(fit.height)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawCell(painter, cell, fit.View());
    return picture;
}

QImage PictureImage(const TSelvanBitmap& picture) {
    if (!picture.IsAllocated()) return {};
    QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
    for (int y = 0; y < picture.Height; ++y) {
        const std::uint8_t* bgr = picture.PixelRow(y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The rows hold blue, green, red, while qRgb takes red first.
        for (int x = 0; x < picture.Width; ++x) out[x] = qRgb(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]);
    }
    return image;
}

// The result is 50 x 60 in each case: a colour group fills it, a picture is stretched without
// regard to its proportions, and a pattern group without a picture stays white.
QImage SmallImagePicture(const TSmallImage& small) {
    QImage image(50, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (small.groupKind == 1) {
        image.fill(FromColorRef(small.colour));
    } else if (small.groupKind == 0 && small.picture && small.picture->IsAllocated()) {
        image = PictureImage(*small.picture).scaled(50, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

} // namespace combi
