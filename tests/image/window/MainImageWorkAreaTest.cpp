// The design window as the selection tools meet it: the depth of the
// selection mask, the painter of a gesture's outline over the image control,
// the palette indices of the design and the size label beside the corner.
#include "image/window/DesignWindowFixture.h"

#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "tools/workarea/core/WorkArea.h"
#include "tools/workarea/core/WorkAreaHost.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using WorkAreaHostTest = designwindowtest::TFixture<>;

IWorkAreaImageHost* HostOf(TMainImageForm& w) {
    ShareWindowWithNavigator(w, true);
    return ActiveWorkAreaHost();
}

} // namespace

TEST_F(WorkAreaHostTest, SelectionMasksFollowTheDesignsDepth) {
    for (const int bits : {8, 24}) {
        TMainImageForm* w = NewDesign(bits, 60, 40);
        ASSERT_TRUE(w);
        TSvWorkArea& area = *w->WorkArea;
        EXPECT_EQ(area.BitDepth, bits) << bits;
        area.SetRectangle({2, 3, 12, 9});
        ASSERT_TRUE(area.Mask) << bits;
        EXPECT_EQ(area.Mask->Handle.BitsPerPixel, bits == 8 ? 8 : 1) << bits;
        EXPECT_TRUE(area.Contains(2, 3));
        EXPECT_FALSE(area.Contains(12, 3));

        // A region file read into the design gives the same mask depth.
        const QString path = dir.file(QStringLiteral("area-%1.wa").arg(bits));
        ASSERT_TRUE(area.SaveRegionToFile(area.RegionBitmap(), path));
        area.Release(false);
        ASSERT_TRUE(area.LoadRegionFromFile(area.RegionBitmap(), path, true));
        ASSERT_TRUE(area.Mask) << bits;
        EXPECT_EQ(area.Mask->Handle.BitsPerPixel, bits == 8 ? 8 : 1) << bits;
        EXPECT_EQ(area.Bounds, (platform::TRegionRect{2, 3, 12, 9}));
        CloseWindows();
    }
}

TEST_F(WorkAreaHostTest, ToolPainterDrawsOverTheImageAndGoesAway) {
    for (const int bits : {8, 24}) {
        TMainImageForm* w = NewDesign(bits, 80, 60);
        ASSERT_TRUE(w);
        IWorkAreaImageHost* host = HostOf(*w);
        ASSERT_TRUE(host);
        TSvLayerImage& image = *w->iMainImage;
        const QPoint at(image.BitmapToCanvasX(10), image.BitmapToCanvasY(8));
        image.Repaint();
        const QRgb before = image.Picture().pixel(at);
        // A square of image pixels (8, 6)-(12, 10), filled black by the painter.
        host->SetToolPainter([](QPainter& p, const TImageToControl& map) {
            p.fillRect(QRectF(map(QPointF(8, 6)), map(QPointF(12, 10))), Qt::black);
        });
        image.Repaint();
        EXPECT_EQ(image.Picture().pixel(at), qRgb(0, 0, 0)) << bits;
        host->SetToolPainter(nullptr);
        image.Repaint();
        EXPECT_EQ(image.Picture().pixel(at), before) << bits;
        CloseWindows();
    }
}

TEST_F(WorkAreaHostTest, UsedColoursAreTheDesignsIndices) {
    TMainImageForm* w = NewDesign(8, 30, 20);
    ASSERT_TRUE(w);
    const std::uint8_t background = std::uint8_t(w->Bitmap()->GetPixel(0, 0) & 0xFF);
    w->Bitmap()->SetPixel(4, 4, 0x01000000u | 9);
    w->Bitmap()->SetPixel(20, 15, 0x01000000u | 200);
    const std::array<bool, 256> used = HostOf(*w)->UsedColours();
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(used[std::size_t(i)], i == 9 || i == 200 || i == background) << i;
}

TEST_F(WorkAreaHostTest, SizeLabelStaysInsideTheControl) {
    TMainImageForm* w = NewDesign(24, 400, 300);
    ASSERT_TRUE(w);
    IWorkAreaImageHost* host = HostOf(*w);
    const QLabel& label = *w->TempLabel;
    const QWidget& control = *w->iMainImage;
    // The label's place on the control.
    auto place = [&] { return label.geometry().translated(-control.pos()); };
    // Dragged up and left to the top-left corner: below and right of the corner.
    host->ShowTempLabel(QStringLiteral("120 x 80"), QPoint(0, 0), QPoint(120, 80));
    EXPECT_GE(place().left(), 0);
    EXPECT_GE(place().top(), 0);
    // Dragged down and right: below and right of the corner.
    host->ShowTempLabel(QStringLiteral("10 x 10"), QPoint(20, 20), QPoint(10, 10));
    EXPECT_GT(place().left(), w->iMainImage->BitmapToCanvasX(20));
    EXPECT_GT(place().top(), w->iMainImage->BitmapToCanvasY(20));
    // ... unless that leaves the control.
    const QPoint far(w->iMainImage->CanvasToBitmapX(control.width() - 2), w->iMainImage->CanvasToBitmapY(control.height() - 2));
    host->ShowTempLabel(QStringLiteral("300 x 200"), far, QPoint(0, 0));
    EXPECT_LE(place().right(), control.width());
    EXPECT_LE(place().bottom(), control.height());
    host->HideTempLabel();
    EXPECT_TRUE(label.isHidden());
}
