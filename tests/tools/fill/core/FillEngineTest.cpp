// The fill engine on stand-in designs: the area of each road, the painters'
// writes into the layer, its mask and the image mask, and one undo step that
// puts back everything a fill changed.
#include "FillDesign.h"

#include "tools/fill/core/RepeatSpread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// No source colour is chosen here. Tests on indexed designs set the Chosen flags themselves, while
// a full-colour fill can go by the seed's colour without them.
TFillRequest OneColour(int x, int y, std::uint32_t colour)
{
    TFillRequest r;
    r.SeedX = x, r.SeedY = y, r.Colour = colour;
    return r;
}

// A 40 x 30 indexed design: index 5 everywhere, a wall of 9 at column 20
// splitting it, and an island of 5 inside a ring of 9 on the left.
struct Indexed : ::testing::Test {
    TFillDesign d{40, 30, 8, false};
    void SetUp() override
    {
        // The order matters, as each rectangle paints over the one before: the block of 9 covers 2
        // to 6 both ways, and the 5 put back on 3 to 5 leaves a ring one pixel wide.
        d.Rect(0, 0, 40, 30, 5);
        d.Rect(20, 0, 21, 30, 9);
        d.Rect(2, 2, 7, 7, 9);
        d.Rect(3, 3, 6, 6, 5);
    }
    TFillRequest Press(int x, int y, std::uint32_t colour)
    {
        TFillRequest r = OneColour(x, y, colour);
        // The source colour is read from the design at the moment of the call, so the design must
        // be painted, or undone, before Press is called. The mask keeps the subscript within the
        // 256 flags.
        r.Chosen[d.Pixel(x, y) & 0xFF] = true;
        return r;
    }
};

TEST_F(Indexed, ConnectedAndAllAreaFillsAndTheirUndo)
{
    TFillRequest r = Press(10, 10, 42);
    TTileRect changed;
    ASSERT_EQ(ColorFill(d, r, &changed), TFillResult::Filled);
    // The changed rectangle has exclusive right and bottom edges, so 20 means that column 19 is
    // the last one filled. It is a bounding box: the ring and the island lie inside it although
    // they keep their colours.
    EXPECT_EQ(changed, (TTileRect{0, 0, 20, 30}));
    EXPECT_EQ(d.Pixel(0, 0), 42u);
    EXPECT_EQ(d.Pixel(19, 29), 42u);
    EXPECT_EQ(d.Pixel(4, 4), 5u) << "the island is not connected";
    EXPECT_EQ(d.Pixel(2, 2), 9u);
    EXPECT_EQ(d.Pixel(25, 5), 5u) << "right of the wall";
    ASSERT_EQ(d.kinds, std::vector<int>{UNDO_LAYER});
    EXPECT_EQ(d.undo.Count(), 1);
    // Besides testing the undo, this restores index 5 at the press point, which the next Press
    // reads as its source colour.
    ASSERT_TRUE(d.undo.Undo(false));
    EXPECT_EQ(d.Pixel(0, 0), 5u);
    EXPECT_EQ(d.Pixel(19, 29), 5u);

    TFillRequest all = Press(10, 10, 43);
    // With AllArea the chosen colour is taken wherever it occurs, so the island and the part right
    // of the wall are filled. The wall stays because 9 is not chosen.
    all.AllArea = true;
    ASSERT_EQ(ColorFill(d, all), TFillResult::Filled);
    EXPECT_EQ(d.Pixel(4, 4), 43u);
    EXPECT_EQ(d.Pixel(39, 29), 43u);
    EXPECT_EQ(d.Pixel(20, 3), 9u);
}

TEST_F(Indexed, SeveralSourceColoursAndAnyIndexCanBeFilled)
{
    // The seed joins even when its colour is not chosen; index 255 is a colour like any.
    d.Rect(0, 0, 40, 30, 255);
    // The column of 254 cuts the design in two. With the press on (10, 5), the seed itself is the
    // only gap, so (39, 29) can turn 0 only if the search passes through that one pixel.
    d.Rect(10, 0, 11, 30, 254);
    TFillRequest r = OneColour(10, 5, 0);
    r.Chosen[255] = true;
    ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
    EXPECT_EQ(d.Pixel(0, 0), 0u);
    EXPECT_EQ(d.Pixel(10, 5), 0u);
    EXPECT_EQ(d.Pixel(10, 6), 254u) << "an unchosen pixel other than the seed stays";
    EXPECT_EQ(d.Pixel(39, 29), 0u);
}

