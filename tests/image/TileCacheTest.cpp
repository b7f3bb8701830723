// The tile budget shared by every tiled image and level.
#include "UnionTestSupport.h"

#include "image/SelvanBitmap.h"
#include "image/TileCache.h"
#include "platform/File.h"
#include "platform/FreeMemory.h"
#include "platform/FreeSpace.h"
#include "support/BoundedRun.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace uniontest;

namespace {

constexpr std::int64_t kTileBytes = 480 * 480 * 3;

} // namespace

TEST(TileCache, DefaultIsAQuarterOfTheMachine) {
    tilecache::SetBudget(0);
    EXPECT_EQ(tilecache::Budget(), tilecache::DefaultBudget());
    EXPECT_GT(tilecache::DefaultBudget(), std::int64_t(64) << 20);
}

// Under an address-space limit the budget, by default or set past it, keeps
// within half of what the limit leaves: an image of more pixels than that
// room is filled whole, its tiles beyond the budget in the swap file, where
// a budget of a quarter of the machine had its tiles fail past the limit.
// Run in a process of its own, started afresh: no thread of an earlier case.
TEST(TileCache, UnderAnAddressLimitAnImageLargerThanItsRoomSwaps) {
    if (!testsupport::AddressCapAvailable()) GTEST_SKIP() << "the sanitizer rules out an address-space cap";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto underALimit = [] {
        // Each thread's malloc arena would reserve 64 MB of the room; the
        // coding threads start, their stacks held, before the limit is set.
        mallopt(M_ARENA_MAX, 1);
        TUnionBitmap first;
        if (!first.Create(16, 16, 24, nullptr)) return "no image could be made";
        long long pages = 0;
        std::FILE* statm = std::fopen("/proc/self/statm", "re");
        if (!statm || std::fscanf(statm, "%lld", &pages) != 1) return "the process's size could not be read";
        std::fclose(statm);
        const rlim_t cap = rlim_t(pages * ::sysconf(_SC_PAGESIZE) + (std::int64_t(128) << 20));
        const rlimit limit{cap, cap};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return "no limit could be set";
        // Asked for every tile made, the room reads the process's size from
        // the system a few times a second at most, however often it is asked.
        const auto askedFrom = std::chrono::steady_clock::now();
        const std::uint64_t readsBefore = platform::ProcessSizeReads();
        for (int i = 0; i < 20000; ++i) (void)platform::AddressSpaceRoomBytes();
        const auto asked = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - askedFrom);
        if (platform::ProcessSizeReads() - readsBefore > std::uint64_t(2 + asked.count() / 10))
            return "the process's size was read from the system each time the room was asked";
        for (const std::int64_t setting : {std::int64_t(1) << 40, std::int64_t(0)}) {
            tilecache::SetBudget(setting);
            // The room is read on both sides of the budget: a thread of the
            // process may take address space (its stack) between two reads.
            const std::int64_t roomBefore = platform::AddressSpaceRoomBytes();
            const std::int64_t budget = tilecache::Budget();
            const std::int64_t room = std::max(roomBefore, platform::AddressSpaceRoomBytes());
            if (budget > (tilecache::ResidentBytes() + room) / 2)
                return setting ? "a setting took the budget past the room" : "the default budget is past the room";
        }
        // 8,000 x 6,000 dots of full colour: 144 MB of pixels in 128 MB of room.
        TUnionBitmap image;
        if (!image.Create(8000, 6000, 24, nullptr)) return "the image was not made";
        if (!image.FillRect(platform::RGB(10, 20, 30), 0, 0, 8000, 6000)) return "the image was not filled";
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{4000, 3000}, std::pair{7999, 5999}})
            if (image.GetPixel(x, y) != platform::RGB(10, 20, 30)) return "pixels were lost";
        return "";
    };
    EXPECT_EXIT(
        {
            const char* failure = underALimit();
            std::fprintf(stderr, "%s", failure);
            std::_Exit(*failure ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(TileCache, ImagesEditsReducedLevelsAndFilesStayWithinTheBudget) {
    const std::int64_t start = tilecache::ResidentBytes();
    {
        const std::int64_t budget = 9 * kTileBytes;
        TBudget scoped(budget);
        auto within = [&] { return tilecache::ResidentBytes() - start <= budget; };
        TUnionBitmap a, b;
        ASSERT_TRUE(a.Create(2000, 1500, 24, nullptr));  // 5 x 4 tiles
        ASSERT_TRUE(b.Create(2000, 1500, 24, nullptr));
        WritePattern(a, 1);
        EXPECT_TRUE(within());
        WritePattern(b, 2);
        EXPECT_TRUE(within());
        a.FillRect(platform::RGB(1, 2, 3), 100, 100, 1900, 1400);
        EXPECT_TRUE(within());
        for (int level = 1; level < 4; ++level)
            for (int k = 0; k < a.Layout().Count(); ++k) {
                EXPECT_NE(a.GetLevelTileMemDC(k, level), nullptr);
                EXPECT_TRUE(within()) << level << " " << k;
            }
        EXPECT_EQ(ReadAllRows(b), PatternRows(b, 2));
        EXPECT_EQ(a.GetPixel(50, 50), platform::RGB(PatternByte(1, 152, 50), PatternByte(1, 151, 50),
                                                    PatternByte(1, 150, 50)));
        EXPECT_EQ(a.GetPixel(100, 100), platform::RGB(1, 2, 3));
        EXPECT_TRUE(within());

        testsupport::TScratchDir dir;
        {
            platform::TFile out(dir.file("a.bin"), platform::TFileMode::CreateAlways);
            ASSERT_TRUE(b.SaveToHandle(out, 2, false, nullptr));
        }
        EXPECT_TRUE(within());
        TUnionBitmap c;
        ASSERT_TRUE(c.Create(2000, 1500, 24, nullptr));
        platform::TFile in(dir.file("a.bin"), platform::TFileMode::Read);
        ASSERT_TRUE(c.LoadFromHandle(in, 2, nullptr));
        EXPECT_TRUE(within());
        EXPECT_EQ(ReadAllRows(c), PatternRows(c, 2));
        EXPECT_TRUE(within());
    }
    EXPECT_EQ(tilecache::ResidentBytes(), start) << "every byte is given back with its image";
}

TEST(TileCache, SavingSwappedOutTilesFailsWhenTheSwapFileLostThem) {
    TBudget scoped(4 * kTileBytes);
    TUnionBitmap a;
    ASSERT_TRUE(a.Create(2000, 1500, 24, nullptr));  // 5 x 4 tiles, most of them swapped out
    WritePattern(a, 3);
    testsupport::TScratchDir dir;
    {
        platform::TFile out(dir.file("kept.bin"), platform::TFileMode::CreateAlways);
        ASSERT_TRUE(a.SaveToHandle(out, 2, false, nullptr));
    }
    TUnionBitmap kept;
    ASSERT_TRUE(kept.Create(2000, 1500, 24, nullptr));
    platform::TFile in(dir.file("kept.bin"), platform::TFileMode::Read);
    ASSERT_TRUE(kept.LoadFromHandle(in, 2, nullptr));
    EXPECT_EQ(ReadAllRows(kept), PatternRows(kept, 3)) << "the tiles the save read from the swap file";

    platform::TFile& swap = a.SwapFile().File();
    ASSERT_TRUE(swap.Seek(100) && swap.Truncate());
    platform::TFile out(dir.file("lost.bin"), platform::TFileMode::CreateAlways);
    EXPECT_FALSE(a.SaveToHandle(out, 2, false, nullptr)) << "lost pixels are not saved as background";
}

TEST(TileCache, ALoadBeyondTheBudgetSwapsDeflatedTilesAndLaterEditsStillReachTheSwapFile) {
    testsupport::TScratchDir dir;
    auto save = [&](TUnionBitmap& image, const char* name) {
        platform::TFile out(dir.file(name), platform::TFileMode::CreateAlways);
        return image.SaveToHandle(out, 2, false, nullptr);
    };
    TUnionBitmap a;
    ASSERT_TRUE(a.Create(2000, 1500, 24, nullptr));  // 5 x 4 tiles
    WritePattern(a, 4);
    ASSERT_TRUE(save(a, "a.bin"));

    // The design takes about 17 tiles' bytes with its reduced levels: the
    // load evicts its first tiles, its last ones (all reduced levels and the
    // lowest full-size tiles) stay.
    TBudget scoped(8 * kTileBytes);
    TUnionBitmap c;
    ASSERT_TRUE(c.Create(2000, 1500, 24, nullptr));
    {
        platform::TFile in(dir.file("a.bin"), platform::TFileMode::Read);
        ASSERT_TRUE(c.LoadFromHandle(in, 2, nullptr));
    }
    EXPECT_EQ(ReadAllRows(c), PatternRows(c, 4)) << "tiles inflated again from their swap regions";
    ASSERT_TRUE(save(c, "c.bin"));
    EXPECT_EQ(testsupport::ReadAll(dir.file("c.bin")), testsupport::ReadAll(dir.file("a.bin")));

    // The lowest row of tiles, resident since the load with only their
    // deflated blocks in the swap file, is drawn on (no other tile is loaded,
    // so none of them is evicted first) and then swapped out: their swap
    // regions must take the new pixels.
    {
        platform::TFile in(dir.file("a.bin"), platform::TFileMode::Read);
        ASSERT_TRUE(c.LoadFromHandle(in, 2, nullptr));
    }
    for (int k = 15; k < 20; ++k)
        ASSERT_TRUE(c.IsTileLoaded(k, 0) && c.Layout().states[0][std::size_t(k)].Packed > 0) << k;
    c.FillRect(platform::RGB(9, 8, 7), 0, 1440, 2000, 1500);
    c.ReleaseTileCache();
    const std::vector<std::uint8_t> rows = ReadAllRows(c);
    for (int y = 0; y < 1500; y += 120)
        for (int x = 0; x < 2000; x += 120) {
            const std::size_t at = std::size_t(y) * std::size_t(c.GetBytesPerLine()) + std::size_t(3 * x);
            const bool filled = y >= 1440;
            EXPECT_EQ(rows[at], filled ? 7 : PatternByte(4, 3 * x, y)) << x << " " << y;
        }
}

// With the budget spent on tiles that cannot go out (their disk is full), an
// image whose tiles went out before still reads them back, up to the ceiling
// (twice the budget without an address-space limit), and a tile beyond it is
// refused and counted rather than taking memory the program needs.
TEST(TileCache, WithTheDiskFullTilesStillComeBelowTheCeilingAndNotAboveIt) {
    TBudget scoped(4 * kTileBytes);
    TUnionBitmap early, late;
    ASSERT_TRUE(early.Create(960, 960, 24, nullptr));   // 2 x 2 tiles
    WritePattern(early, 1);
    early.ReleaseTileCache();  // to its swap file, while the disk takes them
    ASSERT_FALSE(early.IsTileResident(0, 0));
    ASSERT_TRUE(late.Create(1920, 960, 24, nullptr));   // 4 x 2 tiles: the budget spent
    WritePattern(late, 2);
    platform::SetFreeDiskProbe([](const QString&) { return std::int64_t(0); });
    const tilecache::TShortfalls before = tilecache::ShortfallsNow();
    EXPECT_EQ(ReadAllRows(early), PatternRows(early, 1)) << "the tiles that went out before the disk filled";
    EXPECT_LE(tilecache::ResidentBytes(), tilecache::Ceiling());
    TUnionBitmap third;
    ASSERT_TRUE(third.Create(1920, 960, 24, nullptr));
    WritePattern(third, 3);
    EXPECT_LE(tilecache::ResidentBytes(), tilecache::Ceiling()) << "tiles were made past the ceiling";
    EXPECT_NE(tilecache::ShortfallsNow().disk, before.disk) << "the refused tiles were not counted";
    platform::SetFreeDiskProbe({});
}
