/*
 * Checks a control that squeezes its bitmap into its own area, by reading back single pixels of
 * what it has painted. Each test fills the bitmap or hooks the paint events, causes a paint
 * through Paint, SetZoom or SetBitmap, and then looks at colours, event counts or the bitmap
 * pointer. The bitmap is either the control's own or borrowed from the caller, and OwnsBitmap
 * tells which.
 */
#include "controls/SvStretchImage.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace {

// Masking off the alpha byte lets the tests compare against plain 0xRRGGBB values.
QRgb At(const TSvStretchImage& c, int x, int y) { return c.Picture().pixel(x, y) & 0xFFFFFF; }

// A 24-bit picture with a red left half and a blue right half.
void MakeHalves(TSelvanBitmap& b, int w, int h) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(b.Create(w, h, 24, nullptr));
    // The last four arguments are left, top, right and bottom, not a size: for w = 200 red covers
    // columns 0 to 99 and blue 100 to 199.
    b.FillColor(platform::RGB(255, 0, 0), 0, 0, w / 2, h);
    b.FillColor(platform::RGB(0, 0, 255), w / 2, 0, w, h);
}

TEST(SvStretchImage, EmptyPictureShowsTheFaceColour) {
    TSvStretchImage image;
    int ends = 0;
    image.OnPaintEnd = [&](TSvStretchImage*) { ++ends; };
    image.Paint();
    EXPECT_EQ(At(image, 50, 50), QPalette().color(QPalette::Button).rgb() & 0xFFFFFF);
    EXPECT_EQ(ends, 0);
}

TEST(SvStretchImage, PictureIsSqueezedIntoTheControl) {
    TSvStretchImage image;
    image.resize(50, 50);
    MakeHalves(*image.Bitmap, 200, 100);
    int ends = 0;
    image.OnPaintEnd = [&](TSvStretchImage* sender) {
        EXPECT_EQ(sender, &image);
        ++ends;
    };
    image.SetZoom(7, 3);  // the zoom plays no part
    // 200 columns go into 50, four to one, so x = 10 shows column 40 or so (red) and x = 40 column
    // 160 or so (blue).
    EXPECT_EQ(At(image, 10, 49), 0xFF0000u);
    EXPECT_EQ(At(image, 40, 0), 0x0000FFu);
    EXPECT_GE(ends, 1);
}

TEST(SvStretchImage, FullViewPainterReplacesThePicture) {
    TSvStretchImage image;
    MakeHalves(*image.Bitmap, 20, 20);
    int zin = 0, zout = 0;
    std::vector<std::string> order;
    image.OnFullViewPaint = [&](HDC dc, int zoomIn, int zoomOut) {
        zin = zoomIn;
        zout = zoomOut;
        dc->FillRect(QRect(0, 0, 105, 105), platform::RGB(0, 255, 0));
        order.push_back("paint");
    };
    image.OnPaintEnd = [&](TSvStretchImage*) { order.push_back("end"); };
    image.SetZoom(1, 11);
    EXPECT_EQ(zin, 1);
    EXPECT_EQ(zout, 11);
    EXPECT_EQ(At(image, 5, 5), 0x00FF00u);
    // Exactly two entries also mean that one SetZoom paints just once.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "paint");
    EXPECT_EQ(order[1], "end");
}

TEST(SvStretchImage, UnchangedValuesDoNotRepaint) {
    TSvStretchImage image;
    image.resize(10, 10);
    int paints = 0;
    image.OnFullViewPaint = [&paints](HDC, int, int) { ++paints; };
    image.SetZoom(2, 1);
    const int after = paints;
    // Without at least one paint here, the equal counts below would prove nothing.
    ASSERT_GT(after, 0);
    image.SetZoom(2, 1);
    EXPECT_EQ(paints, after);
    image.SetBitmap(image.Bitmap);
    EXPECT_EQ(paints, after);
}

TEST(SvStretchImage, BorrowedBitmapStaysWithItsOwner) {
    TSvStretchImage image;
    TSelvanBitmap mine;
    MakeHalves(mine, 10, 10);
    image.SetBitmap(&mine);
    EXPECT_EQ(image.Bitmap, &mine);
    EXPECT_FALSE(image.OwnsBitmap);
    EXPECT_EQ(At(image, 0, 0), 0xFF0000u);
    // Null sends the control back to an empty bitmap of its own, so Bitmap can still be
    // dereferenced.
    image.SetBitmap(nullptr);
    EXPECT_TRUE(image.OwnsBitmap);
    EXPECT_NE(image.Bitmap, &mine);
    EXPECT_EQ(image.Bitmap->Width, 0);
    EXPECT_EQ(At(image, 0, 0), QPalette().color(QPalette::Button).rgb() & 0xFFFFFF);
    // `mine` is still whole: its destructor runs at the end of the test.
    EXPECT_TRUE(mine.IsAllocated());
}

TEST(SvStretchImage, ZeroSizedControlPaintsNothing) {
    TSvStretchImage image;
    image.resize(0, 40);
    bool called = false;
    image.OnFullViewPaint = [&](HDC, int, int) { called = true; };
    image.Paint();
    EXPECT_FALSE(called);
}

TEST(SvStretchImage, IndexedPictureShowsItsOwnColours) {
    TSvStretchImage image;
    image.resize(8, 8);
    RGBQUAD palette[256] = {};
    // RGBQUAD stores blue first, so these bytes read back as 0xF08010.
    palette[3] = {0x10, 0x80, 0xF0, 0};  // blue, green, red
    ASSERT_TRUE(image.Bitmap->Create(4, 4, 8, palette));
    image.Bitmap->FillColor(0x01000003, 0, 0, 4, 4);  // palette index 3
    image.Paint();
    EXPECT_EQ(At(image, 3, 3), 0xF08010u);
}

} // namespace