// Long runs of one colour are passed a block of pixels at a time: the search
// must still stop at the first pixel of another colour, whichever way it
// runs and wherever that pixel falls in a block.
TEST(FillEngine, OneColourRunsStopAtTheFirstOtherPixel)
{
    for (const int bits : {8, 24}) {
        TFillDesign d(70, 4, bits, false);
        d.Rect(0, 0, 70, 4, 5);
        // The full-height wall at column 45 parts the two fills, which start from opposite edges,
        // so the runs are followed both rightwards and leftwards.
        d.Rect(45, 0, 46, 4, 9);
        // The single pixels stand in mid-run, directly beside the wall on either side, and on the
        // last column. None of them cuts its half in two, so every other pixel must still be
        // reached.
        const std::pair<int, int> odd[] = {{13, 2}, {30, 0}, {44, 3}, {46, 1}, {69, 0}};
        for (const auto& [x, y] : odd) d.Rect(x, y, x + 1, y + 1, 9);
        TFillRequest left = OneColour(0, 0, 42), right = OneColour(69, 3, 43);
        left.Chosen[5] = right.Chosen[5] = true;
        ASSERT_EQ(ColorFill(d, left), TFillResult::Filled);
        ASSERT_EQ(ColorFill(d, right), TFillResult::Filled);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 70; ++x) {
                // Each pixel is checked, not samples: a search that overran a stop by one, or gave
                // up a block too early, would show at the exact position.
                const bool other = x == 45 || std::find(std::begin(odd), std::end(odd), std::pair{x, y}) != std::end(odd);
                ASSERT_EQ(d.Pixel(x, y), other ? 9u : x < 45 ? 42u : 43u) << bits << " bits at " << x << "," << y;
            }
    }
}

TEST(FillEngine, ALayerMaskKeepsCoveredAndUncoveredApart)
{
    for (const bool seedCovered : {false, true}) {
        TFillDesign d(16, 4, 8, true);
        d.Rect(0, 0, 16, 4, 3);
        // The low byte of a mask pixel tells its state: 0 is covered, and the untouched right half
        // reads 255.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 4; ++y) d.layerMask->SetPixel(x, y, 0x01000000u);  // left half covered
        // The whole layer has index 3, so colour cannot limit the fill. Only the mask divides it,
        // and the area takes the half whose state matches the seed: columns 0 to 7 for a press at
        // 2, columns 8 to 15 for a press at 12.
        TFillRequest r = OneColour(seedCovered ? 2 : 12, 1, 7);
        r.Chosen[3] = true;
        ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
        EXPECT_EQ(d.Pixel(0, 0), seedCovered ? 7u : 3u);
        EXPECT_EQ(d.Pixel(15, 3), seedCovered ? 3u : 7u);
        // A painted pixel's layer mask is covered (0).
        EXPECT_EQ(d.MaskPixel(*d.layerMask, 12, 1), seedCovered ? 255u : 0u);
        // A single Undo must bring back both stores, the layer's pixels and its mask, because the
        // fill changed them together.
        ASSERT_TRUE(d.undo.Undo(false));
        EXPECT_EQ(d.MaskPixel(*d.layerMask, 12, 1), 255u) << "undo puts the layer mask back";
        EXPECT_EQ(d.Pixel(12, 1), 3u);
    }
}

