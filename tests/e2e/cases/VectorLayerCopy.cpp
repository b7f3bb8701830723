// The design window's raster copy of its vector layer, shown while the
// vector tool is closed.
//  Full colour: a design with objects opened from the command line shows
//  what the renderer draws over its picture, from the engine's copy; a zoom
//  step draws the copy anew, a pan keeps it and still matches; a line drawn
//  with the vector tool shows after the tool is closed and the view repainted.
//  Palette: an object in the colour of entry 7 of a 256-colour design; the
//  entry changed in the palette window's editor: the object shows the new
//  colour of entry 7 without the copy being drawn again.
//  Kept outlines: after a zoom step and back the window's copy holds the
//  outlines of its wide solid pens; an object changed after the zoom (a
//  point moved, the pen widened) shows exactly as a copy drawn with no
//  outline kept shows it.
#include "CanvasCase.h"
#include "VectorDesign.h"

#include "app/CanvasTabStrip.h"
#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "app/core/FileHandOver.h"
#include "colour/core/Palette.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/render/VecLayerPaint.h"

#include <QMenu>
#include <functional>
#include <QPainter>
#include <QSpinBox>
#include <QTest>

namespace {

class VectorLayerCopy : public e2e::TCanvasCase {
protected:
    TVecDraw& Engine() { return *VecDrawEngine(); }

    // The canvas without the objects, then the renderer's own drawing of
    // them over it at the view's mapping.
    QImage Reference() {
        TMainImageForm* design = ActiveDesign();
        TSvLayerImage* canvas = Canvas();
        TNVector& layer = *design->NVector;
        TVecDataList objects;
        objects.swap(layer.ObjectList);
        canvas->Repaint();
        QImage picture = CanvasPicture();
        objects.swap(layer.ObjectList);
        canvas->Repaint();
        TVecView view;
        view.scale = double(canvas->ZoomIn) / canvas->ZoomOut;
        view.offsetX = canvas->PositionX;
        view.offsetY = canvas->PositionY;
        // On a picture of the view's size, as the window draws: the painter
        // lays a dashed line's pattern by where its target ends.
        const QRect shown(0, 0, canvas->Screen.ViewWidth, canvas->Screen.ViewHeight);
        QImage part = picture.copy(shown);
        QPainter painter(&part);
        PaintVectorLayer(painter, layer, view, design->WindowNumber, nullptr, false);
        painter.end();
        QPainter(&picture).drawImage(shown.topLeft(), part);
        return picture;
    }

    // Design pixels of the view the canvas shows otherwise than the
    // reference (blending in one layer or object by object: a shade apart).
    int Differing(const QImage& shown, const QImage& reference, QSize design) const {
        constexpr int slack = 2;
        const TSvLayerImage* canvas = Canvas();
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const int ix = canvas->CanvasToBitmapX(x), iy = canvas->CanvasToBitmapY(y);
                if (ix < 0 || iy < 0 || ix >= design.width() || iy >= design.height()) continue;
                if (cursor_.contains(x, y)) continue;
                const QRgb a = shown.pixel(x, y), b = reference.pixel(x, y);
                const bool off = std::abs(qRed(a) - qRed(b)) > slack || std::abs(qGreen(a) - qGreen(b)) > slack ||
                                 std::abs(qBlue(a) - qBlue(b)) > slack;
                n += off;
            }
        return n;
    }

    void ExpectShowsTheRenderersPicture(const char* what) {
        SCOPED_TRACE(what);
        const QImage shown = CanvasPicture();
        Shot(Canvas(), QStringLiteral("layer-copy-%1").arg(QLatin1String(what)));
        EXPECT_FALSE(Engine().Rendering.LayerCopy.Empty()) << "the objects were not shown from the copy";
        const QImage reference = Reference();
        EXPECT_EQ(Differing(shown, reference, QSize(320, 240)), 0);
    }

    // Where the pen's cursor shows, inverted over the view at the pointer.
    QRect cursor_;

    // The whole view composed again, as a scroll or a zoom composes it.
    void Repaint() {
        Canvas()->DirectPaint = false;
        Canvas()->Invalidate();
        Canvas()->Repaint();
        QCoreApplication::processEvents();
    }
};

