// The pattern fill: the engine takes a rectangle of the current layer as its
// tile (InitPatternFill), gives each selected object a copy placed so that a
// tile's centre lies on the click (ObjectPatternFill), and every object's
// work image and mask follow its outline (MakePatternBitmap).
#include "vector/core/edit/VecPatternFillCommands.h"
#include "vector/core/render/VecPatternFill.h"

#include "foundation/core/CallTrace.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecEditCommon.h"
#include "vector/core/render/VecRender.h"

#include <QPainter>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

using vecedit::Trunc;

// Offset that puts a tile's centre on `click` (box coordinates), always positive.
std::int32_t CentreOffset(std::int32_t size, std::int32_t click) { return size - (click - size / 2) % size; }

} // namespace

// Holds a tile and its preview between calls: InitPatternFill makes them, DrawLayerBitmap shows
// the preview at the mouse, and ObjectPatternFill uses them up. A filled object owns its pattern
// image and needs neither afterwards; when its outline changes, the Modified flag has
// UpdateModifiedObject build its bitmap again.
TVecPatternFill::TVecPatternFill(TVecDraw& engine) : engine_(engine) {}
TVecPatternFill::~TVecPatternFill() = default;

void TVecDraw::MakePatternBitmap(TVecData& object) { MakeObjectPatternBitmap(object, Rendering.PlatformId >= 2); }

bool TVecPatternFill::InitPatternFill(TUnionBitmap& layer, const TVecRect& area, std::int32_t percentX,
                               std::int32_t percentY, std::int32_t angle) {
    LOG_SCOPE("");
    // Cleared before any check, so a refused area leaves no old tile for ObjectPatternFill to
    // apply.
    PatternPreview.reset();
    PatternTile.reset();
    const std::int32_t w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0 || (layer.BitsPerPixel != 8 && layer.BitsPerPixel != 24)) return false;
    auto tile = std::make_unique<TSelvanBitmap>();
    if (!tile->Create(w, h, layer.BitsPerPixel, layer.PaletteCopy()) ||
        !layer.PutSelvanBitmap(*tile, 0, 0, w, h, area.left, area.top, platform::SRCCOPY))
        return false;
    PatternTile = std::move(tile);
    // The preview: the tile at the entries' scale, turned, white in the corners.
    const std::int64_t pw = std::int64_t(w) * percentX / 100, ph = std::int64_t(h) * percentY / 100;
    const std::unique_ptr<TSelvanBitmap> full = PatternTileTo24(*PatternTile);
    // From here on a failure still returns true: the tile alone is enough for filling, and without
    // a preview DrawLayerBitmap draws nothing.
    if (!full || pw <= 0 || ph <= 0 || pw > 16384 || ph > 16384) return true;
    const QImage scaled = PatternImageView(*full)
                              .scaled(int(pw), int(ph), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_BGR888);
    auto preview = std::make_unique<TSelvanBitmap>();
    if (!preview->Create(int(pw), int(ph), 24, nullptr)) return true;
    // Copied row by row because QImage pads its lines to 4 bytes: 5 pixels take 15 bytes in a line
    // of 16.
    for (int y = 0; y < int(ph); ++y) std::memcpy(preview->Handle.Row(y), scaled.constScanLine(y), std::size_t(pw) * 3);
    if (angle % 360 != 0) preview->Rotate(angle * 100, 1, 0xFFFFFF);
    PatternPreview = std::move(preview);
    return true;
}

namespace {

// The mean of the tile's pixel values taken as integers (palette indices, or
// packed 0x00BBGGRR colours), each divided by the area before it is added.
platform::COLORREF MeanPixelValue(const TSelvanBitmap& tile) {
    const TBitmapHandle& t = tile.Handle;
    const double area = double(t.Width) * t.Height;
    double sum = 0.0;
    for (int y = 0; y < t.Height; ++y) {
        const std::uint8_t* row = t.Row(y);
        for (int x = 0; x < t.Width; ++x) {
            const std::uint32_t value =
                t.BitsPerPixel == 8 ? row[x] : row[3 * x] << 16 | row[3 * x + 1] << 8 | row[3 * x + 2];
            sum += value / area;
        }
    }
    return platform::COLORREF(std::trunc(sum));
}

// True for a path without segments, or for one segment whose handles lie on its anchors.
// ObjectPatternFill asks for no repaint of such objects.
bool IsStraightLine(const TVecData& o) {
    if (o.Count == 0) return true;
    if (o.Count != 1 || o.Points.size() < 4) return false;
    return o.Points[0] == o.Points[1] && o.Points[2] == o.Points[3];
}

} // namespace

