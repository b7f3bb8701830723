// The tile undo store: steps, undo and redo across tiles, file generations,
// the reference state and failures of the undo file.
#include "UndoManagerSeam.h"
#include "UnionTestSupport.h"
#include "platform/FreeSpace.h"

#include "image/SelvanBitmap.h"
#include "platform/File.h"
#include "platform/UserFolders.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace uniontest;

namespace {

class UndoSteps : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(image.Create(1200, 1100, 8, nullptr));  // 3 x 3 tiles
        image.SetBackColor(0x07);
        states.push_back(ReadAllRows(image));
    }
    // One step: begin, paint, remember the result.
    void Step(const TTileRect& r, std::uint8_t value) {
        image.UndoManager()->BeginStep(false);
        Paint(image, r, value);
        states.push_back(ReadAllRows(image));
    }
    TUndoManager& undo() { return *image.UndoManager(); }
    TUnionBitmap image;
    std::vector<std::vector<std::uint8_t>> states;
};

TEST_F(UndoSteps, UndoAndRedoAcrossTilesRestoreEveryState) {
    Step({100, 100, 600, 200}, 1);   // tiles 0, 1
    Step({500, 150, 1100, 700}, 2);  // tiles 1, 2, 4, 5
    Step({0, 0, 1200, 1100}, 3);     // all
    Step({450, 450, 500, 500}, 4);   // tiles 0, 1, 3, 4
    for (int i = 3; i >= 0; --i) {
        EXPECT_TRUE(undo().Undo());
        ASSERT_EQ(ReadAllRows(image), states[std::size_t(i)]) << "after undo to " << i;
    }
    EXPECT_FALSE(undo().Undo());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(undo().Redo());
        ASSERT_EQ(ReadAllRows(image), states[std::size_t(i)]) << "after redo to " << i;
    }
    EXPECT_FALSE(undo().Redo());
    // Undo, redo, undo of one step makes its after-images once.
    undo().Undo();
    const std::size_t afterCount = undo().Step(3).after.size();
    undo().Redo();
    undo().Undo();
    EXPECT_EQ(undo().Step(3).after.size(), afterCount);
    EXPECT_EQ(ReadAllRows(image), states[3]);
}

// Steps that lay blank tiles (as a one-colour fill over them does) keep no
// pixels in the undo file, before or after, also where a later step finds
// the tiles blank in slots kept for the step before; drawn steps between
// them come back exactly.
TEST_F(UndoSteps, BlankTilesLaidInStepsComeBackWithoutTheirPixels) {
    const int tiles = image.Layout().Count();
    auto layBlank = [&](std::uint8_t index) {
        image.UndoManager()->BeginStep(false);
        for (int i = 0; i < tiles; ++i)
            if (image.State(i).Blank) {
                EXPECT_TRUE(image.PaintBlankTile(i, index));
            }
        states.push_back(ReadAllRows(image));
    };
    layBlank(1);
    layBlank(2);
    Step({100, 100, 600, 200}, 3);  // tiles 0, 1 drawn
    layBlank(4);                    // the other seven
    Step({0, 0, 1200, 1100}, 5);    // all drawn
    layBlank(6);                    // none left blank
    auto onDisk = [&] {
        struct stat st {};
        const QString name = undo().UndoFileName(0, undo().Step(0).generation);
        return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? std::int64_t(st.st_blocks) * 512 : 0;
    };
    const std::int64_t slot = image.State(0).Size;
    for (int round = 0; round < 2; ++round) {
        for (int i = int(states.size()) - 2; i >= 0; --i) {
            EXPECT_TRUE(undo().Undo());
            ASSERT_EQ(ReadAllRows(image), states[std::size_t(i)]) << "round " << round << ", after undo to " << i;
        }
        for (int i = 1; i < int(states.size()); ++i) {
            EXPECT_TRUE(undo().Redo());
            ASSERT_EQ(ReadAllRows(image), states[std::size_t(i)]) << "round " << round << ", after redo to " << i;
        }
    }
    // The drawn tiles alone: the first drawn step's two after-images, the
    // second's two before-images and nine after-images.
    EXPECT_LE(onDisk(), (2 + 2 + 9) * slot + 8192) << "blank tiles took room in the undo file";
}

