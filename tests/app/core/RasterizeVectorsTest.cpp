// Rasterizing vector objects through a recording engine and design.
#include "app/core/RasterizeVectors.h"
#include "image/UnionBitmap.h"
#include "vector/VectorServices.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Draws nothing: it notes where and how often it is called and lets a test set the object count
// and anti-aliasing beforehand. The expectations inside the overrides hold for every test that
// uses it.
class TRecordingEngine : public TVecDraw {
public:
    int ObjectCount() const override { return objects; }
    bool HasAntialiasedObject() override { return antiAliased; }
    void SetNoAntiAlias(bool on) override { noAntiAlias = on; }
    void ConvertLayerToBitmapMask(platform::TDeviceContext* dc, int x, int y) override {
        masks.push_back({x, y});
        EXPECT_NE(dc, nullptr);
    }
    void ConvertLayerToBitmap(platform::TDeviceContext* dc, int x, int y, bool remove, bool last) override {
        EXPECT_NE(dc, nullptr);
        EXPECT_TRUE(remove);
        tiles.push_back({x, y});
        // The objects go only with the last tile, so a run that sets the flag too early or never
        // shows up in lastCalls and in the objects left.
        if (last) {
            ++lastCalls;
            objects = 0;
        }
    }
    void RasterizeLayer() override { ++redraws; }
    int objects = 0;
    bool antiAliased = false;
    // An int rather than a bool so that -1 can mean SetNoAntiAlias was never called; 0 and 1 are
    // the values passed.
    int noAntiAlias = -1;
    std::vector<std::pair<int, int>> tiles, masks;
    int lastCalls = 0, redraws = 0;
};

// Answers the questions about the layers from plain fields and logs the calls that change
// something, so a test can compare their order as one list.
class TRecordingDesign : public IRasterizeDesign {
public:
    TRecordingDesign(int width, int height, bool withMask) {
        palette[1] = {255, 255, 255, 0};
        palette[5] = {10, 10, 10, 0};     // dark: averages below 128
        palette[6] = {200, 200, 200, 0};
        bitmap.Create(width, height, 8, palette);
        if (withMask)
            mask.Create(width, height, 8, palette);
    }
    TUnionBitmap* LayerBitmap() override { return &bitmap; }
    // A mask that was not created has width 0 and is reported as null, which is how a layer
    // without a mask looks to the code under test.
    TUnionBitmap* LayerMask() override { return mask.Width > 0 ? &mask : nullptr; }
    int LayerCount() override { return layers; }
    int CurrentLayerIndex() override { return current; }
    bool RepeatViewOn() override { return repeat; }
    bool RepeatShowsCurrentLayer() override { return true; }
    void ReleaseSelection() override { log.push_back("release"); }
    bool UndoSaveWhole() override {
        log.push_back("undo");
        return true;
    }
    void MakeFirstLayerCurrent() override { log.push_back("first"); }
    // Logs the call before it can fail, and on failure leaves the layer count and index untouched.
    // On success both must change together, since only layer 0 is left.
    bool FlattenLayers() override {
        log.push_back("flatten");
        if (flattenFails)
            return false;
        layers = 1;
        current = 0;
        return true;
    }
    void AfterFlatten() override { log.push_back("panel"); }
    const platform::RGBQUAD* ShownPalette() override { return palette; }
    void CorrectPaletteIndex() override { log.push_back("correct"); }
    void TieObjectsToUndoStep() override { log.push_back("tie"); }
    void RefreshAll() override { log.push_back("refresh"); }
    void RedrawRepeat() override { log.push_back("repeat"); }

    platform::RGBQUAD palette[256] = {};
    TUnionBitmap bitmap, mask;
    int layers = 1, current = 0;
    bool repeat = false, flattenFails = false;
    std::vector<std::string> log;
};

// The engine starts with no objects, so the run has to end before the question is put and before
// anything is logged.
TEST(RasterizeVectors, WithoutObjectsNothingChanges) {
    TRecordingDesign design(10, 10, false);
    TRecordingEngine engine;
    int asked = 0;
    const TRasterizeResult result = RasterizeVectorObjects(design, engine, {[&](bool) { return ++asked, 1; }, {}, {}});
    EXPECT_EQ(result, TRasterizeResult::NoObjects);
    EXPECT_TRUE(design.log.empty());   // no undo step, the selection kept
    EXPECT_EQ(asked, 0);
}