std::unique_ptr<TVecData> Shape(std::vector<tagDPOINT> points, platform::COLORREF fill, bool smooth) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    o->Count = std::int32_t(points.size() / 3);
    o->Points = std::move(points);
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->Closed = true;
    o->Fill = true;
    o->FillColor = fill;
    o->PenColor = 0x802000;
    o->PenWidth = 3;
    o->Antialias = smooth;
    o->CalcBoundRect();
    return o;
}

TVecDataList Objects(platform::COLORREF fill) {
    TVecDataList objects;
    objects.push_back(Shape({{40, 40}, {80, 20}, {120, 40}, {120, 70}, {120, 80}, {110, 100}, {80, 100},
                             {60, 100}, {40, 80}, {40, 40}},
                            fill, true));
    objects.push_back(Shape({{170, 120}, {230, 100}, {300, 130}, {290, 180}, {280, 230}, {200, 230}, {180, 200},
                             {160, 170}, {150, 140}, {170, 120}},
                            0x3060E0, false));
    auto dashed = Shape({{10, 220}, {100, 140}, {200, 60}, {310, 20}}, 0, true);
    dashed->Closed = dashed->Fill = false;
    dashed->DashStyle = 1;
    objects.push_back(std::move(dashed));
    return objects;
}

TEST_F(VectorLayerCopy, TheCanvasShowsTheCopyThroughAZoomAPanAndAnEdit) {
    const QString path = Scratch("work/copy.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(path, Objects(0x0000FF)));
    Start({path});
    ASSERT_TRUE(ActiveDesign());
    ASSERT_EQ(Engine().EditHost, nullptr) << "the vector tool is open";
    Repaint();
    ExpectShowsTheRenderersPicture("opened");

    // A line drawn with the vector tool, which is then closed.
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* form = WaitForShown("VectorForm");
    ASSERT_NE(form, nullptr);
    ClickAt(60, 150);
    Move(100, 120);
    ClickAt(150, 90);
    ClickAt(150, 140);
    ClickChild(form, "sbLine");
    ASSERT_EQ(ActiveDesign()->NVector->ObjectList.size(), 4u);
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitUntil([&] { return Palette().CurrentTool() != toolVector; }, "the vector tool ended"));
    // The pointer goes off the objects; the pen's cursor stays there on the screen.
    Move(316, 236);
    cursor_ = QRect(CanvasPoint(316, 236) - QPoint(24, 24), QSize(49, 49));
    Repaint();
    ExpectShowsTheRenderersPicture("edited");

    const int builds = Engine().Rendering.LayerCopy.Builds();
    Canvas()->SetZoom(2, 1, nullptr);
    Canvas()->SetPosition(0, 0);
    Repaint();
    ExpectShowsTheRenderersPicture("zoomed");
    EXPECT_GT(Engine().Rendering.LayerCopy.Builds(), builds) << "the zoom step showed the copy made before it";

    const int zoomed = Engine().Rendering.LayerCopy.Builds();
    Canvas()->SetPosition(40, 30);
    Repaint();
    ExpectShowsTheRenderersPicture("panned");
    EXPECT_EQ(Engine().Rendering.LayerCopy.Builds(), zoomed) << "a pan drew the whole copy again";
}

