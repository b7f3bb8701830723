// The workshop's undo history over the tile stores of its bitmaps, and the
// colour separation run and plate.
#include "GroupingTestImages.h"

#include "tools/grouping/core/NewGrouingUndo.h"
#include "tools/grouping/core/Separation.h"

using namespace groupingtest;

namespace {

struct TWorkshopImages {
    TWorkshopImages()
    {
        for (TUnionBitmap* b : {&companion, &working, &alternate}) {
            EXPECT_TRUE(b->Create(600, 300, 24, nullptr));
            b->FillRect(0x101010, 0, 0, 600, 300);
        }
    }
    // A command: push, then write a pixel of each image the kind changes.
    void Command(std::int32_t kind, std::int32_t flag, std::uint32_t colour)
    {
        undo.Push(kind, flag);
        if (kind == 0) companion.SetPixel(550, 10, colour);
        (flag && (kind == 2 || kind == 5) ? alternate : working).SetPixel(10, 10, colour);
    }
    std::uint32_t At(TUnionBitmap& b, int x = 10) { return b.GetPixel(x, 10) & 0xFFFFFF; }
    TUnionBitmap companion, working, alternate;
    NewGrouingUndo undo{&companion, &working, &alternate, nullptr};
};

} // namespace

TEST(NewGrouingUndo, StepsTheStoresTheKindsName)
{
    TWorkshopImages w;
    EXPECT_EQ(w.undo.Undo(0), -1);
    w.Command(1, 0, 0x0000FF);
    w.Command(3, 0, 0x00FF00);
    EXPECT_EQ(w.undo.Undo(0), 3);
    EXPECT_EQ(w.At(w.working), 0x0000FFu);
    // A push after an undo drops the undone step.
    w.Command(4, 0, 0xFF0000);
    EXPECT_EQ(w.undo.Count(), 2);
    EXPECT_EQ(w.undo.GetKind(1), 4);
    EXPECT_EQ(w.undo.Redo(0), -1);
    // Two undos and two redos bring every store back.
    EXPECT_EQ(w.undo.Undo(0), 4);
    EXPECT_EQ(w.undo.Undo(0), 1);
    EXPECT_EQ(w.At(w.working), 0x101010u);
    EXPECT_FALSE(w.undo.CanUndo());
    EXPECT_EQ(w.undo.Redo(0), 1);
    EXPECT_EQ(w.undo.Redo(0), 4);
    EXPECT_EQ(w.At(w.working), 0xFF0000u);

    // Blur changes the companion and the working image; one undo restores both.
    w.Command(0, 0, 0x123456);
    EXPECT_EQ(w.undo.Undo(w.undo.GetFlag(w.undo.Position())), 0);
    EXPECT_EQ(w.At(w.companion, 550), 0x101010u);
    EXPECT_EQ(w.At(w.working), 0xFF0000u);
    // A filter while the preview is on changes the alternate image alone.
    w.Command(2, 1, 0x00FFFF);
    EXPECT_EQ(w.At(w.alternate), 0x00FFFFu);
    EXPECT_EQ(w.undo.Undo(w.undo.GetFlag(w.undo.Position())), 2);
    EXPECT_EQ(w.At(w.alternate), 0x101010u);
    EXPECT_EQ(w.At(w.working), 0xFF0000u);
    // An unknown kind is recorded and steps nothing.
    w.undo.Push(9, 0);
    EXPECT_EQ(w.undo.GetKind(99), 9);
    EXPECT_EQ(w.undo.Undo(0), 9);
    EXPECT_EQ(w.At(w.working), 0xFF0000u);
}

TEST(Separation, ChosenColoursWidenByTheOverlapLaterPixelsWinning)
{
    std::array<bool, 256> chosen{};
    chosen[2] = chosen[3] = true;
    struct TCase {
        int overlap;
        std::vector<std::string> before, after;
    };
    const TCase cases[] = {
        {0, {"22345", "22345"}, {"22311", "22311"}},
        // The right-hand colour grows into the left one, not the reverse.
        {2, {"222333", "222333"}, {"233333", "233333"}},
        // The lower colour grows up into the upper one; the edge clips the squares.
        {1, {"22", "22", "33", "44"}, {"22", "33", "33", "33"}},
        // A chosen colour among others grows in every direction.
        {1, {"44444", "44444", "44244", "44444", "44444"}, {"11111", "12221", "12221", "12221", "11111"}},
    };
    for (const TCase& c : cases) {
        TUnionBitmap b;
        Draw8(b, c.before);
        ASSERT_TRUE(SeparateColours(b, nullptr, chosen, c.overlap));
        EXPECT_EQ(Read8(b), c.after) << "overlap " << c.overlap << " " << c.before[0];
    }
    // No colour chosen: every pixel of the selection becomes 1; outside it nothing changes.
    TUnionBitmap b;
    Draw8(b, {"2222", "2222", "2222"});
    const TSelectionMask s = Selection(1, 0, {"##", "#.", "##"});
    ASSERT_TRUE(SeparateColours(b, &s, {}, 2));
    EXPECT_EQ(Read8(b), (std::vector<std::string>{"2112", "2122", "2112"}));
    // With a selection, squares stop at its edge.
    Draw8(b, {"4444", "4424", "4444"});
    const TSelectionMask right = Selection(1, 0, {"###", ".##", "###"});
    ASSERT_TRUE(SeparateColours(b, &right, chosen, 1));
    EXPECT_EQ(Read8(b), (std::vector<std::string>{"4222", "4422", "4222"}));

    // The plate: 0 for what the run left, 255 for index 1 and outside the selection.
    QRect box;
    std::vector<std::uint8_t> plate;
    Draw8(b, {"1213", "3111"});
    const TSelectionMask some = Selection(0, 0, {"###.", "####"});
    ASSERT_TRUE(MakeSeparationPlate(b, &some, box, plate));
    EXPECT_EQ(box, QRect(0, 0, 4, 2));
    EXPECT_EQ(plate, (std::vector<std::uint8_t>{255, 0, 255, 255, 0, 255, 255, 255}));
}

TEST(NewGrouingUndo, ADroppedStepLeavesNoTraceInTheHistory)
{
    TWorkshopImages w;
    w.Command(1, 0, 0x0000FF);
    // A halftone on the alternate image that failed half way: dropped.
    w.Command(5, 1, 0x00FF00);
    w.undo.DropLast(1);
    EXPECT_EQ(w.At(w.alternate), 0x101010u);
    EXPECT_EQ(w.undo.Count(), 1);
    EXPECT_FALSE(w.undo.CanRedo());
    EXPECT_EQ(w.undo.Undo(0), 1);
    EXPECT_EQ(w.At(w.working), 0x101010u);
    // Only the last step can be dropped, and only while it is current.
    w.undo.DropLast(0);
    EXPECT_EQ(w.undo.Count(), 1);
}
