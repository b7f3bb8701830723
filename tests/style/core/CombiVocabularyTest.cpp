/*
 * Pins down the fixed tables of style combination and the record of what has been picked from
 * them. The first tests ask the vocabulary functions for kinds, part names, slots, grids and
 * folders, including numbers that have no entry. The later ones take a TCombiChoice through
 * adding, removing, snapshotting and restoring files, then feed one to the estimate that limits a
 * request. Slot numbers tie the halves together: the choice's per-slot arrays use the same slots
 * that SlotOf returns.
 */
#include "style/core/CombiChoice.h"
#include "style/core/CombiVocabulary.h"
#include "vector/core/edit/VecDraw.h"

#include <gtest/gtest.h>

using namespace combi;

TEST(CombiVocabulary, OfferedKindsPerCategoryAndSide) {
    struct Row { int category; bool top; std::vector<int> kinds; };
    const Row rows[] = {
        {1, true, {1, 2, 3, 4, 6, 7, 8}}, {1, false, {5}},
        {3, true, {1, 2, 3, 4, 6, 7, 8, 9, 10, 12}}, {4, true, {6, 9, 12, 13}}, {4, false, {5, 11}},
        {0, true, {}}, {5, false, {}}};
    for (const Row& r : rows) EXPECT_EQ(OfferedKinds(r.category, r.top), r.kinds) << r.category << r.top;
    EXPECT_FALSE(IsOffered(4, 7));  // no Top folder under Baby
    // IsOffered takes no side, so one call covers both lists of a category; kind 11 separates
    // category 2 from category 1, whose lists above lack it.
    EXPECT_TRUE(IsOffered(2, 11));
    EXPECT_FALSE(IsOffered(1, 11));
    EXPECT_FALSE(IsOffered(2, 0));
}

TEST(CombiVocabulary, PartNamesByListAndNumber) {
    struct Row { TCombiPart part; int type; const char* name; };
    const Row rows[] = {
        {cpTopSilhouette, 17, "Raglan"}, {cpTopSleeve, 3, "Raglan"}, {cpTopCollar, 24, "Fur"},
        {cpTopSilhouette, 100, "User10"}, {cpTopSilhouette, 83, "Including Collar & Sleeve"},
        {cpBottomSilhouette, 57, "Flare"}, {cpBottomBelt, 10, "Belt5"},
        // gaps, type 0, numbers outside and the whole part have no name
        {cpTopSleeve, 30, ""}, {cpBottomBelt, 4, ""}, {cpTopSilhouette, 0, ""}, {cpTopCollar, -1, ""},
        {cpTopCollar, 200, ""}, {cpWhole, 1, ""}};
    for (const Row& r : rows) EXPECT_EQ(PartTypeName(r.part, r.type), QString::fromLatin1(r.name)) << r.type;
    // Counts include type 0 and the gaps: the silhouette list ends at type 100 and counts 101, the
    // belt list ends at 10 and counts 11.
    const int counts[kNameLists] = {101, 25, 66, 0, 60, 11, 0};
    for (int list = 0; list < kNameLists; ++list) EXPECT_EQ(NameCount(list), counts[list]) << list;
    // Every silhouette name fits a row of the per-type tables.
    EXPECT_LE(NameCount(NameListOf(cpTopSilhouette)), kTypeCount);
}

TEST(CombiVocabulary, PartsKindsSlotsAndGrids) {
    // List numbers equal the slots up to 2, then run one ahead because list 3 is empty: slot 3
    // uses list 4. Only the whole part's cache kind depends on the side, 1 for top and 5 for
    // bottom.
    struct Row { TCombiPart part; int slot, topKind, bottomKind, list; };
    const Row rows[] = {{cpWhole, -1, 1, 5, -1},          {cpTopSilhouette, 0, 2, 2, 0}, {cpTopSleeve, 1, 3, 3, 1},
                        {cpTopCollar, 2, 4, 4, 2},        {cpBottomSilhouette, 3, 6, 6, 4},
                        {cpBottomBelt, 4, 7, 7, 5}};
    for (const Row& r : rows) {
        EXPECT_EQ(SlotOf(r.part), r.slot);
        EXPECT_EQ(CacheKind(r.part, true), r.topKind);
        EXPECT_EQ(CacheKind(r.part, false), r.bottomKind);
        EXPECT_EQ(NameListOf(r.part), r.list);
        if (r.slot >= 0) {
            EXPECT_EQ(PartOfSlot(r.slot), r.part);
            EXPECT_EQ(PartOfCacheKind(r.topKind), r.part);
        }
    }
    // Kinds 1 and 5 are the whole part itself; 0, 8 and -3 belong to no part and get the same
    // answer, so cpWhole does not prove that a kind was valid.
    for (int kind : {0, 1, 5, 8, -3}) EXPECT_EQ(PartOfCacheKind(kind), cpWhole) << kind;
    EXPECT_EQ(GridPart(1, false), cpBottomSilhouette);
    EXPECT_EQ(GridPart(2, false), cpBottomBelt);
    EXPECT_EQ(GridPart(3, false), cpWhole);
    EXPECT_EQ(GridPart(3, true), cpTopCollar);
    EXPECT_EQ(GridPart(4, true), cpWhole);
}