TEST_F(VectorLayerCopy, AnObjectChangedAfterAZoomShowsAsDrawnAfresh) {
    const QString path = Scratch("work/outlines.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(path, Objects(0x0000FF)));
    Start({path});
    ASSERT_TRUE(ActiveDesign());
    TVecOutlineCache& outlines = Engine().Rendering.Outlines;
    TVecDataList& objects = ActiveDesign()->NVector->ObjectList;
    Repaint();
    Canvas()->SetZoom(2, 1, nullptr);
    Canvas()->SetPosition(0, 0);
    Repaint();
    Canvas()->SetZoom(1, 1, nullptr);
    Canvas()->SetPosition(0, 0);
    Repaint();
    bool made = false;
    (void)outlines.Path(*objects[0], [&made] {
        made = true;
        return QPainterPath();
    });
    EXPECT_FALSE(made) << "the window's copy kept no outline";
    ExpectShowsTheRenderersPicture("outlines-kept");

    const std::vector<std::function<void(TVecData&)>> edits = {
        [](TVecData& o) { o.Points[3] = {o.Points[3].x + 12, o.Points[3].y - 9}; },
        [](TVecData& o) { o.PenWidth = 7; },
    };
    for (std::size_t e = 0; e < edits.size(); ++e) {
        SCOPED_TRACE(e);
        edits[e](*objects[0]);
        objects[0]->CalcBoundRect();
        Repaint();
        const QImage kept = CanvasPicture();
        outlines.Clear();
        Engine().Rendering.DropCopy();
        Repaint();
        EXPECT_TRUE(kept == CanvasPicture()) << "the changed object showed its outline from before";
    }
    ExpectShowsTheRenderersPicture("outlines-edited");
}

// Two designs with objects of their own, the second handed over by a second
// start: each shows its own objects from the copy as its tab makes it active.
TEST_F(VectorLayerCopy, EachActiveDesignShowsItsOwnObjects) {
    const QString first = Scratch("work/first.tfc"), second = Scratch("work/second.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(first, Objects(0x0000FF)));
    TVecDataList others = Objects(0x00C000);
    for (auto& o : others)
        for (tagDPOINT& p : o->Points) p.x = 320 - p.x;
    ASSERT_TRUE(WriteDesignWithObjects(second, others));
    // The second handed to the running program, as a second start hands it.
    Start({first});
    ASSERT_TRUE(TFileHandOver::SendToRunning(second)) << "the running program took no file";
    auto* strip = Form().findChild<TCanvasTabStrip*>();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return strip->count() == 2; }, "two designs open"));
    for (const int tab : {1, 0, 1}) {
        SCOPED_TRACE(tab);
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab).center());
        const QString name = tab == 0 ? QStringLiteral("first.tfc") : QStringLiteral("second.tfc");
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign()->FileName.endsWith(name); },
                              "the tab's design active"));
        Repaint();
        EXPECT_FALSE(Engine().Rendering.LayerCopy.Empty()) << "the objects were not shown from the copy";
        // The first design's red shape, or the second's green one mirrored.
        EXPECT_EQ(ShownColour(tab == 0 ? 80 : 240, 60), tab == 0 ? 0xFF0000u : 0x00C000u);
        EXPECT_NE(ShownColour(tab == 0 ? 240 : 80, 60), tab == 0 ? 0x00C000u : 0xFF0000u) << "the other design's objects";
    }
}

TEST_F(VectorLayerCopy, APaletteEntryChangedRecoloursTheObjectsOfItsIndex) {
    const std::uint32_t entry7 = e2edesign::SquaresColour(7);
    const platform::COLORREF fill = ((entry7 >> 16) & 0xFF) | (entry7 & 0xFF00) | ((entry7 & 0xFF) << 16);
    const QString path = Scratch("work/copy.tex");
    ASSERT_TRUE(WriteDesignWithObjects(path, Objects(fill), e2edesign::TFixture::Squares));
    Start({path});
    ASSERT_TRUE(ActiveDesign());
    ASSERT_EQ(ActiveDesign()->BitsPerPixel(), 8);
    Repaint();
    EXPECT_EQ(ShownColour(80, 60), entry7);
    EXPECT_FALSE(Engine().Rendering.LayerCopy.Empty()) << "the objects were not shown from the copy";
    const int builds = Engine().Rendering.LayerCopy.Builds();

    // Entry 7's cyan typed into the palette window's editor.
    TypeCyanOfEntry(7, "40");
    const TColorData& changed = ActiveDesign()->Palette->GetColorData(7);
    const std::uint32_t now = std::uint32_t(changed.Red) << 16 | std::uint32_t(changed.Green) << 8 | changed.Blue;
    ASSERT_NE(now, entry7) << "the palette edit changed nothing";
    Repaint();
    EXPECT_EQ(ShownColour(80, 60), now) << "the object kept the colour entry 7 had";
    EXPECT_EQ(ShownColour(5 * 32 + 5, 5), now) << "the design's squares of entry 7";
    EXPECT_EQ(Engine().Rendering.LayerCopy.Builds(), builds) << "the copy was drawn again for a palette change";
    EXPECT_EQ(Engine().Rendering.LayerCopy.Colours()[7].rgbRed, changed.Red);
}

} // namespace
