/*
 * Drives the work-area window and its library window by presses, menu commands and button states,
 * and checks the region that comes out. Where a test draws or places, a design stub is built
 * before the forms; it receives the selection, which is read back as a region. A shape takes two
 * presses, one for each of two opposite corners. Placing from the library takes ReadClick, which
 * arms the state behind WorkAreaPlacing(), and then one press that uses it up. That state and the
 * folder globals are shared by the whole process, so the tests that change them put them back.
 */
#include "tools/workarea/WindowForm.h"
#include "support/FakeTools.h"
#include "tools/workarea/WindowLibForm.h"

#include "shell/core/ToolSwitch.h"
#include "shell/core/ToolTable.h"
#include "foundation/core/ProgramPaths.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"
#include "tools/workarea/core/WorkArea.h"
#include "tools/workarea/ColourSwatches.h"
#include "WorkAreaHostStub.h"

#include <QDate>
#include <QtEndian>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using platform::TRegion;

namespace {

class TDesign : public TWorkAreaHostStub {
public:
    TDesign(int w, int h, int depth = 24, const platform::RGBQUAD* palette = nullptr)
        : TWorkAreaHostStub(w, h, depth, palette) {}
    int Unit() const override { return unit; }
    // Rebuilds the region from the mask bitmap on each call, so the tests compare the pixels
    // covered and not the shape last asked for.
    TRegion Selection() const { return RegionOf(area.RegionBitmap()); }

    // Read through Unit() when a text is made. Changing it alone redraws nothing; the tests follow
    // it with UnitChange() or OnChanged().
    int unit = 0;
};

// Stores an item of that region and size in the library's list.
TWAItem& AddItem(TWindowLibForm& lib, const TRegion& region, int w, int h) {
    // The caller passes the size separately from the region, so both must agree. The returned
    // reference is to the heap object the list owns, so it stays valid when later items make the
    // vector grow.
    auto item = std::make_unique<TWAItem>();
    item->RegionData = region.ToRegionData();
    item->Width = w;
    item->Height = h;
    lib.Library.Items.push_back(std::move(item));
    // The tests select the item by its row in the list widget, so the row has to exist before this
    // returns.
    lib.UpdateItems();
    return *lib.Library.Items.back();
}

} // namespace

TEST(WorkAreaWindow, CombinesThroughItsButtonsAndAsksToClose) {
    TDesign design(80, 60);
    TWindowForm form;
    form.InitForm();
    EXPECT_EQ(WindowForm, &form);
    EXPECT_TRUE(form.rbSet->isChecked());
    // Both pressed pixels belong to the rectangle: from 2 to 5 is 4 pixels and from 3 to 4 is 2,
    // hence the exclusive right and bottom of 6 and 5 and the text "4 x 2".
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 2, 3);
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 5, 4);
    EXPECT_EQ(design.Selection(), TRegion::FromRect(2, 3, 6, 5));
    EXPECT_TRUE(form.lbShape->text().contains("4 x 2"));
    EXPECT_TRUE(form.rbAddition->isEnabled());

    form.rbAddition->setChecked(true);
    // This rectangle does not touch the first one, so a replacement in place of a union would show
    // in the comparison.
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 10, 10);
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 11, 11);
    EXPECT_EQ(design.Selection(), TRegion::FromRect(2, 3, 6, 5).United(TRegion::FromRect(10, 10, 12, 12)));

    bool asked = false;
    form.OnCloseRequest = [&] { asked = true; };
    form.close();
    EXPECT_TRUE(asked);
    form.ExitForm();
}

