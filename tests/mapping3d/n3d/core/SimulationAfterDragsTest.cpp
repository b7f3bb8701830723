// Simulations run one after another as the window runs them, each finding
// the plain images the last one left, so that it composes again only the
// pixels that changed: after every edit of a long sequence the display and
// every piece's rendering are those of a twin document simulated whole.
#include "N3DDocuments.h"

#include "mapping3d/n3d/core/N3DSimulation.h"

#include <gtest/gtest.h>

#include <functional>

using n3dtest::PixelsOf;
using n3dtest::TMovedPointsDocument;

namespace {

// What a run is to compose again: the whole picture, or less.
enum class TComposes { All, Part };

// Two documents alike: `kept` simulated as the window runs it, `whole` with
// every piece's last rendering forgotten first, so that it draws and
// composes all of the picture.
struct TTwins {
    TMovedPointsDocument kept, whole;

    void Both(const std::function<void(TMovedPointsDocument&)>& edit) {
        edit(kept);
        edit(whole);
    }
    // `piece` chosen in the tree (-1: the set list) and both simulated; the
    // area `kept` composed again.
    QRect Simulate(int piece) {
        for (const auto& set : whole.doc->Sets) set->ImagesChanged();
        Choose(whole, piece);
        whole.doc->Rendering();
        Choose(kept, piece);
        TN3DSimulation run(*kept.doc);
        EXPECT_TRUE(run.Prepare());
        EXPECT_TRUE(run.Run(nullptr));
        run.Commit();
        return run.Composed();
    }
    static void Choose(TMovedPointsDocument& f, int piece) { f.doc->SetAMI(piece < 0 ? 2 : TN3D::kFirstSetPosition + piece); }
    void ExpectAlike() {
        EXPECT_TRUE(PixelsOf(kept.Layer(1)) == PixelsOf(whole.Layer(1))) << "the display";
        for (std::size_t k = 0; k < kept.doc->Sets.size(); ++k)
            EXPECT_TRUE(PixelsOf(kept.doc->Sets[k]->WorkImage) == PixelsOf(whole.doc->Sets[k]->WorkImage)) << "piece " << k;
    }
};

// Point (i, j) of a piece's grid moved and its surface made again.
std::function<void(TMovedPointsDocument&)> Drag(int piece, int grid, int i, int j, double dx, double dy, double dz = 0) {
    return [=](TMovedPointsDocument& f) {
        TData3D2& g = *f.doc->Sets[std::size_t(piece)]->Grids[std::size_t(grid)];
        TSurfacePoint& p = *g.GetPoint(i, j);
        p.X += dx;
        p.Y += dy;
        p.Z += dz;
        g.GenerateSurface();
    };
}

// A sink that asks to cancel from its n-th question on.
struct TCancelFrom final : TProgressSink {
    int from = 0, asked = 0;
    void Start(int) override {}
    void Progress(int) override {}
    void Finish() override {}
    bool Cancelled() override { return asked++ >= from; }
};

// Runs on `kept` alone that change its plain images but are never
// committed: one cancelled after its first rendering started, one run to
// its end and left (as when the window's job ends otherwise).
void RunsNotCommitted(TMovedPointsDocument& f) {
    TTwins::Choose(f, 0);
    Drag(0, 0, 4, 3, 3, -4)(f);
    TCancelFrom sink;
    sink.from = 2;
    TN3DSimulation cancelled(*f.doc);
    ASSERT_TRUE(cancelled.Prepare());
    EXPECT_FALSE(cancelled.Run(&sink));
    Drag(0, 0, 2, 3, -5, 2)(f);
    TN3DSimulation left(*f.doc);
    ASSERT_TRUE(left.Prepare());
    EXPECT_TRUE(left.Run(nullptr));
}

TEST(N3DSimulationAfterDrags, EachRunEqualsOneThatComposesEverything) {
    struct TStep {
        const char* what;
        int piece;  // chosen for the run; -1 the set list
        std::function<void(TMovedPointsDocument&)> edit;
        TComposes composes;
        bool keptOnly = false;  // the edit is done to `kept` alone (the twin has nothing to undo)
    };
    const QRect picture(0, 0, 96, 72);
    const TStep steps[] = {
        {"piece 0's top-left corner", 0, Drag(0, 0, 0, 0, 6, 5), TComposes::Part},
        {"piece 0's inner point", 0, Drag(0, 0, 4, 3, -9, 7), TComposes::Part},
        {"piece 0's second grid raised", 0, Drag(0, 1, 2, 2, 4, -3, 7), TComposes::Part},
        {"nothing moved", 0, [](TMovedPointsDocument&) {}, TComposes::Part},
        {"the picture painted, a point dragged", 0,
         [](TMovedPointsDocument& f) {
             // Rows piece 0 leaves alone and piece 1 does not reach.
             f.Layer(0).FillRect(RGB(1, 2, 3), 10, 0, 30, 3);
             Drag(0, 0, 6, 3, 2, 2)(f);
         },
         TComposes::Part},
        {"the display layer painted, a point dragged", 0,
         [](TMovedPointsDocument& f) {
             f.Layer(1).FillRect(RGB(7, 8, 9), 84, 60, 96, 72);
             Drag(0, 0, 4, 3, 1, 1)(f);
         },
         TComposes::Part},
        {"piece 1 chosen, its corner dragged", 1, Drag(1, 0, 3, 3, -12, -9), TComposes::All},
        {"piece 1's inner point", 1, Drag(1, 0, 1, 2, 8, -5), TComposes::Part},
        {"piece 0 chosen again, its inner point", 0, Drag(0, 0, 2, 3, 4, 4), TComposes::Part},
        {"piece 1's mask painted, piece 0 simulated", 0,
         [](TMovedPointsDocument& f) {
             TTwins::Choose(f, 1);
             TUnionBitmap* mask = nullptr;
             f.stack.GetLayerBitmap(TN3D::kColorMaskLayer, &mask);
             mask->FillRect(0xFFFFFF, 60, 30, 90, 50);
         },
         TComposes::All},
        {"piece 1 left out", 0,
         [](TMovedPointsDocument& f) {
             f.doc->Sets[1]->Excluded = 1;
             Drag(0, 0, 4, 3, -3, 2)(f);
         },
         TComposes::All},
        {"a drag with piece 1 left out", 0, Drag(0, 0, 4, 3, 2, -2), TComposes::Part},
        {"piece 1 taken in again", 0, [](TMovedPointsDocument& f) { f.doc->Sets[1]->Excluded = 0; }, TComposes::All},
        {"piece 1 blended at another percentage", 0,
         [](TMovedPointsDocument& f) {
             f.doc->Sets[1]->Density = 35;
             Drag(0, 0, 6, 3, -2, 3)(f);
         },
         TComposes::All},
        {"runs cancelled and left uncommitted in between", 0, RunsNotCommitted, TComposes::All, true},
        {"a drag after them", 0, Drag(0, 0, 4, 3, 5, 1), TComposes::Part},
        {"the document made larger", 0,
         [](TMovedPointsDocument& f) {
             f.doc->Resize(104, 80, false);
             Drag(0, 0, 4, 3, 1, 2)(f);
         },
         TComposes::All},
        {"a drag after the resize", 0, Drag(0, 0, 8, 6, 10, 6), TComposes::Part},
        // Piece 1 was merged whole since the resize: it is drawn whole.
        {"the set list chosen: every piece anew", -1, Drag(0, 0, 4, 3, -4, -4), TComposes::All},
        {"the set list chosen again, a drag", -1, Drag(0, 0, 4, 3, 3, 3), TComposes::Part},
    };
    TTwins twins;
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.keptOnly) {
            step.edit(twins.kept);
            // The twin gets the same points.
            for (std::size_t g = 0; g < twins.kept.doc->Sets[0]->Grids.size(); ++g)
                *twins.whole.doc->Sets[0]->Grids[g] = *twins.kept.doc->Sets[0]->Grids[g];
        } else {
            twins.Both(step.edit);
        }
        const QRect composed = twins.Simulate(step.piece);
        const QRect all(0, 0, twins.kept.doc->Width, twins.kept.doc->Height);
        if (step.composes == TComposes::All)
            EXPECT_EQ(composed, all);
        else
            EXPECT_NE(composed, all);
        twins.ExpectAlike();
    }
    EXPECT_NE(picture, QRect(0, 0, twins.kept.doc->Width, twins.kept.doc->Height)) << "the resize was run";
}

} // namespace
