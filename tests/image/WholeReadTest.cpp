// The tiled block's save of an image whose drawn tile has gone to the swap
// file and finds no memory to come back: the save fails and says so as a
// tile not had (out of memory), rather than as a file that could not be
// written, and with the memory back the same save writes it. The writers that
// call the block directly (the layers, the grouping and mapping files) read
// no row of the image first that would have told it already.
#include "UnionTestSupport.h"

#include "foundation/core/ErrorLog.h"
#include "image/TileBuffers.h"
#include "image/UnionBitmap.h"
#include "image/WholeRead.h"
#include "platform/File.h"
#include "support/AllocationCap.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using platform::RGBQUAD;

TEST(WholeRead, ABlockSaveShortOfATileFailsAsTheTileNotHad) {
    RGBQUAD palette[256] = {};
    TUnionBitmap image;
    // Two tiles of 480 x 480: a cap below one tile's bytes leaves the save's own buffers.
    ASSERT_TRUE(image.Create(960, 480, 8, palette));
    uniontest::Paint(image, {700, 1, 701, 2}, 5);
    uniontest::SwapOutEveryLevel(image);
    testsupport::TScratchDir dir;

    bool saved = true;
    std::uint32_t told = 0;
    {
        platform::TFile file(dir.file("short.bin"), platform::TFileMode::CreateAlways);
        const TWholeRead whole;
        testsupport::TAllocationCap cap(std::size_t(image.State(1).Size) - 1);
        std::vector<std::unique_ptr<std::uint8_t[]>> taken;
        for (const int k : {0, 1})
            while (std::unique_ptr<std::uint8_t[]> buffer = tilebuffers::Take(image.State(k).Size))
                taken.push_back(std::move(buffer));
        saved = image.SaveToHandle(file, 2, false, nullptr);
        told = whole.Failure();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(told, ERR_MEMORY);

    platform::TFile file(dir.file("whole.bin"), platform::TFileMode::CreateAlways);
    const TWholeRead whole;
    EXPECT_TRUE(image.SaveToHandle(file, 2, false, nullptr));
    EXPECT_EQ(whole.Failure(), 0u);
}
