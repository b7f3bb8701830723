#include "vector/core/render/VecLayerCopy.h"

#include "vector/core/render/ByteDigest.h"

#include "platform/DeviceContext.h"
#include "platform/ParallelBands.h"
#include "platform/RasterRow.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Off by less than this from a whole pixel counts as the same pixel grid.
constexpr double kGridSlack = 1e-6;
// A part of the copy this large is drawn in bands side by side, each at
// least kBandRows high: every band sets up its own painter and culls every
// object, so small bands cost more than they spread.
constexpr std::int64_t kSpreadPixels = 512 * 512;
constexpr int kBandRows = 96;
constexpr int kMostBands = 16;

// The bands a part of the copy is drawn or combined in: one below
// kSpreadPixels, else one per kBandRows rows (kMostBands at most).
int BandsOf(const QRect& part) {
    return std::int64_t(part.width()) * part.height() >= kSpreadPixels ? std::clamp(part.height() / kBandRows, 1, kMostBands)
                                                                       : 1;
}

// Band k of `bands` of the part's rows.
QRect BandOf(const QRect& part, int k, int bands) {
    const int rows = part.height();
    return QRect(part.left(), part.top() + rows * k / bands, part.width(), rows * (k + 1) / bands - rows * k / bands);
}

// Runs step(band) for each band of the part, side by side on the shared workers.
void InBands(const QRect& part, int bands, const std::function<void(const QRect&)>& step) {
    if (bands == 1) {
        step(part);
        return;
    }
    platform::RunBands(bands, platform::BandHelpers(bands), [&](int k, int) { step(BandOf(part, k, bands)); });
}

// x * alpha / 255, rounded, as the painter's own blending rounds.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t alpha) {
    const std::uint32_t t = x * alpha + 0x80;
    return (t + (t >> 8)) >> 8;
}

// The zoomed design in the coordinates of a target drawn through `view`.
QRect CanvasIn(const TVecView& view, QSize image) {
    const double left = (0.0 - view.offsetX) * view.scale - view.originX;
    const double top = (0.0 - view.offsetY) * view.scale - view.originY;
    const double right = (image.width() - view.offsetX) * view.scale - view.originX;
    const double bottom = (image.height() - view.offsetY) * view.scale - view.originY;
    return QRect(QPoint(int(std::floor(left)), int(std::floor(top))),
                 QPoint(int(std::ceil(right)) - 1, int(std::ceil(bottom)) - 1));
}

using TDigest = TByteDigest;

void AddLayout(TDigest& d, const TGradientLayout& l) {
    d.Bytes(l.Offsets.data(), l.Offsets.size() * sizeof(double));
    d.Bytes(l.Matrix.data(), l.Matrix.size() * sizeof(double));
    d.Add(l.FocusX), d.Add(l.FocusY), d.Add(l.Spread);
}

void AddGradientLayouts(TDigest& d, const TVecData& o) {
    d.Add(o.GradientLayout.has_value());
    if (o.GradientLayout) AddLayout(d, *o.GradientLayout);
    d.Add(o.PenGradient.has_value());
    if (!o.PenGradient) return;
    d.Add(o.PenGradient->Kind);
    d.Bytes(o.PenGradient->Colors.data(), o.PenGradient->Colors.size() * sizeof(platform::COLORREF));
    AddLayout(d, o.PenGradient->Layout);
}

