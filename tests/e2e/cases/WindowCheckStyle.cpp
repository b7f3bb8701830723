// The window check's cases of the style windows' own windows and dialogs:
// each opened from its style window by its button (WindowCheck.h).
#include "WindowCheck.h"

#include "foundation/core/ToolNumbers.h"
#include "style/CombiForm.h"
#include "style/ResultForm.h"
#include "style/StyleWindows.h"
#include "style/core/StyleStarter.h"

#include "StyleGestures.h"

#include <QComboBox>
#include <QTableWidget>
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

// A coat composed from the parts a fresh install brings (Man / Top / Coat,
// a body, a sleeve and a collar, each pressed and taken with OK), its
// result window showing the front view to open.
void ComposeCoat(WindowCheck& t) {
    t.ClickPalette(QStringLiteral("sbCombination"));
    ASSERT_TRUE(t.WaitUntil([] { return CombiForm && CombiForm->isVisible(); }, "the combination window"));
    e2estyle::Choose(CombiForm->combobxMainItem, QStringLiteral("Man"));
    e2estyle::Choose(CombiForm->combobxUpperLower, QStringLiteral("Top"));
    e2estyle::Choose(CombiForm->combobxItem, QStringLiteral("Coat"));
    const std::pair<std::size_t, const char*> parts[] = {{0, "Single Button"}, {1, "Set in"}, {2, "Round"}};
    for (const auto& part : parts) {
        QTableWidget* grid = CombiForm->PartGrids[part.first];
        const int column = e2estyle::PartColumn(grid, QLatin1String(part.second));
        ASSERT_GE(column, 0) << part.second;
        e2estyle::PressCell(grid, 0, column);
        ASSERT_TRUE(t.WaitUntil([] { return CombiForm->StringGrid4->isVisible(); }, "the detail panel"));
        t.Click(CombiForm->sbOK);
    }
    t.Click(CombiForm->spdbtnNext);
    ASSERT_TRUE(t.WaitUntil([] { return ResultForm && ResultForm->isVisible() && ResultForm->TopResults.Count() == 1; },
                            "the composed coat"));
    auto* view = qobject_cast<QComboBox*>(t.Find(ResultForm, QStringLiteral("combobxView")));
    ASSERT_TRUE(view);
    view->setCurrentIndex(0);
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
