// The window check on a desktop (WindowCheckDesktop.cpp), every tool of the
// tool palette opened a second time, with View > Palette shown beside the A4
// page the program opens at start: the palette window takes the column's
// room below the full view, and the tool's window still opens clear of the
// page, its scroll bars and its side bar; where the column leaves it no
// room, it lies over part of another window, which a click raises.
#include "WindowCheck.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"

#include <QAbstractButton>
#include <QMdiArea>

namespace windowcheck {
namespace {

void PaletteWindowShown(WindowCheck& t) {
    t.Menu({"View", "VPaletteItem"});
    ASSERT_NE(t.WaitForWindow(QStringLiteral("PaletteForm")), nullptr);
    WaitForFrames();
}

// The palette window's Library opened: the palette window grows down the column.
void PaletteLibraryShown(WindowCheck& t) {
    PaletteWindowShown(t);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    auto* library = qobject_cast<QAbstractButton*>(t.Find(t.WaitForWindow(QStringLiteral("PaletteForm")), QStringLiteral("sbLibrary")));
    ASSERT_NE(library, nullptr);
    t.Click(library);
    ASSERT_TRUE(t.WaitUntil([library] { return library->isChecked(); }, "the palette's library"));
    WaitForFrames();
}

// File > New 256 Colours, an A4 page.
void NewPage256(WindowCheck& t) { NewCanvasOfSize(t, "FNewCanvas256Item", "21", "29.7"); }

// What a tool wants before its button starts it.
enum class TToolNeeds { Nothing, Selection, Colours256, SelectionOn256 };

// The tool of `button` with the palette window shown, after what it needs:
// a 256-colour page is the only design (the program started on a file that
// is not there), as the full-colour page of the start is otherwise.
TWindowCase BesidePalette(std::string name, const char* button, TToolNeeds needs = TToolNeeds::Nothing) {
    const QString b = QLatin1String(button);
    const bool colours256 = needs == TToolNeeds::Colours256 || needs == TToolNeeds::SelectionOn256;
    const bool selection = needs == TToolNeeds::Selection || needs == TToolNeeds::SelectionOn256;
    TWindowCase c = OnNewCanvas("DesktopPalette" + std::move(name), [b](WindowCheck& t) { t.ClickPalette(b); },
                                [colours256, selection](WindowCheck& t) {
                                    if (colours256) NewPage256(t);
                                    if (::testing::Test::HasFatalFailure()) return;
                                    if (selection) t.SelectRectangle(100, 100, 399, 299);
                                    PaletteWindowShown(t);
                                });
    c.missingFile = colours256;
    return c;
}

// The colourway tool on the 256-colour page, its whole design chosen, after `prepare`.
TWindowCase ColourwayBesidePalette(std::string name, TStep prepare) {
    TWindowCase c = OnNewCanvas(std::move(name),
                                [](WindowCheck& t) {
                                    t.Key(Qt::Key_A, Qt::ControlModifier);
                                    t.PalettePopup({"ColorChange1", "ColorCombination1"});
                                },
                                [prepare](WindowCheck& t) {
                                    NewPage256(t);
                                    if (!::testing::Test::HasFatalFailure()) prepare(t);
                                });
    c.missingFile = true;
    return c;
}

// Eight designs more than the page of the start, the first chosen again.
void NineDesignsAndThePalette(WindowCheck& t) {
    for (int i = 2; i <= 9; ++i) {
        t.WithModal([&t] { t.Key(Qt::Key_N, Qt::ControlModifier); }, [&t](QWidget* dialog) { t.KeyTo(dialog, Qt::Key_Return); });
        ASSERT_TRUE(t.WaitUntil([&t, i] { return t.Form().MdiArea()->subWindowList().size() == i; }, "another design"));
    }
    QMdiArea* area = t.Form().MdiArea();
    area->setActiveSubWindow(area->subWindowList().front());
    WaitForFrames();
    PaletteWindowShown(t);
}

class DesktopPaletteColourway : public WindowCheck {};

// The palette window grown by its library once left the Combo Menu no place
// but the band's left edge, and its "Color Way" pages opened over it whole.
TEST_F(DesktopPaletteColourway, ThePagesOpenBesideTheComboMenu) {
    StartOnMissingFile(QStringLiteral("missing.tfc"));
    ASSERT_FALSE(HasFatalFailure());
    WaitForFrames();
    NewPage256(*this);
    PaletteLibraryShown(*this);
    ASSERT_FALSE(HasFatalFailure());
    Key(Qt::Key_A, Qt::ControlModifier);
    PalettePopup({"ColorChange1", "ColorCombination1"});
    QWidget* menu = WaitForWindow(QStringLiteral("ComboMenu"));
    QWidget* pages = WaitForWindow(QStringLiteral("ComboForms"));
    ASSERT_TRUE(menu && pages);
    WaitForFrames();
    const QRect both = menu->frameGeometry() & pages->frameGeometry();
    EXPECT_TRUE(both.isEmpty()) << "the pages at " << pages->frameGeometry().x() << "," << pages->frameGeometry().y() << " "
                                << pages->frameGeometry().width() << "x" << pages->frameGeometry().height()
                                << " cover the Combo Menu at " << menu->frameGeometry().x() << "," << menu->frameGeometry().y()
                                << " over " << both.width() << "x" << both.height() << " of its "
                                << menu->frameGeometry().width() << "x" << menu->frameGeometry().height();
}

INSTANTIATE_TEST_SUITE_P(
    DesktopPalette, WindowCheck,
    ::testing::Values(
        BesidePalette("WorkArea", "sbWindow"), BesidePalette("MoveCopy", "sbMoveCopy", TToolNeeds::Selection),
        BesidePalette("ColorChange", "sbColorChange"), BesidePalette("Grouping", "sbGrouping"),
        BesidePalette("ManualRepeat", "sbManualRepeat", TToolNeeds::Selection),
        BesidePalette("AutoRepeat", "sbAutoRepeat", TToolNeeds::Selection),
        BesidePalette("Reproportion", "sbRepro", TToolNeeds::Selection),
        BesidePalette("Smooth", "sbSmooth", TToolNeeds::SelectionOn256), BesidePalette("Vector", "sbVector"),
        BesidePalette("Clear", "sbClear"), BesidePalette("Fill", "sbFill"), BesidePalette("SpreadFill", "sbSpreadFill"),
        BesidePalette("Stipple", "sbStipple", TToolNeeds::SelectionOn256),
        BesidePalette("PatternRepeat", "sbPatternRepeat", TToolNeeds::Selection), BesidePalette("Draw", "sbDraw"),
        BesidePalette("AfterProcessing", "sbAfter"), BesidePalette("Stripe", "sbStripe"),
        BesidePalette("ColorSeparate", "sbSeparate", TToolNeeds::Colours256), BesidePalette("Stitch", "sbStitch"),
        BesidePalette("Text", "sbText"), BesidePalette("Scratch", "sbScratch"),
        BesidePalette("Jacquard", "sbJacquard", TToolNeeds::Colours256), BesidePalette("ImageAssemble", "sbImageAssemble"),
        BesidePalette("Shadow", "sbShadow", TToolNeeds::Selection), BesidePalette("Reflection", "sbReflection"),
        BesidePalette("Undo", "sbUndo"), BesidePalette("StyleCombo", "sbCombo"),
        BesidePalette("Style", "sbStyle", TToolNeeds::Selection),
        ColourwayBesidePalette("DesktopPaletteColourway", PaletteWindowShown),
        TWindowCase{"DesktopPaletteNineDesignsJacquard", [](WindowCheck& t) { t.ClickPalette("sbJacquard"); },
                    e2edesign::TFixture::Squares, NineDesignsAndThePalette},
        // The column arranged again with the fill window lying over the palette
        // window: the column stands, the fill window keeps beside it.
        OnNewCanvas("DesktopPaletteFillRearranged",
                    [](WindowCheck& t) {
                        t.ClickPalette("sbFill");
                        WaitForFrames();
                        t.Menu({"View", "VToolsRearrangeItem"});
                    },
                    PaletteWindowShown)),
    CaseName);

} // namespace
} // namespace windowcheck
