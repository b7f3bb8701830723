// Runs of insertions and removals made in one pass give the list that the
// same edits made one by one give, positions past the end included.
#include "vector/core/edit/FakeLayerHost.h"
#include "vector/core/edit/VecListEdit.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TVecDataList Numbered(int n, int first = 0) {
    TVecDataList list;
    for (int i = 0; i < n; ++i) list.push_back(SegmentPath(0, 0, 0, platform::COLORREF(first + i)));
    return list;
}

std::vector<platform::COLORREF> Colours(const TVecDataList& list) {
    std::vector<platform::COLORREF> out;
    for (const auto& o : list) out.push_back(o->PenColor);
    return out;
}

} // namespace

TEST(VecListEdit, ARunOfInsertionsLandsWhereOneByOneTheyWould) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        const int base = int(random() % 12), count = 1 + int(random() % 20);
        TVecDataList batch = Numbered(base), single = Numbered(base);
        std::vector<TVecInsertion> run;
        for (int k = 0; k < count; ++k) {
            // Up to a few places past the end, as a list changed since the recording would give.
            const std::int32_t index = std::int32_t(random() % std::uint32_t(base + k + 3)) - (trial % 5 == 0 ? 1 : 0);
            InsertAt(single, index, SegmentPath(0, 0, 0, platform::COLORREF(100 + k)));
            run.push_back({index, SegmentPath(0, 0, 0, platform::COLORREF(100 + k))});
        }
        InsertAll(batch, std::move(run));
        ASSERT_EQ(Colours(batch), Colours(single)) << "trial " << trial;
    }
}

TEST(VecListEdit, ARunOfRemovalsTakesWhatOneByOneItWould) {
    std::mt19937 random(11);
    for (int trial = 0; trial < 200; ++trial) {
        const int base = 1 + int(random() % 25), count = 1 + int(random() % 30);
        TVecDataList batch = Numbered(base), single = Numbered(base);
        std::vector<std::int32_t> positions;
        for (int k = 0; k < count; ++k) {
            const std::int32_t p = std::int32_t(random() % std::uint32_t(base + 2)) - 1;  // -1 and past the end too
            TakeAt(single, p);
            positions.push_back(p);
        }
        RemoveAll(batch, positions);
        ASSERT_EQ(Colours(batch), Colours(single)) << "trial " << trial;
    }
}

TEST(VecListEdit, RemovingAPathLetsItsTextGo) {
    TVecDataList list = Numbered(3);
    list[2] = TextBox(0, u"t");
    list[2]->Lines->Path = list[0].get();
    list[0]->TextLink = list[2].get();
    RemoveAll(list, {0});
    EXPECT_EQ(list[1]->Lines->Path, nullptr);
    TVecData* path = list[0].get();
    list[1]->Lines->Path = path;
    path->TextLink = list[1].get();
    TakeAt(list, 1);
    EXPECT_EQ(path->TextLink, nullptr);
}
