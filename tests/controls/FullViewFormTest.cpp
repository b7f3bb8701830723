/*
 * Drives the navigator form directly through its members and handlers, with a fake host in place
 * of the window that owns the design. A fresh form is built for each test on a scratch settings
 * folder, and many tests then show a design in a layer image control of fixed size, so the
 * expected zooms, offsets and rectangles can be worked out by hand. The form takes the image,
 * resolution and unit from the host. Its effects are read back from the control, from the form's
 * own fields and from what the host recorded.
 */
#include "controls/FullViewForm.h"
#include "controls/NavigatorHost.h"
#include "controls/SvLayerImage.h"
#include "controls/SvStretchImage.h"
#include "controls/core/ScreenSurface.h"
#include "foundation/NumEdit.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

#include <QKeyEvent>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Answers the form's questions from plain fields that a test sets, and records the calls it
// receives. Units run 0 for pixels, 1 for inches and 2 for centimetres, as the conversions in the
// grid and ruler tests show.
struct TFakeHost : TNavigatorHost {
    // Not owned. It points at the fixture's control, so a test that destroys the control clears
    // this first.
    TSvLayerImage* img = nullptr;
    int dpi = 200;
    int unit = 0;
    // Requests in order, as numerator and denominator: (2, 3) shows the design at two thirds.
    std::vector<std::pair<int, int>> zooms;
    int notified = 0;
    QLabel label;
    struct Line { QPoint a, b; int count; };
    std::vector<Line> lines;
    bool snap = false;
    bool selection = false;
    // NaN compares equal to nothing, so a rotation check cannot pass unless RotateSelectionBy was
    // really called.
    double rotated = std::nan("");
    int overlapChanges = 0;
    TOverlapBitmaps overlap;
    // The fixed answer of ReflectedRect, whatever rectangle is asked about; empty means no
    // mirrored place.
    std::optional<TMirroredRect> mirrored;

    TSvLayerImage* HostLayerImage() override { return img; }
    int HostDPI() override { return dpi; }
    int HostUnit() override { return unit; }
    void HostSetZoom(int zoomIn, int zoomOut) override {
        // The request is recorded and then passed on, so the control really has the zoom when the
        // form reads it back. Without a design the recording still works.
        zooms.emplace_back(zoomIn, zoomOut);
        if (img)
            img->SetZoom(zoomIn, zoomOut, nullptr);
    }
    void NotifyImageChanged() override { ++notified; }
    void UpdateVectorView() override {}
    void SetVectorViewMoving(bool) override {}
    bool SnapGridDown() override { return snap; }
    bool HasSelection() override { return selection; }
    QLabel* MeasureLabel() override { return &label; }
    void SetFeedbackLines(QPoint a, QPoint b, int count) override { lines.push_back({a, b, count}); }
    void RotateSelectionBy(double degrees) override { rotated = degrees; }
    TOverlapBitmaps& Overlap() override { return overlap; }
    void OverlapChange() override { ++overlapChanges; }
    std::optional<TMirroredRect> ReflectedRect(const TRect&) override { return mirrored; }
};

// Owns the form, the fake host and the control. The form goes in TearDown, while the host and the
// control still exist; the members are destroyed after that.
class FullViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SettingsDir is shared by the whole process, so the old value is kept for TearDown. It is
        // redirected before the form is constructed, so that whatever the form reads from there
        // comes from the scratch folder.
        saved_ = SettingsDir;
        SettingsDir = scratch_.path();
        nav = std::make_unique<TFullViewForm>();
        // The panel size is the base of the expected zooms and positions below; another size
        // changes nearly all of them.
        nav->Panel->setFixedSize(100, 137);
        // A hidden navigator does not switch to another control, so Design needs the form shown.
        nav->show();
        // The lambda holds this fixture's address, so it must be withdrawn before the fixture
        // dies.
        SetNavigatorHostProvider([this]() -> TNavigatorHost* { return &host; });
    }
    void TearDown() override {
        // Withdrawn before the form is destroyed, so nothing that runs during its destruction
        // reaches the fake host through the provider. SettingsDir is restored last, once the form
        // is gone.
        SetNavigatorHostProvider(nullptr);
        nav.reset();
        SettingsDir = saved_;
    }
    // A design of w x h in a layer image control of 300 x 200 shown by the navigator.
    TSvLayerImage* Design(int w, int h, bool bottomUp = false) {
        img = std::make_unique<TSvLayerImage>();
        img->resize(300, 200);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function with a result.
        EXPECT_TRUE(img->Create(w, h, 24, 0xFFFFFF, nullptr));
        if (bottomUp)
            img->CurrentBitmap->BottomUp = 1;
        int zin = 0, zout = 0;
        // FitZoom comes first because its result sizes the reduced picture, and because it marks a
        // redraw as pending, which the SetImage below then carries out. The host gets the control
        // before SetImage, so both agree on the current design.
        nav->FitZoom(img.get(), zin, zout);
        img->InitbmFullView(zin, zout, 0xFFFFFF, nullptr);
        host.img = img.get();
        nav->SetImage(img.get());
        return img.get();
    }

    testsupport::TScratchDir scratch_;
    QString saved_;
    TFakeHost host;
    std::unique_ptr<TFullViewForm> nav;
    std::unique_ptr<TSvLayerImage> img;
};

