/*
 * Checks how a capture is composed into a view, and how the viewer form pages, zooms and scrolls
 * through a list of captures. Numbered builds captures from a counted pixel pattern, and Bytes
 * reads bitmaps back so that a test can compare them before and after. The form tests share a
 * fixture that owns the list; they construct the form on it and call InitForm before looking at
 * the controls.
 */
#include "app/CaptureEditForm.h"
#include "shell/core/CaptureList.h"
#include "app/core/CaptureView.h"
#include "controls/SvTextileImage.h"
#include "image/UnionBitmap.h"

#include <QComboBox>
#include <QPixmap>
#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

// A capture of w x h at `origin` whose pixels count up from `seed`, with the
// left column outside the selection.
std::unique_ptr<TCaptureData> Numbered(int depth, QPoint origin, int w, int h, int seed) {
    platform::RGBQUAD palette[256] = {};
    // Blue rises and green falls with the index, so entry 9 must read blue 9 and green 246 when
    // the view's palette is checked.
    for (int i = 0; i < 256; ++i)
        palette[i] = {std::uint8_t(i), std::uint8_t(255 - i), 7, 0};
    TUnionBitmap design;
    // The design reaches just as far as the capture's right and bottom edges, so the capture
    // rectangle ends in its corner.
    if (!design.Create(origin.x() + w, origin.y() + h, depth, palette))
        return nullptr;
    const int bytes = depth / 8, stride = design.Width * bytes;
    std::vector<std::uint8_t> pixels(std::size_t(stride) * std::size_t(design.Height));
    // The bytes run from seed + 1 to seed + 200 and repeat. With the seeds used here, at most 24,
    // they neither wrap nor become zero, so a pixel wrongly shown black cannot match its source.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(seed + int(i % 200) + 1);
    design.WriteRowSegment(pixels.data(), stride, {0, 0, design.Width, design.Height});
    std::vector<std::uint8_t> inside(std::size_t(w * h), 1);
    for (int y = 0; y < h; ++y)
        inside[std::size_t(y * w)] = 0;
    return MakeCapture(design, QRect(origin, QSize(w, h)), inside, ckMenu);
}

std::vector<std::uint8_t> Bytes(TUnionBitmap& b) {
    // Rows are packed without padding, so pixel (x, y) starts at (y * Width + x) * bytes, which
    // the expected values rely on.
    const int stride = b.Width * (b.BitsPerPixel / 8);
    std::vector<std::uint8_t> out(std::size_t(stride) * std::size_t(b.Height));
    b.ReadRowSegment(out.data(), stride, {0, 0, b.Width, b.Height});
    return out;
}

TEST(CaptureView, ShowsThePixelsInsideTheSelectionAndBlackOutside) {
    for (int depth : {8, 24}) {
        auto capture = Numbered(depth, {3, 2}, 5, 4, depth);
        ASSERT_TRUE(capture) << depth;
        const auto image = Bytes(*capture->Image), mask = Bytes(*capture->Mask);
        TSelvanBitmap view;
        ASSERT_TRUE(ComposeCaptureView(*capture, view)) << depth;
        ASSERT_EQ(view.Width, 5);
        ASSERT_EQ(view.Height, 4);
        ASSERT_EQ(view.BitsPerPixel, depth);
        const int bytes = depth / 8;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                for (int b = 0; b < bytes; ++b) {
                    // Column 0 is the one Numbered leaves unselected. At 24 bits, byte 1 of pixel
                    // (2, 1) is image[(1 * 5 + 2) * 3 + 1], index 22.
                    const std::uint8_t want = x == 0 ? 0 : image[std::size_t((y * 5 + x) * bytes + b)];
                    ASSERT_EQ(view.PixelRow(y)[x * bytes + b], want) << depth << " at " << x << "," << y;
                }
        if (depth == 8) {  // the design's colours, not a blank table
            platform::RGBQUAD entries[256] = {};
            view.GetColors(0, 256, entries);
            EXPECT_EQ(entries[9].rgbBlue, 9);
            EXPECT_EQ(entries[9].rgbGreen, 246);
        }
        // The capture is read, never changed.
        EXPECT_EQ(Bytes(*capture->Image), image);
        EXPECT_EQ(Bytes(*capture->Mask), mask);
    }
    // A default-constructed capture must be refused.
    TCaptureData empty;
    TSelvanBitmap view;
    EXPECT_FALSE(ComposeCaptureView(empty, view));
}