TEST_F(UndoSteps, ANewActionAfterUndoRecyclesTheStepAndEndsRedo) {
    Step({0, 0, 500, 500}, 1);
    Step({0, 0, 1000, 1000}, 2);
    undo().Undo();
    EXPECT_EQ(ReadAllRows(image), states[1]);
    Step({700, 700, 900, 900}, 9);
    EXPECT_FALSE(undo().Redo());
    undo().Undo();
    EXPECT_EQ(ReadAllRows(image), states[1]);
    undo().Undo();
    EXPECT_EQ(ReadAllRows(image), states[0]);
    EXPECT_FALSE(undo().Undo());  // two steps: the recycled one and the first
    undo().Redo();
    undo().Redo();
    EXPECT_EQ(ReadAllRows(image), states.back());
}

// A step taken back for good (a gesture cancelled or ended from outside)
// writes none of its after-images: nothing will redo it. The steps below it
// still undo and redo exactly, and so does a step begun after it.
TEST_F(UndoSteps, AStepTakenBackForGoodWritesNoAfterImages) {
    Step({100, 100, 600, 200}, 1);  // tiles 0, 1
    Step({0, 0, 1200, 1100}, 2);    // all
    Step({0, 0, 1200, 1100}, 3);    // all again
    const QString file = undo().UndoFileName(0, undo().Step(2).generation);
    const qint64 before = QFileInfo(file).size();
    ASSERT_TRUE(undo().Undo({}, false));
    EXPECT_EQ(ReadAllRows(image), states[2]);
    EXPECT_EQ(QFileInfo(file).size(), before) << "taking the step back for good wrote to the undo file";
    EXPECT_TRUE(undo().Step(2).after.empty()) << "the step kept after-images";
    states.pop_back();
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i >= 0; --i) {
            ASSERT_TRUE(undo().Undo());
            ASSERT_EQ(ReadAllRows(image), states[std::size_t(i)]) << "round " << round << ", after undo to " << i;
        }
        for (int i = 1; i <= 2; ++i) {
            ASSERT_TRUE(undo().Redo());
            ASSERT_EQ(ReadAllRows(image), states[std::size_t(i)]) << "round " << round << ", after redo to " << i;
        }
    }
    Step({450, 450, 900, 900}, 4);
    ASSERT_TRUE(undo().Undo());
    EXPECT_EQ(ReadAllRows(image), states[2]);
    ASSERT_TRUE(undo().Redo());
    EXPECT_EQ(ReadAllRows(image), states[3]);
}

class UndoRandom : public UndoSteps, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(UndoRandom, HistoryMatchesSnapshots) {
    TUndoManagerSeam::SetGenerationLimit(undo(), GetParam());
    std::mt19937 random(7);
    auto randomRect = [&] {
        const int x = int(random() % 1150), y = int(random() % 1050);
        return TTileRect{x, y, x + 1 + int(random() % (1200 - x)), y + 1 + int(random() % (1100 - y))};
    };
    int position = 0;  // index into states of what the image shows
    for (int round = 0; round < 40; ++round) {
        const int action = int(random() % 3);
        if (action == 0 && position > 0) {
            ASSERT_TRUE(undo().Undo());
            --position;
        } else if (action == 1 && position + 1 < int(states.size())) {
            ASSERT_TRUE(undo().Redo());
            ++position;
        } else {
            states.resize(std::size_t(position) + 1);
            Step(randomRect(), std::uint8_t(round + 10));
            ++position;
        }
        ASSERT_EQ(ReadAllRows(image), states[std::size_t(position)]) << "round " << round;
    }
}

// Without and with frequent new undo file generations.
INSTANTIATE_TEST_SUITE_P(GenerationLimits, UndoRandom,
                         ::testing::Values(TUndoManager::DefaultGenerationLimit, 700000u, 1u));