// 1000 pixels do not fit the 100-pixel panel at 1/10 once the margin of 4 is kept, but 1000 / 11 =
// 90 does. The small design is enlarged instead: 40 x 30 doubles to 80 x 60, while three times
// would be 120 wide.
TEST_F(FullViewTest, FitsTheDesignIntoThePanel) {
    int zin = 0, zout = 0;
    TSvLayerImage probe;
    ASSERT_TRUE(probe.Create(1000, 500, 24, 0xFFFFFF, nullptr));
    nav->FitZoom(&probe, zin, zout);
    EXPECT_EQ(zin, 1);
    EXPECT_EQ(zout, 11);
    EXPECT_TRUE(nav->RedrawPending);
    ASSERT_TRUE(probe.Create(40, 30, 24, 0xFFFFFF, nullptr));
    nav->FitZoom(&probe, zin, zout);
    EXPECT_EQ(zin, 2);
    EXPECT_EQ(zout, 1);
    // Without an image FitZoom leaves the caller's values alone; 7 is a value it would not have
    // produced here.
    zin = zout = 7;
    nav->FitZoom(nullptr, zin, zout);
    EXPECT_EQ(zin, 7);

    Design(1000, 500);
    EXPECT_EQ(nav->LayerImage.data(), img.get());
    EXPECT_FALSE(nav->RedrawPending);
    EXPECT_FALSE(nav->ZoomInMode);
    EXPECT_EQ(nav->Factor, 11);
    // 1000 / 11 and 500 / 11 rounded down give 90 x 45, placed at the margin of 4.
    EXPECT_EQ(nav->Image->geometry(), QRect(4, 4, 90, 45));
    // The window sees 300 x 200 image pixels: 27 x 18 navigator pixels.
    EXPECT_EQ(nav->ViewSize, QPoint(27, 18));
    EXPECT_TRUE(nav->ViewRectShown);
}

