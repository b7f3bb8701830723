// The N3D document on a layer stack: tree positions, selection and layers,
// the simulation, .n3d blocks and the undo store.
#include "N3DDocuments.h"
#include "N3DFixtures.h"

#include "colour/core/Palette.h"
#include "controls/core/LayerStack.h"
#include "image/SelvanBitmap.h"
#include "mapping3d/n3d/core/N3D.h"
#include "mapping3d/n3d/core/PatternGroup.h"
#include "mapping3d/n3d/core/UndoData.h"
#include "foundation/core/ProgressSink.h"

#include <gtest/gtest.h>

using n3dtest::PixelsOf;
using n3dtest::TCancelAt;
using n3dtest::TDocFixture;
using n3dtest::TMovedPointsDocument;
using n3dtest::TScratch;

namespace {

TEST(N3DDocument, AnEmptyControlGetsAWhitePictureAndTwoLayers) {
    TDocFixture f;
    ASSERT_EQ(f.stack.LayerCount(), 3);
    EXPECT_EQ(f.doc->Width, 1);
    EXPECT_EQ(f.stack.Layers[1]->Name, QStringLiteral("display"));
    EXPECT_EQ(f.stack.Layers[2]->Name, QStringLiteral("colormask"));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(f.Layer(k).GetPixel(0, 0), 0xFFFFFFu) << k;
    ASSERT_EQ(f.doc->Sets.size(), 1u);
    EXPECT_EQ(f.doc->Sets[0]->Width, 1);
}

TEST(N3DDocument, TreePositionsAndSelection) {
    TDocFixture f(8, 6);
    std::uint8_t kind = 0;
    T3CP* set = nullptr;
    EXPECT_TRUE(f.doc->SeekType(2, kind, &set));
    EXPECT_EQ(kind, n3dSetList);
    EXPECT_TRUE(f.doc->SeekType(3, kind, &set));
    EXPECT_EQ(set, f.doc->Sets[0].get());
    EXPECT_FALSE(f.doc->SeekType(4, kind, &set));
    EXPECT_EQ(kind, n3dNone);
    EXPECT_EQ(set, nullptr);

    f.doc->SetAMI(3);
    EXPECT_EQ(f.stack.LayerIndex, 2);
    f.doc->SetGridMode(4, 1);
    EXPECT_EQ(f.doc->Sets[0]->EditMode, 4);
    EXPECT_EQ(f.doc->Sets[0]->ModeOption, 1);
    f.doc->SetAMI(9);  // past the last set: the base
    EXPECT_EQ(f.doc->GetSelected(), 0);
    EXPECT_EQ(f.stack.LayerIndex, 0);
    EXPECT_FALSE(f.doc->Sets[0]->Active);
    f.doc->SetGridMode(7, 0);
    EXPECT_EQ(f.doc->Sets[0]->EditMode, 4);
}

TEST(N3DDocument, PaintingTheColourMaskLayerReachesTheSetsColourMap) {
    TDocFixture f(8, 6);
    f.doc->SetAMI(3);
    TUnionBitmap* mask = nullptr;
    TUnionBitmap* colors = f.stack.GetLayerBitmap(2, &mask);
    colors->FillRect(RGB(0, 200, 0), 0, 0, 4, 6);
    mask->FillRect(0, 0, 0, 4, 6);
    f.doc->SetAMI(0);
    EXPECT_EQ(f.doc->Sets[0]->ColorImage.GetPixel(1, 1), RGB(0, 200, 0));
    EXPECT_EQ(f.doc->Sets[0]->MaskImage.GetPixel(1, 1) & 0xFFFFFF, 0u);
    EXPECT_NE(f.doc->Sets[0]->MaskImage.GetPixel(6, 1) & 0xFFFFFF, 0u);
}

TEST(N3DDocument, SimulationRendersIncludedSetsAndBlendsTheOthersLastRendering) {
    TDocFixture f(10, 10);
    f.Layer(0).FillRect(RGB(100, 100, 100), 0, 0, 10, 10);
    T3CP& a = f.CoveredSet(0, RGB(200, 0, 0));
    T3CP& b = f.CoveredSet(1, RGB(0, 0, 200));
    b.MaskImage.FillRect(0xFFFFFF, 0, 0, 5, 10);  // b leaves the left half alone
    f.doc->SetAMI(2);
    f.doc->Rendering();
    EXPECT_EQ(f.doc->GetSelected(), 1);
    EXPECT_EQ(f.Layer(1).GetPixel(2, 5), RGB(200, 0, 0));
    EXPECT_EQ(f.Layer(1).GetPixel(7, 5), RGB(0, 0, 200));
    // Only b anew: a blends its earlier rendering, whatever its colour map says now.
    a.ColorImage.FillColor(RGB(0, 90, 0), 0, 0, 10, 10);
    a.Grids.front()->MappingColor = RGB(0, 90, 0);
    f.doc->SetAMI(4);
    f.doc->Rendering();
    EXPECT_EQ(f.Layer(1).GetPixel(2, 5), RGB(200, 0, 0));
    // An excluded set contributes nothing.
    a.Excluded = 1;
    f.doc->SetAMI(2);
    f.doc->Rendering();
    EXPECT_EQ(f.Layer(1).GetPixel(2, 5), RGB(100, 100, 100));
}

// Cancelled wherever the run asks (between pieces, grids and slabs of rows,
// the first piece already drawn), the simulation leaves the display, every
// piece's last rendering and the selection as they were.
TEST(N3DDocument, ASimulationCancelledAnywhereChangesNothing) {
    TDocFixture f(12, 1200);
    f.Layer(0).FillRect(RGB(100, 100, 100), 0, 0, 12, 1200);
    f.CoveredSet(0, RGB(200, 0, 0));
    T3CP& b = f.CoveredSet(1, RGB(0, 0, 200));
    b.Grids.push_back(std::make_unique<TData3D2>(n3dtest::SpreadGrid(3, 3, 11, 1199)));
    b.Grids.back()->MappingColor = RGB(0, 0, 200);
    f.doc->SetAMI(2);
    TCancelAt count;
    f.doc->Rendering(&count);
    ASSERT_GE(count.asked, 5) << "two pieces, three grids, slabs of rows";
    f.doc->SetAMI(2);
    f.Layer(1).FillRect(RGB(1, 2, 3), 0, 0, 12, 1200);
    const auto display = PixelsOf(f.Layer(1));
    for (const auto& set : f.doc->Sets) set->WorkImage.FillRect(RGB(4, 5, 6), 0, 0, 12, 1200);
    const auto rendering = PixelsOf(f.doc->Sets[0]->WorkImage);
    for (int at = 0; at < count.asked; ++at) {
        // The pieces' kept renderings put out of date: each run draws them whole.
        for (const auto& set : f.doc->Sets) set->ImagesChanged();
        TCancelAt sink;
        sink.at = at;
        f.doc->Rendering(&sink);
        EXPECT_EQ(sink.asked, at + 1);
        EXPECT_TRUE(PixelsOf(f.Layer(1)) == display) << "cancelled at question " << at;
        for (const auto& set : f.doc->Sets) EXPECT_TRUE(PixelsOf(set->WorkImage) == rendering) << "question " << at;
        EXPECT_EQ(f.doc->GetSelected(), 2);
    }
    f.doc->Rendering();
    EXPECT_EQ(f.Layer(1).GetPixel(5, 600), RGB(0, 0, 200));
    EXPECT_EQ(f.doc->Sets[0]->WorkImage.GetPixel(5, 600), RGB(200, 0, 0));
    EXPECT_EQ(f.doc->GetSelected(), 1);
}

// After an edit of a piece, its simulation draws again only what the edit
// reaches (the cells with a moved corner) or, when the edit reaches its
// colour map, mask or pattern, all of it: the display and the piece's
// rendering are exactly those of a simulation that draws everything.
TEST(N3DDocument, ASimulationAfterAnEditEqualsOneThatDrawsEverything) {
    struct TPointMoveCase {
        const char* what;
        int piece, grid, i, j;
        double dx, dy, dz;
    };
    const TPointMoveCase moves[] = {
        {"top-left corner in", 0, 0, 0, 0, 9, 7, 0},
        {"bottom-right corner out", 0, 0, 8, 6, 6, 5, 0},
        {"top edge down", 0, 0, 4, 0, 3, 11, 0},
        {"left edge right, over its neighbours", 0, 0, 0, 3, 24, -2, 0},
        {"inner point far", 0, 0, 4, 3, -30, 20, 0},
        {"inner point raised", 0, 0, 2, 3, 0, 0, 12},
        {"a point off the control lines", 0, 0, 3, 1, 5, 5, 0},
        {"second grid's inner point", 0, 1, 2, 2, 5, -6, -9},
        {"second grid's corner off the picture", 0, 1, 4, 0, 30, -20, 0},
        {"second grid's outermost corner pulled in", 0, 1, 4, 0, -30, 20, 0},
        {"the other piece's corner in, its only controls the corners", 1, 0, 3, 3, -15, -11, 0},
    };
    for (const TPointMoveCase& m : moves) {
        SCOPED_TRACE(m.what);
        TMovedPointsDocument f;
        f.Simulate(m.piece);  // the piece's last rendering kept, whichever piece it is
        T3CP& set = *f.doc->Sets[std::size_t(m.piece)];
        TData3D2& grid = *set.Grids[std::size_t(m.grid)];
        TSurfacePoint& p = *grid.GetPoint(m.i, m.j);
        p.X += m.dx;
        p.Y += m.dy;
        p.Z += m.dz;
        grid.GenerateSurface();
        f.Simulate(m.piece);
        const auto display = PixelsOf(f.Layer(1));
        const auto rendering = PixelsOf(set.WorkImage);
        for (const auto& piece : f.doc->Sets) piece->ImagesChanged();
        f.Simulate(m.piece);
        EXPECT_TRUE(PixelsOf(f.Layer(1)) == display);
        EXPECT_TRUE(PixelsOf(set.WorkImage) == rendering);
    }
    // Edits beside the points: the colour-mask layer painted, the pattern
    // changed, the grid's pattern moved.
    struct TOtherEditCase {
        const char* what;
        void (*edit)(TMovedPointsDocument&);
    };
    const TOtherEditCase others[] = {
        {"a part of the region painted out",
         [](TMovedPointsDocument& f) {
             f.doc->SetAMI(TN3D::kFirstSetPosition);
             f.Layer(2).FillRect(RGB(0, 0, 0), 20, 20, 50, 30);
         }},
        {"a part of the region freed",
         [](TMovedPointsDocument& f) {
             f.doc->SetAMI(TN3D::kFirstSetPosition);
             TUnionBitmap* mask = nullptr;
             f.stack.GetLayerBitmap(2, &mask);
             mask->FillRect(0, 0, 0, 96, 4);
         }},
        {"a pattern pixel", [](TMovedPointsDocument& f) { f.doc->Sets[0]->Groups[0]->Pattern->SetPixel(3, 2, 0); }},
        {"the pattern's offset", [](TMovedPointsDocument& f) { f.doc->Sets[0]->Grids[0]->PatternOffset = {2, 1}; }},
    };
    for (const TOtherEditCase& e : others) {
        SCOPED_TRACE(e.what);
        TMovedPointsDocument f;
        const auto before = PixelsOf(f.Layer(1));
        e.edit(f);
        f.doc->Rendering();
        const auto display = PixelsOf(f.Layer(1));
        EXPECT_FALSE(display == before) << "the edit shows";
        for (const auto& piece : f.doc->Sets) piece->ImagesChanged();
        f.Simulate(0);
        EXPECT_TRUE(PixelsOf(f.Layer(1)) == display);
    }
}

// A document made smaller and then its size again, cut or stretched: the
// pieces' colour maps lost what went, so the next simulation draws as one
// that draws everything, never the rendering kept from before.
TEST(N3DDocument, ASimulationAfterAResizeEqualsOneThatDrawsEverything) {
    for (const bool stretch : {false, true}) {
        SCOPED_TRACE(stretch ? "stretched" : "cut");
        TMovedPointsDocument f;
        const auto before = PixelsOf(f.Layer(1));
        ASSERT_TRUE(f.doc->Resize(37, 29, stretch));
        ASSERT_TRUE(f.doc->Resize(96, 72, stretch));
        f.Simulate(0);
        const auto display = PixelsOf(f.Layer(1));
        const auto rendering = PixelsOf(f.doc->Sets[0]->WorkImage);
        EXPECT_FALSE(display == before) << "the resize shows";
        for (const auto& piece : f.doc->Sets) piece->ImagesChanged();
        f.Simulate(0);
        EXPECT_TRUE(PixelsOf(f.Layer(1)) == display) << "the display";
        EXPECT_TRUE(PixelsOf(f.doc->Sets[0]->WorkImage) == rendering) << "the piece's rendering";
    }
}

// A piece left out of one simulation takes the picture as its last
// rendering, which the next simulation merges; taken in again and simulated,
// it is drawn whole, as at first.
TEST(N3DDocument, APieceLeftOutAndTakenInAgainIsDrawnWhole) {
    TMovedPointsDocument f;
    const auto first = PixelsOf(f.Layer(1));
    T3CP& front = *f.doc->Sets[0];
    front.Excluded = 1;
    f.Simulate(0);
    EXPECT_TRUE(PixelsOf(front.WorkImage) == PixelsOf(f.Layer(0)));
    front.Excluded = 0;
    f.Simulate(1);
    EXPECT_FALSE(PixelsOf(f.Layer(1)) == first) << "the picture merged as the piece";
    f.Simulate(0);
    EXPECT_TRUE(PixelsOf(f.Layer(1)) == first);
}

TEST(N3DDocument, N3DBlockRoundTripGivesTheSameSimulation) {
    TDocFixture f(16, 12);
    f.Layer(0).FillRect(RGB(40, 80, 120), 0, 0, 16, 12);
    T3CP& set = f.CoveredSet(0, RGB(250, 250, 0));
    set.Name = QStringLiteral("front");
    set.Grids.front()->GetPoint(1, 1)->Z = -8;
    f.doc->GridColor = 0x00112233;
    f.doc->SetAMI(2);
    f.doc->Rendering();
    TPalette palette;
    SelvanFileHeader header;
    header.Number = 303;
    header.Width = 16;
    header.Height = 12;
    header.BitsPerPixel = 24;
    header.Mode = 2;
    TScratch s;
    ASSERT_EQ(f.doc->SaveToFile(s.file, palette, header), 0u);
    const auto saved = s.Bytes();

    TDocFixture g;
    SelvanFileHeader readHeader;
    s.file.Seek(0);
    ASSERT_EQ(g.doc->LoadFromFile(s.file, palette, readHeader), 0u);
    EXPECT_EQ(readHeader, header);
    EXPECT_EQ(g.doc->GridColor, 0x00112233u);
    EXPECT_EQ(g.doc->Width, 16);
    ASSERT_EQ(g.doc->Sets.size(), 1u);
    EXPECT_EQ(g.doc->Sets[0]->Name, QStringLiteral("front"));
    EXPECT_TRUE(g.doc->Sets[0]->Active);
    g.doc->SetAMI(2);
    g.doc->Rendering();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(g.Layer(1).GetPixel(x, y), f.Layer(1).GetPixel(x, y)) << x << "," << y;

    // A newer version is refused before anything is read; every cut fails as a read error.
    auto newer = saved;
    newer[2] = 0x30;
    newer[3] = 0x01;  // 304
    s.Rewrite(newer);
    TDocFixture h;
    EXPECT_EQ(h.doc->LoadFromFile(s.file, palette, readHeader), 0xc0000017u);
    for (std::size_t cut : {std::size_t(10), std::size_t(40), saved.size() / 3, saved.size() - 2}) {
        auto part = saved;
        part.resize(cut);
        s.Rewrite(part);
        TDocFixture k;
        EXPECT_EQ(k.doc->LoadFromFile(s.file, palette, readHeader), 0x40000104u) << cut;
    }
}

TEST(N3DUndo, HistoryFollowsOneSetAndEveryStepRestoresTheGrids) {
    T3CP a, b;
    undodata store;
    ASSERT_TRUE(store.IsReady());
    auto xOf = [](T3CP& set) { return set.Grids.front()->HasPoints() ? set.Grids.front()->GetPoint(1, 1)->X : -1.0; };
    *a.Grids.front() = n3dtest::SpreadGrid(2, 2, 10, 10);
    ASSERT_TRUE(store.do_(a));
    a.Grids.front()->GetPoint(1, 1)->X = 20;
    ASSERT_TRUE(store.do_(a));
    a.Grids.front()->GetPoint(1, 1)->X = 30;
    a.Grids.push_back(std::make_unique<TData3D2>());
    a.SetCurrentGrid(1);
    EXPECT_TRUE(store.CanUndo(&a));
    ASSERT_TRUE(store.undo(a));
    EXPECT_EQ(xOf(a), 20);
    EXPECT_EQ(a.Grids.size(), 1u);
    EXPECT_EQ(a.CurrentGrid, 0);
    ASSERT_TRUE(store.undo(a));
    EXPECT_EQ(xOf(a), 10);
    EXPECT_FALSE(store.CanUndo(&a));
    ASSERT_TRUE(store.redo(a));
    ASSERT_TRUE(store.redo(a));
    EXPECT_EQ(xOf(a), 30);
    EXPECT_EQ(a.Grids.size(), 2u);
    // Edit, undo, edit: the redo side is gone.
    ASSERT_TRUE(store.undo(a));
    ASSERT_TRUE(store.do_(a));
    EXPECT_FALSE(store.CanRedo(&a));
    // Recording b discards a's history.
    ASSERT_TRUE(store.do_(b));
    EXPECT_FALSE(store.CanUndo(&a));
    EXPECT_FALSE(store.undo(a));
    EXPECT_EQ(xOf(a), 20);
    EXPECT_TRUE(store.CanUndo(&b));
}

} // namespace