TEST(CombiVocabulary, FoldersOfAPairKeepTheOtherSidesFolders) {
    TCombiFolders f;
    ASSERT_TRUE(SetCombiFolders(f, "/root/w", 2, 11));  // Woman, Skirt
    EXPECT_EQ(f.style, "/root/w/Woman/Skirt");
    EXPECT_EQ(f.silhouette, "/root/w/Woman/Skirt/Silhouette");
    EXPECT_EQ(f.belt, "/root/w/Woman/Skirt/Belt");
    EXPECT_TRUE(f.sleeve.isEmpty());
    ASSERT_TRUE(SetCombiFolders(f, "/root/w", 1, 2));  // Man, Jacket: the belt folder stays
    EXPECT_EQ(f.sleeve, "/root/w/Man/Jacket/Sleeve");
    EXPECT_EQ(f.collar, "/root/w/Man/Jacket/Collar");
    EXPECT_EQ(f.belt, "/root/w/Woman/Skirt/Belt");
    EXPECT_EQ(PartFolder(f, cpTopSilhouette), "/root/w/Man/Jacket/Silhouette");
    // A refused pair must leave every folder as it was, so a caller can keep using the old set
    // after a false return.
    const TCombiFolders before = f;
    EXPECT_FALSE(SetCombiFolders(f, "/root/w", 4, 7));  // Baby has no Top
    EXPECT_FALSE(SetCombiFolders(f, "/root/w", 0, 2));
    EXPECT_EQ(f, before);
}

TEST(CombiVocabulary, NamesAreWrittenIntoTheEngine) {
    TVecDraw engine;
    WritePartNames(engine);
    EXPECT_EQ(engine.CombiNames[0][34], "All-In-One");
    EXPECT_EQ(engine.CombiNames[2][65], "Scoop");
    EXPECT_EQ(engine.CombiNames[5][3], "No-Belt");
    EXPECT_TRUE(engine.CombiNames[1][30].isEmpty());
    EXPECT_EQ(engine.CombiNameCounts, (std::array<std::int32_t, 7>{101, 25, 66, 0, 60, 11, 0}));
}

TEST(CombiChoice, ChosenFilesHaveNoDuplicatesAndSplitByPart) {
    TCombiChoice c;
    EXPECT_TRUE(c.UpdateFileList(true, "/s/a.sty", cpTopSleeve, 3));
    // The result tells whether the list changed: adding a path already held and removing one not
    // held both give false.
    EXPECT_FALSE(c.UpdateFileList(true, "/s/a.sty", cpTopSleeve, 3));
    EXPECT_TRUE(c.UpdateFileList(true, "/w/old.sty", cpWhole, 0));
    EXPECT_TRUE(c.UpdateFileList(true, "/c/b.sty", cpTopCollar, 51));
    EXPECT_FALSE(c.UpdateFileList(false, "/c/none.sty"));
    EXPECT_EQ(c.ChosenFiles(), QStringList({"/s/a.sty", "/w/old.sty", "/c/b.sty"}));
    c.PartTypeSets[2].set(51);
    TCombiFolders folders;
    folders.style = "/w";
    const TCombiSelection s = c.Selection(2, true, 1, false, folders);
    EXPECT_EQ(s.files[cpWhole], QStringList{"/w/old.sty"});
    EXPECT_EQ(s.files[cpTopSleeve], QStringList{"/s/a.sty"});
    EXPECT_EQ(s.files[cpTopCollar], QStringList{"/c/b.sty"});
    EXPECT_TRUE(s.files[cpTopSilhouette].isEmpty());
    EXPECT_TRUE(s.partTypes[2].test(51));
    EXPECT_EQ(s.category, 2);
    EXPECT_EQ(s.folders, folders);
    EXPECT_EQ(s, c.Selection(2, true, 1, false, folders));
    EXPECT_TRUE(c.UpdateFileList(false, "/w/old.sty"));
    // The selection is a snapshot: s still holds the removed file, so it differs from one taken
    // afresh.
    EXPECT_NE(s, c.Selection(2, true, 1, false, folders));
    c.DropPart(cpTopSleeve);
    EXPECT_EQ(c.ChosenFiles(), QStringList{"/c/b.sty"});
}