TEST(FillEngine, FullColourSeedRoadAndSelectionRoad)
{
    TFillDesign d(30, 20, 24, false);
    d.Rect(0, 0, 30, 20, 0x102030);
    // This line spans the full width, so a fill by colour that starts below it cannot get round to
    // the same colour above.
    d.Rect(0, 10, 30, 11, 0x0000FF);
    d.Rect(5, 2, 8, 4, 0x00FF00);
    // The selection covers columns 4 to 9 and rows 1 to 5. It takes in the whole green block as
    // well as some of the ground, so a fill that still looked at colours would leave one of the
    // two behind.
    d.selection = platform::TRegion::FromRect(4, 1, 10, 6);

    // Outside the selection: by colour, the selection plays no part.
    TFillRequest below = OneColour(3, 15, 0xABCDEF);
    ASSERT_EQ(ColorFill(d, below), TFillResult::Filled);
    EXPECT_EQ(d.Pixel(29, 19), 0xABCDEFu);
    EXPECT_EQ(d.Pixel(3, 5), 0x102030u) << "above the red line";
    EXPECT_EQ(d.Pixel(5, 10), 0x0000FFu);

    // Inside: the whole selection, whatever its colours.
    TFillRequest inside = OneColour(5, 5, 0x445566);
    TTileRect changed;
    ASSERT_EQ(ColorFill(d, inside, &changed), TFillResult::Filled);
    EXPECT_EQ(changed, (TTileRect{4, 1, 10, 6}));
    EXPECT_EQ(d.Pixel(6, 3), 0x445566u);
    EXPECT_EQ(d.Pixel(4, 1), 0x445566u);
    // Column 10 is the selection's excluded right edge, so it keeps the ground colour.
    EXPECT_EQ(d.Pixel(10, 1), 0x102030u);
    ASSERT_TRUE(d.undo.Undo(false));
    EXPECT_EQ(d.Pixel(6, 3), 0x00FF00u);
    EXPECT_EQ(d.Pixel(4, 1), 0x102030u);
}

TEST(FillEngine, MaskModeWritesTheImageMaskAndUndoPutsItBack)
{
    for (const int bits : {8, 24}) {
        TFillDesign d(20, 10, bits, false);
        d.Rect(0, 0, 20, 10, bits == 8 ? 4 : 0x111111);
        d.maskMode = true;
        // In the full-colour round the mask holds one bit a pixel, so painting with 128 must read
        // back as 1, while the 8-bit mask keeps 15 as it is.
        d.maskValue = bits == 8 ? 15 : 128;
        // The value is taken before the fill and compared after the undo, so the test does not
        // depend on what a newly created mask contains.
        const std::uint32_t before = d.MaskPixel(d.imageMask, 19, 9);
        TFillRequest r = OneColour(3, 3, bits == 8 ? 9 : 0x999999);
        r.Chosen[4] = true;
        ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
        EXPECT_EQ(d.Pixel(3, 3), bits == 8 ? 4u : 0x111111u) << "the design stays";
        EXPECT_EQ(d.MaskPixel(d.imageMask, 19, 9), bits == 8 ? 15u : 1u);
        d.maskValue = 0;
        EXPECT_EQ(d.kinds.back(), UNDO_DISPLAY_MASK);
        ASSERT_TRUE(d.undo.Undo(false));
        EXPECT_EQ(d.MaskPixel(d.imageMask, 19, 9), before);
        // With "Delete" on (value 0) the mask fill clears.
        ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
        EXPECT_EQ(d.MaskPixel(d.imageMask, 19, 9), 0u);
    }
}

TEST(FillEngine, RefusalsRecordNoStep)
{
    TFillDesign d(20, 10, 24, false);
    d.Rect(0, 0, 20, 10, 0x111111);
    // Column 20 is the first one past a width of 20, and -1 in the next request is the first one
    // before the image, so both ends of the range are tried.
    TFillRequest off = OneColour(20, 3, 0);
    EXPECT_EQ(ColorFill(d, off), TFillResult::OutsideImage);
    TFillRequest negative = OneColour(-1, 0, 0);
    EXPECT_EQ(ColorFill(d, negative), TFillResult::OutsideImage);

    TFillRequest several = OneColour(3, 3, 0);
    several.Kind = TFillKind::SeveralColours;
    EXPECT_EQ(ColorFill(d, several), TFillResult::Refused) << "no selection to shift";

    // The bitmap is declared but never created, so the request carries a valid pointer to a bitmap
    // without pixels.
    TUnionBitmap empty;
    TFillRequest pattern = OneColour(3, 3, 0);
    pattern.Kind = TFillKind::Pattern;
    pattern.PatternBitmap = &empty;
    EXPECT_EQ(ColorFill(d, pattern), TFillResult::Refused) << "a pattern without pixels";

    // The repeat tile covers columns 5 to 14 and rows 5 to 9, so the press at (2, 2) is on the
    // image but off the tile.
    d.repeat = TFillRepeat{true, true, {5, 5, 15, 10}, 0, 0, 0};
    TFillRequest outside = OneColour(2, 2, 0);
    outside.AutoRepeat = true;
    EXPECT_EQ(ColorFill(d, outside), TFillResult::OutsideRepeat);
    // Exactly one code is expected after four refusals: only the press outside the repeat tile is
    // reported to the host, the others just return their result.
    EXPECT_EQ(d.failures, std::vector<std::uint32_t>{kFillErrorOutsideRepeat});

    // FillUndoSave notes a kind even when saving fails, so an empty list proves that no refusal
    // got as far as asking for a step.
    EXPECT_TRUE(d.kinds.empty());
    EXPECT_EQ(d.Pixel(3, 3), 0x111111u);
}

