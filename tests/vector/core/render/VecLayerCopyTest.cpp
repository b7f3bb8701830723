// The raster copy of the vector layer against the renderer drawing the same
// objects straight onto the same pixels: at every depth, zoom and pan the
// copy serves, after palette changes and after the objects change.
#include "vector/core/render/VecLayerCopy.h"

#include "platform/ContextPainter.h"
#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

constexpr int kImageW = 400, kImageH = 300, kViewW = 160, kViewH = 120;

std::unique_ptr<TVecData> Shape(double x, double y, platform::COLORREF pen, platform::COLORREF fill, bool smooth) {
    auto o = std::make_unique<TVecData>(1);
    o->Kind = 1;
    o->Count = 3;
    o->Points = {{x, y},           {x + 40, y - 20}, {x + 80, y},      {x + 80, y + 30}, {x + 80, y + 50},
                 {x + 40, y + 60}, {x, y + 40},      {x - 10, y + 20}, {x - 5, y + 5},   {x, y}};
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->Closed = true;
    o->Fill = true;
    o->FillColor = fill;
    o->PenColor = pen;
    o->PenWidth = 3;
    o->Antialias = smooth;
    o->CalcBoundRect();
    return o;
}

TVecDataList Objects(bool smooth, bool dashed = false) {
    TVecDataList list;
    for (int i = 0; i < 12; ++i)
        list.push_back(Shape(15 + (i % 4) * 95, 25 + (i / 4) * 95, platform::COLORREF(0x2000F0 + i * 0x0B0700),
                             platform::COLORREF(0x00C040 + i * 0x101000), smooth));
    auto line = std::make_unique<TVecData>(1);
    line->Kind = 1;
    line->Count = 1;
    line->Points = {{5, 290}, {130, 150}, {270, 250}, {395, 10}};
    line->PenWidth = 2;
    line->DashStyle = dashed ? 1 : 0;
    line->Antialias = smooth;
    line->PointFlags.assign(std::size_t(TVecData::FlagBytes(4)), 0);
    line->CalcBoundRect();
    list.push_back(std::move(line));
    return list;
}

// A view-sized target with a picture under the objects.
struct TTarget {
    int bits;
    std::vector<std::uint8_t> pixels;
    std::array<platform::RGBQUAD, 256> palette{};
    platform::TPixelBufferView view;

    explicit TTarget(int bitsPerPixel, int width = kViewW, int height = kViewH) : bits(bitsPerPixel) {
        for (int i = 0; i < 256; ++i)
            palette[std::size_t(i)] = {std::uint8_t(i * 37), std::uint8_t(255 - i), std::uint8_t(i * 11), 0};
        view.width = width;
        view.height = height;
        view.bitsPerPixel = bits;
        view.stride = (std::ptrdiff_t(width) * bits / 8 + 3) & ~3;
        view.palette = bits == 8 ? palette.data() : nullptr;
        pixels.assign(std::size_t(view.stride) * height, 0);
        view.bits = pixels.data();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < view.stride; ++x)
                pixels[std::size_t(y * view.stride + x)] = bits == 32 && x % 4 == 3 ? 0xFF : std::uint8_t(x * 3 + y * 5);  // screen pixels are opaque
    }
    TTarget(const TTarget& other) : TTarget(other.bits, other.view.width, other.view.height) {
        pixels = other.pixels;
        palette = other.palette;
        view.bits = pixels.data();
        view.palette = bits == 8 ? palette.data() : nullptr;
    }
};

// Pixels of two targets more than `slack` apart in one of their bytes.
int Differing(const TTarget& a, const TTarget& b, int slack) {
    const int bytes = a.bits / 8;
    int n = 0;
    for (int y = 0; y < a.view.height; ++y)
        for (int x = 0; x < a.view.width; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(a.view.stride) + std::size_t(x * bytes);
            bool off = false;
            for (int k = 0; k < bytes; ++k) off |= std::abs(a.pixels[at + k] - b.pixels[at + k]) > slack;
            n += off;
        }
    return n;
}

