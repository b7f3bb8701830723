// The vector layer on the design canvas: a full-colour design whose file
// carries a filled path, a dashed line and a motif, opened from the command
// line, shows its objects over the picture at 1/1, 1/4 and 4/1, as plain
// QPainter calls draw the same shapes over the same picture.
#include "Harness.h"
#include "VectorDesign.h"

#include "controls/SvLayerImage.h"
#include "image/SelvanBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "vector/core/objects/NVector.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <set>

namespace {

class VectorCanvas : public e2e::TProgramTest {};

std::unique_ptr<TVecData> Path(std::vector<tagDPOINT> points) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    o->Count = std::int32_t(points.size() / 3);
    o->Points = std::move(points);
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->CalcBoundRect();
    return o;
}

// A straight segment as a cubic.
std::vector<tagDPOINT> Line(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x0 + (x1 - x0) / 3, y0 + (y1 - y0) / 3}, {x0 + 2 * (x1 - x0) / 3, y0 + 2 * (y1 - y0) / 3},
            {x1, y1}};
}

TVecDataList Objects() {
    TVecDataList objects;
    auto shape = Path({{40, 40}, {80, 20}, {120, 40}, {120, 70}, {120, 80}, {110, 100}, {80, 100},
                       {60, 100}, {40, 80}, {40, 40}});
    shape->Closed = true;
    shape->Fill = true;
    shape->FillColor = 0x0000FF;  // red
    shape->PenColor = 0xFF0000;   // blue
    shape->PenWidth = 4;
    shape->Round = true;
    objects.push_back(std::move(shape));
    auto dashed = Path(Line(150, 60, 300, 60));
    dashed->PenWidth = 3;
    dashed->DashStyle = 1;
    objects.push_back(std::move(dashed));
    auto motif = Path(Line(40, 180, 280, 180));
    motif->IsMotive = true;
    motif->MotiveMode = 1;
    motif->MotiveCount = 4;
    motif->MotiveCentreX = 0;
    motif->MotiveCentreY = 0;
    motif->Children = std::make_unique<TVecDataList>();
    auto dot = Path({{-5, -5}, {-5, -5}, {5, -5}, {5, -5}, {5, -5}, {5, 5}, {5, 5},
                     {5, 5}, {-5, 5}, {-5, 5}, {-5, 5}, {-5, -5}, {-5, -5}});
    dot->Closed = true;
    dot->Fill = true;
    dot->FillColor = 0x00C000;
    motif->Children->push_back(std::move(dot));
    objects.push_back(std::move(motif));
    return objects;
}