TEST(FillEngine, AFailureAfterTheStepTakesItBack)
{
    TFillDesign d(20, 10, 8, false);
    d.Rect(0, 0, 20, 10, 4);
    TFillRequest r = OneColour(3, 3, 0);
    r.Kind = TFillKind::SeveralColours;
    r.Chosen[4] = true;
    for (const std::uint32_t code : {std::uint32_t(kFillErrorMemory), std::uint32_t(kFillErrorTooManyColours)}) {
        d.failures.clear();
        // The map is built only after the undo step was saved, so a non-zero code from it forces
        // the engine to take that step back. Count must be 0 again, or the user would get a step
        // that undoes nothing.
        r.MakeColourMap = [code](TUnionBitmap&, std::array<std::uint8_t, 256>&) { return code; };
        EXPECT_EQ(ColorFill(d, r), TFillResult::Failed);
        EXPECT_EQ(d.undo.Count(), 0);
        EXPECT_EQ(d.failures, std::vector<std::uint32_t>{code});
        EXPECT_EQ(d.Pixel(3, 3), 4u);
    }

    // Now saving the step itself fails. The engine must stop before painting, as the pixels could
    // not be restored. The code from the last round is still in the list, hence the look at
    // back().
    d.undoWorks = false;
    TFillRequest plain = OneColour(3, 3, 9);
    plain.Chosen[4] = true;
    EXPECT_EQ(ColorFill(d, plain), TFillResult::Failed);
    EXPECT_EQ(d.failures.back(), kFillErrorNoUndo);
    EXPECT_EQ(d.Pixel(3, 3), 4u) << "nothing painted without a step";
}

TEST(FillEngine, SeveralColoursMapIndexedAndShiftFullColour)
{
    TFillDesign d(10, 4, 8, false);
    d.Rect(0, 0, 10, 4, 4);
    d.Rect(5, 0, 10, 4, 6);
    // The three bands, columns 0 to 4, 5 to 7 and 8 to 9, touch each other and all their colours
    // are chosen, so one press at (0, 0) takes the whole design as one connected area.
    d.Rect(8, 0, 10, 4, 253);
    TFillRequest r = OneColour(0, 0, 0);
    r.Kind = TFillKind::SeveralColours;
    r.Chosen[4] = r.Chosen[6] = r.Chosen[253] = true;
    // Zero from the map builder means success. The entry for 253 is deliberately left as the
    // engine handed it over, so the check on (9, 3) shows what the table holds beforehand.
    r.MakeColourMap = [](TUnionBitmap&, std::array<std::uint8_t, 256>& map) {
        map[4] = 40, map[6] = 60;
        return 0u;
    };
    ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
    EXPECT_EQ(d.Pixel(0, 0), 40u);
    EXPECT_EQ(d.Pixel(7, 3), 60u);
    EXPECT_EQ(d.Pixel(9, 3), 253u) << "a colour the map gives no entry keeps its colour, not index 0";

    TFillDesign f(10, 4, 24, false);
    f.Rect(0, 0, 10, 4, 0x000080);  // dark red
    // In full colour this kind works on the selection and is refused without one, so the whole
    // design is selected.
    f.selection = platform::TRegion::FromRect(0, 0, 10, 4);
    TFillRequest s = OneColour(1, 1, 0);
    s.Kind = TFillKind::SeveralColours;
    // Every pixel has the colour of the pressed one, so each has to land exactly on the target and
    // a single sample is enough.
    s.ShiftTarget = 0x0000FF;  // bright red: same hue, lighter
    ASSERT_EQ(ColorFill(f, s), TFillResult::Filled);
    EXPECT_EQ(f.Pixel(3, 3), 0x0000FFu);
}

