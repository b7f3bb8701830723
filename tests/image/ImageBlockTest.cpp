/*
 * Saves tiled images as image blocks and checks the bytes written, the progress calls and the
 * pixels read back. LoadFromHandle is given the mode that was used for saving, and an image
 * already created with the same size and depth. The round trips close the written file before they
 * open it again. They compare the full-size pixels with the fixture pattern, or the reduced levels
 * with those of the source image or a known colour.
 */
#include "ContainerFixtures.h"

#include <gtest/gtest.h>

using namespace fixtures;
using platform::TFile;
using platform::TFileMode;
using testsupport::TScratchDir;

namespace {

// Cancelled answers false, so a save is not broken off from here. The total starts at -1 and
// finished is a counter, so a missing Start or a second Finish shows up in the checks.
class TRecordingProgress : public TProgressSink {
public:
    void Start(int total) override { this->total = total; }
    void Progress(int position) override { positions.push_back(position); }
    void Finish() override { ++finished; }
    bool Cancelled() override { return false; }
    int total = -1;
    int finished = 0;
    std::vector<int> positions;
};

TEST(ImageBlock, BlankImageIsSizeWordsAndFlagsInEveryMode)
{
    TScratchDir dir;
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 500, 24, nullptr));  // 3 x 2 tiles
    for (std::uint8_t mode : {0, 1, 2}) {
        TFile file(dir.file("b.bin"), TFileMode::CreateAlways);
        TRecordingProgress progress;
        ASSERT_TRUE(image.SaveToHandle(file, mode, false, &progress));
        // Eight bytes of size words and one flag byte for each of the 3 x 2 tiles make 14. Blank
        // tiles add no pixel data, and mode 1 succeeds here although it fails once a tile has
        // pixels.
        EXPECT_EQ(file.Position(), 8 + 6);
        // Six tiles on four levels make 24 steps, numbered 0 to 23. The total is therefore the
        // last position, not the number of steps.
        EXPECT_EQ(progress.total, 4 * 6 - 1);
        ASSERT_EQ(progress.positions.size(), 24u);
        for (int i = 0; i < 24; ++i) EXPECT_EQ(progress.positions[std::size_t(i)], i);
        EXPECT_EQ(progress.finished, 1);
    }
}

TEST(ImageBlock, ModeOneFailsAtTheFirstStoredTile)
{
    TScratchDir dir;
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(20, 20, 8, nullptr));
    image.SetPixel(3, 3, 7);
    TFile file(dir.file("b.bin"), TFileMode::CreateAlways);
    EXPECT_FALSE(image.SaveToHandle(file, 1, false, nullptr));
    // The size words and the tile's flag are already written when the save fails, so the caller is
    // left with a partial file of 9 bytes.
    EXPECT_EQ(file.Position(), 8 + 1);
}

TEST(ImageBlock, OddWidthsRoundTripOnEveryLevel)
{
    TScratchDir dir;
    for (int bpp : {8, 24}) {
        TUnionBitmap image;
        ASSERT_TRUE(image.Create(961, 30, bpp, nullptr));
        FillPattern(image);
        // 961 / 8 = 120: the last column of level 3 computes to 0 and is 1 pixel wide.
        EXPECT_EQ(image.TileRect(2, 3).Width(), 1);
        const QString path = dir.file("b.bin");
        {
            TFile out(path, TFileMode::CreateAlways);
            ASSERT_TRUE(image.SaveToHandle(out, 2, false, nullptr));
        }
        TUnionBitmap back;
        ASSERT_TRUE(back.Create(961, 30, bpp, nullptr));
        TFile in(path, TFileMode::Read);
        ASSERT_TRUE(back.LoadFromHandle(in, 2, nullptr));
        // The load has to use up exactly what the save wrote, since bytes left over would put a
        // reader of any following data out of step.
        EXPECT_EQ(in.Position(), in.Size());
        EXPECT_TRUE(MatchesPattern(back, 961, 30, bpp));
        for (int level = 1; level < 4; ++level) {
            back.EnsureTile(2, level);
            image.EnsureTile(2, level);
            // The source's reduced tile is refreshed first, so that the loaded bytes are compared
            // with a level made from the current pixels.
            image.RefreshReducedTile(2, level);
            const TSelvanBitmap& a = *image.Tile(2, level);
            const TSelvanBitmap& b = *back.Tile(2, level);
            // The sizes have to agree before memcmp runs, because it reads the same number of
            // bytes from both buffers.
            ASSERT_EQ(a.Handle.ImageBytes(), b.Handle.ImageBytes());
            EXPECT_EQ(std::memcmp(a.Handle.Bits.get(), b.Handle.Bits.get(), std::size_t(a.Handle.ImageBytes())), 0)
                << "level " << level;
        }

        // Mode 0 has no length words: it reads back only as mode 0.
        {
            TFile out(path, TFileMode::CreateAlways);
            ASSERT_TRUE(image.SaveToHandle(out, 0, false, nullptr));
        }
        TUnionBitmap raw;
        ASSERT_TRUE(raw.Create(961, 30, bpp, nullptr));
        TFile in0(path, TFileMode::Read);
        ASSERT_TRUE(raw.LoadFromHandle(in0, 0, nullptr));
        EXPECT_TRUE(MatchesPattern(raw, 961, 30, bpp));
    }
}

TEST(ImageBlock, SingleBitmapFormIsOneBlockOfPaddedRows)
{
    TScratchDir dir;
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(5, 3, 24, nullptr));
    FillPattern(image);
    const QString path = dir.file("s.bin");
    {
        TFile out(path, TFileMode::CreateAlways);
        ASSERT_TRUE(image.SaveToHandle(out, 0, true, nullptr));
    }
    // A row is 5 x 3 = 15 bytes, padded to 16, so three rows take 48 bytes.
    EXPECT_EQ(testsupport::ReadAll(path), Rows(5, 3, 24, true));
}

} // namespace

namespace {

// Reduced levels written after a thumbnail was drawn from the image (which
// brings one level up to date on its own) still hold the image.
TEST(ImageBlock, ReducedLevelsAreCurrentWhenSaved)
{
    TScratchDir dir;
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(1000, 1000, 24, nullptr));
    image.FillRect(platform::RGB(10, 20, 30), 0, 0, 1000, 1000);
    TSelvanBitmap view;
    ASSERT_TRUE(view.Create(80, 80, 24, nullptr));
    HDC dc = view.GetDC();
    ASSERT_TRUE(image.StretchBltToDC(dc, 0, 0, 80, 80, 0, 0, 1000, 1000, platform::SRCCOPY));
    view.ReleaseDC(dc);
    const QString path = dir.file("r.bin");
    {
        TFile out(path, TFileMode::CreateAlways);
        ASSERT_TRUE(image.SaveToHandle(out, 2, false, nullptr));
    }
    TUnionBitmap back;
    ASSERT_TRUE(back.Create(1000, 1000, 24, nullptr));
    TFile in(path, TFileMode::Read);
    ASSERT_TRUE(back.LoadFromHandle(in, 2, nullptr));
    for (int level = 1; level < 4; ++level) {
        back.EnsureTile(0, level);
        // The image has one colour, so averaging pixels into a smaller level cannot change it, and
        // an exact comparison works on each level.
        EXPECT_EQ(back.Tile(0, level)->GetPixel(3, 3), platform::RGB(10, 20, 30)) << "level " << level;
    }
}

} // namespace
