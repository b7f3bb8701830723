// The reproportion's pull and perspective runs on a real design window: one
// undo step each; a run that fails after writing part of its result leaves
// the design as it was, with no step and the failure shown.
#include "tools/transform/ReproForm.h"

#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"

#include <gtest/gtest.h>

namespace {

struct ReproFormTest : designwindowtest::TFixture<> {};

TEST_F(ReproFormTest, ARunThatFailsPutsBackWhatItWrote)
{
    TMainImageForm* w = NewDesign(8, 40, 30);
    ASSERT_NE(w, nullptr);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) w->Bitmap()->SetPixel(x, y, 0x01000000u | 5u);
    const int steps = w->Undo->Count();
    const TReproRect window{2, 2, 20, 20};
    const auto writeThen = [w](bool succeed) {
        return [w, succeed](const TReproLayer&) {
            for (int x = 2; x < 20; ++x) w->Bitmap()->SetPixel(x, 4, 0x01000000u | 9u);
            return succeed;
        };
    };
    EXPECT_FALSE(RunReproUndoable(*w, TReproLayer{}, window, "test", writeThen(false)));
    EXPECT_EQ(w->Bitmap()->GetPixel(10, 4) & 0xFF, 5u) << "the half-written result stayed";
    EXPECT_EQ(w->Undo->Count(), steps);
    EXPECT_EQ(presenter.requests.size(), 1u);

    EXPECT_TRUE(RunReproUndoable(*w, TReproLayer{}, window, "test", writeThen(true)));
    EXPECT_EQ(w->Bitmap()->GetPixel(10, 4) & 0xFF, 9u);
    EXPECT_EQ(w->Undo->Count(), steps + 1);
    w->UndoBtnExec();
    EXPECT_EQ(w->Bitmap()->GetPixel(10, 4) & 0xFF, 5u);
}

} // namespace