TEST(WorkAreaLibraryWindow, AddsSelectionsWithSizesAndDeletes) {
    testsupport::TScratchDir dir;
    TDesign design(400, 400);
    TWindowLibForm lib;
    lib.LibraryFolder = dir.path();
    lib.Save();  // no selection: nothing, and the default library is not read
    EXPECT_EQ(lib.ItemCount, 0);
    EXPECT_FALSE(lib.DefaultLoaded);

    // The right and bottom edges are exclusive: 210 - 10 gives the width 200 and 320 - 20 the
    // height 300 expected below.
    design.area.SetRectangle({10, 20, 210, 320});
    lib.Save();
    ASSERT_EQ(lib.ItemCount, 1);
    EXPECT_EQ(lib.Library.Items[0]->Width, 200);
    EXPECT_EQ(lib.Library.Items[0]->Height, 300);
    EXPECT_EQ(lib.Library.Items[0]->Tag[0], 0);  // black rectangle
    EXPECT_EQ(lib.WindowListView->item(0)->text(), "200X300");
    design.unit = 2;
    // Rows already in the list are rewritten for the new unit. The texts expected here come to
    // 0.0254 a pixel: 200 becomes 5.08 and 300 becomes 7.62.
    lib.UnitChange();
    EXPECT_EQ(lib.WindowListView->item(0)->text(), "5.08X7.62");

    // Unsaved changes: deleting all asks first; Cancel keeps the items.
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    // A single answer is queued, and the request count staying at 1 further down shows that the
    // second deletion asked nothing.
    presenter.answers = {platform::mrCancel};
    lib.WDeleteAll();
    EXPECT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(lib.ItemCount, 1);

    lib.DefaultSave();
    EXPECT_TRUE(QFile::exists(dir.file("Default.wal")));
    // Cleared by hand, so that the next deletion meets an unmodified library whatever the save did
    // to the flag.
    lib.Library.Modified = false;
    lib.WDeleteAll();  // nothing unsaved: no question
    EXPECT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(lib.ItemCount, 0);

    // A second form on the same folder finds the item again: emptying the first form's list left
    // the saved file as it was.
    TWindowLibForm again;
    again.LibraryFolder = dir.path();
    again.LoadDefaultData();
    EXPECT_EQ(again.ItemCount, 1);
}

TEST(WorkAreaLibraryWindow, DamagedDefaultLibraryIsSetAsideAndReported) {
    testsupport::TScratchDir dir;
    // One set aside earlier today stays as it is; the new one takes a counter.
    const QString today = "Error-" + QDate::currentDate().toString("yyyy-MM-dd");
    ASSERT_TRUE(testsupport::WriteAll(dir.file(today + ".wal"), QByteArray("earlier")));
    // The length is given because the text is compared byte for byte later: four bytes and the
    // eight of " damaged" make 12. The space also ends the hex escape, which would otherwise run
    // on into following hex digits.
    ASSERT_TRUE(testsupport::WriteAll(dir.file("Default.wal"), QByteArray("SV\x2F\x01 damaged", 12)));
    TDesign design(50, 50);
    TWindowLibForm lib;
    lib.LibraryFolder = dir.path();
    // An item is present before the load, so the size check below shows that a failed load leaves
    // the current list alone.
    lib.Library.Items.push_back(std::make_unique<TWAItem>());
    QString notice;
    lib.OnNotice = [&](const QString& text) { notice = text; };
    lib.LoadDefaultData();
    EXPECT_FALSE(notice.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.file("Default.wal")));
    EXPECT_EQ(lib.Library.Items.size(), 1u);
    EXPECT_EQ(QDir(dir.path()).entryList({"Error*.wal"}).size(), 2);
    EXPECT_EQ(testsupport::ReadAll(dir.file(today + ".wal")), QByteArray("earlier"));
    EXPECT_EQ(testsupport::ReadAll(dir.file(today + "-2.wal")), QByteArray("SV\x2F\x01 damaged", 12));
    // The notice has to name the file under its new name, counter included, so the user can find
    // it.
    EXPECT_TRUE(notice.contains(today + "-2.wal"));
}

TEST(WorkAreaLibraryWindow, PlacesAStoredAreaCentredAndInsideTheImage) {
    testsupport::TScratchDir dir;
    TDesign design(400, 300);
    TWindowLibForm lib;
    lib.LibraryFolder = dir.path();
    // The stored position lies wholly outside the 400 x 300 image, so a result inside it can only
    // come from the press.
    AddItem(lib, TRegion::FromRect(500, 500, 541, 530), 41, 30);
    struct Case {
        // The corner is the press less half the size, 41 / 2 = 20 and 30 / 2 = 15, so (100, 100)
        // gives (80, 85). For (10, 290) that would be (-10, 275); the left edge is held at 0 and
        // the top at 300 - 30 = 270.
        QPoint click, corner;
    } cases[] = {{{100, 100}, {80, 85}}, {{10, 290}, {0, 270}}};
    for (const auto& c : cases) {
        // The row is chosen and read again for each case because the press ends the placing.
        lib.WindowListView->setCurrentRow(0);
        lib.ReadClick();
        EXPECT_TRUE(WorkAreaPlacing().Placing);
        lib.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, c.click.x(), c.click.y());
        EXPECT_FALSE(WorkAreaPlacing().Placing);
        EXPECT_EQ(design.Selection(), TRegion::FromRect(c.corner.x(), c.corner.y(), c.corner.x() + 41, c.corner.y() + 30));
    }
    // Addition: the placed area joins the selection from before.
    design.area.SetRectangle({0, 0, 5, 5});
    WorkAreaPlacing().AdditionChecked = true;
    lib.WindowListView->setCurrentRow(0);
    lib.ReadClick();
    lib.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 100, 100);
    // The flag lives in the shared placing state and not in the form, so it is reset here or later
    // tests would add instead of replace.
    WorkAreaPlacing().AdditionChecked = false;
    EXPECT_EQ(design.Selection(), TRegion::FromRect(0, 0, 5, 5).United(TRegion::FromRect(80, 85, 121, 115)));
}

