#pragma once
// N3D documents on a layer stack for the simulation tests: a plain one with
// pieces covering the picture, one with two overlapping patterned pieces,
// and a sink that cancels a run.
#include "N3DFixtures.h"

#include "controls/core/LayerStack.h"
#include "foundation/core/ProgressSink.h"
#include "image/SelvanBitmap.h"
#include "mapping3d/n3d/core/N3D.h"
#include "mapping3d/n3d/core/PatternGroup.h"

#include <memory>
#include <vector>

namespace n3dtest {

struct TDocFixture {
    TImageViewState view;
    TLayerStack stack{view};
    std::unique_ptr<TN3D> doc;

    explicit TDocFixture(int w = 0, int h = 0) {
        if (w > 0) stack.Create(w, h, 24, 0xFFFFFF, nullptr);
        doc = std::make_unique<TN3D>(stack);
    }
    TUnionBitmap& Layer(int k) { return *stack.GetLayerBitmap(k); }
    // Set k covers the whole picture in `region` with one 3 x 3 grid, nothing protected.
    T3CP& CoveredSet(std::size_t k, COLORREF region) {
        while (doc->Sets.size() <= k) doc->AppendSet(std::make_unique<T3CP>());
        T3CP& set = *doc->Sets[k];
        set.ColorImage.FillColor(region, 0, 0, doc->Width, doc->Height);
        set.MaskImage.FillRect(0, 0, 0, doc->Width, doc->Height);
        *set.Grids.front() = n3dtest::SpreadGrid(3, 3, doc->Width - 1, doc->Height - 1);
        set.Grids.front()->MappingColor = region;
        return set;
    }
};

// A sink that asks to cancel at its n-th question and counts the questions.
struct TCancelAt final : TProgressSink {
    int at = -1, asked = 0;
    void Start(int) override {}
    void Progress(int) override {}
    void Finish() override {}
    bool Cancelled() override { return asked++ == at; }
};

inline std::vector<std::uint32_t> PixelsOf(TUnionBitmap& bitmap) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < bitmap.Height; ++y)
        for (int x = 0; x < bitmap.Width; ++x) pixels.push_back(bitmap.GetPixel(x, y));
    return pixels;
}

// Two overlapping pieces over a 96 x 72 picture: piece 0 with a patterned
// 9 x 7 grid (control lines on every other column and every third row) and
// a plain 5 x 5 grid over its right half in the same region (its top-right
// corner the piece's outermost point), piece 1 over
// the right at 60 % with a 4 x 4 grid controlled by its corners alone; each
// simulated once, piece 0 last.
struct TMovedPointsDocument : TDocFixture {
    TMovedPointsDocument() : TDocFixture(96, 72) {
        Layer(0).FillRect(RGB(90, 120, 150), 0, 0, 96, 72);
        T3CP& front = CoveredSet(0, RGB(250, 10, 10));
        front.MaskImage.FillRect(0xFFFFFF, 0, 0, 96, 4);
        TData3D2& patterned = *front.Grids.front();
        patterned = n3dtest::SpreadGrid(9, 7, 80, 60);
        for (std::int32_t j = 0; j < 7; ++j)
            for (std::int32_t i = 0; i < 9; ++i) patterned.GetPoint(i, j)->IsControl = i % 2 == 0 && j % 3 == 0;
        patterned.MappingColor = RGB(250, 10, 10);
        patterned.PatternIndex = 0;
        auto group = std::make_unique<PatternGroup>();
        group->Pattern = std::make_unique<TSelvanBitmap>();
        group->Pattern->Create(7, 5, 24, nullptr);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) group->Pattern->SetPixel(x, y, RGB(30 * x, 40 * y, 200 - 20 * x));
        front.Groups.push_back(std::move(group));
        auto plain = std::make_unique<TData3D2>();
        plain->SetxyUnitCount(5, 5);
        plain->InitGrid({40, 10}, {40, 70}, {95, 5}, {90, 71});
        for (TSurfacePoint& p : plain->Points) {
            p.IsControl = 1;
            p.Z = 6;  // shaded lighter than its region
        }
        plain->MappingColor = RGB(250, 10, 10);
        front.Grids.push_back(std::move(plain));
        T3CP& back = CoveredSet(1, RGB(10, 250, 10));
        *back.Grids.front() = n3dtest::SpreadGrid(4, 4, 95, 71);
        for (TSurfacePoint& p : back.Grids.front()->Points) p.Z = -8;  // shaded darker than its region
        back.Grids.front()->MappingColor = RGB(10, 250, 10);
        back.ColorImage.FillColor(RGB(255, 255, 255), 0, 0, 50, 72);
        back.Density = 60;
        for (const int piece : {1, 0}) Simulate(piece);
    }
    // The piece chosen in the tree and the simulation run.
    void Simulate(int piece) {
        doc->SetAMI(TN3D::kFirstSetPosition + piece);
        doc->Rendering();
    }
};

} // namespace n3dtest