// Airbrush dots: the generator lets only the first candidate seed a dot.
TEST(FillEngine, NozzleDotsFollowTheColumnParity)
{
    struct Case {
        int nozzle, seedX;
        std::vector<std::pair<int, int>> dot;  // offsets from the area's corner
    };
    const std::vector<Case> cases = {
        {1, 0, {{0, 0}}},
        {2, 0, {{0, 0}, {0, 1}}},
        {2, 1, {{0, 0}, {1, 0}}},
        {3, 0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {4, 0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}},
        {4, 1, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {5, 1, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        TFillDesign d(12, 8, 8, false);
        d.Rect(0, 0, 12, 8, 9);
        // The area begins at the seed's column, so seedX sets the parity: nozzle 2 gives an
        // upright pair from column 0 and a level pair from column 1. At 6 by 5 pixels the area
        // holds the largest dot, 3 by 3, without clipping.
        d.Rect(c.seedX, 2, c.seedX + 6, 7, 4);
        TFillRequest r = OneColour(c.seedX, 2, 1);
        r.Chosen[4] = true;
        r.AirOn = true, r.AirNozzle = c.nozzle, r.AirDensity = 5;
        int calls = 0;
        // The first draw returns 0 and lets the candidate seed a dot; later draws return the
        // highest value in range and do not. The counter is local to the case, so each fill starts
        // with a fresh first draw.
        r.Random = [&calls](int bound) { return calls++ == 0 ? 0 : bound - 1; };
        ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
        int painted = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x)
                if (d.Pixel(x, y) == 1u) ++painted;
        // The count and the offsets are needed together: the offsets show that the dot's pixels
        // are there, the count that nothing else was painted.
        EXPECT_EQ(painted, int(c.dot.size())) << "nozzle " << c.nozzle << " at " << c.seedX;
        for (const auto& [dx, dy] : c.dot) EXPECT_EQ(d.Pixel(c.seedX + dx, 2 + dy), 1u) << c.nozzle << ": " << dx << "," << dy;
    }
}

// The painters' progress: the area's height in all, one step a row in
// order, run to its end; the same on the whole-run road and the airbrush's.
TEST(FillEngine, ThePaintersStepTheProgressOnceARow)
{
    struct TRecording final : TProgressSink {
        int total = -1, finished = 0;
        std::vector<int> positions;
        // Starting again clears the positions, so they belong to the latest run only. A total left
        // at -1 would show that Start was never called.
        void Start(int t) override { total = t, positions.clear(); }
        void Progress(int p) override { positions.push_back(p); }
        void Finish() override { ++finished; }
        bool Cancelled() override { return false; }
    };
    for (const bool air : {false, true}) {
        TFillDesign d(12, 8, 8, false);
        d.Rect(0, 0, 12, 8, 9);
        d.Rect(2, 1, 8, 7, 4);  // six rows
        TFillRequest r = OneColour(2, 1, 1);
        r.Chosen[4] = true;
        r.AirOn = air, r.AirNozzle = 3, r.AirDensity = 5;
        r.Random = [](int) { return 0; };
        TRecording progress;
        r.Progress = &progress;
        ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
        EXPECT_EQ(progress.total, 6) << "airbrush " << air;
        // Positions count from the top of the area, not of the design: the area covers rows 1 to
        // 6, yet the steps run from 0 to 5.
        EXPECT_EQ(progress.positions, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "airbrush " << air;
        EXPECT_EQ(progress.finished, 1) << "airbrush " << air;
    }
}

TEST(FillEngine, DotsAreClippedToTheAreaAndNozzleZeroPaintsNothing)
{
    TFillDesign d(8, 4, 24, false);
    d.Rect(0, 0, 8, 4, 0x222222);
    // The other colour ends the area at column 6. A dot three pixels wide seeded at column 5 would
    // cover columns 5 to 7, so its last column has to be cut off.
    d.Rect(7, 0, 8, 4, 0x333333);
    TFillRequest r = OneColour(0, 0, 0x777777);
    r.AirOn = true, r.AirNozzle = 5;
    r.Random = [](int) { return 0; };  // every candidate seeds
    ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(d.Pixel(6, y), 0x777777u);
        EXPECT_EQ(d.Pixel(7, y), 0x333333u) << "outside the area";
    }
    TFillDesign z(8, 4, 8, false);
    z.Rect(0, 0, 8, 4, 2);
    TFillRequest none = OneColour(0, 0, 3);
    none.Chosen[2] = true;
    none.AirOn = true, none.AirNozzle = 0 + 6;
    EXPECT_EQ(ColorFill(z, none), TFillResult::Filled);
    EXPECT_EQ(z.undo.Count(), 1) << "the step is recorded";
    EXPECT_EQ(z.Pixel(0, 0), 2u) << "no painter for that nozzle";
}

TEST(FillEngine, NormalPatternTilesFromItsOriginWithTheDrop)
{
    for (const int bits : {8, 24}) {
        for (const int type : {0, 1, 2}) {
            TUnionBitmap tile;
            platform::RGBQUAD table[256] = {};
            ASSERT_TRUE(tile.Create(4, 3, bits, bits == 8 ? table : nullptr));
            // Values run from 10 to 21 without a repeat, so a painted colour tells which tile
            // pixel it came from: 10 + row * 4 + column.
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x)
                    tile.SetPixel(x, y, (bits == 8 ? 0x01000000u : 0u) | std::uint32_t(10 + y * 4 + x));
            TFillDesign d(20, 12, bits, false);
            d.Rect(0, 0, 20, 12, 200);
            // An island of another colour: the rows through it are filled in two runs.
            d.Rect(6, 2, 9, 7, 201);
            TFillRequest r = OneColour(0, 0, 0);
            r.Chosen[200] = true;
            r.Kind = TFillKind::Pattern;
            r.PatternBitmap = &tile;
            r.PatternOriginX = 5, r.PatternOriginY = 4;
            // With a range of 1, type 1 moves each further tile column down by one row and type 2
            // moves each further tile row right by one column. Type 0 ignores the range.
            r.RepeatType = type, r.PatternRange = 1;
            ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
            // A second, pixel by pixel calculation of the pattern. For type 1 at (9, 4), px is 4
            // and py is 0; the first tile column to the right lowers py to -1, which wraps to row
            // 2, while px wraps to 0, giving 10 + 8 + 0 = 18.
            auto expected = [&](int x, int y) {
                if (x >= 6 && x < 9 && y >= 2 && y < 7) return 201u;
                std::int64_t px = x - 5, py = y - 4;
                if (type == 1) py -= (x >= 5 ? (x - 5) / 4 : -((5 - x) / 4) - 1);
                // For type 2 at (5, 7) the row is one tile below the origin, so px goes from 0 to
                // -1 and wraps to 3, while py = 3 wraps to 0: the colour is 13.
                if (type == 2) px -= (y >= 4 ? (y - 4) / 3 : -((4 - y) / 3) - 1);
                return std::uint32_t(10 + FillWrap(py, 3) * 4 + FillWrap(px, 4));
            };
            EXPECT_EQ(d.Pixel(5, 4), 10u);
            if (type == 0) {
                // Left of the origin: the last tile column; above it, the last row.
                EXPECT_EQ(d.Pixel(4, 4), 13u);
                EXPECT_EQ(d.Pixel(5, 3), 18u);
            }
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 20; ++x)
                    ASSERT_EQ(d.Pixel(x, y), expected(x, y)) << bits << " bits, type " << type << " at " << x << "," << y;
        }
    }
}