void AddObjects(TDigest& d, const TVecDataList& objects) {
    d.Add(objects.size());
    for (const auto& o : objects) {
        if (!o) continue;
        d.Add(o.get());
        d.Add(o->WindowNumber), d.Add(o->Kind), d.Add(o->DashStyle), d.Add(o->PenWidth), d.Add(o->Antialias);
        d.Add(o->Count), d.Add(o->Round), d.Add(o->Fill), d.Add(o->Winding), d.Add(o->Closed);
        d.Add(o->PenColor), d.Add(o->FillColor), d.Add(o->Bounds), d.Add(o->Angle), d.Add(o->Selected);
        d.Add(o->PatternFill), d.Add(o->Gradient), d.Add(o->GradientKind), d.Add(o->GradientAngle);
        d.Add(o->ArrowType), d.Add(o->UserDash);
        d.Bytes(o->Points.data(), o->Points.size() * sizeof(tagDPOINT));
        d.Bytes(o->GradientColors.data(), o->GradientColors.size() * sizeof(platform::COLORREF));
        AddGradientLayouts(d, *o);
        d.Bytes(o->Text.constData(), std::size_t(o->Text.size()) * sizeof(QChar));
        d.Add(o->Lines.get());
        d.Add(o->IsMotive), d.Add(o->MotiveMode), d.Add(o->MotiveGap), d.Add(o->MotiveCount);
        d.Add(o->MotiveProportion), d.Add(o->MotiveCentreX), d.Add(o->MotiveCentreY);
        if (o->Children) AddObjects(d, *o->Children);
    }
}

} // namespace

std::uint64_t LayerDigest(const TVecDataList& objects, const TVecRenderSwitches& switches) {
    TDigest d;
    d.Add(switches.smoothing), d.Add(switches.mirrorKind), d.Add(switches.mirrorAxis), d.Add(switches.windowNumber);
    AddObjects(d, objects);
    return d.Value();
}

bool TVecLayerCopy::Serves(const platform::TPixelBufferView& target) {
    if (!target.IsValid()) return false;
    if (target.bitsPerPixel == 8) return target.palette != nullptr;
    return !target.bottomUp && (target.bitsPerPixel == 24 || target.bitsPerPixel == 32);
}

void TVecLayerCopy::Drop() {
    area_ = QRect();
    blended_ = QImage();
    indices_.clear();
    mask_.clear();
    cover_ = QImage();
    indexOfColour_.clear();
}

QPoint TVecLayerCopy::ShiftTo(const TVecView& view) const {
    const double dx = (view.offsetX - view_.offsetX) * view_.scale + view.originX - view_.originX;
    const double dy = (view.offsetY - view_.offsetY) * view_.scale + view.originY - view_.originY;
    return QPoint(int(std::lround(dx)), int(std::lround(dy)));
}

bool TVecLayerCopy::Fits(const TVecCopyRequest& request, int bitsPerPixel, const QPoint& shift) const {
    if (Empty() || bitsPerPixel != bitsPerPixel_ || request.view.scale != view_.scale) return false;
    if (request.digest != digest_) return false;
    if (CanvasIn(request.view, request.imageSize).translated(shift) != canvas_) return false;
    // A pan by a fraction of a zoomed-out pixel puts the objects on another grid.
    const double dx = (request.view.offsetX - view_.offsetX) * view_.scale + request.view.originX - view_.originX;
    const double dy = (request.view.offsetY - view_.offsetY) * view_.scale + request.view.originY - view_.originY;
    return std::abs(dx - shift.x()) < kGridSlack && std::abs(dy - shift.y()) < kGridSlack;
}

bool TVecLayerCopy::Show(platform::TDeviceContext& dc, const TVecCopyRequest& request, const TVecLayerDrawing& draw) {
    const platform::TPixelBufferView& target = dc.View();
    if (!Serves(target)) return false;
    const int bits = target.bitsPerPixel == 8 ? 8 : 32;
    QPoint shift = Empty() ? QPoint() : ShiftTo(request.view);
    if (!Fits(request, bits, shift)) {
        Build(request, bits, target.palette, draw);
        shift = QPoint();
    } else {
        const QRect wanted = request.viewArea.translated(shift) & canvas_;
        if (!area_.contains(wanted)) Follow(wanted, draw);
    }
    for (const QRect& r : dc.ClipRegion()) Combine(target, r, shift);
    return true;
}

void TVecLayerCopy::Build(const TVecCopyRequest& request, int bitsPerPixel, const platform::RGBQUAD* palette,
                          const TVecLayerDrawing& draw) {
    Drop();
    view_ = request.view;
    digest_ = request.digest;
    bitsPerPixel_ = bitsPerPixel;
    canvas_ = CanvasIn(view_, request.imageSize);
    if (bitsPerPixel == 8 && palette) std::copy_n(palette, 256, colours_.begin());
    ++builds_;
    const QRect wanted = request.viewArea & canvas_;
    if (wanted.isEmpty()) return;
    Allocate(wanted);
    DrawPart(area_, draw);
}