// The copy's drawing of `objects` through the renderer; `draws` counts its passes.
TVecLayerDrawing Drawing(TVecDataList& objects, TVecRenderSwitches switches = {}, int* draws = nullptr) {
    TVecLayerDrawing d;
    d.draw = [&objects, switches, draws](QPainter& p, const TVecView& v, bool shared) {
        if (draws) ++*draws;
        TVecRenderSwitches s = switches;
        s.shared = shared;
        TVecRenderer(p, v, s).DrawList(objects);
    };
    d.prepareShared = [&objects] { TVecRenderer::PrepareShared(objects); };
    return d;
}

TVecView ViewAt(double scale, double x, double y) {
    TVecView v;
    v.scale = scale;
    v.offsetX = x;
    v.offsetY = y;
    return v;
}

struct TCopyCase {
    const char* name;
    int bits;
    double scale;
    bool smooth;
    // Palette pixels are never blended; full-colour ones blended in one
    // layer or object by object round alike to a shade.
    int slack;
    // The painter clips a line that leaves its target where the target
    // ends and lays a dashed line's dashes from there: an edge pixel of a
    // smoothed line or a dash end may move by a pixel where the copy's band
    // or the target ends.
    bool dashed = false;
    int stray = 0;
};

class VecLayerCopyTest : public ::testing::TestWithParam<TCopyCase> {};