TEST_F(UndoSteps, NewGenerationsKeepOlderStepsUndoable) {
    TUndoManagerSeam::SetGenerationLimit(undo(), 1);  // every step after the first starts a new file
    Step({0, 0, 600, 600}, 1);
    Step({300, 300, 900, 900}, 2);
    Step({0, 0, 1200, 1100}, 3);
    EXPECT_TRUE(QFileInfo::exists(undo().UndoFileName(0, 1)));
    EXPECT_TRUE(QFileInfo::exists(undo().UndoFileName(0, 2)));
    for (int i = 2; i >= 0; --i) {
        undo().Undo();
        ASSERT_EQ(ReadAllRows(image), states[std::size_t(i)]);
    }
    for (int i = 1; i <= 3; ++i) {
        undo().Redo();
        ASSERT_EQ(ReadAllRows(image), states[std::size_t(i)]);
    }
    // Dropping the oldest step deletes its generation's file.
    const QString oldest = undo().UndoFileName(0, undo().Step(0).generation);
    undo().DropOldestStep();
    EXPECT_FALSE(QFileInfo::exists(oldest));
    EXPECT_EQ(undo().CurrentIndex(), 1);
    undo().Undo();
    EXPECT_EQ(ReadAllRows(image), states[2]);
}

// Every step dropped: the next steps start their file from the beginning,
// and no slot the dropped steps held back for an after-image may stand in
// it, or an undo reads another image than the one it saved.
TEST_F(UndoSteps, StepsAfterEveryOlderStepWasDroppedUndoExactly) {
    Step({0, 0, 600, 100}, 1);     // tiles 0, 1
    Step({0, 500, 600, 600}, 2);   // tiles 3, 4: 0 and 1 keep a slot for their after-images
    undo().DropOldestStep();
    undo().DropOldestStep();
    states.erase(states.begin(), states.end() - 1);
    Step({0, 500, 600, 600}, 3);
    Step({0, 0, 600, 100}, 4);
    // Down and up twice: the second time down reads what the first wrote.
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i >= 0; --i) {
            ASSERT_TRUE(undo().Undo());
            ASSERT_EQ(ReadAllRows(image), states[std::size_t(i)]) << "round " << round << ", undo to " << i;
        }
        for (int i = 1; i <= 2; ++i) {
            ASSERT_TRUE(undo().Redo());
            ASSERT_EQ(ReadAllRows(image), states[std::size_t(i)]) << "round " << round << ", redo to " << i;
        }
    }
}

TEST_F(UndoSteps, SavingAheadCoversTilesFromCornerToCorner) {
    undo().BeginStep(false);
    undo().SaveRect(0, 0, 480, 480);  // the corner (480, 480) lies in tile 4
    std::vector<int> saved;
    for (const TUndoEntry& e : undo().Step(0).before)
        saved.push_back(e.tile);
    EXPECT_EQ(saved, (std::vector<int>{0, 1, 3, 4}));
    // A blank tile's before-image is a tile of background.
    Paint(image, {0, 0, 10, 10}, 0x55);
    undo().Undo();
    EXPECT_EQ(image.GetPixel(5, 5), 0x07u);
    // Without a step nothing is saved and Undo does nothing.
    TUnionBitmap fresh;
    ASSERT_TRUE(fresh.Create(100, 100, 8, nullptr));
    Paint(fresh, {0, 0, 10, 10}, 1);
    EXPECT_FALSE(fresh.UndoManager()->Undo());
    EXPECT_EQ(fresh.GetPixel(0, 0), 1u);
}

// A tile whose before-image cannot be written is not written in that step,
// whatever writes it: the step keeps all it needs to put back what it did.
TEST_F(UndoSteps, ATileWhoseBeforeImageCannotBeWrittenIsLeftAsItWas) {
    Step({0, 0, 500, 100}, 1);
    // Let the file grow no further: the next before-image cannot be written.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tight = saved;
    tight.rlim_cur = QFileInfo(undo().UndoFileName(0, 0)).size();
    setrlimit(RLIMIT_FSIZE, &tight);
    undo().BeginStep(false);
    const std::vector<std::uint8_t> twos(100 * 100, 2);
    EXPECT_FALSE(image.WriteRowSegment(twos.data(), 100, {700, 0, 800, 100}));  // tile 1, its slot past the file's end
    image.SetPixel(760, 60, 2);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(undo().Step(1).before.empty());
    EXPECT_EQ(image.GetPixel(750, 50), 0x07u);
    EXPECT_EQ(image.GetPixel(760, 60), 0x07u);
    EXPECT_EQ(image.GetPixel(100, 50), 1u);  // the tile of the step before keeps its pixels
    // Both steps still undo: the second had nothing standing.
    EXPECT_TRUE(undo().Undo());
    EXPECT_FALSE(undo().LastStepLost());
    EXPECT_TRUE(undo().Undo());
    EXPECT_EQ(image.GetPixel(100, 50), 0x07u);
}