// The copy moves to `wanted`: what both share is kept, the rest is drawn.
void TVecLayerCopy::Follow(const QRect& wanted, const TVecLayerDrawing& draw) {
    const QRect kept = wanted & area_;
    const QRect oldArea = area_;
    const QImage oldBlended = blended_;
    const std::vector<std::uint8_t> oldIndices = indices_, oldMask = mask_;
    Allocate(wanted);
    if (kept.isEmpty()) {
        DrawPart(area_, draw);
        return;
    }
    for (int y = kept.top(); y <= kept.bottom(); ++y) {
        const int from = (y - oldArea.top()), to = (y - area_.top());
        const int fromX = kept.left() - oldArea.left(), toX = kept.left() - area_.left();
        if (bitsPerPixel_ == 8) {
            const std::size_t f = std::size_t(from) * oldArea.width() + fromX, t = std::size_t(to) * area_.width() + toX;
            std::memcpy(&indices_[t], &oldIndices[f], std::size_t(kept.width()));
            std::memcpy(&mask_[t], &oldMask[f], std::size_t(kept.width()));
        } else {
            std::memcpy(blended_.scanLine(to) + std::size_t(toX) * 4, oldBlended.constScanLine(from) + std::size_t(fromX) * 4,
                        std::size_t(kept.width()) * 4);
        }
    }
    // The exposed bands: above and below what was kept, then beside it.
    const QRect bands[] = {QRect(QPoint(wanted.left(), wanted.top()), QPoint(wanted.right(), kept.top() - 1)),
                           QRect(QPoint(wanted.left(), kept.bottom() + 1), QPoint(wanted.right(), wanted.bottom())),
                           QRect(QPoint(wanted.left(), kept.top()), QPoint(kept.left() - 1, kept.bottom())),
                           QRect(QPoint(kept.right() + 1, kept.top()), QPoint(wanted.right(), kept.bottom()))};
    for (const QRect& band : bands)
        if (band.isValid() && !band.isEmpty()) DrawPart(band, draw);
}

void TVecLayerCopy::Allocate(const QRect& area) {
    area_ = area;
    if (bitsPerPixel_ == 8) {
        indices_.assign(std::size_t(area.width()) * area.height(), 0);
        mask_.assign(indices_.size(), 255);
        blended_ = QImage();
    } else {
        // Its pixels undefined: every part is cleared by the band that draws it.
        blended_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    }
}

// Draws the part (copy coordinates) through the one renderer. A large part
// (a zoom, a new view) is drawn in bands of rows side by side on the shared
// workers; the objects' kept state is made first, so the bands only read them.
// Every band paints on the whole copy's extent, clipped to its rows: the
// painter lays a dashed line's pattern from where its target ends, so bands
// drawn on targets of their own would not meet.
void TVecLayerCopy::DrawPart(const QRect& part, const TVecLayerDrawing& draw) {
    const int bands = draw.prepareShared ? BandsOf(part) : 1;
    // Palette copies: the coverage first, made into indices afterwards.
    if (bitsPerPixel_ == 8 && cover_.size() != area_.size()) cover_ = QImage(area_.size(), QImage::Format_ARGB32);
    QImage& target = bitsPerPixel_ == 8 ? cover_ : blended_;
    if (bands > 1) draw.prepareShared();
    InBands(part, bands, [&](const QRect& band) { DrawBand(target, band, draw, bands > 1); });
    // Palette indices come from one table of the colours met, filled on this thread.
    if (bitsPerPixel_ == 8) IndexPart(part, cover_);
}

// One band through a painter of its own on the copy's whole extent, its
// rows cleared first (on the band's own thread, which touches them next).
void TVecLayerCopy::DrawBand(QImage& target, const QRect& band, const TVecLayerDrawing& draw, bool shared) const {
    QImage whole(target.bits(), target.width(), target.height(), target.bytesPerLine(), target.format());
    const QRect local = band.translated(-area_.topLeft());
    for (int y = local.top(); y <= local.bottom(); ++y)
        std::memset(whole.scanLine(y) + std::size_t(local.left()) * 4, 0, std::size_t(local.width()) * 4);
    TVecView view = view_;
    view.originX += area_.left();
    view.originY += area_.top();
    QPainter painter(&whole);
    painter.setClipRect(local);
    draw.draw(painter, view, shared);
}

