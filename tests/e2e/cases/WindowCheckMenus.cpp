// The window check's cases of the main window: the window itself, the
// windows and dialogs its menu commands open, and the tool windows the View
// menu shows (WindowCheck.h).
#include "WindowCheck.h"

#include <QCoreApplication>

namespace windowcheck {
namespace {

using e2edesign::TFixture;

// Sends the key and returns at once, with no check that a selection came of it; the pop-up menu's
// case sends the same key and waits on HasSelection. Here it is the first step of three
// preparations, each followed by a menu command meant to work on the selection.
void WholeDesign(WindowCheck& t) { t.Key(Qt::Key_A, Qt::ControlModifier); }

// The palette window shown beside the A4 page the program opens at start:
// the column of tool windows leaves no room of its own beside the page. The
// column's arrangement it posted has run before the user's next gesture.
void PaletteShown(WindowCheck& t) {
    t.Menu({"View", "VPaletteItem"});
    // ASSERT_NE makes this helper return on failure, which is why it has to be void; it does not
    // by itself stop the caller. Waiting for the window first also means that the events flushed
    // below include those its showing has posted.
    ASSERT_NE(t.WaitForWindow(QStringLiteral("PaletteForm")), nullptr);
    // Delivers what is already queued, such as the posted arrangement of the column. The
    // processEvents call after it handles the window system's pending events and whatever these
    // deliveries posted in turn. Without the two, the arrangement could run during the next step
    // and move windows under it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// A window the program shows at start: hidden by its View item, then shown by it again.
TWindowCase ViewToggle(std::string name, QStringList path) {
    // The same item is triggered twice: for FullView the last function, the preparation, hides the
    // window shown at start, and the second field, the opening, shows it again. A window not shown
    // at start would end up hidden, so it belongs in MenuCommand. Both lambdas copy the path
    // because they run long after this function has returned; a reference would dangle.
    return {std::move(name), [path](WindowCheck& t) { t.Menu(path); }, TFixture::Pattern,
            [path](WindowCheck& t) { t.Menu(path); }};
}

// Each entry becomes a test of its own, named through CaseName; GoogleTest needs those names
// unique and made of letters, digits and underscores. A path runs from the top menu down to the
// command. MainWindow has neither opening nor preparation, as its window is there already.
INSTANTIATE_TEST_SUITE_P(
    Menus, WindowCheck,
    ::testing::Values(TWindowCase{"MainWindow", {}, TFixture::Pattern, {}},
                      MenuCommand("NewCanvas256", {"File", "FNewCanvas256Item"}),
                      MenuCommand("NewCanvasFull", {"File", "FNewCanvasFullItem"}),
                      MenuCommand("Open", {"File", "FOpenItem"}),
                      MenuCommand("SaveAs", {"File", "FSaveAsItem"}),
                      MenuCommand("Export", {"File", "FExportItem"}),
                      MenuCommand("FileManager", {"File", "FManagerItem"}),
                      MenuCommand("ImageVectorizer", {"File", "ImageVectorizer"}),
                      MenuCommand("ScannerSetup", {"File", "FScannerSetupItem"}),
                      Printer(MenuCommand("Printing", {"File", "FPrintingItem"})),
                      Printer(MenuCommand("PrinterSetup", {"File", "FPrinterSetupItem"})),
                      MenuCommand("Font", {"File", "FFontItem"}),
                      MenuCommand("EnlargeCanvas", {"Edit", "FEnlargeCanvasItem"}),
                      MenuCommand("ResizeCanvas", {"Edit", "FResizeCanvasItem"}),
                      MenuCommand("HotKeys", {"Edit", "miHotKey"}),
                      MenuCommand("IntensityDetect", {"Image", "IIntensityDetectItem"}),
                      MenuCommand("Solarize", {"Image", "ISolarizeItem"}),
                      MenuCommand("Posterize", {"Image", "Effects", "IEPosterizeItem"}),
                      MenuCommand("Mosaic", {"Image", "Effects", "IEMosaicItem"}),
                      MenuCommand("Average", {"Image", "Effects", "IEAverageItem"}),
                      MenuCommand("Median", {"Image", "Effects", "IEMedianItem"}),
                      MenuCommand("Sharpen", {"Image", "Effects", "IESharpenItem"}),
                      MenuCommand("AddNoise", {"Image", "Effects", "IEAddNoiseItem"}),
                      MenuCommand("Emboss", {"Image", "Effects", "IEEmbossItem"}),
                      MenuCommand("Gradient", {"Image", "Spatial Filters", "ISGradientItem"}),
                      MenuCommand("Laplacian", {"Image", "Spatial Filters", "ISLaplacianItem"}),
                      MenuCommand("Sobel", {"Image", "Spatial Filters", "ISSobelItem"}),
                      MenuCommand("Prewitt", {"Image", "Spatial Filters", "ISPrewittItem"}),
                      MenuCommand("ShiftAndDifference", {"Image", "Spatial Filters", "ISShiftandDifferenceItem"}),
                      MenuCommand("LineSegment", {"Image", "Spatial Filters", "ISLineSegmentItem"}),
                      MenuCommand("CaptureEdit", {"Capture", "CEditItem"}, TFixture::Pattern,
                                  [](WindowCheck& t) {
                                      WholeDesign(t);
                                      // Runs before CEditItem, so that the editor opens with a
                                      // capture inserted. The fixture matters too: Pattern is the
                                      // full-colour design, the kind on which the palette's pop-up
                                      // menu carries the capture's commands.
                                      t.Menu({"Capture", "CInsertItem"});
                                  }),
                      MenuCommand("PaletteWindow", {"View", "VPaletteItem"}),
                      ViewToggle("FullView", {"View", "VFullViewItem"}),
                      ViewToggle("PenManager", {"View", "VPenItem"}),
                      MenuCommand("PenAndFullView", {"View", "VPenandFullviewItem"}),
                      MenuCommand("Layer", {"View", "VLayerItem"}),
                      ViewToggle("ToolPalette", {"View", "VMainMenuItem"}),
                      MenuCommand("N3DMapping", {"View", "VN3DItem"}),
                      // The designer sets the pieces on the page: the manager leaves it clear.
                      OnNewCanvas("PaletteN3DMapping", [](WindowCheck& t) { t.Menu({"View", "VN3DItem"}); }, PaletteShown),
                      MenuCommand("Library", {"View", "VLibraryItem"}),
                      MenuCommand("TexWork", {"View", "VTexWork"}),
                      MenuCommand("WorkAreaLibrary", {"View", "WorkArea", "ReOpen1"}, TFixture::Pattern,
                                  [](WindowCheck& t) {
                                      WholeDesign(t);
                                      // Saving comes between selecting and ReOpen1, so the library
                                      // has a work area from this very test to show.
                                      t.Menu({"View", "WorkArea", "Save"});
                                  }),
                      MenuCommand("MotifLibrary", {"View", "Motif", "MotiveLoad"}, TFixture::Pattern,
                                  [](WindowCheck& t) {
                                      WholeDesign(t);
                                      // The same order for motifs: select, save, and only then
                                      // MotiveLoad as the command under test.
                                      t.Menu({"View", "Motif", "MotiveSave"});
                                  }),
                      MenuCommand("Calculator", {"Tools", "miCalculator"}),
                      MenuCommand("PaletteFileManager", {"Tools", "miPalFileManager"}),
                      MenuCommand("Environment", {"Tools", "FEnvironmentItem"}),
                      MenuCommand("About", {"Help", "HAboutItem"})),
    CaseName);

} // namespace
} // namespace windowcheck
