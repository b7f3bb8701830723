// A palette colour changed is one undo step: on the design of index
// (x + 3y) & 255 whose palette uses 10 entries, entry 20 chosen (past the
// used ones) and its cyan typed; one Ctrl+Z shows the design as it was and
// leaves nothing more to undo, one Ctrl+Y shows the change again.
#include "DesignExpect.h"

#include "walk/WalkSnapshot.h"

#include "colour/core/Palette.h"
#include "foundation/core/ToolNumbers.h"
#include "image/UndoHistory.h"
#include "image/window/MainImageForm.h"

#include <QAbstractButton>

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

// The colour change's source and target, one of them chosen in the palette
// past the used ones: the choice is one step with the change it makes. One
// Ctrl+Z gives back the design as it was (its pixels and its used entries),
// and one Ctrl+Y the change with the chosen entry used. The choice's own
// step came first, and the change went into it (a target) or above it (a
// source), so Ctrl+Z gave a design the designer never had. With `listed`
// the source is listed for many colours to one, marked as the target's
// button is pressed, and the target chosen then.
struct TChosenPast {
    const char* name;
    int source, target;  // entries; the ones past the 10 used are chosen in the palette
    bool listed = false;
};
void PrintTo(const TChosenPast& c, std::ostream* os) { *os << c.name; }

class ColourChangeChosenPast : public ColourChangeOneStep, public ::testing::WithParamInterface<TChosenPast> {
protected:
    void Choose(int entry) {
        if (entry > 10) {
            ChooseInPaletteGrid(entry);
            return;
        }
        // A pixel of that entry picked on the design: (x + 3y) & 255 == entry.
        ClickAt(entry, 0, Qt::LeftButton, Qt::ShiftModifier);
    }
};

TEST_P(ColourChangeChosenPast, OneCtrlZGivesBackTheDesignAsItWas) {
    const TChosenPast& c = GetParam();
    StartWith(e2edesign::TFixture::WideIndices, "wide.tex");
    if (c.listed)
        PalettePopup({"ColorChange1", "ByWindow1", "MToS1"}, {150, 150});
    else
        ClickPalette("sbColorChange");
    QWidget* tool = WaitForWindow("ColorChangeForm");
    ASSERT_NE(tool, nullptr);
    if (auto* one = qobject_cast<QAbstractButton*>(Find(tool, "sbMultiOne")); c.listed && one && !one->isChecked())
        Click(one);
    TMainImageForm* design = ActiveDesign();
    ASSERT_NE(design, nullptr);
    const walk::TDesignShot start = walk::TakeShot(*design);
    ASSERT_EQ(start.usedColours, 10);
    // The source's pixels take the target; the entries up to the one chosen are used.
    walk::TDesignShot changed = start;
    for (std::uint32_t& v : changed.layers[std::size_t(changed.currentLayer)].image.pixels.Edit())
        if (v == std::uint32_t(c.source)) v = std::uint32_t(c.target);
    changed.usedColours = std::max(c.source, c.target);
    for (int i = start.usedColours + 1; i <= changed.usedColours; ++i) changed.palette[std::size_t(i)] = start.prepared[std::size_t(i)];

    Choose(c.source);
    if (c.listed) ClickChild(tool, "rbMultiTarget");
    Choose(c.target);
    const unsigned parts = walk::kPixels | walk::kPalette;
    QString wrong = walk::Differences(changed, walk::TakeShot(*design), parts);
    EXPECT_TRUE(wrong.isEmpty()) << "the change:\n" << qPrintable(wrong);

    Move(100, 100);
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(toolColorChange));
    wrong = walk::Differences(start, walk::TakeShot(*design), parts);
    EXPECT_TRUE(wrong.isEmpty()) << "one Ctrl+Z:\n" << qPrintable(wrong);
    EXPECT_FALSE(design->Undo->CanUndo()) << "a second step is left to undo";

    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(toolColorChange));
    wrong = walk::Differences(changed, walk::TakeShot(*design), parts);
    EXPECT_TRUE(wrong.isEmpty()) << "one Ctrl+Y:\n" << qPrintable(wrong);
}

INSTANTIATE_TEST_SUITE_P(Entries, ColourChangeChosenPast,
                         ::testing::Values(TChosenPast{"ATargetPastTheUsedOnes", 5, 40},
                                           TChosenPast{"ASourcePastTheUsedOnes", 40, 9},
                                           TChosenPast{"ATargetPastTheUsedOnesForAList", 5, 40, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
