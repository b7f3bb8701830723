// Objects drawn with their kept outlines against the same objects drawn
// without any: the very same pixels at every zoom, pen and dash, smoothed or
// not, with the reflection copy, on the first drawing that keeps them and on
// the next that takes them; an object changed after it was drawn gets new ones.
#include "vector/core/render/VecOutlineCache.h"
#include "vector/core/render/VecRender.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <array>

namespace {

struct TOutlineCase {
    double scale;
    double penWidth;
    bool round;
    std::int8_t dash;
};

std::unique_ptr<TVecData> OutlineCaseObject(int kind, std::vector<tagDPOINT> points, bool closed, bool fill) {
    auto o = std::make_unique<TVecData>(1);
    o->Kind = kind;
    o->Count = kind == 1 ? std::int32_t((points.size() - 1) / 3) : std::int32_t(points.size());
    o->Points = std::move(points);
    o->Closed = closed;
    o->Fill = fill;
    o->FillColor = 0x40C020;
    o->PenColor = 0x2030E0;
    o->CalcBoundRect();
    return o;
}

// A closed filled curve, an open curve with a sharp turn, a polygon, and a
// thin spike whose miter reaches far out.
TVecDataList OutlineCaseObjects(const TOutlineCase& c) {
    TVecDataList list;
    list.push_back(OutlineCaseObject(1, {{20, 20}, {50, 10}, {90, 25}, {120, 20}, {125, 45}, {118, 65},
                                         {120, 90}, {90, 70}, {50, 45}, {20, 20}},
                                     true, true));
    list.push_back(OutlineCaseObject(1, {{30, 110}, {60, 60}, {70, 140}, {95, 100}, {96, 99}, {140, 150}, {170, 95}},
                                     false, false));
    list.push_back(OutlineCaseObject(0, {{140, 20}, {190, 30}, {160, 70}, {150, 40}}, true, true));
    list.push_back(OutlineCaseObject(1, {{10, 150}, {60, 151}, {110, 152}, {160, 150}, {110, 154}, {60, 155}, {12, 158}},
                                     false, false));
    for (auto& o : list) {
        o->PenWidth = c.penWidth;
        o->Round = c.round;
        o->DashStyle = c.dash;
        o->Antialias = true;
    }
    return list;
}

QImage DrawnOutlineCase(TVecDataList& objects, const TOutlineCase& c, bool smoothing, int mirror,
                        TVecOutlineCache* outlines) {
    QImage image(220, 170, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TVecView view;
    view.scale = c.scale;
    view.offsetX = 3.3;
    view.offsetY = -2.7;
    TVecRenderSwitches s;
    s.smoothing = smoothing;
    s.mirrorKind = mirror;
    s.mirrorAxis = 100.5;
    s.outlines = outlines;
    TVecRenderer(painter, view, s).DrawList(objects);
    return image;
}

// The objects whose path the cache holds (asked without making one).
int KeptOutlineCount(TVecOutlineCache& outlines, const TVecDataList& objects) {
    int kept = 0;
    for (const auto& o : objects) {
        bool made = false;
        (void)outlines.Path(*o, [&made] {
            made = true;
            return QPainterPath();
        });
        kept += !made;
    }
    return kept;
}

TEST(VecOutlineCache, KeptOutlinesDrawTheSamePixelsAsNewOnes) {
    const std::array<double, 7> scales{0.125, 0.25, 1.0 / 3, 0.5, 1.0, 2.5, 4.0};
    const std::array<double, 4> widths{0.0, 1.0, 2.5, 7.0};
    int kept = 0;
    for (double scale : scales)
        for (double width : widths)
            for (bool round : {false, true})
                for (std::int8_t dash : {std::int8_t(0), std::int8_t(1)})
                    for (bool smoothing : {true, false})
                        for (int mirror : {0, 1}) {
                            const TOutlineCase c{scale, width, round, dash};
                            SCOPED_TRACE(testing::Message() << "scale " << scale << " width " << width << " round "
                                                            << round << " dash " << int(dash) << " smoothing "
                                                            << smoothing << " mirror " << mirror);
                            TVecDataList objects = OutlineCaseObjects(c);
                            TVecOutlineCache outlines;
                            const QImage plain = DrawnOutlineCase(objects, c, smoothing, mirror, nullptr);
                            ASSERT_EQ(DrawnOutlineCase(objects, c, smoothing, mirror, &outlines), plain);
                            // The second drawing takes what the first kept.
                            ASSERT_EQ(DrawnOutlineCase(objects, c, smoothing, mirror, &outlines), plain);
                            kept += KeptOutlineCount(outlines, objects);
                        }
    EXPECT_GT(kept, 0);
}

// Every zoom takes the same outlines: a wide solid pen's outline is made
// once in design pixels, whatever the scale it is drawn at.
TEST(VecOutlineCache, OneOutlineServesEveryZoom) {
    const TOutlineCase wide{0.5, 6.0, true, 0};  // every object in view
    TVecDataList objects = OutlineCaseObjects(wide);
    TVecOutlineCache outlines;
    (void)DrawnOutlineCase(objects, wide, true, 0, &outlines);
    EXPECT_EQ(KeptOutlineCount(outlines, objects), int(objects.size()));
    for (double scale : {0.25, 1.0, 3.0}) {
        const TOutlineCase c{scale, 6.0, true, 0};
        EXPECT_EQ(DrawnOutlineCase(objects, c, true, 0, &outlines), DrawnOutlineCase(objects, c, true, 0, nullptr));
    }
    // Thin and dashed pens keep nothing: their paths are made anew each time.
    for (const TOutlineCase& c : {TOutlineCase{0.125, 6.0, true, 0}, TOutlineCase{1.0, 6.0, true, 1}}) {
        TVecDataList others = OutlineCaseObjects(c);
        TVecOutlineCache none;
        (void)DrawnOutlineCase(others, c, true, 0, &none);
        EXPECT_EQ(KeptOutlineCount(none, others), 0);
    }
}

// Whatever changes an object (a point moved, the pen widened, the join
// rounded, a curve closed or cut short), its next drawing shows it as it is now.
TEST(VecOutlineCache, AnObjectChangedAfterDrawingGetsNewOutlines) {
    const TOutlineCase c{1.5, 4.0, false, 0};
    const std::vector<std::function<void(TVecData&)>> edits = {
        [](TVecData& o) { o.Points[2].x += 7; },
        [](TVecData& o) { o.PenWidth = 9; },
        [](TVecData& o) { o.Round = true; },
        [](TVecData& o) { o.Closed = !o.Closed; },
        [](TVecData& o) { o.Count -= 1; },
        [](TVecData& o) { o.Points.back().y -= 5; },
    };
    for (std::size_t e = 0; e < edits.size(); ++e) {
        SCOPED_TRACE(testing::Message() << "edit " << e);
        TVecDataList objects = OutlineCaseObjects(c);
        TVecOutlineCache outlines;
        const QImage before = DrawnOutlineCase(objects, c, true, 0, &outlines);
        for (auto& o : objects) edits[e](*o);
        const QImage plain = DrawnOutlineCase(objects, c, true, 0, nullptr);
        EXPECT_NE(plain, before);
        EXPECT_EQ(DrawnOutlineCase(objects, c, true, 0, &outlines), plain);
    }
}

} // namespace