TEST(CombiChoice, CloseRestoresTheOpeningState) {
    TCombiChoice c;
    c.FileSels[1][7].set(0);
    c.CellSelCounts[1][7] = 1;
    c.UpdateFileList(true, "/s/0.sty", cpTopSleeve, 7);
    // BeginDetail has to run before the edits: it records the cell with file 0 picked and a count
    // of 1, the state RestoreDetail must bring back.
    c.BeginDetail(1, 7);
    c.FileSels[1][7].set(5);
    c.CellSelCounts[1][7] = 2;
    c.UpdateFileList(true, "/s/5.sty", cpTopSleeve, 7);
    c.FileSels[1][7].reset();  // None
    c.CellSelCounts[1][7] = 0;
    c.UpdateFileList(false, "/s/0.sty");
    c.RestoreDetail();
    EXPECT_EQ(c.CellSelCounts[1][7], 1);
    EXPECT_TRUE(c.FileSels[1][7].test(0));
    EXPECT_FALSE(c.FileSels[1][7].test(5));
    EXPECT_EQ(c.ChosenFiles(), QStringList{"/s/0.sty"});
    // Type 100 has a row of its own.
    c.BeginDetail(0, 100);
    c.FileSels[0][100].set(399);
    c.RestoreDetail();
    EXPECT_FALSE(c.FileSels[0][100].any());
    c.ClearAll();
    EXPECT_TRUE(c.Chosen().empty());
    EXPECT_EQ(c.CellSelCounts[1][7], 0);
}

TEST(CombiChoice, CombinationEstimate) {
    struct Row { bool top; int grid; int s0, s1, s2, s3, s4, whole; std::array<bool, 3> illust; int estimate; };
    // The estimate multiplies the counts of the side's parts, with an empty part as 1 and one
    // added to the part of the given grid, then adds the whole styles and 50. For 9, 10 and 10
    // with grid 1 that is (9 + 1) x 10 x 10 + 50 = 1050. Grid 4 adds to no part: 2 silhouettes and
    // 5 whole styles give 2 + 5 + 50 = 57.
    const Row rows[] = {
        // 3 sleeves and 3 collars, no silhouette, one more sleeve: 1 x 4 x 3 + 50
        {true, 2, 0, 3, 3, 0, 0, 0, {}, 62},
        {true, 1, 0, 0, 0, 0, 0, 0, {}, 51},
        // whole styles alone: a stays 0 and each whole style counts once
        {true, 4, 0, 0, 0, 0, 0, 5, {}, 55},
        {true, 4, 2, 0, 0, 0, 0, 5, {}, 57},
        {true, 1, 9, 10, 10, 0, 0, 0, {}, 1050},  // 10 x 9 x 10 + 50: refused
        {true, 3, 10, 10, 8, 0, 0, 0, {}, 950},
        {false, 1, 0, 0, 0, 4, 2, 0, {}, 60},     // bottom: (4 + 1) x 2 + 50, collars not counted
        {false, 2, 7, 7, 7, 0, 0, 0, {}, 51},
        {true, 2, 0, 0, 0, 0, 0, 0, {true, true, true}, 52},  // illustration parts: 1 x 2 x 1
    };
    for (const Row& r : rows) {
        TCombiChoice c;
        const int counts[5] = {r.s0, r.s1, r.s2, r.s3, r.s4};
        // Each slot's count goes under a different type, 1 + slot, so the estimate has to add up a
        // slot's types rather than read a fixed one.
        for (int slot = 0; slot < 5; ++slot) c.CellSelCounts[std::size_t(slot)][std::size_t(1 + slot)] = counts[slot];
        c.WholeStyleCount = r.whole;
        const int n = CombinationEstimate(c, r.grid, r.top, r.illust);
        EXPECT_EQ(n, r.estimate) << r.top << " grid " << r.grid;
        EXPECT_EQ(WithinCombinationLimit(n), n <= 1000);
    }
}
