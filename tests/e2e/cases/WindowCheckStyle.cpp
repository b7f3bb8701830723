// The window check's cases of the style windows' own windows and dialogs:
// each opened from its style window by its button (WindowCheck.h).
#include "WindowCheck.h"

#include "foundation/core/ToolNumbers.h"
#include "style/CombiForm.h"
#include "style/ResultForm.h"
#include "style/StyleWindows.h"
#include "style/core/StyleStarter.h"

#include <functional>
#include <utility>

namespace windowcheck {
namespace {

using e2edesign::TFixture;

// The style window its palette button shows, waited for.
TStep Opened(const char* button, std::function<QWidget*()> window) {
    const QString b = QLatin1String(button);
    return [b, window](WindowCheck& t) {
        t.ClickPalette(b);
        ASSERT_TRUE(t.WaitUntil([&] { return window() && window()->isVisible(); }, "the style window"));
    };
}

// A window or dialog that a button of a style window opens.
TWindowCase FromStyleWindow(std::string name, const char* button, std::function<QWidget*()> window, const char* control) {
    const QString c = QLatin1String(control);
    return {std::move(name), [window, c](WindowCheck& t) { t.Click(t.Find(window(), c)); }, TFixture::Pattern,
            Opened(button, window)};
}

QWidget* Combination() { return CombiForm; }
QWidget* Results() { return ResultForm; }
QWidget* Data() { return DataTransForm; }
QWidget* Combo() { return StyleComboForm; }

INSTANTIATE_TEST_SUITE_P(
    Style, WindowCheck,
    ::testing::Values(FromStyleWindow("StyleView", "sbCombiResult", Results, "spdbtnView"),
                      // The style view with the pictures of a composed garment.
                      TWindowCase{"StyleViewComposed",
                                  [](WindowCheck& t) { t.Click(t.Find(ResultForm, QStringLiteral("spdbtnView"))); },
                                  TFixture::SquaresFew, ComposeCoat, false, false, true},
                      FromStyleWindow("StyleCombinationRootFolder", "sbCombination", Combination, "sbChangeBaseDirectory"),
                      FromStyleWindow("StyleCombinationNewFolder", "sbCombination", Combination, "sbCreateFolder"),
                      // The search groups folded away, the part grids widened into their room.
                      TWindowCase{"StyleCombinationConditions",
                                  [](WindowCheck& t) {
                                      Opened("sbCombination", Combination)(t);
                                      t.Click(t.Find(CombiForm, QStringLiteral("rzsplitterCombination")));
                                      EXPECT_GT(CombiForm->PartGrids[2]->minimumWidth(), 459)
                                          << "the grids widen into the room beside the design";
                                  },
                                  TFixture::Pattern, {}},
                      FromStyleWindow("StyleDataRootFolder", "sbPoint", Data, "sbChangeBaseDirectory"),
                      Printer(FromStyleWindow("StyleComboPrint", "sbCombo", Combo, "sbPrint")),
                      // The garment detail library, from the vector tool's Attach entries,
                      // holding the details a fresh install brings.
                      TWindowCase{"GarmentDetail",
                                  [](WindowCheck& t) { t.PalettePopup({"PopupAttach", "SubPocket"}); },
                                  TFixture::Pattern,
                                  [](WindowCheck& t) {
                                      ASSERT_FALSE(stylestarter::InstallIntoProgramFolders().isEmpty());
                                      t.ClickPalette(QStringLiteral("sbVector"));
                                      ASSERT_TRUE(t.WaitForTool(toolVector));
                                  }}),
    CaseName);

} // namespace
} // namespace windowcheck
