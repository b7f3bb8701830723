// Capture records: the captured rectangle, pixels and mask, the picture the
// viewer shows and its zoom steps.
#include "image/layers/core/CaptureList.h"

#include "image/UnionBitmap.h"

#include <gtest/gtest.h>

// Captures a diagonal selection from a one-colour 8-bit layer and checks the picture built from
// the record; a second test pins the zoom factors.
TEST(CaptureList, RecordAndPicture) {
    TUnionBitmap layer;
    platform::RGBQUAD colours[256]{};
    // RGBQUAD stores blue first, so this is red 10, green 20, blue 30.
    colours[7] = {30, 20, 10, 0};
    layer.Create(20, 30, 8, colours);
    layer.BeginScanLine();
    for (int y = 0; y < 30; ++y) {
        std::fill_n(layer.GetScanLine(y), 20, 7);
        layer.SetScanLine(y);
    }
    layer.EndScanLine();
    TSelectionMask selection;
    selection.Bounds = QRect(10, 20, 2, 2);
    // Row by row: only (0, 0) and (1, 1) of the box are selected, so (1, 0) must come out black.
    selection.Inside = {1, 0, 0, 1};
    auto record = MakeCapture(layer, selection, colours);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Rect, QRect(10, 20, 2, 2));
    const QImage picture = CapturePicture(*record);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(1, 1), qRgb(10, 20, 30));
}

TEST(CaptureList, ZoomSteps) {
    // Position, zoom in, zoom out: each step doubles one factor while the other stays 1, so -4
    // gives 1:16.
    const std::vector<std::tuple<int, int, int>> cases = {{-4, 1, 16}, {-1, 1, 2}, {0, 1, 1}, {1, 2, 1}, {4, 16, 1}};
    for (auto [position, in, out] : cases) {
        int zi = 0, zo = 0;
        CaptureZoom(position, zi, zo);
        EXPECT_EQ(zi, in) << position;
        EXPECT_EQ(zo, out) << position;
    }
}