// The same shapes with plain QPainter calls, over the design's own pixels.
QImage Reference(const TSvLayerImage& canvas, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const double z = double(canvas.ZoomIn) / canvas.ZoomOut;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int ix = canvas.CanvasToBitmapX(x), iy = canvas.CanvasToBitmapY(y);
            if (ix >= 0 && iy >= 0 && ix < 320 && iy < 240) image.setPixel(x, y, 0xFF000000 | e2edesign::PatternColour(ix, iy));
        }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(QTransform(z, 0, 0, z, -canvas.PositionX * z, -canvas.PositionY * z));
    QPainterPath shape;
    shape.moveTo(40, 40);
    shape.cubicTo(80, 20, 120, 40, 120, 70);
    shape.cubicTo(120, 80, 110, 100, 80, 100);
    shape.cubicTo(60, 100, 40, 80, 40, 40);
    shape.closeSubpath();
    shape.setFillRule(Qt::OddEvenFill);
    p.fillPath(shape, QColor(255, 0, 0));
    p.strokePath(shape, QPen(QColor(0, 0, 255), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath line;
    line.moveTo(150, 60);
    line.cubicTo(200, 60, 250, 60, 300, 60);
    QPen dash(Qt::black, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    dash.setDashPattern({3, 1});
    p.strokePath(line, dash);
    for (int k = 0; k < 4; ++k) p.fillRect(QRectF(40 + 60 * k - 5, 175, 10, 10), QColor(0, 192, 0));
    return image;
}

// Pixels of the design's part of the view whose colour differs by more than a shade.
// Only whole design pixels count: the canvas leaves a part of one blank.
int Differing(const QImage& shown, const QImage& reference, const TSvLayerImage& canvas) {
    int n = 0;
    const int step = std::max(1, canvas.ZoomIn / canvas.ZoomOut);
    for (int y = 0; y < shown.height() / step * step; ++y)
        for (int x = 0; x < shown.width() / step * step; ++x) {
            const int ix = canvas.CanvasToBitmapX(x), iy = canvas.CanvasToBitmapY(y);
            if (ix < 0 || iy < 0 || ix >= 320 || iy >= 240) continue;
            const QRgb a = shown.pixel(x, y), b = reference.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 24 || std::abs(qGreen(a) - qGreen(b)) > 24 ||
                std::abs(qBlue(a) - qBlue(b)) > 24)
                ++n;
        }
    return n;
}

TEST_F(VectorCanvas, ObjectsShowOverThePictureAtEveryZoom) {
    const QString path = Scratch("work/vectors.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(path, Objects()));
    Start({path});
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design);
    TSvLayerImage* canvas = Canvas();
    ASSERT_TRUE(canvas);
    struct TZoom {
        int in, out;
        const char* name;
    };
    for (const TZoom zoom : {TZoom{1, 1, "vector-canvas-1-1"}, TZoom{1, 4, "vector-canvas-1-4"},
                             TZoom{4, 1, "vector-canvas-4-1"}}) {
        SCOPED_TRACE(zoom.name);
        canvas->SetZoom(zoom.in, zoom.out, nullptr);
        canvas->SetPosition(0, 0);
        canvas->Invalidate();
        ASSERT_TRUE(WaitUntil([&] { return canvas->ZoomIn == zoom.in && canvas->ZoomOut == zoom.out; }, "the zoom"));
        QCoreApplication::processEvents();
        const QImage shown = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        Shot(canvas, zoom.name);
        const QImage reference = Reference(*canvas, shown.size());
        // Inside the filled path, on its outline and on the first motif copy.
        EXPECT_EQ(ShownColour(60, 60), 0xFF0000u);
        if (zoom.in >= zoom.out) {
            EXPECT_EQ(ShownColour(40, 51), 0x0000FFu);
        }
        if (canvas->rect().contains(CanvasPoint(40, 180))) {
            EXPECT_EQ(ShownColour(40, 180), 0x00C000u);
        }
        EXPECT_EQ(ShownColour(20, 20), e2edesign::PatternColour(20, 20));
        EXPECT_LT(Differing(shown, reference, *canvas), shown.width() * shown.height() / 500);
    }
}

// A pattern-filled object saved with its pattern picture shows the picture
// inside its outline, its top left at the object's, over the design.
TEST_F(VectorCanvas, APatternFilledObjectShowsItsPicture) {
    auto square = Path({{40, 40}, {40, 40}, {120, 40}, {120, 40}, {120, 40}, {120, 100}, {120, 100},
                        {120, 100}, {40, 100}, {40, 100}, {40, 100}, {40, 40}, {40, 40}});
    square->Closed = true;
    square->PatternFill = true;
    square->PatternImage = std::make_unique<TSelvanBitmap>();
    ASSERT_TRUE(square->PatternImage->Create(80, 60, 24, nullptr));
    // Red and blue stripes, ten pixels wide.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) square->PatternImage->SetPixel(x, y, x / 10 % 2 ? 0xFF0000 : 0x0000FF);
    TVecDataList objects;
    objects.push_back(std::move(square));
    const QString path = Scratch("work/pattern.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(path, objects));
    Start({path});
    ASSERT_TRUE(ActiveDesign());
    Shot(Canvas(), "vector-pattern-fill");
    for (int x = 45; x < 120; x += 10) EXPECT_EQ(ShownColour(x, 70), (x - 40) / 10 % 2 ? 0x0000FFu : 0xFF0000u) << x;
    EXPECT_EQ(ShownColour(130, 70), e2edesign::PatternColour(130, 70)) << "the picture stays inside the outline";
}

// View > Full View: the navigator's reduced picture of the whole design
// shows the objects too, where they lie on the design (the filled shape
// above the motif's squares). No pixel of the picture is pure red or green.
TEST_F(VectorCanvas, TheNavigatorShowsTheObjects) {
    const QString path = Scratch("work/vectors.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(path, Objects()));
    Start({path});
    ASSERT_TRUE(ActiveDesign());
    // Shown from the start, or from View > Full View.
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign()->IsBuilt(); }, "the design shown"));
    QWidget* navigator = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QLatin1String("Full View")) navigator = w;
    if (!navigator) {
        Menu({"ViewItem", "VFullViewItem"});
        navigator = WaitForWindow("Full View");
    }
    ASSERT_NE(navigator, nullptr);
    struct TFound {
        int count = 0;
        double y = 0;  // mean row
    };
    const auto find = [](const QImage& picture, bool (*is)(QRgb)) {
        TFound f;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (is(picture.pixel(x, y))) ++f.count, f.y += y;
        if (f.count) f.y /= f.count;
        return f;
    };
    TFound red, green;
    ASSERT_TRUE(WaitUntil([&] {
        const QImage picture = navigator->grab().toImage().convertToFormat(QImage::Format_RGB32);
        red = find(picture, [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; });
        green = find(picture, [](QRgb c) { return qRed(c) < 60 && qGreen(c) > 150 && qBlue(c) < 60; });
        return red.count > 0 && green.count > 0;
    }, "the objects in the navigator"));
    Shot(navigator, "vector-navigator");
    EXPECT_LT(red.y, green.y);
}

