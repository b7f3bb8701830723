// The window check on a desktop: an X server with a window manager
// (HarnessMain's HARNESS_X_SERVER), so that windows have real frames and the
// manager's placement, on the new canvas the program opens at start (an A4
// page). The cases are the windows that open beside the work, alone and
// after the gestures that once moved them, held to the same rules as the
// offscreen check (WindowCheck.h).
#include "WindowCheck.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"

#include <QAbstractButton>
#include <QTest>

namespace windowcheck {
namespace {

using e2edesign::TFixture;

TWindowCase OnNewCanvas(std::string name, TStep open, TStep prepare = {}) {
    TWindowCase c{std::move(name), std::move(open), TFixture::Pattern, std::move(prepare)};
    c.noDesign = true;
    return c;
}

TWindowCase Tool(std::string name, const char* button) {
    const QString b = QLatin1String(button);
    return OnNewCanvas(std::move(name), [b](WindowCheck& t) { t.ClickPalette(b); });
}

QWidget* PaletteWindow(WindowCheck& t) {
    t.Menu({"View", "VPaletteItem"});
    return t.WaitForWindow(QStringLiteral("PaletteForm"));
}

// The palette window's Edit: its colour editor panel.
void PaletteEdit(WindowCheck& t) {
    QWidget* palette = PaletteWindow(t);
    ASSERT_NE(palette, nullptr);
    auto* edit = qobject_cast<QAbstractButton*>(t.Find(palette, QStringLiteral("sbCMYHLS")));
    ASSERT_NE(edit, nullptr);
    if (!edit->isChecked()) t.Click(edit);
}

// The colour combination tool, from the palette's pop-up, the whole design chosen.
void ColourCombination(WindowCheck& t) {
    t.Key(Qt::Key_A, Qt::ControlModifier);
    t.PalettePopup({"ColorChange1", "ColorCombination1"});
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, WindowCheck,
    ::testing::Values(TWindowCase{"DesktopMainWindow", {}, TFixture::Pattern, {}, true},
                      Tool("DesktopGrouping", "sbGrouping"),
                      OnNewCanvas("DesktopGroupingWorkshop",
                                  [](WindowCheck& t) {
                                      t.ClickPalette("sbGrouping");
                                      ClickToolItem(t, "sbInitGrouping");
                                  }),
                      Tool("DesktopStyleCombination", "sbCombination"),
                      Tool("DesktopCombinationResult", "sbCombiResult"),
                      Tool("DesktopStyleCombo", "sbCombo"),
                      Tool("DesktopStripe", "sbStripe"),
                      OnNewCanvas("DesktopPaletteWindow", [](WindowCheck& t) { t.Menu({"View", "VPaletteItem"}); }),
                      OnNewCanvas("DesktopLayer", [](WindowCheck& t) { t.Menu({"View", "VLayerItem"}); }),
                      // The palette beside the stripe window: neither covers the other's buttons.
                      OnNewCanvas("DesktopStripePalette", [](WindowCheck& t) { t.Menu({"View", "VPaletteItem"}); },
                                  [](WindowCheck& t) { t.ClickPalette("sbStripe"); }),
                      // After the palette's Edit, the tool column is where it stood.
                      OnNewCanvas("DesktopPaletteEdit", [](WindowCheck& t) { t.Menu({"View", "VFullViewItem"}); },
                                  [](WindowCheck& t) {
                                      PaletteEdit(t);
                                      t.Menu({"View", "VFullViewItem"});
                                  }),
                      // The Kasuri pen chosen: the column stays where it stood.
                      OnNewCanvas("DesktopKasuri", [](WindowCheck& t) { t.Menu({"View", "VFullViewItem"}); },
                                  [](WindowCheck& t) {
                                      OpenKasuri(t);
                                      t.Menu({"View", "VFullViewItem"});
                                  }),
                      // The colour combination tool wants a design of 256 colours.
                      TWindowCase{"DesktopColourway", ColourCombination, TFixture::Squares, {}},
                      TWindowCase{"DesktopColourwayViews", [](WindowCheck& t) { ClickToolItem(t, "rzbitbtnNew"); },
                                  TFixture::Squares, ColourCombination},
                      // After the Kasuri pen, View > Rearrange Tool Windows puts the column back.
                      OnNewCanvas("DesktopKasuriRearranged", [](WindowCheck& t) { t.Menu({"View", "VFullViewItem"}); },
                                  [](WindowCheck& t) {
                                      OpenKasuri(t);
                                      t.Menu({"View", "VToolsRearrangeItem"});
                                      t.Menu({"View", "VFullViewItem"});
                                  })),
    CaseName);

} // namespace
} // namespace windowcheck