struct TViewerFixture : ::testing::Test {
    TCaptureList list;
    void Fill(int n) {
        // Depth, origin and width vary with i so that a test can tell which record is shown:
        // record 0 is 24-bit at (10, 20) and 100 wide, record 1 is 8-bit at (20, 20) and 110 wide.
        for (int i = 0; i < n; ++i)
            list.Add(Numbered(i % 2 ? 8 : 24, {10 * (i + 1), 20}, 100 + 10 * i, 200, i));
    }
};

TEST_F(TViewerFixture, NumbersTheRecordsAndShowsTheFirstWithItsRange) {
    Fill(3);
    TCaptureEditForm viewer(nullptr, list);
    viewer.InitForm();
    ASSERT_EQ(viewer.ListNumber->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(viewer.ListNumber->itemText(i), QString::number(i + 1));
    EXPECT_EQ(viewer.Shown(), &list.At(0));
    EXPECT_EQ(viewer.ImageCount->text(), "3");
    EXPECT_EQ(viewer.Label7->text(), "(10, 20)");
    // The second label is origin plus size, 10 + 100 and 20 + 200; for record 1 it becomes 20 +
    // 110 = 130 and 220.
    EXPECT_EQ(viewer.Label8->text(), "(110, 220)");
    EXPECT_EQ(viewer.PieceImage1->SelvanBitmap()->Width, 100);
    viewer.ListNumber->setCurrentIndex(1);
    // Called directly after the index is set, so the checks do not depend on a signal reaching the
    // handler.
    viewer.ListNumberChange();
    EXPECT_EQ(viewer.Shown(), &list.At(1));
    EXPECT_EQ(viewer.Label7->text(), "(20, 20)");
    EXPECT_EQ(viewer.Label8->text(), "(130, 220)");
    EXPECT_EQ(viewer.PieceImage1->SelvanBitmap()->BitsPerPixel, 8);
    EXPECT_EQ(viewer.windowTitle(), "Capture Edit");
}

TEST_F(TViewerFixture, ZoomScaleAndScrollingLeaveTheRecordsAlone) {
    Fill(2);
    const auto before = Bytes(*list.At(0).Image);
    TCaptureEditForm viewer(nullptr, list);
    viewer.resize(718, 585);
    viewer.show();
    viewer.InitForm();
    // The picture is saved only when the variable is set; no check depends on it.
    if (const QString dir = qEnvironmentVariable("DRAPESMITH_SCREENSHOT_DIR"); !dir.isEmpty())
        viewer.grab().save(dir + "/capture-viewer.png");
    // Negative positions zoom out and positive ones zoom in, by powers of two: -4 gives 1:16 and 3
    // gives 8:1.
    const struct { int position, in, out; } scale[] = {{-4, 1, 16}, {-1, 1, 2}, {0, 1, 1}, {3, 8, 1}, {4, 16, 1}};
    for (const auto& row : scale) {
        viewer.ZoomInOut->setValue(row.position);
        EXPECT_EQ(viewer.PieceImage1->GetZoomIn(), row.in) << row.position;
        EXPECT_EQ(viewer.PieceImage1->GetZoomOut(), row.out) << row.position;
    }
    viewer.ScrollBar1->setValue(40);
    EXPECT_EQ(viewer.ScrollBar1->maximum(), 100);
    EXPECT_GT(viewer.PieceImage1->PositionX, 0);
    viewer.ListNumber->setCurrentIndex(1);
    viewer.ListNumberChange();
    EXPECT_EQ(viewer.ScrollBar1->value(), 40);  // another record keeps the scroll bars
    EXPECT_EQ(Bytes(*list.At(0).Image), before);
    EXPECT_EQ(TCaptureEditForm::Power(2, 4), 16);
    EXPECT_EQ(TCaptureEditForm::Power(2, 0), 1);
    // A negative exponent gives 1, the same as exponent 0, and not a fraction.
    EXPECT_EQ(TCaptureEditForm::Power(2, -3), 1);
}

TEST_F(TViewerFixture, AnEmptyListShowsNothingAndTheScrollBarsDoNothing) {
    TCaptureEditForm viewer(nullptr, list);
    viewer.show();
    viewer.InitForm();
    EXPECT_EQ(viewer.ListNumber->count(), 0);
    EXPECT_EQ(viewer.Shown(), nullptr);
    EXPECT_TRUE(viewer.ImageCount->text().isEmpty());
    // QScrollBar clamps its value to its range, so the maximum is raised before 30 is set. With no
    // record shown, the position must stay 0 and the maximum must not be recomputed.
    viewer.ScrollBar1->setMaximum(50);
    viewer.ScrollBar1->setValue(30);
    EXPECT_EQ(viewer.PieceImage1->PositionX, 0);
    EXPECT_EQ(viewer.ScrollBar1->maximum(), 50);
}

} // namespace