// File > Rasterize Vector Objects: the objects become pixels of the layer
// and leave the vector layer; Yes draws them smoothed.
class VectorRasterize : public e2e::TProgramTest {
protected:
    // The colours inside the drawn area that differ from the design's own.
    std::set<std::uint32_t> Rasterize(e2edesign::TFixture fixture) {
        const QString path = Scratch("work/vectors.tfc");
        EXPECT_TRUE(WriteDesignWithObjects(path, Objects(), fixture));
        Start({path});
        TMainImageForm* design = ActiveDesign();
        if (!design) return {};
        std::vector<std::uint32_t> before;
        for (int y = 15; y < 110; ++y)
            for (int x = 30; x < 130; ++x) before.push_back(DesignColour(x, y));
        // Yes: smoothed, where the design can show it.
        Messages().answers = {platform::mrYes};
        Menu({"File", "FRasterizeItem"});
        EXPECT_TRUE(WaitUntil([&] { return design->NVector->ObjectList.empty(); }, "the objects burnt in"));
        std::set<std::uint32_t> changed;
        std::size_t i = 0;
        for (int y = 15; y < 110; ++y)
            for (int x = 30; x < 130; ++x, ++i)
                if (DesignColour(x, y) != before[i]) changed.insert(DesignColour(x, y));
        return changed;
    }
};

TEST_F(VectorRasterize, FullColourLayerTakesTheObjectsSmoothed) {
    const std::set<std::uint32_t> changed = Rasterize(e2edesign::TFixture::Pattern);
    EXPECT_EQ(DesignColour(60, 60), 0xFF0000u);
    EXPECT_EQ(DesignColour(40, 51), 0x0000FFu);
    EXPECT_EQ(DesignColour(40, 180), 0x00C000u);
    EXPECT_EQ(ShownColour(60, 60), 0xFF0000u);
    // Smoothed edges blend the outline into the picture.
    EXPECT_GT(changed.size(), 10u);
}

} // namespace