TEST_F(UndoSteps, AnUnreadableBeforeImageFallsBackToTheLiveTile) {
    Paint(image, {0, 0, 100, 100}, 3);  // before any step: its before-image is in the file
    Step({0, 0, 100, 100}, 1);
    undo().UseStepAsReference(nullptr);
    ASSERT_TRUE(undo().HasReference(0));
    // The undo file loses its contents behind the store's back.
    platform::TFile file(undo().UndoFileName(0, 0), platform::TFileMode::ReadWrite);
    ASSERT_TRUE(file.IsOpen());
    file.Truncate();
    file.Close();
    image.BeginScanLine();
    ASSERT_TRUE(image.BeginUndoScanLine());
    EXPECT_EQ(image.GetUndoScanLine(5)[5], 1);
    image.EndUndoScanLine();
    image.EndScanLine();
    EXPECT_FALSE(undo().HasReference(0));
}

// With no room on the disk for a drawn tile's before-image, the tile is not
// written in that step either.
TEST_F(UndoSteps, NoRoomOnTheDiskForABeforeImageKeepsTheTileAsItWas) {
    Paint(image, {0, 0, 100, 100}, 3);  // drawn: its before-image needs the file
    platform::SetFreeDiskProbe([](const QString&) { return std::int64_t(0); });
    undo().BeginStep(false);
    const std::vector<std::uint8_t> twos(100 * 100, 2);
    EXPECT_FALSE(image.WriteRowSegment(twos.data(), 100, {0, 0, 100, 100}));
    platform::SetFreeDiskProbe({});
    EXPECT_EQ(image.GetPixel(50, 50), 3u);
    EXPECT_TRUE(undo().Step(0).before.empty());
}

// A step over blank tiles keeps no before-image in the undo file: each comes
// back blank on undo, its swap slots given back to the disk, and redo puts
// the step's pixels back.
TEST_F(UndoSteps, BlankTilesCostTheUndoFileNothingAndComeBackBlank) {
    const TBudget budget(2 * 480 * 480);  // two tiles: the others go to the swap file
    Step({0, 0, 1200, 1100}, 1);
    ASSERT_EQ(undo().Step(0).before.size(), 9u);
    for (const TUndoEntry& e : undo().Step(0).before) EXPECT_TRUE(e.blank) << e.tile;
    EXPECT_EQ(QFileInfo(undo().UndoFileName(0, 0)).size(), 0);
    const auto swapBlocks = [this] {
        struct stat st {};
        return ::stat(QFile::encodeName(image.SwapFile().Name()).constData(), &st) == 0 ? std::int64_t(st.st_blocks) : -1;
    };
    const std::int64_t painted = swapBlocks();
    EXPECT_GT(painted, 1200 * 1100 / 512 / 2) << "the painted tiles did not go to the swap file";
    ASSERT_TRUE(undo().Undo());
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(image.State(i).Blank) << i;
    EXPECT_EQ(ReadAllRows(image), states[0]);
    // What is left are the file system blocks slots share at their ends.
    EXPECT_LT(swapBlocks(), painted / 10) << "the blank tiles kept their disk";
    ASSERT_TRUE(undo().Redo());
    EXPECT_EQ(ReadAllRows(image), states[1]);
}