TEST(FillEngine, RotatedPatternAtZeroNinetyAndFortyFiveDegrees)
{
    constexpr long double pi = 3.14159265358979323846264338327950288L;
    TUnionBitmap tile;
    ASSERT_TRUE(tile.Create(4, 4, 24, nullptr));
    // The second byte holds the row plus one and the low byte the column plus one, so 0x201 reads
    // as row 1, column 0, and no tile pixel is black.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tile.SetPixel(x, y, std::uint32_t(0x100 * (y + 1) + x + 1));
    for (const long double angle : {0.0L, pi / 2, pi / 4}) {
        TFillDesign d(16, 16, 24, false);
        d.Rect(0, 0, 16, 16, 0xFFFFFF);
        TFillRequest r = OneColour(8, 8, 0);
        r.Kind = TFillKind::RotatedPattern;
        r.PatternBitmap = &tile;
        r.RotateAngle = angle;
        ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
        // ColorFill writes the turned angle back into the request. The sine and cosine below must
        // therefore be taken after the call, from the stored value.
        EXPECT_NEAR(double(r.RotateAngle), double(2 * pi - angle), 1e-12) << "the stored angle is mirrored";
        EXPECT_EQ(d.Pixel(8, 8), 0x101u) << "the press point takes the tile's origin";
        const long double c = std::cos(r.RotateAngle), s = std::sin(r.RotateAngle);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const long double dx = x - 8, dy = y - 8;
                // The casts cut towards zero before the wrap, and the expected value has to round
                // the same way to agree at every pixel. At 45 degrees, (10, 8) has dx = 2, both
                // products come to about 1.41, and the tile pixel is (1, 1), colour 0x202.
                const int px = FillWrap(std::int64_t(dx * c + dy * s), 4), py = FillWrap(std::int64_t(dy * c - dx * s), 4);
                ASSERT_EQ(d.Pixel(x, y), std::uint32_t(0x100 * (py + 1) + px + 1)) << double(angle) << " " << x << "," << y;
            }
        if (angle == pi / 2) {
            // A quarter turn: one step right of the press goes one row down the tile.
            EXPECT_EQ(d.Pixel(9, 8), 0x201u);
        }
    }
}