void TVecLayerCopy::IndexPart(const QRect& part, const QImage& cover) {
    for (int y = 0; y < part.height(); ++y) {
        const auto* row =
            reinterpret_cast<const QRgb*>(cover.constScanLine(part.top() - area_.top() + y)) + (part.left() - area_.left());
        const std::size_t at = std::size_t(part.top() - area_.top() + y) * area_.width() + (part.left() - area_.left());
        std::uint8_t* index = &indices_[at];
        std::uint8_t* mask = &mask_[at];
        for (int x = 0; x < part.width(); ++x) {
            const bool covered = qAlpha(row[x]) >= 128;
            index[x] = covered ? IndexOf(row[x]) : 0;
            mask[x] = covered ? 0 : 255;
        }
    }
}

// A colour keeps the index it was first given for the copy's life, so bands
// drawn after a palette change match the rest of the copy.
std::uint8_t TVecLayerCopy::IndexOf(QRgb colour) {
    const QRgb key = colour | 0xFF000000u;
    if (const auto it = indexOfColour_.find(key); it != indexOfColour_.end()) return it->second;
    platform::TTargetForm form;
    form.bitsPerPixel = 8;
    form.palette = colours_.data();
    std::uint8_t out[4] = {};
    platform::ColorToUnpacked(platform::COLORREF(qRed(colour) | (qGreen(colour) << 8) | (qBlue(colour) << 16)), form,
                              out);
    indexOfColour_.emplace(key, out[0]);
    return out[0];
}

void TVecLayerCopy::SetColours(int first, int count, const platform::RGBQUAD* table) {
    if (!table || first < 0 || first > 255 || count <= 0) return;
    count = std::min(count, 256 - first);
    std::copy_n(table + first, count, colours_.begin() + first);
}

// A large rectangle (a zoom, a new view) is combined in bands of rows side by side.
void TVecLayerCopy::Combine(const platform::TPixelBufferView& target, const QRect& targetRect,
                            const QPoint& shift) const {
    const QRect r = targetRect & QRect(0, 0, target.width, target.height) & area_.translated(-shift);
    if (r.isEmpty()) return;
    InBands(r, BandsOf(r), [&](const QRect& band) { CombineRows(target, band, shift); });
}

// The mask clears the pixels under the objects, the colours go into them;
// blended pixels take the objects over what they hold, by coverage.
void TVecLayerCopy::CombineRows(const platform::TPixelBufferView& target, const QRect& r, const QPoint& shift) const {
    const int bytes = target.bitsPerPixel / 8;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const int cy = y + shift.y() - area_.top(), cx = r.left() + shift.x() - area_.left();
        std::uint8_t* out = target.Row(y) + std::size_t(r.left()) * bytes;
        if (bitsPerPixel_ == 8) {
            const std::size_t at = std::size_t(cy) * area_.width() + cx;
            const std::uint8_t* index = &indices_[at];
            const std::uint8_t* mask = &mask_[at];
            for (int x = 0; x < r.width(); ++x) out[x] = std::uint8_t((out[x] & mask[x]) | index[x]);
            continue;
        }
        const auto* src = reinterpret_cast<const QRgb*>(blended_.constScanLine(cy)) + cx;
        for (int x = 0; x < r.width(); ++x, out += bytes) {
            const QRgb s = src[x];
            const std::uint32_t alpha = qAlpha(s);
            if (alpha == 0) continue;
            const std::uint32_t keep = 255 - alpha;
            // Target bytes: blue, green, red (and a fourth left as it is).
            out[0] = std::uint8_t(qBlue(s) + ByteMul(out[0], keep));
            out[1] = std::uint8_t(qGreen(s) + ByteMul(out[1], keep));
            out[2] = std::uint8_t(qRed(s) + ByteMul(out[2], keep));
        }
    }
}
