#include "controls/core/ScratchPixels.h"

#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

namespace {

// Every pixel of the bitmap's rows is zero.
bool AllZero(const TSelvanBitmap& b)
{
    const int rowBytes = b.Width * (b.BitsPerPixel / 8);
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < rowBytes; ++x)
            if (b.Handle.Bits[std::size_t(y) * b.Handle.BytesPerLine + x] != 0) return false;
    return true;
}

// A repaint's work bitmap comes out as a fresh one would, whatever the paint
// before it left in the kept pixels, at a smaller, a larger and the same size.
TEST(ScratchPixels, EachWorkBitmapStartsClearOnTheKeptPixels)
{
    TScratchPixels scratch;
    const struct {
        int w, h, bits;
    } paints[] = {{40, 30, 24}, {10, 5, 24}, {64, 48, 8}, {64, 48, 8}, {3, 70, 24}};
    for (const auto& p : paints) {
        TScratchBitmap work(scratch);
        ASSERT_TRUE(work.Make(p.w, p.h, p.bits, nullptr));
        EXPECT_EQ(work.bitmap.Width, p.w);
        EXPECT_EQ(work.bitmap.Height, p.h);
        EXPECT_EQ(work.bitmap.BitsPerPixel, p.bits);
        EXPECT_TRUE(AllZero(work.bitmap)) << p.w << "x" << p.h;
        work.dc->PatBlt(0, 0, p.w, p.h, platform::WHITENESS);  // what the paint leaves behind
        EXPECT_FALSE(AllZero(work.bitmap));
    }
}

} // namespace