TEST(WorkAreaLibraryWindow, APressPlacesOnceAndDamagedOrHalfPlacedAreasLeaveNoStaleMask) {
    testsupport::TScratchDir dir;
    TDesign design(200, 100);
    TWindowLibForm lib;
    lib.LibraryFolder = dir.path();
    AddItem(lib, TRegion::FromRect(0, 0, 20, 10), 20, 10);
    // An item whose rectangle reaches past 2^30: its move to the origin would overflow.
    TWAItem& far = AddItem(lib, TRegion::FromRect(0, 0, 20, 10), 20, 10);
    // In the Windows region layout a 32-byte header precedes the rectangles, so this overwrites
    // the left edge of the first one. Moving it to the origin would need a right edge of 20 +
    // 2^31, more than 32 bits hold. The stored width and height still say 20 x 10.
    qToLittleEndian<std::int32_t>(INT32_MIN, far.RegionData.data() + 32);

    // Nothing being placed: the press is not the library's.
    EXPECT_FALSE(PlaceStoredWorkArea(Qt::LeftButton, Qt::NoModifier, 50, 50));
    lib.WindowListView->setCurrentRow(0);
    lib.ReadClick();
    EXPECT_TRUE(PlaceStoredWorkArea(Qt::LeftButton, Qt::NoModifier, 50, 50));
    EXPECT_FALSE(WorkAreaPlacing().Placing);
    EXPECT_EQ(design.Selection(), TRegion::FromRect(40, 45, 60, 55));
    // The same press is refused the second time, since the first one ended the placing.
    EXPECT_FALSE(PlaceStoredWorkArea(Qt::LeftButton, Qt::NoModifier, 50, 50));

    lib.WindowListView->setCurrentRow(1);
    lib.ReadClick();
    // The damaged item still uses up the press, so the result is true, but the earlier selection
    // is gone and nothing takes its place.
    EXPECT_TRUE(PlaceStoredWorkArea(Qt::LeftButton, Qt::NoModifier, 50, 50));
    EXPECT_TRUE(design.Selection().IsEmpty());
    EXPECT_FALSE(design.area.Mask) << "the freed selection keeps no mask";

    // Ending the tool while an area is being placed brings the selection from before back.
    TWindowForm form;
    form.InitForm();
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 2, 3);
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 5, 4);
    // Captured ahead of the second pair of presses, so ExitForm has to end at the rectangle from
    // (2, 3) to (6, 5) and not at the one pressed from 30 to 35.
    const TRegion before = design.Selection();
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 30, 30);
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 35, 35);
    lib.WindowListView->setCurrentRow(0);
    lib.ReadClick();
    form.ExitForm();
    EXPECT_FALSE(WorkAreaPlacing().Placing);
    EXPECT_EQ(design.Selection(), before);
}

TEST(WorkAreaWindow, ThePaletteStartsItAsToolOneAndKeepsTheChosenColours) {
    testsupport::TScratchDir dir;
    const QString savedSettings = SettingsDir;
    // Settings go to the scratch folder while the tool runs; the old folder is put back only after
    // the last ExitForm.
    SettingsDir = dir.path();
    TDesign design(50, 40);
    testsupport::TNullToolHost host;
    TToolSwitch tools(host);
    tools.Register(WorkAreaTool());
    ASSERT_TRUE(tools.StartTool(toolWorkArea));
    ASSERT_NE(WindowForm, nullptr);
    TToolMouse press;
    press.x = 4, press.y = 5;
    tools.MouseDown(press);
    press.x = 9, press.y = 7;
    tools.MouseDown(press);
    EXPECT_EQ(design.Selection(), TRegion::FromRect(4, 5, 10, 8));
    int key = 0x68;  // numeric pad 8: one pixel up
    tools.KeyDown(key, Qt::NoModifier);
    EXPECT_EQ(design.Selection(), TRegion::FromRect(4, 4, 10, 7));

    // Leaving the tool clears WindowForm, so the second start makes a new form and these colours
    // must have outlived the first. The order 7, 3 also shows that the list is not sorted.
    WindowForm->WorkAreaMenu()->Options.Chosen = {7, 3};
    ASSERT_TRUE(tools.ExitForm(true));
    EXPECT_EQ(WindowForm, nullptr);
    ASSERT_TRUE(tools.StartTool(toolWorkArea));
    ASSERT_NE(WindowForm, nullptr);
    EXPECT_EQ(WindowForm->WorkAreaMenu()->Options.Chosen, (std::vector<int>{7, 3}));
    tools.ExitForm(true);
    SettingsDir = savedSettings;
}