void TVecPatternFill::ObjectPatternFill(std::int32_t x, std::int32_t y, std::int32_t angle, std::int32_t percentX,
                                 std::int32_t percentY) {
    LOG_SCOPE("");
    TNVector* layer = engine_.CurrentNVector();
    // Taking the tile out of the member uses it up even when a check below returns early: another
    // fill needs a new InitPatternFill.
    const std::unique_ptr<TSelvanBitmap> tile = std::move(PatternTile);
    PatternPreview.reset();
    if (!layer || !tile || !tile->IsAllocated()) return;
    const std::int32_t tileW = tile->Handle.Width, tileH = tile->Handle.Height;
    const std::int32_t w = std::int32_t(std::int64_t(tileW) * percentX / 100);
    const std::int32_t h = std::int32_t(std::int64_t(tileH) * percentY / 100);
    // A tile scaled to nothing has no centre to place: nothing is filled.
    if (w <= 0 || h <= 0) return;
    const platform::COLORREF mean = MeanPixelValue(*tile);
    const double phi = angle * std::numbers::pi / 180.0;
    TVecDraw::TUndoStep step(engine_);
    vecedit::ForEachSelectedIn(layer->ObjectList, engine_.ActiveWindowNumber(), [&](std::int32_t i, TVecData& o) {
        if (!vecedit::IsPath(o) || o.Bounds.right == o.Bounds.left || o.Bounds.bottom == o.Bounds.top) return;
        // Each object takes ownership of its own 24-bit tile. It is made before Save, so a failure
        // here leaves neither a change nor a record.
        std::unique_ptr<TSelvanBitmap> source = PatternTileTo24(*tile);
        if (!source) return;
        step.Save(vuModify, i);
        // Brought up to date first, as the offsets below are counted from the box's corner.
        o.Bounds = vecedit::PointBounds(o, o.PathPointsHeld());
        LastPatternAngle = angle;
        // These remember the scale that whole pixels gave, the object the one asked for: a tile 30
        // wide at 33 percent becomes 9 wide, so 30 is kept here and 33 in PatternScaleX.
        LastPatternScaleX = w * 100 / tileW, LastPatternScaleY = h * 100 / tileH;
        o.PatternFill = true, o.Fill = false, o.Gradient = false, o.Winding = true;
        o.PatternImage = std::move(source);
        o.PatternAngle = angle;
        std::int32_t cx = x, cy = y;
        if (angle != 0) {
            // The click is turned back by the angle about the box's top-left, into the frame of
            // the unturned tiles: at 90 degrees, a click 10 to the right of the corner becomes 10
            // above it.
            const double dx = x - o.Bounds.left, dy = y - o.Bounds.top;
            cx = Trunc(dx * std::cos(phi) + dy * std::sin(phi) + o.Bounds.left);
            cy = Trunc(dy * std::cos(phi) - dx * std::sin(phi) + o.Bounds.top);
        }
        // A width of 40 and a click at 70 give 40 - 50 % 40 = 30, and 70 + 30 = 100 is two and a
        // half tiles, a centre. A click at 5 gives 55, and 60 is a centre too.
        o.PatternX = CentreOffset(w, cx - o.Bounds.left);
        o.PatternY = CentreOffset(h, cy - o.Bounds.top);
        o.PatternScaleX = percentX, o.PatternScaleY = percentY;
        o.FillColor = mean;
        // Comes after the pattern fields and bounds are set, since the bitmap is made for the
        // object as it now stands.
        engine_.MakePatternBitmap(o);
        if (!IsStraightLine(o)) engine_.RepaintRect(vecedit::Widened(o.Bounds, o.PenWidth));
    });
}

void TVecDraw::UpdateModifiedObject() {
    TNVector* layer = CurrentNVector();
    if (!layer) return;
    const std::int32_t window = ActiveWindowNumber();
    for (const auto& o : layer->ObjectList) {
        // Objects of other windows keep their flag until a call made while their window is active.
        if (!o || !o->BelongsTo(window) || !o->Modified) continue;
        if (o->PatternFill) MakePatternBitmap(*o);
        o->Modified = false;
    }
}

void TVecPatternFill::DrawLayerBitmap(QPainter& painter, const TVecView& view) const {
    if (PatternPreviewMode == 0 || !PatternPreview || !PatternPreview->IsAllocated()) return;
    const QImage preview = PatternImageView(*PatternPreview);
    const int w = preview.width(), h = preview.height();
    const QPoint m = PatternMouse;
    painter.save();
    painter.setTransform(view.ImageToDevice());
    switch (PatternPreviewMode) {
    case 1: {
        // The absolute distances make the preview extend right and down from the corner, whichever
        // side the mouse is on.
        const TVecRect& r = PatternAreaRect;
        painter.drawImage(QRectF(r.left, r.top, std::abs(r.left - m.x()), std::abs(r.top - m.y())), preview);
        break;
    }
    case 2:
    case 4: painter.drawImage(QPointF(m.x() - w / 2, m.y() - h / 2), preview); break;
    case 3: {
        // Straight above the drag point is a whole turn.
        const double theta = std::atan2(double(m.x() - PatternDrag.x()), double(PatternDrag.y() - m.y()));
        // Counted clockwise from straight up: a mouse to the right gives 90, below 180, and to the
        // left -90 + 360 = 270.
        const int degrees = int(theta * 180 / std::numbers::pi + (theta <= 0 ? 360 : 0));
        painter.translate(PatternDrag);
        painter.rotate(degrees);
        painter.drawImage(QPointF(-w / 2, -h / 2), preview);
        break;
    }
    default: break;
    }
    painter.restore();
}
