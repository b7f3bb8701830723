// The window check's cases of the tool palette: each tool's window as its
// button starts it (WindowCheck.h).
#include "WindowCheck.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/N3DMappingForm.h"
#include "mapping3d/n3d/core/N3D.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace windowcheck {
namespace {

using e2edesign::TFixture;

// The corners lie 99 apart across and 69 down, so 100 by 70 with both ends counted. Cases pass
// this as their preparing step, the fourth part of a TWindowCase, which has run by the time the
// opening step in the second part starts.
void Selection(WindowCheck& t) { t.SelectRectangle(30, 30, 129, 99); }

// The 3D tool started from the palette's pop-up, and a main item of its window chosen.
void Start3D(WindowCheck& t) { t.PalettePopup({"N3D1", "SubMGrid1"}); }
// The automatic repeat running on a unit, for the design's repeat view button.
void AutoRepeatRunning(WindowCheck& t) {
    // From 100 to 199 across and 60 to 139 down is 100 by 80 with both ends counted. The rectangle
    // is the unit to repeat, so it has to stand before the shortcut is sent.
    t.SelectRectangle(100, 60, 199, 139);
    t.Key(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
}

// The workshop's saved list of grouping colours: eight colours of the pattern.
void GroupingList(WindowCheck& t) {
    // The folder hangs under the home that the check gives, so the list has to be written at this
    // very path for the workshop's Last button to find it.
    const QString folder = t.Home() + QStringLiteral("/.local/share/Ashgrove/Drapesmith4.0");
    // mkpath makes the missing parent folders as well and also succeeds where the folder is
    // already there. ASSERT_TRUE leaves only this function, which is why the steps here return
    // void.
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile list(folder + QStringLiteral("/backupGroupingColorList.tmp"));
    // WriteOnly empties a list left from before. Without the Text flag the line ends go out just
    // as they are written below, a carriage return and a line feed on every platform.
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The first line gives the number of colours and has to agree with the lines after it: two
    // middle values, 50 and 180, each with the four last values 30, 100, 170 and 240, make 2 x 4 =
    // 8. The file is closed, and so written out, when the QFile goes at the end of the function,
    // before the opening step can read it.
    list.write("8\r\n160 50 30\r\n160 50 100\r\n160 50 170\r\n160 50 240\r\n160 180 30\r\n160 180 100\r\n"
               "160 180 170\r\n160 180 240\r\n");
}

// The workshop's copy grouped by the saved list (Last, then RUN): the
// colours in the image shown beside the functions.
void GroupedWorkshop(WindowCheck& t) {
    // This sbGrouping is the palette's button. The one at the end of the list below has the same
    // name but is sought in the tool's own window, which this click has to bring up first.
    t.ClickPalette(QStringLiteral("sbGrouping"));
    // The order matters: the workshop is opened, the saved list is loaded into it, and only then
    // is the grouping run. A run before the list is loaded would not group by the eight colours
    // that GroupingList wrote.
    for (const char* item : {"sbInitGrouping", "groupingLastBtn", "sbGrouping"})
        ClickToolItem(t, item);
    // The panel coming into view is taken as the sign that the grouping is done, so the window is
    // not checked half way through.
    ASSERT_TRUE(t.WaitUntil(
        [&t] {
            // The tool window is asked for afresh at each try, since it may not be there yet or
            // may be replaced meanwhile. A null pointer stays null through dynamic_cast, so a
            // missing window or panel only means that the wait goes on.
            auto* tool = dynamic_cast<QWidget*>(t.Palette().Tools().ToolWindow);
            QWidget* panel = tool ? tool->findChild<QWidget*>(QStringLiteral("ColorInImagePanel")) : nullptr;
            return panel && panel->isVisible();
        },
        "the colours in the grouped image"));
}

// Each entry becomes a test of its own, named by CaseName under the prefix Palette. Googletest
// wants the names within one instantiation to differ and to hold only letters, digits and
// underscores, so a new entry needs an unused name of that kind. The same name may come again
// under another prefix.
INSTANTIATE_TEST_SUITE_P(
    Palette, WindowCheck,
    ::testing::Values(PaletteTool("WorkArea", "sbWindow"),
                      PaletteTool("MoveCopy", "sbMoveCopy", TFixture::Pattern, Selection),
                      PaletteTool("ColorChange", "sbColorChange"),
                      PaletteTool("Grouping", "sbGrouping"),
                      // The grouping workshop's panel and its blur dialog, from its function buttons.
                      TWindowCase{"GroupingWorkshopGrouping",
                                  [](WindowCheck& t) {
                                      // The palette click belongs to the opening step here and
                                      // nothing is prepared beforehand. The blur case below does
                                      // it the other way round: there the workshop is prepared
                                      // first, and only the blur button counts as the opening.
                                      t.ClickPalette("sbGrouping");
                                      ClickToolItem(t, "sbInitGrouping");
                                  },
                                  TFixture::Pattern, {}},
                      TWindowCase{"GroupingWorkshopGrouped", GroupedWorkshop, TFixture::Pattern, GroupingList},
                      TWindowCase{"GroupingWorkshopBlur", [](WindowCheck& t) { ClickToolItem(t, "blurButton"); },
                                  TFixture::Pattern, [](WindowCheck& t) { t.ClickPalette("sbGrouping"); }},
                      PaletteTool("ManualRepeat", "sbManualRepeat", TFixture::Pattern, Selection),
                      PaletteTool("AutoRepeat", "sbAutoRepeat", TFixture::Pattern, Selection),
                      PaletteTool("Reproportion", "sbRepro", TFixture::Pattern, Selection),
                      PaletteTool("Smooth", "sbSmooth", TFixture::Squares, Selection),
                      PaletteTool("Vector", "sbVector"),
                      PaletteTool("Clear", "sbClear"),
                      PaletteTool("Fill", "sbFill"),
                      PaletteTool("SpreadFill", "sbSpreadFill"),
                      PaletteTool("Stipple", "sbStipple", TFixture::Squares, Selection),
                      PaletteTool("PatternRepeat", "sbPatternRepeat", TFixture::Pattern, Selection),
                      PaletteTool("Draw", "sbDraw"),
                      PaletteTool("AfterProcessing", "sbAfter"),
                      PaletteTool("Stripe", "sbStripe"),
                      PaletteTool("ColorSeparate", "sbSeparate", TFixture::Squares),
                      PaletteTool("Stitch", "sbStitch"),
                      PaletteTool("Text", "sbText"),
                      PaletteTool("Scratch", "sbScratch"),
                      PaletteTool("Jacquard", "sbJacquard", TFixture::Squares),
                      PaletteTool("ImageAssemble", "sbImageAssemble"),
                      PaletteTool("Shadow", "sbShadow", TFixture::Pattern, Selection),
                      PaletteTool("Reflection", "sbReflection"),
                      PaletteTool("Undo", "sbUndo"),
                      PaletteTool("FileButton", "sbFile"),
                      PaletteTool("StyleCombination", "sbCombination"),
                      PaletteTool("CombinationResult", "sbCombiResult"),
                      PaletteTool("StyleIllustration", "sbPicture"),
                      PaletteTool("StyleData", "sbPoint"),
                      PaletteTool("StyleCombo", "sbCombo"),
                      PaletteTool("Style", "sbStyle", TFixture::Pattern, Selection)),
    CaseName);

// The panels the palette's pop-up switches the tools to.
INSTANTIATE_TEST_SUITE_P(
    Popup, WindowCheck,
    ::testing::Values(PopupTool("WorkAreaIrregular", {"Window1", "subIrre1"}),
                      PopupTool("ColourwayMenu", {"ColorChange1", "ColorCombination1"}),
                      PopupTool("WorkAreaOutline", {"Window1", "suboutline1", "subSurfaceM1"}),
                      PopupTool("WorkAreaBorder", {"Window1", "suboutline1", "subBorder1"}),
                      PopupTool("CopyRotate", {"MoveCopy1", "Copy1", "Rotate1"}),
                      PopupTool("CopyBend", {"MoveCopy1", "Copy1", "Bend1"}),
                      PopupTool("MoveMirror", {"MoveCopy1", "Move1", "Mirror2"}),
                      PopupTool("ColourChangeHLS", {"ColorChange1", "HLS1"}),
                      PopupTool("ColourChangeCMY", {"ColorChange1", "CMY1"}),
                      PopupTool("ColourChangeSwap", {"ColorChange1", "ByWindow1", "Swap1"}),
                      PopupTool("ColourChangeByPen", {"ColorChange1", "ByPen1", "MToS2"}),
                      PopupTool("ColourCombination", {"ColorChange1", "ColorCombination1"}),
                      PopupTool("ClearWhole", {"Clear1", "wholeclear1"}),
                      PopupTool("GroupingType", {"Grouping1", "subType1"}),
                      PopupTool("GroupingUser", {"Grouping1", "subUser1"}),
                      PopupTool("GroupingFilter", {"Grouping1", "subFilter1"}),
                      PopupTool("GroupingRearrange", {"Grouping1", "subRearrange1"}),
                      PopupTool("ManualRepeatHalfDrop", {"repeat1", "ManualR", "half1"}),
                      PopupTool("ManualRepeatMatchVertical", {"repeat1", "ManualR", "MatchVer1"}),
                      PopupTool("ManualRepeatMatchHorizontal", {"repeat1", "ManualR", "MatchHor1"}),
                      PopupTool("AutoRepeatHalfDrop", {"repeat1", "AutoRepeat1", "halfDVer1"}),
                      PopupTool("DrawLine", {"Draw1", "sbLine"}),
                      PopupTool("DrawCurve", {"Draw1", "Curve1"}),
                      PopupTool("DrawRectangle", {"Draw1", "Rectangle1"}),
                      PopupTool("DrawEllipse", {"Draw1", "Ellipse1"}),
                      PopupTool("DrawOutline", {"Draw1", "OutLine1"}),
                      PopupTool("ReproportionPull", {"Reproportion1", "subpull1"}),
                      PopupTool("ReproportionPerspective", {"Reproportion1", "subPerspX1"}),
                      PopupTool("FillPattern", {"Fill1", "StoPattern1"}),
                      PopupTool("FillManyToMany", {"Fill1", "MtoM1"}),
                      PopupTool("StippleCircle", {"Stipple1", "subCircle1"}),
                      PopupTool("StipplePattern", {"Stipple1", "subpattern1"}),
                      PopupTool("PatternRepeatIrregular", {"PatternRepeat1", "sub1"}),
                      PopupTool("ImageSpray", {"PatternRepeat1", "subImagespray1", "FreeLine1"}),
                      TWindowCase{"Grid3D",
                                  [](WindowCheck& t) {
                                      // The 3D tool is started within the opening step, while the
                                      // File3D and Fabric3D cases below pass Start3D as their
                                      // preparation. Either way it has to come before the item
                                      // click, because the item sits in the 3D tool's window.
                                      Start3D(t);
                                      ClickToolItem(t, "sbMGrid");
                                  },
                                  TFixture::Pattern, {}},
                      TWindowCase{"File3D", [](WindowCheck& t) { ClickToolItem(t, "sbMFile"); }, TFixture::Pattern, Start3D},
                      TWindowCase{"Fabric3D", [](WindowCheck& t) { ClickToolItem(t, "sbMFabric"); }, TFixture::Pattern,
                                  Start3D},
                      PopupTool("SmoothChosenColours", {"Smooth1", "subchoosecolor1"}),
                      PopupTool("AfterProcessingRearrange", {"After1", "Rearrange1"}),
                      PopupTool("AfterProcessingFile", {"After1", "File2"}),
                      // The full view shown again beside the pen manager that the kasuri panel made taller.
                      TWindowCase{"PenManagerKasuri", [](WindowCheck& t) { t.Menu({"View", "VFullViewItem"}); }, TFixture::Pattern,
                                  [](WindowCheck& t) {
                                      // The kasuri panel comes first, so that the pen manager is
                                      // already tall when the full view returns. The menu item
                                      // below is a switch: chosen here it puts the full view away,
                                      // and chosen again in the opening step it brings it back.
                                      // One choice more or less would end with the view hidden.
                                      OpenKasuri(t);
                                      t.Menu({"View", "VFullViewItem"});
                                  }},
                      TWindowCase{"AutoRepeatView", [](WindowCheck& t) { t.ClickChild(t.ActiveDesign(), QStringLiteral("sbAutoRepView")); },
                                  TFixture::Pattern, AutoRepeatRunning}),
    CaseName);

// The vector tool's window, a rectangle drawn with it and picked for editing.
void VectorRectanglePicked(WindowCheck& t) {
    t.ClickPalette(QStringLiteral("sbVector"));
    // The items clicked next belong to the vector tool's window, so the step waits until that tool
    // is the running one.
    ASSERT_TRUE(t.WaitForTool(toolVector));
    ClickToolItem(t, "sbRect");
    // The two clicks set opposite corners, giving a square outline from 40 to 140 both ways.
    t.ClickAt(40, 40);
    t.ClickAt(140, 140);
    // The edit tool has to be chosen before the last click, which would otherwise still go to the
    // rectangle tool.
    ClickToolItem(t, "sbObjectEdit");
    // The point lies on the left edge, x = 40, half way down it: (40 + 140) / 2 = 90. It therefore
    // hits the drawn line itself and keeps clear of the corners. If the corners above change, this
    // point has to move with them.
    t.ClickAt(40, 90);
}

// The edit panel's last line type, Zig Zag: its dialog.
void ChooseZigZag(WindowCheck& t) {
    // With no tool window the box stays null as well, so the assertion below reports the failure
    // instead of a null window being searched.
    auto* tool = dynamic_cast<QWidget*>(t.Palette().Tools().ToolWindow);
    QWidget* style = tool ? t.Find(tool, QStringLiteral("EditPenStyleBox")) : nullptr;
    ASSERT_NE(style, nullptr);
    // The End key goes to the last entry, so this holds only as long as Zig Zag stays last in the
    // list. A line type added after it would be chosen instead.
    WindowCheck::KeyTo(style, Qt::Key_End);
}

// The spray's motif sub-panel and its list of motifs, a window of its own.
void MotifList(WindowCheck& t) {
    // Each click brings up what the next one needs: the spray, its motif sub-panel, then the list.
    // The case prepares with VectorRectanglePicked, so the items are sought in the vector tool's
    // window.
    for (const char* item : {"sbSpray", "sbSprayMotive", "sbMotiveList"}) ClickToolItem(t, item);
}

// The N3D manager from the View menu, a garment picture opened from it as
// an N3D document and its first piece chosen in the manager's tree.
void GarmentPieceChosen(WindowCheck& t) {
    const QString garment = t.Scratch(QStringLiteral("garment.png"));
    QImage picture(80, 60, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before it is saved. One plain colour
    // will do, as the case needs only a picture that can be opened.
    picture.fill(qRgb(90, 120, 150));
    ASSERT_TRUE(picture.save(garment));
    t.Menu({"View", "VN3DItem"});
    // The form's pointer may still be null after the menu command, so it is tested before use; the
    // lines below use it without asking again.
    ASSERT_TRUE(t.WaitUntil([] { return N3DMappingForm && N3DMappingForm->isVisible(); }, "the N3D manager"));
    // A modal dialog keeps the click from returning until it is closed, so the answer is handed
    // over beforehand as a second step. The path is captured by value, so that step has its own
    // copy.
    t.WithModal([&t] { t.Click(t.Find(N3DMappingForm, QStringLiteral("sbFile"))); },
                [garment](QWidget* dialog) { WindowCheck::AnswerFileManager(dialog, garment, false); });
    // The active design may be missing for a while or still be the earlier pattern, so the wait
    // asks for a design that has its N3D set. The tree is read only after that.
    ASSERT_TRUE(t.WaitUntil([&t] { return t.ActiveDesign() && t.ActiveDesign()->N3D; }, "an N3D document"));
    QTreeWidget* tree = N3DMappingForm->TreeView;
    // The pieces are sought under the third top-level item. Both topLevelItem and child give null
    // for an index that is not there, so a tree laid out otherwise fails at the assertion below.
    QTreeWidgetItem* piece = tree->topLevelItem(2) ? tree->topLevelItem(2)->child(0) : nullptr;
    ASSERT_NE(piece, nullptr);
    // The item's rectangle is in the viewport's coordinates, so the click goes to the viewport and
    // not to the tree itself. The rectangle is valid only for an item that is laid out, so the
    // piece's parent has to be expanded.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(piece).center());
}

// The manager's Pattern page: the pattern manager opens under it.
void PatternPage(WindowCheck& t) {
    QTabWidget* pages = N3DMappingForm->PageControl;
    QTabBar* bar = pages->tabBar();
    // The tab is found through its page and not by a fixed number, so the case still holds when
    // the tabs change their order. A click on the tab takes the same way as a user's.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(pages->indexOf(N3DMappingForm->TabSheetPattern)).center());
}

// Windows that open from inside another tool's window.
INSTANTIATE_TEST_SUITE_P(
    Inner, WindowCheck,
    ::testing::Values(// The zig-zag dialog and the user dash lengths are panels of the vector tool's window:
                      // the window as the gesture leaves it.
                      TWindowCase{"VectorZigZag",
                                  [](WindowCheck& t) {
                                      VectorRectanglePicked(t);
                                      ChooseZigZag(t);
                                      // The dialog is sought from the main form down, because it
                                      // is a panel inside it and not a top-level window.
                                      ASSERT_NE(t.Find(&t.Form(), QStringLiteral("ZigZagDialog")), nullptr);
                                  },
                                  TFixture::Pattern, {}},
                      TWindowCase{"VectorUserDash",
                                  [](WindowCheck& t) {
                                      VectorRectanglePicked(t);
                                      QWidget* dash = t.Find(&t.Form(), QStringLiteral("eUserDash1"));
                                      // The pointer is tested first, so a field that is not found
                                      // fails the case before isVisible is called on it. Being
                                      // found is not enough, as a panel's fields exist while it is
                                      // hidden.
                                      ASSERT_TRUE(dash && dash->isVisible());
                                  },
                                  TFixture::Pattern, {}},
                      TWindowCase{"VectorMotifList", MotifList, TFixture::Pattern, VectorRectanglePicked},
                      TWindowCase{"N3DPattern", PatternPage, TFixture::Pattern, GarmentPieceChosen},
                      // The colour combination tool's Multi Color Way views.
                      TWindowCase{"ColourwayViews", [](WindowCheck& t) { ClickToolItem(t, "rzbitbtnNew"); }, TFixture::Squares,
                                  [](WindowCheck& t) {
                                      // The whole design is selected before the pop-up starts the
                                      // tool, so the colour combination begins with that selection
                                      // in place.
                                      t.Key(Qt::Key_A, Qt::ControlModifier);
                                      t.PalettePopup({"ColorChange1", "ColorCombination1"});
                                  }}),
    CaseName);

// The after-processing table, its treatment folder far down a long path.
INSTANTIATE_TEST_SUITE_P(DeepTreatmentFolder, WindowCheck,
                         ::testing::Values(InDeepFolder(PopupTool("AfterProcessingFile", {"After1", "File2"}), "Treatment")), CaseName);

// The windows with folder trees, the home and temporary folders ten levels down.
INSTANTIATE_TEST_SUITE_P(
    DeepHome, WindowCheck,
    ::testing::Values(InDeepHome(MenuCommand("FileManager", {"File", "FManagerItem"})),
                      InDeepHome(PaletteTool("FileButton", "sbFile")),
                      InDeepHome(PaletteTool("StyleIllustration", "sbPicture")),
                      InDeepHome(TWindowCase{"File3D", [](WindowCheck& t) { ClickToolItem(t, "sbMFile"); }, TFixture::Pattern, Start3D}),
                      InDeepHome(TWindowCase{"Fabric3D", [](WindowCheck& t) { ClickToolItem(t, "sbMFabric"); }, TFixture::Pattern,
                                             Start3D}),
                      InDeepHome(PopupTool("AfterProcessingFile", {"After1", "File2"})),
                      InDeepHome(MenuCommand("PaletteFileManager", {"Tools", "miPalFileManager"})),
                      InDeepHome(PaletteTool("StyleCombination", "sbCombination"))),
    CaseName);

} // namespace
} // namespace windowcheck