TEST(RasterizeVectors, AnswersAndLayers) {
    // The answer is 0 for No or Cancel, 1 for Yes with the box unchecked and 2 with it checked.
    // Answer 1 switches anti-aliasing off (noAntiAlias 1) and answer 2 keeps it (0). Only answer 2
    // with several layers needs flattening, and only then does a shown repeat refuse the run. The
    // undo step comes before the selection is released and the layers are flattened, so it holds
    // the design as it was.
    struct Row {
        const char* what;
        bool antiAliased;
        int layers;
        bool repeat;
        int answer;
        TRasterizeResult result;
        int noAntiAlias;
        std::vector<std::string> log;
    } rows[] = {
        {"plain objects, No", false, 1, false, 0, TRasterizeResult::Declined, -1, {}},
        {"plain objects, Yes", false, 3, false, 1, TRasterizeResult::Done, 1, {"undo", "release", "tie", "correct", "refresh"}},
        {"anti-aliased, one layer, checked", true, 1, false, 2, TRasterizeResult::Done, 0,
         {"undo", "release", "tie", "correct", "refresh"}},
        {"anti-aliased, three layers, unchecked", true, 3, false, 1, TRasterizeResult::Done, 1,
         {"undo", "release", "tie", "correct", "refresh"}},
        {"anti-aliased, three layers, checked", true, 3, false, 2, TRasterizeResult::Done, 0,
         {"first", "undo", "release", "flatten", "panel", "tie", "correct", "refresh"}},
        {"anti-aliased, three layers, repeat shown", true, 3, true, 2, TRasterizeResult::RepeatRefused, -1, {}},
        {"anti-aliased, cancelled", true, 3, false, 0, TRasterizeResult::Declined, -1, {}},
    };
    for (const Row& row : rows) {
        // A new design and engine for each row, as the logs, the counters and the removed objects
        // would carry over into the next one.
        TRecordingDesign design(700, 500, false);
        design.layers = row.layers;
        design.repeat = row.repeat;
        TRecordingEngine engine;
        engine.objects = 2;
        engine.antiAliased = row.antiAliased;
        bool boxShown = false;
        int refusals = 0;
        // The comma stores whether the box was offered and then returns the row's answer. The box
        // belongs to anti-aliased objects alone, which the check against row.antiAliased confirms.
        const TRasterizeHooks hooks{[&](bool box) { return boxShown = box, row.answer; }, [&] { ++refusals; }, {}};
        EXPECT_EQ(RasterizeVectorObjects(design, engine, hooks), row.result) << row.what;
        EXPECT_EQ(boxShown, row.antiAliased) << row.what;
        EXPECT_EQ(engine.noAntiAlias, row.noAntiAlias) << row.what;
        EXPECT_EQ(design.log, row.log) << row.what;
        EXPECT_EQ(refusals, row.result == TRasterizeResult::RepeatRefused ? 1 : 0) << row.what;
        if (row.result == TRasterizeResult::Done) {
            // 700 x 500 is 2 x 2 tiles of 480: each drawn once, the last one removes the objects.
            EXPECT_EQ(engine.tiles, (std::vector<std::pair<int, int>>{{0, 0}, {480, 0}, {0, 480}, {480, 480}})) << row.what;
            EXPECT_EQ(engine.lastCalls, 1);
            EXPECT_EQ(engine.objects, 0);
            EXPECT_EQ(engine.redraws, 1);
        } else {
            EXPECT_TRUE(engine.tiles.empty()) << row.what;
        }
    }
}

// Anti-aliased objects, two layers and answer 2 are together what leads to flattening. When it
// fails, the failure hook runs once and nothing has been drawn, so the objects are still there to
// try again.
TEST(RasterizeVectors, AFailedFlattenIsReportedAndKeepsTheObjects) {
    TRecordingDesign design(10, 10, false);
    design.layers = 2;
    design.flattenFails = true;
    TRecordingEngine engine;
    engine.objects = 1;
    engine.antiAliased = true;
    int failures = 0;
    EXPECT_EQ(RasterizeVectorObjects(design, engine, {[](bool) { return 2; }, {}, [&] { ++failures; }}),
              TRasterizeResult::FlattenFailed);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(engine.objects, 1);
    EXPECT_TRUE(engine.tiles.empty());
}

TEST(RasterizeVectors, IndexedMasksKeepOnlyEmptyAndFull) {
    TRecordingDesign design(4, 1, true);
    // 0 and 255 stay as they are. 5 and 6 are judged by their palette colours: 10 is below 128 and
    // becomes 0, 200 is above it and becomes 255. Palette entry 255 is black here, so judging that
    // index by its colour as well would wrongly turn it into 0.
    const std::uint8_t before[4] = {0, 255, 5, 6};
    design.mask.WriteRowSegment(before, 4, {0, 0, 4, 1});
    TRecordingEngine engine;
    engine.objects = 1;
    EXPECT_EQ(RasterizeVectorObjects(design, engine, {[](bool) { return 1; }, {}, {}}), TRasterizeResult::Done);
    // A 4 x 1 layer fits into one tile, so the mask is drawn once.
    EXPECT_EQ(engine.masks.size(), 1u);
    std::uint8_t after[4] = {};
    design.mask.ReadRowSegment(after, 4, {0, 0, 4, 1});
    EXPECT_EQ(std::vector<int>(after, after + 4), (std::vector<int>{0, 255, 0, 255}));
}

} // namespace