// A pan keeps the copy, whose kept part and exposed bands both match the
// renderer; a zoom or a pan off the zoomed-out pixel grid draws it anew.
TEST_P(VecLayerCopyTest, ShowsWhatTheRendererDrawsThroughPansAndZooms) {
    const TCopyCase c = GetParam();
    TVecDataList objects = Objects(c.smooth, c.dashed);
    TVecRenderSwitches switches;
    const TVecLayerDrawing draw = Drawing(objects, switches);
    TVecLayerCopy copy;
    struct TStep {
        double x, y, scale;
        int builds;  // the copy's builds after the step
    };
    const double s = c.scale;
    // Offsets in whole zoomed pixels up to the zoom step; then one of half a pixel at 1/2.
    const TStep steps[] = {{0, 0, s, 1},    {12, 0, s, 1},      {12, 8, s, 1},
                           {152, 100, s, 1}, {-40 / s, -32 / s, s, 1}, {32, 20, 2 * s, 2},
                           {33, 20, 2 * s, 2 + (2 * s < 1)}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "view at " << step.x << ", " << step.y << " scale " << step.scale);
        TTarget shown(c.bits);
        TTarget expected = shown;
        const TVecView view = ViewAt(step.scale, step.x, step.y);
        platform::TDeviceContext dc(shown.view);
        ASSERT_TRUE(copy.Show(dc, {view, QRect(0, 0, kViewW, kViewH), QSize(kImageW, kImageH), 7}, draw));
        platform::TDeviceContext direct(expected.view);
        // The renderer draws the whole target; the copy only the zoomed design.
        const QRect design = QRectF(QPointF(-step.x * step.scale, -step.y * step.scale),
                                    QSizeF(kImageW * step.scale, kImageH * step.scale)).toAlignedRect();
        const QRegion clip(design);
        direct.SelectClipRgn(&clip);
        platform::PaintOnContext(direct, [&](QPainter& p) { TVecRenderer(p, view, switches).DrawList(objects); });
        EXPECT_LE(Differing(shown, expected, c.slack), c.stray);
        EXPECT_EQ(copy.Builds(), step.builds);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, VecLayerCopyTest,
                         ::testing::Values(TCopyCase{"palette", 8, 1.0, true, 0, false, 4},
                                           TCopyCase{"paletteZoomedOut", 8, 0.25, false, 0},
                                           TCopyCase{"fullColour", 24, 1.0, false, 0},
                                           TCopyCase{"fullColourSmoothed", 24, 0.5, true, 2, false, 4},
                                           TCopyCase{"screenPixels", 32, 2.0, true, 2, false, 4},
                                           TCopyCase{"paletteDashed", 8, 0.25, false, 0, true, 40},
                                           TCopyCase{"fullColourDashed", 24, 1.0, true, 2, true, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// A view this large is drawn in bands side by side on the workers; the
// bands meet without a gap or a seam (a dash end may move by a pixel at one).
TEST(VecLayerCopyBands, ALargeViewDrawnInBandsMatchesTheRenderer) {
    for (const int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        TVecDataList objects = Objects(true, true);
        TVecLayerCopy copy;
        TTarget shown(bits, 1100, 700);
        TTarget expected = shown;
        const TVecView view = ViewAt(2.5, 20, 10);
        platform::TDeviceContext dc(shown.view);
        ASSERT_TRUE(copy.Show(dc, {view, QRect(0, 0, 1100, 700), QSize(kImageW, kImageH), 1}, Drawing(objects)));
        platform::TDeviceContext direct(expected.view);
        platform::PaintOnContext(direct, [&](QPainter& p) { TVecRenderer(p, view, {}).DrawList(objects); });
        EXPECT_LE(Differing(shown, expected, bits == 8 ? 0 : 2), 60);
        EXPECT_GT(Differing(shown, TTarget(bits, 1100, 700), 0), 100000) << "the objects are missing";
    }
}

// Bands drawn side by side and combined side by side give the very pixels
// of one pass: a copy drawn whole on this thread, then combined a small
// square at a time, after a build and after a pan whose exposed part is
// itself banded.
TEST(VecLayerCopyBands, BandsGiveThePixelsOfOnePassExactly) {
    struct TCase {
        int bits;
        double scale;
    };
    for (const TCase c : {TCase{8, 4.0}, TCase{24, 4.0}, TCase{32, 4.0}}) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits at " << c.scale);
        TVecDataList objects = Objects(true, true);
        const TVecLayerDrawing banded = Drawing(objects);
        TVecLayerDrawing onePass = Drawing(objects);
        onePass.prepareShared = nullptr;  // never spread
        TVecLayerCopy inBands, whole;
        for (const double x : {20.0, 20.0 + 420 / c.scale}) {  // the pan exposes 420 x 700 pixels
            SCOPED_TRACE(x);
            const TVecCopyRequest request{ViewAt(c.scale, x, 10), QRect(0, 0, 1100, 700), QSize(kImageW, kImageH), 1};
            TTarget shown(c.bits, 1100, 700), pieces = shown;
            platform::TDeviceContext dc(shown.view), piecesDc(pieces.view);
            ASSERT_TRUE(inBands.Show(dc, request, banded));
            for (int top = 0; top < 700; top += 100)
                for (int left = 0; left < 1100; left += 100) {
                    const QRegion square(QRect(left, top, 100, 100));
                    piecesDc.SelectClipRgn(&square);
                    ASSERT_TRUE(whole.Show(piecesDc, request, onePass));
                }
            EXPECT_EQ(Differing(shown, pieces, 0), 0);
            EXPECT_GT(Differing(shown, TTarget(c.bits, 1100, 700), 0), 100000) << "the objects are missing";
        }
        EXPECT_EQ(inBands.Builds(), 1);
        EXPECT_EQ(whole.Builds(), 1);
    }
}

// Changing an entry recolours what the copy shows without drawing it again;
// a band drawn later gives its colour the index the rest of the copy has.
TEST(VecLayerCopyPalette, APaletteChangeKeepsTheIndicesOfTheCopy) {
    TVecDataList objects = Objects(false);
    int draws = 0;
    const TVecLayerDrawing draw = Drawing(objects, {}, &draws);
    TVecLayerCopy copy;
    TTarget before(8);
    platform::TDeviceContext dc0(before.view);
    ASSERT_TRUE(copy.Show(dc0, {ViewAt(1, 0, 0), QRect(0, 0, kViewW, kViewH), QSize(kImageW, kImageH), 1}, draw));
    // The palette the next bands would choose from differs everywhere; the
    // pan below shows only colours the copy has met.
    std::array<platform::RGBQUAD, 256> changed = before.palette;
    for (auto& entry : changed) entry = {std::uint8_t(255 - entry.rgbBlue), entry.rgbRed, entry.rgbGreen, 0};
    copy.SetColours(0, 256, changed.data());
    EXPECT_EQ(copy.Colours()[5].rgbBlue, changed[5].rgbBlue);
    copy.SetColours(9, 1, before.palette.data());
    EXPECT_EQ(copy.Colours()[9].rgbBlue, before.palette[9].rgbBlue);

    const int drawsBefore = draws;
    TTarget again(8);
    platform::TDeviceContext dc1(again.view);
    ASSERT_TRUE(copy.Show(dc1, {ViewAt(1, 0, 0), QRect(0, 0, kViewW, kViewH), QSize(kImageW, kImageH), 1}, draw));
    EXPECT_EQ(draws, drawsBefore) << "the copy was drawn again for a palette change";
    EXPECT_EQ(again.pixels, before.pixels);

    TTarget panned(8);
    platform::TDeviceContext dc2(panned.view);
    ASSERT_TRUE(copy.Show(dc2, {ViewAt(1, 6, 0), QRect(0, 0, kViewW, kViewH), QSize(kImageW, kImageH), 1}, draw));
    TTarget expected(8);  // drawn with the palette the copy was made for
    platform::TDeviceContext direct(expected.view);
    platform::PaintOnContext(direct, [&](QPainter& p) { TVecRenderer(p, ViewAt(1, 6, 0), {}).DrawList(objects); });
    EXPECT_EQ(panned.pixels, expected.pixels);
    EXPECT_EQ(copy.Builds(), 1);
}

// A request whose digest differs (an object changed) gets the objects as
// they stand, not the copy made before.
TEST(VecLayerCopyDigest, AChangedLayerIsDrawnAnew) {
    TVecDataList objects = Objects(false);
    const TVecLayerDrawing draw = Drawing(objects);
    TVecLayerCopy copy;
    TTarget first(24);
    platform::TDeviceContext dc0(first.view);
    ASSERT_TRUE(copy.Show(dc0, {ViewAt(1, 0, 0), QRect(0, 0, kViewW, kViewH), QSize(kImageW, kImageH),
                                LayerDigest(objects, {})},
                          draw));
    objects[0]->FillColor = 0x0000FF;
    TTarget shown(24);
    platform::TDeviceContext dc1(shown.view);
    ASSERT_TRUE(copy.Show(dc1, {ViewAt(1, 0, 0), QRect(0, 0, kViewW, kViewH), QSize(kImageW, kImageH),
                                LayerDigest(objects, {})},
                          draw));
    TTarget expected(24);
    platform::TDeviceContext direct(expected.view);
    platform::PaintOnContext(direct, [&](QPainter& p) { TVecRenderer(p, ViewAt(1, 0, 0), {}).DrawList(objects); });
    EXPECT_EQ(Differing(shown, expected, 0), 0);
    EXPECT_GT(Differing(shown, first, 0), 100);
}

// Every change a command can make to what the objects draw changes the
// digest, so the copy is drawn anew after it.
TEST(VecLayerCopyDigest, FollowsEveryDrawnChange) {
    const std::vector<std::pair<const char*, std::function<void(TVecDataList&, TVecRenderSwitches&)>>> changes = {
        {"a point moved", [](TVecDataList& l, TVecRenderSwitches&) { l[0]->Points[2].x += 0.5; }},
        {"a fill colour", [](TVecDataList& l, TVecRenderSwitches&) { l[3]->FillColor ^= 1; }},
        {"a pen width", [](TVecDataList& l, TVecRenderSwitches&) { l[1]->PenWidth = 4; }},
        {"a dash", [](TVecDataList& l, TVecRenderSwitches&) { l.back()->DashStyle = 2; }},
        {"an object removed", [](TVecDataList& l, TVecRenderSwitches&) { l.pop_back(); }},
        {"the order", [](TVecDataList& l, TVecRenderSwitches&) { std::swap(l[0], l[1]); }},
        {"a text", [](TVecDataList& l, TVecRenderSwitches&) { l[2]->Text = QStringLiteral("x"); }},
        {"a motif child", [](TVecDataList& l, TVecRenderSwitches&) {
             l[4]->Children = std::make_unique<TVecDataList>();
             l[4]->Children->push_back(Shape(0, 0, 0, 0, true));
         }},
        {"smoothing", [](TVecDataList&, TVecRenderSwitches& s) { s.smoothing = false; }},
        {"the mirror", [](TVecDataList&, TVecRenderSwitches& s) { s.mirrorKind = 1; }},
    };
    for (const auto& [what, change] : changes) {
        TVecDataList objects = Objects(true);
        TVecRenderSwitches switches;
        const std::uint64_t before = LayerDigest(objects, switches);
        EXPECT_EQ(LayerDigest(objects, switches), before) << what;
        change(objects, switches);
        EXPECT_NE(LayerDigest(objects, switches), before) << what;
    }
}

} // namespace