TEST(WorkAreaLibraryWindow, ViewMenuEntriesAndTheDefaultLibraryAtStart) {
    testsupport::TScratchDir dir;
    const QString savedData = AppDataDir;
    AppDataDir = dir.path();
    QDir().mkpath(dir.file("Motive"));
    TWALibrary stored;
    stored.Items.push_back(std::make_unique<TWAItem>());
    // Save returns 0 on success. The file has to be in place before the menu is added, because
    // that call alone loads the default library.
    ASSERT_EQ(stored.Save(dir.file("Motive/Default.wal")), 0u);
    {
        // The library window lives no longer than this widget: after the block its global pointer
        // must be null again.
        QWidget main;
        QMenu view;
        AddWorkAreaLibraryMenu(&view, &main);
        ASSERT_NE(WindowLibForm, nullptr);
        EXPECT_EQ(WindowLibForm->ItemCount, 1);
        QMenu* entries = view.findChild<QMenu*>("VWorkAreaItem");
        ASSERT_NE(entries, nullptr);
        ASSERT_EQ(entries->actions().size(), 3);
        entries->actions()[2]->trigger();  // Load shows the window
        EXPECT_TRUE(WindowLibForm->isVisible());
    }
    EXPECT_EQ(WindowLibForm, nullptr);
    AppDataDir = savedData;
}

TEST(WorkAreaWindow, ShowsPicturesChosenColoursAsSwatchesAndTheLastPick) {
    platform::RGBQUAD palette[256] = {};
    // RGBQUAD holds blue, green, red and a reserved byte, so the third value is the red one.
    palette[2] = {0, 0, 200, 0};   // red
    palette[5] = {0, 180, 0, 0};   // green
    TDesign indexed(40, 30, 8, palette);
    TWindowForm form;
    form.InitForm();
    for (QToolButton* button : {form.rzmtbtShape, form.rzmtbtIrregular, form.rzmtbtOutline, form.rzmtbtUndo,
                                form.rzmtbtFull, form.rzmtbtOff})
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
    for (QAction* entry : form.rzmtbtShape->menu()->actions())
        EXPECT_FALSE(entry->icon().isNull());
    form.WorkAreaMenu()->Options.Chosen = {2, 5};
    form.PaletteMenuCommand("subSurfaceM1", 1);
    auto* swatches = form.findChild<TColourSwatches*>("ChosenColours");
    ASSERT_NE(swatches, nullptr);
    // Two 14-pixel cells, painted in the chosen colours.
    EXPECT_EQ(swatches->sizeHint().width(), 2 * 14);
    form.show();
    // Lets the shown window lay itself out and paint before the swatches are grabbed.
    QCoreApplication::processEvents();
    const QImage shown = swatches->grab().toImage();
    // Pixel 7 is the middle of the first 14-pixel cell and 14 + 7 the middle of the second, clear
    // of any edge.
    EXPECT_EQ(QColor(shown.pixel(7, 7)), QColor(200, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(14 + 7, 7)), QColor(0, 180, 0));
    EXPECT_EQ(swatches->toolTip(), "2, 5");
    // Pictures are saved only when the variable names a folder; no expectation depends on them.
    if (const QString dir = qEnvironmentVariable("DRAPESMITH_SCREENSHOT_DIR"); !dir.isEmpty()) {
        form.show();
        QCoreApplication::processEvents();
        form.grab().save(dir + "/workarea-window-8bit.png");
    }
    form.ExitForm();

    // Full colour: Run waits for a pick, which then shows its colour and place.
    TDesign full(40, 30);
    TWindowForm fullForm;
    fullForm.InitForm();
    fullForm.PaletteMenuCommand("subSurfaceM1", 1);
    auto* run = fullForm.findChild<QPushButton*>("bnRun");
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(run->isEnabled());
    TWorkAreaMenu* menu = fullForm.WorkAreaMenu();
    // Fills in by hand what a pick leaves behind; OnChanged then brings the window up to date.
    menu->ColorPicked = true;
    menu->PickColor = 0x102030;  // stored blue, green, red: red 0x30
    menu->StartPoint = QPoint(12, 7);
    menu->OnChanged();
    EXPECT_TRUE(run->isEnabled());
    EXPECT_EQ(fullForm.findChild<QLabel*>("lbMagicPosition")->text(), "12 x 7");
    const QImage swatch = fullForm.findChild<QLabel*>("spMagic")->pixmap().toImage();
    EXPECT_EQ(QColor(swatch.pixel(7, 7)), QColor(0x30, 0x20, 0x10));
    full.unit = 2;
    menu->OnChanged();
    // 12 x 0.0254 is 0.3048 and 7 x 0.0254 is 0.1778, shown with two decimals.
    EXPECT_EQ(fullForm.findChild<QLabel*>("lbMagicPosition")->text(), "0.30 x 0.18");
    if (const QString dir = qEnvironmentVariable("DRAPESMITH_SCREENSHOT_DIR"); !dir.isEmpty()) {
        fullForm.show();
        QCoreApplication::processEvents();
        fullForm.grab().save(dir + "/workarea-window-24bit.png");
    }
    fullForm.ExitForm();
}