TEST(FillEngine, PatternBackgroundShowsTheOldImageInNormalAndGauzeDisplay)
{
    TUnionBitmap tile;
    platform::RGBQUAD table[256] = {};
    ASSERT_TRUE(tile.Create(2, 1, 8, table));
    // Index 1 in the tile lets the image show through and index 7 paints, so in normal display the
    // even columns keep 3 and the odd ones become 7.
    tile.SetPixel(0, 0, 0x01000001);  // the background index
    tile.SetPixel(1, 0, 0x01000007);
    for (const int mode : {odNormal, odGauze}) {
        TFillDesign d(8, 2, 8, true);
        d.Rect(0, 0, 8, 2, 3);
        TFillRequest r = OneColour(0, 0, 0);
        r.Chosen[3] = true;
        r.Kind = TFillKind::Pattern;
        r.PatternBitmap = &tile;
        r.Look.DisplayMode = mode;
        ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 8; ++x) {
                // Gauze also drops the pixels where x + y is odd. At (1, 0) the sum is 1 and the
                // old image stays; at (1, 1) it is 2 and 7 is painted. Row 0 thus keeps its old
                // pixels throughout.
                const bool through = x % 2 == 0 || (mode == odGauze && (x + y) % 2 == 1);
                EXPECT_EQ(d.Pixel(x, y), through ? 3u : 7u) << mode << " " << x << "," << y;
                EXPECT_EQ(d.MaskPixel(*d.layerMask, x, y), through ? 255u : 0u) << "see-through pixels keep their layer mask";
            }
    }
}

TEST(FillEngine, RepeatRoadConfinesAndSpreadsIntoTheTwins)
{
    // A 30 x 30 canvas with the tile (10, 10)-(20, 20) in the middle.
    TFillDesign d(30, 30, 8, false);
    d.Rect(0, 0, 30, 30, 2);
    d.repeat = TFillRepeat{true, true, {10, 10, 20, 20}, 0, 0, 0};
    d.Rect(10, 10, 14, 14, 3);  // a square in the tile's top-left quarter
    d.Rect(1, 1, 4, 4, 3);      // the same colour outside the tile
    // The selection does not contain the press, so it has no effect on the area. It is set so that
    // the test can see the spread release it.
    d.selection = platform::TRegion::FromRect(0, 0, 5, 5);
    TFillRequest r = OneColour(11, 11, 8);
    r.Chosen[3] = true;
    r.AutoRepeat = true;
    // AllArea would also take the square at (1, 1), which has the same colour. That it stays 3
    // shows that the tile limits even this search.
    r.AllArea = true;
    ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
    EXPECT_EQ(d.Pixel(2, 2), 3u) << "the fill keeps to the tile";
    EXPECT_EQ(d.Pixel(12, 12), 8u);
    EXPECT_EQ(d.Pixel(22, 12), 8u) << "one tile to the right";
    EXPECT_EQ(d.Pixel(12, 22), 8u) << "one tile below";
    EXPECT_EQ(d.Pixel(22, 22), 8u) << "diagonally";
    EXPECT_EQ(d.Pixel(2, 12), 2u) << "nothing left of the tile";
    EXPECT_TRUE(d.selection.IsEmpty()) << "the spread drops the selection";
    // One Undo has to cover the tile and the three copies, as the spread belongs to the same step.
    ASSERT_TRUE(d.undo.Undo(false));
    EXPECT_EQ(d.Pixel(22, 22), 2u) << "the twins go back with the fill";
    EXPECT_EQ(d.Pixel(12, 12), 3u);

    // Without the spread the repeat display is redrawn instead.
    TFillRequest plain = OneColour(25, 25, 8);
    plain.Chosen[2] = true;
    ASSERT_EQ(ColorFill(d, plain), TFillResult::Filled);
    EXPECT_EQ(d.redraws, 1);
}

