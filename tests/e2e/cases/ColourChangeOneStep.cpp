// A palette colour changed is one undo step: on the design of index
// (x + 3y) & 255 whose palette uses 10 entries, entry 20 chosen (past the
// used ones) and its cyan typed; one Ctrl+Z shows the design as it was and
// leaves nothing more to undo, one Ctrl+Y shows the change again.
#include "DesignExpect.h"

#include "colour/core/Palette.h"
#include "image/UndoHistory.h"
#include "image/window/MainImageForm.h"

namespace {

class ColourChangeOneStep : public e2ecases::TDesignCase {
protected:
    // Entry i of the fixture: red i, green 255 - i, blue 7i.
    static std::uint32_t WideEntry(int i) {
        return std::uint32_t(i) << 16 | std::uint32_t(255 - i) << 8 | std::uint32_t((7 * i) & 255);
    }
};

TEST_F(ColourChangeOneStep, ChoosingAnEntryAndChangingItsColourIsOneStep) {
    StartWith(e2edesign::TFixture::WideIndices, "wide.tex");
    TMainImageForm* design = ActiveDesign();
    ASSERT_NE(design, nullptr);
    ASSERT_EQ(design->Palette->GetUseColor(), 10);
    const QPoint ofTwenty(20, 0);  // (x + 3y) & 255 == 20
    ASSERT_EQ(ShownAt(Shown(), ofTwenty.x(), ofTwenty.y()), WideEntry(20));

    TypeCyanOfEntry(20, "40");
    const std::uint32_t changed = ShownAt(Shown(), ofTwenty.x(), ofTwenty.y());
    ASSERT_NE(changed, WideEntry(20)) << "the cyan typed did not change entry 20";

    Move(100, 100);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ShownAt(Shown(), ofTwenty.x(), ofTwenty.y()), WideEntry(20)) << "one Ctrl+Z did not take the change back";
    EXPECT_EQ(design->Palette->GetUseColor(), 10) << "one Ctrl+Z left the palette's used entries raised";
    EXPECT_FALSE(design->Undo->CanUndo()) << "a second step is left to undo";

    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ShownAt(Shown(), ofTwenty.x(), ofTwenty.y()), changed) << "one Ctrl+Y did not bring the change back";
}

} // namespace