namespace {

// A design whose window snaps to a 10-pixel grid and shows a left-right
// mirror about x = 50 whose working side is the left half.
class TSnappingDesign : public TDesign {
public:
    TSnappingDesign() : TDesign(100, 60) {}
    bool SnapGridDown() const override { return snap; }
    QPoint SnapToGrid(QPoint p) const override {
        // Rounds to the nearest ten with halves going up: 3 becomes 0, 18 and 21 become 20.
        // Integer division cuts towards zero, so this holds only for coordinates that are not
        // negative.
        return snap ? QPoint((p.x() + 5) / 10 * 10, (p.y() + 5) / 10 * 10) : p;
    }
    bool MirrorGate(QPoint& p) const override {
        if (!mirror)
            return true;
        // Folds the right half onto the left in place, 50 to 49 and 99 to 0. After that x is below
        // 50, so the height decides whether the point is accepted.
        if (p.x() >= 50)
            p.setX(99 - p.x());
        return p.x() < 50 && p.y() < 50;
    }
    bool snap = true, mirror = false;
};

} // namespace

TEST(WorkAreaWindow, ShapesSnapToTheGridAndEndOnePixelShortOfTheFarLine) {
    TSnappingDesign design;
    TWindowForm form;
    form.InitForm();
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 3, 4);
    form.iMainImageMouseMove(Qt::LeftButton, Qt::NoModifier, 18, 21);
    // Between moves only the moving corner is corrected.
    EXPECT_EQ(form.WorkAreaMenu()->StartPoint, QPoint(0, 0));
    EXPECT_EQ(form.WorkAreaMenu()->EndPoint, QPoint(19, 19));
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 18, 21);
    EXPECT_EQ(design.Selection(), TRegion::FromRect(0, 0, 20, 20));
    // Dragged up and left the start corner gives way instead.
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 31, 29);
    // The presses snap to (30, 30) and (10, 10). Here the start is the far corner, so it moves to
    // 29 and the region again ends at 30.
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 9, 11);
    EXPECT_EQ(design.Selection(), TRegion::FromRect(10, 10, 30, 30));
    // Without the snap the points stay as they are.
    design.snap = false;
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 3, 4);
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 7, 8);
    EXPECT_EQ(design.Selection(), TRegion::FromRect(3, 4, 8, 9));
    form.ExitForm();
}

TEST(WorkAreaWindow, WithTheMirrorShownShapesStayOnTheWorkingSide) {
    TSnappingDesign design;
    design.snap = false;
    design.mirror = true;
    TWindowForm form;
    form.InitForm();
    // Presses on the working side keep their place on the reflection canvas.
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 4, 2);
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 9, 5);
    EXPECT_EQ(design.Selection(), TRegion::FromRect(4, 2, 10, 6));
    // Below the working rectangle nothing starts.
    form.iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 10, 55);
    EXPECT_EQ(form.WorkAreaMenu()->MouseState, 0);
    form.ExitForm();
}
