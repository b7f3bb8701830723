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
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <string>

namespace windowcheck {
namespace {

using e2edesign::TFixture;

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

// Where the tool palette, the pen manager and Full View stand, by their frames ("x,y wxh" each).
std::string ToolColumn(WindowCheck& t) {
    std::vector<QRect> frames{t.Palette().frameGeometry()};
    for (const char* name : {"PenManagerForm", "FullViewForm"}) {
        QWidget* w = t.WaitForWindow(QLatin1String(name));
        frames.push_back(w ? w->frameGeometry() : QRect());
    }
    QStringList text;
    for (const QRect& r : frames) text << QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return text.join(QStringLiteral("; ")).toStdString();
}

// With a second design open, the palette's Edit opened and closed, then the
// first design chosen again: the column stands where it stood all along.
void PaletteEditBesideTwoDesigns(WindowCheck& t) {
    t.WithModal([&t] { t.Key(Qt::Key_N, Qt::ControlModifier); }, [&t](QWidget* dialog) { t.KeyTo(dialog, Qt::Key_Return); });
    ASSERT_TRUE(t.WaitUntil([&t] { return t.Form().MdiArea()->subWindowList().size() == 2; }, "a second design"));
    WaitForFrames();
    const std::string stood = ToolColumn(t);
    QWidget* palette = PaletteWindow(t);
    ASSERT_NE(palette, nullptr);
    auto* edit = qobject_cast<QAbstractButton*>(t.Find(palette, QStringLiteral("sbCMYHLS")));
    ASSERT_NE(edit, nullptr);
    t.Click(edit);
    ASSERT_TRUE(t.WaitUntil([edit] { return edit->isChecked(); }, "the palette's editor"));
    WaitForFrames();
    t.Click(edit);
    ASSERT_TRUE(t.WaitUntil([edit] { return !edit->isChecked(); }, "the palette's editor closed"));
    WaitForFrames();
    EXPECT_EQ(ToolColumn(t), stood) << "the palette's Edit moved the tool column";
    QMdiArea* area = t.Form().MdiArea();
    QMdiSubWindow* first = area->subWindowList().front();
    area->setActiveSubWindow(first);
    ASSERT_TRUE(t.WaitUntil([area, first] { return area->activeSubWindow() == first; }, "the first design chosen"));
    WaitForFrames();
    EXPECT_EQ(ToolColumn(t), stood) << "choosing the other design moved the tool column";
    t.Menu({"View", "VFullViewItem"});
}

// Seven designs more (eight in all), then the style tool: the style
// combination opened after them stays within the screen.
void EightDesignsAndTheStyleTool(WindowCheck& t) {
    for (int i = 2; i <= 8; ++i) {
        t.WithModal([&t] { t.Key(Qt::Key_N, Qt::ControlModifier); }, [&t](QWidget* dialog) { t.KeyTo(dialog, Qt::Key_Return); });
        ASSERT_TRUE(t.WaitUntil([&t, i] { return t.Form().MdiArea()->subWindowList().size() == i; }, "another design"));
    }
    WaitForFrames();
    t.ClickPalette("sbStyle");
    WaitForFrames();
}

// The colour combination tool, from the palette's pop-up, the whole design chosen.
void ColourCombination(WindowCheck& t) {
    t.Key(Qt::Key_A, Qt::ControlModifier);
    t.PalettePopup({"ColorChange1", "ColorCombination1"});
}

// A small canvas, 6 x 5 cm, beside the A4 page.
void SmallCanvas(WindowCheck& t) { NewCanvasOfSize(t, "FNewCanvasFullItem", "6", "5"); }

// Started on a file that is not there, so without a design or canvas tabs,
// then File > New 256 Colours twice, an A4 page and a canvas of 28 x 21 cm:
// the tabs that come with the first take room from the workspace the column
// was arranged in.
void FirstCanvases(WindowCheck& t) {
    NewCanvasOfSize(t, "FNewCanvas256Item", "21", "29.7");
    NewCanvasOfSize(t, "FNewCanvas256Item", "28", "21");
}

TWindowCase OnFirstCanvases(std::string name, TStep open) {
    TWindowCase c{std::move(name), std::move(open), TFixture::Pattern, FirstCanvases};
    c.missingFile = true;
    return c;
}

// A tool from the palette on the small canvas.
TWindowCase OnSmallCanvas(std::string name, TStep open) { return OnNewCanvas(std::move(name), std::move(open), SmallCanvas); }

TStep PaletteButton(const char* button) {
    const QString b = QLatin1String(button);
    return [b](WindowCheck& t) { t.ClickPalette(b); };
}

TStep MenuEntry(QStringList path) {
    return [path](WindowCheck& t) { t.Menu(path); };
}

// The 3D mapping panel from the palette's pop-up, its grid item chosen.
void Mapping3DPanel(WindowCheck& t) { t.PalettePopup({"N3D1", "SubMGrid1"}); }

// The result window's View button: the style view of the chosen result.
void StyleView(WindowCheck& t) { t.Click(t.Find(t.WaitForWindow(QStringLiteral("ResultForm")), QStringLiteral("spdbtnView"))); }

// The column on a desktop, its windows measured by their frames.
class DesktopColumn : public WindowCheck {};

// A design the designer moved under the column: showing the palette window,
// which arranges the column, and its Edit leave every window where it stood.
TEST_F(DesktopColumn, ADesignUnderTheColumnLeavesItWhereItStands) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    QMdiArea* area = Form().MdiArea();
    ASSERT_TRUE(WaitUntil([area] { return area->subWindowList().size() == 1; }, "the page opened at start"));
    WaitForFrames();
    QMdiSubWindow* design = area->subWindowList().front();
    design->move(area->viewport()->width() / 2, design->y());
    WaitForFrames();
    const std::string stood = ToolColumn(*this);
    QWidget* palette = PaletteWindow(*this);
    ASSERT_NE(palette, nullptr);
    WaitForFrames();
    EXPECT_EQ(ToolColumn(*this), stood) << "showing the palette window moved the tool column off the design";
    auto* edit = qobject_cast<QAbstractButton*>(Find(palette, QStringLiteral("sbCMYHLS")));
    ASSERT_NE(edit, nullptr);
    Click(edit);
    ASSERT_TRUE(WaitUntil([edit] { return edit->isChecked(); }, "the palette's editor"));
    WaitForFrames();
    Click(edit);
    ASSERT_TRUE(WaitUntil([edit] { return !edit->isChecked(); }, "the palette's editor closed"));
    WaitForFrames();
    EXPECT_EQ(ToolColumn(*this), stood) << "the palette's Edit moved the tool column off the design";
}

// A design larger than the workspace, named on the command line: its window
// opens left of the column, which covers none of it.
TEST_F(DesktopColumn, ALargeDesignOpensLeftOfTheColumn) {
    StartWith(TFixture::Large, QStringLiteral("large.tfc"));
    ASSERT_FALSE(HasFatalFailure());
    WaitForFrames();
    std::vector<TFault> faults;
    CheckWindowsApart(ShownWindows(), &Form(), faults);
    for (const TFault& fault : faults) ADD_FAILURE() << qPrintable(fault.control) << ": " << qPrintable(fault.detail);
}

// The style combination opened after eight designs and the style tool: the
// manager's frame measured in the middle of its resize once made it grow by
// the difference, to 1863 x 1343 on the 1366 x 768 screen.
TEST_F(DesktopColumn, TheStyleCombinationAfterEightDesignsFitsTheScreen) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitUntil([this] { return Form().MdiArea()->subWindowList().size() == 1; }, "the page opened at start"));
    EightDesignsAndTheStyleTool(*this);
    ASSERT_FALSE(HasFatalFailure());
    ClickPalette(QStringLiteral("sbCombination"));
    QWidget* combination = WaitForWindow(QStringLiteral("CombiForm"));
    ASSERT_NE(combination, nullptr);
    WaitForFrames();
    const QRect screen = combination->screen()->availableGeometry();
    const QRect frame = combination->frameGeometry();
    EXPECT_LE(frame.width(), screen.width()) << frame.width() << "x" << frame.height() << " on " << screen.width() << "x" << screen.height();
    EXPECT_LE(frame.height(), screen.height()) << frame.width() << "x" << frame.height() << " on " << screen.width() << "x" << screen.height();
}