// The control pushes repainted parts of its reduced picture through OnFullViewRectPaint, and the
// navigator copies them into its own.
TEST_F(FullViewTest, ChangedFullViewPartsReachTheNavigator) {
    Design(1000, 500);
    nav->Image->Paint();  // the paint's end hooks the control's pushes
    ASSERT_TRUE(bool(img->OnFullViewRectPaint));
    TScreenSurface changed;
    changed.Resize(90, 45);
    changed.DC()->FillRect(QRect(0, 0, 90, 45), platform::RGB(255, 0, 0));
    // The pushed part covers columns 50 to 59 and rows 30 to 39, so (55, 35) turns red and (45,
    // 35), left of it, must not. The source is red all over, which would expose a copy that
    // ignored the rectangle.
    img->OnFullViewRectPaint(changed.DC(), 50, 30, 10, 10);
    EXPECT_EQ(nav->Image->Picture().pixel(55, 35) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(nav->Image->Picture().pixel(45, 35) & 0xFFFFFF, 0xFF0000u);
    // A navigator that goes first leaves the control nothing to call.
    nav.reset();
    EXPECT_FALSE(bool(img->OnFullViewRectPaint));
}

TEST_F(FullViewTest, SetImageRepaintsOnlyForAChange) {
    Design(1000, 500);
    // Count the navigator picture's paints, the window's own end-of-paint work kept.
    int painted = 0;
    // Copied before the handler is replaced, because the form's own handler also hooks the
    // control's pushes; dropping it would change what is being tested.
    auto windowsEnd = nav->Image->OnPaintEnd;
    nav->Image->OnPaintEnd = [&painted, windowsEnd](TSvStretchImage* sender) {
        ++painted;
        if (windowsEnd)
            windowsEnd(sender);
    };
    nav->SetImage(img.get());
    EXPECT_EQ(painted, 0);
    // The same control again is no reason to paint. FitZoom sets RedrawPending, and that flag
    // makes the next SetImage paint and clear it.
    int zin = 0, zout = 0;
    nav->FitZoom(img.get(), zin, zout);
    nav->SetImage(img.get());
    EXPECT_GT(painted, 0);
    EXPECT_FALSE(nav->RedrawPending);
}

// While hidden the form ignores a new control but still accepts null, since otherwise it would
// hold on to a control whose window is closing.
TEST_F(FullViewTest, HiddenNavigatorDropsAGoingControl) {
    Design(100, 100);
    nav->hide();
    TSvLayerImage other;
    nav->SetImage(&other);
    EXPECT_EQ(nav->LayerImage.data(), img.get());  // hidden: no switch
    nav->SetImage(nullptr);                         // the window is going
    EXPECT_EQ(nav->LayerImage.data(), nullptr);
    nav->UpdateViewRect();                          // nothing to reach
    nav->show();
    nav->SetImage(img.get());
    EXPECT_EQ(nav->LayerImage.data(), img.get());
    // A destroyed control is dropped by itself.
    host.img = nullptr;
    img.reset();
    EXPECT_EQ(nav->LayerImage.data(), nullptr);
    // Both calls must tolerate having neither a control nor a host image.
    nav->ApplyGrid();
    nav->MoveViewRect(10, 10);
}

// Each track bar position stands for one zoom fraction, such as 7 for 2/3 and 14 for 8/3. A new
// position sends the zoom to the host and also sets SnapDistance, which is larger at the smallest
// zoom (100) than at 2/3 (10).
TEST_F(FullViewTest, ZoomTrackBarSteps) {
    Design(1000, 500);
    nav->TrackBar->setValue(7);
    ASSERT_FALSE(host.zooms.empty());
    EXPECT_EQ(host.zooms.back(), std::make_pair(2, 3));
    EXPECT_EQ(nav->SnapDistance, 10);
    EXPECT_EQ(nav->LabelZoom->text(), "Zoom : 2/3");
    nav->TrackBar->setValue(0);
    EXPECT_EQ(nav->SnapDistance, 100);
    // A zoom the track bar does not show leaves it where it was.
    img->SetZoom(5, 1, nullptr);
    nav->SyncZoom();
    EXPECT_EQ(nav->TrackBar->value(), 0);
    img->SetZoom(8, 3, nullptr);
    nav->SyncZoom();
    EXPECT_EQ(nav->TrackBar->value(), 14);
}

// Positions are in design pixels, 11 for each navigator pixel. The view is 300 x 200 of 1000 x
// 500, so scrolling ends at 1000 - 300 = 700 across and 500 - 200 = 300 down. The points pressed
// lie near the edges, so the results are these limits or 0.
TEST_F(FullViewTest, DraggingTheViewRectangleScrolls) {
    Design(1000, 500);
    const int W = nav->Image->width();
    nav->ImageMouseDown(Qt::LeftButton, {}, W - 5, 5);
    EXPECT_EQ(img->PositionX, 0);  // the first press moves only the rectangle
    EXPECT_TRUE(nav->Dragging);
    nav->ImageMouseUp(Qt::LeftButton, {}, W - 5, 5);
    EXPECT_EQ(img->PositionX, 700);
    EXPECT_EQ(img->PositionY, 0);
    EXPECT_FALSE(nav->Dragging);
    // The rectangle is placed again from the clamped scroll position: 700 / 11 gives 63, not the
    // place under the mouse.
    EXPECT_EQ(nav->ViewRect.left, 700 / 11);
    nav->ImageMouseDown(Qt::LeftButton, {}, 5, 40);
    // Once the drag has begun a move scrolls the control at once, without waiting for the release.
    nav->ImageMouseMove({}, 5, 40);
    EXPECT_EQ(img->PositionX, 0);
    EXPECT_EQ(img->PositionY, 300);
    nav->ImageMouseUp(Qt::LeftButton, {}, 5, 40);
    // The right button only tells the window.
    const int notified = host.notified;
    nav->ImageMouseDown(Qt::RightButton, {}, 50, 20);
    EXPECT_FALSE(nav->Dragging);
    EXPECT_EQ(host.notified, notified + 1);
}

// A bottom-up design is placed against the lower margin, at y = 137 - 45 - 4 = 88. Its vertical
// axis is turned over as well: a press near the top scrolls to 300, where the same height gives 0
// for a top-down design.
TEST_F(FullViewTest, BottomUpDesignStandsOnThePanelBottom) {
    Design(1000, 500, true);
    EXPECT_EQ(nav->Image->y(), 137 - 45 - 4);
    nav->ImageMouseDown(Qt::LeftButton, {}, 5, 5);
    nav->ImageMouseUp(Qt::LeftButton, {}, 5, 5);
    EXPECT_EQ(img->PositionY, 300);
}

TEST_F(FullViewTest, GridSettingsReachTheControl) {
    Design(1000, 500);
    // The fields are unit, horizontal gap and vertical gap. At 254 dots per inch a centimetre is
    // 254 / 2.54 = 100 pixels, so 1 cm by 2 cm reaches the control as 100 by 200.
    nav->Spacing = {2, 1.0, 2.0};
    host.dpi = 254;
    host.unit = 2;
    nav->ApplyGrid();
    EXPECT_NEAR(img->GridGapX, 100.0, 1e-9);
    EXPECT_NEAR(img->GridGapY, 200.0, 1e-9);
    EXPECT_EQ(nav->stGridX->text(), "1.00");
    EXPECT_EQ(nav->stGridY->text(), "2.00");
    // The labels follow the host's unit, not the unit the spacing is stored in: the same
    // centimetre now reads as 100 pixels.
    host.unit = 0;
    nav->ApplyGrid();
    EXPECT_EQ(nav->stGridX->text(), "100.00");

    // The dialog: OK applies, Cancel keeps.
    nav->RunGridDialog = [](TGridForm& form) {
        form.SetGridSpacing({0, 12, 14});
        form.SetLinesPerSection(4);
        return int(QDialog::Accepted);
    };
    nav->sbGridClick();
    EXPECT_EQ(nav->Spacing.Unit, 0);
    EXPECT_DOUBLE_EQ(nav->Spacing.GapX, 12.0);
    EXPECT_EQ(nav->LinesPerSection, 4);
    EXPECT_EQ(nav->SectionNumber, 4);
    EXPECT_DOUBLE_EQ(img->GridGapY, 14.0);
    EXPECT_EQ(img->GridMark, 4);
    // The rejected dialog holds changed values too, so the check fails if they are read before the
    // result is looked at.
    nav->RunGridDialog = [](TGridForm& form) {
        form.SetGridSpacing({0, 3, 3});
        return int(QDialog::Rejected);
    };
    nav->sbGridClick();
    EXPECT_DOUBLE_EQ(nav->Spacing.GapX, 12.0);
}

// The overlay handlers return true when the caller should carry on with the mouse event and false
// when the ruler has used it. One click handler serves all ruler items and tells them apart by the
// item passed in.
TEST_F(FullViewTest, RulerMeasuring) {
    Design(1000, 500);
    EXPECT_TRUE(nav->OverlayMouseDown(img.get(), 5, 5));  // no mode: the caller goes on
    nav->itemOBLIQUEClick(nav->itemOBLIQUE);
    EXPECT_EQ(nav->MeasureMode, mmOblique);
    EXPECT_TRUE(nav->rzmenuBtnRuler->isChecked());
    // The first click fixes the start and the second ends the measuring. From (0, 0) to (3, 4) the
    // length is the square root of 9 + 16, shown as 5.00.
    EXPECT_FALSE(nav->OverlayMouseDown(img.get(), 0, 0));
    EXPECT_EQ(nav->MeasureStep, 1);
    EXPECT_FALSE(nav->OverlayMouseMove(img.get(), 0, 3, 4));
    EXPECT_EQ(host.label.text(), "5.00");
    // The label sits beside the moving end, away from the line.
    EXPECT_EQ(host.label.pos(), QPoint(3 - 5 - host.label.width(), 4 - 5 - host.label.height()));
    EXPECT_FALSE(nav->OverlayMouseDown(img.get(), 3, 4));
    EXPECT_EQ(nav->MeasureStep, 0);
    EXPECT_FALSE(host.label.isVisible());

    // Horizontal mode keeps the height of the starting point, so (100, 37) becomes (100, 0). At
    // 200 dots per inch 100 pixels read 100 / 200 = 0.50 inch, or 0.50 x 2.54 = 1.27 cm.
    nav->itemOBLIQUEClick(nav->itemHORIZONTAL);
    host.unit = 1;
    nav->OverlayMouseDown(img.get(), 0, 0);
    nav->OverlayMouseMove(img.get(), 0, 100, 37);
    EXPECT_EQ(nav->MeasureVertex, QPoint(100, 0));
    EXPECT_EQ(host.label.text(), "0.50");
    host.unit = 2;
    nav->OverlayMouseMove(img.get(), 0, 100, 80);
    EXPECT_EQ(host.label.text(), "1.27");
    // Switching off clears the feedback and the label.
    nav->itemOBLIQUEClick(nav->itemROff);
    EXPECT_EQ(nav->MeasureMode, mmOff);
    EXPECT_EQ(nav->MeasureStep, 0);
    EXPECT_EQ(host.lines.back().count, 0);
    EXPECT_FALSE(nav->rzmenuBtnRuler->isChecked());
}

// An angle takes three clicks: the end of the first leg, the corner, then the end of the second
// leg. The angle is measured counterclockwise as seen on the screen, where y grows downwards, so a
// leg to the right and one pointing down give 270, with 360 - 270 = 90 in brackets.
TEST_F(FullViewTest, AngleMeasuringAndRotation) {
    Design(1000, 500);
    nav->itemANGLEVIEWClick(nav->itemANGLEROTATE);
    EXPECT_EQ(nav->MeasureMode, mmAngleRotate);
    nav->OverlayMouseDown(img.get(), 10, 0);
    nav->OverlayMouseDown(img.get(), 0, 0);
    nav->OverlayMouseMove(img.get(), 0, 0, 10);
    EXPECT_EQ(host.label.text(), "270.00 (90.00)");
    EXPECT_EQ(host.lines.back().count, 2);
    // Set before the closing click, which hands the measured angle to the host as a rotation of
    // the selection and ends the measuring.
    host.selection = true;
    nav->OverlayMouseDown(img.get(), 0, 10);
    EXPECT_DOUBLE_EQ(host.rotated, 270.0);
    EXPECT_EQ(nav->MeasureStep, 0);
    // With Z held the legs straighten.
    nav->ImageKeyDown(90, 0);
    EXPECT_TRUE(nav->ZKeyDown);
    nav->OverlayMouseDown(img.get(), 0, 0);
    nav->OverlayMouseDown(img.get(), 3, 10);
    EXPECT_EQ(nav->MeasureVertex, QPoint(0, 10));
    nav->ImageKeyUp(90, 0);
    EXPECT_FALSE(nav->ZKeyDown);
    // Showing another design ends the measuring.
    nav->SetImage(nullptr);
    EXPECT_EQ(nav->MeasureMode, mmOff);
}

TEST_F(FullViewTest, SnapToGridFollowsTheButtonAndTolerance) {
    Design(1000, 500);
    // With lines every 10 pixels and a tolerance of 3, 12 and 18 lie 2 away from a line and snap
    // to 10 and 20. 13 and 17 lie exactly 3 away and stay, so the limit itself is outside.
    nav->Spacing = {0, 10, 10};
    nav->SnapDistance = 3;
    EXPECT_EQ(nav->SnapToGrid(12, 18), QPoint(12, 18));  // snap button up
    host.snap = true;
    EXPECT_EQ(nav->SnapToGrid(12, 18), QPoint(10, 20));
    EXPECT_EQ(nav->SnapToGrid(13, 17), QPoint(13, 17));
    nav->Spacing = {0, 4, 4};
    EXPECT_EQ(nav->SnapToGrid(12, 18), QPoint(12, 18));
}

// The percentage maps to a level of 0 to 63 as percent x 63 / 100, rounded down: 50 gives 31, 42
// gives 26 and 1 gives 0. Slider, edit and level must stay in step whichever of them was changed.
TEST_F(FullViewTest, OverlapModeAndLevel) {
    Design(100, 100);
    int changes = 0;
    nav->OnSuperChange = [&](QObject*) { ++changes; };
    nav->sbSOverlap->click();
    EXPECT_EQ(nav->SuperMode, 3);
    EXPECT_TRUE(nav->tbOverlap->isEnabled());
    // isHidden asks about the widget's own state, whereas isVisible would also depend on its
    // parents.
    EXPECT_FALSE(nav->tbOverlap->isHidden());
    nav->tbOverlap->setValue(50);
    EXPECT_EQ(nav->OverlapLevel, 31);
    EXPECT_EQ(nav->eOverlap->text(), "50");
    nav->tbOverlap->setValue(42);
    EXPECT_EQ(nav->OverlapLevel, 26);
    nav->tbOverlap->setValue(1);
    EXPECT_EQ(nav->OverlapLevel, 0);
    // Numbers outside 0 to 100 are pulled to the nearer end, and the corrected number is written
    // back into the edit.
    nav->eOverlap->setText("150");
    nav->eOverlapChange();
    EXPECT_EQ(nav->eOverlap->text(), "100");
    EXPECT_EQ(nav->OverlapLevel, 63);
    nav->eOverlap->setText("-5");
    nav->eOverlapChange();
    EXPECT_EQ(nav->eOverlap->text(), "0");
    EXPECT_EQ(nav->OverlapLevel, 0);
    EXPECT_GT(host.overlapChanges, 0);
    nav->sbSGauze->click();
    EXPECT_EQ(nav->SuperMode, 2);
    EXPECT_FALSE(nav->tbOverlap->isEnabled());
    EXPECT_TRUE(nav->tbOverlap->isHidden());
    // One call for each mode button; moving the slider does not count as a change of mode.
    EXPECT_EQ(changes, 2);
}

TEST_F(FullViewTest, OverlapBitmapsLiveInTheWindow) {
    Design(100, 100);
    TUnionBitmap floating;
    ASSERT_TRUE(floating.Create(10, 8, 24, nullptr));
    // The rectangle is 10 x 8 like the floating image, and no mask is given. The 7 is a colour
    // count that should come back unchanged in SavedColorCount.
    nav->MakeOverlapBitmaps(&floating, 7, TRect{5, 5, 15, 13}, false, nullptr, false, false);
    ASSERT_TRUE(host.overlap.OverlapBitmap);
    EXPECT_EQ(host.overlap.OverlapBitmap->Width, 10);
    EXPECT_EQ(host.overlap.OverlapBitmap->BitsPerPixel, 24);
    // OverlapBitmapCopy is a plain pointer to a bitmap the host owns, so it must be cleared when
    // that bitmap is freed, as the switch to off below checks.
    EXPECT_EQ(nav->OverlapBitmapCopy, host.overlap.OverlapBitmap.get());
    EXPECT_EQ(host.overlap.SavedColorCount, 7);
    // The background layer has no background composite.
    EXPECT_FALSE(host.overlap.OverlapBackground);
    nav->sbSOff->click();
    EXPECT_FALSE(host.overlap.OverlapBitmap);
    EXPECT_EQ(nav->OverlapBitmapCopy, nullptr);
}

// The floating image over the design where its mask is black, the design
// under it kept whole; with the mirror shown, cut at the mirrored place and
// read from the floating image's columns the design's edge left.
TEST_F(FullViewTest, OverlapBitmapsHoldThePlacementAndTheDesignUnderIt) {
    TSvLayerImage* view = Design(20, 10);
    view->CurrentBitmap->FillRect(0x0000FF, 0, 0, 20, 10);
    TUnionBitmap floating, mask;
    ASSERT_TRUE(floating.Create(6, 4, 24, nullptr));
    ASSERT_TRUE(mask.Create(6, 4, 24, nullptr));
    // Column x is filled with the grey x + 1 in each colour byte, so a pixel read later tells
    // which floating column it came from.
    for (int x = 0; x < 6; ++x) floating.FillRect(0x010101 * std::uint32_t(x + 1), x, 0, x + 1, 4);
    mask.FillRect(0xFFFFFF, 0, 0, 6, 4);
    mask.FillRect(0x000000, 3, 0, 6, 4);  // columns 3 to 5 opaque
    const struct { bool mirror; } cases[] = {
        {false},  // columns 4..9 of the design, opaque from design column 7
        {true},   // mirrored to the design's left edge, two columns cut
    };
    for (const auto& c : cases) {
        view->Reflection = c.mirror;
        host.mirrored.reset();
        // The mirrored place is 4 wide instead of 6, and the point says that reading starts at
        // floating column 2. Bitmap column 0 therefore shows column 2, which the mask leaves to
        // the design, and column 1 shows column 3 with the value 0x040404.
        if (c.mirror) host.mirrored = TMirroredRect{TRect{0, 2, 4, 6}, QPoint(2, 0)};
        nav->MakeOverlapBitmaps(&floating, 9, TRect{4, 2, 10, 6}, false, &mask, false, false);
        ASSERT_TRUE(host.overlap.OverlapBitmap && host.overlap.OverlapUnder) << c.mirror;
        TUnionBitmap& item = *host.overlap.OverlapBitmap;
        const int w = c.mirror ? 4 : 6;
        ASSERT_EQ(item.Width, w);
        // Floating column k stands at bitmap column k - skip.
        const int skip = c.mirror ? 2 : 0;
        for (int x = 0; x < w; ++x) {
            const int k = x + skip;
            const std::uint32_t want = k >= 3 ? 0x010101 * std::uint32_t(k + 1) : 0x0000FF;
            EXPECT_EQ(item.GetPixel(x, 1) & 0xFFFFFF, want) << c.mirror << " column " << x;
            // The second bitmap keeps the design without the floating image, so it has the
            // design's colour even in the opaque columns.
            EXPECT_EQ(host.overlap.OverlapUnder->GetPixel(x, 1) & 0xFFFFFF, 0x0000FFu);
        }
        // The rectangle is kept as placed, before any mirroring.
        EXPECT_EQ(host.overlap.OverlapRect.left, 4);
    }
    view->Reflection = false;
}

// The movie is asked for with Shift and the right button together; the right button alone must do
// nothing. The recording presenter catches the message, so no message box stops the test.
TEST_F(FullViewTest, MissingHelpMovieIsReported) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    bool opened = false;
    nav->OpenMovie = [&](const QString&) { return opened = true; };
    nav->sbGridMouseDown(Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(presenter.requests.empty());
    nav->sbGridMouseDown(Qt::RightButton, Qt::ShiftModifier);
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].text, "can't play screencam movie.");
    EXPECT_FALSE(opened);
    // Reading the player folder created no settings file.
    EXPECT_FALSE(QFileInfo::exists(platform::HiveFileName(platform::THive::LocalMachine)));
}

