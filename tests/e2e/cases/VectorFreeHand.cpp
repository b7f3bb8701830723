// Free-hand drawing in the running program: a stroke dragged with the
// free-hand tool becomes a fitted path close to the pointer's track; a loop
// let go on its start with Alt held is closed; the saved design's vector
// block holds both.
#include "VectorDesign.h"
#include "CanvasCase.h"

#include "colour/core/Palette.h"
#include "foundation/core/ToolNumbers.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "image/window/core/DesignReader.h"
#include "platform/File.h"
#include "vector/VectorServices.h"
#include "vector/core/files/VecBlock.h"

#include <cmath>

namespace {

using e2edesign::TFixture;

class VectorFreeHand : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    TVecDataList ReadObjects(const QString& path) { return ReadSavedObjects(path); }
    // A stroke through `track` with the button held, let go with `modifiers`.
    void Stroke(const std::vector<QPoint>& track, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Press(track.front().x(), track.front().y());
        for (const QPoint& p : track) Move(p.x(), p.y(), Qt::LeftButton, modifiers);
        Release(track.back().x(), track.back().y(), Qt::LeftButton, modifiers);
    }
    // The largest distance of the path's curve (eight samples a segment) from the circle.
    static double ArcError(const TVecData& o, QPointF centre, double radius) {
        double worst = 0;
        for (std::size_t s = 0; s + 3 < o.Points.size(); s += 3)
            for (double t = 0; t <= 1.0; t += 0.125) {
                const double u = 1 - t;
                const auto& P = o.Points;
                const double x = u * u * u * P[s].x + 3 * u * u * t * P[s + 1].x + 3 * u * t * t * P[s + 2].x +
                                 t * t * t * P[s + 3].x;
                const double y = u * u * u * P[s].y + 3 * u * u * t * P[s + 1].y + 3 * u * t * t * P[s + 2].y +
                                 t * t * t * P[s + 3].y;
                worst = std::max(worst, std::abs(std::hypot(x - centre.x(), y - centre.y()) - radius));
            }
        return worst;
    }
};

std::vector<QPoint> Circle(QPoint centre, int radius, double turns, int steps) {
    std::vector<QPoint> track;
    for (int i = 0; i <= steps; ++i) {
        const double a = M_PI + 2 * M_PI * turns * i / steps;
        track.emplace_back(int(std::lround(centre.x() + radius * std::cos(a))),
                           int(std::lround(centre.y() + radius * std::sin(a))));
    }
    return track;
}

TEST_F(VectorFreeHand, AStrokeIsFittedAndALoopEndedWithAltOnItsStartCloses) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbFreeDraw");

    Stroke(Circle({80, 80}, 50, 0.25, 30));
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_FALSE(Objects()[0]->Closed);
    EXPECT_LE(ArcError(*Objects()[0], {80, 80}, 50), 3.0);

    Stroke(Circle({100, 100}, 30, 1.0, 48), Qt::AltModifier);
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_TRUE(Objects()[1]->Closed);
    EXPECT_LE(ArcError(*Objects()[1], {100, 100}, 30), 3.0);

    const QString saved = Scratch("work/freehand.tfc");
    SaveAs(saved);
    const TVecDataList back = ReadObjects(saved);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->Points, Objects()[0]->Points);
    EXPECT_FALSE(back[0]->Closed);
    EXPECT_TRUE(back[1]->Closed);
}

// While the button is held the whole trail of the stroke shows, one
// feedback segment a pointer move; letting go clears it.
TEST_F(VectorFreeHand, TheWholeTrailShowsWhileTheStrokeIsDrawn) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbFreeDraw");
    Press(40, 40);
    for (int i = 1; i <= 12; ++i) Move(40 + 10 * i, 40 + 3 * i, Qt::LeftButton);
    EXPECT_EQ(ActiveDesign()->GetFeedbackPointCount(), 12);
    Release(160, 76);
    EXPECT_EQ(Objects().size(), 1u);
}

} // namespace