// The palette window's Library opened, then the palette window closed with
// it open, or the library closed again: the tool palette, which the grown
// palette window had sent over the design, stands where it stood before.
TEST_F(DesktopColumn, ThePalettesLibraryLeavesTheToolPaletteWhereItStood) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(WaitUntil([this] { return Form().MdiArea()->subWindowList().size() == 1; }, "the page opened at start"));
    for (const bool closeThePalette : {true, false}) {
        SCOPED_TRACE(closeThePalette ? "the palette window closed" : "the library closed");
        QWidget* palette = PaletteWindow(*this);
        ASSERT_NE(palette, nullptr);
        auto* library = qobject_cast<QAbstractButton*>(Find(palette, QStringLiteral("sbLibrary")));
        ASSERT_NE(library, nullptr);
        // Shown again, the palette window opens its library as it was closed with it.
        if (library->isChecked()) Click(library);
        WaitForFrames();
        const std::string stood = ToolColumn(*this);
        Click(library);
        ASSERT_TRUE(WaitUntil([library] { return library->isChecked(); }, "the palette's library"));
        WaitForFrames();
        if (closeThePalette) {
            palette->close();
            ASSERT_TRUE(WaitUntil([palette] { return !palette->isVisible(); }, "the palette window closed"));
        } else {
            Click(library);
            ASSERT_TRUE(WaitUntil([library] { return !library->isChecked(); }, "the palette's library closed"));
        }
        WaitForFrames();
        EXPECT_EQ(ToolColumn(*this), stood) << "the tool palette stayed where the palette's library sent it";
        std::vector<TFault> faults;
        CheckWindowsApart(ShownWindows(), &Form(), faults);
        for (const TFault& fault : faults) ADD_FAILURE() << qPrintable(fault.control) << ": " << qPrintable(fault.detail);
        if (!closeThePalette) palette->close();
    }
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
                      // A narrow tool window: its frame shows its own title, whole.
                      Tool("DesktopReflection", "sbReflection"),
                      OnNewCanvas("DesktopPaletteWindow", [](WindowCheck& t) { t.Menu({"View", "VPaletteItem"}); }),
                      OnNewCanvas("DesktopLayer", [](WindowCheck& t) { t.Menu({"View", "VLayerItem"}); }),
                      // The palette beside the stripe window, the stripe opened once the
                      // windows of the start stand: neither covers the other's buttons.
                      OnNewCanvas("DesktopStripePalette", [](WindowCheck& t) { t.Menu({"View", "VPaletteItem"}); },
                                  [](WindowCheck& t) {
                                      WaitForFrames();
                                      t.ClickPalette("sbStripe");
                                  }),
                      // After the palette's Edit, the tool column is where it stood.
                      OnNewCanvas("DesktopPaletteEdit", [](WindowCheck& t) { t.Menu({"View", "VFullViewItem"}); },
                                  [](WindowCheck& t) {
                                      PaletteEdit(t);
                                      t.Menu({"View", "VFullViewItem"});
                                  }),
                      OnNewCanvas("DesktopPaletteEditTwoDesigns", [](WindowCheck& t) { t.Menu({"View", "VFullViewItem"}); },
                                  PaletteEditBesideTwoDesigns),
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
                                  }),
                      // The same on a design larger than the workspace, which once
                      // sent the column's windows to the corners of the screen.
                      TWindowCase{"DesktopKasuriLargeDesign", [](WindowCheck& t) { t.Menu({"View", "VFullViewItem"}); },
                                  TFixture::Large,
                                  [](WindowCheck& t) {
                                      OpenKasuri(t);
                                      t.Menu({"View", "VFullViewItem"});
                                  }},
                      // Windows whose titles are long for their width.
                      Tool("DesktopAfterProcessing", "sbAfter"),
                      PaletteTool("DesktopColorSeparate", "sbSeparate", TFixture::Squares),
                      OnNewCanvas("DesktopImageVectorizer", MenuEntry({"File", "ImageVectorizer"})),
                      OnNewCanvas("DesktopCalculator", MenuEntry({"Tools", "miCalculator"})),
                      OnNewCanvas("DesktopScannerSetup", MenuEntry({"File", "FScannerSetupItem"})),
                      // The first tools a designer takes on a small design open clear of its side bar.
                      OnSmallCanvas("DesktopSmallWorkArea", PaletteButton("sbWindow")),
                      OnSmallCanvas("DesktopSmallColorChange", PaletteButton("sbColorChange")),
                      OnSmallCanvas("DesktopSmallImageAssemble", PaletteButton("sbImageAssemble")),
                      OnSmallCanvas("DesktopSmallMapping3D", Mapping3DPanel),
                      // The first canvases made after a start without one: the column and
                      // the tools' windows stand clear of the tabs, the designs and their side bars.
                      OnFirstCanvases("DesktopFirstCanvasFill", PaletteButton("sbFill")),
                      OnFirstCanvases("DesktopFirstCanvasStitch", PaletteButton("sbStitch")),
                      OnFirstCanvases("DesktopFirstCanvasVector", PaletteButton("sbVector")),
                      OnFirstCanvases("DesktopFirstCanvasJacquard", PaletteButton("sbJacquard")),
                      // The windows a menu or a palette button shows take the keys: Esc closes them.
                      OnNewCanvas("DesktopLibraryWindow", MenuEntry({"View", "VLibraryItem"})),
                      OnNewCanvas("DesktopStyleView", StyleView, PaletteButton("sbCombiResult")),
                      // The style view of a composed coat, over the work beside the result window.
                      TWindowCase{"DesktopStyleViewComposed", StyleView, TFixture::SquaresFew, ComposeCoat, false, false, true},
                      TWindowCase{"DesktopKasuriLargeDesignRearranged",
                                  [](WindowCheck& t) { t.Menu({"View", "VFullViewItem"}); }, TFixture::Large,
                                  [](WindowCheck& t) {
                                      OpenKasuri(t);
                                      t.Menu({"View", "VToolsRearrangeItem"});
                                      t.Menu({"View", "VFullViewItem"});
                                  }}),
    CaseName);

} // namespace
} // namespace windowcheck