TEST_F(FullViewTest, PresentHelpMovieIsOpened) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    QDir(scratch_.path()).mkpath("movies/Drapesmith");
    const QString movie = scratch_.path() + "/movies/Drapesmith/view1.scm";
    ASSERT_TRUE(testsupport::WriteAll(movie, "movie"));
    // The setting names the folder that contains the movies. The form itself adds the subfolder
    // and the file name.
    platform::TRegIniFile(ProductKey, platform::THive::LocalMachine)
        .WriteString("Directory", "screencam", scratch_.path() + "/movies");
    QString opened;
    nav->OpenMovie = [&](const QString& path) {
        opened = path;
        return true;
    };
    nav->sbGridMouseDown(Qt::RightButton, Qt::ShiftModifier);
    // Canonical paths are compared, so a different spelling of the same path still matches. A path
    // that does not exist gives an empty string and fails.
    EXPECT_EQ(QFileInfo(opened).canonicalFilePath(), QFileInfo(movie).canonicalFilePath());
    EXPECT_TRUE(presenter.requests.empty());
    // The test for a missing movie expects this file not to exist, so it is not left behind.
    QFile::remove(platform::HiveFileName(platform::THive::LocalMachine));
}


// Typed keys reach the level once each key is done: typing 5 then 0 gives 50.
TEST_F(FullViewTest, TheTypedLevelIsTheWholeNumber) {
    // No design is shown here: the level controls work without one.
    nav->sbSOverlap->click();
    nav->eOverlap->setFocus();
    nav->eOverlap->selectAll();
    // sendEvent delivers the key at once; processEvents then runs what the form has queued for
    // after the key, and only then is the level up to date.
    const auto type = [&](Qt::Key key, const char* text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(nav->eOverlap, &press);
        QCoreApplication::processEvents();
    };
    type(Qt::Key_5, "5");
    EXPECT_EQ(nav->tbOverlap->value(), 5);
    type(Qt::Key_0, "0");
    EXPECT_EQ(nav->eOverlap->text(), "50");
    EXPECT_EQ(nav->tbOverlap->value(), 50);
    EXPECT_EQ(nav->OverlapLevel, 31);
    // Emptied, the edit stands for 0.
    nav->eOverlap->selectAll();
    type(Qt::Key_Backspace, "\b");
    EXPECT_EQ(nav->eOverlap->text(), "0");
    EXPECT_EQ(nav->OverlapLevel, 0);
}

} // namespace
