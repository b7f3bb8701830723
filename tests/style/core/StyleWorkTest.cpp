// What of the style data editor's work lies in a file: a change to the part
// or the sizes since they were kept counts, the views' own state does not.
#include "style/core/StyleWork.h"

#include <gtest/gtest.h>

#include <functional>

using namespace stylework;

namespace styleworktest {

// The test's own copy of the work, which a case edits in place. The braces after the handles and
// sizes zero them, so the entries AWork leaves alone start at 0.
struct TWork {
    TVecDataList front, back;
    TTraitHandles frontHandles{}, backHandles{};
    TSizes sizes{};
    TPart Part() const { return {front, back, frontHandles, backHandles}; }
};

// A closed box 50 wide and 30 high. Two calls with the same arguments give separate objects of
// equal content, which the case that brings the objects in again rests on.
std::unique_ptr<TVecData> Square(std::int32_t owner, double left) {
    auto o = std::make_unique<TVecData>(owner);
    o->Kind = 1;
    o->Count = 4;
    o->Closed = true;
    o->PenWidth = 2;
    o->Points.clear();
    const tagDPOINT corners[] = {{left, 10}, {left + 50, 10}, {left + 50, 40}, {left, 40}, {left, 10}};
    // The first corner goes in once, then each side adds its start, its end and its end again, so
    // the two points between the corners lie on the side's ends. That makes 1 + 4 x 3 = 13 points
    // for a Count of 4. With left at 10, Points[3] is the corner (60, 10), which a case moves to
    // (61, 10).
    for (std::size_t i = 0; i < 5; ++i) {
        if (i > 0) {
            o->Points.push_back(corners[i - 1]);
            o->Points.push_back(corners[i]);
        }
        o->Points.push_back(corners[i]);
    }
    o->StyleParts.Insert(2);
    return o;
}

TWork AWork() {
    TWork w;
    w.front.push_back(Square(0, 10));
    w.front.push_back(Square(0, 100));
    w.back.push_back(Square(1, 20));
    w.frontHandles[2] = 3;
    w.backHandles[8] = 6;
    w.sizes[0] = 96.5;
    w.sizes[10] = 70.8;
    return w;
}

} // namespace styleworktest

using styleworktest::TWork;

TEST(StyleWork, WhatChangedSinceTheWorkWasKeptCounts) {
    struct TCase {
        const char* name;
        std::function<void(TWork&)> edit;
        bool partChanged, sizesChanged;
    };
    // No case expects both flags, so a part edit that also reported the sizes, or the reverse,
    // fails. The objects brought in again have new addresses but equal content, so comparing
    // pointers would fail; -0.0 equals the 0 it replaces but differs in its bytes, so comparing
    // bytes would fail too.
    const TCase cases[] = {
        {"nothing", [](TWork&) {}, false, false},
        {"an object selected in a view", [](TWork& w) { w.front[1]->Selected = true; }, false, false},
        {"a point moved", [](TWork& w) { w.front[0]->Points[3].x += 1; }, true, false},
        {"an object less", [](TWork& w) { w.front.pop_back(); }, true, false},
        {"the back view emptied", [](TWork& w) { w.back.clear(); }, true, false},
        {"the objects brought in again, alike", [](TWork& w) {
             w.front.clear();
             w.front.push_back(styleworktest::Square(0, 10));
             w.front.push_back(styleworktest::Square(0, 100));
         }, false, false},
        {"a trait tied to another handle", [](TWork& w) { w.backHandles[8] = 9; }, true, false},
        {"an object that records one more trait", [](TWork& w) { w.front[0]->StyleParts.Insert(3); }, true, false},
        {"a size typed", [](TWork& w) { w.sizes[1] = 81.25; }, false, true},
        {"a size emptied", [](TWork& w) { w.sizes[10] = 0; }, false, true},
        {"a size written as -0", [](TWork& w) { w.sizes[5] = -0.0; }, false, false},
    };
    for (const TCase& c : cases) {
        // Work and kept state are made anew for each case, so no edit reaches the next one.
        TWork work = styleworktest::AWork();
        TKeptWork kept;
        kept.KeepPart(work.Part());
        kept.KeepSizes(work.sizes);
        c.edit(work);
        EXPECT_EQ(kept.PartChanged(work.Part()), c.partChanged) << c.name;
        EXPECT_EQ(kept.SizesChanged(work.sizes), c.sizesChanged) << c.name;
        // Kept again as it stands, nothing has changed.
        kept.KeepPart(work.Part());
        // Keeping a second time has to replace what was kept first, or the edited cases would
        // still report a change below.
        kept.KeepSizes(work.sizes);
        EXPECT_FALSE(kept.PartChanged(work.Part())) << c.name;
        EXPECT_FALSE(kept.SizesChanged(work.sizes)) << c.name;
    }
}