// On a layer with a mask the spread carries the mask's change to the twins
// too: the painted pixels' mask is covered (0) there as in the tile.
TEST(FillEngine, RepeatSpreadCarriesTheLayerMask)
{
    TFillDesign d(30, 30, 8, true);
    d.Rect(0, 0, 30, 30, 2);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) d.layerMask->SetPixel(x, y, 0x01000000u | 255u);  // nothing covered
    d.repeat = TFillRepeat{true, true, {10, 10, 20, 20}, 0, 0, 0};
    d.Rect(10, 10, 14, 14, 3);
    TFillRequest r = OneColour(11, 11, 8);
    r.Chosen[3] = true;
    r.AutoRepeat = true;
    ASSERT_EQ(ColorFill(d, r), TFillResult::Filled);
    EXPECT_EQ(d.MaskPixel(*d.layerMask, 12, 12), 0u);
    EXPECT_EQ(d.MaskPixel(*d.layerMask, 22, 12), 0u) << "one tile to the right";
    EXPECT_EQ(d.MaskPixel(*d.layerMask, 12, 22), 0u) << "one tile below";
    // The painted square is four pixels wide, so its twin takes columns 20 to 23. Column 26 lies
    // in the neighbouring tile but outside the copy, and its mask must not be touched.
    EXPECT_EQ(d.MaskPixel(*d.layerMask, 26, 12), 255u) << "beside the twin";
    ASSERT_TRUE(d.undo.Undo(false));
    EXPECT_EQ(d.MaskPixel(*d.layerMask, 22, 12), 255u) << "the twins' mask goes back with the fill";
}

TEST(RepeatSpread, RulesOfTheHalfDrops)
{
    const TTileRect t{0, 0, 20, 10};  // hw 10, hh 5
    // Eight rules are the usual number. A drop of exactly half the tile, 5 of 10 high or 10 of 20
    // wide, needs only six, and an unknown type gives none.
    EXPECT_EQ(SpreadRules(0, t, 0).size(), 8u);
    EXPECT_EQ(SpreadRules(1, t, 5).size(), 6u) << "vertical drop equal to half the height";
    EXPECT_EQ(SpreadRules(2, t, 10).size(), 6u);
    EXPECT_EQ(SpreadRules(1, t, 3).size(), 8u);
    EXPECT_TRUE(SpreadRules(3, t, 0).empty());
    // Horizontal drop smaller than half the width: the left half goes one width right.
    const auto rules = SpreadRules(2, {0, 0, 20, 12}, 4);
    // A rule is a source rectangle and the distance it is copied. The checks use fixed positions
    // in the list, so the order in which SpreadRules builds it matters here.
    EXPECT_EQ(rules[7], (TSpreadRule{{0, 0, 10, 12}, 20, 0}));
    EXPECT_EQ(rules[6], (TSpreadRule{{10, 0, 20, 12}, -20, 0}));

    // A copy that falls partly off the canvas keeps the part on it.
    TUnionBitmap b;
    platform::RGBQUAD table[256] = {};
    ASSERT_TRUE(b.Create(12, 12, 8, table));
    b.SetPixel(9, 9, 0x01000005);
    b.SetPixel(10, 10, 0x01000006);
    // The 2 by 2 source moves to (-1, -1)-(1, 1), so only (0, 0) is on the canvas. It must receive
    // the 6 from (10, 10), not the 5 from the source's corner, which falls outside.
    ASSERT_TRUE(SpreadChange(b, {{{9, 9, 11, 11}, -10, -10}}, {0, 0, 12, 12}));
    EXPECT_EQ(b.GetPixel(0, 0), 6u);
}

} // namespace