TEST_F(UndoSteps, ReferenceQueriesAndReview) {
    TTileRect none = undo().GetChangedBounds(image.Width, image.Height);
    EXPECT_EQ(none, (TTileRect{1200, 1100, 0, 0}));
    Step({0, 0, 10, 10}, 1);          // tile 0
    Step({0, 0, 10, 10}, 2);          // tile 0 again
    Step({1000, 1000, 1010, 1010}, 3);  // tile 8
    EXPECT_EQ(undo().GetChangedBounds(image.Width, image.Height), (TTileRect{960, 960, 1200, 1100}));
    EXPECT_TRUE(undo().AnyTileSaved(1005, 990, 5));
    EXPECT_FALSE(undo().AnyTileSaved(5, 0, 5));
    EXPECT_TRUE(undo().AnyTileSavedInRow(1000));
    EXPECT_EQ(undo().GetRowsToTileEdge(0, 470, 500, 960), 9);
    // Review back two steps, then three: tile 0 takes the older before-image.
    undo().BeginReview();
    undo().ReviewStepBack(nullptr);
    undo().ReviewStepBack(nullptr);
    image.BeginScanLine();
    image.BeginUndoScanLine();
    EXPECT_EQ(image.GetUndoScanLine(5)[5], 1);
    EXPECT_EQ(image.GetUndoScanLine(1005)[1005], 0x07);
    image.EndUndoScanLine();
    undo().ReviewStepBack(nullptr);
    image.BeginUndoScanLine();
    EXPECT_EQ(image.GetUndoScanLine(5)[5], 0x07);
    image.EndUndoScanLine();
    image.EndScanLine();
    undo().RebuildReviewReference();
    EXPECT_TRUE(undo().HasReference(0));
    EXPECT_TRUE(undo().HasReference(8));
    undo().EndReview();
    EXPECT_TRUE(undo().HasReference(0));
}

TEST(UndoCache, HoldsThreeTileRowsAndNeverFreesABusyTile) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(100, 480 * 5, 8, nullptr));  // 1 x 5 tiles: cache of 3
    TUndoManager& undo = *image.UndoManager();
    undo.BeginStep(false);
    WritePattern(image, 1);
    undo.UseStepAsReference(nullptr);
    for (int t = 0; t < 5; ++t)
        undo.EnsureBeforeTile(t);
    auto cached = [&undo] {
        int count = 0;
        for (int t = 0; t < 5; ++t)
            count += undo.BeforeTile(t)->IsAllocated() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(cached(), 3);
    EXPECT_FALSE(undo.BeforeTile(0)->IsAllocated());
    undo.BeforeTile(2)->IsOpen = 1;  // the oldest now
    undo.EnsureBeforeTile(0);
    EXPECT_EQ(cached(), 4);
    EXPECT_TRUE(undo.BeforeTile(2)->IsAllocated());
    undo.BeforeTile(2)->IsOpen = 0;
}

TEST(UndoFiles, TheStoreDeletesItsFilesWhenItGoes) {
    QString name;
    {
        TUnionBitmap image;
        ASSERT_TRUE(image.Create(100, 100, 24, nullptr));
        name = image.UndoManager()->UndoFileName(0, 0);
        EXPECT_TRUE(QFileInfo::exists(name));
    }
    EXPECT_FALSE(QFileInfo::exists(name));
}

} // namespace

#include <sys/wait.h>
#include <unistd.h>

namespace {
// Set in the child below, which leaves its image to the exit on purpose.
bool g_leaksOnPurpose = false;
} // namespace

// Asked by the leak checker of sanitizer builds as the process ends: that one
// child is spared the check, every other process of these tests is checked.
extern "C" int __lsan_is_turned_off() { return g_leaksOnPurpose ? 1 : 0; }

namespace {

TEST(UndoFiles, AProcessDeletesItsOwnUndoFilesAtExit) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        g_leaksOnPurpose = true;
        auto* leaked = new TUnionBitmap;  // never deleted: only the exit cleans up
        leaked->Create(100, 100, 8, nullptr);
        const QByteArray name = QFile::encodeName(leaked->UndoManager()->UndoFileName(0, 0));
        const bool existed = QFileInfo::exists(leaked->UndoManager()->UndoFileName(0, 0));
        (void)!write(pipeFds[1], name.constData(), std::size_t(name.size()));
        std::exit(existed ? 0 : 3);
    }
    close(pipeFds[1]);
    char buffer[4096] = {};
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer - 1);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_GT(n, 0);
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(QByteArray(buffer, int(n)))));
    platform::CleanStaleTempDirs();  // the child's folder with its leaked swap file
}

} // namespace
